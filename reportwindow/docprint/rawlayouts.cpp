#include "reportwindow/docprint/rawlayouts.h"

#include "core/entry/amountwords.h"
#include "core/calendar/dates.h"
#include "core/entry/fixedwidth.h"
#include "reportwindow/docprint/designjob.h"
#include "reportwindow/docprint/rawcolumns.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

const QString Cond = u"COND"_s;
const QString Expan = u"EXPAN"_s;

// L(x, n) and R(x, n) of the layouts: x in n characters, on the left or on the right.
QString L(const QString &text, int width)
{
    return PadLeft(text, width);
}
QString R(const QString &text, int width)
{
    return PadRight(text, width);
}
QString dashes(int n)
{
    return QString(n, u'-');
}
QString blanks(int n)
{
    return QString(n, u' ');
}
// A heading centred in `width`: half the room left before it, none when there is none.
QString centred(const QString &text, int width)
{
    const int before = int((width - text.size()) / 2);
    return before > 0 ? blanks(before) + text : text;
}

// A term as the layouts print it: its text and its amount as it counts in the invoice's net
// amount, with a minus when it takes off, so that the printed figures add up.
struct PrintedTerm
{
    QString text;
    Amount counted;
};

// The invoice's running total and the texts of its figures.
class Bill
{
public:
    Bill(const RawInvoice &invoice, const RawValues &values)
        : m_values(values)
    {
        // The lines' own terms count in the net amount as the bill terms do, and are worked out
        // before them (the VAT is charged on the lines with their terms): each prints as one
        // row, its lines' amounts summed, in the order of the terms' codes, as the invoice's
        // designs print them. The bill terms' shares written per line are the bill terms again.
        struct LineTerm
        {
            QString description;
            Amount rate;
            bool oneRate = true;
            Amount counted {};
        };
        std::map<int, LineTerm> lineTerms;
        QList<RawInvoice::Term> billTerms;
        for (const RawInvoice::Term &term : invoice.terms) {
            if (term.apportioned)
                continue;
            if (term.sno == 0) {
                billTerms.append(term);
                continue;
            }
            LineTerm &kind
                = lineTerms.try_emplace(term.code, LineTerm { term.description, term.rate }).first->second;
            kind.oneRate = kind.oneRate && kind.rate == term.rate;
            kind.counted += counted(term);
        }
        // A line term that comes to nothing adds no figure.
        for (const auto &entry : lineTerms) {
            const LineTerm &kind = entry.second;
            if (!kind.counted.isZero())
                m_terms.append({ kind.oneRate ? termText(kind.description, kind.rate) : kind.description,
                                 kind.counted });
        }
        // The subtotal and the terms print when a line's term adds a figure, or a bill term's
        // amount is not 0, or there is more than one bill term.
        m_termsBlock = !m_terms.isEmpty()
            || (!billTerms.isEmpty() && (!billTerms.first().amount.isZero() || billTerms.size() > 1));
        for (const RawInvoice::Term &term : std::as_const(billTerms))
            m_terms.append({ termText(term.description, term.rate), counted(term) });
    }

    QString amount(Amount a) const { return a.format(m_values.amountFormat); }
    QString qty(Quantity q) const { return q.format(m_values.quantityFormat); }
    QString position(qsizetype i) const { return QString::number(i + 1) + u". "_s; }

    // Adds a line's amount to the total.
    void addLine(const RawInvoice::Line &line) { m_total += line.amount; }
    // Whether the subtotal and the terms print.
    bool termsBlock() const { return m_termsBlock; }
    // The lines' terms, then the bill terms in their order.
    const QList<PrintedTerm> &terms() const { return m_terms; }
    void applyTerm(const PrintedTerm &term) { m_total += term.counted; }
    QString total() const { return amount(m_total); }
    QString words() const { return AmountInWords(m_total); }

private:
    QString termText(const QString &description, Amount rate) const
    {
        return description + u' ' + amount(rate) + u'%';
    }
    static Amount counted(const RawInvoice::Term &term) { return countedTermAmount(term.sign, term.amount); }

    const RawValues &m_values;
    QList<PrintedTerm> m_terms;
    bool m_termsBlock = false;
    Amount m_total;
};

void emptyLines(QList<RawLine> &lines, int count)
{
    for (int i = 0; i < count; ++i)
        lines.append(RawLine {});
}

// Prints the heading of `items` between dash lines of `dashWidth` and the invoice's lines
// under it, their cells as `cells` gives them, adding each line to the total.
template<typename Cells>
void printItems(QList<RawLine> &out, ItemTable items, const RawInvoice &invoice, Bill &bill, int dashWidth,
                const QString &mode, const Cells &cells)
{
    QList<QStringList> rows;
    for (const RawInvoice::Line &line : invoice.lines)
        rows.append(cells(line));
    items.fit(rows);
    out.append({ dashes(dashWidth), {} });
    out.append({ items.heading(), mode });
    out.append({ dashes(dashWidth), {} });
    for (qsizetype i = 0; i < invoice.lines.size(); ++i) {
        items.line(bill.position(i), invoice.lines.at(i).product, rows.at(i)).addTo(out, mode);
        bill.addLine(invoice.lines.at(i));
    }
}

// The counter layouts end in thanks in double width, then feed the paper out of the printer.
void thanks(QList<RawLine> &lines)
{
    lines.append({ u" Thank You"_s, Expan });
    emptyLines(lines, 17);
}

} // namespace

QList<RawLine> continuousBill(const RawInvoice &invoice, const RawValues &values)
{
    Bill bill(invoice, values);
    QList<RawLine> out;
    out.append({ centred(values.companyName, 42), {} });
    out.append({ centred(values.companyAddress, 42), {} });
    out.append({ centred(values.companyPhone, 42), {} });
    out.append(RawLine {});
    LayoutLine().left(u" Bill No. :"_s, invoice.vno, 45).right(u" Date :"_s + invoice.date, 20).addTo(out, Cond);
    LayoutLine().left(u" Mr/Mrs   :"_s, invoice.party, 45).right(u" Time :"_s + values.time, 20).addTo(out, Cond);
    const ItemTable items(u" Sno "_s, u"Particular"_s, 35,
                          { { u"Qty"_s, 9 }, { u"Rate"_s, 9 }, { u"Amount"_s, 9 } });
    printItems(out, items, invoice, bill, 41, Cond, [&bill](const RawInvoice::Line &line) {
        return QStringList { bill.qty(line.qty), bill.amount(line.rate), bill.amount(line.amount) };
    });
    if (bill.termsBlock()) {
        LayoutLine().right(u"Total"_s, 58).figure(bill.total(), 9).addTo(out, Cond);
        out.append({ R(dashes(25), 38), {} });
        for (const PrintedTerm &term : bill.terms()) {
            LayoutLine().right(term.text, 58).figure(bill.amount(term.counted), 9).addTo(out, Cond);
            bill.applyTerm(term);
        }
    }
    out.append({ dashes(41), {} });
    LayoutLine().right(u"Total : "_s, 58).figure(bill.total(), 9).addTo(out, Cond);
    out.append({ dashes(41), {} });
    LayoutLine().left(u"In Word : "_s, bill.words(), 60).addTo(out, Cond);
    out.append({ dashes(38), {} });
    if (invoice.note)
        LayoutLine(u" "_s).left({}, *invoice.note, 60).addTo(out, Cond);
    out.append(RawLine {});
    LayoutLine().right(u"For : "_s + values.companyName, 37).addTo(out);
    thanks(out);
    return out;
}

QList<RawLine> customerBill(const RawInvoice &invoice, const RawValues &values)
{
    Bill bill(invoice, values);
    QList<RawLine> out;
    out.append({ blanks(30) + u"Vorov Izivuvero"_s, {} });
    out.append({ blanks(22) + u"Vezizori du Zureru Vez Uzaruvarud"_s, {} });
    out.append({ centred(values.companyName, 38), Expan });
    out.append(RawLine {});
    LayoutLine().left(u" Bill No. :"_s, invoice.vno, 55).right(u" Date :"_s + invoice.date, 20).addTo(out);
    LayoutLine().left(u" Mr/Mrs   :"_s, invoice.party, 55).right(u" Time :"_s + values.time, 20).addTo(out);
    const ItemTable items(u" Sno "_s, u"Particular"_s, 50,
                          { { u"Qty"_s, 5 }, { u"Rate"_s, 9 }, { u"Amount"_s, 9 } });
    printItems(out, items, invoice, bill, 78, {}, [&bill](const RawInvoice::Line &line) {
        return QStringList { bill.qty(line.qty), bill.amount(line.rate), bill.amount(line.amount) };
    });
    if (bill.termsBlock()) {
        LayoutLine().right(u"Total"_s, 60).figure(bill.total(), 18).addTo(out);
        out.append({ R(dashes(25), 78), {} });
        for (const PrintedTerm &term : bill.terms()) {
            LayoutLine().right(term.text, 65).figure(bill.amount(term.counted), 13).addTo(out);
            bill.applyTerm(term);
        }
    }
    out.append({ dashes(78), {} });
    LayoutLine().right(u"Total : "_s, 65).figure(bill.total(), 13).addTo(out);
    out.append({ dashes(78), {} });
    LayoutLine().left(u"In Word : "_s, bill.words(), 70).addTo(out);
    out.append({ dashes(78), {} });
    // The note's lines as stored, a longer one going on to the next line.
    if (invoice.note) {
        for (const QString &piece : textPieces(*invoice.note, 78))
            out.append({ piece, {} });
    }
    out.append(RawLine {});
    LayoutLine(L(u"    "_s, 45)).right(u" "_s + values.user + u" "_s, 20).addTo(out);
    out.append({ L(u"    Received By"_s, 45) + R(u" Prepared By "_s, 20), {} });
    LayoutLine().right(u"For : "_s + values.companyName, 75).addTo(out);
    thanks(out);
    return out;
}

namespace {

// The amount of the first term of the line `sno` of its own (no bill term's share); 0 when it
// has none.
Amount firstLineTerm(const RawInvoice &invoice, int sno)
{
    for (const RawInvoice::Term &term : invoice.terms) {
        if (term.sno == sno && !term.apportioned)
            return term.amount;
    }
    return {};
}

qsizetype lineTermCount(const RawInvoice &invoice, int sno)
{
    return std::count_if(invoice.terms.begin(), invoice.terms.end(),
                         [sno](const RawInvoice::Term &term) { return term.sno == sno; });
}

// The lines of the letter-paper layout above its items.
constexpr qsizetype HeadingLines = 11;

// The letter-paper layout; with `discount`, its items show each line's first term as its
// discount in place of the packing columns.
QList<RawLine> letterBill(const RawInvoice &invoice, const RawValues &values, bool discount)
{
    Bill bill(invoice, values);
    const QString dateLabel = values.adDates ? u" Date:"_s : u" Date :"_s;
    QList<RawLine> out;
    out.append({ blanks(14) + u"Sales Invoice"_s, Expan });
    out.append({ dashes(78), {} });
    LayoutLine(L(u"Consignee"_s, 85))
        .left(u" Invoice No :"_s, invoice.vno, 25)
        .right(u" Date :"_s + invoice.date, 20)
        .addTo(out, Cond);
    LayoutLine()
        .left({}, invoice.ledger, 85)
        .left(u" P.O.No.:"_s, invoice.vno, 25)
        .right(dateLabel + invoice.date, 20)
        .addTo(out, Cond);
    out.append({ L({}, 85) + L(u" Gate Pass No.:"_s, 25) + R(dateLabel, 20), Cond });
    out.append({ L({}, 85) + L(u" Dispatch Doc. No.:"_s, 25) + R(dateLabel, 20), Cond });
    LayoutLine(L({}, 85)).left(u" Dispatch Through:"_s, invoice.transport, 45).addTo(out, Cond);
    out.append({ L({}, 85) + L(u" Due Date:"_s, 25), Cond });
    // The figures end under their headings; the alternate unit begins under "Packing".
    if (discount) {
        const ItemTable items(u" Sno   "_s, u"Description"_s, 79,
                              { { u"Qty."_s, 9 },
                                { u"Unit"_s, 9, ItemTable::RightText },
                                { u"Rate"_s, 9 },
                                { u"Disc"_s, 9 },
                                { u"Amount"_s, 9 } });
        printItems(out, items, invoice, bill, 78, Cond, [&bill, &invoice](const RawInvoice::Line &line) {
            return QStringList { bill.qty(line.qty), line.unit, bill.amount(line.rate),
                                 bill.amount(firstLineTerm(invoice, line.sno)), bill.amount(line.amount) };
        });
    } else {
        const ItemTable items(u" Sno   "_s, u"Description"_s, 72,
                              { { u"Packing"_s, 7, ItemTable::LeftText },
                                { u"B.No."_s, 9 },
                                { u"Qty."_s, 9 },
                                { u"Unit"_s, 9, ItemTable::RightText },
                                { u"Rate"_s, 9 },
                                { u"Amount"_s, 9 } });
        printItems(out, items, invoice, bill, 78, Cond, [&bill](const RawInvoice::Line &line) {
            const QString altQty = line.altQty && !line.altQty->isZero() ? bill.qty(*line.altQty) : QString();
            return QStringList { line.altUnit, altQty, bill.qty(line.qty), line.unit, bill.amount(line.rate),
                                 bill.amount(line.amount) };
        });
    }
    // The dash line under the items falls on the same place for short invoices, the lines
    // that carry the rest of a long name counted. The discount layout counts the terms of
    // its last line only.
    const qsizetype n = invoice.lines.size();
    const qsizetype t = discount && n > 0 ? lineTermCount(invoice, invoice.lines.last().sno) : invoice.terms.size();
    const qsizetype start = t > 0 ? n + t + 3 : n + 1;
    const qsizetype carried = out.size() - (HeadingLines + n);
    emptyLines(out, int(std::max<qsizetype>(0, 30 - start + 1 - carried)));
    out.append({ dashes(78), {} });
    if (bill.termsBlock()) {
        LayoutLine().right(u"Total"_s, 91).figure(bill.total(), 18).addTo(out, Cond);
        // Under the subtotal, in its type: in normal width the line would run off the paper.
        out.append({ R(dashes(25), 109), Cond });
        for (const PrintedTerm &term : bill.terms()) {
            LayoutLine(L({}, 71)).left({}, term.text, 50).figure(bill.amount(term.counted), 9).addTo(out, Cond);
            bill.applyTerm(term);
        }
    }
    out.append({ dashes(78), {} });
    LayoutLine(L({}, 50)).left({}, u"Total : "_s, 50).figure(bill.total(), 24).addTo(out, Cond);
    out.append({ dashes(78), {} });
    LayoutLine().left(u"In Word : "_s, bill.words(), 130).addTo(out, Cond);
    out.append({ dashes(78), {} });
    out.append({ L(u"Note: Please take money receipt if  Cash/Cheque/D-D will be give"_s, 100)
                     + R(u"E .& .O. E."_s, 30),
                 Cond });
    out.append({ u"otherwise company willn't be responsible for any kind of complain."_s, Cond });
    out.append(RawLine {});
    out.append({ u"    Received By                    Checked By                    Prepared By"_s, {} });
    emptyLines(out, 3);
    return out;
}

} // namespace

QList<RawLine> draftBill(const RawInvoice &invoice, const RawValues &values)
{
    return letterBill(invoice, values, false);
}

QList<RawLine> discountBill(const RawInvoice &invoice, const RawValues &values)
{
    return letterBill(invoice, values, true);
}

QList<RawLine> rawBill(RawLayout layout, const RawInvoice &invoice, const RawValues &values)
{
    switch (layout) {
    case RawLayout::Continuous:
        return continuousBill(invoice, values);
    case RawLayout::Customer:
        return customerBill(invoice, values);
    case RawLayout::Draft:
        return draftBill(invoice, values);
    case RawLayout::None:
        break;
    }
    return {};
}

std::optional<RawInvoice> readRawInvoice(db::Connection &company, const QString &number, bool adDates)
{
    const db::Rows header = company.select(
        u"SELECT SB.VNo, SB.VDate, SB.VMiti, GL.GlDesc, OT.Address, SB.PartyName, OT.Transport "
        "FROM SalesInvoiceMaster SB LEFT OUTER JOIN GeneralLedger GL ON SB.GlCode = GL.GlCode "
        "LEFT OUTER JOIN SalesInvoiceOtherDetails OT ON SB.VNo = OT.VNo WHERE SB.VNo = ?"_s,
        { number });
    if (header.isEmpty())
        return std::nullopt;
    const auto h = header.first();
    RawInvoice invoice;
    invoice.vno = h.text(0);
    invoice.date = ShownDate(h.date(1), h.text(2), adDates);
    invoice.ledger = h.text(3);
    invoice.party = h.text(5).isEmpty() ? invoice.ledger : h.text(5);
    invoice.transport = h.text(6);

    // Lines and terms in the order they were entered.
    const db::Rows lines = company.select(
        u"SELECT P.PDesc, SB.AltQty, SB.Qty, SB.CurrRate, SB.CurrAmt, AU.UnitShortName, U.UnitShortName, SB.SNo "
        "FROM SalesInvoiceDetails SB LEFT OUTER JOIN Product P ON SB.PCode = P.PCode "
        "LEFT OUTER JOIN Unit U ON P.UnitCode = U.UnitCode "
        "LEFT OUTER JOIN Unit AU ON P.AltUnitCode = AU.UnitCode WHERE SB.VNo = ? ORDER BY SB.SNo"_s,
        { number });
    for (const auto &row : lines) {
        RawInvoice::Line line;
        line.product = row.text(0);
        if (!row.isNull(1))
            line.altQty = row.quantity(1);
        line.qty = row.quantity(2);
        line.rate = row.amount(3);
        line.amount = row.amount(4);
        // A product without a unit prints a blank in the unit's place.
        line.altUnit = row.isNull(5) ? u" "_s : row.text(5);
        line.unit = row.isNull(6) ? u" "_s : row.text(6);
        line.sno = int(row.integer(7));
        invoice.lines.append(line);
    }
    const db::Rows terms = company.select(
        u"SELECT ST.SNo, STM.STDesc, ST.CurrRate, ST.STSign, ST.CurrAmt, ST.STCode, ST.TrmType "
        "FROM SalesInvoiceTerm ST "
        "INNER JOIN SalesBillingTerm STM ON STM.STCode = ST.STCode WHERE ST.VNo = ? ORDER BY ST.SNo, ST.STCode"_s,
        { number });
    // The terms as entered have no TrmType; a bill term's share of a line has one.
    for (const auto &row : terms)
        invoice.terms.append({ int(row.integer(0)), row.text(1), row.amount(2), row.text(3), row.amount(4),
                               int(row.integer(5)), !row.isNull(6) });

    const db::Rows note = company.select(u"SELECT Remarks FROM DocDesignNote WHERE Source = 'Sales Invoice'"_s);
    if (!note.isEmpty())
        invoice.note = note.first().text(0);
    return invoice;
}

} // namespace vantrel::docprint
