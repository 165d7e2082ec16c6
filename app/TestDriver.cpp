/*
 * Serves JSON commands from a local socket by finding widgets of the running program and acting on
 * them in its own event loop. Each line goes from readCommands() to run(), whose JSON object is
 * written back to the same client. Clicks, triggers, closes and quit are queued on a zero timer,
 * so their reply is written before they take effect; the other commands act before the reply. The
 * constructor also takes over the message handler, so message boxes are recorded and answered from
 * a queue that must be filled before the box comes up.
 */
#include "app/TestDriver.h"

#include "common/Messages.h"
#include "core/Clock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QPointer>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Visible windows first, so that a control of the window being worked on wins.
QList<QWidget*> windowsInSearchOrder()
{
    QList<QWidget*> visible;
    QList<QWidget*> hidden;
    for (QWidget* w : QApplication::topLevelWidgets())
        (w->isVisible() ? visible : hidden).append(w);
    // The active modal window goes to the very front, since it is the one that takes input;
    // removing it first keeps it from being searched twice.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        visible.removeAll(modal);
        visible.prepend(modal);
    }
    // Hidden windows stay in the list, so a control of a window that is loaded but not shown can
    // still be found.
    return visible + hidden;
}

// Returns the first match in search order, or nullptr. An empty windowName lets every window
// through; otherwise only windows with exactly that object name are searched. The window itself is
// tried before its descendants, and a widget with the right name but not of type T is passed over.
template <typename T>
T* findNamed(const QString& name, const QString& windowName)
{
    for (QWidget* window : windowsInSearchOrder()) {
        if (!windowName.isEmpty() && window->objectName() != windowName)
            continue;
        if (window->objectName() == name)
            if (auto* self = qobject_cast<T*>(window))
                return self;
        if (T* found = window->findChild<T*>(name))
            return found;
    }
    return nullptr;
}

// Tries the widget classes in turn and falls back on the window title. A list gives its current
// item's text, or an empty string when no item is current.
QString textOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QListWidget*>(w))
        return l->currentItem() ? l->currentItem()->text() : QString();
    return w->windowTitle();
}

// A widget that is neither a combo box nor an item view gives an empty array.
QJsonArray itemsOf(QWidget* w)
{
    QJsonArray items;
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            items.append(c->itemText(i));
    if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i)
            items.append(l->item(i)->text());
    // Other item views (report lists, tables): one item per row, its columns joined by tabs.
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !qobject_cast<QListWidget*>(w))
        if (const QAbstractItemModel* model = view->model())
            for (int row = 0; row < model->rowCount(); ++row) {
                QStringList columns;
                // Asks for the display role, so the text is what the model offers for showing:
                // cells 101 and Single become 101, a tab, then Single. Only top-level rows are
                // counted, so children in a tree are left out.
                for (int column = 0; column < model->columnCount(); ++column)
                    columns << model->index(row, column).data().toString();
                items.append(columns.join(u'\t'));
            }
    return items;
}

QMessageBox::StandardButton buttonNamed(const QString& name)
{
    static const QHash<QString, QMessageBox::StandardButton> buttons{
        {QStringLiteral("Ok"), QMessageBox::Ok},
        {QStringLiteral("Yes"), QMessageBox::Yes},
        {QStringLiteral("No"), QMessageBox::No},
        {QStringLiteral("Cancel"), QMessageBox::Cancel},
        {QStringLiteral("Retry"), QMessageBox::Retry}};
    // An unknown or missing name counts as Ok.
    return buttons.value(name, QMessageBox::Ok);
}

// Sends the keys of `text` to the widget as a user's typing would.
void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Qt's codes for the basic Latin letter keys are those of the capitals: for "a" the key is
        // 0x41 (Key_A) while the event's text stays "a". Digits and signs pass their own code.
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        // sendEvent() returns only when the event has been handled, so key filters have dealt with
        // one character before the next is sent.
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// For keys that act by their code and carry no text, such as Delete.
void pressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// Ends the process with exit code 2 instead of returning, so a test run cannot go on without its
// driver.
[[noreturn]] void refuse(const QString& why)
{
    std::fprintf(stderr, "test driver: %s\n", qPrintable(why));
    std::exit(2);
}

// Typing of this length goes key by key, so screens' key filters see it; longer texts are set.
constexpr int TypedByKeysUpTo = 200;

} // namespace

// An empty variable counts as unset. The driver belongs to `parent`, which deletes it.
TestDriver* TestDriver::startIfRequested(QObject* parent)
{
    const QString path = qEnvironmentVariable("TESMAR_TEST_DRIVER");
    return path.isEmpty() ? nullptr : new TestDriver(path, parent);
}

TestDriver::TestDriver(const QString& socketPath, QObject* parent) : QObject(parent)
{
    // Being static, the record outlives the driver object that points to it.
    static QJsonArray recorded;
    m_messages = &recorded;
    Messages::setHandler([this](const Messages::Message& message) {
        m_messages->append(QJsonObject{{QStringLiteral("text"), message.text},
                                       {QStringLiteral("title"), message.title},
                                       {QStringLiteral("icon"), static_cast<int>(message.icon)}});
        // Each queued answer serves one message, first in, first out, and is returned whether or
        // not the box offers that button. With an empty queue the answer is Yes where offered,
        // otherwise Ok. After a single queued No, two Yes/No boxes get No and then Yes.
        if (!m_answers.empty()) {
            const auto answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        return (message.buttons & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    // Limits the socket to the user running the program; it has to be set before listen() to take
    // effect.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Whatever already sits at the path (a file, a link, another program's socket) is not ours
    // to remove: the driver refuses to start rather than delete it.
    const QFileInfo existing(socketPath);
    // exists() follows links and is false for a link whose target is missing, so links are tested
    // separately.
    if (existing.exists() || existing.isSymLink())
        refuse(QStringLiteral("%1 already exists; choose a path that does not").arg(socketPath));
    if (!m_server.listen(socketPath))
        refuse(QStringLiteral("cannot listen on %1: %2").arg(socketPath, m_server.errorString()));
    connect(&m_server, &QLocalServer::newConnection, this, &TestDriver::acceptClient);
}

void TestDriver::acceptClient()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* client = m_server.nextPendingConnection()) {
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readCommands(client); });
        // The server would otherwise keep the socket as its child until it is destroyed itself.
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    }
}

void TestDriver::readCommands(QLocalSocket* client)
{
    // A line that has only partly arrived stays in the socket's buffer until a later readyRead
    // completes it.
    while (client->canReadLine()) {
        // Text that is not a JSON object gives an empty command, which run() answers with "ok"
        // false, so the client still gets one reply per line.
        const QJsonObject command = QJsonDocument::fromJson(client->readLine()).object();
        QJsonObject reply = run(command);
        // Compact JSON escapes line breaks inside strings, so the added newline is the only one
        // and marks the end of the reply.
        client->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
        client->flush();
    }
}

// Missing keys read as empty strings. Commands that need no control come first; from the lookup
// on, `target` must name a widget, and after "read" it must also be enabled.
QJsonObject TestDriver::run(const QJsonObject& command)
{
    const QString cmd = command.value(QStringLiteral("cmd")).toString();
    const QString target = command.value(QStringLiteral("target")).toString();
    const QString window = command.value(QStringLiteral("window")).toString();
    const QString text = command.value(QStringLiteral("text")).toString();
    auto ok = [](QJsonObject extra = {}) {
        extra.insert(QStringLiteral("ok"), true);
        return extra;
    };
    auto fail = [](const QString& why) {
        return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), why}};
    };
    auto later = [](auto work) { QTimer::singleShot(0, qApp, work); };

    if (cmd == u"windows") {
        QJsonArray list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                list.append(QJsonObject{{QStringLiteral("name"), w->objectName()},
                                        {QStringLiteral("title"), w->windowTitle()}});
        return ok({{QStringLiteral("windows"), list}});
    }
    if (cmd == u"messages") {
        // Copied before the record is cleared, so a message is reported once.
        QJsonArray all = *m_messages;
        *m_messages = QJsonArray();
        return ok({{QStringLiteral("messages"), all}});
    }
    if (cmd == u"answer") {
        m_answers.push_back(buttonNamed(command.value(QStringLiteral("button")).toString()));
        return ok();
    }
    if (cmd == u"clock") {
        // The time is in ISO form, such as 2024-05-01T09:30:00, and counts as local time when it
        // carries no zone.
        Clock::set(
            QDateTime::fromString(command.value(QStringLiteral("at")).toString(), Qt::ISODate));
        return ok();
    }
    if (cmd == u"sync") {
        // Lets events already pending, such as a click queued by an earlier command, run before
        // the reply.
        QCoreApplication::processEvents();
        return ok();
    }
    if (cmd == u"quit") {
        later([] { QCoreApplication::exit(0); });
        return ok();
    }
    if (cmd == u"trigger" || cmd == u"action") {
        QAction* action = nullptr;
        // The first window holding an action of this name decides; the command's "window" is not
        // used here.
        for (QWidget* w : windowsInSearchOrder())
            if ((action = w->findChild<QAction*>(target)))
                break;
        if (cmd == u"action")
            return ok({{QStringLiteral("found"), action != nullptr},
                       {QStringLiteral("available"),
                        action && action->isEnabled() && action->isVisible()}});
        if (!action)
            return fail(QStringLiteral("no action %1").arg(target));
        if (!action->isEnabled() || !action->isVisible())
            return fail(QStringLiteral("action %1 is not available").arg(target));
        later([action] { action->trigger(); });
        return ok();
    }
    if (cmd == u"call") {
        // Runs the method at once and without arguments, and even on a disabled control, because
        // the enabled check comes further down.
        QObject* object = findNamed<QWidget>(target, window);
        const QString method = command.value(QStringLiteral("method")).toString();
        if (!object)
            return fail(QStringLiteral("no control %1").arg(target));
        // Zero or a negative count still makes one call; the first failing call ends the loop.
        const int times = std::max(1, command.value(QStringLiteral("times")).toInt(1));
        for (int i = 0; i < times; ++i)
            if (!QMetaObject::invokeMethod(object, method.toLatin1().constData()))
                return fail(QStringLiteral("%1 has no method %2").arg(target, method));
        return ok();
    }

    QWidget* control = findNamed<QWidget>(target, window);
    if (!control)
        return fail(QStringLiteral("no control %1").arg(target));
    if (cmd == u"read")
        return ok({{QStringLiteral("text"), textOf(control)},
                   {QStringLiteral("items"), itemsOf(control)},
                   {QStringLiteral("enabled"), control->isEnabled()},
                   {QStringLiteral("visible"), control->isVisible()}});
    // "read" is answered above this check, so the state of a disabled control can still be asked
    // for.
    if (!control->isEnabled())
        return fail(QStringLiteral("%1 is disabled").arg(target));
    if (cmd == u"click") {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (!button)
            return fail(QStringLiteral("%1 is not a button").arg(target));
        // The button may be destroyed before the timer fires; the guarded pointer is then null and
        // the click is dropped.
        QPointer<QAbstractButton> guarded(button);
        later([guarded] {
            if (guarded)
                guarded->click();
        });
        return ok();
    }
    if (cmd == u"type") {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setFocus();
            // With the old text selected, the one Delete below empties the field.
            edit->selectAll();
            if (text.size() <= TypedByKeysUpTo && !text.contains(u'\n')) {
                pressKey(edit, Qt::Key_Delete);
                typeKeys(edit, text);
            } else {
                edit->setText(text);
                // setText() does not emit textEdited, which screens may take as the sign of a
                // user's typing, so it is sent by hand.
                emit edit->textEdited(text);
            }
            // Validators, length limits and key filters can change what was typed, so the reply
            // gives what the field really holds.
            return ok({{QStringLiteral("text"), edit->text()}});
        }
        if (auto* edit = qobject_cast<QTextEdit*>(control)) {
            edit->setPlainText(text);
            return ok();
        }
        if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
            edit->setPlainText(text);
            return ok();
        }
        // A combo box without an edit field falls through to the refusal; "choose" is for those.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
            combo->setEditText(text);
            return ok();
        }
        return fail(QStringLiteral("%1 takes no typing").arg(target));
    }
    // Unlike "type", this leaves the present text and the focus as they are and accepts a widget
    // of any class.
    if (cmd == u"key") {
        typeKeys(control, text);
        return ok();
    }
    if (cmd == u"choose") {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            const int index = combo->findText(text);
            if (index < 0)
                return fail(QStringLiteral("%1 has no item %2").arg(target, text));
            combo->setCurrentIndex(index);
            // Setting the index in code does not emit the activated signals, which Qt keeps for a
            // user's choice.
            emit combo->activated(index);
            emit combo->textActivated(text);
            return ok();
        }
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            const auto items = list->findItems(text, Qt::MatchExactly);
            if (items.isEmpty())
                return fail(QStringLiteral("%1 has no item %2").arg(target, text));
            // Of several items with the same text, the first is taken. The click signal is emitted
            // by hand because selecting an item in code does not send it.
            list->setCurrentItem(items.first());
            emit list->itemClicked(items.first());
            return ok();
        }
        return fail(QStringLiteral("%1 is not a list").arg(target));
    }
    if (cmd == u"grab") {
        const QString file = command.value(QStringLiteral("file")).toString();
        // Draws the whole window around the control, and writes PNG whatever the file's extension.
        if (!control->window()->grab().save(file, "PNG"))
            return fail(QStringLiteral("cannot save %1").arg(file));
        return ok();
    }
    if (cmd == u"close") {
        // The target may be any control in the window; its top-level window is what closes.
        QPointer<QWidget> guarded(control->window());
        later([guarded] {
            if (guarded)
                guarded->close();
        });
        return ok();
    }
    return fail(QStringLiteral("unknown command %1").arg(cmd));
}
