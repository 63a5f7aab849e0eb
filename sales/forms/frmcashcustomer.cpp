/*
 * Builds a small modal dialog with four entry boxes and carries their texts between the caller's
 * public members and the boxes. Opening it copies the members into the boxes and then empties the
 * members, and Ok copies the boxes back before closing. The members are therefore filled again
 * only by Ok, which also sets the flag the caller tests. The cheque date has its own check, hooked
 * to its box, which lets a blank date through.
 */
#include "sales/forms/frmcashcustomer.h"

#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/kit/entryfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The master's columns: the name holds 50 characters, the VAT and cheque numbers 15.
constexpr int NameLimit = 50;
constexpr int NumberLimit = 15;

// These measures are twips, 15 to a pixel at 96 dpi, so a box 330 high comes out at 22 pixels
// there.
constexpr int LabelLeft = 240;
constexpr int LabelWidth = 1200;
constexpr int BoxLeft = 1500;
constexpr int BoxHeight = 330;
constexpr int RowTop = 240;
constexpr int RowStep = 450;
constexpr int ButtonWidth = 975;
constexpr int ButtonHeight = 450;

} // namespace

FrmCashCustomer::FrmCashCustomer(QWidget *parent)
    : TypedDialog(parent)
{
    setObjectName(u"FrmCashCustomer"_s);
    setWindowTitle(u"Cash Party Information"_s);
    setModal(true);
    setWhiteBackground(this);

    auto *fields = new QFrame(this);
    fields->setObjectName(u"Frame1"_s);
    auto *buttons = new QFrame(this);
    buttons->setObjectName(u"Frame2"_s);
    for (QFrame *frame : { fields, buttons }) {
        frame->setFrameShape(QFrame::Box);
        setWhiteBackground(frame);
    }

    const auto box = [fields](const QString &name, int limit) {
        auto *b = new QLineEdit(fields);
        b->setObjectName(name);
        b->setMaxLength(limit);
        return b;
    };
    m_desc = box(u"TxtDesc"_s, NameLimit);
    m_vatNo = box(u"TxtVatNo"_s, NumberLimit);
    m_chqNo = box(u"TxtChqNo"_s, NumberLimit);
    m_chqDate = new ui::MaskedBox(fields);
    m_chqDate->setObjectName(u"TxtChqDate"_s);
    m_chqDate->setEditMask(u"99/99/9999"_s);
    m_ok = makeButton(buttons, u"Cmdok"_s, u"&Ok"_s);
    m_cancel = makeButton(buttons, u"CmdCancel"_s, u"&Cancel"_s);

    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    // The masked date box is a line edit too, so one table can place all four rows. The order of
    // the entries is the order on screen.
    const struct
    {
        const char *caption;
        const char *name;
        QLineEdit *box;
        int width;
    } rows[] = {
        { "Description", "LblDesc", m_desc, 4200 },
        { "Vat No", "LblVatNo", m_vatNo, 1800 },
        { "Cheque No", "LblChqNo", m_chqNo, 1800 },
        { "Cheque Date", "LblChqDate", m_chqDate, 1200 },
    };
    // After four rows `top` is 240 + 4 * 450 = 2040, and the frames and the form take their
    // heights from it, so a further row moves the buttons down by itself.
    int top = RowTop;
    for (const auto &row : rows) {
        auto *label = new QLabel(QString::fromLatin1(row.caption), fields);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setBuddy(row.box);
        label->setGeometry(px(LabelLeft), py(top + 30), px(LabelWidth), py(BoxHeight));
        row.box->setGeometry(px(BoxLeft), py(top), px(row.width), py(BoxHeight));
        top += RowStep;
    }
    const int formWidth = BoxLeft + 4200 + 360;
    fields->setGeometry(px(60), py(60), px(formWidth - 120), py(top));
    buttons->setGeometry(px(60), py(top + 120), px(formWidth - 120), py(ButtonHeight + 240));
    // Placed from the right edge: in a frame 5940 wide Cancel runs from 4785 to 5760, and Ok from
    // 3690 to 4665, which leaves 120 between them.
    m_cancel->setGeometry(px(formWidth - 120 - ButtonWidth - 180), py(120), px(ButtonWidth), py(ButtonHeight));
    m_ok->setGeometry(px(formWidth - 120 - 2 * ButtonWidth - 300), py(120), px(ButtonWidth), py(ButtonHeight));
    setFixedSize(px(formWidth), py(top + ButtonHeight + 600));

    setTabOrder(m_desc, m_vatNo);
    setTabOrder(m_vatNo, m_chqNo);
    setTabOrder(m_chqNo, m_chqDate);
    setTabOrder(m_chqDate, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QAbstractButton::clicked, this, &FrmCashCustomer::ok);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(m_cancel);
    keys->setCheck(m_chqDate, [this] { return checkChequeDate(); });
    // Cancel leaves without the cheque date's check.
    keys->setCausesValidation(m_cancel, false);
}

FrmCashCustomer::~FrmCashCustomer() = default;

// The boxes must be filled before the members are cleared, or the caller's details would be lost.
// The flag is reset as well, so an earlier Ok does not count for this showing.
void FrmCashCustomer::showEvent(QShowEvent *event)
{
    OkBtn = false;
    m_desc->setText(PartyDesc);
    m_vatNo->setText(VatNo);
    m_chqNo->setText(ChqNo);
    m_chqDate->setText(ChqDate);
    placeOnMainWindow(this);
    // Emptied at once: a cancelled dialog hands the caller nothing back.
    PartyDesc.clear();
    ChqNo.clear();
    ChqDate.clear();
    VatNo.clear();
    // Taken after the boxes are filled, so that the caller's own texts do not count as changes the
    // user typed.
    typedWork().take();
    TypedDialog::showEvent(event);
    m_desc->setFocus(Qt::OtherFocusReason);
}

// Returns whether the date may stand. A blank mask passes without a message, as the date is
// optional; a refused date is explained to the user first.
bool FrmCashCustomer::checkChequeDate()
{
    if (m_chqDate->fill() == ui::Mask::Fill::Blank)
        return true;
    const EntryDateCheck check = ValidateEntryDate(localConnection(), m_chqDate->text());
    if (!check.accepted)
        showInformation(check.message);
    return check.accepted;
}

// The members and the flag are set before accept(), because that ends the modal run and the caller
// reads them next. An untouched date mask is handed back as an empty string, not as the mask's own
// text.
void FrmCashCustomer::ok()
{
    PartyDesc = m_desc->text();
    ChqNo = m_chqNo->text();
    ChqDate = m_chqDate->fill() == ui::Mask::Fill::Blank ? QString() : m_chqDate->text();
    VatNo = m_vatNo->text();
    OkBtn = true;
    accept();
}

} // namespace vantrel
