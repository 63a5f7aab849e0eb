#pragma once

#include "core/entry/recordmode.h"
#include "core/entry/saveoutcome.h"
#include "core/session/menus.h"

#include <QtCore/QDate>
#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace vantrel::db {
class Connection;
}

// The users of the installation and their rights, in the system database: UserMaster,
// the rights groups (UserGroupMnu, the menu items a group's users may open, and
// UserGroupModuleRights, New, Edit and Delete per entry form) and CompanyRights, the
// companies each user may open. A user's type is "Administrator" or the name of his
// group. Passwords are kept as salted hashes only (core/session/passwords.h): no function here
// gives one back.
namespace vantrel::admin {

// ---- Users ----

// A user as the user form shows him; the password is never among it.
struct UserRecord
{
    QString name;
    QString description;
    QString group; // UserType
    QDate start;
    QDate end;
    QString stamp {}; // read with the user: the stamp his last save left (core/entry/recordstamps.h)
};

// The choices of the user's group: "Administrator", then every rights group by name.
QStringList userGroupChoices(db::Connection &system);
// The browse list of users.
QString userBrowseQuery();
// The user of `name`, with the stamp he carries read before him.
std::optional<UserRecord> readUser(db::Connection &system, const QString &name);
// Whether a user other than `name` has the description.
bool userDescriptionTaken(db::Connection &system, const QString &description, const QString &name);

// Saves by mode in one unit of work: NEW writes the user with the hash of `password` and no
// companies (rows under his name, left by a user deleted before, are removed); EDIT changes
// his description, group and dates, and his password only when `password` is not empty (a
// blank box keeps it); DELETE removes him and his companies. NEW and DELETE restamp his
// companies' record (companyRightsStamp). EDIT and DELETE of a user changed or
// deleted on another desk since `user` was read (his stamp) are refused with nothing
// written. Throws db::Error (a second user of the name or description is an integrity
// violation; an update that touches no row is an error of its own), or std::runtime_error
// when the hash cannot be made.
SaveOutcome saveUser(db::Connection &system, RecordMode mode, const UserRecord &user,
                     const QString &password);

// ---- Rights groups ----

// The longest group name UserGrp and UserType hold.
inline constexpr int GroupNameLength = 25;

// The browse list of rights groups: every group that has menu or entry-form rows.
QString groupBrowseQuery();
bool groupExists(db::Connection &system, const QString &group);
// The users whose type names the group.
QStringList usersOfGroup(db::Connection &system, const QString &group);
// The stamp the group carries (core/entry/recordstamps.h): the group is one record, both
// kinds of its rows, under its name. Read as the group is shown, before its rights.
QString groupStamp(db::Connection &system, const QString &group);
// Removes the group's menu and entry-form rights in one unit of work. Refused, nothing
// removed, while a user belongs to it ("Security Rights Group Already In Used.") or when
// another desk changed or deleted the group since `loadedStamp` was read. Throws db::Error.
SaveOutcome deleteGroup(db::Connection &system, const QString &group, const QString &loadedStamp);

// One entry form of the rights grid.
struct RightsForm
{
    QLatin1String formName;
    QLatin1String moduleType;
};
// The 21 entry forms whose New, Edit and Delete a group's rights set, in grid order.
const QList<RightsForm> &rightsForms();

// New, Edit and Delete of one entry form.
struct FormRight
{
    QString formName;
    QString moduleType;
    bool newRecord = false;
    bool editRecord = false;
    bool deleteRecord = false;
};

// What a group may do: its granted menu items (by name and, for array entries, index)
// and its entry forms' rights.
struct GroupRights
{
    QList<MenuGrant> menus;
    QList<FormRight> forms;
    QString stamp {}; // read with the rights, before them
};

// The items of the main window's menus a group can be granted: every entry of every menu
// but the window list and the grid's pop-up (their entries always serve), titles and
// sub-menus included as the tree's branches; separators left out.
QList<MenuItem> rightsMenuItems();

// The group's stored rights, with its stamp; no row means nothing granted.
GroupRights readGroupRights(db::Connection &system, const QString &group);
// Why a group name cannot be saved; empty when it can.
QString groupNameRefusal(const QString &group);
// Replaces the group's rows in one unit of work: one UserGroupMnu row per granted entry
// (with the item's caption as the menu shows it, access keys included) and one
// UserGroupModuleRights row per form of the grid. Refused with nothing written in NEW when
// the group exists by then ("Security Rights Group Description Cannot be Duplicate."), in
// EDIT when another desk changed or deleted it since `rights.stamp` was read. Throws
// db::Error (a refused name too); nothing is changed then.
SaveOutcome saveGroupRights(db::Connection &system, RecordMode mode, const QString &group,
                            const GroupRights &rights);

// ---- Company rights ----

// The users the company rights are given to: every user but Admin, who opens every
// company anyway.
QStringList companyRightsUsers(db::Connection &system);
// Every company by name.
QStringList companyNames(db::Connection &system);
// The companies `user` may open, by name.
QStringList companiesOf(db::Connection &system, const QString &user);
// The stamp of the user's companies, one record under his name, deleted with the user and
// stamped anew when a user of the name is made. Read before companiesOf.
QString companyRightsStamp(db::Connection &system, const QString &user);
// Rewrites the user's companies in one unit of work. Refused with nothing written when
// another desk changed them since `stamp` was read, or deleted the user; saved, `stamp`
// becomes the new one. Throws db::Error; nothing is changed then.
SaveOutcome setCompaniesOf(db::Connection &system, const QString &user, const QStringList &companies,
                           QString &stamp);

} // namespace vantrel::admin
