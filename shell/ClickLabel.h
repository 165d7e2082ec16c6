#pragma once

#include <QLabel>

// A label that reports a click, for the side bar's task entries and their icons. An entry
// that takes the focus is also used from the keyboard: Return, Enter or Space does what a click
// does, Up and Down go to the entry above or below, and the entry with the focus is framed.
class ClickLabel : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClickLabel)

public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
