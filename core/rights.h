#pragma once

#include "core/menus.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// Which items of `items` the user may use, from his group's UserGroupMnu rows. An
// Administrator, or a group with no row at all, may use everything. When the rights
// cannot be read, every entry is refused: an error must not open the books to anyone.
QList<bool> menuRights(db::Connection &system, const QString &user, const QList<MenuItem> &items);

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
