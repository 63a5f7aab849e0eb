// The statements behind the master forms: saving by mode against the record that was
// loaded, and what a refused save says.
#include "masters/catalogue.h"
#include "masters/masterrecords.h"
#include "core/catalogue/shortcodes.h"
#include "tests/core/companytest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::masters;

namespace {

Entry named(const QString &description, const QString &shortName = {})
{
    return { description, shortName, {} };
}

class MasterRecords : public test::CompanyTest
{
protected:
    const Master &area = *findMaster(u"FrmArea");

    db::Rows areas() { return company->select(QStringLiteral("SELECT * FROM Area ORDER BY AreaCode")); }
};

TEST_P(MasterRecords, EditAndDeleteAddressTheLoadedCode)
{
    // Names are written without the blanks after them and found so; an apostrophe is data.
    ASSERT_TRUE(saveRecord(*company, area, Mode::New, {},
                           named(QStringLiteral("Ram's Chowk  "), QStringLiteral("RC ")), figureFormats(session()))
                    .saved());
    db::Rows rows = areas();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(u"AreaCode"), QStringLiteral("RC"));
    EXPECT_EQ(rows.first().text(u"AreaDesc"), QStringLiteral("Ram's Chowk"));
    EXPECT_EQ(findRecords(*company, area, QStringLiteral("RAM'S CHOWK ")).size(), 1);

    // EDIT writes a changed short name into the loaded record, whose code stays.
    ASSERT_TRUE(saveRecord(*company, area, Mode::Edit, QStringLiteral("RC"),
                           named(QStringLiteral("Ram Chowk"), QStringLiteral("RAM")), figureFormats(session()))
                    .saved());
    rows = areas();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(u"AreaCode"), QStringLiteral("RC"));
    EXPECT_EQ(rows.first().text(u"AreaShortName"), QStringLiteral("RAM"));
    EXPECT_EQ(rows.first().text(u"AreaDesc"), QStringLiteral("Ram Chowk"));
    EXPECT_FALSE(shortNameHeldByAnother(*company, area, QStringLiteral("ram"), QStringLiteral("RC")))
        << "the record's own short name";
    EXPECT_TRUE(shortNameHeldByAnother(*company, area, QStringLiteral("ram"), QStringLiteral("RAM")));

    // A record that is gone is not saved into: no row touched is no success.
    for (const Mode mode : { Mode::Edit, Mode::Delete }) {
        const SaveResult result = saveRecord(*company, area, mode, QStringLiteral("RAM"),
                                             named(QStringLiteral("Ram Chowk"), QStringLiteral("RAM")), figureFormats(session()));
        EXPECT_EQ(result.outcome, Outcome::NoRecord);
        EXPECT_EQ(result.message, QStringLiteral("Area Does Not Exists."));
        EXPECT_NE(result.status, SaveOutcome::Failed);
    }
    EXPECT_EQ(areas().size(), 1);

    // DELETE goes by the loaded code whatever the short-name box holds.
    EXPECT_TRUE(
        saveRecord(*company, area, Mode::Delete, QStringLiteral("RC"), named({}, QStringLiteral("XYZ")), figureFormats(session()))
            .saved());
    EXPECT_TRUE(areas().isEmpty());
}

TEST_P(MasterRecords, RefusedSavesSayWhy)
{
    ASSERT_TRUE(saveRecord(*company, area, Mode::New, {}, named(QStringLiteral("North"), QStringLiteral("N")), figureFormats(session()))
                    .saved());
    company->execute(
        QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                       "AreaCode) VALUES ('L1', 'Ram Traders', 'L1', 'Customer', 'DEBTORS', 'N')"));
    const Master &unit = *findMaster(u"FrmUnit");
    ASSERT_TRUE(
        saveRecord(*company, unit, Mode::New, {}, named(QStringLiteral("Kilogram"), QStringLiteral("KG")), figureFormats(session()))
            .saved());
    addProduct(QStringLiteral("P1"), QStringLiteral("Pen"));
    company->execute(QStringLiteral("UPDATE Product SET AltUnitCode = 'KG'"));
    const Master &narration = *findMaster(u"FrmNarrationMaster");
    ASSERT_TRUE(
        saveRecord(*company, narration, Mode::New, {}, named(QStringLiteral("Paid in cash")), figureFormats(session())).saved());
    // A master that tells a duplicate code apart from a record in use, and a record whose
    // short name is no longer its code.
    Master telling = area;
    company->execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES ('C1', "
                                    "'Centre', 'CEN')"));
    telling.messages.codeExists = QStringLiteral("Area Code Already Exists.");

    const struct
    {
        const char *what;
        const Master &master;
        Mode mode;
        QString loaded;
        Entry entry;
        Outcome outcome;
        QString message;
    } cases[] = {
        { "a duplicate code",
          area,
          Mode::New,
          {},
          named(QStringLiteral("Northern"), QStringLiteral("n")),
          Outcome::InUse,
          QStringLiteral("Area Already In Used.") },
        { "an area in use",
          area,
          Mode::Delete,
          QStringLiteral("N"),
          {},
          Outcome::InUse,
          QStringLiteral("Area Already In Used.") },
        { "a unit in use as alternate unit",
          unit,
          Mode::Delete,
          QStringLiteral("KG"),
          {},
          Outcome::InUse,
          QStringLiteral("Unit Of Measurement Already In Used.") },
        { "a duplicate code told apart",
          telling,
          Mode::New,
          {},
          named(QStringLiteral("Central"), QStringLiteral("C1")),
          Outcome::CodeExists,
          QStringLiteral("Area Code Already Exists.") },
        { "a duplicate description, not a code",
          telling,
          Mode::New,
          {},
          named(QStringLiteral("north"), QStringLiteral("NN")),
          Outcome::InUse,
          QStringLiteral("Area Already In Used.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SaveResult result = saveRecord(*company, c.master, c.mode, c.loaded, c.entry, figureFormats(session()));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message, c.message);
    }
    EXPECT_EQ(areas().size(), 2);

    // A narration has no "in use" message: the server's own text is shown as an error.
    const SaveResult duplicate
        = saveRecord(*company, narration, Mode::New, {}, named(QStringLiteral("PAID IN CASH")), figureFormats(session()));
    EXPECT_EQ(duplicate.outcome, Outcome::Failed);
    EXPECT_EQ(duplicate.status, SaveOutcome::Failed);
    EXPECT_FALSE(duplicate.message.isEmpty());
}

} // namespace

TEST_P(MasterRecords, AGeneratedShortNameAnotherDeskTookIsGeneratedAgain)
{
    // This desk proposed a short name for its new area; another desk saves first with it.
    Entry north = named(QStringLiteral("North Hills"),
                        GenerateShortCode(*company, area.table, area.shortNameColumn, QStringLiteral("North Hills")));
    ASSERT_EQ(north.shortName, QStringLiteral("N000000001"));
    const std::unique_ptr<db::Connection> otherDesk = server().open(QStringLiteral("AB001"));
    ASSERT_TRUE(saveRecord(*otherDesk, area, Mode::New, {}, named(QStringLiteral("Nepalgunj"), north.shortName), figureFormats(session()))
                    .saved());

    const SaveResult saved = saveWithGeneratedShortName(*company, area, north, figureFormats(session()));
    EXPECT_TRUE(saved.saved()) << saved.message.toStdString();
    EXPECT_EQ(north.shortName, QStringLiteral("N000000002"));
    EXPECT_EQ(findRecords(*company, area, QStringLiteral("North Hills")).first().text(u"AreaCode"),
              QStringLiteral("N000000002"));

    // A refusal that is not about the short name is given back as it is.
    Entry again = named(QStringLiteral("Nepalgunj"),
                        GenerateShortCode(*company, area.table, area.shortNameColumn, QStringLiteral("Nepalgunj")));
    const QString proposed = again.shortName;
    const SaveResult refused = saveWithGeneratedShortName(*company, area, again, figureFormats(session()));
    EXPECT_EQ(refused.outcome, Outcome::InUse);
    EXPECT_EQ(again.shortName, proposed);
    EXPECT_EQ(areas().size(), 2);
}

VANTREL_ON_BOTH_ENGINES(MasterRecords);
