#pragma once

#include "core/session/session.h"
#include "tests/vouchers/postingtest.h"

#include <QtCore/QDate>

namespace vantrel::test {

using namespace Qt::StringLiterals;

// A company with one saved document of every kind that prints: the posting fixture's masters,
// the company's row, units, and the documents CB1, JV1, DN1, CN1, PB1, SC1, SR1 and the sales
// invoice SB1 (to a party whose name is written in Devanagari: 2 x 50.00 and 1 x 100.00, a
// discount of 20.00 on the bill, net 180.00).
class DocPrintTest : public PostingTest
{
protected:
    static inline const QString PartyName = u"राम बहादुर श्रेष्ठ"_s;

    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        session().CurrentUser = u"Admin"_s;
        session().CompanyName = u"Himal Traders Pvt. Ltd."_s;
        session().CompanyAddress = u"New Road, Kathmandu"_s;
        session().CompanyPhone = u"01-4221234"_s;
        company->execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, Address, Phone, Pan, StartDate, EndDate, "
                         "IRDUserName, IRDPassword) VALUES ('HT', 'Himal Traders Pvt. Ltd.', 'New Road, Kathmandu', "
                         "'01-4221234', '600123456', ?, ?, 'user', 'secret')"_s,
                         { QDate(2024, 7, 16), QDate(2025, 7, 16) });
        for (const char *unit : { "PCS", "BOX" })
            company->execute(u"INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES (?, ?, ?)"_s,
                             { QLatin1String(unit), QLatin1String(unit), QLatin1String(unit) });
        company->execute(u"UPDATE Product SET UnitCode = 'PCS', AltUnitCode = 'BOX'"_s);

        // The sales invoice, its lines written out of order.
        trading(u"SalesInvoice"_s, u"SB1"_s, 4, u"PARTY"_s, { { u"PartyName"_s, PartyName } });
        insert(u"SalesInvoiceOtherDetails"_s, { u"VNo"_s, u"Address"_s, u"Transport"_s },
               { u"SB1"_s, u"Lalitpur"_s, u"Truck"_s });
        tradingLine(u"SalesInvoice"_s, u"SB1"_s, 2, u"P2"_s, 1, 100);
        tradingLine(u"SalesInvoice"_s, u"SB1"_s, 1, u"P1"_s, 2, 50);
        term(u"SalesInvoice"_s, u"SB1"_s, 0, 1, 20);
        term(u"SalesInvoice"_s, u"SB1"_s, 1, 1, 10, u"PB"_s);
        term(u"SalesInvoice"_s, u"SB1"_s, 2, 1, 10, u"PB"_s);

        trading(u"SalesReturn"_s, u"SR1"_s, 5, u"PARTY"_s, { { u"RefInvNo"_s, u"SB1"_s } });
        tradingLine(u"SalesReturn"_s, u"SR1"_s, 1, u"P1"_s, 1, 50);
        trading(u"SalesChallan"_s, u"SC1"_s, 3, u"PARTY"_s);
        tradingLine(u"SalesChallan"_s, u"SC1"_s, 1, u"P1"_s, 2, 50);
        term(u"SalesChallan"_s, u"SC1"_s, 0, 2, 13);
        trading(u"PurchaseInvoice"_s, u"PB1"_s, 2, u"VENDOR"_s);
        tradingLine(u"PurchaseInvoice"_s, u"PB1"_s, 1, u"P2"_s, 5, 80);
        term(u"PurchaseInvoice"_s, u"PB1"_s, 0, 2, 52);

        cashBank(u"CB1"_s, 3, u"CASH"_s);
        cashBankLine(u"CB1"_s, 1, u"PARTY"_s, 500, 0);
        cashBankLine(u"CB1"_s, 2, u"EXP"_s, 0, 120);
        header(u"JournalMaster"_s, u"JV1"_s, 3, { { u"Remarks"_s, u"adjusting entry"_s } });
        twoSidedLine(u"Journal"_s, u"JV1"_s, 1, u"EXP"_s, 75, 0);
        twoSidedLine(u"Journal"_s, u"JV1"_s, 2, u"CASH"_s, 0, 75);
        note(u"DebitNote"_s, u"DN1"_s, 3, u"PARTY"_s);
        noteLine(u"DebitNote"_s, u"DN1"_s, 1, u"DISC"_s, 30);
        note(u"CreditNote"_s, u"CN1"_s, 3, u"PARTY2"_s);
        noteLine(u"CreditNote"_s, u"CN1"_s, 1, u"SALESRET"_s, 45);
    }

    // The print count of a sales invoice or return: Null as "-".
    QString printCount(const QString &table, const QString &vno)
    {
        const db::Rows rows = company->select(u"SELECT PrintCount FROM "_s + table + u" WHERE VNo = ?"_s, { vno });
        if (rows.isEmpty())
            return u"no row"_s;
        return rows.first().isNull(0) ? u"-"_s : QString::number(rows.first().integer(0));
    }

    // Enables `design` for the kind `source`.
    void enable(const QString &source, const QString &design)
    {
        company->execute(u"INSERT INTO DocDesign (DesignDesc, Source) VALUES (?, ?)"_s, { design, source });
    }
};

} // namespace vantrel::test
