// The billing-term engine: the terms of a line or a bill computed from the master of the
// document's kind, kept across recomputations, loaded from a saved document.
#include "tests/masters/termstest.h"
#include "tests/support/messagescript.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::terms;

namespace {

constexpr terms::TermKind Kinds[] = { terms::TermKind::Sales, terms::TermKind::Purchase };

const char *kindName(terms::TermKind kind)
{
    return kind == terms::TermKind::Sales ? "sales" : "purchase";
}

struct ExpectedRow
{
    int code;
    const char *amount;
    const char *sign;
};

struct Example
{
    const char *name;
    std::vector<test::MasterTerm> terms;
    const char *basic;
    const char *altQty;
    const char *qty;
    int sno;
    std::vector<ExpectedRow> rows;
    const char *total;
};

test::MasterTerm vat(const char *rate = "13")
{
    return { 20, u"VAT"_s, u"B"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s, rate };
}

test::MasterTerm rounding(const QString &mode)
{
    return { 30, u"Rounding Off"_s, u"B"_s, u"R"_s, mode, u"V"_s, u"U"_s, u"+"_s };
}

test::MasterTerm discount(int code = 10, const char *rate = "10", const QString &type = u"B"_s)
{
    return { code, u"Discount"_s, type, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"-"_s, rate };
}

test::MasterTerm freight(const QString &unit)
{
    return { 5, u"Freight"_s, u"P"_s, u"G"_s, u"N"_s, u"Q"_s, unit, u"+"_s, "2" };
}

const Example Examples[] = {
    { "VAT and Near", { vat(), rounding(u"N"_s) }, "1000.50", "0", "0", 0,
      { { 20, "130.07", "+" }, { 30, "0.43", "+" } }, "130.50" },
    { "VAT and Lower", { vat(), rounding(u"L"_s) }, "1000.50", "0", "0", 0,
      { { 20, "130.07", "+" }, { 30, "0.57", "-" } }, "129.50" },
    { "VAT and Higher", { vat(), rounding(u"H"_s) }, "1000.50", "0", "0", 0,
      { { 20, "130.07", "+" }, { 30, "0.43", "+" } }, "130.50" },
    { "whole value, Near", { vat("13.1"), rounding(u"N"_s) }, "1000", "0", "0", 0,
      { { 20, "131.00", "+" }, { 30, "0.00", "-" } }, "131.00" },
    { "whole value, Higher", { vat("13.1"), rounding(u"H"_s) }, "1000", "0", "0", 0,
      { { 20, "131.00", "+" }, { 30, "0.00", "+" } }, "131.00" },
    { "whole value, Lower", { vat("13.1"), rounding(u"L"_s) }, "1000", "0", "0", 0,
      { { 20, "131.00", "+" }, { 30, "0.00", "-" } }, "131.00" },
    { "discount, then VAT on B,1",
      { discount(1), { 2, u"VAT"_s, u"B"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s, "13", u"B,1"_s } }, "1000",
      "0", "0", 0, { { 1, "100.00", "-" }, { 2, "117.00", "+" } }, "17.00" },
    { "discount, then VAT on the running value", { discount(1), vat() }, "1000", "0", "0", 0,
      { { 1, "100.00", "-" }, { 20, "117.00", "+" } }, "17.00" },
    { "quantity basis", { freight(u"U"_s) }, "300", "2.5", "5", 1, { { 5, "10.00", "+" } }, "10.00" },
    { "alternate quantity basis", { freight(u"A"_s) }, "300", "2.5", "5", 1, { { 5, "5.00", "+" } }, "5.00" },
};

class TermEngine : public test::TermsTest
{
protected:
    Amount compute(terms::TermKind kind, TermSet &set, const char *basic, int sno, bool recompute = true)
    {
        return CalculateBillingTerms(*company, set,
                                     { .documentKind = kindCode(kind),
                                       .basicAmount = test::amount(basic),
                                       .sno = sno,
                                       .recompute = recompute });
    }
};

TEST_P(TermEngine, Examples)
{
    for (const terms::TermKind kind : Kinds) {
        for (const Example &example : Examples) {
            SCOPED_TRACE(std::string(kindName(kind)) + ": " + example.name);
            clearTerms();
            for (const test::MasterTerm &term : example.terms)
                addTerm(kind, term);
            // The other kind's master holds a term of the same code and type that must not
            // be read.
            test::MasterTerm decoy = example.terms.front();
            decoy.desc = u"Decoy"_s;
            decoy.rate = "50";
            addTerm(kind == terms::TermKind::Sales ? terms::TermKind::Purchase : terms::TermKind::Sales, decoy);

            TermSet set;
            const Amount total = CalculateBillingTerms(*company, set,
                                                       { .documentKind = kindCode(kind),
                                                         .basicAmount = test::amount(example.basic),
                                                         .altQty = test::quantity(example.altQty),
                                                         .qty = test::quantity(example.qty),
                                                         .sno = example.sno });
            EXPECT_EQ(total.toString(2), QLatin1StringView(example.total));
            const QList<TermRow> rows = set.rows(example.sno);
            ASSERT_EQ(rows.size(), qsizetype(example.rows.size()));
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const ExpectedRow &expected = example.rows[std::size_t(i)];
                EXPECT_EQ(rows[i].Sno, example.sno);
                EXPECT_EQ(rows[i].TermCode, expected.code);
                EXPECT_EQ(rows[i].Amount.toString(2), QLatin1StringView(expected.amount)) << expected.code;
                EXPECT_EQ(rows[i].Sign, QLatin1StringView(expected.sign)) << expected.code;
            }
            // The same rows total the same way when totalled again (after the dialog).
            EXPECT_EQ(termTotal(rows, test::amount(example.basic), 2), total);
        }
    }
}

// What a line keeps when it is computed again: rates the user changed, amounts typed over a
// zero rate, and every amount while it is only shown. Each row is matched to its master
// term by code, so a term added to the master since takes nothing of another term.
TEST_P(TermEngine, RecomputationKeepsWhatTheUserTyped)
{
    for (const terms::TermKind kind : Kinds) {
        SCOPED_TRACE(kindName(kind));
        clearTerms();
        addTerm(kind, discount(10, "5", u"P"_s));
        addTerm(kind, { 20, u"VAT"_s, u"P"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s, "13" });
        addTerm(kind, { 40, u"Insurance"_s, u"P"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s, "0" });
        addTerm(kind, { 50, u"Rounding Off"_s, u"P"_s, u"R"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s });
        TermSet set;
        set.setRows(2, { TermRow { .TermCode = 10, .TermDesc = u"Another line"_s, .Amount = test::amount("3") } });
        EXPECT_EQ(compute(kind, set, "1000", 1).toString(2), u"74.00"_s); // -50 + 123.50 + 0.50

        // The dialog: the discount's rate becomes 7, insurance an amount typed over rate 0.
        QList<TermRow> rows = set.rows(1);
        rows[0].TermRate = test::amount("7");
        rows[2].Amount = test::amount("25");
        set.setRows(1, rows);

        // A term added to the master since: it takes its master's rate, and VAT keeps its own.
        addTerm(kind, { 15, u"Freight"_s, u"P"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s, "1" });
        // The line's amount changes: 2000 - 140 + 18.60 (1 % of 1860) + 244.22 (13 % of 1878.60) + 25.
        EXPECT_EQ(compute(kind, set, "2000", 1).toString(2), u"148.00"_s);
        rows = set.rows(1);
        ASSERT_EQ(rows.size(), 5);
        const QStringList expected { u"10 7.00 140.00"_s, u"15 1.00 18.60"_s, u"20 13.00 244.22"_s,
                                     u"40 0.00 25.00"_s, u"50 0.00 0.18"_s };
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(u"%1 %2 %3"_s.arg(rows[i].TermCode).arg(rows[i].TermRate.toString(2),
                                                               rows[i].Amount.toString(2)),
                      expected[i]);
        }
        EXPECT_EQ(rows[4].Sign, u"+"_s);

        // An amount typed over a non-zero rate lasts until the next recomputation.
        rows[0].Amount = test::amount("90.50");
        set.setRows(1, rows);
        // Shown only: nothing is computed but the rounding (2000 - 90.50 + 18.60 + 244.22 + 25).
        EXPECT_EQ(compute(kind, set, "2000", 1, false).toString(2), u"197.00"_s);
        EXPECT_EQ(set.rows(1)[0].Amount.toString(2), u"90.50"_s);
        EXPECT_EQ(set.rows(1)[4].Amount.toString(2), u"0.32"_s);
        EXPECT_EQ(set.rows(1)[4].Sign, u"-"_s);
        compute(kind, set, "2000", 1);
        EXPECT_EQ(set.rows(1)[0].Amount.toString(2), u"140.00"_s);

        // Other lines are left alone; a deleted line takes its rows with it and the lines
        // after it move up.
        EXPECT_EQ(set.rows(2).size(), 1);
        set.removeLine(1);
        EXPECT_EQ(set.lines(), QList<int> { 1 });
        EXPECT_EQ(set.rows(1).first().TermDesc, u"Another line"_s);
        EXPECT_EQ(set.rows(1).first().Sno, 1);
    }
}

// A saved document opened again shows the total it was saved with, whatever the masters
// became since: the stored rates and amounts stand, and a rounding row keeps the direction
// it was saved with.
TEST_P(TermEngine, LoadingGivesBackTheSavedTotal)
{
    for (const terms::TermKind kind : Kinds) {
        SCOPED_TRACE(kindName(kind));
        clearTerms();
        addTerm(kind, vat());
        addTerm(kind, rounding(u"N"_s));
        TermSet saved;
        ASSERT_EQ(compute(kind, saved, "1000.50", 0).toString(2), u"130.50"_s);

        // The rows as the document's term table holds them, read back (REAL on one engine).
        db::Rows stored({ u"TermCode"_s, u"SNo"_s, u"TermRate"_s, u"TermAmt"_s, u"Sign"_s });
        for (const TermRow &row : saved.rows(0))
            stored.append({ row.TermCode, 0, row.TermRate.toDouble(), row.Amount.toDouble(), row.Sign });
        // A stored term that is no longer a term of this type.
        stored.append({ 99, 0, 1.0, 5.0, u"+"_s });

        company->execute(kind == terms::TermKind::Sales
                             ? u"UPDATE SalesBillingTerm SET STRate = 15, Rounded = 'L' WHERE STCode IN (20, 30)"_s
                             : u"UPDATE PurchaseBillingTerm SET PTRate = 15, Rounded = 'L' WHERE PTCode IN (20, 30)"_s);
        const QList<StoredTerm> storedRows = storedTerms(stored);
        TermSet reopened;
        const Amount total = CalculateBillingTerms(*company, reopened,
                                                   { .documentKind = kindCode(kind),
                                                     .basicAmount = test::amount("1000.50"),
                                                     .sno = 0,
                                                     .recompute = false,
                                                     .load = true,
                                                     .storedTerms = &storedRows });
        EXPECT_EQ(total.toString(2), u"130.50"_s);
        const QList<TermRow> rows = reopened.rows(0);
        ASSERT_EQ(rows.size(), 2);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].TermRate, saved.rows(0)[i].TermRate);
            EXPECT_EQ(rows[i].Amount, saved.rows(0)[i].Amount);
            EXPECT_EQ(rows[i].Sign, saved.rows(0)[i].Sign);
        }

        // A row stored without its direction is rounded on the real basic amount.
        QList<StoredTerm> unsigned_ = storedRows;
        unsigned_[1].Sign.clear();
        unsigned_[0].TermAmt = test::amount("130.0651");
        EXPECT_EQ(CalculateBillingTerms(*company, reopened,
                                        { .documentKind = kindCode(kind),
                                          .basicAmount = test::amount("1000.50"),
                                          .load = true,
                                          .storedTerms = &unsigned_ })
                      .toString(2),
                  u"129.50"_s);
        EXPECT_EQ(reopened.rows(0)[0].Amount.toString(8), u"130.07000000"_s);
        EXPECT_EQ(reopened.rows(0)[1].Sign, u"-"_s);
    }
}

// A sales invoice's term that a product group names is a percentage of that group's net
// amount; a group the invoice does not use gives nothing.
TEST_P(TermEngine, GroupTermTakesItsGroupsTotal)
{
    clearTerms();
    addTerm(terms::TermKind::Sales, discount(10, "10"));
    addTerm(terms::TermKind::Sales, vat());
    company->execute(u"INSERT INTO ProductGroup (GrpCode, GrpDesc, GrpShortName, SalesTermCode) "
                     "VALUES ('DRINKS', 'Drinks', 'DRINKS', 20), ('FOOD', 'Food', 'FOOD', NULL)"_s);
    const QList<GroupTotal> totals { { u"DRINKS"_s, test::amount("300"), {}, {} },
                                     { u"FOOD"_s, test::amount("700"), {}, {} },
                                     { u"drinks"_s, test::amount("200"), {}, {} } };
    TermSet set;
    const Amount total = CalculateBillingTerms(
        *company, set, { .documentKind = u"SB"_s, .basicAmount = test::amount("1200"), .groupTotals = &totals });
    EXPECT_EQ(set.rows(0)[0].Amount.toString(2), u"120.00"_s);
    EXPECT_EQ(set.rows(0)[1].Amount.toString(2), u"65.00"_s) << "13 % of the drinks' 500";
    EXPECT_EQ(total.toString(2), u"-55.00"_s);

    const QList<GroupTotal> food { { u"FOOD"_s, test::amount("700"), {}, {} } };
    CalculateBillingTerms(*company, set,
                          { .documentKind = u"SB"_s, .basicAmount = test::amount("700"), .groupTotals = &food });
    EXPECT_EQ(set.rows(0)[1].Amount.toString(2), u"0.00"_s);
}

TEST_P(TermEngine, FailuresAndEmptyMasters)
{
    for (const terms::TermKind kind : Kinds) {
        SCOPED_TRACE(kindName(kind));
        clearTerms();
        TermSet set;
        EXPECT_TRUE(compute(kind, set, "1000", 0).isZero());
        EXPECT_TRUE(set.isEmpty());

        // A formula that names no term reads as nothing the engine can use: the set keeps
        // the message for the form to show (the engine shows nothing) and the line's
        // terms give 0.
        addTerm(kind, vat());
        addTerm(kind, { 25, u"Surcharge"_s, u"B"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s, "2", u"B,X"_s });
        test::MessageScript messages;
        EXPECT_TRUE(compute(kind, set, "1000", 0).isZero());
        EXPECT_EQ(set.takeFailures(), QStringList { formulaMessage(kind) });
        EXPECT_TRUE(set.takeFailures().isEmpty());
    }
}

// Percentages are worked whole: 13 % of a base above 7.09 billion overflowed the figure
// before it was divided by 100. A term that itself does not fit is no message and no 0:
// it goes to the caller, which refuses what led to it.
TEST_P(TermEngine, LargeBasesAndTermsThatDoNotFit)
{
    for (const terms::TermKind kind : Kinds) {
        SCOPED_TRACE(kindName(kind));
        clearTerms();
        addTerm(kind, discount(1, "10"));
        addTerm(kind, { 2, u"VAT"_s, u"B"_s, u"G"_s, u"N"_s, u"V"_s, u"U"_s, u"+"_s, "13", u"B,1.0"_s });
        TermSet set;
        // 10 % off eight billion, then 13 % of the basic amount less 13 % of the discount
        // (its formula's "1.0" read as term 1).
        EXPECT_EQ(compute(kind, set, "8000000000", 0).toString(2), u"136000000.00"_s);
        EXPECT_EQ(set.rows(0)[0].Amount.toString(2), u"800000000.00"_s);
        EXPECT_EQ(set.rows(0)[1].Amount.toString(2), u"936000000.00"_s);

        clearTerms();
        addTerm(kind, { 5, u"Freight"_s, u"B"_s, u"G"_s, u"N"_s, u"Q"_s, u"U"_s, u"+"_s, "99999999" });
        TermSet big;
        EXPECT_THROW(CalculateBillingTerms(*company, big,
                                           { .documentKind = kindCode(kind),
                                             .basicAmount = test::amount("1"),
                                             .qty = test::quantity("99999999") }),
                     decimal::FigureTooLarge);
    }
}

VANTREL_ON_BOTH_ENGINES(TermEngine);

} // namespace
