/*
 * Turns a print request into a `PreparedPrint` holding either a bound page design, the bytes of a
 * text layout or a refusal with its message. Reading, loading and binding run inside `guarded`,
 * which turns the exceptions it catches into refusals. Preparing only notes which table and number
 * to count; the caller passes the result to `raisePrintCount` after delivering it.
 */
#include "reportwindow/docprint/docprinting.h"

#include "core/calendar/dates.h"
#include "platform/db/error.h"
#include "reportwindow/docprint/dockinds.h"

#include <QtCore/QDir>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

// `kind` keeps its default, `Refused`, and the count fields stay empty. The default severity suits
// expected outcomes such as a number that does not exist; `guarded` passes `Error`.
PreparedPrint refused(const QString &message, MessageKind kind = MessageKind::Information)
{
    PreparedPrint prepared;
    prepared.message = message;
    prepared.messageKind = kind;
    return prepared;
}

PreparedPrint notFound()
{
    return refused(u"Voucher Not Found."_s);
}

// Runs `prepare`; the faults it meets come back as refusals with their text.
template<typename Prepare>
PreparedPrint guarded(Prepare prepare)
{
    // Handlers are tried in order, so the specific types come before `std::exception`, which would
    // otherwise take any type derived from it and lose the better text.
    try {
        return prepare();
    } catch (const DesignError &error) {
        return refused(error.text(), MessageKind::Error);
    } catch (const db::Error &error) {
        return refused(error.serverText(), MessageKind::Error);
    } catch (const std::exception &error) {
        return refused(QString::fromLocal8Bit(error.what()), MessageKind::Error);
    }
}

// Lets the faults of loading and binding pass through, so it has to be called inside `guarded`.
PreparedPrint pageDesign(const QString &file, const DocumentData &data, const PrintContext &context,
                         PrintValues values)
{
    PreparedPrint prepared;
    prepared.kind = PreparedPrint::Kind::Page;
    prepared.bound = bindDesign(loadDesign(QDir(context.designsFolder).filePath(file)), data, std::move(values));
    return prepared;
}

} // namespace

PreparedPrint preparePrint(db::Connection &company, const PrintRequest &request, const PrintContext &context)
{
    const PrintKind *kind = findPrintKind(request.openFor);
    // Checked before the database is touched; `kind` is dereferenced further down.
    if (!kind)
        return refused(u"Nothing prints for \""_s + request.openFor + u"\"."_s);
    // The trimmed number serves both the lookup and the count, so " 105 " reads and counts
    // document "105".
    const QString number = request.fromNo.trimmed();
    return guarded([&]() -> PreparedPrint {
        PreparedPrint prepared;
        // Only "SB" can choose a text layout; for the other kinds, even a name `rawLayoutOf` knows
        // is looked up as a page design.
        const RawLayout layout = request.openFor == u"SB"_s ? rawLayoutOf(request.design) : RawLayout::None;
        if (layout != RawLayout::None) {
            const std::optional<RawInvoice> invoice = readRawInvoice(company, number, context.raw.adDates);
            if (!invoice)
                return notFound();
            prepared.kind = PreparedPrint::Kind::Raw;
            prepared.raw = rawDocument(rawBill(layout, *invoice, context.raw));
        } else {
            // The design is resolved before the document is read, so a name without a file is
            // reported even when the number does not exist either.
            const QString file = designFile(request.openFor, request.design);
            if (file.isEmpty()) {
                return refused(u"The design \""_s + request.design + u"\" has no design file for "_s + kind->source
                               + u"."_s);
            }
            const std::optional<DocumentData> data = readDocumentData(company, request.openFor, number);
            if (!data)
                return notFound();
            prepared = pageDesign(file, *data, context, context.values);
        }
        // Must follow both branches: the page branch assigns `prepared` as a whole and would wipe
        // count fields set earlier. Refusals have returned by now, so they carry no count.
        if (kind->countsPrints) {
            prepared.countTable = kind->masterTable;
            prepared.countNumber = number;
        }
        return prepared;
    });
}

PreparedPrint prepareSalesInvoiceJournal(db::Connection &company, const QDate &from, const QDate &to,
                                         const QString &fromText, const QString &toText,
                                         const PrintContext &context)
{
    return guarded([&] {
        // A copy, so that the typed dates show on this journal without altering the caller's
        // context.
        PrintValues values = context.values;
        values.from = fromText;
        values.to = toText;
        // `from` and `to` choose the data, the texts are only shown. The count fields stay empty,
        // so raising the count for a journal does nothing.
        return pageDesign(journalDesignFile(), readSalesInvoiceJournal(company, from, to), context, values);
    });
}

void raisePrintCount(db::Connection &company, const PreparedPrint &printed)
{
    // The table comes from the fixed list of kinds; the number is bound.
    if (printed.countTable == u"SalesInvoiceMaster"_s)
        company.execute(u"UPDATE SalesInvoiceMaster SET PrintCount = COALESCE(PrintCount, 0) + 1 WHERE VNo = ?"_s,
                        { printed.countNumber });
    else if (printed.countTable == u"SalesReturnMaster"_s)
        company.execute(u"UPDATE SalesReturnMaster SET PrintCount = COALESCE(PrintCount, 0) + 1 WHERE VNo = ?"_s,
                        { printed.countNumber });
}

} // namespace vantrel::docprint
