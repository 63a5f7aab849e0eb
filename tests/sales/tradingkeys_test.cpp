// The trading forms as a first day at the keyboard found them: typed work kept in the
// remarks and number boxes, the move after the batch dialog, the close button on a half
// typed document, the grid at a desk's size.
#include "core/kit/conventions.h"
#include "core/kit/frmbatch.h"
#include "core/kit/messagebox.h"
#include "tests/core/forms/leavingrecord.h"
#include "tests/core/forms/lineproduct.h"
#include "tests/sales/tradingformtest.h"

#include <QtWidgets/QScrollBar>

using namespace vantrel;
using namespace vantrel::trading;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// Runs the real modal loop for the dialogs of the scope: each dialog is worked by a timer
// while its own loop runs, as a user at the desk works it.
class RealDialogs
{
public:
    RealDialogs()
        : m_previous(setModalDriver({}))
    { }
    ~RealDialogs() { setModalDriver(m_previous); }
    RealDialogs(const RealDialogs &) = delete;
    RealDialogs &operator=(const RealDialogs &) = delete;

    // Calls `work` with the dialog `objectName` once it is the active modal window.
    void whenShown(const QString &objectName, std::function<void(QDialog &)> work)
    {
        m_pending << Pending { objectName, std::move(work) };
        if (!m_timer) {
            m_timer = std::make_unique<QTimer>();
            QObject::connect(m_timer.get(), &QTimer::timeout, [this] { poll(); });
            m_timer->start(20);
        }
    }
    int opened(const QString &objectName) const { return int(m_opened.count(objectName)); }

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isActiveWindow() || dialog == m_current)
            return;
        m_current = dialog;
        m_opened << dialog->objectName();
        if (m_pending.isEmpty() || m_pending.first().objectName != dialog->objectName()) {
            ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
            dialog->reject();
            return;
        }
        const Pending next = m_pending.takeFirst();
        next.work(*dialog);
    }

    struct Pending
    {
        QString objectName;
        std::function<void(QDialog &)> work;
    };
    ModalDriver m_previous;
    std::unique_ptr<QTimer> m_timer;
    QList<Pending> m_pending;
    QStringList m_opened;
    QPointer<QDialog> m_current;
};

class TradingKeysTest : public TradingFormTest
{
protected:
    // Clicks a button of the form through its window, as the window system hands a click.
    void clickThroughWindow(const char *name)
    {
        QAbstractButton *b = button(name);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, b->mapTo(form.get(), b->rect().center()));
    }

    // Types key by key, each to the control that has the focus then, as keys reach it at a desk.
    static void typeEach(const QString &text)
    {
        for (const QChar c : text)
            type(QString(c));
    }

    void TearDown() override
    {
        FormConventions::setAutoPopupSource({});
        TradingFormTest::TearDown();
    }

};

// An order an invoice has taken up is neither changed nor deleted: OK in EDIT and in
// DELETE tells why in a real box, the focus comes back to the number box, the order stays.
TEST_P(TradingKeysTest, ATakenUpOrderIsRefusedAtOkInARealBox)
{
    const TradingKind &so = tradingKind(u"SO");
    TradingDocument order = engineDocument(so, u"SO1"_s, u"PARTY"_s, { { "Product One", "2", "10" } });
    ASSERT_TRUE(saveByEngine(so, order, SaveMode::New));
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument invoice = engineDocument(sb, u"SB1"_s, u"PARTY"_s, { { "Product One", "2", "10" } });
    ASSERT_TRUE(saveByEngine(sb, invoice, SaveMode::New));
    company->execute(u"UPDATE SalesInvoiceDetails SET OrderNo = 'SO1' WHERE VNo = 'SB1'"_s);

    WindowMessages realBoxes;
    ScopedMessageService service(&realBoxes);
    for (const char *mode : { "TrbEdit", "TrbDelete" }) {
        SCOPED_TRACE(mode);
        open("SO");
        click(mode);
        box("TxtVNo")->setFocus();
        typeAndEnter(u"SO1"_s);
        ASSERT_EQ(form->cell(1, 1), u"Product One"_s);
        QString told;
        closeTheBoxWhenItShows(form.get(), told);
        clickThroughWindow("Cmdok");
        QApplication::processEvents();
        EXPECT_EQ(told, u"Selected Sales Order had been taged in Sales Invoice, it cannot change."_s);
        EXPECT_EQ(focusedName(), u"TxtVNo"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesOrderDetails WHERE VNo = 'SO1'"_s), 1);
    }
}

// With the automatic lists on, a typed character opens the list of a list field; the
// remarks (a return's reason for the tax authority) and the number box are typed into:
// only F1 opens their lists.
TEST_P(TradingKeysTest, TypedCharactersStayInTheRemarksAndTheNumberBox)
{
    FormConventions::setAutoPopupSource([] { return true; });
    company->execute(u"INSERT INTO NarrationMaster (NarrDesc) VALUES ('Goods returned damaged')"_s);
    for (const char *source : { "SO", "SC", "SB", "SR", "SE", "PO", "PC", "PB", "PR", "PE" }) {
        SCOPED_TRACE(source);
        open(source);
        click("TrbNew");
        // No numbering scheme: the number is typed.
        ASSERT_TRUE(box("TxtVNo")->isEnabled());
        box("TxtVNo")->setFocus();
        type(u"AB-12"_s);
        EXPECT_EQ(box("TxtVNo")->text().trimmed(), u"AB-12"_s);
        box("TxtRemarks")->setFocus();
        type(u"Damaged in transit"_s);
        EXPECT_EQ(box("TxtRemarks")->text(), u"Damaged in transit"_s);
        // F1 still lists the narrations.
        dialogs.expect(u"FrmPickList"_s, pickRow(u"Goods returned damaged"_s));
        press(Qt::Key_F1);
        dialogs.verify();
        EXPECT_EQ(box("TxtRemarks")->text(), u"Goods returned damaged"_s);
        messages.verify();
        messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
        click("CmdCancel");
        messages.verify();
    }
}

// After the batch dialog the move goes from the product to the next editor, whichever
// control holds the application's focus the moment the dialog has closed.
TEST_P(TradingKeysTest, AfterTheBatchDialogTheFocusMovesToTheNextEditor)
{
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'P3'"_s);
    QLineEdit elsewhere;
    elsewhere.setObjectName(u"Elsewhere"_s);
    open("PB");
    newHeader(u"PB1"_s, u"VENDOR"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);

    RealDialogs real;
    real.whenShown(u"FrmBatch"_s, [&](QDialog &dialog) {
        QTest::keyClicks(control<QLineEdit>(dialog, "TxtBatch"), u"B7"_s);
        // Another window has the focus as the dialog goes (the window manager has not
        // given the form its focus back yet).
        elsewhere.show();
        elsewhere.activateWindow();
        QApplication::setActiveWindow(&elsewhere);
        elsewhere.setFocus();
        control<QAbstractButton>(dialog, "Cmdok")->click();
    });
    type(u"Product Three"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(real.opened(u"FrmBatch"_s), 1);
    EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(), u"TxtGrdGdn"_s);
    EXPECT_TRUE(elsewhere.text().isEmpty());
    // Typing goes on in the godown and the quantity, and the line keeps its batch.
    ASSERT_TRUE(showActive(*form));
    typeAndEnter(u"G1"_s);
    EXPECT_EQ(focusedName(), u"TxtGrdQty"_s);
    EXPECT_EQ(real.opened(u"FrmBatch"_s), 1);
    EXPECT_EQ(form->document().line(1).batchNo, u"B7"_s);
}

// The window's close button on a document half typed asks first; No keeps it.
TEST_P(TradingKeysTest, ClosingAHalfTypedDocumentAsks)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    open("SB");
    // Browsing, or a new document with nothing typed in its lines, closes at once.
    EXPECT_TRUE(form->close());
    open("SB");
    click("TrbNew");
    EXPECT_TRUE(form->close());

    open("SB");
    typeInvoiceLine();
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    EXPECT_EQ(form->tag(), u"NEW"_s);
    // A line being typed counts too.
    type(u"Product"_s);
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    EXPECT_TRUE(form->close());
    messages.verify();
}

// At a desk's screen the grid grows with the form, and a browsed document's columns can be
// scrolled to.
TEST_P(TradingKeysTest, TheGridGrowsWithTheFormAndScrollsWhileBrowsing)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    open("SB");
    typeInvoiceLine();
    press(Qt::Key_Return);
    click("Cmdok");
    messages.verify();
    click("CmdCancel");

    click("TrbFirst");
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    EXPECT_EQ(form->tag(), QString());
    // The invoice's batch columns stand beyond the line's: the scroll bar reaches them.
    QScrollBar *across = form->grid()->horizontalScrollBar();
    EXPECT_TRUE(form->grid()->isEnabled());
    EXPECT_GT(across->maximum(), 0);
    EXPECT_TRUE(across->isEnabled());

    // A desk's screen: the grid takes the room the form is given.
    const QSize design = form->grid()->size();
    form->resize(1300, 700);
    QApplication::processEvents();
    EXPECT_GT(form->grid()->height(), design.height() + 150);
    EXPECT_GT(form->grid()->width(), design.width() + 300);
    // Browsing opens no line.
    form->grid()->setFocus();
    press(Qt::Key_Return);
    EXPECT_FALSE(form->rowEditor()->isShown());
}

// A key typed on a line's cell that is not being edited is not lost: it opens the line with
// the key in that cell's editor (and, with the automatic lists on, the cell's list searching
// for it); a pick moves on to the next cell as Enter does, so the next figure typed is the
// next cell's and opens no list.
TEST_P(TradingKeysTest, AKeyTypedOnACellOpensItsEditorWithTheKey)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    open("SB");
    typeInvoiceLine();
    // The next product cell after the line finished, its editors closed.
    press(Qt::Key_Escape);
    ASSERT_FALSE(form->rowEditor()->isShown());
    ASSERT_EQ(focusedName(), u"Grid"_s);
    ASSERT_EQ(form->grid()->row(), 2);
    typeEach(u"Pro"_s);
    EXPECT_TRUE(form->rowEditor()->isShown());
    EXPECT_EQ(focusedName(), u"TxtGrdDescription"_s);
    EXPECT_EQ(box("TxtGrdDescription")->text(), u"Pro"_s) << "every key typed is kept";
    press(Qt::Key_Escape);

    // A figure typed on line 1's quantity goes into its quantity, whole.
    form->grid()->setCurrentCell(1, 6);
    typeEach(u"47"_s);
    EXPECT_EQ(focusedName(), u"TxtGrdQty"_s);
    EXPECT_EQ(box("TxtGrdQty")->text(), u"47"_s);
    EXPECT_EQ(box("TxtGrdDescription")->text(), u"Product One"_s);
    // The grid clicked while the line is open: a key goes to the clicked cell's editor, and
    // what was typed into the others stays.
    QTest::mouseClick(form->grid()->viewport(), Qt::LeftButton, {}, form->grid()->cellRect(1, 7).center());
    ASSERT_EQ(focusedName(), u"Grid"_s);
    ASSERT_TRUE(form->rowEditor()->isShown());
    typeEach(u"8"_s);
    EXPECT_EQ(focusedName(), u"TxtGrdRate"_s);
    EXPECT_EQ(box("TxtGrdRate")->text(), u"8"_s);
    EXPECT_EQ(box("TxtGrdQty")->text(), u"47"_s);
    press(Qt::Key_Escape);
    EXPECT_EQ(form->cell(1, 6), u"3.000"_s) << "Esc kept the line as it was";

    // With the automatic lists the key opens the product list searching for it; the pick moves on.
    FormConventions::setAutoPopupSource([] { return true; });
    form->grid()->setCurrentCell(2, 1);
    QString searched;
    dialogs.expect(u"FrmPickList"_s, [&searched](QDialog &dialog) {
        searched = control<QLineEdit>(dialog, "TxtDesc")->text();
        pickRow(u"Product Two"_s)(dialog);
    });
    type(u"p"_s);
    dialogs.verify();
    EXPECT_EQ(searched, u"p"_s);
    EXPECT_EQ(box("TxtGrdDescription")->text(), u"Product Two"_s);
    EXPECT_EQ(focusedName(), u"TxtGrdGdn"_s) << "the pick moved on";
    dialogs.expect(u"FrmPickList"_s, pickRow(u"G2"_s));
    type(u"g"_s);
    dialogs.verify();
    EXPECT_EQ(focusedName(), u"TxtGrdQty"_s);
    type(u"5"_s);
    EXPECT_EQ(box("TxtGrdQty")->text(), u"5"_s);
    messages.verify();
}

// The row Enter adds after the last line, left as it came, is no line: OK clicked with its
// editors open saves the document without a word about a blank product.
TEST_P(TradingKeysTest, AnUntouchedEmptyLastRowIsDroppedAtTheSave)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    open("SB");
    typeInvoiceLine();
    ASSERT_TRUE(form->rowEditor()->isShown());
    ASSERT_EQ(form->rowEditor()->row(), 2);
    // A row typed into still answers for itself.
    type(u"Nothing Such"_s);
    messages.information(u"Product Description Does Not Exists."_s);
    clickThroughWindow("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo = 'SB1'"_s), 0);
    ASSERT_EQ(focusedName(), u"TxtGrdDescription"_s);

    // Emptied again, it is the row Enter added: OK saves the line above it, no word said.
    box("TxtGrdDescription")->selectAll();
    press(Qt::Key_Backspace);
    clickThroughWindow("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB1'"_s), 1);
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_TRUE(form->cell(1, 1).isEmpty()) << "saved and cleared";
}

// Esc closes the innermost thing first: the line's editors, wherever the focus is; then, on a
// document whose lines were typed, it asks before they go. An untouched document goes at once.
TEST_P(TradingKeysTest, EscClosesTheEditorsFirstAndAsksBeforeTypedLinesGo)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    open("SB");
    click("TrbNew");
    form->grid()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(form->tag(), QString()) << "nothing typed: no question";

    typeInvoiceLine();
    // A click on the open row's number: the editors stay, the grid has the focus. (A click
    // on another row leaves the open one, which is put away when nothing was typed into it.)
    ASSERT_EQ(form->rowEditor()->row(), 2);
    const QRect cell = form->grid()->cellRect(2, 0);
    QTest::mouseClick(form->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(form->rowEditor()->isShown());
    ASSERT_EQ(focusedName(), u"Grid"_s);
    press(Qt::Key_Escape);
    EXPECT_FALSE(form->rowEditor()->isShown());
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);

    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    press(Qt::Key_Escape);
    messages.verify();
    EXPECT_EQ(form->tag(), u"NEW"_s);
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    // Cancel is the same question.
    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    click("CmdCancel");
    messages.verify();
    EXPECT_EQ(form->tag(), QString());
    EXPECT_TRUE(form->cell(1, 1).isEmpty());
}

// Esc, Cancel and the window's close button ask whenever anything was typed since the
// document was begun or loaded, not only a line: a return's party and remarks, a box of the
// other page of a loaded invoice, a typed line (the first Esc on its open editors only
// closes them). Answered No, the document stays; Yes drops it. A document only loaded, or
// only begun, goes without a word.
TEST_P(TradingKeysTest, LeavingADocumentTypedSinceItWasBegunOrLoadedAsks)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    const TradingKind &sb = tradingKind(u"SB");
    TradingDocument stored = engineDocument(sb, u"SB4"_s, u"PARTY"_s, { { "Product One", "4", "100" } });
    ASSERT_TRUE(saveByEngine(sb, stored, SaveMode::New));
    const QList<LeavingCase> cases = {
        { "a purchase return's party and remarks",
          [&] {
              open("PR");
              newHeader(u"PR1"_s, u"VENDOR"_s);
              box("TxtRemarks")->setFocus();
              type(u"damaged in transit"_s);
          },
          [&]() -> QString { return box("TxtParty")->text() + u' ' + box("TxtRemarks")->text(); }, true },
        { "an invoice with a typed line", [&] { invoiceWithOneLine(); }, [&] { return form->cell(1, 1); }, true },
        { "a loaded invoice with its address typed",
          [&] {
              open("SB");
              editNumber(u"SB4"_s);
              choosePage(1);
              box("TxtCountry")->setFocus();
              type(u"Pokhara"_s);
          },
          [&] { return box("TxtCountry")->text(); }, true },
        { "a loaded invoice",
          [&] {
              open("SB");
              editNumber(u"SB4"_s);
          },
          [&] { return form->cell(1, 1); }, false },
        { "a new invoice only begun",
          [&] {
              open("SB");
              click("TrbNew");
          },
          [&] { return box("TxtVdate")->text(); }, false },
    };
    leaveEachWay(messages, cases, [this] { return form.get(); });
}

// A cell the user reads but does not type (the batch, the unit) takes no key: typed there,
// with the row closed or open, the letters reach no other cell and open no list.
TEST_P(TradingKeysTest, KeysTypedOnAReadOnlyCellGoNowhereElse)
{
    terms.amounts = { { 1, { 2, "3.75" } } };
    open("SB");
    const int batchColumn = int(tradingKind(u"SB"_s).gridColumns().indexOf(u"Batch No"_s));
    ASSERT_GT(batchColumn, 0);
    typeInvoiceLine();
    press(Qt::Key_Escape);
    ASSERT_FALSE(form->rowEditor()->isShown());
    FormConventions::setAutoPopupSource([] { return true; });
    const struct
    {
        const char *what;
        int row, column;
        bool rowOpen;
    } cases[] = { { "batch, row closed", 1, batchColumn, false },
                  { "batch, row open", 1, batchColumn, true },
                  { "unit, row open", 1, 5, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rowOpen)
            openRow(c.row);
        form->grid()->scrollTo(c.row, c.column);
        QTest::mouseClick(form->grid()->viewport(), Qt::LeftButton, {}, form->grid()->cellRect(c.row, c.column).center());
        ASSERT_EQ(focusedName(), u"Grid"_s);
        ASSERT_EQ(form->grid()->col(), c.column);
        typeEach(u"ab"_s);
        EXPECT_EQ(dialogs.opened(), 0) << "no list opened";
        EXPECT_EQ(form->rowEditor()->isShown(), c.rowOpen);
        EXPECT_EQ(focusedName(), u"Grid"_s);
        if (c.rowOpen) {
            EXPECT_EQ(box("TxtGrdDescription")->text(), u"Product One"_s);
        }
        if (form->rowEditor()->isShown())
            press(Qt::Key_Escape);
    }
    EXPECT_EQ(form->cell(1, 1), u"Product One"_s);
    messages.verify();
}

// The batch of a product kept by batch, received: the number typed and one Enter close the
// dialog, and the quantity typed next is the line's, saved as typed.
TEST_P(TradingKeysTest, OneEnterEndsTheBatchDialog)
{
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'P3'"_s);
    open("PB");
    newHeader(u"PB1"_s, u"VENDOR"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    RealDialogs real;
    bool closed = false;
    real.whenShown(u"FrmBatch"_s, [&](QDialog &dialog) {
        QLineEdit *batch = control<QLineEdit>(dialog, "TxtBatch");
        QTest::keyClicks(batch, u"B7"_s);
        QTest::keyClick(batch, Qt::Key_Return);
        closed = !dialog.isVisible();
        if (!closed)
            dialog.reject();
    });
    type(u"Product Three"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(real.opened(u"FrmBatch"_s), 1);
    EXPECT_TRUE(closed) << "one Enter ends the dialog";
    ASSERT_TRUE(showActive(*form));
    typeLineFromGodown(u"6"_s, u"10"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PurchaseInvoiceDetails WHERE VNo = 'PB1' AND Qty = 6 AND BatchNo = 'B7'"_s),
              1);
}

// A two-word Devanagari name typed whole on a product cell lands on its own product, with the
// automatic lists on and off. On, its first letter opens the product list searching for it and
// the rest of the name, typed while the list opened (vowel signs, the virama, the space between
// the words), searches on in the list, whose Enter takes the product named, not the list's
// first row. Off, the name is typed into the cell and found as typed.
TEST_P(TradingKeysTest, ADevanagariNameTypedWholeLandsOnItsOwnProduct)
{
    addProduct(u"P8"_s, u"चिया मसला"_s);
    addProduct(u"P9"_s, u"चिया पत्ती"_s);
    const QString name = u"चिया पत्ती"_s;
    int n = 0;
    for (const bool popUp : { true, false }) {
        SCOPED_TRACE(popUp ? "automatic lists on" : "automatic lists off");
        const QString number = u"SB%1"_s.arg(++n);
        open("SB");
        newHeader(number, u"PARTY"_s);
        form->grid()->setFocus();
        ASSERT_EQ(form->grid()->row(), 1);
        FormConventions::setAutoPopupSource([popUp] { return popUp; });
        if (popUp) {
            // All but the first letter, and Enter, wait in the window's queue when the first
            // letter, typed on the grid, opens the line and its list.
            typeAhead(form->windowHandle(), name.mid(1) + u'\r');
            QString searched;
            dialogs.expect(u"FrmPickList"_s, [&searched](QDialog &dialog) {
                searched = static_cast<FrmPickList &>(dialog).searchText();
                EXPECT_FALSE(dialog.isVisible()) << "Enter typed ahead took the row found";
            });
            type(name.left(1));
            dialogs.verify();
            EXPECT_EQ(searched, name);
        } else {
            typeEach(name);
            EXPECT_EQ(box("TxtGrdDescription")->text(), name);
            press(Qt::Key_Return);
        }
        EXPECT_EQ(box("TxtGrdDescription")->text(), name);
        FormConventions::setAutoPopupSource({});
        typeLineFromGodown(u"1"_s, u"10"_s);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = ? AND PCode = 'P9'"_s, { number }),
            1);
    }
}

// A product typed over the line's product is taken one way with the automatic lists off and
// on: off, it is typed into the cell; on, its first letter opens the product list and the rest
// of the name, typed on, searches in it and Enter takes the product found. Another product
// than the line's brings its own rate, and the amount follows it before OK saves it. The same
// product again, in any script or with its ASCII letters in another case, keeps the rate the
// user typed for it.
TEST_P(TradingKeysTest, AProductTypedOverTheLinesProductBringsItsOwnRate)
{
    addProduct(u"P8"_s, u"चिया मसला"_s);
    addProduct(u"P9"_s, u"चिया पत्ती"_s);
    addProduct(u"P10"_s, u"Ilam Tea"_s);
    company->execute(
        u"INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('KG', 'Kilogram', 'Kg')"_s);
    for (const auto &[code, rate] : { std::pair { "P8", 180 }, { "P9", 250 }, { "P10", 375 } })
        company->execute(u"UPDATE Product SET SalesRate = ? WHERE PCode = ?"_s,
                         { rate, QLatin1String(code) });
    company->execute(u"UPDATE Product SET UnitCode = 'KG' WHERE PCode = 'P10'"_s);
    const struct
    {
        const char *name;
        QString first;
        QString typedRate; // typed over the first product's rate; empty: left as filled
        QString over;
        QString rate; // the rate editor once `over` is left
        QString stored; // code, rate and amount of the line saved
    } cases[] = {
        { "another Devanagari name", u"चिया पत्ती"_s, {}, u"चिया मसला"_s, u"180.00"_s, u"P8|180.00|360.00"_s },
        { "an ASCII name over a Devanagari one",
          u"चिया पत्ती"_s,
          {},
          u"Ilam Tea"_s,
          u"375.00"_s,
          u"P10|375.00|750.00"_s },
        { "another product over a typed rate", u"Ilam Tea"_s, u"300"_s, u"चिया पत्ती"_s, u"250.00"_s,
          u"P9|250.00|500.00"_s },
        { "the same Devanagari name again", u"चिया पत्ती"_s, u"240"_s, u"चिया पत्ती"_s, u"240.00"_s,
          u"P9|240.00|480.00"_s },
        { "the same name in other capitals", u"Ilam Tea"_s, u"300"_s, u"ILAM TEA"_s, u"300.00"_s,
          u"P10|300.00|600.00"_s },
    };
    int n = 0;
    for (const bool popUp : { false, true })
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (popUp ? ", automatic lists on" : ", automatic lists off"));
            const QString number = u"SB%1"_s.arg(++n);
            open("SB");
            newHeader(number, u"PARTY"_s);
            form->grid()->setFocus();
            press(Qt::Key_Return);
            const auto typeProduct = [this, popUp](const QString &name) {
                typeLineProduct(form->windowHandle(), dialogs, name, popUp);
                ASSERT_EQ(focusedName(), u"TxtGrdGdn"_s);
            };
            typeProduct(c.first);
            typeAndEnter(u"G1"_s);
            typeAndEnter(u"2"_s);
            ASSERT_EQ(focusedName(), u"TxtGrdRate"_s);
            if (!c.typedRate.isEmpty())
                typeAndEnter(c.typedRate);
            else
                press(Qt::Key_Return);
            ASSERT_EQ(focusedName(), u"TxtGrdAmt"_s);
            box("TxtGrdDescription")->setFocus();
            typeProduct(c.over);
            EXPECT_EQ(box("TxtGrdRate")->text(), c.rate);
            EXPECT_EQ(box("TxtGrdAmt")->text(), c.stored.section(u'|', 2));
            if (c.over == u"Ilam Tea"_s) {
                EXPECT_EQ(box("TxtGrdUnit")->text(), u"Kg"_s);
            }
            // The rest of the line as it stands, and OK.
            ASSERT_EQ(enterUntil("TxtGrdTerm"), u"TxtGrdTerm"_s);
            press(Qt::Key_Return);
            click("Cmdok");
            messages.verify();
            EXPECT_EQ(storedRows(u"SalesInvoiceDetails"_s, number, u"SNo"_s).size(), 1);
            const db::Rows rows = company->select(
                u"SELECT PCode, CurrRate, CurrAmt FROM SalesInvoiceDetails WHERE VNo = ?"_s, { number });
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows.first().text(0) + u'|' + rows.first().amount(1).toString(2) + u'|'
                          + rows.first().amount(2).toString(2),
                      c.stored);
        }
}

// Two alternate units typed in a line's editor, and the user away in another program before
// leaving it: the keys come back to the editor as a return, its 2 not selected to be replaced by
// the next key, and leaving it works the quantity out (24 of Product Two, 12 to the unit) as on
// the visit it was typed on.
TEST_P(TradingKeysTest, AnAlternateQuantityTypedBeforeTheWindowWasLeftIsKeptAndGivesTheQuantity)
{
    company->execute(u"INSERT INTO EntryControl (CntType, Mode) VALUES ('SalesAltUnit', 'Y')"_s);
    company->execute(u"UPDATE Product SET AltQty = 1, Qty = 12 WHERE PCode = 'P2'"_s);
    open("SB");
    newHeader(u"SB3"_s, u"PARTY"_s);
    form->grid()->setFocus();
    press(Qt::Key_Return);
    typeAndEnter(u"Product Two"_s);
    typeAndEnter(u"G1"_s);
    ASSERT_EQ(focusedName(), u"TxtGrdAltQty"_s);
    type(u"2"_s);

    QWidget other;
    ASSERT_TRUE(showActive(other));
    ASSERT_TRUE(showActive(*form));
    ASSERT_EQ(focusedName(), u"TxtGrdAltQty"_s);
    EXPECT_EQ(box("TxtGrdAltQty")->selectedText(), QString());
    press(Qt::Key_Return);
    EXPECT_EQ(box("TxtGrdQty")->text(), u"24.000"_s);
    ASSERT_EQ(enterUntil("TxtGrdRate"), u"TxtGrdRate"_s);
    typeAndEnter(u"100"_s);
    ASSERT_EQ(enterUntil("TxtGrdTerm"), u"TxtGrdTerm"_s);
    press(Qt::Key_Return);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = 'SB3' AND Qty = 24"_s), 1);
}

VANTREL_ON_BOTH_ENGINES(TradingKeysTest);

} // namespace
} // namespace vantrel::test
