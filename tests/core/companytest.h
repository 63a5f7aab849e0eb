#pragma once

#include "core/balances/keptbalances.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "tests/support/dbtest.h"

namespace vantrel::test {

// The template of company tests: one company database "AB001" of the current layout.
inline void emptyCompany(db::Server &server)
{
    server.create(QStringLiteral("AB001"));
    upgradeCompanyDatabase(*server.open(QStringLiteral("AB001")));
}

// The same with the system database "ZENK" beside the company, its tables and the built-in
// administrator made: the desk the entry forms open on. Copied with the company, as the
// administrator's password hash is slow by design.
inline void companyAndSystem(db::Server &server)
{
    emptyCompany(server);
    server.create(QStringLiteral("ZENK"));
    createSystemTables(*server.open(QStringLiteral("ZENK")));
}

// A company database of the current layout with a few masters and postings written by
// hand; the session is reset for every test.
class CompanyTest : public DbTest
{
protected:
    void SetUp() override
    {
        if (withSystemDatabase)
            SetUpFrom(QStringLiteral("company and system"), companyAndSystem);
        else
            SetUpFrom(QStringLiteral("company"), emptyCompany);
        if (HasFatalFailure())
            return;
        session() = Session {};
        company = &database(QStringLiteral("AB001"));
        addGroup(QStringLiteral("DEBTORS"), QStringLiteral("Sundry Debtors"), QStringLiteral("Assets"));
        addGroup(QStringLiteral("SALES"), QStringLiteral("Sales Accounts"), QStringLiteral("Income"));
    }

    void addGroup(const QString &code, const QString &desc, const QString &primary)
    {
        company->execute(
            QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                           "VALUES (?, ?, ?, ?)"),
            { code, desc, code, primary });
    }

    void addAgent(const QString &code, const QString &desc)
    {
        company->execute(
            QStringLiteral("INSERT INTO Agent (AgentCode, AgentDesc, AgentShortName) VALUES (?, ?, ?)"),
            { code, desc, code });
    }

    struct Ledger
    {
        QString code;
        QString desc;
        QString category = QStringLiteral("Customer");
        QString group = QStringLiteral("DEBTORS");
        QVariant creditLimit = {};
        QVariant agent = {};
    };
    // The short name is the code.
    void addLedger(const Ledger &l)
    {
        company->execute(
            QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                           "CreditLimite, AgentCode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { l.code, l.desc, l.code, l.category, l.group, l.creditLimit, l.agent });
    }

    // The short name is the code.
    void addProduct(const QString &code, const QString &desc, double altQty = 0, double qty = 0)
    {
        company->execute(
            QStringLiteral(
                "INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, "
                "MRP, TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, "
                "MaxStock, ReorderLevel, Vat) VALUES (?, ?, ?, 'I', 'F', ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, "
                "0, 0, 'N')"),
            { code, desc, code, altQty, qty });
    }

    // One posted ledger line, its document's kept balances kept as the posting engine keeps them.
    void post(const QString &source, const QString &vno, const QString &glCode, double dr, double cr)
    {
        keepLedgerBalances(*company, source, vno, -1);
        company->execute(
            QStringLiteral("INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, "
                           "LocalCrAmt) VALUES (?, ?, 1, ?, ?, ?, ?)"),
            { source, vno, QDate(2024, 8, 1), glCode, dr, cr });
        keepLedgerBalances(*company, source, vno, 1);
    }

    // One posted stock movement in the main and alternate units, kept as post() keeps its line.
    void move(const QString &source, const QString &vno, const QString &pcode, double in, double out,
              const QVariant &batch = {}, double inAlt = 0, double outAlt = 0)
    {
        keepStockBalances(*company, source, vno, -1);
        company->execute(
            QStringLiteral("INSERT INTO StockTransaction (Source, VNo, Sno, VDate, PCode, InQty, OutQty, "
                           "InAltQty, OutAltQty, BatchNo) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
            { source, vno, QDate(2024, 8, 1), pcode, in, out, inAlt, outAlt, batch });
        keepStockBalances(*company, source, vno, 1);
    }

    // The company's settings row with its warning modes and default currency.
    void setSettings(const QString &stockWarn, const QString &salesCredit, const QString &purchaseCredit,
                     const QVariant &currCode = {})
    {
        company->execute(QStringLiteral("DELETE FROM SystemControl"));
        company->execute(
            QStringLiteral(
                "INSERT INTO SystemControl (DateFormat, CurrFormat, QtyFormat, Audit, PopUp, LedgerStName, "
                "ProductStName, RptGridline, TenderAmt, CarryLastDate, CurrCode, SBCrAmtWarn, "
                "SBCrDarWarn, PBCrAmtWarn, PBCrDarWarn, StockWarn) "
                "VALUES ('D', '0.00', '0.000', '0', '0', '0', '0', '0', '0', '0', ?, ?, 'N', ?, 'N', ?)"),
            { currCode, salesCredit, purchaseCredit, stockWarn });
    }

    db::Connection *company = nullptr;
    // Set by a fixture's constructor: the test's server also holds the system database
    // (companyAndSystem).
    bool withSystemDatabase = false;
};

} // namespace vantrel::test
