#include "masters/forms/masterentryform.h"
#include "core/kit/keyboard.h"

#include "button/testbutton.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/frminputbox.h"
#include "core/kit/modal.h"
#include "core/kit/openedits.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/kit/recordmodes.h"
#include "core/kit/recordtoolbar.h"
#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
#include "core/entry/messages.h"
#include "core/catalogue/shortcodes.h"
#include "core/schema/widths.h"
#include "core/session/session.h"
#include "masters/forms/childgrid.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace vantrel {

using masters::FieldKind;
using masters::KeyKind;
using masters::Mode;

namespace {

// A box wide enough for what it takes, in twips.
int boxWidth(int maxLength)
{
    return std::clamp(maxLength * 80 + 300, 1000, 4000);
}

} // namespace

namespace masterentryform {

// Lays boxes out in a grid: labels in column 0; a box alone on its line spans columns 1 to
// 3, a box with another beside it keeps to column 1 and the other takes columns 2 and 3.
// A box beside the one before it without a label of its own shares its cell (the labels of
// a relation line, a second check box).
class BoxGrid
{
public:
    BoxGrid(QGridLayout *grid, QWidget *owner)
        : m_grid(grid)
    {
        m_grid->setHorizontalSpacing(ui::twipsToPixelsX(120, owner));
        m_grid->setVerticalSpacing(ui::twipsToPixelsY(60, owner));
        m_spacing = ui::twipsToPixelsX(60, owner);
    }

    void add(QWidget *box, const QString &label, bool beside, bool alone, QWidget *button = nullptr)
    {
        if (beside && label.isEmpty() && m_cell) {
            m_cell->insertWidget(m_cell->count() - 1, box);
            if (button)
                m_cell->insertWidget(m_cell->count() - 1, button);
            return;
        }
        if (!beside)
            ++m_row;
        const int column = beside ? 2 : 0;
        if (!label.isEmpty()) {
            auto *caption = new QLabel(label, box->parentWidget());
            caption->setBuddy(box);
            m_grid->addWidget(caption, m_row, column);
        }
        auto *cell = new QHBoxLayout;
        cell->setSpacing(m_spacing);
        cell->addWidget(box);
        if (button)
            cell->addWidget(button);
        cell->addStretch();
        m_grid->addLayout(cell, m_row, column + 1, 1, alone ? 3 : 1);
        m_cell = cell;
    }

private:
    QGridLayout *m_grid;
    QHBoxLayout *m_cell = nullptr;
    int m_row = -1;
    int m_spacing = 0;
};

} // namespace masterentryform

using masterentryform::BoxGrid;

// Where boxes go: the frame above the pages or a tab page, each with its captioned frames
// in the order of first use. A page holds its sections in two columns (the first on the
// left, the others on the right) above what takes the page's whole width (a grid).
class MasterEntryForm::Sections
{
public:
    struct Section
    {
        QWidget *parent;
        BoxGrid *grid;
    };

    Sections(MasterEntryForm &form, QFrame *frame, QVBoxLayout *frameLayout, QGridLayout *frameGrid)
        : m_form(form)
        , m_frame(frame)
        , m_frameLayout(frameLayout)
    {
        m_grids.push_back(std::make_unique<BoxGrid>(frameGrid, &form));
        m_sections.insert(QString(QChar(u'\n')), { frame, m_grids.back().get() });
    }

    // The layout of a page, made with the pages on first use; the frame's for no page.
    QVBoxLayout *pageLayout(const QString &page)
    {
        if (page.isEmpty())
            return m_frameLayout;
        QTabWidget *&pages = m_form.m_pages;
        if (!pages) {
            pages = new QTabWidget(m_frame);
            pages->setObjectName(m_form.m_master.pagesControl.isEmpty() ? QStringLiteral("TabPages")
                                                                        : QString(m_form.m_master.pagesControl));
            m_frameLayout->addWidget(pages);
        }
        if (!m_pageLayouts.contains(page)) {
            auto *widget = new QWidget(pages);
            widget->setObjectName(QStringLiteral("FrameTab%1").arg(pages->count() + 1));
            setWhiteBackground(widget);
            pages->addTab(widget, page);
            auto *outer = new QVBoxLayout(widget);
            auto *columns = new QHBoxLayout;
            auto *left = new QVBoxLayout;
            auto *right = new QVBoxLayout;
            columns->addLayout(left);
            columns->addLayout(right);
            outer->addLayout(columns);
            m_pageLayouts.insert(page, outer);
            m_pageColumns.insert(page, { outer, left, right });
        }
        return m_pageLayouts.value(page);
    }

    // The section of a page under a frame's title (none: the page itself).
    Section section(const QString &page, const QString &title)
    {
        const QString key = page + QChar(u'\n') + title;
        if (m_sections.contains(key))
            return m_sections.value(key);
        QVBoxLayout *layout = sectionLayout(page);
        QWidget *parent = pageLayout(page)->parentWidget();
        auto *grid = new QGridLayout;
        if (title.isEmpty()) {
            layout->addLayout(grid);
        } else {
            auto *box = new QGroupBox(title, parent);
            setWhiteBackground(box);
            box->setLayout(grid);
            layout->addWidget(box);
            parent = box;
        }
        m_grids.push_back(std::make_unique<BoxGrid>(grid, &m_form));
        m_sections.insert(key, { parent, m_grids.back().get() });
        return m_sections.value(key);
    }

    // The pages' columns keep their boxes at the top.
    void finish()
    {
        for (const Page &columns : std::as_const(m_pageColumns)) {
            columns.left->addStretch();
            columns.right->addStretch();
            columns.outer->addStretch();
        }
    }

private:
    struct Page
    {
        QVBoxLayout *outer;
        QVBoxLayout *left;
        QVBoxLayout *right;
        int sections = 0;
    };

    // Where the next section of a page goes.
    QVBoxLayout *sectionLayout(const QString &page)
    {
        QVBoxLayout *outer = pageLayout(page);
        if (page.isEmpty())
            return outer;
        Page &columns = m_pageColumns[page];
        return columns.sections++ == 0 ? columns.left : columns.right;
    }

    MasterEntryForm &m_form;
    QFrame *m_frame;
    QVBoxLayout *m_frameLayout;
    std::vector<std::unique_ptr<BoxGrid>> m_grids;
    QHash<QString, Section> m_sections;
    QHash<QString, QVBoxLayout *> m_pageLayouts;
    QHash<QString, Page> m_pageColumns;
};

MasterEntryForm::MasterEntryForm(const masters::Master &master, db::Connection &company, QWidget *parent)
    : QWidget(parent)
    , m_master(master)
    , m_company(company)
    , m_formats(figureFormats(session()))
{
    setObjectName(QString(master.form));
    build();
    initializeForm();
}

MasterEntryForm::~MasterEntryForm() = default;

masters::Mode MasterEntryForm::mode() const
{
    return m_modes->mode();
}

QString MasterEntryForm::tag() const
{
    return m_modes->tag();
}

int MasterEntryForm::textLength(const masters::Field &field) const
{
    // A text written as typed takes no more than its column holds, whatever the master
    // describes (the layout is the one word on widths); a look-up's box holds a name, not
    // the code its column keeps.
    int length = field.maxLength;
    if (field.kind == FieldKind::Text && field.stored) {
        const int width = columnWidth(QString(m_master.table), QString(field.column));
        if (width > 0 && (length <= 0 || length > width))
            length = width;
    }
    return length;
}

QWidget *MasterEntryForm::makeField(qsizetype index, QWidget *parent, QAbstractButton **button)
{
    const masters::Field &field = m_master.fields.at(index);
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    *button = nullptr;
    QWidget *widget = nullptr;
    switch (field.kind) {
    case FieldKind::Choice: {
        auto *list = new QComboBox(parent);
        QList<masters::Choice> choices = field.choices;
        if (field.choicesFrom)
            choices = field.choicesFrom(m_company);
        for (const masters::Choice &choice : std::as_const(choices))
            list->addItem(choice.shown);
        m_choices[index] = choices;
        widget = list;
        break;
    }
    case FieldKind::Check: {
        auto *check = new QCheckBox(field.label, parent);
        setWhiteBackground(check);
        widget = check;
        break;
    }
    case FieldKind::Label: {
        auto *label = new QLabel(parent);
        label->setMinimumWidth(px(900));
        widget = label;
        break;
    }
    case FieldKind::Text:
    case FieldKind::Lookup:
    case FieldKind::Amount:
    case FieldKind::Quantity:
    case FieldKind::Number: {
        auto *box = new QLineEdit(parent);
        box->setFixedWidth(px(boxWidth(field.maxLength)));
        if (field.rightAligned || field.kind == FieldKind::Amount || field.kind == FieldKind::Number)
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (field.kind == FieldKind::Number) {
            box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(field.maxLength)), box));
        } else if (field.kind == FieldKind::Amount || field.kind == FieldKind::Quantity) {
            // Typed: digits and one point, up to the box's length; the amount format's text
            // written on leaving may be longer.
            box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("(?=.{0,%1}$)[0-9]*\\.?[0-9]*").arg(field.maxLength)), box));
        } else {
            box->setMaxLength(textLength(field));
        }
        if (field.kind == FieldKind::Lookup && field.lookup && !field.lookup->button.isEmpty()) {
            *button = makeButton(parent, QString(field.lookup->button), QStringLiteral("..."));
            (*button)->setFixedSize(px(300), py(300));
        }
        widget = box;
        break;
    }
    }
    widget->setObjectName(QString(field.control));
    return widget;
}

void MasterEntryForm::build()
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    m_toolbar = new RecordToolbar(this);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    setWhiteBackground(frame);
    auto *frameLayout = new QVBoxLayout(frame);
    auto *frameGrid = new QGridLayout;
    frameLayout->addLayout(frameGrid);
    Sections sections(*this, frame, frameLayout, frameGrid);
    buildKeyBoxes(sections);
    buildFurtherFields(sections);

    m_ok = makeButton(this, QStringLiteral("Cmdok"), QStringLiteral("&Ok"));
    m_cancel = makeButton(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    for (QAbstractButton *button : { m_ok, m_cancel })
        button->setFixedSize(px(975), py(450));

    m_keys = FormConventions::install(this);
    if (m_master.grid) {
        QVBoxLayout *layout = sections.pageLayout(m_master.grid->page);
        m_childGrid = new ChildGridBox(*m_master.grid, *m_keys, layout->parentWidget(), m_ok, m_formats);
        int width = 0;
        for (const masters::GridColumn &column : m_master.grid->columns)
            width += column.width;
        m_childGrid->grid()->setFixedSize(px(width + 400), py(1800));
        layout->addWidget(m_childGrid->grid());
        // A rate left open in the child grid's editor is taken as the screen shows it.
        addOpenEdit(*this, m_childGrid, [this] {
            return (mode() != Mode::New && mode() != Mode::Edit) || m_childGrid->commitOpenRow();
        });
    }
    sections.finish();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(m_toolbar);
    outer->addWidget(frame);
    outer->addLayout(buttons);

    setFieldTabOrder();
    if (m_pages)
        connect(m_pages, &QTabWidget::currentChanged, this, &MasterEntryForm::pageChanged);
    connect(m_ok, &QAbstractButton::clicked, this, &MasterEntryForm::ok);
    setUpModes();
    setUpFieldKeys();
}

void MasterEntryForm::buildKeyBoxes(Sections &sections)
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    const Sections::Section keys = sections.section(m_master.keyPage, m_master.keyFrame);
    const auto addBox = [&](const QString &objectName, const QString &label, int maxLength, QWidget *button) {
        auto *box = new QLineEdit(keys.parent);
        box->setObjectName(objectName);
        box->setMaxLength(maxLength);
        box->setFixedWidth(px(boxWidth(maxLength)));
        keys.grid->add(box, label, false, true, button);
        return box;
    };

    // A field that narrows the key comes before it (a class's segment).
    m_fields.resize(m_master.fields.size());
    m_fieldButtons.resize(m_master.fields.size());
    m_choices.resize(m_master.fields.size());
    for (qsizetype i = 0; i < m_master.fields.size(); ++i) {
        if (!m_master.fields.at(i).scopesKey)
            continue;
        QAbstractButton *none = nullptr;
        m_scope = makeField(i, keys.parent, &none);
        m_fields[i] = m_scope;
        keys.grid->add(m_scope, m_master.fields.at(i).label, false, true);
    }

    // The box records are found by comes first, with its list button.
    m_dump = makeButton(keys.parent, QStringLiteral("DumpDesc"), QStringLiteral("..."));
    m_dump->setFixedSize(px(300), py(300));
    const bool typedCode = m_master.key == KeyKind::TypedCode;
    if (typedCode) {
        m_shortName = addBox(QStringLiteral("TxtStName"), QStringLiteral("Code"), m_master.codeLength, m_dump);
        m_name = m_shortName;
    }
    m_desc = addBox(QStringLiteral("TxtDesc"), QStringLiteral("Description"), m_master.descriptionLength,
                    typedCode ? nullptr : m_dump);
    if (!typedCode)
        m_name = m_desc;
    if (m_master.key == KeyKind::ShortName)
        m_shortName = addBox(QStringLiteral("TxtStName"), QStringLiteral("Short Name"), m_master.codeLength, nullptr);
}

// Further fields: on the frame, or on the tab page and in the frame the master puts them.
void MasterEntryForm::buildFurtherFields(Sections &sections)
{
    for (qsizetype i = 0; i < m_master.fields.size(); ++i) {
        const masters::Field &field = m_master.fields.at(i);
        if (field.scopesKey)
            continue;
        const Sections::Section target = sections.section(field.page, field.frame);
        QAbstractButton *button = nullptr;
        QWidget *widget = makeField(i, target.parent, &button);
        const bool alone = i + 1 == m_master.fields.size() || !m_master.fields.at(i + 1).besidePrevious;
        const bool captioned = field.kind != FieldKind::Check && field.kind != FieldKind::Label;
        target.grid->add(widget, captioned ? field.label : QString(), field.besidePrevious, alone, button);
        m_fields[i] = widget;
        m_fieldButtons[i] = button;
    }
}

void MasterEntryForm::setFieldTabOrder()
{
    // Tab order: the toolbar, the boxes in the order built (the grid after the last box of
    // its page), OK, Cancel.
    QList<QWidget *> order;
    for (QWidget *button : m_toolbar->buttons())
        order << button;
    if (m_scope)
        order << m_scope;
    order << m_name;
    if (m_name == m_shortName)
        order << m_desc;
    else if (m_shortName)
        order << m_shortName;
    qsizetype gridAfter = -1;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_master.fields.at(i).kind == FieldKind::Label || m_fields.at(i) == m_scope)
            continue;
        order << m_fields.at(i);
        if (m_childGrid && m_master.fields.at(i).page == m_master.grid->page)
            gridAfter = order.size();
    }
    if (m_childGrid)
        order.insert(gridAfter < 0 ? order.size() : gridAfter, m_childGrid->grid());
    order << m_ok << m_cancel;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    m_tabOrder = order;
}

void MasterEntryForm::setUpModes()
{
    RecordModes::Setup setup { m_master.name, m_master.caption(), m_ok, m_cancel, false };
    setup.clearAfterNewMode = m_master.newKeepsShown;
    m_modes = new RecordModes(*this, *m_toolbar, *m_keys, setup);
    QList<QWidget *> fields { m_desc, m_dump };
    if (m_shortName)
        fields << m_shortName;
    if (m_childGrid)
        fields << m_childGrid->grid();
    QList<QWidget *> closed;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_master.fields.at(i).kind == FieldKind::Label)
            continue;
        const bool opens = m_master.fields.at(i).opensWithFields;
        (opens ? fields : closed) << m_fields.at(i);
        if (m_fieldButtons.at(i))
            (opens ? fields : closed) << m_fieldButtons.at(i);
    }
    m_modes->setFields(fields);
    m_modes->setClosedByEditMode(closed);
    m_modes->setFocusField(m_scope ? m_scope : m_name);
    if (m_scope)
        m_modes->setDeleteFields({ m_scope, m_name, m_dump });
    else
        m_modes->setDeleteFields({ m_name, m_dump });
    m_modes->setClear([this] { clearFields(); });
    m_modes->setShow([this](const db::Rows::Row &row) { showRecord(row); });
    m_modes->setBrowse(m_company, [this] { return m_master.browseQuery(); });
    connect(m_modes, &RecordModes::modeChanged, this, [this](Mode mode) {
        // A new record's child rows start from their defaults.
        if (mode == Mode::New)
            fillGrid();
        if (mode != Mode::Browse)
            showFirstPage();
        if (mode == Mode::New || mode == Mode::Edit)
            applyOpenRule({});
    });
    // Cancel first leaves a child row open in its editor; a record typed since it was begun
    // or shown is then the record modes' question, measured without the box a record is
    // looked up by in EDIT (and the field narrowing it) and with the figure open in the child
    // grid.
    m_modes->setCancelGuard([this] { return m_childGrid && m_childGrid->leaveRow(); });
    if (m_scope)
        m_modes->setLookUpBoxes({ m_scope, m_name });
    else
        m_modes->setLookUpBox(m_name);
    // A description renamed through the input box is typed work, though its box is the one
    // the record is looked up by.
    m_modes->setOpenTyped([this] { return m_renamed || childRowTyped(); });
}

bool MasterEntryForm::childRowTyped() const
{
    if (!m_childGrid || !m_childGrid->isEditing())
        return false;
    const ui::Grid &grid = *m_childGrid->grid();
    return m_childGrid->editor()->text() != grid.model().text(grid.row(), m_master.grid->editableColumn);
}

void MasterEntryForm::setUpFieldKeys()
{
    m_keys->setListField(
        m_name, [this](int searchKey) { openList(searchKey); }, m_dump);
    // Typing opens the list only where a record is looked for: in NEW it would copy nothing.
    m_keys->setPopUpTyping(m_name, [this] { return mode() != Mode::New; });
    if (m_master.numericCode && m_shortName) {
        m_keys->setNumeric(m_shortName, false);
        m_shortName->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(m_master.codeLength)), m_shortName));
    }
    m_keys->setCheck(m_name, [this] { return checkName(); });
    if (m_master.key == KeyKind::ShortName)
        m_keys->setCheck(m_shortName, [this] { return checkShortName(); });
    else if (m_master.key == KeyKind::TypedCode)
        m_keys->setCheck(m_desc, [this] { return checkDescription(); });

    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const masters::Field &field = m_master.fields.at(i);
        QWidget *widget = m_fields.at(i);
        if (field.kind == FieldKind::Lookup && field.lookup) {
            m_keys->setListField(
                widget, [this, i](int searchKey) { openLookupList(i, searchKey); }, m_fieldButtons.at(i),
                QString(field.lookup->newForm));
            if (!field.lookup->typingOpensList)
                m_keys->setPopUpTyping(widget, [] { return false; });
        }
        if (field.kind == FieldKind::Amount || field.kind == FieldKind::Quantity || field.kind == FieldKind::Number)
            m_keys->setNumeric(widget, field.kind != FieldKind::Number);
        if (field.rulesOnChange) {
            if (auto *box = qobject_cast<QLineEdit *>(widget))
                connect(box, &QLineEdit::textChanged, this, [this, box] { applyOpenRule(box->objectName()); });
        }
        if (field.kind == FieldKind::Choice) {
            auto *list = static_cast<QComboBox *>(widget);
            connect(list, &QComboBox::activated, this, [this, list, i] {
                // Another segment: the code and description typed belong to the one before.
                if (m_master.fields.at(i).scopesKey) {
                    m_desc->clear();
                    m_shortName->clear();
                    m_loaded = {};
                }
                applyOpenRule(list->objectName());
            });
        }
        if (field.kind == FieldKind::Lookup || field.kind == FieldKind::Amount || field.kind == FieldKind::Quantity
            || field.check || field.fill)
            m_keys->setCheck(widget, [this, i] { return checkField(i); });
        if (!field.enterMovesTo.isEmpty()) {
            m_keys->setOwnsEnter(widget);
            widget->installEventFilter(this);
        }
    }
}

void MasterEntryForm::initializeForm()
{
    setWhiteBackground(this);
    setWindowTitle(m_master.caption());
    m_modes->setEditMode(true, false);
    clearFields();
    // What the form proposes for the first record.
    if (m_master.defaults) {
        const masters::Values proposed = m_master.defaults(m_company);
        for (auto it = proposed.cbegin(); it != proposed.cend(); ++it) {
            const qsizetype index = fieldIndex(it.key());
            if (index >= 0)
                setFieldValue(index, it.value());
        }
    }
}

bool MasterEntryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const qsizetype index = m_fields.indexOf(qobject_cast<QWidget *>(watched));
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && index >= 0) {
            moveOnFrom(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Enter in a box that leads on to another page: the box is left as Tab would leave it,
// and the other page opens with the focus in its box.
void MasterEntryForm::moveOnFrom(qsizetype index)
{
    auto *target = findChild<QWidget *>(QString(m_master.fields.at(index).enterMovesTo));
    if (!target)
        return;
    QWidget *field = m_fields.at(index);
    if (!m_keys->mayLeave(target))
        return;
    if (m_pages) {
        for (int page = 0; page < m_pages->count(); ++page) {
            if (m_pages->widget(page)->isAncestorOf(target))
                m_pages->setCurrentIndex(page);
        }
    }
    if (target->isEnabled())
        target->setFocus(Qt::TabFocusReason);
    else
        field->setFocus(Qt::OtherFocusReason);
}

const QList<masters::Choice> &MasterEntryForm::choicesOf(qsizetype index) const
{
    return m_choices.at(index);
}

qsizetype MasterEntryForm::fieldIndex(const QString &column) const
{
    for (qsizetype i = 0; i < m_master.fields.size(); ++i) {
        if (m_master.fields.at(i).column == column)
            return i;
    }
    return -1;
}

void MasterEntryForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeOnMainWindow(this);
    }
}

QString MasterEntryForm::fieldValue(qsizetype index) const
{
    const masters::Field &field = m_master.fields.at(index);
    QWidget *widget = m_fields.at(index);
    switch (field.kind) {
    case FieldKind::Choice: {
        const int current = static_cast<QComboBox *>(widget)->currentIndex();
        return current < 0 || current >= choicesOf(index).size() ? QString() : choicesOf(index).at(current).stored;
    }
    case FieldKind::Check:
        return static_cast<QCheckBox *>(widget)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Label:
        return static_cast<QLabel *>(widget)->text();
    case FieldKind::Text:
    case FieldKind::Lookup:
    case FieldKind::Amount:
    case FieldKind::Quantity:
    case FieldKind::Number:
        break;
    }
    return static_cast<QLineEdit *>(widget)->text();
}

void MasterEntryForm::setFieldValue(qsizetype index, const QString &value)
{
    const masters::Field &field = m_master.fields.at(index);
    QWidget *widget = m_fields.at(index);
    switch (field.kind) {
    case FieldKind::Choice:
        static_cast<QComboBox *>(widget)->setCurrentIndex(
            value.isNull() ? 0
                           : int(std::max<qsizetype>(
                                 0, masters::choiceIndex(choicesOf(index), value, field.unknownChoice))));
        return;
    case FieldKind::Check:
        static_cast<QCheckBox *>(widget)->setChecked(value == QStringLiteral("1"));
        return;
    case FieldKind::Label:
        static_cast<QLabel *>(widget)->setText(value);
        return;
    case FieldKind::Text:
    case FieldKind::Lookup:
    case FieldKind::Amount:
    case FieldKind::Quantity:
    case FieldKind::Number:
        break;
    }
    // A loaded value longer than its box shows its beginning.
    showLoaded(static_cast<QLineEdit *>(widget), value);
}

void MasterEntryForm::clearFields()
{
    m_renamed = false;
    m_unread = false;
    m_desc->clear();
    if (m_shortName)
        m_shortName->clear();
    // What carries over stays: always, or while new records are entered one by one; the
    // field that narrows the key stays too.
    const bool nextNew = mode() == Mode::New;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const masters::Carry carry = m_master.fields.at(i).carry;
        if (m_fields.at(i) == m_scope || carry == masters::Carry::Always || (carry == masters::Carry::InNew && nextNew))
            continue;
        setFieldValue(i, QString());
    }
    m_loaded = {};
    m_shownName.clear();
    fillGrid();
    applyOpenRule({});
    m_generatedShortName.clear();
}

// The child rows of a cleared form; a failure to read them leaves the grid empty.
void MasterEntryForm::fillGrid()
{
    if (!m_childGrid)
        return;
    masters::GridRows rows;
    try {
        if (m_master.grid->rows)
            rows = m_master.grid->rows(m_company, mode(), m_formats);
    } catch (const db::Error &) {
        rows.clear();
    }
    m_childGrid->fill(rows);
}

void MasterEntryForm::showFirstPage()
{
    if (!m_pages)
        return;
    // With the boxes records are found by above the pages, the mode's focus stays there.
    if (!m_pages->isAncestorOf(m_name)) {
        const QSignalBlocker quiet(m_pages);
        m_pages->setCurrentIndex(0);
        return;
    }
    if (m_pages->currentIndex() != 0)
        m_pages->setCurrentIndex(0);
    else
        pageChanged(0);
}

// A page shown in a record mode gives the focus to its first open box.
void MasterEntryForm::pageChanged(int index)
{
    QWidget *page = m_pages->widget(index);
    if (mode() == Mode::Browse || !page)
        return;
    for (QWidget *widget : std::as_const(m_tabOrder)) {
        if (page->isAncestorOf(widget) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MasterEntryForm::showRecord(const db::Rows::Row &row)
{
    clearFields();
    // The row given may be older than the stamp read now (the browse set is read once): the
    // record is read again after its stamp and shown as stored then. One deleted since is
    // shown as given, and its save is refused.
    masters::LoadedRecord stored;
    try {
        stored = masters::loadRecord(m_company, m_master, row.text(QString(m_master.codeColumn)));
    } catch (const db::Error &e) {
        m_unread = true;
        showError(e.serverText());
    }
    const masters::Shown shown
        = masters::shownRecord(m_master, stored.rows.isEmpty() ? row : stored.rows.first(), m_formats);
    m_loaded = { shown.code, shown.entry.description, stored.loaded.stamp };
    showLoaded(m_desc, shown.entry.description);
    if (m_shortName)
        showLoaded(m_shortName, shown.entry.shortName);
    m_shownName = m_name->text();
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_master.fields.at(i).kind != FieldKind::Label)
            setFieldValue(i, shown.entry.fields.value(i));
    }
    // Last, the record's child rows.
    if (m_childGrid && m_master.grid->load) {
        masters::GridRows rows = m_childGrid->rows();
        try {
            m_master.grid->load(m_company, m_loaded.code, rows, m_formats);
            m_childGrid->fill(rows);
        } catch (const db::Error &e) {
            m_unread = true;
            showError(e.serverText());
        }
    }
    applyOpenRule({});
    m_modes->recordShown();
}

// The labels that show the boxes' values.
void MasterEntryForm::refreshLabels()
{
    const masters::Values values = masters::entryValues(m_master, entry());
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const masters::Field &field = m_master.fields.at(i);
        if (field.kind != FieldKind::Label || !field.shows)
            continue;
        if (const std::optional<QString> text = field.shows(values))
            setFieldValue(i, *text);
    }
}

// The master's rule of open fields; it holds only while the box records are found by is
// open, and not in DELETE, where only that box is.
void MasterEntryForm::applyOpenRule(const QString &changed)
{
    refreshLabels();
    if (!m_master.openRule || !m_name->isEnabled() || mode() == Mode::Delete)
        return;
    const QHash<QString, bool> open = m_master.openRule(changed, masters::entryValues(m_master, entry()));
    for (auto it = open.cbegin(); it != open.cend(); ++it) {
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            if (m_fields.at(i)->objectName() != it.key())
                continue;
            m_fields.at(i)->setEnabled(it.value());
            if (m_fieldButtons.at(i))
                m_fieldButtons.at(i)->setEnabled(it.value());
        }
    }
}

void MasterEntryForm::openForNew()
{
    m_modes->openForNew();
}

void MasterEntryForm::validateDescription(bool &cancel)
{
    cancel = !checkName();
}

void MasterEntryForm::openList(int searchKey)
{
    if (!m_master.picker && !m_master.pickName)
        return;
    WindowPickerUi ui(this);
    QString picked;
    if (m_master.pickName) {
        picked = m_master.pickName(ui, m_company, masters::entryValues(m_master, entry()), searchKey);
    } else {
        pick::MasterPick list;
        list.searchKey = searchKey;
        picked = pick::pickMaster(ui, m_company, *m_master.picker, list).first();
    }
    // In NEW the list only shows what exists.
    if (mode() != Mode::New && !picked.isEmpty())
        m_name->setText(picked);
}

void MasterEntryForm::openLookupList(qsizetype index, int searchKey)
{
    const masters::Lookup &lookup = *m_master.fields.at(index).lookup;
    WindowPickerUi ui(this);
    pick::MasterPick list;
    list.searchKey = searchKey;
    if (lookup.query)
        list.query = lookup.query(masters::entryValues(m_master, entry()));
    const QString picked = pick::pickMaster(ui, m_company, lookup.picker, list).field(lookup.pickedField);
    auto *box = static_cast<QLineEdit *>(m_fields.at(index));
    if (!picked.isEmpty() && picked != box->text())
        box->setText(picked);
}

bool MasterEntryForm::refuse(const QString &message)
{
    showInformation(message);
    return false;
}

QString MasterEntryForm::ownCode(const QString &typed) const
{
    // A new record's code is the text typed; any other mode's is the code loaded.
    if (mode() == Mode::New || m_loaded.code.isEmpty())
        return masters::typedName(typed);
    return m_loaded.code;
}

// The box records are found by: the description, or the typed code of a master keyed by
// one. In NEW it must name no record; in the other modes it must name one, which is shown.
bool MasterEntryForm::checkName()
{
    const bool byCode = m_master.key == KeyKind::TypedCode;
    const masters::Messages &says = m_master.messages;
    const QString text = m_name->text();
    if (text.trimmed().isEmpty())
        return refuse(byCode ? says.keyBlank : says.descriptionBlank);
    // The box still names the record on the form (the focus came back to it, from another
    // page say, or its name was typed in other letters): reading that record again would put
    // back what was changed in the other boxes since it was shown. The box shows its name as
    // shown.
    if (mode() != Mode::New && !m_loaded.code.isEmpty() && masters::sameName(m_company, text, m_shownName)) {
        if (text != m_shownName)
            m_name->setText(m_shownName);
        if (mode() == Mode::Edit && !byCode)
            rename();
        return true;
    }
    const db::Rows rows = masters::findRecords(m_company, m_master, text, masters::entryValues(m_master, entry()));
    if (mode() == Mode::New) {
        if (!rows.isEmpty())
            return refuse(byCode ? says.keyDuplicate : says.descriptionDuplicate);
        if (m_master.key == KeyKind::ShortName && m_shortName->text().trimmed().isEmpty()) {
            m_generatedShortName = GenerateShortCode(m_company, m_master.table, m_master.shortNameColumn, text);
            m_shortName->setText(m_generatedShortName);
        }
        return true;
    }
    if (rows.isEmpty())
        return refuse(says.notExists);
    // Another record over one typed in EDIT: only on the user's word; kept, the box names it again.
    if (!m_modes->mayShowLookedUp())
        return true;
    showRecord(rows.first());
    if (mode() == Mode::Edit && !byCode)
        rename();
    return true;
}

bool MasterEntryForm::checkShortName()
{
    const QString shortName = m_shortName->text();
    if (shortName.trimmed().isEmpty())
        return refuse(m_master.messages.keyBlank);
    if (masters::shortNameHeldByAnother(m_company, m_master, shortName, ownCode(shortName)))
        return refuse(m_master.messages.keyDuplicate);
    return true;
}

// The description of a master keyed by a typed code: another code may not hold it.
bool MasterEntryForm::checkDescription()
{
    const QString text = m_desc->text();
    if (text.trimmed().isEmpty())
        return refuse(m_master.messages.descriptionBlank);
    if (masters::descriptionHeldByAnother(m_company, m_master, text, ownCode(m_shortName->text()),
                                          masters::entryValues(m_master, entry())))
        return refuse(m_master.messages.descriptionDuplicate);
    return true;
}

bool MasterEntryForm::keptAsStored(qsizetype index) const
{
    const FieldKind kind = m_master.fields.at(index).kind;
    return (kind == FieldKind::Amount || kind == FieldKind::Quantity) && mode() == Mode::Edit
        && !m_loaded.code.isEmpty() && !m_modes->changed(*m_fields.at(index));
}

// A further field on leaving: an amount is written in the amount format; a look-up must
// name an accepted record; the master's own check has the last word. A figure left as
// shown is the stored one, and stays so.
bool MasterEntryForm::checkField(qsizetype index)
{
    if (keptAsStored(index))
        return true;
    const masters::Field &field = m_master.fields.at(index);
    auto *box = qobject_cast<QLineEdit *>(m_fields.at(index));
    if (field.kind == FieldKind::Amount && box)
        box->setText(masters::amountText(box->text(), m_formats));
    if (field.kind == FieldKind::Quantity && box)
        box->setText(masters::quantityText(box->text(), m_formats));
    const masters::Values values = masters::entryValues(m_master, entry());
    const QString text = fieldValue(index);
    // What leaving the box shows elsewhere, whether or not it is accepted.
    if (field.fill) {
        const masters::Values shown = field.fill(m_company, text, values);
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            const qsizetype other = fieldIndex(it.key());
            if (other >= 0)
                setFieldValue(other, it.value());
        }
    }
    if (field.kind == FieldKind::Lookup && field.lookup && field.lookup->validate) {
        const Validation valid = field.lookup->validate(m_company, text, values);
        if (!valid.accepted) {
            if (!valid.message.isEmpty())
                showInformation(valid.message);
            return false;
        }
    }
    if (field.check) {
        const QStringList faults = field.check(m_company, text, values);
        for (const QString &fault : faults)
            showInformation(fault);
        if (!faults.isEmpty())
            return false;
    }
    return true;
}

void MasterEntryForm::rename()
{
    FrmInputBox box(&m_company, this);
    box.OpenFor = QStringLiteral("ChangeDesc");
    box.FldCode = m_master.codeColumn;
    box.FldDesc = m_master.descriptionColumn;
    box.MTable = m_master.table;
    box.MCode = m_loaded.code;
    box.MDesc = m_desc->text();
    box.MaxLength = m_desc->maxLength();
    runModal(box);
    if (!box.FldDesc.isEmpty()) {
        m_renamed = m_renamed || box.FldDesc != m_desc->text();
        m_desc->setText(box.FldDesc);
        m_shownName = box.FldDesc;
        m_modes->lookUpBoxesNameShown();
    }
}

masters::Entry MasterEntryForm::entry() const
{
    masters::Entry entry;
    entry.description = m_desc->text();
    if (m_shortName)
        entry.shortName = m_shortName->text();
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        entry.fields << fieldValue(i);
    if (m_childGrid)
        entry.grid = m_childGrid->rows();
    return entry;
}

void MasterEntryForm::ok()
{
    if (m_unread && mode() != Mode::Delete) {
        showInformation(QStringLiteral("The record could not be read in full. Show it again before saving."));
        return;
    }
    if (!m_modes->mayWriteShown())
        return;
    if (!settleOpenEdits(*this))
        return;
    // The box the record cannot be saved without: the short name, or else the description.
    QLineEdit *required = m_master.key == KeyKind::ShortName ? m_shortName : m_desc;
    const auto stop = [](const QString &message, QWidget *box) {
        showInformation(message);
        if (box->isEnabled())
            box->setFocus(Qt::OtherFocusReason);
    };
    if (required->text().trimmed().isEmpty())
        return stop(required == m_shortName ? m_master.messages.keyBlank : m_master.messages.descriptionBlank,
                    required);
    // Look-up boxes that must name a record (in DELETE only the key matters).
    if (mode() != Mode::Delete) {
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const masters::Field &field = m_master.fields.at(i);
            if (field.kind == FieldKind::Lookup && field.lookup && !field.lookup->blankAtSave.isEmpty()
                && fieldValue(i).trimmed().isEmpty())
                return stop(field.lookup->blankAtSave, m_fields.at(i));
        }
    }
    if (mode() == Mode::Delete && !askYesNo(QStringLiteral("Do You Want To Delete This Record ?")))
        return;
    masters::Entry typed = entry();
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (keptAsStored(i))
            typed.kept << i;
    }
    // A short name the program generated (not one the user typed) is generated again when
    // another desk took it first.
    const bool generated = mode() == Mode::New && m_master.key == KeyKind::ShortName
        && !m_generatedShortName.isEmpty() && typed.shortName == m_generatedShortName;
    const masters::SaveResult result = generated
        ? masters::saveWithGeneratedShortName(m_company, m_master, typed, m_formats)
        : masters::saveRecord(m_company, m_master, mode(), m_loaded, typed, m_formats);
    if (generated && typed.shortName != m_generatedShortName) {
        m_generatedShortName = typed.shortName;
        m_shortName->setText(typed.shortName);
    }
    if (!result.saved()) {
        // Mode and boxes stay, so that the user can mend and press OK again.
        showSaveOutcome(result);
        return;
    }
    // The mode stays: the form is ready for the next record of the same mode.
    showFirstPage();
    m_modes->saved();
    // The next record of the same segment starts at its code.
    if (m_scope && m_name->isEnabled())
        m_name->setFocus(Qt::OtherFocusReason);
}

} // namespace vantrel
