#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class frmBackup;
}

// Backs the hotel database up into a chosen folder, shows the last backup, and lets an
// administrator put a backup back in place.
class frmBackup : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmBackup)

public:
    explicit frmBackup(QWidget* parent = nullptr);
    ~frmBackup() override;

    // What ends the program after a restore; tests replace it. The default quits the
    // application's event loop.
    using QuitHook = std::function<void()>;
    static void setQuitHook(QuitHook hook); // an empty hook restores the default

private:
    void showLastBackup();
    void browse();
    void backUp();
    void restore();

    std::unique_ptr<Ui::frmBackup> m_ui;
};
