#pragma once

namespace vantrel {

// Registers every master form by name, so that its menu entry comes alive, and as the
// form that Ctrl+N opens for a new record in the fields that name its master.
void registerMasterForms();

} // namespace vantrel
