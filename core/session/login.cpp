/*
 * Looks a user up by name in UserMaster and compares the password, giving the first failure's
 * message or an empty text.
 */
#include "core/session/login.h"

#include "core/session/passwords.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel {

QString loginName(const QString &typed)
{
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1) == u' ')
        --end;
    return typed.left(end);
}

QString checkLogin(db::Connection &system, const QString &userName, const QString &password)
{
    // Only a wholly empty name stops here; one made of blanks is trimmed to nothing and goes to
    // the query.
    if (userName.isEmpty())
        return u"User Name Cannot Left Blank."_s;
    const db::Rows rows
        = system.select(u"SELECT Pws FROM UserMaster WHERE UserName = ?"_s, { loginName(userName) });
    if (rows.isEmpty())
        return u"Invalid User Name."_s;
    if (!passwordMatches(rows.first().value(0), password))
        return u"Invalid Password."_s;
    return {};
}

} // namespace vantrel
