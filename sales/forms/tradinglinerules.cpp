#include "sales/forms/tradingdocumentform.h"

#include "core/kit/conventions.h"
#include "core/kit/entryfields.h"
#include "core/kit/fieldbinders.h"
#include "core/kit/focusreturns.h"
#include "core/kit/frmbatch.h"
#include "core/kit/frmtranswisedetails.h"
#include "core/kit/keyboard.h"
#include "core/kit/pickers.h"
#include "core/entry/messages.h"
#include "core/pick/batches.h"
#include "core/session/session.h"
#include "core/schema/widths.h"
#include "core/entry/validators.h"
#include "masters/terms/forms/frmbillingtermentry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "sales/forms/tradingformtext.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace Qt::StringLiterals;

namespace vantrel {

using trading::Role;
using namespace tradingform;

void TradingDocumentForm::buildLineRules()
{
    FormConventions &k = keys();
    // A product is typed by the whole of the name it goes by.
    editor(Particulars)->setMaxLength(
        columnWidth(u"Product"_s, productsByShortName() ? u"PShortName"_s : u"PDesc"_s));
    bindProductLine(*this,
                    { .product = editor(Particulars),
                      .altUnit = editor(AltUnit),
                      .unit = editor(Unit),
                      .rate = editor(Rate),
                      .rateModule = m_kind.sales ? u"S"_s : u"P"_s,
                      .listRate = QString(m_kind.productListRate),
                      .rateFilled = [this] { recomputeLine(false); } });
    QLineEdit *godown = editor(Godown);
    bindMasterField(*this, { .box = godown,
                             .master = pick::Master::Godown,
                             .masterForm = u"FrmGodown"_s,
                             .ledgerNames = true,
                             .validate = [this](const QString &t) { return ValidateGodown(company(), t, false); } });
    for (int col : { int(AltQty), int(Qty), int(Rate), int(BasicAmt), int(NetAmt) }) {
        k.setNumeric(editor(col), true);
        editor(col)->installEventFilter(this);
    }
    editor(Qty)->setMaxLength(12);
    editor(Rate)->setMaxLength(12);
    editor(NetAmt)->setMaxLength(12);
    editor(AltUnit)->setEnabled(false);
    editor(Unit)->setEnabled(false);
    k.setCheck(editor(AltQty), [this] {
        QLineEdit *alt = editor(AltQty);
        const int row = rowEditor()->row();
        if (!alt->text().trimmed().isEmpty()) {
            alt->setText(quantityText(quantityOf(alt->text())));
            // The net amount is the amount plus the terms again.
            readRowEditors(row);
            m_doc.line(row).typedNetAmt.reset();
            editor(NetAmt)->setText(amountText(m_doc.line(row).netAmt()));
        }
        if (alt->text() == m_editorOldValue)
            return true;
        // The quantity follows the alternate one and the line is worked out on it.
        QLineEdit *qty = editor(Qty);
        const QString before = qty->text();
        const Quantity mainQty = trading::AltToMainQuantity(company(), editor(Particulars)->text(),
                                                            quantityOf(alt->text()), companySettings());
        if (!mainQty.fitsColumn())
            return refuse(alt, decimal::tooLargeMessage());
        qty->setText(quantityText(mainQty));
        if (qty->text() != before && !recomputeLine(false)) {
            qty->setText(before);
            return refuse(alt, decimal::tooLargeMessage());
        }
        return true;
    });
    // A changed quantity, rate or amount works the line out again; a typed amount keeps
    // the rate and the quantity, and the line's terms follow it.
    bindFigureBox(*this, editor(Qty),
                  { .figure = Figure::QuantityFigure,
                    .blankIsZero = true,
                    .changed = [this] { return recomputeLine(false); },
                    .then = [this] { return checkLineStock(); } });
    bindFigureBox(*this, editor(Rate), { .blankIsZero = true, .changed = [this] { return recomputeLine(false); } });
    bindFigureBox(*this, editor(BasicAmt),
                  { .blankIsZero = true, .changed = [this] { return recomputeLine(true); } });
    k.setCheck(editor(NetAmt), [this] {
        const trading::TradingDocument before = m_doc;
        try {
            takeTypedNetAmount(rowEditor()->row());
            trading::requireFittingTotals(m_doc, decimal::decimalsOfFormat(formats().amount));
        } catch (const decimal::FigureTooLarge &) {
            m_doc = before;
            return refuse(editor(NetAmt), decimal::tooLargeMessage());
        }
        showTotals();
        return true;
    });
}

bool TradingDocumentForm::checkLineStock()
{
    const int row = rowEditor()->row();
    readRowEditors(row);
    if (!meetStockCheck(*this, editor(Qty), [&] {
            return trading::checkLineStock(company(), m_kind, m_doc, row, saveMode(),
                                           companySettings().names);
        }))
        return false;
    // The line has met the stock check as a typed line does.
    m_doc.line(row).fromOtherDocument = false;
    return true;
}

bool TradingDocumentForm::recomputeLine(bool amountTyped)
{
    const int row = rowEditor()->row();
    // A line whose figures, or whose document's totals, no column keeps is refused at the
    // box, and the document stays as it was before the box was typed in.
    const trading::TradingDocument before = m_doc;
    try {
        readRowEditors(row);
        trading::recalcLine(company(), m_kind, m_doc, row, companySettings(), amountTyped);
        trading::requireFittingTotals(m_doc, decimal::decimalsOfFormat(formats().amount));
    } catch (const decimal::FigureTooLarge &) {
        m_doc = before;
        return false;
    }
    const trading::TradingLine &l = m_doc.line(row);
    if (!amountTyped)
        editor(BasicAmt)->setText(amountText(l.basicAmt));
    editor(Term)->setText(amountText(l.termAmt));
    editor(NetAmt)->setText(amountText(l.netAmt()));
    showTotals();
    return true;
}

void TradingDocumentForm::takeTypedNetAmount(int row)
{
    // The net amount editor shows only with the line terms; a net amount typed there
    // stands for the line (a blank one reads as 0).
    QLineEdit *net = editor(NetAmt);
    if (!m_productTerms || !net->isVisible())
        return;
    readRowEditors(row);
    trading::typeNetAmount(m_doc.line(row), amountOf(net->text()));
    if (!net->text().trimmed().isEmpty())
        net->setText(amountText(amountOf(net->text())));
}

// ---- The line cycle ----

QLineEdit *TradingDocumentForm::rowEndEditor() const
{
    return m_productTerms ? editor(NetAmt) : editor(BasicAmt);
}

void TradingDocumentForm::rowShown(int row)
{
    // Editors moved away from a row they did not end leave that row as written.
    restoreRowBefore();
    RowBefore before;
    before.row = row;
    if (row <= m_doc.rowCount())
        before.line = m_doc.line(row);
    before.terms = m_doc.terms.rows(row);
    m_rowBefore = before;
    while (m_doc.rowCount() < row)
        m_doc.lines << trading::TradingLine {};
}

bool TradingDocumentForm::editorEnter(QLineEdit *box)
{
    if (box == editor(Particulars)) {
        // The batch is asked for when the product is left with Enter, on the kinds that
        // keep batches: out of the stock on hand, or as received.
        if (m_kind.batch == trading::BatchDirection::None || box->text().isEmpty())
            return false;
        const int row = rowEditor()->row();
        readRowEditors(row);
        selectBatch(m_doc.line(row));
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (box != editor(Term))
        return false;
    // Enter on the term editor opens the line's terms.
    const int row = rowEditor()->row();
    readRowEditors(row);
    trading::TradingLine &l = m_doc.line(row);
    if (!l.isLine())
        return false;
    QList<terms::GroupTotal> groups;
    terms::TermCall call = trading::termCall(company(), m_kind, m_doc, row, groups, companySettings());
    call.recompute = false;
    call.showDialog = true;
    call.caption = m_kind.sales ? u"Product Wise Sales Billing Term"_s : u"Product Wise Purchase Billing Term"_s;
    WindowTermDialog window(company(), this);
    trading::setLineTerms(l, terms::CalculateBillingTerms(company(), m_doc.terms, call,
                                                          m_termDialog ? m_termDialog
                                                                       : static_cast<terms::TermDialog *>(&window)));
    editor(Term)->setText(amountText(l.termAmt));
    editor(NetAmt)->setText(amountText(l.netAmt()));
    // The line is then finished as by Enter in the net amount editor.
    endRow();
    return true;
}

void TradingDocumentForm::selectBatch(trading::TradingLine &l)
{
    pick::LineBatch batch { l.batchNo, l.expDate, l.mfgDate, l.udf[0], l.udf[1], l.udf[2], l.udf[3] };
    const QString direction = m_kind.batch == trading::BatchDirection::FromStock ? u"O"_s : u"I"_s;
    selectLineBatch(company(), l.product, direction, batch, companySettings().names, formats(), this);
    l.batchNo = batch.BatchNo;
    l.expDate = batch.ExpDate;
    l.mfgDate = batch.MfgDate;
    l.udf = { batch.Udf1, batch.Udf2, batch.Udf3, batch.Udf4 };
}

bool TradingDocumentForm::finishRow(int row)
{
    readRowEditors(row);
    if (!m_doc.line(row).isLine())
        return false;
    takeTypedNetAmount(row);
    // The line's narration, where the entry switch asks for one.
    if (m_switches.narration) {
        trading::TradingLine &l = m_doc.line(row);
        l.narration = editLineNarration(company(), this, u"Item Description"_s, l.narration);
    }
    // The terms were computed when the amount was left; the bill's follow the line.
    trading::recalcBillTerms(company(), m_kind, m_doc, companySettings());
    return true;
}

void TradingDocumentForm::rowAbandoned(int row)
{
    Q_UNUSED(row)
    restoreRowBefore();
}

void TradingDocumentForm::restoreRowBefore()
{
    if (!m_rowBefore)
        return;
    const RowBefore before = *m_rowBefore;
    m_rowBefore.reset();
    const auto bases = [this] {
        return std::tuple { trading::basicAmount(m_doc), trading::totalQty(m_doc), trading::totalAltQty(m_doc) };
    };
    const auto basesBefore = bases();
    if (before.line && before.row <= m_doc.rowCount())
        m_doc.line(before.row) = *before.line;
    else if (!before.line)
        while (m_doc.rowCount() >= before.row)
            m_doc.lines.removeLast();
    m_doc.terms.setRows(before.row, before.terms);
    // The bill terms follow only when what they are worked on changed back.
    if (bases() != basesBefore) {
        try {
            trading::recalcBillTerms(company(), m_kind, m_doc, companySettings());
        } catch (const db::Error &e) {
            showError(e.serverText());
        }
    }
    showTotals();
}

void TradingDocumentForm::rowWritten(int row)
{
    m_rowBefore.reset();
    showRow(row);
    showTotals();
}

void TradingDocumentForm::rowsChanged()
{
    showTotals();
}

bool TradingDocumentForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabs()->tabBar()) {
        if (event->type() == QEvent::FocusIn)
            switchTabPage();
        return DocumentEntryFrame::eventFilter(watched, event);
    }
    // A box visited afresh notes the value it had on the visit and has its text selected; its
    // window coming back is no new visit.
    if (event->type() == QEvent::FocusIn && !focusComesBack(qobject_cast<QWidget *>(watched))) {
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            m_editorOldValue = box->text();
            SelectAllText(box);
        }
    }
    // Delete on the grid: the model's row goes with its terms before the grid's.
    if (watched == grid() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && (mode() == RecordMode::New || mode() == RecordMode::Edit)) {
        restoreRowBefore();
        const int row = grid()->row();
        if (row >= 1 && row <= m_doc.rowCount())
            trading::removeRow(company(), m_kind, m_doc, row, companySettings());
        const bool handled = DocumentEntryFrame::eventFilter(watched, event);
        for (int r = 1; r <= m_doc.rowCount(); ++r)
            showRow(r);
        showTotals();
        return handled;
    }
    return DocumentEntryFrame::eventFilter(watched, event);
}

void TradingDocumentForm::billTerms()
{
    QList<terms::GroupTotal> groups;
    terms::TermCall call = trading::termCall(company(), m_kind, m_doc, 0, groups, companySettings());
    call.recompute = false;
    call.showDialog = true;
    call.caption = m_kind.sales ? u"Bill Wise Sales Billing Term"_s : u"Bill Wise Purchase Billing Term"_s;
    WindowTermDialog window(company(), this);
    m_doc.billTermAmt = terms::CalculateBillingTerms(
        company(), m_doc.terms, call, m_termDialog ? m_termDialog : static_cast<terms::TermDialog *>(&window));
    showTotals();
}

} // namespace vantrel
