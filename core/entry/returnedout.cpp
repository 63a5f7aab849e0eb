#include "core/entry/returnedout.h"

#include "core/catalogue/catalogue.h"
#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
#include "core/entry/entryroutines.h"
#include "core/numbering/numbering.h"

#include "platform/db/connection.h"
#include "platform/db/rows.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The program's lock space of the documents returns are made against.
constexpr int kReturnedLocks = 1381258323;

struct StoredReturn
{
    QDate date;
    QString source;
    QString title;
    QString vno;
    QString key; // its number's numberKeys
    QStringList refs; // the numberKeys of the numbers it names
    ProductQuantities lines;
};

ProductQuantities linesOf(db::Connection &company, const QString &details, const QString &vno)
{
    ProductQuantities lines;
    // The table comes from the program's kind descriptions.
    for (const db::Rows::Row &row :
         company.select(u"SELECT PCode, Qty FROM "_s + details + u" WHERE VNo = ? ORDER BY SNo"_s, { vno }))
        lines[row.text(0).trimmed()] += row.quantity(1);
    return lines;
}

// Document numbers as the books compare them, blanks around them dropped: their letters
// folded by the engine as it folds the number columns, all of them in one statement. Two
// numbers name one document exactly when their keys are equal; the statements that read
// stored numbers fold them there by the same expression.
QStringList numberKeys(db::Connection &company, const QStringList &numbers)
{
    if (numbers.isEmpty())
        return {};
    QString sql = u"SELECT "_s;
    QVariantList params;
    for (const QString &n : numbers) {
        if (!params.isEmpty())
            sql += u", "_s;
        sql += masters::comparedExpression(u"?");
        params << n.trimmed();
    }
    const db::Rows rows = company.select(sql, params);
    QStringList keys;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        keys << rows.first().text(i).trimmed();
    return keys;
}

QString numberKey(db::Connection &company, const QString &number)
{
    return numberKeys(company, { number }).first();
}

// The numberKeys of the document `vno` of the kind as it is stored; nothing when there is
// no such document.
std::optional<QString> storedKey(db::Connection &company, const ReturnedKind &kind, const QString &vno)
{
    // A return may name the document however its number is typed (without the blanks after
    // it, in other letters); the one look-up of stored numbers finds its key.
    const std::optional<QString> stored = storedNumber(company, kind.master, vno);
    if (!stored)
        return std::nullopt;
    const db::Rows rows = company.select(u"SELECT "_s + masters::comparedExpression(u"VNo") + u" FROM "_s
                                             + kind.master + u" WHERE VNo = ?"_s,
                                         { *stored });
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().text(0).trimmed();
}

// The stored returns of every kind naming the document of `key` (its numberKeys), in
// number order.
QList<StoredReturn> returnsNaming(db::Connection &company, const ReturnedKind &kind, const QString &key)
{
    QList<StoredReturn> found;
    for (const ReturnedKind::Return &r : kind.returns) {
        // The pattern only narrows the rows read; the reference is read folded as the
        // numbers are, split, and its numbers match the key exactly.
        const db::Rows rows
            = company.select(u"SELECT VNo, VDate, "_s + masters::comparedExpression(u"VNo") + u", "_s
                                 + masters::comparedExpression(u"RefInvNo") + u" FROM "_s + r.master
                                 + u" WHERE RefInvNo LIKE ? ORDER BY VNo"_s,
                             { QVariant(u"%"_s + key + u"%"_s) });
        for (const db::Rows::Row &row : rows) {
            const QStringList refs = referencedNumbers(row.text(3));
            if (refs.contains(key))
                found << StoredReturn { .date = row.date(1),
                                        .source = r.source,
                                        .title = r.title,
                                        .vno = row.text(0).trimmed(),
                                        .key = row.text(2).trimmed(),
                                        .refs = refs,
                                        .lines = {} };
        }
    }
    return found;
}

// The documents of the kind of `keys` (numberKeys) and every stored return tied to them,
// through the documents those returns name as well: what each document holds, and the
// returns in their order with their lines. Documents go by their keys, in `held` and in
// the references of the returns alike.
struct Ledger
{
    QMap<QString, ProductQuantities> held;
    QList<StoredReturn> returns;
};

Ledger readLedger(db::Connection &company, const ReturnedKind &kind, const QStringList &keys,
                  const QString &exceptSource, const QString &exceptKey)
{
    Ledger ledger;
    QSet<QString> seen;
    QSet<QString> taken;
    QStringList todo;
    for (const QString &key : keys) {
        if (!seen.contains(key)) {
            seen.insert(key);
            todo << key;
        }
    }
    while (!todo.isEmpty()) {
        const QString vno = todo.takeFirst();
        // Its lines are read under the number as the books hold it (blanks after it).
        ledger.held.insert(
            vno, linesOf(company, kind.details, storedNumber(company, kind.master, vno).value_or(vno)));
        for (StoredReturn &r : returnsNaming(company, kind, vno)) {
            const QString key = r.source + u'\n' + r.key;
            const bool edited = !exceptKey.isEmpty() && r.source == exceptSource && r.key == exceptKey;
            if (edited || taken.contains(key))
                continue;
            taken.insert(key);
            for (const QString &ref : std::as_const(r.refs)) {
                if (!seen.contains(ref)) {
                    seen.insert(ref);
                    todo << ref;
                }
            }
            const auto each = std::find_if(kind.returns.cbegin(), kind.returns.cend(),
                                           [&](const ReturnedKind::Return &k) { return k.source == r.source; });
            r.lines = linesOf(company, each->details, r.vno);
            ledger.returns << r;
        }
    }
    std::stable_sort(ledger.returns.begin(), ledger.returns.end(), [](const StoredReturn &a, const StoredReturn &b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.source != b.source)
            return a.source < b.source;
        return a.vno < b.vno;
    });
    return ledger;
}

// Figures kept to eight places leave nothing worth a refusal or a line past the sixth.
bool nothingLeft(Quantity q)
{
    return q.rounded(6) <= Quantity();
}

bool anyBeyond(const ProductQuantities &left)
{
    return std::any_of(left.cbegin(), left.cend(), [](const Quantity &q) { return q > Quantity(); });
}

// The returns naming `vno` that cannot be given what they return from `held`.
QList<QString> returnsBeyond(const Ledger &ledger, QMap<QString, ProductQuantities> held, const QString &vno)
{
    QList<QString> beyond;
    for (const StoredReturn &r : ledger.returns) {
        if (anyBeyond(TakeReturned(held, r.refs, r.lines)) && r.refs.contains(vno))
            beyond << r.title + u' ' + r.vno;
    }
    return beyond;
}

QString productName(db::Connection &company, const QString &code, bool byShortName)
{
    const db::Rows rows = company.select(
        (byShortName ? u"SELECT PShortName FROM Product WHERE PCode = ?"_s : u"SELECT PDesc FROM Product WHERE PCode = ?"_s),
        { code });
    return rows.isEmpty() ? code : rows.first().text(0).trimmed();
}

} // namespace

std::optional<ReturnedKind> returnedKindOf(QStringView source)
{
    const DocumentKind *kind = findDocumentKind(source);
    if (!kind)
        return std::nullopt;
    ReturnedKind returned { kind->listName(), QString(kind->table), QString(kind->lines), {} };
    for (const DocumentKind *r : returnsOf(*kind))
        returned.returns << ReturnedKind::Return { QString(r->source), r->listName(), QString(r->table),
                                                   QString(r->lines) };
    if (returned.returns.isEmpty())
        return std::nullopt;
    return returned;
}

QStringList referencedNumbers(const QString &refList)
{
    QStringList numbers;
    for (const QString &n : refList.split(u','))
        if (!n.trimmed().isEmpty())
            numbers << n.trimmed();
    return numbers;
}

ProductQuantities TakeReturned(QMap<QString, ProductQuantities> &out, const QStringList &refs,
                               const ProductQuantities &returned)
{
    ProductQuantities left;
    for (auto line = returned.cbegin(); line != returned.cend(); ++line) {
        Quantity wanted = line.value();
        for (const QString &ref : refs) {
            if (wanted <= Quantity())
                break;
            const auto doc = out.find(ref);
            if (doc == out.end())
                continue;
            Quantity &has = (*doc)[line.key()];
            const Quantity given = std::min(has, wanted);
            if (given <= Quantity())
                continue;
            has -= given;
            wanted -= given;
        }
        if (!nothingLeft(wanted))
            left.insert(line.key(), wanted);
    }
    return left;
}

std::optional<Refusal> RefusedByReturnTies(db::Connection &company, const ReturnedKind &kind,
                                           const PendingDocument &doc, bool deleting, bool locking,
                                           bool productsByShortName, const QString &quantityFormat)
{
    const bool returning = !doc.source.isEmpty();
    if (locking)
        LockReturnedDocuments(company, kind, returning ? doc.refs : QStringList { doc.vno });
    if (returning) {
        if (auto beyond = ReturnBeyondOut(company, kind, doc, productsByShortName, quantityFormat))
            return Refusal { *beyond, SaveFocus::Grid };
        return std::nullopt;
    }
    const std::optional<QString> later
        = deleting ? ReturnNaming(company, kind, doc.vno) : ReturnLeftBeyond(company, kind, doc);
    if (later)
        return Refusal { TaggedDocumentMessage(kind.title, *later), SaveFocus::Number };
    return std::nullopt;
}

std::optional<Quantity> TakeStillOut(Quantity &has, Quantity qty)
{
    const Quantity given = std::min(qty, std::max(has, Quantity()));
    has -= given;
    if (nothingLeft(given) && qty > Quantity())
        return std::nullopt;
    return given;
}

QMap<QString, ProductQuantities> StillOut(db::Connection &company, const ReturnedKind &kind,
                                          const QStringList &numbers, const QString &exceptSource,
                                          const QString &exceptVno)
{
    // The numbers and the return left out, folded in one statement.
    const QStringList keys = numberKeys(company, numbers + QStringList { exceptVno });
    const Ledger ledger = readLedger(company, kind, keys.first(numbers.size()), exceptSource, keys.last());
    QMap<QString, ProductQuantities> out = ledger.held;
    for (const StoredReturn &r : ledger.returns)
        TakeReturned(out, r.refs, r.lines);
    // Under the numbers as the caller spelled them.
    QMap<QString, ProductQuantities> asNamed;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        asNamed.insert(numbers.at(i), out.value(keys.at(i)));
    return asNamed;
}

void LockReturnedDocuments(db::Connection &company, const ReturnedKind &kind, QStringList numbers)
{
    // Every desk takes the locks of a document under one key, however it spells its
    // number, and in the same order.
    numbers = numberKeys(company, numbers);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (const QString &n : std::as_const(numbers))
        company.lockKey(kReturnedLocks, kind.title + u':' + n);
}

std::optional<QString> ReturnBeyondOut(db::Connection &company, const ReturnedKind &kind,
                                       const PendingDocument &ret, bool productsByShortName,
                                       const QString &quantityFormat)
{
    QStringList named;
    QStringList namedKeys;
    for (const QString &n : ret.refs) {
        const std::optional<QString> key = storedKey(company, kind, n);
        if (key && !namedKeys.contains(*key)) {
            named << n;
            namedKeys << *key;
        }
    }
    // A reference naming no document of the kind binds the return to nothing.
    if (named.isEmpty())
        return std::nullopt;
    // A new return leaves out no stored return, whatever its number box shows: only a
    // return being changed leaves out its own stored lines.
    QMap<QString, ProductQuantities> out = StillOut(company, kind, named, ret.source, ret.vno);
    ProductQuantities available;
    for (const QString &n : std::as_const(named))
        for (auto it = out.value(n).cbegin(); it != out.value(n).cend(); ++it)
            available[it.key()] += std::max(it.value(), Quantity());
    const ProductQuantities left = TakeReturned(out, named, ret.lines);
    if (left.isEmpty())
        return std::nullopt;
    const QString code = left.firstKey();
    return u"Only %1 of %2 is still out on %3 %4: the return cannot give back %5."_s.arg(
        available.value(code).format(quantityFormat), productName(company, code, productsByShortName), kind.title,
        named.join(u","_s), ret.lines.value(code).format(quantityFormat));
}

std::optional<QString> ReturnNaming(db::Connection &company, const ReturnedKind &kind, const QString &vno)
{
    const QList<StoredReturn> naming = returnsNaming(company, kind, numberKey(company, vno));
    if (naming.isEmpty())
        return std::nullopt;
    return naming.first().title + u' ' + naming.first().vno;
}

std::optional<QString> ReturnLeftBeyond(db::Connection &company, const ReturnedKind &kind, const PendingDocument &doc)
{
    const QString vno = numberKey(company, doc.vno);
    const Ledger ledger = readLedger(company, kind, { vno }, {}, {});
    // Only a return the change puts beyond counts: one that was beyond before stays as it was.
    const QList<QString> before = returnsBeyond(ledger, ledger.held, vno);
    QMap<QString, ProductQuantities> after = ledger.held;
    after.insert(vno, doc.lines);
    for (const QString &r : returnsBeyond(ledger, after, vno))
        if (!before.contains(r))
            return r;
    return std::nullopt;
}

} // namespace vantrel
