#include "signin/UserIds.h"

#include <QCoreApplication>

namespace UserIds {

namespace {

// Characters that show nothing, or move the text, in a one-line list: C0 and C1 controls,
// line and paragraph separators, and formatting characters such as zero-width spaces and
// direction marks.
bool invisible(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool isMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

QString withoutMarks(const QString& decomposed)
{
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (!isMark(c))
            kept.append(c);
    return kept;
}

} // namespace

QString comparable(const QString& userName)
{
    // Folding can bring back letters with marks of their own or compatibility forms: the
    // decomposition runs again after it, so the form is the same however the ID was written.
    return withoutMarks(withoutMarks(userName.normalized(QString::NormalizationForm_KD))
                            .toCaseFolded()
                            .normalized(QString::NormalizationForm_KD));
}

QString problemWith(const QString& userName)
{
    for (const QChar c : userName)
        if (invisible(c))
            return QCoreApplication::translate(
                "UserIds", "The user ID contains a control character (a line break, a tab or "
                           "an invisible character). Type it on one line of visible characters; "
                           "nothing was stored.");
    if (!userName.isEmpty() && (userName.front().isSpace() || userName.back().isSpace()))
        return QCoreApplication::translate(
                   "UserIds", "The user ID \"%1\" begins or ends with a blank. Type it without "
                              "blanks before or after it; nothing was stored.")
            .arg(userName);
    return {};
}

QString lookAlikeIn(const QString& userName, const QStringList& existing)
{
    const QString form = comparable(userName);
    for (const QString& other : existing)
        if (comparable(other) == form)
            return other;
    return {};
}

} // namespace UserIds
