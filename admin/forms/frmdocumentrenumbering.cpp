/*
 * Gathers which documents to renumber and the shape of their new numbers, hands both to
 * admin::renumberDocuments() and reports the outcome. The module chosen decides where a scheme's
 * description is looked up; a scheme found fills the dates, prefix, suffix, length and start
 * number, which the user may then change. Date Wise switches between selecting by period and
 * selecting by number shape. Checks run as fields are left, and ok() checks the dates once more
 * because it needs the days behind their texts.
 */
#include "admin/forms/frmdocumentrenumbering.h"

#include "admin/forms/adminfields.h"
#include "admin/numberingschemes.h"
#include "admin/renumbering.h"
#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/kit/entryfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/pick/masterpickers.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/ui/maskedbox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmDocumentReNumbering::FrmDocumentReNumbering(db::Connection &company, QWidget *parent)
    : QDialog(parent)
    , m_company(company)
    , m_dates(dateSettings(session()))
{
    setObjectName(u"FrmDocumentReNumbering"_s);
    setWindowTitle(u"Document ReNumbering"_s);
    setWhiteBackground(this);
    auto *keys = FormConventions::install(this);

    QFrame *frame = admin::whiteFrame(this, u"Frame1"_s);
    auto *grid = new QGridLayout(frame);
    m_module = admin::listBox(frame, u"CboModule"_s, {}, 3000);
    m_desc = admin::textBox(frame, u"TxtDesc"_s, 50, 4500);
    auto *dump = makeButton(frame, u"DumpDesc"_s, u"..."_s);
    dump->setFocusPolicy(Qt::NoFocus);
    m_dateWise = admin::checkBox(frame, u"ChkDateWise"_s, u"Date Wise"_s);
    m_from = admin::dateBox(frame, u"TxtDateFrom"_s);
    m_to = admin::dateBox(frame, u"TxtDateTo"_s);
    admin::addRow(grid, u"Module"_s, m_module);
    admin::addRow(grid, u"Description"_s, m_desc, dump);
    grid->addWidget(m_dateWise, grid->rowCount(), 1);
    admin::addRow(grid, u"Date From"_s, m_from);
    admin::addRow(grid, u"Date To"_s, m_to);

    const auto number = [](QWidget *frameOf, const QString &name, int digits) {
        QLineEdit *box = admin::textBox(frameOf, name, digits, 1200);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    m_present = new QGroupBox(u"Numbering Scheme Wise"_s, frame);
    setWhiteBackground(m_present);
    auto *presentGrid = new QGridLayout(m_present);
    m_prefix = admin::textBox(m_present, u"TxtPrefix"_s, 6, 1200);
    m_suffix = admin::textBox(m_present, u"TxtSuffix"_s, 6, 1200);
    m_length = number(m_present, u"TxtLenght"_s, 2);
    admin::addRow(presentGrid, u"Prefix"_s, m_prefix);
    admin::addRow(presentGrid, u"Suffix"_s, m_suffix);
    admin::addRow(presentGrid, u"Length"_s, m_length);
    auto *fresh = new QGroupBox(u"New Numbering Scheme"_s, frame);
    setWhiteBackground(fresh);
    auto *freshGrid = new QGridLayout(fresh);
    m_newPrefix = admin::textBox(fresh, u"TxtNewPrifix"_s, 6, 1200);
    m_newSuffix = admin::textBox(fresh, u"TxtNewSuffix"_s, 6, 1200);
    m_newLength = number(fresh, u"txtNewLength"_s, 2);
    m_start = number(fresh, u"txtStartNumber"_s, 8);
    admin::addRow(freshGrid, u"Prefix"_s, m_newPrefix);
    admin::addRow(freshGrid, u"Suffix"_s, m_newSuffix);
    admin::addRow(freshGrid, u"Length"_s, m_newLength);
    admin::addRow(freshGrid, u"Start Number"_s, m_start);
    auto *schemes = new QHBoxLayout;
    schemes->addWidget(m_present);
    schemes->addWidget(fresh);
    grid->addLayout(schemes, grid->rowCount(), 0, 1, 3);

    const OkCancel buttons = makeOkCancel(this);
    keys->setCancelButton(buttons.cancel);
    // Cancel must work while the box in hand holds a value its check refuses; otherwise a wrong
    // date would have to be corrected before leaving.
    keys->setCausesValidation(buttons.cancel, false);
    connect(buttons.ok, &QAbstractButton::clicked, this, &FrmDocumentReNumbering::ok);
    connect(buttons.cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons.row);

    keys->setListField(
        m_desc, [this](int searchKey) { openList(searchKey); }, dump);
    keys->setCheck(m_desc, [this] { return checkDescription(); });
    for (ui::MaskedBox *box : { m_from, m_to }) {
        // The box is captured by value because the loop variable is gone by the time the check
        // runs.
        keys->setCheck(box, [this, box] {
            const EntryDateCheck check = ValidateEntryDate(localConnection(), box->text(), m_dates);
            if (!check.accepted)
                showInformation(check.message);
            return check.accepted;
        });
    }
    keys->setNumeric(m_length, false);
    keys->setNumeric(m_start, false);
    keys->setNumeric(m_newLength, false);
    keys->setCheck(m_length, [this] { return checkLength(); });
    connect(m_dateWise, &QCheckBox::toggled, this, &FrmDocumentReNumbering::applyDateWise);
    AddModule();
    // toggled() fires on a change only, so the state the dialog opens with is applied by hand.
    applyDateWise();
}

void FrmDocumentReNumbering::AddModule()
{
    // Emptied first so that a second call does not double the list. The items go in the order of
    // numberingModules(), which moduleCode() relies on.
    m_module->clear();
    for (const admin::NumberingModule &m : admin::numberingModules())
        m_module->addItem(m.item);
    m_module->setCurrentIndex(0);
}

void FrmDocumentReNumbering::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placeOnMainWindow(this);
    m_module->setFocus(Qt::OtherFocusReason);
}

QString FrmDocumentReNumbering::moduleCode() const
{
    // The list position doubles as the index into numberingModules(), so the list must not be
    // sorted or filtered. With nothing chosen the index is -1, and value() gives a default entry
    // instead of failing.
    return admin::numberingModules().value(m_module->currentIndex()).code;
}

void FrmDocumentReNumbering::applyDateWise()
{
    // One way of selecting is open at a time. Disabled boxes keep their text, so switching back
    // and forth loses nothing.
    const bool byDate = m_dateWise->isChecked();
    m_present->setEnabled(!byDate);
    m_from->setEnabled(byDate);
    m_to->setEnabled(byDate);
}

void FrmDocumentReNumbering::openList(int searchKey)
{
    takePick(m_desc, admin::pickScheme(this, m_company, moduleCode(), searchKey));
}

bool FrmDocumentReNumbering::checkDescription()
{
    // A blank description passes: it serves to fill the other boxes, which can be typed by hand,
    // and ok() does not send it.
    if (m_desc->text().trimmed().isEmpty())
        return true;
    try {
        const std::optional<admin::SchemeRecord> s
            = admin::readScheme(m_company, moduleCode(), m_desc->text());
        if (!s) {
            showInformation(u"Document Numbering Does Not Exists."_s);
            return false;
        }
        m_desc->setText(s->description);
        const bool ad = m_dates.adDates;
        // The dates are filled even while their boxes are disabled, so ticking Date Wise
        // afterwards starts from the scheme's period.
        m_from->setText(ShownDate(s->start, s->startMiti, ad));
        m_to->setText(ShownDate(s->end, s->endMiti, ad));
        m_prefix->setText(s->prefix);
        m_suffix->setText(s->suffix);
        m_length->setText(QString::number(s->totalLength));
        // The scheme's start goes to the new scheme's box as a proposal; the new prefix, suffix
        // and length stay as typed.
        m_start->setText(QString::number(s->startNumber));
        return true;
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
}

bool FrmDocumentReNumbering::checkLength()
{
    // The length must exceed prefix and suffix together so that at least one place is left for the
    // serial. With prefix "AB" and suffix "/C" the two take 4: a length of 4 is refused, 5 passes.
    // An empty length reads as 0 and is refused even when both are empty.
    if (m_length->text().toInt() > m_prefix->text().size() + m_suffix->text().size())
        return true;
    showInformation(
        u"Document Numbering Length Cannot be Less Than Equal to Total Prefix and Suffix Length."_s);
    return false;
}

void FrmDocumentReNumbering::ok()
{
    admin::RenumberRequest request;
    request.module = moduleCode();
    request.dateWise = m_dateWise->isChecked();
    if (request.dateWise) {
        // The boxes may hold texts that were not checked on leaving, such as those filled from a
        // scheme. The first one refused ends the run before anything is sent; an accepted one
        // gives its day to the request.
        for (ui::MaskedBox *box : { m_from, m_to }) {
            const EntryDateCheck check = ValidateEntryDate(localConnection(), box->text(), m_dates);
            if (!check.accepted) {
                admin::refuse(box, check.message);
                return;
            }
            (box == m_from ? request.from : request.to) = check.day;
        }
    }
    request.prefix = m_prefix->text();
    request.suffix = m_suffix->text();
    // An empty box converts to 0, here and for the new length and the start number below.
    request.length = m_length->text().toInt();
    request.newPrefix = m_newPrefix->text();
    request.newSuffix = m_newSuffix->text();
    request.newLength = m_newLength->text().toInt();
    request.startNumber = m_start->text().toLongLong();
    admin::RenumberResult result;
    try {
        result = admin::renumberDocuments(m_company, request);
    } catch (const db::Error &error) {
        showInformation(u"Renumbering Not Success.\n"_s + error.serverText());
        return;
    }
    // The refusal is tested before the count, so a refused run gives its reason rather than "No
    // Document Renumbered".
    if (!result.refusal.isEmpty())
        showInformation(u"Renumbering Not Success.\n"_s + result.refusal);
    else if (result.renumbered == 0)
        showInformation(u"No Document Renumbered."_s);
    else
        showInformation(u"Renumbering Successfully Complete, %1 %2 Renumbered."_s.arg(result.renumbered)
                            .arg(result.renumbered == 1 ? u"Document"_s : u"Documents"_s));
}

} // namespace vantrel
