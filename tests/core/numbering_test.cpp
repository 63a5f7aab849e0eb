/*
 * Checks how document numbers are proposed and taken from the numbering schemes of one company
 * database. GenerateDocumentNo picks a scheme, asking the chooser if it must, and gives a proposal
 * with the mask for the input box; TakeDocumentNo works the number out again inside the write
 * transaction of the save, so a number holds only once that save commits. Both derive the next
 * serial from the documents already stored, so the tests set up schemes and saved numbers first
 * and then compare the answer.
 */
#include "core/numbering/numbering.h"
#include "tests/core/companytest.h"

using namespace vantrel;

namespace {

// One row of Documentnumbering as the tests start from it. The defaults give six digits: TotLenght
// 9 less the three characters of SI- and no suffix, so serial 1 is written SI-000001. A test
// changes only the fields its case is about.
struct Scheme
{
    QString desc = QStringLiteral("Invoices");
    // A proposes a number and locks the box, N proposes one in a box that stays open, C opens the
    // box for an alphanumeric entry without a proposal.
    QString type = QStringLiteral("N");
    QVariant prefix = QStringLiteral("SI-");
    QVariant suffix = {};
    // Length of the whole number with prefix and suffix, not of the digits; a QVariant so that a
    // case can store NULL.
    QVariant totLength = 9;
    // The range bounds the serial on both sides, start and end included; saved numbers outside it
    // do not count towards the highest.
    QVariant start = 1;
    QVariant end = 999999;
    QString module = QStringLiteral("SB");
};

class NumberingTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        // The invoice rows written by setInvoices and saveInvoice name CUST as their party, so the
        // ledger is there before them.
        addLedger({ QStringLiteral("CUST"), QStringLiteral("Bhandari Stores") });
    }

    // Inserts the scheme as valid from 16/07/2024 to 16/07/2025. Despite its name, the Enabled
    // column holds '1' for a scheme that is switched off, so the '0' here makes a usable one.
    // CurrentNum stays 0 throughout: the expected serials come from the saved documents and the
    // range.
    void addScheme(const Scheme &s)
    {
        company->execute(
            QStringLiteral(
                "INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                "CurrentNum, Enabled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?, 0, '0')"),
            { ++m_lastCode, s.desc, s.module, QDate(2024, 7, 16), QStringLiteral("01/04/2081"),
              QDate(2025, 7, 16), QStringLiteral("32/03/2082"), s.type, s.prefix, s.suffix, s.totLength,
              s.start, s.end });
    }

    // Replaces all saved invoices, so the highest serial in a case comes from its own list alone.
    // The numbers are passed on as given, trailing blanks and letter case included.
    void setInvoices(const QStringList &numbers)
    {
        company->execute(QStringLiteral("DELETE FROM SalesInvoiceMaster"));
        for (const QString &vno : numbers)
            company->execute(
                QStringLiteral(
                    "INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) VALUES (?, ?, ?, 'CUST')"),
                { vno, QDate(2024, 8, 1), QDateTime(QDate(2024, 8, 1), QTime(10, 0)) });
    }

    // A chooser that counts its calls and answers `answer`.
    SchemeChooser chooser(const QString &answer)
    {
        // The chooser captures this, so it must not be called after the fixture is gone; answer is
        // copied in because the parameter is only a reference.
        return [this, answer](const QList<NumberingScheme> &schemes, const QString &title) {
            ++chooserCalls;
            chooserTitle = title;
            chooserSchemes.clear();
            for (const NumberingScheme &s : schemes)
                chooserSchemes.append(s.DocDesc);
            return answer;
        };
    }

    // The empty answer stands for a cancelled chooser, so where several schemes fit and no name is
    // given, this call yields no number.
    DocumentNumber generate(const QString &schemeName = {}, const QString &module = QStringLiteral("SB"))
    {
        return GenerateDocumentNo(*company, module, schemeName, chooser(QString()));
    }

    static void saveInvoice(db::Connection &desk, const QString &vno)
    {
        desk.execute(
            QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) VALUES (?, ?, ?, 'CUST')"),
            { vno, QDate(2024, 8, 2), QDateTime(QDate(2024, 8, 2), QTime(11, 0)) });
    }

    int chooserCalls = 0;
    QString chooserTitle;
    QStringList chooserSchemes;

private:
    // DocCode of the last scheme added. It keeps counting after the table has been cleared, so no
    // code comes twice within a test.
    int m_lastCode = 0;
};

TEST_P(NumberingTest, NextSerialComesFromSavedNumbersOfTheSchemesShape)
{
    // Digits are what TotLenght leaves beside prefix and suffix: 12 less 3 for SI- and 3 for /81
    // is again 6.
    Scheme withSuffix;
    withSuffix.suffix = QStringLiteral("/81");
    withSuffix.totLength = 12;
    Scheme narrow;
    narrow.start = 40;
    narrow.end = 60;
    // The underscore matches any one character in an SQL LIKE pattern. If the prefix went in
    // unescaped, SX000077 would count as the highest and the result would be S_000078 instead of
    // S_000006.
    Scheme wildcard;
    wildcard.prefix = QStringLiteral("S_");
    wildcard.totLength = 8;
    // SI-99999 has the same length and the same first letters as SI000041; only the rule that the
    // dash is no digit keeps it out.
    Scheme bare; // no separator between prefix and digits
    bare.prefix = QStringLiteral("SI");
    bare.totLength = 8;
    Scheme lettered;
    lettered.suffix = QStringLiteral("/ka");
    lettered.totLength = 12;
    // Only the suffix tells the years apart, and it comes after the serial, so in sorted order the
    // /81 and /82 numbers are mixed: SI-000041/81, SI-000041/82, SI-099999/81. Looking at the last
    // one alone would not be enough.
    Scheme nextYear;
    nextYear.suffix = QStringLiteral("/82");
    nextYear.totLength = 12;
    // With a start of 0, SI-000000 is a used number and the next is 1; if it were taken for
    // nothing found, serial 0 would be given again.
    Scheme fromZero;
    fromZero.start = 0;
    // The largest serial is the smaller of the range's end and what the digits hold, here 999999,
    // so after SI-999998 comes SI-999999, and the seven-digit SI-1000000 is passed over as another
    // shape.
    Scheme wideEnd; // the range goes past what six digits hold
    wideEnd.end = 99999999;
    // Each case is a scheme, the numbers held and the next one expected. A saved number counts
    // when, without trailing blanks and ignoring letter case, it has the prefix, exactly the
    // digits the scheme leaves room for, the suffix, and a serial within the range. For the narrow
    // scheme, 40 to 60, of 7, 44 and 61 only 44 counts, which gives 45.
    const struct
    {
        const char *what;
        Scheme scheme;
        QStringList saved;
        QString expected;
    } cases[] = {
        { "none saved: the range's start", {}, {}, QStringLiteral("SI-000001") },
        { "one above the highest",
          {},
          { QStringLiteral("SI-000041"), QStringLiteral("SI-000007") },
          QStringLiteral("SI-000042") },
        { "prefix and suffix around the serial",
          withSuffix,
          { QStringLiteral("SI-000041/81"), QStringLiteral("SI-000099/82"), QStringLiteral("SI-000099") },
          QStringLiteral("SI-000042/81") },
        { "a serial that is not plain digits is ignored",
          {},
          { QStringLiteral("SI-000041"), QStringLiteral("SI-00004A"), QStringLiteral("SI- 99999"),
            QStringLiteral("SI-9999.9"), QStringLiteral("SI-99e999"), QStringLiteral("SI--99999"),
            QStringLiteral("SI-+99999") },
          QStringLiteral("SI-000042") },
        { "other shapes and prefixes are ignored",
          {},
          { QStringLiteral("SI-000041"), QStringLiteral("SI-0000999"), QStringLiteral("SI-999"),
            QStringLiteral("XX-000999"), QStringLiteral("SI-000999X") },
          QStringLiteral("SI-000042") },
        { "the prefix matches in either case",
          {},
          { QStringLiteral("si-000050") },
          QStringLiteral("SI-000051") },
        { "numbers outside the range are ignored",
          narrow,
          { QStringLiteral("SI-000007"), QStringLiteral("SI-000044"), QStringLiteral("SI-000061") },
          QStringLiteral("SI-000045") },
        { "none inside the range: its start",
          narrow,
          { QStringLiteral("SI-000007") },
          QStringLiteral("SI-000040") },
        { "wildcards of the prefix stand for themselves",
          wildcard,
          { QStringLiteral("SX000077"), QStringLiteral("S_000005") },
          QStringLiteral("S_000006") },
        // Numbers that sort among the scheme's own but are not of its shape.
        { "a longer number sorting between two of the shape",
          {},
          { QStringLiteral("SI-100000"), QStringLiteral("SI-1000000"), QStringLiteral("SI-1000009"),
            QStringLiteral("SI-10000A") },
          QStringLiteral("SI-100001") },
        { "a non-digit middle above the highest",
          {},
          { QStringLiteral("SI-000041"), QStringLiteral("SI-00004Z"), QStringLiteral("SI-0000:9"),
            QStringLiteral("SI-99999~"), QStringLiteral("SI-99 999") },
          QStringLiteral("SI-000042") },
        { "a separator where the digits start",
          bare,
          { QStringLiteral("SI000041"), QStringLiteral("SI-99999"), QStringLiteral("SI.99999"),
            QStringLiteral("SI 99999") },
          QStringLiteral("SI000042") },
        // Last year's numbers sort between this year's, above and below its highest.
        { "a new year's suffix among last year's numbers",
          nextYear,
          { QStringLiteral("SI-000041/82"), QStringLiteral("SI-000040/82"), QStringLiteral("SI-099999/81"),
            QStringLiteral("SI-000041/81"), QStringLiteral("SI-000007/81"), QStringLiteral("SI-0000999/82"),
            QStringLiteral("SI-00999/82"), QStringLiteral("SI-000999/2") },
          QStringLiteral("SI-000042/82") },
        { "a new year's suffix before its first number",
          nextYear,
          { QStringLiteral("SI-099999/81"), QStringLiteral("SI-000001/81"), QStringLiteral("SI-000099") },
          QStringLiteral("SI-000001/82") },
        { "suffixes longer, shorter or of another case",
          lettered,
          { QStringLiteral("SI-000050/KA"), QStringLiteral("SI-000099/kab"), QStringLiteral("SI-000099/k"),
            QStringLiteral("SI-000099/kb") },
          QStringLiteral("SI-000051/ka") },
        { "a longer prefix sharing the scheme's start",
          {},
          { QStringLiteral("SI-000041"), QStringLiteral("SI-X00099"), QStringLiteral("SI-/00099") },
          QStringLiteral("SI-000042") },
        { "serial 0 counts when the range starts at 0", fromZero, { QStringLiteral("SI-000000") },
          QStringLiteral("SI-000001") },
        { "a range wider than the digits: the widest serial still counts",
          wideEnd,
          { QStringLiteral("SI-999998"), QStringLiteral("SI-1000000") },
          QStringLiteral("SI-999999") },
        // A number held with blanks after it, or in other letters, is the number itself, and
        // the highest in any spelling counts.
        { "the highest held with a blank after it",
          {},
          { QStringLiteral("SI-000041"), QStringLiteral("SI-000045 "), QStringLiteral("si-000043  ") },
          QStringLiteral("SI-000046") },
        { "every number held with a blank after it, up to the column's width",
          {},
          { QStringLiteral("SI-000001 "), QStringLiteral("SI-000002 "), QStringLiteral("SI-000003      ") },
          QStringLiteral("SI-000004") },
        { "other shapes with blanks after them are ignored",
          {},
          { QStringLiteral("SI-000041"), QStringLiteral("SI-0000999 "), QStringLiteral("SI-00999 "),
            QStringLiteral("SI-00099X "), QStringLiteral("SI-0099 9 "), QStringLiteral(" SI-000999") },
          QStringLiteral("SI-000042") },
        { "outside the range with blanks after them",
          narrow,
          { QStringLiteral("SI-000044 "), QStringLiteral("SI-000061 "), QStringLiteral("SI-000039  ") },
          QStringLiteral("SI-000045") },
        { "a new year's suffix held with blanks among last year's",
          nextYear,
          { QStringLiteral("SI-000041/82"), QStringLiteral("SI-000043/82 "), QStringLiteral("si-000044/82   "),
            QStringLiteral("SI-099999/81 "), QStringLiteral("SI-000050/81  "), QStringLiteral("SI-00099/82  ") },
          QStringLiteral("SI-000045/82") },
        { "a new year's suffix: the highest held without blanks, a lower one with",
          nextYear,
          { QStringLiteral("SI-000050/82"), QStringLiteral("SI-000043/82 ") },
          QStringLiteral("SI-000051/82") },
        { "a lettered suffix held in other letters with blanks after it",
          lettered,
          { QStringLiteral("SI-000050/ka"), QStringLiteral("si-000052/KA ") },
          QStringLiteral("SI-000053/ka") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that one scheme of the kind is left; with several, generate()
        // would meet the chooser, which answers nothing.
        company->execute(QStringLiteral("DELETE FROM Documentnumbering"));
        addScheme(c.scheme);
        setInvoices(c.saved);
        const DocumentNumber number = generate();
        EXPECT_EQ(number.number, c.expected);
        EXPECT_TRUE(number.message.isEmpty());
    }
}

// A number the books hold with blanks after it, or in other letters, is the number itself: it
// is never proposed nor taken, on a trading, a stock and a voucher kind alike. The highest of
// the scheme's exact shape is X-000041; X-000042 is held as "X-000042 " and X-000043 as
// "x-000043  ", so the next free number is X-000044.
TEST_P(NumberingTest, NoNumberProposedIsOneTheBooksHoldInAnotherSpelling)
{
    // One trading, one stock and one voucher kind. The extra columns and values are put into the
    // INSERT as text, because the tables do not take the same ones besides VNo, VDate and VTime.
    const struct
    {
        const char *module, *table, *prefix, *extraColumns, *extraValues;
    } kinds[] = {
        { "SB", "SalesInvoiceMaster", "SI-", ", GLCode", ", 'CUST'" },
        { "MI", "MaterialIssueMaster", "MI-", ", Factor", ", 1" },
        { "CB", "CashBankMaster", "CB-", ", GLCode", ", 'CUST'" },
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.module);
        const QString module = QLatin1String(k.module);
        const QString prefix = QLatin1String(k.prefix);
        company->execute(QStringLiteral("DELETE FROM Documentnumbering"));
        Scheme automatic;
        automatic.type = QStringLiteral("A");
        automatic.prefix = prefix;
        automatic.module = module;
        addScheme(automatic);
        for (const QString &vno : QStringList { prefix + QStringLiteral("000041"), prefix + QStringLiteral("000042 "),
                                                prefix.toLower() + QStringLiteral("000043  ") })
            company->execute(QStringLiteral("INSERT INTO %1 (VNo, VDate, VTime%2) VALUES (?, ?, ?%3)")
                                 .arg(QLatin1String(k.table), QLatin1String(k.extraColumns),
                                      QLatin1String(k.extraValues)),
                             { vno, QDate(2024, 8, 1), QDateTime(QDate(2024, 8, 1), QTime(10, 0)) });
        const QString next = prefix + QStringLiteral("000044");
        EXPECT_EQ(generate(QString(), module).number, next);
        // TakeDocumentNo has to run inside a write transaction. No document is inserted and the
        // transaction is not committed, so the number stays free.
        db::Transaction save(*company, db::Transaction::Write);
        EXPECT_EQ(TakeDocumentNo(*company, module, automatic.desc, {}, session().adDates()).number, next);
    }
}

// A number the tax authority's service may hold for a bill the books no longer have (its
// record accepted, or sent with no answer) is never proposed nor taken again: the service
// would refuse the new bill for ever. A record refused, never sent, or of the returns is no
// such number. The books' highest bill is SI-000006.
TEST_P(NumberingTest, NoNumberProposedIsOneTheTaxServiceMayHold)
{
    const QVariant sentOn = QDate(2024, 8, 1);
    // reply goes into PostResponse and sent into datetimeClient. What a null reply means depends
    // on the other field: with a date the bill may have arrived and its number is blocked; without
    // one it was never sent and the number stays free.
    const struct
    {
        const char *what;
        QString number;
        QVariant reply;
        QVariant sent;
        bool ofAReturn;
        // One above the highest serial in the books and at the service together: with 6 in the
        // books, an accepted 7 gives 8 and an accepted 9 gives 10, leaving 7 and 8 out. An
        // accepted 3 lies below 6 and changes nothing, so the result is 7.
        QString expected;
    } cases[] = {
        { "accepted", QStringLiteral("SI-000007"), QStringLiteral("200"), sentOn, false,
          QStringLiteral("SI-000008") },
        { "accepted, its reply as the service's object", QStringLiteral("SI-000009"),
          QStringLiteral("{\"message\":200}"), sentOn, false, QStringLiteral("SI-000010") },
        { "sent with no answer",
          QStringLiteral("SI-000009"),
          {},
          sentOn,
          false,
          QStringLiteral("SI-000010") },
        { "held in another spelling", QStringLiteral("si-000011 "), QStringLiteral("200"), sentOn, false,
          QStringLiteral("SI-000012") },
        { "refused", QStringLiteral("SI-000007"), QStringLiteral("104"), sentOn, false,
          QStringLiteral("SI-000007") },
        { "never sent", QStringLiteral("SI-000007"), {}, {}, false, QStringLiteral("SI-000007") },
        { "a return's number", QStringLiteral("SI-000007"), QStringLiteral("200"), sentOn, true,
          QStringLiteral("SI-000007") },
        { "below the books' highest", QStringLiteral("SI-000003"), QStringLiteral("200"), sentOn, false,
          QStringLiteral("SI-000007") },
    };
    Scheme automatic;
    automatic.type = QStringLiteral("A");
    addScheme(automatic);
    setInvoices({ QStringLiteral("SI-000001"), QStringLiteral("SI-000006") });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        company->execute(QStringLiteral("DELETE FROM IRD"));
        // A return's number is stored in credit_note_number with Source SR, so the same SI-000007
        // there says nothing about bills.
        company->execute(
            QStringLiteral("INSERT INTO IRD (Source, ")
                + (c.ofAReturn ? QStringLiteral("credit_note_number") : QStringLiteral("invoice_number"))
                + QStringLiteral(", PostResponse, datetimeClient, VoucherDate) VALUES (?, ?, ?, ?, ?)"),
            { c.ofAReturn ? QStringLiteral("SR") : QStringLiteral("SB"), c.number, c.reply, c.sent,
              QDate(2024, 8, 1) });
        EXPECT_EQ(generate(automatic.desc).number, c.expected);
        db::Transaction save(*company, db::Transaction::Write);
        EXPECT_EQ(
            TakeDocumentNo(*company, QStringLiteral("SB"), automatic.desc, {}, session().adDates()).number,
            c.expected);
    }
}

// Many numbers looked up at once are found as each is found alone: as typed, else with blanks
// after it or in other letters, the number without blanks first, then the one with fewest.
TEST_P(NumberingTest, NumbersLookedUpTogetherAreFoundAsEachAlone)
{
    // Held numbers with blanks, in other letters, with a percent sign and with a letter too many.
    // SI-000004 is held twice, with three blanks and with one, to show which spelling wins.
    setInvoices({ QStringLiteral("SI-000001"), QStringLiteral("SI-000002 "), QStringLiteral("si-000003  "),
                  QStringLiteral("SI-000004   "), QStringLiteral("SI-000004 "), QStringLiteral("SI-00000%"),
                  QStringLiteral("X-1 "), QStringLiteral("SI-000005X"), QStringLiteral("si-000000000015") });
    // SI-00000_ must not match as a wildcard, SI-000005 must not find SI-000005X, and a leading
    // blank makes another number. An empty entry finds nothing, and SI-000001 typed twice is
    // answered both times.
    const QStringList typed { QStringLiteral("SI-000001"), QStringLiteral("si-000002"), QStringLiteral("SI-000003 "),
                              QStringLiteral("SI-000004"),  QStringLiteral("SI-000005"), QString(),
                              QStringLiteral("SI-00000%"),  QStringLiteral("SI-00000_"), QStringLiteral("x-1"),
                              QStringLiteral(" SI-000001"), QStringLiteral("SI-000001"),
                              QStringLiteral("SI-000000000015") };
    // Entry by entry the answer to typed, given as the books hold it: si-000002 comes back as
    // SI-000002 with its trailing blank, and a number not held is nullopt at its place.
    const QList<std::optional<QString>> expected {
        QStringLiteral("SI-000001"),    QStringLiteral("SI-000002 "), QStringLiteral("si-000003  "),
        QStringLiteral("SI-000004 "),   std::nullopt,                  std::nullopt,
        QStringLiteral("SI-00000%"),    std::nullopt,                  QStringLiteral("X-1 "),
        std::nullopt,                   QStringLiteral("SI-000001"),   QStringLiteral("si-000000000015"),
    };
    const QList<std::optional<QString>> found = storedNumbers(*company, u"SalesInvoiceMaster", typed);
    ASSERT_EQ(found.size(), typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // The bar at the end makes trailing blanks visible in a failure message.
        SCOPED_TRACE(typed.at(i).toStdString() + '|');
        EXPECT_EQ(found.at(i), expected.at(i));
        EXPECT_EQ(found.at(i), storedNumber(*company, u"SalesInvoiceMaster", typed.at(i)));
    }
    // Numbers that share no start are read together all the same.
    EXPECT_EQ(storedNumbers(*company, u"SalesInvoiceMaster", { QStringLiteral("x-1"), QStringLiteral("SI-000002") }),
              (QList<std::optional<QString>> { QStringLiteral("X-1 "), QStringLiteral("SI-000002 ") }));
    EXPECT_TRUE(storedNumbers(*company, u"SalesInvoiceMaster", {}).isEmpty());
}

TEST_P(NumberingTest, EachProposalSeesTheSchemesAndNumbersAsTheyAreNow)
{
    addScheme({});
    setInvoices({ QStringLiteral("SI-000041") });
    EXPECT_EQ(generate().number, QStringLiteral("SI-000042"));
    // A number saved since the last proposal counts.
    saveInvoice(*company, QStringLiteral("SI-000042"));
    EXPECT_EQ(generate().number, QStringLiteral("SI-000043"));
    // So does a scheme changed since: its new shape and range, not the former ones.
    company->execute(QStringLiteral("UPDATE Documentnumbering SET Prefix = ?, TotLenght = ?"),
                     { QStringLiteral("SJ/"), 8 });
    // Eight characters less the three of SJ/ leave five digits. The SI- numbers are still stored
    // but no longer match the scheme, so counting starts again at 1.
    EXPECT_EQ(generate().number, QStringLiteral("SJ/00001"));
    saveInvoice(*company, QStringLiteral("SJ/00007"));
    EXPECT_EQ(generate().number, QStringLiteral("SJ/00008"));
    company->execute(QStringLiteral("UPDATE Documentnumbering SET StartNumber = ?"), { 100 });
    // SJ/00007 now lies below the range, so it no longer counts and the new start is given as it
    // is, not start plus one.
    EXPECT_EQ(generate().number, QStringLiteral("SJ/00100"));

    // Two schemes of the kind used in turn each number from their own numbers.
    Scheme cash;
    cash.desc = QStringLiteral("Cash Sales");
    cash.prefix = QStringLiteral("CS-");
    addScheme(cash);
    saveInvoice(*company, QStringLiteral("CS-000005"));
    // Two rounds, since a result remembered for one scheme and handed to the other would show only
    // when the schemes alternate.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(generate(QStringLiteral("Cash Sales")).number, QStringLiteral("CS-000006"));
        EXPECT_EQ(generate(QStringLiteral("Invoices")).number, QStringLiteral("SJ/00100"));
    }
}

TEST_P(NumberingTest, MaskAndBoxFollowTheKindOfScheme)
{
    setInvoices({ QStringLiteral("SI-000041/81") });
    // Prefix, number of digit places, the character that stands for each place, and suffix. The
    // schemes below store blanks around both texts, so this mask also expects them trimmed.
    const NumberMask digits { QStringLiteral("SI-"), 6, QLatin1Char('9'), QStringLiteral("/81") };
    // An unknown type and an empty one still count as an applied scheme: the mask is none, the box
    // is open and no number is proposed.
    const struct
    {
        QString type;
        NumberMask mask;
        bool enabled;
        QString number;
    } cases[] = {
        { QStringLiteral("A"), digits, false, QStringLiteral("SI-000042/81") },
        { QStringLiteral("N"), digits, true, QStringLiteral("SI-000042/81") },
        { QStringLiteral("C"),
          { QStringLiteral("SI-"), 6, QLatin1Char('C'), QStringLiteral("/81") },
          true,
          {} },
        { QStringLiteral("X"), {}, true, {} },
        { QString(), {}, true, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        company->execute(QStringLiteral("DELETE FROM Documentnumbering"));
        Scheme s;
        s.type = c.type;
        // Blanks around prefix and suffix do not count.
        s.prefix = QStringLiteral(" SI- ");
        s.suffix = QStringLiteral("/81  ");
        // If the blanks counted, the prefix would take 5 characters and the suffix another 5,
        // leaving 2 digits; trimmed, they leave 12 less 6, the 6 of the mask.
        s.totLength = 12;
        addScheme(s);
        const DocumentNumber number = generate();
        EXPECT_TRUE(number.schemeApplied);
        EXPECT_EQ(number.schemeName, QStringLiteral("Invoices"));
        EXPECT_EQ(number.mask, c.mask);
        EXPECT_EQ(number.boxEnabled, c.enabled);
        EXPECT_EQ(number.number, c.number);
    }
}

TEST_P(NumberingTest, AUsedUpRangeIsSaidSoInsteadOfNumberingOutsideIt)
{
    const QString usedUp = QStringLiteral(
        "Document Numbering Invoices Has No Number Left, Please Add a New Numbering Scheme.");
    Scheme small;
    small.end = 100;
    Scheme narrow; // two digits cannot hold 100
    narrow.totLength = 5;
    Scheme backwards;
    backwards.start = 50;
    backwards.end = 10;
    Scheme empty; // no total length, so no room for digits
    empty.totLength = QVariant();
    Scheme wideEnd;
    wideEnd.end = 99999999;
    Scheme startsTooWide;
    startsTooWide.start = 1000000;
    startsTooWide.end = 2000000;
    Scheme smallWithSuffix = small;
    smallWithSuffix.suffix = QStringLiteral("/81");
    smallWithSuffix.totLength = 12;
    const struct
    {
        const char *what;
        Scheme scheme;
        QStringList saved;
        QString number;
    } cases[] = {
        { "the last number is still given",
          small,
          { QStringLiteral("SI-000099") },
          QStringLiteral("SI-000100") },
        { "after the last number", small, { QStringLiteral("SI-000100") }, {} },
        { "a serial wider than the digits", narrow, { QStringLiteral("SI-99") }, {} },
        { "a range that ends before it starts", backwards, {}, {} },
        { "a wide range whose widest serial is taken", wideEnd, { QStringLiteral("SI-999999") }, {} },
        { "a range starting beyond the digits", startsTooWide, {}, {} },
        // Numbers held in another spelling take up the end of the range as well.
        { "the last held with a blank after it",
          small,
          { QStringLiteral("SI-000098"), QStringLiteral("SI-000099 "), QStringLiteral("si-000100   ") },
          {} },
        { "the last but one held in other letters with blanks",
          small,
          { QStringLiteral("SI-000098"), QStringLiteral("si-000099  ") },
          QStringLiteral("SI-000100") },
        { "the last with a suffix held with blanks", smallWithSuffix,
          { QStringLiteral("SI-000099/81"), QStringLiteral("SI-000100/81 ") }, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        company->execute(QStringLiteral("DELETE FROM Documentnumbering"));
        addScheme(c.scheme);
        setInvoices(c.saved);
        const DocumentNumber number = generate();
        EXPECT_TRUE(number.schemeApplied);
        EXPECT_EQ(number.number, c.number);
        // In this loop a case gives either a number or the message, not both and not neither.
        EXPECT_EQ(number.message, c.number.isEmpty() ? usedUp : QString());
        // The save takes the same number or says the same.
        db::Transaction save(*company, db::Transaction::Write);
        const DocumentNumber taken = TakeDocumentNo(*company, QStringLiteral("SB"), c.scheme.desc, {}, true);
        EXPECT_EQ(taken.number, c.number);
        EXPECT_EQ(taken.message, number.message);
    }

    // No room for digits (no total length, or prefix and suffix fill it): nothing is
    // proposed, and nothing is said to be used up.
    Scheme filled;
    // The prefix SI- alone is 3 characters, so no place is left for a digit.
    filled.totLength = 3;
    for (const Scheme &scheme : { empty, filled }) {
        company->execute(QStringLiteral("DELETE FROM Documentnumbering"));
        addScheme(scheme);
        setInvoices({ QStringLiteral("SI-000001") });
        const DocumentNumber number = generate();
        EXPECT_TRUE(number.schemeApplied);
        EXPECT_TRUE(number.number.isEmpty());
        EXPECT_TRUE(number.message.isEmpty());
    }
}

// A scheme whose "Disable" box is ticked, or whose validity the document's date lies
// outside, numbers nothing: it is not offered, a kept one counts as none, and a save on it
// is refused with the reason.
TEST_P(NumberingTest, DisabledAndExpiredSchemesNumberNothing)
{
    Scheme stopped;
    stopped.desc = QStringLiteral("Stopped");
    stopped.prefix = QStringLiteral("ST-");
    addScheme({});
    addScheme(stopped);
    company->execute(QStringLiteral("UPDATE Documentnumbering SET Enabled = '1' WHERE DocDesc = 'Stopped'"));
    company->execute(QStringLiteral("UPDATE Documentnumbering SET ENDDate = ? WHERE DocDesc = 'Invoices'"),
                     { QDate(2024, 7, 31) });
    // The chooser would answer Stopped if it were asked, so a needless question would show in the
    // scheme name as well as in chooserCalls.
    const auto generateOn = [&](const QDate &day, const QString &kept = {}) {
        return GenerateDocumentNo(*company, QStringLiteral("SB"), kept, chooser(QStringLiteral("Stopped")),
                                  day);
    };

    // Within its dates the one usable scheme numbers without asking, even when the form kept the other.
    for (const QString &kept : { QString(), QStringLiteral("Stopped") }) {
        const DocumentNumber number = generateOn(QDate(2024, 7, 20), kept);
        // With Stopped left out, Invoices is the only scheme of the kind, and a single scheme is
        // used even if the form kept another name.
        EXPECT_EQ(number.schemeName, QStringLiteral("Invoices"));
        EXPECT_EQ(number.number, QStringLiteral("SI-000001"));
    }
    EXPECT_EQ(chooserCalls, 0);
    // After its last day nothing numbers the document.
    const DocumentNumber after = generateOn(QDate(2024, 8, 1));
    EXPECT_FALSE(after.schemeApplied);
    EXPECT_TRUE(after.number.isEmpty());
    EXPECT_EQ(chooserCalls, 0);

    db::Transaction unit(*company, db::Transaction::Write);
    // Where the proposal passes over an unusable scheme, the save names the scheme it wants and is
    // told why it cannot have it: by an empty number with a message, not by an exception.
    const DocumentNumber late
        = TakeDocumentNo(*company, QStringLiteral("SB"), QStringLiteral("Invoices"), QDate(2024, 8, 1), session().adDates());
    EXPECT_TRUE(late.number.isEmpty());
    EXPECT_EQ(late.message,
              QStringLiteral("Document Numbering Invoices Is Valid From 16/07/2024 To 31/07/2024."));
    const DocumentNumber disabled
        = TakeDocumentNo(*company, QStringLiteral("SB"), QStringLiteral("Stopped"), QDate(2024, 7, 20), session().adDates());
    EXPECT_TRUE(disabled.number.isEmpty());
    EXPECT_EQ(disabled.message, QStringLiteral("Document Numbering Stopped Is Disabled."));
    // The end date itself still belongs to the validity: on 31/07/2024 the number is given, on the
    // next day it is refused.
    EXPECT_EQ(
        TakeDocumentNo(*company, QStringLiteral("SB"), QStringLiteral("Invoices"), QDate(2024, 7, 31), session().adDates()).number,
        QStringLiteral("SI-000001"));
}

TEST_P(NumberingTest, TheChooserOpensOnlyForSeveralSchemesAndNoneChosen)
{
    // No scheme: nothing asked, nothing set, the name comes back as it went in.
    DocumentNumber number = generate(QStringLiteral("Kept"));
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_FALSE(number.schemeApplied);
    EXPECT_EQ(number.schemeName, QStringLiteral("Kept"));
    EXPECT_TRUE(number.number.isEmpty());

    // One scheme: never asked, and it is used whatever name the form kept.
    Scheme cash;
    cash.desc = QStringLiteral("Cash Sales");
    cash.prefix = QStringLiteral("CS-");
    addScheme(cash);
    // Gone does not exist, yet the only scheme is used instead. With several schemes the same name
    // is handed back unchanged further down, since there is no single one to fall back on.
    for (const QString &kept : { QString(), QStringLiteral("Gone") }) {
        number = generate(kept);
        EXPECT_EQ(chooserCalls, 0);
        EXPECT_EQ(number.schemeName, QStringLiteral("Cash Sales"));
        EXPECT_EQ(number.number, QStringLiteral("CS-000001"));
    }
    // Schemes of other kinds do not count.
    Scheme journal;
    // The calls here ask for SB, so this JV scheme must not appear in the chooser's list below.
    journal.module = QStringLiteral("JV");
    addScheme(journal);

    Scheme credit;
    credit.desc = QStringLiteral("Credit Sales");
    credit.prefix = QStringLiteral("CR-");
    addScheme(credit);
    // Several and none chosen: the chooser lists them in description order under the
    // kind's title; the choice numbers the document.
    number = GenerateDocumentNo(*company, QStringLiteral("SB"), QString(),
                                chooser(QStringLiteral("Credit Sales")));
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(chooserTitle, QStringLiteral("Sales Invoice Document Numbering Schem"));
    EXPECT_EQ(chooserSchemes, QStringList({ QStringLiteral("Cash Sales"), QStringLiteral("Credit Sales") }));
    EXPECT_EQ(number.schemeName, QStringLiteral("Credit Sales"));
    // No invoice is saved in this test, so a proposal is the first serial of its scheme.
    EXPECT_EQ(number.number, QStringLiteral("CR-000001"));

    // A kept name: no question.
    number = generate(QStringLiteral("Cash Sales"));
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(number.number, QStringLiteral("CS-000001"));

    // Cancelled: no mask change and no number; the next New asks again.
    number = generate();
    EXPECT_EQ(chooserCalls, 2);
    EXPECT_FALSE(number.schemeApplied);
    EXPECT_TRUE(number.schemeName.isEmpty());
    EXPECT_TRUE(number.mask.isNone());

    // A kept name that no longer exists: nothing set, the name comes back.
    number = generate(QStringLiteral("Gone"));
    // A name that was kept counts as a choice, even if no scheme has it, so the chooser stays
    // shut.
    EXPECT_EQ(chooserCalls, 2);
    EXPECT_FALSE(number.schemeApplied);
    EXPECT_EQ(number.schemeName, QStringLiteral("Gone"));

    // The chooser is needed only when there are at least two schemes and the name is empty;
    // whether the name is in the list makes no difference.
    EXPECT_FALSE(needsSchemeChooser({}, QString()));
    EXPECT_FALSE(needsSchemeChooser({ NumberingScheme {} }, QString()));
    EXPECT_TRUE(needsSchemeChooser({ NumberingScheme {}, NumberingScheme {} }, QString()));
    EXPECT_FALSE(needsSchemeChooser({ NumberingScheme {}, NumberingScheme {} }, QStringLiteral("Kept")));
}

TEST_P(NumberingTest, EveryNumberedKindHasItsTableAndTitle)
{
    // The module code decides which table is searched and which title the chooser shows, so a kind
    // missing from either mapping fails here.
    const struct
    {
        const char *module;
        const char *title;
    } kinds[] = {
        { "JV", "Journal Voucher" },
        { "CB", "Cash/Bank Voucher" },
        { "DN", "Debit Note" },
        { "CN", "Credit Note" },
        { "PO", "Purchase Order" },
        { "PC", "Purchase Challan" },
        { "PB", "Purchase Invoice" },
        { "PR", "Purchase Return" },
        { "PE", "Purchase Expiry/Breakage Return" },
        { "SO", "Sales Order" },
        { "SC", "Sales Challan" },
        { "SB", "Sales Invoice" },
        { "SR", "Sales Return" },
        { "SE", "Sales Expiry/Breakage Return" },
        { "SA", "Stock Adjustment" },
        { "GT", "Godown Transfer" },
        { "BOM", "Bill Of Material" },
        { "MI", "Material Issue" },
        { "MR", "Material Issue Return" },
        { "FI", "Finished Goods" },
        { "FR", "Finished Goods Return" },
    };
    for (const auto &k : kinds) {
        const QString module = QString::fromLatin1(k.module);
        SCOPED_TRACE(k.module);
        EXPECT_TRUE(isNumberedModule(module));
        EXPECT_EQ(numberingSchemeTitle(module),
                  QString::fromLatin1(k.title) + QStringLiteral(" Document Numbering Schem"));
        Scheme s;
        s.module = module;
        s.desc = module;
        // A start other than 1 shows that the number comes from this scheme's range. With no
        // document saved, the search must still run on the kind's table, and a wrong table or
        // column name would throw.
        s.start = 5;
        addScheme(s);
        // The serial search runs on the kind's own table.
        EXPECT_EQ(generate({}, module).number, QStringLiteral("SI-000005"));
    }
    EXPECT_EQ(numberingSchemeTitle(QStringLiteral("XX")), QStringLiteral("Document Numbering Schem"));
    EXPECT_FALSE(isNumberedModule(QStringLiteral("OB")));
    EXPECT_THROW(generate({}, QStringLiteral("OB")), db::Error);
    // The code leads to the table the statement reads, so a text that is no known kind has to be
    // refused with an error and not searched for.
    EXPECT_THROW(generate({}, QStringLiteral("SB' OR '1'='1")), db::Error);
}

TEST_P(NumberingTest, ChooserLinesShowKindAndDatesOfTheCalendarInUse)
{
    for (const char *type : { "A", "C", "N", "" }) {
        Scheme s;
        s.type = QString::fromLatin1(type);
        s.desc = QStringLiteral("Type ") + s.type;
        addScheme(s);
    }
    const QList<NumberingScheme> schemes = NumberingSchemes(*company, QStringLiteral("SB"));
    ASSERT_EQ(schemes.size(), 4);
    // In the order in which the types were added: A, C, N, none. NumberingSchemes sorts by
    // description, which puts the one without a type first, so ordered moves it back to the end.
    const QStringList types { QStringLiteral("Auto"), QStringLiteral("Alphanumeric"),
                              QStringLiteral("Numeric"), QString() };
    // "Type " sorts before "Type A".
    const QList<NumberingScheme> ordered { schemes[1], schemes[2], schemes[3], schemes[0] };
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const SchemeChoiceLine line = schemeChoiceLine(ordered[i], session().adDates());
        EXPECT_EQ(line.type, types[i]);
        EXPECT_EQ(line.description, ordered[i].DocDesc);
        EXPECT_EQ(line.startDate, QStringLiteral("16/07/2024"));
        EXPECT_EQ(line.endDate, QStringLiteral("16/07/2025"));
    }
    // From here on the line shows the Miti texts stored with the scheme. 32/03/2082 is no day of
    // the Gregorian calendar, so it has to be passed on as text and cannot go through a QDate.
    session().DateMode = QStringLiteral("M");
    const SchemeChoiceLine line = schemeChoiceLine(schemes.first(), session().adDates());
    EXPECT_EQ(line.startDate, QStringLiteral("01/04/2081"));
    EXPECT_EQ(line.endDate, QStringLiteral("32/03/2082"));
}

} // namespace

// Plays two desks in one thread, each with its own connection to the same company, in a fixed
// order: the first takes and saves a number, the second is refused, the first commits, the second
// succeeds with the next number. The lock, held from taking the number to the commit, is what
// keeps both from reading 41 as the highest.
TEST_P(NumberingTest, TwoDesksSavingAtOnceTakeTwoNumbers)
{
    Scheme automatic;
    automatic.type = QStringLiteral("A");
    addScheme(automatic);
    setInvoices({ QStringLiteral("SI-000041") });
    const QString sb = QStringLiteral("SB");
    const QString invoices = QStringLiteral("Invoices");
    // A number is taken only inside the save that uses it.
    EXPECT_THROW(TakeDocumentNo(*company, sb, invoices, {}, session().adDates()), db::Error);

    // The second desk, on a connection of its own, does not wait for a lock but fails at once.
    const std::unique_ptr<db::Connection> other = server().open(QStringLiteral("AB001"));
    // Both desks run in this one thread, so waiting for the first desk's lock would hold up the
    // very commit that frees it. PostgreSQL's lock_timeout is in milliseconds and 0 turns it off,
    // so 1 is the shortest limit.
    other->executeDdl(engine() == db::Engine::SQLite ? QStringLiteral("PRAGMA busy_timeout = 0")
                                                     : QStringLiteral("SET lock_timeout = 1"));

    db::Transaction first(*company, db::Transaction::Write);
    const DocumentNumber taken = TakeDocumentNo(*company, sb, invoices, {}, session().adDates());
    EXPECT_EQ(taken.number, QStringLiteral("SI-000042"));
    // The number is used up only by its document row, saved in the same transaction; without this
    // insert the next search would find 41 as the highest again.
    saveInvoice(*company, taken.number);
    // While the first save is open, the second would find the same number: it cannot take one.
    EXPECT_THROW(
        {
            db::Transaction second(*other, db::Transaction::Write);
            TakeDocumentNo(*other, sb, invoices, {}, session().adDates());
        },
        db::Error);
    // Frees the lock and makes SI-000042 visible to the other connection, which now counts on from
    // it.
    first.commit();
    {
        db::Transaction second(*other, db::Transaction::Write);
        const DocumentNumber next = TakeDocumentNo(*other, sb, invoices, {}, session().adDates());
        EXPECT_EQ(next.number, QStringLiteral("SI-000043"));
        saveInvoice(*other, next.number);
        second.commit();
    }
    // 41 from the start, 42 and 43 from the desks: the refused attempt left nothing behind.
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM SalesInvoiceMaster")).toInt(), 3);

    // A scheme that does not exist is no number; a used-up range says so.
    {
        db::Transaction save(*company, db::Transaction::Write);
        // An unknown scheme name throws, unlike a scheme that is disabled, expired or used up,
        // which gives an empty number with a message.
        EXPECT_THROW(TakeDocumentNo(*company, sb, QStringLiteral("Ghost"), {}, session().adDates()), db::Error);
    }
    // 43 is the highest saved number, so the range now ends exactly at it.
    company->execute(QStringLiteral("UPDATE Documentnumbering SET EndNumber = 43"));
    db::Transaction save(*company, db::Transaction::Write);
    const DocumentNumber none = TakeDocumentNo(*company, sb, invoices, {}, session().adDates());
    EXPECT_TRUE(none.number.isEmpty());
    EXPECT_FALSE(none.message.isEmpty());
}

VANTREL_ON_BOTH_ENGINES(NumberingTest);
