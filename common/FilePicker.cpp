/*
 * Each question goes to the installed handler if there is one, and otherwise to Qt's own dialog.
 * Both give back an empty text on cancel, so callers need no second case.
 */
#include "common/FilePicker.h"

#include <QFileDialog>

namespace FilePicker {

namespace {

Handler& currentHandler()
{
    // Created on first use, so it exists whenever setHandler() is called.
    static Handler handler;
    return handler;
}

} // namespace

QString folder(QWidget* parent, const QString& caption, const QString& start)
{
    // An empty std::function tests false, which is how setting an empty handler brings the dialogs
    // back.
    if (currentHandler())
        return currentHandler()({Kind::Folder, caption, start, {}});
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

QString openFile(QWidget* parent, const QString& caption, const QString& start,
                 const QString& filter)
{
    if (currentHandler())
        return currentHandler()({Kind::OpenFile, caption, start, filter});
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString saveFile(QWidget* parent, const QString& caption, const QString& offered,
                 const QString& filter)
{
    if (currentHandler())
        return currentHandler()({Kind::SaveFile, caption, offered, filter});
    return QFileDialog::getSaveFileName(parent, caption, offered, filter);
}

void setHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

} // namespace FilePicker
