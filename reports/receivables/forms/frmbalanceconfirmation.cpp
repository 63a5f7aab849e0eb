/*
 * Shows parties with their figures for a period in a grid, lets the user mark some of them, and
 * previews a balance confirmation letter for the marked ones. A search checks the period,
 * remembers it and refills the grid; printing later takes the party codes from the grid and the
 * period from that search, not from the date boxes. The grid's text is the sole store of the marks
 * and codes: a filled hidden first column makes a row a party row, and the mark column holds one
 * of two glyphs. Marking, opening a ledger and printing all rest on that layout.
 */
#include "reports/receivables/forms/frmbalanceconfirmation.h"

#include "core/calendar/dates.h"
#include "core/forms/formregistry.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/entryfields.h"
#include "core/kit/formrights.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "masters/forms/masterentryform.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "reports/receivables/confirmationletter.h"
#include "reports/receivables/partyoverview.h"
#include "reportwindow/docprint/forms/printdevices.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "reportwindow/printengine/printerror.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

// These glyphs are the state itself, not just its picture: isMarked compares the cell's text with
// Marked, so whatever writes the mark column must use one of these two.
const QString FrmBalanceConfirmation::Marked = u"\u2611"_s;
const QString FrmBalanceConfirmation::Unmarked = u"\u2610"_s;

namespace {

using ui::CellAlignment;

// The grid's columns: the party's code (hidden), the mark, the party, its figures.
const ui::ListColumn overviewColumns[] = {
    { "Gl Code", 0, CellAlignment::LeftCentre },
    { "Select", 900, CellAlignment::CentreCentre },
    { "Name", 5000, CellAlignment::LeftCentre },
    { "Area", 3000, CellAlignment::LeftCentre },
    { "Address", 3000, CellAlignment::LeftCentre },
    { "Contact", 3000, CellAlignment::LeftCentre },
    { "Opening Balance", 2000, CellAlignment::RightCentre },
    { "Debit", 2000, CellAlignment::RightCentre },
    { "Credit", 2000, CellAlignment::RightCentre },
    { "Balance", 2000, CellAlignment::RightCentre },
};
// Taken from the table, ten at present. The texts that search puts together for a row must match
// it in number and order, since they are copied across by index.
constexpr int OverviewColumnCount = int(std::size(overviewColumns));
// Positions in overviewColumns, counted from 0; they must be moved along with the table when a
// column is put in or taken out before them.
constexpr int MarkColumn = 1;
constexpr int NameColumn = 2;
// The back colour of a bold row.
constexpr quint32 BoldRowColour = 0xF8F8F8;
// The form sits this far above the middle of the main window.
constexpr int RiseTwips = 500;

// A preview shows its job as long as it is open: the engine the letters were laid out on
// lives with the window.
class LetterEngine final : public QObject
{
public:
    // The window becomes the parent, so Qt deletes this object, and the engine with it, when the
    // window is destroyed. No one else needs to keep a pointer to it.
    LetterEngine(std::unique_ptr<print::PrintEngine> engine, QObject *window)
        : QObject(window)
        , m_engine(std::move(engine))
    { }

private:
    std::unique_ptr<print::PrintEngine> m_engine;
};

} // namespace

// The amount format is taken from the session once, here, so the grid and the letters of one
// window share it. The grid can be reset after build and not before, since build creates it.
FrmBalanceConfirmation::FrmBalanceConfirmation(db::Connection &company, db::Connection &local, QWidget *parent)
    : QWidget(parent)
    , m_company(company)
    , m_local(local)
    , m_amountFormat(session().AmountFormat)
{
    setObjectName(u"FrmBalanceConfirmation"_s);
    setWindowTitle(u"Party Overview"_s);
    build();
    resetGrid();
}

FrmBalanceConfirmation::~FrmBalanceConfirmation() = default;

void FrmBalanceConfirmation::build()
{
    // Sizes are given in twips and converted for this widget, so they follow its screen's
    // resolution.
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    setWhiteBackground(this);
    auto *frame = new QFrame(this);
    frame->setObjectName(u"Frame2"_s);
    setWhiteBackground(frame);

    const auto textBox = [&](const QString &name, int twips) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(name);
        box->setFixedWidth(px(twips));
        return box;
    };
    m_party = textBox(u"TxtParty"_s, 3000);
    m_area = textBox(u"TxtArea"_s, 2000);
    m_type = new QComboBox(frame);
    m_type->setObjectName(u"Cbotype"_s);
    // The order of the items carries meaning: search casts the current index straight to
    // reports::PartyType.
    m_type->addItems({ u"All"_s, u"Customer"_s, u"Vendor"_s });
    m_type->setCurrentIndex(0);
    const auto dateBox = [&](const QString &name) {
        auto *box = new ui::MaskedBox(frame);
        box->setObjectName(name);
        box->setEditMask(u"99/99/9999"_s);
        box->setFixedWidth(px(1300));
        return box;
    };
    m_from = dateBox(u"TxtDateFrom"_s);
    m_to = dateBox(u"TxtDateTo"_s);
    m_search = makeButton(frame, u"Cmdok"_s, u"&Search"_s);
    m_grid = new ui::Grid(frame);
    m_grid->setObjectName(u"Grid"_s);
    m_selectAll = makeButton(frame, u"TestButton1"_s, u"Select All"_s);
    m_partyDetail = makeButton(frame, u"TestButton3"_s, u"Party Detail"_s);
    m_partyLedger = makeButton(frame, u"TestButton2"_s, u"Party Ledger"_s);
    m_print = makeButton(frame, u"cmdPrint"_s, u"&Print Balance Confirmation Letter"_s);

    auto *filters = new QHBoxLayout;
    // Each label is made the buddy of its control and put just before it, so the order of the
    // calls below is the order on screen.
    const auto labelled = [&](const QString &text, QWidget *control) {
        auto *label = new QLabel(text, frame);
        label->setBuddy(control);
        filters->addWidget(label);
        filters->addWidget(control);
    };
    labelled(u"Party Name"_s, m_party);
    labelled(u"Area"_s, m_area);
    labelled(u"Type"_s, m_type);
    labelled(u"Date From"_s, m_from);
    labelled(u"Date To"_s, m_to);
    filters->addWidget(m_search);
    filters->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_selectAll);
    buttons->addWidget(m_partyDetail);
    buttons->addWidget(m_partyLedger);
    buttons->addStretch();
    buttons->addWidget(m_print);

    // The grid takes whatever the window's size leaves between the filters and the buttons.
    auto *inner = new QVBoxLayout(frame);
    inner->addLayout(filters);
    inner->addWidget(m_grid, 1);
    inner->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Kept beside the resize because showEvent needs the wanted size again, after a sub-window may
    // have given the form another one.
    m_ownSize = QSize(px(19500), ui::twipsToPixelsY(8000, this));
    resize(m_ownSize);

    FormConventions::install(this);
    // Key presses reach the grid itself and mouse presses its viewport, so eventFilter has to
    // watch both.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_search, &QAbstractButton::clicked, this, &FrmBalanceConfirmation::search);
    connect(m_selectAll, &QAbstractButton::clicked, this, &FrmBalanceConfirmation::selectAll);
    connect(m_partyDetail, &QAbstractButton::clicked, this, &FrmBalanceConfirmation::openPartyDetail);
    // "Party Ledger" has no action of its own.
    connect(m_print, &QAbstractButton::clicked, this, &FrmBalanceConfirmation::printLetters);

    const Session &s = session();
    // Dates are written in the session's calendar, the one the typed text is read back in.
    const auto dateText = [this, &s](const QDate &day) { return ShownDate(m_local, day, s.adDates()); };
    m_from->setText(dateText(s.ReportDateFrom));
    m_to->setText(dateText(s.ReportDateTo));
}

void FrmBalanceConfirmation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The sizing and placing happen on the first show alone; when the form is hidden and shown
    // again, it stays as the user left it.
    if (!m_placed) {
        m_placed = true;
        // Inside the main window the sub-window takes the form's size, as far as the area
        // holds it: the figures stand at the grid's right.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea()) {
            // What the sub-window adds around the form. With a sub-window of 810 by 640 around a
            // form of 800 by 600 this is 10 by 40, which is added to the form's own size before
            // the result is cut to the area's viewport.
            const QSize frame = sub->size() - size();
            sub->resize((m_ownSize + frame).boundedTo(sub->mdiArea()->viewport()->size()));
        }
        placeOnMainWindow(this, programMainWindow(), RiseTwips);
    }
}

void FrmBalanceConfirmation::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window, as Exit closes the other child windows.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Returns without the base call, so the key goes no further. Esc with a modifier such as
        // Shift falls through to the base class.
        closeForm(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Turns Space on the current row, or a left click in the mark column, into a change of mark. Space
// is swallowed so the grid does not act on it as well; the click is passed on, so the grid still
// handles it in its own way.
bool FrmBalanceConfirmation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
            toggleMark(m_grid->row());
            return true;
        }
    } else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The point returned holds the column in x and the row in y. A click on the heading
            // gets as far as toggleMark, which turns away rows that hold no party.
            const QPoint cell = m_grid->cellAt(mouse->position().toPoint());
            if (cell.x() == MarkColumn)
                toggleMark(cell.y());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmBalanceConfirmation::resetGrid()
{
    ui::resetListGrid(m_grid->model(), overviewColumns);
}

void FrmBalanceConfirmation::search()
{
    QDate from;
    QDate to;
    // Checked from left to right, stopping at the first refusal: each date must be readable before
    // the two are compared as a period. A refusal returns before anything is changed, so the
    // earlier result and its period stay together.
    if (!readEntryDate(m_local, m_from, from) || !readEntryDate(m_local, m_to, to)
        || !acceptPeriod(m_from, from, to))
        return;
    // The period is kept both as dates and as typed text, because printLetters needs both. Editing
    // the boxes afterwards has no effect on the letters until the next search.
    m_dateFrom = from;
    m_dateTo = to;
    m_fromText = m_from->text();
    m_toText = m_to->text();

    // Emptied before the query, so old rows and marks are gone even if the reading fails.
    resetGrid();
    QList<reports::PartyOverviewRow> parties;
    try {
        parties = reports::partyOverview(m_company, { from, to, reports::PartyType(m_type->currentIndex()),
                                                      m_party->text(), m_area->text() });
    } catch (const db::Error &error) {
        // No return here: the list is still empty, so the loop below adds nothing and the grid is
        // left with its closing bold row.
        showError(error.serverText());
    }

    ui::GridModel &model = m_grid->model();
    const QString &format = m_amountFormat;
    // Row 0 holds the headings. Rows are added when the model has too few: if the reset leaves two
    // rows, three parties take rows 1 to 3 and the model grows to four.
    int row = 1;
    for (const reports::PartyOverviewRow &party : std::as_const(parties)) {
        if (row >= model.rows())
            model.setRows(row + 1);
        const reports::PartyFigures &f = party.figures;
        // One text for each entry of overviewColumns, in the same order. Every party starts
        // unmarked, so a new search drops the marks of the one before.
        const QStringList texts { party.glCode,
                                  Unmarked,
                                  party.name,
                                  party.area,
                                  party.address,
                                  party.contact,
                                  reports::balanceText(f.opening, format),
                                  reports::movementText(f.debit, format),
                                  reports::movementText(f.credit, format),
                                  reports::balanceText(f.closing, format) };
        for (int col = 0; col < OverviewColumnCount; ++col)
            model.setText(row, col, texts.at(col));
        ++row;
    }
    // The row after the last party stays empty, bold and right-aligned.
    const int last = model.rows();
    model.setRows(last + 1);
    for (int col = 0; col < OverviewColumnCount; ++col) {
        model.setCellBold(last, col, true);
        model.setCellBackColour(last, col, BoldRowColour);
        model.setCellAlignment(last, col, CellAlignment::RightCentre);
    }
}

// Tells a party's row from the headings, blank rows and the bold closing row by its code in the
// hidden column. The range is tested first, so the model is not asked for a row it does not have.
bool FrmBalanceConfirmation::isPartyRow(int row) const
{
    const ui::GridModel &model = m_grid->model();
    return row >= model.fixedRows() && row < model.rows() && !model.text(row, 0).isEmpty();
}

bool FrmBalanceConfirmation::isMarked(int row) const
{
    // Asks isPartyRow first, so any row number may be passed in, and rows without a party count as
    // unmarked.
    return isPartyRow(row) && m_grid->model().text(row, MarkColumn) == Marked;
}

void FrmBalanceConfirmation::toggleMark(int row)
{
    if (!isPartyRow(row))
        return;
    m_grid->model().setText(row, MarkColumn, isMarked(row) ? Unmarked : Marked);
}

// Marks every party and never clears a mark, so pressing it twice changes nothing more. The bound
// leaves out the bold last row, and isPartyRow skips blank rows, as before the first search.
void FrmBalanceConfirmation::selectAll()
{
    ui::GridModel &model = m_grid->model();
    for (int row = 1; row < model.rows() - 1; ++row)
        if (isPartyRow(row))
            model.setText(row, MarkColumn, Marked);
}

// Works on the grid's current row, whatever is marked. The row needs a name as well as a code,
// because the name is what is handed to the ledger form.
void FrmBalanceConfirmation::openPartyDetail()
{
    const int row = m_grid->row();
    const ui::GridModel &model = m_grid->model();
    if (row < model.fixedRows() || model.text(row, 0).isEmpty() || model.text(row, NameColumn).isEmpty())
        return;
    // The party's ledger opens only for a user who holds the ledger master's menu entry.
    if (!userMayOpenForm(u"FrmGeneralLedger"_s))
        return;
    const QString name = model.text(row, NameColumn);
    // The cast gives null both when no form comes back and when it is not a MasterEntryForm;
    // either way there is nothing to fill.
    auto *ledger = qobject_cast<MasterEntryForm *>(
        FormRegistry::instance().show(u"FrmGeneralLedger"_s, ShowMode::Child));
    if (!ledger)
        return;
    // The box is found by its object name, so renaming it in the ledger form would break this link
    // without a compile error. The text must be in place before validateDescription is called.
    if (auto *desc = ledger->findChild<QLineEdit *>(u"TxtDesc"_s))
        desc->setText(name);
    bool cancel = false;
    ledger->validateDescription(cancel);
}

void FrmBalanceConfirmation::printLetters()
{
    reports::ConfirmationRequest request;
    const ui::GridModel &model = m_grid->model();
    // The bold last row is visited too, but isMarked turns it away for want of a code. The codes
    // are gathered in grid order.
    for (int row = 1; row < model.rows(); ++row)
        if (isMarked(row))
            request.glCodes.append(model.text(row, 0));
    if (request.glCodes.isEmpty()) {
        showInformation(u"please Select Party From Below List."_s);
        return;
    }
    // The letters, their figures and their "as on" alike, are those of the last search.
    // The calendar is the session's, as the kit read the typed period in (readEntryDate).
    const bool adDates = session().adDates();
    request.from = m_dateFrom;
    request.to = m_dateTo;
    request.adDates = adDates;
    // Built from the end date together with its text as typed at the search, so the two must come
    // from the same search.
    request.miti = KeptMiti(m_local, m_dateTo, m_toText, adDates);

    reports::ConfirmationData letters;
    try {
        letters = reports::readBalanceConfirmation(m_company, request);
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    // Kept before the test for an empty summary, so m_letters reflects the last reading that
    // succeeded, even one that found nothing.
    m_letters = letters;
    if (letters.summary.isEmpty()) {
        showInformation(u"Record not Found."_s);
        return;
    }

    try {
        // Held by a unique_ptr until the preview exists: if laying out or opening the preview
        // throws, the engine is released and the handler below shows the failure.
        auto engine = std::make_unique<print::PrintEngine>(
            docprint::printDevices().printerPort(print::currentPrinterName()));
        const auto job
            = reports::buildConfirmationLetters(*engine, letters, { m_amountFormat, m_fromText, m_toText });
        // The preview belongs to the main window: it stays when the overview closes.
        print::frmPreview *preview = print::PreviewDoc(programMainWindow(), true, job, nullptr);
        // Handed over once the preview is there to own it. The move passes on the pointer and
        // leaves the engine at its address, so the job laid out on it remains usable. The bare new
        // is not a leak, since the preview is the parent and deletes it.
        new LetterEngine(std::move(engine), preview);
        preview->setWindowTitle(u"Print Preview - Balance Confirmation"_s);
        m_preview = preview;
    } catch (const print::PrintError &error) {
        showError(print::printFailureText(error));
    }
}

} // namespace vantrel
