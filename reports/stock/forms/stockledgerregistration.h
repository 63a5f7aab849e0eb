#pragma once

namespace vantrel {

// Registers the stock ledger, stock valuation and stock analysis forms by their names.
void registerStockLedgerReportForms();

} // namespace vantrel
