/*
 * Maintains merged ledgers, each a description and short name with lines that name a company and
 * one of its ledgers. RecordModes drives browsing, new, edit and delete, and calls back here to
 * clear and show a record. A line is typed in editors laid over the grid row and reaches the grid
 * through writeLine(); mergedLedger() collects from the grid alone, so an open line has to be
 * taken in before a save. A stamp read with the record goes back with its save. Companies are
 * looked up through the system connection, merged ledgers through the company's.
 */
#include "admin/forms/frmledgermapping.h"

#include "admin/forms/adminfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/formrights.h"
#include "core/kit/openedits.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/kit/recordmodes.h"
#include "core/kit/recordtoolbar.h"
#include "core/entry/messages.h"
#include "core/pick/masterpickers.h"
#include "platform/db/connection.h"
#include "platform/db/server.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Column 0 holds the line number and is fixed; these positions match the order of the columns
// array in setUpGrid().
constexpr int InitialColumn = 1;
constexpr int CompanyColumn = 2;
constexpr int LedgerColumn = 3;
// From this many rows on the ledger column leaves room for the scroll bar.
constexpr int NarrowFromRows = 10;

} // namespace

FrmLedgerMapping::FrmLedgerMapping(db::Connection &company, db::Connection &system, db::Server &server,
                                   QWidget *parent)
    : QDialog(parent)
    , m_company(company)
    , m_system(system)
    , m_server(server)
{
    setObjectName(u"FrmLedgerMapping"_s);
    setWindowTitle(u"Ledger Mapping Entry"_s);
    setWhiteBackground(this);
    build();
}

void FrmLedgerMapping::build()
{
    QFrame *toolbarFrame = admin::whiteFrame(this, u"Frame3"_s);
    auto *toolbar = new RecordToolbar(toolbarFrame);
    auto *toolbarLayout = new QVBoxLayout(toolbarFrame);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    toolbarLayout->addWidget(toolbar);

    QFrame *header = admin::whiteFrame(this, u"Frame1"_s);
    auto *headerGrid = new QGridLayout(header);
    m_desc = admin::textBox(header, u"TxtDesc"_s, 50, 4500);
    auto *dump = makeButton(header, u"DumpDesc"_s, u"..."_s);
    dump->setFocusPolicy(Qt::NoFocus);
    m_shortName = admin::textBox(header, u"TxtShortName"_s, 10, 1600);
    m_remarks = admin::textBox(header, u"TxtRemarks"_s, 100, 6000);
    m_itemInfo = new QLabel(header);
    m_itemInfo->setObjectName(u"LblItemInfo"_s);
    admin::addRow(headerGrid, u"Description"_s, m_desc, dump);
    admin::addRow(headerGrid, u"Short Name"_s, m_shortName);
    admin::addRow(headerGrid, u"Remarks"_s, m_remarks);
    headerGrid->addWidget(m_itemInfo, headerGrid->rowCount(), 0, 1, 3);

    QFrame *lines = admin::whiteFrame(this, u"Frame4"_s);
    auto *linesLayout = new QVBoxLayout(lines);
    m_grid = new ui::Grid(lines);
    m_grid->setObjectName(u"Grid"_s);
    m_grid->setFixedBackColour(0xFFFFFF);
    m_grid->setRowHighlight(ui::Grid::RowHighlight::Always);
    linesLayout->addWidget(m_grid);
    m_editors = new ui::GridRowEditor(m_grid);
    const auto editor = [this](const QString &name, int maxLength) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        return box;
    };
    m_initial = editor(u"TxtInitial"_s, 4);
    m_companyName = editor(u"TxtCompany"_s, 100);
    m_ledger = editor(u"TxtLedger"_s, 50);
    m_editors->addEditor(InitialColumn, m_initial);
    m_editors->addEditor(CompanyColumn, m_companyName, false);
    m_editors->addEditor(LedgerColumn, m_ledger);

    const OkCancel buttons = makeOkCancel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbarFrame);
    layout->addWidget(header);
    layout->addWidget(lines, 1);
    layout->addLayout(buttons.row);
    resize(ui::twipsToPixelsX(10900, this), ui::twipsToPixelsY(6800, this));

    auto *keys = FormConventions::install(this);
    SetToolbarTips(*this);
    m_modes = new RecordModes(*this, *toolbar, *keys,
                              { u"Ledger Mapping"_s, u"Ledger Mapping Entry"_s, buttons.ok, buttons.cancel,
                                /*applyRights*/ true });
    m_modes->setFields({ m_desc, dump, m_shortName, m_remarks, m_grid });
    m_modes->setFocusField(m_desc);
    m_modes->setDeleteFields({ m_desc });
    m_modes->setClear([this] { clearFields(); });
    // The browse query's first column has to be the description, as that is what the record is
    // read by.
    m_modes->setShow([this](const db::Rows::Row &row) { showMergedLedger(row.text(0)); });
    m_modes->setBrowse(m_company, [] { return admin::mergedLedgerBrowseQuery(); });
    // Cancel first leaves the line editors; a merged ledger typed since it was begun or shown
    // is then the record modes' question. In EDIT the description only looks one up.
    m_modes->setCancelGuard([this] {
        // hide() without commit() drops what was typed in the line, and the grid keeps its former
        // cells. Returning true ends this Cancel with the line put away; with no line open, Cancel
        // goes on to the record.
        if (!m_editors->isShown())
            return false;
        m_editors->hide();
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    });
    m_modes->setLookUpBox(m_desc);
    m_modes->setOpenTyped([this] { return lineTyped(); });
    // A line opened in one mode must not stay open into the next, where it could be written to
    // another record.
    connect(m_modes, &RecordModes::modeChanged, this, [this] { m_editors->hide(); });

    keys->setListField(
        m_desc, [this](int searchKey) { openDescriptionList(searchKey); }, dump);
    // Outside NEW the description names a stored record, so typing opens the list; in NEW it is a
    // fresh text and is typed freely.
    keys->setPopUpTyping(m_desc, [this] { return m_modes->mode() != RecordMode::New; });
    keys->setCheck(m_desc, [this] { return checkDescription(); });
    keys->setCheck(m_shortName, [this] { return checkShortName(); });
    keys->setListField(m_initial, [this](int searchKey) { openCompanyList(searchKey); });
    keys->setCheck(m_initial, [this] { return checkInitial(); });
    keys->setListField(m_ledger, [this](int searchKey) { openLedgerList(searchKey); });
    keys->setPopUpTyping(m_ledger, [this] { return m_modes->mode() != RecordMode::New; });
    // Enter on the grid opens the line editors through returnPressed, so the conventions must not
    // take it as a move to the next field.
    keys->setOwnsEnter(m_grid);

    connect(m_grid, &ui::Grid::returnPressed, this, &FrmLedgerMapping::openLines);
    connect(m_grid, &ui::Grid::cellDoubleClicked, this, [this](int row) {
        if (row >= 1)
            openLines();
    });
    connect(m_editors, &ui::GridRowEditor::enterPressed, this, [this](QLineEdit *box) {
        if (box == m_initial)
            initialEnter();
        else if (box == m_ledger)
            ledgerEnter();
    });
    // Cancel leaves a field whatever its check says.
    keys->setCausesValidation(buttons.cancel, false);
    m_ok = buttons.ok;
    // The line open in the editors: OK takes it in before it saves, Cancel puts it away, and
    // any other move away from it takes it in as Enter on its ledger does.
    m_editors->keepOpenFor(buttons.ok);
    m_editors->keepOpenFor(buttons.cancel);
    m_editors->setTakeIn([this] { return commitOpenRow(); });
    // settleOpenEdits() in ok() reaches the open line through this. Outside NEW and EDIT the
    // answer is true at once, since a line is not to be taken in there.
    addOpenEdit(*this, this, [this] {
        return (m_modes->mode() != RecordMode::New && m_modes->mode() != RecordMode::Edit) || commitOpenRow();
    });
    connect(buttons.ok, &QAbstractButton::clicked, this, &FrmLedgerMapping::ok);
    setUpGrid(2);
    m_modes->setEditMode(true, false);
}

void FrmLedgerMapping::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each opening starts browsing with nothing shown.
    m_modes->cancel();
    placeOnMainWindow(this);
}

void FrmLedgerMapping::setUpGrid(int rows)
{
    // The editors go first: the row they lie on is about to be cleared.
    m_editors->hide();
    ui::GridModel &model = m_grid->model();
    model.clear();
    model.setCols(4);
    // One heading and at least one line: a request for 1 row, as for a ledger without lines, gives
    // 2.
    model.setRows(qMax(2, rows));
    model.setFixedRows(1);
    model.setFixedCols(1);
    const struct
    {
        const char16_t *heading;
        int width;
        ui::CellAlignment alignment;
    } columns[] = { { u"S.No", 550, ui::CellAlignment::RightCentre },
                    { u"Initial", 2000, ui::CellAlignment::LeftCentre },
                    { u"Company Name", 3500, ui::CellAlignment::LeftCentre },
                    { u"Ledger Description", 4000, ui::CellAlignment::LeftCentre } };
    for (int col = 0; col < 4; ++col) {
        model.setText(0, col, QString::fromUtf16(columns[col].heading));
        model.setColWidth(col, columns[col].width);
        model.setColAlignment(col, columns[col].alignment);
        model.setFixedAlignment(col, ui::CellAlignment::CentreCentre);
    }
    for (int row = 1; row < model.rows(); ++row)
        model.setText(row, 0, QString::number(row));
    m_grid->setCurrentCell(1, InitialColumn);
}

void FrmLedgerMapping::clearFields()
{
    m_desc->clear();
    m_shortName->clear();
    m_remarks->clear();
    // The stamp belongs to the record shown before; left standing, it would go along with the save
    // of a new one.
    m_loadedStamp.clear();
    m_itemInfo->clear();
    setUpGrid(2);
}

void FrmLedgerMapping::showMergedLedger(const QString &description)
{
    admin::MergedLedger ledger;
    try {
        ledger = admin::readMergedLedger(m_company, m_server, description);
    } catch (const db::Error &) {
        // What could be read is shown.
    }
    clearFields();
    // Must follow clearFields(), which empties the stamp.
    m_loadedStamp = ledger.stamp;
    m_desc->setText(ledger.description);
    m_shortName->setText(ledger.shortName);
    // One more than the lines, for the heading: 3 lines need 4 rows.
    setUpGrid(int(ledger.lines.size()) + 1);
    ui::GridModel &model = m_grid->model();
    for (int i = 0; i < ledger.lines.size(); ++i) {
        model.setText(i + 1, InitialColumn, ledger.lines.at(i).initial);
        model.setText(i + 1, CompanyColumn, ledger.lines.at(i).companyName);
        model.setText(i + 1, LedgerColumn, ledger.lines.at(i).ledger);
    }
    // Showing a stored ledger leaves no blank line below its lines.
    if (!ledger.lines.isEmpty())
        model.setRows(int(ledger.lines.size()) + 1);
    // With the heading counted, 9 lines make 10 rows, and the ledger column drops from 4000 to
    // 3750.
    model.setColWidth(LedgerColumn, model.rows() >= NarrowFromRows ? 3750 : 4000);
    m_modes->recordShown();
}

bool FrmLedgerMapping::lineTyped() const
{
    if (!m_editors->isShown())
        return false;
    const ui::GridModel &model = m_grid->model();
    const int row = m_editors->row();
    // A line opened but not altered does not count as typed. The company name is left out, as it
    // follows from the initial.
    return m_initial->text() != model.text(row, InitialColumn) || m_ledger->text() != model.text(row, LedgerColumn);
}

bool FrmLedgerMapping::checkDescription()
{
    // The mode decides how the description is judged, with one message each for a blank, a
    // duplicate and a missing one. The last function shows the record found, but only when the
    // record modes let a looked-up record replace what is on the form.
    return admin::checkKey(
        m_modes->mode(), m_desc->text(),
        { u"Description Cannot Left Blank."_s, u"Description Already Exists."_s,
          u"Description Dose Not Exists."_s },
        [this] { return admin::mergedLedgerExists(m_company, m_desc->text()); },
        [this] {
            if (m_modes->mayShowLookedUp())
                showMergedLedger(m_desc->text());
        });
}

bool FrmLedgerMapping::checkShortName()
{
    if (m_shortName->text().trimmed().isEmpty()) {
        showInformation(u"Short Name Cannot Left Blank."_s);
        return false;
    }
    try {
        if (admin::shortNameTaken(m_company, m_shortName->text(), m_desc->text())) {
            showInformation(u"Short Name Cannot be Duplicate."_s);
            return false;
        }
    } catch (const db::Error &error) {
        // A check that could not be carried out counts as refused, so the short name is not
        // accepted unproved.
        showError(error.serverText());
        return false;
    }
    return true;
}

bool FrmLedgerMapping::checkInitial()
{
    if (m_initial->text().trimmed().isEmpty()) {
        showInformation(u"Company Cannot Left Blank."_s);
        return false;
    }
    try {
        const QString name = admin::companyNameOf(m_system, m_initial->text());
        if (name.isEmpty()) {
            // Name and ledger belonged to the company entered before and mean nothing for an
            // unknown initial.
            m_companyName->clear();
            m_ledger->clear();
            showInformation(u"Company Dose Not Exists."_s);
            return false;
        }
        m_companyName->setText(name);
        return true;
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
}

void FrmLedgerMapping::openLines()
{
    if (m_grid->row() < 1)
        return;
    m_grid->model().setText(m_grid->row(), 0, QString::number(m_grid->row()));
    m_editors->show(m_initial);
}

void FrmLedgerMapping::initialEnter()
{
    // An empty company below the first line ends the lines.
    const bool firstLineTyped = !m_grid->model().text(1, InitialColumn).trimmed().isEmpty();
    if (firstLineTyped && m_initial->text().trimmed().isEmpty()) {
        m_editors->hide();
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (FormConventions::of(this)->mayLeave(m_ledger))
        m_ledger->setFocus(Qt::TabFocusReason);
}

void FrmLedgerMapping::writeLine()
{
    ui::GridModel &model = m_grid->model();
    const int row = m_editors->row();
    // Filling the last row adds a blank one below. With a heading and two lines there are 3 rows;
    // writing row 2, which equals 3 - 1, makes 4 and numbers the new one 3.
    if (row == model.rows() - 1) {
        model.setRows(model.rows() + 1);
        model.setText(row + 1, 0, QString::number(row + 1));
        model.setColWidth(LedgerColumn, model.rows() >= NarrowFromRows ? 3750 : 4000);
    }
    // commit() has to come before hide(), as hiding alone throws the typed text away.
    m_editors->commit();
    m_editors->hide();
}

// Answers whether the way is clear: true with no line open, a blank line put away or a line
// written; false when the company's check refuses, and then the editors stay open.
bool FrmLedgerMapping::commitOpenRow()
{
    if (!m_editors->isShown())
        return true;
    // No company: the empty line after the last, put away as Enter on it does.
    if (m_initial->text().trimmed().isEmpty()) {
        m_editors->hide();
        return true;
    }
    // The company's check, unless it passed with this text on leaving its box.
    if (!FormConventions::of(this)->mayLeaveField(m_initial, m_ok))
        return false;
    writeLine();
    return true;
}

void FrmLedgerMapping::ledgerEnter()
{
    const int row = m_editors->row();
    writeLine();
    // Row + 1 exists even after the last line, because writeLine() has added it. Opening it at
    // once lets lines be typed one after another.
    m_grid->setCurrentCell(row + 1, InitialColumn);
    m_grid->setFocus(Qt::OtherFocusReason);
    openLines();
}

void FrmLedgerMapping::openDescriptionList(int searchKey)
{
    pick::MasterPick p;
    p.searchKey = searchKey;
    const QString picked = admin::pickFrom(this, m_company, pick::Master::MergeLedger, p).first();
    // In NEW the list is for looking only: taking a stored description would make the new one a
    // duplicate.
    if (m_modes->mode() != RecordMode::New)
        takePick(m_desc, picked);
}

void FrmLedgerMapping::openCompanyList(int searchKey)
{
    admin::guarded([&] {
        WindowPickerUi ui(this);
        QString name;
        const QString initial = pick::ShowCompanyList(ui, m_system, pick::Single, name, searchKey);
        // Both boxes are filled from the same pick so that they agree; an empty initial means
        // nothing was picked and leaves them as they were.
        if (!initial.isEmpty()) {
            m_initial->setText(initial);
            m_companyName->setText(name);
        }
    });
}

void FrmLedgerMapping::openLedgerList(int searchKey)
{
    pick::Query query;
    // The ledgers come from the company of the line's initial, not from the open one. When the
    // query cannot be built or comes back empty, no list opens.
    if (!admin::guarded([&] { query = admin::otherCompanyLedgers(m_company, m_server, m_initial->text()); })
        || query.isEmpty())
        return;
    pick::MasterPick p;
    p.searchKey = searchKey;
    p.query = query;
    takePick(m_ledger, admin::pickFrom(this, m_company, pick::Master::Ledger, p).first());
}

admin::MergedLedger FrmLedgerMapping::mergedLedger() const
{
    // The blank row that writeLine() adds below the last line is collected too, so the lines can
    // end in an empty entry.
    admin::MergedLedger ledger { m_desc->text(), m_shortName->text(), {}, m_loadedStamp };
    const ui::GridModel &model = m_grid->model();
    for (int row = 1; row < model.rows(); ++row)
        ledger.lines.append({ model.text(row, InitialColumn), model.text(row, CompanyColumn),
                              model.text(row, LedgerColumn) });
    return ledger;
}

void FrmLedgerMapping::ok()
{
    if (!m_modes->mayWriteShown())
        return;
    // A line being typed counts as typed, through the company's check.
    if (!settleOpenEdits(*this))
        return;
    // The grid is tested after the open line has been settled, so a first line still in its
    // editors counts.
    if (m_grid->model().text(1, InitialColumn).trimmed().isEmpty()) {
        showInformation(u"Merge Ledger Details Cannot Left Blank."_s);
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    const RecordMode mode = m_modes->mode();
    // Asked last, when nothing but the save itself can still stop the delete.
    if (mode == RecordMode::Delete && !askYesNo(u"Do You Want To Delete This Record ?"_s))
        return;
    try {
        const SaveOutcome saved = admin::saveMergedLedger(m_company, m_server, mode, mergedLedger());
        if (!saved.saved()) {
            // The boxes and lines keep what was typed.
            showSaveOutcome(saved);
            return;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    m_modes->saved();
}

} // namespace vantrel
