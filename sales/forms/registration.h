#pragma once

namespace vantrel {

// Registers the forms of the sales documents with the form registry.
void registerSalesForms();

} // namespace vantrel
