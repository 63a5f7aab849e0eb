/*
 * Makes two forms available by name and gives the entry forms one shared object that opens
 * FrmDocPrint for them. That object holds functions that fetch the connections rather than the
 * connections themselves, so each use works on what they return at that moment. A print button
 * opens the dialog for any known kind, a save only for a kind set to print after saving; both end
 * in open().
 */
#include "reportwindow/docprint/forms/registration.h"

#include "core/session/connections.h"
#include "core/forms/formregistry.h"
#include "core/kit/modal.h"
#include "core/entry/messages.h"
#include "platform/db/error.h"
#include "reportwindow/docprint/designsettings.h"
#include "reportwindow/docprint/dockinds.h"
#include "reportwindow/docprint/forms/frmdocprint.h"
#include "reportwindow/docprint/forms/frmdocprintsetting.h"
#include "reportwindow/docprint/forms/frmvoucherprinting.h"

#include <QtGui/QFont>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

DocPrintDialogs::DocPrintDialogs(ConnectionSource company, ConnectionSource local)
    : m_company(std::move(company))
    , m_local(std::move(local))
{ }

bool DocPrintDialogs::prints(const QString &openFor) const
{
    return findPrintKind(openFor) != nullptr;
}

bool DocPrintDialogs::online(const QString &openFor) const
{
    const PrintKind *kind = findPrintKind(openFor);
    if (!kind)
        return false;
    // The connection is fetched inside the try as well, so a db::Error from opening it is shown in
    // the same way as one from the query.
    try {
        return printsAfterSave(m_company(), kind->source);
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
}

void DocPrintDialogs::printButton(QWidget *form, const QString &openFor, const QString &currentNumber)
{
    // An unknown kind is ignored without a message. For a known one the dialog opens even when
    // online() fails, just without a number.
    if (!prints(openFor))
        return;
    // The form's number is proposed only for a kind printed after each save.
    open(form, openFor, online(openFor) ? currentNumber.trimmed() : QString());
}

void DocPrintDialogs::afterSave(QWidget *form, const QString &openFor, const QString &savedNumber)
{
    // No prints() check is needed, as online() is false for an unknown kind too.
    if (online(openFor))
        open(form, openFor, savedNumber.trimmed());
}

void DocPrintDialogs::open(QWidget *form, const QString &openFor, const QString &number)
{
    FrmDocPrint dialog(m_company(), m_local(), openFor, form);
    dialog.setNumbers(number, number);
    runModal(dialog);
}

} // namespace vantrel::docprint

namespace vantrel {

void registerDocumentPrinting()
{
    // The designs' font draws Devanagari (a party's name, an address) in its own Devanagari face.
    QFont::insertSubstitution(u"Noto Sans"_s, u"Noto Sans Devanagari"_s);
    // The connection is asked for when the form is created, not at registration.
    FormRegistry::instance().add(u"FrmDocPrintSetting"_s, [](QWidget *parent) -> QWidget * {
        return new docprint::FrmDocPrintSetting(companyConnection(), parent);
    });
    // The older print dialog: nothing opens it.
    FormRegistry::instance().add(u"FrmVoucherPrinting"_s,
                                 [](QWidget *parent) -> QWidget * { return new docprint::FrmVoucherPrinting(parent); });
    // Static because setDocumentPrinting() is given a bare pointer, which must stay valid after
    // this function returns. The spelled-out return types keep the lambdas returning references; a
    // deduced type would be a plain db::Connection.
    static docprint::DocPrintDialogs dialogs([]() -> db::Connection & { return companyConnection(); },
                                             []() -> db::Connection & { return localConnection(); });
    setDocumentPrinting(&dialogs);
}

} // namespace vantrel
