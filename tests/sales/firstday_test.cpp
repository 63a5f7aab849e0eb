// A company made with the default data keeps its books from its first day, whichever year
// that is: its documents are numbered by the schemes it was given.
#include "core/calendar/dates.h"
#include "core/session/session.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
#include "tests/core/company/companyfixture.h"
#include "tests/vouchers/voucherline.h"
#include "vouchers/entry/cashbank.h"
#include "vouchers/entry/journal.h"

using namespace vantrel;
using namespace Qt::StringLiterals;
using vantrel::test::voucherLine;

namespace {

class FirstDay : public test::CompanyFixture
{
};

// The shipped schemes serve from 2080; a business that keeps its books of 2079/80 in the
// program saves a journal, a cash/bank voucher and a sales invoice on the year's first day,
// each under the first number of its kind's scheme.
TEST_P(FirstDay, AYearBeforeTheShippedSchemesIsNumberedFromItsFirstDay)
{
    CompanyDetails d = details(u"EA"_s, u"Early Traders"_s);
    d.start = MitiToDate(local(), u"01/04/2079"_s);
    ASSERT_TRUE(d.start.isValid());
    d.end = d.start.addYears(1).addDays(-1);
    d.fiscalYear = u"2079/80"_s;
    ASSERT_TRUE(CreateCompanyDatabase({ d, {}, true }));
    ASSERT_TRUE(LoadCompanyInfo(system(), u"EA"_s));
    ASSERT_FALSE(session().adDates()) << "the default data types dates as Miti";
    db::Connection &books = company();
    books.execute(u"INSERT INTO GeneralLedger (GlCode, GlDesc, GlShortName, Catagory, GrpCode) "
                  u"VALUES ('PARTY', 'Party Stores', 'PARTY', 'Customer', 'DEBTORS')"_s);
    books.execute(u"INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('PCS', 'Pieces', 'PCS')"_s);
    books.execute(
        u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('MAIN', 'MAIN', 'MAIN')"_s);
    books.execute(
        u"INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, MRP, "
        u"TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, "
        u"ReorderLevel, Vat, UnitCode) VALUES ('RICE', 'Rice', 'RICE', 'I', 'F', 0, 1, 0, 0, 80, 100, "
        u"0, 0, 0, 0, 0, 0, 'N', 'PCS')"_s);
    const EntrySettings settings = entrySettings(session());
    // A voucher dated the first day, saved on the kind's shipped scheme: the number taken.
    const auto saved
        = [&](const vouchers::VoucherKind &kind, vouchers::Voucher voucher, const QString &scheme) {
              voucher.date = u"01/04/2079"_s;
              const SaveOutcome outcome = vouchers::saveVoucher(books, local(), kind, voucher,
                                                                RecordMode::New, settings, { true, scheme });
              return outcome.saved() ? outcome.number : outcome.message;
          };
    vouchers::Voucher journal;
    journal.lines = { voucherLine(1, u"Rent"_s, 500, 0), voucherLine(2, u"Cash in Hand"_s, 0, 500) };
    EXPECT_EQ(saved(vouchers::journalKind(), journal, u"Journal Voucher"_s), u"JV-000001"_s);
    vouchers::Voucher receipt;
    receipt.type = vouchers::Receipt;
    receipt.ledger = u"Cash in Hand"_s;
    receipt.lines = { voucherLine(1, u"Party Stores"_s, 300, 0) };
    EXPECT_EQ(saved(vouchers::cashBankKind(), receipt, u"Cash/Bank Voucher"_s), u"CB-000001"_s);

    trading::TradingDocument bill;
    bill.schemeName = u"Sales Invoice"_s;
    bill.header.date = d.start;
    bill.header.party = u"Party Stores"_s;
    trading::TradingLine rice;
    rice.product = u"Rice"_s;
    rice.godown = u"MAIN"_s;
    rice.qty = Quantity::fromInt(2);
    rice.rate = Amount::fromInt(100);
    rice.basicAmt = trading::lineAmount(rice.qty, rice.rate, 2);
    bill.lines << rice;
    trading::SaveSeams seams;
    seams.ask = [](const QString &) { return true; };
    seams.local = &local();
    const trading::SaveResult billSaved = trading::saveTradingDocument(
        books, trading::tradingKind(u"SB"), bill, trading::SaveMode::New, settings, seams);
    EXPECT_TRUE(billSaved.saved()) << billSaved.message.toStdString();
    EXPECT_EQ(billSaved.number, u"SB-000001"_s);

    for (const char *table : { "JournalMaster", "CashBankMaster", "SalesInvoiceMaster" }) {
        const db::Rows days = books.select(u"SELECT VDate FROM %1"_s.arg(QLatin1String(table)));
        ASSERT_EQ(days.size(), 1) << table;
        EXPECT_EQ(days.first().date(0), d.start) << table;
    }
}

VANTREL_ON_BOTH_ENGINES(FirstDay);

} // namespace
