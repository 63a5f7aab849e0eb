#pragma once

#include "core/session/connections.h"
#include "core/kit/frmpicklist.h"
#include "core/kit/modal.h"
#include "core/kit/recordtoolbar.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "sales/documents/tradingstore.h"
#include "sales/forms/tradingdocumentform.h"
#include "tests/core/forms/formdesk.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"
#include "tests/vouchers/postingtest.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QStyleOptionTitleBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace vantrel::test {

using namespace Qt::StringLiterals;
using namespace vantrel::trading;

// The term dialog as a user works it: the term named gets the amount typed for the line
// (or the bill, 0), the others keep theirs.
class TypedTerms : public terms::TermDialog
{
public:
    void run(const terms::TermDialogRequest &request) override
    {
        ++opened;
        const auto it = amounts.constFind(request.Sno);
        if (it == amounts.constEnd())
            return;
        QList<terms::TermRow> rows = request.RssTrm.rows(request.Sno);
        for (terms::TermRow &row : rows) {
            if (row.TermCode == it->first)
                row.Amount = *Amount::parse(QString::fromLatin1(it->second));
        }
        request.RssTrm.setRows(request.Sno, rows);
    }
    QMap<int, std::pair<int, const char *>> amounts; // by line: term code, amount
    int opened = 0;
};

// The trading forms on the posting fixture's company (ledgers, products P1 "Product One"
// and P2 "Product Two", godowns G1 and G2, line terms 1 to 4), with two bill terms, the
// day table and a system database with an administrator and a counter clerk.
class TradingFormTest : public PostingTest
{
protected:
    TradingFormTest() { withSystemDatabase = true; }

    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_data.isValid());
        openFormDesk(server(), m_data.path());
        session().EditionCode = u"ZENK"_s;
        for (const char *table : { "Sales", "Purchase" }) {
            const bool sales = table[0] == 'S';
            const QString p = sales ? u"ST"_s : u"PT"_s;
            for (int code : { 5, 6 })
                company->execute(
                    u"INSERT INTO %1BillingTerm (%2Code, %2Desc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, "
                    "%2Type, %2Rate, Formula, SupressZero, %3) VALUES (?, ?, 'VAT', 'G', 'N', ?, 'U', '+', 'B', 0, "
                    "'', 'N', '0')"_s.arg(QLatin1String(table), p, sales ? u"Profitablity"_s : u"StockValuation"_s),
                    { code, code == 5 ? u"Bill VAT"_s : u"Bill Carriage"_s, code == 5 ? u"V"_s : u"Q"_s });
        }
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesGodown', 'Y')"_s);
        company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('PurchaseGodown', 'Y')"_s);
    }

    void TearDown() override
    {
        form.reset();
        Connections::instance().reset();
        session().EditionCode.clear();
        PostingTest::TearDown();
    }

    // The company's row, with the tax authority's log-in when given.
    void addCompany(const QVariant &irdUser = {}, const QVariant &irdPassword = {})
    {
        company->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, Pan, StartDate, EndDate, FisicalYear, "
                         "IRDUserName, IRDPassword) VALUES ('AB', 'A B Traders', '600123456', ?, ?, '2081.082', ?, ?)"_s,
                         { QDate(2024, 7, 16), QDate(2025, 7, 16), irdUser, irdPassword });
    }
    // The tax authority's service at `address`, given up after `timeout`: by default only
    // long after a busy machine has had the service answer.
    static sales::IrdService irdServiceAt(const QString &address,
                                          std::chrono::milliseconds timeout = EventWait)
    {
        sales::IrdService service;
        service.address = address;
        service.timeout = timeout;
        return service;
    }

    TradingDocumentForm &open(const char *source)
    {
        form.reset();
        form = std::make_unique<TradingDocumentForm>(tradingKind(QString::fromLatin1(source)), *company);
        form->setTermDialog(&terms);
        shown = form.get();
        EXPECT_TRUE(showActive(*form));
        return *form;
    }

    QLineEdit *box(const char *name) const { return control<QLineEdit>(*shown, name); }
    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(*shown, name); }
    void click(const char *name) { button(name)->click(); }

    // Types a line from the product editor: product, godown, quantity, rate, then Enter
    // over the amount, and the term dialog on the term editor, which ends the row.
    void typeLine(const QString &product, const QString &qty, const QString &rate)
    {
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
        typeAndEnter(product);
        typeLineFromGodown(qty, rate);
    }

    // The rest of a line from its godown editor: G1, the quantity, the rate, then Enter over
    // the amount and on the term editor, which ends the row.
    void typeLineFromGodown(const QString &qty, const QString &rate)
    {
        ASSERT_EQ(focusedName(), u"TxtGrdGdn"_s);
        typeAndEnter(u"G1"_s);
        ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
        typeAndEnter(qty);
        ASSERT_EQ(focusedName(), u"TxtGrdRate"_s);
        typeAndEnter(rate);
        ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdTerm"_s);
        press(Qt::Key_Return); // the term dialog, and the end of the row
        QApplication::processEvents(); // the focus comes back once a real narration dialog has closed
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
    }

    // A sales invoice SB1 to PARTY whose first line, Product One 3 at 12.5, gets line terms of
    // 3.75 in its term dialog; the editors are open on row 2.
    void invoiceWithOneLine()
    {
        terms.amounts = { { 1, { 2, "3.75" } } };
        open("SB");
        typeInvoiceLine();
    }

    // On the sales invoice form shown: New, `number` to PARTY and its line Product One 3 at
    // 12.5; the editors are open on row 2.
    void typeInvoiceLine(const QString &number = u"SB1"_s)
    {
        newHeader(number, u"PARTY"_s);
        shown->grid()->setFocus();
        press(Qt::Key_Return);
        typeLine(u"Product One"_s, u"3"_s, u"12.5"_s);
    }

    // New, `number` to PARTY, and its first line typed up to the quantity: Product One from G1,
    // the quantity editor holding the focus.
    void typeInvoiceUpToQuantity(const QString &number = u"SB1"_s)
    {
        newHeader(number, u"PARTY"_s);
        shown->grid()->setFocus();
        press(Qt::Key_Return);
        typeAndEnter(u"Product One"_s);
        typeAndEnter(u"G1"_s);
        ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
    }

    // On the invoice typeInvoiceLine() left: Product Two 2 at 100 typed into row 2, its amount
    // editor holding the focus (the line not ended).
    void typeSecondLineUpToAmount()
    {
        typeAndEnter(u"Product Two"_s);
        typeAndEnter(u"G1"_s);
        typeAndEnter(u"2"_s);
        typeAndEnter(u"100"_s);
        ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
    }

    // The net amount editor is reached with Tab from the term editor: Enter there ends the row.
    static QString toNetAmount()
    {
        if (enterUntil("TxtGrdTerm") == u"TxtGrdTerm"_s)
            press(Qt::Key_Tab);
        return focusedName();
    }

    // Enter, as often as it takes the focus to the editor `name` (at most through a row).
    static QString enterUntil(const char *name)
    {
        for (int i = 0; i < 12 && focusedName() != QLatin1String(name); ++i)
            press(Qt::Key_Return);
        return focusedName();
    }

    // Opens the editors over grid row `row` as the user does: Enter on the row.
    void openRow(int row)
    {
        shown->grid()->setFocus();
        shown->grid()->setCurrentCell(row, 1);
        press(Qt::Key_Return);
    }

    // A sales invoice of one line of Product One saved by the engine, then opened in EDIT.
    void editSavedInvoice(const QString &number, const char *qty, const char *rate)
    {
        const TradingKind &sb = tradingKind(u"SB");
        TradingDocument doc = engineDocument(sb, number, u"PARTY"_s, { { "Product One", qty, rate } });
        ASSERT_TRUE(saveByEngine(sb, doc, SaveMode::New));
        open("SB");
        editNumber(number);
    }

    // Product One bought 5, invoice SB4 of 4 at 100 opened in EDIT with the stock check
    // warning, and 8 typed into its quantity editor, beyond the stock.
    void quantityBeyondStockInAnEdit()
    {
        company->execute(u"UPDATE SystemControl SET StockWarn = 'W'"_s);
        const TradingKind &pb = tradingKind(u"PB");
        TradingDocument purchase = engineDocument(pb, u"PB1"_s, u"VENDOR"_s, { { "Product One", "5", "10" } });
        ASSERT_TRUE(saveByEngine(pb, purchase, SaveMode::New));
        editSavedInvoice(u"SB4"_s, "4", "100");
        openRow(1);
        ASSERT_EQ(enterUntil("TxtGrdQty"), u"TxtGrdQty"_s);
        QTest::keyClicks(box("TxtGrdQty"), u"8"_s);
    }

    // Edit on the form shown, and the stored document `number` typed into the number box.
    void editNumber(const QString &number)
    {
        click("TrbEdit");
        box("TxtVNo")->setFocus();
        typeAndEnter(number);
    }

    // Sales invoice SB4 to PARTY saved by the engine, its lines carrying a product term of 5 %
    // (Freight) and its bill VAT at 13 %: Product One 1 at 1000, Product Two 10 at 300.
    bool saveInvoiceWithTermRates()
    {
        company->execute(u"UPDATE SalesBillingTerm SET STRate = 5 WHERE STCode = 3"_s);
        company->execute(u"UPDATE SalesBillingTerm SET STRate = 13 WHERE STCode = 5"_s);
        const TradingKind &sb = tradingKind(u"SB");
        TradingDocument doc = engineDocument(sb, u"SB4"_s, u"PARTY"_s,
                                             { { "Product One", "1", "1000" }, { "Product Two", "10", "300" } });
        return saveByEngine(sb, doc, SaveMode::New);
    }

    // A click on `target` (at `at`, its middle when null) as the window system makes it: the
    // press reaches the form's window before the focus moves, as on a desk.
    void clickThroughWindow(QWidget *target, QPoint at = {})
    {
        QWidget *top = target->window();
        if (at.isNull())
            at = target->rect().center();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, at));
    }

    // Where the frame of a child window draws its close box, in the child window.
    static QPoint closeBoxOf(QMdiSubWindow *child)
    {
        QStyleOptionTitleBar bar;
        bar.initFrom(child);
        bar.subControls = QStyle::SC_All;
        bar.titleBarFlags = child->windowFlags();
        bar.titleBarState = int(child->windowState()) | QStyle::State_Active;
        QStyle *style = child->style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, child);
        const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, child);
        bar.rect = QRect(border, border, child->width() - 2 * border, height - border);
        return style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, child).center();
    }

    // The sales invoice in a child window of `area`, as the program shows its forms.
    QMdiSubWindow *invoiceInChildWindow(QMdiArea &area)
    {
        auto *f = new TradingDocumentForm(tradingKind(u"SB"_s), *company);
        f->setTermDialog(&terms);
        shown = f;
        QMdiSubWindow *child = area.addSubWindow(f);
        child->show();
        child->resize(1180, 660);
        area.setActiveSubWindow(child);
        return child;
    }

    // Chooses a page of the tab control with the mouse.
    void choosePage(int index)
    {
        QTabBar *bar = control<QTabWidget>(*shown, "SsTab1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // New, the number and the date 06/08/2024 typed: the party box has the focus.
    void newUpToParty(const QString &number)
    {
        click("TrbNew");
        box("TxtVNo")->setFocus();
        typeAndEnter(number);
        typeAndEnter(u"06082024"_s);
        ASSERT_EQ(focusedName(), u"TxtParty"_s);
    }

    // New, the number, the date 06/08/2024 and the party typed.
    void newHeader(const QString &number, const QString &party)
    {
        newUpToParty(number);
        typeAndEnter(party);
    }

    // Opens the editors over a written row and types its quantity anew: Enter over the
    // product and godown, the quantity, Enter over the rate and the amount (the line's
    // terms follow it); the term editor has the focus then.
    void retypeQuantity(int row, const QString &qty)
    {
        shown->grid()->setCurrentCell(row, 1);
        shown->grid()->setFocus();
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdGdn"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdQty"_s);
        typeAndEnter(qty);
        ASSERT_EQ(focusedName(), u"TxtGrdRate"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
        press(Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"TxtGrdTerm"_s);
    }

    // The stored rows of a document in a table, every column but the number and the time.
    // Of the postings (ACTransaction, StockTransaction): those of the document kind `source`.
    QStringList storedRows(const QString &table, const QString &number, const QString &order = u"SNo"_s,
                           const QString &source = QString())
    {
        const db::Rows rows = source.isEmpty()
            ? company->select(u"SELECT * FROM "_s + table + u" WHERE VNo = ? ORDER BY "_s + order, { number })
            : company->select(u"SELECT * FROM "_s + table + u" WHERE Source = ? AND VNo = ? ORDER BY "_s + order,
                              { source, number });
        QStringList result;
        for (const auto &row : rows) {
            QStringList values;
            for (qsizetype c = 0; c < rows.columnCount(); ++c) {
                const QString column = rows.columns().at(c);
                if (column.compare(u"VNo"_s, Qt::CaseInsensitive) == 0
                    || column.compare(u"VTime"_s, Qt::CaseInsensitive) == 0)
                    continue;
                values << column + u'=' + (row.isNull(c) ? u"-"_s : row.text(c).trimmed());
            }
            result << values.join(u'|');
        }
        return result;
    }

    // A line as the user types it: product, quantity, rate.
    struct TypedLine
    {
        const char *product, *qty, *rate;
    };

    // The line's or the bill's (0) term dialog as the form opens it, answered by `terms`.
    void termDialog(const TradingKind &kind, TradingDocument &doc, int row)
    {
        terms::TermCall call;
        call.documentKind = QString(kind.termEngineKind);
        call.basicAmount = row > 0 ? doc.line(row).basicAmt : basicAmount(doc);
        call.altQty = row > 0 ? doc.line(row).altQty : totalAltQty(doc);
        call.qty = row > 0 ? doc.line(row).qty : totalQty(doc);
        call.sno = row;
        call.recompute = false;
        call.showDialog = true;
        call.amountDecimals = decimal::decimalsOfFormat(session().AmountFormat);
        const Amount total = terms::CalculateBillingTerms(*company, doc.terms, call, &terms);
        if (row > 0)
            doc.line(row).termAmt = total;
        else
            doc.billTermAmt = total;
    }

    // The document the engine makes of what a user types on 06/08/2024: the lines in
    // godown G1, each with its term dialog, then the bill terms and their dialog.
    TradingDocument engineDocument(const TradingKind &kind, const QString &number, const QString &party,
                                   const QList<TypedLine> &lines)
    {
        TradingDocument doc;
        doc.header.number = number;
        doc.header.date = QDate(2024, 8, 6);
        doc.header.party = party;
        // As the form holds them: the due date follows the date, the boxes are empty texts.
        if (kind.hasDue())
            doc.header.dueDate = doc.header.date;
        doc.header.remarks = u""_s;
        const QString empty = u""_s;
        doc.other = { empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty };
        if (kind.hasOrderAcknowledgement())
            doc.header.aoNo = empty;
        if (kind.hasRefInvoice())
            doc.header.refInvNo = empty;
        if (kind.hasHeaderRefs())
            doc.header.orderNo = doc.header.challanNo = empty;
        for (const TypedLine &typed : lines) {
            TradingLine l;
            l.product = QString::fromLatin1(typed.product);
            l.godown = u"G1"_s;
            l.qty = *Quantity::parse(QString::fromLatin1(typed.qty));
            l.rate = *Amount::parse(QString::fromLatin1(typed.rate));
            doc.lines << l;
            recalcLine(*company, kind, doc, doc.rowCount(), entrySettings(session()));
            termDialog(kind, doc, doc.rowCount());
        }
        recalcBillTerms(*company, kind, doc, entrySettings(session()));
        termDialog(kind, doc, 0);
        return doc;
    }

    bool saveByEngine(const TradingKind &kind, TradingDocument &doc, SaveMode mode)
    {
        SaveSeams seams;
        seams.local = &localConnection();
        seams.ask = [](const QString &) { return true; };
        return saveTradingDocument(*company, kind, doc, mode, entrySettings(session()), seams).saved();
    }

    int count(const QString &sql, const QVariantList &params = {})
    {
        return company->scalar(sql, params).toInt();
    }

    TypedTerms terms;
    MessageScript messages;
    DialogScript dialogs;
    std::unique_ptr<TradingDocumentForm> form;
    // The form the helpers work on: the one open() made, or one the main window opened.
    TradingDocumentForm *shown = nullptr;

private:
    QTemporaryDir m_data;
};

} // namespace vantrel::test
