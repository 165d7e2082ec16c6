#pragma once

#include <QString>
#include <QStringList>

// What a new user ID may look like. The login list shows user IDs as they are typed, so two
// IDs that read the same to the eye ("manager" and "Manager", "managér", "manager ") would be
// two "manager"s there: IDs are compared in one form that sets letter case, accents and
// compatibility variants of letters aside.
namespace UserIds {

// The form IDs are compared in: compatibility decomposition (NFKD), combining marks dropped,
// letter case folded.
QString comparable(const QString& userName);

// Why `userName` cannot be a new user ID by its own look (blanks before or after it, a control
// or invisible formatting character in it), or an empty text.
QString problemWith(const QString& userName);

// The first of `existing` that `userName` cannot stand beside: the same ID in the comparable
// form. Empty when there is none.
QString lookAlikeIn(const QString& userName, const QStringList& existing);

} // namespace UserIds
