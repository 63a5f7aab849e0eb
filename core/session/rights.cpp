/*
 * Turns the rights rows of the system database into yes-or-no answers about menu entries, forms
 * and toolbar buttons. The menu answers all pass through menuRights(), whose list runs parallel to
 * the items it was given, so mayOpenForm() and mayEditCompany() look up a menu position in it
 * directly. Nothing is cached: a changed row counts from the next call. Database errors end as
 * refusals, except in isAdministrator(), which lets them through to its caller.
 */
#include "core/session/rights.h"

#include "core/catalogue/catalogue.h"
#include "platform/db/connection.h"

#include <algorithm>

namespace vantrel {

QList<bool> menuRights(db::Connection &system, const QString &user, const QList<MenuItem> &items)
{
    QList<MenuGrant> grants;
    try {
        // Inside the try because isAdministrator() throws: a failed look-up must end in the empty
        // grants below, not in full rights.
        if (isAdministrator(system, user))
            return QList<bool>(items.size(), true);
        const db::Rows rows = system.select(
            QStringLiteral(
                "SELECT g.MnuName, g.MnuIndex FROM UserGroupMnu g JOIN UserMaster u "
                "ON u.UserType = g.UserGrp WHERE u.UserName = ? AND u.UserType <> 'Administrator'"),
            { user });
        // A Null index becomes -1, the value MenuItem carries for an entry outside a control
        // array.
        for (const auto &row : rows)
            grants.append({ row.text(0), row.isNull(1) ? -1 : int(row.integer(1)) });
    } catch (const db::Error &) {
        // Grant nothing: only titles and sub-menus stay usable.
        grants.clear();
    }
    return menuItemsEnabled(items, grants);
}

namespace {

// The entries of the main menu that show `formName`: those that name it, and the master
// entries whose catalogue row opens it through a command (the class master).
QList<qsizetype> entriesShowing(const QString &formName)
{
    const QList<MenuItem> &items = mainMenu();
    QList<qsizetype> entries;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const MenuItem &item = items.at(i);
        if (item.form == formName) {
            // Keeps an entry that names the form itself from being added again through its
            // catalogue row.
            entries.append(i);
            continue;
        }
        for (const MasterKind &kind : masterKinds()) {
            if (kind.form == formName && kind.menu && kind.menu->name == item.name
                && kind.menu->index == item.index)
                entries.append(i);
        }
    }
    return entries;
}

} // namespace

bool mayOpenForm(db::Connection &system, const QString &user, const QString &formName)
{
    const QList<qsizetype> entries = entriesShowing(formName);
    // Decided before the database is asked, so such a form opens even when the rights cannot be
    // read.
    if (entries.isEmpty())
        return true;
    const QList<bool> allowed = menuRights(system, user, mainMenu());
    // One granted entry is enough: with entries 4 and 9 showing the form and only 9 granted, it
    // opens.
    return std::any_of(entries.cbegin(), entries.cend(), [&allowed](qsizetype i) { return allowed.at(i); });
}

QString noRightsMessage()
{
    return QStringLiteral("You Do Not Have Rights To Open This Form.");
}

bool mayEditCompany(db::Connection &system, const QString &user)
{
    // Answered by name alone, whatever the user's type and without a query.
    if (user.compare(QLatin1String("Admin"), Qt::CaseInsensitive) == 0)
        return true;
    const QList<MenuItem> &items = mainMenu();
    const QList<bool> allowed = menuRights(system, user, items);
    bool inSetting = false;
    bool holdsAll = true;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const MenuItem &item = items.at(i);
        // The items lie flat in menu order, so a title's entries are those that follow it up to
        // the next level 0 item.
        if (item.level == 0) {
            inSetting = item.name == QLatin1String("MnuSetting");
            continue;
        }
        if (inSetting && !item.isContainer() && !item.isSeparator())
            holdsAll = holdsAll && allowed.at(i);
    }
    return holdsAll;
}

bool isAdministrator(db::Connection &system, const QString &user)
{
    const QVariant type
        = system.scalar(QStringLiteral("SELECT UserType FROM UserMaster WHERE UserName = ?"), { user });
    // A missing user gives an invalid value and so false; " administrator " still counts, as
    // blanks and letter case are ignored.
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
        // Administrators land here too, since the query leaves them out: three empty values,
        // unlike the three false ones below, change no button.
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
    // An unknown button name gives an empty text.
    return tips.value(buttonName);
}

} // namespace vantrel
