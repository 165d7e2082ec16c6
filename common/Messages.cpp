#include "common/Messages.h"

#include <QApplication>

namespace Messages {

namespace {
Handler& currentHandler()
{
    static Handler handler;
    return handler;
}
} // namespace

QMessageBox::StandardButton show(const QString& text, const QString& title,
                                 QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                 QWidget* parent)
{
    const Message message{text, title.isEmpty() ? ApplicationTitle : title, icon, buttons};
    if (currentHandler())
        return currentHandler()(message);
    QMessageBox box(icon, message.title, text, buttons,
                    parent ? parent : QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void information(const QString& text, const QString& title)
{
    show(text, title, QMessageBox::Information);
}

void critical(const QString& text, const QString& title)
{
    show(text, title, QMessageBox::Critical);
}

void exclamation(const QString& text, const QString& title)
{
    show(text, title, QMessageBox::Warning);
}

bool askYesNo(const QString& text, const QString& title, QMessageBox::Icon icon)
{
    return show(text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void setHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

} // namespace Messages
