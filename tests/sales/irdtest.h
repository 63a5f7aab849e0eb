/*
 * Sets up a company database and a local https stub for testing how sales invoices and returns are
 * queued and posted to the tax service. SetUp() seeds the ledgers, product, terms and company row
 * that the documents written by write() refer to, and records() reads the resulting queue from the
 * IRD table. serve() starts the stub and points the shared service object at it, so it has to run
 * before a test posts or looks at a received body or path.
 */
#pragma once

#include "sales/ird/irdqueue.h"
#include "tests/core/companytest.h"
#include "tests/support/eventwait.h"
#include "tests/support/loopbackservice.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QVariant>

namespace vantrel::test {

// A company with a party, the sales terms 10 Discount (-), 20 VAT (+) and 30 Freight (+),
// and helpers that write sales invoices and returns as their save leaves them. The tax
// authority's service is a loopback https stub whose certificate only these tests trust.
class IrdTest : public CompanyTest
{
protected:
    // The sign is stored apart from the amount, so a discount of 100 is given as "-" and "100",
    // not as "-100".
    struct Term
    {
        int code;
        const char *sign;
        const char *amount;
        const char *type = nullptr; // 'PB' for an apportioned bill term
    };
    // The defaults form a consistent bill: one line of 1000 less a discount of 100 leaves 900, and
    // 13% of that is the 117 of VAT, 1017 in total. Nothing recalculates this, so a test that
    // changes the lines must also give matching terms.
    struct Document
    {
        QString number;
        // Stored as given beside the date; neither is derived from the other, so a test that moves
        // one has to move both.
        QString miti = QStringLiteral("05/09/2080");
        QDate date = QDate(2023, 12, 21);
        QString vatNo = {};
        QList<const char *> lines = { "1000" };
        QList<Term> terms = { { 10, "-", "100" }, { 20, "+", "117" } };
        QString refInvNo = {}; // returns
        QString remarks = {};
    };

    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so without this
        // check the inserts below would run on a half-prepared company.
        if (HasFatalFailure())
            return;
        addLedger({ QStringLiteral("RAM"), QStringLiteral("Ram Traders") });
        addLedger({ QStringLiteral("SALES"), QStringLiteral("Sales"), QStringLiteral("Sales"),
                    QStringLiteral("SALES") });
        addProduct(QStringLiteral("RICE"), QStringLiteral("Rice"));
        const struct
        {
            int code;
            const char *desc;
            const char *sign;
        } terms[] = { { 10, "Discount", "-" }, { 20, "VAT", "+" }, { 30, "Freight", "+" } };
        for (const auto &t : terms) {
            // The rate is zero because the term amounts come ready-made from each Document.
            company->execute(
                QStringLiteral(
                    "INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, "
                    "UnitType, Sign, STType, STRate, Formula, SupressZero, Profitablity) "
                    "VALUES (?, ?, 'SALES', 'G', 'N', 'V', 'N', ?, 'B', ?, '', 'N', 'N')"),
                { t.code, QString::fromLatin1(t.desc), QString::fromLatin1(t.sign), money("0") });
        }
        // The year runs from 2023-07-17 to 2024-07-15, which includes the default document date of
        // 2023-12-21. The user name and password are left out here; setCredentials() fills them
        // in.
        company->execute(
            QStringLiteral(
                "INSERT INTO CompanyMaster (Initial, CompDesc, Pan, StartDate, EndDate, FisicalYear) "
                "VALUES ('AB', 'A B Traders', '600123456', ?, ?, '2080.081')"),
            { QDate(2023, 7, 17), QDate(2024, 7, 15) });
    }

    // The parse result is dereferenced unchecked, so the text must be a valid amount.
    static Amount amount(const char *text) { return *Amount::parse(QString::fromLatin1(text)); }
    static QVariant money(const char *text) { return amount(text).toVariant(); }

    void setCredentials(const QVariant &user, const QVariant &password)
    {
        company->execute(QStringLiteral("UPDATE CompanyMaster SET IRDUserName = ?, IRDPassword = ?"),
                         { user, password });
    }

    // Writes a document's master, lines and terms as the save of `source` does.
    void write(const QString &source, const Document &d)
    {
        // Any source other than "SR" is written as an invoice.
        const bool isReturn = source == QStringLiteral("SR");
        const QString kind = isReturn ? QStringLiteral("SalesReturn") : QStringLiteral("SalesInvoice");
        // Clearing the old rows first lets a test write the same number again with other contents,
        // as when a document is edited and saved.
        remove(source, d.number);
        if (isReturn) {
            company->execute(
                QStringLiteral("INSERT INTO SalesReturnMaster (VNo, VDate, VMiti, VTime, GLCode, VatNo, "
                               "RefInvNo, Remarks, UserCode) VALUES (?, ?, ?, ?, 'RAM', ?, ?, ?, 0)"),
                { d.number, d.date, d.miti, QDateTime(d.date, QTime(10, 0)), d.vatNo, d.refInvNo,
                  d.remarks });
        } else {
            company->execute(
                QStringLiteral("INSERT INTO SalesInvoiceMaster (VNo, VDate, VMiti, VTime, GLCode, VatNo, "
                               "Remarks, UserCode) VALUES (?, ?, ?, ?, 'RAM', ?, ?, 0)"),
                { d.number, d.date, d.miti, QDateTime(d.date, QTime(10, 0)), d.vatNo, d.remarks });
        }
        int sno = 0;
        for (const char *line : d.lines) {
            // The quantity is always 1, so the line's text serves as both rate and amount: "1000"
            // gives 1 at 1000, amounting to 1000.
            company->execute(
                QStringLiteral("INSERT INTO ") + kind
                    + QStringLiteral("Details (VNo, SNo, PCode, AltQty, Qty, CurrRate, LocalRate, "
                                     "CurrAmt, LocalAmt) VALUES (?, ?, 'RICE', ?, ?, ?, ?, ?, ?)"),
                { d.number, ++sno, money("0"), money("1"), money(line), money(line), money(line),
                  money(line) });
        }
        for (const Term &t : d.terms) {
            // A term without a type gets SNo 0 and a null TrmType; one with a type gets SNo 1, the
            // number of the document's first line.
            company->execute(
                QStringLiteral("INSERT INTO ") + kind
                    + QStringLiteral("Term (VNo, STCode, SNo, STSign, TrmType, CurrAmt, LocalAmt) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                { d.number, t.code, t.type ? 1 : 0, QString::fromLatin1(t.sign),
                  t.type ? QVariant(QString::fromLatin1(t.type)) : QVariant(), money(t.amount),
                  money(t.amount) });
        }
    }

    void remove(const QString &source, const QString &number)
    {
        const QString kind
            = source == QStringLiteral("SR") ? QStringLiteral("SalesReturn") : QStringLiteral("SalesInvoice");
        // Children go before the master, so no detail or term row is ever left without its
        // document. A number that does not exist simply deletes nothing.
        for (const char *table : { "Term", "Details", "Master" })
            company->execute(QStringLiteral("DELETE FROM ") + kind + QString::fromLatin1(table)
                                 + QStringLiteral(" WHERE VNo = ?"),
                             { number });
    }

    // The queue's records, in the order they were made.
    db::Rows records()
    {
        return company->select(QStringLiteral(
            "SELECT Id, Source, seller_pan, buyer_pan, fiscal_year, buyer_name, invoice_number, "
            "invoice_date, ref_invoice_number, credit_note_number, credit_note_date, "
            "reason_for_return, total_sales, taxable_sales_vat, vat, tax_exempted_sales, isrealtime, "
            "datetimeClient, PostResponse, VoucherDate FROM IRD ORDER BY Id"));
    }

    // The stub: answers each post with the next of `replies`; the last is repeated.
    void serve(QList<LoopbackService::Reply> replies)
    {
        m_replies = std::move(replies);
        stub = std::make_unique<LoopbackService>(
            [this](const LoopbackService::Request &) {
                // With replies A and B, the first post gets A and every later one B. An empty list
                // yields a default-constructed reply.
                return m_replies.size() > 1 ? m_replies.takeFirst() : m_replies.value(0);
            },
            LoopbackService::Scheme::Https);
        // On failure this leaves serve() only, with the service address unchanged; the calling
        // test carries on unless it checks for the failure.
        ASSERT_TRUE(stub->ready());
        service.address = stub->address();
    }
    int posts() const { return stub ? int(stub->requests().size()) : 0; }
    // Posts count from 0, and serve() must have run; check posts() first, since the index is not
    // checked here.
    QString body(int post) const { return QString::fromUtf8(stub->requests().at(post).body); }
    QByteArray path(int post) const { return stub->requests().at(post).path; }

    static LoopbackService::Reply answer(const char *body, int status = 200) { return { status, body }; }

    // Declared ahead of the stub and the service, so it is constructed before them and destroyed
    // after them.
    TrustTestCertificate trust;
    std::unique_ptr<LoopbackService> stub;
    // The service the tests send to: the stub once serve() ran, a fixed clock, and posts given
    // up only long after a busy machine has had the stub answer (a test of a silent service
    // sets a short limit for that post alone).
    sales::IrdService service { QStringLiteral("https://127.0.0.1:9"), EventWait,
                                [] { return QDateTime(QDate(2026, 12, 11), QTime(10, 20, 30)); } };

private:
    // Used up from the front as posts arrive, until one reply is left.
    QList<LoopbackService::Reply> m_replies;
};

} // namespace vantrel::test
