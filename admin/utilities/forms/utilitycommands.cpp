/*
 * Carries the backup, restore, compacting, recalculation and renumbering commands to the main
 * window and turns their outcome into message boxes. The handlers keep no state of their own: they
 * work through the session and its company, system and local connections. A restore runs in a
 * fixed order: choose the file, look up the company, check the file, ask the user, replace the
 * books, reopen the company, write the log entry. A failure before the books are replaced, or
 * while they are, goes through one shared routine that reopens the company if needed, logs the
 * reason and shows it.
 */
#include "admin/utilities/forms/utilitycommands.h"

#include "admin/utilities/backuprestore.h"
#include "admin/utilities/forms/frmimportdata.h"
#include "admin/utilities/recalculation.h"
#include "core/session/activitylog.h"
#include "core/company/companies.h"
#include "core/company/forms/companycommands.h"
#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/kit/filedialog.h"
#include "core/entry/messages.h"
#include "core/session/rights.h"
#include "core/session/session.h"

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// One name serves both to show the form and to ask the registry whether it is there, so the two
// cannot drift apart.
const QString RenumberingForm = u"FrmDocumentReNumbering"_s;

QString errorText(const std::exception &e)
{
    // The pointer form of the cast gives null for another kind of exception instead of throwing,
    // and what() is then used, read as UTF-8.
    const auto *error = dynamic_cast<const db::Error *>(&e);
    return error ? error->serverText() : QString::fromUtf8(e.what());
}

QString backupFolder()
{
    // Asking the open company for its folder needs a working connection; a database error falls
    // back to the default folder, so the file dialog can still open.
    try {
        return companyBackupFolder(companyConnection());
    } catch (const db::Error &) {
        return defaultBackupFolder();
    }
}

// When a backup was taken, as the session shows dates.
QString shownTime(const QDateTime &taken)
{
    if (!taken.isValid())
        return u"(unknown)"_s;
    // Stays empty both when the conversion throws and when it returns nothing, so the single test
    // below catches both cases.
    QString day;
    if (session().adDates()) {
        day = FormatDateDMY(taken.date());
    } else {
        try {
            day = DateToMiti(localConnection(), taken.date());
        } catch (const db::Error &) {
            // A day the calendar cannot turn is shown in AD below.
        }
        if (day.isEmpty())
            day = FormatDateDMY(taken.date());
    }
    // The time follows the day in 24-hour form: five past two in the afternoon ends in " 14:05".
    return day + u" "_s + taken.time().toString(u"HH:mm"_s);
}

// The company of `initial` (the open company's when empty) as the system database lists it.
utilities::CompanyIdentity listedCompany(QString initial)
{
    // The parameter is a copy, so filling it in here leaves the caller's string alone.
    if (initial.isEmpty())
        initial = companyInitials(companyConnection().databaseName());
    const db::Rows rows
        = systemConnection().select(u"SELECT Initial, CompDesc FROM CompanyMaster WHERE Initial = ?"_s, { initial });
    // A company without a row is no error here: its initials are kept and the session's company
    // name stands in for the listed one.
    if (rows.isEmpty())
        return { initial, session().CompanyName };
    return { rows.first().text(0), rows.first().text(1) };
}

// Runs a Utilites action: `done` when it went through, the failure's text in a plain box
// otherwise.
void runAndSay(const std::function<void()> &action, const QString &done)
{
    try {
        action();
    } catch (const std::exception &e) {
        // Returning from the handler keeps the success text from following a failure.
        showPlain(errorText(e));
        return;
    }
    showInformation(done);
}

// `reopen`: the company was open before the restore, which may have closed it.
void restoreFailed(MainWindow &window, const utilities::CompanyIdentity &company, const QString &reason,
                   bool reopen)
{
    // The books are as they were; the company is opened again when the restore had closed it.
    if (reopen && !Connections::instance().hasCompany())
        openCompanyInWindow(&window, company.initial);
    // Asked again because the reopening above may have failed; the log is written through the
    // company's connection, so it needs an open company.
    if (Connections::instance().hasCompany()) {
        try {
            WriteLog(companyConnection(), u"Restore"_s, companyConnection().databaseName(),
                     u"Restore Data Process not Success: "_s + reason);
        } catch (const db::Error &) {
            // The failure is shown below all the same.
        }
    }
    showError(u"Restore Data Process not Success\n"_s + reason);
}

} // namespace

bool BackupCompany(MainWindow &window)
{
    const auto file = chooseFile(&window, { u"DlgBackupData"_s,
                                            u"Backup Data"_s,
                                            FileChoice::Kind::SaveFile,
                                            { u"Backup (*.Bak)"_s },
                                            backupFolder(),
                                            u"Bak"_s,
                                            u"the backup"_s });
    // No file chosen ends the command quietly, and the caller learns that no backup was taken.
    if (!file)
        return false;
    try {
        utilities::backupCompanyTo(companyConnection(), *file);
    } catch (const std::exception &e) {
        showError(u"Backup Data Process not Success\n"_s + errorText(e));
        return false;
    }
    showInformation(u"Backup Data Process is Succesfully Complete"_s);
    return true;
}

void RestoreCompany(MainWindow &window, const QString &unopened)
{
    // Books that cannot be opened are restored by an administrator alone.
    if (!unopened.isEmpty()) {
        // Starts as false, so a failed query leaves the user refused.
        bool administrator = false;
        try {
            administrator = isAdministrator(systemConnection(), session().CurrentUser);
        } catch (const db::Error &) {
            // Rights that cannot be read grant nothing.
        }
        if (!administrator) {
            showInformation(noRightsMessage());
            return;
        }
    }
    // True for the open company. It also decides the folder offered, since only an open company
    // can be asked for its own, and whether a failure opens the company again.
    const bool reopen = unopened.isEmpty();
    const auto file = chooseFile(&window, { u"DlgRestoreData"_s,
                                            u"Restore Data"_s,
                                            FileChoice::Kind::OpenFile,
                                            { u"Backup (*.Bak)"_s, u"All files (*)"_s },
                                            reopen ? backupFolder() : defaultBackupFolder(),
                                            {} });
    if (!file)
        return;
    // Set before the try so that the handler has a company to pass on even when the lookup itself
    // throws.
    utilities::CompanyIdentity company { unopened, {} };
    BackupCheck check;
    try {
        company = listedCompany(unopened);
        // The file is looked into before anything is asked.
        check = utilities::checkBackupFile(*file);
    } catch (const std::exception &e) {
        restoreFailed(window, company, errorText(e), reopen);
        return;
    }
    // An unfit file is reported through the check's result, not by an exception, so it needs its
    // own branch.
    if (!check.sound) {
        restoreFailed(window, company, check.problem, reopen);
        return;
    }
    // Both questions put the books as they stand in the backup's place.
    if (!askYesNo(u"Backup of %1 (%2), taken %3.\n\n"_s.arg(check.name, check.initial, shownTime(check.taken))
                      + u"You Are Going To Restore Data From ("_s + *file + u"), Do You Want To Continue?"_s,
                  YesLoses::Work))
        return;
    // Letter case is ignored: a backup of "abc" restored into "ABC" raises no second question,
    // while "XYZ" into "ABC" does. Refusing leaves the books untouched.
    if (check.initial.compare(company.initial, Qt::CaseInsensitive) != 0
        && !askOkCancel(u"The Backup File and selected company is not same.\n                 Do you want to Replace it ?"_s,
                        YesLoses::Work))
        return;

    // Declared outside the try because the closing message tells from it where the former books
    // went.
    utilities::RestoreDone done;
    try {
        done = utilities::restoreCompany(*file, check, company);
    } catch (const std::exception &e) {
        restoreFailed(window, company, errorText(e), reopen);
        return;
    }
    // The log entry below needs the company open; without it neither the entry nor the completion
    // message follows.
    if (!openCompanyInWindow(&window, company.initial))
        return;
    // The books are already replaced at this point, so a failed log entry is only added to the
    // success message.
    QString note;
    try {
        WriteLog(companyConnection(), u"Restore"_s, companyConnection().databaseName());
    } catch (const db::Error &error) {
        note = u"\nThe restore could not be recorded in the activity log: "_s + error.serverText();
    }
    // The cases are tested in order: a database kept on the server, then a raw file copy with its
    // separate log if there is one, and otherwise an ordinary backup.
    QString kept;
    if (!done.keptAside.isEmpty())
        kept = u"\nThe books as they were before could not be copied into a backup; they are kept whole on the "
               u"database server as %1."_s.arg(done.keptAside.toLower());
    else if (done.copiedAsFile)
        kept = u"\nThe books as they were before could not be read as a database; their file is kept as it was in "_s
            + done.safetyCopy
            + (done.keptLog.isEmpty()
                   ? u"."_s
                   : u", and the log of their last work, which could not be written into it, beside it in "_s
                         + done.keptLog + u"."_s);
    else
        kept = u"\nThe books as they were before are kept in "_s + done.safetyCopy + u"."_s;
    showInformation(u"Restore Data Process is Succesfully Complete"_s + kept + note);
}

void registerUtilityCommands()
{
    MainWindow::registerCommand(u"BackupCompany"_s, [](MainWindow &window, const QString &) { BackupCompany(window); });
    // The command's text is passed on as initials; empty text means the open company.
    MainWindow::registerCommand(u"RestoreCompany"_s,
                                [](MainWindow &window, const QString &initials) { RestoreCompany(window, initials); });
    MainWindow::registerCommand(u"CompactDatabase"_s, [](MainWindow &, const QString &) {
        runAndSay([] { utilities::compactDatabase(companyConnection()); },
                  u"Compact Database Successfully Completed."_s);
    });
    MainWindow::registerCommand(u"RecalculateBalance"_s, [](MainWindow &, const QString &) {
        runAndSay([] { utilities::recalculateBalance(companyConnection()); },
                  u"ReCalculate Balance Successfully Complete."_s);
    });
    // The form is looked up when the command runs, not here, so it may be registered later than
    // this call.
    MainWindow::registerCommand(
        u"Renumbering"_s,
        [](MainWindow &window, const QString &) {
            // The backup's own failure is shown and does not keep the form from opening.
            if (askYesNo(u"It is Strongly Recommitted to take Backup before start Renumbering, Do You want to take backup?"_s))
                BackupCompany(window);
            FormRegistry::instance().show(RenumberingForm, ShowMode::Modal);
        },
        [] { return FormRegistry::instance().contains(RenumberingForm); });
    // Registers a function that builds the form; no form is created until the registry calls it.
    FormRegistry::instance().add(u"FrmImportData"_s, [](QWidget *parent) { return new FrmImportData(parent); });
}

} // namespace vantrel
