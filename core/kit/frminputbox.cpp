/*
 * Asks for one line of text in a modal dialog, either a record's new description or the number of
 * a voucher to copy, as OpenFor says. The caller sets the public fields, showEvent() lays the
 * dialog out for the job, and ok() checks the text before accepting. FldDesc changes its meaning
 * on the way: it goes in as a column name and comes out as the text entered. Closing by any route
 * ends in done(), which empties the other inputs, so a dialog that is shown again needs them set
 * again. The copy modes come from the document kinds, and their list from one callback shared by
 * every dialog.
 */
#include "core/kit/frminputbox.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/keyboard.h"
#include "core/kit/placement.h"
#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
#include "core/entry/messages.h"
#include "platform/db/connection.h"
#include "platform/ui/screen.h"

#include <QtCore/QDebug>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <algorithm>

namespace vantrel {

namespace {

// The limit for a copied number. For a description it is the least width taken when the caller
// gives no MaxLength.
constexpr int BoxLimit = 50;

// The masters whose description the dialog renames, named with their code and
// description columns. The duplicate check names its table and columns from here only.
const MasterKind *describedMaster(const QString &table, const QString &code, const QString &desc)
{
    // The table and both columns must match one renamable master. Case does not count, and callers
    // go on with the master's own spelling of the names, not with the text passed in.
    const MasterKind *master = findMasterKind(table);
    if (master && master->uses.testFlag(MasterUse::Renamed)
        && code.compare(master->code, Qt::CaseInsensitive) == 0
        && desc.compare(master->description, Qt::CaseInsensitive) == 0)
        return master;
    return nullptr;
}

const QString ChangeDesc = QStringLiteral("ChangeDesc");

} // namespace

const QList<FrmInputBox::CopyMode> &FrmInputBox::copyModes()
{
    // Built at the first call and not changed afterwards, so the pointers copyMode() hands out
    // stay valid. Kinds without a copy mode are left out: an empty entry would match the empty
    // OpenFor that done() leaves behind.
    static const QList<CopyMode> modes = [] {
        QList<CopyMode> result;
        for (const DocumentKind &kind : documentKinds()) {
            if (!kind.copyMode.isEmpty())
                result.append({ kind.copyMode, kind.copyCaption(), kind.source });
        }
        return result;
    }();
    return modes;
}

namespace {

// One callback for the whole program, empty until setCopyList() is called. As a local static it is
// constructed at first use, whichever caller comes first.
FrmInputBox::CopyList &installedCopyList()
{
    static FrmInputBox::CopyList list;
    return list;
}

} // namespace

void FrmInputBox::setCopyList(CopyList list)
{
    installedCopyList() = std::move(list);
}

FrmInputBox::FrmInputBox(db::Connection *company, QWidget *parent)
    : QDialog(parent)
    , m_company(company)
    , m_label(new QLabel(QStringLiteral("Description"), this))
    , m_text(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FrmInputBox"));
    setWindowTitle(QStringLiteral("Input Box"));
    setModal(true);
    setWhiteBackground(this);

    m_label->setObjectName(QStringLiteral("LblDesc"));
    m_text->setObjectName(QStringLiteral("TxtDesc"));
    m_text->setMaxLength(BoxLimit);
    m_label->setBuddy(m_text);
    m_ok = makeButton(this, QStringLiteral("Cmdok"), QStringLiteral("&Ok"));
    m_cancel = makeButton(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    connect(m_ok, &QAbstractButton::clicked, this, &FrmInputBox::ok);
    connect(m_cancel, &QAbstractButton::clicked, this, &FrmInputBox::cancel);
    // F1 is caught on its way to the text box, in eventFilter().
    m_text->installEventFilter(this);

    // Enter moves on as everywhere; this dialog alone keeps the apostrophe.
    FormConventions *conventions = FormConventions::install(this, { .dropApostrophe = false });
    conventions->setCancelButton(m_cancel);
}

FrmInputBox::~FrmInputBox() = default;

const FrmInputBox::CopyMode *FrmInputBox::copyMode() const
{
    for (const CopyMode &mode : copyModes()) {
        if (mode.openFor == OpenFor)
            return &mode;
    }
    return nullptr;
}

void FrmInputBox::showEvent(QShowEvent *event)
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    // A dialog shown again must not keep the OK of its last run, or done() would let FldDesc
    // through after a cancel.
    m_confirmed = false;
    if (const CopyMode *mode = copyMode()) {
        setWindowTitle(mode->title);
        m_label->setText(QStringLiteral("Voucher No"));
        m_text->setMaxLength(BoxLimit);
        // 3000 twips cut the longer titles ("Copy Purchase Expiry/Breakage Return") in the
        // title bar: the box is as wide as its title needs, its contents centred.
        const int width = std::max(px(3000), titleBarWidth(mode->title));
        // Half of what the title needs beyond the plain width. If px(3000) is 200 pixels and the
        // title needs 260, the contents start 30 pixels in.
        const int left = (width - px(3000)) / 2;
        setFixedSize(width, py(1500));
        m_label->setGeometry(left + px(120), py(200), px(1100), py(300));
        m_text->setGeometry(left + px(1200), py(160), px(1500), py(330));
        m_ok->setGeometry(left + px(800), py(700), px(975), py(450));
        m_cancel->setGeometry(left + px(1800), py(700), px(975), py(450));
    } else {
        setWindowTitle(QStringLiteral("Input Box"));
        m_label->setText(QStringLiteral("Description"));
        // The box holds what the form's box holds (else the table's column), so that
        // nothing typed here is cut on the way back; it never cuts the current text.
        const MasterKind *master = describedMaster(MTable, FldCode, FldDesc);
        // MaxLength 30 gives 30. With MaxLength 0, a column of 80 gives 80, while a column of 40
        // or an unknown master gives 50.
        const int width = MaxLength > 0 ? MaxLength : std::max(master ? master->descriptionWidth() : BoxLimit, BoxLimit);
        // Set before the text goes in, because QLineEdit cuts a text to the limit in force. A
        // current description of 60 characters raises a limit of 50 to 60.
        m_text->setMaxLength(std::max<int>(width, int(MDesc.size())));
        if (OpenFor == ChangeDesc)
            m_text->setText(MDesc);
        setFixedSize(px(6000), py(1500));
        m_label->setGeometry(px(120), py(200), px(1100), py(300));
        m_text->setGeometry(px(1200), py(160), px(4600), py(330));
        m_ok->setGeometry(px(1950), py(700), px(975), py(450));
        m_cancel->setGeometry(px(3050), py(700), px(975), py(450));
    }
    QDialog::showEvent(event);
    m_text->setFocus(Qt::OtherFocusReason);
}

bool FrmInputBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // F1 is used up in both jobs. In a rename there is no copy mode, so listDocuments() only
        // gives the box the focus again.
        if (key->key() == Qt::Key_F1) {
            // The shift state goes as the list's search key, which starts no search.
            listDocuments(shiftState(key->modifiers()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmInputBox::listDocuments(int searchKey)
{
    const CopyMode *mode = copyMode();
    // A copy, so the callback outlives its own call even if another one is installed meanwhile.
    const CopyList list = installedCopyList();
    if (mode && list) {
        // An empty answer means nothing was picked, and what the user had typed stays.
        const QString number = list(*mode, searchKey);
        if (!number.isEmpty())
            m_text->setText(number);
    }
    m_text->setFocus(Qt::OtherFocusReason);
}

void FrmInputBox::refuse(const QString &message)
{
    // The message comes first, then the whole text is selected so that the next key typed replaces
    // it.
    showInformation(message);
    m_text->setFocus(Qt::OtherFocusReason);
    SelectAllText(m_text);
}

// False has two meanings, "no duplicate" and "could not check"; the caller must look at `failed`
// before it trusts the result.
bool FrmInputBox::isDuplicate(const QString &text, bool &failed) const
{
    failed = false;
    const MasterKind *master = describedMaster(MTable, FldCode, FldDesc);
    if (!master || !m_company) {
        qWarning().noquote() << "no duplicate check for" << MTable << FldCode << FldDesc;
        failed = true;
        return false;
    }
    // For a table T with code C and description D this reads "SELECT D FROM T WHERE C <> ? AND D =
    // ?". Leaving out the record's own code lets an unchanged description pass. Only the names are
    // put into the text; the code and the description are bound, in that order.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> ? AND %1 = ?")
                            .arg(master->description, master->table, master->code);
    try {
        // Compared as the save will store it.
        return !m_company->select(sql, { MCode, masters::typedName(text) }).isEmpty();
    } catch (const db::Error &error) {
        showError(error.serverText());
        failed = true;
        return false;
    }
}

void FrmInputBox::ok()
{
    const QString text = m_text->text();
    if (OpenFor == ChangeDesc) {
        if (text.trimmed().isEmpty()) {
            refuse(QStringLiteral("Description Cannot Be Blank."));
            return;
        }
        bool failed = false;
        // Must run before FldDesc takes the new text below, since the check still reads it as the
        // column name.
        const bool duplicate = isDuplicate(text, failed);
        // isDuplicate() has already shown a database error, so only the focus is put back and the
        // dialog stays open.
        if (failed) {
            m_text->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (duplicate) {
            refuse(QStringLiteral("Duplicate Description Not Allowed."));
            return;
        }
    } else if (!copyMode()) {
        // With an OpenFor that is neither a rename nor a copy mode, OK does nothing. A copy mode's
        // number is not checked, not even for being empty.
        return;
    }
    FldDesc = text;
    // Set before accept(), which calls done(): without it the text just stored would be cleared
    // there.
    m_confirmed = true;
    accept();
}

void FrmInputBox::cancel()
{
    FldDesc.clear();
    reject();
}

void FrmInputBox::done(int result)
{
    // Both accept() and reject() arrive here. The inputs go after an OK as well; FldDesc alone
    // survives, and only when ok() confirmed it.
    OpenFor.clear();
    FldCode.clear();
    MTable.clear();
    MCode.clear();
    MDesc.clear();
    MaxLength = 0;
    if (!m_confirmed)
        FldDesc.clear();
    QDialog::done(result);
}

} // namespace vantrel
