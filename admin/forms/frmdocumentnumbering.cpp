/*
 * Maintains document numbering schemes: the module and description that name them, their dates,
 * number format and number range. A scheme reaches the boxes through showScheme, either from the
 * browse list or from checkDescription, which looks it up by module and description. showScheme
 * also keeps the stored dates, range, code and stamp, and ok compares the boxes with these so that
 * values the user left alone are not judged again. The field checks judge single boxes; ok repeats
 * the dates, length and range before saveScheme, because a later edit elsewhere can undo an
 * earlier check.
 */
#include "admin/forms/frmdocumentnumbering.h"

#include "admin/forms/adminfields.h"
#include "admin/numberingschemes.h"
#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/kit/entryfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/formrights.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/kit/recordmodes.h"
#include "core/kit/recordtoolbar.h"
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
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmDocumentNumbering::FrmDocumentNumbering(db::Connection &company, QWidget *parent)
    : QWidget(parent)
    , m_company(company)
    , m_companyStart(session().CompanyStartDate)
    , m_companyEnd(session().CompanyEndDate)
{
    setObjectName(u"FrmDocumentNumbering"_s);
    setWindowTitle(u"Document Numbering Master"_s);
    setWhiteBackground(this);
    build();
    placeWhenFirstShown(this);
}

void FrmDocumentNumbering::build()
{
    admin::RecordForm parts = admin::beginRecordForm(this);
    QFrame *frame = parts.frame;
    QGridLayout *grid = parts.grid;
    // The items go in the order of numberingModules, because moduleCode and showScheme translate
    // between list index and module by position.
    QStringList modules;
    for (const admin::NumberingModule &m : admin::numberingModules())
        modules.append(m.item);
    m_module = admin::listBox(frame, u"CboModule"_s, modules, 3000);
    m_desc = admin::textBox(frame, u"TxtDesc"_s, 50, 4500);
    auto *dumpDesc = makeButton(frame, u"DumpDesc"_s, u"..."_s);
    // A button without focus policy leaves the focus in the description box when it is clicked.
    dumpDesc->setFocusPolicy(Qt::NoFocus);
    m_user = admin::textBox(frame, u"TxtUser"_s, 25, 3000);
    auto *dumpUser = makeButton(frame, u"DumpUser"_s, u"..."_s);
    dumpUser->setFocusPolicy(Qt::NoFocus);
    admin::addRow(grid, u"Module"_s, m_module);
    admin::addRow(grid, u"Description"_s, m_desc, dumpDesc);
    admin::addRow(grid, u"User"_s, m_user, dumpUser);

    auto *dates = new QGroupBox(u"Valide Date"_s, frame);
    setWhiteBackground(dates);
    auto *datesGrid = new QGridLayout(dates);
    m_from = admin::dateBox(dates, u"TxtDateFrom"_s);
    m_to = admin::dateBox(dates, u"TxtDateTo"_s);
    admin::addRow(datesGrid, u"Date From"_s, m_from);
    admin::addRow(datesGrid, u"Date To"_s, m_to);
    grid->addWidget(dates, grid->rowCount(), 0, 1, 3);

    auto *types = new QGroupBox(u"Numbering Type"_s, frame);
    setWhiteBackground(types);
    auto *typeRow = new QHBoxLayout(types);
    // Radio buttons with the same parent exclude each other in Qt, so all three are made as
    // children of the group box.
    const auto option = [types, typeRow](const QString &name, const QString &caption) {
        auto *button = new QRadioButton(caption, types);
        button->setObjectName(name);
        setWhiteBackground(button);
        typeRow->addWidget(button);
        return button;
    };
    m_auto = option(u"OptAuto"_s, u"Auto Numbering"_s);
    m_alphanumeric = option(u"OptAlphanumeric"_s, u"Alphanumeric"_s);
    m_numeric = option(u"optNumeric"_s, u"Numeric"_s);
    m_auto->setChecked(true);
    grid->addWidget(types, grid->rowCount(), 0, 1, 3);

    // `digits` limits the typed length: eight digits allow numbers up to 99999999, and two allow a
    // length up to 99.
    const auto number = [frame](const QString &name, int digits) {
        QLineEdit *box = admin::textBox(frame, name, digits, 1400);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    m_prefix = admin::textBox(frame, u"TxtPrefix"_s, 6, 1400);
    m_suffix = admin::textBox(frame, u"TxtSuffix"_s, 6, 1400);
    m_length = number(u"TxtLenght"_s, 2);
    m_fillZero = admin::checkBox(frame, u"ChkFillZero"_s, u"Fill with Zero"_s);
    m_start = number(u"txtStartNumber"_s, 8);
    m_end = number(u"TxtEndNumber"_s, 8);
    m_current = number(u"TxtCurrentNumber"_s, 8);
    m_disable = admin::checkBox(frame, u"ChkDisable"_s, u"Disable"_s);
    admin::addRow(grid, u"Prefix"_s, m_prefix);
    admin::addRow(grid, u"Suffix"_s, m_suffix);
    admin::addRow(grid, u"Length"_s, m_length);
    // The check box carries its own caption, so it goes straight into the control column with no
    // label beside it.
    grid->addWidget(m_fillZero, grid->rowCount(), 1);
    admin::addRow(grid, u"Start Number"_s, m_start);
    admin::addRow(grid, u"End Number"_s, m_end);
    admin::addRow(grid, u"Current Number"_s, m_current);
    grid->addWidget(m_disable, grid->rowCount(), 1);
    admin::endRecordForm(this, parts, u"Document Numbering"_s, u"Document Numbering Master"_s);
    FormConventions *keys = parts.keys;
    m_modes = parts.modes;
    m_modes->setFields({ m_module, m_desc, dumpDesc, m_user, dumpUser, m_from, m_to, m_auto, m_alphanumeric,
                         m_numeric, m_prefix, m_suffix, m_length, m_fillZero, m_start, m_end, m_current,
                         m_disable });
    m_modes->setFocusField(m_module);
    // In EDIT a scheme is named by its module and description together.
    m_modes->setLookUpBoxes({ m_module, m_desc });
    m_modes->setDeleteFields({ m_module, m_desc, dumpDesc });
    m_modes->setClear([this] { clearFields(); });
    // The browse row supplies just the code, and the scheme is read again in full. If it no longer
    // exists, the boxes stay as they are.
    m_modes->setShow([this](const db::Rows::Row &row) {
        try {
            if (const auto scheme = admin::readScheme(m_company, int(row.integer(u"DocCode"))))
                showScheme(*scheme);
        } catch (const db::Error &error) {
            showError(error.serverText());
        }
    });
    m_modes->setBrowse(m_company, [] { return admin::schemeBrowseQuery(); });
    // A new scheme is offered the company's whole period as its dates. clearFields leaves the date
    // boxes alone in NEW, so this default survives a clear.
    connect(m_modes, &RecordModes::modeChanged, this, [this](RecordMode mode) {
        if (mode != RecordMode::New)
            return;
        m_from->setText(ShownEntryDate(m_companyStart));
        m_to->setText(ShownEntryDate(m_companyEnd));
    });

    keys->setListField(
        m_desc, [this](int searchKey) { openList(searchKey); }, dumpDesc);
    keys->setPopUpTyping(m_desc, [this] { return m_modes->mode() != RecordMode::New; });
    for (QLineEdit *box : { m_length, m_start, m_end, m_current })
        keys->setNumeric(box, false);
    // The start and end numbers get no check of their own here; ok judges them together with the
    // current number.
    keys->setCheck(m_desc, [this] { return checkDescription(); });
    keys->setCheck(m_from, [this] { return checkDate(m_from); });
    keys->setCheck(m_to, [this] { return checkDate(m_to); });
    keys->setCheck(m_length, [this] { return checkLength(); });
    keys->setCheck(m_current, [this] { return checkCurrentNumber(); });
    connect(parts.buttons.ok, &QAbstractButton::clicked, this, &FrmDocumentNumbering::ok);
    m_modes->setEditMode(true, false);
    // clearFields asks m_modes for the mode, so it can run only after endRecordForm has made that
    // object.
    clearFields();
}

QString FrmDocumentNumbering::moduleCode() const
{
    // value() returns a default entry for an index outside the list, such as -1 when nothing is
    // selected, where at() would not be allowed.
    return admin::numberingModules().value(m_module->currentIndex()).code;
}

// Forgets the scheme shown along with its text. A code of 0 means no scheme is shown, which makes
// keptAsStored false for each box. The module and the numbering type keep their choice.
void FrmDocumentNumbering::clearFields()
{
    m_docCode = 0;
    m_shownStart = m_shownEnd = QDate();
    m_shownRange = {};
    m_loadedStamp.clear();
    for (QLineEdit *box : { m_desc, m_user, m_prefix, m_suffix, m_length, m_start, m_end, m_current })
        box->clear();
    m_fillZero->setChecked(false);
    m_disable->setChecked(false);
    if (m_modes->mode() != RecordMode::New) {
        m_from->setEditMask(u"99/99/9999"_s);
        m_to->setEditMask(u"99/99/9999"_s);
    }
}

// Puts a stored scheme in the boxes and keeps the values ok later compares with. The clear comes
// first because it would otherwise wipe the code, dates, range and stamp set below.
void FrmDocumentNumbering::showScheme(const admin::SchemeRecord &s)
{
    clearFields();
    m_docCode = s.docCode;
    m_shownStart = s.start;
    m_shownEnd = s.end;
    m_shownRange = { s.startNumber, s.endNumber, s.currentNumber };
    m_loadedStamp = s.stamp;
    m_desc->setText(s.description);
    // The module is found by its code whatever the case; a code not in the list leaves the
    // selection as it was.
    for (qsizetype i = 0; i < admin::numberingModules().size(); ++i) {
        if (s.module.compare(admin::numberingModules().at(i).code, Qt::CaseInsensitive) == 0)
            m_module->setCurrentIndex(int(i));
    }
    m_user->setText(s.user);
    const bool ad = session().adDates();
    m_from->setText(ShownDate(s.start, s.startMiti, ad));
    m_to->setText(ShownDate(s.end, s.endMiti, ad));
    (s.type == u'A' ? m_auto : s.type == u'C' ? m_alphanumeric : m_numeric)->setChecked(true);
    m_prefix->setText(s.prefix);
    m_suffix->setText(s.suffix);
    m_length->setText(QString::number(s.totalLength));
    m_fillZero->setChecked(s.fillZero);
    m_disable->setChecked(s.disabled);
    m_start->setText(QString::number(s.startNumber));
    m_end->setText(QString::number(s.endNumber));
    m_current->setText(QString::number(s.currentNumber));
    // Called last, when the boxes already hold the stored values, since keptAsStored later asks
    // m_modes which of them were changed.
    m_modes->recordShown();
}

// A cancelled pick gives an empty text and changes nothing. In NEW the list can be opened to look
// at, but a pick does not replace the description being typed.
void FrmDocumentNumbering::openList(int searchKey)
{
    const QString picked = admin::pickScheme(this, m_company, moduleCode(), searchKey);
    if (!picked.isEmpty() && m_modes->mode() != RecordMode::New)
        m_desc->setText(picked);
}

bool FrmDocumentNumbering::checkDescription()
{
    // Shared by the two functions below: the first reads the scheme into it, and checkKey calls
    // the second only when the first found one, so the dereference has a value and no second read
    // is needed.
    std::optional<admin::SchemeRecord> scheme;
    return admin::checkKey(
        m_modes->mode(), m_desc->text(),
        { u"Document Numbering Description Cannot Left Blank."_s,
          u"Document Numbering Description Cannot Be Duplicate."_s,
          u"Document Numbering Does Not Exists."_s },
        [&] {
            scheme = admin::readScheme(m_company, moduleCode(), m_desc->text());
            return scheme.has_value();
        },
        [&] {
            // The lookup can succeed without the scheme being shown: m_modes decides whether it
            // may replace what the boxes hold.
            if (m_modes->mayShowLookedUp())
                showScheme(*scheme);
        });
}

// True when a stored scheme is being edited and this box still holds what was shown. In NEW, or
// with no scheme shown, it is false, so each value is checked as typed.
bool FrmDocumentNumbering::keptAsStored(const QWidget &box) const
{
    return m_modes->mode() == RecordMode::Edit && m_docCode != 0 && !m_modes->changed(box);
}

QString FrmDocumentNumbering::dateName(const ui::MaskedBox *box) const
{
    return box == m_from ? u"Date From"_s : u"Date To"_s;
}

bool FrmDocumentNumbering::checkDate(ui::MaskedBox *box)
{
    // A stored date the user has not touched passes unchecked, so a scheme whose dates would be
    // refused today can still have its other fields edited.
    if (keptAsStored(*box))
        return true;
    const EntryDateCheck check
        = admin::schemeDateCheck(localConnection(), box->text(), session().adDates(), dateName(box));
    if (!check.accepted)
        showInformation(check.message);
    return check.accepted;
}

bool FrmDocumentNumbering::checkLength()
{
    // An empty or non-numeric box counts as length 0. The prefix and suffix are judged along with
    // it.
    const QString refusal
        = admin::lengthRefusal(m_length->text().toInt(), m_prefix->text(), m_suffix->text());
    if (!refusal.isEmpty())
        showInformation(refusal);
    return refusal.isEmpty();
}

bool FrmDocumentNumbering::checkCurrentNumber()
{
    // The kept number passes here even if the start or end was changed; ok judges the three
    // together.
    if (keptAsStored(*m_current))
        return true;
    const QString refusal = admin::currentNumberRefusal(
        m_current->text().toLongLong(), m_start->text().toLongLong(), m_end->text().toLongLong());
    if (!refusal.isEmpty())
        showInformation(refusal);
    return refusal.isEmpty();
}

// Chooses the box to send the user to after a refused range. If start and end clash, it is the
// start when that alone was changed, otherwise the end. If they agree and the current number was
// typed, it is the current number. If that was kept, the limit moved past it: with 50 kept, a
// range of 60 to 100 points to the start, and 1 to 40 to the end.
QLineEdit *FrmDocumentNumbering::rangeBreaker(const admin::SchemeRange &range, bool currentKept) const
{
    if (!admin::startEndRefusal(range.start, range.end).isEmpty())
        return m_modes->changed(*m_start) && !m_modes->changed(*m_end) ? m_start : m_end;
    if (!currentKept)
        return m_current;
    return range.current < range.start ? m_start : m_end;
}

// Validates in the order of the boxes, stops at the first refusal with the focus in the box
// concerned, and saves once everything has passed.
void FrmDocumentNumbering::ok()
{
    // The module and description name the scheme to show; the scheme shown keeps its own.
    if (!m_modes->mayWriteShown())
        return;
    const RecordMode mode = m_modes->mode();
    if (m_desc->text().trimmed().isEmpty()) {
        admin::refuse(m_desc, u"Document Numbering Description Cannot Left Blank."_s);
        return;
    }
    admin::SchemeRecord s;
    admin::SchemeKept kept;
    s.docCode = m_docCode;
    // The stamp read with the scheme goes into the save in both EDIT and DELETE, so it refers to
    // the state that was shown.
    s.stamp = m_loadedStamp;
    s.module = moduleCode();
    s.description = m_desc->text();
    // A delete needs the code, stamp, module and description set above; the remaining boxes are
    // neither checked nor sent.
    if (mode == RecordMode::Delete) {
        if (!askYesNo(u"Do You Want To Delete This Record ?"_s))
            return;
    } else {
        // Untouched dates stay as stored; typed ones are days of the calendar, From not after To.
        kept.start = keptAsStored(*m_from);
        kept.end = keptAsStored(*m_to);
        // Both sides start from the stored days, so a newly typed day is compared with the stored
        // other one in the period check below.
        s.start = m_shownStart;
        s.end = m_shownEnd;
        for (ui::MaskedBox *box : { m_from, m_to }) {
            // A kept side is skipped, which leaves its miti unset in `s`; `kept` tells saveScheme
            // which sides these are.
            if (box == m_from ? kept.start : kept.end)
                continue;
            const EntryDateCheck check
                = admin::schemeDateCheck(localConnection(), box->text(), session().adDates(), dateName(box));
            if (!check.accepted) {
                admin::refuse(box, check.message);
                return;
            }
            (box == m_from ? s.start : s.end) = check.day;
            (box == m_from ? s.startMiti : s.endMiti) = check.miti;
        }
        // Runs when at least one date was typed and both are valid days. If the start was kept,
        // the box handed over is Date To, the one that was typed; otherwise it is Date From.
        if (!(kept.start && kept.end) && s.start.isValid() && s.end.isValid()
            && !acceptPeriod(kept.start ? m_to : m_from, s.start, s.end))
            return;
        // Repeated here because the prefix and suffix have no check of their own: a longer prefix
        // typed after the length was accepted would otherwise go unnoticed.
        s.totalLength = m_length->text().toInt();
        if (const QString refusal = admin::lengthRefusal(s.totalLength, m_prefix->text(), m_suffix->text());
            !refusal.isEmpty()) {
            admin::refuse(m_length, refusal);
            return;
        }
        s.startNumber = m_start->text().toLongLong();
        s.endNumber = m_end->text().toLongLong();
        s.currentNumber = m_current->text().toLongLong();
        kept.currentNumber = keptAsStored(*m_current);
        // Takes the number remembered from the shown scheme, so the range check and the save use
        // the same stored value.
        if (kept.currentNumber)
            s.currentNumber = m_shownRange.current;
        // A range left as stored is not checked again; a changed start, end or current number
        // is, with the others as they will be stored.
        const bool shown = mode == RecordMode::Edit && m_docCode != 0;
        // With no scheme shown, as in NEW, there is no stored range to compare with and
        // std::nullopt is passed, so the range is judged as typed.
        const admin::SchemeRange range { s.startNumber, s.endNumber, s.currentNumber };
        if (const QString refusal
            = admin::rangeRefusal(range, shown ? std::optional(m_shownRange) : std::nullopt);
            !refusal.isEmpty()) {
            admin::refuse(rangeBreaker(range, kept.currentNumber), refusal);
            return;
        }
        s.user = m_user->text();
        // Writes the letters showScheme reads back: A for auto and C for alphanumeric, with N
        // standing for numeric, which is also how any other letter is shown.
        s.type = m_auto->isChecked() ? u'A' : m_alphanumeric->isChecked() ? u'C' : u'N';
        s.prefix = m_prefix->text();
        s.suffix = m_suffix->text();
        s.fillZero = m_fillZero->isChecked();
        s.disabled = m_disable->isChecked();
    }
    try {
        // Two kinds of failure are kept apart: an outcome that is not saved is reported by
        // showSaveOutcome, while a database error is thrown. Both return before saved(), so the
        // form does not move on.
        const SaveOutcome saved = admin::saveScheme(m_company, mode, s, kept);
        if (!saved.saved()) {
            // The boxes keep what was typed.
            showSaveOutcome(saved);
            return;
        }
    } catch (const db::Error &error) {
        // A key or reference violation, such as deleting a scheme other rows still refer to, gives
        // this text in place of the server's.
        admin::showSaveError(error, u"Document Numbering Already In Used."_s);
        return;
    }
    m_modes->saved();
    // The module box is tested after saved() because a disabled widget cannot take the focus.
    if (m_module->isEnabled())
        m_module->setFocus(Qt::OtherFocusReason);
}

} // namespace vantrel
