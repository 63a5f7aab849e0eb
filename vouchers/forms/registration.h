#pragma once

namespace vantrel {

// Registers the voucher forms with the form registry ("FrmCashBank").
void registerVoucherForms();

} // namespace vantrel
