// The company's own statement layouts on both engines: the refresh that renumbers a
// layout and brings its ledger rows up to date, the save of an edited grid, the layout
// view and the dated layout statement with its temporary closing entries.
#include "admin/forms/frmincomestatementlayout.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/forms/startupcommands.h"
#include "core/kit/messagebox.h"
#include "core/session/session.h"
#include "reports/accounting/forms/rptfinancialstatements.h"
#include "reports/accounting/forms/statementlayouteditor.h"
#include "reports/accounting/layoutstatements.h"
#include "reportwindow/forms/reportgrid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reports/bookstest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"
#include "tests/support/stalecases.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace {

class LayoutStatements : public test::BooksTest
{
protected:
    void SetUp() override
    {
        test::BooksTest::SetUp();
        if (HasFatalFailure())
            return;
        group(u"INC"_s, u"Sales Accounts"_s, u"Income"_s);
        group(u"EXP"_s, u"Indirect Expenses"_s, u"Expenditure"_s);
        group(u"CA"_s, u"Current Assets"_s, u"Assets"_s);
        group(u"SD"_s, u"Sundry Debtors"_s, u"Assets"_s);
        group(u"CAP"_s, u"Capital Account"_s, u"Liabilities"_s);
        group(u"SC"_s, u"Sundry Creditors"_s, u"Liabilities"_s);
        account(u"SALES"_s, u"Sales"_s, u"Others"_s, u"INC"_s);
        account(u"CLOSPL"_s, u"Closing Stock (P/L)"_s, u"Others"_s, u"INC"_s);
        account(u"RENT"_s, u"Shop Rent"_s, u"Others"_s, u"EXP"_s);
        account(u"WAGES"_s, u"Wages"_s, u"Others"_s, u"EXP"_s);
        account(u"ADVT"_s, u"Advertisement"_s, u"Others"_s, u"EXP"_s);
        account(u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s, u"CA"_s);
        account(u"CLOSBS"_s, u"Closing Stock"_s, u"Others"_s, u"CA"_s);
        account(u"DEBTORS"_s, u"Debtors Control"_s, u"Others"_s, u"SD"_s);
        account(u"CUST"_s, u"Ram Traders"_s, u"Customer"_s, u"SD"_s);
        account(u"CAPITAL"_s, u"Capital"_s, u"Others"_s, u"CAP"_s);
        account(u"PL"_s, u"Profit & Loss A/c"_s, u"Others"_s, u"CAP"_s);
        account(u"CREDITORS"_s, u"Creditors Control"_s, u"Others"_s, u"SC"_s);
        account(u"VEND"_s, u"Sita Suppliers"_s, u"Vendor"_s, u"SC"_s);
        settings({ { u"PLCode"_s, u"PL"_s },
                   { u"ClosingPL"_s, u"CLOSPL"_s },
                   { u"ClosingBS"_s, u"CLOSBS"_s },
                   { u"DebtorsCode"_s, u"DEBTORS"_s },
                   { u"CreditorsCode"_s, u"CREDITORS"_s } });
        post(u"JV"_s, u"1"_s, u"CASH"_s, QDate(2024, 8, 1), 1000, 0);
        post(u"JV"_s, u"1"_s, u"CAPITAL"_s, QDate(2024, 8, 1), 0, 1000);
        post(u"JV"_s, u"2"_s, u"CUST"_s, QDate(2024, 8, 2), 600, 0);
        post(u"JV"_s, u"2"_s, u"SALES"_s, QDate(2024, 8, 2), 0, 600);
        post(u"JV"_s, u"3"_s, u"RENT"_s, QDate(2024, 8, 3), 150, 0);
        post(u"JV"_s, u"3"_s, u"CASH"_s, QDate(2024, 8, 3), 0, 150);
        post(u"JV"_s, u"4"_s, u"WAGES"_s, QDate(2024, 8, 10), 100, 0);
        post(u"JV"_s, u"4"_s, u"VEND"_s, QDate(2024, 8, 10), 0, 100);
        // Wages paid back within the period: nothing left on the ledger by its end.
        post(u"JV"_s, u"5"_s, u"WAGES"_s, QDate(2024, 8, 25), 0, 100);
        post(u"JV"_s, u"5"_s, u"VEND"_s, QDate(2024, 8, 25), 100, 0);
    }

    void layoutRow(LayoutKind kind, const QString &key, const QString &type, const QString &code,
                   const QString &amtType = u"Dr"_s, const QString &col1 = {}, const QString &col2 = {},
                   const QString &bold = u"False"_s, const QString &align = u"Left"_s)
    {
        insert(u"IncomeStatementLayout"_s, { { u"TType"_s, type },
                                             { u"TCode"_s, code },
                                             { u"Col1"_s, col1 },
                                             { u"Col2"_s, col2 },
                                             { u"FontType"_s, bold },
                                             { u"FontAlign"_s, align },
                                             { u"TotKey"_s, key },
                                             { u"AmtType"_s, amtType },
                                             { u"MType"_s, layoutType(kind) } });
    }
    void totalOf(LayoutKind kind, const QString &key, const QString &group)
    {
        insert(u"IncomeStatementLayoutTotal"_s,
               { { u"TotKey"_s, key }, { u"TotOf"_s, group }, { u"MType"_s, layoutType(kind) } });
    }

    // The balance sheet's layout as the user left it: groups without their ledgers.
    void balanceLayout()
    {
        const LayoutKind b = LayoutKind::Balance;
        layoutRow(b, u"0"_s, u"Caption"_s, u"LIABILITIES"_s, u"Cr"_s, u"Amount"_s, u"Amount"_s, u"True"_s, u"Center"_s);
        layoutRow(b, u"1"_s, u"Account Group"_s, u"CAP"_s, u"Cr"_s);
        layoutRow(b, u"2"_s, u"Account Group"_s, u"SC"_s, u"Cr"_s);
        layoutRow(b, u"3"_s, u"Total"_s, u"Total Liabilities"_s, u"Cr"_s, {}, {}, u"True"_s, u"Right"_s);
        totalOf(b, u"3"_s, u"Capital Account"_s);
        totalOf(b, u"3"_s, u"Sundry Creditors"_s);
        layoutRow(b, u"4"_s, u"Caption"_s, u"ASSETS"_s, u"Dr"_s, {}, {}, u"True"_s, u"Center"_s);
        layoutRow(b, u"5"_s, u"Account Group"_s, u"CA"_s);
        layoutRow(b, u"6"_s, u"Account Group"_s, u"SD"_s);
        layoutRow(b, u"7"_s, u"Total"_s, u"Total Assets"_s, u"Dr"_s, {}, {}, u"True"_s, u"Right"_s);
        totalOf(b, u"7"_s, u"Current Assets"_s);
        totalOf(b, u"7"_s, u"Sundry Debtors"_s);
    }

    // The stored layout of a kind, in key order: "key|type|code|col1|col2|amtType", and
    // its totals as "key:group".
    QStringList stored(LayoutKind kind)
    {
        QList<std::pair<int, QString>> rows;
        for (const db::Rows::Row r :
             company->select(u"SELECT TotKey, TType, TCode, Col1, Col2, AmtType FROM IncomeStatementLayout "
                             u"WHERE MType = ?"_s,
                             { layoutType(kind) })) {
            bool numeric = false;
            const int key = r.text(0).toInt(&numeric);
            rows.append({ numeric ? key : -1, QStringList { r.text(0), r.text(1), r.text(2), r.text(3), r.text(4),
                                                            r.text(5) }
                                                  .join(u'|') });
        }
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList texts;
        for (const auto &row : rows)
            texts.append(row.second);
        return texts;
    }
    QStringList storedTotals(LayoutKind kind)
    {
        QStringList texts;
        for (const db::Rows::Row r : company->select(
                 u"SELECT TotKey, TotOf FROM IncomeStatementLayoutTotal WHERE MType = ?"_s, { layoutType(kind) }))
            texts.append(r.text(0) + u':' + r.text(1));
        texts.sort();
        return texts;
    }

    int temporaryRows()
    {
        return int(company->select(u"SELECT COUNT(*) FROM ACTransaction WHERE VNo IN ('0000', 'XX0000XX')"_s)
                       .first()
                       .integer(0));
    }

    // Closing stock of 200.00 on the 5th of August.
    void closingStock()
    {
        product(u"P1"_s, u"Rice"_s, u"RICE"_s);
        insert(u"StockTransaction"_s, { { u"Source"_s, u"PB"_s }, { u"VNo"_s, u"9"_s }, { u"Sno"_s, 1 },
                                        { u"VDate"_s, QDate(2024, 8, 5) }, { u"PCode"_s, u"P1"_s }, { u"InQty"_s, 1 },
                                        { u"OutQty"_s, 0 }, { u"StockValue"_s, 200 } });
    }

    LayoutStatementParams params(LayoutKind kind, bool periodic = false)
    {
        LayoutStatementParams p;
        p.kind = kind;
        p.periodic = periodic;
        p.dateFrom = QDate(2024, 8, 2);
        p.dateTo = QDate(2024, 8, 31);
        p.toText = u"31/08/2024"_s;
        p.toMiti = u"15/05/2081"_s;
        return p;
    }

    static Amount amountOf(const QString &text)
    {
        if (text.startsWith(u'(') && text.endsWith(u')'))
            return -*Amount::parse(text.mid(1, text.size() - 2));
        return text.isEmpty() ? Amount() : *Amount::parse(text);
    }

    // Checks each total against the lines of the groups it lists as they read (a ledger
    // line's amount is its opening and its period's together); gives how many it checked.
    static int totalsAddingTheirLines(const report::Report &bs)
    {
        QHash<QString, Amount> byGroup;
        QString group;
        int totals = 0;
        for (qsizetype row = 0; row < bs.table.rowCount(); ++row) {
            const QStringList cells = bs.table.rowTexts(row);
            const QString type = cells.value(4);
            if (type == u"Account Group"_s) {
                group = cells.value(0);
            } else if (type == u"Ledger"_s) {
                const Amount line = amountOf(cells.value(1)) + amountOf(cells.value(2));
                byGroup[group] += cells.value(9) == u"Dr"_s ? line : -line;
            } else if (type == u"Total"_s) {
                Amount lines;
                for (const QString &of : cells.value(8).split(u'\''))
                    lines += byGroup.value(of);
                EXPECT_EQ(amountOf(cells.value(3)), cells.value(9) == u"Dr"_s ? lines : -lines)
                    << cells.value(0).toStdString();
                ++totals;
            }
        }
        return totals;
    }

    // The first `columns` cells of the heading row and of every data row, "|"-joined
    // without their trailing empty cells.
    static QStringList shown(const report::Report &r, int columns)
    {
        const auto join = [columns](QStringList texts) {
            texts = texts.mid(0, columns);
            while (!texts.isEmpty() && texts.last().isEmpty())
                texts.removeLast();
            return texts.join(u'|');
        };
        QStringList rows;
        if (r.table.headingRows() > 0) {
            QStringList heading;
            for (int col = 0; col < columns; ++col)
                heading.append(r.table.heading(0, col));
            rows.append(join(heading));
        }
        for (qsizetype row = 0; row < r.table.rowCount(); ++row)
            rows.append(join(r.table.rowTexts(row)));
        return rows;
    }
};

} // namespace

TEST_P(LayoutStatements, RefreshRenumbersAndBringsEachGroupsLedgersUpToDate)
{
    const LayoutKind i = LayoutKind::Income;
    // Keys out of order with gaps ("10" after "9", not after "1"), a ledger moved away from
    // its group by hand, a ledger row of a group that no longer holds it, a row whose key
    // is not a number, and the balance sheet's layout, which the refresh leaves alone.
    layoutRow(i, u"10"_s, u"Total"_s, u"Total Expenses"_s);
    totalOf(i, u"10"_s, u"Indirect Expenses"_s);
    layoutRow(i, u"2"_s, u"Account Group"_s, u"INC"_s, u"Cr"_s);
    layoutRow(i, u"3"_s, u"Ledger"_s, u"RENT"_s, u"Cr"_s);
    layoutRow(i, u"0"_s, u"Caption"_s, u"INCOME"_s, u"Cr"_s, u"Amount"_s, u"Amount"_s, u"True"_s, u"Center"_s);
    layoutRow(i, u"9"_s, u"Account Group"_s, u"EXP"_s);
    layoutRow(i, u"x"_s, u"Caption"_s, u"Lost"_s);
    totalOf(i, u"x"_s, u"Sales Accounts"_s);
    layoutRow(i, u"12"_s, u"Total"_s, u"Net"_s, u"Cr"_s);
    totalOf(i, u"12"_s, u"Sales Accounts"_s);
    totalOf(i, u"12"_s, u"Indirect Expenses"_s);
    balanceLayout();
    const QStringList balance = stored(LayoutKind::Balance);

    RefreshStatementLayout(*company, i);
    EXPECT_EQ(stored(i), (QStringList {
                             u"0|Caption|INCOME|Amount|Amount|Cr"_s,
                             u"1|Account Group|INC|||Cr"_s,
                             u"2|Ledger|CLOSPL|||Cr"_s,
                             u"3|Ledger|SALES|||Cr"_s,
                             u"4|Account Group|EXP|||Dr"_s,
                             u"5|Ledger|ADVT|||Dr"_s,
                             u"6|Ledger|RENT|||Dr"_s,
                             u"7|Ledger|WAGES|||Dr"_s,
                             u"8|Total|Total Expenses|||Dr"_s,
                             u"9|Total|Net|||Cr"_s,
                         }));
    EXPECT_EQ(storedTotals(i), (QStringList { u"8:Indirect Expenses"_s, u"9:Indirect Expenses"_s,
                                              u"9:Sales Accounts"_s }));
    EXPECT_EQ(stored(LayoutKind::Balance), balance);

    // Run again after a row went, the keys close up; a new ledger joins its group.
    company->execute(u"DELETE FROM IncomeStatementLayout WHERE MType = 'Income' AND TotKey = '0'"_s);
    account(u"BONUS"_s, u"Bonus"_s, u"Others"_s, u"EXP"_s);
    RefreshStatementLayout(*company, i);
    const QStringList again = stored(i);
    ASSERT_EQ(again.size(), 10);
    EXPECT_EQ(again.first(), u"0|Account Group|INC|||Cr"_s);
    EXPECT_EQ(again.mid(3, 2), (QStringList { u"3|Account Group|EXP|||Dr"_s, u"4|Ledger|ADVT|||Dr"_s }));
    EXPECT_EQ(again.at(5), u"5|Ledger|BONUS|||Dr"_s);
    EXPECT_EQ(storedTotals(i), (QStringList { u"8:Indirect Expenses"_s, u"9:Indirect Expenses"_s,
                                              u"9:Sales Accounts"_s }));
}

TEST_P(LayoutStatements, ARefreshThatFailsLeavesTheLayoutAsItWas)
{
    balanceLayout();
    const QStringList before = stored(LayoutKind::Balance);
    const QStringList totals = storedTotals(LayoutKind::Balance);
    // The ledgers of the groups can no longer be read: the refresh fails after it has
    // rewritten some of the rows.
    company->executeDdl(u"ALTER TABLE GeneralLedger RENAME TO GeneralLedgerGone"_s);
    EXPECT_THROW(RefreshStatementLayout(*company, LayoutKind::Balance), db::Error);
    EXPECT_FALSE(company->inTransaction());
    company->executeDdl(u"ALTER TABLE GeneralLedgerGone RENAME TO GeneralLedger"_s);
    EXPECT_EQ(stored(LayoutKind::Balance), before);
    EXPECT_EQ(storedTotals(LayoutKind::Balance), totals);
}

TEST_P(LayoutStatements, SavingTwelveRowsStoresTheirTextsNeverTheAmountsShown)
{
    const LayoutKind i = LayoutKind::Income;
    layoutRow(i, u"0"_s, u"Caption"_s, u"Old layout"_s);
    totalOf(i, u"0"_s, u"Sales Accounts"_s);
    // Text, amount 1, amount 2, type, bold, align, key, groups, side: as the view shows them.
    const QList<QStringList> grid {
        { u"INCOME"_s, u"Amount"_s, u"Amount"_s, u"Caption"_s, u"True"_s, u"Center"_s, {}, {}, u"Cr"_s },
        { u"Sales Accounts"_s, {}, {}, u"Account Group"_s, u"False"_s, u"Left"_s, {}, {}, u"Cr"_s },
        { u"Sales"_s, u"600.00"_s, {}, u"Ledger"_s, u"False"_s, u"Left"_s, {}, {}, u"Cr"_s },
        { u"Closing Stock (P/L)"_s, u"0.00"_s, {}, u"Ledger"_s, u"False"_s, u"Left"_s, {}, {}, u"Cr"_s },
        { u"Total Income"_s, {}, u"600.00"_s, u"Total"_s, u"True"_s, u"Right"_s, u"4"_s, u"Sales Accounts"_s,
          u"Cr"_s },
        {},
        { u"Indirect Expenses"_s, {}, {}, u"Account Group"_s, u"False"_s, u"Left"_s, {}, {}, u"Dr"_s },
        { u"Shop Rent"_s, u"150.00"_s, {}, u"Ledger"_s, u"False"_s, u"Left"_s, {}, {}, u"Dr"_s },
        // A ledger renamed since: its description is stored as its code.
        { u"Telephone"_s, u"(5.00)"_s, {}, u"Ledger"_s, u"False"_s, u"Left"_s, {}, {}, u"Dr"_s },
        { u"Total Expenses"_s, {}, u"250.00"_s, u"Total"_s, u"True"_s, u"Right"_s, u"9"_s, u"Indirect Expenses"_s,
          u"Dr"_s },
        // A total of two groups, and one of none that keeps its own text.
        { u"Net"_s, {}, u"350.00"_s, u"Total"_s, u"True"_s, u"Right"_s, {}, u"Sales Accounts'Indirect Expenses"_s,
          u"Cr"_s },
        { u"Signed"_s, {}, u"Proprietor"_s, u"Total"_s, u"False"_s, u"Left"_s, {}, {}, u"Cr"_s },
    };
    QList<LayoutGridRow> rows;
    for (const QStringList &cells : grid)
        rows.append({ cells });
    ASSERT_TRUE(SaveStatementLayout(*company, i, rows, statementLayoutStamp(*company, i)).saved());

    EXPECT_EQ(stored(i), (QStringList {
                             u"0|Caption|INCOME|Amount|Amount|Cr"_s,
                             u"1|Account Group|INC|||Cr"_s,
                             u"2|Ledger|SALES|||Cr"_s,
                             u"3|Ledger|CLOSPL|||Cr"_s,
                             u"4|Total|Total Income|||Cr"_s,
                             u"5|||||"_s,
                             u"6|Account Group|EXP|||Dr"_s,
                             u"7|Ledger|RENT|||Dr"_s,
                             u"8|Ledger|Telephone|||Dr"_s,
                             u"9|Total|Total Expenses|||Dr"_s,
                             u"10|Total|Net|||Cr"_s,
                             u"11|Total|Signed||Proprietor|Cr"_s,
                         }));
    EXPECT_EQ(storedTotals(i), (QStringList { u"10:Indirect Expenses"_s, u"10:Sales Accounts"_s,
                                              u"4:Sales Accounts"_s, u"9:Indirect Expenses"_s }));

    // A save that fails part-way (a text longer than the layout holds) keeps the layout
    // as it was.
    const QStringList before = stored(i);
    QList<LayoutGridRow> tooLong = rows;
    tooLong[7].cells[LayoutCol2] = QString(101, u'x');
    tooLong[7].cells[LayoutType] = u"Caption"_s;
    EXPECT_THROW(SaveStatementLayout(*company, i, tooLong, statementLayoutStamp(*company, i)), db::Error);
    EXPECT_FALSE(company->inTransaction());
    EXPECT_EQ(stored(i), before);
}

// Two desks edit the income statement layout: the later save, made against the layout it
// opened, is refused and the first desk's layout stays. The refresh a statement runs is
// the program's own and makes no edit stale.
TEST_P(LayoutStatements, ALayoutSavedOverAnotherDesksSaveIsRefused)
{
    const LayoutKind i = LayoutKind::Income;
    layoutRow(i, u"0"_s, u"Caption"_s, u"Old layout"_s);
    const std::unique_ptr<db::Connection> otherDesk = server().open(company->databaseName());
    const QString mine = statementLayoutStamp(*company, i);
    const QString theirs = statementLayoutStamp(*otherDesk, i);
    const auto caption = [](const QString &text) {
        return QList<LayoutGridRow> {
            { { text, {}, {}, u"Caption"_s, u"False"_s, u"Left"_s, {}, {}, u"Dr"_s } }
        };
    };
    RefreshStatementLayout(*company, i);
    ASSERT_TRUE(SaveStatementLayout(*otherDesk, i, caption(u"Theirs"_s), theirs).saved());
    const SaveOutcome outcome = SaveStatementLayout(*company, i, caption(u"Mine"_s), mine);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message, test::staleWords(u"Income Statement Layout"_s, "changed", RecordMode::Edit));
    EXPECT_EQ(stored(i), QStringList { u"0|Caption|Theirs|||Dr"_s });
}

TEST_P(LayoutStatements, TheViewShowsBalancesOverAllPostingsOnEachRowsSide)
{
    const LayoutKind b = LayoutKind::Balance;
    // An empty layout opens its window with the titles alone.
    const report::Report empty = run(layoutView(b, u"0.00"_s));
    EXPECT_EQ(empty.titles.title, u"Balance Sheet"_s);
    EXPECT_EQ(empty.titles.header, u"As on Date"_s);
    EXPECT_EQ(empty.table.rowCount(), 0);
    EXPECT_TRUE(empty.opensWithoutRows);

    post(u"JV"_s, u"6"_s, u"RENT"_s, QDate(2024, 8, 4), 70, 0);
    post(u"JV"_s, u"6"_s, u"CASH"_s, {}, 0, 70); // undated: counts in the view
    layoutRow(b, u"0"_s, u"Account Group"_s, u"CA"_s);
    layoutRow(b, u"1"_s, u"Ledger"_s, u"CASH"_s);
    layoutRow(b, u"2"_s, u"Ledger"_s, u"CAPITAL"_s); // a credit balance on a debit row
    layoutRow(b, u"3"_s, u"Ledger"_s, u"ADVT"_s); // nothing posted
    layoutRow(b, u"4"_s, u"Total"_s, u"Both"_s, u"Cr"_s);
    totalOf(b, u"4"_s, u"Capital Account"_s);
    totalOf(b, u"4"_s, u"Sundry Creditors"_s);
    layoutRow(b, u"5"_s, u"Total"_s, u"Nothing posted"_s);
    totalOf(b, u"5"_s, u"Fixed Assets"_s);
    layoutRow(b, u"6"_s, u"Total"_s, u"No groups"_s, u"Dr"_s, u"left"_s, u"right"_s);
    layoutRow(b, u"7"_s, u"Account Group"_s, u"GONE"_s);
    const report::Report view = run(layoutView(b, u"0.00"_s));
    EXPECT_EQ(test::rowsOf(view.table), (QStringList {
                                            u"Current Assets|||Account Group|False|Left|||Dr"_s,
                                            u"Cash In Hand|780.00||Ledger|False|Left|||Dr"_s,
                                            u"Capital|(1000.00)||Ledger|False|Left|||Dr"_s,
                                            u"Advertisement|0.00||Ledger|False|Left|||Dr"_s,
                                            u"Both||1000.00|Total|False|Left|4|Capital Account'Sundry Creditors|Cr"_s,
                                            u"Nothing posted||0.00|Total|False|Left|5|Fixed Assets|Dr"_s,
                                            u"No groups|left|right|Total|False|Left|6||Dr"_s,
                                            u"GONE|||Account Group|False|Left|||Dr"_s,
                                        }));
}

TEST_P(LayoutStatements, TheBalanceSheetCarriesTheFoldedPartiesTheResultAndTheClosingStock)
{
    balanceLayout();
    closingStock();
    const report::Report bs = run(layoutStatement(params(LayoutKind::Balance)));
    EXPECT_EQ(temporaryRows(), 0);
    EXPECT_EQ(bs.titles.title, u"Balance Sheet"_s);
    EXPECT_EQ(bs.titles.header, u"Date as on 31/08/2024"_s);
    EXPECT_EQ(bs.titles.subHeader, u"Amount in Nrs"_s);
    // The control ledgers have no postings of their own, yet carry their parties; the
    // parties themselves are never listed.
    EXPECT_EQ(shown(bs, 4), (QStringList {
                                u"LIABILITIES|Opening|Amount|Amount"_s,
                                u"Capital Account"_s,
                                u"Capital||1000.00"_s,
                                u"Profit & Loss A/c||650.00"_s,
                                u"Sundry Creditors"_s,
                                u"|||__________________"_s,
                                u"Total Liabilities|||1650.00"_s,
                                u"ASSETS"_s,
                                u"Current Assets"_s,
                                u"Cash In Hand||850.00"_s,
                                u"Closing Stock||200.00"_s,
                                u"Sundry Debtors"_s,
                                u"Debtors Control||600.00"_s,
                                u"|||__________________"_s,
                                u"Total Assets|||1650.00"_s,
                            }));
    EXPECT_EQ(bs.table.alignment(6, 0), report::CellAlignment::CentreCentre);
    EXPECT_EQ(bs.table.alignment(13, 0), report::CellAlignment::RightCentre);
    EXPECT_EQ(bs.table.alignment(8, 2), report::CellAlignment::RightCentre);
    EXPECT_TRUE(bs.table.style(13, 0).bold);
    EXPECT_FALSE(bs.table.style(8, 0).bold);

    // A vendor still owed shows on the creditors' control ledger.
    post(u"JV"_s, u"7"_s, u"RENT"_s, QDate(2024, 8, 30), 40, 0);
    post(u"JV"_s, u"7"_s, u"VEND"_s, QDate(2024, 8, 30), 0, 40);
    const QStringList rows = shown(run(layoutStatement(params(LayoutKind::Balance))), 4);
    EXPECT_TRUE(rows.contains(u"Creditors Control||40.00"_s));
    EXPECT_TRUE(rows.contains(u"Profit & Loss A/c||610.00"_s));
    // After the run the layout is as the refresh left it: no ledger row removed for good.
    EXPECT_TRUE(stored(LayoutKind::Balance).contains(u"5|Ledger|CREDITORS|||Cr"_s));
    EXPECT_EQ(temporaryRows(), 0);

    // A sale's out row holds no cost until the stock is valued: the statement values it
    // first (half the rice of 200 sold leaves 100), and keeps none of the values.
    company->execute(u"UPDATE Product SET ValuationMethod = 'F' WHERE PCode = 'P1'"_s);
    insert(u"StockTransaction"_s, { { u"Source"_s, u"SB"_s }, { u"VNo"_s, u"1"_s }, { u"Sno"_s, 1 },
                                    { u"VDate"_s, QDate(2024, 8, 20) }, { u"PCode"_s, u"P1"_s }, { u"InQty"_s, 0 },
                                    { u"OutQty"_s, 0.5 }, { u"StockValue"_s, 0 } });
    const QStringList valued = shown(run(layoutStatement(params(LayoutKind::Balance))), 4);
    EXPECT_TRUE(valued.contains(u"Closing Stock||100.00"_s)) << valued.join(u'\n').toStdString();
    EXPECT_TRUE(valued.contains(u"Profit & Loss A/c||510.00"_s));
    EXPECT_TRUE(company->select(u"SELECT StockValue FROM StockTransaction WHERE Source = 'SB'"_s)
                    .first()
                    .amount(0)
                    .isZero());
}

// A customer/vendor kept under the creditors, owing nothing and owed 1,356 (an advance),
// shows on the debtors' control line, which it lowers to (756.00); each total is then the
// sum of the lines it totals (1,000 + 450 = 1,450 against 2,206 - 756), not of its groups'
// postings (2,806 a side), in the statement as on the date and in the periodic one.
TEST_P(LayoutStatements, EachTotalIsTheSumOfItsLines)
{
    account(u"HARI"_s, u"Hari & Sons"_s, u"Customer/Vendor"_s, u"SC"_s);
    post(u"JV"_s, u"7"_s, u"CASH"_s, QDate(2024, 8, 12), 1356, 0);
    post(u"JV"_s, u"7"_s, u"HARI"_s, QDate(2024, 8, 12), 0, 1356);
    balanceLayout();
    // A plain ledger under the creditors counts where it stands.
    account(u"LOAN"_s, u"Bank Loan"_s, u"Others"_s, u"SC"_s);
    post(u"JV"_s, u"8"_s, u"CASH"_s, QDate(2024, 8, 1), 300, 0);
    post(u"JV"_s, u"8"_s, u"LOAN"_s, QDate(2024, 8, 1), 0, 300);

    for (const bool periodic : { false, true }) {
        SCOPED_TRACE(periodic ? "periodic" : "as on");
        const report::Report bs = run(layoutStatement(params(LayoutKind::Balance, periodic)));
        if (!periodic) {
            EXPECT_EQ(shown(bs, 4), (QStringList {
                                        u"LIABILITIES|Opening|Amount|Amount"_s,
                                        u"Capital Account"_s,
                                        u"Capital||1000.00"_s,
                                        u"Profit & Loss A/c||450.00"_s,
                                        u"Sundry Creditors"_s,
                                        u"Bank Loan||300.00"_s,
                                        u"|||__________________"_s,
                                        u"Total Liabilities|||1750.00"_s,
                                        u"ASSETS"_s,
                                        u"Current Assets"_s,
                                        u"Cash In Hand||2506.00"_s,
                                        u"Sundry Debtors"_s,
                                        u"Debtors Control||(756.00)"_s,
                                        u"|||__________________"_s,
                                        u"Total Assets|||1750.00"_s,
                                    }));
        }
        EXPECT_EQ(totalsAddingTheirLines(bs), 2);
    }
}

// At an amount format of no decimals each line shows its balance rounded, and each total
// is its groups' balances rounded once: the assets' three lines of 0.40 show 0 each, and
// their 1.20 counts in the total, which shows 1,451 (1,451.20) as the liabilities' does,
// in the statement as on the date and in the periodic one, whose lines show their
// opening and period's figures apart.
TEST_P(LayoutStatements, AtNoDecimalsEachTotalIsItsBalancesRoundedOnce)
{
    balanceLayout();
    account(u"BANK"_s, u"Bank"_s, u"Others"_s, u"CA"_s);
    account(u"PETTY"_s, u"Petty Cash"_s, u"Others"_s, u"CA"_s);
    account(u"LOAN"_s, u"Bank Loan"_s, u"Others"_s, u"SC"_s);
    account(u"HARI"_s, u"Hari & Sons"_s, u"Customer"_s, u"SD"_s);
    // 0.40 on the bank before the period, on the petty cash and a customer within it; the
    // capital and the loan take 0.60 each, half of the loan's before the period.
    post(u"JV"_s, u"9"_s, u"BANK"_s, QDate(2024, 8, 1), 0.4, 0);
    post(u"JV"_s, u"9"_s, u"LOAN"_s, QDate(2024, 8, 1), 0, 0.3);
    post(u"JV"_s, u"9"_s, u"CAPITAL"_s, QDate(2024, 8, 1), 0, 0.1);
    post(u"JV"_s, u"10"_s, u"PETTY"_s, QDate(2024, 8, 20), 0.4, 0);
    post(u"JV"_s, u"10"_s, u"LOAN"_s, QDate(2024, 8, 20), 0, 0.3);
    post(u"JV"_s, u"10"_s, u"CAPITAL"_s, QDate(2024, 8, 20), 0, 0.1);
    post(u"JV"_s, u"11"_s, u"HARI"_s, QDate(2024, 8, 21), 0.4, 0);
    post(u"JV"_s, u"11"_s, u"CAPITAL"_s, QDate(2024, 8, 21), 0, 0.4);
    for (const bool periodic : { false, true }) {
        SCOPED_TRACE(periodic ? "periodic" : "as on");
        LayoutStatementParams p = params(LayoutKind::Balance, periodic);
        p.amountFormat = u"0"_s;
        const report::Report bs = run(layoutStatement(p));
        if (!periodic) {
            EXPECT_EQ(shown(bs, 4), (QStringList {
                                        u"LIABILITIES|Opening|Amount|Amount"_s,
                                        u"Capital Account"_s,
                                        u"Capital||1001"_s,
                                        u"Profit & Loss A/c||450"_s,
                                        u"Sundry Creditors"_s,
                                        u"Bank Loan||1"_s,
                                        u"|||__________________"_s,
                                        u"Total Liabilities|||1451"_s,
                                        u"ASSETS"_s,
                                        u"Current Assets"_s,
                                        u"Bank||0"_s,
                                        u"Cash In Hand||850"_s,
                                        u"Petty Cash||0"_s,
                                        u"Sundry Debtors"_s,
                                        u"Debtors Control||600"_s,
                                        u"|||__________________"_s,
                                        u"Total Assets|||1451"_s,
                                    }))
                << "the exact balances add to 1,451.20 a side";
        }
        const QStringList rounded = shown(bs, 4);
        EXPECT_TRUE(rounded.contains(u"Total Assets|||1451"_s)) << rounded.join(u'\n').toStdString();
        EXPECT_TRUE(rounded.contains(u"Total Liabilities|||1451"_s)) << rounded.join(u'\n').toStdString();
        // At two places nothing is rounded away: the totals are the exact balances.
        const QStringList exact = shown(run(layoutStatement(params(LayoutKind::Balance, periodic))), 4);
        EXPECT_TRUE(exact.contains(u"Total Assets|||1451.20"_s)) << exact.join(u'\n').toStdString();
        EXPECT_TRUE(exact.contains(u"Total Liabilities|||1451.20"_s)) << exact.join(u'\n').toStdString();
    }
}

// A total that lists a group twice adds it once, as the groups it lists are a set: the
// statement, its periodic form and the layout view show the same total as with the group
// listed once.
TEST_P(LayoutStatements, ATotalListingAGroupTwiceAddsItOnce)
{
    balanceLayout();
    closingStock();
    const LayoutKind b = LayoutKind::Balance;
    totalOf(b, u"3"_s, u"Capital Account"_s);
    totalOf(b, u"7"_s, u"Current Assets"_s);
    for (const bool periodic : { false, true }) {
        SCOPED_TRACE(periodic ? "periodic" : "as on");
        const QStringList rows = shown(run(layoutStatement(params(b, periodic))), 4);
        EXPECT_TRUE(rows.contains(u"Total Liabilities|||1650.00"_s)) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(rows.contains(u"Total Assets|||1650.00"_s)) << rows.join(u'\n').toStdString();
    }
    // The view: plain balances over every posting, no closing entries.
    const QStringList view = test::rowsOf(run(layoutView(b, u"0.00"_s)).table);
    const auto total = [&view](const QString &label) {
        for (const QString &row : view)
            if (row.startsWith(label + u'|'))
                return row.split(u'|').value(2);
        return QString();
    };
    EXPECT_EQ(total(u"Total Liabilities"_s), u"1000.00"_s) << view.join(u'\n').toStdString();
    EXPECT_EQ(total(u"Total Assets"_s), u"1450.00"_s) << view.join(u'\n').toStdString();
}

TEST_P(LayoutStatements, TheIncomeStatementForAPeriodShowsOpeningAndPeriod)
{
    const LayoutKind i = LayoutKind::Income;
    layoutRow(i, u"0"_s, u"Caption"_s, u"INCOME"_s, u"Cr"_s, u"amount"_s, u"Amount"_s, u"True"_s, u"Center"_s);
    layoutRow(i, u"1"_s, u"Account Group"_s, u"INC"_s, u"Cr"_s);
    layoutRow(i, u"2"_s, u"Account Group"_s, u"EXP"_s);
    layoutRow(i, u"3"_s, u"Total"_s, u"Expenses"_s);
    totalOf(i, u"3"_s, u"Indirect Expenses"_s);
    closingStock();
    // Sales before the period open the period's figures.
    post(u"JV"_s, u"8"_s, u"CASH"_s, QDate(2024, 8, 1), 25, 0);
    post(u"JV"_s, u"8"_s, u"SALES"_s, QDate(2024, 8, 1), 0, 25);

    const report::Report periodic = run(layoutStatement(params(i, true)));
    EXPECT_EQ(temporaryRows(), 0);
    // The caption row heads each amount column with its own "Amount".
    EXPECT_FALSE(periodic.table.mergesHeadings());
    // Wages moved within the period but end at nothing: left out. The one-group total has
    // no rule row and stays as on the end date.
    EXPECT_EQ(shown(periodic, 4), (QStringList {
                                      u"INCOME|Opening|amount|Amount"_s,
                                      u"Sales Accounts"_s,
                                      u"Closing Stock (P/L)|0.00|200.00"_s,
                                      u"Sales|25.00|600.00"_s,
                                      u"Indirect Expenses"_s,
                                      u"Shop Rent|0.00|150.00"_s,
                                      u"Expenses|||150.00"_s,
                                  }));
    EXPECT_EQ(shown(run(layoutStatement(params(i))), 4), (QStringList {
                                                             u"INCOME|Opening|amount|Amount"_s,
                                                             u"Sales Accounts"_s,
                                                             u"Closing Stock (P/L)||200.00"_s,
                                                             u"Sales||625.00"_s,
                                                             u"Indirect Expenses"_s,
                                                             u"Shop Rent||150.00"_s,
                                                             u"Expenses|||150.00"_s,
                                                         }));
    // An empty layout gives an empty statement.
    company->execute(u"DELETE FROM IncomeStatementLayout"_s);
    company->execute(u"DELETE FROM IncomeStatementLayoutTotal"_s);
    const report::Report none = run(layoutStatement(params(i)));
    EXPECT_EQ(none.table.rowCount(), 0);
    EXPECT_EQ(none.titles.title, u"Income Statement"_s);
}

TEST_P(LayoutStatements, NoTemporaryRowOutlivesAFailedStatement)
{
    balanceLayout();
    closingStock();
    // The statement's reads fail once both temporary entries are posted.
    company->executeDdl(u"ALTER TABLE AccountGroup RENAME TO AccountGroupGone"_s);
    for (LayoutKind kind : { LayoutKind::Income, LayoutKind::Balance }) {
        EXPECT_THROW(report::collectReport(layoutStatement(params(kind)), *company), db::Error);
        EXPECT_FALSE(company->inTransaction());
        EXPECT_EQ(temporaryRows(), 0);
    }
    company->executeDdl(u"ALTER TABLE AccountGroupGone RENAME TO AccountGroup"_s);
}

namespace {

class LayoutWindows : public LayoutStatements
{
protected:
    void SetUp() override
    {
        LayoutStatements::SetUp();
        if (HasFatalFailure())
            return;
        session().ReportDateFrom = QDate(2024, 8, 2);
        session().ReportDateTo = QDate(2024, 8, 31);
        // The user is taken as logged in: a main window's first show asks nobody, whatever
        // commands a case before registered.
        MainWindow::registerCommand(u"LogIn"_s, [](MainWindow &, const QString &) {});
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptLedgerProfitAndLoss"_s, [c](QWidget *parent) -> QWidget * {
            return new RptLedgerProfitAndLoss(*c, *c, parent);
        });
    }

    // An income layout: a caption, a group of three ledgers, a total.
    void expensesLayout()
    {
        const LayoutKind i = LayoutKind::Income;
        layoutRow(i, u"0"_s, u"Caption"_s, u"INCOME"_s, u"Cr"_s, u"Amount"_s, u"Amount"_s, u"True"_s,
                  u"Center"_s);
        layoutRow(i, u"1"_s, u"Account Group"_s, u"EXP"_s);
        layoutRow(i, u"2"_s, u"Ledger"_s, u"RENT"_s);
        layoutRow(i, u"3"_s, u"Ledger"_s, u"WAGES"_s);
        layoutRow(i, u"4"_s, u"Ledger"_s, u"ADVT"_s);
        layoutRow(i, u"5"_s, u"Total"_s, u"Total Expenses"_s);
    }

    // That layout, its total adding the expenses, open for editing.
    FrmReportDisplay *openExpensesLayout()
    {
        expensesLayout();
        totalOf(LayoutKind::Income, u"5"_s, u"Indirect Expenses"_s);
        BuildLayoutStatement(u"INCOME"_s, *company);
        return openedWindow();
    }

    FrmReportDisplay *openedWindow()
    {
        EXPECT_TRUE(test::waitFor(
            u"the report window to open"_s, [] { return test::openReportWindow() != nullptr; }, 20000));
        FrmReportDisplay *window = test::openReportWindow();
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_TRUE(test::waitFor(
                u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        }
        return window;
    }

    // Column 0 and the row type of each grid row.
    static QStringList grid(const FrmReportDisplay &window)
    {
        QStringList rows;
        for (qsizetype row = 0; row < window.table().rowCount(); ++row)
            rows.append(window.table().text(row, LayoutText) + u'|' + window.table().text(row, LayoutType));
        return rows;
    }

    static void press(FrmReportDisplay &window, qsizetype row, int key, Qt::KeyboardModifiers modifiers = {})
    {
        window.grid()->setCurrentCell(row, 0);
        QTest::keyClick(window.grid(), Qt::Key(key), modifiers);
    }

    // Enter on `row`, the row dialog answered with `set` (or cancelled without it).
    void edit(FrmReportDisplay &window, qsizetype row, std::function<void(FrmIncomeStatementLayout &)> set)
    {
        dialogs.expect(u"FrmIncomeStatementLayout"_s, [set](QDialog &dialog) {
            auto &layout = static_cast<FrmIncomeStatementLayout &>(dialog);
            EXPECT_EQ(layout.AcType, u"Income"_s);
            if (set) {
                set(layout);
                layout.SaveStatus = true;
                layout.accept();
            } else {
                layout.reject();
            }
        });
        press(window, row, Qt::Key_Return);
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace

TEST_P(LayoutWindows, TheLayoutIsEditedInTheWindowAndSaved)
{
    const LayoutKind i = LayoutKind::Income;
    FrmReportDisplay *window = openExpensesLayout();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Openfrom(), u"IncomeStatement"_s);
    EXPECT_TRUE(window->inLayoutMode());
    EXPECT_TRUE(control<QWidget>(*window, "TestButton2")->isVisible());
    EXPECT_EQ(window->table().rowCount(), 6);
    EXPECT_EQ(window->table().text(2, LayoutCol1), u"150.00"_s);

    // Ledger rows follow their group: neither key removes them.
    press(*window, 2, Qt::Key_Delete);
    press(*window, 3, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(window->table().rowCount(), 6);
    // The group goes with its three ledgers; the total stays.
    press(*window, 1, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(grid(*window), (QStringList { u"INCOME|Caption"_s, u"Total Expenses|Total"_s }));
    // Tab opens an empty row where the current row was.
    press(*window, 1, Qt::Key_Tab);
    EXPECT_EQ(grid(*window), (QStringList { u"INCOME|Caption"_s, u"|"_s, u"Total Expenses|Total"_s }));

    // A cancelled dialog changes nothing.
    edit(*window, 0, {});
    EXPECT_EQ(window->table().rowTexts(0).mid(0, 4),
              (QStringList { u"INCOME"_s, u"Amount"_s, u"Amount"_s, u"Caption"_s }));
    // The empty row becomes a caption; the cursor moves down to the next row.
    edit(*window, 1, [](FrmIncomeStatementLayout &row) {
        row.CType = u"Caption"_s;
        row.Description = u"EXPENSES"_s;
        row.FntBold = true;
        row.FntAling = u"Right"_s;
        row.AmtType = u"Dr"_s;
    });
    EXPECT_EQ(window->table().rowTexts(1).mid(0, 6),
              (QStringList { u"EXPENSES"_s, {}, {}, u"Caption"_s, u"True"_s, u"Right"_s }));
    EXPECT_TRUE(window->table().style(1, 0).bold);
    EXPECT_EQ(window->table().alignment(1, 0), report::CellAlignment::RightCentre);
    EXPECT_EQ(window->currentRow(), 2);
    // The last row made an account group brings its ledgers and an empty row, and the
    // cursor ends on that empty row.
    edit(*window, 2, [](FrmIncomeStatementLayout &row) {
        // The dialog keeps the amount columns of captions only.
        row.Col1.clear();
        row.Col2.clear();
        row.CType = u"Account Group"_s;
        row.Description = u"Indirect Expenses"_s;
        row.FntBold = false;
        row.FntAling = u"Left"_s;
        row.AmtType = u"Dr"_s;
    });
    EXPECT_EQ(grid(*window), (QStringList { u"INCOME|Caption"_s, u"EXPENSES|Caption"_s,
                                            u"Indirect Expenses|Account Group"_s, u"Advertisement|Ledger"_s,
                                            u"Shop Rent|Ledger"_s, u"Wages|Ledger"_s, u"|"_s }));
    EXPECT_EQ(window->table().text(4, LayoutAmtType), u"Dr"_s);
    EXPECT_EQ(window->currentRow(), 6);

    // No keeps the window and the layout as they were; Yes saves and closes.
    const QStringList before = stored(i);
    messages.question(u"Do you want to save current Layout?"_s, Answer::No);
    control<QAbstractButton>(*window, "TestButton2")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stored(i), before);
    messages.question(u"Do you want to save current Layout?"_s, Answer::Yes);
    control<QAbstractButton>(*window, "TestButton2")->click();
    EXPECT_TRUE(test::waitFor(u"the report window to hide"_s, [window] { return !window->isVisible(); }));
    EXPECT_EQ(stored(i), (QStringList {
                             u"0|Caption|INCOME|Amount|Amount|Cr"_s,
                             u"1|Caption|EXPENSES|||Dr"_s,
                             u"2|Account Group|EXP|||Dr"_s,
                             u"3|Ledger|ADVT|||Dr"_s,
                             u"4|Ledger|RENT|||Dr"_s,
                             u"5|Ledger|WAGES|||Dr"_s,
                             u"6|||||"_s,
                         }));
    EXPECT_TRUE(storedTotals(i).isEmpty());
}

// The layout's export keeps its rows' texts, as its print does: the layout has no heading
// row of its own, so its first row heads the file, as it heads the statement.
TEST_P(LayoutWindows, TheExportedLayoutKeepsItsRowsTextsUnderItsFirstRow)
{
    FrmReportDisplay *window = openExpensesLayout();
    ASSERT_NE(window, nullptr);
    const auto closing = qScopeGuard([window] { window->close(); });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    dialogs.expect(u"DlgExport"_s, test::saveExportAs(folder.path(), u"Layout"_s, u"Html Page (*.Html)"_s));
    control<QAbstractButton>(*window, "TrbExport")->click();
    dialogs.verify();
    QFile file(folder.filePath(u"Layout.Html"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(file.readAll());
    const auto cells = [&html](const QString &tag) {
        QStringList texts;
        const QRegularExpression cell(u"<"_s + tag + u"[^>]*>([^<]*)</"_s + tag + u">"_s);
        for (auto it = cell.globalMatch(html); it.hasNext();)
            texts << it.next().captured(1);
        return texts;
    };
    EXPECT_EQ(cells(u"th"_s), (QStringList { u"INCOME"_s, u"Amount"_s, u"Amount"_s }));
    // The other rows, three cells each: the rows' texts with their amounts.
    const QStringList body = cells(u"td"_s);
    ASSERT_EQ(body.size(), 15);
    QStringList texts;
    for (qsizetype at = 0; at < body.size(); at += 3)
        texts << body.at(at);
    EXPECT_EQ(texts, (QStringList { u"Indirect Expenses"_s, u"Shop Rent"_s, u"Wages"_s, u"Advertisement"_s,
                                    u"Total Expenses"_s }));
    EXPECT_EQ(body.mid(3, 3), (QStringList { u"Shop Rent"_s, u"150.00"_s, QString() }));
    messages.verify();
}

// In the main window the layout stands in a child window; saving closes that window with
// it, leaving no empty window listed under Window.
TEST_P(LayoutWindows, SavingClosesTheChildWindowOfTheLayout)
{
    expensesLayout();
    MainWindow main;
    main.show();
    QMdiArea *area = main.mdiArea();
    BuildLayoutStatement(u"INCOME"_s, *company);
    ASSERT_TRUE(test::waitFor(
        u"the report window to open"_s, [area] { return area->subWindowList().size() == 1; }, 20000));
    auto *window = qobject_cast<FrmReportDisplay *>(area->subWindowList().constFirst()->widget());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    EXPECT_EQ(area->subWindowList().constFirst()->windowTitle(), u"Income Statement"_s);
    messages.question(u"Do you want to save current Layout?"_s, Answer::Yes);
    control<QAbstractButton>(*window, "TestButton2")->click();
    EXPECT_TRUE(
        test::waitFor(u"the report window to close"_s, [area] { return area->subWindowList().isEmpty(); }));
    messages.verify();
}

// Rows inserted, deleted or changed are not dropped without the user's word: every way out
// of the window (Exit, Esc, the child window's close button) asks, No keeps the window and
// its rows (a real message box among the answers), Yes closes it; a layout left unchanged
// closes without a question.
TEST_P(LayoutWindows, LeavingAChangedLayoutAsksFirst)
{
    expensesLayout();
    MainWindow main;
    main.show();
    QMdiArea *area = main.mdiArea();
    const auto openLayout = [&]() -> FrmReportDisplay * {
        BuildLayoutStatement(u"INCOME"_s, *company);
        if (!test::waitFor(
                u"the report window to open"_s, [area] { return area->subWindowList().size() == 1; }, 20000))
            return nullptr;
        auto *window = qobject_cast<FrmReportDisplay *>(area->subWindowList().constFirst()->widget());
        if (window) {
            EXPECT_TRUE(test::waitFor(
                u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        }
        return window;
    };
    const QString question = u"Do You Want To Close Without Saving ?"_s;

    FrmReportDisplay *window = openLayout();
    ASSERT_NE(window, nullptr);
    control<QAbstractButton>(*window, "TrbExit")->click();
    EXPECT_TRUE(test::waitFor(u"the report window to close"_s, [area] {
        return area->subWindowList().isEmpty();
    })) << "nothing changed";
    messages.verify();

    struct Change
    {
        const char *what;
        std::function<void(FrmReportDisplay &)> make;
    };
    const Change changes[] = {
        { "a row inserted", [](FrmReportDisplay &w) { press(w, 1, Qt::Key_Tab); } },
        { "a group deleted", [](FrmReportDisplay &w) { press(w, 1, Qt::Key_Delete); } },
        { "a row edited",
          [this](FrmReportDisplay &w) {
              edit(w, 5, [](FrmIncomeStatementLayout &row) {
                  row.CType = u"Caption"_s;
                  row.Description = u"Expenses"_s;
              });
          } },
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        window = openLayout();
        ASSERT_NE(window, nullptr);
        change.make(*window);
        const QStringList changed = grid(*window);
        ASSERT_NE(changed.size(), 0);
        QMdiSubWindow *sub = area->subWindowList().constFirst();
        const std::function<void()> waysOut[] = {
            [window] { control<QAbstractButton>(*window, "TrbExit")->click(); },
            [window] { QTest::keyClick(window->grid(), Qt::Key_Escape); },
            [sub] { sub->close(); },
        };
        for (const auto &leave : waysOut) {
            messages.question(question, Answer::No);
            leave();
            messages.verify();
            QCoreApplication::processEvents();
            ASSERT_EQ(area->subWindowList().size(), 1);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(grid(*window), changed);
        }
        messages.question(question, Answer::Yes);
        control<QAbstractButton>(*window, "TrbExit")->click();
        messages.verify();
        EXPECT_TRUE(test::waitFor(u"the report window to close"_s,
                                  [area] { return area->subWindowList().isEmpty(); }));
    }

    // The question in a real message box, answered No with the mouse.
    window = openLayout();
    ASSERT_NE(window, nullptr);
    press(*window, 1, Qt::Key_Tab);
    const QStringList changed = grid(*window);
    {
        WindowMessages realBoxes;
        ScopedMessageService service(&realBoxes);
        QString shown;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&shown, &watch] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            watch.stop();
            shown = box->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        watch.start();
        control<QAbstractButton>(*window, "TrbExit")->click();
        EXPECT_EQ(shown, question);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(grid(*window), changed);
    // Saved, the window closes without a second question.
    messages.question(u"Do you want to save current Layout?"_s, Answer::Yes);
    control<QAbstractButton>(*window, "TestButton2")->click();
    EXPECT_TRUE(
        test::waitFor(u"the report window to close"_s, [area] { return area->subWindowList().isEmpty(); }));
    messages.verify();
    EXPECT_EQ(stored(LayoutKind::Income).size(), changed.size());
}

TEST_P(LayoutWindows, TheProfitAndLossFormRunsTheLayoutStatements)
{
    balanceLayout();
    closingStock();
    for (const QString &openFor : { u"INCOME"_s, u"BALANCE"_s }) {
        dialogs.expect(u"RptLedgerProfitAndLoss"_s, [openFor](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), openFor == u"INCOME"_s ? u"Income Statement"_s : u"Balance Sheet"_s);
            EXPECT_FALSE(control<QWidget>(form, "CboBalOf")->isVisible());
            EXPECT_FALSE(control<QWidget>(form, "ChkIncludeZero")->isVisible());
            EXPECT_EQ(control<QCheckBox>(form, "ChkClosingStock")->text(), u"Summary"_s);
            control<QComboBox>(form, "Cbotype")->setCurrentIndex(0);
            control<QAbstractButton>(form, "Cmdok")->click();
            EXPECT_TRUE(test::waitFor(
                u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
        });
        FormRegistry::instance().show(u"RptLedgerProfitAndLoss"_s, ShowMode::ModalNew, openFor);
        FrmReportDisplay *window = openedWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->inLayoutMode());
        if (openFor == u"BALANCE"_s) {
            EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), u"Balance Sheet"_s);
            EXPECT_EQ(window->table().heading(0, 0), u"LIABILITIES"_s);
            EXPECT_EQ(window->table().text(1, 0), u"Capital"_s);
            EXPECT_EQ(window->table().text(1, 2), u"1000.00"_s);
            // The refresh ran first, and stays.
            EXPECT_TRUE(stored(LayoutKind::Balance).contains(u"12|Ledger|DEBTORS|||Dr"_s));
        } else {
            EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), u"Income Statement"_s);
        }
        window->close();
    }
    EXPECT_EQ(temporaryRows(), 0);
}

// The right-click menu of a layout row is the main window's pop-up: Insert Row and Delete
// Row act on the row clicked, Escape leaves the grid alone, and a ledger row (which goes only
// with its group) offers no menu at all.
TEST_P(LayoutWindows, TheRightClickMenuInsertsAndDeletesTheRowClicked)
{
    expensesLayout();
    static bool commands = [] {
        registerStartupCommands();
        return true;
    }();
    Q_UNUSED(commands);
    BuildLayoutStatement(u"INCOME"_s, *company);
    FrmReportDisplay *window = openedWindow();
    ASSERT_NE(window, nullptr);
    // The pop-up menu belongs to the main window, which need not be shown (made after the
    // report window, which would otherwise open inside it).
    MainWindow main;
    const QStringList before = grid(*window);
    ASSERT_EQ(before.size(), 6);
    const QString empty = u"|"_s;

    struct Step
    {
        const char *what;
        qsizetype row;
        const char *choice; // the menu item chosen; none: Escape
        bool menuShown;
        QStringList after;
    };
    const Step steps[] = {
        { "a ledger row", 3, "MnuDeleteRow", false, before },
        { "escape", 1, nullptr, true, before },
        { "insert row", 1, "MnuInsertRow", true, before.mid(0, 1) + QStringList { empty } + before.mid(1) },
        { "delete the group", 2, "MnuDeleteRow", true, QStringList { before.at(0), empty, before.at(5) } },
        { "delete the empty row", 1, "MnuDeleteRow", true, QStringList { before.at(0), before.at(5) } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        bool shown = false;
        QStringList items;
        QTimer::singleShot(0, window, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = menu == main.popupMenu();
            for (QAction *action : menu->actions())
                items.append(action->text());
            if (!step.choice) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            for (QAction *action : menu->actions())
                if (action->objectName() == QLatin1String(step.choice))
                    menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QWidget *cells = window->grid()->viewport();
        const QPoint at
            = window->grid()->visualRect(window->grid()->model()->index(int(step.row), 0)).center();
        QTest::mouseClick(cells, Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, step.menuShown);
        if (step.menuShown) {
            EXPECT_EQ(items, (QStringList { u"Insert Row"_s, u"Delete Row"_s }));
        }
        EXPECT_EQ(grid(*window), step.after);
    }
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    window->close();
    messages.verify();
}

// The plain profit and loss form keeps its level and zero options.
TEST_P(LayoutWindows, ThePlainProfitAndLossFormKeepsItsOptions)
{
    dialogs.expect(u"RptLedgerProfitAndLoss"_s, [](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), u"Profit And Loss"_s);
        EXPECT_TRUE(control<QWidget>(form, "CboBalOf")->isVisible());
        EXPECT_EQ(control<QCheckBox>(form, "ChkClosingStock")->text(), u"Include Closing Stock"_s);
        form.reject();
    });
    FormRegistry::instance().show(u"RptLedgerProfitAndLoss"_s, ShowMode::ModalNew);
}

VANTREL_ON_BOTH_ENGINES(LayoutStatements);
VANTREL_ON_BOTH_ENGINES(LayoutWindows);
