#pragma once

#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// Checks a user name and password against UserMaster of the system database. Gives the
// message of the failure ("User Name Cannot Left Blank.", "Invalid User Name.",
// "Invalid Password."), or the empty text when the user may log in. The name matches as
// the database compares names (without regard to case, trailing blanks ignored); the
// password exactly. A failed
// query throws db::Error: it never logs anyone in.
// The user name as it is looked up and kept: the typed text without its trailing blanks.
QString loginName(const QString &typed);

QString checkLogin(db::Connection &system, const QString &userName, const QString &password);

} // namespace vantrel
