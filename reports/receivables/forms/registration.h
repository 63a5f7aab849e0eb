#pragma once

namespace vantrel {

// Registers the receivables and payables report forms by their names.
void registerReceivablesReportForms();

} // namespace vantrel
