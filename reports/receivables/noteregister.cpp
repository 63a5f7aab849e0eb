/*
 * Prints the detailed register of notes: a row for each note, its ledger lines beneath with
 * optional sub-ledger and narration rows, and the totals the sort calls for. Two queries with the
 * same document filter supply it: one gives the notes in print order, the other their lines, which
 * are kept in a hash by note number. The loop walks the notes once and finds headings and totals
 * by comparing a note with its neighbours, so it depends on the order that sql.orderBy() gives.
 */
#include "platform/db/connection.h"
#include "reports/receivables/documentregister.h"
#include "reports/receivables/registersql.h"

#include <QtCore/QHash>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace noteregister {

// The positions are looked up by heading at compile time, so a heading renamed in
// NoteRegisterColumns must be renamed here too.
constexpr int ColDate = NoteRegisterColumns[u"Date"];
constexpr int ColNumber = NoteRegisterColumns[u"Document No"];
constexpr int ColParty = NoteRegisterColumns[u"Party Name"];
constexpr int ColAmount = NoteRegisterColumns[u"Amount"];
// Positions in the select list of the notes query, in the same order: VNo is 0, Class1 is 4,
// GlDesc is 8, and GroupDesc, 9, is what sql.groupColumn() supplies. A column added to one must be
// added to the other at the same place.
enum NoteField { VNo, VDate, VMiti, Remarks, Class1, Class2, Class3, Class4, GlDesc, GroupDesc };

struct NoteLine
{
    QString ledger;
    QString subLedger;
    QString narration;
    Amount amount;
};

} // namespace noteregister

// The options: "Sub Ledger" (the item description box) the sub-ledger rows; "Remarks" the
// narrations of the lines and the note's remarks.
void buildNoteRegisterDetail(const RegisterParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace noteregister;
    const RegisterVariant *variant = registerVariant(p.openFor);
    if (!variant)
        return;
    const RegisterTables &t = variant->tables;
    // An empty code makes the lines query read LocalAmt; otherwise it reads CurrAmt.
    const QString currencyCode = currencyCodeOf(company, p.currency);
    const RegisterSql sql(p, t, currencyCode);
    // Titles, period, message and columns are set before the query, so they are in place even when
    // no note is found and the function returns early.
    out.titles().title = registerDetailTitle(p);
    out.titles().caption = out.titles().title;
    out.titles().header = periodHeader(p);
    out.setPeriod(p.dateFrom, p.dateTo);
    out.setNoRowsMessage(u"Record not Found."_s);
    NoteRegisterColumns.layOut(out, p.screenTwips);

    report::SqlFilter notes {
        u"SELECT PU.VNo, PU.VDate, PU.VMiti, PU.Remarks, COALESCE(Cls1.ClassShortName, ''), "
        u"COALESCE(Cls2.ClassShortName, ''), COALESCE(Cls3.ClassShortName, ''), "
        u"COALESCE(Cls4.ClassShortName, ''), GeneralLedger.GlDesc, "_s
            + sql.groupColumn() + u" FROM "_s + t.master + u" PU"_s + sql.partyJoins(),
        {}
    };
    // For n = 2 this joins Class as Cls2 on PU.ClassCode2. The outer joins keep a note that lacks
    // a class, and COALESCE turns its missing name into an empty text.
    for (int n = 1; n <= 4; ++n)
        notes.sql += u" LEFT OUTER JOIN Class Cls%1 ON PU.ClassCode%1 = Cls%1.ClassCode"_s.arg(n);
    // The filter has to follow the last join and precede the ORDER BY. It is added to the whole
    // SqlFilter, not just to its text, so that its bound values come along.
    notes += sql.documentFilter(false);
    notes.sql += sql.orderBy();
    const db::Rows documents = company.select(notes.sql, notes.params);
    if (documents.isEmpty())
        return;

    // Each line with the number of the note it joined, as the engine compares numbers, matched
    // to its note by that number as stored.
    report::SqlFilter lines {
        u"SELECT PU.VNo, Det.%1, Det.Narration, GLDet.GlDesc, SubLedger.SlDesc FROM %2 PU "
        u"INNER JOIN %3 Det ON PU.VNo = Det.VNo "
        u"LEFT OUTER JOIN GeneralLedger GLDet ON Det.GLCode = GLDet.GLCode "
        u"LEFT OUTER JOIN SubLedger ON Det.SLCode = SubLedger.SLCode"_s.arg(
            currencyCode.isEmpty() ? u"LocalAmt"_s : u"CurrAmt"_s, t.master, t.detail)
            + sql.partyJoins(),
        {}
    };
    // Keep this the same as the notes' filter: a narrower one would print notes without their
    // lines and with totals too small.
    lines += sql.documentFilter(false);
    lines.sql += u" ORDER BY PU.VNo, Det.SNo"_s;
    QHash<QString, QList<NoteLine>> linesOf;
    // The fields are not taken in select order: 3 is the ledger, 4 the sub-ledger, 2 the narration
    // and 1 the amount. Appending keeps the SNo order within a note.
    for (const db::Rows::Row row : company.select(lines.sql, lines.params))
        linesOf[row.text(0)].append({ row.text(3), row.text(4), row.text(2), row.amount(1) });

    FrameRows rows(out, p.amountFormat);
    const QString &sort = p.sortOn;
    // A flat sort puts the party on the note's own row and has neither party headings nor party
    // totals. Agent and Area add a group level above the party; Party has the party level alone.
    const bool flat = sort == u"Date"_s || sort == u"Invoice No"_s;
    const bool grouped = sort == u"Agent"_s || sort == u"Area"_s;
    // Takes the sum by reference and clears it once printed, so the next party or group starts
    // from zero.
    const auto total = [&](const QString &label, Amount &sum) {
        rows.totalRow({ ColParty }, label, ColAmount, { sum }, true);
        sum = {};
    };
    Amount partySum, groupSum, grand;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        out.throwIfCancelled();
        const db::Rows::Row d = documents[i];
        const QString party = d.text(GlDesc);
        const QString group = d.text(GroupDesc);
        if (grouped && (i == 0 || group != documents[i - 1].text(GroupDesc)))
            rows.groupHeading(ColNumber, ColParty, sort, group, true);
        if (!flat && (i == 0 || party != documents[i - 1].text(GlDesc))) {
            const qsizetype heading = rows.newRow(sort == u"Party"_s);
            out.setText(heading, ColParty, party);
            out.formatRow(heading, true, false, false, u"LEFT"_s);
        }
        const qsizetype noteRow = rows.newRow(flat);
        out.setText(noteRow, ColDate, dateCell(p, d.date(VDate), d.text(VMiti)));
        out.setText(noteRow, ColNumber, d.text(VNo));
        if (flat)
            out.setText(noteRow, ColParty, party);

        Amount note;
        // A note without lines gets an empty list and still prints its row, with a zero total.
        for (const NoteLine &line : linesOf.value(d.text(VNo))) {
            const ShownAmount amount = shown(line.amount, p.amountFormat);
            const qsizetype row = rows.newRow(false);
            out.setText(row, ColParty, u"   "_s + line.ledger);
            out.setText(row, ColAmount, amount.text);
            // Adds the value that shown() returned with the text, not the raw line amount, so the
            // total is built from the same figures as the rows.
            note += amount.value;
            if (p.itemDesc && !line.subLedger.isEmpty()) {
                const qsizetype subRow = rows.newRow(false);
                out.setText(subRow, ColNumber, u"Sub Ledger ->>"_s);
                out.setText(subRow, ColParty, u"     "_s + line.subLedger);
                out.formatRow(subRow, false, false, false, u"RIGHT"_s, ColNumber, ColNumber);
            }
            if (p.remarks && !line.narration.isEmpty())
                rows.noteRows(line.narration, 100, u"   Narr ->>"_s, ColNumber, ColParty);
        }
        rows.totalRow({ ColParty }, u"Total Amount  "_s, ColAmount, { note }, true);
        // The three sums grow whatever the sort; those of a level the sort lacks are simply not
        // printed.
        partySum += note;
        groupSum += note;
        grand += note;

        if (p.byClass)
            rows.classRow(company, { d.text(Class1), d.text(Class2), d.text(Class3), d.text(Class4) },
                          ColNumber);
        if (p.remarks && !d.text(Remarks).isEmpty())
            rows.noteRows(d.text(Remarks), 100, u"    Rem ->>"_s, ColNumber, ColParty);

        const bool last = i + 1 == documents.size();
        // Testing `last` first keeps documents[i + 1] within the list. Sorted by Party, with notes
        // of 100 and 50 for one party and 30 for the next, the second note prints 150 and clears
        // the sum, the third prints 30, and the grand total is 180. The party total comes before
        // the group total because it is the inner level.
        if (!flat && (last || documents[i + 1].text(GlDesc) != party))
            total(u"Party Total  "_s, partySum);
        if (grouped && (last || documents[i + 1].text(GroupDesc) != group))
            total(sort + u" Total  "_s, groupSum);
    }
    total(u"Grand Total  "_s, grand);
}

} // namespace vantrel::reports
