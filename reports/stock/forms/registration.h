#pragma once

namespace vantrel {

// Registers the stock report forms by their names.
void registerStockReportForms();

} // namespace vantrel
