#pragma once

#include "tests/reportwindow/reporttest.h"

#include <QtCore/QDate>

namespace vantrel::test {

// A company of a few groups and ledgers whose postings the accounting reports read: the
// helpers write the masters and the posted ledger rows by hand.
class BooksTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        // The fiscal year the tests' dates fall in.
        session().ActiveDateFrom = QDate(2024, 7, 16);
        session().ActiveDateTo = QDate(2025, 7, 15);
    }

    void group(const QString &code, const QString &desc, const QString &primary)
    {
        insert(QStringLiteral("AccountGroup"), { { QStringLiteral("GrpCode"), code },
                                                 { QStringLiteral("GrpDesc"), desc },
                                                 { QStringLiteral("GrpShortName"), code },
                                                 { QStringLiteral("PrimaryGrp"), primary } });
    }
    void subGroup(const QString &code, const QString &desc, const QString &groupCode)
    {
        insert(QStringLiteral("AccountSubGroup"), { { QStringLiteral("SGrpCode"), code },
                                                    { QStringLiteral("SGrpDesc"), desc },
                                                    { QStringLiteral("SGrpShortName"), code },
                                                    { QStringLiteral("GrpCode"), groupCode } });
    }
    void account(const QString &code, const QString &desc, const QString &category, const QString &groupCode,
                 const QVariant &subGroupCode = {})
    {
        insert(QStringLiteral("GeneralLedger"), { { QStringLiteral("GlCode"), code },
                                                  { QStringLiteral("GlDesc"), desc },
                                                  { QStringLiteral("GlShortName"), code },
                                                  { QStringLiteral("Catagory"), category },
                                                  { QStringLiteral("GrpCode"), groupCode },
                                                  { QStringLiteral("SGrpCode"), subGroupCode } });
    }

    // A posted ledger row; `more` sets further columns (CBCode, Narration, CurrCode ...).
    void post(const QString &source, const QString &vno, const QString &ledgerCode, const QDate &day, double dr,
              double cr, const QVariantMap &more = {})
    {
        QVariantMap row { { QStringLiteral("Source"), source },
                          { QStringLiteral("VNo"), vno },
                          { QStringLiteral("Sno"), ++m_sno },
                          { QStringLiteral("VDate"), day.isValid() ? QVariant(day) : QVariant() },
                          { QStringLiteral("VMiti"), day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QVariant() },
                          { QStringLiteral("GLCode"), ledgerCode },
                          { QStringLiteral("LocalDrAmt"), dr },
                          { QStringLiteral("LocalCrAmt"), cr } };
        row.insert(more);
        insert(QStringLiteral("ACTransaction"), row);
    }

    // The settings row naming the control ledgers (either may be Null).
    void controlLedgers(const QVariant &debtors, const QVariant &creditors, const QVariant &cash = {})
    {
        settings({ { QStringLiteral("DebtorsCode"), debtors },
                   { QStringLiteral("CreditorsCode"), creditors },
                   { QStringLiteral("CBCode"), cash } });
    }
    // The company's settings row, made anew with `values`.
    void settings(const QVariantMap &values)
    {
        company->execute(QStringLiteral("DELETE FROM SystemControl"));
        insert(QStringLiteral("SystemControl"), values);
    }

    // The last cell of the first of `rows` ("|"-joined cells) that begins with `label`;
    // empty when none does.
    static QString lastCellOf(const QStringList &rows, const QString &label)
    {
        for (const QString &row : rows)
            if (row.startsWith(label))
                return row.split(QLatin1Char('|')).last();
        return {};
    }

    // Runs a builder to its end; an empty report when it found nothing.
    report::Report run(const report::ReportBuilder &builder)
    {
        report::ReportResult result = report::collectReport(builder, *company);
        EXPECT_TRUE(result.report) << result.noRowsMessage.toStdString();
        return result.report ? std::move(*result.report) : report::Report {};
    }

private:
    int m_sno = 0;
};

} // namespace vantrel::test
