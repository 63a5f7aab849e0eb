#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

// The company's settings as domain code is handed them: small values that travel
// together, filled by the form from the session (core/session/session.h) and passed in,
// so that rules, queries and labels never read the program-wide session themselves.
namespace vantrel {

// Whether ledgers and products (sub ledgers) are typed, searched and shown by short name
// instead of description (LedgerStName, ProductStName).
struct ShownNames
{
    bool ledgersByShortName = false;
    bool productsByShortName = false;
};

// The number formats of amounts and rates, and of quantities (AmountFormat,
// QuantityFormat: "0" to "0.00000000").
struct FigureFormats
{
    QString amount = QStringLiteral("0.00");
    QString quantity = QStringLiteral("0.000");
};

// How dates are typed and shown (AD dates, else Miti; DateMode), whether a new document
// proposes the latest date of its table (CarryLastDate), the dates a voucher or document
// may bear (the active range) and the first day of the company's period.
struct DateSettings
{
    bool adDates = true;
    bool carryLastDate = false;
    QDate activeFrom;
    QDate activeTo;
    QDate companyStart;
};

// What an entry form hands the domain code of its vouchers or documents: the settings
// above, and whether a cash/bank voucher may leave its book below zero
// (NegativeCashBalance: 0 it may, 1 asks, 2 refuses) and whether a cash sale asks for
// the amount tendered (TenderAmt).
struct EntrySettings
{
    ShownNames names;
    FigureFormats formats;
    DateSettings dates;
    int negativeCashBalance = 0;
    bool tenderAmount = false;
};

} // namespace vantrel
