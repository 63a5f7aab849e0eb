// The billing term masters' statements on both kinds: the formula check, saving by mode with
// the ledger named by description, and what the grown master description adds to a save.
#include "masters/billingterms.h"
#include "masters/catalogue.h"
#include "masters/masterrecords.h"
#include "masters/terms/billingterms.h"
#include "tests/core/companytest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::masters;

namespace {

const masters::TermKind kinds[] = { masters::TermKind::Sales, masters::TermKind::Purchase };

class BillingTerms : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        addLedger({ .code = QStringLiteral("VAT"), .desc = QStringLiteral("VAT Account"),
                    .category = QStringLiteral("Others") });
        addLedger({ .code = QStringLiteral("DISC"), .desc = QStringLiteral("Discount Allowed"),
                    .category = QStringLiteral("Others") });
    }

    void addTerm(masters::TermKind kind, int code, const QString &desc, const QString &type)
    {
        const TermNames &n = termNames(kind);
        company->execute(QStringLiteral("INSERT INTO %1 (%2, %3, GLCode, Catagory, Rounded, Basis, UnitType, Sign, "
                                        "%4, %5, Formula, SupressZero, %6) "
                                        "VALUES (?, ?, 'VAT', 'G', 'N', 'V', 'U', '+', ?, 0, '', '0', '0')")
                             .arg(n.table, n.code, n.description, n.type, n.rate, n.costSwitch),
                         { code, desc, type });
    }

    db::Rows terms(masters::TermKind kind)
    {
        const TermNames &n = termNames(kind);
        return company->select(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(n.table, n.code));
    }
};

TEST_P(BillingTerms, FormulaNamesBasicAmountFirstAndEarlierTermsOfTheSameType)
{
    const struct
    {
        const char *formula;
        int faults; // one message per bad part
    } cases[] = {
        { "", 0 },
        { "B", 0 },
        { "b,1", 0 },
        { "B,3", 0 },
        { "1,3", 0 },
        { "3,B", 1 }, // the basic amount only as the first part
        { "7", 1 }, // a term with a higher code
        { "4", 1 }, // a product-wise term for a bill-wise one
        { "9", 1 }, // no such term
        { "5", 1 }, // the term itself
        { "B,x", 1 },
        { "B,,3", 1 },
        { "4,9,3", 2 },
        // Read as the engine reads them: a point with zeros after it is the same code.
        { "B, 1.0", 0 },
        { "3.", 0 },
        { "1.5", 1 },
        { "1e0", 1 },
        { "+1", 1 },
    };
    for (const masters::TermKind kind : kinds) {
        addTerm(kind, 1, QStringLiteral("Discount"), QStringLiteral("B"));
        addTerm(kind, 3, QStringLiteral("Freight"), QStringLiteral("B"));
        addTerm(kind, 4, QStringLiteral("Line Discount"), QStringLiteral("P"));
        addTerm(kind, 7, QStringLiteral("Rounding"), QStringLiteral("B"));
        const QString message = termNames(kind).formulaMessage;
        for (const auto &c : cases) {
            SCOPED_TRACE(c.formula);
            const QStringList faults = termFormulaFaults(*company, kind, QStringLiteral("5"), QStringLiteral("B"),
                                                         QString::fromLatin1(c.formula));
            EXPECT_EQ(faults, QStringList(c.faults, message));
        }
        // A product-wise term may name the earlier product-wise one.
        EXPECT_TRUE(termFormulaFaults(*company, kind, QStringLiteral("5"), QStringLiteral("P"), QStringLiteral("B,4"))
                        .isEmpty());
    }
    EXPECT_EQ(termNames(masters::TermKind::Sales).formulaMessage,
              QStringLiteral("Invalid Sales Billing Term Formula Please Enter B = Basis Amount, [,] = Seprater, "
                             "Term Code = Sales Term."));
    EXPECT_EQ(termNames(masters::TermKind::Purchase).formulaMessage,
              QStringLiteral("Invalid Purchase Billing Term Formula Please Enter B = Basis Amount, [,] = Seprater, "
                             "Term Code = Purchase Term."));
}

// The further fields in the master's order: ledger, category, rounded, basis, unit, sign,
// type, rate, formula, suppress zero, profitability / stock valuation.
Entry term(const QString &code, const QString &desc, const QString &ledger, const QString &rate,
           const QString &formula = {})
{
    return { desc, code,
             { ledger, QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("U"),
               QStringLiteral("+"), QStringLiteral("B"), rate, formula, QStringLiteral("1"), QStringLiteral("1") } };
}

TEST_P(BillingTerms, SaveEditAndDeleteByMode)
{
    for (const masters::TermKind kind : kinds) {
        const TermNames &n = termNames(kind);
        SCOPED_TRACE(n.name.toStdString());
        const Master &master = *findMaster(QString(n.form));

        ASSERT_TRUE(saveRecord(*company, master, Mode::New, {},
                               term(QStringLiteral("5"), QStringLiteral("Vat 13%"), QStringLiteral("vat account "),
                                    QStringLiteral("13")), figureFormats(session()))
                        .saved());
        db::Rows rows = terms(kind);
        ASSERT_EQ(rows.size(), 1);
        const db::Rows::Row saved = rows.first();
        EXPECT_EQ(saved.integer(QString(n.code)), 5);
        EXPECT_EQ(saved.text(u"GLCode"), QStringLiteral("VAT")) << "the ledger named by its description";
        EXPECT_EQ(saved.amount(QString(n.rate)), Amount::fromInt(13));
        EXPECT_EQ(saved.text(QString(n.costSwitch)), QStringLiteral("1"));
        EXPECT_EQ(saved.text(u"SupressZero"), QStringLiteral("1"));
        EXPECT_EQ(saved.text(QString(n.type)), QStringLiteral("B"));

        // Found by its code, shown with its ledger's description and the rate in the amount format.
        const db::Rows found = findRecords(*company, master, QStringLiteral("5"));
        ASSERT_EQ(found.size(), 1);
        const Shown shown = shownRecord(master, found.first(), figureFormats(session()));
        EXPECT_EQ(shown.code, QStringLiteral("5"));
        EXPECT_EQ(shown.entry.shortName, QStringLiteral("5"));
        EXPECT_EQ(shown.entry.fields.value(0), QStringLiteral("VAT Account"));
        EXPECT_EQ(shown.entry.fields.value(7), QStringLiteral("13.00"));
        EXPECT_EQ(shown.entry.fields.value(9), QStringLiteral("1"));
        EXPECT_TRUE(findRecords(*company, master, QStringLiteral("6")).isEmpty());
        EXPECT_TRUE(findRecords(*company, master, QStringLiteral("5x")).isEmpty());

        // In NEW an existing code is refused by the key; a description another code holds is caught before.
        EXPECT_TRUE(descriptionHeldByAnother(*company, master, QStringLiteral("VAT 13%"), QStringLiteral("6")));
        EXPECT_FALSE(descriptionHeldByAnother(*company, master, QStringLiteral("VAT 13%"), QStringLiteral("5")));
        const SaveResult twice = saveRecord(*company, master, Mode::New, {},
                                            term(QStringLiteral("5"), QStringLiteral("Other"),
                                                 QStringLiteral("VAT Account"), QStringLiteral("1")), figureFormats(session()));
        EXPECT_EQ(twice.message, n.name + QStringLiteral(" Already In Used."));

        // EDIT writes the loaded code's row; the amount is rounded to the amount format.
        ASSERT_TRUE(
            saveRecord(*company, master, Mode::Edit, loadRecord(*company, master, QStringLiteral("5")).loaded,
                       term(QStringLiteral("5"), QStringLiteral("Discount"),
                            QStringLiteral("Discount Allowed"), QStringLiteral("2.505"), QStringLiteral("B")),
                       figureFormats(session()))
                .saved());
        rows = terms(kind);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().text(u"GLCode"), QStringLiteral("DISC"));
        EXPECT_EQ(rows.first().text(QString(n.description)), QStringLiteral("Discount"));
        EXPECT_EQ(rows.first().amount(QString(n.rate)), *Amount::parse(u"2.51")) << "2.505 rounds half away from zero";
        EXPECT_EQ(rows.first().text(u"Formula"), QStringLiteral("B"));

        // A ledger that does not exist is refused by the reference, with the term's own message.
        const SaveResult noLedger = saveRecord(*company, master, Mode::Edit,
                                               loadRecord(*company, master, QStringLiteral("5")).loaded,
                                               term(QStringLiteral("5"), QStringLiteral("Discount"),
                                                    QStringLiteral("Nowhere"), QStringLiteral("1")),
                                               figureFormats(session()));
        EXPECT_EQ(noLedger.message, n.name + QStringLiteral(" Already In Used."));

        const Loaded five = loadRecord(*company, master, QStringLiteral("5")).loaded;
        ASSERT_TRUE(saveRecord(*company, master, Mode::Delete, five, {}, figureFormats(session())).saved());
        EXPECT_TRUE(terms(kind).isEmpty());
        EXPECT_EQ(saveRecord(*company, master, Mode::Delete, five, {}, figureFormats(session())).outcome,
                  Outcome::Stale);
    }
}

// One reader of formulas serves the master's check and the engine: what the one takes the
// other computes (the engine refused "1.0" after the master took it, and every line of a
// document then lost all its terms).
TEST(TermFormula, TheMasterAndTheEngineReadAFormulaAlike)
{
    const struct
    {
        const char *part;
        std::optional<int> code; // nothing: "B"; -1: no part
    } cases[] = {
        { "B", std::nullopt }, { " b ", std::nullopt }, { "1", 1 },  { "1.0", 1 }, { " 12.00 ", 12 },
        { "3.", 3 },           { "1.5", -1 },           { "x", -1 }, { "", -1 },   { "-1", -1 },
        { "1e0", -1 },         { "99999999999", -1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        const std::optional<terms::FormulaPart> part = terms::formulaPart(QString::fromLatin1(c.part));
        if (c.code == -1) {
            EXPECT_FALSE(part.has_value());
            continue;
        }
        ASSERT_TRUE(part.has_value());
        EXPECT_EQ(part->basic, !c.code.has_value());
        if (c.code) {
            EXPECT_EQ(part->code, *c.code);
        }
    }
    const auto named = [](int code) -> std::optional<Amount> {
        return code == 1 ? std::optional<Amount>(Amount::fromInt(-100)) : std::nullopt;
    };
    const auto value = [&](const char *formula) {
        return terms::formulaValue(QString::fromLatin1(formula), Amount::fromInt(13), Amount::fromInt(1000), named, 2);
    };
    EXPECT_EQ(value("B,1.0"), Amount::fromInt(117));
    EXPECT_EQ(value("B,1.0"), value("B,1"));
    EXPECT_FALSE(value("B,1.5").has_value());
}

// Product term rates name a term by its code (of either master): a term they name is in
// use, on both twins, and its rates never pass to the next term given that code.
TEST_P(BillingTerms, TermNamedByProductRatesIsKept)
{
    addProduct(QStringLiteral("P1"), QStringLiteral("Pen"));
    for (const masters::TermKind kind : kinds) {
        const TermNames &n = termNames(kind);
        SCOPED_TRACE(n.name.toStdString());
        const Master &master = *findMaster(QString(n.form));
        addTerm(kind, 6, QStringLiteral("Excise"), QStringLiteral("P"));
        addTerm(kind, 8, QStringLiteral("Cess"), QStringLiteral("P"));
        company->execute(QStringLiteral("INSERT INTO ProductTerm (PCode, TermCode, TermType, TermRate) "
                                        "VALUES ('P1', 6, ?, 5)"),
                         { kind == masters::TermKind::Sales ? QStringLiteral("S") : QStringLiteral("P") });
        const SaveResult result = saveRecord(*company, master, Mode::Delete,
                                             loadRecord(*company, master, QStringLiteral("6")).loaded, {},
                                             figureFormats(session()));
        EXPECT_EQ(result.outcome, Outcome::InUse);
        EXPECT_EQ(result.message, n.name + QStringLiteral(" Already In Used."));
        EXPECT_EQ(terms(kind).size(), 2);
        // A term no rate names goes.
        EXPECT_TRUE(saveRecord(*company, master, Mode::Delete,
                               loadRecord(*company, master, QStringLiteral("8")).loaded, {},
                               figureFormats(session()))
                        .saved());
        EXPECT_EQ(terms(kind).size(), 1);
    }
}

TEST_P(BillingTerms, TermInUseIsKept)
{
    const Master &master = *findMaster(u"FrmSalesBillingTerm");
    addTerm(masters::TermKind::Sales, 2, QStringLiteral("Vat"), QStringLiteral("B"));
    company->execute(QStringLiteral("INSERT INTO ProductGroup (GrpCode, GrpDesc, GrpShortName, SalesTermCode) "
                                    "VALUES ('G1', 'Pens', 'G1', 2)"));
    const SaveResult result
        = saveRecord(*company, master, Mode::Delete, loadRecord(*company, master, QStringLiteral("2")).loaded,
                     {}, figureFormats(session()));
    EXPECT_EQ(result.outcome, Outcome::InUse);
    EXPECT_EQ(result.message, QStringLiteral("Sales Billing Term Already In Used."));
    EXPECT_EQ(terms(masters::TermKind::Sales).size(), 1);
}

// A master's hooks run in the save's transaction: a refusal before the statement, and child
// rows whose failure takes the record back with them.
TEST_P(BillingTerms, BeforeSaveAndChildRowsShareTheTransaction)
{
    Master area = *findMaster(u"FrmArea");
    QStringList calls;
    area.beforeSave = [&calls](db::Connection &, Mode mode, const Values &values) {
        calls << recordModeTag(mode) + QLatin1Char(':') + values.value(QStringLiteral("AreaDesc"));
        return values.value(QStringLiteral("AreaDesc")) == QLatin1String("Nowhere") ? QStringLiteral("Not there.")
                                                                                    : QString();
    };
    bool failChildren = false;
    area.saveChildren = [&](db::Connection &c, Mode mode, const QVariant &code, const Values &) {
        calls << QStringLiteral("children ") + recordModeTag(mode) + QLatin1Char(' ') + code.toString();
        // A child row that the record's own key refuses: the area must not stay behind.
        if (failChildren)
            c.execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES (?, 'Twin', 'T')"),
                      { code });
    };
    const auto areas = [this] { return company->scalar(QStringLiteral("SELECT COUNT(*) FROM Area")).toInt(); };

    const SaveResult refused = saveRecord(*company, area, Mode::New, {}, { QStringLiteral("Nowhere"), QStringLiteral("NW"), {} }, figureFormats(session()));
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.message, QStringLiteral("Not there."));
    EXPECT_EQ(areas(), 0);

    ASSERT_TRUE(saveRecord(*company, area, Mode::New, {}, { QStringLiteral("North"), QStringLiteral("N"), {} }, figureFormats(session())).saved());
    failChildren = true;
    const SaveResult rolledBack
        = saveRecord(*company, area, Mode::New, {}, { QStringLiteral("South"), QStringLiteral("S"), {} }, figureFormats(session()));
    EXPECT_EQ(rolledBack.outcome, Outcome::InUse);
    EXPECT_EQ(areas(), 1) << "the record goes back with its child rows";
    failChildren = false;
    ASSERT_TRUE(saveRecord(*company, area, Mode::Delete,
                           loadRecord(*company, area, QStringLiteral("N")).loaded, {},
                           figureFormats(session()))
                    .saved());
    EXPECT_EQ(calls, (QStringList { QStringLiteral("NEW:Nowhere"), QStringLiteral("NEW:North"),
                                    QStringLiteral("children NEW N"), QStringLiteral("NEW:South"),
                                    QStringLiteral("children NEW S"), QStringLiteral("DELETE:"),
                                    QStringLiteral("children DELETE N") }));
}

VANTREL_ON_BOTH_ENGINES(BillingTerms);

} // namespace
