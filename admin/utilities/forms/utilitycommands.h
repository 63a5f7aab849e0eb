#pragma once

namespace vantrel {

class MainWindow;

// Gives the main window the commands of the Utilites menu: Backup, Restore, Compact
// Database, ReCalculate Balance and ReNumbering (the backup offered first), and the form
// registry the import form FrmImportData.
void registerUtilityCommands();

// Utilites > Backup: the backup of the open company into a file the user picks. Gives true
// when the backup was taken. The failure is shown.
bool BackupCompany(MainWindow &window);

// Utilites > Restore: the open company's books replaced from a backup file the user picks,
// after the file is checked and the user has agreed; the company is opened again afterwards,
// restored or, after a failure, as it was. With `unopened`, the initials of a company whose
// books cannot be opened (the company list offers it), that company's books are replaced
// instead, for an administrator alone, and it is opened once restored. Everything is shown
// to the user.
void RestoreCompany(MainWindow &window, const QString &unopened = {});

} // namespace vantrel
