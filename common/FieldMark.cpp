/*
 * The state of a mark is kept in dynamic properties on the box itself, so there is no table to
 * keep in step with boxes that come and go. A refusal carries a field name: findOnScreen() looks
 * the box up by it, while isAtFault() and atFault() compare it with boxes the caller already
 * holds. mark() then frames the box, and naming() words the extra line from the label that
 * caption() finds.
 */
#include "common/FieldMark.h"

#include "store/Action.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace FieldMark {

namespace {

const char* const MarkedProperty = "fieldAtFault";
// Stays true after the frame has come off, so a box marked again does not get a second connection.
const char* const WatchedProperty = "fieldAtFaultWatched";
const QString MarkedStyle = QStringLiteral("border: 2px solid #d01010;");

// Takes the frame off once the clerk changes the box (watched from its first marking on).
void unmarkOnChange(QWidget* box)
{
    if (box->property(WatchedProperty).toBool())
        return;
    box->setProperty(WatchedProperty, true);
    auto unmark = [box] {
        // The connection lasts as long as the box and fires on each change, so a box without a
        // frame must be left alone here.
        if (!box->property(MarkedProperty).toBool())
            return;
        box->setProperty(MarkedProperty, false);
        box->setStyleSheet(QString());
    };
    // textEdited and activated report only what the user does. A plain text box has no such
    // signal, so there a text set by the program takes the frame off too.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        QObject::connect(line, &QLineEdit::textEdited, box, unmark);
    else if (auto* list = qobject_cast<QComboBox*>(box))
        QObject::connect(list, &QComboBox::activated, box, unmark);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        QObject::connect(text, &QPlainTextEdit::textChanged, box, unmark);
}

QWidget* findIn(QWidget* window, const QString& name)
{
    return window ? window->findChild<QWidget*>(name) : nullptr;
}

} // namespace

void mark(QWidget* box)
{
    if (!box)
        return;
    // Only a box that takes input is framed; a button or a label named as the cause just
    // takes the focus.
    if (qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box) ||
        qobject_cast<QPlainTextEdit*>(box)) {
        box->setProperty(MarkedProperty, true);
        box->setStyleSheet(MarkedStyle);
        unmarkOnChange(box);
    }
    box->setFocus(Qt::OtherFocusReason);
}

bool isMarked(const QWidget* box)
{
    return box && box->property(MarkedProperty).toBool();
}

QString caption(const QWidget* box)
{
    if (!box || !box->window())
        return {};
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() != box)
            continue;
        QString text = label->text();
        // Drops a single access-key mark but keeps one of a doubled pair: "R&&D" gives "R&D". With
        // the loop below, "&City *:" becomes "City *:", then "City *", then "City ", and the last
        // trim leaves "City".
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        text = text.trimmed();
        while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('*')))
            text.chop(1);
        return text.trimmed();
    }
    return {};
}

QString naming(const QString& message, const QWidget* box)
{
    const QString name = caption(box);
    if (name.isEmpty() || message.contains(name, Qt::CaseInsensitive))
        return {};
    bool empty = false;
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        empty = line->text().trimmed().isEmpty();
    else if (const auto* list = qobject_cast<const QComboBox*>(box))
        empty = list->currentIndex() < 0 && list->currentText().isEmpty();
    else if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        empty = text->toPlainText().trimmed().isEmpty();
    return empty ? QCoreApplication::translate("FieldMark", "%1 is empty.").arg(name)
                 : QCoreApplication::translate("FieldMark", "Check %1.").arg(name);
}

QWidget* findOnScreen(const QString& name)
{
    // A search by an empty name could return some unrelated child.
    if (name.isEmpty())
        return nullptr;
    // The modal screen comes first because it blocks input to the others; a name it lacks may
    // still be found in the windows behind it.
    if (QWidget* box = findIn(QApplication::activeModalWidget(), name))
        return box;
    if (QWidget* box = findIn(QApplication::activeWindow(), name))
        return box;
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (QWidget* box = findIn(window, name)) {
            if (found)
                return nullptr; // two screens hold such a box: leave it to the screen
            found = box;
        }
    }
    return found;
}

bool isAtFault(const store::ActionResult& result, const QWidget* box)
{
    // A box without an object name would otherwise match a refusal that names no field.
    return box && !result.field.isEmpty() && result.field == box->objectName();
}

QWidget* atFault(const store::ActionResult& result, std::initializer_list<QWidget*> boxes)
{
    for (QWidget* box : boxes)
        if (isAtFault(result, box))
            return box;
    return nullptr;
}

void markRequired(QWidget* box)
{
    box->setProperty("required", true);
    box->setAccessibleDescription(QStringLiteral("Required"));
    // A placeholder shows only while nothing is entered, so it needs no clearing later. One that
    // the screen has already set is kept.
    if (auto* line = qobject_cast<QLineEdit*>(box); line && line->placeholderText().isEmpty())
        line->setPlaceholderText(QStringLiteral("required"));
    else if (auto* list = qobject_cast<QComboBox*>(box); list && list->placeholderText().isEmpty())
        list->setPlaceholderText(QStringLiteral("required"));
}

} // namespace FieldMark
