/*
 * Tries a box as a line edit first and as a multi-line box second, so that FieldBinder can treat
 * both alike.
 */
#include "common/FieldBinder.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace BoxText {

QString get(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* multi = qobject_cast<const QPlainTextEdit*>(box))
        return multi->toPlainText();
    return {};
}

// Filling a box this way also clears its modified flag, so DiscardGuard does not take it for
// typing. A null box is passed over.
void set(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        multi->setPlainText(text);
}

void setReadOnly(QWidget* box, bool readOnly)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setReadOnly(readOnly);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        multi->setReadOnly(readOnly);
}

} // namespace BoxText
