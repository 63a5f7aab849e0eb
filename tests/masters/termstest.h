/*
 * Gives the tests on billing terms a company with a ledger for terms to post to, and a way to
 * write rows into the sales and purchase term masters. A test describes a term as a MasterTerm,
 * naming just the fields that matter to it, and addTerm writes it to the table of the kind it is
 * given. The base SetUp has to succeed first, because the company it opens is used by everything
 * that follows.
 */
#pragma once

#include "masters/terms/billingterms.h"
#include "tests/core/companytest.h"

namespace vantrel::test {

// Meant for literals that parse: a text that does not makes value() throw, which fails the test at
// the mistake.
inline Amount amount(const char *text)
{
    return Amount::parse(QString::fromLatin1(text)).value();
}

inline Quantity quantity(const char *text)
{
    return Quantity::parse(QString::fromLatin1(text)).value();
}

// A term of a term master, as the master form saves it.
struct MasterTerm
{
    int code;
    QString desc;
    QString type = QStringLiteral("B");
    QString category = QStringLiteral("G");
    QString rounded = QStringLiteral("N");
    QString basis = QStringLiteral("V");
    QString unit = QStringLiteral("U");
    QString sign = QStringLiteral("+");
    const char *rate = "0";
    QString formula = {};
};

// A company whose sales and purchase term masters the test fills.
class TermsTest : public CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        addLedger({ QStringLiteral("TERMS"), QStringLiteral("Billing Terms"), QStringLiteral("Others"),
                    QStringLiteral("SALES") });
    }

    // Both statements take the same eleven values in the same order, so one list of parameters
    // serves either table; the two differ in names and in their last column, which is '0' in both.
    void addTerm(terms::TermKind kind, const MasterTerm &t)
    {
        static const QString sales = QStringLiteral(
            "INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, "
            "STType, STRate, Formula, SupressZero, Profitablity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', "
            "'0')");
        static const QString purchase = QStringLiteral(
            "INSERT INTO PurchaseBillingTerm (PTCode, PTDesc, GLCode, Catagory, Rounded, Basis, UnitType, Sign, "
            "PTType, PTRate, Formula, SupressZero, StockValuation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', "
            "'0')");
        // A null formula is turned into the empty text, since a null QString would be bound as
        // NULL.
        company->execute(kind == terms::TermKind::Sales ? sales : purchase,
                         { t.code, t.desc, QStringLiteral("TERMS"), t.category, t.rounded, t.basis, t.unit, t.sign,
                           t.type, amount(t.rate).toVariant(), t.formula.isNull() ? QStringLiteral("") : t.formula });
    }

    void clearTerms()
    {
        company->execute(QStringLiteral("DELETE FROM SalesBillingTerm"));
        company->execute(QStringLiteral("DELETE FROM PurchaseBillingTerm"));
    }

    static QString kindCode(terms::TermKind kind)
    {
        return kind == terms::TermKind::Sales ? QStringLiteral("SB") : QStringLiteral("PB");
    }
};

} // namespace vantrel::test
