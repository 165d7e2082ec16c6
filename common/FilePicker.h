#pragma once

#include <QString>

#include <functional>

class QWidget;

// The one way screens ask the user for a folder or a file. Tests replace the dialogs with a
// handler that answers at once.
namespace FilePicker {

enum class Kind { Folder, OpenFile, SaveFile };

struct Request {
    Kind kind = Kind::Folder;
    QString caption;
    QString start;  // folder shown first; for SaveFile the file offered, in its folder
    QString filter; // file types offered (OpenFile, SaveFile)
};

// Returns the chosen path, or an empty text when the user cancels.
QString folder(QWidget* parent, const QString& caption, const QString& start);
QString openFile(QWidget* parent, const QString& caption, const QString& start,
                 const QString& filter);
QString saveFile(QWidget* parent, const QString& caption, const QString& offered,
                 const QString& filter);

using Handler = std::function<QString(const Request&)>;
void setHandler(Handler handler); // an empty handler restores the dialogs

} // namespace FilePicker
