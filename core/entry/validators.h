#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel::db {
class Connection;
}

// The checks a field that names a master record runs when the focus leaves it. Each
// gives back whether the field may be left, the information message to show when it may
// not, and the code of the record named. The form shows the message, puts the focus back
// into the field and selects its text; the field's text is never changed.
//
// A field holding only blanks is empty: refused with the master's blank message when the
// field is mandatory, accepted otherwise. Any other text must equal a record's name as it
// is typed, blanks after it aside (blanks before it count), letter case aside. Forms that
// narrow what a field accepts pass a filter of fixed form whose values are bound; no
// caller's SQL text reaches the database. Database failures throw db::Error: the form
// shows the error's text and keeps the focus in the field.
namespace vantrel {

struct Validation
{
    bool accepted = false;
    // The information message; empty when accepted, or refused without a message.
    QString message;
    // The code of the record named; empty for an accepted empty field.
    QString code;
    // ValidateLedger: the ledger's Catagory.
    QString category;
    // The name checked as the books store it (blanks after the typed text dropped, letters as
    // stored): what the field takes for the text typed. Empty for an accepted empty field.
    QString key;

    bool operator==(const Validation &) const = default;
};

// A record of the master kind of `table` (core/catalogue/catalogue.h) that forms name, checked by
// its typed column (the short name of the masters listed by code, else the description),
// with the messages "<what> Cannot Left Balnk." and "<what> Does Not Exists.". A table of
// no such kind throws db::Error without reaching the database. The routines below are
// this check where a master has nothing else of its own.
Validation ValidateMaster(db::Connection &company, QStringView table, const QString &text, bool mandatory);

// Checked by description.
Validation ValidateAccountGroup(db::Connection &company, const QString &text, bool mandatory);
// A non-empty `groupDesc` accepts only the sub groups of the account group of that
// description.
Validation ValidateAccountSubGroup(db::Connection &company, const QString &text, bool mandatory,
                                   const QString &groupDesc = {});
Validation ValidateArea(db::Connection &company, const QString &text, bool mandatory);
Validation ValidateAgent(db::Connection &company, const QString &text, bool mandatory);
Validation ValidateCostCenter(db::Connection &company, const QString &text, bool mandatory);
Validation ValidateGodown(db::Connection &company, const QString &text, bool mandatory);
Validation ValidateProductGroup(db::Connection &company, const QString &text, bool mandatory);
Validation ValidateProductSubGroup(db::Connection &company, const QString &text, bool mandatory);
// Checked by short name.
Validation ValidateUnit(db::Connection &company, const QString &text, bool mandatory);
Validation ValidateCurrency(db::Connection &company, const QString &text, bool mandatory);

// What a field whose check accepted `typed` hands on: the record's name as the books store it
// where the check found one, else the typed text without the blanks after it. Every look-up,
// fill and save after the check reads that one text.
QString takenKey(const Validation &check, const QString &typed);

// Which billing terms a field accepts; an empty value accepts any.
struct BillingTermFilter
{
    QString category; // the term's Catagory ('G' ...)
    QString termType; // its STType / PTType ('B' bill term ...)
};
// Checked by description; the code is the term code.
Validation ValidateSalesBillingTerm(db::Connection &company, const QString &text, bool mandatory,
                                    const BillingTermFilter &filter = {});
Validation ValidatePurchaseBillingTerm(db::Connection &company, const QString &text, bool mandatory,
                                       const BillingTermFilter &filter = {});
// Checked by the bill of material's number.
Validation ValidateBomMemo(db::Connection &company, const QString &text, bool mandatory);

// Any sub ledger of any ledger, by short name (`byShortName`, the setting LedgerStName)
// or by description.
Validation ValidateSubLedger(db::Connection &company, const QString &text, bool mandatory, bool byShortName);
// Any product, by short name (`byShortName`, the setting ProductStName) or description.
Validation ValidateProduct(db::Connection &company, const QString &text, bool mandatory, bool byShortName);

// Which general ledgers a ledger field accepts; an empty part accepts any.
struct LedgerFilter
{
    // The ledger's Catagory is one of these ("Cash Book", "Bank Book" ...).
    QStringList categories;
    // The PrimaryGrp of its account group is one of these ("Assets", "Liabilities").
    QStringList primaryGroups;
    // A ledger that never passes, named as the field names ledgers: the voucher's own
    // cash/bank book on its lines.
    QString excludedName;
};
// A general ledger by short name (`byShortName`, the setting LedgerStName) or
// description; an accepted ledger gives its Catagory too. The messages are given only
// when `category` is empty or "OT": with any other value a refusal comes without one.
Validation ValidateLedger(db::Connection &company, const QString &text, bool mandatory,
                          const QString &category, bool byShortName, const LedgerFilter &filter = {});

} // namespace vantrel
