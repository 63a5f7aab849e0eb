#pragma once

#include "core/kit/documentframe.h"
#include "core/kit/fieldbinders.h"
#include "core/session/formsettings.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace vantrel {

namespace ui {
class MaskedBox;
}

// The entry form of one kind of trading document, sales or purchase (`FrmSalesOrder`,
// `FrmSalesChallan`, `FrmSalesInvoice`, `FrmSalesReturn`, `FrmSalesExpReturn` and the five
// purchase forms): the document frame with the header, reference boxes, grid columns and
// totals the kind's description asks for. The form keeps the document as the engine's
// model; the arithmetic, the checks of the save, the save itself, the loading, copying
// and the fills are the trading engine's.
class TradingDocumentForm : public DocumentEntryFrame
{
    Q_OBJECT
public:
    TradingDocumentForm(const trading::TradingKind &kind, db::Connection &company, QWidget *parent = nullptr);
    ~TradingDocumentForm() override;

    const trading::TradingKind &kind() const { return m_kind; }
    // What the form holds, as the save takes it.
    trading::TradingDocument document() const;

    // The term dialog of a line or of the bill, replaceable in tests.
    void setTermDialog(terms::TermDialog *dialog) { m_termDialog = dialog; }
    // The tax authority's service the saved bills are sent to (by default the one the
    // installation's settings name).
    void setIrdService(const sales::IrdService &service) { m_irdService = service; }

    // The entry switches the form was opened with.
    const EntrySwitches &switches() const { return m_switches; }

protected:
    void clearDocument() override;
    void showDocument(const db::Rows::Row &row) override;
    QString browseQuery() const override;
    void acceptDocument() override;
    QLineEdit *rowEndEditor() const override;
    void rowShown(int row) override;
    bool editorEnter(QLineEdit *editor) override;
    bool finishRow(int row) override;
    void rowWritten(int row) override;
    void rowsChanged() override;
    void rowAbandoned(int row) override;
    QStringList shownFigures() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Col { SNo, Particulars, Godown, AltUnit, AltQty, Unit, Qty, Rate, BasicAmt, Term, NetAmt, Narration };

    // The form itself: the toolbar, the modes, OK and Copy.
    void buildToolbarExtras();
    void modeEntered(RecordMode mode);
    void gateToolbar();
    void proposeNumber();
    void copyDocument();
    trading::SaveMode saveMode() const;
    // A figure as the company's formats show it.
    QString amountText(Amount a) const { return a.format(formats().amount); }
    QString quantityText(Quantity q) const { return q.format(formats().quantity); }

    // The view (tradingdocumentview.cpp): the widgets, the model shown in them and read
    // back from them.
    void buildHeader();
    void buildOtherPage();
    void buildTotals();
    QList<DocumentEntryFrame::Column> gridColumns();
    void switchTabPage();
    void showModel();
    void showRow(int row);
    void showTotals();
    void readHeader(trading::TradingDocument &doc) const;
    void readRowEditors(int row);

    // The header's rules (tradingheaderrules.cpp): the number, the party and the masters,
    // the due date, the references and the fills from them.
    void buildHeaderRules();
    bool checkNumber();
    // The party box's check: the party of the document's kind, the cash party's dialog for a
    // cash or bank book, its agent where none is named, its balance, its lock and the
    // particulars the document lacks. Throws db::Error.
    Validation checkParty();
    // The rate proposed for `currency` on the document's date.
    void proposeRate();
    // What follows another party picked or typed: its agent, currency, rate and particulars.
    void partyTaken(const QString &party);
    void partyChanged();
    // The party's address and VAT number into the other details, each box the party's own
    // value (`onlyEmpty`: the boxes a document filled from left empty). Gives the party's
    // particulars; nothing when no ledger has its name. Throws db::Error.
    std::optional<trading::PartyParticulars> showPartyParticulars(const QString &party, bool onlyEmpty);
    // The party's balance as the books hold it now, beside the party box.
    void showPartyBalance(const QString &party);
    void computeDueDate();
    void pickReferences(int which, int searchKey);
    void excludeReferences();
    bool refuse(QWidget *field, const QString &message);

    // The lines' rules (tradinglinerules.cpp): the editors, the line worked out, the terms
    // and the batches, and the line cycle's hooks.
    void buildLineRules();
    // The line being edited worked out again on its editors: its amount from quantity and
    // rate (unless the amount was typed), its terms and net amount. False (the document
    // left as it was) when a figure of the line or of the totals is one no column keeps.
    bool recomputeLine(bool amountTyped);
    // The stock check of the line's quantity, as the kind checks stock; a refused or
    // declined quantity keeps the focus.
    bool checkLineStock();
    // The batch of a line whose product is kept by batch, out of the stock on hand or as
    // received, as the kind takes its lines.
    void selectBatch(trading::TradingLine &line);
    void takeTypedNetAmount(int row);
    void billTerms();

    const trading::TradingKind &m_kind;
    EntrySwitches m_switches;
    trading::TradingDocument m_doc;
    // The number of the document shown as it was loaded; empty once the form is cleared.
    QString m_loadedAs;
    // The bill-by-bill adjustment of the save: the voucher forms' "Voucher Adjustment".
    std::unique_ptr<VoucherAdjustmentDialog> m_adjustment;
    terms::TermDialog *m_termDialog = nullptr;
    std::optional<sales::IrdService> m_irdService;
    bool m_productTerms = false;
    bool m_billTermsExist = false;

    ui::MaskedBox *m_date = nullptr;
    QLineEdit *m_party = nullptr;
    QLineEdit *m_partyOther = nullptr;
    QAbstractButton *m_partyButton = nullptr;
    QLineEdit *m_subLedger = nullptr;
    QLineEdit *m_subLedgerOther = nullptr;
    QAbstractButton *m_subLedgerButton = nullptr;
    QLineEdit *m_agent = nullptr;
    QAbstractButton *m_agentButton = nullptr;
    ui::MaskedBox *m_class = nullptr;
    QAbstractButton *m_classButton = nullptr;
    QLineEdit *m_currency = nullptr;
    QAbstractButton *m_currencyButton = nullptr;
    QLineEdit *m_currRate = nullptr;
    std::optional<RateProposal> m_rateProposal;
    QLabel *m_balance = nullptr;
    QLineEdit *m_orderNo = nullptr;
    QAbstractButton *m_orderButton = nullptr;
    QLineEdit *m_challanNo = nullptr;
    QAbstractButton *m_challanButton = nullptr;
    QLineEdit *m_dueDay = nullptr;
    ui::MaskedBox *m_dueDate = nullptr;
    QLineEdit *m_refInvNo = nullptr;
    QAbstractButton *m_refInvButton = nullptr;
    ui::MaskedBox *m_refInvDate = nullptr;
    QLineEdit *m_aoNo = nullptr;
    ui::MaskedBox *m_aoDate = nullptr;
    // Page 1: the address and the other details.
    QLineEdit *m_country = nullptr, *m_city = nullptr, *m_address = nullptr, *m_phone = nullptr, *m_mobile = nullptr,
              *m_contact = nullptr, *m_ppNo = nullptr, *m_ppDate = nullptr, *m_vatNo = nullptr,
              *m_transport = nullptr, *m_vehicleNo = nullptr, *m_cnNo = nullptr, *m_cnDate = nullptr;
    QLineEdit *m_ppValue = nullptr, *m_ppTax = nullptr;
    QList<QLineEdit *> m_otherBoxes;
    QWidget *m_addressFrame = nullptr;
    QWidget *m_otherFrame = nullptr;
    QLineEdit *m_basicAmt = nullptr;
    QLineEdit *m_termAmt = nullptr;
    QAbstractButton *m_termButton = nullptr;
    QLineEdit *m_netAmt = nullptr;
    QLineEdit *m_localAmt = nullptr;
    QAbstractButton *m_copy = nullptr;
    QAbstractButton *m_print = nullptr;

    // The row under the editors as it was written, taken back when the editors are left
    // without ending the row: the model then holds what the grid shows.
    struct RowBefore
    {
        int row = 0;
        std::optional<trading::TradingLine> line; // none: the row held no line yet
        QList<terms::TermRow> terms;
    };
    std::optional<RowBefore> m_rowBefore;
    void restoreRowBefore();

    QString m_editorOldValue;
};

// Registers the ten trading forms by name.
void registerTradingForms();

} // namespace vantrel
