#include "reports/accounting/forms/rptvoucheradjustment.h"

#include "core/kit/pickers.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

RptVoucherAdjustment::RptVoucherAdjustment(db::Connection &company, db::Connection &local, QWidget *parent)
    : ReportParameterForm(u"RptVoucherAdjustment"_s, { .sortOn = true, .dateMiti = true, .selectAll = true },
                          company, local, parent)
{
    setWindowTitle(u"Voucher Adjustment"_s);
    const int row = fields->rowCount();
    auto *typeCaption = new QLabel(u"Voucher Type"_s, Frame1);
    typeCaption->setObjectName(u"LblVoucherType"_s);
    CboVoucherType = new QComboBox(Frame1);
    CboVoucherType->setObjectName(u"CboVoucherType"_s);
    fields->addWidget(typeCaption, row, 0);
    fields->addWidget(CboVoucherType, row, 1);
    auto *filterCaption = new QLabel(u"Filter Document No"_s, Frame1);
    filterCaption->setObjectName(u"LblFilter"_s);
    TxtFilter = new QLineEdit(Frame1);
    TxtFilter->setObjectName(u"TxtFilter"_s);
    fields->addWidget(filterCaption, row + 1, 0);
    fields->addWidget(TxtFilter, row + 1, 1);
    QWidget::setTabOrder(CboSortOn, CboVoucherType);
    QWidget::setTabOrder(CboVoucherType, TxtFilter);
    // One instance at a time: closed, it is gone, and the next menu choice sets it up anew.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

void RptVoucherAdjustment::initializeReport()
{
    // The menu names no variant: the form keeps its own caption and offers no arrangement.
    const QString variant = OpenFor();
    if (!variant.isEmpty())
        setWindowTitle(variant);
    if (variant == u"Customer Ledger"_s)
        CboSortOn->addItems({ u"None"_s, u"Customer"_s, u"Agent"_s, u"Area"_s });
    else if (variant == u"Vendor Ledger"_s)
        CboSortOn->addItems({ u"None"_s, u"Vendor"_s, u"Agent"_s, u"Area"_s });
    CboSortOn->setCurrentIndex(0);
    CboVoucherType->addItems(
        { u"All"_s, u"Cash/Bank Book"_s, u"Journal Voucher"_s, u"Debit Note"_s, u"Sales Invoice"_s });
    CboVoucherType->setCurrentIndex(0);
}

std::optional<report::ReportBuilder> RptVoucherAdjustment::prepareReport()
{
    // The picks are asked as the general ledger statement asks them; the report they
    // were to narrow is not part of the program, so OK ends here and the form stays.
    m_lists = {};
    report::LedgerFilterRequest request;
    request.sortOn = CboSortOn->currentText();
    request.selectAll = ChkSelectAll->isChecked();
    request.withCashAndBank = true;
    WindowPickerUi ui(this);
    report::PickLedgerFilters(ui, company(), request, m_lists);
    return std::nullopt;
}

} // namespace vantrel
