/*
 * Checks that the validators behind entry fields turn typed text into a stored record's code and
 * name, or refuse it with the exact message. The fixture fills a company database with a small set
 * of masters; each test then calls validators on that connection and compares the whole returned
 * Validation with one built by accepted or refused. The expected codes and names repeat the
 * fixture's rows, so a change to a row must be carried into the tests. The last test uses a second
 * database, where lookups fail, to tell a thrown database error from a refusal.
 */
#include "core/entry/validators.h"
#include "tests/core/companytest.h"

#include <functional>

using namespace vantrel;

namespace vantrel {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// Validation; elsewhere a failed comparison would not use it. The quotes make a stray blank
// visible, as in "Lux Soap " against "Lux Soap".
void PrintTo(const Validation &v, std::ostream *out)
{
    *out << (v.accepted ? "accepted" : "refused") << " message \"" << v.message.toStdString() << "\" code \""
         << v.code.toStdString() << "\" category \"" << v.category.toStdString() << "\" key \""
         << v.key.toStdString() << '"';
}
} // namespace vantrel

namespace {

// Accepted as the record of `code`, whose name the books store as `key`.
Validation accepted(const QString &code, const QString &key, const QString &category = {})
{
    // The fields are filled by position: accepted, message, code, category, key. The function
    // takes the key before the category, the other way round from the struct, and as both are
    // strings the compiler would not notice a swap. Called as accepted({}, {}) it gives the answer
    // for an optional field left blank.
    return { true, {}, code, category, key };
}

// A refusal carries no code, category or key, so a validator that refuses but still hands back a
// record it found fails the comparison. refused({}) stands for a refusal without a message.
Validation refused(const QString &message)
{
    return { false, message, {}, {}, {} };
}

// Codes and names mostly differ, such as KTM and Kathmandu, so that a validator returning one for
// the other is caught. The unit has three different texts (U1, Pieces, Pcs), which also shows
// which column it is looked up by.
class ValidatorsTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts below would go on with a company database that may not be ready.
        if (HasFatalFailure())
            return;
        // Only the second account group is added here; Sundry Debtors with the code DEBTORS, which
        // the tests and the sub group LOCAL rely on, comes from the base fixture.
        addGroup(QStringLiteral("CAPITAL"), QStringLiteral("Capital Account"), QStringLiteral("Liabilities"));
        // No category is given, and the ledger test expects Customer back, so that test depends on
        // the helper's default.
        addLedger({ QStringLiteral("CUST"), QStringLiteral("Bhandari Stores") });
        addLedger({ QStringLiteral("CASH"), QStringLiteral("Cash in Hand"), QStringLiteral("Cash Book") });
        addLedger({ QStringLiteral("BANK"), QStringLiteral("Nabil Bank"), QStringLiteral("Bank Book") });
        // The one ledger put in the group SALES, so that a filter on Assets and Liabilities has
        // something to turn away.
        addLedger({ QStringLiteral("SALE"), QStringLiteral("Sales Account"), QStringLiteral("Others"),
                    QStringLiteral("SALES") });
        addAgent(QStringLiteral("RAM"), QStringLiteral("Ram Thapa"));
        addProduct(QStringLiteral("SOAP"), QStringLiteral("Lux Soap"));
        // These rows name records added above: HARI belongs to the ledger CUST, BOM-7 to the
        // product SOAP and OWNER to the group CAPITAL. Keep them after those calls.
        const char *const rows[] = {
            "INSERT INTO AccountSubGroup (SGrpCode, SGrpDesc, SGrpShortName, GrpCode) "
            "VALUES ('LOCAL', 'Local Debtors', 'LOCAL', 'DEBTORS'), ('OWNER', 'Owners', 'OWNER', 'CAPITAL')",
            "INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('KTM', 'Kathmandu', 'KTM')",
            "INSERT INTO CostCenter (CCCode, CCDesc, CCShortName) VALUES ('HO', 'Head Office', 'HO')",
            "INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('MAIN', 'Main Store', "
            "'MAIN')",
            "INSERT INTO ProductGroup (GrpCode, GrpDesc, GrpShortName) VALUES ('SOAPS', 'Soaps', 'SOAPS')",
            "INSERT INTO ProductSubGroup (SGrpCode, SGrpDesc, SGrpShortName) VALUES ('BATH', 'Bath Soaps', "
            "'BATH')",
            "INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('U1', 'Pieces', 'Pcs')",
            "INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName) VALUES ('C1', 'US Dollar', 'USD')",
            "INSERT INTO SubLedger (SLCode, SLDesc, SLShortName, GLCode) VALUES ('HARI', 'Hari Prasad', "
            "'HARI', 'CUST')",
            "INSERT INTO BillOfMaterial (VNo, BomDesc, PCode, AltQty, Qty, Factor) VALUES ('BOM-7', 'Soap "
            "Batch', "
            "'SOAP', 0, 1, 1)",
        };
        for (const char *sql : rows)
            company->execute(QString::fromLatin1(sql));
        // The two billing term tables differ only in name, column prefix and last column, so one
        // statement is built for each side: Sales gives STCode, STDesc and Profitablity, Purchase
        // gives PTCode, PTDesc and StockValuation.
        for (const char *side : { "Sales", "Purchase" }) {
            const bool sales = QLatin1String(side) == QLatin1String("Sales");
            // Names from the two fixed spellings above.
            const QString p = sales ? QStringLiteral("ST") : QStringLiteral("PT");
            // Table and column names cannot be bound as parameters, so they are joined into the
            // text; the three values that vary by row (code, description, type) are bound to the
            // question marks. Both terms share the category G.
            const QString sql = QStringLiteral("INSERT INTO ") + QLatin1String(side)
                + QStringLiteral("BillingTerm (") + p + QStringLiteral("Code, ") + p
                + QStringLiteral("Desc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, ") + p
                + QStringLiteral("Type, ") + p + QStringLiteral("Rate, Formula, SupressZero, ")
                + (sales ? QStringLiteral("Profitablity") : QStringLiteral("StockValuation"))
                + QStringLiteral(") VALUES (?, ?, 'SALE', 'G', 'N', 'A', 'N', '+', ?, 0, '', 'N', 'N')");
            // The types L and B are what the filter test tells Discount and VAT apart by. The
            // codes are bound as numbers, yet the validators are expected to give them back as
            // text, "10" and "20".
            company->execute(sql, { 10, QStringLiteral("Discount"), QStringLiteral("L") });
            company->execute(sql, { 20, QStringLiteral("VAT"), QStringLiteral("B") });
        }
    }
};

TEST_P(ValidatorsTest, SingleTableValidatorsCheckTheNameAndGiveTheCode)
{
    using Validate = std::function<Validation(db::Connection &, const QString &, bool)>;
    // std::function calls with exactly three arguments, and a function's default arguments are
    // lost when it is stored there. The lambdas make the direct call, so the filter parameter of
    // these three validators takes its default.
    const auto sales
        = [](db::Connection &c, const QString &t, bool m) { return ValidateSalesBillingTerm(c, t, m); };
    const auto purchase
        = [](db::Connection &c, const QString &t, bool m) { return ValidatePurchaseBillingTerm(c, t, m); };
    const auto subGroup
        = [](db::Connection &c, const QString &t, bool m) { return ValidateAccountSubGroup(c, t, m); };
    const struct
    {
        Validate validate;
        // The text the field is typed by, which is also the key expected back: the description for
        // most masters, but the short name for the unit (Pcs, not Pieces) and the currency (USD,
        // not US Dollar).
        QString name;
        QString code;
        QString what; // the master's words in the messages
    } validators[] = {
        { ValidateAccountGroup, QStringLiteral("Sundry Debtors"), QStringLiteral("DEBTORS"),
          QStringLiteral("Account Group") },
        { subGroup, QStringLiteral("Local Debtors"), QStringLiteral("LOCAL"),
          QStringLiteral("Account Sub Group") },
        { ValidateArea, QStringLiteral("Kathmandu"), QStringLiteral("KTM"), QStringLiteral("Area") },
        { ValidateAgent, QStringLiteral("Ram Thapa"), QStringLiteral("RAM"), QStringLiteral("Agent") },
        { ValidateCostCenter, QStringLiteral("Head Office"), QStringLiteral("HO"),
          QStringLiteral("Cost Center") },
        { ValidateGodown, QStringLiteral("Main Store"), QStringLiteral("MAIN"), QStringLiteral("Godown") },
        { ValidateProductGroup, QStringLiteral("Soaps"), QStringLiteral("SOAPS"),
          QStringLiteral("Product Group") },
        { ValidateProductSubGroup, QStringLiteral("Bath Soaps"), QStringLiteral("BATH"),
          QStringLiteral("Product Sub Group") },
        { ValidateUnit, QStringLiteral("Pcs"), QStringLiteral("U1"), QStringLiteral("Unit") },
        { ValidateCurrency, QStringLiteral("USD"), QStringLiteral("C1"), QStringLiteral("Currency") },
        { sales, QStringLiteral("VAT"), QStringLiteral("20"), QStringLiteral("Sales Billing Term") },
        { purchase, QStringLiteral("Discount"), QStringLiteral("10"),
          QStringLiteral("Purchase Billing Term") },
        { ValidateBomMemo, QStringLiteral("BOM-7"), QStringLiteral("BOM-7"), QString() },
    };
    for (const auto &v : validators) {
        // Adds the row's name to a failure message, since all rows fail at the same source lines.
        SCOPED_TRACE(v.name.toStdString());
        // Compared letter for letter with the validators' messages, so the spelling must match
        // theirs. For Area this gives "Area Cannot Left Balnk."
        QString blank = v.what + QStringLiteral(" Cannot Left Balnk.");
        QString notFound = v.what + QStringLiteral(" Does Not Exists.");
        // The unit has longer words in its blank message only; when not found it is still "Unit
        // Does Not Exists." The row is recognised by its code.
        if (v.code == QLatin1String("U1"))
            blank = QStringLiteral("Unit of Measurement Cannot Left Balnk.");
        // The memo's two messages use different words, Memo Number and Bom Memo, so no single text
        // in the row could build both; the empty text marks the row.
        if (v.what.isEmpty()) {
            blank = QStringLiteral("Memo Number Cannot Left Balnk.");
            notFound = QStringLiteral("Bom Memo Does Not Exists.");
        }
        db::Connection &c = *company;
        EXPECT_EQ(v.validate(c, QString(), true), refused(blank));
        // Blanks alone count as nothing typed: refused with the blank message when mandatory,
        // accepted with empty code and key when optional, and in neither case reported as not
        // found.
        EXPECT_EQ(v.validate(c, QStringLiteral("   "), true), refused(blank));
        EXPECT_EQ(v.validate(c, QStringLiteral("   "), false), accepted({}, {}));
        // The name is given back as the books store it, however it was typed.
        EXPECT_EQ(v.validate(c, v.name, true), accepted(v.code, v.name));
        EXPECT_EQ(v.validate(c, v.name.toLower(), false), accepted(v.code, v.name));
        // Blanks after the name do not count, blanks before it do.
        EXPECT_EQ(v.validate(c, v.name + QStringLiteral("  "), true), accepted(v.code, v.name));
        // Trimming both ends in a validator would break this: " Kathmandu" must not find
        // Kathmandu, though "Kathmandu  " does.
        EXPECT_EQ(v.validate(c, QLatin1Char(' ') + v.name, true), refused(notFound));
        // Optional only lets a field stay empty; a name that was typed must still exist.
        EXPECT_EQ(v.validate(c, QStringLiteral("Nowhere"), false), refused(notFound));
        // A typed apostrophe is part of the name, never of the statement.
        EXPECT_EQ(v.validate(c, QStringLiteral("x' OR '1'='1"), false), refused(notFound));
    }
}

// The last argument chooses the column: false looks up the description, true the short name. The
// key returned follows the same choice, so one product gives "Lux Soap" or "SOAP" while its code
// stays SOAP.
TEST_P(ValidatorsTest, ProductsAndSubLedgersFollowTheShortNameSwitch)
{
    db::Connection &c = *company;
    EXPECT_EQ(ValidateProduct(c, QStringLiteral("Lux Soap"), true, false),
              accepted(QStringLiteral("SOAP"), QStringLiteral("Lux Soap")));
    EXPECT_EQ(ValidateProduct(c, QStringLiteral("SOAP"), true, true),
              accepted(QStringLiteral("SOAP"), QStringLiteral("SOAP")));
    // Typed in other letters with a blank after it, the name is given back as stored.
    EXPECT_EQ(ValidateProduct(c, QStringLiteral("lux soap "), true, false),
              accepted(QStringLiteral("SOAP"), QStringLiteral("Lux Soap")));
    EXPECT_EQ(ValidateProduct(c, QStringLiteral("soap "), true, true),
              accepted(QStringLiteral("SOAP"), QStringLiteral("SOAP")));
    // There is no falling back to the other column: SOAP is a valid short name but is refused
    // where descriptions count, and the message names the column that was searched.
    EXPECT_EQ(ValidateProduct(c, QStringLiteral("SOAP"), true, false),
              refused(QStringLiteral("Product Description Does Not Exists.")));
    EXPECT_EQ(ValidateProduct(c, QStringLiteral("Lux Soap"), true, true),
              refused(QStringLiteral("Product Short Name Does Not Exists.")));
    // The blank message speaks of the description whatever the switch says.
    EXPECT_EQ(ValidateProduct(c, QStringLiteral(" "), true, true),
              refused(QStringLiteral("Product Description Cannot Left Balnk.")));
    EXPECT_EQ(ValidateProduct(c, QString(), false, true), accepted({}, {}));

    EXPECT_EQ(ValidateSubLedger(c, QStringLiteral("Hari Prasad"), false, false),
              accepted(QStringLiteral("HARI"), QStringLiteral("Hari Prasad")));
    EXPECT_EQ(ValidateSubLedger(c, QStringLiteral("HARI"), false, true),
              accepted(QStringLiteral("HARI"), QStringLiteral("HARI")));
    EXPECT_EQ(ValidateSubLedger(c, QStringLiteral("hari prasad "), false, false),
              accepted(QStringLiteral("HARI"), QStringLiteral("Hari Prasad")));
    // Unlike the product's, this message does not name the column searched.
    EXPECT_EQ(ValidateSubLedger(c, QStringLiteral("Hari Prasad"), false, true),
              refused(QStringLiteral("Sub Ledger Does Not Exists.")));
    EXPECT_EQ(ValidateSubLedger(c, QString(), true, true),
              refused(QStringLiteral("Sub Ledger Cannot Left Balnk.")));
}

// The category passed in decides whether a refusal carries a message: with none or OT it does,
// with Customer it comes back empty. The category in the result is the ledger's own, so a call
// with an empty category still returns Customer for Bhandari Stores.
TEST_P(ValidatorsTest, LedgersGiveTheirCategoryAndSpeakOnlyWhenAsked)
{
    const QString blank = QStringLiteral("General Ledger Cannot Left Balnk.");
    const QString notFound = QStringLiteral("General Ledger Does Not Exists.");
    // The filter's parts are, in order, the ledger categories allowed, the group types allowed and
    // one ledger to leave out. An empty part sets no limit.
    const LedgerFilter books { { QStringLiteral("Cash Book"), QStringLiteral("Bank Book") }, {}, {} };
    const LedgerFilter balanceSheet { {}, { QStringLiteral("Assets"), QStringLiteral("Liabilities") }, {} };
    // The ledger left out is named in the column being searched: by description here, but as CASH
    // in the last case, where the search is by short name and the typed "cash" is refused too.
    const LedgerFilter notTheBook { {}, {}, QStringLiteral("Cash in Hand") };
    const struct
    {
        const char *what;
        QString text;
        bool mandatory;
        QString category;
        bool byShortName;
        LedgerFilter filter;
        Validation expected;
    } cases[] = {
        { "blank and mandatory", QString(), true, QString(), false, {}, refused(blank) },
        { "blank with OT", QStringLiteral("  "), true, QStringLiteral("OT"), false, {}, refused(blank) },
        { "blank, silent category", QString(), true, QStringLiteral("Customer"), false, {}, refused({}) },
        { "blank and optional", QStringLiteral(" "), false, QString(), false, {}, accepted({}, {}) },
        { "by description",
          QStringLiteral("Bhandari Stores"),
          true,
          QString(),
          false,
          {},
          accepted(QStringLiteral("CUST"), QStringLiteral("Bhandari Stores"), QStringLiteral("Customer")) },
        { "by short name",
          QStringLiteral("cust"),
          true,
          QString(),
          true,
          {},
          accepted(QStringLiteral("CUST"), QStringLiteral("CUST"), QStringLiteral("Customer")) },
        { "short name where descriptions count",
          QStringLiteral("CUST"),
          true,
          QString(),
          false,
          {},
          refused(notFound) },
        { "unknown with OT",
          QStringLiteral("Nobody"),
          false,
          QStringLiteral("OT"),
          false,
          {},
          refused(notFound) },
        { "unknown, silent category",
          QStringLiteral("Nobody"),
          true,
          QStringLiteral("Customer"),
          false,
          {},
          refused({}) },
        { "a book among the books", QStringLiteral("Cash in Hand"), true, QString(), false, books,
          accepted(QStringLiteral("CASH"), QStringLiteral("Cash in Hand"), QStringLiteral("Cash Book")) },
        { "a book typed in other letters, a blank after it", QStringLiteral("cash in HAND "), true, QString(),
          false, books,
          accepted(QStringLiteral("CASH"), QStringLiteral("Cash in Hand"), QStringLiteral("Cash Book")) },
        { "a party among the books", QStringLiteral("Bhandari Stores"), true, QString(), false, books,
          refused(notFound) },
        { "an income ledger on the balance sheet", QStringLiteral("Sales Account"), true, QString(), false,
          balanceSheet, refused(notFound) },
        { "an asset on the balance sheet", QStringLiteral("Nabil Bank"), true, QString(), false, balanceSheet,
          accepted(QStringLiteral("BANK"), QStringLiteral("Nabil Bank"), QStringLiteral("Bank Book")) },
        { "the voucher's own book", QStringLiteral("Cash in Hand"), true, QString(), false, notTheBook,
          refused(notFound) },
        { "another book", QStringLiteral("Nabil Bank"), true, QString(), false, notTheBook,
          accepted(QStringLiteral("BANK"), QStringLiteral("Nabil Bank"), QStringLiteral("Bank Book")) },
        { "the own book by short name",
          QStringLiteral("cash"),
          true,
          QString(),
          true,
          { {}, {}, QStringLiteral("CASH") },
          refused(notFound) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A ledger that exists but falls outside the filter gets the same answer as an unknown
        // one, so the expected message is the not-found text in both cases.
        EXPECT_EQ(ValidateLedger(*company, c.text, c.mandatory, c.category, c.byShortName, c.filter),
                  c.expected);
    }
}

TEST_P(ValidatorsTest, FiltersNarrowSubGroupsAndBillingTerms)
{
    db::Connection &c = *company;
    const QString noSubGroup = QStringLiteral("Account Sub Group Does Not Exists.");
    // The group is given by its description, while the sub group row stores the group's code:
    // Owners holds CAPITAL and is found under "Capital Account".
    EXPECT_EQ(ValidateAccountSubGroup(c, QStringLiteral("Owners"), false, QStringLiteral("Capital Account")),
              accepted(QStringLiteral("OWNER"), QStringLiteral("Owners")));
    EXPECT_EQ(ValidateAccountSubGroup(c, QStringLiteral("Owners"), false, QStringLiteral("Sundry Debtors")),
              refused(noSubGroup));
    // A group that does not exist leaves no sub group to match; it neither lifts the filter nor
    // gives a message of its own.
    EXPECT_EQ(ValidateAccountSubGroup(c, QStringLiteral("Owners"), false, QStringLiteral("No Such Group")),
              refused(noSubGroup));

    // Category first, then type. VAT was stored with G and B and passes; Discount has G and L, so
    // it fails on the type alone.
    const BillingTermFilter vatTerms { QStringLiteral("G"), QStringLiteral("B") };
    EXPECT_EQ(ValidateSalesBillingTerm(c, QStringLiteral("VAT"), true, vatTerms),
              accepted(QStringLiteral("20"), QStringLiteral("VAT")));
    EXPECT_EQ(ValidateSalesBillingTerm(c, QStringLiteral("Discount"), true, vatTerms),
              refused(QStringLiteral("Sales Billing Term Does Not Exists.")));
    EXPECT_EQ(ValidatePurchaseBillingTerm(c, QStringLiteral("Discount"), true, vatTerms),
              refused(QStringLiteral("Purchase Billing Term Does Not Exists.")));
    // Both stored terms have category G, so X shuts out VAT whatever its type.
    EXPECT_EQ(ValidatePurchaseBillingTerm(c, QStringLiteral("VAT"), true, { QStringLiteral("X"), {} }),
              refused(QStringLiteral("Purchase Billing Term Does Not Exists.")));
}

// Any master that forms name is checked by its row: the column its list is typed by and the
// words of its row; a table that is no such master never reaches the database.
TEST_P(ValidatorsTest, AnyMasterIsCheckedByItsRow)
{
    db::Connection &c = *company;
    EXPECT_EQ(ValidateMaster(c, u"Area", QStringLiteral("kathmandu "), true),
              accepted(QStringLiteral("KTM"), QStringLiteral("Kathmandu")));
    // The table name is matched without regard to letter case, and the currency is searched by its
    // short name; its description is refused just below.
    EXPECT_EQ(ValidateMaster(c, u"CURRENCY", QStringLiteral("USD"), true),
              accepted(QStringLiteral("C1"), QStringLiteral("USD")));
    EXPECT_EQ(ValidateMaster(c, u"Currency", QStringLiteral("US Dollar"), true),
              refused(QStringLiteral("Currency Does Not Exists.")));
    // The general check builds this message from the master's own words, so it differs from the
    // "Unit of Measurement" that ValidateUnit gives for the same blank field.
    EXPECT_EQ(ValidateMaster(c, u"Unit", QString(), true),
              refused(QStringLiteral("Unit Cannot Left Balnk.")));
    EXPECT_EQ(ValidateMaster(c, u"Unit", QStringLiteral("Pcs"), false),
              accepted(QStringLiteral("U1"), QStringLiteral("Pcs")));
    // Two names that are not masters here, a master's name with a statement attached, and an empty
    // name. Each has to throw instead of returning a refusal, which would read as a mistake in the
    // typed text.
    for (QStringView table : { u"Documentnumbering", u"NarrationMaster", u"Area; DROP TABLE Area", u"" }) {
        SCOPED_TRACE(table.toString().toStdString());
        EXPECT_THROW(ValidateMaster(c, table, QStringLiteral("Kathmandu"), true), db::Error);
    }
}

TEST_P(ValidatorsTest, DatabaseFailureIsThrown)
{
    // A database apart from the fixture's company, in which the lookups fail. That failure must
    // reach the caller as db::Error; turned into a refusal, it would tell the user that a record
    // does not exist when it could not be looked up.
    db::Connection &empty = database(QStringLiteral("EMPTY"));
    EXPECT_THROW(ValidateSubLedger(empty, QStringLiteral("HARI"), false, true), db::Error);
    // The field is optional, but with text in it the lookup still runs and so still throws.
    EXPECT_THROW(ValidateLedger(empty, QStringLiteral("CUST"), false, QString(), true), db::Error);
    // An empty optional field needs no statement.
    EXPECT_EQ(ValidateSubLedger(empty, QString(), false, true), accepted({}, {}));
}

} // namespace

// TEST_P only defines the tests; they run once the suite is instantiated, here for each database
// engine. A new test in this fixture needs no further registration.
VANTREL_ON_BOTH_ENGINES(ValidatorsTest);
