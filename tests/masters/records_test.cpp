// The statements behind the master forms: saving by mode against the record that was
// loaded, and what a refused save says.
#include "core/catalogue/shortcodes.h"
#include "masters/catalogue.h"
#include "masters/masterrecords.h"
#include "tests/core/companytest.h"
#include "tests/support/stalecases.h"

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
    ASSERT_TRUE(
        saveRecord(*company, area, Mode::Edit, loadRecord(*company, area, QStringLiteral("RC")).loaded,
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

    // A record that is gone is not saved into: it was deleted since it was loaded.
    for (const Mode mode : { Mode::Edit, Mode::Delete }) {
        const SaveResult result = saveRecord(
            *company, area, mode, Loaded { QStringLiteral("RAM"), QStringLiteral("Ram Chowk"), {} },
            named(QStringLiteral("Ram Chowk"), QStringLiteral("RAM")), figureFormats(session()));
        EXPECT_EQ(result.outcome, Outcome::Stale);
        EXPECT_TRUE(
            result.message.startsWith(QStringLiteral("Area Ram Chowk was deleted after it was opened here")));
        EXPECT_EQ(result.status, SaveOutcome::Refused);
    }
    EXPECT_EQ(areas().size(), 1);

    // DELETE goes by the loaded code whatever the short-name box holds.
    EXPECT_TRUE(saveRecord(*company, area, Mode::Delete,
                           loadRecord(*company, area, QStringLiteral("RC")).loaded,
                           named({}, QStringLiteral("XYZ")), figureFormats(session()))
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
        const Loaded loaded
            = c.mode == Mode::New ? Loaded {} : loadRecord(*company, c.master, c.loaded).loaded;
        const SaveResult result
            = saveRecord(*company, c.master, c.mode, loaded, c.entry, figureFormats(session()));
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

namespace {

// The godown as one desk loads it: the record its save addresses and the boxes it shows.
struct LoadedGodown
{
    Loaded loaded;
    Entry entry;
};

} // namespace

// Two desks on one company: each loads the godown, and the other desk saves it first (a
// field, a rename of its description or short name), deletes it, or deletes it and saves
// a new one under its code. This desk's save, still holding what it loaded, writes nothing
// and says why; what is stored is the other desk's. Loaded again, the record is this
// desk's to save.
TEST_P(MasterRecords, ASaveOverAnotherDesksChangeOrDeleteIsRefused)
{
    const Master &godown = *findMaster(u"FrmGodown");
    const FigureFormats formats = figureFormats(session());
    const std::unique_ptr<db::Connection> otherDesk = server().open(QStringLiteral("AB001"));
    enum Field { City, Address, Phone };
    const auto load = [&](db::Connection &desk) {
        const LoadedRecord read = loadRecord(desk, godown, QStringLiteral("MS"));
        return LoadedGodown { read.loaded,
                              read.rows.isEmpty() ? Entry {}
                                                  : shownRecord(godown, read.rows.first(), formats).entry };
    };
    const auto save = [&](db::Connection &desk, Mode mode, const LoadedGodown &g) {
        return saveRecord(desk, godown, mode, g.loaded, g.entry, formats);
    };
    const auto stored = [&] {
        const db::Rows rows = company->select(QStringLiteral(
            "SELECT GodownDesc, GodownShortName, City, TelNo FROM Godown WHERE GodownCode = 'MS'"));
        return rows.isEmpty() ? QStringLiteral("(none)")
                              : QStringList { rows.first().text(0), rows.first().text(1),
                                              rows.first().text(2), rows.first().text(3) }
                                    .join(u'/');
    };
    const Entry made { QStringLiteral("Main Store"),
                       QStringLiteral("MS"),
                       { QString(), QString(), QString(), {}, {} } };
    enum class First { SetsCity, RenamesDescription, RenamesShortName, Deletes, DeletesAndMakesAgain };
    const struct
    {
        const char *name;
        First first;
        Mode mine;
        const char *happened;
        const char *storedAfter;
    } cases[] = {
        { "edit after an edit", First::SetsCity, Mode::Edit, "changed", "Main Store/MS/Kathmandu/" },
        { "edit after a rename", First::RenamesDescription, Mode::Edit, "changed", "Central Store/MS//" },
        { "edit after a new short name", First::RenamesShortName, Mode::Edit, "changed", "Main Store/MN//" },
        { "edit after a delete", First::Deletes, Mode::Edit, "deleted", "(none)" },
        { "edit after a delete and a new godown", First::DeletesAndMakesAgain, Mode::Edit, "changed",
          "Main Store/MS/Pokhara/" },
        { "delete after an edit", First::SetsCity, Mode::Delete, "changed", "Main Store/MS/Kathmandu/" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(saveRecord(*company, godown, Mode::New, {}, made, formats).saved());
        LoadedGodown mine = load(*company);
        LoadedGodown theirs = load(*otherDesk);
        switch (c.first) {
        case First::SetsCity:
            theirs.entry.fields[City] = QStringLiteral("Kathmandu");
            break;
        case First::RenamesDescription:
            theirs.entry.description = QStringLiteral("Central Store");
            break;
        case First::RenamesShortName:
            theirs.entry.shortName = QStringLiteral("MN");
            break;
        case First::Deletes:
        case First::DeletesAndMakesAgain:
            break;
        }
        const bool deletes = c.first == First::Deletes || c.first == First::DeletesAndMakesAgain;
        ASSERT_TRUE(save(*otherDesk, deletes ? Mode::Delete : Mode::Edit, theirs).saved());
        if (c.first == First::DeletesAndMakesAgain) {
            Entry again = made;
            again.fields[City] = QStringLiteral("Pokhara");
            ASSERT_TRUE(saveRecord(*otherDesk, godown, Mode::New, {}, again, formats).saved());
        }

        mine.entry.fields[Phone] = QStringLiteral("061-520000");
        const SaveResult result = save(*company, c.mine, mine);
        EXPECT_EQ(result.outcome, Outcome::Stale);
        EXPECT_EQ(result.message, test::staleWords(QStringLiteral("Godown Main Store"), c.happened, c.mine));
        EXPECT_EQ(stored(), QLatin1String(c.storedAfter));

        // Loaded again, the stored godown is this desk's to change, the other desk's change kept.
        if (!deletes || c.first == First::DeletesAndMakesAgain) {
            LoadedGodown fresh = load(*company);
            fresh.entry.fields[Phone] = QStringLiteral("061-520000");
            EXPECT_TRUE(save(*company, c.mine, fresh).saved());
            if (c.mine == Mode::Edit) {
                EXPECT_EQ(stored(), QLatin1String(c.storedAfter) + QStringLiteral("061-520000"));
                ASSERT_TRUE(save(*company, Mode::Delete, load(*company)).saved());
            }
        }
        ASSERT_EQ(stored(), QStringLiteral("(none)"));
    }
}

// A master keyed by its text carries its stamp under its text: renamed on another desk, the
// record this desk loaded is gone under its old text; renamed here, it saves again under
// the new one.
TEST_P(MasterRecords, ARenameOfATextKeyMovesTheRecordItsStampNames)
{
    const Master &narration = *findMaster(u"FrmNarrationMaster");
    const FigureFormats formats = figureFormats(session());
    const std::unique_ptr<db::Connection> otherDesk = server().open(QStringLiteral("AB001"));
    ASSERT_TRUE(saveRecord(*company, narration, Mode::New, {}, named(QStringLiteral("Paid in cash")), formats)
                    .saved());
    const Loaded mine = loadRecord(*company, narration, QStringLiteral("Paid in cash")).loaded;
    const Loaded theirs = loadRecord(*otherDesk, narration, QStringLiteral("Paid in cash")).loaded;
    ASSERT_TRUE(
        saveRecord(*otherDesk, narration, Mode::Edit, theirs, named(QStringLiteral("Paid by cash")), formats)
            .saved());

    const SaveResult refused
        = saveRecord(*company, narration, Mode::Edit, mine, named(QStringLiteral("Paid in full")), formats);
    EXPECT_EQ(refused.outcome, Outcome::Stale);
    EXPECT_TRUE(refused.message.startsWith(
        QStringLiteral("Narration Paid in cash was deleted after it was opened here")));

    // The other desk's own record, loaded by its new text, is saved and renamed again here;
    // the other desk then holds a stale copy of it.
    const Loaded renamed = loadRecord(*otherDesk, narration, QStringLiteral("Paid by cash")).loaded;
    const Loaded again = loadRecord(*company, narration, QStringLiteral("Paid by cash")).loaded;
    ASSERT_TRUE(
        saveRecord(*company, narration, Mode::Edit, again, named(QStringLiteral("Paid in full")), formats)
            .saved());
    const Loaded full = loadRecord(*otherDesk, narration, QStringLiteral("Paid in full")).loaded;
    EXPECT_FALSE(full.stamp.isEmpty()) << "the stamp went with the text";
    EXPECT_EQ(saveRecord(*otherDesk, narration, Mode::Delete, renamed, {}, formats).outcome, Outcome::Stale);
    EXPECT_TRUE(saveRecord(*otherDesk, narration, Mode::Delete, full, {}, formats).saved());
    EXPECT_TRUE(company->select(QStringLiteral("SELECT * FROM NarrationMaster")).isEmpty());
}

VANTREL_ON_BOTH_ENGINES(MasterRecords);
