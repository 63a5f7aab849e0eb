#include "masters/forms/masterentryform.h"
#include "core/forms/keyboard.h"

#include "button/testbutton.h"
#include "core/forms/buttons.h"
#include "core/forms/conventions.h"
#include "core/forms/frminputbox.h"
#include "core/forms/modal.h"
#include "core/forms/pickers.h"
#include "core/forms/placement.h"
#include "core/forms/recordtoolbar.h"
#include "core/masternames.h"
#include "core/messages.h"
#include "core/shortcodes.h"
#include "platform/db/connection.h"
#include "platform/ui/screen.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace vantrel {

using masters::KeyKind;
using masters::Mode;

namespace {

// A box wide enough for what it takes, in twips.
int boxWidth(int maxLength)
{
    return std::clamp(maxLength * 80 + 300, 1000, 4000);
}

} // namespace

MasterEntryForm::MasterEntryForm(const masters::Master &master, db::Connection &company, QWidget *parent)
    : QWidget(parent)
    , m_master(master)
    , m_company(company)
{
    setObjectName(QString(master.form));
    build();
    initializeForm();
}

MasterEntryForm::~MasterEntryForm() = default;

void MasterEntryForm::build()
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    m_toolbar = new RecordToolbar(this);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    setWhiteBackground(frame);
    auto *grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(px(120));
    grid->setVerticalSpacing(py(60));
    // Labels in column 0; a box alone on its line spans columns 1 to 3, a box with another
    // beside it keeps to column 1 and the other takes columns 2 and 3.
    int row = -1;
    const auto addBox = [&](const QString &objectName, const QString &label, int maxLength, bool beside,
                            bool alone, QWidget *button = nullptr) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(objectName);
        box->setMaxLength(maxLength);
        box->setFixedWidth(px(boxWidth(maxLength)));
        auto *caption = new QLabel(label, frame);
        caption->setBuddy(box);
        if (!beside)
            ++row;
        const int column = beside ? 2 : 0;
        grid->addWidget(caption, row, column);
        auto *cell = new QHBoxLayout;
        cell->setSpacing(px(60));
        cell->addWidget(box);
        if (button)
            cell->addWidget(button);
        cell->addStretch();
        grid->addLayout(cell, row, column + 1, 1, alone ? 3 : 1);
        return box;
    };

    // The box records are found by comes first, with its list button.
    m_dump = makeButton(frame, QStringLiteral("DumpDesc"), QStringLiteral("..."));
    m_dump->setFixedSize(px(300), py(300));
    const bool typedCode = m_master.key == KeyKind::TypedCode;
    if (typedCode) {
        m_shortName = addBox(QStringLiteral("TxtStName"), QStringLiteral("Code"), m_master.codeLength, false,
                             true, m_dump);
        m_name = m_shortName;
    }
    m_desc = addBox(QStringLiteral("TxtDesc"), QStringLiteral("Description"), m_master.descriptionLength,
                    false, true, typedCode ? nullptr : m_dump);
    if (!typedCode)
        m_name = m_desc;
    if (m_master.key == KeyKind::ShortName)
        m_shortName = addBox(QStringLiteral("TxtStName"), QStringLiteral("Short Name"), m_master.codeLength,
                             false, true);
    for (qsizetype i = 0; i < m_master.fields.size(); ++i) {
        const masters::TextField &field = m_master.fields.at(i);
        const bool alone = i + 1 == m_master.fields.size() || !m_master.fields.at(i + 1).besidePrevious;
        m_fields << addBox(QString(field.control), field.label, field.maxLength, field.besidePrevious, alone);
    }

    m_ok = makeButton(this, QStringLiteral("Cmdok"), QStringLiteral("&Ok"));
    m_cancel = makeButton(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    for (QAbstractButton *button : { m_ok, m_cancel })
        button->setFixedSize(px(975), py(450));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(m_toolbar);
    outer->addWidget(frame);
    outer->addLayout(buttons);

    // Tab order: the toolbar, the boxes in the order built, OK, Cancel.
    QList<QWidget *> order;
    for (QWidget *button : m_toolbar->buttons())
        order << button;
    order << m_name;
    if (m_name == m_shortName)
        order << m_desc;
    else if (m_shortName)
        order << m_shortName;
    for (QLineEdit *field : std::as_const(m_fields))
        order << field;
    order << m_ok << m_cancel;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    connect(m_toolbar->button(RecordToolbar::New), &QAbstractButton::clicked, this,
            &MasterEntryForm::newRecord);
    connect(m_toolbar->button(RecordToolbar::Edit), &QAbstractButton::clicked, this,
            &MasterEntryForm::editRecord);
    connect(m_toolbar->button(RecordToolbar::Delete), &QAbstractButton::clicked, this,
            &MasterEntryForm::deleteRecord);
    connect(m_toolbar->button(RecordToolbar::Exit), &QAbstractButton::clicked, this,
            &MasterEntryForm::exitForm);
    connect(m_toolbar->button(RecordToolbar::First), &QAbstractButton::clicked, this,
            [this] { navigate(&MoveFirstRecord); });
    connect(m_toolbar->button(RecordToolbar::Previous), &QAbstractButton::clicked, this,
            [this] { navigate(&MovePreviousRecord); });
    connect(m_toolbar->button(RecordToolbar::Next), &QAbstractButton::clicked, this,
            [this] { navigate(&MoveNextRecord); });
    connect(m_toolbar->button(RecordToolbar::Last), &QAbstractButton::clicked, this,
            [this] { navigate(&MoveLastRecord); });
    connect(m_ok, &QAbstractButton::clicked, this, &MasterEntryForm::ok);
    connect(m_cancel, &QAbstractButton::clicked, this, &MasterEntryForm::cancel);

    m_keys = FormConventions::install(this);
    m_keys->setListField(
        m_name, [this](int searchKey) { openList(searchKey); }, m_dump);
    // Typing opens the list only where a record is looked for: in NEW it would copy nothing.
    m_keys->setPopUpTyping(m_name, [this] { return m_mode != Mode::New; });
    m_keys->setCheck(m_name, [this] { return checkName(); });
    if (m_master.key == KeyKind::ShortName)
        m_keys->setCheck(m_shortName, [this] { return checkShortName(); });
    else if (m_master.key == KeyKind::TypedCode)
        m_keys->setCheck(m_desc, [this] { return checkDescription(); });
}

void MasterEntryForm::initializeForm()
{
    setWhiteBackground(this);
    setWindowTitle(m_master.caption());
    setEditMode(true, false);
    clearFields();
}

void MasterEntryForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeOnMainWindow(this);
    }
}

void MasterEntryForm::closeEvent(QCloseEvent *event)
{
    // Closing is never refused; what was not saved is dropped.
    m_browse.close();
    event->accept();
}

void MasterEntryForm::setEditMode(bool toolbar, bool fields)
{
    QAbstractButton *newButton = m_toolbar->button(RecordToolbar::New);
    newButton->setEnabled(toolbar);
    if (toolbar)
        newButton->setFocus(Qt::OtherFocusReason);
    for (QAbstractButton *button : m_toolbar->buttons())
        button->setEnabled(toolbar);
    if (toolbar)
        m_keys->setCancelButton(m_toolbar->button(RecordToolbar::Exit));

    QList<QWidget *> boxes { m_desc, m_dump, m_ok, m_cancel };
    if (m_shortName)
        boxes << m_shortName;
    for (QLineEdit *field : std::as_const(m_fields))
        boxes << field;
    for (QWidget *box : std::as_const(boxes))
        box->setEnabled(fields);
    if (fields)
        m_keys->setCancelButton(m_cancel);

    if (m_name->isEnabled())
        m_name->setFocus(Qt::OtherFocusReason);
    m_browse.close();
}

void MasterEntryForm::clearFields()
{
    m_desc->clear();
    if (m_shortName)
        m_shortName->clear();
    for (QLineEdit *field : std::as_const(m_fields))
        field->clear();
    m_loadedCode.clear();
}

void MasterEntryForm::showRecord(const db::Rows::Row &row)
{
    clearFields();
    const masters::Shown shown = masters::shownRecord(m_master, row);
    m_loadedCode = shown.code;
    showLoaded(m_desc, shown.entry.description);
    if (m_shortName)
        showLoaded(m_shortName, shown.entry.shortName);
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        showLoaded(m_fields.at(i), shown.entry.fields.value(i));
}

void MasterEntryForm::setMode(Mode mode)
{
    m_mode = mode;
    setWindowTitle(m_master.caption(mode));
}

void MasterEntryForm::newRecord()
{
    setEditMode(false, true);
    clearFields();
    setMode(Mode::New);
}

void MasterEntryForm::editRecord()
{
    // The boxes keep the record shown, if any.
    setEditMode(false, true);
    setMode(Mode::Edit);
}

void MasterEntryForm::deleteRecord()
{
    // Only the box records are found by can be entered.
    setEditMode(false, false);
    for (QWidget *control : { static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_dump),
                              static_cast<QWidget *>(m_ok), static_cast<QWidget *>(m_cancel) })
        control->setEnabled(true);
    m_keys->setCancelButton(m_cancel);
    setMode(Mode::Delete);
    m_name->setFocus(Qt::OtherFocusReason);
}

void MasterEntryForm::exitForm()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void MasterEntryForm::navigate(bool (*step)(BrowseSet &, db::Connection &, const QString &))
{
    if (step(m_browse, m_company, m_master.browseQuery()))
        showRecord(m_browse.current());
}

void MasterEntryForm::cancel()
{
    setEditMode(true, false);
    setMode(Mode::Browse);
    clearFields();
}

void MasterEntryForm::openForNew()
{
    QAbstractButton *newButton = m_toolbar->button(RecordToolbar::New);
    if (!newButton->isEnabled())
        return;
    newButton->setFocus(Qt::OtherFocusReason);
    newButton->click();
}

void MasterEntryForm::openList(int searchKey)
{
    if (!m_master.picker)
        return;
    WindowPickerUi ui(this);
    pick::MasterPick list;
    list.searchKey = searchKey;
    const QString picked = pick::pickMaster(ui, m_company, *m_master.picker, list).first();
    // In NEW the list only shows what exists.
    if (m_mode != Mode::New && !picked.isEmpty())
        m_name->setText(picked);
}

bool MasterEntryForm::refuse(const QString &message)
{
    showInformation(message);
    return false;
}

QString MasterEntryForm::ownCode(const QString &typed) const
{
    // A new record's code is the text typed; any other mode's is the code loaded.
    if (m_mode == Mode::New || m_loadedCode.isEmpty())
        return masters::typedName(typed);
    return m_loadedCode;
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
    const db::Rows rows = masters::findRecords(m_company, m_master, text);
    if (m_mode == Mode::New) {
        if (!rows.isEmpty())
            return refuse(byCode ? says.keyDuplicate : says.descriptionDuplicate);
        if (m_master.key == KeyKind::ShortName && m_shortName->text().trimmed().isEmpty())
            m_shortName->setText(
                GenerateShortCode(m_company, m_master.table, m_master.shortNameColumn, text));
        return true;
    }
    if (rows.isEmpty())
        return refuse(says.notExists);
    showRecord(rows.first());
    if (m_mode == Mode::Edit && !byCode)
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
    if (masters::descriptionHeldByAnother(m_company, m_master, text, ownCode(m_shortName->text())))
        return refuse(m_master.messages.descriptionDuplicate);
    return true;
}

void MasterEntryForm::rename()
{
    FrmInputBox box(&m_company, this);
    box.OpenFor = QStringLiteral("ChangeDesc");
    box.FldCode = m_master.codeColumn;
    box.FldDesc = m_master.descriptionColumn;
    box.MTable = m_master.table;
    box.MCode = m_loadedCode;
    box.MDesc = m_desc->text();
    box.MaxLength = m_desc->maxLength();
    runModal(box);
    if (!box.FldDesc.isEmpty())
        m_desc->setText(box.FldDesc);
}

masters::Entry MasterEntryForm::entry() const
{
    masters::Entry entry;
    entry.description = m_desc->text();
    if (m_shortName)
        entry.shortName = m_shortName->text();
    for (QLineEdit *field : std::as_const(m_fields))
        entry.fields << field->text();
    return entry;
}

void MasterEntryForm::ok()
{
    // The box the record cannot be saved without: the short name, or else the description.
    QLineEdit *required = m_master.key == KeyKind::ShortName ? m_shortName : m_desc;
    if (required->text().trimmed().isEmpty()) {
        showInformation(required == m_shortName ? m_master.messages.keyBlank
                                                : m_master.messages.descriptionBlank);
        if (required->isEnabled())
            required->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_mode == Mode::Delete && !askYesNo(QStringLiteral("Do You Want To Delete This Record ?")))
        return;
    const masters::SaveResult result
        = masters::saveRecord(m_company, m_master, m_mode, m_loadedCode, entry());
    if (!result.saved()) {
        // Mode and boxes stay, so that the user can mend and press OK again.
        const masters::Refusal refusal = masters::refusalMessage(m_master, result);
        if (refusal.error)
            showError(refusal.text);
        else
            showInformation(refusal.text);
        return;
    }
    // The mode stays: the form is ready for the next record of the same mode.
    clearFields();
    if (m_name->isEnabled())
        m_name->setFocus(Qt::OtherFocusReason);
}

} // namespace vantrel
