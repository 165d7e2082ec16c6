#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

// Follows Caps Lock and Num Lock from the keys typed anywhere in the program: a lock key
// pressed turns its state over, and a typed letter or keypad key shows the state as it truly
// is (an upper-case letter typed without Shift means Caps Lock is on; a keypad key that types
// a digit means Num Lock is on). The toolkit has no portable way to ask the keyboard itself.
class LockKeys : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LockKeys)

public:
    explicit LockKeys(QObject* parent = nullptr);
    ~LockKeys() override;

    bool capsLock() const { return m_caps; }
    bool numLock() const { return m_num; }
    // What one key press tells; public for the status bar's tests.
    void observe(const QKeyEvent& key);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set(bool& state, bool value);

    const QKeyEvent* m_lastSeen = nullptr;
    QPointer<QWidget> m_lastTarget;
    bool m_caps = false;
    bool m_num = false;
};
