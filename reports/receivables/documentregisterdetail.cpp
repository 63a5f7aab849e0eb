/*
 * Writes the detailed register: under each document its product lines with their own terms, the
 * basic amount, the bill terms and the net amount, then the party, group and grand totals.
 * Detail::run first loads the list of documents, then reads their lines and terms in parts into
 * two hashes keyed by document number, and last writes the documents from memory in the list's
 * order. One running sum, m_document, is fed while rows are written, so the order of the rows
 * decides what the basic and the net amount contain.
 */
#include "core/pick/batches.h"
#include "platform/db/connection.h"
#include "reports/receivables/documentregister.h"
#include "reports/receivables/registersql.h"
#include "reportwindow/formatting.h"

#include <QtCore/QHash>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace documentregisterdetail {

constexpr report::ReportColumns RegisterDetailColumns({
    { u"Date", 1250 },
    { u"Document No", 1500 },
    { u"Party Name", 3000 },
    { u"Alt Unit", 800 },
    { u"Alt Qty", 1000, report::Right },
    { u"Unit", 800 },
    { u"Qty", 1000, report::Right },
    { u"Rate", 900, report::Right },
    { u"Amount", 1200, report::Right },
});
constexpr int ColDate = RegisterDetailColumns[u"Date"];
constexpr int ColNumber = RegisterDetailColumns[u"Document No"];
constexpr int ColParty = RegisterDetailColumns[u"Party Name"];
// The four columns from here to Qty must stay side by side: write() fills them as one run with the
// party name.
constexpr int ColAltUnit = RegisterDetailColumns[u"Alt Unit"];
constexpr int ColAltQty = RegisterDetailColumns[u"Alt Qty"];
constexpr int ColUnit = RegisterDetailColumns[u"Unit"];
constexpr int ColQty = RegisterDetailColumns[u"Qty"];
constexpr int ColRate = RegisterDetailColumns[u"Rate"];
constexpr int ColAmount = RegisterDetailColumns[u"Amount"];

// The documents' columns.
enum DocField { VNo, VDate, VMiti, PartyName, Remarks, Class1, Class2, Class3, Class4, GlDesc, GroupDesc };

// A product line of a document, its rate and amount in the currency the report is drawn in.
struct Line
{
    // Compared with Term::sno to find the terms that belong to this line.
    int sno = 0;
    QString product;
    QString altUnit;
    QString unit;
    Quantity altQty;
    Quantity qty;
    Amount rate;
    Amount amount;
    QString narration;
    QString batch; // the batch text, when asked for
};

// A charge or deduction, either on one line or on the whole bill. The amount is kept as stored,
// and `minus` tells that it is to be subtracted.
struct Term
{
    int sno = 0;
    QString description;
    // When false, the term is shown under the line with the same `sno`; when true, after the basic
    // amount.
    bool billTerm = false;
    bool minus = false;
    Amount rate;
    Amount amount;
};

// A rate as a label shows it: "12.5", "13".
QString plainNumber(Amount value)
{
    QString text = value.toString(8);
    // "12.50000000" loses its zeros and becomes "12.5"; "13.00000000" is cut to "13." and then to
    // "13". Without the test for a point, a whole "100" would shrink to "1".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// Made for a single run: the hashes and the grand total are not cleared. It keeps references to
// the parameters, tables and connection, which must outlive it.
class Detail
{
public:
    Detail(const RegisterParams &params, const RegisterTables &tables, db::Connection &company,
           ReportWriter &out)
        : m_p(params)
        , m_tables(tables)
        , m_company(company)
        , m_rows(out, params.amountFormat)
        , m_sql(params, tables, currencyCodeOf(company, params.currency))
        , m_currency(!isLocalCurrency(params.currency))
        , m_sort(params.sortOn)
        , m_flat(m_sort == u"Date"_s || m_sort == u"Invoice No"_s)
        , m_grouped(m_sort == u"Agent"_s || m_sort == u"Area"_s)
    { }

    void run()
    {
        // Comes before the query, so that the early return for an empty list still leaves the
        // titles and the no-rows message in place.
        layOut();
        // The columns are read by position and must keep the order of DocField. COALESCE gives a
        // document without a class an empty text.
        report::SqlFilter documents {
            u"SELECT PU.VNo, PU.VDate, PU.VMiti, PU.PartyName, PU.Remarks, "
            u"COALESCE(Cls1.ClassShortName, ''), COALESCE(Cls2.ClassShortName, ''), "
            u"COALESCE(Cls3.ClassShortName, ''), COALESCE(Cls4.ClassShortName, ''), "
            u"GeneralLedger.GlDesc, "_s
                + m_sql.groupColumn() + u" FROM "_s + m_tables.master + u" PU"_s + m_sql.partyJoins(),
            {}
        };
        // One join for each of the four class codes, each under its own alias. They have to be
        // appended before the filter, which follows the joins.
        for (int n = 1; n <= 4; ++n)
            documents.sql += u" LEFT OUTER JOIN Class Cls%1 ON PU.ClassCode%1 = Cls%1.ClassCode"_s.arg(n);
        documents += m_sql.documentFilter(true);
        documents.sql += m_sql.orderBy();
        // Loaded as a whole rather than streamed: the numbers are needed to fetch the lines, and
        // write() looks ahead to the next document.
        const db::Rows docs = m_company.select(documents.sql, documents.params);
        if (docs.isEmpty())
            return;
        QStringList numbers;
        for (const db::Rows::Row doc : docs)
            numbers.append(doc.text(VNo));
        // The lines and terms of the documents listed, read by number a part at a time
        // through the tables' document index: a register costs its own documents' lines,
        // however many the company holds.
        constexpr qsizetype PartSize = 500;
        // 1200 documents are read in parts of 500, 500 and 200, which also bounds the number of
        // placeholders in one statement.
        for (qsizetype at = 0; at < numbers.size(); at += PartSize) {
            const QVariantList part(numbers.begin() + at,
                                    numbers.begin() + std::min(at + PartSize, numbers.size()));
            readLines(part);
            readTerms(part);
        }
        for (qsizetype i = 0; i < docs.size(); ++i) {
            m_rows.out().throwIfCancelled();
            // The last document gets no successor, which makes write() close the open party and
            // group totals.
            write(docs[i], i + 1 < docs.size() ? std::optional(docs[i + 1]) : std::nullopt);
        }
        const qsizetype row
            = m_rows.totalRow({ ColUnit, ColQty, ColRate }, u"Grand Total  "_s, ColAmount, { m_grand }, true);
        Q_UNUSED(row);
    }

private:
    void layOut()
    {
        ReportWriter &out = m_rows.out();
        out.titles().title = registerDetailTitle(m_p);
        out.titles().caption = out.titles().title;
        out.titles().header = periodHeader(m_p);
        out.titles().subHeader = m_currency ? u"In "_s + m_p.currency : QString();
        out.setPeriod(m_p.dateFrom, m_p.dateTo);
        out.setNoRowsMessage(u"Record not Found."_s);
        RegisterDetailColumns.layOut(out, m_p.screenTwips);
    }

    // " INNER JOIN <master> PU ON PU.VNo = Det.VNo WHERE PU.VNo IN (?, ...)" for the
    // document numbers `numbers`: each row carries the number of the document it joined, as
    // the engine compares numbers, and is matched to its document by that number as stored.
    report::SqlFilter numbersIn(const QVariantList &numbers) const
    {
        // One placeholder per number, bound in the same order. The list must not be empty, as "IN
        // ()" is not valid in standard SQL; run() passes at least one number. The text ends inside
        // a WHERE, so callers put their joins before it and add further conditions with AND.
        QStringList marks(numbers.size(), u"?"_s);
        return { u" INNER JOIN "_s + m_tables.master + u" PU ON PU.VNo = Det.VNo WHERE PU.VNo IN ("_s
                     + marks.join(u", "_s) + u')',
                 numbers };
    }

    // The lines and terms of the documents `numbers`.
    void readLines(const QVariantList &numbers)
    {
        const QString rate = m_currency ? u"Det.CurrRate"_s : u"Det.LocalRate"_s;
        const QString amount = m_currency ? u"Det.CurrAmt"_s : u"Det.LocalAmt"_s;
        // Batch details need both the user's request and a detail table that has them.
        const bool batches = m_p.batch && m_tables.batches;
        report::SqlFilter s {
            u"SELECT PU.VNo, Det.SNo, Det.AltQty, Det.Qty, "_s + rate + u", "_s + amount
                + u", Det.Narration, Product.PDesc, AltUnit.UnitShortName, Unit.UnitShortName"_s,
            {}
        };
        // Added behind the ten fixed columns, so the positions read below hold with or without
        // them.
        if (batches)
            s.sql += u", Det.BatchNo AS BatchNo, Det.ExpDate AS ExpDate, Det.MfgDate AS MfgDate, "
                     u"Det.Fld1 AS Fld1, Det.Fld2 AS Fld2, Det.Fld3 AS Fld3, Det.Fld4 AS Fld4, Det.Fld5 AS "
                     u"Fld5, "
                     u"Product.Batch AS Batch, Product.PExpDate AS PExpDate, Product.PMfgDate AS PMfgDate, "
                     u"Product.PCol1 AS PCol1, Product.PCol2 AS PCol2, Product.PCol3 AS PCol3, "
                     u"Product.PCol4 AS PCol4, Product.PCol5 AS PCol5"_s;
        // Outer joins keep a line whose product or unit is not found; its descriptions are then
        // missing but its amount still counts.
        s.sql += u" FROM "_s + m_tables.detail
            + u" Det LEFT OUTER JOIN Product ON Det.PCode = Product.PCode"
              u" LEFT OUTER JOIN Unit AltUnit ON Product.AltUnitCode = AltUnit.UnitCode"
              u" LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode"_s;
        s += numbersIn(numbers);
        // The lists in m_lines take over this order, so a document's lines are printed by their
        // serial number.
        s.sql += u" ORDER BY PU.VNo, Det.SNo"_s;
        const db::Rows rows = m_company.select(s.sql, s.params);
        for (const db::Rows::Row row : rows) {
            Line line;
            line.sno = row.value(1).toInt();
            line.altQty = Quantity::fromVariant(row.value(2));
            line.qty = Quantity::fromVariant(row.value(3));
            line.rate = row.amount(4);
            line.amount = row.amount(5);
            line.narration = row.text(6);
            line.product = row.text(7);
            line.altUnit = row.text(8);
            line.unit = row.text(9);
            if (batches)
                line.batch = pick::GetBatchInfoText(row);
            m_lines[row.text(0)].append(std::move(line));
        }
    }

    void readTerms(const QVariantList &numbers)
    {
        const QString rate = m_currency ? u"Det.CurrRate"_s : u"Det.LocalRate"_s;
        const QString amount = m_currency ? u"Det.CurrAmt"_s : u"Det.LocalAmt"_s;
        // Takes line and bill terms in one read; the type in the last column separates them below.
        // As in readLines, the columns are read by position.
        report::SqlFilter s { u"SELECT PU.VNo, Det.SNo, Det.%1, %2, %3, Trm.%4, Trm.%5 FROM %6 Det "
                              u"LEFT OUTER JOIN %7 Trm ON Det.%8 = Trm.%8"_s.arg(
                                  m_tables.termSign, rate, amount, m_tables.termDesc, m_tables.termType,
                                  m_tables.term, m_tables.billingTerm, m_tables.termCode),
                              {} };
        // The conditions that follow extend this WHERE. The one on TrmType drops the bill terms
        // spread over the lines, which would otherwise be counted besides the bill terms
        // themselves.
        s += numbersIn(numbers);
        // A zero term shows unless its billing term suppresses zeros.
        s.sql += u" AND Det.TrmType IS NULL AND (Det.LocalAmt <> 0 OR Trm.SupressZero <> '1')"
                 u" ORDER BY PU.VNo, Det.SNo, Det.%1"_s.arg(m_tables.termCode);
        const db::Rows rows = m_company.select(s.sql, s.params);
        for (const db::Rows::Row row : rows) {
            Term term;
            term.sno = row.value(1).toInt();
            term.minus = row.text(2) == u"-"_s;
            term.rate = row.amount(3);
            term.amount = row.amount(4);
            term.description = row.text(5);
            term.billTerm = row.text(6).compare(u"B"_s, Qt::CaseInsensitive) == 0;
            m_terms[row.text(0)].append(std::move(term));
        }
    }

    // The same label goes into three neighbouring cells of a merged row, so that it reads as one
    // wide caption to the left of the amount.
    void labelled(const QString &label, const QString &amount, bool bold)
    {
        ReportWriter &out = m_rows.out();
        const qsizetype row = m_rows.newRow(false);
        out.setMergeRow(row, true);
        for (int col : { ColUnit, ColQty, ColRate })
            out.setText(row, col, label);
        out.setText(row, ColAmount, amount);
        out.formatRow(row, bold, false, false, u"RIGHT"_s);
    }

    // A term row; its amount is added, unrounded, to the document's sum.
    void term(const Term &t, bool lineTerm)
    {
        // A term with a rate reads like "Discount 12.5 %  "; one with a zero rate shows its
        // description without a percentage.
        QString label = t.description;
        if (!t.rate.isZero())
            label += u' ' + plainNumber(t.rate) + u" %  "_s;
        else if (lineTerm)
            label += u' ';
        // The sign is applied before formatting, so a deduction of 50 is both shown and added as
        // -50.
        const ShownAmount amount = shown(t.minus ? -t.amount : t.amount, m_p.amountFormat);
        labelled(label, amount.text, false);
        m_document += amount.value;
    }

    // Headings are settled against the previous document, totals against `next`. Both rest on the
    // statement's sort order, which keeps a party's and a group's documents together.
    void write(const db::Rows::Row &d, const std::optional<db::Rows::Row> &next)
    {
        ReportWriter &out = m_rows.out();
        const QString party = d.text(GlDesc);
        const QString group = d.text(GroupDesc);
        // m_seen makes the first document open its group even when the group's name is empty and
        // so equals the initial m_group.
        if (m_grouped && (!m_seen || group != m_group))
            m_rows.groupHeading(ColNumber, ColParty, m_sort, group, true);
        if (!m_flat && (!m_seen || party != m_party)) {
            const qsizetype heading = m_rows.newRow(m_sort == u"Party"_s);
            out.setText(heading, ColParty, party);
            out.formatRow(heading, true, false, false, u"LEFT"_s);
        }
        m_seen = true;
        m_party = party;
        m_group = group;

        const qsizetype row = m_rows.newRow(m_flat);
        out.setText(row, ColDate, dateCell(m_p, d.date(VDate), d.text(VMiti)));
        out.setText(row, ColNumber, d.text(VNo));
        if (m_flat) {
            out.setMergeRow(row, true);
            out.setText(row, ColParty, party);
            // The repeated text fills adjoining cells of the merged row, giving a long name room
            // beyond the party column.
            if (const QString name = d.text(PartyName); !name.isEmpty())
                for (int col = ColAltUnit; col <= ColQty; ++col)
                    out.setText(row, col, u"Party Name :"_s + name);
        }

        // A document without lines or terms finds no entry and gets empty lists, so its rows still
        // appear, with nothing added to the sum.
        const QString key = d.text(VNo);
        const QList<Term> terms = m_terms.value(key);
        // Started afresh here; writeLine() and term() add to it as they write.
        m_document = {};
        for (const Line &line : m_lines.value(key))
            writeLine(line, terms);
        // At this point the sum holds the lines and their own terms. Lines of 600 and 400 with a
        // line discount of 50 give 950; a bill term of 123.50 added below then makes the net
        // amount 1073.50.
        labelled(u"Basic Amount  "_s, report::amountText(m_document, m_p.amountFormat), true);
        for (const Term &t : terms)
            if (t.billTerm)
                term(t, false);
        labelled(u"Net Amount  "_s, report::amountText(m_document, m_p.amountFormat), true);
        // Taken after the bill terms, so the party, group and grand totals add up net amounts.
        m_partySum += m_document;
        m_groupSum += m_document;
        m_grand += m_document;

        if (m_p.byClass)
            m_rows.classRow(m_company, { d.text(Class1), d.text(Class2), d.text(Class3), d.text(Class4) },
                            ColNumber);
        if (m_p.remarks && !d.text(Remarks).isEmpty())
            m_rows.noteRows(d.text(Remarks), 100, u"    Rem ->>"_s, ColNumber, ColQty);

        // The party's total is written and cleared before the group's, so the inner total stands
        // first. In the flat sorts m_partySum goes on growing but is not shown.
        if (!m_flat && (!next || next->text(GlDesc) != party)) {
            labelled(u"Party Total  "_s, report::amountText(m_partySum, m_p.amountFormat), true);
            m_partySum = {};
        }
        if (m_grouped && (!next || next->text(GroupDesc) != group)) {
            labelled(m_sort + u" Total  "_s, report::amountText(m_groupSum, m_p.amountFormat), true);
            m_groupSum = {};
        }
    }

    // Writes the line, then its batch text, its own terms and its narration, adding the line and
    // its terms to m_document on the way.
    void writeLine(const Line &line, const QList<Term> &terms)
    {
        ReportWriter &out = m_rows.out();
        const qsizetype row = m_rows.newRow(false);
        // A zero quantity leaves its cell blank instead of showing a formatted zero.
        const auto quantity
            = [this](Quantity q) { return q.isZero() ? QString() : q.format(m_p.quantityFormat); };
        const ShownAmount amount = shown(line.amount, m_p.amountFormat);
        out.setText(row, ColParty, u"   "_s + line.product);
        out.setText(row, ColAltUnit, line.altUnit);
        out.setText(row, ColAltQty, quantity(line.altQty));
        out.setText(row, ColUnit, line.unit);
        out.setText(row, ColQty, quantity(line.qty));
        out.setText(row, ColRate, report::amountText(line.rate, m_p.amountFormat));
        out.setText(row, ColAmount, amount.text);
        m_document += amount.value;
        if (!line.batch.isEmpty()) {
            const qsizetype batchRow = m_rows.newRow(false);
            out.setText(batchRow, ColParty, line.batch);
        }
        // The list holds the terms of the whole document, so they are narrowed to this line's
        // number. Bill terms are passed over, as write() puts them after the basic amount.
        for (const Term &t : terms)
            if (!t.billTerm && t.sno == line.sno)
                term(t, true);
        if (m_p.itemDesc && !line.narration.isEmpty())
            m_rows.noteRows(line.narration, 100, u"   Pro Details ->>"_s, ColNumber, ColQty);
    }

    const RegisterParams &m_p;
    const RegisterTables &m_tables;
    db::Connection &m_company;
    FrameRows m_rows;
    RegisterSql m_sql;
    const bool m_currency;
    // Declared before m_flat and m_grouped, whose initialisers read it.
    const QString m_sort;
    const bool m_flat;
    const bool m_grouped;
    // Lines and terms are keyed by the number as the master table stores it, the same text write()
    // looks up.
    QHash<QString, QList<Line>> m_lines;
    QHash<QString, QList<Term>> m_terms;
    bool m_seen = false;
    QString m_party;
    QString m_group;
    // The sums run from the current document outwards: a document's net amount is added to the
    // other three once it is complete.
    Amount m_document;
    Amount m_partySum;
    Amount m_groupSum;
    Amount m_grand;
};

} // namespace documentregisterdetail

void buildRegisterDetail(const RegisterParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace documentregisterdetail;
    const RegisterVariant *variant = registerVariant(params.openFor);
    if (!variant)
        return;
    // The temporary lasts until run() returns, so the references it holds stay valid throughout.
    Detail(params, variant->tables, company, out).run();
}

} // namespace vantrel::reports
