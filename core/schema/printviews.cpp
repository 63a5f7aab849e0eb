#include "core/schema/printviews.h"

#include "core/catalogue/catalogue.h"
#include "platform/db/schema.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace vantrel::tables {

namespace {

struct Column
{
    QString name;
    QString expression;
};

using Columns = QList<Column>;

// Columns taken as they are from the table known as `alias`.
Columns own(const QString &alias, const QStringList &names)
{
    Columns columns;
    for (const QString &name : names)
        columns.append({ name, alias + u'.' + name });
    return columns;
}

View view(const QString &name, const Columns &columns, const QString &from)
{
    View v { name, {}, {} };
    QStringList expressions;
    for (const Column &c : columns) {
        v.columns.append(c.name);
        expressions.append(c.expression);
    }
    v.select = u"SELECT "_s + expressions.join(u", "_s) + u" FROM "_s + from;
    return v;
}

const QStringList Head { u"VNo"_s, u"VDate"_s, u"VMiti"_s, u"VTime"_s };
const QStringList Classes { u"ClassCode1"_s, u"ClassCode2"_s, u"ClassCode3"_s, u"ClassCode4"_s };

// The ledger, sub ledger and (optionally) agent named by the row known as `alias`.
QString ledgerJoins(const QString &alias, bool agent)
{
    QString joins = u" LEFT OUTER JOIN GeneralLedger g ON g.GlCode = %1.GlCode"
                    u" LEFT OUTER JOIN SubLedger s ON s.SlCode = %1.SlCode"_s.arg(alias);
    if (agent)
        joins += u" LEFT OUTER JOIN Agent a ON a.AgentCode = %1.AgentCode"_s.arg(alias);
    return joins;
}

// The print view `part` of a kind: "SalesBill" and "Master" give DocSalesBillMaster.
QString printView(const DocumentKind &kind, QLatin1String part)
{
    return u"Doc"_s + kind.printViews + part;
}

const Column GLDesc { u"GLDesc"_s, u"g.GlDesc"_s };
const Column SLDesc { u"SLDesc"_s, u"s.SlDesc"_s };
const Column AgentDesc { u"AgentDesc"_s, u"a.AgentDesc"_s };

// A voucher line with its ledger, sub ledger, agent and classes, and the line's amounts in
// the voucher's currency.
View voucherDetails(const QString &name, const DocumentKind &kind)
{
    QStringList amounts;
    for (const QString &side : kind.amountSides())
        amounts.append(side + u"CurrAmt"_s);
    return view(name,
                own(u"d"_s, { u"VNo"_s, u"SNo"_s }) + Columns { GLDesc, SLDesc, AgentDesc }
                    + own(u"d"_s, Classes + amounts + QStringList { u"Narration"_s }),
                kind.lines + u" d"_s + ledgerJoins(u"d"_s, true));
}

// The header of a cash or bank voucher names its cash or bank ledger and the cheque.
View cashBankMasterView(const QString &name, const DocumentKind &kind)
{
    return view(name,
                own(u"m"_s, Head) + Columns { { u"CashBank"_s, u"g.GlDesc"_s } }
                    + own(u"m"_s, { u"ChqNo"_s, u"ChqDate"_s, u"ChqMiti"_s, u"Remarks"_s }),
                kind.table + u" m LEFT OUTER JOIN GeneralLedger g ON g.GlCode = m.GlCode"_s);
}

View noteMasterView(const QString &name, const DocumentKind &kind)
{
    return view(name,
                own(u"m"_s, Head) + Columns { GLDesc, SLDesc, AgentDesc }
                    + own(u"m"_s, Classes + QStringList { u"Remarks"_s }),
                kind.table + u" m"_s + ledgerJoins(u"m"_s, true));
}

View noteDetailsView(const QString &name, const DocumentKind &kind)
{
    return view(name,
                own(u"d"_s, { u"VNo"_s, u"SNo"_s }) + Columns { GLDesc, SLDesc }
                    + own(u"d"_s, { u"CurrAmt"_s, u"Narration"_s }),
                kind.lines + u" d"_s + ledgerJoins(u"d"_s, false));
}

// A voucher prints through its header and its lines, both shaped by the way its lines
// meet the ledgers.
QList<View> voucherViews(const DocumentKind &kind)
{
    const QString master = printView(kind, "Master"_L1);
    const QString details = printView(kind, "Details"_L1);
    switch (kind.voucherLines) {
    case VoucherLines::ReceiptPayment:
        return { cashBankMasterView(master, kind), voucherDetails(details, kind) };
    case VoucherLines::DebitCredit:
        return { view(master, own(u"m"_s, Head + QStringList { u"Remarks"_s }), kind.table + u" m"_s),
                 voucherDetails(details, kind) };
    case VoucherLines::Note:
        return { noteMasterView(master, kind), noteDetailsView(details, kind) };
    case VoucherLines::None:
        break;
    }
    return {};
}

// A sales or purchase document printed through the views of its kind.
struct Trading
{
    const DocumentKind &kind;

    QString viewName(const char *part) const { return printView(kind, QLatin1String(part)); }
    QString table(const char *part) const { return kind.stem() + QLatin1String(part); }
    bool sales() const { return kind.sales(); }
    bool invoice() const { return kind.role == DocumentRole::Invoice; }
    bool challan() const { return kind.role == DocumentRole::Challan; }
    // Term code, sign and description columns, and the term master.
    QString code() const { return kind.termColumn("Code"_L1); }
    QString sign() const { return kind.termColumn("Sign"_L1); }
    QString desc() const { return kind.termColumn("Desc"_L1); }
    QString termMaster() const { return kind.termMaster(); }
    // The sales bills and returns print one row per term of the document, by its code.
    bool termsByCode() const { return sales() && !challan(); }
    // A term's amount with its direction: '+' adds to the bill, anything else takes off.
    QString signedAmount() const
    {
        return u"CASE WHEN %1 = '+' THEN CurrAmt ELSE -CurrAmt END"_s.arg(sign());
    }
};

View tradingMasterView(const Trading &t)
{
    Columns columns = own(u"m"_s, Head) + Columns { GLDesc, SLDesc };
    if (t.kind.isReturn())
        columns += own(u"m"_s, { u"RefInvNo"_s, u"RefInvDate"_s, u"RefInvMiti"_s });
    columns += Columns { AgentDesc } + own(u"m"_s, Classes);
    if (t.invoice())
        columns += own(u"m"_s, { u"DueDay"_s, u"DueDate"_s, u"DueMiti"_s });
    columns
        += own(u"m"_s, { u"PartyName"_s, u"ChqNo"_s, u"ChqDate"_s, u"ChqMiti"_s, u"VatNo"_s, u"Remarks"_s });
    columns
        += own(u"o"_s,
               { u"Country"_s, u"City"_s, u"Address"_s, u"Phone"_s, u"Mobile"_s, u"ContactPerson"_s,
                 u"PPNo"_s, u"PPDate"_s, u"Vat"_s, u"Transport"_s, u"Vehicle"_s, u"CNNO"_s, u"CNDate"_s });
    if (t.invoice()) {
        for (const QString &field : { u"OrderNo"_s, u"OrderDate"_s, u"OrderMiti"_s, u"ChallanNo"_s,
                                      u"ChallanDate"_s, u"ChallanMiti"_s })
            columns.append({ field, u"m.M"_s + field });
    }
    if (t.sales() && !t.challan())
        columns.append({ u"PrintCount"_s, u"COALESCE(m.PrintCount, 0)"_s });
    return view(t.viewName("Master"), columns,
                t.table("Master") + u" m LEFT OUTER JOIN "_s + t.table("OtherDetails")
                    + u" o ON o.VNo = m.VNo"_s + ledgerJoins(u"m"_s, true));
}

View tradingDetailsView(const Trading &t)
{
    // The sales invoice's lines also show the product code, the line's term amount and
    // the batch.
    const bool salesBill = t.invoice() && t.sales();
    Columns columns = own(u"d"_s, { u"VNo"_s, u"SNo"_s }) + Columns { { u"PDesc"_s, u"p.PDesc"_s } };
    if (salesBill)
        columns.append({ u"PCode"_s, u"p.PCode"_s });
    columns += Columns { { u"AltQty"_s, u"d.AltQty"_s },     { u"AltUnitCode"_s, u"p.AltUnitCode"_s },
                         { u"Qty"_s, u"d.Qty"_s },           { u"UnitCode"_s, u"p.UnitCode"_s },
                         { u"CurrRate"_s, u"d.CurrRate"_s }, { u"CurrAmt"_s, u"d.CurrAmt"_s } };
    QString from = t.table("Details") + u" d LEFT OUTER JOIN Product p ON p.PCode = d.PCode"_s;
    if (salesBill) {
        // A line's term amount counts its own terms and the bill terms apportioned to it.
        columns.append({ u"TermAmt"_s, u"Term.TermAmt"_s });
        from += u" LEFT OUTER JOIN (SELECT VNo, SNo, SUM("_s + t.signedAmount() + u") AS TermAmt FROM "_s
            + t.table("Term") + u" GROUP BY VNo, SNo) Term ON Term.VNo = d.VNo AND Term.SNo = d.SNo"_s;
    }
    columns += own(u"d"_s, { u"Narration"_s });
    if (salesBill) {
        columns += own(u"d"_s,
                       { u"BatchNo"_s, u"ExpDate"_s, u"MfgDate"_s, u"Fld1"_s, u"Fld2"_s, u"Fld3"_s, u"Fld4"_s,
                         u"Fld5"_s });
    }
    return view(t.viewName("Details"), columns, from);
}

View tradingTerms(const Trading &t)
{
    const QString from = t.table("Term") + u" t LEFT OUTER JOIN "_s + t.termMaster() + u" b ON b."_s
        + t.code() + u" = t."_s + t.code() + u" WHERE t.TrmType IS NULL"_s;
    const QString name = t.viewName("TermDetails");
    if (t.termsByCode()) {
        // One row per term of the document, however many lines it was charged on.
        return view(name,
                    Columns { { u"VNo"_s, u"t.VNo"_s },
                              { u"StCode"_s, u"b.STCode"_s },
                              { u"STDesc"_s, u"b.STDesc"_s },
                              { u"STSign"_s, u"t.STSign"_s },
                              { u"TrmType"_s, u"t.TrmType"_s },
                              { u"CurrAmt"_s, u"SUM(t.CurrAmt)"_s } },
                    from + u" GROUP BY t.VNo, b.STCode, b.STDesc, t.STSign, t.TrmType"_s);
    }
    return view(name,
                Columns { { u"VNo"_s, u"t.VNo"_s },
                          { t.desc(), u"b."_s + t.desc() },
                          { u"SNo"_s, u"t.SNo"_s },
                          { t.sign(), u"t."_s + t.sign() } }
                    + own(u"t"_s, { u"TrmType"_s, u"CurrRate"_s, u"CurrAmt"_s }),
                from);
}

// The net total of a document in its currency: its lines and the terms as entered (the
// bill terms' apportioned copies are not counted again).
View tradingInfo(const Trading &t)
{
    return view(t.viewName("Info"), Columns { { u"NetAmt"_s, u"SUM(x.Amt)"_s }, { u"VNo"_s, u"x.VNo"_s } },
                u"(SELECT VNo, SUM("_s + t.signedAmount() + u") AS Amt FROM "_s + t.table("Term")
                    + u" WHERE TrmType IS NULL GROUP BY VNo UNION ALL SELECT VNo, SUM(CurrAmt) AS Amt FROM "_s
                    + t.table("Details") + u" GROUP BY VNo) x GROUP BY x.VNo"_s);
}

} // namespace

QList<View> documentPrintViews()
{
    // In the order the released layouts created them: the vouchers as the catalogue has
    // them, then purchase before sales, and in each cycle the bills, the returns, the
    // challans.
    QList<View> views;
    QList<const DocumentKind *> printed;
    for (const DocumentKind &kind : documentKinds()) {
        if (kind.printViews.isEmpty())
            continue;
        if (kind.isTrading())
            printed.append(&kind);
        else
            views += voucherViews(kind);
    }
    const auto rank = [](const DocumentKind *kind) {
        return std::pair(kind->sales(), kind->role == DocumentRole::Invoice ? 0 : kind->isReturn() ? 1 : 2);
    };
    std::stable_sort(printed.begin(), printed.end(),
                     [&](const DocumentKind *a, const DocumentKind *b) { return rank(a) < rank(b); });
    for (const DocumentKind *kind : printed) {
        const Trading t { *kind };
        views << tradingMasterView(t) << tradingDetailsView(t) << tradingTerms(t) << tradingInfo(t);
    }
    return views;
}

KindPrintReads printReads(const DocumentKind &kind)
{
    KindPrintReads reads;
    if (kind.printViews.isEmpty() || (!kind.isTrading() && kind.voucherLines == VoucherLines::None))
        return reads;
    reads.views = { { printView(kind, "Master"_L1), {} }, { printView(kind, "Details"_L1), u"SNo"_s } };
    if (kind.isTrading()) {
        const Trading t { kind };
        reads.views.append({ t.viewName("Info"), {} });
        reads.terms = PrintRead { t.viewName("TermDetails"), t.termsByCode() ? u"StCode"_s : u"SNo"_s };
        // A sales bill's terms are one row per code; the other kinds' rows are the terms as
        // entered, where every bill term stands on line 0, so a row is told by its line and its
        // term's name.
        const QString picked = t.termsByCode() ? u"t."_s + t.code() : u"t.SNo, b."_s + t.desc();
        if (t.termsByCode())
            reads.zeroSuppressedKey << u"StCode"_s;
        else
            reads.zeroSuppressedKey << u"SNo"_s << t.desc();
        reads.zeroSuppressedTerms = u"SELECT DISTINCT "_s + picked + u" FROM "_s + t.table("Term")
            + u" t INNER JOIN "_s + t.termMaster() + u" b ON b."_s + t.code() + u" = t."_s + t.code()
            + u" WHERE t.VNo = ? AND t.TrmType IS NULL AND b.SupressZero = '1'"_s;
    }
    return reads;
}

QString createView(db::Engine engine, const View &view)
{
    QStringList columns;
    for (const QString &column : view.columns)
        columns.append(db::schema::quoteIdentifier(engine, column));
    return u"CREATE VIEW %1 (%2) AS %3"_s.arg(db::schema::quoteIdentifier(engine, view.name),
                                              columns.join(u", "_s), view.select);
}

QString dropView(db::Engine engine, const View &view)
{
    return u"DROP VIEW IF EXISTS "_s + db::schema::quoteIdentifier(engine, view.name);
}

} // namespace vantrel::tables
