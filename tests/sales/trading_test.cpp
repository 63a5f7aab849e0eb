#include "core/numbering/numbering.h"
#include "core/session/session.h"
#include "inventory/documents/stockdocument.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
#include "tests/vouchers/postingtest.h"

#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::trading;

namespace {

Amount A(const char *text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

Quantity Q(const char *text)
{
    return *Quantity::parse(QString::fromLatin1(text));
}

QStringList texts(const QList<Amount> &amounts)
{
    QStringList list;
    for (Amount a : amounts)
        list << a.toString(2);
    return list;
}

TradingLine line(const QString &product, const char *qty, const char *rate)
{
    TradingLine l;
    l.product = product;
    l.godown = u"G1"_s;
    l.qty = Q(qty);
    l.rate = A(rate);
    l.basicAmt = lineAmount(l.qty, l.rate, 2);
    return l;
}

terms::TermRow termRow(int sno, int code, const char *amount, const QString &basis = u"V"_s,
                    const QString &sign = u"+"_s)
{
    terms::TermRow t;
    t.Sno = sno;
    t.TermCode = code;
    t.Basis = basis;
    t.Sign = sign;
    t.Amount = A(amount);
    return t;
}

// ---- The arithmetic, without a database ------------------------------------------------

TEST(TradingArithmetic, LineAmountAndAlternateUnits)
{
    EXPECT_EQ(lineAmount(Q("3"), A("12.5"), 2).toString(2), u"37.50"_s);
    // The rate is rounded to the amount format before it is multiplied.
    EXPECT_EQ(lineAmount(Q("3"), A("12.505"), 2).toString(2), u"37.53"_s);
    // 1 alternate unit = 12 main units: 2 alternate units are 24.
    EXPECT_EQ(altToMainQuantity(Q("2"), Q("12"), Q("1"), 3).toString(3), u"24.000"_s);
    EXPECT_TRUE(altToMainQuantity(Q("2"), Q("12"), Q("0"), 3).isZero());
}

TEST(TradingArithmetic, ApportionedBillTerms)
{
    TradingDocument doc;
    doc.lines << line(u"P1"_s, "1", "100") << TradingLine {} << line(u"P2"_s, "2", "100");
    doc.terms.setRows(0, { termRow(0, 5, "30", u"V"_s), termRow(0, 6, "30", u"Q"_s) });
    const QList<QList<Amount>> shares = apportionBillTerms(doc, 2);
    ASSERT_EQ(shares.size(), 2);
    // By value over 100 and 200, by quantity over 1 and 2; the empty row gets nothing.
    EXPECT_EQ(texts(shares[0]), (QStringList { u"10.00"_s, u"0.00"_s, u"20.00"_s }));
    EXPECT_EQ(texts(shares[1]), (QStringList { u"10.00"_s, u"0.00"_s, u"20.00"_s }));
    // The rounding remainder goes to the last line: the shares add up to the term.
    EXPECT_EQ(texts(apportion(A("100"), { A("1"), A("1"), A("1") }, 2)),
              (QStringList { u"33.33"_s, u"33.33"_s, u"33.34"_s }));
    // Nothing to share over: each share is the amount times its weight.
    EXPECT_EQ(texts(apportion(A("30"), { A("0"), A("0") }, 2)), (QStringList { u"0.00"_s, u"0.00"_s }));
    // Shared whole before it is divided: 260,000 over two lines of a million each
    // multiplied to 2.6e11 first and ended the program at the save.
    EXPECT_EQ(texts(apportion(A("260000"), { A("1000000"), A("1000000") }, 2)),
              (QStringList { u"130000.00"_s, u"130000.00"_s }));
    // A line whose amount no column keeps is refused, not kept.
    EXPECT_EQ(lineAmount(Q("99999"), A("99999"), 2).toString(2), u"9999800001.00"_s);
    EXPECT_THROW(lineAmount(Q("100000"), A("100000"), 2), decimal::FigureTooLarge);
    EXPECT_THROW(lineAmount(Q("99999999"), A("99999999"), 2), decimal::FigureTooLarge);
}

TEST(TradingArithmetic, LocalDifferenceShares)
{
    TradingDocument doc;
    doc.header.currRate = A("1");
    doc.lines << line(u"P1"_s, "1", "60") << line(u"P2"_s, "1", "40");
    EXPECT_EQ(netAmount(doc).toString(2), u"100.00"_s);
    typeLocalAmount(doc, A("90"));
    EXPECT_EQ(localAmount(doc, 2).toString(2), u"90.00"_s);
    const auto shares = localDifferenceShares(doc, 2);
    ASSERT_TRUE(shares);
    EXPECT_EQ(texts(*shares), (QStringList { u"-6.00"_s, u"-4.00"_s }));
    // 60 - 6 and 40 - 4: the lines' local amounts are 54 and 36.
    EXPECT_EQ((doc.lines[0].basicAmt + (*shares)[0]).toString(2), u"54.00"_s);

    // A difference with no amount to share it over cannot be shared.
    TradingDocument empty;
    empty.lines << line(u"P1"_s, "0", "0");
    typeLocalAmount(empty, A("5"));
    EXPECT_FALSE(localDifferenceShares(empty, 2));

    // The typed amount stands against the net amount it was typed over: a new net amount
    // gives net × rate again, and nothing is left to share.
    doc.lines[1] = line(u"P2"_s, "2", "40");
    EXPECT_EQ(localAmount(doc, 2).toString(2), u"140.00"_s);
    EXPECT_EQ(texts(*localDifferenceShares(doc, 2)), (QStringList { u"0.00"_s, u"0.00"_s }));
    followNetAmount(doc);
    EXPECT_FALSE(doc.localAmt);
    // Back at the old net amount, the old typed amount does not come back.
    doc.lines[1] = line(u"P2"_s, "1", "40");
    EXPECT_EQ(localAmount(doc, 2).toString(2), u"100.00"_s);
}

TEST(TradingArithmetic, RowsWithoutProductCountNothing)
{
    TradingDocument doc;
    TradingLine stray = line(QString(), "5", "10");
    doc.lines << line(u"P1"_s, "2", "10") << stray;
    EXPECT_EQ(basicAmount(doc).toString(2), u"20.00"_s);
    EXPECT_EQ(totalQty(doc).toString(3), u"2.000"_s);
}

TEST(TradingArithmetic, ATypedNetAmountStandsForItsLine)
{
    TradingDocument doc;
    doc.lines << line(u"P1"_s, "3", "12.5") << line(u"P2"_s, "1", "100");
    doc.lines[0].termAmt = A("4.88");
    typeNetAmount(doc.lines[0], A("40"));
    // The amount, rate and terms stay; the basic amount sums the typed net amount.
    EXPECT_EQ(doc.lines[0].netAmt().toString(2), u"40.00"_s);
    EXPECT_EQ(doc.lines[0].basicAmt.toString(2), u"37.50"_s);
    EXPECT_EQ(doc.lines[0].termAmt.toString(2), u"4.88"_s);
    EXPECT_EQ(basicAmount(doc).toString(2), u"140.00"_s);
    // Typing what the line works out to leaves nothing typed.
    typeNetAmount(doc.lines[1], A("100"));
    EXPECT_FALSE(doc.lines[1].typedNetAmt);
    // Terms left as they were keep it; new terms give the worked net amount back.
    setLineTerms(doc.lines[0], A("4.88"));
    EXPECT_EQ(doc.lines[0].netAmt().toString(2), u"40.00"_s);
    setLineTerms(doc.lines[0], A("5"));
    EXPECT_FALSE(doc.lines[0].typedNetAmt);
    EXPECT_EQ(basicAmount(doc).toString(2), u"142.50"_s);
}

TEST(TradingKinds, TenKindsDescribed)
{
    struct Case
    {
        const char *source, *master, *blank, *side;
        bool ledger, stock, ird, apportioned;
        int columns;
    };
    const Case cases[] = {
        { "SO", "SalesOrderMaster", "Sales Order Details Cannot Left Blank.", "", false, false, false, true, 12 },
        { "SC", "SalesChallanMaster", "Sales Challan Details Cannot Left Blank.", "", false, true, false, true, 21 },
        { "SB", "SalesInvoiceMaster", "Sales Invoice Details Cannot Left Blank.", "Cr", true, true, true, true, 23 },
        { "SR", "SalesReturnMaster", "Sales Return Details Cannot Left Blank.", "Dr", true, true, true, true, 19 },
        { "SE", "SalesExpReturnMaster", "Sales Expiry/Breakage Return Details Cannot Left Blank.", "", true, true,
          false, true, 19 },
        { "PO", "PurchaseOrderMaster", "Purchase Order Details Cannot Left Blank.", "", false, false, false, true,
          12 },
        { "PC", "PurchaseChallanMaster", "Purchase Challan Details Cannot Left Blank.", "", false, true, false, true,
          21 },
        { "PB", "PurchaseInvoiceMaster", "Purchase Invoice Details Cannot Left Blank.", "Dr", true, true, false,
          true, 23 },
        { "PR", "PurchaseReturnMaster", "Purchase Return Details Cannot Left Blank.", "Cr", true, true, false,
          false, 19 },
        { "PE", "PurchaseExpReturnMaster", "Purchase Expiry/Breakage Return Details Cannot Left Blank.", "", true,
          true, false, false, 19 },
    };
    ASSERT_EQ(tradingKinds().size(), 10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        const TradingKind &k = tradingKind(QString::fromLatin1(c.source));
        EXPECT_EQ(k.master(), QLatin1String(c.master));
        EXPECT_EQ(k.blankMessage(), QLatin1String(c.blank));
        EXPECT_EQ(QString(k.adjustSide), QLatin1String(c.side));
        EXPECT_EQ(k.ledgerPosting, c.ledger);
        EXPECT_EQ(k.stockPosting, c.stock);
        EXPECT_EQ(k.irdQueue, c.ird);
        EXPECT_EQ(k.writesApportioned, c.apportioned);
        EXPECT_EQ(k.gridColumns().size(), c.columns);
    }
    EXPECT_EQ(tradingKind(u"PB").copyNotFoundMessage(), u"Selected Purchase Invoice not found."_s);
    EXPECT_EQ(tradingKind(u"SE").notExistsMessage(), u"Sales Expiry/Breakage Return Number Not Exists."_s);
    EXPECT_EQ(findTradingKind(u"JV"), nullptr);
}

// ---- The engine on a company ----------------------------------------------------------

// Settles one bill whatever the dialog is asked; counts the calls and remembers whether a
// transaction was open while it was asked.
class ScriptedAdjustment : public VoucherAdjustmentDialog
{
public:
    bool run(const AdjustmentRequest &request) override
    {
        ++calls;
        side = request.AmtType;
        askedInTransaction = askedInTransaction || (company && company->inTransaction());
        if (!settle.isEmpty())
            *request.RsAdj = settle;
        return answer;
    }
    AdjustmentSet settle;
    bool answer = true;
    int calls = 0;
    QString side;
    bool askedInTransaction = false;
    db::Connection *company = nullptr;
};

class TradingTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        session().ActiveDateFrom = QDate(2024, 7, 16);
        session().ActiveDateTo = QDate(2025, 7, 16);
        // One vendor of a currency, a second bill-by-bill party.
        company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) VALUES "
                         "('USD', 'US Dollar', 'USD', 133)"_s);
        addLedger(u"VENDUSD"_s, u"Vendor"_s, u"DEBTORS"_s, u"0"_s);
        company->execute(u"UPDATE GeneralLedger SET GlCurrCode = 'USD' WHERE GLCode = 'VENDUSD'"_s);
        addLedger(u"MANUAL2"_s, u"Customer"_s, u"DEBTORS"_s, u"1"_s);
        // P2: 1 alternate unit = 12 main units; P3 kept by batch.
        company->execute(u"UPDATE Product SET AltQty = 1, Qty = 12 WHERE PCode = 'P2'"_s);
        company->execute(u"UPDATE Product SET Batch = 'Y' WHERE PCode = 'P3'"_s);
        // A bill term per cycle (code 5, by value) and one by quantity (code 6).
        for (const char *table : { "Sales", "Purchase" }) {
            const bool sales = table[0] == 'S';
            const QString p = sales ? u"ST"_s : u"PT"_s;
            for (int code : { 5, 6 })
                company->execute(
                    u"INSERT INTO %1BillingTerm (%2Code, %2Desc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, "
                    "%2Type, %2Rate, Formula, SupressZero, %3) VALUES (?, ?, 'FREIGHT', 'G', 'N', ?, 'U', '+', 'B', 0, "
                    "'', 'N', '0')"_s.arg(QLatin1String(table), p,
                                          sales ? u"Profitablity"_s : u"StockValuation"_s),
                    { code, code == 5 ? u"Bill Freight"_s : u"Bill Carriage"_s, code == 5 ? u"V"_s : u"Q"_s });
        }
        seams.ask = [this](const QString &question) {
            questions << question;
            askedInTransaction = askedInTransaction || company->inTransaction();
            return answer;
        };
        adjustment.company = company;
        seams.adjustment = &adjustment;
    }

    // A document of two lines at rows 1 and 3 (row 2 is empty), a line term on each line
    // and a bill term.
    TradingDocument document(const QString &number, const QString &party)
    {
        TradingDocument doc;
        doc.header.number = number;
        doc.header.date = day(5);
        doc.header.party = party;
        doc.header.remarks = u"remark"_s;
        doc.lines << line(u"Product One"_s, "3", "12.5") << TradingLine {} << line(u"Product Two"_s, "2", "100");
        doc.lines[0].termAmt = A("3.75");
        doc.lines[2].termAmt = A("26");
        doc.terms.setRows(1, { termRow(1, 2, "3.75") });
        doc.terms.setRows(3, { termRow(3, 2, "26") });
        doc.terms.setRows(0, { termRow(0, 5, "30") });
        doc.billTermAmt = A("30");
        return doc;
    }

    // A document of no lines yet: its number, its date (day `dayNo`) and its party.
    static TradingDocument headed(const QString &number, int dayNo, const QString &party = {})
    {
        TradingDocument doc;
        doc.header.number = number;
        doc.header.date = day(dayNo);
        doc.header.party = party;
        return doc;
    }

    // The settings the forms hand the engine, as the company's session holds them.
    static EntrySettings settings() { return entrySettings(session()); }

    // Saves in NEW a document of `source` of one line of Product One.
    void saveProductOne(const QString &source, const QString &number, int dayNo, const QString &party,
                        const char *qty, const char *rate)
    {
        TradingDocument doc = headed(number, dayNo, party);
        doc.lines << line(u"Product One"_s, qty, rate);
        ASSERT_TRUE(save(source, doc).saved()) << number.toStdString();
    }

    // An edit or a deletion saves over the document as its form loaded it: the stamp is the
    // one stored now.
    SaveResult save(const QString &source, TradingDocument &doc, SaveMode mode = SaveMode::New)
    {
        if (mode != SaveMode::New)
            doc.stamp
                = stamps::readStamp(*company, storedTradingDocument(tradingKind(source), doc.header.number));
        return saveTradingDocument(*company, tradingKind(source), doc, mode, settings(), seams);
    }

    int count(const QString &sql, const QVariantList &params = {})
    {
        return company->scalar(sql, params).toInt();
    }

    // The stored rows of a table of a document, each as its values joined by "|".
    QStringList stored(const QString &table, const QString &number, const QString &columns)
    {
        QStringList result;
        QStringList positions;
        for (qsizetype i = 1; i <= columns.count(u',') + 1; ++i)
            positions << QString::number(i);
        const QString order = positions.join(u", "_s);
        const db::Rows rows
            = company->select(u"SELECT "_s + columns + u" FROM "_s + table + u" WHERE VNo = ? ORDER BY "_s + order,
                              { number });
        for (const auto &row : rows) {
            QStringList values;
            for (qsizetype c = 0; c < rows.columnCount(); ++c) {
                const QVariant v = row.value(c);
                const bool numeric = v.typeId() == QMetaType::Double
                    || (v.typeId() == QMetaType::QString && row.text(c).contains(u'.')
                        && Amount::parse(row.text(c)));
                values << (v.isNull() ? u"-"_s : numeric ? row.amount(c).toString(2) : row.text(c).trimmed());
            }
            result << values.join(u'|');
        }
        return result;
    }

    void expectBalanced(const QString &source, const QString &number)
    {
        const db::Rows sums = company->select(u"SELECT SUM(LocalDrAmt), SUM(LocalCrAmt), COUNT(*) FROM ACTransaction "
                                              "WHERE Source = ? AND VNo = ?"_s,
                                              { source, number });
        EXPECT_GT(sums.first().integer(2), 0) << source.toStdString();
        EXPECT_EQ(sums.first().amount(0).toString(2), sums.first().amount(1).toString(2)) << source.toStdString();
    }

    SaveSeams seams;
    ScriptedAdjustment adjustment;
    QStringList questions;
    bool answer = true;
    bool askedInTransaction = false;
};

TEST_P(TradingTest, EveryKindSavesItsRowsAndPostings)
{
    struct Case
    {
        const char *source, *party;
        int pbRows; // two lines × one bill term, or none
        bool ledger, stock;
    };
    const Case cases[] = {
        { "SO", "PARTY", 2, false, false },  { "SC", "PARTY", 2, false, true }, { "SB", "PARTY", 2, true, true },
        { "SR", "PARTY", 2, true, true },    { "SE", "PARTY", 2, true, true },  { "PO", "VENDOR", 2, false, false },
        { "PC", "VENDOR", 2, false, true },  { "PB", "VENDOR", 2, true, true }, { "PR", "VENDOR", 0, true, true },
        { "PE", "VENDOR", 0, true, true },
    };
    for (const Case &c : cases) {
        const QString source = QString::fromLatin1(c.source);
        SCOPED_TRACE(c.source);
        const TradingKind &kind = tradingKind(source);
        TradingDocument doc = document(u"D-1"_s, QString::fromLatin1(c.party));
        const SaveResult result = save(source, doc);
        ASSERT_TRUE(result.saved()) << result.message.toStdString();
        EXPECT_EQ(result.number, u"D-1"_s);
        // The lines keep their grid rows, the gap included, and are stored in currency.
        EXPECT_EQ(stored(kind.details(), u"D-1"_s, u"SNo, PCode, Qty, CurrRate, CurrAmt, LocalAmt"_s),
                  (QStringList { u"1|P1|3.00|12.50|37.50|37.50"_s, u"3|P2|2.00|100.00|200.00|200.00"_s }));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.terms() + u" WHERE VNo = 'D-1' AND TrmType IS NULL"_s), 3);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.terms() + u" WHERE VNo = 'D-1' AND TrmType = 'PB'"_s),
                  c.pbRows);
        if (c.pbRows) {
            EXPECT_EQ(stored(kind.terms(), u"D-1"_s, u"SNo, CurrAmt, TrmType"_s).filter(u"PB"_s),
                      (QStringList { u"1|4.74|PB"_s, u"3|25.26|PB"_s }));
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.otherDetails() + u" WHERE VNo = 'D-1'"_s), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM ACTransaction WHERE Source = ? AND VNo = 'D-1'"_s, { source }) > 0,
                  c.ledger);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = ? AND VNo = 'D-1'"_s, { source }) > 0,
                  c.stock);
        if (c.ledger)
            expectBalanced(source, u"D-1"_s);

        // Deleting after Yes removes the rows and the postings.
        TradingDocument gone = doc;
        ASSERT_TRUE(save(source, gone, SaveMode::Delete).saved());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.master()), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM ACTransaction WHERE Source = ?"_s, { source }), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = ?"_s, { source }), 0);
    }
    EXPECT_FALSE(askedInTransaction);
}

TEST_P(TradingTest, ExpiryReturnWritesItsTermsOnce)
{
    TradingDocument doc = document(u"E-1"_s, u"VENDOR"_s);
    doc.lines.removeAt(1); // lines 1 and 2
    doc.terms.clear();
    doc.terms.setRows(1, { termRow(1, 1, "1", u"V"_s, u"-"_s), termRow(1, 2, "2") });
    doc.terms.setRows(2, { termRow(2, 2, "3") });
    doc.terms.setRows(0, { termRow(0, 5, "4"), termRow(0, 6, "5", u"Q"_s) });
    ASSERT_TRUE(save(u"PE"_s, doc).saved());
    QStringList snos;
    for (const auto &row : company->select(u"SELECT SNo FROM PurchaseExpReturnTerm ORDER BY SNo DESC"_s))
        snos << row.text(0);
    std::sort(snos.begin(), snos.end(), [](const QString &a, const QString &b) {
        return (a == u"0") != (b == u"0") ? b == u"0" : a < b;
    });
    EXPECT_EQ(snos, (QStringList { u"1"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s }));

    // A document whose terms were never opened saves without term rows.
    TradingDocument plain = document(u"E-2"_s, u"VENDOR"_s);
    plain.terms.clear();
    ASSERT_TRUE(save(u"PE"_s, plain).saved());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseExpReturnTerm WHERE VNo = 'E-2'"_s), 0);
    expectBalanced(u"PE"_s, u"E-2"_s);
}

TEST_P(TradingTest, LinesRecomputedThroughTheTermEngineAndRemoved)
{
    // VAT 13 % on every line; the bill terms carry no rate.
    company->execute(u"UPDATE SalesBillingTerm SET STRate = 13 WHERE STCode = 2"_s);
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument doc;
    for (const char *product : { "Product One", "Product Two", "Product Three" }) {
        TradingLine l;
        l.product = QString::fromLatin1(product);
        l.qty = Q("3");
        l.rate = A("12.5");
        doc.lines << l;
        recalcLine(*company, sb, doc, doc.rowCount(), settings());
    }
    doc.line(3).rate = A("20");
    recalcLine(*company, sb, doc, 3, settings());
    EXPECT_EQ(doc.line(1).basicAmt.toString(2), u"37.50"_s);
    EXPECT_EQ(doc.line(1).termAmt.toString(2), u"4.88"_s);
    EXPECT_EQ(doc.line(3).basicAmt.toString(2), u"60.00"_s);
    EXPECT_EQ(doc.line(3).termAmt.toString(2), u"7.80"_s);
    EXPECT_EQ(basicAmount(doc).toString(2), u"152.56"_s);

    // Row 2 goes: row 3 moves up with its terms.
    removeRow(*company, sb, doc, 2, settings());
    ASSERT_EQ(doc.rowCount(), 2);
    EXPECT_EQ(doc.line(2).product, u"Product Three"_s);
    Amount moved;
    for (const terms::TermRow &t : doc.terms.rows(2))
        moved += t.Amount;
    EXPECT_EQ(moved.toString(2), u"7.80"_s);
    EXPECT_TRUE(doc.terms.rows(3).isEmpty());
    EXPECT_EQ(netAmount(doc).toString(2), u"110.18"_s);

    // 2 alternate units of Product Two (1 = 12) are 24.
    EXPECT_EQ(AltToMainQuantity(*company, u"Product Two"_s, Q("2"), settings()).toString(3), u"24.000"_s);
}

// A typed net amount is what the bill terms are worked on; the line's next
// recomputation replaces it, and a deleted row takes only its own along.
TEST_P(TradingTest, BillTermsFollowATypedNetAmountUntilTheLineIsWorkedOut)
{
    company->execute(u"UPDATE SalesBillingTerm SET STRate = 13 WHERE STCode = 2"_s);
    company->execute(u"UPDATE SalesBillingTerm SET STRate = 10 WHERE STCode = 5"_s);
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument doc;
    for (const auto &[product, qty, rate] : { std::tuple { "Product One", "3", "12.5" },
                                              std::tuple { "Product Two", "1", "100" },
                                              std::tuple { "Product Three", "2", "10" } }) {
        TradingLine l;
        l.product = QString::fromLatin1(product);
        l.qty = Q(qty);
        l.rate = A(rate);
        doc.lines << l;
        recalcLine(*company, sb, doc, doc.rowCount(), settings());
    }
    // 42.38 + 113.00 + 22.60, the freight 10 % of it.
    EXPECT_EQ(basicAmount(doc).toString(2), u"177.98"_s);
    EXPECT_EQ(doc.billTermAmt.toString(2), u"17.80"_s);

    typeNetAmount(doc.line(2), A("120"));
    recalcBillTerms(*company, sb, doc, settings());
    EXPECT_EQ(basicAmount(doc).toString(2), u"184.98"_s);
    EXPECT_EQ(doc.billTermAmt.toString(2), u"18.50"_s);
    EXPECT_EQ(netAmount(doc).toString(2), u"203.48"_s);

    // Row 1 goes: the typed net amount moves up with its line.
    removeRow(*company, sb, doc, 1, settings());
    ASSERT_EQ(doc.line(1).product, u"Product Two"_s);
    EXPECT_EQ(doc.line(1).netAmt().toString(2), u"120.00"_s);
    EXPECT_EQ(doc.billTermAmt.toString(2), u"14.26"_s);

    // A new quantity works the line out again: amount plus terms.
    doc.line(1).qty = Q("2");
    recalcLine(*company, sb, doc, 1, settings());
    EXPECT_FALSE(doc.line(1).typedNetAmt);
    EXPECT_EQ(doc.line(1).netAmt().toString(2), u"226.00"_s);
    EXPECT_EQ(doc.billTermAmt.toString(2), u"24.86"_s);
}

TEST_P(TradingTest, ATypedNetAmountIsWhatIsStoredAndPosted)
{
    TradingDocument doc = document(u"N-1"_s, u"PARTY"_s);
    typeNetAmount(doc.lines[2], A("250"));
    const Amount shown = netAmount(doc);
    EXPECT_EQ(shown.toString(2), u"321.25"_s); // 41.25 + 250 + the bill's 30
    ASSERT_TRUE(save(u"SB"_s, doc).saved());

    // The line's amount takes the typed net less its terms; the terms keep their amounts.
    EXPECT_EQ(stored(u"SalesInvoiceDetails"_s, u"N-1"_s, u"PCode, CurrAmt"_s),
              (QStringList { u"P1|37.50"_s, u"P2|224.00"_s }));
    TradingDocument loaded;
    ASSERT_TRUE(loadTradingDocument(*company, tradingKind(u"SB"), u"N-1"_s, loaded, settings()).found);
    EXPECT_EQ(netAmount(loaded), shown);
    const db::Rows party = company->select(u"SELECT SUM(LocalDrAmt) FROM ACTransaction WHERE Source = 'SB' "
                                           "AND VNo = ? AND GLCode = 'PARTY'"_s,
                                           { u"N-1"_s });
    EXPECT_EQ(party.first().amount(0), shown);
    expectBalanced(u"SB"_s, u"N-1"_s);
}

TEST_P(TradingTest, CreditLimitOfZeroIsALimit)
{
    company->execute(u"UPDATE GeneralLedger SET CreditLimite = 0 WHERE GLCode = 'PARTY'"_s);
    company->execute(u"UPDATE SystemControl SET SBCrAmtWarn = 'B'"_s);
    TradingDocument doc = document(u"L-1"_s, u"PARTY"_s);
    SaveResult r = save(u"SB"_s, doc);
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(r.message, u"Credit Balance is Over Than Credit Limit."_s);

    company->execute(u"UPDATE SystemControl SET SBCrAmtWarn = 'W'"_s);
    answer = false;
    EXPECT_FALSE(save(u"SB"_s, doc).saved());
    EXPECT_EQ(questions.last(), u"Credit Balance is Over Than Credit Limit. Do You Want to Continue ?"_s);
    answer = true;
    EXPECT_TRUE(save(u"SB"_s, doc).saved());
    // A purchase invoice is not tested against the limit.
    company->execute(u"UPDATE GeneralLedger SET CreditLimite = 0 WHERE GLCode = 'VENDOR'"_s);
    TradingDocument bill = document(u"L-1"_s, u"VENDOR"_s);
    EXPECT_TRUE(save(u"PB"_s, bill).saved());
    EXPECT_FALSE(askedInTransaction);
}

TEST_P(TradingTest, ChecksRefuseBeforeAnythingIsWritten)
{
    TradingDocument doc = document(u"C-1"_s, QString());
    SaveResult r = save(u"SB"_s, doc);
    EXPECT_EQ(r.message, u"Party Name Cannot Left Blank."_s);
    EXPECT_EQ(r.focus, SaveFocus::Party);

    doc = document(u"C-1"_s, u"PARTY"_s);
    doc.lines.first().product.clear();
    r = save(u"SB"_s, doc);
    EXPECT_EQ(r.message, u"Sales Invoice Details Cannot Left Blank."_s);
    EXPECT_EQ(r.focus, SaveFocus::Grid);

    // The date, and a due date that is filled, must lie in the active range, in every mode.
    doc = document(u"C-1"_s, u"PARTY"_s);
    doc.header.date = QDate(2026, 1, 1);
    r = save(u"SB"_s, doc);
    EXPECT_EQ(r.message, u"Date Must Be Between 16/07/2024 and 16/07/2025"_s);
    EXPECT_EQ(r.focus, SaveFocus::Date);
    EXPECT_EQ(save(u"SB"_s, doc, SaveMode::Delete).focus, SaveFocus::Date);
    doc.header.date = day(1);
    doc.header.dueDate = QDate(2020, 1, 1);
    EXPECT_EQ(save(u"SB"_s, doc).focus, SaveFocus::DueDate);
    doc.header.dueDate = {};
    TradingDocument ret = document(u"C-1"_s, u"PARTY"_s);
    ret.header.refInvDate = QDate(2020, 1, 1);
    EXPECT_EQ(save(u"SR"_s, ret, SaveMode::Edit).focus, SaveFocus::RefInvDate);

    // A local difference with nothing to share it over is refused with a message.
    TradingDocument zero = document(u"C-1"_s, u"PARTY"_s);
    for (TradingLine &l : zero.lines)
        l.basicAmt = l.termAmt = {};
    zero.terms.clear();
    zero.billTermAmt = {};
    typeLocalAmount(zero, A("10"));
    r = save(u"SB"_s, zero);
    EXPECT_FALSE(r.saved());
    EXPECT_NE(r.status, SaveOutcome::Failed);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 0);

    // A new number already stored, and No to the deletion question.
    ASSERT_TRUE(save(u"SB"_s, doc).saved());
    EXPECT_EQ(save(u"SB"_s, doc).message, u"Sales Invoice Number Cannot be Duplicate."_s);
    answer = false;
    r = save(u"SB"_s, doc, SaveMode::Delete);
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(questions.last(), u"Do You Want To Delete This Record ?"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 1);
    EXPECT_FALSE(askedInTransaction);
}

// A document in a currency other than the company's own is booked at its rate: without one
// (none or 0) it is refused at the rate box before anything is asked or written, in both
// cycles; the own currency, or none, without a rate is booked at 1.
TEST_P(TradingTest, ADocumentInAnotherCurrencyIsNeverSavedWithoutItsRate)
{
    company->execute(u"UPDATE SystemControl SET CurrCode = 'NPR'"_s);
    company->execute(u"INSERT INTO Currency (CurrCode, CurrDesc, CurrShortName, CurrRate) "
                     u"VALUES ('NPR', 'Rupee', 'NPR', 1)"_s);
    const struct
    {
        const char *source, *party;
        QString currency;
        const char *rate;
        bool saved;
    } cases[] = {
        { "SB", "PARTY", u"USD"_s, "0", false },  { "PB", "VENDUSD", u"USD"_s, "0", false },
        { "SB", "PARTY", u"USD"_s, "133", true }, { "SB", "PARTY", u"NPR"_s, "0", true },
        { "PB", "VENDOR", QString(), "0", true },
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString number = u"R-%1"_s.arg(++n);
        const QString source = QLatin1String(c.source);
        SCOPED_TRACE(QString(number + u' ' + source + u' ' + c.currency).toStdString());
        TradingDocument doc = document(number, QLatin1String(c.party));
        doc.header.currency = c.currency;
        doc.header.currRate = A(c.rate);
        questions.clear();
        const SaveResult r = save(source, doc);
        const QString master = QString(tradingKind(source).master());
        const int stored = count(u"SELECT COUNT(*) FROM "_s + master + u" WHERE VNo = ?"_s, { number });
        if (c.saved) {
            EXPECT_TRUE(r.saved()) << r.message.toStdString();
            EXPECT_EQ(stored, 1);
            continue;
        }
        EXPECT_EQ(r.status, SaveOutcome::Refused);
        EXPECT_EQ(r.message, u"Currency Rate Cannot be Blank or 0 for USD."_s);
        EXPECT_EQ(r.focus, SaveFocus::Rate);
        EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
        EXPECT_EQ(stored, 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM ACTransaction WHERE VNo = ?"_s, { number }), 0);
    }
}

// Figures and references no column keeps are refused before anything is asked or written:
// a document's totals (its party's posting carries them) and the invoices a return is made
// from (kept joined in RefInvNo, 50 characters).
TEST_P(TradingTest, WhatNoColumnKeepsIsRefusedBeforeTheSave)
{
    TradingDocument doc = document(u"C-1"_s, u"PARTY"_s);
    doc.lines[0].basicAmt = A("9999999999");
    doc.lines[2].basicAmt = A("9999999999");
    SaveResult r = save(u"SB"_s, doc);
    EXPECT_FALSE(r.saved());
    EXPECT_NE(r.status, SaveOutcome::Failed);
    EXPECT_EQ(r.message, decimal::tooLargeMessage());
    EXPECT_EQ(r.focus, SaveFocus::Grid);
    // The same total in local currency.
    doc = document(u"C-1"_s, u"PARTY"_s);
    doc.header.currRate = A("99999999");
    EXPECT_EQ(save(u"SB"_s, doc).message, decimal::tooLargeMessage());

    const TradingKind &sr = tradingKind(u"SR");
    QStringList numbers;
    for (int i = 1; i <= 6; ++i)
        numbers << u"SB-000%1"_s.arg(i);
    EXPECT_TRUE(referencesFit(sr, numbers.mid(0, 5).join(u',')));
    EXPECT_FALSE(referencesFit(sr, numbers.join(u',') + u",SB-0007"_s));
    TradingDocument ret = document(u"R-1"_s, u"PARTY"_s);
    ret.header.refInvNo = numbers.join(u',') + u",SB-0007"_s;
    r = save(u"SR"_s, ret);
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(r.message, referencesTooLongMessage(sr));
    EXPECT_TRUE(r.message.contains(u"50"_s));
    EXPECT_EQ(r.focus, SaveFocus::RefInvNo);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesReturnMaster"_s), 0);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_P(TradingTest, RoundTripWithAGapKeepsEachLinesTerms)
{
    TradingDocument doc = document(u"R-1"_s, u"PARTY"_s);
    ASSERT_TRUE(save(u"SB"_s, doc).saved());

    TradingDocument loaded;
    const LoadResult load = loadTradingDocument(*company, tradingKind(u"SB"), u"R-1"_s, loaded, settings());
    ASSERT_TRUE(load.found);
    EXPECT_TRUE(load.error.isEmpty());
    ASSERT_EQ(loaded.rowCount(), 2);
    EXPECT_EQ(loaded.line(2).product, u"Product Two"_s);
    // The stored line 3's term comes with it to row 2.
    ASSERT_EQ(loaded.terms.rows(2).size(), 1);
    EXPECT_EQ(loaded.terms.rows(2).first().Amount.toString(2), u"26.00"_s);
    EXPECT_EQ(loaded.line(2).termAmt.toString(2), u"26.00"_s);
    EXPECT_EQ(loaded.terms.rows(0).first().Amount.toString(2), u"30.00"_s);
    EXPECT_EQ(netAmount(loaded), netAmount(doc));

    const auto rowsOf = [&] {
        return stored(u"SalesInvoiceDetails"_s, u"R-1"_s, u"SNo, PCode, Qty, CurrAmt"_s)
            + stored(u"SalesInvoiceTerm"_s, u"R-1"_s, u"SNo, STCode, CurrAmt, TrmType"_s);
    };
    ASSERT_TRUE(save(u"SB"_s, loaded, SaveMode::Edit).saved());
    const QStringList second = rowsOf();
    EXPECT_EQ(second.filter(u"|P2|"_s), (QStringList { u"2|P2|2.00|200.00"_s }));
    TradingDocument again;
    loadTradingDocument(*company, tradingKind(u"SB"), u"R-1"_s, again, settings());
    ASSERT_TRUE(save(u"SB"_s, again, SaveMode::Edit).saved());
    EXPECT_EQ(rowsOf(), second);
    expectBalanced(u"SB"_s, u"R-1"_s);
}

TEST_P(TradingTest, AFailedLoadCannotBeSaved)
{
    TradingDocument doc = document(u"F-1"_s, u"PARTY"_s);
    ASSERT_TRUE(save(u"SC"_s, doc).saved());
    // The other details can no longer be read (the print views go with the table).
    company->executeDdl(engine() == db::Engine::SQLite ? u"DROP TABLE SalesChallanOtherDetails"_s
                                                        : u"DROP TABLE SalesChallanOtherDetails CASCADE"_s);
    TradingDocument loaded;
    const LoadResult load = loadTradingDocument(*company, tradingKind(u"SC"), u"F-1"_s, loaded, settings());
    EXPECT_TRUE(load.found);
    EXPECT_FALSE(load.error.isEmpty());
    EXPECT_TRUE(loaded.incomplete);
    const SaveResult r = save(u"SC"_s, loaded, SaveMode::Edit);
    EXPECT_FALSE(r.saved());
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesChallanDetails"_s), 2);
}

TEST_P(TradingTest, SettlementsTakeTheKindsSide)
{
    struct Case
    {
        const char *source, *side, *orientation;
    };
    const Case cases[] = {
        { "SB", "Cr", "SB D-1/0 > JV J-1/1: 50.00" },
        { "SR", "Dr", "JV J-1/1 > SR D-1/0: 50.00" },
        { "PB", "Dr", "JV J-1/1 > PB D-1/0: 50.00" },
        { "PR", "Cr", "PR D-1/0 > JV J-1/1: 50.00" },
    };
    adjustment.settle = { Adjustment { u"1"_s, u"JV"_s, u"J-1"_s, u"1"_s, A("50"), u"0"_s } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = QString::fromLatin1(c.source);
        // The journal line J-1/1 settled is a posting of MANUAL on the side the kind settles.
        const bool debitBill = QLatin1String(c.side) == u"Dr";
        company->execute(u"DELETE FROM ACTransaction WHERE Source = 'JV'"_s);
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         "VALUES ('JV', 'J-1', 1, ?, 'MANUAL', ?, ?)"_s,
                         { day(1), debitBill ? 50 : 0, debitBill ? 0 : 50 });
        TradingDocument doc = document(u"D-1"_s, u"MANUAL"_s);
        ASSERT_TRUE(save(source, doc).saved());
        EXPECT_EQ(adjustment.side, QLatin1String(c.side));
        EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { QString::fromLatin1(c.orientation) });
        // Edited with the dialog left as it is, the settlement is written back unchanged.
        const AdjustmentSet keep = adjustment.settle;
        adjustment.settle.clear();
        ASSERT_TRUE(save(source, doc, SaveMode::Edit).saved());
        EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { QString::fromLatin1(c.orientation) });
        // Edited to another party, the settlement standing on the old party's ledger is neither
        // moved nor dropped unsaid: the save is refused in words naming J-1 and the move.
        doc.header.party = u"MANUAL2"_s;
        const SaveResult moved = save(source, doc, SaveMode::Edit);
        EXPECT_EQ(moved.status, SaveOutcome::Refused);
        EXPECT_EQ(moved.message, QString(tradingKind(source).title)
                                     + u" D-1 (MANUAL), in the company's own currency: 50.00 settled against Journal "
                                       u"Voucher J-1 (50.00) cannot move with it to MANUAL2: nothing was saved."_s);
        EXPECT_EQ(settlements(u"MANUAL"_s), QStringList { QString::fromLatin1(c.orientation) });
        // Taken away in the dialog, the party as it was, the move then goes through.
        doc.header.party = u"MANUAL"_s;
        adjustment.settle = { Adjustment { u"1"_s, u"JV"_s, u"J-1"_s, u"1"_s, A("0"), u"0"_s } };
        ASSERT_TRUE(save(source, doc, SaveMode::Edit).saved());
        adjustment.settle.clear();
        doc.header.party = u"MANUAL2"_s;
        ASSERT_TRUE(save(source, doc, SaveMode::Edit).saved());
        EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());
        EXPECT_TRUE(settlements(u"MANUAL2"_s).isEmpty());
        ASSERT_TRUE(save(source, doc, SaveMode::Delete).saved());
        adjustment.settle = keep;
    }
    EXPECT_FALSE(adjustment.askedInTransaction);

    // Leaving the dialog without saving saves nothing.
    adjustment.answer = false;
    TradingDocument doc = document(u"D-2"_s, u"MANUAL"_s);
    const SaveResult r = save(u"SB"_s, doc);
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 0);
}

TEST_P(TradingTest, OrdersAndChallansAreGuardedAndReferencedByTheirFirstNumber)
{
    TradingDocument order = document(u"ORDER-0001"_s, u"PARTY"_s);
    ASSERT_TRUE(save(u"SO"_s, order).saved());
    TradingDocument second = document(u"ORDER-0002"_s, u"PARTY"_s);
    ASSERT_TRUE(save(u"SO"_s, second).saved());

    TradingDocument invoice;
    invoice.header.number = u"INV-1"_s;
    invoice.header.date = day(6);
    fillFromOrders(*company, tradingKind(u"SB"), u"ORDER-0001,ORDER-0002"_s, invoice, settings());
    ASSERT_EQ(invoice.rowCount(), 4);
    EXPECT_EQ(invoice.header.orderNo, u"ORDER-0001,ORDER-0002"_s);
    const SaveResult r = save(u"SB"_s, invoice);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_EQ(stored(u"SalesInvoiceMaster"_s, u"INV-1"_s, u"MOrderNo, MOrderDate"_s).first().section(u'|', 0, 0),
              u"ORDER-0001"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE MOrderDate IS NOT NULL"_s), 1);
    EXPECT_EQ(stored(u"SalesInvoiceDetails"_s, u"INV-1"_s, u"SNo, OrderNo, OrderSNo"_s),
              (QStringList { u"1|ORDER-0001|1"_s, u"2|ORDER-0001|3"_s, u"3|ORDER-0002|1"_s, u"4|ORDER-0002|3"_s }));

    // The order is now taken up: it can be neither changed nor deleted.
    const SaveResult refused = save(u"SO"_s, order, SaveMode::Edit);
    EXPECT_FALSE(refused.saved());
    EXPECT_EQ(refused.message, u"Selected Sales Order had been taged in Sales Invoice, it cannot change."_s);
    EXPECT_FALSE(save(u"SO"_s, order, SaveMode::Delete).saved());

    // A copy of the invoice consumes nothing.
    TradingDocument copy;
    ASSERT_TRUE(
        copyTradingDocument(*company, tradingKind(u"SB"), u"INV-1"_s, u"INV-2"_s, copy, settings()).found);
    EXPECT_EQ(copy.header.number, u"INV-2"_s);
    EXPECT_TRUE(copy.header.orderNo.isEmpty());
    for (const TradingLine &l : copy.lines)
        EXPECT_TRUE(l.orderNo.isEmpty() && l.orderSNo.isEmpty());
    ASSERT_TRUE(save(u"SB"_s, copy).saved());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'INV-2' AND OrderNo IS NOT NULL"_s), 0);
    TradingDocument missing;
    EXPECT_EQ(copyTradingDocument(*company, tradingKind(u"SB"), u"NONE"_s, u"X"_s, missing, settings()).error,
              u"Selected Sales Invoice not found."_s);

    // Browsing in number order.
    const TradingKind &sb = tradingKind(u"SB");
    EXPECT_EQ(browseTradingDocument(*company, sb, Move::First, {}), u"INV-1"_s);
    EXPECT_EQ(browseTradingDocument(*company, sb, Move::Next, u"INV-1"_s), u"INV-2"_s);
    EXPECT_EQ(browseTradingDocument(*company, sb, Move::Next, u"INV-2"_s), QString());
    EXPECT_EQ(browseTradingDocument(*company, sb, Move::Previous, u"INV-2"_s), u"INV-1"_s);
    EXPECT_EQ(browseTradingDocument(*company, sb, Move::Last, {}), u"INV-2"_s);
}

TEST_P(TradingTest, InvoiceFromTwoChallansTakesEveryLineWhole)
{
    TradingDocument a = document(u"A"_s, u"VENDOR"_s);
    a.lines.removeAt(1);
    a.lines << line(u"Product Three"_s, "1", "10");
    a.terms.clear();
    a.terms.setRows(1, { termRow(1, 2, "1") });
    // A's bill term: 10 % of A's own lines when A was saved.
    terms::TermRow freight = termRow(0, 5, "24.85");
    freight.TermRate = A("10");
    a.terms.setRows(0, { freight });
    ASSERT_TRUE(save(u"PC"_s, a).saved());
    TradingDocument b = document(u"B"_s, u"VENDOR"_s);
    b.lines.removeAt(1);
    b.terms.clear();
    b.terms.setRows(1, { termRow(1, 2, "9") });
    b.terms.setRows(0, { termRow(0, 5, "8") });
    ASSERT_TRUE(save(u"PC"_s, b).saved());

    TradingDocument invoice;
    invoice.header.number = u"PI-1"_s;
    invoice.header.date = day(7);
    fillFromChallans(*company, tradingKind(u"PB"), u"A,B"_s, invoice, settings());
    ASSERT_EQ(invoice.rowCount(), 5);
    QStringList refs;
    for (const TradingLine &l : invoice.lines)
        refs << l.challanNo + u"/"_s + l.challanSNo;
    EXPECT_EQ(refs, (QStringList { u"A/1"_s, u"A/2"_s, u"A/3"_s, u"B/1"_s, u"B/2"_s }));
    // B's first line's term stands under invoice line 4. The bill terms are A's, once, with
    // A's rate, worked out again over all five lines: 10 % of 38.50 + 200 + 10 + 46.50 + 200.
    ASSERT_EQ(invoice.terms.rows(4).size(), 1);
    EXPECT_EQ(invoice.terms.rows(4).first().Amount.toString(2), u"9.00"_s);
    EXPECT_EQ(basicAmount(invoice).toString(2), u"495.00"_s);
    EXPECT_EQ(invoice.billTermAmt.toString(2), u"49.50"_s);
    ASSERT_EQ(invoice.terms.rows(0).size(), 2);
    EXPECT_EQ(invoice.terms.rows(0).first().TermRate.toString(2), u"10.00"_s);
    EXPECT_EQ(invoice.header.party, u"VENDOR"_s);
    EXPECT_EQ(invoice.header.challanNo, u"A,B"_s);
    const SaveResult r = save(u"PB"_s, invoice);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_EQ(stored(u"PurchaseInvoiceMaster"_s, u"PI-1"_s, u"MChallanNo"_s), QStringList { u"A"_s });
    expectBalanced(u"PB"_s, u"PI-1"_s);

    // The challans are now fully invoiced and no longer listed; a return lists the invoice.
    const pick::Query challans = openChallansQuery(tradingKind(u"PB"), u"VENDOR"_s, day(30), settings());
    EXPECT_TRUE(company->select(challans.sql, challans.params).isEmpty());
    const pick::Query invoices = invoicesQuery(tradingKind(u"PR"), QString(), day(30), settings());
    EXPECT_EQ(company->select(invoices.sql, invoices.params).size(), 1);

    TradingDocument ret;
    ret.header.number = u"RET-1"_s;
    ret.header.date = day(8);
    fillFromInvoices(*company, tradingKind(u"PR"), u"PI-1"_s, ret, settings());
    EXPECT_EQ(ret.rowCount(), 5);
    EXPECT_EQ(ret.header.refInvNo, u"PI-1"_s);
    EXPECT_EQ(ret.header.refInvDate, day(7));
    EXPECT_TRUE(ret.line(1).challanNo.isEmpty());
    EXPECT_EQ(ret.billTermAmt.toString(2), u"49.50"_s);
    ASSERT_TRUE(save(u"PR"_s, ret).saved());
    expectBalanced(u"PR"_s, u"RET-1"_s);
}

TEST_P(TradingTest, PartlyConsumedOrderCarriesWhatIsLeft)
{
    TradingDocument order = document(u"PO-1"_s, u"VENDOR"_s);
    order.lines = { line(u"Product One"_s, "10", "5"), line(u"Product Two"_s, "4", "3") };
    order.terms.clear();
    order.terms.setRows(1, { termRow(1, 2, "5") });
    ASSERT_TRUE(save(u"PO"_s, order).saved());

    const pick::Query open = openOrdersQuery(tradingKind(u"PC"), u"VENDOR"_s, day(30), settings());
    EXPECT_EQ(company->select(open.sql, open.params).size(), 1);

    // A challan takes 4 of line 1 and the whole of line 2.
    TradingDocument challan;
    challan.header.number = u"PC-1"_s;
    challan.header.date = day(6);
    fillFromOrders(*company, tradingKind(u"PC"), u"PO-1"_s, challan, settings());
    ASSERT_EQ(challan.rowCount(), 2);
    EXPECT_EQ(challan.line(1).basicAmt.toString(2), u"50.00"_s);
    EXPECT_EQ(challan.line(1).termAmt.toString(2), u"5.00"_s);
    challan.line(1).qty = Q("4");
    challan.line(1).basicAmt = A("20");
    ASSERT_TRUE(save(u"PC"_s, challan).saved());

    TradingDocument invoice;
    invoice.header.number = u"PI-1"_s;
    invoice.header.date = day(7);
    fillFromOrders(*company, tradingKind(u"PB"), u"PO-1"_s, invoice, settings());
    ASSERT_EQ(invoice.rowCount(), 1);
    EXPECT_EQ(invoice.line(1).qty.toString(3), u"6.000"_s);
    EXPECT_EQ(invoice.line(1).orderSNo, u"1"_s);
    EXPECT_EQ(invoice.line(1).basicAmt.toString(2), u"30.00"_s);
    ASSERT_TRUE(save(u"PB"_s, invoice).saved());
    EXPECT_TRUE(company->select(open.sql, open.params).isEmpty());
}

// A fill whose terms cannot be read is refused whole: it filled the lines without their
// VAT and terms, and nobody was told.
TEST_P(TradingTest, AFillThatCannotReadItsTermsIsRefusedAndLeavesTheDocument)
{
    TradingDocument order = document(u"PO-1"_s, u"VENDOR"_s);
    ASSERT_TRUE(save(u"PO"_s, order).saved());
    company->execute(u"DROP TABLE "_s + tradingKind(u"PO").terms());
    TradingDocument invoice;
    invoice.header.number = u"PI-1"_s;
    invoice.header.date = day(7);
    invoice.header.remarks = u"typed"_s;
    const TradingDocument before = invoice;
    EXPECT_THROW(fillFromOrders(*company, tradingKind(u"PB"), u"PO-1"_s, invoice, settings()), db::Error);
    EXPECT_EQ(invoice.header.remarks, before.header.remarks);
    EXPECT_TRUE(invoice.header.orderNo.isEmpty());
    EXPECT_EQ(invoice.rowCount(), before.rowCount());
}

TEST_P(TradingTest, TaxAuthorityQueueKeepsInvoiceAndReturnApart)
{
    TradingDocument invoice = document(u"X-1"_s, u"PARTY"_s);
    const SaveResult bill = save(u"SB"_s, invoice);
    ASSERT_TRUE(bill.saved());
    // Without the service's log-in nothing is due to be sent.
    EXPECT_FALSE(bill.irdRecord.has_value());
    TradingDocument ret = document(u"X-1"_s, u"PARTY"_s);
    ASSERT_TRUE(save(u"SR"_s, ret).saved());
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT Source) FROM IRD"_s), 2);
}

TEST_P(TradingTest, TheSaveCommitsTheBillAndItsQueueRowAndLeavesTheSendingToTheCaller)
{
    // A company that reports to the tax authority, whose service is never reached here:
    // the save touches no network, so the bill is saved whatever the service does.
    company->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, Pan, StartDate, EndDate, FisicalYear, "
                     "IRDUserName, IRDPassword) VALUES ('AB', 'A B Traders', '600123456', ?, ?, '2081.082', "
                     "'seller01', 'secret')"_s,
                     { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    for (const char *source : { "SB", "SR" }) {
        SCOPED_TRACE(source);
        TradingDocument doc = document(u"T-1"_s, u"PARTY"_s);
        const SaveResult result = save(QString::fromLatin1(source), doc);
        ASSERT_TRUE(result.saved()) << result.message.toStdString();
        ASSERT_TRUE(result.irdRecord.has_value());
        EXPECT_FALSE(company->inTransaction());
        const db::Rows queued
            = company->select(u"SELECT Source, PostResponse, datetimeClient FROM IRD WHERE Id = ?"_s,
                              { *result.irdRecord });
        ASSERT_EQ(queued.size(), 1);
        EXPECT_EQ(queued.first().text(0), QString::fromLatin1(source));
        // Pending: left for the sending after the commit, or for the list's resend.
        EXPECT_TRUE(queued.first().isNull(1));
        EXPECT_TRUE(queued.first().isNull(2));
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo = 'T-1'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesReturnMaster WHERE VNo = 'T-1'"_s), 1);

    // While the company holds the credentials the stored bill is neither changed nor
    // deleted, whatever the toolbar offered.
    answer = true;
    TradingDocument doc = document(u"T-1"_s, u"PARTY"_s);
    for (const SaveMode mode : { SaveMode::Edit, SaveMode::Delete }) {
        const SaveResult refusal = save(u"SB"_s, doc, mode);
        EXPECT_EQ(refusal.status, SaveOutcome::Refused);
        EXPECT_EQ(refusal.message, u"A bill reported to the tax authority cannot be changed or deleted."_s);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo = 'T-1'"_s), 1);

    // Deleted once the credentials are gone, the bill is no longer one to send.
    company->execute(u"UPDATE CompanyMaster SET IRDUserName = NULL"_s);
    const SaveResult deleted = save(u"SB"_s, doc, SaveMode::Delete);
    ASSERT_TRUE(deleted.saved()) << deleted.message.toStdString();
    EXPECT_FALSE(deleted.irdRecord.has_value());
}

TEST_P(TradingTest, TwoDesksOnAnAutomaticSchemeTakeTwoNumbers)
{
    company->execute(u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                     "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                     "CurrentNum, Enabled) VALUES (1, 'Bills', 'PB', ?, '', ?, '', 'A', 'PI-', '', 6, '1', 1, 999, 0, "
                     "'0')"_s,
                     { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    QStringList numbers;
    QStringList errors;
    std::mutex lock;
    const EntrySettings entry = settings();
    const auto desk = [&] {
        // Each desk is a connection of its own thread, reached through a server of its own.
        const std::unique_ptr<db::Server> own = db::Server::connect(location());
        std::unique_ptr<db::Connection> connection = own->open(u"AB001"_s);
        TradingDocument doc = document(QString(), u"VENDOR"_s);
        doc.schemeName = u"Bills"_s;
        SaveSeams deskSeams;
        const SaveResult r
            = saveTradingDocument(*connection, tradingKind(u"PB"), doc, SaveMode::New, entry, deskSeams);
        std::lock_guard guard(lock);
        (r.saved() ? numbers : errors) << (r.saved() ? r.number : r.message);
    };
    std::thread first(desk);
    std::thread second(desk);
    first.join();
    second.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u"; "_s).toStdString();
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList { u"PI-001"_s, u"PI-002"_s }));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseInvoiceMaster"_s), 2);
}

// The sales bill terms a business in Nepal keeps: VAT 13 % (code 20) and a rounding to the
// nearest rupee (code 30), each on a ledger of its own.
void addVatAndRounding(db::Connection &company)
{
    company.execute(u"INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) "
                    "VALUES ('ROUND', 'ROUND', 'ROUND', 'Others', 'EXPGRP')"_s);
    company.execute(
        u"INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, "
        "Sign, STType, STRate, Formula, SupressZero, Profitablity) VALUES "
        "(20, 'VAT 13 %', 'VAT', 'G', 'N', 'V', 'U', '+', 'B', 13, '', 'N', '0'), "
        "(30, 'Rounding Off', 'ROUND', 'R', 'N', 'V', 'U', '+', 'B', 0, '', 'N', '0')"_s);
}

// The ledger rows of a document that carry an amount.
QStringList amountsPosted(const QStringList &rows)
{
    QStringList kept;
    for (const QString &row : rows)
        if (!row.contains(u" 0.00/0.00"_s))
            kept << row;
    return kept;
}

// An invoice filled from two challans (basics 527.75 and 1,055.50) once kept the first
// challan's VAT and rounding: it showed, posted and reported VAT 68.61.
TEST_P(TradingTest, AFilledInvoiceIsWorkedOutOverItsLinesAndPostedToThePaisa)
{
    addVatAndRounding(*company);
    const TradingKind &sc = tradingKind(u"SC");
    for (const auto &[number, product, qty] :
         { std::tuple { "CA", "Product One", "5" }, std::tuple { "CB", "Product Two", "10" } }) {
        TradingDocument challan = headed(QString::fromLatin1(number), 3, u"PARTY"_s);
        TradingLine l;
        l.product = QString::fromLatin1(product);
        l.godown = u"G1"_s;
        l.qty = Q(qty);
        l.rate = A("105.55");
        challan.lines << l;
        recalcLine(*company, sc, challan, 1, settings());
        ASSERT_TRUE(save(u"SC"_s, challan).saved());
    }
    // The first challan's own bill terms: VAT 13 % of 527.75, the rounding of 596.36.
    QStringList first;
    for (const auto &row :
         company->select(u"SELECT STCode, STSign, CurrAmt FROM SalesChallanTerm WHERE VNo = 'CA' "
                         "AND SNo = 0 AND TrmType IS NULL AND CurrAmt <> 0 ORDER BY STCode"_s))
        first << u"%1 %2%3"_s.arg(row.text(0), row.text(1), row.amount(2).toString(2));
    EXPECT_EQ(first, (QStringList { u"20 +68.61"_s, u"30 -0.36"_s }));

    TradingDocument invoice = headed(u"SB-1"_s, 5);
    fillFromChallans(*company, tradingKind(u"SB"), u"CA,CB"_s, invoice, settings());
    // VAT 13 % of 1,583.25 and the rounding of the new total, before the user sees them.
    EXPECT_EQ(basicAmount(invoice).toString(2), u"1583.25"_s);
    QStringList bill;
    for (const terms::TermRow &t : invoice.terms.rows(0))
        bill << u"%1 %2%3"_s.arg(t.TermCode).arg(t.Sign, t.Amount.toString(2));
    EXPECT_EQ(bill, (QStringList { u"5 +0.00"_s, u"6 +0.00"_s, u"20 +205.82"_s, u"30 -0.07"_s }));
    EXPECT_EQ(netAmount(invoice).toString(2), u"1789.00"_s);
    EXPECT_EQ(localAmount(invoice, 2).toString(2), u"1789.00"_s);

    const SaveResult r = save(u"SB"_s, invoice);
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_EQ(amountsPosted(ledgerRows(u"SB"_s, u"SB-1"_s)),
              (QStringList { u"PARTY 0 1789.00/0.00"_s, u"ROUND 0 0.07/0.00"_s, u"SALES 0 0.00/1055.50"_s,
                             u"SALES2 0 0.00/527.75"_s, u"VAT 0 0.00/205.82"_s }));
    expectBalanced(u"SB"_s, u"SB-1"_s);
    // The stock left with the challans; their rows now carry the invoice's values.
    EXPECT_TRUE(stockRows(u"SB"_s).isEmpty());
    EXPECT_EQ(stockRows(u"SC"_s),
              (QStringList { u"CA/1 P1 G1 in 0.00 out 5.00 amt 527.75 sv 527.75 sales 527.75 SB"_s,
                             u"CB/1 P2 G1 in 0.00 out 10.00 amt 1055.50 sv 1055.50 sales 1055.50 SB"_s }));
    // The tax authority is told what was posted.
    const db::Rows ird = company->select(u"SELECT total_sales, taxable_sales_vat, vat FROM IRD "
                                         "WHERE invoice_number = 'SB-1'"_s);
    ASSERT_EQ(ird.size(), 1);
    EXPECT_EQ(ird.first().amount(0).toString(2), u"1789.00"_s);
    EXPECT_EQ(ird.first().amount(1).toString(2), u"1583.25"_s);
    EXPECT_EQ(ird.first().amount(2).toString(2), u"205.82"_s);
}

// A loaded invoice whose rate went from 1,000 to 2,000 kept "Local Curr Amt" at 1,130: the
// save spread -870 into the line and posted SALES 870 against the customer's 1,130.
TEST_P(TradingTest, ALoadedInvoicesLocalAmountFollowsItsNetAmountAsInNew)
{
    addVatAndRounding(*company);
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument doc = headed(u"SB-4"_s, 5, u"PARTY"_s);
    doc.lines << line(u"Product One"_s, "1", "1000");
    recalcLine(*company, sb, doc, 1, settings());
    EXPECT_EQ(localAmount(doc, 2).toString(2), u"1130.00"_s);
    ASSERT_TRUE(save(u"SB"_s, doc).saved());

    TradingDocument loaded;
    ASSERT_TRUE(loadTradingDocument(*company, sb, u"SB-4"_s, loaded, settings()).found);
    EXPECT_EQ(localAmount(loaded, 2).toString(2), u"1130.00"_s);
    loaded.line(1).rate = A("2000");
    recalcLine(*company, sb, loaded, 1, settings());
    EXPECT_EQ(netAmount(loaded).toString(2), u"2260.00"_s);
    EXPECT_EQ(localAmount(loaded, 2).toString(2), u"2260.00"_s);
    ASSERT_TRUE(save(u"SB"_s, loaded, SaveMode::Edit).saved());

    EXPECT_EQ(stored(u"SalesInvoiceDetails"_s, u"SB-4"_s, u"CurrAmt, LocalAmt"_s),
              QStringList { u"2000.00|2000.00"_s });
    EXPECT_EQ(stored(u"SalesInvoiceOtherDetails"_s, u"SB-4"_s, u"LocalInvAmt"_s),
              QStringList { u"2260.00"_s });
    EXPECT_EQ(
        amountsPosted(ledgerRows(u"SB"_s, u"SB-4"_s)),
        (QStringList { u"PARTY 0 2260.00/0.00"_s, u"SALES2 0 0.00/2000.00"_s, u"VAT 0 0.00/260.00"_s }));
    const db::Rows ird = company->select(u"SELECT total_sales, taxable_sales_vat, vat FROM IRD "
                                         "WHERE invoice_number = 'SB-4'"_s);
    ASSERT_EQ(ird.size(), 1);
    EXPECT_EQ(ird.first().amount(0).toString(2), u"2260.00"_s);
    EXPECT_EQ(ird.first().amount(1).toString(2), u"2000.00"_s);
    EXPECT_EQ(ird.first().amount(2).toString(2), u"260.00"_s);

    // A local amount typed over a loaded invoice stands until its net amount changes; one
    // stored unlike net × rate is shown as stored.
    TradingDocument again;
    ASSERT_TRUE(loadTradingDocument(*company, sb, u"SB-4"_s, again, settings()).found);
    typeLocalAmount(again, A("2250"));
    ASSERT_TRUE(save(u"SB"_s, again, SaveMode::Edit).saved());
    ASSERT_TRUE(loadTradingDocument(*company, sb, u"SB-4"_s, again, settings()).found);
    EXPECT_EQ(localAmount(again, 2).toString(2), u"2250.00"_s);
    again.line(1).qty = Q("2");
    recalcLine(*company, sb, again, 1, settings());
    EXPECT_EQ(localAmount(again, 2).toString(2), u"4520.00"_s);
}

// A term that a product group names is a percentage of that group's lines on the sales
// invoice, not of the running total; the other kinds hand over no group totals.
TEST_P(TradingTest, AGroupTermIsWorkedOnItsGroupsTotal)
{
    company->execute(
        u"INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, "
        "Sign, STType, STRate, Formula, SupressZero, Profitablity) VALUES "
        "(7, 'Soap Levy', 'VAT', 'G', 'N', 'V', 'U', '+', 'B', 10, '', 'N', '0')"_s);
    company->execute(u"INSERT INTO ProductGroup (GrpCode, GrpDesc, GrpShortName, SalesTermCode) VALUES "
                     "('SOAPS', 'Soaps', 'SOAPS', 7), ('OILS', 'Oils', 'OILS', NULL)"_s);
    company->execute(u"UPDATE Product SET GrpCode = 'SOAPS' WHERE PCode IN ('P1', 'P3')"_s);
    company->execute(u"UPDATE Product SET GrpCode = 'OILS' WHERE PCode = 'P2'"_s);
    const auto billOf = [&](const QString &source) {
        TradingDocument doc;
        doc.lines << line(u"Product One"_s, "1", "100") << line(u"Product Two"_s, "3", "100")
                  << line(u"Product Three"_s, "5", "10");
        const TradingKind &kind = tradingKind(source);
        for (int row = 1; row <= doc.rowCount(); ++row)
            recalcLine(*company, kind, doc, row, settings());
        return doc;
    };
    const TradingDocument invoice = billOf(u"SB"_s);
    const QList<terms::GroupTotal> groups = BuildGroupTotals(*company, invoice, settings().names);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].GrpCode, u"SOAPS"_s);
    EXPECT_EQ(groups[0].Amount.toString(2), u"150.00"_s);
    EXPECT_EQ(groups[0].Qty.toString(3), u"6.000"_s);
    EXPECT_EQ(groups[1].Amount.toString(2), u"300.00"_s);
    // 10 % of the soaps' 150, not of the bill's 450.
    EXPECT_EQ(invoice.billTermAmt.toString(2), u"15.00"_s);
    EXPECT_EQ(billOf(u"SC"_s).billTermAmt.toString(2), u"45.00"_s);
}

// A bill the tax authority accepted cannot be edited; deleting it was let through.
TEST_P(TradingTest, ABillTheTaxAuthorityAcceptedIsNeitherChangedNorDeleted)
{
    TradingDocument doc = document(u"T-1"_s, u"PARTY"_s);
    ASSERT_TRUE(save(u"SB"_s, doc).saved());
    company->execute(u"UPDATE IRD SET PostResponse = '200'"_s);
    const QString refusal
        = u"Sales Invoice T-1 has been accepted by the IRD billing service and cannot be changed."_s;
    for (const SaveMode mode : { SaveMode::Edit, SaveMode::Delete }) {
        TradingDocument again = doc;
        again.lines[0].basicAmt = A("40");
        const SaveResult r = save(u"SB"_s, again, mode);
        EXPECT_FALSE(r.saved());
        EXPECT_EQ(r.message, refusal);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'T-1'"_s), 2);
    EXPECT_GT(count(u"SELECT COUNT(*) FROM ACTransaction WHERE Source = 'SB' AND VNo = 'T-1'"_s), 0);
}

// A return filled from an invoice took the invoice's VAT number as a cash party's, so a
// number emptied in the Vat No box was still saved and reported.
TEST_P(TradingTest, AFilledReturnSavesTheVatNumberTheBoxHolds)
{
    TradingDocument invoice = document(u"V-1"_s, u"PARTY"_s);
    invoice.other.vatNo = u"301234567"_s;
    ASSERT_TRUE(save(u"SB"_s, invoice).saved());
    EXPECT_EQ(stored(u"SalesInvoiceMaster"_s, u"V-1"_s, u"VatNo"_s), QStringList { u"301234567"_s });

    TradingDocument ret = headed(u"R-1"_s, 6);
    fillFromInvoices(*company, tradingKind(u"SR"), u"V-1"_s, ret, settings());
    EXPECT_EQ(ret.other.vatNo, u"301234567"_s);
    EXPECT_TRUE(ret.cash.vatNo.isEmpty());
    ret.other.vatNo.clear();
    ASSERT_TRUE(save(u"SR"_s, ret).saved());
    EXPECT_EQ(
        company->scalar(u"SELECT COALESCE(VatNo, '') FROM SalesReturnMaster WHERE VNo = 'R-1'"_s).toString(),
        QString());
    EXPECT_EQ(company->scalar(u"SELECT COALESCE(buyer_pan, '') FROM IRD WHERE credit_note_number = 'R-1'"_s)
                  .toString(),
              QString());

    // A cash party's VAT number is the cash party's, loaded and saved with it.
    company->execute(
        u"UPDATE SalesInvoiceMaster SET GLCode = 'CASH', VatNo = '609876543' WHERE VNo = 'V-1'"_s);
    TradingDocument cash;
    ASSERT_TRUE(loadTradingDocument(*company, tradingKind(u"SB"), u"V-1"_s, cash, settings()).found);
    EXPECT_EQ(cash.cash.vatNo, u"609876543"_s);
}

// Returns of either kind filled from an invoice propose what is still out of it and give
// back no more; the invoice is not deleted under them, nor changed below what they gave
// back. The same in both cycles.
TEST_P(TradingTest, ReturnsOfAnInvoiceGiveBackNoMoreThanIsOut)
{
    struct Cycle
    {
        const char *invoice, *ret, *expiry, *party;
    };
    const QString q = settings().formats.quantity;
    for (const Cycle &c : { Cycle { "SB", "SR", "SE", "PARTY" }, Cycle { "PB", "PR", "PE", "VENDOR" } }) {
        const TradingKind &invoiceKind = tradingKind(QString::fromLatin1(c.invoice));
        const QString source = QLatin1String(c.invoice);
        const QString returns = QLatin1String(c.ret);
        const QString expiry = QLatin1String(c.expiry);
        SCOPED_TRACE(c.invoice);
        TradingDocument invoice = headed(u"V-"_s + source, 5, QLatin1String(c.party));
        invoice.lines << line(u"Product One"_s, "10", "12.5") << line(u"Product Two"_s, "4", "100");
        ASSERT_TRUE(save(source, invoice).saved());
        const QString vno = invoice.header.number;
        // `changed`: the stored return being changed, as it was loaded.
        const auto fill = [&](const QString &kind, const QString &number, const QString &changed = {}) {
            TradingDocument ret = headed(number, 6);
            fillFromInvoices(*company, tradingKind(kind), vno, ret, settings(), changed);
            return ret;
        };
        const auto shown = [](const TradingDocument &doc) {
            QStringList rows;
            for (const TradingLine &l : doc.lines)
                if (l.isLine())
                    rows << l.product + u' ' + l.qty.toString(3) + u' ' + l.basicAmt.toString(2);
            return rows;
        };

        TradingDocument first = fill(returns, u"R1-"_s + source);
        EXPECT_EQ(shown(first), (QStringList { u"Product One 10.000 125.00"_s, u"Product Two 4.000 400.00"_s }));
        first.line(1).qty = Q("3");
        first.line(1).basicAmt = A("37.5");
        first.lines.removeLast();
        ASSERT_TRUE(save(returns, first).saved());
        // An expiry return of the same invoice proposes what the first left out.
        TradingDocument second = fill(expiry, u"R2-"_s + source);
        EXPECT_EQ(shown(second), (QStringList { u"Product One 7.000 87.50"_s, u"Product Two 4.000 400.00"_s }));
        second.line(2).qty = Q("1");
        second.line(2).basicAmt = A("100");
        ASSERT_TRUE(save(expiry, second).saved());
        TradingDocument third = fill(returns, u"R3-"_s + source);
        EXPECT_EQ(shown(third), QStringList { u"Product Two 3.000 300.00"_s });
        third.line(1).qty = Q("4");
        SaveResult r = save(returns, third);
        EXPECT_EQ(r.status, SaveOutcome::Refused);
        EXPECT_EQ(r.message, u"Only %1 of Product Two is still out on %2 %3: the return cannot give back %4."_s.arg(
                                 Q("3").format(q), QString(invoiceKind.title), vno, Q("4").format(q)));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + tradingKind(returns).master()), 1);
        third.line(1).qty = Q("3");
        ASSERT_TRUE(save(returns, third).saved());

        // The first return edited: its own 3 are proposed again, and no Product Two.
        TradingDocument edited = fill(returns, u"R1-"_s + source, u"R1-"_s + source);
        EXPECT_EQ(shown(edited), QStringList { u"Product One 3.000 37.50"_s });
        edited.lines << line(u"Product Two"_s, "1", "100");
        r = save(returns, edited, SaveMode::Edit);
        EXPECT_EQ(r.message, u"Only %1 of Product Two is still out on %2 %3: the return cannot give back %4."_s.arg(
                                 Q("0").format(q), QString(invoiceKind.title), vno, Q("1").format(q)));
        edited.lines.removeLast();
        ASSERT_TRUE(save(returns, edited, SaveMode::Edit).saved());

        // The invoice: no delete, no edit below what the returns gave back.
        TradingDocument fewer = invoice;
        fewer.line(2).qty = Q("3");
        fewer.line(2).basicAmt = A("300");
        r = save(source, fewer, SaveMode::Edit);
        EXPECT_EQ(r.status, SaveOutcome::Refused);
        EXPECT_EQ(r.message, u"Selected %1 had been taged in %2 R3-%3, it cannot change."_s.arg(
                                 QString(invoiceKind.title), QString(tradingKind(returns).title), source));
        questions.clear();
        r = save(source, invoice, SaveMode::Delete);
        EXPECT_EQ(r.message, u"Selected %1 had been taged in %2, it cannot change."_s.arg(
                                 QString(invoiceKind.title), QString(tradingKind(returns).title) + u" R1-"_s + source));
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + invoiceKind.master()), 1);
        EXPECT_EQ(company->scalar(u"SELECT SUM(Qty) FROM "_s + invoiceKind.details()).toDouble(), 14);
        // An edit that keeps what went back is saved.
        invoice.header.remarks = u"checked"_s;
        EXPECT_TRUE(save(source, invoice, SaveMode::Edit).saved());
    }
}

// A typed line of a batch-kept product that reaches the save without its batch is asked for
// it: left empty (Cancel), the line saves under no batch as at line entry; a batch picked
// there meets the stock check on that batch's own balance.
TEST_P(TradingTest, ABatchAskedAtSaveMayStayEmptyAndAPickedOneMeetsItsStock)
{
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'P3'"_s);
    company->execute(u"UPDATE SystemControl SET StockWarn = 'W'"_s);
    TradingDocument purchase = headed(u"P-1"_s, 1, u"VENDOR"_s);
    purchase.lines << line(u"Product Three"_s, "5", "10") << line(u"Product Three"_s, "1", "10");
    purchase.lines[0].batchNo = u"B001"_s;
    purchase.lines[1].batchNo = u"B002"_s;
    ASSERT_TRUE(save(u"PB"_s, purchase).saved());

    QString picked;
    int asked = 0;
    seams.batch = [&](int, TradingLine &l) {
        ++asked;
        l.batchNo = picked;
    };
    // B002 holds 1: a sale of 2 taken from it is asked about, No declines.
    TradingDocument sale = headed(u"S-1"_s, 2, u"PARTY"_s);
    sale.lines << line(u"Product Three"_s, "2", "20");
    picked = u"B002"_s;
    answer = false;
    SaveResult r = save(u"SB"_s, sale);
    EXPECT_EQ(r.status, SaveOutcome::Declined);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.last(), u"Line 1 (Product Three): Stock Is Not Available. Do You Want to Continue ?"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 0);
    // Blocked, the same pick is refused.
    company->execute(u"UPDATE SystemControl SET StockWarn = 'B'"_s);
    sale.lines[0].batchNo.clear();
    r = save(u"SB"_s, sale);
    EXPECT_EQ(r.status, SaveOutcome::Refused);
    EXPECT_EQ(r.message, u"Line 1 (Product Three): Stock Is Not Available."_s);
    // B001 holds 5: the sale goes through without a question.
    sale.lines[0].batchNo.clear();
    picked = u"B001"_s;
    ASSERT_TRUE(save(u"SB"_s, sale).saved());
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(stored(u"SalesInvoiceDetails"_s, u"S-1"_s, u"BatchNo, Qty"_s).value(0).left(7), u"B001|2."_s);

    // Nothing picked: the line saves without a batch.
    company->execute(u"UPDATE SystemControl SET StockWarn = 'N'"_s);
    TradingDocument second = headed(u"S-2"_s, 3, u"PARTY"_s);
    second.lines << line(u"Product Three"_s, "1", "20");
    picked.clear();
    ASSERT_TRUE(save(u"SB"_s, second).saved());
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(company->scalar(u"SELECT COALESCE(BatchNo, '') FROM SalesInvoiceDetails WHERE VNo = 'S-2'"_s)
                  .toString(),
              QString());
}

// A batch's extra fields left empty are stored one way by every document: the purchase's
// empty boxes of the batch dialog and the issue's line that never held them (a Null text)
// alike, in the document's lines and in the stock rows posted from them.
TEST_P(TradingTest, EveryDocumentStoresABatchsEmptyExtraFieldsOneWay)
{
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'P3'"_s);
    TradingDocument purchase = headed(u"P-1"_s, 1, u"VENDOR"_s);
    purchase.lines << line(u"Product Three"_s, "10", "30") << line(u"Product Three"_s, "2", "30");
    purchase.lines[0].batchNo = u"\u03BC2"_s;
    purchase.lines[0].udf = { u"Red"_s, u""_s, u""_s, u""_s }; // as the batch dialog gives them
    purchase.lines[1].batchNo = u"\u03BC3"_s; // a line whose fields were never filled
    ASSERT_TRUE(save(u"PB"_s, purchase).saved());

    inventory::StockDocument issue;
    issue.kind = inventory::StockKind::MI;
    issue.vno = u"MI-1"_s;
    issue.date = day(2);
    if (inventory::stockKind(inventory::StockKind::MI).headerCostCentre) {
        company->execute(
            u"INSERT INTO CostCenter (CCCode, CCDesc, CCShortName) VALUES ('PLANT', 'Plant', 'PLANT')"_s);
        issue.costCentre = u"Plant"_s;
    }
    inventory::StockLine taken;
    taken.product = u"Product Three"_s;
    taken.godown = u"G1"_s;
    taken.qty = u"4"_s;
    taken.batchNo = u"\u03BC2"_s;
    taken.fields = { u"Red"_s, QString(), QString(), QString() };
    issue.lines = { taken };
    inventory::SaveSettings stockSettings;
    stockSettings.companyStartDate = QDate(2024, 7, 16);
    inventory::SaveSeams stockSeams;
    stockSeams.ask = [](const QString &) { return true; };
    ASSERT_EQ(
        inventory::SaveStockDocument(*company, issue, RecordMode::New, stockSettings, stockSeams).status,
        SaveOutcome::Saved);

    for (const char *table : { "PurchaseInvoiceDetails", "MaterialIssueDetails", "StockTransaction" }) {
        SCOPED_TRACE(table);
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM "_s + QLatin1String(table)
                  + u" WHERE Fld1 IS NULL OR Fld2 IS NULL OR Fld3 IS NULL OR Fld4 IS NULL OR Fld5 IS NULL"_s),
            0);
    }
    // The purchase and the issue of one batch carry one set of values.
    EXPECT_EQ(
        count(u"SELECT COUNT(DISTINCT Fld1 || '|' || Fld2 || '|' || Fld3 || '|' || Fld4 || '|' || Fld5) "
              "FROM StockTransaction WHERE BatchNo = ?"_s,
              { u"\u03BC2"_s }),
        1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Fld2 = '' AND PCode = 'P3'"_s), 3);
}

// Lines filled from an order or copied from another invoice took the stock below zero and
// posted a batch-kept product without its batch: at save they meet the rules of a typed line.
TEST_P(TradingTest, FilledAndCopiedLinesMeetTheStockAndBatchRulesAtSave)
{
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'P3'"_s);
    company->execute(u"UPDATE SystemControl SET StockWarn = 'W'"_s);
    // 10 of Product One in stock; Product Three in batch B7.
    TradingDocument purchase = headed(u"P-1"_s, 1, u"VENDOR"_s);
    purchase.lines << line(u"Product One"_s, "10", "10") << line(u"Product Three"_s, "5", "10");
    purchase.lines[1].batchNo = u"B7"_s;
    ASSERT_TRUE(save(u"PB"_s, purchase).saved());

    TradingDocument order = headed(u"O-1"_s, 2, u"PARTY"_s);
    order.lines << line(u"Product One"_s, "12", "20") << line(u"Product Two"_s, "10", "20")
                << line(u"Product Three"_s, "2", "20");
    ASSERT_TRUE(save(u"SO"_s, order).saved());

    TradingDocument challan = headed(u"C-1"_s, 3);
    fillFromOrders(*company, tradingKind(u"SC"), u"O-1"_s, challan, settings());
    ASSERT_EQ(challan.rowCount(), 3);
    // Without anyone to ask, the batch-kept line is refused, naming it.
    SaveResult r = save(u"SC"_s, challan);
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(r.message, u"Line 3 (Product Three): Batch No Cannot Left Blank."_s);
    EXPECT_EQ(r.focus, SaveFocus::Grid);
    // Asked, it takes the batch; the two lines short of stock are asked about once.
    QList<int> askedRows;
    seams.batch = [&](int row, TradingLine &l) {
        askedRows << row;
        l.batchNo = u"B7"_s;
    };
    answer = false;
    r = save(u"SC"_s, challan);
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(askedRows, QList<int> { 3 });
    EXPECT_EQ(
        questions.last(),
        u"Line 1 (Product One), line 2 (Product Two): Stock Is Not Available. Do You Want to Continue ?"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesChallanMaster"_s), 0);
    const qsizetype asked = questions.size();
    answer = true;
    ASSERT_TRUE(save(u"SC"_s, challan).saved());
    EXPECT_EQ(questions.size(), asked + 1);
    EXPECT_EQ(stored(u"SalesChallanDetails"_s, u"C-1"_s, u"SNo, BatchNo"_s).filter(u"3|"_s),
              QStringList { u"3|B7"_s });

    // Blocked: a line typed or copied meets the stock stored at the save, named when it is
    // short. The challan left -2 of Product One; 3 more bought leave 1.
    company->execute(u"UPDATE SystemControl SET StockWarn = 'B'"_s);
    TradingDocument more = headed(u"P-2"_s, 4, u"VENDOR"_s);
    more.lines << line(u"Product One"_s, "3", "10");
    ASSERT_TRUE(save(u"PB"_s, more).saved());
    TradingDocument typed = headed(u"S-1"_s, 4, u"PARTY"_s);
    typed.lines << line(u"Product One"_s, "1", "20");
    ASSERT_TRUE(save(u"SB"_s, typed).saved());
    TradingDocument copy;
    ASSERT_TRUE(
        copyTradingDocument(*company, tradingKind(u"SB"), u"S-1"_s, u"S-2"_s, copy, settings()).found);
    r = save(u"SB"_s, copy);
    EXPECT_FALSE(r.saved());
    EXPECT_EQ(r.message, u"Line 1 (Product One): Stock Is Not Available."_s);
    // A line that met the check when it was typed meets it again at the save.
    copy.lines[0].fromOtherDocument = false;
    r = save(u"SB"_s, copy);
    EXPECT_EQ(r.message, u"Line 1 (Product One): Stock Is Not Available."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 1);
    more.header.number = u"P-3"_s;
    ASSERT_TRUE(save(u"PB"_s, more).saved());
    EXPECT_TRUE(save(u"SB"_s, copy).saved());
}
} // namespace

TEST_P(TradingTest, TheEntryFormReadsTheCompanyThroughTheEngine)
{
    const TradingKind &sb = tradingKind(u"SB"_s);
    const TradingKind &pb = tradingKind(u"PB"_s);
    // The fixture's bill terms (type 'B') exist in both cycles; no cycle has terms of an
    // unknown type.
    EXPECT_TRUE(termsExist(*company, sb, u"B"_s));
    EXPECT_TRUE(termsExist(*company, pb, u"B"_s));
    EXPECT_FALSE(termsExist(*company, sb, u"X"_s));

    // A company row without a user name keeps no credentials; one with a name does.
    company->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, Pan, StartDate, EndDate, FisicalYear) "
                     "VALUES ('AB', 'A B Traders', '600123456', ?, ?, '2081.082')"_s,
                     { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    EXPECT_FALSE(taxCredentialsKept(*company));
    company->execute(u"UPDATE CompanyMaster SET IRDUserName = ''"_s);
    EXPECT_FALSE(taxCredentialsKept(*company));
    company->execute(u"UPDATE CompanyMaster SET IRDUserName = ?"_s, { u"seller01"_s });
    EXPECT_TRUE(taxCredentialsKept(*company));

    TradingDocument doc = document(u"SB-7"_s, u"PARTY"_s);
    ASSERT_TRUE(save(u"SB"_s, doc).saved());
    EXPECT_TRUE(documentExists(*company, sb, u"SB-7"_s));
    EXPECT_FALSE(documentExists(*company, sb, u"SB-8"_s));
    EXPECT_FALSE(documentExists(*company, tradingKind(u"SR"_s), u"SB-7"_s));
    QStringList numbers;
    for (const auto &row : company->select(browseStatement(sb)))
        numbers << row.text(0);
    EXPECT_EQ(numbers, QStringList { u"SB-7"_s });

    // The party lists hold the cycle's parties with the cash and bank books, first column
    // as the ledgers are named.
    const auto firsts = [this](const pick::Query &q) {
        QStringList names;
        for (const auto &row : company->select(q.sql, q.params))
            names << row.text(0);
        return names;
    };
    const QStringList customers = firsts(partyListQuery(sb, true));
    EXPECT_TRUE(customers.contains(u"PARTY"_s));
    EXPECT_TRUE(customers.contains(u"CASH"_s));
    EXPECT_FALSE(customers.contains(u"VENDOR"_s));
    EXPECT_FALSE(customers.contains(u"SALES"_s));
    const QStringList vendors = firsts(partyListQuery(pb, false));
    EXPECT_TRUE(vendors.contains(u"VENDOR"_s));
    EXPECT_FALSE(vendors.contains(u"PARTY"_s));

    // A party's particulars: trimmed, a Null column read as empty, the billing lock.
    company->execute(u"UPDATE GeneralLedger SET LockBill = '1', AddressI = ' Main Road ', Country = NULL, "
                     "PanNo = '301' WHERE GLCode = 'PARTY'"_s);
    const std::optional<PartyParticulars> p = partyParticulars(*company, u"PARTY"_s, false);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->billingLocked);
    EXPECT_EQ(p->address, u"Main Road"_s);
    EXPECT_TRUE(p->country.isEmpty());
    EXPECT_EQ(p->vatNo, u"301"_s);
    EXPECT_FALSE(partyParticulars(*company, u"PARTY2"_s, true)->billingLocked);
    EXPECT_FALSE(partyParticulars(*company, u"Nobody"_s, true));
}

// An invoice the books hold under its number with a blank after it (as an earlier release or an
// import wrote it) is edited under that key, however its number was given to load it: its own
// stored rows leave the stock its lines are checked against, at the line and at the save, so
// that it may keep all the stock there is; more than that is still refused.
TEST_P(TradingTest, AnInvoiceStoredWithABlankAfterItsNumberLeavesItsOwnRowsOutOfTheStockCheck)
{
    company->execute(u"UPDATE SystemControl SET StockWarn = 'B'"_s);
    saveProductOne(u"PB"_s, u"P-1"_s, 1, u"VENDOR"_s, "3", "10");
    saveProductOne(u"SB"_s, u"SB5"_s, 2, u"PARTY"_s, "3", "20");
    // The master's number carries its lines with it; the postings follow by hand.
    company->execute(u"UPDATE SalesInvoiceMaster SET VNo = 'SB5 ' WHERE VNo = 'SB5'"_s);
    for (const char *postings : { "ACTransaction", "StockTransaction" })
        company->execute(u"UPDATE "_s + QString::fromLatin1(postings)
                         + u" SET VNo = 'SB5 ' WHERE Source = 'SB' AND VNo = 'SB5'"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB5 '"_s), 1);

    const TradingKind &sb = tradingKind(u"SB"_s);
    const struct
    {
        QString given;
        const char *qty;
        bool saved;
    } cases[] = {
        { u"SB5"_s, "3", true },
        { u"sb5 "_s, "3", true },
        { u"SB5 "_s, "2", true },
        { u"SB5"_s, "4", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString() + "| " + c.qty);
        TradingDocument edited;
        ASSERT_TRUE(loadTradingDocument(*company, sb, c.given, edited, settings()).found);
        edited.lines[0] = line(u"Product One"_s, c.qty, "20");
        const CheckAnswer atLine = checkLineStock(*company, sb, edited, 1, SaveMode::Edit, settings().names);
        EXPECT_EQ(atLine.action, c.saved ? CheckAnswer::Action::GoOn : CheckAnswer::Action::Stop)
            << atLine.message.toStdString();
        const SaveResult r = save(u"SB"_s, edited, SaveMode::Edit);
        EXPECT_EQ(r.saved(), c.saved) << r.message.toStdString();
        if (!c.saved) {
            EXPECT_EQ(r.message, u"Line 1 (Product One): Stock Is Not Available."_s);
        }
    }
    // Still one invoice under its own key, holding what the last save kept.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster"_s), 1);
    EXPECT_EQ(stored(u"SalesInvoiceDetails"_s, u"SB5 "_s, u"Qty"_s).value(0).left(2), u"2."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SB' AND VNo = 'SB5 '"_s), 1);
}

// Browsing passes a document the books hold with a blank after its number in both directions,
// however the number it starts from is given, and comes back to it from either neighbour.
TEST_P(TradingTest, BrowsingPassesANumberStoredWithABlankAfterIt)
{
    saveProductOne(u"PB"_s, u"P-1"_s, 1, u"VENDOR"_s, "9", "10");
    for (const QString &number : { u"SB4"_s, u"SB5"_s, u"SB6"_s })
        saveProductOne(u"SB"_s, number, 2, u"PARTY"_s, "1", "20");
    company->execute(u"UPDATE SalesInvoiceMaster SET VNo = 'SB5 ' WHERE VNo = 'SB5'"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo = 'SB5 '"_s), 1);

    const TradingKind &sb = tradingKind(u"SB"_s);
    const struct
    {
        QString from;
        Move move;
        QString found;
    } cases[] = {
        { u"SB5"_s, Move::Next, u"SB6"_s },      { u"SB5 "_s, Move::Next, u"SB6"_s },
        { u"sb5"_s, Move::Next, u"SB6"_s },      { u"SB5"_s, Move::Previous, u"SB4"_s },
        { u"SB5 "_s, Move::Previous, u"SB4"_s }, { u"SB4"_s, Move::Next, u"SB5"_s },
        { u"SB6"_s, Move::Previous, u"SB5"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from.toStdString() + (c.move == Move::Next ? "| next" : "| previous"));
        EXPECT_EQ(browseTradingDocument(*company, sb, c.move, c.from), c.found);
    }
}

VANTREL_ON_BOTH_ENGINES(TradingTest);
