/*
 * Shows a bill's amount, takes the amount handed over and works out the change. The caller gives
 * the bill through setBillAmount, which writes it into a read-only box; the check on the tender
 * box later reads it back from there, so it has to be set before the user enters a tender. No
 * amount is handed back to the caller: the result is only shown.
 */
#include "sales/forms/frmtenderamt.h"

#include "core/entry/amount.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/keyboard.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Twips again, 15 to a pixel at 96 dpi, so a button 975 wide is 65 pixels there.
constexpr int TenderLabelLeft = 240;
constexpr int TenderLabelWidth = 1500;
constexpr int TenderBoxLeft = 1800;
constexpr int TenderBoxWidth = 1800;
constexpr int TenderBoxHeight = 330;
constexpr int TenderRowTop = 240;
constexpr int TenderRowStep = 450;
constexpr int TenderButtonWidth = 975;
constexpr int TenderButtonHeight = 450;

} // namespace

FrmTenderAmt::FrmTenderAmt(QWidget *parent)
    : QDialog(parent)
    , m_amountFormat(session().AmountFormat)
{
    setObjectName(u"FrmTenderAmt"_s);
    setWindowTitle(u"Tender Amunt"_s);
    setModal(true);
    setWhiteBackground(this);

    auto *frame = new QFrame(this);
    frame->setObjectName(u"Frame1"_s);
    frame->setFrameShape(QFrame::Box);
    setWhiteBackground(frame);

    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    // Makes a label and its box and places them by `index`, counted from 0: row 2 starts at 240 +
    // 2 * 450 = 1140. The frame's height below allows for three rows, so a fourth needs that
    // changed too.
    const auto row = [&](const QString &caption, const QString &labelName, const QString &name, int index) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(name);
        box->setAlignment(Qt::AlignRight);
        auto *label = new QLabel(caption, frame);
        label->setObjectName(labelName);
        label->setBuddy(box);
        const int top = TenderRowTop + index * TenderRowStep;
        label->setGeometry(px(TenderLabelLeft), py(top + 30), px(TenderLabelWidth), py(TenderBoxHeight));
        box->setGeometry(px(TenderBoxLeft), py(top), px(TenderBoxWidth), py(TenderBoxHeight));
        return box;
    };
    m_billAmt = row(u"Bill Amount"_s, u"LblBillAmt"_s, u"TxtBillAmt"_s, 0);
    m_tenderAmt = row(u"Tender Amount"_s, u"LblTenderAmt"_s, u"TxtTenderAmt"_s, 1);
    m_retAmt = row(u"Return Amount"_s, u"LblRetAmt"_s, u"TxtRetAmt"_s, 2);
    m_billAmt->setReadOnly(true);
    m_retAmt->setReadOnly(true);
    // Read-only boxes could still take the focus; without it the keys move just between the tender
    // and Ok.
    m_billAmt->setFocusPolicy(Qt::NoFocus);
    m_retAmt->setFocusPolicy(Qt::NoFocus);
    m_ok = makeButton(this, u"Cmdok"_s, u"&Ok"_s);

    const int frameWidth = TenderBoxLeft + TenderBoxWidth + 240;
    const int frameHeight = TenderRowTop + 3 * TenderRowStep;
    frame->setGeometry(px(60), py(60), px(frameWidth), py(frameHeight));
    // The right edges line up: the frame is 3840 wide and starts at 60, so Ok runs from 2925 to
    // 3900.
    m_ok->setGeometry(px(60 + frameWidth - TenderButtonWidth), py(frameHeight + 180), px(TenderButtonWidth), py(TenderButtonHeight));
    setFixedSize(px(frameWidth + 120), py(frameHeight + TenderButtonHeight + 360));
    setTabOrder(m_tenderAmt, m_ok);

    connect(m_ok, &QAbstractButton::clicked, this, &QDialog::accept);

    FormConventions *keys = FormConventions::install(this);
    keys->setNumeric(m_tenderAmt, true);
    keys->setCheck(m_tenderAmt, [this] { return checkTender(); });
}

FrmTenderAmt::~FrmTenderAmt() = default;

void FrmTenderAmt::setBillAmount(Amount amount)
{
    m_billAmt->setText(shown(amount));
}

// Rewrites the tender in the amount format even when it is then refused. A bill of 950 with 1000
// handed over shows 50 to return, and an equal tender passes with nothing to return. A smaller one
// is refused with a message, and the return box keeps its earlier text.
bool FrmTenderAmt::checkTender()
{
    const Amount tender = leadingAmount(m_tenderAmt->text());
    m_tenderAmt->setText(shown(tender));
    // Read from the box, so the comparison uses the bill as it is shown, to the decimals of the
    // amount format.
    const Amount bill = leadingAmount(m_billAmt->text());
    if (tender < bill) {
        showInformation(u"Tender Amount Cannot Less Than Bill Amount"_s);
        return false;
    }
    m_retAmt->setText(shown(tender - bill));
    return true;
}

} // namespace vantrel
