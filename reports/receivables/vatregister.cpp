#include "reports/receivables/vatregister.h"

#include "core/catalogue/catalogue.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace vatregister {

// The amounts' headings name the side ("Total Sales") and the VAT term, set as the
// register is laid out.
constexpr report::ReportColumns VatColumns({
    { u"Date", 1200 },
    { u"Voucher No", 1250 },
    { u"Particulars", 2700 },
    { u"Vat Vo", 1300 },
    { u"Total", 1300, report::Right },
    { u"Tax Free", 1300, report::Right },
    { u"Taxable", 1300, report::Right },
    { u"Vat", 1100, report::Right },
});
constexpr int ColDate = VatColumns[u"Date"];
constexpr int ColNumber = VatColumns[u"Voucher No"];
constexpr int ColParty = VatColumns[u"Particulars"];
constexpr int ColVatNo = VatColumns[u"Vat Vo"];
constexpr int ColTotal = VatColumns[u"Total"];
constexpr int ColTaxFree = VatColumns[u"Tax Free"];
constexpr int ColTaxable = VatColumns[u"Taxable"];
constexpr int ColVat = VatColumns[u"Vat"];
enum Field { VNo, VDate, VMiti, GlDesc, VatNo, TotAmt, TaxableAmt, VatAmt };

// The register of the bills or the returns of a cycle, on that kind's tables.
VatVariant variant(const QString &openFor, Cycle cycle, DocumentRole role)
{
    const DocumentKind &kind = *cycleKind(cycle, role);
    return { openFor,
             kind.sales(),
             QString(kind.table),
             QString(kind.lines),
             kind.terms(),
             kind.termMaster(),
             kind.termColumn("Sign"_L1),
             kind.termColumn("Code"_L1),
             kind.termColumn("Desc"_L1) };
}

} // namespace vatregister

const QList<VatVariant> &vatVariants()
{
    using namespace vatregister;
    static const QList<VatVariant> variants {
        variant(u"Sales Vat Register"_s, Cycle::Sales, DocumentRole::Invoice),
        variant(u"Purchase Vat Register"_s, Cycle::Purchase, DocumentRole::Invoice),
        variant(u"Sales Return Vat Register"_s, Cycle::Sales, DocumentRole::Return),
        variant(u"Purchase Return Vat Register"_s, Cycle::Purchase, DocumentRole::Return),
    };
    return variants;
}

const VatVariant *vatVariant(const QString &openFor)
{
    for (const VatVariant &v : vatVariants())
        if (v.openFor == openFor)
            return &v;
    return nullptr;
}

report::SqlFilter vatRegisterStatement(const VatRegisterParams &p, const VatVariant &v)
{
    // Every part reads only the documents of the period, so a month costs its own rows.
    const QVariantList period { p.dateFrom, p.dateTo };
    const QString signedAmount = u"CASE WHEN T.Sign = '+' THEN T.LocalAmt ELSE -T.LocalAmt END"_s;
    report::SqlFilter s;
    // The term rows that count: those of the lines (a line's own terms, and the shares of
    // the bill's terms spread over the lines), and a bill term kept whole, under line 0,
    // where the document spread it over no line (a purchase return keeps its bill terms
    // so): it stands for every line.
    s.sql = u"WITH Trm AS (SELECT T.VNo, T.SNo, T.%1 AS Code, T.%2 AS Sign, T.LocalAmt FROM %3 P "
            u"JOIN %4 T ON T.VNo = P.VNo WHERE P.VDate BETWEEN ? AND ? AND (T.SNo <> 0 OR NOT EXISTS "
            u"(SELECT 1 FROM %4 L WHERE L.VNo = T.VNo AND L.%1 = T.%1 AND L.SNo <> 0))), "_s.arg(
                v.termCode, v.termSign, v.master, v.term);
    s.params << period;
    // The highest code of the VAT term on each line that carries it (line 0: the whole
    // bill): a term of a lower code on that line is applied before the VAT.
    s.sql += u"VatLine AS (SELECT T.VNo, T.SNo, MAX(T.Code) AS VatCode FROM Trm T JOIN %1 B ON B.%2 = T.Code "
             u"WHERE B.%3 = ? GROUP BY T.VNo, T.SNo) "_s.arg(v.billingTerm, v.termCode, v.termDesc);
    s.params << p.vatTerm;
    // A line's VAT, or the bill's.
    const auto vatOf = [](QStringView alias) -> QString {
        return u" LEFT OUTER JOIN VatLine VL ON VL.VNo = %1.VNo AND VL.SNo = %1.SNo "
               u"LEFT OUTER JOIN VatLine VB ON VB.VNo = %1.VNo AND VB.SNo = 0"_s.arg(alias);
    };
    // The figures are summed per document before the documents are joined, so that the
    // documents of the period are found by their date, not by reading every one in order.
    s.sql += u"SELECT M.VNo, M.VDate, M.VMiti, Gl.GlDesc, M.VatNo, A.TotAmt, A.Taxable, A.VatAmt "
             u"FROM %1 M LEFT OUTER JOIN GeneralLedger Gl ON M.GLCode = Gl.GLCode "
             u"LEFT OUTER JOIN (SELECT U.VNo, SUM(U.TotAmt) AS TotAmt, SUM(U.Taxable) AS Taxable, "
             u"SUM(U.VatAmt) AS VatAmt FROM ("_s.arg(v.master);
    // The lines: their amounts, taxable when the line or the whole bill carries the VAT.
    s.sql += u"SELECT D.VNo, D.LocalAmt AS TotAmt, "
             u"CASE WHEN VL.VatCode IS NULL AND VB.VatCode IS NULL THEN 0 ELSE D.LocalAmt END AS Taxable, "
             u"0 AS VatAmt FROM %1 P JOIN %2 D ON D.VNo = P.VNo"_s.arg(v.master, v.detail)
        + vatOf(u"D") + u" WHERE P.VDate BETWEEN ? AND ?"_s;
    s.params << period;
    // The terms: the VAT, or part of the total (and of the taxable part when applied
    // before the VAT of its line or of the bill).
    s.sql += u" UNION ALL SELECT T.VNo, CASE WHEN B.%1 = ? THEN 0 ELSE %2 END, "
             u"CASE WHEN B.%1 <> ? AND (VL.VatCode > T.Code OR VB.VatCode > T.Code) THEN %2 ELSE 0 END, "
             u"CASE WHEN B.%1 = ? THEN %2 ELSE 0 END "
             u"FROM Trm T JOIN %3 B ON B.%4 = T.Code"_s.arg(v.termDesc, signedAmount, v.billingTerm, v.termCode)
        + vatOf(u"T") + u" WHERE T.LocalAmt IS NOT NULL"_s;
    s.params << p.vatTerm << p.vatTerm << p.vatTerm;
    s.sql += u") U GROUP BY U.VNo) A ON A.VNo = M.VNo WHERE M.VDate BETWEEN ? AND ?"_s;
    s.params << period;
    s.sql += p.sortOn == u"Voucher No"_s ? u" ORDER BY M.VNo, M.VDate"_s : u" ORDER BY M.VDate, M.VNo"_s;
    return s;
}

void buildVatRegister(const VatRegisterParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace vatregister;
    const VatVariant *v = vatVariant(p.openFor);
    if (!v)
        return;
    out.titles().title = p.openFor;
    out.titles().caption = p.openFor;
    out.titles().header = periodHeader(p);
    out.setPeriod(p.dateFrom, p.dateTo);
    out.setNoRowsMessage(u"Record not Found."_s);
    const QString side = v->sales ? u"Sales"_s : u"Purchase"_s;
    VatColumns.layOut(out, p.screenTwips);
    out.layout().setHeading(0, ColTotal, u"Total "_s + side);
    out.layout().setHeading(0, ColTaxFree, u"Tax Free "_s + side);
    out.layout().setHeading(0, ColTaxable, u"Taxable "_s + side);
    out.layout().setHeading(0, ColVat, p.vatTerm);

    // The report's total of each amount column, worked from the unrounded amounts.
    constexpr std::array<int, 4> summed { ColTotal, ColTaxFree, ColTaxable, ColVat };
    report::GroupTotals<summed.size()> sums;
    const report::SqlFilter statement = vatRegisterStatement(p, *v);
    company.stream(statement.sql, statement.params, 256, [&](const db::Rows &batch) {
        out.throwIfCancelled();
        for (const db::Rows::Row d : batch) {
            const ShownAmount total = shown(d.amount(TotAmt), p.amountFormat);
            const ShownAmount taxable = shown(d.amount(TaxableAmt), p.amountFormat);
            const ShownAmount vat = shown(d.amount(VatAmt), p.amountFormat);
            const ShownAmount taxFree = shown(total.value - taxable.value, p.amountFormat);
            const qsizetype row = out.addRow();
            out.setText(row, ColDate, dateCell(p, d.date(VDate), d.text(VMiti)));
            out.setText(row, ColNumber, d.text(VNo));
            out.setText(row, ColParty, d.text(GlDesc));
            out.setText(row, ColVatNo, d.text(VatNo));
            out.setText(row, ColTotal, total.text);
            if (!taxFree.showsZero())
                out.setText(row, ColTaxFree, taxFree.text);
            out.setText(row, ColTaxable, taxable.text);
            out.setText(row, ColVat, vat.text);
            sums.add({ total.value, taxFree.value, taxable.value, vat.value });
        }
    });
    if (!out.hasRows())
        return;
    const qsizetype row = out.addRow();
    out.setText(row, ColVatNo, u"Total "_s);
    for (std::size_t i = 0; i < summed.size(); ++i)
        out.setText(row, summed[i], report::amountText(sums.grand()[i], p.amountFormat));
    out.formatRow(row, true, false, false, u"RIGHT"_s);
}

std::optional<report::ReportBuilder> vatRegisterBuilder(const VatRegisterParams &params)
{
    if (!vatVariant(params.openFor))
        return std::nullopt;
    return [params](db::Connection &company, ReportWriter &out) { buildVatRegister(params, company, out); };
}

} // namespace vantrel::reports
