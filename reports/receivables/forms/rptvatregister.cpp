#include "reports/receivables/forms/rptvatregister.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/pickers.h"
#include "core/entry/messages.h"
#include "core/pick/masterpickers.h"
#include "core/entry/validators.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The VAT is a general ('G') bill-wise ('B') term of the register's side.
const BillingTermFilter VatTerms { u"G"_s, u"B"_s };

} // namespace

RptVatRegister::RptVatRegister(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReceivablesReportForm(u"RptVatRegister"_s, { .dates = true, .sortOn = true, .dateMiti = true }, company,
                            local, parent)
{
    setWindowTitle(u"Vat Register"_s);
    auto *term = new QWidget;
    auto *row = new QHBoxLayout(term);
    row->setContentsMargins(0, 0, 0, 0);
    TxtVat = new QLineEdit(term);
    TxtVat->setObjectName(u"TxtVat"_s);
    pressel::TestButton *dump = makeButton(term, u"DumpVat"_s, u"..."_s);
    dump->setFocusPolicy(Qt::NoFocus);
    row->addWidget(TxtVat, 1);
    row->addWidget(dump);
    addField(u"LblVat"_s, u"Vat Term"_s, term);
    // Shown as on the other registers; the VAT register has no class codes to show.
    ChkClass = addOption(u"ChkClass"_s, u"Class "_s);

    FormConventions *keys = FormConventions::install(this);
    keys->setListField(TxtVat, [this](int key) { openTermList(key); }, dump);
    keys->setCheck(TxtVat, [this] { return checkTerm(); });
}

void RptVatRegister::initializeVariant()
{
    m_variant = reports::vatVariant(OpenFor());
    CboSortOn->addItems({ u"Date"_s, u"Voucher No"_s });
    setWindowTitle(OpenFor());
    proposeTerm();
}

void RptVatRegister::proposeTerm()
{
    // The company's VAT term of the side, the one its settings post to the VAT ledger: a
    // register opened with the box empty counted every document as tax free.
    const QString table = sales() ? u"SalesBillingTerm"_s : u"PurchaseBillingTerm"_s;
    const QString prefix = sales() ? u"ST"_s : u"PT"_s;
    try {
        const db::Rows term = company().select(
            u"SELECT T.%1Desc FROM SystemControl C JOIN %2 T ON T.%1Code = C.%1Code "
            u"WHERE T.Catagory = ? AND T.%1Type = ? LIMIT 1"_s.arg(prefix, table),
            { VatTerms.category, VatTerms.termType });
        if (!term.isEmpty())
            TxtVat->setText(term.first().text(0));
    } catch (const db::Error &) {
        // Without the settings the box stays empty, and OK asks for the term.
    }
}

void RptVatRegister::showEvent(QShowEvent *event)
{
    ReceivablesReportForm::showEvent(event);
    // The term's box stands in a row of its own with its "..." button: it takes that row's
    // place between the sort and the options.
    QWidget::setTabOrder(CboSortOn, TxtVat);
    QWidget::setTabOrder(TxtVat, ChkDateMiti);
}

void RptVatRegister::openTermList(int searchKey)
{
    const QString table = sales() ? u"SalesBillingTerm"_s : u"PurchaseBillingTerm"_s;
    const QString prefix = sales() ? u"ST"_s : u"PT"_s;
    pick::MasterPick list;
    list.searchKey = searchKey;
    list.query = { u"SELECT %1Code, %1Desc FROM %2 WHERE Catagory = ? AND %1Type = ? ORDER BY %1Desc"_s.arg(
                       prefix, table),
                   { VatTerms.category, VatTerms.termType } };
    WindowPickerUi ui(this);
    try {
        const QString code
            = pick::pickMaster(ui, company(),
                               sales() ? pick::Master::SalesBillingTerm : pick::Master::PurchaseBillingTerm, list)
                  .first();
        if (code.isEmpty())
            return;
        const db::Rows picked = company().select(
            u"SELECT %1Desc FROM %2 WHERE %1Code = ? AND Catagory = ? AND %1Type = ?"_s.arg(prefix, table),
            { code.toInt(), VatTerms.category, VatTerms.termType });
        if (!picked.isEmpty())
            TxtVat->setText(picked.first().text(0));
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
}

bool RptVatRegister::checkTerm()
{
    try {
        const Validation check = sales() ? ValidateSalesBillingTerm(company(), TxtVat->text(), true, VatTerms)
                                         : ValidatePurchaseBillingTerm(company(), TxtVat->text(), true, VatTerms);
        if (!check.accepted && !check.message.isEmpty())
            showInformation(check.message);
        return takeChecked(TxtVat, check);
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
}

std::optional<report::ReportBuilder> RptVatRegister::prepareReport()
{
    // The register needs its VAT term: without one every document read as tax free, its
    // VAT in the tax-free column, and the VAT column had no heading.
    if (!checkTerm()) {
        TxtVat->setFocus();
        TxtVat->selectAll();
        return std::nullopt;
    }
    reports::VatRegisterParams params;
    fillFrame(params);
    params.vatTerm = TxtVat->text();
    return reports::vatRegisterBuilder(params);
}

} // namespace vantrel
