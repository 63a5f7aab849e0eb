/*
 * Lets the user edit one narration in a modal dialog, typing it or picking it from a list. The
 * text travels through the public Narration field: it is set before the dialog shows, the first
 * show moves it into the edit box and empties the field, and OK alone writes the box back. The
 * caller therefore reads the outcome from that field, not from the dialog's result code.
 */
#include "core/kit/frmtranswisedetails.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/modal.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/pick/masterpickers.h"
#include "platform/db/error.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmTransWiseDetails::FrmTransWiseDetails(db::Connection &company, QWidget *parent)
    : QDialog(parent)
    , m_company(company)
{
    setObjectName(u"FrmTransWiseDetails"_s);
    setWindowTitle(u"Description"_s);
    setModal(true);
    m_desc = new QLineEdit(this);
    m_desc->setObjectName(u"TxtDesc"_s);
    // QLineEdit cuts longer text to this length, whether it is typed or set from code.
    m_desc->setMaxLength(1024);
    m_desc->setMinimumWidth(ui::twipsToPixelsX(6000, this));
    const OkCancel buttons = makeOkCancel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_desc);
    layout->addLayout(buttons.row);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(buttons.cancel);
    keys->setListField(m_desc, [this](int searchKey) {
        pick::MasterPick list;
        list.searchKey = searchKey;
        WindowPickerUi ui(this);
        // A database error ends here as a message, so a failed list leaves the dialog open with
        // its text.
        try {
            takePick(m_desc, pick::pickMaster(ui, m_company, pick::Master::Narration, list).first());
        } catch (const db::Error &error) {
            showPlain(error.serverText());
        }
    });
    keys->setPopUpTyping(m_desc, [] { return false; });
    connect(buttons.ok, &QAbstractButton::clicked, this, [this] {
        Narration = m_desc->text();
        accept();
    });
    connect(buttons.cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

FrmTransWiseDetails::~FrmTransWiseDetails() = default;

void FrmTransWiseDetails::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time a hidden dialog is shown again. Without this flag, a later
    // one would overwrite the typed text with whatever Narration holds by then.
    if (m_loaded)
        return;
    m_loaded = true;
    // The line's narration comes in; Cancel sends nothing back.
    m_desc->setText(Narration);
    // Leaving by Escape gives the same empty text as Cancel, and so does OK on an empty box: the
    // caller can't tell these apart.
    Narration.clear();
    setWhiteBackground(this);
    if (!FrmCap.isEmpty())
        setWindowTitle(FrmCap);
    placeOnMainWindow(this);
    m_desc->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first character typed replaces the old narration.
    m_desc->selectAll();
}

QString editLineNarration(db::Connection &company, QWidget *parent, const QString &caption,
                          const QString &narration)
{
    FrmTransWiseDetails dialog(company, parent);
    dialog.FrmCap = caption;
    dialog.Narration = narration;
    runModal(dialog);
    return dialog.Narration;
}

} // namespace vantrel
