#pragma once

// The domain libraries take the company's settings as values from the forms that call
// them; the build marks them, and this header refuses to compile there.
#ifdef VANTREL_SETTINGS_AS_VALUES
#error "Domain code takes the company's settings as values: take an EntrySettings (or ShownNames, FigureFormats, DateSettings: core/session/settings.h) as a parameter, which the form fills with entrySettings(session())."
#endif

#include "core/session/settings.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vantrel {

// The program-wide values that log-in and company opening set and that the shared
// services read. One instance lives for the whole run; the names are the ones every
// part of the program knows them by.
struct Session
{
    // Set once at start-up: the edition that some rules depend on, and the short keys
    // shown in the last panel of the status bar.
    QString EditionCode;
    QString ShortKeyText;
    // How to reach the database server: from the local settings file's DataBaseInfo row
    // or the connection dialog. An empty user name asks for the operating system's own
    // authentication. Kept in memory only; never written to a log.
    QString DbServerName;
    QString DbUserName;
    QString DbPassword;

    // The user name as typed at the last successful log-in; emptied by Log Off.
    QString CurrentUser;
    // Presses of OK in the log-in dialog over the whole run, successes included; the
    // third press that fails ends the program. Never reset while the program runs.
    int LoginAttempts = 0;

    // The open company's header. A Null address or phone of the next company opened
    // leaves the previous one's.
    QString CompanyName;
    QString CompanyAddress;
    QString CompanyPhone;

    // "D": dates are typed and shown as AD dates; any other value: as Miti.
    QString DateMode = QStringLiteral("D");
    // New documents propose the latest date of their table instead of today.
    bool CarryLastDate = false;
    QDate CompanyStartDate;
    QDate CompanyEndDate;
    // The first and last date a voucher or document may bear.
    QDate ActiveDateFrom;
    QDate ActiveDateTo;
    // The period the report forms propose.
    QDate ReportDateFrom;
    QDate ReportDateTo;
    // Ledgers and sub ledgers (products) are typed, searched and shown by short name
    // instead of description.
    bool LedgerStName = false;
    bool ProductStName = false;
    // Number formats of amounts and rates, and of quantities ("0" to "0.00000000").
    QString AmountFormat = QStringLiteral("0.00");
    QString QuantityFormat = QStringLiteral("0.000");
    // What a cash/bank voucher that would leave its book below zero meets: 0 nothing,
    // 1 a question, 2 a refusal.
    int NegativeCashBalance = 0;

    // The company's settings that the forms read (loaded with each company opening).
    int GridFontSize = 10;
    // A printable key typed into a list field opens its pick list.
    bool PopUp = false;
    // What the product list of a sales or purchase line offers first: "Product" the
    // products themselves, "Group" a product group, "Sub Group" a group and a sub group.
    QString ProPopupType = QStringLiteral("Product");
    bool RptGridline = false;
    // A cash sale asks for the amount tendered.
    bool TenderAmt = false;
    // The input mask of the class boxes ("CCC|CC"); empty without class segments.
    QString ClassMask;

    // The optional fields of the entry forms, loaded for one module at each entry form's
    // set-up: the last form set up decides them.
    bool SubLedger = false;
    bool Agent = false;
    bool Class = false;
    bool Currency = false;
    bool Desc = false;
    bool Godown = false;
    bool AltUnit = false;

    bool adDates() const { return DateMode == QLatin1String("D"); }
};

Session &session();

// The settings domain code is handed, as `s` holds them now.
ShownNames shownNames(const Session &s);
FigureFormats figureFormats(const Session &s);
DateSettings dateSettings(const Session &s);
EntrySettings entrySettings(const Session &s);

} // namespace vantrel
