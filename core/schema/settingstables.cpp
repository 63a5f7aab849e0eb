/*
 * Describes the settings and statement layout tables of a company database as plain data; nothing
 * here touches a database. Each table is assembled by a TableBuilder chain, in which a modifier
 * such as references() or primaryKey() applies to the column added just before it. companyTables()
 * appends the two lists to the master, document and posted tables. The order of the calls is the
 * order of the columns, so moving one changes the layout of a new database.
 */
#include "core/schema/builder.h"
#include "core/schema/tables.h"

using namespace Qt::StringLiterals;
using namespace vantrel::db::schema;

namespace vantrel::tables {

namespace {

// Built in a named builder rather than one chain, because some of its columns are added by a loop.
// The builder converts to a Table on return.
Table systemControl()
{
    TableBuilder b(u"SystemControl"_s);
    b.column(u"DateFormat"_s, fixedChar(1), NotNull)
        .column(u"CurrFormat"_s, varChar(15), NotNull)
        .column(u"QtyFormat"_s, varChar(15), NotNull);
    // One type and one nullability cover the whole list; a column needing anything else must be
    // added by its own call.
    b.columns({ u"Audit"_s, u"PopUp"_s, u"LedgerStName"_s, u"ProductStName"_s, u"RptGridline"_s,
                u"TenderAmt"_s, u"CarryLastDate"_s },
              fixedChar(1), NotNull);
    b.column(u"CurrCode"_s, varChar(5)).column(u"CurrDesc"_s, varChar(15)).column(u"CurrUnit"_s, varChar(5));
    // Eleven ledger codes share one shape: varChar(15) with a reference to GeneralLedger.GLCode.
    // NotNull is left out, so a row can exist before its ledgers are chosen, but a code that is
    // filled in must name an existing ledger.
    for (const QString &name :
         { u"PLCode"_s, u"CBCode"_s, u"SBCode"_s, u"SRCode"_s, u"DebtorsCode"_s, u"PBCode"_s, u"PRCode"_s,
           u"CreditorsCode"_s, u"OpeningPL"_s, u"ClosingPL"_s, u"ClosingBS"_s })
        b.column(name, varChar(15)).references(u"GeneralLedger"_s, u"GLCode"_s);
    // Integers, as the term codes of both billing term masters are; each refers to the master of
    // its own side.
    b.column(u"STCode"_s, integer())
        .references(u"SalesBillingTerm"_s, u"STCode"_s)
        .column(u"PTCode"_s, integer())
        .references(u"PurchaseBillingTerm"_s, u"PTCode"_s);
    b.columns({ u"SBCrAmtWarn"_s, u"SBCrDarWarn"_s, u"PBCrAmtWarn"_s, u"PBCrDarWarn"_s, u"StockWarn"_s },
              fixedChar(1), NotNull);
    b.column(u"Batch"_s, fixedChar(1))
        .column(u"GridFntSize"_s, integer())
        .column(u"ProPopupType"_s, integer())
        .column(u"NegativeCashBalance"_s, fixedChar(1));
    return b;
}

} // namespace

// The two primaryKey() calls form one key over TableName and RecordKey, so a record has at most
// one stamp and equal keys in different tables do not collide.
Table recordStamp()
{
    // What the last save of a record through its form left on it (core/entry/recordstamps.h).
    return TableBuilder(u"RecordStamp"_s)
        .column(u"TableName"_s, varChar(50), NotNull)
        .primaryKey()
        .column(u"RecordKey"_s, varChar(100), NotNull)
        .primaryKey()
        .column(u"Stamp"_s, varChar(20), NotNull);
}

// Only UpgradeStep and RecordStamp carry a primary key here. For the other tables the layout sets
// no limit on rows, so code that expects a single row has to keep to that itself.
QList<Table> settingsTables()
{
    return {
        systemControl(),
        TableBuilder(u"EntryControl"_s).column(u"CntType"_s, varChar(25)).column(u"Mode"_s, fixedChar(1)),
        TableBuilder(u"ActiveDateRange"_s)
            .column(u"StDate"_s, dateTime(), NotNull)
            .column(u"EnDate"_s, dateTime(), NotNull),
        TableBuilder(u"LedgerMapping"_s)
            .column(u"GlDesc"_s, varChar(50))
            .column(u"GLStName"_s, varChar(10))
            .column(u"Initial"_s, varChar(10))
            .column(u"CompanyName"_s, varChar(100))
            .column(u"GLCode"_s, varChar(10)),
        TableBuilder(u"DocDesign"_s).column(u"DesignDesc"_s, varChar(100)).column(u"Source"_s, varChar(50)),
        TableBuilder(u"DocDesignOnline"_s).column(u"Source"_s, varChar(50)),
        TableBuilder(u"DocDesignNote"_s).column(u"Remarks"_s, varChar(1024)).column(u"Source"_s, varChar(50)),
        TableBuilder(u"LastBackupDate"_s).column(u"BackupDate"_s, dateTime()),
        // The numbered upgrade steps that have run on the database, each once.
        TableBuilder(u"UpgradeStep"_s)
            .column(u"StepNo"_s, integer(), NotNull)
            .primaryKey()
            .column(u"Description"_s, varChar(100))
            .column(u"AppliedOn"_s, dateTime()),
        recordStamp(),
    };
}

// Both tables hold TotKey and MType at the same widths, so a value that fits one fits the other;
// keep them equal when changing either. No column is required and there is no key, so the layout
// accepts blank and repeated rows.
QList<Table> statementLayoutTables()
{
    return {
        TableBuilder(u"IncomeStatementLayout"_s)
            .column(u"TCode"_s, varChar(100))
            .column(u"TType"_s, varChar(15))
            .column(u"FontType"_s, varChar(10))
            .column(u"FontAlign"_s, varChar(10))
            .column(u"Col1"_s, varChar(100))
            .column(u"Col2"_s, varChar(100))
            .column(u"TotKey"_s, varChar(25))
            .column(u"AmtType"_s, varChar(5))
            .column(u"MType"_s, varChar(10)),
        TableBuilder(u"IncomeStatementLayoutTotal"_s)
            .column(u"TotKey"_s, varChar(25))
            .column(u"TotOf"_s, varChar(100))
            .column(u"MType"_s, varChar(10)),
    };
}

} // namespace vantrel::tables
