#include "admin/renumbering.h"

#include "admin/numberingschemes.h"
#include "core/catalogue/kinds.h"
#include "core/entry/recordstamps.h"
#include "core/numbering/numbering.h"
#include "platform/db/connection.h"
#include "sales/ird/irdbody.h"

#include <QtCore/QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::admin {

namespace {

// A column elsewhere that holds numbers of the kind being renumbered, on the rows that
// `where` (fixed text with "?" placeholders for `params`) narrows it to.
struct Reference
{
    QString table;
    QString column;
    QString where = {};
    QVariantList params = {};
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
        { u"VoucherAdjust"_s, u"DrVNo"_s, u" AND DrSource = ?"_s, { code } },
        { u"VoucherAdjust"_s, u"CrVNo"_s, u" AND CrSource = ?"_s, { code } },
    };
    // Orders and challans: the lines made from them, the invoice's header and the stock
    // rows of those lines.
    if (kind.role == DocumentRole::Order) {
        const DocumentKind &challan = *cycleKind(kind.cycle, DocumentRole::Challan);
        const DocumentKind &invoice = *cycleKind(kind.cycle, DocumentRole::Invoice);
        refs << Reference { challan.lines, u"OrderNo"_s } << Reference { invoice.lines, u"OrderNo"_s }
             << Reference { invoice.table, u"MOrderNo"_s }
             << Reference { u"StockTransaction"_s,
                            u"OrderNo"_s,
                            u" AND Source IN (?, ?)"_s,
                            { QString(challan.source), QString(invoice.source) } };
    } else if (kind.role == DocumentRole::Challan) {
        const DocumentKind &invoice = *cycleKind(kind.cycle, DocumentRole::Invoice);
        refs << Reference { invoice.lines, u"ChallanNo"_s } << Reference { invoice.table, u"MChallanNo"_s }
             << Reference {
                    u"StockTransaction"_s, u"ChallanNo"_s, u" AND Source = ?"_s, { QString(invoice.source) }
                };
    }
    // The returns made against a document name it.
    for (const DocumentKind *taking : returnsOf(kind))
        refs << Reference { taking->table, u"RefInvNo"_s };
    // The issues made by a recipe name it.
    if (kind.recipe) {
        for (const DocumentKind &issue : documentKinds()) {
            if (issue.byBillOfMaterial)
                refs << Reference { issue.table, u"MemoNo"_s };
        }
    }
    // The tax authority's queue: the invoice's or return's own record.
    if (!kind.irdNumber.isEmpty())
        refs << Reference {
            u"IRD"_s, kind.irdNumber, u" AND (Source = ? OR COALESCE(Source, '') = '')"_s, { code }
        };
    return refs;
}

// Moves the number `from` of `kind` to `to` in the master table and everywhere it is
// quoted.
void renumber(db::Connection &company, const DocumentKind &kind, const QString &table, const QString &from,
              const QString &to)
{
    company.execute(u"UPDATE "_s + table + u" SET VNo = ? WHERE VNo = ?"_s, { to, from });
    // Another document may come to stand under a number a desk has open: the moved document
    // is stamped anew, so that no save over the number it left or took passes as unchanged.
    stamps::restamp(company, { table, u"VNo"_s, from }, RecordMode::Edit, to);
    for (const Reference &ref : referencesOf(kind)) {
        QVariantList params { to, from };
        params.append(ref.params);
        company.execute(u"UPDATE "_s + ref.table + u" SET "_s + ref.column + u" = ? WHERE "_s + ref.column
                            + u" = ?"_s + ref.where,
                        params);
    }
    // A return waiting for the tax authority names the invoice it was made against; one
    // the service accepted keeps the number it was accepted with.
    for (const DocumentKind *taking : returnsOf(kind)) {
        if (!taking->irdQueue)
            continue;
        const db::Rows records = company.select(
            u"SELECT Id, PostResponse FROM IRD WHERE ref_invoice_number = ? AND Source = ?"_s,
            { from, QString(taking->source) });
        for (const db::Rows::Row &record : records) {
            if (!sales::irdAccepted(record.value(1)))
                company.execute(u"UPDATE IRD SET ref_invoice_number = ? WHERE Id = ?"_s,
                                { to, record.value(0) });
        }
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
    QSet<QString> selection;
    for (const QString &vno : std::as_const(present))
        selection.insert(vno.toLower());

    // A document the tax authority holds keeps the number it holds it by.
    if (const QString column = kind->irdNumber; !column.isEmpty()) {
        const db::Rows records = company.select(u"SELECT "_s + column
                                                    + u", PostResponse FROM IRD WHERE Source = ? OR "
                                                      u"COALESCE(Source, '') = '' ORDER BY "_s
                                                    + column,
                                                { code });
        for (const db::Rows::Row &record : records) {
            if (selection.contains(record.text(0).toLower()) && sales::irdAccepted(record.value(1)))
                return {
                    0,
                    QString(kind->title) + u" "_s + record.text(0)
                        + u" Has Been Accepted By The IRD Billing Service, Its Number Cannot be Changed."_s
                };
        }
    }

    // The new numbers, each checked before anything changes, in the order of the documents:
    // the first one too long or held by a document outside the selection refuses the run.
    QStringList numbers;
    qint64 counter = request.startNumber;
    QString tooLong;
    for (qsizetype i = 0; i < present.size(); ++i) {
        const QString number
            = documentNumber(request.newPrefix, counter++, request.newLength, request.newSuffix);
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
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const std::optional<QString> &holder = holders.at(i);
        if (holder && !selection.contains(holder->toLower()))
            return { 0, u"Document Number "_s + holder->trimmed() + u" Already Exists."_s };
        if (numbers.at(i) != present.at(i))
            moves.append({ present.at(i), numbers.at(i) });
    }
    if (!tooLong.isEmpty())
        return { 0, u"Document Number "_s + tooLong + u" Is Longer Than %1 Characters."_s.arg(DocumentNumberLength) };
    if (moves.isEmpty())
        return {};

    // First every number moves out of the way, then to its new value.
    const QString marker = passMarker(company, table, code);
    for (qsizetype i = 0; i < moves.size(); ++i)
        renumber(company, *kind, table, moves.at(i).first, marker + QString::number(i));
    for (qsizetype i = 0; i < moves.size(); ++i)
        renumber(company, *kind, table, marker + QString::number(i), moves.at(i).second);
    unit.commit();
    return { int(moves.size()), {} };
}

} // namespace vantrel::admin
