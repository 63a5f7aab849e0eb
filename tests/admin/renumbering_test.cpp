#include "admin/renumbering.h"
#include "core/catalogue/kinds.h"
#include "core/entry/recordstamps.h"
#include "core/numbering/numbering.h"
#include "sales/ird/irdqueue.h"
#include "tests/admin/admintest.h"

#include <algorithm>

using namespace vantrel;
using namespace vantrel::admin;
using namespace Qt::StringLiterals;

namespace {

class RenumberingTest : public test::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        addCustomerAndProduct();
    }

    // A trading document of `stem` ("SalesInvoice") with one line; `refs` are further
    // columns of the line ("OrderNo" ...).
    void document(const QString &stem, const QString &vno, const QDate &day = QDate(2024, 8, 1),
                  const QList<std::pair<QString, QString>> &refs = {})
    {
        company->execute(u"INSERT INTO "_s + stem
                             + u"Master (VNo, VDate, VTime, GLCode) VALUES (?, ?, ?, 'CUST')"_s,
                         { vno, day, QDateTime(day, QTime(10, 0)) });
        QString columns = u"VNo, SNo, PCode, AltQty, Qty, CurrRate, LocalRate, CurrAmt, LocalAmt"_s;
        QString marks = u"?, 1, 'SOAP', 0, 1, 10, 10, 10, 10"_s;
        QVariantList params { vno };
        for (const auto &[column, value] : refs) {
            columns += u", "_s + column;
            marks += u", ?"_s;
            params << value;
        }
        company->execute(
            u"INSERT INTO "_s + stem + u"Details ("_s + columns + u") VALUES ("_s + marks + u")"_s, params);
    }
    void posting(const QString &source, const QString &vno)
    {
        company->execute(
            u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
            u"VALUES (?, ?, 1, ?, 'CUST', 10, 0)"_s,
            { source, vno, QDate(2024, 8, 1) });
    }
    void stockRow(const QString &source, const QString &vno, const QVariant &orderNo = {},
                  const QVariant &challanNo = {})
    {
        company->execute(
            u"INSERT INTO StockTransaction (Source, VNo, Sno, VDate, PCode, OutQty, OrderNo, ChallanNo) "
            u"VALUES (?, ?, 1, ?, 'SOAP', 1, ?, ?)"_s,
            { source, vno, QDate(2024, 8, 1), orderNo, challanNo });
    }
    void queued(const QString &source, const QString &numberColumn, const QString &vno, const QVariant &reply,
                const QVariant &refInvoice = {})
    {
        // The column name comes from the test's own calls.
        company->execute(u"INSERT INTO IRD (Source, "_s + numberColumn
                             + u", ref_invoice_number, PostResponse) VALUES (?, ?, ?, ?)"_s,
                         { source, vno, refInvoice, reply });
    }
    QStringList numbers(const QString &sql, const QVariantList &params = {})
    {
        QStringList found;
        for (const db::Rows::Row &row : company->select(sql, params))
            found.append(row.text(0));
        return found;
    }
    QStringList invoices() { return numbers(u"SELECT VNo FROM SalesInvoiceMaster ORDER BY VDate, VNo"_s); }

    static RenumberRequest bySchemeOf(const QString &module, const QString &prefix, int length,
                                      const QString &newPrefix, int newLength, qint64 start)
    {
        RenumberRequest r;
        r.module = module;
        r.prefix = prefix;
        r.length = length;
        r.newPrefix = newPrefix;
        r.newLength = newLength;
        r.startNumber = start;
        return r;
    }
};

// The new number: prefix, the counter padded to the new length (a longer counter whole),
// suffix; the documents numbered in the order of their present numbers.
TEST_P(RenumberingTest, NewNumbersArePaddedToTheNewLength)
{
    const struct
    {
        int newLength;
        qint64 start;
        QStringList expected;
    } cases[] = {
        { 3, 7, { u"SI-007/81"_s, u"SI-008/81"_s, u"SI-009/81"_s } },
        { 0, 7, { u"SI-7/81"_s, u"SI-8/81"_s, u"SI-9/81"_s } },
        { 3, 1234, { u"SI-1234/81"_s, u"SI-1235/81"_s, u"SI-1236/81"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        company->execute(u"DELETE FROM SalesInvoiceMaster"_s);
        // Dated against the order of their numbers.
        document(u"SalesInvoice"_s, u"SB-3"_s, QDate(2024, 8, 1));
        document(u"SalesInvoice"_s, u"SB-1"_s, QDate(2024, 8, 2));
        document(u"SalesInvoice"_s, u"SB-2"_s, QDate(2024, 8, 3));
        RenumberRequest r = bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"SI-"_s, c.newLength, c.start);
        r.newSuffix = u"/81"_s;
        const RenumberResult result = renumberDocuments(*company, r);
        EXPECT_EQ(result.refusal, QString());
        EXPECT_EQ(result.renumbered, 3);
        EXPECT_EQ(numbers(u"SELECT VNo FROM SalesInvoiceMaster ORDER BY VDate"_s),
                  (QStringList { c.expected[2], c.expected[0], c.expected[1] }));
        // The lines follow their master.
        EXPECT_EQ(count(*company,
                        u"SELECT COUNT(*) FROM SalesInvoiceDetails d JOIN SalesInvoiceMaster m "
                        u"ON d.VNo = m.VNo"_s),
                  3);
    }
}

// The present scheme's pattern takes its prefix and suffix literally, letter case aside,
// and numbers at least as long as its length; date-wise takes every document of the
// period, whatever its prefix, in the text order of the numbers.
TEST_P(RenumberingTest, SelectionByPatternOrByDate)
{
    EXPECT_EQ(selectionPattern(u"SB-"_s, u"/81"_s, 9), u"SB-%%%/81"_s);
    EXPECT_EQ(selectionPattern(u"A_"_s, QString(), 4), u"A!_%%"_s);
    EXPECT_EQ(selectionPattern(QString(), QString(), 0), QString());

    for (const char *vno : { "SB-10", "SB-9", "SB-100", "sb-2", "SX-1", "A_1", "AB1" })
        document(u"SalesInvoice"_s, QString::fromLatin1(vno));
    RenumberResult result = renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 5, u"X-"_s, 0, 1));
    EXPECT_EQ(result.renumbered, 4);
    EXPECT_EQ(numbers(u"SELECT VNo FROM SalesInvoiceMaster WHERE VNo LIKE 'X-%' ORDER BY VNo"_s),
              (QStringList { u"X-1"_s, u"X-2"_s, u"X-3"_s, u"X-4"_s }));
    EXPECT_EQ(
        count(*company, u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo IN ('SX-1', 'A_1', 'AB1')"_s), 3);
    // In text order: SB-10, SB-100, sb-2, SB-9.
    EXPECT_EQ(company->scalar(u"SELECT VNo FROM SalesInvoiceMaster WHERE VNo = 'X-3'"_s).toString(),
              u"X-3"_s);

    result = renumberDocuments(*company, bySchemeOf(u"SB"_s, u"A_"_s, 3, u"Y"_s, 0, 1));
    EXPECT_EQ(result.renumbered, 1); // A_1 only: "_" is no wildcard here
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo = 'AB1'"_s), 1);

    // Nothing given: nothing selected, and nothing is said to be renumbered.
    result = renumberDocuments(*company, bySchemeOf(u"SB"_s, QString(), 0, u"Z"_s, 0, 1));
    EXPECT_EQ(result.renumbered, 0);
    EXPECT_EQ(result.refusal, QString());

    company->execute(u"DELETE FROM SalesInvoiceMaster"_s);
    document(u"SalesInvoice"_s, u"B-2"_s, QDate(2024, 8, 1));
    document(u"SalesInvoice"_s, u"A-9"_s, QDate(2024, 8, 31));
    document(u"SalesInvoice"_s, u"C-1"_s, QDate(2024, 9, 1));
    RenumberRequest byDate = bySchemeOf(u"SB"_s, QString(), 0, u"AUG-"_s, 2, 1);
    byDate.dateWise = true;
    byDate.from = QDate(2024, 8, 1);
    byDate.to = QDate(2024, 8, 31);
    EXPECT_EQ(renumberDocuments(*company, byDate).renumbered, 2);
    EXPECT_EQ(invoices(), (QStringList { u"AUG-02"_s, u"AUG-01"_s, u"C-1"_s }));

    // A bill of material has no date to select by.
    byDate.module = u"BOM"_s;
    EXPECT_EQ(renumberDocuments(*company, byDate).refusal,
              u"Bill Of Material Has No Date, Select It By Its Numbering Scheme."_s);
}

// A renumbered document's number changes everywhere it stands: its postings, the
// settlements made with it, the order and challan numbers of the documents made from it,
// the bill of material a material issue names, the invoice a return names, and the tax
// authority's queue. Documents not renumbered keep theirs.
TEST_P(RenumberingTest, EveryReferenceFollows)
{
    document(u"SalesOrder"_s, u"SO-1"_s);
    document(u"SalesOrder"_s, u"KEEP-1"_s);
    document(u"SalesChallan"_s, u"SC-1"_s, QDate(2024, 8, 1), { { u"OrderNo"_s, u"SO-1"_s } });
    document(u"SalesInvoice"_s, u"SB-1"_s, QDate(2024, 8, 1),
             { { u"OrderNo"_s, u"SO-1"_s }, { u"ChallanNo"_s, u"SC-1"_s } });
    company->execute(u"UPDATE SalesInvoiceMaster SET MOrderNo = 'SO-1', MChallanNo = 'SC-1'"_s);
    document(u"SalesReturn"_s, u"SR-1"_s);
    company->execute(u"UPDATE SalesReturnMaster SET RefInvNo = 'SB-1'"_s);
    posting(u"SB"_s, u"SB-1"_s);
    posting(u"SR"_s, u"SB-1"_s); // another kind's document of the same number
    stockRow(u"SC"_s, u"SC-1"_s, u"SO-1"_s);
    stockRow(u"SB"_s, u"SB-1"_s, u"SO-1"_s, u"SC-1"_s);
    company->execute(
        u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
        u"VALUES (1, 'CUST', 'SB', 'SB-1', '0', 'CB', 'CB-1', '1', 10)"_s);
    queued(u"SB"_s, u"invoice_number"_s, u"SB-1"_s, {});
    queued(u"SR"_s, u"credit_note_number"_s, u"SR-1"_s, u"104"_s, u"SB-1"_s);
    company->execute(u"INSERT INTO BillOfMaterial (VNo, BomDesc, PCode, AltQty, Qty, Factor) "
                     u"VALUES ('BOM-1', 'Soap Making', 'SOAP', 0, 1, 1)"_s);
    company->execute(
        u"INSERT INTO MaterialIssueMaster (VNo, VDate, VTime, MemoNo, Factor) VALUES ('MI-1', ?, ?, "
        u"'BOM-1', 1)"_s,
        { QDate(2024, 8, 1), QDateTime(QDate(2024, 8, 1), QTime(9, 0)) });

    for (const auto &[module, prefix, fresh] :
         { std::tuple { "SO", "SO-", "O-" }, std::tuple { "SC", "SC-", "C-" },
           std::tuple { "SB", "SB-", "B-" }, std::tuple { "BOM", "BOM-", "M-" } }) {
        SCOPED_TRACE(module);
        const QString present = QString::fromLatin1(prefix);
        const RenumberResult result
            = renumberDocuments(*company,
                                bySchemeOf(QString::fromLatin1(module), present, int(present.size()) + 1,
                                           QString::fromLatin1(fresh), 3, 1));
        EXPECT_EQ(result.renumbered, 1);
    }
    const auto one = [this](const QString &sql) { return company->scalar(sql).toString(); };
    EXPECT_EQ(one(u"SELECT OrderNo FROM SalesChallanDetails"_s), u"O-001"_s);
    EXPECT_EQ(one(u"SELECT VNo FROM SalesChallanDetails"_s), u"C-001"_s);
    EXPECT_EQ(one(u"SELECT OrderNo || '|' || ChallanNo || '|' || VNo FROM SalesInvoiceDetails"_s),
              u"O-001|C-001|B-001"_s);
    EXPECT_EQ(one(u"SELECT MOrderNo || '|' || MChallanNo FROM SalesInvoiceMaster"_s), u"O-001|C-001"_s);
    EXPECT_EQ(one(u"SELECT VNo FROM ACTransaction WHERE Source = 'SB'"_s), u"B-001"_s);
    EXPECT_EQ(one(u"SELECT VNo FROM ACTransaction WHERE Source = 'SR'"_s), u"SB-1"_s);
    EXPECT_EQ(one(u"SELECT VNo || '|' || OrderNo FROM StockTransaction WHERE Source = 'SC'"_s),
              u"C-001|O-001"_s);
    EXPECT_EQ(
        one(u"SELECT VNo || '|' || OrderNo || '|' || ChallanNo FROM StockTransaction WHERE Source = 'SB'"_s),
        u"B-001|O-001|C-001"_s);
    EXPECT_EQ(one(u"SELECT DrVNo || '|' || CrVNo FROM VoucherAdjust"_s), u"B-001|CB-1"_s);
    EXPECT_EQ(one(u"SELECT RefInvNo FROM SalesReturnMaster"_s), u"B-001"_s);
    EXPECT_EQ(one(u"SELECT invoice_number FROM IRD WHERE Source = 'SB'"_s), u"B-001"_s);
    EXPECT_EQ(one(u"SELECT ref_invoice_number || '|' || credit_note_number FROM IRD WHERE Source = 'SR'"_s),
              u"B-001|SR-1"_s);
    EXPECT_EQ(one(u"SELECT MemoNo FROM MaterialIssueMaster"_s), u"M-001"_s);
    EXPECT_EQ(numbers(u"SELECT VNo FROM SalesOrderMaster ORDER BY VNo"_s),
              (QStringList { u"KEEP-1"_s, u"O-001"_s }));
}

// Every kind that names another follows it when it is renumbered, however its reference
// spells the number (letter case, blanks around it) and inside a return's list of several:
// each listed number that moved is replaced, the others and the separators kept as stored.
// The documents of each kind: "<prefix>1 " held with a blank after it, "<prefix>2", and
// KEEP-1 outside the selection; they become N-01 and N-02.
TEST_P(RenumberingTest, EveryKindNamingAnotherFollowsItInAnySpellingAndInsideLists)
{
    struct Quote
    {
        QString table;
        QList<std::pair<QString, QVariant>> row; // the quoting row; its VNo is its own number
        QString column;
        QString quoted;
        QString expected;
    };
    const auto quote = [](const char *table, const char *column, const QString &quoted,
                          const QString &expected, QList<std::pair<QString, QVariant>> row = {}) {
        return Quote { QString::fromLatin1(table), row, QString::fromLatin1(column), quoted, expected };
    };
    const auto ird
        = [](const char *source, const char *numberColumn, const char *number, const QVariant &reply) {
              return QList<std::pair<QString, QVariant>> { { u"Source"_s, QString::fromLatin1(source) },
                                                           { QString::fromLatin1(numberColumn),
                                                             QString::fromLatin1(number) },
                                                           { u"PostResponse"_s, reply } };
          };
    const auto source = [](const char *code) {
        return QList<std::pair<QString, QVariant>> { { u"Source"_s, QString::fromLatin1(code) },
                                                     { u"VNo"_s, u"H-1"_s } };
    };
    const auto adjusting = [](const char *dr, const char *cr) {
        return QList<std::pair<QString, QVariant>> { { u"DrSource"_s, QString::fromLatin1(dr) },
                                                     { u"CrSource"_s, QString::fromLatin1(cr) } };
    };
    const struct
    {
        const char *module;
        QString prefix;
        QList<Quote> quotes;
    } cases[] = {
        { "SO",
          u"Q-"_s,
          { quote("SalesChallanDetails", "OrderNo", u"q-1"_s, u"N-01"_s),
            quote("SalesInvoiceDetails", "OrderNo", u"Q-1"_s, u"N-01"_s),
            quote("SalesInvoiceMaster", "MOrderNo", u"Q-2 "_s, u"N-02"_s),
            quote("StockTransaction", "OrderNo", u"q-2"_s, u"N-02"_s, source("SC")),
            // One number in two other spellings in one column, which the column reads as one.
            quote("StockTransaction", "OrderNo", u"q-1  "_s, u"N-01"_s, source("SC")),
            quote("StockTransaction", "OrderNo", u"Q-1  "_s, u"N-01"_s, source("SC")),
            quote("SalesOrderDetails", "Narration", u"Q-1"_s, u"Q-1"_s) } },
        { "PC",
          u"Q-"_s,
          { quote("PurchaseInvoiceDetails", "ChallanNo", u"q-1"_s, u"N-01"_s),
            quote("PurchaseInvoiceMaster", "MChallanNo", u"Q-2"_s, u"N-02"_s),
            quote("StockTransaction", "ChallanNo", u"Q-1"_s, u"N-01"_s, source("PB")) } },
        { "SB",
          u"Q-"_s,
          { quote("SalesReturnMaster", "RefInvNo", u"Q-1,q-2, KEEP-1"_s, u"N-01,N-02, KEEP-1"_s),
            quote("SalesExpReturnMaster", "RefInvNo", u" q-2 ,,KEEP-1,Q-1 "_s, u" N-02 ,,KEEP-1,N-01 "_s),
            quote("IRD", "ref_invoice_number", u"Q-1,q-2"_s, u"N-01,N-02"_s,
                  ird("SR", "credit_note_number", "H-1", {})),
            // The service accepted this return as naming Q-1: so it stays.
            quote("IRD", "ref_invoice_number", u"Q-1"_s, u"Q-1"_s,
                  ird("SR", "credit_note_number", "H-2", u"200"_s)),
            quote("IRD", "invoice_number", u"q-2"_s, u"N-02"_s, { { u"Source"_s, u"SB"_s } }),
            quote("VoucherAdjust", "DrVNo", u"q-1"_s, u"N-01"_s, adjusting("SB", "CB")) } },
        { "PB",
          u"Q-"_s,
          { quote("PurchaseReturnMaster", "RefInvNo", u"Q-2,Q-1"_s, u"N-02,N-01"_s),
            quote("PurchaseExpReturnMaster", "RefInvNo", u"q-1 ,KEEP-1"_s, u"N-01 ,KEEP-1"_s) } },
        { "MI",
          u"क-"_s,
          { quote("MaterialIssueReturnMaster", "RefInvNo", u"क-1,क-2"_s, u"N-01,N-02"_s),
            quote("StockTransaction", "VNo", u"क-1 "_s, u"N-01"_s, { { u"Source"_s, u"MI"_s } }) } },
        { "FI",
          u"Q-"_s,
          { quote("FinishedGoodsReturnMaster", "RefInvNo", u"KEEP-1,q-2"_s, u"KEEP-1,N-02"_s) } },
        { "BOM", u"Q-"_s, { quote("MaterialIssueMaster", "MemoNo", u"q-1"_s, u"N-01"_s) } },
        { "CB",
          u"Q-"_s,
          { quote("VoucherAdjust", "CrVNo", u"q-2"_s, u"N-02"_s, adjusting("SB", "CB")),
            quote("ACTransaction", "VNo", u"Q-1 "_s, u"N-01"_s, { { u"Source"_s, u"CB"_s } }) } },
        { "SR",
          u"Q-"_s,
          { quote("IRD", "credit_note_number", u"Q-1"_s, u"N-01"_s, { { u"Source"_s, u"SR"_s } }),
            quote("VoucherAdjust", "CrVNo", u"q-1"_s, u"N-01"_s, adjusting("SB", "SR")) } },
    };
    int held = 0;
    for (const auto &c : cases) {
        const QString module = QString::fromLatin1(c.module);
        SCOPED_TRACE(c.module);
        const DocumentKind *kind = findDocumentKind(module);
        ASSERT_NE(kind, nullptr);
        for (const QString &vno : QStringList { c.prefix + u"1 "_s, c.prefix + u"2"_s, u"KEEP-1"_s }) {
            QList<std::pair<QString, QVariant>> own { { u"VNo"_s, vno } };
            if (kind->recipe)
                own << std::pair { u"BomDesc"_s, QVariant(vno) };
            insertRow(QString(kind->table), own);
        }
        // Each quote on a row of its own: a document H-<n> of its table (its lines under a
        // header of their own), a posting, a settlement or a queued record.
        for (const Quote &q : c.quotes) {
            QList<std::pair<QString, QVariant>> row = q.row;
            row << std::pair { q.column, QVariant(q.quoted) };
            const QString number = u"H-%1"_s.arg(++held);
            const bool numbered
                = std::any_of(row.cbegin(), row.cend(), [](const auto &v) { return v.first == u"VNo"_s; });
            if (!numbered && company->columns(q.table).contains(u"VNo"_s, Qt::CaseInsensitive))
                row << std::pair { u"VNo"_s, QVariant(number) };
            if (q.table.endsWith(u"Details"_s))
                insertRow(q.table.chopped(7) + u"Master"_s, { { u"VNo"_s, number } });
            insertRow(q.table, row);
        }
        const RenumberResult result = renumberDocuments(
            *company, bySchemeOf(module, c.prefix, int(c.prefix.size()) + 1, u"N-"_s, 2, 1));
        EXPECT_EQ(result.refusal, QString());
        EXPECT_EQ(result.renumbered, 2);
        EXPECT_EQ(numbers(u"SELECT VNo FROM "_s + kind->table + u" WHERE VNo NOT LIKE 'H-%' ORDER BY VNo"_s),
                  (QStringList { u"KEEP-1"_s, u"N-01"_s, u"N-02"_s }));
        // Found as the engine compares, then compared letter for letter; as many as quote it.
        for (const Quote &q : c.quotes) {
            SCOPED_TRACE(QString(q.table + u'.' + q.column + u" '"_s + q.quoted + u"'"_s).toStdString());
            const qsizetype quoting = std::count_if(c.quotes.cbegin(), c.quotes.cend(), [&q](const Quote &o) {
                return o.table == q.table && o.column == q.column && o.expected == q.expected;
            });
            EXPECT_EQ(
                numbers(u"SELECT "_s + q.column + u" FROM "_s + q.table + u" WHERE "_s + q.column + u" = ?"_s,
                        { q.expected }),
                QStringList(quoting, q.expected));
        }
    }
}

// A list is rewritten once, straight to its new numbers: one that fits its column then is
// taken however long it is on the way; one that would not fit, or that would read its new
// numbers as others (a number with a comma), refuses the whole run in words, nothing changed.
TEST_P(RenumberingTest, AListThatCannotTakeTheNewNumbersRefusesTheRun)
{
    for (const char *vno : { "M-1", "M-2", "M-3", "M-4" })
        insertRow(u"MaterialIssueMaster"_s, { { u"VNo"_s, QString::fromLatin1(vno) } });
    insertRow(u"MaterialIssueReturnMaster"_s,
              { { u"VNo"_s, u"R-1"_s }, { u"RefInvNo"_s, u"M-1,M-2,M-3,M-4,XY"_s } });
    for (const char *vno : { "B-1", "B-2" })
        document(u"SalesInvoice"_s, QString::fromLatin1(vno));
    queued(u"SR"_s, u"credit_note_number"_s, u"SR-1"_s, {}, u"B-1,B-2"_s);
    const auto references = [this] {
        return numbers(
            u"SELECT RefInvNo FROM MaterialIssueReturnMaster UNION ALL SELECT ref_invoice_number FROM IRD"_s);
    };
    const QStringList before = references();

    const struct
    {
        const char *module;
        const char *prefix;
        const char *newPrefix;
        QString refusal;
    } refused[] = {
        { "MI", "M-", "NEWNUMBERS-",
          u"The Ref Inv No Of Material Issue Return R-1 Would Be Longer Than 50 Characters With The New "
          u"Numbers. Choose Shorter Numbers."_s },
        { "MI", "M-", "N,",
          u"The Ref Inv No Of Material Issue Return R-1 Cannot Name The New Numbers, Which It Would Read As "
          u"Others. Choose Numbers Without A Comma Or Blanks Around Them."_s },
        { "SB", "B-", "LONGPREFIX-",
          u"The Ref Invoice Number Of Sales Return SR-1 In The IRD Queue Would Be Longer Than 25 Characters "
          u"With "
          u"The New Numbers. Choose Shorter Numbers."_s },
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.newPrefix);
        const QString prefix = QString::fromLatin1(c.prefix);
        const RenumberResult result = renumberDocuments(
            *company,
            bySchemeOf(QString::fromLatin1(c.module), prefix, 3, QString::fromLatin1(c.newPrefix), 2, 1));
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.renumbered, 0);
        EXPECT_EQ(references(), before);
        EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM MaterialIssueMaster WHERE VNo LIKE 'M-_'"_s), 4);
        EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo LIKE 'B-_'"_s), 2);
    }

    // Exactly as long as the column holds.
    EXPECT_EQ(renumberDocuments(*company, bySchemeOf(u"MI"_s, u"M-"_s, 3, u"NEWNUMBER-"_s, 1, 1)).renumbered,
              4);
    EXPECT_EQ(numbers(u"SELECT RefInvNo FROM MaterialIssueReturnMaster"_s),
              QStringList { u"NEWNUMBER-1,NEWNUMBER-2,NEWNUMBER-3,NEWNUMBER-4,XY"_s });
}

// A desk holding a document whose reference moved (a return naming the document, an
// invoice whose line was made from the order, a receipt settling the invoice) finds it changed: its save,
// which would write the old numbers back, is refused. A document naming none of the moved numbers is as it
// was.
TEST_P(RenumberingTest, ADeskHoldingADocumentWhoseReferenceMovedCannotSaveOverIt)
{
    insertRow(u"MaterialIssueMaster"_s, { { u"VNo"_s, u"M-1"_s } });
    insertRow(u"MaterialIssueReturnMaster"_s, { { u"VNo"_s, u"R-1"_s }, { u"RefInvNo"_s, u"m-1"_s } });
    insertRow(u"MaterialIssueReturnMaster"_s, { { u"VNo"_s, u"R-2"_s }, { u"RefInvNo"_s, u"M-10"_s } });
    document(u"SalesOrder"_s, u"SO-1"_s);
    document(u"SalesInvoice"_s, u"SB-1"_s, QDate(2024, 8, 1), { { u"OrderNo"_s, u"SO-1 "_s } });
    // A receipt settling another invoice.
    document(u"SalesInvoice"_s, u"B-7"_s);
    insertRow(u"CashBankMaster"_s, { { u"VNo"_s, u"CB-1"_s } });
    insertRow(u"VoucherAdjust"_s,
              { { u"DrSource"_s, u"SB"_s },
                { u"DrVNo"_s, u"b-7"_s },
                { u"CrSource"_s, u"CB"_s },
                { u"CrVNo"_s, u"CB-1"_s } });
    const struct
    {
        const char *table;
        const char *held;
        stamps::StoredState after;
    } cases[] = {
        { "MaterialIssueReturnMaster", "R-1", stamps::StoredState::Changed },
        { "MaterialIssueReturnMaster", "R-2", stamps::StoredState::AsLoaded },
        { "SalesInvoiceMaster", "SB-1", stamps::StoredState::Changed },
        { "CashBankMaster", "CB-1", stamps::StoredState::Changed },
    };
    const auto record = [](const auto &c) {
        return stamps::StoredRecord { QString::fromLatin1(c.table), u"VNo"_s, QString::fromLatin1(c.held) };
    };
    QStringList loaded;
    for (const auto &c : cases)
        loaded << stamps::readStamp(*company, record(c));
    // Moved up by one.
    ASSERT_EQ(renumberDocuments(*company, bySchemeOf(u"MI"_s, u"M-"_s, 3, u"M-"_s, 0, 2)).renumbered, 1);
    ASSERT_EQ(renumberDocuments(*company, bySchemeOf(u"SO"_s, u"SO-"_s, 4, u"SO-"_s, 0, 2)).renumbered, 1);
    ASSERT_EQ(renumberDocuments(*company, bySchemeOf(u"SB"_s, u"B-"_s, 3, u"B-"_s, 0, 8)).renumbered, 1);
    db::Transaction unit(*company, db::Transaction::Write);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].held);
        EXPECT_EQ(stamps::storedState(*company, record(cases[i]), loaded.at(qsizetype(i))), cases[i].after);
    }
}

// Two documents whose numbers differ only by a blank after one of them (an earlier
// release's) are two: each keeps its own postings when only one is renumbered.
TEST_P(RenumberingTest, ANumberHeldWithABlankAfterItIsNotTakenForAnother)
{
    document(u"SalesInvoice"_s, u"SB-1"_s, QDate(2024, 8, 1));
    document(u"SalesInvoice"_s, u"SB-1 "_s, QDate(2024, 9, 1));
    posting(u"SB"_s, u"SB-1"_s);
    posting(u"SB"_s, u"SB-1 "_s);
    company->execute(u"UPDATE ACTransaction SET LocalDrAmt = 20 WHERE VNo = 'SB-1 '"_s);
    RenumberRequest august = bySchemeOf(u"SB"_s, QString(), 0, u"AUG-"_s, 0, 1);
    august.dateWise = true;
    august.from = QDate(2024, 8, 1);
    august.to = QDate(2024, 8, 31);
    ASSERT_EQ(renumberDocuments(*company, august).renumbered, 1);
    EXPECT_EQ(numbers(u"SELECT VNo || '|' FROM ACTransaction ORDER BY LocalDrAmt"_s),
              (QStringList { u"AUG-1|"_s, u"SB-1 |"_s }));
}

// New numbers may be old numbers of the selection (the two passes never let them meet),
// but not the number of a document outside it: the run is refused with nothing changed.
// A failure half way rolls everything back.
TEST_P(RenumberingTest, ACollisionIsRefusedAndAFailureRolledBack)
{
    for (const char *vno : { "SB-1", "SB-2" }) {
        document(u"SalesInvoice"_s, QString::fromLatin1(vno));
        posting(u"SB"_s, QString::fromLatin1(vno));
    }
    company->execute(u"UPDATE ACTransaction SET LocalDrAmt = 20 WHERE VNo = 'SB-2'"_s);
    // Moved up by one: SB-1 takes SB-2's number, and their postings stay apart.
    EXPECT_EQ(renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"SB-"_s, 0, 2)).renumbered, 2);
    EXPECT_EQ(invoices(), (QStringList { u"SB-2"_s, u"SB-3"_s }));
    EXPECT_EQ(numbers(u"SELECT VNo FROM ACTransaction ORDER BY LocalDrAmt"_s),
              (QStringList { u"SB-2"_s, u"SB-3"_s }));

    document(u"SalesInvoice"_s, u"X-002"_s);
    const RenumberResult refused
        = renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"X-"_s, 3, 1));
    EXPECT_EQ(refused.refusal, u"Document Number X-002 Already Exists."_s);
    EXPECT_EQ(refused.renumbered, 0);
    EXPECT_EQ(invoices(), (QStringList { u"SB-2"_s, u"SB-3"_s, u"X-002"_s }));
    EXPECT_EQ(renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"VERY-LONG-"_s, 6, 1)).refusal,
              u"Document Number VERY-LONG-000001 Is Longer Than 15 Characters."_s);

    // The postings refuse to change: the documents keep their numbers too.
    if (engine() == db::Engine::SQLite) {
        company->executeDdl(u"CREATE TRIGGER NoPostingChange BEFORE UPDATE ON ACTransaction "
                            u"BEGIN SELECT RAISE(ABORT, 'postings are locked'); END"_s);
    } else {
        company->executeDdl(u"CREATE FUNCTION nopostingchange() RETURNS trigger LANGUAGE plpgsql AS "
                            u"$$ BEGIN RAISE EXCEPTION 'postings are locked'; END $$"_s);
        company->executeDdl(u"CREATE TRIGGER nopostingchange BEFORE UPDATE ON ACTransaction "
                            u"FOR EACH ROW EXECUTE FUNCTION nopostingchange()"_s);
    }
    EXPECT_THROW(renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"N-"_s, 3, 1)), db::Error);
    EXPECT_EQ(invoices(), (QStringList { u"SB-2"_s, u"SB-3"_s, u"X-002"_s }));
    EXPECT_EQ(numbers(u"SELECT VNo FROM SalesInvoiceDetails ORDER BY VNo"_s),
              (QStringList { u"SB-2"_s, u"SB-3"_s, u"X-002"_s }));

    // A number the books hold with a blank after it, or in other letters, is that number, the
    // first new number or a later one.
    for (const QString &held : { u"Y-001 "_s, u"y-001"_s, u"y-002  "_s }) {
        SCOPED_TRACE(held.toStdString() + '|');
        document(u"SalesInvoice"_s, held);
        EXPECT_EQ(renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"Y-"_s, 3, 1)).refusal,
                  u"Document Number "_s + held.trimmed() + u" Already Exists."_s);
        company->execute(u"DELETE FROM SalesInvoiceDetails WHERE VNo = ?"_s, { held });
        company->execute(u"DELETE FROM SalesInvoiceMaster WHERE VNo = ?"_s, { held });
    }
    // SQLite keeps two numbers apart whose letters only its own fold leaves apart: the one
    // outside the selection holds its number.
    if (engine() == db::Engine::SQLite) {
        document(u"SalesInvoice"_s, u"É-1"_s);
        document(u"SalesInvoice"_s, u"é-1"_s, QDate(2024, 9, 1));
        RenumberRequest august = bySchemeOf(u"SB"_s, QString(), 0, u"é-"_s, 0, 1);
        august.dateWise = true;
        august.from = QDate(2024, 8, 1);
        august.to = QDate(2024, 8, 31);
        EXPECT_EQ(renumberDocuments(*company, august).refusal, u"Document Number é-1 Already Exists."_s);
    }
}

// A desk that opened an invoice before the renumbering finds, under the number it holds,
// another invoice or none: its save is refused either way, stamped invoices or not.
TEST_P(RenumberingTest, ADeskHoldingARenumberedNumberCannotSaveOverIt)
{
    for (const char *vno : { "SB-1", "SB-2" })
        document(u"SalesInvoice"_s, QString::fromLatin1(vno));
    const auto held = [](const char *vno) {
        return stamps::StoredRecord { u"SalesInvoiceMaster"_s, u"VNo"_s, QString::fromLatin1(vno) };
    };
    const QString loadedFirst = stamps::readStamp(*company, held("SB-1"));
    const QString loadedSecond = stamps::readStamp(*company, held("SB-2"));
    // Moved up by one: SB-2 now holds what was SB-1, and SB-1 is no more.
    ASSERT_EQ(renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"SB-"_s, 0, 2)).renumbered, 2);
    db::Transaction unit(*company, db::Transaction::Write);
    EXPECT_EQ(stamps::storedState(*company, held("SB-1"), loadedFirst), stamps::StoredState::Deleted);
    EXPECT_EQ(stamps::storedState(*company, held("SB-2"), loadedSecond), stamps::StoredState::Changed);
}

// A sales invoice or return that the tax authority has accepted keeps the number the
// service holds it by: the whole run is refused. One the service refused, or never
// answered, is renumbered with its queued record.
TEST_P(RenumberingTest, ReportedSalesBillsAreRefused)
{
    document(u"SalesInvoice"_s, u"SB-1"_s);
    document(u"SalesInvoice"_s, u"SB-2"_s);
    queued(u"SB"_s, u"invoice_number"_s, u"SB-1"_s, u"104"_s);
    queued(u"SB"_s, u"invoice_number"_s, u"SB-2"_s, u"200"_s);
    RenumberResult result = renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"B-"_s, 3, 1));
    EXPECT_EQ(
        result.refusal,
        u"Sales Invoice SB-2 Has Been Accepted By The IRD Billing Service, Its Number Cannot be Changed."_s);
    EXPECT_EQ(invoices(), (QStringList { u"SB-1"_s, u"SB-2"_s }));

    company->execute(u"UPDATE IRD SET PostResponse = NULL WHERE invoice_number = 'SB-2'"_s);
    result = renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SB-"_s, 4, u"B-"_s, 3, 1));
    EXPECT_EQ(result.renumbered, 2);
    EXPECT_EQ(numbers(u"SELECT invoice_number FROM IRD ORDER BY invoice_number"_s),
              (QStringList { u"B-001"_s, u"B-002"_s }));

    document(u"SalesReturn"_s, u"SR-1"_s);
    queued(u"SR"_s, u"credit_note_number"_s, u"SR-1"_s, u"200"_s);
    EXPECT_FALSE(
        renumberDocuments(*company, bySchemeOf(u"SR"_s, u"SR-"_s, 4, u"R-"_s, 3, 1)).refusal.isEmpty());

    // The queue holding the number in another spelling holds the document all the same.
    document(u"SalesInvoice"_s, u"X-1 "_s);
    queued(u"SB"_s, u"invoice_number"_s, u"x-1"_s, u"200"_s);
    EXPECT_EQ(
        renumberDocuments(*company, bySchemeOf(u"SB"_s, u"X-"_s, 3, u"Y-"_s, 3, 1)).refusal,
        u"Sales Invoice X-1 Has Been Accepted By The IRD Billing Service, Its Number Cannot be Changed."_s);
}

// A bill whose report to the tax authority is under way on another desk (its record held as
// a sending holds it), or a return naming it whose report is, keeps its number: the run is
// refused in words naming the document, nothing changed, so that the reply is stored on the
// record as it was sent and the sale is never sent again under another number. The records are
// let go when the run ends, and a run while nothing is being sent moves them.
TEST_P(RenumberingTest, ARecordWhoseReportIsUnderWayOnAnotherDeskKeepsItsNumber)
{
    company->execute(u"UPDATE CompanyMaster SET IRDUserName = 'seller01', IRDPassword = 'secret'"_s);
    document(u"SalesInvoice"_s, u"SB-000030"_s);
    document(u"SalesReturn"_s, u"SR-1"_s);
    company->execute(u"UPDATE SalesReturnMaster SET RefInvNo = 'SB-000030'"_s);
    queued(u"SB"_s, u"invoice_number"_s, u"SB-000030"_s, {});
    queued(u"SR"_s, u"credit_note_number"_s, u"SR-1"_s, {}, u"SB-000030"_s);
    const int bill = count(*company, u"SELECT Id FROM IRD WHERE Source = 'SB'"_s);
    const int credit = count(*company, u"SELECT Id FROM IRD WHERE Source = 'SR'"_s);
    const auto queue = [this] {
        return numbers(u"SELECT Source || ':' || COALESCE(invoice_number, '') || ':' || COALESCE(ref_invoice_number, "
                       u"'') || ':' || COALESCE(PostResponse, '') FROM IRD ORDER BY Source"_s);
    };
    const std::unique_ptr<db::Connection> otherDesk = company->openTwin();
    const RenumberRequest toSV = bySchemeOf(u"SB"_s, u"SB-"_s, 9, u"SV-"_s, 6, 1);

    const struct
    {
        int held;
        QString refusal;
    } cases[] = {
        { bill,
          u"Sales Invoice SB-000030 Is Being Sent To The IRD Billing Service, Try Again When It Is Done."_s },
        { credit, u"Sales Return SR-1 Is Being Sent To The IRD Billing Service, Try Again When It Is Done."_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        const sales::IrdHold sending = sales::HoldIrdRecord(*otherDesk, c.held);
        ASSERT_TRUE(sending);
        const RenumberResult result = renumberDocuments(*company, toSV);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.renumbered, 0);
        EXPECT_EQ(invoices(), QStringList { u"SB-000030"_s });
        EXPECT_EQ(queue(), (QStringList { u"SB:SB-000030::"_s, u"SR::SB-000030:"_s }));
    }

    // Nothing under way: the records move with the bill, and are free again afterwards.
    ASSERT_EQ(renumberDocuments(*company, toSV).renumbered, 1);
    EXPECT_EQ(queue(), (QStringList { u"SB:SV-000001::"_s, u"SR::SV-000001:"_s }));
    EXPECT_TRUE(sales::HoldIrdRecord(*otherDesk, bill));
    EXPECT_TRUE(sales::HoldIrdRecord(*otherDesk, credit));
    ASSERT_EQ(renumberDocuments(*company, bySchemeOf(u"SB"_s, u"SV-"_s, 9, u"SB-"_s, 6, 30)).renumbered, 1);

    // The bill saved on the other desk, its report waiting for the service while this desk runs
    // the renumbering: the service's acceptance is stored on the record it was sent as, and the
    // accepted bill is refused a renumbering from then on.
    sales::IrdService service;
    service.address = u"https://ird.invalid"_s;
    std::optional<RenumberResult> meanwhile;
    int sent = 0;
    EXPECT_TRUE(sales::SendIrdDocument(*otherDesk, bill, true, service, [&](const sales::IrdSending &) {
        ++sent;
        meanwhile = renumberDocuments(*company, toSV);
        return u"200"_s;
    }));
    ASSERT_EQ(sent, 1);
    ASSERT_TRUE(meanwhile.has_value());
    EXPECT_EQ(meanwhile->refusal, cases[0].refusal);
    EXPECT_EQ(invoices(), QStringList { u"SB-000030"_s });
    EXPECT_EQ(queue(), (QStringList { u"SB:SB-000030::200"_s, u"SR::SB-000030:"_s }));
    EXPECT_EQ(renumberDocuments(*company, toSV).refusal,
              u"Sales Invoice SB-000030 Has Been Accepted By The IRD Billing Service, Its Number Cannot be "
              u"Changed."_s);
}

// A bill whose report went out with no answer may stand at the service under its number: it
// keeps the number until a resend settles it, and so does a return naming it whose report got
// no answer, with or without the company's log-in. The run is refused in words, nothing
// changed; once the service has answered, the bill moves.
TEST_P(RenumberingTest, ARecordSentWithNoAnswerKeepsItsNumberUntilAResendSettlesIt)
{
    document(u"SalesInvoice"_s, u"SB-000007"_s);
    document(u"SalesReturn"_s, u"SR-1"_s);
    company->execute(u"UPDATE SalesReturnMaster SET RefInvNo = 'SB-000007'"_s);
    queued(u"SB"_s, u"invoice_number"_s, u"SB-000007"_s, {});
    queued(u"SR"_s, u"credit_note_number"_s, u"SR-1"_s, {}, u"SB-000007"_s);
    const RenumberRequest toSY = bySchemeOf(u"SB"_s, u"SB-"_s, 9, u"SY-"_s, 6, 1);
    const QString after
        = u" Was Sent To The IRD Billing Service With No Answer And May Be Held There, Send It "
          u"Again With \"Post Pending\" In The IRD List Before Renumbering."_s;
    const struct
    {
        bool login;
        const char *unanswered; // the Source of the record sent with no answer
        QString refusal;
    } cases[] = {
        { true, "SB", u"Sales Invoice SB-000007"_s + after },
        { false, "SB", u"Sales Invoice SB-000007"_s + after },
        { true, "SR", u"Sales Return SR-1"_s + after },
        { false, "SR", u"Sales Return SR-1"_s + after },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.unanswered) + (c.login ? " with the log-in" : " without the log-in"));
        company->execute(
            u"UPDATE CompanyMaster SET IRDUserName = ?, IRDPassword = ?"_s,
            { c.login ? QVariant(u"seller01"_s) : QVariant(), c.login ? QVariant(u"secret"_s) : QVariant() });
        company->execute(u"UPDATE IRD SET datetimeClient = NULL"_s);
        company->execute(u"UPDATE IRD SET datetimeClient = ? WHERE Source = ?"_s,
                         { QDate(2026, 12, 10), QString::fromLatin1(c.unanswered) });
        const RenumberResult result = renumberDocuments(*company, toSY);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.renumbered, 0);
        EXPECT_EQ(invoices(), QStringList { u"SB-000007"_s });
        EXPECT_EQ(numbers(u"SELECT COALESCE(invoice_number, ref_invoice_number) FROM IRD ORDER BY Source"_s),
                  (QStringList { u"SB-000007"_s, u"SB-000007"_s }));
    }

    // The resend answered: refused, the service does not hold it, and the bill moves.
    company->execute(u"UPDATE IRD SET PostResponse = '104', datetimeClient = ?"_s, { QDate(2026, 12, 11) });
    EXPECT_EQ(renumberDocuments(*company, toSY).renumbered, 1);
    EXPECT_EQ(invoices(), QStringList { u"SY-000001"_s });
}

// A blank typed before the new prefix or after the new suffix is no part of the new numbers, as
// it is none of a number typed for a document: a settlement or a look-up typed without it finds
// the document.
TEST_P(RenumberingTest, BlanksTypedAroundTheNewPrefixOrSuffixAreNoPartOfTheNumbers)
{
    const struct
    {
        QString newPrefix;
        QString newSuffix;
        QStringList expected;
    } cases[] = {
        { u"JV-"_s, u" "_s, { u"JV-000001"_s, u"JV-000002"_s } },
        { u" JV-"_s, u"/81  "_s, { u"JV-000001/81"_s, u"JV-000002/81"_s } },
        { u"JV "_s, u" /81"_s, { u"JV 000001 /81"_s, u"JV 000002 /81"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.newPrefix.toStdString() + "|" + c.newSuffix.toStdString());
        company->execute(u"DELETE FROM SalesInvoiceMaster"_s);
        document(u"SalesInvoice"_s, u"SB-1"_s);
        document(u"SalesInvoice"_s, u"SB-2"_s);
        RenumberRequest r = bySchemeOf(u"SB"_s, u"SB-"_s, 4, c.newPrefix, 6, 1);
        r.newSuffix = c.newSuffix;
        const RenumberResult result = renumberDocuments(*company, r);
        EXPECT_EQ(result.refusal, QString());
        EXPECT_EQ(result.renumbered, 2);
        EXPECT_EQ(numbers(u"SELECT VNo FROM SalesInvoiceMaster ORDER BY VNo"_s), c.expected);
        EXPECT_EQ(storedNumber(*company, u"SalesInvoiceMaster", c.expected.first()), c.expected.first());
    }
}

VANTREL_ON_BOTH_ENGINES(RenumberingTest);

} // namespace
