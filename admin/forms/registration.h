#pragma once

namespace vantrel {

// Registers the administration's forms by their names (the settings editors, users and
// rights, numbering schemes, ledger mapping, the statement layout row dialog and the
// renumbering) and Utilites > ReNumbering, which offers a backup first.
void registerAdminForms();

// Utilites > ReNumbering: asks whether to take a backup first; Yes asks for the file and
// writes the open company's backup there (a failure is shown and the renumbering still
// opens); then the renumbering opens.
void offerBackupThenRenumber();

} // namespace vantrel
