/*
 * Edits the four class segments one at a time, each as a description and a length. Choosing a
 * segment runs showSegment(), which reads it into the boxes and into m_shown; ok() hands the typed
 * texts together with m_shown to the save, which compares against it. TypedWork holds the state
 * the boxes are measured against, so take() has to follow each change the form itself makes to
 * them. Closing rebuilds the class mask from the database.
 */
#include "masters/forms/frmclasssetup.h"

#include "core/company/companysettings.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/kit/typedwork.h"
#include "core/entry/messages.h"
#include "masters/accountmasters.h"
#include "masters/classsetup.h"
#include "platform/db/error.h"
#include "platform/ui/screen.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

FrmClassSetup::FrmClassSetup(db::Connection &company, QWidget *parent)
    : QWidget(parent)
    , m_company(company)
{
    setObjectName(QStringLiteral("FrmClassSetup"));
    setWindowTitle(QStringLiteral("Class Setup"));
    setWhiteBackground(this);
    placeWhenFirstShown(this);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    setWhiteBackground(frame);
    auto *fields = new QFormLayout(frame);
    m_segment = new QComboBox(frame);
    m_segment->setObjectName(QStringLiteral("Cbotype"));
    m_desc = new QLineEdit(frame);
    m_desc->setObjectName(QStringLiteral("TxtStName"));
    m_desc->setMaxLength(15);
    m_length = new QLineEdit(frame);
    m_length->setObjectName(QStringLiteral("TxtLenght"));
    // One character at most, so a typed length lies between 0 and 9.
    m_length->setMaxLength(1);
    m_length->setFixedWidth(ui::twipsToPixelsX(600, this));
    fields->addRow(QStringLiteral("Segment"), m_segment);
    fields->addRow(QStringLiteral("Code"), m_desc);
    fields->addRow(QStringLiteral("Length"), m_length);

    const OkCancel buttons = makeOkCancel(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto *outer = new QVBoxLayout(this);
    // The window keeps the size its layout asks for and cannot be resized by the user.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(frame);
    outer->addLayout(buttons.row);
    const QList<QWidget *> order { m_segment, m_desc, m_length, m_ok, m_cancel };
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    m_keys = FormConventions::install(this);
    m_keys->setCancelButton(m_cancel);
    m_keys->setNumeric(m_length, false);
    m_keys->setCheck(m_desc, [this] { return checkDescription(); });
    m_keys->setCheck(m_length, [this] { return checkLength(); });
    connect(m_ok, &QAbstractButton::clicked, this, [this] { ok(); });
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { closeForm(this); });
    // A code or length typed and not saved goes only on the user's word: leaving the form, or
    // choosing another segment, which shows that one's.
    m_typed = new TypedWork(*this);
    m_typed->setLookUpBoxes({ m_segment });
    m_typed->setLookingUp(true);
    m_typed->guardClose();
    // The activated signal comes from a choice by the user, not from addItem() or
    // setCurrentIndex(). Filling the list below therefore raises no question, and the first
    // segment needs its own showSegment() call.
    connect(m_segment, &QComboBox::activated, this, [this] {
        if (m_typed->mayShowLookedUp())
            showSegment();
    });

    // Items are added in segment order, which segment() relies on: index 0 is segment 1 and index
    // 3 is segment 4.
    for (int n = 1; n <= 4; ++n)
        m_segment->addItem(masters::segmentName(n));
    m_segment->setCurrentIndex(0);
    showSegment();
}

// The class mask follows the saved segments whichever way the form is closed.
void FrmClassSetup::closeEvent(QCloseEvent *event)
{
    // A database failure is reported here and the close still goes through; an exception must not
    // travel out of a Qt event handler.
    try {
        BuildClassMask(m_company);
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    event->accept();
}

int FrmClassSetup::segment() const
{
    return m_segment->currentIndex() + 1;
}

void FrmClassSetup::showSegment()
{
    m_desc->clear();
    m_length->clear();
    // Emptied before the read, so that a segment not set up, or one whose read fails, leaves no
    // row of the previously chosen segment behind for ok() to pass on.
    m_shown.reset();
    try {
        m_shown = masters::classSegment(m_company, segment());
        if (m_shown) {
            m_desc->setText(m_shown->description);
            m_length->setText(QString::number(m_shown->length));
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    // Taken after the boxes are filled, so the loaded texts count as the starting state and not as
    // typed work.
    m_typed->take();
}

bool FrmClassSetup::checkDescription()
{
    if (m_desc->text().trimmed().isEmpty()) {
        showInformation(QStringLiteral("Class Segment Description Cannot Left Blank."));
        return false;
    }
    // When the lookup itself fails, the description is refused too, since nothing is known about
    // duplicates.
    try {
        if (masters::segmentDescriptionTaken(m_company, m_desc->text(), segment())) {
            showInformation(QStringLiteral("Class Segment Description Cannot be Duplicate."));
            return false;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
    return true;
}

bool FrmClassSetup::checkLength()
{
    // An empty refusal text means the length is accepted; otherwise the text is the message to
    // show.
    const QString refusal = masters::segmentLengthRefusal(m_length->text());
    if (refusal.isEmpty())
        return true;
    showInformation(refusal);
    return false;
}

void FrmClassSetup::ok()
{
    if (!m_typed->mayWriteShown())
        return;
    // m_shown is what the save compares with the stored segment to notice a change made at another
    // desk.
    const SaveOutcome saved
        = masters::saveClassSegment(m_company, segment(), m_desc->text(), m_length->text(), m_shown);
    if (saved.saved()) {
        // The segment as this save left it is what the next OK writes over.
        try {
            m_shown = masters::classSegment(m_company, segment());
        } catch (const db::Error &error) {
            showError(error.serverText());
        }
        // The boxes are emptied after a save while the segment stays chosen. The take() that
        // follows makes the empty boxes the new starting state, so leaving now asks nothing.
        m_desc->clear();
        m_length->clear();
        m_typed->take();
        m_segment->setFocus(Qt::OtherFocusReason);
        return;
    }
    showSaveOutcome(saved);
    // The box to mend takes the focus, its text selected.
    QWidget *box = saved.focus == SaveFocus::Description ? static_cast<QWidget *>(m_desc)
        : saved.focus == SaveFocus::Length              ? static_cast<QWidget *>(m_length)
        : saved.focus == SaveFocus::Segment             ? static_cast<QWidget *>(m_segment)
                                                        : nullptr;
    if (box) {
        box->setFocus(Qt::OtherFocusReason);
        // The segment list is not a line edit, so the cast gives null for it and it just takes the
        // focus.
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->selectAll();
    }
}

} // namespace vantrel
