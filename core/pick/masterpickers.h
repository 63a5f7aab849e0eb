#pragma once

#include "core/catalogue/listkinds.h"
#include "core/pick/picklist.h"

#include <QtCore/QLatin1String>

// The pickers of the masters: one per kind of master record, each a description of its
// default list (table, columns, order), its layout, caption and the message of an empty
// list. One routine reads and lays out any of them.
namespace vantrel::pick {

// One column of a master's default list: the table's column, its heading and its width
// in the single and in the multiple pick.
struct MasterColumn
{
    QLatin1String column;
    QLatin1String heading;
    Width single;
    Width multiple;
};

struct MasterPicker
{
    Master master = Master::AccountGroup;
    QLatin1String routine; // the name the forms know the picker by
    QLatin1String table;
    // The default list's columns as listed by description; the pickers with a short-name
    // switch put the first two the other way round when it is on.
    QList<MasterColumn> columns;
    QLatin1String orderBy;
    // The order of the list by short name; empty for the pickers without the switch.
    QLatin1String orderByShortName;
    bool singleOnly = false; // the list is single whatever mode the caller passes
    bool takesQuery = true; // a caller's query replaces the default one
    bool distinct = false;
    bool systemDatabase = false; // the list is read on the system connection
    QLatin1String caption;
    QLatin1String emptyMessage;

    bool hasShortNameSwitch() const { return !orderByShortName.isEmpty(); }
};

// Every master picker, in the order of `Master`.
const QList<MasterPicker> &masterPickers();
const MasterPicker &masterPicker(Master master);

// What a form passes to a master picker.
struct MasterPick
{
    QString mode = Single;
    Query query; // empty: the picker's default list
    int searchKey = 0;
    // Ledgers, sub ledgers and merged ledgers: listed, searched and handed back by short
    // name (the forms pass LedgerStName, or false where the field holds the description).
    bool byShortName = false;
    // Ledgers: "OT" the cash, bank and other ledgers, "Customer" the customers, anything
    // else every ledger.
    QString category;
    // Ledgers: replaces "General Ledger List" when not empty.
    QString caption;
    // Numbering schemes: the Source code whose schemes are listed.
    QString module;
};

// The statement of a master's default list.
Query masterQuery(Master master, const MasterPick &pick);

// Reads the list of `master` on `connection` (the company's, or the system's for the
// companies) and lays it out. A server error is thrown as db::Error.
PickList masterPickList(db::Connection &connection, Master master, const MasterPick &pick);

// Reads, shows and picks; the picker's text is `first()` of the result.
Picked pickMaster(PickerUi &ui, db::Connection &connection, Master master, const MasterPick &pick);

// The companies of the system database: hands back the picked company's initials and
// writes its description into `companyName`, which a cancelled pick leaves as it was.
QString ShowCompanyList(PickerUi &ui, db::Connection &system, const QString &mode, QString &companyName,
                        int searchKey = 0);

} // namespace vantrel::pick
