#pragma once

namespace vantrel {

// Registers the administration's forms by their names (the settings editors, users and
// rights, numbering schemes, ledger mapping, the statement layout row dialog and the
// renumbering, which Utilites > ReNumbering opens after offering a backup).
void registerAdminForms();

} // namespace vantrel
