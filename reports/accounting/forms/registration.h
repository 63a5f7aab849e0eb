#pragma once

namespace vantrel {

// Gives the form registry the accounting report forms built so far.
void registerAccountingReportForms();

} // namespace vantrel
