#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringView>

// What a text kept in the books may hold, on both engines and in every backup. A sound text
// holds no NUL character (SQLite's own functions end a text at its first NUL and PostgreSQL
// keeps none) and is whole Unicode: as UTF-8, valid; as UTF-16, without half of a surrogate
// pair (SQLite would keep such a half as bytes that are no UTF-8). Every text bound to a
// statement is made sound on its way in (platform/db binds nothing else), and a restore
// refuses a backup holding any other (its row check, validtext).
namespace vantrel::db {

bool isSoundText(QStringView text);
bool isSoundText(QByteArrayView utf8);

// The text made sound, keeping all the rest of it: each NUL dropped, each half of a surrogate
// pair (as UTF-8, each character as SQLite counts them that is no UTF-8) replaced by one
// U+FFFD, the character that stands for one that cannot be read, so that it never grows
// longer. A sound text comes back as it was.
QString soundText(const QString &text);
QByteArray soundText(QByteArrayView utf8);
// The same with each NUL replaced by U+FFFD too, where dropping it would make the text
// another's (a key that another row already holds).
QByteArray markedText(QByteArrayView utf8);

} // namespace vantrel::db
