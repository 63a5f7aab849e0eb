/*
 * Prepares a company for tests of posting, writes source documents into it and reads back what
 * posting made of them. The writing helpers only insert rows; none of them posts, so a test writes
 * the header, lines and terms, then calls the posting functions itself, and only then reads. Most
 * helpers share the `company` connection, and the documents refer to the codes SetUp inserts.
 * Currency and local amounts are written equal throughout, which the ledger reader relies on. The
 * readers turn rows into sorted strings, so a test can compare whole lists whatever order the
 * engine returns them in.
 */
#pragma once

#include "tests/core/companytest.h"

#include "platform/db/schema.h"
#include "vouchers/posting/posting.h"

#include <QtCore/QStringList>

namespace vantrel::test {

// A company with the masters the postings name: groups, ledgers of every kind, two
// products, two godowns, sales and purchase terms, and the settings row with the default
// ledgers. Documents are written by the helpers below, straight into their tables.
class PostingTest : public CompanyTest
{
protected:
    // The order matters: the base fixture comes first, groups come before the ledgers that name
    // them, and products before the UPDATE that gives them ledgers, since an UPDATE on a product
    // not yet inserted would change nothing and raise no error.
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, not from this one.
        // Without this check the inserts below would run on a company that was not fully set up.
        if (HasFatalFailure())
            return;
        addGroup(QStringLiteral("CASHGRP"), QStringLiteral("Cash and Bank"), QStringLiteral("Assets"));
        addGroup(QStringLiteral("EXPGRP"), QStringLiteral("Expenses"), QStringLiteral("Expenditure"));
        addGroup(QStringLiteral("DUTIES"), QStringLiteral("Duties and Taxes"), QStringLiteral("Liabilities"));
        // One row of the ledger table below. `adjust` is the DocumentAdj value, and nullptr stands
        // for a ledger that has none; it has to be tested before it is wrapped, as the call to
        // addLedger does.
        struct L
        {
            const char *code, *category, *group, *adjust;
        };
        // Only the customer and vendor ledgers carry a DocumentAdj value. MANUAL is the one with
        // "1": the recalculation test keeps its VoucherAdjust rows when it deletes the others, and
        // expects the full set afterwards, so changing its flag changes what that test proves.
        for (const L &l : { L { "CASH", "Cash Book", "CASHGRP", nullptr },
                            L { "BANK", "Bank Book", "CASHGRP", nullptr },
                            L { "BANK2", "Bank Book", "CASHGRP", nullptr },
                            L { "PARTY", "Customer", "DEBTORS", "0" },
                            L { "PARTY2", "Customer", "DEBTORS", "0" },
                            L { "VENDOR", "Vendor", "DEBTORS", "0" },
                            L { "MANUAL", "Customer", "DEBTORS", "1" },
                            L { "SALES", "Others", "SALES", nullptr },
                            L { "SALES2", "Others", "SALES", nullptr },
                            L { "SALESRET", "Others", "SALES", nullptr },
                            L { "INC1", "Others", "SALES", nullptr },
                            L { "INC2", "Others", "SALES", nullptr },
                            L { "PURCH", "Others", "EXPGRP", nullptr },
                            L { "PURCHRET", "Others", "EXPGRP", nullptr },
                            L { "EXP", "Others", "EXPGRP", nullptr },
                            L { "DISC", "Others", "EXPGRP", nullptr },
                            L { "VAT", "Others", "DUTIES", nullptr },
                            L { "FREIGHT", "Others", "EXPGRP", nullptr },
                            L { "CLOSPL", "Others", "EXPGRP", nullptr },
                            L { "CLOSBS", "Others", "CASHGRP", nullptr },
                            L { "PL", "Others", "DUTIES", nullptr } })
            addLedger(QLatin1String(l.code), QLatin1String(l.category), QLatin1String(l.group),
                      l.adjust ? QVariant(QLatin1String(l.adjust)) : QVariant());
        for (const char *code : { "G1", "G2" })
            company->execute(QStringLiteral("INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) "
                                            "VALUES (?, ?, ?)"),
                             { QLatin1String(code), QLatin1String(code), QLatin1String(code) });
        // P1 has ledgers of its own, P2 none (it posts to the defaults), P3 shares P1's.
        addProduct(QStringLiteral("P1"), QStringLiteral("Product One"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Product Two"));
        addProduct(QStringLiteral("P3"), QStringLiteral("Product Three"));
        // P2 is left out on purpose, so its ledger columns stay unset and its postings need the
        // SystemControl defaults. The recalculation test depends on this: it clears SBCode and
        // expects an invoice of P2 to fail.
        for (const char *code : { "P1", "P3" })
            company->execute(QStringLiteral("UPDATE Product SET SalesGLCode = 'SALES2', SalesRetGLCode = 'SALESRET', "
                                            "PurGLCode = 'PURCH', PurRetGLCode = 'PURCHRET' WHERE PCode = ?"),
                             { QLatin1String(code) });
        // Terms: 1 discount (-), 2 VAT (+), 3 freight (+, values stock and profit),
        // 4 rebate (-, values stock and profit).
        struct T
        {
            int code;
            const char *desc, *ledger, *sign, *flag;
        };
        // The codes and signs here are repeated in term(), which works out the sign from the code
        // instead of reading it back. A term added or changed here needs the same change there.
        for (const T &t : { T { 1, "Discount", "DISC", "-", "0" }, T { 2, "VAT", "VAT", "+", "0" },
                            T { 3, "Freight", "FREIGHT", "+", "1" }, T { 4, "Rebate", "DISC", "-", "1" } }) {
            for (const char *table : { "Sales", "Purchase" }) {
                // The first letter is enough to tell the two tables apart, and it picks both the
                // column prefix and the name of the last column.
                const bool sales = table[0] == 'S';
                // The same statement serves both tables. For "Sales" it fills SalesBillingTerm
                // with STCode, STDesc, STType, STRate and Profitablity; for "Purchase" it fills
                // PurchaseBillingTerm with PTCode and so on, and StockValuation. The flag goes
                // into that last column, so terms 3 and 4 have it set on both sides. The odd
                // spellings are column names and must stay as they are.
                company->execute(
                    QStringLiteral("INSERT INTO %1BillingTerm (%2Code, %2Desc, GLCode, Catagory, Rounded, Basis, "
                                   "UnitType, Sign, %2Type, %2Rate, Formula, SupressZero, %3) "
                                   "VALUES (?, ?, ?, 'G', 'N', 'V', 'N', ?, 'P', 0, '', 'N', ?)")
                        .arg(QLatin1String(table), sales ? QStringLiteral("ST") : QStringLiteral("PT"),
                             sales ? QStringLiteral("Profitablity") : QStringLiteral("StockValuation")),
                    { t.code, QLatin1String(t.desc), QLatin1String(t.ledger), QLatin1String(t.sign),
                      QLatin1String(t.flag) });
            }
        }
        setSettings(QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"));
        // An UPDATE creates no row, so the SystemControl row must exist by now. There is no WHERE,
        // so the defaults go to every row of the table.
        company->execute(QStringLiteral("UPDATE SystemControl SET SBCode = 'SALES', SRCode = 'SALESRET', "
                                        "PBCode = 'PURCH', PRCode = 'PURCHRET', ClosingPL = 'CLOSPL', "
                                        "ClosingBS = 'CLOSBS', PLCode = 'PL'"));
    }

    // The vouchers' side of a company: an active range from April 2024 to `activeTo`, and a
    // local settings database whose day table knows the Miti of 5 August 2024.
    db::Connection &openVoucherDates(const QDate &activeTo)
    {
        namespace s = db::schema;
        // The range belongs to the session, so it affects whatever reads the session afterwards.
        // Only the end varies between tests; day(0) lies four months after this start.
        session().ActiveDateFrom = QDate(2024, 4, 1);
        session().ActiveDateTo = activeTo;
        db::Connection &local = database(QStringLiteral("LOCALSETTINGS"));
        createTables(local, s::createTable(engine(), { QStringLiteral("tblDateMiti"),
                                                       { { QStringLiteral("M_date"), s::dateTime(), false, {} },
                                                         { QStringLiteral("M_Miti"), s::varChar(10), false, {} } },
                                                       {},
                                                       {},
                                                       {} }));
        // This date is day(4) in the numbering of the document helpers. It is the only row, so a
        // lookup of another date finds nothing in this table.
        local.execute(QStringLiteral("INSERT INTO tblDateMiti (M_date, M_Miti) VALUES (?, ?)"),
                      { QDate(2024, 8, 5), QStringLiteral("21/04/2081") });
        return local;
    }

    // The code also serves as description and short name, so a ledger shows the same text
    // whichever of the three a test reads. An empty `adjust` leaves DocumentAdj without a value.
    void addLedger(const QString &code, const QString &category, const QString &group, const QVariant &adjust)
    {
        company->execute(QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, "
                                        "DocumentAdj) VALUES (?, ?, ?, ?, ?, ?)"),
                         { code, code, code, category, group, adjust });
    }

    // Counts from zero: day(0) is 1 August 2024, day(31) is 1 September and day(60) is 30
    // September.
    static QDate day(int n) { return QDate(2024, 8, 1).addDays(n); }

    // A document header; `extra` names further columns and their values.
    void header(const QString &table, const QString &vno, int dayNo, const QVariantMap &extra = {})
    {
        QStringList columns { QStringLiteral("VNo"), QStringLiteral("VDate"), QStringLiteral("VMiti"),
                              QStringLiteral("VTime") };
        // VMiti is a marker such as "M5", not a converted date. VTime is ten o'clock on the
        // document's day, so two documents of one day have equal dates and times and cannot be
        // told apart by these columns.
        QVariantList values { vno, day(dayNo), QStringLiteral("M%1").arg(dayNo),
                              QDateTime(day(dayNo), QTime(10, 0)) };
        // Name and value are appended together, which keeps the two lists in step. `extra` must
        // not name one of the four columns above, because a column listed twice makes the INSERT
        // fail.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            columns << it.key();
            values << it.value();
        }
        insert(table, columns, values);
    }

    // A row of any table; names come from the test's own constants.
    void insert(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        // Three columns give "?, ?, ?" as the placeholders. Table and column names become part of
        // the statement's text while the values are bound, so `values` needs exactly one entry per
        // column, in the same order.
        company->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, columns.join(u", "),
                                  QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
                         values);
    }

    // ---- Vouchers ----

    void cashBank(const QString &vno, int dayNo, const QString &ledger)
    {
        // The header holds the cash or bank ledger itself; the ledgers on the other side are in
        // the lines. The rate of 1 agrees with cashBankLine, which writes the same figure in both
        // currencies.
        header(QStringLiteral("CashBankMaster"), vno, dayNo,
               { { QStringLiteral("GLCode"), ledger }, { QStringLiteral("ChqNo"), QStringLiteral("CHQ") },
                 { QStringLiteral("CurrRate"), 1 }, { QStringLiteral("Remarks"), QStringLiteral("remark") },
                 { QStringLiteral("UserCode"), 0 } });
    }
    // The caller passes 0 for the side that is not used; nothing here stops a line from having
    // both.
    void cashBankLine(const QString &vno, int sno, const QString &ledger, double receipt, double payment)
    {
        insert(QStringLiteral("CashBankDetails"),
               { QStringLiteral("VNo"), QStringLiteral("SNo"), QStringLiteral("GLCode"), QStringLiteral("RecCurrAmt"),
                 QStringLiteral("PayCurrAmt"), QStringLiteral("RecLocalAmt"), QStringLiteral("PayLocalAmt"),
                 QStringLiteral("Narration") },
               { vno, sno, ledger, receipt, payment, receipt, payment, QStringLiteral("line %1").arg(sno) });
    }

    // A journal ("Journal") or ledger opening ("Opening") voucher line.
    void twoSidedLine(const QString &prefix, const QString &vno, int sno, const QString &ledger, double dr,
                      double cr)
    {
        // The prefix gives the table, JournalDetails or OpeningDetails; the header is written
        // separately through header(). Nothing checks that the lines balance, so the caller must
        // choose amounts that do, such as a debit of 101 against credits of 50 and 51.
        insert(prefix + QStringLiteral("Details"),
               { QStringLiteral("VNo"), QStringLiteral("SNo"), QStringLiteral("GLCode"), QStringLiteral("DrCurrAmt"),
                 QStringLiteral("CrCurrAmt"), QStringLiteral("DrLocalAmt"), QStringLiteral("CrLocalAmt") },
               { vno, sno, ledger, dr, cr, dr, cr });
    }

    void note(const QString &prefix, const QString &vno, int dayNo, const QString &party)
    {
        header(prefix + QStringLiteral("Master"), vno, dayNo, { { QStringLiteral("GLCode"), party } });
    }
    void noteLine(const QString &prefix, const QString &vno, int sno, const QString &ledger, double amount)
    {
        // A note line has a single amount and no debit or credit column, unlike a journal line, so
        // the row alone does not say which side it belongs to.
        insert(prefix + QStringLiteral("Details"),
               { QStringLiteral("VNo"), QStringLiteral("SNo"), QStringLiteral("GLCode"), QStringLiteral("CurrAmt"),
                 QStringLiteral("LocalAmt") },
               { vno, sno, ledger, amount, amount });
    }

    // ---- Sales and purchase documents ("SalesInvoice", "PurchaseChallan", ...) ----

    void trading(const QString &prefix, const QString &vno, int dayNo, const QString &party,
                 const QVariantMap &extra = {})
    {
        QVariantMap columns = extra;
        // Inserting into the map replaces an existing key, so `party` wins over a GLCode in
        // `extra` and the column is never listed twice.
        columns.insert(QStringLiteral("GLCode"), party);
        header(prefix + QStringLiteral("Master"), vno, dayNo, columns);
    }
    void tradingLine(const QString &prefix, const QString &vno, int sno, const QString &product, double qty,
                     double rate, const QVariantMap &extra = {})
    {
        QStringList columns { QStringLiteral("VNo"),      QStringLiteral("SNo"),       QStringLiteral("PCode"),
                              QStringLiteral("GodownCode"), QStringLiteral("AltQty"),  QStringLiteral("Qty"),
                              QStringLiteral("CurrRate"), QStringLiteral("LocalRate"), QStringLiteral("CurrAmt"),
                              QStringLiteral("LocalAmt") };
        // Each line goes to godown G1 with no alternate quantity, and its amount is the product
        // before terms: quantity 2 at rate 10 gives 20 in both currencies.
        QVariantList values { vno, sno, product, QStringLiteral("G1"), 0, qty, rate, rate, qty * rate, qty * rate };
        // Used for links such as ChallanNo and ChallanSNo. As in header(), a column already in the
        // list must not appear again.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            columns << it.key();
            values << it.value();
        }
        insert(prefix + QStringLiteral("Details"), columns, values);
    }
    // A term row; `type` is Null for line and bill terms as entered, "PB" for a bill
    // term's share of a line.
    void term(const QString &prefix, const QString &vno, int sno, int code, double amount,
              const QVariant &type = {})
    {
        const bool sales = prefix.startsWith(u"Sales");
        const QString p = sales ? QStringLiteral("ST") : QStringLiteral("PT");
        // Must agree with the signs SetUp gives the terms: 1 and 4 subtract, others add. The
        // amount itself is passed positive, with the direction kept in the sign column.
        const QString sign = (code == 1 || code == 4) ? QStringLiteral("-") : QStringLiteral("+");
        // The recalculation test passes line number 0 for a term of the whole bill and the line's
        // own number for a term of one line.
        insert(prefix + QStringLiteral("Term"),
               { QStringLiteral("VNo"), p + QStringLiteral("Code"), QStringLiteral("SNo"), p + QStringLiteral("Sign"),
                 QStringLiteral("TrmType"), QStringLiteral("CurrAmt"), QStringLiteral("LocalAmt") },
               { vno, code, sno, sign, type, amount, amount });
    }

    // ---- Reading the postings ----

    // Amounts as the tests compare them: two decimals.
    static QString money(const db::Rows::Row &row, int column)
    {
        // A missing amount becomes "-", so a test can tell it from a nought.
        return row.isNull(column) ? QStringLiteral("-") : row.amount(column).toString(2);
    }

    // The ledger rows of a Source (and number), each "GL sno Dr/Cr CBCode", sorted.
    QStringList ledgerRows(const QString &source, const QString &vno = {})
    {
        // An empty `vno` selects all vouchers of the source. A null QString is first made an empty
        // string, since a null would be bound as SQL NULL and NULL = '' is not true, which would
        // select no rows at all.
        const db::Rows rows = company->select(
            QStringLiteral("SELECT GLCode, Sno, LocalDrAmt, LocalCrAmt, CBCode, CurrDrAmt, CurrCrAmt FROM "
                           "ACTransaction WHERE Source = ? AND (? = '' OR VNo = ?)"),
            { source, vno.isNull() ? QStringLiteral("") : vno, vno });
        QStringList result;
        for (const auto &row : rows) {
            // Holds because the helpers write both currencies alike; a test that writes a foreign
            // rate by its own inserts would fail here. EXPECT lets the remaining rows be read, and
            // ASSERT could not be used in a function that returns a value.
            EXPECT_EQ(money(row, 2), money(row, 5));
            EXPECT_EQ(money(row, 3), money(row, 6));
            // A row reads like "PARTY 1 20.00/0.00 SALES". Trimming removes the space left at the
            // end when CBCode is empty, so expected strings need none.
            result << QStringLiteral("%1 %2 %3/%4 %5")
                          .arg(row.text(0), row.text(1), money(row, 2), money(row, 3), row.text(4))
                          .trimmed();
        }
        // The query has no ORDER BY. The sort is by text, so within one ledger Sno 10 comes before
        // Sno 2, and expected lists must follow that order.
        result.sort();
        return result;
    }

    // The stock rows of a Source, each "VNo/Sno PCode godown in/out values altsource".
    QStringList stockRows(const QString &source)
    {
        const db::Rows rows = company->select(
            QStringLiteral("SELECT VNo, Sno, PCode, GodownCode, InQty, OutQty, LocalAmt, StockValue, SalesValue, "
                           "AltSource FROM StockTransaction WHERE Source = ?"),
            { source });
        QStringList result;
        for (const auto &row : rows) {
            // The first arg call fills %1 to %9 in one pass and leaves %10 for the second.
            // Trimming drops the trailing space of a row without an AltSource.
            result << QStringLiteral("%1/%2 %3 %4 in %5 out %6 amt %7 sv %8 sales %9 %10")
                          .arg(row.text(0), row.text(1), row.text(2), row.text(3), money(row, 4), money(row, 5),
                               money(row, 6), money(row, 7), money(row, 8))
                          .arg(row.text(9))
                          .trimmed();
        }
        result.sort();
        return result;
    }

    // The first value of a query's first row as a number (a COUNT(*)).
    int count(const QString &sql) { return company->select(sql).first().value(0).toInt(); }

    // A deleted voucher left nothing: its master and details tables and VoucherAdjust are
    // empty, and its source posts no ledger rows.
    void expectVoucherGone(const QString &masterTable, const QString &detailsTable, const QString &source)
    {
        // Counts whole tables, not one voucher's rows, so it suits only a test in which no other
        // document of the kind and no other settlement remains.
        for (const QString &table : { masterTable, detailsTable, QStringLiteral("VoucherAdjust") })
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 0) << table.toStdString();
        EXPECT_TRUE(ledgerRows(source).isEmpty()) << source.toStdString();
    }

    // Every settlement of a ledger: "DrSource DrVNo/DrSNo > CrSource CrVNo/CrSNo: Amt".
    QStringList settlements(const QString &ledger)
    {
        const db::Rows rows = company->select(
            QStringLiteral("SELECT DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt FROM VoucherAdjust "
                           "WHERE GLCode = ?"),
            { ledger });
        QStringList result;
        // A settlement reads like "SB D4/1 > CB V5/1: 20.00", with the debit document first and
        // the credit document after the arrow.
        for (const auto &row : rows)
            result << QStringLiteral("%1 %2/%3 > %4 %5/%6: %7")
                          .arg(row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5),
                               money(row, 6));
        result.sort();
        return result;
    }
};

} // namespace vantrel::test
