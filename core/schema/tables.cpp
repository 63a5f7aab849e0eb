/*
 * Holds the system database's layout, joins the parts of the company layout into one list, and
 * looks tables up by name. The lists are built afresh on every call, so a caller that asks often
 * should keep its own copy, as columnWidth() does with a static one. recordStamp() serves both
 * databases, which keeps the two stamp tables identical.
 */
#include "core/schema/tables.h"

#include "core/schema/builder.h"
#include "core/schema/layoutversion.h"

using namespace Qt::StringLiterals;
using namespace vantrel::db::schema;

namespace vantrel::tables {

// Users and companies each have a key on their short name and a separate unique constraint on
// their description, so two companies cannot share a CompDesc even when their Initial differs. The
// rights tables name users and groups by plain text without references, so the database does not
// remove or rename those rows along with a user.
QList<Table> systemTables()
{
    return {
        TableBuilder(u"CompanyMaster"_s)
            .column(u"Initial"_s, varChar(4), NotNull)
            .primaryKey()
            .column(u"CompDesc"_s, varChar(50), NotNull)
            .unique()
            .column(u"City"_s, varChar(50))
            .column(u"Address"_s, varChar(50))
            .column(u"Phone"_s, varChar(15))
            .column(u"Mobile"_s, varChar(15))
            .column(u"Email"_s, varChar(25))
            .column(u"Pan"_s, varChar(15))
            .column(u"Drive"_s, fixedChar(1))
            .column(u"StartDate"_s, dateTime(), NotNull)
            .column(u"EndDate"_s, dateTime(), NotNull),
        TableBuilder(u"DocPrinting"_s)
            .column(u"Source"_s, varChar(5), NotNull)
            .column(u"DesignDesc"_s, varChar(100), NotNull)
            .column(u"PDefault"_s, fixedChar(1), NotNull),
        TableBuilder(u"UserMaster"_s)
            .column(u"UserName"_s, varChar(25), NotNull)
            .primaryKey()
            .column(u"UserDesc"_s, varChar(50), NotNull)
            .unique()
            .column(u"UserType"_s, varChar(25), NotNull)
            .column(u"StartDate"_s, dateTime(), NotNull)
            .column(u"EndDate"_s, dateTime(), NotNull)
            // The password's salted hash in its text form (about 100 characters).
            .column(u"Pws"_s, varChar(128)),
        TableBuilder(u"UserGroupMnu"_s)
            .column(u"UserGrp"_s, varChar(25), NotNull)
            .column(u"MnuName"_s, varChar(50), NotNull)
            .column(u"MnuCaption"_s, varChar(50), NotNull)
            .column(u"MnuIndex"_s, integer()),
        TableBuilder(u"UserGroupModuleRights"_s)
            .column(u"UserGrp"_s, varChar(25), NotNull)
            .column(u"FormName"_s, varChar(50), NotNull)
            .column(u"ModuleType"_s, varChar(50), NotNull)
            .column(u"MNew"_s, integer())
            .column(u"MEdit"_s, integer())
            .column(u"MDelete"_s, integer()),
        TableBuilder(u"CompanyRights"_s)
            .column(u"UserName"_s, varChar(25), NotNull)
            .column(u"CompanyName"_s, varChar(100), NotNull),
        recordStamp(),
        TableBuilder(SystemVersionTable).column(u"Databaseversion"_s, varChar(5), NotNull),
    };
}

// The order of the operands is the order of the result, which callers rely on when bringing tables
// up to date.
QList<Table> companyTables()
{
    return masterTables() + documentTables() + postedTables() + settingsTables() + statementLayoutTables();
}

// Compares without regard to case, so "generalledger" finds GeneralLedger, and the first match
// wins. The pointer leads into the caller's list: it must not outlive that list or be kept across
// a change to it, and passing a temporary list leaves it dangling.
const Table *find(const QList<Table> &tables, QStringView name)
{
    for (const Table &table : tables) {
        if (QStringView(table.name).compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

} // namespace vantrel::tables
