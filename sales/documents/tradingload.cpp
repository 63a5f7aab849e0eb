#include "core/calendar/dates.h"
#include "core/numbering/numbering.h"
#include "core/catalogue/kinds.h"
#include "core/pick/classcodes.h"
#include "core/schema/widths.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "sales/documents/tradingstore.h"

#include <QtCore/QHash>

using namespace Qt::StringLiterals;

namespace vantrel::trading {

namespace {

db::Rows readMaster(db::Connection &company, const TradingKind &kind, const QString &number)
{
    return company.select(u"SELECT m.*, g.GLDesc, g.GLShortName, g.Catagory AS PartyCategory, s.SLDesc, "
                          u"s.SLShortName, a.AgentDesc, c.CurrShortName, "
                          "c1.ClassShortName AS ClassShortName1, c2.ClassShortName AS ClassShortName2, "
                          "c3.ClassShortName AS ClassShortName3, c4.ClassShortName AS ClassShortName4 FROM "_s
                              + kind.master()
                              + u" m LEFT JOIN GeneralLedger g ON g.GLCode = m.GLCode LEFT JOIN SubLedger s "
                                u"ON s.SLCode = m.SLCode "
                                "LEFT JOIN Agent a ON a.AgentCode = m.AgentCode LEFT JOIN Currency c ON "
                                "c.CurrCode = m.CurrCode "
                                "LEFT JOIN Class c1 ON c1.ClassCode = m.ClassCode1 LEFT JOIN Class c2 ON "
                                "c2.ClassCode = m.ClassCode2 "
                                "LEFT JOIN Class c3 ON c3.ClassCode = m.ClassCode3 LEFT JOIN Class c4 ON "
                                "c4.ClassCode = m.ClassCode4 "
                                "WHERE m.VNo = ?"_s,
                          { number });
}

QString textOf(const db::Rows &rows, const db::Rows::Row &row, QStringView column)
{
    const qsizetype c = rows.column(column);
    return c >= 0 && !row.isNull(c) ? row.text(c).trimmed() : QString();
}

QDate dateOf(const db::Rows &rows, const db::Rows::Row &row, QStringView column)
{
    const qsizetype c = rows.column(column);
    return c >= 0 && !row.isNull(c) ? row.date(c) : QDate();
}

// The header of a stored document as a fill takes it: party, sub ledger, cash party,
// agent, classes, currency and rate, remarks.
void applyParty(db::Connection &company, const db::Rows &rows, TradingDocument &doc,
                const EntrySettings &settings)
{
    const db::Rows::Row row = rows.first();
    const bool byShort = settings.names.ledgersByShortName;
    TradingHeader &h = doc.header;
    const QString party = textOf(rows, row, byShort ? u"GLShortName" : u"GLDesc");
    if (!party.isEmpty())
        h.party = party;
    const QString sub = textOf(rows, row, byShort ? u"SLShortName" : u"SLDesc");
    if (!sub.isEmpty())
        h.subLedger = sub;
    // The cash-party particulars belong to a cash or bank book party alone. Any other
    // party's header VAT number is the Vat No box's as it was saved: taken here as the cash
    // party's, it would stand over the box, and a number the user emptied or changed there
    // would still be saved and reported.
    const QString category = textOf(rows, row, u"PartyCategory");
    if (category == u"Cash Book"_s || category == u"Bank Book"_s)
        doc.cash = CashParty { textOf(rows, row, u"PartyName"), textOf(rows, row, u"ChqNo"),
                               dateOf(rows, row, u"ChqDate"), textOf(rows, row, u"VatNo") };
    else
        doc.cash = {};
    const QString agent = textOf(rows, row, u"AgentDesc");
    if (!agent.isEmpty())
        h.agent = agent;
    h.classText = pick::FormatClassCode(company,
                                  { textOf(rows, row, u"ClassShortName1"), textOf(rows, row, u"ClassShortName2"),
                                    textOf(rows, row, u"ClassShortName3"), textOf(rows, row, u"ClassShortName4") });
    if (!row.isNull(u"CurrShortName")) {
        h.currency = row.text(u"CurrShortName").trimmed();
        if (!row.isNull(u"CurrRate"))
            h.currRate = row.amount(u"CurrRate").rounded(decimal::decimalsOfFormat(settings.formats.amount));
    }
    h.remarks = textOf(rows, row, u"Remarks");
}

void readOther(db::Connection &company, const TradingKind &kind, const QString &number, TradingDocument &doc,
               int decimals)
{
    const db::Rows rows = company.select(u"SELECT * FROM "_s + kind.otherDetails() + u" WHERE VNo = ?"_s, { number });
    if (rows.isEmpty())
        return;
    const db::Rows::Row r = rows.first();
    OtherDetails &o = doc.other;
    o = OtherDetails { textOf(rows, r, u"Country"), textOf(rows, r, u"City"),   textOf(rows, r, u"Address"),
                       textOf(rows, r, u"Phone"),   textOf(rows, r, u"Mobile"), textOf(rows, r, u"ContactPerson"),
                       textOf(rows, r, u"PPNo"),    textOf(rows, r, u"PPDate"), textOf(rows, r, u"Vat"),
                       textOf(rows, r, u"Transport"), textOf(rows, r, u"Vehicle"), textOf(rows, r, u"CNNO"),
                       textOf(rows, r, u"CNDate") };
    // The stored local amount stands against the net amount loaded with it (the lines and
    // bill terms are read first).
    if (kind.localShare && !r.isNull(u"LocalInvAmt"))
        typeLocalAmount(doc, r.amount(u"LocalInvAmt").rounded(decimals));
    if (kind.hasCustomsValue()) {
        doc.ppValue = r.amount(u"PPValue").rounded(decimals);
        doc.ppTax = r.amount(u"PPTax").rounded(decimals);
    }
}

// The stored terms of a document as entered (TrmType Null; the bill's, line 0, of any
// type but 'PB'), by their stored line number.
QHash<int, QList<terms::StoredTerm>> readTerms(db::Connection &company, const TradingKind &kind, const QString &number)
{
    const db::Rows rows = company.select(
        u"SELECT "_s + QString(kind.termCode) + u", SNo, CurrRate, CurrAmt, "_s + QString(kind.termSign) + u" FROM "_s
            + kind.terms()
            + u" WHERE VNo = ? AND (TrmType IS NULL OR (SNo = 0 AND TrmType <> 'PB')) ORDER BY SNo, "_s
            + QString(kind.termCode),
        { number });
    QHash<int, QList<terms::StoredTerm>> bySno;
    for (const auto &row : rows)
        bySno[int(row.integer(1))].append(terms::StoredTerm { int(row.integer(0)), int(row.integer(1)),
                                                               row.amount(2), row.amount(3), row.text(4) });
    return bySno;
}

Amount loadTerms(db::Connection &company, const TradingKind &target, TradingDocument &doc, int row,
                 const QList<terms::StoredTerm> &stored, int amountDecimals)
{
    // A line without stored terms has none to load: the term engine is not asked.
    if (stored.isEmpty()) {
        doc.terms.takeRows(row);
        return {};
    }
    terms::TermCall call;
    call.documentKind = QString(target.termEngineKind);
    call.sno = row;
    call.recompute = false;
    call.load = true;
    call.storedTerms = &stored;
    call.amountDecimals = amountDecimals;
    if (row > 0)
        call.basicAmount = doc.line(row).basicAmt;
    else
        call.basicAmount = basicAmount(doc);
    return terms::CalculateBillingTerms(company, doc.terms, call);
}

db::Rows readLines(db::Connection &company, const TradingKind &kind, const QString &number)
{
    return company.select(
        u"SELECT d.*, p.PDesc, p.PShortName, gd.GodownDesc, au.UnitShortName AS AltUnitName, "
        "u.UnitShortName AS UnitName FROM "_s
            + kind.details()
            + u" d LEFT JOIN Product p ON p.PCode = d.PCode LEFT JOIN Godown gd ON gd.GodownCode = d.GodownCode "
              "LEFT JOIN Unit au ON au.UnitCode = p.AltUnitCode LEFT JOIN Unit u ON u.UnitCode = p.UnitCode "
              "WHERE d.VNo = ? ORDER BY d.SNo"_s,
        { number });
}

// A grid row from a stored line: product, godown, units, quantities, rate, amount,
// narration, batch; the references as the caller says.
TradingLine lineFrom(const db::Rows &rows, const db::Rows::Row &row, const EntrySettings &settings)
{
    const int decimals = decimal::decimalsOfFormat(settings.formats.amount);
    TradingLine line;
    line.product = textOf(rows, row, settings.names.productsByShortName ? u"PShortName" : u"PDesc");
    line.godown = textOf(rows, row, u"GodownDesc");
    line.altUnit = textOf(rows, row, u"AltUnitName");
    line.unit = textOf(rows, row, u"UnitName");
    line.altQty = row.quantity(u"AltQty");
    line.qty = row.quantity(u"Qty");
    line.rate = row.amount(u"CurrRate").rounded(decimals);
    line.basicAmt = row.amount(u"CurrAmt").rounded(decimals);
    line.narration = textOf(rows, row, u"Narration");
    line.batchNo = textOf(rows, row, u"BatchNo");
    line.expDate = textOf(rows, row, u"ExpDate");
    line.mfgDate = textOf(rows, row, u"MfgDate");
    for (int i = 0; i < 4; ++i)
        line.udf[std::size_t(i)] = textOf(rows, row, u"Fld%1"_s.arg(i + 1));
    return line;
}

// Keeps what a fill keeps of the document: its number, date and scheme, and the header
// values a new document carries from one to the next.
void clearForFill(TradingDocument &doc)
{
    TradingDocument kept;
    kept.header.number = doc.header.number;
    kept.header.date = doc.header.date;
    kept.header.party = doc.header.party;
    kept.header.subLedger = doc.header.subLedger;
    kept.header.agent = doc.header.agent;
    kept.header.classText = doc.header.classText;
    kept.header.currency = doc.header.currency;
    kept.header.currRate = doc.header.currRate;
    kept.schemeName = doc.schemeName;
    // A fill of a loaded document is still a change of the document loaded.
    kept.stamp = doc.stamp;
    doc = std::move(kept);
}

enum class FillSource { Orders, Challans, Invoices };

void fill(db::Connection &company, const TradingKind &target, const TradingKind &source, FillSource what,
          const QString &numbers, TradingDocument &out, const EntrySettings &settings,
          const QString &changedReturn = QString())
{
    // Worked on a copy: a document that cannot be read whole (its lines, terms or other
    // details missing would lose VAT and terms unseen) refuses the fill and leaves `out`.
    TradingDocument doc = out;
    clearForFill(doc);
    if (what == FillSource::Orders)
        doc.header.orderNo = numbers;
    else if (what == FillSource::Challans)
        doc.header.challanNo = numbers;
    else
        doc.header.refInvNo = numbers;
    const int decimals = decimal::decimalsOfFormat(settings.formats.amount);
    const QStringList named = referencedNumbers(numbers);
    // What earlier returns gave back of the invoices is not proposed again; a return being
    // changed leaves out its own stored lines, a new one none, whatever its number box shows.
    QMap<QString, ProductQuantities> stillOut;
    if (what == FillSource::Invoices)
        stillOut = StillOut(company, returnedInvoices(target), named, QString(target.source),
                            changedReturn.trimmed());
    bool first = true;
    for (const QString &number : named) {
        if (first) {
            const db::Rows master = readMaster(company, source, number);
            if (!master.isEmpty()) {
                applyParty(company, master, doc, settings);
                if (what == FillSource::Invoices)
                    doc.header.refInvDate = master.first().date(u"VDate");
            }
        }
        const QHash<int, QList<terms::StoredTerm>> stored = readTerms(company, source, number);
        QHash<int, OpenOrderLine> open;
        if (what == FillSource::Orders) {
            for (const OpenOrderLine &l : openOrderLines(company, source, number))
                open.insert(l.sno, l);
        }
        const db::Rows lines = readLines(company, source, number);
        for (const auto &row : lines) {
            const int sno = int(row.integer(u"SNo"));
            TradingLine line = lineFrom(lines, row, settings);
            bool partly = false;
            if (what == FillSource::Orders) {
                const auto found = open.constFind(sno);
                if (found == open.cend())
                    continue;
                partly = found->remainingQty != found->qty;
                line.qty = found->remainingQty;
                line.altQty = found->remainingAltQty;
                line.batchNo.clear();
                line.expDate.clear();
                line.mfgDate.clear();
                line.udf = {};
                line.orderNo = number;
                line.orderSNo = QString::number(sno);
                if (partly)
                    line.basicAmt = lineAmount(line.qty, line.rate, decimals);
            } else if (what == FillSource::Challans) {
                line.challanNo = number;
                line.challanSNo = QString::number(sno);
            } else {
                const std::optional<Quantity> given
                    = TakeStillOut(stillOut[number][row.text(u"PCode").trimmed()], line.qty);
                if (!given)
                    continue;
                partly = *given != line.qty;
                if (partly) {
                    line.altQty = line.altQty * *given / line.qty;
                    line.qty = *given;
                    line.basicAmt = lineAmount(line.qty, line.rate, decimals);
                }
            }
            if (!target.hasBatch()) {
                line.batchNo.clear();
                line.expDate.clear();
                line.mfgDate.clear();
                line.udf = {};
            }
            line.fromOtherDocument = true;
            // A blank first row is taken by the first line.
            if (doc.lines.size() == 1 && !doc.lines.first().isLine())
                doc.lines.clear();
            doc.lines << line;
            const int r = doc.rowCount();
            doc.line(r).termAmt = loadTerms(company, target, doc, r, stored.value(sno), decimals);
            if (partly) {
                terms::TermCall call;
                call.documentKind = QString(target.termEngineKind);
                call.basicAmount = doc.line(r).basicAmt;
                call.altQty = doc.line(r).altQty;
                call.qty = doc.line(r).qty;
                call.sno = r;
                call.amountDecimals = decimals;
                doc.line(r).termAmt = terms::CalculateBillingTerms(company, doc.terms, call);
            }
        }
        if (first) {
            readOther(company, source, number, doc, decimals);
            doc.localAmt.reset();
            doc.ppValue = doc.ppTax = {};
            doc.billTermAmt = loadTerms(company, target, doc, 0, stored.value(0), decimals);
        }
        first = false;
    }
    // The bill terms came from the first document alone: they are worked out again over
    // every filled line (their rates kept, an amount typed over a zero rate kept), so that
    // the VAT and the rounding the user sees are those of this document.
    if (basicAmount(doc) != Amount {} || !doc.terms.rows(0).isEmpty())
        recalcBillTerms(company, target, doc, settings);
    out = std::move(doc);
}

QString partyColumn(const ShownNames &names)
{
    return names.ledgersByShortName ? u"g.GLShortName"_s : u"g.GLDesc"_s;
}

pick::Query listQuery(const TradingKind &listed, const QString &condition, const QString &party,
                      const QDate &upTo, const EntrySettings &settings)
{
    const QString dateColumn = settings.dates.adDates ? u"m.VDate"_s : u"m.VMiti"_s;
    QString sql = u"SELECT DISTINCT m.VNo, "_s + dateColumn + u", g.GLDesc FROM "_s + listed.master() + u" m JOIN "_s
        + listed.details() + u" d ON d.VNo = m.VNo JOIN GeneralLedger g ON g.GLCode = m.GLCode WHERE "_s + (condition.isEmpty() ? QString() : condition + u" AND "_s) + u"m.VDate <= ?"_s;
    QVariantList params;
    params << upTo;
    if (!party.trimmed().isEmpty()) {
        sql += u" AND "_s + partyColumn(settings.names) + u" = ?"_s;
        params << party.trimmed();
    }
    return { sql + u" ORDER BY m.VNo"_s, params };
}

// What the later lines took of the earlier line `d` (its column `column`, Qty or AltQty):
// the sum over the taking lines that name it, read through their index by reference, so
// that a list costs the lines it looks at, whatever the company's other documents. NULL
// when no line names it.
QString taken(const QString &column, const TradingKind &taker1, const TradingKind *taker2, const QString &refNo,
              const QString &refSno)
{
    const QString match = u" WHERE "_s + refNo + u" = d.VNo AND "_s + refSno + u" = d.SNo"_s;
    QString lines = u"SELECT "_s + column + u" AS Taken FROM "_s + taker1.details() + match;
    if (taker2)
        lines += u" UNION ALL SELECT "_s + column + u" FROM "_s + taker2->details() + match;
    return u"(SELECT SUM(t.Taken) FROM ("_s + lines + u") t)"_s;
}

// A line counts as open while none of it is taken or more than a millionth is left.
QString openLine(const QString &lineQty, const QString &takenQty)
{
    return u"COALESCE("_s + lineQty + u" - "_s + takenQty + u", 1) > 0.0000005"_s;
}

} // namespace

LoadResult loadTradingDocument(db::Connection &company, const TradingKind &kind, const QString &number,
                               TradingDocument &doc, const EntrySettings &settings)
{
    const QString scheme = doc.schemeName;
    doc.clear();
    doc.schemeName = scheme;
    LoadResult result;
    const int decimals = decimal::decimalsOfFormat(settings.formats.amount);
    try {
        // The stamp is read before the rows: a save made meanwhile leaves rows newer than
        // the stamp, which refuses this desk's save, never the reverse.
        const std::optional<QString> key = storedNumber(company, kind.master(), number);
        if (!key)
            return result;
        const QString stamp = stamps::readStamp(company, storedTradingDocument(kind, *key));
        const db::Rows master = readMaster(company, kind, *key);
        if (master.isEmpty())
            return result;
        result.found = true;
        doc.stamp = stamp;
        const db::Rows::Row m = master.first();
        TradingHeader &h = doc.header;
        // The number the books hold it under, blanks after it kept: every check of the
        // document loaded and its save read this key.
        h.number = *key;
        h.date = m.date(u"VDate");
        applyParty(company, master, doc, settings);
        if (kind.hasDue()) {
            h.dueDay = int(m.integer(u"DueDay"));
            h.dueDate = dateOf(master, m, u"DueDate");
        }
        if (kind.hasHeaderRefs()) {
            h.orderNo = textOf(master, m, u"MOrderNo");
            h.challanNo = textOf(master, m, u"MChallanNo");
        }
        if (kind.hasRefInvoice()) {
            h.refInvNo = textOf(master, m, u"RefInvNo");
            h.refInvDate = dateOf(master, m, u"RefInvDate");
        }
        if (kind.hasOrderAcknowledgement()) {
            h.aoNo = textOf(master, m, u"OANO");
            h.aoDate = dateOf(master, m, u"OADate");
        }

        const QHash<int, QList<terms::StoredTerm>> stored = readTerms(company, kind, *key);
        const db::Rows lines = readLines(company, kind, *key);
        for (const auto &row : lines) {
            TradingLine line = lineFrom(lines, row, settings);
            if (kind.hasOrderLineRefs()) {
                line.orderNo = textOf(lines, row, u"OrderNo");
                line.orderSNo = textOf(lines, row, u"OrderSNo");
            }
            if (kind.hasChallanLineRefs()) {
                line.challanNo = textOf(lines, row, u"ChallanNo");
                line.challanSNo = textOf(lines, row, u"ChallanSNo");
            }
            doc.lines << line;
            // The line's terms are found by its stored number and filed under its row.
            const int r = doc.rowCount();
            doc.line(r).termAmt
                = loadTerms(company, kind, doc, r, stored.value(int(row.integer(u"SNo"))), decimals);
        }
        doc.billTermAmt = loadTerms(company, kind, doc, 0, stored.value(0), decimals);
        readOther(company, kind, *key, doc, decimals);
    } catch (const db::Error &error) {
        result.error = error.serverText();
        doc.incomplete = true;
    }
    return result;
}

QString browseTradingDocument(db::Connection &company, const TradingKind &kind, Move move, const QString &current)
{
    const QString table = kind.master();
    // The neighbours are read from the number as the books hold it (blanks after it and its
    // letters), so that a document stored as "SB5 " is passed in both directions.
    const QString from
        = current.isEmpty() ? QString() : storedNumber(company, table, current).value_or(current);
    QVariant found;
    switch (move) {
    case Move::First:
        found = company.scalar(u"SELECT MIN(VNo) FROM "_s + table);
        break;
    case Move::Last:
        found = company.scalar(u"SELECT MAX(VNo) FROM "_s + table);
        break;
    case Move::Next:
        found = from.isEmpty()
            ? company.scalar(u"SELECT MIN(VNo) FROM "_s + table)
            : company.scalar(u"SELECT MIN(VNo) FROM "_s + table + u" WHERE VNo > ?"_s, { from });
        break;
    case Move::Previous:
        found = from.isEmpty()
            ? company.scalar(u"SELECT MAX(VNo) FROM "_s + table)
            : company.scalar(u"SELECT MAX(VNo) FROM "_s + table + u" WHERE VNo < ?"_s, { from });
        break;
    }
    return found.isNull() ? QString() : found.toString().trimmed();
}

LoadResult copyTradingDocument(db::Connection &company, const TradingKind &kind, const QString &number,
                               const QString &newNumber, TradingDocument &doc, const EntrySettings &settings)
{
    LoadResult result = loadTradingDocument(company, kind, number, doc, settings);
    if (!result.found) {
        if (result.error.isEmpty())
            result.error = kind.copyNotFoundMessage();
        return result;
    }
    doc.header.number = newNumber;
    doc.stamp.clear();
    // A copy takes no class of its source; the class is chosen for the new document.
    doc.header.classText.clear();
    // A copy consumes nothing: its lines name no order or challan line.
    doc.header.orderNo.clear();
    doc.header.challanNo.clear();
    for (TradingLine &line : doc.lines) {
        line.orderNo.clear();
        line.orderSNo.clear();
        line.challanNo.clear();
        line.challanSNo.clear();
        line.fromOtherDocument = true;
    }
    return result;
}

void fillFromOrders(db::Connection &company, const TradingKind &kind, const QString &numbers,
                    TradingDocument &doc, const EntrySettings &settings)
{
    fill(company, kind, orderKindOf(kind), FillSource::Orders, numbers, doc, settings);
}

void fillFromChallans(db::Connection &company, const TradingKind &kind, const QString &numbers,
                      TradingDocument &doc, const EntrySettings &settings)
{
    fill(company, kind, challanKindOf(kind), FillSource::Challans, numbers, doc, settings);
}

void fillFromInvoices(db::Connection &company, const TradingKind &kind, const QString &numbers,
                      TradingDocument &doc, const EntrySettings &settings, const QString &changedReturn)
{
    fill(company, kind, invoiceKindOf(kind), FillSource::Invoices, numbers, doc, settings, changedReturn);
}

bool referencesFit(const TradingKind &kind, const QString &numbers)
{
    const int width = columnWidth(kind.master(), u"RefInvNo"_s);
    return width <= 0 || numbers.size() <= width;
}

QString referencesTooLongMessage(const TradingKind &kind)
{
    return u"The invoice numbers picked do not fit the reference of the return, which keeps %1 characters "
           u"of numbers joined by commas. Pick fewer invoices."_s.arg(columnWidth(kind.master(), u"RefInvNo"_s));
}

QList<OpenOrderLine> openOrderLines(db::Connection &company, const TradingKind &kind, const QString &orderNo)
{
    const TradingKind &order = orderKindOf(kind);
    const TradingKind &challan = challanKindOf(kind);
    const TradingKind &invoice = invoiceKindOf(kind);
    const auto takenOf = [&](const QString &column) {
        return taken(column, invoice, &challan, u"OrderNo"_s, u"OrderSNo"_s);
    };
    const db::Rows rows = company.select(
        u"SELECT o.SNo, o.Qty, o.AltQty, o.Taken, o.TakenAlt FROM (SELECT d.SNo, d.Qty, d.AltQty, "_s
            + takenOf(u"Qty"_s) + u" AS Taken, "_s + takenOf(u"AltQty"_s) + u" AS TakenAlt FROM "_s
            + order.details() + u" d WHERE d.VNo = ?) o WHERE "_s + openLine(u"o.Qty"_s, u"o.Taken"_s)
            + u" ORDER BY o.SNo"_s,
        { orderNo });
    QList<OpenOrderLine> lines;
    for (const auto &row : rows) {
        OpenOrderLine l;
        l.sno = int(row.integer(0));
        l.qty = row.quantity(1);
        l.altQty = row.quantity(2);
        l.remainingQty = l.qty - row.quantity(3);
        l.remainingAltQty = l.altQty - row.quantity(4);
        lines << l;
    }
    return lines;
}

pick::Query openOrdersQuery(const TradingKind &kind, const QString &party, const QDate &upTo,
                            const EntrySettings &settings)
{
    const TradingKind &challan = challanKindOf(kind);
    return listQuery(
        orderKindOf(kind),
        openLine(u"d.Qty"_s, taken(u"Qty"_s, invoiceKindOf(kind), &challan, u"OrderNo"_s, u"OrderSNo"_s)),
        party, upTo, settings);
}

pick::Query openChallansQuery(const TradingKind &kind, const QString &party, const QDate &upTo,
                              const EntrySettings &settings)
{
    return listQuery(
        challanKindOf(kind),
        openLine(u"d.Qty"_s, taken(u"Qty"_s, invoiceKindOf(kind), nullptr, u"ChallanNo"_s, u"ChallanSNo"_s)),
        party, upTo, settings);
}

pick::Query invoicesQuery(const TradingKind &kind, const QString &party, const QDate &upTo,
                          const EntrySettings &settings)
{
    return listQuery(invoiceKindOf(kind), {}, party, upTo, settings);
}

} // namespace vantrel::trading
