#include "core/session/rights.h"

#include "platform/db/connection.h"

namespace vantrel {

QList<bool> menuRights(db::Connection &system, const QString &user, const QList<MenuItem> &items)
{
    QList<MenuGrant> grants;
    try {
        if (isAdministrator(system, user))
            return QList<bool>(items.size(), true);
        const db::Rows rows = system.select(
            QStringLiteral(
                "SELECT g.MnuName, g.MnuIndex FROM UserGroupMnu g JOIN UserMaster u "
                "ON u.UserType = g.UserGrp WHERE u.UserName = ? AND u.UserType <> 'Administrator'"),
            { user });
        for (const auto &row : rows)
            grants.append({ row.text(0), row.isNull(1) ? -1 : int(row.integer(1)) });
    } catch (const db::Error &) {
        // Grant nothing: only titles and sub-menus stay usable.
        grants.clear();
    }
    return menuItemsEnabled(items, grants);
}

bool isAdministrator(db::Connection &system, const QString &user)
{
    const QVariant type
        = system.scalar(QStringLiteral("SELECT UserType FROM UserMaster WHERE UserName = ?"), { user });
    return type.isValid() && type.toString().trimmed().compare(AdministratorType, Qt::CaseInsensitive) == 0;
}

ToolbarRights formRights(db::Connection &system, const QString &user, const QString &formName)
{
    try {
        const db::Rows rows = system.select(
            QStringLiteral("SELECT r.MNew, r.MEdit, r.MDelete FROM UserGroupModuleRights r JOIN UserMaster u "
                           "ON u.UserType = r.UserGrp WHERE u.UserName = ? AND u.UserType <> 'Administrator' "
                           "AND r.FormName = ?"),
            { user, formName });
        if (rows.isEmpty())
            return {};
        const auto granted
            = [&](int column) { return rows.first().text(column).trimmed() == QLatin1String("1"); };
        return { granted(0), granted(1), granted(2) };
    } catch (const db::Error &) {
        return { false, false, false };
    }
}

QString toolbarTip(const QString &buttonName)
{
    static const QHash<QString, QString> tips {
        { QStringLiteral("TrbNew"), QStringLiteral("Add New Record") },
        { QStringLiteral("TrbEdit"), QStringLiteral("Edit Existing Record") },
        { QStringLiteral("TrbDelete"), QStringLiteral("Delete Existing Record") },
        { QStringLiteral("TrbExit"), QStringLiteral("Close Current Windows") },
        { QStringLiteral("TrbFirst"), QStringLiteral("Move To First Record") },
        { QStringLiteral("TrbPrevious"), QStringLiteral("Move To Previous Record") },
        { QStringLiteral("TrbNext"), QStringLiteral("Move To Next Record") },
        { QStringLiteral("TrbLast"), QStringLiteral("Move To Last Record") },
    };
    return tips.value(buttonName);
}

} // namespace vantrel
