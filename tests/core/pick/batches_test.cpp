#include "core/balances/keptbalances.h"
#include "core/entry/checks.h"
#include "core/pick/batches.h"
#include "core/session/session.h"
#include "tests/core/pick/pickertest.h"

using namespace vantrel;
using namespace vantrel::pick;
using namespace Qt::StringLiterals;

namespace {

// The batch dialog as a script: it keeps what it was given and answers with `answer`, or
// with the line as it came when `answer` is not set (Cancel).
class ScriptedBatchDialog : public BatchDialog
{
public:
    LineBatch run(const BatchRequest &request) override
    {
        requests.append(request);
        return answer ? *answer : request.batch;
    }
    QList<BatchRequest> requests;
    std::optional<LineBatch> answer;
};

class BatchesTest : public test::PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        if (HasFatalFailure())
            return;
        product(u"MED"_s, u"Paracetamol"_s, u"PCM"_s,
                { { u"Batch"_s, u"1"_s },
                  { u"PExpDate"_s, u"1"_s },
                  { u"PMfgDate"_s, u"0"_s },
                  { u"PCol1"_s, u" Size "_s } });
        product(u"RICE"_s, u"Rice"_s, u"RC"_s, { { u"Batch"_s, u"0"_s } });
        product(u"NEW"_s, u"New Syrup"_s, u"NS"_s, { { u"Batch"_s, u"1"_s } });
        move(u"MED"_s, u"B1"_s, 5, 0, u"L"_s);
        move(u"MED"_s, u"B2"_s, 3, 0, u"M"_s);
        move(u"MED"_s, u"B2"_s, 0, 3, u"M"_s); // spent
        move(u"MED"_s, QString(), 2, 0, QString()); // received without a batch number
        move(u"MED"_s, u"B3"_s, 0.3, 0, u"S"_s); // spent in tenths that binary cannot hold
        move(u"MED"_s, u"B3"_s, 0, 0.1, u"S"_s);
        move(u"MED"_s, u"B3"_s, 0, 0.2, u"S"_s);
        move(u"RICE"_s, QString(), 10, 0, QString());
    }

    void move(const QString &product, const QString &batch, double in, double out, const QString &size)
    {
        ++m_line;
        insert(u"StockTransaction"_s,
               { { u"Source"_s, in > 0 ? u"PB"_s : u"SB"_s },
                 { u"VNo"_s, u"V%1"_s.arg(m_line) },
                 { u"Sno"_s, 1 },
                 { u"VDate"_s, QDate(2024, 7, 16) },
                 { u"PCode"_s, product },
                 { u"InQty"_s, in },
                 { u"OutQty"_s, out },
                 { u"BatchNo"_s, batch.isEmpty() ? QVariant() : QVariant(batch) },
                 { u"ExpDate"_s, batch.isEmpty() ? QVariant() : QVariant(u"31/12/2026"_s) },
                 { u"Fld1"_s, size.isEmpty() ? QVariant() : QVariant(size) } });
    }

    // A movement of New Syrup on 20/07/2024 under `number` (a purchase when it brings stock in,
    // an issue otherwise) with the batch values `batch` ("BatchNo", "ExpDate", "Fld1", ...).
    void moveNewSyrup(const QString &number, double in, double out, QVariantMap batch)
    {
        batch.insert({ { u"Source"_s, in > 0 ? u"PB"_s : u"MI"_s },
                       { u"VNo"_s, number },
                       { u"Sno"_s, 1 },
                       { u"VDate"_s, QDate(2024, 7, 20) },
                       { u"PCode"_s, u"NEW"_s },
                       { u"InQty"_s, in },
                       { u"OutQty"_s, out } });
        insert(u"StockTransaction"_s, batch);
    }

    // The rows of New Syrup's batch list.
    QStringList newSyrupBatches()
    {
        return test::rowsOf(batchPickList(*company, Single, u"New Syrup"_s, batchQuery(u"New Syrup"_s, false),
                                          shownNames(session()), figureFormats(session())));
    }

    ScriptedBatchDialog dialog;

private:
    int m_line = 0;
};

TEST_P(BatchesTest, ListOfTheBatchesWithStock)
{
    const PickList list
        = batchPickList(*company, Single, u"Paracetamol"_s, batchQuery(u"Paracetamol"_s, false), shownNames(session()), figureFormats(session()));
    EXPECT_EQ(list.caption, u"Batch Information"_s);
    // Expiry dates and one value of its own: six columns shown.
    EXPECT_EQ(test::layoutOf(list),
              (QStringList { u"Batch No:1500"_s, u"Expiry Date:1500"_s, u":0"_s, u"Size:1500"_s, u":0"_s,
                             u":0"_s, u":0"_s, u"Rec Qty:1500"_s, u"Out Qty:1500"_s, u"Bal Qty:1500"_s }));
    int shown = 0;
    for (const Column &c : list.columns)
        shown += c.width;
    EXPECT_EQ(shown, 9000);
    // B2 and B3 are spent; the stock without a number is the batch "-".
    EXPECT_EQ(test::rowsOf(list),
              (QStringList { u"-|||||||2.000|0.000|2.000"_s, u"B1|31/12/2026||L||||5.000|0.000|5.000"_s }));

    session().QuantityFormat = u"0.00"_s;
    session().ProductStName = true;
    EXPECT_EQ(test::rowsOf(batchPickList(*company, Single, u"PCM"_s, batchQuery(u"PCM"_s, true), shownNames(session()), figureFormats(session()))).last(),
              u"B1|31/12/2026||L||||5.00|0.00|5.00"_s);

    EXPECT_TRUE(ShowBatchList(ui, *company, Single, u"NS"_s, batchQuery(u"NS"_s, true), shownNames(session()), figureFormats(session())).rows.isEmpty());
    EXPECT_EQ(ui.messages, QStringList { u"Batch Not Exists."_s });
}

// Books written before every document stored an empty extra field one way hold a purchase's
// empty fields as the empty text and an issue's from the same batch as Null, and a field's
// letters in two cases the engine takes for one: the batch is listed once, with what it holds.
TEST_P(BatchesTest, AnEmptyExtraFieldAndANullOneListOneBatch)
{
    const auto post = [this](const QString &number, double in, double out, const QString &size,
                             const QVariant &empty) {
        moveNewSyrup(number, in, out,
                     { { u"BatchNo"_s, u"\u03BC2"_s },
                       { u"Fld1"_s, size },
                       { u"Fld2"_s, empty },
                       { u"Fld3"_s, empty },
                       { u"Fld4"_s, empty } });
    };
    post(u"P9"_s, 10, 0, u"Red"_s, u""_s);
    post(u"I9"_s, 0, 4, u"RED"_s, QVariant());
    const QStringList rows = newSyrupBatches();
    ASSERT_EQ(rows.size(), 1) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.first().startsWith(u"\u03BC2|"_s)) << rows.first().toStdString();
    EXPECT_TRUE(rows.first().endsWith(u"|10.000|4.000|6.000"_s)) << rows.first().toStdString();
}

// Books that hold a batch's empty expiry or manufacture date as the empty text on its purchase
// and as Null on its issue (written before, or by another route): the batch is listed once,
// with the 3 still held, the quantity the stock check allows for it, not the purchase's 15.
TEST_P(BatchesTest, AnEmptyDateAndANullOneListOneBatchWithTheStockTheCheckAllows)
{
    company->execute(u"DELETE FROM SystemControl"_s);
    insert(u"SystemControl"_s, { { u"StockWarn"_s, u"B"_s } });
    for (const char *date : { "ExpDate", "MfgDate" }) {
        SCOPED_TRACE(date);
        company->execute(u"DELETE FROM StockTransaction WHERE PCode = 'NEW'"_s);
        company->execute(u"DELETE FROM StockBalance WHERE PCode = 'NEW'"_s);
        moveNewSyrup(u"P7"_s, 15, 0, { { u"BatchNo"_s, u"D7"_s }, { QLatin1String(date), u""_s } });
        moveNewSyrup(u"I7"_s, 0, 12, { { u"BatchNo"_s, u"D7"_s }, { QLatin1String(date), QVariant() } });
        EXPECT_EQ(newSyrupBatches(), QStringList { u"D7|||||||15.000|12.000|3.000"_s });
        // The stock check reads the kept balances.
        keepStockBalances(*company, u"PB"_s, u"P7"_s, 1);
        keepStockBalances(*company, u"MI"_s, u"I7"_s, 1);
        const auto check = [this](int quantity) {
            return CheckStockAvailable(*company, u"New Syrup"_s, Quantity::fromInt(quantity), u"D7"_s,
                                       std::nullopt, false)
                .action;
        };
        EXPECT_EQ(check(3), CheckAnswer::Action::GoOn);
        EXPECT_EQ(check(4), CheckAnswer::Action::Stop);
    }
}

// Batch numbers are one batch in the list exactly when the books compare them as one: "B7" and
// "b7" on either engine, never the micro sign and the Greek mu, and "É1" and "é1" on
// PostgreSQL only, as the stock check takes them.
TEST_P(BatchesTest, BatchNumbersAreOneExactlyWhenTheBooksCompareThemAsOne)
{
    int number = 0;
    const auto post = [this, &number](const QString &batch, double in, double out) {
        moveNewSyrup(u"V%1"_s.arg(++number), in, out, { { u"BatchNo"_s, batch } });
    };
    post(u"B7"_s, 10, 0);
    post(u"b7"_s, 0, 4);
    post(u"\u00B52"_s, 5, 0);
    post(u"\u03BC2"_s, 3, 0);
    post(u"\u00C91"_s, 2, 0);
    post(u"\u00E91"_s, 1, 0);
    QStringList rows = newSyrupBatches();
    // Number and balance of each row; the number in small letters, since a batch held under two
    // spellings is shown under either.
    for (QString &row : rows) {
        const QStringList cells = row.split(u'|');
        row = cells.first().toLower() + u' ' + cells.last();
    }
    rows.sort();
    QStringList expected { u"b7 6.000"_s, u"\u00B52 5.000"_s, u"\u03BC2 3.000"_s };
    if (GetParam() == db::Engine::SQLite)
        expected << u"\u00E91 2.000"_s << u"\u00E91 1.000"_s;
    else
        expected << u"\u00E91 3.000"_s;
    expected.sort();
    EXPECT_EQ(rows, expected);
}

TEST_P(BatchesTest, SelectingTheBatchOfALine)
{
    // Not kept by batch, or no product: nothing is asked.
    LineBatch line;
    SelectProductBatch(ui, dialog, *company, u"Rice"_s, u"O"_s, line, shownNames(session()), figureFormats(session()));
    SelectProductBatch(ui, dialog, *company, QString(), u"O"_s, line, shownNames(session()), figureFormats(session()));
    EXPECT_TRUE(ui.lists.isEmpty());
    EXPECT_TRUE(dialog.requests.isEmpty());
    EXPECT_EQ(line, LineBatch {});

    // Issuing: the batches with stock are offered and the picked one is taken.
    ui.willCancel();
    SelectProductBatch(ui, dialog, *company, u"Paracetamol"_s, u"O"_s, line, shownNames(session()), figureFormats(session()));
    EXPECT_EQ(line, LineBatch {});
    ui.willPick(1);
    SelectProductBatch(ui, dialog, *company, u"Paracetamol"_s, u"O"_s, line, shownNames(session()), figureFormats(session()));
    EXPECT_EQ(line, (LineBatch { u"B1"_s, u"31/12/2026"_s, {}, u"L"_s, {}, {}, {} }));
    EXPECT_EQ(test::rowsOf(ui.lists.last()).size(), 2);
    EXPECT_TRUE(dialog.requests.isEmpty());

    // Issuing a line that has its batch: the dialog shows it.
    SelectProductBatch(ui, dialog, *company, u"Paracetamol"_s, u"O"_s, line, shownNames(session()), figureFormats(session()));
    ASSERT_EQ(dialog.requests.size(), 1);
    EXPECT_EQ(dialog.requests.at(0).Product, u"Paracetamol"_s);
    EXPECT_EQ(dialog.requests.at(0).OpenFor, u"O"_s);
    EXPECT_EQ(dialog.requests.at(0).batch.BatchNo, u"B1"_s);
    EXPECT_EQ(line.BatchNo, u"B1"_s) << "cancelled";

    // Receiving: the dialog opens on the empty line and its values are taken.
    LineBatch received;
    dialog.answer = LineBatch { u"N9"_s, u"01/01/2027"_s, {}, {}, {}, {}, {} };
    SelectProductBatch(ui, dialog, *company, u"New Syrup"_s, u"I"_s, received, shownNames(session()), figureFormats(session()));
    ASSERT_EQ(dialog.requests.size(), 2);
    EXPECT_EQ(dialog.requests.at(1).batch, LineBatch {});
    EXPECT_EQ(dialog.requests.at(1).OpenFor, u"I"_s);
    EXPECT_EQ(received.BatchNo, u"N9"_s);
    // The dialog's own list runs on the query it was given.
    EXPECT_TRUE(
        company->select(dialog.requests.at(1).BatchSql.sql, dialog.requests.at(1).BatchSql.params).isEmpty());

    // Issuing a product without stock in any batch.
    LineBatch none;
    SelectProductBatch(ui, dialog, *company, u"New Syrup"_s, u"O"_s, none, shownNames(session()), figureFormats(session()));
    EXPECT_EQ(ui.messages, QStringList { u"Batch Not Exists."_s });
    EXPECT_EQ(none, LineBatch {});
}

TEST(BatchInfoText, OneLineOfTheBatchColumns)
{
    const QStringList columns { u"Batch"_s,    u"BatchNo"_s, u"PExpDate"_s, u"ExpDate"_s,
                                u"PMfgDate"_s, u"MfgDate"_s, u"PCol1"_s,    u"PCol2"_s,
                                u"PCol3"_s,    u"PCol4"_s,   u"PCol5"_s,    u"Fld1"_s,
                                u"Fld2"_s,     u"Fld3"_s,    u"Fld4"_s,     u"Fld5"_s };
    const struct
    {
        QVariantList row;
        QString text;
    } cases[] = {
        { { u"1"_s, u"B7"_s, u"1"_s, u"31/12/2026"_s, u"0"_s, u"01/01/2024"_s, u"Size"_s, QVariant(),
            QVariant(), QVariant(), QVariant(), u"L"_s, u"x"_s, QVariant(), QVariant(), QVariant() },
          u"Batch No : B7 Exp Date : 31/12/2026, Size : L"_s },
        { { u"1"_s, u"B8"_s, u"0"_s, QVariant(), u"1"_s, u"01/01/2024"_s, QVariant(), QVariant(), QVariant(),
            QVariant(), u"Lot"_s, QVariant(), QVariant(), QVariant(), QVariant(), u"5"_s },
          u"Batch No : B8 Mfg Date : 01/01/2024, Lot : 5"_s },
        { { u"1"_s, u"B9"_s, u"0"_s, QVariant(), u"0"_s, QVariant(), QVariant(), QVariant(), QVariant(),
            QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() },
          u"Batch No : B9"_s },
        { { u"1"_s, QVariant(), u"1"_s, u"31/12/2026"_s, u"0"_s, QVariant(), QVariant(), QVariant(),
            QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() },
          QString() },
        { { u"0"_s, u"B1"_s, u"1"_s, u"31/12/2026"_s, u"0"_s, QVariant(), QVariant(), QVariant(), QVariant(),
            QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() },
          QString() },
    };
    for (const auto &c : cases) {
        db::Rows rows(columns);
        rows.append(c.row);
        EXPECT_EQ(GetBatchInfoText(rows.first()), c.text);
    }
}

} // namespace

VANTREL_ON_BOTH_ENGINES(BatchesTest);
