#pragma once

#include "core/session/menus.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// Which items of `items` the user may use. A user of type "Administrator" may use
// everything; any other user what his group's UserGroupMnu rows grant, besides the titles
// and sub-menus. Nothing is granted by default: a group without a row (one whose rows were
// all removed, or a name no group has) and a user who is not in UserMaster get the titles
// alone. When the rights cannot be read every entry is refused likewise: an error must
// not open the books to anyone.
QList<bool> menuRights(db::Connection &system, const QString &user, const QList<MenuItem> &items);

// Whether `user` is of type "Administrator" (false for a name UserMaster lacks). Throws
// db::Error.
bool isAdministrator(db::Connection &system, const QString &user);

// Whether `user` may open the form `formName` by any way in (a pick list's Ctrl+N, a
// drill-down), not only its menu entry: he must hold an entry of the main menu that shows
// it, as menuRights() reads them. A form that no entry shows is not held back here. False
// when the rights cannot be read.
bool mayOpenForm(db::Connection &system, const QString &user, const QString &formName);

// What a user is told when a form is refused him.
QString noRightsMessage();

// Whether `user` may edit the open company's details (File > Edit): the user named Admin, an
// Administrator, or one whose group holds the whole Setting menu. False when the rights
// cannot be read.
bool mayEditCompany(db::Connection &system, const QString &user);

// The type a user of the Administrator kind carries in UserMaster.UserType.
inline const QString AdministratorType = QStringLiteral("Administrator");

// New, Edit and Delete of an entry form, from the user's UserGroupModuleRights row for it.
// An empty value leaves the button as the form set it (an Administrator, or no row for
// the form); when the rights cannot be read all three are refused.
struct ToolbarRights
{
    std::optional<bool> newRecord;
    std::optional<bool> editRecord;
    std::optional<bool> deleteRecord;
};
ToolbarRights formRights(db::Connection &system, const QString &user, const QString &formName);

// The record toolbar's tool tips, by button name.
QString toolbarTip(const QString &buttonName);

} // namespace vantrel
