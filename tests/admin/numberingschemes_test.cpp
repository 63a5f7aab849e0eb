#include "admin/numberingschemes.h"
#include "core/numbering/numbering.h"
#include "tests/admin/admintest.h"
#include "tests/support/stalecases.h"

using namespace vantrel;
using namespace vantrel::admin;
using namespace Qt::StringLiterals;

namespace {

// The rules of a scheme: room for digits beside prefix and suffix within the number
// column, a start not above the end, a current number within its range (the limits
// included) or 0 (none taken yet), and numbers padded with zeros to their places, never cut.
TEST(NumberingRules, LengthRangeAndPadding)
{
    const struct
    {
        int length;
        const char *prefix;
        const char *suffix;
        bool accepted;
    } lengths[] = {
        { 3, "SB-", "", false },   { 4, "SB-", "", true }, { 6, "SB-", "/81", false },
        { 7, "SB-", "/81", true }, { 0, "", "", false },   { 15, "SB-", "", true },
        { 16, "SB-", "", false },
    };
    for (const auto &c : lengths) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(
            lengthRefusal(c.length, QString::fromLatin1(c.prefix), QString::fromLatin1(c.suffix)).isEmpty(),
            c.accepted);
    }
    EXPECT_EQ(lengthRefusal(3, u"SB-"_s, {}),
              u"Document Numbering Length Cannot be Less Than Equal to Total Prefix and Suffix Length."_s);

    // The range rule of a save, and the current number's own rule when its box is left: a
    // start above the end is said in words of its own, a current number outside the range
    // in the current number's.
    const QString none;
    const QString startAboveEnd = u"Document Numbering Start Number Cannot be More Than End Number."_s;
    const QString outside
        = u"Document Numbering Current Number Must be Between Start Number and End Number."_s;
    const struct
    {
        qint64 current;
        qint64 start;
        qint64 end;
        const QString &range;
        const QString &currentBox;
    } currents[] = {
        { 0, 1, 100, none, none },
        { 0, 50, 100, none, none },
        { 1, 1, 100, none, none },
        { 50, 1, 100, none, none },
        { 100, 1, 100, none, none },
        { 101, 1, 100, outside, outside },
        { 49, 50, 100, outside, outside },
        { 7, 7, 7, none, none },
        { 0, 101, 100, startAboveEnd, none },
        { 100, 101, 100, startAboveEnd, outside },
        { 0, 1, 0, startAboveEnd, none },
    };
    for (const auto &c : currents) {
        SCOPED_TRACE(u"%1 in %2..%3"_s.arg(c.current).arg(c.start).arg(c.end).toStdString());
        EXPECT_EQ(rangeRefusal({ c.start, c.end, c.current }, std::nullopt), c.range);
        EXPECT_EQ(currentNumberRefusal(c.current, c.start, c.end), c.currentBox);
    }

    const struct
    {
        qint64 serial;
        int places;
        const char *number;
    } numbers[]
        = { { 7, 3, "SB-007/81" }, { 7, 0, "SB-7/81" }, { 1234, 3, "SB-1234/81" }, { 0, 2, "SB-00/81" } };
    for (const auto &c : numbers)
        EXPECT_EQ(documentNumber(u"SB-"_s, c.serial, c.places, u"/81"_s), QString::fromLatin1(c.number));
    EXPECT_EQ(numberingModules().size(), 21);
    for (const NumberingModule &m : numberingModules())
        EXPECT_FALSE(numberingTable(m.code).isEmpty()) << m.code.data();
}

// The module list: the vouchers first, the journal leading, then the documents in their
// cycles; a few kinds are named otherwise than in their own lists.
TEST(NumberingRules, ModuleListOrderAndNames)
{
    QStringList codes;
    QStringList items;
    for (const NumberingModule &m : numberingModules()) {
        codes.append(m.code);
        items.append(m.item);
    }
    EXPECT_EQ(codes.join(u' '), u"JV CB DN CN PO PC PB PR PE SO SC SB SR SE SA GT BOM MI MR FI FR"_s);
    const std::pair<const char *, const char *> named[] = {
        { "JV", "Journal Voucher" },
        { "CB", "Cash/Bank Voucher" },
        { "PE", "Purchase Exp/Breakage Return" },
        { "SB", "Sales Invoice" },
        { "SE", "Sales Exp/Breakage Return" },
        { "MR", "Material Return" },
        { "FI", "Finished Goods Receive" },
        { "FR", "Finished Goods Return" },
    };
    for (const auto &[code, item] : named)
        EXPECT_EQ(items.value(codes.indexOf(QLatin1String(code))), QLatin1String(item)) << code;
}

class NumberingSchemesTest : public test::AdminTest
{
protected:
    SchemeRecord scheme(const QString &module, const QString &description) const
    {
        SchemeRecord s;
        s.module = module;
        s.description = description;
        s.start = QDate(2024, 7, 16);
        s.end = QDate(2025, 7, 16);
        s.startMiti = u"01/04/2081"_s;
        s.endMiti = u"32/03/2082"_s;
        s.type = u'A';
        s.prefix = u"SB-"_s;
        s.totalLength = 8;
        s.startNumber = 1;
        s.endNumber = 99999;
        s.currentNumber = 1;
        return s;
    }
};

// Codes are the highest plus one (a deleted highest is given again); a description may
// repeat under another kind; EDIT rewrites the scheme shown; a scheme removed meanwhile
// is not saved into.
TEST_P(NumberingSchemesTest, SchemesSaveByMode)
{
    company->execute(u"DELETE FROM Documentnumbering"_s);
    EXPECT_EQ(saveScheme(*company, RecordMode::New, scheme(u"SB"_s, u"Bills"_s)).number, u"1"_s);
    EXPECT_EQ(saveScheme(*company, RecordMode::New, scheme(u"SR"_s, u"Bills"_s)).number, u"2"_s);
    SchemeRecord s = *readScheme(*company, u"SR"_s, u"bills"_s);
    EXPECT_EQ(s.docCode, 2);
    EXPECT_EQ(s.type, u'A');
    EXPECT_FALSE(s.disabled);
    ASSERT_TRUE(saveScheme(*company, RecordMode::Delete, s).saved());
    EXPECT_EQ(saveScheme(*company, RecordMode::New, scheme(u"SR"_s, u"Returns"_s)).number, u"2"_s);

    s = *readScheme(*company, u"SB"_s, u"Bills"_s);
    s.disabled = true;
    s.suffix = u"/81"_s;
    s.currentNumber = 5;
    ASSERT_TRUE(saveScheme(*company, RecordMode::Edit, s).saved());
    const db::Rows row
        = company->select(u"SELECT Enabled, Suffix, CurrentNum FROM Documentnumbering WHERE DocCode = 1"_s);
    EXPECT_EQ(row.first().text(0), u"1"_s);
    EXPECT_EQ(row.first().text(1), u"/81"_s);
    EXPECT_EQ(row.first().integer(2), 5);
    s.docCode = 9;
    const SaveOutcome gone = saveScheme(*company, RecordMode::Edit, s);
    EXPECT_EQ(gone.status, SaveOutcome::Refused);
    EXPECT_TRUE(gone.message.startsWith(u"Document Numbering Bills was deleted after it was opened here"_s));
}

// Two desks edit one scheme: the later save over the other desk's edit or delete (or a
// delete and a new scheme given its code again) writes nothing and says why. A document
// taking a number meanwhile is no change of the scheme: the edit is saved, and the next
// number still follows the document.
TEST_P(NumberingSchemesTest, ASaveOverAnotherDesksChangeOrDeleteIsRefused)
{
    company->execute(u"DELETE FROM Documentnumbering"_s);
    addCustomerAndProduct();
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    const auto read = [](db::Connection &desk) { return *readScheme(desk, u"SB"_s, u"Bills"_s); };
    const auto stored = [&] {
        const db::Rows rows = company->select(u"SELECT Suffix FROM Documentnumbering WHERE DocCode = 1"_s);
        return rows.isEmpty() ? u"(none)"_s : rows.first().text(0);
    };

    // A number taken between the load and the save.
    ASSERT_TRUE(saveScheme(*company, RecordMode::New, scheme(u"SB"_s, u"Bills"_s)).saved());
    SchemeRecord mine = read(*company);
    {
        db::Transaction unit(*otherDesk, db::Transaction::Write);
        const DocumentNumber taken = TakeDocumentNo(*otherDesk, u"SB"_s, u"Bills"_s, QDate(2024, 8, 1), true);
        ASSERT_EQ(taken.number, u"SB-00001"_s);
        otherDesk->execute(
            u"INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) VALUES (?, ?, ?, 'CUST')"_s,
            { taken.number, QDate(2024, 8, 1), QDateTime(QDate(2024, 8, 1), QTime(10, 0)) });
        unit.commit();
    }
    mine.endNumber = 50000;
    ASSERT_TRUE(saveScheme(*company, RecordMode::Edit, mine).saved());
    {
        db::Transaction unit(*company, db::Transaction::Write);
        EXPECT_EQ(TakeDocumentNo(*company, u"SB"_s, u"Bills"_s, QDate(2024, 8, 1), true).number,
                  u"SB-00002"_s);
    }
    ASSERT_TRUE(saveScheme(*company, RecordMode::Delete, read(*company)).saved());

    for (const test::StaleCase &c : test::staleCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(saveScheme(*company, RecordMode::New, scheme(u"SB"_s, u"Bills"_s)).number, u"1"_s);
        mine = read(*company);
        SchemeRecord theirs = read(*otherDesk);
        theirs.suffix = u"/T"_s;
        const bool edits = c.first == test::OtherDesk::Edits;
        ASSERT_TRUE(saveScheme(*otherDesk, edits ? RecordMode::Edit : RecordMode::Delete, theirs).saved());
        if (c.first == test::OtherDesk::DeletesAndMakesAgain) {
            SchemeRecord again = scheme(u"SB"_s, u"Bills"_s);
            again.suffix = u"/N"_s;
            ASSERT_EQ(saveScheme(*otherDesk, RecordMode::New, again).number, u"1"_s);
        }

        mine.suffix = u"/M"_s;
        const SaveOutcome outcome = saveScheme(*company, c.mine, mine);
        EXPECT_EQ(outcome.status, SaveOutcome::Refused);
        EXPECT_EQ(outcome.message, test::staleWords(u"Document Numbering Bills"_s, c.happened, c.mine));
        EXPECT_EQ(stored(), edits ? u"/T"_s : c.first == test::OtherDesk::Deletes ? u"(none)"_s : u"/N"_s);
        company->execute(u"DELETE FROM Documentnumbering"_s);
    }
}

// EDIT leaves the columns of the boxes the user did not change as stored: the dates the
// scheme's documents were numbered by, and the current number, which another desk may have
// changed since the scheme was shown. What was changed is written; NEW writes every column.
TEST_P(NumberingSchemesTest, AnEditLeavesTheUntouchedColumnsAsStored)
{
    company->execute(u"DELETE FROM Documentnumbering"_s);
    saveScheme(*company, RecordMode::New, scheme(u"SB"_s, u"Bills"_s));
    SchemeRecord shown = *readScheme(*company, 1);
    company->execute(u"UPDATE Documentnumbering SET CurrentNum = 8 WHERE DocCode = 1"_s);
    shown.start = QDate(2020, 1, 1);
    shown.startMiti = u"17/09/2076"_s;
    shown.end = QDate(2030, 1, 1);
    shown.endMiti = u"17/09/2086"_s;
    shown.prefix = u"B-"_s;
    shown.currentNumber = 5;
    const auto stored = [this](int docCode) {
        const db::Rows rows
            = company->select(u"SELECT StartDate, StartMiti, ENDDate, ENDMiti, CurrentNum, Prefix "
                              u"FROM Documentnumbering WHERE DocCode = ?"_s,
                              { docCode });
        if (rows.size() != 1)
            return u"%1 rows"_s.arg(rows.size());
        const db::Rows::Row &row = rows.first();
        return QString(u"%1 %2 - %3 %4, current %5, %6"_s.arg(row.date(0).toString(Qt::ISODate), row.text(1),
                                                              row.date(2).toString(Qt::ISODate), row.text(3),
                                                              row.text(4), row.text(5)));
    };
    const struct
    {
        SchemeKept kept;
        const char *after;
    } cases[] = {
        { { true, true, true }, "2024-07-16 01/04/2081 - 2025-07-16 32/03/2082, current 8, B-" },
        { { false, true, true }, "2020-01-01 17/09/2076 - 2025-07-16 32/03/2082, current 8, B-" },
        { { true, false, false }, "2024-07-16 01/04/2081 - 2030-01-01 17/09/2086, current 5, B-" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after);
        company->execute(
            u"UPDATE Documentnumbering SET StartDate = ?, StartMiti = '01/04/2081', ENDDate = ?, "
            u"ENDMiti = '32/03/2082', CurrentNum = 8 WHERE DocCode = 1"_s,
            { QDate(2024, 7, 16), QDate(2025, 7, 16) });
        // Shown again, as a form shows the scheme before each edit.
        shown.stamp = readScheme(*company, 1)->stamp;
        EXPECT_TRUE(saveScheme(*company, RecordMode::Edit, shown, c.kept).saved());
        EXPECT_EQ(stored(1), QString::fromLatin1(c.after));
    }
    EXPECT_EQ(saveScheme(*company, RecordMode::New, shown, { true, true, true }).number, u"2"_s);
    EXPECT_EQ(stored(2), u"2020-01-01 17/09/2076 - 2030-01-01 17/09/2086, current 5, B-"_s);
}

// A save that changes the range weighs it as it will be stored, the current number kept as
// stored included: a start above the end, or a range that leaves out a current number taken,
// cannot number and is refused with nothing written, each in words of its own. A current
// number of 0 (none taken yet, as the shipped schemes stand) lies in any range that holds
// numbers, kept or typed.
TEST_P(NumberingSchemesTest, TheRangeIsCheckedAsStoredWheneverAnyOfItChanges)
{
    const QString saved;
    const QString startAboveEnd = u"Document Numbering Start Number Cannot be More Than End Number."_s;
    const QString outside
        = u"Document Numbering Current Number Must be Between Start Number and End Number."_s;
    const struct
    {
        const char *name;
        qint64 storedCurrent;
        RecordMode mode;
        qint64 start;
        qint64 end;
        std::optional<qint64> typedCurrent; // none: the current number is kept as stored
        const QString &refusal; // empty: saved
    } cases[] = {
        { "start above the end", 3, RecordMode::Edit, 1000000, 999999, {}, startAboveEnd },
        { "end below the current number", 3, RecordMode::Edit, 1, 2, {}, outside },
        { "end at the current number", 3, RecordMode::Edit, 1, 3, {}, saved },
        { "start above the current number", 3, RecordMode::Edit, 4, 999999, {}, outside },
        { "only the prefix, nothing taken yet", 0, RecordMode::Edit, 1, 999999, {}, saved },
        { "end lowered, nothing taken yet", 0, RecordMode::Edit, 1, 500000, {}, saved },
        { "start raised, nothing taken yet", 0, RecordMode::Edit, 100, 999999, {}, saved },
        { "start above the end, nothing taken yet", 0, RecordMode::Edit, 1000000, 999999, {}, startAboveEnd },
        { "current number typed below the start", 3, RecordMode::Edit, 5, 999999, 4, outside },
        { "current number typed as 0", 3, RecordMode::Edit, 1, 999999, 0, saved },
        { "a new scheme taking nothing yet", 0, RecordMode::New, 1, 999999, 0, saved },
        { "a new scheme whose start is above its end", 0, RecordMode::New, 10, 9, 0, startAboveEnd },
    };
    const auto stored = [this] {
        QStringList rows;
        for (const db::Rows::Row &row : company->select(
                 u"SELECT DocCode, Prefix, StartNumber, EndNumber, CurrentNum FROM Documentnumbering "
                 u"ORDER BY DocCode"_s))
            rows << u"%1 %2 %3-%4 at %5"_s.arg(row.text(0), row.text(1), row.text(2), row.text(3),
                                               row.text(4));
        return rows;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        company->execute(u"DELETE FROM Documentnumbering"_s);
        ASSERT_TRUE(saveScheme(*company, RecordMode::New, scheme(u"JV"_s, u"Journal Voucher"_s)).saved());
        company->execute(u"UPDATE Documentnumbering SET EndNumber = 999999, CurrentNum = ?"_s,
                         { c.storedCurrent });
        const QStringList before = stored();
        SchemeRecord s = c.mode == RecordMode::New ? scheme(u"JV"_s, u"Journal"_s)
                                                   : *readScheme(*company, u"JV"_s, u"Journal Voucher"_s);
        s.prefix = u"JE-"_s;
        s.startNumber = c.start;
        s.endNumber = c.end;
        s.currentNumber = c.typedCurrent.value_or(s.currentNumber);
        SchemeKept kept { true, true, !c.typedCurrent.has_value() };
        const SaveOutcome outcome = saveScheme(*company, c.mode, s, kept);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(outcome.status, SaveOutcome::Refused);
            EXPECT_EQ(outcome.message, c.refusal);
            EXPECT_EQ(stored(), before);
            continue;
        }
        EXPECT_TRUE(outcome.saved()) << outcome.message.toStdString();
        // A new scheme is written beside the one there.
        QStringList expected = c.mode == RecordMode::New ? before : QStringList();
        expected << u"%1 JE- %2-%3 at %4"_s.arg(c.mode == RecordMode::New ? 2 : 1)
                        .arg(c.start)
                        .arg(c.end)
                        .arg(c.typedCurrent.value_or(c.storedCurrent));
        EXPECT_EQ(stored(), expected);
    }
}

VANTREL_ON_BOTH_ENGINES(NumberingSchemesTest);

} // namespace
