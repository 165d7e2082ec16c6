#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Keeps a clerk's typed, unsaved work from being thrown away by a stray key: Esc, the
// screen's Cancel (or Close, Exit) button, Ctrl+W and the title bar's close button ask
// "Discard the changes?" first while a box of the screen holds text typed since the screen
// was last filled or saved. Typed means typed: what the program itself puts in a box (a
// guest picked from a list, a blanked form) is never counted.
class DiscardGuard : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiscardGuard)

public:
    static inline const char* const Question = "Discard the changes?";

    // Watches `screen`; `leaveButtons` are the buttons that leave it without saving.
    DiscardGuard(QWidget* screen, QList<QAbstractButton*> leaveButtons);

    // Whether a box holds typed text that no action has saved yet.
    bool hasTypedChanges() const;
    // Counts what the boxes hold now as saved.
    void settle();

    // A writing action was done: the typed work of every guarded screen is now stored.
    static void workSaved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the screen may be left: nothing typed, or the clerk agreed to discard it.
    bool mayLeave();
    bool isLeaveButton(QObject* watched) const;

    QWidget* m_screen;
    QList<QPointer<QAbstractButton>> m_leaveButtons;
    bool m_discardAgreed = false;
};
