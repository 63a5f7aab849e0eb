/*
 * Prepares a company with the rows a product can refer to and gives tests a way to read back the
 * billing terms stored for one product. SetUp runs the base setup first, then inserts ledgers,
 * units, a group, a sub group and six billing terms through the shared company connection, with
 * the ledgers ahead of the terms that name one. termRows turns a product's ProductTerm rows into
 * one text that can be compared whole.
 */
#pragma once

#include "tests/masters/masterformtest.h"

namespace vantrel::test {

// Product groups, sub groups, units, ledgers and billing terms for the product masters.
class ProductTest : public MasterFormTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base setup only leaves that function, so the check after this
        // call keeps the inserts from running on a half-built fixture.
        MasterFormTest::SetUp();
        if (HasFatalFailure())
            return;
        addLedger({ .code = QStringLiteral("SALES"), .desc = QStringLiteral("Sales Account"),
                    .category = QStringLiteral("Others") });
        addLedger({ .code = QStringLiteral("PUR"), .desc = QStringLiteral("Purchase Account"),
                    .category = QStringLiteral("Others") });
        for (const auto &[code, desc] : { std::pair { "PCS", "Pieces" }, std::pair { "BOX", "Box" } })
            company->execute(QStringLiteral("INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES (?, ?, ?)"),
                             { QString::fromLatin1(code), QString::fromLatin1(desc), QString::fromLatin1(code) });
        company->execute(QStringLiteral(
            "INSERT INTO ProductGroup (GrpCode, GrpDesc, GrpShortName) VALUES ('SOAPS', 'Soaps', 'SOAPS')"));
        company->execute(QStringLiteral(
            "INSERT INTO ProductSubGroup (SGrpCode, SGrpDesc, SGrpShortName) VALUES ('BATH', 'Bath', 'BATH')"));
        // Product-wise: purchase 10 Freight (2), 30 Excise (0); sales 20 Discount (5), 40
        // Freight (1.5). Bill-wise: purchase 50 and sales 60.
        term(true, 10, "Freight", 'P', "2");
        term(true, 30, "Excise", 'P', "0");
        term(true, 50, "Rounding", 'B', "0");
        term(false, 20, "Discount", 'P', "5");
        term(false, 40, "Freight", 'P', "1.5");
        term(false, 60, "VAT", 'B', "13");
    }

    void term(bool purchase, int code, const char *desc, char type, const char *rate)
    {
        const QString p = purchase ? QStringLiteral("PT") : QStringLiteral("ST");
        const QString table = purchase ? QStringLiteral("PurchaseBillingTerm") : QStringLiteral("SalesBillingTerm");
        const QString last = purchase ? QStringLiteral("StockValuation") : QStringLiteral("Profitablity");
        // %1 is the column prefix: term(false, 40, "Freight", 'P', "1.5") writes STCode 40, STDesc
        // Freight, STType P and STRate 1.5 into SalesBillingTerm. The rate must be text that
        // Amount::parse accepts, because its result is dereferenced at once. GLCode is SALES for
        // purchase terms too.
        company->execute(QStringLiteral("INSERT INTO %2 (%1Code, %1Desc, GLCode, Catagory, Rounded, Basis, UnitType, "
                                        "Sign, %1Type, %1Rate, Formula, SupressZero, %3) VALUES (?, ?, 'SALES', 'G', "
                                        "'N', 'V', 'U', '+', ?, ?, 'B', '0', '0')")
                             .arg(p, table, last),
                         { code, QString::fromLatin1(desc), QString(QLatin1Char(type)),
                           Amount::parse(QString::fromLatin1(rate))->toVariant() });
    }

    // "P 10 2.00, S 20 5.00": the product's term rows by type and code.
    QString termRows(const QString &product)
    {
        const db::Rows rows = company->select(
            QStringLiteral("SELECT TermType, TermCode, TermRate FROM ProductTerm WHERE PCode = ? "
                           "ORDER BY TermType, TermCode"),
            { product });
        QStringList texts;
        // Two decimals are forced, so a rate entered as 2 reads 2.00 whatever scale the column
        // returns. A product without terms gives an empty text.
        for (qsizetype i = 0; i < rows.size(); ++i)
            texts << QStringLiteral("%1 %2 %3").arg(rows[i].text(0), rows[i].text(1), rows[i].amount(2).toString(2));
        return texts.join(QStringLiteral(", "));
    }
};

} // namespace vantrel::test
