/*
 * Runs the dialog in which a company's details are typed, checked and saved, either as a new
 * company or as changes to the open one. The caller sets MTab or OpenFor before showing it; the
 * first showEvent() calls load(), which turns them into m_mode and fills the boxes for an edit.
 * Single boxes have their own checks, and ok() tests the values together before saveNew() or
 * saveEdit() writes them. A picked logo is held as bytes until the save, and m_loadedStamp carries
 * the stamp of the row from loading to saving. After a save the boxes are cleared and the dialog
 * stays open.
 */
#include "core/company/forms/frmcompanyinfo.h"

#include "core/company/companies.h"
#include "core/company/ownfiles.h"
#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/filedialog.h"
#include "core/kit/keyboard.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/entry/notice.h"
#include "core/session/session.h"
#include "platform/db/files.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The texts are compared exactly, so callers must pass them as they stand here: File > New gives
// "NEW" as MTab, File > Edit gives "EDIT" as OpenFor.
const QString New = u"NEW"_s;
const QString Edit = u"EDIT"_s;

QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // Qt holds text set by code to this limit too and cuts what is longer, so a box must be at
    // least as long as the stored value it shows.
    box->setMaxLength(maxLength);
    return box;
}

ui::MaskedBox *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new ui::MaskedBox(parent);
    box->setObjectName(name);
    // FormatDateDMY() fills this layout and readDate() reads it back, so the three have to agree
    // on the order of day, month and year.
    box->setEditMask(u"99/99/9999"_s);
    return box;
}

// A caption and its control on one line of a frame's grid.
void addRow(QGridLayout *grid, const QString &caption, QWidget *control, QWidget *button = nullptr)
{
    // An empty QGridLayout already counts one row, so the first caption goes to row 1 and row 0
    // stays empty.
    const int row = grid->rowCount();
    // The label's parent is the widget the grid is installed on, so the grid must have been
    // created with its frame before rows are added.
    auto *label = new QLabel(caption, grid->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    if (button)
        grid->addWidget(button, row, 2);
}

QFrame *frame(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    setWhiteBackground(f);
    return f;
}

// True when a new company's database goes into a folder the user may choose. Without a server the
// answer is false, and server() is not asked for.
bool takesDataFolder()
{
    return Connections::instance().hasServer()
        && Connections::instance().server().keepsDatabasesInFolders();
}

} // namespace

// Builds the two frames, the tab order, the checks and the connections. No company is read here,
// because MTab and OpenFor are set only after construction; that waits for the first showEvent().
FrmCompanyInfo::FrmCompanyInfo(QWidget *parent)
    : TypedDialog(parent)
{
    setObjectName(u"FrmCompanyInfo"_s);
    setWindowTitle(u"Company Master"_s);
    setModal(true);

    QFrame *company = frame(this, u"Frame1"_s);
    m_initial = textBox(company, u"TxtIntial"_s, 4);
    m_name = textBox(company, u"TxtDesc"_s, 50);
    auto *dumpDesc = makeButton(company, u"DumpDesc"_s, u"..."_s);
    dumpDesc->setFocusPolicy(Qt::NoFocus);
    m_city = textBox(company, u"TxtCity"_s, 25);
    m_address = textBox(company, u"TxtAddress"_s, 25);
    m_phone = textBox(company, u"TxtPhone"_s, 15);
    m_mobile = textBox(company, u"Txtmobile"_s, 15);
    m_pan = textBox(company, u"txtPanNo"_s, 15);
    m_email = textBox(company, u"TxtEmail"_s, 25);
    m_dateFrom = dateBox(company, u"TxtDateFrom"_s);
    m_dateTo = dateBox(company, u"TxtDateTo"_s);
    // A company's name and its mail address are read whole.
    fitToCharacters(m_name, m_name->maxLength());
    fitToCharacters(m_email, m_email->maxLength());
    auto *companyGrid = new QGridLayout(company);
    addRow(companyGrid, u"Initial"_s, m_initial);
    addRow(companyGrid, u"Company Name"_s, m_name, dumpDesc);
    addRow(companyGrid, u"City"_s, m_city);
    addRow(companyGrid, u"Address"_s, m_address);
    addRow(companyGrid, u"Phone"_s, m_phone);
    addRow(companyGrid, u"Mobile"_s, m_mobile);
    addRow(companyGrid, u"VAT/Pan No"_s, m_pan);
    addRow(companyGrid, u"Email"_s, m_email);
    addRow(companyGrid, u"Start Date"_s, m_dateFrom);
    addRow(companyGrid, u"End Date"_s, m_dateTo);
    // The short boxes keep their own width beside the wide ones.
    for (QWidget *shortBox : std::initializer_list<QWidget *> { m_initial, m_dateFrom, m_dateTo })
        companyGrid->setAlignment(shortBox, Qt::AlignLeft);

    QFrame *other = frame(this, u"Frame2"_s);
    m_dataFolder = textBox(other, u"TxtDataFolder"_s, 1024);
    m_dumpDataFolder = makeButton(other, u"DumpDataFolder"_s, u"..."_s);
    m_backupPath = textBox(other, u"txtBackupPath"_s, 256);
    auto *dumpBackup = makeButton(other, u"DumpBackup"_s, u"..."_s);
    m_logoPath = textBox(other, u"txtLogoPath"_s, 256);
    auto *dumpIcon = makeButton(other, u"DumpIcon"_s, u"..."_s);
    m_fiscalYear = textBox(other, u"txtFisicalYear"_s, 15);
    m_irdUser = textBox(other, u"txtIRDUserName"_s, 15);
    m_irdPassword = textBox(other, u"txtIRDPasword"_s, 15);
    // The tax authority's password is never shown, nor loaded: in EDIT the box stays
    // empty and keeps the stored password unless one is typed.
    m_irdPassword->setEchoMode(QLineEdit::Password);
    m_defaultData = new QCheckBox(u"Default Data"_s, other);
    m_defaultData->setObjectName(u"ChkDefault"_s);
    setWhiteBackground(m_defaultData);
    m_picture = new QLabel(other);
    m_picture->setObjectName(u"Picture1"_s);
    // There are 1440 twips to the inch, so 1500 make a little over an inch, about 100 pixels at 96
    // dpi. The size is fixed because showPicture() scales to it, and a large logo would otherwise
    // stretch the frame.
    m_picture->setFixedSize(ui::twipsToPixelsX(1500, this), ui::twipsToPixelsY(1500, this));
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setAlignment(Qt::AlignCenter);
    // Without a focus of their own, these buttons stay out of the Tab chain, and a click on one
    // does not take the focus from the box being typed in.
    for (QAbstractButton *dump :
         std::initializer_list<QAbstractButton *> { m_dumpDataFolder, dumpBackup, dumpIcon })
        dump->setFocusPolicy(Qt::NoFocus);
    auto *otherGrid = new QGridLayout(other);
    addRow(otherGrid, u"Data Folder"_s, m_dataFolder, m_dumpDataFolder);
    addRow(otherGrid, u"Backup Path"_s, m_backupPath, dumpBackup);
    addRow(otherGrid, u"Logo Path"_s, m_logoPath, dumpIcon);
    addRow(otherGrid, u"Fisical Year"_s, m_fiscalYear);
    addRow(otherGrid, u"IRD User Id"_s, m_irdUser);
    addRow(otherGrid, u"IRD Password"_s, m_irdPassword);
    // Neither the check box nor the picture has a caption, so both go under the controls in column
    // 1. rowCount() is asked again for each, as the first one adds a row.
    otherGrid->addWidget(m_defaultData, otherGrid->rowCount(), 1);
    otherGrid->addWidget(m_picture, otherGrid->rowCount(), 1);

    const OkCancel buttons = makeOkCancel(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto *layout = new QGridLayout(this);
    layout->addWidget(company, 0, 0);
    layout->addWidget(other, 0, 1);
    layout->addLayout(buttons.row, 1, 0, 1, 2);

    setTabOrder(m_initial, m_name);
    // setTabOrder() links two widgets at a time, so each pair has to start where the last one
    // ended. The chain runs down the left frame, then down the right one, and ends at the buttons.
    QWidget *previous = m_name;
    for (QWidget *next :
         std::initializer_list<QWidget *> { m_city, m_address, m_phone, m_mobile, m_pan, m_email, m_dateFrom,
                                            m_dateTo, m_dataFolder, m_backupPath, m_logoPath, m_fiscalYear,
                                            m_irdUser, m_irdPassword, m_defaultData, m_ok, m_cancel }) {
        setTabOrder(previous, next);
        previous = next;
    }

    FormConventions *conventions = FormConventions::install(this);
    conventions->setCancelButton(m_cancel);
    // Nothing holds the user back from leaving the form.
    conventions->setCausesValidation(m_cancel, false);
    // A check shows its own message and gives false when it refuses the value. ok() tests blanks
    // and dates again and does not rely on these having run.
    conventions->setCheck(m_initial, [this] { return checkInitials(); });
    conventions->setCheck(m_name, [this] { return checkName(); });
    conventions->setCheck(m_dateFrom, [this] {
        return checkDate(m_dateFrom, u"Invalid Start Date, Please Enter Valide Date."_s);
    });
    conventions->setCheck(
        m_dateTo, [this] { return checkDate(m_dateTo, u"Invalid End Date, Please Enter Valide Date."_s); });
    connect(m_ok, &QAbstractButton::clicked, this, &FrmCompanyInfo::ok);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(dumpBackup, &QAbstractButton::clicked, this, &FrmCompanyInfo::pickBackupPath);
    connect(dumpIcon, &QAbstractButton::clicked, this, &FrmCompanyInfo::pickLogo);
    connect(m_dumpDataFolder, &QAbstractButton::clicked, this, &FrmCompanyInfo::pickDataFolder);
}

FrmCompanyInfo::~FrmCompanyInfo() = default;

void FrmCompanyInfo::showEvent(QShowEvent *event)
{
    // Qt also sends a show event when a minimised or hidden window comes back; loading again then
    // would wipe what the user has typed.
    if (!m_loaded) {
        m_loaded = true;
        load();
        // Taken after load(), as ok() does after clearing, because the text now in the boxes was
        // put there by the program and not typed.
        typedWork().take();
    }
    TypedDialog::showEvent(event);
    m_initial->setFocus(Qt::OtherFocusReason);
}

// Settles the mode and the starting contents. A new company needs only the folder boxes set; an
// edit goes on to read the company named in session().CompanyName and show it.
void FrmCompanyInfo::load()
{
    setWhiteBackground(this);
    // Cleared first, so an edit that ends early because the company cannot be read shows blank
    // boxes.
    ClearCompanyFields();
    // Where a new company's database is kept: the data folder unless the user picks
    // another. The server keeps PostgreSQL's.
    const bool folderChoice = takesDataFolder();
    showLoaded(m_dataFolder, folderChoice ? Connections::instance().server().location().folder : QString());
    // Holds for anything but an edit, which replaces it below. ok() saves only when the mode is
    // NEW or EDIT.
    m_mode = MTab;
    if (OpenFor != Edit) {
        m_dataFolder->setEnabled(folderChoice);
        m_dumpDataFolder->setEnabled(folderChoice);
        return;
    }
    m_mode = Edit;
    // A company keeps its initials, which name its database, and its database stays
    // where it was made.
    m_initial->setReadOnly(true);
    m_dataFolder->setEnabled(false);
    m_dumpDataFolder->setEnabled(false);
    CompanyDetails d;
    QByteArray logo;
    try {
        Connections &connections = Connections::instance();
        // Null when no company is open; ReadCompany() then has only the system database to read
        // from.
        db::Connection *own = connections.hasCompany() ? &connections.company() : nullptr;
        if (!ReadCompany(systemConnection(), own, session().CompanyName, d, logo)) {
            OpenFor.clear();
            return;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    showLoaded(m_initial, d.initial);
    showLoaded(m_name, d.name);
    showLoaded(m_city, d.city);
    showLoaded(m_address, d.address);
    showLoaded(m_phone, d.phone);
    showLoaded(m_mobile, d.mobile);
    showLoaded(m_email, d.email);
    showLoaded(m_pan, d.pan);
    m_dateFrom->setText(FormatDateDMY(d.start));
    m_dateTo->setText(FormatDateDMY(d.end));
    showLoaded(m_backupPath, d.backupPath);
    showLoaded(m_irdUser, d.irdUserName);
    showLoaded(m_fiscalYear, d.fiscalYear);
    showCompanyLogo(logo);
    // Kept as it was read and handed back by details(), so UpdateCompany() receives the stamp of
    // the row the user was shown, not of one read at saving time.
    m_loadedStamp = d.stamp;
}

// Runs before loading and again after a save. The dates and the data folder are not touched, so a
// second new company entered in the same dialog starts with the period and folder of the first.
void FrmCompanyInfo::ClearCompanyFields()
{
    for (QLineEdit *box : { m_initial, m_name, m_address, m_city, m_phone, m_mobile, m_pan, m_email,
                            m_backupPath, m_irdUser, m_irdPassword, m_logoPath, m_fiscalYear })
        box->clear();
    // Path and bytes are forgotten together: bytes left behind could be used again, unread, if the
    // same path were typed for the next company.
    m_pickedLogoPath.clear();
    m_pickedLogo.clear();
    m_defaultData->setChecked(true);
    m_loadedStamp.clear();
}

// Serves ok() and saveNew(), which have to bring the user to the faulty box; the single box checks
// only show a message and give false. It returns nothing, so ok() can leave with it in one
// statement.
void FrmCompanyInfo::refuse(QWidget *field, const QString &message)
{
    showInformation(message);
    field->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the next key typed replaces the refused value.
    SelectAllText(field);
}

bool FrmCompanyInfo::checkInitials()
{
    const QString initials = m_initial->text();
    if (initials.isEmpty()) {
        showInformation(u"Company Initial Cannot Left Blank."_s);
        return false;
    }
    // Looked up once for both modes, which want opposite answers: a new company's initials must
    // not be listed yet, an edited one's must be.
    const bool listed = !systemConnection()
                             .select(u"SELECT Initial FROM CompanyMaster WHERE Initial = ?"_s, { initials })
                             .isEmpty();
    if (m_mode == New && listed) {
        showInformation(u"Company Initial Already Exists."_s);
        return false;
    }
    if (m_mode == Edit && !listed) {
        showInformation(u"Company Initial Not Exists."_s);
        return false;
    }
    return true;
}

bool FrmCompanyInfo::checkName()
{
    const QString name = m_name->text();
    // Trimmed only to find a blank name; the lookup below and details() use the name with its
    // spaces as typed.
    if (name.trimmed().isEmpty()) {
        showInformation(u"Company Name Cannot Left Blank."_s);
        return false;
    }
    // An edit is left out, since a name left unchanged would find the company's own row.
    if (m_mode == New
        && !systemConnection()
                .select(u"SELECT CompDesc FROM CompanyMaster WHERE CompDesc = ?"_s, { name })
                .isEmpty()) {
        showInformation(u"Company Name Already Exists."_s);
        return false;
    }
    return true;
}

bool FrmCompanyInfo::checkDate(ui::MaskedBox *box, const QString &message)
{
    const QString failure = dateFailure(box, message);
    if (failure.isEmpty())
        return true;
    showInformation(failure);
    return false;
}

// Gives the reason a date is refused, or an empty text when it is accepted. It shows nothing
// itself, so checkDate() can show the reason alone and ok() can also move the focus.
QString FrmCompanyInfo::dateFailure(ui::MaskedBox *box, const QString &invalid) const
{
    const QDate day = readDate(box->text());
    if (!day.isValid())
        return invalid;
    // A day the calendar table lacks cannot be shown as a Miti: a company with such a
    // period could never be opened.
    const DateTableRange range
        = Connections::instance().hasLocal() ? dateTableRange(localConnection()) : DateTableRange {};
    // The box is compared with m_dateFrom only to name it in the message; a box other than the
    // start date is called the End Date.
    if (!range.contains(day))
        return outsideDateTableMessage(box == m_dateFrom ? u"Start Date"_s : u"End Date"_s, range);
    return {};
}

// Copies the boxes as they stand, without trimming or checking. A date that cannot be read comes
// out invalid, so ok() must test both dates before it counts the days between them. The logo is
// not part of the result and travels separately.
CompanyDetails FrmCompanyInfo::details() const
{
    CompanyDetails d;
    d.initial = m_initial->text();
    d.name = m_name->text();
    d.city = m_city->text();
    d.address = m_address->text();
    d.phone = m_phone->text();
    d.mobile = m_mobile->text();
    d.email = m_email->text();
    d.pan = m_pan->text();
    d.start = readDate(m_dateFrom->text());
    d.end = readDate(m_dateTo->text());
    d.backupPath = m_backupPath->text();
    d.irdUserName = m_irdUser->text();
    d.irdPassword = m_irdPassword->text();
    d.fiscalYear = m_fiscalYear->text();
    d.stamp = m_loadedStamp;
    return d;
}

// The tests run in the order of the boxes, and the first failure ends the attempt with nothing
// saved and the focus on the box to correct.
void FrmCompanyInfo::ok()
{
    const CompanyDetails d = details();
    if (d.initial.isEmpty())
        return refuse(m_initial, u"Company Initial Cannot Left Blank."_s);
    if (d.name.trimmed().isEmpty())
        return refuse(m_name, u"Company Name Cannot Left Blank."_s);
    if (const QString failure = dateFailure(m_dateFrom, u"Invalid Start Date, Please Enter Valide Date."_s);
        !failure.isEmpty())
        return refuse(m_dateFrom, failure);
    if (const QString failure = dateFailure(m_dateTo, u"Invalid End Date, Please Enter Valide Date."_s);
        !failure.isEmpty())
        return refuse(m_dateTo, failure);
    // daysTo() does not count the first day: 1 to 30 January gives 29, which is 30 days with both
    // ends counted, and is accepted; 1 to 29 January gives 28 and is refused. An end before the
    // start gives a negative number and is refused too.
    if (d.start.daysTo(d.end) < 29)
        return refuse(m_dateTo, u"Company Start Date and End Date must be between 30 Days."_s);
    // Only this edition insists on the number; in others it may stay blank.
    if (session().EditionCode == u"ZENK-IRD"_s && d.pan.isEmpty())
        return refuse(m_pan, u"Vat/Pan Number Cannot Left Blank."_s);
    // The logo is read before anything is saved: an edit stores it with the details.
    const std::optional<QByteArray> logo = pickedLogo();
    // No value means the file was refused and the reason already shown. An empty array is
    // different: no logo was chosen, and saving goes on.
    if (!logo)
        return;
    if (m_mode == New) {
        if (!saveNew(d))
            return;
        // The logo can only be stored once the company's database exists. If that fails, the
        // message is shown but the company stays created, and the form is cleared as after any
        // save.
        if (!logo->isEmpty()) {
            try {
                SaveCompanyLogo(companyConnection(), *logo);
            } catch (const db::Error &error) {
                showError(error.serverText());
            }
        }
    }
    // An edit that was not saved leaves here, before the clearing, so the typed values remain for
    // another try.
    if (m_mode == Edit && !saveEdit(d, *logo))
        return;
    ClearCompanyFields();
    typedWork().take();
    m_initial->setFocus(Qt::OtherFocusReason);
}

bool FrmCompanyInfo::saveNew(const CompanyDetails &company)
{
    // at(0) needs at least one character, which ok() has made sure of. Initials such as "1AB" stop
    // here with their own message; "A-B" passes and is caught by the next test.
    if (company.initial.at(0).isDigit()) {
        refuse(m_initial, u"First Letter of Initial cannot be number"_s);
        return false;
    }
    // The initials name the company's database, its file and its schema.
    if (!isValidCompanyInitials(company.initial)) {
        refuse(m_initial, u"Company Initial can have only Letters and Numbers."_s);
        return false;
    }
    // A disabled folder box means the choice is not the user's, so an empty folder is passed and
    // not the text in the box.
    NewCompany creation { company, m_dataFolder->isEnabled() ? m_dataFolder->text().trimmed() : QString(),
                          m_defaultData->isChecked() };
    try {
        CompanyCreation made = CreateCompanyDatabase(creation);
        // The first call may come back with a question. Only a yes sends the same request again
        // with useExisting set; after a no, the first result stands and decides what is returned.
        if (!made.question.isEmpty() && askYesNo(made.question)) {
            creation.useExisting = true;
            made = CreateCompanyDatabase(creation);
        }
        if (made.created)
            showNotice({ MessageKind::Error, lastDailyBackup().failure });
        return made.created;
    } catch (const db::Error &error) {
        showError(error.serverText());
    } catch (const CompanyError &error) {
        showError(error.text());
    }
    // Both kinds of error end here, and false makes ok() keep what was typed.
    return false;
}

bool FrmCompanyInfo::saveEdit(const CompanyDetails &company, const QByteArray &logo)
{
    try {
        // Both connections are passed because the company has a CompanyMaster row in the system
        // database and one in its own. An empty logo means none was picked.
        const SaveOutcome saved = UpdateCompany(systemConnection(), companyConnection(), company, logo);
        // Refused, the boxes keep what was typed.
        showSaveOutcome(saved);
        return saved.saved();
    } catch (const db::Error &error) {
        showError(error.serverText());
    } catch (const CompanyError &error) {
        showError(error.text());
    }
    return false;
}

void FrmCompanyInfo::showPicture(const QPixmap &picture)
{
    // The proportions are kept: in a label of 100 by 100, a picture of 400 by 200 becomes 100 by
    // 50. A smaller picture is enlarged in the same way.
    m_picture->setPixmap(picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FrmCompanyInfo::showCompanyLogo(const QByteArray &logo)
{
    // A logo that is no picture shows nothing.
    QPixmap picture;
    // Qt tells the picture's format from the bytes, so no file name or extension is needed for a
    // stored logo.
    if (!logo.isEmpty() && picture.loadFromData(logo))
        showPicture(picture);
}

// Gives an empty array when the path is blank, the file's bytes when there is a logo, and no value
// when the file was refused, which ok() takes as a reason to stop.
std::optional<QByteArray> FrmCompanyInfo::pickedLogo()
{
    const QString path = m_logoPath->text().trimmed();
    if (path.isEmpty())
        return QByteArray();
    // The file picked is saved as it was read and shown, not read again.
    if (!m_pickedLogoPath.isEmpty() && path == m_pickedLogoPath)
        return m_pickedLogo;
    // Reached when the path was typed by hand or changed after picking, so these bytes have not
    // been read before.
    const std::optional<QByteArray> logo = readLogo(path);
    if (!logo) {
        // The box for another name.
        m_logoPath->setFocus(Qt::OtherFocusReason);
        SelectAllText(m_logoPath);
    }
    return logo;
}

// Reads a logo file, or shows why not and gives no value, so callers add no message of their own.
// The heading, used when picking, becomes a first line above the reason.
std::optional<QByteArray> FrmCompanyInfo::readLogo(const QString &path, const QString &heading)
{
    const auto fault = [&heading](const QString &text) {
        showError(heading.isEmpty() ? text : heading + u'\n' + text);
    };
    // One of the program's own files is no picture, and is never opened through a descriptor
    // of the program's own (platform/db/openfiles.h).
    if (const QString refused = ownFilePictureRefusal(path); !refused.isEmpty()) {
        fault(refused);
        return std::nullopt;
    }
    // A named pipe would hold the window until another program wrote to it, and a device
    // reads without end: only a plain file is read, once and no further than a logo may be.
    QByteArray logo;
    // Tells the size limit apart from other failures, so that it gets a text naming the limit. The
    // limit is turned from bytes into whole megabytes, and one arg() fills both places marked %2.
    bool tooLarge = false;
    if (const QString failed = files::readSmallFile(path, MostLogoBytes, logo, &tooLarge, u"a picture"_s);
        !failed.isEmpty()) {
        fault(tooLarge ? u"The file %1 is larger than %2 MB: a logo may be %2 MB at most."_s.arg(path).arg(
                                 MostLogoBytes / (1024 * 1024))
                           : failed);
        return std::nullopt;
    }
    return logo;
}

void FrmCompanyInfo::pickBackupPath()
{
    // The daily backup takes the path as the folder it writes into, so a folder is chosen.
    const auto chosen = chooseFile(
        this, { u"DlgBackupPath"_s, u"Restore Data"_s, FileChoice::Kind::Folder, {}, m_backupPath->text(), {} });
    m_backupPath->setText(chosen.value_or(QString()));
}

void FrmCompanyInfo::pickLogo()
{
    const auto chosen = chooseFile(this, { u"DlgLogoFile"_s,
                                           u"Restore Data"_s,
                                           FileChoice::Kind::Picture,
                                           { u"*.bmp"_s, u"Pictures (*.bmp *.png *.jpg *.jpeg *.gif)"_s },
                                           m_logoPath->text(),
                                           {} });
    if (!chosen)
        return;
    // Read before anything is changed, so a refused file leaves the earlier path, bytes and
    // preview in place.
    const std::optional<QByteArray> logo = readLogo(*chosen, u"Error While Select Logo File."_s);
    if (!logo)
        return;
    m_logoPath->setText(*chosen);
    // Set together with the box, because pickedLogo() uses the held bytes only while the box still
    // shows this very path.
    m_pickedLogoPath = *chosen;
    m_pickedLogo = *logo;
    QPixmap picture;
    // A file that is no picture leaves the preview as it was.
    if (picture.loadFromData(*logo))
        showPicture(picture);
}

void FrmCompanyInfo::pickDataFolder()
{
    const auto chosen = chooseFile(
        this, { u"DlgDataFolder"_s, u"Data Folder"_s, FileChoice::Kind::Folder, {}, m_dataFolder->text(), {} });
    // Cancelling keeps the folder already shown, which is the server's own data folder until the
    // user changes it.
    if (chosen)
        m_dataFolder->setText(*chosen);
}

} // namespace vantrel
