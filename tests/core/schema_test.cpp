/*
 * Runs the upgrade of company databases and the setup of the system database on real databases,
 * then compares the catalogue and the stored rows with what the layout promises. A test starts
 * from an empty database, from one cut down by hand or from the stored script of release 1.4,
 * calls upgradeCompanyDatabase and looks at tables, columns, keys, views, indexes, step records
 * and the stamp in CompanyMaster. The fixture supplies the database and the sample rows; the
 * masters go in after the upgrade and before the invoice that names their codes. Two plain tests
 * need no database: one reads layout numbers, the other compares the generated scripts with the
 * checked-in ones.
 */
#include "tests/support/dbtest.h"

#include "core/session/passwords.h"
#include "core/schema/databases.h"
#include "core/schema/printviews.h"
#include "core/schema/productterm.h"
#include "core/schema/tables.h"
#include "platform/db/schema.h"

#include <QtCore/QFile>
#include <functional>
#include <map>
#include <optional>

using namespace vantrel;
using namespace Qt::StringLiterals;
namespace s = vantrel::db::schema;

namespace {

// PostgreSQL folds unquoted names to lower case while SQLite keeps them as written. Both sides of
// a comparison go through here, so that one expectation serves both engines.
QStringList lower(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result.append(name.toLower());
    return result;
}

// The source folder is compiled in, so the scripts are found whatever directory the tests are
// started from.
QString goldenFile(const QString &name)
{
    return QStringLiteral(VANTREL_SOURCE_DIR) + u"/tests/core/golden/"_s + name;
}

// The checked-in script of `engine`: "schema" gives schema-sqlite.sql or schema-postgresql.sql.
QString goldenFile(const QString &name, db::Engine engine)
{
    return goldenFile(name + u'-' + db::engineName(engine).toLower() + u".sql"_s);
}

// A file that cannot be opened gives the same empty text as an empty file. The callers check for
// that, so a missing script does not pass as one without statements.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The statements of a script as layoutScript writes them, comments left out.
QStringList statementsOf(const QString &script)
{
    QStringList statements;
    // Cuts only where a semicolon is followed by an empty line, so a semicolon elsewhere in a
    // statement does not split it.
    for (const QString &part : script.split(u";\n\n"_s, Qt::SkipEmptyParts)) {
        QStringList lines = part.split(u'\n');
        // Only lines that begin with the two dashes count as comments; one that follows code on
        // its line stays part of the statement. A piece that held nothing but comments is dropped
        // altogether.
        lines.removeIf([](const QString &line) { return line.startsWith(u"--"_s) || line.isEmpty(); });
        if (!lines.isEmpty())
            statements.append(lines.join(u'\n'));
    }
    return statements;
}

// The columns of an index as the catalogue has them: the keys, then (PostgreSQL) the
// included ones.
QStringList indexColumns(db::Connection &c, const QString &index)
{
    // SQLite has no included columns, so a covered column shows up there as a further key and both
    // engines can give the same list. PostgreSQL needs the name in lower case, the current schema,
    // since another one may hold an index of the same name, and attnum above 0 to leave out system
    // columns.
    const QString sql = c.engine() == db::Engine::SQLite
        ? u"SELECT name FROM pragma_index_info(?) ORDER BY seqno"_s
        : u"SELECT a.attname FROM pg_class i JOIN pg_attribute a ON a.attrelid = i.oid "
          u"WHERE i.relname = lower(?) AND i.relnamespace = current_schema()::regnamespace "
          u"AND a.attnum > 0 ORDER BY a.attnum"_s;
    QStringList names;
    for (const auto &row : c.select(sql, { index }))
        names.append(row.text(0).toLower());
    return names;
}

// Gives each test the database AB001 in `db`, without tables at first: a test calls the upgrade
// itself or builds an older layout before it. Further databases come from database() under other
// names.
class CompanySchemaTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // set-up would go on and ask for a database after the failure.
        if (HasFatalFailure())
            return;
        db = &database(u"AB001"_s);
    }

    // Runs a statement that must be refused and tells the kind of refusal. A statement that
    // succeeds is recorded as a failure here, and the returned Other then also fails the caller's
    // comparison with a specific kind.
    db::ErrorKind failureOf(const QString &sql, const QVariantList &params)
    {
        try {
            db->execute(sql, params);
        } catch (const db::Error &e) {
            return e.kind();
        }
        ADD_FAILURE() << "statement succeeded: " << sql.toStdString();
        return db::ErrorKind::Other;
    }

    // Without an argument the stamp is Null, as in a company row that no upgrade has seen. The
    // stamp lives in this row, so an upgrade can leave one only once the row exists.
    void addCompanyRow(const QVariant &version = {})
    {
        db->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate, Databaseversion) "
                    u"VALUES (?, ?, ?, ?, ?)"_s,
                    { u"AB"_s, u"Alpha Traders"_s, QDate(2024, 7, 16), QDate(2025, 7, 16), version });
    }

    // Everything the catalogue says about the database's tables, columns, keys,
    // indexes and views, in a stable order: two databases with the same schema give
    // the same text.
    QStringList catalogue() { return catalogue(*db); }
    QStringList catalogue(db::Connection &books)
    {
        // SQLite stores the CREATE text of each object, which already holds columns, keys and
        // references. Indexes it makes by itself have no such text, and COALESCE keeps their line
        // from becoming Null. PostgreSQL keeps no such text for tables, so their columns and
        // constraints are joined with the indexes and views from separate catalogues, each line
        // beginning with its sort.
        const QString sql = engine() == db::Engine::SQLite
            ? u"SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_master "
              u"ORDER BY type, name"_s
            : u"SELECT 'column ' || table_name || ' ' || ordinal_position || ' ' || column_name || ' ' || "
              u"data_type || ' ' || is_nullable FROM information_schema.columns "
              u"WHERE table_schema = current_schema() "
              u"UNION ALL SELECT 'constraint ' || conrelid::regclass::text || ' ' || conname || ' ' || "
              u"pg_get_constraintdef(oid) FROM pg_constraint WHERE connamespace = "
              u"current_schema()::regnamespace "
              u"UNION ALL SELECT 'index ' || indexname || ' ' || indexdef FROM pg_indexes "
              u"WHERE schemaname = current_schema() "
              u"UNION ALL SELECT 'view ' || viewname || ' ' || definition FROM pg_views "
              u"WHERE schemaname = current_schema() ORDER BY 1"_s;
        QStringList lines;
        for (const auto &row : books.select(sql))
            lines.append(row.text(0));
        return lines;
    }

    // Stores a bill with round figures for the view tests: lines of 100 and 200, VAT of 13 and 26,
    // a discount of 5, so 300 + 39 - 5 = 334. The codes CUST, SOAP, 10 and 20 are those that
    // addMasters stores.
    void insertSalesInvoice(const QString &vno)
    {
        db->execute(u"INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) VALUES (?, ?, ?, ?)"_s,
                    { vno, QDate(2024, 8, 1), QDateTime(QDate(2024, 8, 1), QTime(10, 0)), u"CUST"_s });
        for (int line = 1; line <= 2; ++line) {
            db->execute(
                u"INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, AltQty, Qty, CurrRate, LocalRate, "
                u"CurrAmt, LocalAmt) VALUES (?, ?, ?, 0, 1, 100, 100, ?, ?)"_s,
                { vno, line, u"SOAP"_s, 100.0 * line, 100.0 * line });
        }
        db->execute(u"INSERT INTO SalesInvoiceOtherDetails (VNo, City) VALUES (?, ?)"_s,
                    { vno, u"Pokhara"_s });
        // VAT on each line, a discount on the bill and its share apportioned to line 1.
        const struct
        {
            int code, sno;
            const char *sign;
            QVariant type;
            double amount;
        } terms[] = {
            { 20, 1, "+", {}, 13 }, { 20, 2, "+", {}, 26 }, { 10, 0, "-", {}, 5 }, { 10, 1, "-", u"PB"_s, 5 }
        };
        for (const auto &t : terms) {
            db->execute(
                u"INSERT INTO SalesInvoiceTerm (VNo, STCode, SNo, STSign, TrmType, CurrAmt, LocalAmt) "
                u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                { vno, t.code, t.sno, QString::fromLatin1(t.sign), t.type, t.amount, t.amount });
        }
    }

    // Stores parents before the rows that name them, because references are checked as each
    // statement runs: the account groups come before the ledgers, and the ledger VAT before the
    // billing terms.
    void addMasters()
    {
        db->execute(u"INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) VALUES "
                    u"('DEBTORS', 'Sundry Debtors', 'DEBTORS', 'Assets'), "
                    u"('DUTIES', 'Duties & Taxes', 'DUTIES', 'Liabilities')"_s);
        db->execute(u"INSERT INTO GeneralLedger (GlCode, GlDesc, GlShortName, Catagory, GrpCode) VALUES "
                    u"('CUST', 'Bhandari Stores', 'CUST', 'Customer', 'DEBTORS'), "
                    u"('VAT', 'VAT', 'VAT', 'Others', 'DUTIES')"_s);
        for (const char *table : { "SalesBillingTerm", "PurchaseBillingTerm" }) {
            // The two term tables have the same shape under different prefixes. For
            // SalesBillingTerm the placeholders become STCode, STDesc, STType and STRate, and the
            // last column is Profitablity instead of StockValuation.
            const QString p = QLatin1String(table).startsWith(QLatin1String("Sales")) ? u"ST"_s : u"PT"_s;
            // The table and column names come from this fixed list.
            const QString sql
                = u"INSERT INTO %1 (%2Code, %2Desc, GLCode, Catagory, Rounded, Basis, UnitType, "
                  u"Sign, %2Type, %2Rate, Formula, SupressZero, %3) "
                  u"VALUES (?, ?, 'VAT', 'G', 'N', 'V', 'U', ?, 'B', ?, '', '0', '0')"_s.arg(
                      QLatin1String(table), p, p == u"ST"_s ? u"Profitablity"_s : u"StockValuation"_s);
            db->execute(sql, { 10, u"Discount"_s, u"-"_s, 0 });
            db->execute(sql, { 20, u"VAT"_s, u"+"_s, 13 });
        }
        // Only the purchase side gets a term 30. The product term test relies on the sales side
        // having no such code.
        db->execute(
            u"INSERT INTO PurchaseBillingTerm (PTCode, PTDesc, GLCode, Catagory, Rounded, Basis, UnitType, "
            u"Sign, PTType, PTRate, Formula, SupressZero, StockValuation) "
            u"VALUES (30, 'Freight', 'VAT', 'A', 'N', 'V', 'U', '+', 'P', 0, '', '0', '1')"_s);
        db->execute(u"INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('PCS', 'Pieces', 'PCS'), "
                    u"('BOX', 'Box', 'BOX')"_s);
        db->execute(
            u"INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltUnitCode, AltQty, "
            u"UnitCode, Qty, MRP, TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, "
            u"MinBonusQty, MaxStock, ReorderLevel, Vat) VALUES ('SOAP', 'Bath Soap', 'SOAP', 'I', 'F', "
            u"'BOX', 1, 'PCS', 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '1')"_s);
    }

    // A database of the layout before the upgrade steps were kept (release 1.4), stored as
    // its script.
    db::Connection &previousLayout(const QString &name)
    {
        // The script creates its tables from nothing, so the callers pass a name they have not
        // used before in the same test.
        db::Connection &older = database(name);
        const QString script = readText(goldenFile(u"company-1.4"_s, engine()));
        // An EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns a reference.
        EXPECT_FALSE(script.isEmpty());
        for (const QString &statement : statementsOf(script))
            older.executeDdl(statement);
        return older;
    }

    db::Connection *db = nullptr;
};

// Compares whole ordered lists, so a missing, an additional or a misplaced column fails alike. The
// expectation comes from the same layout the upgrade builds from, which is why some columns are
// spelled out again further down.
TEST_P(CompanySchemaTest, NewDatabaseHasEveryTableWithItsColumnsInOrder)
{
    upgradeCompanyDatabase(*db);

    // Every table with the columns of its layout, in order (a new database: the CREATE's
    // columns, then those of each ALTER that succeeds). The layout itself is pinned by
    // the checked-in scripts (LayoutScript below).
    const QList<tables::Table> layout = tables::companyTables();
    for (const auto &table : layout) {
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_TRUE(db->tableExists(table.name));
        QStringList names;
        for (const auto &column : table.columns)
            names.append(column.name);
        EXPECT_EQ(lower(db->columns(table.name)), lower(names));
    }

    // Where the order matters or differs between similar tables.
    EXPECT_EQ(
        lower(db->columns(u"CompanyMaster"_s)),
        lower({ u"Initial"_s, u"CompDesc"_s, u"City"_s, u"Address"_s, u"Phone"_s, u"Mobile"_s, u"Email"_s,
                u"Pan"_s, u"Drive"_s, u"StartDate"_s, u"EndDate"_s, u"BackupPath"_s, u"Logo"_s,
                u"IRDUserName"_s, u"IRDPassword"_s, u"Databaseversion"_s, u"FisicalYear"_s }));
    const QStringList invoice = lower(db->columns(u"SalesInvoiceMaster"_s));
    // Positions count from 0, so these are the columns 22 to 24. SalesInvoiceMaster has PrintCount
    // before UserCode and SalesReturnMaster the other way round, so code that reads by position
    // cannot treat the two alike.
    EXPECT_EQ(invoice.mid(21, 3), lower({ u"Remarks"_s, u"PrintCount"_s, u"UserCode"_s }));
    EXPECT_EQ(invoice.last(), u"irdpostdate"_s);
    EXPECT_EQ(lower(db->columns(u"SalesReturnMaster"_s)).mid(21),
              lower({ u"Remarks"_s, u"UserCode"_s, u"PrintCount"_s, u"IRDPostDate"_s }));
    EXPECT_EQ(lower(db->columns(u"SalesInvoiceOtherDetails"_s)).mid(8, 2),
              lower({ u"PPDate"_s, u"LocalInvAmt"_s }));
    EXPECT_EQ(lower(db->columns(u"PurchaseInvoiceOtherDetails"_s)).mid(14),
              lower({ u"PPValue"_s, u"PPTax"_s }));
    EXPECT_EQ(lower(db->columns(u"StockTransaction"_s)).mid(35),
              lower({ u"UserCode"_s, u"BatchNo"_s, u"ExpDate"_s, u"MfgDate"_s, u"Fld1"_s, u"Fld2"_s,
                      u"Fld3"_s, u"Fld4"_s, u"Fld5"_s, u"AltSource"_s }));
    EXPECT_EQ(
        lower(db->columns(u"SystemControl"_s)).mid(30),
        lower({ u"StockWarn"_s, u"Batch"_s, u"GridFntSize"_s, u"ProPopupType"_s, u"NegativeCashBalance"_s }));
    EXPECT_EQ(lower(db->columns(u"IncomeStatementLayout"_s)),
              lower({ u"TCode"_s, u"TType"_s, u"FontType"_s, u"FontAlign"_s, u"Col1"_s, u"Col2"_s,
                      u"TotKey"_s, u"AmtType"_s, u"MType"_s }));
    // Brought in the same run as the table it refers to, which is created after it.
    EXPECT_EQ(db->columns(u"ProductGroup"_s).last().toLower(), u"salestermcode"_s);
    // Id comes first only in a new database. In one that is upgraded in place it is added behind
    // the old columns, as OlderDatabaseIsUpgradedInPlace shows.
    EXPECT_EQ(db->columns(u"IRD"_s).first().toLower(), u"id"_s);

    for (const auto &index : tables::companyIndexes())
        EXPECT_TRUE(db->indexExists(index.name)) << index.name.toStdString();
}

// First follows a changed document number and a deletion from the master to its dependent rows,
// then tries statements that each break one rule and compares the kind of error reported.
TEST_P(CompanySchemaTest, KeysReferencesAndCascades)
{
    upgradeCompanyDatabase(*db);
    addMasters();
    insertSalesInvoice(u"SB-1"_s);

    // A document's number travels to its lines, other details and terms.
    db->execute(u"UPDATE SalesInvoiceMaster SET VNo = ? WHERE VNo = ?"_s, { u"SB-2"_s, u"SB-1"_s });
    for (const char *table : { "SalesInvoiceDetails", "SalesInvoiceOtherDetails", "SalesInvoiceTerm" }) {
        const QString sql = u"SELECT count(*) FROM %1 WHERE VNo = ?"_s.arg(QLatin1String(table));
        EXPECT_GT(db->scalar(sql, { u"SB-2"_s }).toInt(), 0) << table;
    }
    // Deleting the master deletes them.
    db->execute(u"DELETE FROM SalesInvoiceMaster WHERE VNo = ?"_s, { u"SB-2"_s });
    for (const char *table : { "SalesInvoiceDetails", "SalesInvoiceOtherDetails", "SalesInvoiceTerm" }) {
        // No number is asked for here: the test stored a single invoice, so nothing at all may be
        // left in these tables.
        const QString sql = u"SELECT count(*) FROM %1"_s.arg(QLatin1String(table));
        EXPECT_EQ(db->scalar(sql).toInt(), 0) << table;
    }

    using K = db::ErrorKind;
    // Each statement keeps to the other rules, so that both engines can report the same kind. The
    // first one names the existing product SOAP, for example, and fails on its document number
    // alone. The masters are still stored at this point; only the invoice is gone.
    const struct
    {
        const char *sql;
        QVariantList params;
        // Two kinds need more than a plain column type. 'sundry debtors' collides with 'Sundry
        // Debtors', so the unique key must ignore letter case. 'ABCDE' must be too long for
        // Initial on SQLite as well, which does not enforce the length of a VARCHAR by itself.
        K kind;
    } refused[] = {
        { "INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, AltQty, Qty, CurrRate, LocalRate, CurrAmt, "
          "LocalAmt) "
          "VALUES ('NONE', 1, 'SOAP', 0, 1, 1, 1, 1, 1)",
          {},
          K::ForeignKeyMissingParent },
        { "INSERT INTO JournalDetails (VNo, SNo, GLCode, DrCurrAmt, CrCurrAmt, DrLocalAmt, CrLocalAmt) "
          "VALUES ('NONE', 1, 'VAT', 1, 0, 1, 0)",
          {},
          K::ForeignKeyMissingParent },
        { "INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
          "VALUES ('DEB2', 'sundry debtors', 'DEB2', 'Assets')",
          {},
          K::UniqueDuplicate },
        { "INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, "
          "STType, "
          "STRate, Formula, SupressZero, Profitablity) VALUES (20, 'Excise', 'VAT', 'G', 'N', 'V', 'U', '+', "
          "'B', "
          "5, '', '0', '0')",
          {},
          K::PrimaryKeyDuplicate },
        { "DELETE FROM AccountGroup WHERE GrpCode = 'DEBTORS'", {}, K::ForeignKeyInUse },
        { "INSERT INTO ProductGroup (GrpCode, GrpDesc, GrpShortName, SalesTermCode) VALUES ('G', 'G', 'G', "
          "99)",
          {},
          K::ForeignKeyMissingParent },
        { "INSERT INTO SystemControl (DateFormat, CurrFormat, QtyFormat, Audit, PopUp, LedgerStName, "
          "ProductStName, "
          "RptGridline, TenderAmt, CarryLastDate, SBCrAmtWarn, SBCrDarWarn, PBCrAmtWarn, PBCrDarWarn, "
          "StockWarn) "
          "VALUES ('M', '0.00', NULL, '0', '0', '0', '0', '0', '0', '0', 'N', 'N', 'N', 'N', 'N')",
          {},
          K::NotNull },
        { "INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES ('ABCDE', 'x', ?, ?)",
          { QDate(2024, 1, 1), QDate(2024, 12, 31) },
          K::TooLong },
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.sql);
        EXPECT_EQ(failureOf(QString::fromLatin1(r.sql), r.params), r.kind);
    }
}

// A term code belongs to the sales or the purchase master depending on TermType, so ProductTerm
// accepts codes without a reference to either. Two functions check that link instead: one before a
// rate is stored, the other before a term is removed. The product itself is still checked by the
// database.
TEST_P(CompanySchemaTest, ProductTermRowsNameTheTermOfTheirOwnType)
{
    upgradeCompanyDatabase(*db);
    addMasters();
    // Purchase term 30 has no sales twin: its product rate is stored all the same.
    const QString insert
        = u"INSERT INTO ProductTerm (PCode, TermCode, TermType, TermRate) VALUES (?, ?, ?, ?)"_s;
    db->execute(insert, { u"SOAP"_s, 30, u"P"_s, 2.5 });
    db->execute(insert, { u"SOAP"_s, 20, u"S"_s, 13 });
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM ProductTerm"_s).toInt(), 2);
    // The term is valid here, so the refusal comes from the unknown product.
    EXPECT_EQ(failureOf(insert, { u"NONE"_s, 20, u"S"_s, 13 }), db::ErrorKind::ForeignKeyMissingParent);

    // The term is checked against the master of its own type instead.
    const auto kindOf = [](const std::function<void()> &check) {
        // Turns a check into a value to compare: the kind of its error, or nullopt when it passes.
        // The error must also count as an integrity violation, so that a caller can treat it like
        // a refusal by the database itself.
        try {
            check();
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.isIntegrityViolation());
            return std::optional<db::ErrorKind>(e.kind());
        }
        return std::optional<db::ErrorKind>();
    };
    using K = db::ErrorKind;
    EXPECT_EQ(kindOf([&] { requireProductTermMaster(*db, u"P"_s, 30); }), std::nullopt);
    // Code 30 exists for purchases only. Looking into the wrong master, or into both, would let
    // this one pass.
    EXPECT_EQ(kindOf([&] { requireProductTermMaster(*db, u"S"_s, 30); }), K::ForeignKeyMissingParent);
    EXPECT_EQ(kindOf([&] { requireProductTermMaster(*db, u"S"_s, 20); }), std::nullopt);
    EXPECT_EQ(kindOf([&] { requireProductTermMaster(*db, u"P"_s, 40); }), K::ForeignKeyMissingParent);
    // A term that product rates still use stays in its master; its namesake of the other
    // type does not.
    EXPECT_EQ(kindOf([&] { requireTermUnusedByProducts(*db, u"P"_s, 30); }), K::ForeignKeyInUse);
    EXPECT_EQ(kindOf([&] { requireTermUnusedByProducts(*db, u"S"_s, 20); }), K::ForeignKeyInUse);
    // The stored rates are 30 for purchases and 20 for sales. Purchase term 20 is therefore free
    // although the sales term with the same code is in use, and no rate uses term 10.
    EXPECT_EQ(kindOf([&] { requireTermUnusedByProducts(*db, u"P"_s, 20); }), std::nullopt);
    EXPECT_EQ(kindOf([&] { requireTermUnusedByProducts(*db, u"S"_s, 10); }), std::nullopt);
}

// Views are checked in two ways: against the columns their definitions name and, for several of
// them, against lists written out here. The second still fails when a definition and its view are
// changed together.
TEST_P(CompanySchemaTest, PrintViewsExposeTheirColumns)
{
    upgradeCompanyDatabase(*db);
    // Each view with the columns its header names (the views are pinned by the
    // checked-in scripts).
    for (const auto &view : tables::documentPrintViews()) {
        SCOPED_TRACE(view.name.toStdString());
        EXPECT_TRUE(db->viewExists(view.name));
        EXPECT_EQ(lower(db->columns(view.name)), lower(view.columns));
    }

    EXPECT_EQ(
        lower(db->columns(u"DocSalesBillMaster"_s)),
        lower({ u"VNo"_s,           u"VDate"_s,     u"VMiti"_s,       u"VTime"_s,       u"GLDesc"_s,
                u"SLDesc"_s,        u"AgentDesc"_s, u"ClassCode1"_s,  u"ClassCode2"_s,  u"ClassCode3"_s,
                u"ClassCode4"_s,    u"DueDay"_s,    u"DueDate"_s,     u"DueMiti"_s,     u"PartyName"_s,
                u"ChqNo"_s,         u"ChqDate"_s,   u"ChqMiti"_s,     u"VatNo"_s,       u"Remarks"_s,
                u"Country"_s,       u"City"_s,      u"Address"_s,     u"Phone"_s,       u"Mobile"_s,
                u"ContactPerson"_s, u"PPNo"_s,      u"PPDate"_s,      u"Vat"_s,         u"Transport"_s,
                u"Vehicle"_s,       u"CNNO"_s,      u"CNDate"_s,      u"OrderNo"_s,     u"OrderDate"_s,
                u"OrderMiti"_s,     u"ChallanNo"_s, u"ChallanDate"_s, u"ChallanMiti"_s, u"PrintCount"_s }));
    // A return has the reference to its invoice right after SLDesc, where the sales bill goes on
    // with AgentDesc.
    EXPECT_EQ(lower(db->columns(u"DocSalesReturnMaster"_s)).mid(5, 4),
              lower({ u"SLDesc"_s, u"RefInvNo"_s, u"RefInvDate"_s, u"RefInvMiti"_s }));
    EXPECT_EQ(db->columns(u"DocSalesReturnMaster"_s).last().toLower(), u"printcount"_s);
    EXPECT_EQ(lower(db->columns(u"DocSalesBillDetails"_s)),
              lower({ u"VNo"_s,         u"SNo"_s,       u"PDesc"_s,    u"PCode"_s,    u"AltQty"_s,
                      u"AltUnitCode"_s, u"Qty"_s,       u"UnitCode"_s, u"CurrRate"_s, u"CurrAmt"_s,
                      u"TermAmt"_s,     u"Narration"_s, u"BatchNo"_s,  u"ExpDate"_s,  u"MfgDate"_s,
                      u"Fld1"_s,        u"Fld2"_s,      u"Fld3"_s,     u"Fld4"_s,     u"Fld5"_s }));
    EXPECT_EQ(lower(db->columns(u"DocSalesBillTermDetails"_s)),
              lower({ u"VNo"_s, u"StCode"_s, u"STDesc"_s, u"STSign"_s, u"TrmType"_s, u"CurrAmt"_s }));
    EXPECT_EQ(
        lower(db->columns(u"DocPurchaseBillTermDetails"_s)),
        lower({ u"VNo"_s, u"PTDesc"_s, u"SNo"_s, u"PTSign"_s, u"TrmType"_s, u"CurrRate"_s, u"CurrAmt"_s }));
    EXPECT_EQ(lower(db->columns(u"DocSalesBillInfo"_s)), lower({ u"NetAmt"_s, u"VNo"_s }));
}

// Works through the figures of insertSalesInvoice as the print views show them: the head with its
// ledger, the lines with their terms, the terms of the bill and the net amount.
TEST_P(CompanySchemaTest, PrintViewsReadTheDocumentAndItsMasters)
{
    upgradeCompanyDatabase(*db);
    addMasters();
    insertSalesInvoice(u"SB-1"_s);
    // A ledger renamed after the invoice was saved prints with its new name.
    db->execute(u"UPDATE GeneralLedger SET GlDesc = ? WHERE GlCode = ?"_s,
                { u"Bhandari Stores Pvt. Ltd."_s, u"CUST"_s });

    db::Rows head = db->select(u"SELECT * FROM DocSalesBillMaster WHERE VNo = ?"_s, { u"SB-1"_s });
    ASSERT_EQ(head.size(), 1);
    EXPECT_EQ(head[0].text(u"GLDesc"), u"Bhandari Stores Pvt. Ltd."_s);
    // The invoice names no sub ledger. The row must still appear with a Null there, so a missing
    // optional master may not drop the document from the view.
    EXPECT_TRUE(head[0].isNull(u"SLDesc"));
    EXPECT_EQ(head[0].text(u"City"), u"Pokhara"_s);
    // The insert gave no PrintCount, yet the view must show 0 and not Null.
    EXPECT_FALSE(head[0].isNull(u"PrintCount"));
    EXPECT_EQ(head[0].integer(u"PrintCount"), 0);

    // Line 1 carries its VAT and its share of the bill's discount; line 2 its VAT.
    db::Rows lines
        = db->select(u"SELECT SNo, PDesc, UnitCode, TermAmt FROM DocSalesBillDetails ORDER BY SNo"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text(1), u"Bath Soap"_s);
    EXPECT_EQ(lines[0].text(2), u"PCS"_s);
    // The VAT of 13 less the discount share of 5. The bill's own discount row has SNo 0 and
    // belongs to no line, so it does not count here.
    EXPECT_EQ(lines[0].number(3), 8.0);
    EXPECT_EQ(lines[1].number(3), 26.0);

    // VAT charged line by line shows as one row; apportioned copies are left out.
    db::Rows terms = db->select(
        u"SELECT StCode, STDesc, STSign, CurrAmt FROM DocSalesBillTermDetails ORDER BY StCode"_s);
    // Four term rows are stored but two are shown. The discount stays at 5, where the apportioned
    // copy would make it 10, and the VAT is 13 + 26 = 39.
    ASSERT_EQ(terms.size(), 2);
    EXPECT_EQ(terms[0].text(1), u"Discount"_s);
    EXPECT_EQ(terms[0].number(3), 5.0);
    EXPECT_EQ(terms[1].integer(0), 20);
    EXPECT_EQ(terms[1].number(3), 39.0);

    // Lines 300, VAT 39, discount 5.
    EXPECT_EQ(db->scalar(u"SELECT NetAmt FROM DocSalesBillInfo WHERE VNo = ?"_s, { u"SB-1"_s }).toDouble(),
              334.0);
    db->execute(u"INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) VALUES (?, ?, ?, ?)"_s,
                { u"SB-2"_s, QDate(2024, 8, 2), QDateTime(QDate(2024, 8, 2), QTime(9, 0)), u"CUST"_s });
    // SB-2 has neither lines nor terms. Whoever reads its net amount must expect no row at all,
    // while the master view still shows the document.
    EXPECT_TRUE(db->select(u"SELECT * FROM DocSalesBillInfo WHERE VNo = ?"_s, { u"SB-2"_s }).isEmpty());
    EXPECT_EQ(db->select(u"SELECT * FROM DocSalesBillMaster WHERE VNo = ?"_s, { u"SB-2"_s }).size(), 1);

    // A challan's term rows show one by one.
    db->execute(u"INSERT INTO SalesChallanMaster (VNo, VDate, VTime, GLCode) VALUES (?, ?, ?, ?)"_s,
                { u"SC-1"_s, QDate(2024, 8, 1), QDateTime(QDate(2024, 8, 1), QTime(8, 0)), u"CUST"_s });
    for (int line = 1; line <= 2; ++line) {
        db->execute(u"INSERT INTO SalesChallanTerm (VNo, STCode, SNo, STSign, CurrRate, CurrAmt) "
                    u"VALUES ('SC-1', 20, ?, '+', 13, 13)"_s,
                    { line });
    }
    // Both rows have the same code and stay apart here, whereas the sales bill view sums them up
    // by term.
    EXPECT_EQ(db->select(u"SELECT * FROM DocSalesChallanTermDetails WHERE VNo = 'SC-1'"_s).size(), 2);
    // The challan has no goods lines, so its net amount is made of the two terms alone, 13 + 13.
    EXPECT_EQ(db->scalar(u"SELECT NetAmt FROM DocSalesChallanInfo WHERE VNo = 'SC-1'"_s).toDouble(), 26.0);
}

// Runs the upgrade three times: twice without a company row, when no stamp can be left and the
// second run has to find everything in place, and once with a row, which gets the stamp. The
// catalogue must read the same after each.
TEST_P(CompanySchemaTest, SecondRunChangesNothing)
{
    upgradeCompanyDatabase(*db);
    const QStringList first = catalogue();
    // Keeps the comparisons below from passing on two catalogues that are nearly empty.
    ASSERT_GT(first.size(), 200);
    // No company row yet, so nothing is stamped and the next run goes through it all.
    EXPECT_FALSE(isCompanyDatabaseCurrent(*db));
    upgradeCompanyDatabase(*db);
    EXPECT_EQ(catalogue(), first);

    addCompanyRow();
    upgradeCompanyDatabase(*db);
    EXPECT_TRUE(isCompanyDatabaseCurrent(*db));
    EXPECT_EQ(db->scalar(u"SELECT Databaseversion FROM CompanyMaster"_s).toString(), SchemaVersion);
    EXPECT_EQ(catalogue(), first);
}

// Uses a dropped view as a probe. With the current stamp in place the upgrade must not bring it
// back, and with an older stamp it must.
TEST_P(CompanySchemaTest, StampedDatabaseIsLeftAlone)
{
    upgradeCompanyDatabase(*db);
    addCompanyRow(SchemaVersion);
    db->executeDdl(u"DROP VIEW DocSalesBillInfo"_s);
    upgradeCompanyDatabase(*db);
    EXPECT_FALSE(db->viewExists(u"DocSalesBillInfo"_s));

    // Any other text that names no newer layout, or none at all: everything runs and every
    // row is stamped.
    db->execute(u"UPDATE CompanyMaster SET Databaseversion = ?"_s, { u"1.3"_s });
    // This row has no stamp while the first one says 1.3. Both must be stamped, hence the count of
    // 2.
    db->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                { u"XY"_s, u"Other"_s, QDate(2024, 1, 1), QDate(2024, 12, 31) });
    upgradeCompanyDatabase(*db);
    EXPECT_TRUE(db->viewExists(u"DocSalesBillInfo"_s));
    EXPECT_EQ(db->scalar(u"SELECT count(*) FROM CompanyMaster WHERE Databaseversion = ?"_s, { SchemaVersion })
                  .toInt(),
              2);
}

// Builds an older database from today's layout by cutting columns off the end of some tables and
// leaving the other tables out, fills in a few rows and upgrades it. Old rows must survive, and
// new columns must arrive behind the old ones together with their references.
TEST_P(CompanySchemaTest, OlderDatabaseIsUpgradedInPlace)
{
    // An older release: tables without their later columns, and some tables missing.
    const QList<tables::Table> layout = tables::companyTables();
    // The number of leading columns that are kept. The map is sorted by name, so AccountGroup is
    // created first, and the tables that refer to it find it there.
    const std::map<QString, int> keptColumns {
        { u"CompanyMaster"_s, 12 }, // up to BackupPath: lacks Logo and what follows
        { u"AccountGroup"_s, 5 },   { u"GeneralLedger"_s, 25 }, { u"StockTransaction"_s, 36 },
        { u"Product"_s, 26 },       { u"ProductGroup"_s, 3 },   { u"Documentnumbering"_s, 17 },
    };
    for (const auto &[name, kept] : keptColumns) {
        // A copy, so the layout used for the expectations below stays whole.
        tables::Table older = *tables::find(layout, name);
        older.columns = older.columns.mid(0, kept);
        // Drops the references whose column was cut off and those to tables other than
        // AccountGroup, which may not exist yet when this table is created.
        older.foreignKeys.removeIf([&](const s::ForeignKey &fk) {
            return !older.column(fk.columns.first()) || fk.referencedTable != u"AccountGroup"_s;
        });
        createTables(*db, s::createTable(engine(), older));
    }
    // IRD of the release before it numbered its rows.
    tables::Table oldIrd = *tables::find(layout, u"IRD"_s);
    // Leaves out Id at the front and keeps the 28 columns after it, which ends at UserCode, so
    // VoucherDate is missing as well. The primary key has to go because its column is gone.
    oldIrd.columns = oldIrd.columns.mid(1, 28);
    oldIrd.primaryKey.clear();
    createTables(*db, s::createTable(engine(), oldIrd));

    // The table ends at BackupPath here and has no Databaseversion, so the upgrade has to cope
    // with a company row that cannot hold a stamp yet.
    db->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate, BackupPath) "
                u"VALUES (?, ?, ?, ?, ?)"_s,
                { u"AB"_s, u"Alpha Traders"_s, QDate(2023, 7, 17), QDate(2024, 7, 15), u"/backup"_s });
    db->execute(u"INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                u"VALUES ('CASH', 'Cash-in-Hand', 'CASH', 'Assets')"_s);
    db->execute(u"INSERT INTO GeneralLedger (GlCode, GlDesc, GlShortName, Catagory, GrpCode) "
                u"VALUES ('CASH', 'Cash', 'CASH', 'Cash Book', 'CASH')"_s);
    db->execute(
        u"INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, MRP, "
        u"TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, "
        u"ReorderLevel, Vat) VALUES ('SOAP', 'Soap', 'SOAP', 'I', 'F', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        u"'1')"_s);
    // Quantities of 10, 20 and 30 make the 60 checked below. The queue gets SB-1 to SB-3 in this
    // order, which the added Id must follow.
    for (int i = 0; i < 3; ++i) {
        db->execute(u"INSERT INTO StockTransaction (Source, VNo, Sno, PCode, InQty) VALUES ('OB', 'OB-1', ?, "
                    u"'SOAP', ?)"_s,
                    { i + 1, 10.0 * (i + 1) });
        db->execute(u"INSERT INTO IRD (Source, invoice_number, vat) VALUES ('SB', ?, 13)"_s,
                    { u"SB-%1"_s.arg(i + 1) });
    }

    // Taken before the upgrade. A table that does not exist yet has no columns here, so the whole
    // layout is expected of it.
    std::map<QString, QStringList> before;
    for (const auto &table : layout)
        before[table.name] = lower(db->columns(table.name));

    upgradeCompanyDatabase(*db);

    // Every table has its columns; the ones that were missing follow the old ones, in
    // the layout's order.
    for (const auto &table : layout) {
        SCOPED_TRACE(table.name.toStdString());
        QStringList expected = before[table.name];
        for (const auto &column : table.columns) {
            // An old table keeps its own order and gets only what it lacks. IRD therefore has Id
            // near its end, although the layout names it first.
            if (!expected.contains(column.name.toLower()))
                expected.append(column.name.toLower());
        }
        EXPECT_EQ(lower(db->columns(table.name)), expected);
    }
    // The 28 old columns take the positions 0 to 27 with UserCode as the last, and the two added
    // ones follow in the layout's order.
    EXPECT_EQ(lower(db->columns(u"IRD"_s)).mid(27), lower({ u"UserCode"_s, u"Id"_s, u"VoucherDate"_s }));

    // The rows are still there; the stamp is on the company row.
    EXPECT_EQ(
        db->scalar(u"SELECT BackupPath FROM CompanyMaster WHERE Databaseversion = ?"_s, { SchemaVersion })
            .toString(),
        u"/backup"_s);
    // BatchNo is the first column after the 36 that were kept. Old rows have Null in it, and their
    // quantities are unchanged.
    EXPECT_EQ(db->scalar(u"SELECT sum(InQty) FROM StockTransaction WHERE BatchNo IS NULL"_s).toDouble(),
              60.0);
    EXPECT_EQ(db->scalar(u"SELECT GlDesc FROM GeneralLedger WHERE LockBill IS NULL AND GlCurrCode IS NULL"_s)
                  .toString(),
              u"Cash"_s);
    // Queued invoices got their numbers in the order they were queued, and new ones follow.
    db->execute(u"INSERT INTO IRD (Source, invoice_number) VALUES ('SB', 'SB-4')"_s);
    QStringList order;
    for (const auto &row : db->select(u"SELECT invoice_number FROM IRD ORDER BY Id"_s))
        order.append(row.text(0));
    EXPECT_EQ(order, (QStringList { u"SB-1"_s, u"SB-2"_s, u"SB-3"_s, u"SB-4"_s }));
    // Columns added to old rows accept Null, as the rows that exist need.
    db->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                { u"CD"_s, u"Other"_s, QDate(2024, 1, 1), QDate(2024, 12, 31) });
    // An added column brings its reference along.
    EXPECT_EQ(
        failureOf(u"INSERT INTO GeneralLedger (GlCode, GlDesc, GlShortName, Catagory, GrpCode, GlCurrCode) "
                  u"VALUES ('USDBANK', 'Dollar Account', 'USDBANK', 'Bank Book', 'CASH', 'USD')"_s,
                  {}),
        db::ErrorKind::ForeignKeyMissingParent);
}

// Blocks one table of the layout with a view of the same name. The run must fail as a whole, keep
// the old stamp and succeed on the same database once the view is gone.
TEST_P(CompanySchemaTest, FailedRunIsReportedAndLeavesNoStamp)
{
    // Something in the way of a table the layout needs.
    db->executeDdl(u"CREATE VIEW Area AS SELECT 1 AS AreaCode"_s);
    // Only the first of the generated statements, the table itself, is needed to hold a company
    // row with its old stamp. That stamp is older than the current layout, so the run is not
    // skipped.
    db->executeDdl(
        s::createTable(engine(), *tables::find(tables::companyTables(), u"CompanyMaster")).first());
    addCompanyRow(u"1.3"_s);

    EXPECT_THROW(upgradeCompanyDatabase(*db), db::Error);
    EXPECT_EQ(db->scalar(u"SELECT Databaseversion FROM CompanyMaster"_s).toString(), u"1.3"_s);
    // Nothing of the run stays behind.
    EXPECT_FALSE(db->tableExists(u"AccountGroup"_s));
    EXPECT_FALSE(db->tableExists(u"ACTransaction"_s));

    db->executeDdl(u"DROP VIEW Area"_s);
    upgradeCompanyDatabase(*db);
    EXPECT_TRUE(isCompanyDatabaseCurrent(*db));
}

// Hands out upgrade steps that note their number when they run. The steps hold a pointer to this
// object, so it must outlive the list they are put in.
struct StepLog
{
    QList<int> runs;

    UpgradeStep step(int number, std::function<void(db::Connection &)> apply = {})
    {
        return { number, u"Step %1"_s.arg(number), [this, number, apply](db::Connection &company) {
                    // Noted before the work starts, so a step that throws still shows up as having
                    // been tried.
                    runs.append(number);
                    if (apply)
                        apply(company);
                } };
    }
};

// The list is sorted by number, so it tells which steps are recorded but not in which order they
// ran; StepLog::runs tells that.
QList<int> recordedSteps(db::Connection &db)
{
    QList<int> steps;
    for (const auto &row : db.select(u"SELECT StepNo FROM UpgradeStep ORDER BY StepNo"_s))
        steps.append(int(row.integer(0)));
    return steps;
}

TEST_P(CompanySchemaTest, UpgradeStepsRunOnceEachInAUnitOfItsOwn)
{
    // The stored older database, stamped as current or as older: the steps run either way,
    // after what the layout adds.
    for (const QString &stamp : { SchemaVersion, u"1.3"_s }) {
        SCOPED_TRACE(stamp.toStdString());
        // Takes the first and last character of the stamp, so 1.5 gives OLD15 and 1.3 gives OLD13.
        // Each round gets a database of its own.
        db::Connection &older = previousLayout(u"OLD"_s + stamp.left(1) + stamp.right(1));
        // Even the database stamped as current lacks the table of the steps, so the upgrade must
        // create it without relying on the stamp.
        ASSERT_FALSE(older.tableExists(u"UpgradeStep"_s));
        older.execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate, Databaseversion) "
                      u"VALUES (?, ?, ?, ?, ?)"_s,
                      { u"AB"_s, u"Alpha Traders"_s, QDate(2024, 7, 16), QDate(2025, 7, 16), stamp });
        older.execute(
            u"INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('KTM', 'kathmandu', 'KTM')"_s);

        StepLog log;
        const auto rename = [](db::Connection &c) {
            c.execute(u"UPDATE Area SET AreaDesc = ? WHERE AreaCode = ?"_s, { u"Kathmandu"_s, u"KTM"_s });
        };
        // Deletes first and throws afterwards, so that the row count further down shows whether
        // the deletion was undone.
        const auto failing = [](db::Connection &c) {
            c.execute(u"DELETE FROM Area"_s);
            throw db::Error(db::ErrorKind::Other, u"step refused"_s);
        };
        // Listed in the wrong order on purpose: they must run by number, 1 before 2.
        QList<UpgradeStep> steps { log.step(2), log.step(1, rename) };
        upgradeCompanyDatabase(older, steps);
        EXPECT_EQ(log.runs, (QList<int> { 1, 2 }));
        EXPECT_EQ(recordedSteps(older), (QList<int> { 1, 2 }));
        EXPECT_EQ(older.scalar(u"SELECT Description FROM UpgradeStep WHERE StepNo = 2"_s).toString(),
                  u"Step 2"_s);
        EXPECT_EQ(older.scalar(u"SELECT AreaDesc FROM Area"_s).toString(), u"Kathmandu"_s);
        EXPECT_TRUE(isCompanyDatabaseCurrent(older));

        // Done steps do not run again; a failed step is not recorded, its work is undone
        // and the steps after it wait, while those before it stay done.
        steps << log.step(3, failing) << log.step(4);
        log.runs.clear();
        EXPECT_THROW(upgradeCompanyDatabase(older, steps), db::Error);
        // Step 3 was tried and failed, and step 4 behind it was not started. The steps 1 and 2 are
        // recorded and do not appear again.
        EXPECT_EQ(log.runs, (QList<int> { 3 }));
        EXPECT_EQ(recordedSteps(older), (QList<int> { 1, 2 }));
        EXPECT_EQ(older.scalar(u"SELECT count(*) FROM Area"_s).toInt(), 1);

        // The list holds the steps 2, 1, 3 and 4 in this order, so index 2 is the failing step.
        // Its replacement has the same number and runs now, because the failure left no record.
        steps[2] = log.step(3);
        log.runs.clear();
        upgradeCompanyDatabase(older, steps);
        EXPECT_EQ(log.runs, (QList<int> { 3, 4 }));
        EXPECT_EQ(recordedSteps(older), (QList<int> { 1, 2, 3, 4 }));
        EXPECT_EQ(older.scalar(u"SELECT Databaseversion FROM CompanyMaster"_s).toString(), SchemaVersion);
    }
}

// The two numbers of a layout are compared one after the other. Text that is not exactly two
// numbers with a point between them does not count as newer, so such books are not refused; blanks
// around the numbers do no harm.
TEST(LayoutVersion, NewerIsALayoutAboveThisReleasesReadAsNumbers)
{
    // The lists below are written around this number and must be revised when it is raised.
    ASSERT_EQ(SchemaVersion, u"1.5"_s);
    // "1.10" is below "1.5" as text.
    for (const char *newer : { "1.6", "1.10", "2.0", "10.0", " 1.6 " })
        EXPECT_TRUE(isNewerLayout(QLatin1String(newer))) << newer;
    for (const char *other : { "1.5", "1.4", "1.3", "0.9", "", "x", "1.6.1", "1.6a", "-1.6", "1,6" })
        EXPECT_FALSE(isNewerLayout(QLatin1String(other))) << other;
    EXPECT_FALSE(isNewerLayout(QString()));
    EXPECT_EQ(newerLayoutText(u"1.6"_s),
              u"These books were made by a newer release of the program (layout 1.6); "
              u"this one knows up to 1.5. Update this program to open them."_s);
}

// Takes books through the upgrade with stamps above, below and outside the known numbers. Newer
// ones must be refused before anything is written; the others, with a Null stamp or an unreadable
// one, are brought to the current layout.
TEST_P(CompanySchemaTest, BooksOfANewerLayoutAreRefusedUnchangedAndOlderOnesUpgraded)
{
    struct Case
    {
        // A QVariant, so that a case can store Null as well as text.
        QVariant stamp;
        bool newer;
    };
    const Case cases[] = {
        { u"1.6"_s, true }, { u"1.10"_s, true },   { u"2.0"_s, true },  { u"1.4"_s, false },
        { u""_s, false },   { QVariant(), false }, { u"x.y"_s, false },
    };
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stamp.toString().toStdString());
        // Books of the released layout 1.4, which lack much of this one's: any upgrade shows.
        db::Connection &books = previousLayout(u"NV%1"_s.arg(++made));
        books.execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate, Databaseversion) "
                      u"VALUES (?, ?, ?, ?, ?)"_s,
                      { u"AB"_s, u"Alpha Traders"_s, QDate(2024, 7, 16), QDate(2025, 7, 16), c.stamp });
        books.execute(
            u"INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('KTM', 'Kathmandu', 'KTM')"_s);
        if (!c.newer) {
            upgradeCompanyDatabase(books);
            EXPECT_TRUE(hasCurrentCompanyLayout(books));
            continue;
        }
        // A table of the later layout that this release does not know.
        books.executeDdl(u"CREATE TABLE LaterLedger (Code VARCHAR(15))"_s);
        books.execute(u"INSERT INTO LaterLedger (Code) VALUES ('L1')"_s);
        // The catalogue is taken after the unknown table was added, so the comparison also covers
        // that table.
        const QStringList layout = catalogue(books);
        try {
            upgradeCompanyDatabase(books);
            ADD_FAILURE() << "books of a newer layout were upgraded";
        } catch (const NewerLayoutError &e) {
            // The message names the stamp found in the books, so the user learns which layout they
            // have.
            EXPECT_EQ(e.serverText(), newerLayoutText(c.stamp.toString()));
        }
        EXPECT_EQ(catalogue(books), layout);
        EXPECT_EQ(books.scalar(u"SELECT Databaseversion FROM CompanyMaster"_s).toString(),
                  c.stamp.toString());
        EXPECT_EQ(books.scalar(u"SELECT AreaDesc FROM Area"_s).toString(), u"Kathmandu"_s);
        EXPECT_EQ(books.scalar(u"SELECT Code FROM LaterLedger"_s).toString(), u"L1"_s);
    }
}

// A new database is built with the current layout at once, so the steps that lead older books
// there are only recorded as done. The second run, now with a company row, must find those records
// and leave the steps alone.
TEST_P(CompanySchemaTest, NewDatabaseRecordsItsStepsWithoutRunningThem)
{
    StepLog log;
    const QList<UpgradeStep> steps { log.step(1), log.step(2) };
    upgradeCompanyDatabase(*db, steps);
    addCompanyRow();
    upgradeCompanyDatabase(*db, steps);
    EXPECT_TRUE(log.runs.isEmpty());
    EXPECT_EQ(recordedSteps(*db), (QList<int> { 1, 2 }));
    EXPECT_TRUE(isCompanyDatabaseCurrent(*db));
}

// The released layout already has an index with this name but with fewer columns. A check by name
// alone would leave it as it is, so the columns themselves are compared, in the upgraded database
// and in a new one.
TEST_P(CompanySchemaTest, TheReleasedLayoutsIndexesGetTheirNewColumns)
{
    db::Connection &older = previousLayout(u"OLDIX"_s);
    older.execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate, Databaseversion) "
                  u"VALUES (?, ?, ?, ?, ?)"_s,
                  { u"AB"_s, u"Alpha Traders"_s, QDate(2024, 7, 16), QDate(2025, 7, 16), u"1.4"_s });
    // Shows that the stored layout really has the short index; otherwise the rest would prove
    // nothing.
    ASSERT_EQ(indexColumns(older, u"IX_StockTransaction_Product"_s), lower({ u"PCode"_s, u"VDate"_s }));
    upgradeCompanyDatabase(older);
    upgradeCompanyDatabase(*db);
    for (const auto &index : tables::companyIndexes()) {
        SCOPED_TRACE(index.name.toStdString());
        // The key columns and then the included ones, in the order in which indexColumns reads
        // them on both engines.
        const QStringList expected = lower(index.columns + index.include);
        // Keys made of expressions (length and tail) come first and carry no column name.
        const qsizetype expressions = index.lengthAndTailOf.isEmpty() ? 0 : 2;
        EXPECT_EQ(indexColumns(older, index.name).mid(expressions), expected);
        EXPECT_EQ(indexColumns(*db, index.name).mid(expressions), expected);
    }
}

// Takes an up-to-date database back by one step: the indexes are dropped and the record of step 3
// is deleted. The stamp stays current, so only that step can bring the indexes back.
TEST_P(CompanySchemaTest, ADatabaseOfTheLastReleaseGetsTheQueueIndexes)
{
    // As the last release left a company: its steps recorded, its layout current, the tax
    // authority's queue without the indexes by document number.
    upgradeCompanyDatabase(*db);
    addCompanyRow(SchemaVersion);
    const QStringList queueIndexes { u"IX_IRD_Invoice"_s, u"IX_IRD_CreditNote"_s };
    for (const QString &index : queueIndexes)
        db->executeDdl(db::schema::dropIndex(engine(), index));
    db->execute(u"DELETE FROM UpgradeStep WHERE StepNo = ?"_s, { 3 });
    // With this stamp the upgrade leaves the layout alone. If the layout were gone through again,
    // the indexes could come back without the step.
    ASSERT_TRUE(isCompanyDatabaseCurrent(*db));

    upgradeCompanyDatabase(*db);
    for (const QString &index : queueIndexes)
        EXPECT_TRUE(db->indexExists(index)) << index.toStdString();
    // The program's own steps, as no list is passed here. A new step has to be added to this list
    // and to the same one in the tests below.
    EXPECT_EQ(recordedSteps(*db), (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
}

// Does the same for four more steps, one after another in a single database. Every case ends with
// its indexes and its record back in place, which the next case relies on.
TEST_P(CompanySchemaTest, ADatabaseOfTheLastReleaseGetsThePostingIndexes)
{
    const struct
    {
        // The step whose record is deleted, and which must create the indexes listed beside it.
        int step;
        QStringList indexes;
    } cases[] = {
        // The day book reads a day's postings and the cash book a cash ledger's: without
        // these indexes both read every posting of the company.
        { 5, { u"IX_ACTransaction_Date"_s, u"IX_ACTransaction_CashBank"_s } },
        // The next number of a scheme with a year's suffix would read last year's numbers.
        { 7, { u"IX_SalesInvoiceMaster_Shape"_s, u"IX_JournalMaster_Shape"_s } },
        // The stock status per godown would sort every stock row on SQLite.
        { 9, { u"IX_StockTransaction_Godown"_s } },
        // The stock ledger of a product would have the server sort all its movements.
        { 10, { u"IX_StockTransaction_Ledger"_s } },
    };
    upgradeCompanyDatabase(*db);
    addCompanyRow(SchemaVersion);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        for (const QString &index : c.indexes)
            db->executeDdl(db::schema::dropIndex(engine(), index));
        db->execute(u"DELETE FROM UpgradeStep WHERE StepNo = ?"_s, { c.step });

        upgradeCompanyDatabase(*db);
        for (const QString &index : c.indexes)
            EXPECT_TRUE(db->indexExists(index)) << index.toStdString();
        EXPECT_EQ(recordedSteps(*db), (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    }
}

TEST_P(CompanySchemaTest, ADatabaseOfTheLastReleaseGetsTheInvoiceDateIndexes)
{
    // The VAT registers read the invoices or returns of a month: without these indexes
    // every document of the company.
    upgradeCompanyDatabase(*db);
    addCompanyRow(SchemaVersion);
    const QStringList dateIndexes { u"IX_SalesInvoiceMaster_Date"_s, u"IX_SalesReturnMaster_Date"_s,
                                    u"IX_PurchaseInvoiceMaster_Date"_s, u"IX_PurchaseReturnMaster_Date"_s };
    for (const QString &index : dateIndexes)
        db->executeDdl(db::schema::dropIndex(engine(), index));
    // Step 6 also brings the indexes of the registers test below, so both tests take back the same
    // record.
    db->execute(u"DELETE FROM UpgradeStep WHERE StepNo = ?"_s, { 6 });

    upgradeCompanyDatabase(*db);
    for (const QString &index : dateIndexes)
        EXPECT_TRUE(db->indexExists(index)) << index.toStdString();
    EXPECT_EQ(recordedSteps(*db), (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
}

TEST_P(CompanySchemaTest, ADatabaseOfTheLastReleaseGetsTheStockStatusIndex)
{
    // The stock status sums both units per product and godown: without these columns in
    // the product index it reads every stock row from the table.
    upgradeCompanyDatabase(*db);
    addCompanyRow(SchemaVersion);
    // The index is not just missing but replaced by its narrower form under the same name, so step
    // 8 has to exchange it and cannot stop at finding the name.
    db->executeDdl(db::schema::dropIndex(engine(), u"IX_StockTransaction_Product"_s));
    db->executeDdl(db::schema::createIndex(engine(),
                                           { u"IX_StockTransaction_Product"_s,
                                             u"StockTransaction"_s,
                                             { u"PCode"_s, u"VDate"_s },
                                             { u"BatchNo"_s, u"InQty"_s, u"OutQty"_s },
                                             false }));
    db->execute(u"DELETE FROM UpgradeStep WHERE StepNo = ?"_s, { 8 });

    upgradeCompanyDatabase(*db);
    // The last three columns are the ones the narrow index lacked.
    EXPECT_EQ(indexColumns(*db, u"IX_StockTransaction_Product"_s),
              lower({ u"PCode"_s, u"VDate"_s, u"BatchNo"_s, u"InQty"_s, u"OutQty"_s, u"InAltQty"_s,
                      u"OutAltQty"_s, u"GodownCode"_s }));
    EXPECT_EQ(recordedSteps(*db), (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
}

TEST_P(CompanySchemaTest, ADatabaseOfTheLastReleaseGetsTheRegistersIndexes)
{
    // The registers read a period's documents and what was delivered against an order's
    // lines: without these indexes every document of the company.
    upgradeCompanyDatabase(*db);
    addCompanyRow(SchemaVersion);
    // Chosen from both groups: indexes by date on several kinds of document, and indexes that find
    // the lines delivered against an order.
    const QStringList registerIndexes {
        u"IX_SalesInvoiceMaster_Date"_s,   u"IX_PurchaseOrderMaster_Date"_s,
        u"IX_CashBankMaster_Date"_s,       u"IX_DebitNoteMaster_Date"_s,
        u"IX_SalesChallanDetails_Order"_s, u"IX_PurchaseInvoiceDetails_Order"_s
    };
    for (const QString &index : registerIndexes)
        db->executeDdl(db::schema::dropIndex(engine(), index));
    db->execute(u"DELETE FROM UpgradeStep WHERE StepNo = ?"_s, { 6 });

    upgradeCompanyDatabase(*db);
    for (const QString &index : registerIndexes)
        EXPECT_TRUE(db->indexExists(index)) << index.toStdString();
    EXPECT_EQ(recordedSteps(*db), (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
}

TEST_P(CompanySchemaTest, TheDefaultNumberingSchemesOfOlderReleasesAreNotDisabled)
{
    // As the last release left a company made with the default data: every scheme's
    // Enabled '1', which now means its "Disable" box is ticked.
    upgradeCompanyDatabase(*db);
    addCompanyRow(SchemaVersion);
    db->execute(u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, ENDDate, NumberingType, "
                u"Prefix, TotLenght, FillZero, StartNumber, EndNumber, CurrentNum, Enabled) "
                u"VALUES (1, 'Journal Voucher', 'JV', ?, ?, 'A', 'JV-', 9, '1', 1, 999999, 0, '1')"_s,
                { QDate(2023, 4, 14), QDate(2043, 4, 13) });
    // With its record gone, step 4 runs on the next upgrade and turns the '1' into '0'. Being
    // recorded matters here: once it has run, a '1' stands for a box the user ticked and must
    // stay.
    db->execute(u"DELETE FROM UpgradeStep WHERE StepNo = ?"_s, { 4 });

    upgradeCompanyDatabase(*db);
    EXPECT_EQ(db->scalar(u"SELECT Enabled FROM Documentnumbering"_s).toString(), u"0"_s);
    EXPECT_EQ(recordedSteps(*db), (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
}

// Covers the first start beside an older company list, a second start, and a start after the
// administrator was deleted. createSystemTables adds what is missing and leaves existing tables
// and users as they are.
TEST_P(CompanySchemaTest, SystemTablesAndTheAdministrator)
{
    db::Connection &system = database(u"ZENK"_s);
    // An older company list: left as it is.
    system.executeDdl(u"CREATE TABLE CompanyMaster (Initial VARCHAR(4) PRIMARY KEY, CompDesc VARCHAR(50))"_s);

    createSystemTables(system);
    for (const char *table : { "CompanyMaster", "DocPrinting", "UserMaster", "UserGroupMnu",
                               "UserGroupModuleRights", "CompanyRights" })
        EXPECT_TRUE(system.tableExists(QLatin1String(table))) << table;
    // Still the two columns created above: the older table is neither replaced nor extended.
    EXPECT_EQ(system.columns(u"CompanyMaster"_s).size(), 2);
    EXPECT_EQ(system.columns(u"UserMaster"_s).size(), 6);
    EXPECT_EQ(system.columns(u"UserGroupModuleRights"_s).size(), 6);

    // Reads the whole user table without a condition, so the size check also shows that no second
    // user was created.
    const auto admin = [&] {
        return system.select(u"SELECT UserDesc, UserType, StartDate, EndDate, Pws FROM UserMaster"_s);
    };
    db::Rows rows = admin();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), u"System Administrator"_s);
    EXPECT_EQ(rows[0].text(1), u"Administrator"_s);
    EXPECT_EQ(rows[0].date(2), QDate(1990, 1, 1));
    EXPECT_EQ(rows[0].date(3), QDate(2010, 1, 1));
    // The initial password (empty unless set) is kept as its salted hash only.
    EXPECT_TRUE(rows[0].text(4).startsWith(u"$argon2id$"_s)) << rows[0].text(4).toStdString();
    EXPECT_TRUE(passwordMatches(rows[0].value(4), QString()));
    EXPECT_FALSE(passwordMatches(rows[0].value(4), u"x"_s));

    // A second start changes nothing; after the user was deleted it comes back, with the
    // initial password of the settings.
    system.execute(u"UPDATE UserMaster SET Pws = 'kept'"_s);
    createSystemTables(system, u"Nepal-2081"_s);
    EXPECT_EQ(admin().size(), 1);
    EXPECT_EQ(admin()[0].text(4), u"kept"_s);
    system.execute(u"DELETE FROM UserMaster"_s);
    createSystemTables(system, u"Nepal-2081"_s);
    rows = admin();
    ASSERT_EQ(rows.size(), 1);
    // The stored value must not contain the password's text; whether it belongs to the password is
    // told by passwordMatches alone.
    EXPECT_FALSE(rows[0].text(4).contains(u"Nepal"_s));
    EXPECT_TRUE(passwordMatches(rows[0].value(4), u"Nepal-2081"_s));
    EXPECT_FALSE(passwordMatches(rows[0].value(4), QString()));
}

// Tests written with TEST_P run only for the parameters a suite is instantiated with, so this line
// is what makes the tests above run. The plain TEST cases do not depend on it.
VANTREL_ON_BOTH_ENGINES(CompanySchemaTest);

// The layouts as each engine is given them, compared with the scripts checked in beside
// the tests, so that every change of a table, a column, an index or a view shows in
// review. After an intended change, write the scripts anew with
//   VANTREL_UPDATE_LAYOUT_SCRIPTS=1 build/tests/core_tests --gtest_filter='LayoutScript.*'
// and commit them with the change.
TEST(LayoutScript, MatchesTheCheckedInScripts)
{
    // Only the presence of the variable counts: setting it to 0 switches the update on as well.
    const bool update = qEnvironmentVariableIsSet("VANTREL_UPDATE_LAYOUT_SCRIPTS");
    for (const db::Engine engine : { db::Engine::SQLite, db::Engine::PostgreSQL }) {
        const QString path = goldenFile(u"schema"_s, engine);
        SCOPED_TRACE(path.toStdString());
        const QString script = layoutScript(engine);
        if (update) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(script.toUtf8());
            // Nothing is compared while the scripts are written, so a run in this mode says
            // nothing about whether they matched.
            continue;
        }
        const QString checkedIn = readText(path);
        ASSERT_FALSE(checkedIn.isEmpty()) << "missing: write it with VANTREL_UPDATE_LAYOUT_SCRIPTS=1";
        // Statement by statement, so that a difference names the statement.
        const QStringList expected = statementsOf(checkedIn);
        const QStringList actual = statementsOf(script);
        // Goes only as far as the shorter list, so that no index runs past the end; the sizes are
        // compared afterwards. The first difference ends the whole test, and a difference on
        // SQLite therefore hides one on PostgreSQL until it is settled.
        for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
            ASSERT_EQ(actual.at(i).toStdString(), expected.at(i).toStdString()) << "statement " << i + 1;
        EXPECT_EQ(actual.size(), expected.size());
        // The statements were compared without comments and empty lines. The full text is compared
        // too, so a change in those also shows.
        EXPECT_EQ(script, checkedIn);
    }
}

} // namespace
