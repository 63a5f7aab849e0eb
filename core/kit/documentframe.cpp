#include "core/kit/documentframe.h"

#include "button/testbutton.h"
#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/catalogue/masternames.h"
#include "core/kit/entryfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/fieldbinders.h"
#include "core/kit/frmnumberingschem.h"
#include "core/kit/keyboard.h"
#include "core/kit/openedits.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/kit/recordtoolbar.h"
#include "core/entry/messages.h"
#include "core/numbering/numbering.h"
#include "core/pick/documentlists.h"
#include "core/pick/masterpickers.h"
#include "core/session/session.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

constexpr int GridWidthTwips = 10935;
constexpr int GridHeightTwips = 2200;

} // namespace

DocumentEntryFrame::DocumentEntryFrame(const Setup &setup, db::Connection &company, QWidget *parent)
    : QWidget(parent)
    , m_setup(setup)
    , m_settings(entrySettings(session()))
    , m_productListFirst(session().ProPopupType)
    , m_company(company)
{
    setObjectName(setup.formName);
    build();
}

EntrySettings DocumentEntryFrame::companySettings() const
{
    EntrySettings settings = m_settings;
    settings.dates = dateSettings(session());
    return settings;
}

DocumentEntryFrame::~DocumentEntryFrame() = default;

void DocumentEntryFrame::build()
{
    setWhiteBackground(this);
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto *layout = new QVBoxLayout(this);

    m_toolbar = new RecordToolbar(this);
    layout->addWidget(m_toolbar);

    m_entry = new QFrame(this);
    m_entry->setObjectName(u"FrameEntry"_s);
    auto *entryLayout = new QVBoxLayout(m_entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    if (m_setup.tabs) {
        m_headerParent = m_entry;
        m_header = new QGridLayout;
        entryLayout->addLayout(m_header);
    } else {
        auto *panel = new QFrame(m_entry);
        panel->setObjectName(u"FraHeader"_s);
        panel->setFrameShape(QFrame::StyledPanel);
        setWhiteBackground(panel);
        m_headerParent = panel;
        m_header = new QGridLayout(panel);
        entryLayout->addWidget(panel);
    }

    auto *numberLabel = new QLabel(m_setup.numberLabel, m_headerParent);
    m_number = new ui::MaskedBox(m_headerParent);
    m_number->setObjectName(u"TxtVNo"_s);
    m_number->setFixedWidth(px(m_setup.numberTwips));
    m_number->setMaxLength(m_setup.numberLength);
    numberLabel->setBuddy(m_number);
    m_numberButton = makeButton(m_headerParent, u"DumpVno"_s, u"..."_s);
    m_numberButton->setFocusPolicy(Qt::NoFocus);
    m_header->addWidget(numberLabel, 0, 0);
    if (m_setup.tabs) {
        m_header->addWidget(m_number, 0, 1);
        m_header->addWidget(m_numberButton, 0, 2);
    } else {
        m_numberButton->setFixedSize(px(300), ui::twipsToPixelsY(300, this));
        auto *cell = new QHBoxLayout;
        cell->addWidget(m_number);
        cell->addWidget(m_numberButton);
        cell->addStretch();
        m_header->addLayout(cell, 0, 1);
    }

    if (m_setup.tabs)
        buildTabs(entryLayout);
    else
        buildPlainGrid(entryLayout);
    m_rowEditor = new ui::GridRowEditor(m_grid);

    m_remarks = new QLineEdit(m_headerParent);
    m_remarks->setObjectName(u"TxtRemarks"_s);
    m_remarks->setMaxLength(m_setup.remarksLength);
    auto *bottom = new QHBoxLayout;
    if (m_setup.tabs) {
        auto *remarksLabel = new QLabel(u"Remarks"_s, m_entry);
        remarksLabel->setBuddy(m_remarks);
        bottom->addWidget(remarksLabel);
        bottom->addWidget(m_remarks, 1);
    }
    if (m_setup.netAmount) {
        auto *netLabel = new QLabel(u"Net Amt NRs"_s, m_entry);
        m_netAmount = new QLineEdit(m_entry);
        m_netAmount->setObjectName(u"TxtNetAmt"_s);
        m_netAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_netAmount->setReadOnly(true);
        m_netAmount->setFixedWidth(px(1600));
        bottom->addWidget(netLabel);
        bottom->addWidget(m_netAmount);
    }
    entryLayout->addLayout(bottom);
    const OkCancel buttons = makeOkCancel(m_entry);
    m_ok = buttons.ok;
    m_buttonRow = buttons.row;
    m_cancel = buttons.cancel;
    entryLayout->addLayout(buttons.row);
    layout->addWidget(m_entry, 1);
    if (!m_setup.tabs)
        layout->setSizeConstraint(QLayout::SetFixedSize);
    wire();
}

void DocumentEntryFrame::buildTabs(QVBoxLayout *entryLayout)
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    m_tabs = new QTabWidget(m_entry);
    m_tabs->setObjectName(u"SsTab1"_s);
    auto *page = new QWidget;
    setWhiteBackground(page);
    auto *pageLayout = new QVBoxLayout(page);
    auto *frameGrid = new QWidget(page);
    frameGrid->setObjectName(u"FrameGrid"_s);
    auto *frameLayout = new QVBoxLayout(frameGrid);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new ui::Grid(frameGrid);
    m_grid->setObjectName(u"Grid"_s);
    // Its design size at the least; a larger form gives it more lines and columns.
    m_grid->setMinimumSize(px(GridWidthTwips), ui::twipsToPixelsY(GridHeightTwips, this));
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_grid->setFixedBackColour(0xFFFFFF);
    frameLayout->addWidget(m_grid, 1);
    pageLayout->addWidget(frameGrid, 1);
    if (m_setup.itemInfo) {
        m_itemInfo = new QLabel(u"Item Information"_s, page);
        m_itemInfo->setObjectName(u"LblItemInfo"_s);
        pageLayout->addWidget(m_itemInfo);
    }
    m_tabs->addTab(page, u"General Information"_s);
    entryLayout->addWidget(m_tabs, 1);
    m_footer = new QHBoxLayout;
    entryLayout->addLayout(m_footer);
}

void DocumentEntryFrame::buildPlainGrid(QVBoxLayout *entryLayout)
{
    // The kind gives the grid its size.
    m_grid = new ui::Grid(m_entry);
    m_grid->setObjectName(u"Grid"_s);
    m_grid->setFixedBackColour(0xFFFFFF);
    entryLayout->addWidget(m_grid);
    m_footer = new QHBoxLayout;
    entryLayout->addLayout(m_footer);
    if (m_setup.itemInfo) {
        m_itemInfo = new QLabel(m_entry);
        m_itemInfo->setObjectName(u"LblItemInfo"_s);
        m_footer->addWidget(m_itemInfo, 1);
    }
}

void DocumentEntryFrame::wire()
{
    m_keys = FormConventions::install(this);
    m_keys->setOwnsEnter(m_grid);
    // The number's list button opens the list without leaving the box being checked.
    m_keys->setCausesValidation(m_numberButton, false);

    m_modes = new RecordModes(*this, *m_toolbar, *m_keys,
                              { m_setup.stem, m_setup.browseCaption, m_ok, m_cancel, m_setup.applyRights });
    m_modes->addField(m_number);
    m_modes->addField(m_numberButton);
    // The grid stays open in every mode, so that its scroll bars show every line and
    // column of a document being browsed; lines are opened only in NEW and EDIT.
    m_modes->addField(m_remarks);
    m_modes->setFocusField(m_number);
    m_modes->setDeleteFields({ m_number, m_numberButton });
    m_modes->setClear([this] {
        m_unreadable = false;
        m_loadedStamp.clear();
        hideRowEditor();
        clearDocument();
    });
    m_modes->setCancelGuard([this] { return cancelPressed(); });
    m_modes->setShow([this](const db::Rows::Row &row) {
        showDocument(row);
        m_modes->recordShown();
    });
    // What leaving a document asks about is measured from where it was begun or loaded, and
    // takes in the row open in the editors. A save clears the form for the next document,
    // which the kind then proposes a number to: it is begun when OK is done.
    m_modes->setLookUpBox(m_number);
    m_modes->setOpenTyped([this] { return rowEditorTyped(); });
    connect(m_modes, &RecordModes::recordSaved, this, [this] { m_savedNow = true; });
    m_modes->setBrowse(m_company, [this] { return browseQuery(); });

    connect(m_ok, &QAbstractButton::clicked, this, &DocumentEntryFrame::ok);
    // OK taking the focus keeps a row open in the editors: OK commits it before it saves.
    // Cancel puts it away as Esc does. Any other control of the form taking the focus takes
    // the row in first, as Enter on its last cell would.
    m_rowEditor->keepOpenFor(m_ok);
    m_rowEditor->keepOpenFor(m_cancel);
    m_rowEditor->setScope(this);
    m_rowEditor->setTakeIn([this] { return commitOpenRow(); });
    // The row in the editors is the form's open edit: every way out takes it in first.
    addOpenEdit(*this, this, [this] { return !inEntry() || commitOpenRow(); });
    connect(m_grid, &ui::Grid::returnPressed, this, [this] { showRowEditor(); });
    // A character typed on a line's cell opens the line there, as Enter would open it, and
    // the character goes into the cell's editor. A cell that is shown but not typed into
    // (the batch, the unit) takes no key: typing there opens nothing elsewhere.
    m_rowEditor->setOpenOnTyping([this](int column) {
        if (!inEntry() || m_grid->row() < 1)
            return false;
        QLineEdit *box = editor(column);
        if (m_grid->model().isColumnHidden(column))
            box = nullptr;
        else if (!box || !box->isEnabled())
            return false;
        showRowEditor(box);
        return true;
    });
    // A pick in a line's cell moves on as Enter does: the next key typed (the amount) is
    // the next cell's, not a new search in the list.
    connect(m_keys, &FormConventions::picked, this, [this](QWidget *field) {
        auto *box = qobject_cast<QLineEdit *>(field);
        if (m_rowEditor->isShown() && box && isLineEditor(box))
            editorEnterPressed(box);
    });
    // A double click on a line's cell (below the headings and right of the line numbers)
    // edits that cell; the product's where the cell has no editor.
    connect(m_grid, &ui::Grid::cellDoubleClicked, this, [this](int row, int col) {
        if (row < 1 || col < 1 || !m_lineRules.doubleClickOpensRow)
            return;
        QLineEdit *box = editor(col);
        showRowEditor(box && box->isEnabled() ? box : nullptr);
    });
    connect(m_rowEditor, &ui::GridRowEditor::enterPressed, this, &DocumentEntryFrame::editorEnterPressed);
    m_grid->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && isLineEditor(now))
            figuresSeen();
    });
}

void DocumentEntryFrame::figuresSeen()
{
    m_seenFigures = shownFigures();
    m_seenMessages = messagesShown();
}

void DocumentEntryFrame::resetNumberBox()
{
    m_number->setEditMask(ui::Mask());
    // Taking a mask away leaves the box as long as the mask was: the column's length again.
    m_number->setMaxLength(m_setup.numberLength);
}

// ---- Helpers of the kinds ----

QLineEdit *DocumentEntryFrame::textBox(QWidget *parent, const QString &name, int twips, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    if (twips > 0)
        box->setFixedWidth(ui::twipsToPixelsX(twips, this));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    m_entryFields << box;
    return box;
}

ui::MaskedBox *DocumentEntryFrame::dateBox(QWidget *parent, const QString &name)
{
    auto *box = new ui::MaskedBox(parent);
    box->setObjectName(name);
    box->setEditMask(u"99/99/9999"_s);
    box->setFixedWidth(ui::twipsToPixelsX(1200, this));
    m_entryFields << box;
    return box;
}

QAbstractButton *DocumentEntryFrame::listButton(const QString &name)
{
    QAbstractButton *b = makeButton(headerParent(), name, u"..."_s);
    b->setFocusPolicy(Qt::NoFocus);
    m_entryFields << b;
    return b;
}

QHBoxLayout *DocumentEntryFrame::HeaderRows::row(int index)
{
    while (m_rows.size() <= index) {
        auto *line = new QHBoxLayout;
        if (m_rows.isEmpty())
            m_frame.header()->addLayout(line, 0, 3);
        else
            m_frame.header()->addLayout(line, int(m_rows.size()), 0, 1, 4);
        m_rows << line;
    }
    return m_rows.at(index);
}

void DocumentEntryFrame::HeaderRows::add(int index, const QString &label, QWidget *field, QWidget *button)
{
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label, m_frame.headerParent());
        caption->setBuddy(field);
        row(index)->addWidget(caption);
    }
    row(index)->addWidget(field);
    if (button)
        row(index)->addWidget(button);
}

void DocumentEntryFrame::HeaderRows::finish()
{
    for (QHBoxLayout *line : std::as_const(m_rows))
        line->addStretch();
}

void DocumentEntryFrame::chainHeaderTabOrder()
{
    QWidget *previous = m_number;
    for (QWidget *field : std::as_const(m_entryFields)) {
        if (field->focusPolicy() == Qt::NoFocus)
            continue;
        setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, m_grid);
}

bool DocumentEntryFrame::checkNumberBox(const QString &blankMessage,
                                        const std::function<bool(const QString &number)> &lookUp)
{
    if (!m_number->isEnabled() || mode() == RecordMode::Browse)
        return true;
    // The number is taken as a key is: without the blanks after it, the one text the look-up
    // reads and the save stores. A refused number keeps the text typed.
    const QString typed = m_number->text();
    const QString number = masters::typedName(typed);
    if (number.trimmed().isEmpty())
        return refuse(m_number, blankMessage);
    try {
        m_lookUpKept = false;
        const bool found = lookUp(number);
        // A document shown has put its own number in the box.
        if (found && m_number->text() == typed && typed != number)
            m_number->setText(number);
        // The document looked up is shown: it is loaded.
        if (found && mode() != RecordMode::New && !std::exchange(m_lookUpKept, false))
            m_modes->recordShown();
        return found;
    } catch (const db::Error &e) {
        loadFailed(e.serverText());
        return refuse(m_number, QString());
    }
}

bool DocumentEntryFrame::mayShowLookedUp()
{
    m_lookUpKept = !m_modes->mayShowLookedUp();
    return !m_lookUpKept;
}

ui::MaskedBox *DocumentEntryFrame::classBox(HeaderRows &rows, int index, QAbstractButton *&button)
{
    auto *box = new ui::MaskedBox(headerParent());
    box->setObjectName(u"TxtClass"_s);
    box->setFixedWidth(ui::twipsToPixelsX(1400, this));
    m_entryFields << box;
    button = listButton(u"DumpClass"_s);
    rows.add(index, u"Class"_s, box, button);
    bindClassField(*this, box, button, u"FrmClass"_s);
    return box;
}

void DocumentEntryFrame::setNumberList(const QString &documentKind)
{
    m_keys->setListField(
        m_number,
        [this, documentKind](int searchKey) {
            WindowPickerUi ui(this);
            try {
                const bool adDates = companySettings().dates.adDates;
                const pick::Picked picked
                    = pick::ShowDocumentList(ui, m_company, pick::Single, documentKind, adDates, {}, searchKey);
                if (!picked.first().isEmpty() && mode() != RecordMode::New)
                    m_number->setText(picked.first());
            } catch (const db::Error &e) {
                showError(e.serverText());
            }
            if (m_number->isEnabled())
                m_number->setFocus(Qt::OtherFocusReason);
        },
        m_numberButton);
    // A number is typed into the box (an opening balance has no scheme): only F1 and the
    // "..." button open the list.
    m_keys->setPopUpTyping(m_number, [] { return false; });
}

void DocumentEntryFrame::setRemarksList()
{
    m_keys->setListField(m_remarks, [this](int searchKey) {
        WindowPickerUi ui(this);
        try {
            pick::MasterPick p;
            p.searchKey = searchKey;
            takePick(m_remarks, pick::pickMaster(ui, m_company, pick::Master::Narration, p).first());
        } catch (const db::Error &e) {
            showError(e.serverText());
        }
    });
    // Remarks are typed (on a return they are the reason the tax authority is told): only
    // F1 opens the narrations.
    m_keys->setPopUpTyping(m_remarks, [] { return false; });
}

DocumentEntryFrame::NumberProposal
DocumentEntryFrame::proposeDocumentNumber(const QString &module, QString &schemeName, const QDate &day)
{
    m_number->setEnabled(true);
    try {
        const DocumentNumber n = GenerateDocumentNo(
            m_company, module, schemeName,
            [this](const QList<NumberingScheme> &schemes, const QString &title) {
                return chooseNumberingScheme(schemes, title, this);
            },
            day);
        schemeName = n.schemeName;
        if (!n.schemeApplied) {
            SelectAllText(m_number);
            return NumberProposal::NoScheme;
        }
        m_number->setEditMask(ui::Mask::numbering(n.mask.prefix, n.mask.places, n.mask.place, n.mask.suffix));
        if (n.mask.isNone())
            resetNumberBox();
        m_number->setText(n.number);
        m_number->setEnabled(n.boxEnabled);
        if (!n.message.isEmpty())
            showInformation(n.message);
        return n.boxEnabled ? NumberProposal::Open : NumberProposal::Automatic;
    } catch (const db::Error &e) {
        showError(e.serverText());
        return NumberProposal::Failed;
    }
}

bool DocumentEntryFrame::refuse(QWidget *field, const QString &message, bool selectText)
{
    if (!message.isEmpty())
        showInformation(message);
    if (field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
    if (selectText)
        SelectAllText(field);
    return false;
}

QDate DocumentEntryFrame::dateOf(const QString &text, QString *miti) const
{
    // Read as the date check reads it, so that a date the box took is the date kept.
    const QDate day = EntryDateOf(text);
    if (miti)
        *miti = KeptMiti(localConnection(), day, text, companySettings().dates.adDates);
    return day;
}

QString DocumentEntryFrame::shownDate(const QDate &date) const
{
    return ShownEntryDate(date);
}

QString DocumentEntryFrame::shownDate(const QDate &date, const QString &miti) const
{
    return ShownDate(date, miti, companySettings().dates.adDates);
}

bool DocumentEntryFrame::checkEntryDate(ui::MaskedBox *box, bool mayBeEmpty)
{
    if (mayBeEmpty && box->fill() == ui::Mask::Fill::Blank)
        return true;
    const EntryDateCheck check = ValidateEntryDate(localConnection(), box->text());
    return check.accepted || refuse(box, check.message);
}

bool DocumentEntryFrame::inEntry() const
{
    return mode() == RecordMode::New || mode() == RecordMode::Edit;
}

// ---- The grid ----

void DocumentEntryFrame::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    m_editors.clear();
    for (qsizetype col = 0; col < columns.size(); ++col) {
        const Column &c = columns.at(col);
        QLineEdit *box = nullptr;
        if (!c.editor.isEmpty()) {
            box = c.masked ? new ui::MaskedBox : new QLineEdit;
            box->setObjectName(c.editor);
            if (c.rightAligned)
                box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_rowEditor->addEditor(int(col), box, !c.shownOnly);
            m_keys->setOwnsEnter(box);
            // The row Enter added after the last line, left as it came: its checks would keep
            // the user in it ("Product Description Cannot Left Balnk.") on the way to OK.
            m_keys->setLeavesFreely(box, [this](QWidget *target) {
                return !isLineEditor(target) && editsUntouchedBlankRow();
            });
        }
        m_editors << box;
    }
    m_particularsTwips = columns.size() > 1 ? columns.at(1).twips : 0;
    // The tab order: the header as the kind built it, the grid and its editors, then the
    // remarks, the net amount, OK and Cancel.
    QWidget *previous = m_grid;
    for (const auto &box : std::as_const(m_editors)) {
        if (box) {
            setTabOrder(previous, box);
            previous = box;
        }
    }
    if (m_setup.tabs) {
        setTabOrder(previous, m_remarks);
        previous = m_remarks;
    }
    if (m_netAmount) {
        setTabOrder(previous, m_netAmount);
        previous = m_netAmount;
    }
    setTabOrder(previous, m_ok);
    setTabOrder(m_ok, m_cancel);
    layoutItemGrid();
}

QLineEdit *DocumentEntryFrame::editor(int column) const
{
    return column >= 0 && column < m_editors.size() ? m_editors.at(column).data() : nullptr;
}

void DocumentEntryFrame::setColumnTwips(int column, int twips)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].twips = twips;
    if (column == 1)
        m_particularsTwips = twips;
}

void DocumentEntryFrame::layoutItemGrid()
{
    hideRowEditor();
    ui::GridModel &model = m_grid->model();
    model.clear();
    model.setCols(int(m_columns.size()));
    model.setRows(2);
    model.setFixedRows(1);
    model.setFixedCols(1);
    for (int col = 0; col < m_columns.size(); ++col) {
        const Column &c = m_columns.at(col);
        model.setText(0, col, c.heading);
        // A column without a width of its own takes the default, widened to its heading.
        model.setColWidth(col, c.twips);
        model.setColAlignment(col, c.rightAligned ? ui::CellAlignment::RightCentre : ui::CellAlignment::LeftCentre);
        model.setFixedAlignment(col, ui::CellAlignment::CentreCentre);
    }
    model.setText(1, 0, u"1"_s);
    applyParticularsWidth();
    if (m_columns.size() > 1)
        m_grid->setCurrentCell(1, 1);
    rowsChanged();
}

int DocumentEntryFrame::lastRow() const
{
    return m_grid->model().rows() - 1;
}

QString DocumentEntryFrame::cell(int row, int column) const
{
    return m_grid->model().text(row, column);
}

void DocumentEntryFrame::setCell(int row, int column, const QString &text)
{
    m_grid->model().setText(row, column, text);
}

int DocumentEntryFrame::appendRow()
{
    ui::GridModel &model = m_grid->model();
    const int row = model.rows();
    model.setRows(row + 1);
    model.setText(row, 0, QString::number(row));
    applyParticularsWidth();
    return row;
}

void DocumentEntryFrame::applyParticularsWidth()
{
    narrowParticularsFrom(m_lineRules.scrollRowsAdding);
}

void DocumentEntryFrame::narrowParticularsFrom(int rows)
{
    if (m_columns.size() < 2)
        return;
    ui::GridModel &model = m_grid->model();
    model.setColWidth(1, model.rows() >= rows ? m_particularsTwips - m_lineRules.scrollBarTwips : m_particularsTwips);
}

void DocumentEntryFrame::showRowEditor(QLineEdit *focus)
{
    if (!inEntry() || m_grid->row() < 1)
        return;
    // The row open already keeps what was typed into it: only the focus moves.
    if (m_rowEditor->isShown() && m_rowEditor->row() == m_grid->row()) {
        QLineEdit *box = focus ? focus : editor(1);
        if (box && box->isEnabled() && box->isVisible()) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
        return;
    }
    if (!m_rowEditor->leave())
        return;
    m_grid->setEditing(true);
    m_rowEditor->show(focus ? focus : editor(1));
    rowShown(m_rowEditor->row());
    m_shownTexts.clear();
    for (const auto &box : std::as_const(m_editors))
        m_shownTexts << (box ? box->text() : QString());
}

bool DocumentEntryFrame::isLineEditor(const QWidget *widget) const
{
    for (const auto &box : m_editors) {
        if (box && box == widget)
            return true;
    }
    return false;
}

bool DocumentEntryFrame::editsUntouchedBlankRow() const
{
    if (!m_rowEditor->isShown() || !cell(m_rowEditor->row(), 1).isEmpty())
        return false;
    for (qsizetype i = 0; i < m_editors.size(); ++i) {
        const QPointer<QLineEdit> &box = m_editors.at(i);
        if ((box ? box->text() : QString()) != m_shownTexts.value(i))
            return false;
    }
    return true;
}

bool DocumentEntryFrame::cancelPressed()
{
    // Cancel (Esc) closes the innermost thing first: the line's editors, wherever the focus
    // is; the row stays as it was written, and the mode stays.
    if (m_rowEditor->isShown()) {
        const int row = m_rowEditor->row();
        hideRowEditor();
        rowAbandoned(row);
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Leaving a document typed or filled is the record modes' question.
    return false;
}

void DocumentEntryFrame::hideRowEditor()
{
    m_rowEditor->hide();
    m_grid->setEditing(false);
}

void DocumentEntryFrame::editorEnterPressed(QLineEdit *box)
{
    if (box == rowEndEditor()) {
        endRow();
        return;
    }
    if (box == editor(1)) {
        // Enter on an empty product ends the entry once the grid holds a line.
        if (editorEnter(box))
            return;
        if (box->text().isEmpty() && !cell(1, 1).isEmpty()) {
            hideRowEditor();
            if (m_lineRules.okAfterLastRow)
                m_ok->setFocus(Qt::OtherFocusReason);
            else
                m_grid->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (editorEnter(box)) {
        return;
    }
    // The move is made from the editor itself: a dialog the kind opened on this Enter (the
    // batch) may have closed an instant ago, and the window may not have the focus back yet.
    m_keys->moveOn(box);
}

void DocumentEntryFrame::endRow()
{
    if (!m_rowEditor->isShown())
        return;
    const int row = m_rowEditor->row();
    if (!finishRow(row))
        return;
    if (row == lastRow())
        appendRow();
    m_rowEditor->commit();
    rowWritten(row);
    hideRowEditor();
    m_grid->setCurrentCell(row + 1, 1);
    showRowEditor();
}

bool DocumentEntryFrame::commitOpenRow()
{
    if (!m_rowEditor->isShown())
        return true;
    const int row = m_rowEditor->row();
    // Editors with no product are the empty row after the last line: put away, as Enter
    // on an empty product does.
    if (!editor(1) || editor(1)->text().trimmed().isEmpty()) {
        hideRowEditor();
        rowAbandoned(row);
        return true;
    }
    // The editor last in the focus meets its check as if left for OK (a click on OK may
    // have run it already, as the press came).
    if (QLineEdit *last = m_rowEditor->lastFocused(); last && !m_keys->mayLeaveField(last, m_ok))
        return false;
    // A check that put the editors away leaves the row as it stood: nothing is saved over it.
    if (!m_rowEditor->isShown())
        return false;
    if (!finishRow(row)) {
        // The kind's refusal may have put the focus in the cell it refused; else the row is
        // taken up again at its first editor.
        QWidget *focus = window()->focusWidget();
        if (!(focus && focus->isVisible() && isLineEditor(focus))) {
            if (QLineEdit *first = editor(1))
                first->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    if (row == lastRow())
        appendRow();
    m_rowEditor->commit();
    rowWritten(row);
    hideRowEditor();
    return true;
}

bool DocumentEntryFrame::leavesEmptyRow(const QLineEdit *box) const
{
    if (!m_rowEditor->isShown() || box != editor(1) || cell(1, 1).isEmpty())
        return false;
    for (const auto &e : m_editors) {
        if (e && !e->text().trimmed().isEmpty())
            return false;
    }
    QWidget *target = m_keys->leavingFor();
    if (!target || target == m_grid)
        return false;
    auto *targetBox = qobject_cast<QLineEdit *>(target);
    return !targetBox || !m_editors.contains(QPointer<QLineEdit>(targetBox));
}

void DocumentEntryFrame::removeCurrentRow()
{
    const int row = m_grid->row();
    if (row < 1)
        return;
    // Delete on another row than the open one removes that row only: the open row is
    // taken in first, or the Delete waits for it.
    if (m_rowEditor->isShown() && m_rowEditor->row() != row && !m_rowEditor->leave())
        return;
    hideRowEditor();
    rowRemoving(row);
    ui::GridModel &model = m_grid->model();
    if (model.rows() < 3) {
        layoutItemGrid();
    } else {
        model.removeItem(row);
        narrowParticularsFrom(m_lineRules.scrollRowsDeleting);
        for (int r = 1; r < model.rows(); ++r)
            model.setText(r, 0, QString::number(r));
        m_grid->setCurrentCell(std::min(row, model.rows() - 1), std::max(1, m_grid->col()));
    }
    m_grid->setFocus(Qt::OtherFocusReason);
    rowsChanged();
}

bool DocumentEntryFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && inEntry()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        removeCurrentRow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- OK and loading ----

void DocumentEntryFrame::ok()
{
    if (mode() == RecordMode::Browse)
        return;
    if (m_unreadable) {
        showInformation(u"The document could not be read in full. Show it again before saving."_s);
        return;
    }
    if (!m_modes->mayWriteShown())
        return;
    // The empty row Enter opened after the last line, nothing typed into it, is no line.
    if (editsUntouchedBlankRow())
        hideRowEditor();
    const bool rowOpen = m_rowEditor->isShown();
    if (!settleOpenEdits(*this))
        return;
    // The row taken in changed the totals while the user looked at the old ones (no message
    // stood over the form meanwhile): they are shown first, and the next OK saves them.
    if (rowOpen && messagesShown() == m_seenMessages && shownFigures() != m_seenFigures) {
        showInformation(u"The totals were worked out again with the line just taken in. Check them, then "
                        "click Ok to save."_s);
        m_ok->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_savedNow = false;
    acceptDocument();
    if (std::exchange(m_savedNow, false))
        m_modes->recordShown();
}

void DocumentEntryFrame::loadFailed(const QString &error)
{
    m_unreadable = true;
    showError(error);
}

bool DocumentEntryFrame::rowEditorTyped() const
{
    if (!m_rowEditor->isShown())
        return false;
    for (qsizetype i = 0; i < m_editors.size(); ++i) {
        const QPointer<QLineEdit> &box = m_editors.at(i);
        if ((box ? box->text() : QString()) != m_shownTexts.value(i))
            return true;
    }
    return false;
}

} // namespace vantrel
