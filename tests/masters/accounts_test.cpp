// The chart of accounts, currencies and classes as the master form saves them, without a
// window: the ledger's category rule and narrowed group list, what a ledger stores and
// shows, the currency's rate, and the class code kept apart by segment.
#include "masters/accountmasters.h"
#include "masters/catalogue.h"
#include "masters/masterrecords.h"
#include "tests/core/companytest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::masters;

namespace {

// Scans the fields in order and gives the position of the first one with this control name. The
// position serves twice: fieldOf uses it to reach the field itself, and the tests use it to read a
// shown entry, whose fields list follows the order of master.fields and carries no names.
qsizetype indexOf(const Master &master, const char *control)
{
    for (qsizetype i = 0; i < master.fields.size(); ++i) {
        if (master.fields.at(i).control == QLatin1String(control))
            return i;
    }
    // An unknown control name ends the test with that name as the message. Returning -1 instead
    // would send fieldOf to at() with an index out of range.
    throw std::logic_error(control);
}

// The reference points into the master's own list, so the master has to outlive it and its fields
// must not change meanwhile.
const Field &fieldOf(const Master &master, const char *control)
{
    return master.fields.at(indexOf(master, control));
}

// Every field of a master by column: empty text, a choice's first entry.
Entry entryOf(const Master &master, const QString &description, const QString &shortName,
              const QHash<QString, QString> &given)
{
    // Description and short name stand apart from the list; only the further fields go into it,
    // one value for each field of the master and in the master's order.
    Entry entry { description, shortName, {} };
    for (const Field &field : master.fields) {
        // A column missing from given yields an empty string here, which is what a text box left
        // blank holds. Only the master's own columns are looked up, so a misspelled key in given
        // is passed over without any error.
        QString value = given.value(QString(field.column));
        // The test is contains, not an empty value, so a caller can still give a choice field an
        // empty text on purpose and have it kept.
        if (!given.contains(QString(field.column)) && field.kind == FieldKind::Choice && !field.choices.isEmpty())
            value = field.choices.first().stored;
        if (!given.contains(QString(field.column)) && field.kind == FieldKind::Check)
            value = QStringLiteral("0");
        entry.fields << value;
    }
    return entry;
}

// Asks the rule directly, with the values it would read from the form, so neither a window nor a
// company is needed. The key is the column name and must be spelled Catagory, as the rule knows
// it.
TEST(LedgerMaster, TheCategoryOpensThePartyFields)
{
    const Master ledger = generalLedgerMaster();
    const struct
    {
        const char *category;
        bool party;
    } cases[] = { { "Customer", true }, { "Vendor", true },     { "Customer/Vendor", true },
                  { "Others", false },  { "Cash Book", false }, { "Bank Book", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        const QHash<QString, bool> open
            = ledger.openRule(QString(), { { QStringLiteral("Catagory"), QString::fromLatin1(c.category) } });
        for (const char *control :
             { "TxtArea", "TxtAgent", "CboCrWarning", "TxtCrLimite", "txtCrDay", "TxtInterestRate", "ChkDocAdj" }) {
            // Checked before the value, because QHash::value gives false for a missing key: under
            // "Others" a control the rule had left out would otherwise pass as closed.
            ASSERT_TRUE(open.contains(QString::fromLatin1(control))) << control;
            EXPECT_EQ(open.value(QString::fromLatin1(control)), c.party) << control;
        }
        // A click in another list leaves the party fields alone.
        EXPECT_TRUE(ledger.openRule(QStringLiteral("CboCrWarning"), {}).isEmpty());
    }
    // The party fields are opened by the category only; the account type never.
    for (const char *control : { "TxtArea", "CboCrWarning", "TxtCrLimite", "ChkDocAdj", "TxtAcType" })
        EXPECT_FALSE(fieldOf(ledger, control).opensWithFields) << control;
}

TEST(LedgerMaster, TheGroupListIsNarrowedForAllButOthers)
{
    const Master ledger = generalLedgerMaster();
    // Bound to the lookup inside the local master, which therefore has to stay alive for the whole
    // test.
    const Lookup &group = *fieldOf(ledger, "TxtAcGrp").lookup;
    for (const char *category : { "Customer", "Vendor", "Customer/Vendor", "Cash Book", "Bank Book" }) {
        const pick::Query query = group.query({ { QStringLiteral("Catagory"), QString::fromLatin1(category) } });
        // Compares the SQL as text, so the order of the groups, the spacing and the empty name at
        // the end of the list all count.
        EXPECT_TRUE(query.sql.contains(QStringLiteral("PrimaryGrp IN ('Assets', 'Liabilities', 'Cash Book', '')")))
            << category;
    }
    // An empty query means that the lookup is not narrowed at all, not that it finds nothing.
    EXPECT_TRUE(group.query({ { QStringLiteral("Catagory"), QStringLiteral("Others") } }).isEmpty())
        << "the default list of every group";
}

class AccountMasters : public test::CompanyTest
{
protected:
    // Bound while the fixture is constructed, before SetUp runs, so the search in the catalogue
    // must not depend on an open company.
    const Master &ledger = *findMaster(u"FrmGeneralLedger");

    // Reads through the master's own select clause, since shownRecord needs the names of the
    // linked records; a plain SELECT on GeneralLedger, as used to check what was stored, gives
    // their codes.
    db::Rows ledgerRows(const QString &code)
    {
        return company->select(ledger.selectClause() + QStringLiteral(" WHERE GeneralLedger.GlCode = ?"), { code });
    }
};

TEST_P(AccountMasters, ALedgerIsStoredAndShownAsTyped)
{
    // The linked rows must be there before the save, because the entry names them by description
    // and the save has to turn "Kathmandu" into KTM and "Local Debtors" into LOCAL. The group
    // "Sundry Debtors" is not added here: the test relies on the fixture's company already having
    // it under DEBTORS.
    company->execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('KTM', "
                                    "'Kathmandu', 'KTM')"));
    company->execute(QStringLiteral("INSERT INTO AccountSubGroup (SGrpCode, SGrpDesc, SGrpShortName, GrpCode) "
                                    "VALUES ('LOCAL', 'Local Debtors', 'LOCAL', 'DEBTORS')"));
    const Entry typed = entryOf(ledger, QStringLiteral("Ram Traders"), QStringLiteral("RAM"),
                                { { QStringLiteral("Catagory"), QStringLiteral("Vendor") },
                                  { QStringLiteral("GrpCode"), QStringLiteral("Sundry Debtors") },
                                  { QStringLiteral("SGrpCode"), QStringLiteral("Local Debtors") },
                                  { QStringLiteral("AreaCode"), QStringLiteral("Kathmandu") },
                                  { QStringLiteral("CreditType"), QStringLiteral("B") },
                                  { QStringLiteral("CreditLimite"), QStringLiteral("1500") },
                                  { QStringLiteral("DocumentAdj"), QStringLiteral("1") },
                                  { QStringLiteral("PanNo"), QStringLiteral("301234567") },
                                  { QStringLiteral("PrimaryGrp"), QStringLiteral("Assets") } });
    // A new record has nothing loaded, hence the empty argument. No code is given either: the
    // short name RAM becomes GlCode, which is how the row is found again below.
    ASSERT_TRUE(saveRecord(*company, ledger, Mode::New, {}, typed, figureFormats(session())).saved());
    db::Rows rows = company->select(QStringLiteral("SELECT * FROM GeneralLedger WHERE GlCode = 'RAM'"));
    ASSERT_EQ(rows.size(), 1);
    const db::Rows::Row stored = rows.first();
    EXPECT_EQ(stored.text(u"GrpCode"), QStringLiteral("DEBTORS"));
    EXPECT_EQ(stored.text(u"SGrpCode"), QStringLiteral("LOCAL"));
    EXPECT_EQ(stored.text(u"AreaCode"), QStringLiteral("KTM"));
    // A link left empty is stored as Null, whereas an empty number box such as CreditDay is stored
    // as 0.
    EXPECT_TRUE(stored.isNull(u"AgentCode"));
    EXPECT_TRUE(stored.isNull(u"GlCurrCode"));
    EXPECT_EQ(stored.text(u"CreditType"), QStringLiteral("B"));
    EXPECT_EQ(stored.amount(u"CreditLimite"), Amount::fromInt(1500));
    EXPECT_EQ(stored.integer(u"CreditDay"), 0) << "an empty box is 0";
    EXPECT_TRUE(stored.amount(u"InterestRate").isZero());
    EXPECT_EQ(stored.text(u"DocumentAdj"), QStringLiteral("1"));
    EXPECT_EQ(stored.text(u"SubLedger"), QStringLiteral("0"));

    // Shown again: names of the linked records, the amount format, the group's primary group.
    rows = ledgerRows(QStringLiteral("RAM"));
    ASSERT_EQ(rows.size(), 1);
    const Shown shown = shownRecord(ledger, rows.first(), figureFormats(session()));
    // Reads a shown value by control name. QStringList::value gives an empty string when the list
    // is too short, so a missing field shows up as a failed comparison.
    const auto value = [&](const char *control) {
        return shown.entry.fields.value(indexOf(ledger, control));
    };
    EXPECT_EQ(value("TxtAcGrp"), QStringLiteral("Sundry Debtors"));
    EXPECT_EQ(value("TxtAcSubGrp"), QStringLiteral("Local Debtors"));
    EXPECT_EQ(value("TxtArea"), QStringLiteral("Kathmandu"));
    EXPECT_EQ(value("TxtAcType"), QStringLiteral("Assets"));
    EXPECT_EQ(value("TxtCrLimite"), QStringLiteral("1500.00"));
    EXPECT_EQ(value("CboCrWarning"), QStringLiteral("B"));
}

// The warning type: the four letters show as their entries; anything else, or none, as
// "Default System", saved back as "D".
TEST_P(AccountMasters, TheCreditTypeMapsToItsEntry)
{
    const struct
    {
        QVariant stored;
        const char *shown;
    } cases[] = { { QStringLiteral("B"), "B" }, { QStringLiteral("W"), "W" }, { QStringLiteral("N"), "N" },
                  { QStringLiteral("D"), "D" }, { QStringLiteral("X"), "D" }, { QVariant(), "D" } };
    // The rows of earlier cases stay in the table, so each case takes a code of its own, L1 to L6,
    // used for the description and short name as well.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        const QString code = QStringLiteral("L%1").arg(++n);
        company->execute(QStringLiteral("INSERT INTO GeneralLedger (GlCode, GlDesc, GlShortName, Catagory, GrpCode, "
                                        "CreditType) VALUES (?, ?, ?, 'Customer', 'DEBTORS', ?)"),
                         { code, code, code, c.stored });
        const Shown shown = shownRecord(ledger, ledgerRows(code).first(), figureFormats(session()));
        const QString letter = shown.entry.fields.value(indexOf(ledger, "CboCrWarning"));
        EXPECT_EQ(letter, QString::fromLatin1(c.shown));
        // Saves exactly what was shown, with no change by the user. A stored X or Null is shown as
        // D, so merely editing and saving the ledger rewrites the column to D.
        ASSERT_TRUE(saveRecord(*company, ledger, Mode::Edit, loadRecord(*company, ledger, code).loaded,
                               shown.entry, figureFormats(session()))
                        .saved());
        EXPECT_EQ(company->scalar(QStringLiteral("SELECT CreditType FROM GeneralLedger WHERE GlCode = ?"), { code })
                      .toString(),
                  QString::fromLatin1(c.shown));
    }
}

TEST_P(AccountMasters, ADuplicateShortNameIsToldApartFromALedgerInUse)
{
    const Entry typed = entryOf(ledger, QStringLiteral("Sita Stores"), QStringLiteral("DEBTORS"),
                                { { QStringLiteral("GrpCode"), QStringLiteral("Sundry Debtors") } });
    // The stored ledger has another description than the one typed, "Old Sita" against "Sita
    // Stores", so the clash can only come from SITA.
    addLedger({ .code = QStringLiteral("SITA"), .desc = QStringLiteral("Old Sita") });
    Entry again = typed;
    again.shortName = QStringLiteral("SITA");
    const SaveResult result = saveRecord(*company, ledger, Mode::New, {}, again, figureFormats(session()));
    EXPECT_EQ(result.message, QStringLiteral("General Ledger Short Name Already Exists."));
    // The posting is what makes the ledger one in use; the delete that follows must then be
    // refused with a different message from the duplicate's.
    post(QStringLiteral("JV"), QStringLiteral("1"), QStringLiteral("SITA"), 10, 0);
    EXPECT_EQ((saveRecord(*company, ledger, Mode::Delete,
                          loadRecord(*company, ledger, QStringLiteral("SITA")).loaded, again,
                          figureFormats(session())))
                  .message,
              QStringLiteral("General Ledger Already In Used."));
}

TEST_P(AccountMasters, ASubLedgerMayGoWithoutALedger)
{
    const Master &sub = *findMaster(u"FrmSubLedger");
    addLedger({ .code = QStringLiteral("STAFF"), .desc = QStringLiteral("Staff Advance") });
    ASSERT_TRUE(saveRecord(*company, sub, Mode::New, {},
                           entryOf(sub, QStringLiteral("Hari"), QStringLiteral("HARI"), {}), figureFormats(session()))
                    .saved());
    ASSERT_TRUE(saveRecord(*company, sub, Mode::New, {},
                           entryOf(sub, QStringLiteral("Gita"), QStringLiteral("GITA"),
                                   { { QStringLiteral("GLCode"), QStringLiteral("Staff Advance") },
                                     { QStringLiteral("Fax"), QStringLiteral("01-4") },
                                     { QStringLiteral("Mobile"), QStringLiteral("98") } }), figureFormats(session()))
                    .saved());
    // The order by code puts GITA before HARI although Hari was saved first: rows[0] is the one
    // with a ledger, rows[1] the one without.
    const db::Rows rows
        = company->select(QStringLiteral("SELECT SlCode, GLCode, Fax, Mobile FROM SubLedger ORDER BY SlCode"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text(1), QStringLiteral("STAFF"));
    // Joining the two texts checks both columns at once; had they been swapped, the result would
    // be "9801-4".
    EXPECT_EQ(rows[0].text(2) + rows[0].text(3), QStringLiteral("01-498"));
    EXPECT_TRUE(rows[1].isNull(1)) << "no ledger is Null";
    // Edited and saved again without one.
    const db::Rows hari = findRecords(*company, sub, QStringLiteral("Hari"));
    // The shown entry goes back unchanged, so a ledger that was Null has to survive the way
    // through the box and be Null again.
    ASSERT_TRUE(
        saveRecord(*company, sub, Mode::Edit, loadRecord(*company, sub, QStringLiteral("HARI")).loaded,
                   shownRecord(sub, hari.first(), figureFormats(session())).entry, figureFormats(session()))
            .saved());
    EXPECT_TRUE(company->select(QStringLiteral("SELECT GLCode FROM SubLedger WHERE SlCode = 'HARI'")).first().isNull(0));
}

TEST_P(AccountMasters, ACurrencyRateIsStoredInTheAmountFormat)
{
    const Master &currency = *findMaster(u"FrmCurrency");
    EXPECT_EQ(currency.codeLength, 5);
    // Two decimals are kept, and the third digit, 6, rounds 132.456 up to 132.46. The save below
    // has to store this rounded figure, not the one typed.
    EXPECT_EQ(amountText(QStringLiteral("132.456"), figureFormats(session())), QStringLiteral("132.46"));
    ASSERT_TRUE(saveRecord(*company, currency, Mode::New, {},
                           entryOf(currency, QStringLiteral("US Dollar"), QStringLiteral("USD"),
                                   { { QStringLiteral("CurrRate"), QStringLiteral("132.456") },
                                     { QStringLiteral("CurrUnit"), QStringLiteral("Cent") } }), figureFormats(session()))
                    .saved());
    const db::Rows rows = findRecords(*company, currency, QStringLiteral("USD"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().amount(u"CurrRate"), *Amount::parse(u"132.46"));
    EXPECT_EQ(rows.first().text(u"CurrShortName"), QStringLiteral("USD"));
    // Compares the whole list, so it also fixes that the currency has just these two further
    // fields, the rate before the unit.
    EXPECT_EQ(shownRecord(currency, rows.first(), figureFormats(session())).entry.fields, QStringList({ QStringLiteral("132.46"),
                                                                                 QStringLiteral("Cent") }));
    // The same code again is told as a duplicate code; a currency with rates is in use.
    const SaveResult again = saveRecord(*company, currency, Mode::New, {},
                                        entryOf(currency, QStringLiteral("Dollar"), QStringLiteral("USD"), {}), figureFormats(session()));
    EXPECT_EQ(again.message, QStringLiteral("Currency Code Already Exists."));
    company->execute(QStringLiteral("INSERT INTO CurrencyRate (CurrCode, FxDate, FxMiti, LocalRate) VALUES "
                                    "('USD', ?, '', 1)"),
                     { QDate(2024, 1, 5) });
    EXPECT_EQ((saveRecord(*company, currency, Mode::Delete,
                          loadRecord(*company, currency, QStringLiteral("USD")).loaded,
                          entryOf(currency, QString(), QStringLiteral("USD"), {}), figureFormats(session())))
                  .message,
              QStringLiteral("Currency Already In Used."));
}

// A class is found, and its description checked, within its segment; its code is unique
// across all segments.
TEST_P(AccountMasters, AClassCodeServesOneSegment)
{
    company->execute(QStringLiteral("INSERT INTO ClassSetup (Segment, ClassSegDesc, Lenght) VALUES (1, 'Region', 3)"));
    company->execute(QStringLiteral("INSERT INTO ClassSetup (Segment, ClassSegDesc, Lenght) VALUES (2, 'Dept', 3)"));
    const QList<Choice> segments = classSegmentChoices(*company);
    ASSERT_EQ(segments.size(), 2);
    // Shown and stored text joined: the second segment reads "II" in the list and is stored as 2.
    EXPECT_EQ(segments.at(1).shown + segments.at(1).stored, QStringLiteral("II2"));

    const Master &cls = *findMaster(u"FrmClass");
    // These values serve both as the fields given to entryOf and as the scope in which findRecords
    // and descriptionHeldByAnother look.
    const Values first { { QStringLiteral("Segment"), QStringLiteral("1") } };
    const Values second { { QStringLiteral("Segment"), QStringLiteral("2") } };
    ASSERT_TRUE(saveRecord(*company, cls, Mode::New, {},
                           entryOf(cls, QStringLiteral("Kathmandu"), QStringLiteral("KTM"), first), figureFormats(session()))
                    .saved());
    EXPECT_EQ(findRecords(*company, cls, QStringLiteral("KTM"), first).size(), 1);
    EXPECT_TRUE(findRecords(*company, cls, QStringLiteral("KTM"), second).isEmpty())
        << "the box's check looks within the chosen segment only";
    // The code X stands for the record being typed. The description belongs to KTM, so in segment
    // 1 another record holds it, and in segment 2 nobody does.
    EXPECT_TRUE(descriptionHeldByAnother(*company, cls, QStringLiteral("Kathmandu"), QStringLiteral("X"), first));
    EXPECT_FALSE(descriptionHeldByAnother(*company, cls, QStringLiteral("Kathmandu"), QStringLiteral("X"), second));

    // Segment and description both differ from the stored class, which leaves the code KTM as the
    // only ground for refusal.
    const SaveResult again = saveRecord(*company, cls, Mode::New, {},
                                        entryOf(cls, QStringLiteral("Kathmandu Office"), QStringLiteral("KTM"), second), figureFormats(session()));
    EXPECT_EQ(again.outcome, Outcome::CodeExists);
    EXPECT_EQ(again.message, QStringLiteral("Class Code Already Exists."));
}

// A TEST_P body runs only once its fixture is instantiated, which is done here; the two
// LedgerMaster tests are plain TESTs and do not depend on it.
VANTREL_ON_BOTH_ENGINES(AccountMasters);

} // namespace
