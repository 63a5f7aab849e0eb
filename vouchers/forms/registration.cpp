/*
 * Ties six form names to functions that build the matching voucher window. Registering builds no
 * form: each function runs when the registry is asked for its name, makes a new window under the
 * given parent and hands it back as a plain QWidget.
 */
#include "vouchers/forms/registration.h"

#include "core/session/connections.h"
#include "core/forms/formregistry.h"
#include "vouchers/forms/frmcashbank.h"
#include "vouchers/forms/frmjournalvoucher.h"
#include "vouchers/forms/frmnote.h"

namespace vantrel {

void registerVoucherForms()
{
    // Both connections are fetched inside the function, so a form gets them as they stand when it
    // is opened, not when it was registered. The five entries below work the same way.
    FormRegistry::instance().add(QStringLiteral("FrmCashBank"), [](QWidget *parent) -> QWidget * {
        return new FrmCashBank(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmJournalVoucher"), [](QWidget *parent) -> QWidget * {
        return new FrmJournalVoucher(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmOpeningBalance"), [](QWidget *parent) -> QWidget * {
        return new FrmOpeningBalance(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmDebitNote"), [](QWidget *parent) -> QWidget * {
        return new FrmDebitNote(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmCreditNote"), [](QWidget *parent) -> QWidget * {
        return new FrmCreditNote(companyConnection(), localConnection(), parent);
    });
    FormRegistry::instance().add(QStringLiteral("FrmBudget"), [](QWidget *parent) -> QWidget * {
        return new FrmBudget(companyConnection(), localConnection(), parent);
    });
}

} // namespace vantrel
