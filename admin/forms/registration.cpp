/*
 * Enters each administration form in the form registry under its name, with a factory that builds
 * it on demand. registerAdminForms() has to run before any of these forms is asked for by name. No
 * form is created and no connection fetched at that point; both happen when a factory is called.
 */
#include "admin/forms/registration.h"

#include "admin/forms/frmactivedate.h"
#include "admin/forms/frmcompanyrights.h"
#include "admin/forms/frmdocumentnumbering.h"
#include "admin/forms/frmdocumentrenumbering.h"
#include "admin/forms/frmentrycontrol.h"
#include "admin/forms/frmincomestatementlayout.h"
#include "admin/forms/frmledgermapping.h"
#include "admin/forms/frmsecurityrightsgroup.h"
#include "admin/forms/frmsystemcontrol.h"
#include "admin/forms/frmusermaster.h"
#include "core/session/connections.h"
#include "core/forms/formregistry.h"
#include "core/kit/placement.h"


using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Shortens the calls below and moves the factory into the registry instead of copying it.
void add(const QString &name, FormRegistry::Factory factory)
{
    FormRegistry::instance().add(name, std::move(factory));
}

} // namespace

// The factories differ in the connections they pass: company forms get the company's, user and
// rights forms the system's, and a few need both. Each fetches its connection inside the lambda,
// so the form gets the one current when it is opened.
void registerAdminForms()
{
    add(u"FrmSystemControl"_s, [](QWidget *parent) -> QWidget * {
        return new FrmSystemControl(companyConnection(), systemConnection(), parent);
    });
    add(u"FrmEntryControl"_s,
        [](QWidget *parent) -> QWidget * { return new FrmEntryControl(companyConnection(), parent); });
    add(u"FrmActiveDate"_s,
        [](QWidget *parent) -> QWidget * { return new FrmActiveDate(companyConnection(), parent); });
    // The mapping form also takes the server, which is read from the connections when the form is
    // opened.
    add(u"FrmLedgerMapping"_s, [](QWidget *parent) -> QWidget * {
        return new FrmLedgerMapping(companyConnection(), systemConnection(), Connections::instance().server(),
                                    parent);
    });
    add(u"FrmIncomeStatementLayout"_s, [](QWidget *parent) -> QWidget * {
        return new FrmIncomeStatementLayout(companyConnection(), parent);
    });
    add(u"FrmUserMaster"_s,
        [](QWidget *parent) -> QWidget * { return new FrmUserMaster(systemConnection(), parent); });
    add(u"FrmSecurityRightsGroup"_s,
        [](QWidget *parent) -> QWidget * { return new FrmSecurityRightsGroup(systemConnection(), parent); });
    add(u"FrmCompanyRights"_s,
        [](QWidget *parent) -> QWidget * { return new FrmCompanyRights(systemConnection(), parent); });
    add(u"FrmDocumentNumbering"_s,
        [](QWidget *parent) -> QWidget * { return new FrmDocumentNumbering(companyConnection(), parent); });
    add(u"FrmDocumentReNumbering"_s,
        [](QWidget *parent) -> QWidget * { return new FrmDocumentReNumbering(companyConnection(), parent); });
}

} // namespace vantrel
