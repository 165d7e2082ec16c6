#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class frmWelcome;
}

// Greets the user who has just signed in: rises out of the bottom of the screen and goes
// away at the first key that types a character, Enter or Esc.
class frmWelcome : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmWelcome)

public:
    explicit frmWelcome(QWidget* parent = nullptr);
    ~frmWelcome() override;

    // Whether the window is still rising.
    bool isRising() const;
    // Brings the window to its full height at once.
    void finishRising();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void activate();
    // Takes the keyboard: the window comes to the front and the keys come to it.
    void takeKeyboard();
    void rise();
    void placeWithHeight(int height);

    std::unique_ptr<Ui::frmWelcome> m_ui;
    QTimer m_riseTimer;
    bool m_activated = false;
    int m_fullHeight = 0;
    int m_height = 0;
    int m_left = 0;
    int m_bottom = 0; // the bottom edge, which stays where it is while the window rises
};
