#pragma once

#include <QDialog>
#include <QRandomGenerator>
#include <QStringList>

#include <memory>

namespace Ui {
class frmTip;
}

// "Tip of the Day": a random tip from the tips file, opened by the main window as it loads
// while "Show Tips at Startup" is on (the screen registry makes none when it is off).
class frmTip : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmTip)

public:
    explicit frmTip(QWidget* parent = nullptr);
    ~frmTip() override;

    // The tips read from the file, in file order.
    const QStringList& tips() const { return m_tips; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showRandomTip();

    std::unique_ptr<Ui::frmTip> m_ui;
    QStringList m_tips;
    QRandomGenerator m_random;
};
