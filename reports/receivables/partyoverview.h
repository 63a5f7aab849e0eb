#pragma once

#include "platform/db/decimal.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel::db {
class Connection;
}

// The party overview (Utilites > Party Overview) and the balance confirmation letters it
// prints: each party's opening balance, the debits and credits of a period and its balance
// at the end of it, read in one statement with the period's dates bound; and the three
// record sets a letter is made of (the company, one summary row per party, the period's
// movements by counter account).
namespace vantrel::reports {

enum class PartyType { All, Customer, Vendor };

struct PartyOverviewRequest
{
    QDate from;
    QDate to;
    PartyType type = PartyType::All;
    // The beginning of the party's name and of its area's name; empty for all.
    QString partyName;
    QString areaName;
};

// A party's figures over a period: the debits less the credits before it (opening), the
// debits and credits within it, the debits less the credits up to its end (closing).
struct PartyFigures
{
    Amount opening;
    Amount debit;
    Amount credit;
    Amount closing;
};

struct PartyOverviewRow
{
    QString glCode;
    QString name;
    QString area;
    QString address; // address lines I and II and the country, the empty ones left out
    QString contact; // the first telephone number
    bool posted = false; // the party has postings up to the period's end
    PartyFigures figures;
};

// The customers and vendors of the request by name: a party without any posting is listed
// with no figures, one whose postings all lie after the period is not listed.
// Throws db::Error.
QList<PartyOverviewRow> partyOverview(db::Connection &company, const PartyOverviewRequest &request);

// A balance as the overview and the letters show it: empty when zero, a debit balance as
// the amount, a credit balance as its amount followed by " Cr".
QString balanceText(const Amount &balance, const QString &amountFormat);
// A debit or credit of the period: empty when zero, else the amount.
QString movementText(const Amount &amount, const QString &amountFormat);

// What the letters are printed for: the marked parties and the period of the search that
// listed them, with the end of that period as the letter shows it.
struct ConfirmationRequest
{
    QStringList glCodes; // the marked parties
    QDate from;
    QDate to;
    QString miti; // the period's end in Miti
    bool adDates = true; // the letter says "as on" in the calendar the user works in
};

// "CompanyMaster": the company's row as the letters show it.
struct ConfirmationCompany
{
    QString name;
    QString address;
    QString phone;
    QString pan;
};

// "Summary": one row per marked party with postings up to the period's end, by name.
struct ConfirmationSummary
{
    QString glCode;
    QString name;
    QString addressI;
    QString addressII;
    QString country;
    QString pan;
    QString date; // the period's end as dd/mm/yyyy
    QString miti; // the same day in Miti
    QString asOnDate; // the Miti when the user works in Miti, else the date
    PartyFigures figures;
};

// "Detail": the period's movements of a party by document kind and counter account, seen
// from the party: a counter account's credit is the party's debit and its debit the party's
// credit; for cash and bank vouchers the party's own lines, against the voucher's cash or
// bank ledger; for opening balance vouchers the party's own lines, against itself.
struct ConfirmationDetail
{
    QString glCode; // the party
    QString source;
    QString accountShortName;
    QString accountCode;
    QString accountName;
    Amount debit;
    Amount credit;
};

struct ConfirmationData
{
    ConfirmationCompany company;
    QList<ConfirmationSummary> summary;
    QList<ConfirmationDetail> detail; // by party, then by the account's short name

    // The detail rows of one party, in their order.
    QList<ConfirmationDetail> detailOf(const QString &glCode) const;
};

// Reads the three record sets of the letters. Throws db::Error.
ConfirmationData readBalanceConfirmation(db::Connection &company, const ConfirmationRequest &request);

} // namespace vantrel::reports
