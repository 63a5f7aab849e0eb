/*
 * Describes the company database's master tables as data: their columns, keys and references.
 * Masters that share the usual head of code, description and short name start from coded, which
 * takes those column names from the catalogue, and are then widened with columns of their own; the
 * others are spelt out in full. masterTables gathers them into one list and then adds the entry
 * form masters still missing from it. References are written as plain table and column names, so a
 * code column renamed in the catalogue must be renamed in them too.
 */
#include "core/catalogue/kinds.h"
#include "core/schema/builder.h"
#include "core/schema/tables.h"

using namespace Qt::StringLiterals;
using namespace vantrel::db::schema;

namespace vantrel::tables {

namespace {

// The company's row as the system database keeps it, widened with what only the
// company's own copy holds.
Table companyMaster()
{
    // Starting from the system table means that a column added there appears here as well.
    // systemTables() has to list CompanyMaster, because the result of find is dereferenced at
    // once. Databaseversion is the stamp that newerLayoutIn reads; its five characters hold 1.5 or
    // 10.10, but not 10.100.
    return TableBuilder(*find(systemTables(), u"CompanyMaster"))
        .column(u"BackupPath"_s, varChar(265))
        .column(u"Logo"_s, image())
        .column(u"IRDUserName"_s, varChar(50))
        .column(u"IRDPassword"_s, varChar(50))
        .column(u"Databaseversion"_s, varChar(5))
        .column(u"FisicalYear"_s, varChar(25));
}

// Id alone is required, and the database numbers it, so an entry is taken even when it lacks a
// user, a key or a content.
Table log()
{
    return TableBuilder(u"Log"_s)
        .column(u"Id"_s, identity(), NotNull)
        .column(u"LogType"_s, varChar(50))
        .column(u"UserName"_s, varChar(100))
        .column(u"KeyValue"_s, varChar(100))
        .column(u"DataContent"_s, text())
        .column(u"CreateDate"_s, dateTime());
}

// Code, description and short name: the head of most masters, named as the master's row of
// the catalogue names them.
TableBuilder coded(QStringView table, int descWidth = 50, int shortWidth = 15)
{
    const MasterKind &kind = masterKind(table);
    TableBuilder b { QString(kind.table) };
    // primaryKey and unique act on the column added just before them, so their place in the chain
    // matters. Description and short name are each unique alone, not as a pair. The code's 15
    // characters are the width that referring columns repeat, such as GrpCode and AreaCode in the
    // general ledger.
    b.column(QString(kind.code), varChar(15), NotNull)
        .primaryKey()
        .column(QString(kind.description), varChar(descWidth), NotNull)
        .unique()
        .column(QString(kind.shortName), varChar(shortWidth), NotNull)
        .unique();
    // Handed back as a builder, not a finished Table, so that callers can go on adding columns; it
    // becomes a Table where one is asked for.
    return b;
}

// Where a godown or cost centre is, and whom to ask there.
TableBuilder &place(TableBuilder &b)
{
    // Adds to the caller's own builder and returns that same builder, so the argument has to be a
    // named variable that outlives the call.
    return b.column(u"City"_s, varChar(25))
        .column(u"Address"_s, varChar(25))
        .column(u"TelNo"_s, varChar(15))
        .column(u"Mobile"_s, varChar(15))
        .column(u"ContactPerson"_s, varChar(50));
}

// A ledger must name its account group, while sub group, area, agent and currency may stay Null.
// Group and sub group are two separate references, so the table does not itself check that the sub
// group belongs to the group named beside it.
Table generalLedger()
{
    TableBuilder b = coded(u"GeneralLedger", 64);
    return b.column(u"Catagory"_s, varChar(15), NotNull)
        .column(u"GrpCode"_s, varChar(15), NotNull)
        .references(u"AccountGroup"_s, u"GrpCode"_s)
        .column(u"SGrpCode"_s, varChar(15))
        .references(u"AccountSubGroup"_s, u"SGrpCode"_s)
        .column(u"AreaCode"_s, varChar(15))
        .references(u"Area"_s, u"AreaCode"_s)
        .column(u"AgentCode"_s, varChar(15))
        .references(u"Agent"_s, u"AgentCode"_s)
        .column(u"SubLedger"_s, fixedChar(1))
        .column(u"DocumentAdj"_s, fixedChar(1))
        .column(u"CreditType"_s, varChar(10))
        .column(u"CreditDay"_s, integer())
        .column(u"CreditLimite"_s, Amount)
        .column(u"InterestRate"_s, Amount)
        .column(u"Country"_s, varChar(25))
        .column(u"State"_s, varChar(25))
        .column(u"AddressI"_s, varChar(25))
        .column(u"AddressII"_s, varChar(25))
        .column(u"TelNoI"_s, varChar(15))
        .column(u"TelNoII"_s, varChar(15))
        .column(u"Fax"_s, varChar(15))
        .column(u"Mobile"_s, varChar(15))
        .column(u"Email"_s, varChar(25))
        .column(u"ContactPerson"_s, varChar(50))
        .column(u"PanNo"_s, varChar(25))
        .column(u"LockBill"_s, fixedChar(1))
        .column(u"GlCurrCode"_s, varChar(15))
        .references(u"Currency"_s, u"CurrCode"_s);
}

// GLCode may be Null, so a sub ledger can stand without being tied to one general ledger.
Table subLedger()
{
    TableBuilder b = coded(u"SubLedger", 64);
    return b.column(u"Country"_s, varChar(25))
        .column(u"Address"_s, varChar(25))
        .column(u"TelNo"_s, varChar(15))
        .column(u"Fax"_s, varChar(15))
        .column(u"Mobile"_s, varChar(15))
        .column(u"Email"_s, varChar(25))
        .column(u"GLCode"_s, varChar(15))
        .references(u"GeneralLedger"_s, u"GLCode"_s);
}

// The sales and purchase term masters are twins; `p` is "ST" or "PT".
Table billingTerm(const QString &table, const QString &p, const QString &lastFlag)
{
    // The prefix makes the column names: ST gives STCode, STDesc, STType and STRate, and PT gives
    // PTCode and so on. The key is an integer and there is no short name, which is why coded does
    // not serve here. SupressZero is compared with '1' by the query for suppressed terms in
    // printReads, so its stored values must keep to that.
    return TableBuilder(table)
        .column(p + u"Code"_s, integer(), NotNull)
        .primaryKey()
        .column(p + u"Desc"_s, varChar(50), NotNull)
        .unique()
        .column(u"GLCode"_s, varChar(15), NotNull)
        .references(u"GeneralLedger"_s, u"GLCode"_s)
        .column(u"Catagory"_s, fixedChar(1), NotNull)
        .column(u"Rounded"_s, fixedChar(1), NotNull)
        .column(u"Basis"_s, fixedChar(1), NotNull)
        .column(u"UnitType"_s, fixedChar(1), NotNull)
        .column(u"Sign"_s, fixedChar(1), NotNull)
        .column(p + u"Type"_s, fixedChar(1), NotNull)
        .column(p + u"Rate"_s, Amount, NotNull)
        .column(u"Formula"_s, varChar(25), NotNull)
        .column(u"SupressZero"_s, fixedChar(1), NotNull)
        .column(lastFlag, fixedChar(1), NotNull);
}

// Built in several statements rather than one chain, because runs of like columns are added by
// list or by loop between the single ones. The order of the statements is the order of the
// columns.
Table product()
{
    TableBuilder b = coded(u"Product", 256);
    // Both units refer to the same Unit table and either may be Null, yet AltQty must be given
    // even for a product without an alternative unit.
    b.column(u"Catagory"_s, fixedChar(1), NotNull)
        .column(u"ValuationMethod"_s, fixedChar(1), NotNull)
        .column(u"GrpCode"_s, varChar(15))
        .references(u"ProductGroup"_s, u"GrpCode"_s)
        .column(u"SGrpCode"_s, varChar(15))
        .references(u"ProductSubGroup"_s, u"SGrpCode"_s)
        .column(u"AltUnitCode"_s, varChar(15))
        .references(u"Unit"_s, u"UnitCode"_s)
        .column(u"AltQty"_s, Amount, NotNull)
        .column(u"UnitCode"_s, varChar(15))
        .references(u"Unit"_s, u"UnitCode"_s);
    // One type and one NotNull serve the whole run, so a new product row needs a figure for each
    // of these, nought included.
    b.columns({ u"Qty"_s, u"MRP"_s, u"TradeRate"_s, u"BuyRate"_s, u"SalesRate"_s, u"MaxBonusOn"_s,
                u"MaxBonusQty"_s, u"MinBonusOn"_s, u"MinBonusQty"_s, u"MaxStock"_s, u"ReorderLevel"_s },
              Amount, NotNull);
    b.column(u"Vat"_s, fixedChar(1), NotNull);
    // The reference belongs to the column added just before it, so both calls stay together inside
    // the loop. Each of the four accounts may be Null; one that is given must exist in
    // GeneralLedger.
    for (const QString &name : { u"PurGLCode"_s, u"PurRetGLCode"_s, u"SalesGLCode"_s, u"SalesRetGLCode"_s })
        b.column(name, varChar(15)).references(u"GeneralLedger"_s, u"GLCode"_s);
    b.column(u"ProType"_s, varChar(1))
        .column(u"Batch"_s, varChar(1))
        .column(u"PExpDate"_s, varChar(1))
        .column(u"PMfgDate"_s, varChar(1));
    // The bound is inclusive and counting starts at 1, giving PCol1 to PCol5.
    for (int i = 1; i <= 5; ++i)
        b.column(u"PCol%1"_s.arg(i), varChar(20));
    return b;
}

// A product's own rate of a billing term. `TermCode` names a sales term when `TermType`
// is 'S' and a purchase term when it is 'P', so no single reference can hold it: the
// product master checks the code against the master of its type.
Table productTerm()
{
    // TermCode is an integer to match STCode and PTCode, the keys it is checked against. No key is
    // declared, so the table itself does not refuse a second row for the same product and term.
    return TableBuilder(u"ProductTerm"_s)
        .column(u"PCode"_s, varChar(15))
        .references(u"Product"_s, u"PCode"_s)
        .column(u"TermCode"_s, integer())
        .column(u"TermType"_s, fixedChar(1), NotNull)
        .column(u"TermRate"_s, Amount, NotNull);
}

// Prefix and suffix take up to 6 characters each, but the posted tables keep a document number in
// 15. SI-000042/82 uses 3 + 6 + 3 = 12 and fits; with both ends full only 3 digits would be left,
// and nothing in this table checks the sum.
Table documentNumbering()
{
    return TableBuilder(u"Documentnumbering"_s)
        .column(u"DocCode"_s, integer(), NotNull)
        .primaryKey()
        .column(u"DocDesc"_s, varChar(50), NotNull)
        .column(u"Module"_s, varChar(5), NotNull)
        .column(u"UserName"_s, varChar(25))
        .column(u"StartDate"_s, dateTime(), NotNull)
        .column(u"StartMiti"_s, varChar(10))
        .column(u"ENDDate"_s, dateTime(), NotNull)
        .column(u"ENDMiti"_s, varChar(10))
        .column(u"NumberingType"_s, fixedChar(1))
        .column(u"Prefix"_s, varChar(6))
        .column(u"Suffix"_s, varChar(6))
        .column(u"TotLenght"_s, integer())
        .column(u"FillZero"_s, fixedChar(1), NotNull)
        .column(u"StartNumber"_s, integer())
        .column(u"EndNumber"_s, integer())
        .column(u"CurrentNum"_s, integer())
        .column(u"Enabled"_s, fixedChar(1), NotNull);
}

} // namespace

// Tables that need more than the three head columns are prepared first, then listed. The list is
// not in order of reference: ProductGroup refers to SalesBillingTerm, which comes after it.
QList<Table> masterTables()
{
    TableBuilder accountSubGroup = coded(u"AccountSubGroup");
    accountSubGroup.column(u"GrpCode"_s, varChar(15), NotNull).references(u"AccountGroup"_s, u"GrpCode"_s);

    TableBuilder agent = coded(u"Agent");
    agent.column(u"Country"_s, varChar(25))
        .column(u"Address"_s, varChar(25))
        .column(u"TelNo"_s, varChar(15))
        .column(u"Fax"_s, varChar(15))
        .column(u"Mobile"_s, varChar(15))
        .column(u"Email"_s, varChar(25))
        .column(u"ContactPerson"_s, varChar(50));

    // The description width is repeated only to reach the next argument, which cuts the short name
    // from 15 characters to 5.
    TableBuilder currency = coded(u"Currency", 50, 5);
    currency.column(u"CurrRate"_s, Amount).column(u"CurrUnit"_s, varChar(5));

    // A currency can have many rows here, one for each dated rate. The date is required in both
    // its forms, FxDate and FxMiti, while any of the three rates may be Null.
    const Table currencyRate = TableBuilder(u"CurrencyRate"_s)
                                   .column(u"CurrCode"_s, varChar(15), NotNull)
                                   .references(u"Currency"_s, u"CurrCode"_s)
                                   .column(u"FxDate"_s, dateTime(), NotNull)
                                   .column(u"FxMiti"_s, varChar(10), NotNull)
                                   .column(u"LocalRate"_s, Amount)
                                   .column(u"FCSalesRate"_s, Amount)
                                   .column(u"FCBuyRate"_s, Amount);

    // PrimaryGrp must be filled but has no reference, so the table takes any text of up to 15
    // characters.
    TableBuilder accountGroup = coded(u"AccountGroup");
    accountGroup.column(u"GrpSchedule"_s, varChar(2)).column(u"PrimaryGrp"_s, varChar(15), NotNull);

    const Table classSetup = TableBuilder(u"ClassSetup"_s)
                                 .column(u"Segment"_s, integer(), NotNull)
                                 .primaryKey()
                                 .column(u"ClassSegDesc"_s, varChar(15), NotNull)
                                 .unique()
                                 .column(u"Lenght"_s, integer());

    // Class short names are neither unique nor tied to their segment.
    const Table classTable = TableBuilder(u"Class"_s)
                                 .column(u"ClassCode"_s, varChar(15), NotNull)
                                 .primaryKey()
                                 .column(u"ClassDesc"_s, varChar(50), NotNull)
                                 .column(u"ClassShortName"_s, varChar(5), NotNull)
                                 .column(u"Segment"_s, fixedChar(1), NotNull);

    // SalesTermCode is an integer because STCode is; the 15 character text used for other codes
    // would not match the key it refers to.
    TableBuilder productGroup = coded(u"ProductGroup");
    productGroup.column(u"SalesTermCode"_s, integer()).references(u"SalesBillingTerm"_s, u"STCode"_s);

    TableBuilder godown = coded(u"Godown");
    TableBuilder costCenter = coded(u"CostCenter");

    QList<Table> masters {
        companyMaster(),
        log(),
        accountGroup,
        accountSubGroup,
        coded(u"Area"),
        agent,
        currency,
        currencyRate,
        generalLedger(),
        subLedger(),
        classSetup,
        classTable,
        productGroup,
        coded(u"ProductSubGroup"),
        coded(u"Unit", 50, 5),
        place(godown),
        place(costCenter),
        billingTerm(u"SalesBillingTerm"_s, u"ST"_s, u"Profitablity"_s),
        billingTerm(u"PurchaseBillingTerm"_s, u"PT"_s, u"StockValuation"_s),
        product(),
        productTerm(),
        documentNumbering(),
        TableBuilder(u"NarrationMaster"_s).column(u"NarrDesc"_s, varChar(1024), NotNull).primaryKey(),
    };
    // A master of the entry form that is its code and names alone is laid out from its row,
    // after the others.
    for (const MasterKind &kind : masterKinds()) {
        // The search runs over the growing list, so a table laid out above is not added twice, nor
        // is one that two catalogue rows share. A master with further columns must be listed
        // above, or it would get only its code and names at the default widths of 50 and 15. One
        // without a form is passed over here and exists only if listed by hand.
        if (!kind.form.isEmpty() && !find(masters, QString(kind.table)))
            masters.append(coded(QString(kind.table)));
    }
    return masters;
}

} // namespace vantrel::tables
