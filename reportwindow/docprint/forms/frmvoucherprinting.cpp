/*
 * Lays out a modal dialog of fixed size in its constructor: labelled rows of lists, text boxes and
 * masked date boxes, with two buttons under them. Every position is reckoned in twips and turned
 * into pixels for this widget just as it is set. The printer list is then filled from
 * printDevices(), while the design list and the title follow m_openFor.
 */
#include "reportwindow/docprint/forms/frmvoucherprinting.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "reportwindow/docprint/forms/printdevices.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

// Places in twips.
constexpr int Left = 240;
constexpr int LabelWidth = 1350;
constexpr int BoxLeft = 1680;
constexpr int BoxWidth = 3000;
constexpr int BoxHeight = 315;
constexpr int RowTop = 240;
constexpr int RowStep = 450;
constexpr int ButtonWidth = 975;
constexpr int ButtonHeight = 405;

} // namespace

FrmVoucherPrinting::FrmVoucherPrinting(QWidget *parent)
    : QDialog(parent)
    , m_openFor(u"Sales Invoice"_s)
{
    setObjectName(u"FrmVoucherPrinting"_s);
    setModal(true);
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    // Places one caption and its box by row number alone: row 5 starts at 240 + 5 * 450 = 2490
    // twips. The buddy link lets a mnemonic in the caption move the focus to the box.
    const auto row = [&](int index, const QString &caption, QWidget *box, const QString &name) {
        box->setObjectName(name);
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        label->setGeometry(px(Left), py(RowTop + index * RowStep + 30), px(LabelWidth), py(BoxHeight));
        box->setGeometry(px(BoxLeft), py(RowTop + index * RowStep), px(BoxWidth), py(BoxHeight));
    };

    m_printers = new QComboBox(this);
    row(0, u"Printer Name"_s, m_printers, u"CboPrinter"_s);
    m_designs = new QComboBox(this);
    row(1, u"Design Type"_s, m_designs, u"CboDesign"_s);
    row(2, u"Voucher From"_s, new QLineEdit(this), u"TxtVNoFrom"_s);
    row(3, u"Voucher To"_s, new QLineEdit(this), u"TxtVNoTo"_s);
    for (auto [index, caption, name] : { std::tuple { 4, u"Date From"_s, u"TxtDateFrom"_s },
                                         std::tuple { 5, u"Date To"_s, u"TxtDateTo"_s } }) {
        auto *date = new ui::MaskedBox(this);
        date->setEditMask(u"99/99/9999"_s);
        row(index, caption, date, name);
    }
    // The buttons start below row 5, at 240 + 6 * 450 + 60 = 3000 twips; a further row has to
    // raise the 6.
    const int buttonTop = RowTop + 6 * RowStep + 60;
    QAbstractButton *ok = makeButton(this, u"CmdOk"_s, u"&Ok"_s);
    QAbstractButton *cancel = makeButton(this, u"CmdCancel"_s, u"&Cancel"_s);
    // Reckoned back from the boxes' right edge at 4680: Cancel starts at 3705 and Ok at 2640,
    // which leaves 90 twips between them.
    ok->setGeometry(px(BoxLeft + BoxWidth - 2 * ButtonWidth - 90), py(buttonTop), px(ButtonWidth), py(ButtonHeight));
    cancel->setGeometry(px(BoxLeft + BoxWidth - ButtonWidth), py(buttonTop), px(ButtonWidth), py(ButtonHeight));
    // Comes to 4920 by 3555 twips, so the size follows the constants above.
    setFixedSize(px(BoxLeft + BoxWidth + 240), py(buttonTop + ButtonHeight + 150));
    // Space drops a list down, as everywhere.
    FormConventions::install(this);

    m_printers->addItems(printDevices().installedPrinters());
    if (m_printers->count() > 0)
        m_printers->setCurrentIndex(0);
    if (m_openFor == u"Sales Invoice"_s)
        m_designs->addItem(u"Defaut A4 Normal"_s);
    setWindowTitle(u"Print Voucher "_s + m_openFor);
}

} // namespace vantrel::docprint
