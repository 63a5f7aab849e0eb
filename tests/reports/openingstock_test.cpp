// A shop that opens its books with goods on the shelves, on both engines: the stock opening
// stands on the closing-stock ledger as an opening balance, so that the trial balance of a
// capital that includes the stock agrees, and the statements charge it to the opening stock
// ledger beside the closing stock; figures checked by hand, with and without VAT on the sale,
// posted document by document and rebuilt by the recalculation.
#include "core/company/companies.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/session/session.h"
#include "platform/db/paths.h"
#include "reports/accounting/financialstatements.h"
#include "reports/accounting/layoutstatements.h"
#include "reports/accounting/trialbalance.h"
#include "tests/reports/bookstest.h"
#include "vouchers/posting/posting.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;

namespace {

const QDate kFirstDay(2024, 7, 16);
const QDate kOpeningDay = kFirstDay.addDays(-1); // as both opening forms propose
const QDate kSaleDay(2024, 8, 1);
const QDate kAsOn(2024, 8, 31);

// Opening stock 10 at 100; capital 1,500 of which cash 500; four sold at 150 for cash, with
// or without the default VAT term (code 20, 13 %) on the bill.
class OpeningStock : public test::BooksTest
{
protected:
    void SetUp() override
    {
        test::BooksTest::SetUp();
        if (HasFatalFailure())
            return;
        session().CompanyStartDate = kFirstDay;
        {
            auto local = db::Connection::openSqliteFileReadOnly(
                QDir(paths::programFolder()).filePath(localsettings::FileName));
            CopyDefaultData(*company, *local);
        }
        company->execute(u"INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('PCS', 'Pieces', 'PCS')"_s);
        company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES ('MAIN', 'Main', 'MAIN')"_s);
        company->execute(u"INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, MRP, "
                         u"TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, "
                         u"ReorderLevel, Vat, UnitCode) VALUES ('NAIL', 'Nails', 'NAIL', 'I', 'F', 0, 1, 0, 0, 100, "
                         u"150, 0, 0, 0, 0, 0, 0, 'Y', 'PCS')"_s);
    }

    void writeBooks(bool vat)
    {
        const auto header = [&](const QString &table, const QString &vno, const QDate &day, const QVariantMap &more) {
            QVariantMap row { { u"VNo"_s, vno },
                              { u"VDate"_s, day },
                              { u"VMiti"_s, day.toString(u"dd/MM/yyyy"_s) },
                              { u"VTime"_s, QDateTime(day, QTime(10, 0)) } };
            row.insert(more);
            insert(table, row);
        };
        header(u"StockOpeningMaster"_s, u"1"_s, kOpeningDay, {});
        insert(u"StockOpeningDetails"_s, { { u"VNo"_s, u"1"_s }, { u"SNo"_s, 1 }, { u"PCode"_s, u"NAIL"_s },
                                           { u"GodownCode"_s, u"MAIN"_s }, { u"AltQty"_s, 0 }, { u"Qty"_s, 10 },
                                           { u"LocalRate"_s, 100 }, { u"LocalAmt"_s, 1000 } });
        // The ledger opening shares the stock opening's number: each keeps its own rows.
        header(u"OpeningMaster"_s, u"1"_s, kOpeningDay, { { u"CurrRate"_s, 0 } });
        for (const auto &[sno, ledger, dr, cr] : { std::tuple { 1, u"CAPITALAC"_s, 0, 1500 },
                                                   std::tuple { 2, u"CASH"_s, 500, 0 } })
            insert(u"OpeningDetails"_s, { { u"VNo"_s, u"1"_s }, { u"SNo"_s, sno }, { u"GLCode"_s, ledger },
                                          { u"DrCurrAmt"_s, dr }, { u"CrCurrAmt"_s, cr }, { u"DrLocalAmt"_s, dr },
                                          { u"CrLocalAmt"_s, cr } });
        header(u"SalesInvoiceMaster"_s, u"SB1"_s, kSaleDay, { { u"GLCode"_s, u"CASH"_s }, { u"CurrRate"_s, 1 } });
        insert(u"SalesInvoiceDetails"_s, { { u"VNo"_s, u"SB1"_s }, { u"SNo"_s, 1 }, { u"PCode"_s, u"NAIL"_s },
                                           { u"GodownCode"_s, u"MAIN"_s }, { u"AltQty"_s, 0 }, { u"Qty"_s, 4 },
                                           { u"CurrRate"_s, 150 }, { u"LocalRate"_s, 150 }, { u"CurrAmt"_s, 600 },
                                           { u"LocalAmt"_s, 600 } });
        if (vat) {
            // The bill's VAT as entered, and its share of the one line.
            for (const auto &[sno, type] : { std::pair { 0, QVariant() }, std::pair { 1, QVariant(u"PB"_s) } })
                insert(u"SalesInvoiceTerm"_s, { { u"VNo"_s, u"SB1"_s }, { u"STCode"_s, 20 }, { u"SNo"_s, sno },
                                                { u"STSign"_s, u"+"_s }, { u"TrmType"_s, type },
                                                { u"CurrAmt"_s, 78 }, { u"LocalAmt"_s, 78 } });
        }
    }

    // Each document posted as its save posts it.
    void postEach()
    {
        posting::postStockTransaction(*company, u"OB"_s, u"1"_s);
        posting::postAcTransaction(*company, u"OB"_s, u"1"_s, false);
        posting::postAcTransaction(*company, u"SB"_s, u"SB1"_s, true);
        posting::postStockTransaction(*company, u"SB"_s, u"SB1"_s);
    }

    QStringList rows(const report::ReportBuilder &builder)
    {
        const QStringList shown = test::rowsOf(run(builder).table);
        EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM ACTransaction WHERE VNo IN ('0000', 'XX0000XX')"_s).toInt(), 0);
        return shown;
    }

    QStringList trialBalanceRows()
    {
        TrialBalanceParams p;
        p.dateTo = kAsOn;
        p.toText = u"31/08/2024"_s;
        return rows(trialBalance(p));
    }

    // The parameters of a statement of `kind` as on the last day of August.
    template<typename Params, typename Kind> static Params asOn(Kind kind)
    {
        Params p;
        p.kind = kind;
        p.dateFrom = kFirstDay;
        p.dateTo = kAsOn;
        p.toText = u"31/08/2024"_s;
        p.toMiti = u"15/05/2081"_s;
        return p;
    }

    QStringList statementRows(StatementKind kind)
    {
        StatementParams p = asOn<StatementParams>(kind);
        p.closingStock = true;
        return rows(statement(p));
    }

    // The layout statement's rows that carry a total: "<text>|<amount>".
    QStringList layoutTotals(LayoutKind kind)
    {
        const report::Report r = run(layoutStatement(asOn<LayoutStatementParams>(kind)));
        QStringList totals;
        for (qsizetype row = 0; row < r.table.rowCount(); ++row) {
            const QStringList texts = r.table.rowTexts(row);
            if (texts.value(4) == u"Total"_s)
                totals << texts.value(0) + u"|"_s + texts.value(3);
        }
        return totals;
    }
};

struct HandCheck
{
    bool vat;
    const char *cash; // cash in hand after the sale
    const char *side; // each side of the trial balance
    const char *assets; // each side of the balance sheet
};

} // namespace

TEST_P(OpeningStock, TheBooksAgreeWithTheHandFigures)
{
    for (const HandCheck &c : { HandCheck { false, "1100.00", "2100.00", "1700.00" },
                                HandCheck { true, "1178.00", "2178.00", "1778.00" } }) {
        SCOPED_TRACE(c.vat ? "with VAT" : "without VAT");
        for (const char *table : { "ACTransaction", "StockTransaction", "StockOpeningDetails", "StockOpeningMaster",
                                   "OpeningDetails", "OpeningMaster", "SalesInvoiceTerm", "SalesInvoiceDetails",
                                   "SalesInvoiceMaster", "VoucherAdjust" })
            company->execute(u"DELETE FROM "_s + QLatin1String(table));
        writeBooks(c.vat);
        const QString cash = QLatin1String(c.cash);
        const QString side = QLatin1String(c.side);
        const QString assets = QLatin1String(c.assets);
        for (const bool recalculated : { false, true }) {
            SCOPED_TRACE(recalculated ? "recalculated" : "posted document by document");
            if (recalculated)
                posting::recalculateAll(*company);
            else
                postEach();

            // The stock opening stands on the closing-stock ledger, dated as the opening.
            const db::Rows opening = company->select(
                u"SELECT GLCode, LocalDrAmt, LocalCrAmt, VDate FROM ACTransaction WHERE Source = 'OB' AND Sno = 0"_s);
            ASSERT_EQ(opening.size(), 1);
            EXPECT_EQ(opening[0].text(0), u"CLOSINGSTOCK"_s);
            EXPECT_EQ(opening[0].amount(1).toString(2), u"1000.00"_s);
            EXPECT_EQ(opening[0].date(3), kOpeningDay);

            QStringList trial { u"Capital Account||1500.00"_s, u"Cash in Hand|"_s + cash,
                                u"Closing Stock|1000.00"_s, u"Sales Account||600.00"_s };
            if (c.vat)
                trial << u"VAT Account||78.00"_s;
            trial << u"Total |"_s + side + u"|"_s + side;
            EXPECT_EQ(trialBalanceRows(), trial);

            EXPECT_EQ(statementRows(StatementKind::ProfitAndLoss), (QStringList {
                                                                       u"INCOME"_s,
                                                                       u"Direct Incomes||600.00"_s,
                                                                       u"   Gl : Closing Stock (Profit & Loss)|600.00"_s,
                                                                       u"Sales Accounts||600.00"_s,
                                                                       u"   Gl : Sales Account|600.00"_s,
                                                                       u"Total For Income||1200.00"_s,
                                                                       QString(),
                                                                       u"EXPENDITURE"_s,
                                                                       u"Direct Expenses||1000.00"_s,
                                                                       u"   Gl : Opening Stock|1000.00"_s,
                                                                       u"Total For Expenditure||1000.00"_s,
                                                                       u"Net Profit To BS||200.00"_s,
                                                                   }));

            QStringList sheet { u"LIABILITIES"_s,
                                u"Capital Account||1500.00"_s,
                                u"   Gl : Capital Account|1500.00"_s };
            if (c.vat)
                sheet << u"Duties & Taxes||78.00"_s << u"   Gl : VAT Account|78.00"_s;
            sheet << u"Reserves & Surplus||200.00"_s << u"   Gl : Profit & Loss Account|200.00"_s
                  << u"Total For Liabilities||"_s + assets << QString() << u"ASSETS"_s
                  << u"Cash-in-Hand||"_s + cash << u"   Gl : Cash in Hand|"_s + cash
                  << u"Stock-in-Hand||600.00"_s << u"   Gl : Closing Stock|600.00"_s
                  << u"Total For ASSETS||"_s + assets;
            EXPECT_EQ(statementRows(StatementKind::BalanceSheet), sheet);

            const QStringList income = layoutTotals(LayoutKind::Income);
            EXPECT_TRUE(income.contains(u"Net Profit / (Loss)|200.00"_s)) << income.join(u"; ").toStdString();
            EXPECT_TRUE(income.contains(u"Total Expenditure|1000.00"_s)) << income.join(u"; ").toStdString();
            const QStringList balance = layoutTotals(LayoutKind::Balance);
            EXPECT_TRUE(balance.contains(u"Total Liabilities|"_s + assets)) << balance.join(u"; ").toStdString();
            EXPECT_TRUE(balance.contains(u"Total Assets|"_s + assets)) << balance.join(u"; ").toStdString();
        }
    }
}

VANTREL_ON_BOTH_ENGINES(OpeningStock);
