#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vantrel {

// The program-wide values that log-in and company opening set and that the shared
// services read. One instance lives for the whole run; the names are the ones every
// part of the program knows them by.
struct Session
{
    // The user name as typed at the last successful log-in.
    QString CurrentUser;
    // "D": dates are typed and shown as AD dates; any other value: as Miti.
    QString DateMode = QStringLiteral("D");
    // New documents propose the latest date of their table instead of today.
    bool CarryLastDate = false;
    QDate CompanyStartDate;
    QDate CompanyEndDate;
    // The first and last date a voucher or document may bear.
    QDate ActiveDateFrom;
    QDate ActiveDateTo;

    bool adDates() const { return DateMode == QLatin1String("D"); }
};

Session &session();

} // namespace vantrel
