#include "core/session/session.h"
#include "inventory/documents/stockdocument.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
#include "tests/vouchers/postingtest.h"
#include "vouchers/entry/journal.h"

using namespace Qt::StringLiterals;
using namespace vantrel;

// A document names its masters by their text; a master renamed between the typing and the
// Ok (on another desk, or in its own form) leaves a name that finds none. The save refuses in
// the master's own words, naming the line and the name typed, and writes nothing, whatever
// the stock warning would have said of a product it could not find.
namespace {

enum class Doc { Invoice, Journal, Issue };

class RenamedMastersTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        session().ActiveDateFrom = QDate(2024, 7, 16);
        session().ActiveDateTo = QDate(2025, 7, 16);
        local = &openVoucherDates(QDate(2025, 3, 31));
        seams.ask = [](const QString &) { return true; };
        // 64 of Product One bought into G1.
        trading::TradingDocument bought = invoice(u"P-0"_s, u"VENDOR"_s);
        bought.line(1).qty = Quantity::fromInt(64);
        ASSERT_TRUE(saveTrading(u"PB"_s, bought, trading::SaveMode::New).saved());
        company->execute(u"UPDATE SystemControl SET StockWarn = 'B'"_s);
        company->execute(
            u"INSERT INTO CostCenter (CCCode, CCDesc, CCShortName) VALUES ('PLANT', 'Plant One', "
            u"'PLANT')"_s);
    }

    // One line of Product One from G1, as the form holds it.
    static trading::TradingDocument invoice(const QString &number, const QString &party)
    {
        trading::TradingDocument doc;
        doc.header.number = number;
        doc.header.date = day(5);
        doc.header.party = party;
        trading::TradingLine line;
        line.product = u"Product One"_s;
        line.godown = u"G1"_s;
        line.qty = Quantity::fromInt(1);
        line.rate = Amount::fromInt(20);
        line.basicAmt = Amount::fromInt(20);
        doc.lines << line;
        return doc;
    }

    static vouchers::Voucher journal(const QString &number)
    {
        vouchers::Voucher v;
        v.vno = number;
        v.date = u"05/08/2024"_s;
        vouchers::VoucherLine sales;
        sales.sno = 1;
        sales.ledger = u"SALES"_s;
        sales.firstAmount = Amount::fromInt(100);
        vouchers::VoucherLine party = sales;
        party.sno = 2;
        party.ledger = u"PARTY"_s;
        party.firstAmount = {};
        party.secondAmount = Amount::fromInt(100);
        v.lines = { sales, party };
        return v;
    }

    static inventory::StockDocument issue(const QString &number)
    {
        inventory::StockDocument doc;
        doc.kind = inventory::StockKind::MI;
        doc.vno = number;
        doc.date = day(5);
        doc.miti = u"21/04/2081"_s;
        doc.costCentre = u"Plant One"_s;
        inventory::StockLine line;
        line.product = u"Product One"_s;
        line.godown = u"G1"_s;
        line.qty = u"1"_s;
        doc.lines << line;
        return doc;
    }

    trading::SaveResult saveTrading(const QString &source, trading::TradingDocument doc,
                                    trading::SaveMode mode)
    {
        return trading::saveTradingDocument(*company, trading::tradingKind(source), doc, mode,
                                            entrySettings(session()), seams);
    }

    // The document `number` of `kind` as typed (New), or as loaded before the rename (Edit).
    struct Typed
    {
        trading::TradingDocument invoice;
        vouchers::Voucher journal;
        inventory::StockDocument issue;
    };

    Typed typed(Doc kind, const QString &number, RecordMode mode)
    {
        Typed t { invoice(number, u"PARTY"_s), journal(number), issue(number) };
        if (mode == RecordMode::New)
            return t;
        EXPECT_TRUE(save(kind, t, RecordMode::New).saved()) << number.toStdString();
        switch (kind) {
        case Doc::Invoice:
            t.invoice = {};
            EXPECT_TRUE(trading::loadTradingDocument(*company, trading::tradingKind(u"SB"), number, t.invoice,
                                                     entrySettings(session()))
                            .found);
            break;
        case Doc::Journal:
            t.journal
                = vouchers::findVoucher(*company, vouchers::journalKind(), number, entrySettings(session()))
                      .value_or(vouchers::Voucher {});
            break;
        case Doc::Issue:
            const auto found = inventory::FindStockDocument(*company, inventory::StockKind::MI, number);
            EXPECT_TRUE(found.has_value());
            if (found)
                t.issue
                    = inventory::LoadStockDocument(*company, inventory::StockKind::MI, found->first(), {});
            break;
        }
        return t;
    }

    SaveOutcome save(Doc kind, Typed &t, RecordMode mode)
    {
        switch (kind) {
        case Doc::Invoice:
            t.invoice.header.remarks = u"mine"_s;
            return saveTrading(u"SB"_s, t.invoice,
                               mode == RecordMode::New ? trading::SaveMode::New : trading::SaveMode::Edit);
        case Doc::Journal:
            t.journal.remarks = u"mine"_s;
            return vouchers::saveVoucher(*company, *local, vouchers::journalKind(), t.journal, mode,
                                         entrySettings(session()));
        case Doc::Issue:
            t.issue.remarks = u"mine"_s;
            return inventory::SaveStockDocument(*company, t.issue, mode, {},
                                                inventory::SaveSeams { seams.ask, {} });
        }
        return {};
    }

    // Every row stored under `number`: the document's own, its postings and its stock rows.
    QStringList stored(Doc kind, const QString &number)
    {
        QStringList tables;
        switch (kind) {
        case Doc::Invoice:
            tables = { u"SalesInvoiceMaster"_s, u"SalesInvoiceDetails"_s };
            break;
        case Doc::Journal:
            tables = { u"JournalMaster"_s, u"JournalDetails"_s };
            break;
        case Doc::Issue:
            tables = { u"MaterialIssueMaster"_s, u"MaterialIssueDetails"_s };
            break;
        }
        tables << u"ACTransaction"_s << u"StockTransaction"_s;
        QStringList rows;
        for (const QString &table : tables) {
            const db::Rows found
                = company->select(u"SELECT * FROM "_s + table + u" WHERE VNo = ?"_s, { number });
            for (const db::Rows::Row &row : found) {
                QStringList values;
                for (int i = 0; i < found.columnCount(); ++i)
                    values << row.value(i).toString();
                rows << table + u": "_s + values.join(u'|');
            }
        }
        return rows;
    }

    db::Connection *local = nullptr;
    trading::SaveSeams seams;
};

TEST_P(RenamedMastersTest, ANameThatNoLongerFindsItsMasterIsRefusedNamingItWithNothingWritten)
{
    const struct
    {
        const char *name;
        Doc kind;
        const char *table, *codeColumn, *nameColumn, *code;
        const char *words;
        SaveFocus focus;
    } cases[] = {
        { "invoice's product", Doc::Invoice, "Product", "PCode", "PDesc", "P1",
          "Line 1 (Product One): Product Description Does Not Exists.", SaveFocus::Grid },
        { "invoice's party", Doc::Invoice, "GeneralLedger", "GLCode", "GLDesc", "PARTY",
          "General Ledger Does Not Exists. (PARTY)", SaveFocus::Party },
        { "invoice's godown", Doc::Invoice, "Godown", "GodownCode", "GodownDesc", "G1",
          "Line 1 (Product One): Godown Does Not Exists. (G1)", SaveFocus::Grid },
        { "journal's ledger", Doc::Journal, "GeneralLedger", "GLCode", "GLDesc", "PARTY",
          "Line 2 (PARTY): General Ledger Does Not Exists.", SaveFocus::Grid },
        { "issue's product", Doc::Issue, "Product", "PCode", "PDesc", "P1",
          "Line 1 (Product One): Product Description Does Not Exists.", SaveFocus::Grid },
        { "issue's godown", Doc::Issue, "Godown", "GodownCode", "GodownDesc", "G1",
          "Line 1 (Product One): Godown Does Not Exists. (G1)", SaveFocus::Grid },
        { "issue's cost centre", Doc::Issue, "CostCenter", "CCCode", "CCDesc", "PLANT",
          "Cost Center Does Not Exists. (Plant One)", SaveFocus::CostCentre },
    };
    int n = 0;
    for (const auto &c : cases) {
        for (const RecordMode mode : { RecordMode::New, RecordMode::Edit }) {
            SCOPED_TRACE(std::string(c.name) + (mode == RecordMode::New ? " (new)" : " (edit)"));
            const QString number = u"R-%1"_s.arg(++n);
            Typed t = typed(c.kind, number, mode);
            const QStringList before = stored(c.kind, number);
            const QString rename = u"UPDATE "_s + QLatin1String(c.table) + u" SET "_s
                + QLatin1String(c.nameColumn) + u" = ? WHERE "_s + QLatin1String(c.codeColumn) + u" = ?"_s;
            const QString original = company
                                         ->scalar(u"SELECT "_s + QLatin1String(c.nameColumn) + u" FROM "_s
                                                      + QLatin1String(c.table) + u" WHERE "_s
                                                      + QLatin1String(c.codeColumn) + u" = ?"_s,
                                                  { QLatin1String(c.code) })
                                         .toString();
            company->execute(rename, { u"Renamed"_s, QLatin1String(c.code) });

            const SaveOutcome outcome = save(c.kind, t, mode);
            EXPECT_EQ(outcome.status, SaveOutcome::Refused);
            EXPECT_EQ(outcome.message, QLatin1String(c.words));
            EXPECT_EQ(outcome.focus, c.focus);
            EXPECT_EQ(stored(c.kind, number), before);

            // Named as the master is called now, the same document is saved.
            company->execute(rename, { original, QLatin1String(c.code) });
            EXPECT_TRUE(save(c.kind, t, mode).saved());
        }
    }
}

// The settlement dialog is open between the checks and the write. A godown no document named,
// deleted on another desk meanwhile, is refused in the unit of work, not written as a code
// that names nothing.
TEST_P(RenamedMastersTest, AMasterGoneWhileTheSettlementDialogIsOpenIsRefusedAtTheWrite)
{
    struct GoneMeanwhile : VoucherAdjustmentDialog
    {
        db::Connection *otherDesk = nullptr;
        bool run(const AdjustmentRequest &) override
        {
            otherDesk->execute(u"DELETE FROM Godown WHERE GodownCode = 'G2'"_s);
            return true;
        }
    } dialog;
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"AB001"_s);
    dialog.otherDesk = otherDesk.get();
    seams.adjustment = &dialog;
    // MANUAL is settled bill by bill: its invoices open the dialog.
    trading::TradingDocument typed = invoice(u"S-1"_s, u"MANUAL"_s);
    typed.line(1).godown = u"G2"_s;
    const SaveOutcome outcome = saveTrading(u"SB"_s, typed, trading::SaveMode::New);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message, u"Line 1 (Product One): Godown Does Not Exists. (G2)"_s);
    EXPECT_EQ(stored(Doc::Invoice, u"S-1"_s), QStringList());
}

// Two products whose names differ only where the engine tells names apart: the micro sign
// and the Greek mu, ß and SS, on both engines; the case of a letter beyond ASCII on SQLite,
// which folds ASCII letters alone. Named
// on the lines of one document they are two products: a purchase, an issue and a sale store
// each line under its own product and weigh each line's stock against its own; a name typed
// in other ASCII letters still finds its product.
TEST_P(RenamedMastersTest, NamesTheEngineKeepsApartAreTwoProductsOnEveryDocument)
{
    struct Pair
    {
        const char *first, *second, *otherLetters;
    };
    QList<Pair> pairs { { "Vitamin 500µg", "Vitamin 500μg", "VITAMIN 500µg" }, // micro sign, Greek mu
                        { "Straße Soap", "STRASSE SOAP", "straße soap" } };
    if (engine() == db::Engine::SQLite)
        pairs.append({ "Crème", "CRÈME", "crème" });
    int n = 0;
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.first);
        ++n;
        const QString first = QString::fromUtf8(p.first);
        const QString second = QString::fromUtf8(p.second);
        const QString codeA = u"A%1"_s.arg(n);
        const QString codeB = u"B%1"_s.arg(n);
        addProduct(codeA, first);
        addProduct(codeB, second);
        ASSERT_EQ(company->scalar(u"SELECT COUNT(*) FROM Product WHERE PDesc = ?"_s, { first }).toInt(), 1);

        // The products of a document's lines in line order.
        const auto codes = [this](const QString &table, const QString &number) {
            QStringList found;
            for (const db::Rows::Row &row : company->select(
                     u"SELECT PCode FROM "_s + table + u" WHERE VNo = ? ORDER BY SNo"_s, { number }))
                found << row.text(0);
            return found;
        };
        const auto trading = [](const QString &number, const QString &party,
                                const QList<std::pair<QString, int>> &lines) {
            trading::TradingDocument doc = invoice(number, party);
            doc.lines.clear();
            for (const auto &[product, qty] : lines) {
                trading::TradingLine line = invoice(number, party).line(1);
                line.product = product;
                line.qty = Quantity::fromInt(qty);
                line.basicAmt = Amount::fromInt(20 * qty);
                doc.lines << line;
            }
            return doc;
        };

        // Bought: 3 of the first, 4 of the second, 2 more of the first in other letters.
        const QString bought = u"P-%1"_s.arg(n);
        const auto purchase = saveTrading(
            u"PB"_s, trading(bought, u"VENDOR"_s, { { first, 3 }, { second, 4 }, { QString::fromUtf8(p.otherLetters), 2 } }),
            trading::SaveMode::New);
        ASSERT_TRUE(purchase.saved()) << purchase.message.toStdString();
        EXPECT_EQ(codes(u"PurchaseInvoiceDetails"_s, bought), (QStringList { codeA, codeB, codeA }));

        // Issued: one of each, each weighed against its own stock.
        inventory::StockDocument issued = issue(u"I-%1"_s.arg(n));
        issued.lines.first().product = second;
        inventory::StockLine line = issued.lines.first();
        line.product = first;
        issued.lines << line;
        const SaveOutcome issuing
            = inventory::SaveStockDocument(*company, issued, RecordMode::New, {}, inventory::SaveSeams { seams.ask, {} });
        ASSERT_TRUE(issuing.saved()) << issuing.message.toStdString();
        EXPECT_EQ(codes(u"MaterialIssueDetails"_s, issued.vno), (QStringList { codeB, codeA }));

        // Sold to the last unit of each: 4 of the first, 3 of the second.
        const QString sold = u"S-%1"_s.arg(n);
        const auto sale
            = saveTrading(u"SB"_s, trading(sold, u"PARTY"_s, { { first, 4 }, { second, 3 } }), trading::SaveMode::New);
        ASSERT_TRUE(sale.saved()) << sale.message.toStdString();
        EXPECT_EQ(codes(u"SalesInvoiceDetails"_s, sold), (QStringList { codeA, codeB }));
        for (const QString &code : { codeA, codeB })
            EXPECT_EQ(company
                          ->scalar(u"SELECT SUM(InQty) - SUM(OutQty) FROM StockTransaction WHERE PCode = ?"_s,
                                   { code })
                          .toInt(),
                      0)
                << code.toStdString();
    }
}

VANTREL_ON_BOTH_ENGINES(RenamedMastersTest);

} // namespace
