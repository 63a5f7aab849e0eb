#include "admin/renumbering.h"

#include "admin/numberingschemes.h"
#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
#include "core/entry/recordstamps.h"
#include "core/entry/returnedout.h"
#include "core/numbering/numbering.h"
#include "core/schema/widths.h"
#include "platform/db/connection.h"
#include "sales/ird/irdbody.h"
#include "sales/ird/irdqueue.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel::admin {

namespace {

// The words after a document's name when its record in the tax authority's queue keeps the
// run from moving it: accepted (its own number, or found accepted by the re-read after the
// hold, a return then keeping the numbers it names), or sent with no answer.
const QString acceptedWords
    = u" Has Been Accepted By The IRD Billing Service, Its Number Cannot be Changed."_s;
const QString acceptedMeanwhileWords
    = u" Has Been Accepted By The IRD Billing Service Meanwhile And Keeps The Numbers It Names, Try Again."_s;
const QString unansweredWords = u" Was Sent To The IRD Billing Service With No Answer And May Be Held There, "
                                u"Send It Again With \"Post Pending\" In The IRD List Before Renumbering."_s;

// A column holding several numbers joined by "," (the documents a return names). Each of
// its rows is rewritten on its own, found by its `key` column; a refusal names the row by
// `holder` with its `label` column's text in place of "%1".
struct ListColumn
{
    QString key;
    QString label;
    QString holder;
    // A record the tax authority accepted keeps the numbers it was accepted with.
    bool acceptedKept = false;
    // The words naming the document of a record of the queue ("Sales Return %1", the label
    // column's text in place of "%1"); empty for a list of the books.
    QString queuedAs = {};
};

// A column elsewhere that holds numbers of the kind being renumbered, on the rows that
// `where` (fixed text with "?" placeholders for `params`) narrows it to.
struct Reference
{
    QString table;
    QString column;
    QString where = {};
    QVariantList params = {};
    // The document whose rows quote the number, stamped anew when its reference moves: the
    // master of the rows' VNo, or the columns naming a settlement's other side (its Source and
    // number). None for the postings and the queue.
    QString document = {};
    std::optional<ListColumn> list = std::nullopt;
    std::optional<std::pair<QString, QString>> otherSide = std::nullopt;
};

// Where the numbers of `kind` are quoted besides its own tables, whose lines, terms and
// details follow their master's key by themselves. The links between kinds are the
// catalogue's: a cycle's orders and challans, the returns of a document, the recipe.
QList<Reference> referencesOf(const DocumentKind &kind)
{
    const QString code = kind.source;
    QList<Reference> refs {
        { u"ACTransaction"_s, u"VNo"_s, u" AND Source = ?"_s, { code } },
        { u"StockTransaction"_s, u"VNo"_s, u" AND Source = ?"_s, { code } },
        // A settlement is saved by the voucher or return on its other side.
        { u"VoucherAdjust"_s,
          u"DrVNo"_s,
          u" AND DrSource = ?"_s,
          { code },
          {},
          {},
          std::pair { u"CrSource"_s, u"CrVNo"_s } },
        { u"VoucherAdjust"_s,
          u"CrVNo"_s,
          u" AND CrSource = ?"_s,
          { code },
          {},
          {},
          std::pair { u"DrSource"_s, u"DrVNo"_s } },
    };
    // Orders and challans: the lines made from them, the invoice's header and the stock
    // rows of those lines.
    if (kind.role == DocumentRole::Order) {
        const DocumentKind &challan = *cycleKind(kind.cycle, DocumentRole::Challan);
        const DocumentKind &invoice = *cycleKind(kind.cycle, DocumentRole::Invoice);
        refs << Reference { challan.lines, u"OrderNo"_s, {}, {}, challan.table }
             << Reference { invoice.lines, u"OrderNo"_s, {}, {}, invoice.table }
             << Reference { invoice.table, u"MOrderNo"_s, {}, {}, invoice.table }
             << Reference { u"StockTransaction"_s,
                            u"OrderNo"_s,
                            u" AND Source IN (?, ?)"_s,
                            { QString(challan.source), QString(invoice.source) } };
    } else if (kind.role == DocumentRole::Challan) {
        const DocumentKind &invoice = *cycleKind(kind.cycle, DocumentRole::Invoice);
        refs << Reference { invoice.lines, u"ChallanNo"_s, {}, {}, invoice.table }
             << Reference { invoice.table, u"MChallanNo"_s, {}, {}, invoice.table }
             << Reference {
                    u"StockTransaction"_s, u"ChallanNo"_s, u" AND Source = ?"_s, { QString(invoice.source) }
                };
    }
    // The returns made against a document name it among the documents they take back.
    for (const DocumentKind *taking : returnsOf(kind))
        refs << Reference { taking->table,
                            u"RefInvNo"_s,
                            {},
                            {},
                            taking->table,
                            ListColumn { u"VNo"_s, u"VNo"_s,
                                         u"The Ref Inv No Of "_s + taking->title + u" %1"_s } };
    // The issues made by a recipe name it.
    if (kind.recipe) {
        for (const DocumentKind &issue : documentKinds()) {
            if (issue.byBillOfMaterial)
                refs << Reference { issue.table, u"MemoNo"_s, {}, {}, issue.table };
        }
    }
    // The tax authority's queue: the invoice's or return's own record, and the record of a
    // return waiting there, which names the invoices the return names; one the service
    // accepted keeps the numbers it was accepted with.
    if (!kind.irdNumber.isEmpty())
        refs << Reference {
            u"IRD"_s, kind.irdNumber, u" AND (Source = ? OR COALESCE(Source, '') = '')"_s, { code }
        };
    for (const DocumentKind *taking : returnsOf(kind)) {
        if (taking->irdQueue)
            refs << Reference { u"IRD"_s,
                                u"ref_invoice_number"_s,
                                u" AND Source = ?"_s,
                                { QString(taking->source) },
                                {},
                                ListColumn { u"Id"_s, QString(taking->irdNumber),
                                             u"The Ref Invoice Number Of "_s + taking->title
                                                 + u" %1 In The IRD Queue"_s,
                                             true, taking->title + u" %1"_s } };
    }
    return refs;
}

// The selected documents as the texts quoting them name them, the way the program finds a
// document by a number typed in another spelling (storedNumber): the same text first, else
// one differing from it by blanks after it or by letter case as the engine folds letters.
// Blanks around a quoted number do not count, as the returns read their references
// (referencedNumbers).
class SelectedNumbers
{
public:
    SelectedNumbers(db::Connection &company, QString table, const QStringList &present)
        : m_company(company)
        , m_table(std::move(table))
        , m_stored(present.cbegin(), present.cend())
    {
        for (const QString &key : keysOf(present))
            m_keys.insert(key);
    }

    // Whether `stored` is the number of a selected document exactly as the books hold it.
    bool contains(const QString &stored) const { return m_stored.contains(stored); }

    // The stored number of the selected document each of `texts` names; a text that names
    // none is left out.
    QHash<QString, QString> named(const QStringList &texts)
    {
        QStringList unknown;
        QSet<QString> asked;
        for (const QString &text : texts) {
            if (m_named.contains(text) || asked.contains(text))
                continue;
            if (m_stored.contains(text))
                m_named.insert(text, text);
            else {
                asked.insert(text);
                unknown << text;
            }
        }
        // Only a text folded as a selected number is looked up, however many others there are.
        const QStringList keys = keysOf(unknown);
        for (qsizetype i = 0; i < unknown.size(); ++i)
            m_named.insert(unknown.at(i), m_keys.contains(keys.at(i)) ? lookUp(unknown.at(i)) : std::nullopt);
        QHash<QString, QString> found;
        for (const QString &text : texts) {
            if (const std::optional<QString> stored = m_named.value(text))
                found.insert(text, *stored);
        }
        return found;
    }

private:
    // Number keys as the returns' ties compare them: trimmed, folded by the engine, in one
    // statement.
    QStringList keysOf(const QStringList &texts)
    {
        QStringList trimmed;
        for (const QString &text : texts)
            trimmed << text.trimmed();
        QStringList keys = masters::foldedTexts(m_company, trimmed);
        for (QString &key : keys)
            key = key.trimmed();
        return keys;
    }

    std::optional<QString> lookUp(const QString &text)
    {
        // The text itself first, as the engine compares it: a document held with blanks after
        // its number is not taken for another one held without them.
        const db::Rows same
            = m_company.select(u"SELECT VNo FROM "_s + m_table + u" WHERE VNo = ?"_s, { text });
        std::optional<QString> stored
            = same.isEmpty() ? storedNumber(m_company, m_table, text.trimmed()) : same.first().text(0);
        if (stored && !m_stored.contains(*stored))
            stored.reset();
        return stored;
    }

    db::Connection &m_company;
    QString m_table;
    QSet<QString> m_stored;
    QSet<QString> m_keys;
    QHash<QString, std::optional<QString>> m_named;
};

// What the references quote of the documents that move, read before anything changes.
struct ReferencePlan
{
    // For each reference holding one number, the texts it quotes each moving document by
    // (by its stored number); none for a list.
    QList<QHash<QString, QStringList>> spellings;
    // The rows of lists rewritten: the reference's index, the row's key and its new text.
    struct Rewrite
    {
        qsizetype reference;
        QVariant key;
        QString text;
    };
    QList<Rewrite> rewrites;
    // The documents (master, number) whose references move.
    QSet<std::pair<QString, QString>> holders;
    // The records of the queue among the rewritten rows, by their Id, with the words naming
    // each one's document.
    QList<std::pair<int, QString>> queued;
    QString refusal;
};

// `list` with each number in it that names a moving document replaced by its new number
// (`named`: the stored number each text names), the separators and the blanks around each
// number kept as stored. `numbers` gets the numbers it is meant to name after the move.
QString movedList(const QString &list, const QHash<QString, QString> &named,
                  const QHash<QString, QString> &moves, QStringList &numbers)
{
    QStringList parts = list.split(u',');
    for (QString &part : parts) {
        const QString number = part.trimmed();
        if (number.isEmpty())
            continue;
        const auto stored = named.constFind(number);
        if (stored == named.cend() || !moves.contains(*stored)) {
            numbers << number;
            continue;
        }
        numbers << moves.value(*stored);
        part.replace(part.indexOf(number), number.size(), moves.value(*stored));
    }
    return parts.join(u',');
}

// The rows of the list `ref` (reference `index`) that name a moving document, rewritten;
// a refusal when a new text would not fit the column, or would read as other numbers.
void planList(db::Connection &company, const Reference &ref, qsizetype index, SelectedNumbers &selected,
              const QHash<QString, QString> &moves, ReferencePlan &plan)
{
    const ListColumn &list = *ref.list;
    const db::Rows rows
        = company.select(u"SELECT "_s + list.key + u", "_s + ref.column + u", "_s + list.label
                             + (list.acceptedKept ? u", PostResponse"_s : QString()) + u" FROM "_s + ref.table
                             + u" WHERE "_s + ref.column + u" IS NOT NULL"_s + ref.where,
                         ref.params);
    QStringList numbers;
    for (const db::Rows::Row &row : rows)
        numbers << referencedNumbers(row.text(1));
    const QHash<QString, QString> named = selected.named(numbers);
    const int width = columnWidth(ref.table, ref.column);
    for (const db::Rows::Row &row : rows) {
        if (list.acceptedKept && sales::irdAccepted(row.value(3)))
            continue;
        const QString text = row.text(1);
        QStringList meant;
        const QString moved = movedList(text, named, moves, meant);
        if (moved == text)
            continue;
        const QString holder = list.holder.arg(row.text(2).trimmed());
        // The list is read back split at its commas, each number trimmed.
        if (referencedNumbers(moved) != meant) {
            plan.refusal = holder
                + u" Cannot Name The New Numbers, Which It Would Read As Others. Choose "
                  u"Numbers Without A Comma Or Blanks Around Them."_s;
            return;
        }
        if (width > 0 && moved.size() > width) {
            plan.refusal = holder
                + u" Would Be Longer Than %1 Characters With The New Numbers. Choose "
                  u"Shorter Numbers."_s.arg(width);
            return;
        }
        plan.rewrites.append({ index, row.value(0), moved });
        if (!list.queuedAs.isEmpty())
            plan.queued.append({ int(row.integer(0)), list.queuedAs.arg(row.text(2).trimmed()) });
        if (!ref.document.isEmpty())
            plan.holders.insert({ ref.document, row.text(0) });
    }
}

// Where the documents moving (`moves`: stored number -> new number) are quoted, in any
// spelling, and what each list quoting them reads after the move; a refusal when a list
// cannot take its new numbers.
ReferencePlan planReferences(db::Connection &company, const QList<Reference> &refs, SelectedNumbers &selected,
                             const QHash<QString, QString> &moves)
{
    ReferencePlan plan;
    for (qsizetype r = 0; r < refs.size(); ++r) {
        const Reference &ref = refs.at(r);
        plan.spellings.append(QHash<QString, QStringList>());
        if (ref.list) {
            planList(company, ref, r, selected, moves, plan);
            if (!plan.refusal.isEmpty())
                return plan;
            continue;
        }
        QString holder;
        if (ref.otherSide)
            holder = u", "_s + ref.otherSide->second + u", "_s + ref.otherSide->first;
        else if (!ref.document.isEmpty())
            holder = u", VNo"_s;
        const db::Rows rows
            = company.select(u"SELECT DISTINCT "_s + ref.column + holder + u" FROM "_s + ref.table
                                 + u" WHERE "_s + ref.column + u" IS NOT NULL"_s + ref.where,
                             ref.params);
        QStringList texts;
        for (const db::Rows::Row &row : rows)
            texts << row.text(0);
        const QHash<QString, QString> named = selected.named(texts);
        QHash<QString, QStringList> &spelled = plan.spellings.last();
        for (const db::Rows::Row &row : rows) {
            const QString text = row.text(0);
            const auto stored = named.constFind(text);
            if (stored == named.cend() || !moves.contains(*stored))
                continue;
            QStringList &spellings = spelled[*stored];
            if (!spellings.contains(text))
                spellings << text;
            if (ref.otherSide) {
                if (const DocumentKind *side = findDocumentKind(row.text(2).trimmed()))
                    plan.holders.insert({ QString(side->table), row.text(1) });
            } else if (!ref.document.isEmpty()) {
                plan.holders.insert({ ref.document, row.text(1) });
            }
        }
    }
    return plan;
}

// Moves the numbers of the master `table` by the work table `moves` (MovedFrom -> MovedTo):
// one statement, whatever the number of moves.
void moveMaster(db::Connection &company, const QString &table, const QString &moves)
{
    company.execute(u"UPDATE "_s + table + u" SET VNo = MovedTo FROM "_s + moves + u" WHERE VNo = MovedFrom"_s);
}

// Moves every reference holding one number that quotes a moving number by a spelling the work
// table `moves` takes to its new number: one statement for each reference found quoting one
// (`quoted`), whatever the number of moves. No reference is part of a key, so each row goes
// straight to its new number.
void moveReferences(db::Connection &company, const QList<Reference> &refs, const QList<bool> &quoted,
                    const QString &moves)
{
    for (qsizetype r = 0; r < refs.size(); ++r) {
        const Reference &ref = refs.at(r);
        if (ref.list || !quoted.at(r))
            continue;
        company.execute(u"UPDATE "_s + ref.table + u" SET "_s + ref.column + u" = MovedTo FROM "_s + moves
                            + u" WHERE "_s + ref.column + u" = MovedFrom"_s + ref.where,
                        ref.params);
    }
}

// The first of "~1~", "~2~", ... that begins no number of the kind yet, to mark the
// numbers of the first pass.
QString passMarker(db::Connection &company, const QString &table, const QString &code)
{
    for (int k = 1;; ++k) {
        const QString marker = u"~%1~"_s.arg(k);
        const QString pattern = marker + u"%"_s;
        const int used = company
                             .scalar(u"SELECT (SELECT COUNT(*) FROM "_s + table
                                         + u" WHERE VNo LIKE ?) + (SELECT COUNT(*) FROM ACTransaction "
                                           u"WHERE Source = ? AND VNo LIKE ?) + (SELECT COUNT(*) FROM "
                                           u"StockTransaction WHERE Source = ? AND VNo LIKE ?)"_s,
                                     { pattern, code, pattern, code, pattern })
                             .toInt();
        if (used == 0)
            return marker;
    }
}

QString likeLiteral(const QString &text)
{
    QString pattern;
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'!')
            pattern += u'!';
        pattern += c;
    }
    return pattern;
}

} // namespace

QString selectionPattern(const QString &prefix, const QString &suffix, int length)
{
    const int wildcards = qMax(0, length - int(prefix.size() + suffix.size()));
    return likeLiteral(prefix) + QString(wildcards, u'%') + likeLiteral(suffix);
}

RenumberResult renumberDocuments(db::Connection &company, const RenumberRequest &request)
{
    const QString code = request.module.trimmed();
    const DocumentKind *kind = findDocumentKind(code);
    const QString table = numberingTable(code);
    if (!kind || table.isEmpty())
        throw db::Error(db::ErrorKind::Other, u"%1 is not a numbered document kind."_s.arg(code));
    if (request.dateWise && !company.columns(table).contains(u"VDate"_s, Qt::CaseInsensitive))
        return { 0, QString(kind->title) + u" Has No Date, Select It By Its Numbering Scheme."_s };

    // Let go after the unit of work has ended.
    sales::IrdHolds holds;
    db::Transaction unit(company, db::Transaction::Write);
    const db::Rows selected = request.dateWise
        ? company.select(u"SELECT VNo FROM "_s + table + u" WHERE VDate >= ? AND VDate < ?"_s,
                         { request.from, request.to.addDays(1) })
        : company.select(u"SELECT VNo FROM "_s + table + u" WHERE VNo LIKE CAST(? AS TEXT) ESCAPE '!'"_s,
                         { selectionPattern(request.prefix, request.suffix, request.length) });
    QStringList present;
    for (const db::Rows::Row &row : selected)
        present.append(row.text(0));
    // In the text order of the numbers, the same on both engines.
    std::sort(present.begin(), present.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    SelectedNumbers selection(company, table, present);

    // A document the tax authority holds keeps the number it holds it by, however the queue
    // spells it. The records that wait there are kept by their Id, with the stored number of
    // their document and the words naming it.
    QList<std::pair<int, std::pair<QString, QString>>> ownRecords;
    if (const QString column = kind->irdNumber; !column.isEmpty()) {
        const db::Rows records
            = company.select(u"SELECT "_s + column
                                 + u", PostResponse, Id, datetimeClient FROM IRD WHERE (Source = ? OR "
                                   u"COALESCE(Source, '') = '') AND "_s
                                 + column + u" IS NOT NULL ORDER BY "_s + column,
                             { code });
        QStringList queued;
        for (const db::Rows::Row &record : records)
            queued << record.text(0);
        const QHash<QString, QString> named = selection.named(queued);
        for (const db::Rows::Row &record : records) {
            if (!named.contains(record.text(0)))
                continue;
            const QString stored = named.value(record.text(0));
            const QString document = QString(kind->title) + u" "_s + stored.trimmed();
            if (sales::irdAccepted(record.value(1)))
                return { 0, document + acceptedWords };
            if (sales::irdUnanswered(record.value(1), record.value(3)))
                return { 0, document + unansweredWords };
            ownRecords.append({ int(record.integer(2)), { stored, document } });
        }
    }

    // The new numbers, each checked before anything changes, in the order of the documents:
    // the first one too long or held by a document outside the selection refuses the run.
    QStringList numbers;
    qint64 counter = request.startNumber;
    QString tooLong;
    for (qsizetype i = 0; i < present.size(); ++i) {
        // Trimmed as a number typed for a document is: a blank typed before the prefix or after
        // the suffix is no part of the number, which the books and every look-up then know.
        const QString number
            = documentNumber(request.newPrefix, counter++, request.newLength, request.newSuffix).trimmed();
        if (number.size() > DocumentNumberLength) {
            tooLong = number;
            break;
        }
        numbers.append(number);
    }
    // A number held in another spelling (blanks after it, letter case) is the number itself;
    // the holders of all are read at once.
    const QList<std::optional<QString>> holders = storedNumbers(company, table, numbers);
    QList<std::pair<QString, QString>> moves;
    QHash<QString, QString> newNumbers;
    bool meetsAnOldOne = false;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const std::optional<QString> &holder = holders.at(i);
        if (holder && !selection.contains(*holder))
            return { 0, u"Document Number "_s + holder->trimmed() + u" Already Exists."_s };
        meetsAnOldOne = meetsAnOldOne || holder;
        if (numbers.at(i) != present.at(i)) {
            moves.append({ present.at(i), numbers.at(i) });
            newNumbers.insert(present.at(i), numbers.at(i));
        }
    }
    if (!tooLong.isEmpty())
        return { 0, u"Document Number "_s + tooLong + u" Is Longer Than %1 Characters."_s.arg(DocumentNumberLength) };
    if (moves.isEmpty())
        return {};
    const QList<Reference> refs = referencesOf(*kind);
    const ReferencePlan plan = planReferences(company, refs, selection, newNumbers);
    if (!plan.refusal.isEmpty())
        return { 0, plan.refusal };

    // No report of a record that moves may be under way meanwhile, on any desk: the service
    // would hold the number the books no longer give, and the record would be sent again.
    QList<int> queuedIds;
    QSet<int> ownIds;
    QHash<int, QString> queuedAs;
    for (const auto &[id, document] : ownRecords) {
        if (newNumbers.contains(document.first)) {
            queuedIds << id;
            ownIds.insert(id);
            queuedAs.insert(id, document.second);
        }
    }
    for (const auto &[id, document] : plan.queued) {
        queuedIds << id;
        queuedAs.insert(id, document);
    }
    holds = sales::HoldIrdRecords(company, queuedIds);
    if (holds.busy) {
        const QString document = queuedAs.value(*holds.busy);
        switch (holds.why) {
        case sales::IrdHolds::Why::Accepted:
            // A return's record accepted meanwhile keeps the numbers it names, which the run
            // then leaves; its own bill's record keeps the bill's number.
            return { 0, document + (ownIds.contains(*holds.busy) ? acceptedWords : acceptedMeanwhileWords) };
        case sales::IrdHolds::Why::Unanswered:
            return { 0, document + unansweredWords };
        case sales::IrdHolds::Why::Sending:
            break;
        }
        return { 0, document + u" Is Being Sent To The IRD Billing Service, Try Again When It Is Done."_s };
    }

    // Every number moves in one statement for the master and one for each place that quotes
    // it, over a work table of the moves, whatever their count. Where a new number is the old
    // number of another document of the selection, the master's numbers first move out of the
    // way, to numbers of their own, so that a new number never meets an old one on its way.
    // The lists move once, straight to their new text, which is checked to fit.
    QList<QStringList> spelled;
    QList<QStringList> outOfTheWay;
    QList<QStringList> toTheirPlace;
    QStringList left;
    QStringList taken;
    const QString marker = meetsAnOldOne ? passMarker(company, table, code) : QString();
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const auto &[from, to] = moves.at(i);
        QStringList spellings { from };
        for (const QHash<QString, QStringList> &quoting : plan.spellings) {
            for (const QString &text : quoting.value(from)) {
                if (!spellings.contains(text))
                    spellings << text;
            }
        }
        for (const QString &text : spellings)
            spelled.append({ text, to });
        if (meetsAnOldOne) {
            const QString marked = marker + QString::number(i);
            outOfTheWay.append({ from, marked });
            toTheirPlace.append({ marked, to });
        }
        left << from;
        taken << to;
    }
    QList<bool> quoted;
    for (const QHash<QString, QStringList> &quoting : plan.spellings)
        quoted << !quoting.isEmpty();
    const auto moving = [&](const QString &work, const QList<QStringList> &rows, const auto &move) {
        company.makeWorkTable(work, { u"MovedFrom"_s, u"MovedTo"_s }, rows);
        move(work);
        company.dropWorkTable(work);
    };
    const auto ownTable = [&](const QString &work) { moveMaster(company, table, work); };
    if (meetsAnOldOne) {
        moving(u"RenumberMarks"_s, outOfTheWay, ownTable);
        moving(u"RenumberMoves"_s, toTheirPlace, ownTable);
    }
    moving(u"RenumberSpellings"_s, spelled, [&](const QString &work) {
        if (!meetsAnOldOne)
            moveMaster(company, table, work);
        moveReferences(company, refs, quoted, work);
    });
    for (const ReferencePlan::Rewrite &rewrite : plan.rewrites) {
        const Reference &ref = refs.at(rewrite.reference);
        company.execute(u"UPDATE "_s + ref.table + u" SET "_s + ref.column + u" = ? WHERE "_s + ref.list->key
                            + u" = ?"_s,
                        { rewrite.text, rewrite.key });
    }
    // Another document may come to stand under a number a desk has open: the moved documents
    // are stamped anew, so that no save over the number one left or took passes as unchanged;
    // and a desk holding a document whose reference moved saves over it no more.
    stamps::restampAll(company, table, u"VNo"_s, left, taken);
    QHash<QString, QStringList> holding;
    for (const auto &[master, vno] : plan.holders)
        holding[master] << vno;
    for (auto held = holding.cbegin(); held != holding.cend(); ++held)
        stamps::restampAll(company, held.key(), u"VNo"_s, {}, held.value());
    unit.commit();
    return { int(moves.size()), {} };
}

} // namespace vantrel::admin
