#include "sales/ird/irdqueue.h"

#include "core/session/connections.h"
#include "core/catalogue/kinds.h"
#include "core/entry/fixedwidth.h"
#include "core/localsettings/localsettingsfile.h"
#include "platform/db/connection.h"

#include <QtCore/QUrl>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel::sales {

IrdError::IrdError(const QString &text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{ }

IrdService irdService()
{
    const QString name = localsettings::IrdServiceAddress;
    IrdService service;
    service.address = Connections::instance().hasLocal()
        ? localsettings::programSetting(localConnection(), name)
        : localsettings::defaultProgramSetting(name);
    return service;
}

QString irdRecordColumns()
{
    return u"Id, Source, seller_pan, buyer_pan, fiscal_year, buyer_name, invoice_number, invoice_date,"
           " ref_invoice_number, credit_note_number, credit_note_date, reason_for_return, total_sales,"
           " taxable_sales_vat, vat, excisable_amount, excise, taxable_sales_hst, hst, amount_for_esf, esf,"
           " export_sales, tax_exempted_sales"_s;
}

IrdRecord irdRecordFromRow(const db::Rows::Row &row)
{
    IrdRecord r;
    r.id = int(row.integer(u"Id"));
    r.source = row.text(u"Source").trimmed();
    r.sellerPan = row.text(u"seller_pan");
    r.buyerPan = row.text(u"buyer_pan");
    r.fiscalYear = row.text(u"fiscal_year");
    r.buyerName = row.text(u"buyer_name");
    r.invoiceNumber = row.text(u"invoice_number");
    r.invoiceDate = row.text(u"invoice_date");
    r.refInvoiceNumber = row.text(u"ref_invoice_number");
    r.creditNoteNumber = row.text(u"credit_note_number");
    r.creditNoteDate = row.text(u"credit_note_date");
    r.reasonForReturn = row.text(u"reason_for_return");
    // An amount never written is sent as 0.
    r.totalSales = row.amount(u"total_sales");
    r.taxableSalesVat = row.amount(u"taxable_sales_vat");
    r.vat = row.amount(u"vat");
    r.excisableAmount = row.amount(u"excisable_amount");
    r.excise = row.amount(u"excise");
    r.taxableSalesHst = row.amount(u"taxable_sales_hst");
    r.hst = row.amount(u"hst");
    r.amountForEsf = row.amount(u"amount_for_esf");
    r.esf = row.amount(u"esf");
    r.exportSales = row.amount(u"export_sales");
    r.taxExemptedSales = row.amount(u"tax_exempted_sales");
    return r;
}

namespace {

// The document tables of a kind the service takes, as the catalogue names them, and the
// queue column that holds the kind's number. Table and column names come only from here.
struct Kind
{
    QString source;
    QString caption;
    QString master;
    QString details;
    QString terms;
    QString numberColumn;
    bool isReturn;
};

std::optional<Kind> findKind(const QString &source)
{
    const DocumentKind *kind = findDocumentKind(source);
    if (!kind || !kind->irdQueue)
        return std::nullopt;
    const bool isReturn = kind->isReturn();
    return Kind { QString(kind->source),
                  QString(kind->title),
                  QString(kind->table),
                  QString(kind->lines),
                  kind->terms(),
                  isReturn ? u"credit_note_number"_s : u"invoice_number"_s,
                  isReturn };
}

// The term code of VAT; codes below it adjust the taxable amount, codes above it land in
// the exempted part.
constexpr int VatTermCode = 20;
// The width of IRD.reason_for_return, narrower than the remarks it is taken from.
constexpr qsizetype ReasonWidth = 256;

// A record as the queue holds it, with what the request does not carry.
struct QueueRecord
{
    IrdRecord record;
    QVariant userCode;
    QVariant voucherDate;
    QVariant postResponse;
    // The day of its last sending; Null while it was never sent.
    QVariant sentOn;
};

// "dd/mm/yyyy" as "yyyy.mm.dd".
QString serviceMiti(const QString &miti)
{
    if (miti.isEmpty())
        return {};
    return miti.mid(6, 4) + u'.' + miti.mid(3, 2) + u'.' + miti.mid(0, 2);
}

// A text column's value: Null for an empty text, so that an unused column stays Null.
QVariant textValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The record of document `number` as its saved rows give it; none when the document does
// not exist. The totals are the local amounts of the lines and of the terms as entered
// (the apportioned 'PB' rows are left out).
std::optional<QueueRecord> documentRecord(db::Connection &company, const Kind &kind, const QString &number)
{
    const db::Rows header
        = company.select(u"SELECT SM.VNo, SM.VDate, SM.VMiti, SM.VatNo, SM.UserCode, SM.Remarks, GL.GLDesc"_s
                             + (kind.isReturn ? u", SM.RefInvNo"_s : QString()) + u" FROM "_s + kind.master
                             + u" SM LEFT JOIN GeneralLedger GL ON GL.GLCode = SM.GLCode WHERE SM.VNo = ?"_s,
                         { number });
    if (header.isEmpty())
        return std::nullopt;
    const db::Rows::Row doc = header.first();

    QueueRecord queued;
    IrdRecord &r = queued.record;
    r.source = kind.source;
    const db::Rows seller = company.select(u"SELECT Pan, FisicalYear FROM CompanyMaster ORDER BY Initial"_s);
    if (!seller.isEmpty()) {
        r.sellerPan = seller.first().text(0);
        r.fiscalYear = seller.first().text(1);
    }
    r.buyerPan = doc.text(u"VatNo");
    r.buyerName = doc.text(u"GLDesc");
    const QString miti = serviceMiti(doc.text(u"VMiti"));
    if (kind.isReturn) {
        r.refInvoiceNumber = doc.text(u"RefInvNo");
        r.creditNoteNumber = doc.text(u"VNo");
        r.creditNoteDate = miti;
        r.reasonForReturn = cutToLength(doc.text(u"Remarks"), ReasonWidth);
    } else {
        r.invoiceNumber = doc.text(u"VNo");
        r.invoiceDate = miti;
    }
    queued.userCode = doc.value(u"UserCode");
    queued.voucherDate = doc.dateTime(u"VDate");

    Amount total;
    Amount taxable;
    Amount vat;
    const db::Rows lines
        = company.select(u"SELECT LocalAmt FROM "_s + kind.details + u" WHERE VNo = ?"_s, { number });
    for (const db::Rows::Row line : lines) {
        total += line.amount(0);
        taxable += line.amount(0);
    }
    const db::Rows terms = company.select(u"SELECT T.STCode, T.STSign, T.LocalAmt FROM "_s + kind.terms
                                              + u" T INNER JOIN SalesBillingTerm B ON B.STCode = T.STCode"
                                                u" WHERE T.VNo = ? AND T.TrmType IS NULL"_s,
                                          { number });
    for (const db::Rows::Row term : terms) {
        const qint64 code = term.integer(0);
        const QString sign = term.text(1).trimmed();
        const Amount amount = term.amount(2);
        if (sign == u"+") {
            total += amount;
            if (code < VatTermCode)
                taxable += amount;
            else if (code == VatTermCode)
                vat += amount;
        } else if (sign == u"-") {
            total -= amount;
            if (code < VatTermCode)
                taxable -= amount;
        }
    }
    r.totalSales = total;
    r.taxableSalesVat = taxable;
    r.vat = vat;
    r.taxExemptedSales = total - taxable - vat;
    return queued;
}

std::optional<QueueRecord> storedRecord(db::Connection &company, int id)
{
    const db::Rows rows
        = company.select(u"SELECT "_s + irdRecordColumns()
                             + u", UserCode, VoucherDate, PostResponse, datetimeClient FROM IRD"
                               u" WHERE Id = ?"_s,
                         { id });
    if (rows.isEmpty())
        return std::nullopt;
    const db::Rows::Row row = rows.first();
    return QueueRecord { irdRecordFromRow(row), row.value(u"UserCode"), row.value(u"VoucherDate"),
                         row.value(u"PostResponse"), row.value(u"datetimeClient") };
}

// What the service is told of a document: everything the request carries but the log-in.
bool sameReport(const IrdRecord &a, const IrdRecord &b)
{
    IrdRecord left = a;
    left.id = b.id;
    left.source = b.source;
    return left == b;
}

// The first record of document `number` of `kind`. Records of an older release may lack
// their Source; they are told apart by the column that holds the number.
std::optional<int> findRecord(db::Connection &company, const Kind &kind, const QString &number)
{
    const QVariant id
        = company.scalar(u"SELECT Id FROM IRD WHERE "_s + kind.numberColumn
                             + u" = ? AND (Source = ? OR COALESCE(Source, '') = '') ORDER BY Id"_s,
                         { number, kind.source });
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

// The columns that the queue takes from the document, in one order for both statements.
QVariantList documentValues(const QueueRecord &q)
{
    const IrdRecord &r = q.record;
    return { r.source,
             textValue(r.sellerPan),
             textValue(r.buyerPan),
             textValue(r.fiscalYear),
             textValue(r.buyerName),
             textValue(r.invoiceNumber),
             textValue(r.invoiceDate),
             textValue(r.refInvoiceNumber),
             textValue(r.creditNoteNumber),
             textValue(r.creditNoteDate),
             textValue(r.reasonForReturn),
             r.totalSales.toVariant(),
             r.taxableSalesVat.toVariant(),
             r.vat.toVariant(),
             r.taxExemptedSales.toVariant(),
             q.userCode,
             q.voucherDate };
}

void insertRecord(db::Connection &company, const QueueRecord &q)
{
    company.execute(
        u"INSERT INTO IRD (Source, seller_pan, buyer_pan, fiscal_year, buyer_name, invoice_number,"
        " invoice_date, ref_invoice_number, credit_note_number, credit_note_date, reason_for_return,"
        " total_sales, taxable_sales_vat, vat, tax_exempted_sales, UserCode, VoucherDate)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        documentValues(q));
}

void rewriteRecord(db::Connection &company, int id, const QueueRecord &q)
{
    QVariantList values = documentValues(q);
    values.append(id);
    company.execute(
        u"UPDATE IRD SET Source = ?, seller_pan = ?, buyer_pan = ?, fiscal_year = ?, buyer_name = ?,"
        " invoice_number = ?, invoice_date = ?, ref_invoice_number = ?, credit_note_number = ?,"
        " credit_note_date = ?, reason_for_return = ?, total_sales = ?, taxable_sales_vat = ?,"
        " vat = ?, tax_exempted_sales = ?, UserCode = ?, VoucherDate = ? WHERE Id = ?"_s,
        values);
}

std::optional<IrdCredentials> credentials(db::Connection &company)
{
    const db::Rows rows
        = company.select(u"SELECT IRDUserName, IRDPassword FROM CompanyMaster"
                         " WHERE COALESCE(IRDUserName, '') <> '' AND COALESCE(IRDPassword, '') <> ''"
                         " ORDER BY Initial"_s);
    if (rows.isEmpty())
        return std::nullopt;
    return IrdCredentials { rows.first().text(0), rows.first().text(1) };
}

// The address of `path` at the service. The credentials travel in the body, so nothing is
// posted over a connection that is not encrypted.
QString serviceUrl(const IrdService &service, const QString &path)
{
    QString base = service.address.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        throw IrdError(u"The address of the IRD billing service must begin with https:// (it is \"%1\"). "
                       "Nothing was sent."_s.arg(service.address));
    return base + path;
}

} // namespace

std::optional<int> RecordIrdDocument(db::Connection &company, const QString &source, const QString &number)
{
    const std::optional<Kind> kind = findKind(source);
    if (!kind)
        return std::nullopt;
    if (number.isEmpty()) {
        const db::Rows numbers = company.select(u"SELECT VNo FROM "_s + kind->master + u" ORDER BY VNo"_s);
        for (const db::Rows::Row row : numbers) {
            const QString each = row.text(0);
            if (!findRecord(company, *kind, each)) {
                if (const std::optional<QueueRecord> document = documentRecord(company, *kind, each))
                    insertRecord(company, *document);
            }
        }
        return std::nullopt;
    }

    std::optional<int> id = findRecord(company, *kind, number);
    const std::optional<QueueRecord> document = documentRecord(company, *kind, number);
    if (!id) {
        if (!document)
            return std::nullopt;
        insertRecord(company, *document);
        id = findRecord(company, *kind, number);
        if (!id)
            return std::nullopt;
    }
    const std::optional<QueueRecord> stored = storedRecord(company, *id);
    if (!stored)
        return std::nullopt;
    if (irdAccepted(stored->postResponse)) {
        // The service holds this document as it was accepted; it is not sent again, and
        // it may neither change under the service's figures nor go: a deleted bill would
        // stand at the service with no return reported against it.
        if (!document || !sameReport(document->record, stored->record))
            throw IrdError(u"%1 %2 has been accepted by the IRD billing service and cannot be changed."_s.arg(
                kind->caption, number));
        return std::nullopt;
    }
    // Sent with no answer, the document may stand at the service as it was sent: it keeps
    // those figures until a sending settles what the service holds.
    if (irdUnanswered(stored->postResponse, stored->sentOn)
        && (!document || !sameReport(document->record, stored->record)))
        throw IrdError(
            u"%1 %2 was sent to the IRD billing service, which gave no answer: the service may hold it, "
            "so it cannot be changed until it is sent again. Send it with \"Post Pending\" in the "
            "IRD list first."_s.arg(kind->caption, number));
    // An edited document's record follows it, also while nothing can be sent.
    if (document && !sameReport(document->record, stored->record))
        rewriteRecord(company, *id, *document);
    // A deleted document is no longer a bill, and nothing goes without the log-in.
    if (!document || !credentials(company))
        return std::nullopt;
    return id;
}

void QueueIrdDocument(db::Connection &company, const QString &source, const QString &number,
                      const IrdService &service)
{
    if (const std::optional<int> id = RecordIrdDocument(company, source, number))
        SendIrdDocument(company, *id, true, service);
}

namespace {

// The program's lock space of the records being sent, keyed by their Id.
constexpr int kIrdSendingHolds = 1381258326;

} // namespace

IrdHold HoldIrdRecord(db::Connection &company, int id)
{
    return company.tryHoldKey(kIrdSendingHolds, u"IRD:"_s + QString::number(id));
}

IrdHolds HoldIrdRecords(db::Connection &company, const QList<int> &ids)
{
    IrdHolds holds;
    if (ids.isEmpty())
        return holds;
    company.lockRows(u"CompanyMaster"_s, u"1 = 1"_s);
    const bool sending = credentials(company).has_value();
    const auto refuse = [&holds](int id, IrdHolds::Why why) {
        holds.held.clear();
        holds.busy = id;
        holds.why = why;
        return std::move(holds);
    };
    for (const int id : ids) {
        IrdHold hold = sending ? HoldIrdRecord(company, id) : nullptr;
        if (sending && !hold)
            return refuse(id, IrdHolds::Why::Sending);
        // What a sending that ended meanwhile stored, read under the hold.
        if (const std::optional<QueueRecord> stored = storedRecord(company, id)) {
            if (irdAccepted(stored->postResponse))
                return refuse(id, IrdHolds::Why::Accepted);
            if (irdUnanswered(stored->postResponse, stored->sentOn))
                return refuse(id, IrdHolds::Why::Unanswered);
        }
        if (hold)
            holds.held.push_back(std::move(hold));
    }
    return holds;
}

QString postIrdSending(const IrdSending &sending)
{
    return PostJson(sending.url, sending.body, sending.timeout);
}

namespace {

// Refuses a post inside a transaction: a post may wait as long as the service likes, and
// must never hold a transaction's locks meanwhile.
void requireNoTransaction(db::Connection &company)
{
    if (company.inTransaction())
        throw IrdError(u"The IRD billing service is not reached from inside a database transaction. "
                       "Nothing was sent."_s);
}

} // namespace

std::optional<IrdSending> PrepareIrdSending(db::Connection &company, int id, bool realTime,
                                            const IrdService &service)
{
    requireNoTransaction(company);
    const std::optional<IrdCredentials> login = credentials(company);
    if (!login)
        return std::nullopt;
    // The reply as it stands now: another sending may have had it accepted since the
    // caller listed the record.
    std::optional<QueueRecord> stored = storedRecord(company, id);
    if (!stored || irdAccepted(stored->postResponse))
        return std::nullopt;
    if (stored->record.source.isEmpty()) {
        const QString source = !stored->record.invoiceNumber.isEmpty() ? IrdBill
            : !stored->record.creditNoteNumber.isEmpty()               ? IrdReturn
                                                                       : QString();
        if (!source.isEmpty()) {
            company.execute(u"UPDATE IRD SET Source = ? WHERE Id = ?"_s, { source, id });
            stored = storedRecord(company, id);
        }
    }
    const std::optional<Kind> kind = findKind(stored->record.source);
    if (!kind) {
        company.execute(u"UPDATE IRD SET isrealtime = ?, datetimeClient = ?, PostResponse = ? WHERE Id = ?"_s,
                        { realTime, service.clock().date(), u""_s, id });
        return std::nullopt;
    }
    const QString number = kind->isReturn ? stored->record.creditNoteNumber : stored->record.invoiceNumber;
    // A deleted document is no longer a bill: it is never sent.
    const std::optional<QueueRecord> document = documentRecord(company, *kind, number);
    if (!document)
        return std::nullopt;
    // Until the service accepts it, a record is sent with its document's saved figures.
    if (!sameReport(document->record, stored->record)) {
        rewriteRecord(company, id, *document);
        stored = storedRecord(company, id);
    }
    IrdSending sending;
    sending.id = id;
    sending.realTime = realTime;
    sending.url = serviceUrl(service, irdServicePath(kind->source));
    sending.sentAt = service.clock();
    sending.record = stored->record;
    sending.body = irdRequestBody(stored->record, *login, realTime, sending.sentAt);
    sending.timeout = service.timeout;
    return sending;
}

std::optional<QString> StoreIrdReply(db::Connection &company, const IrdSending &sending, const QString &reply)
{
    requireNoTransaction(company);
    db::Transaction unit(company, db::Transaction::Write);
    company.lockRows(u"IRD"_s, u"Id = ?"_s, { sending.id });
    const std::optional<QueueRecord> stored = storedRecord(company, sending.id);
    // The service holds an accepted document: no later reply (a refusal of a second post
    // as "already exists") undoes that.
    if (!stored || irdAccepted(stored->postResponse) || !sameReport(stored->record, sending.record))
        return std::nullopt;
    // A bill sent before with no answer, which the service now says it already has, was
    // taken by that sending: it is kept as accepted, so that it is neither sent again nor
    // renumbered, and reads so in the list and on every desk.
    const bool heldBefore = irdUnanswered(stored->postResponse, stored->sentOn);
    const bool taken
        = heldBefore && stored->record.source == IrdBill && irdReplyCode(reply) == IrdBillExistsCode;
    const QString kept = taken ? IrdAcceptedCode : reply;
    company.execute(u"UPDATE IRD SET isrealtime = ?, datetimeClient = ?, PostResponse = ? WHERE Id = ?"_s,
                    { sending.realTime, sending.sentAt.date(), kept, sending.id });
    unit.commit();
    return kept;
}

bool StoreIrdNoAnswer(db::Connection &company, const IrdSending &sending)
{
    requireNoTransaction(company);
    db::Transaction unit(company, db::Transaction::Write);
    company.lockRows(u"IRD"_s, u"Id = ?"_s, { sending.id });
    const std::optional<QueueRecord> stored = storedRecord(company, sending.id);
    // An acceptance stored meanwhile stands. Any other reply stored meanwhile is no surer of
    // what the service holds than this request, which it may have taken.
    if (!stored || irdAccepted(stored->postResponse))
        return false;
    company.execute(u"UPDATE IRD SET isrealtime = ?, datetimeClient = ?, PostResponse = NULL WHERE Id = ?"_s,
                    { sending.realTime, sending.sentAt.date(), sending.id });
    unit.commit();
    return true;
}

bool SendIrdDocument(db::Connection &company, int id, bool realTime, const IrdService &service,
                     const IrdPoster &post)
{
    requireNoTransaction(company);
    const IrdHold hold = HoldIrdRecord(company, id);
    if (!hold)
        return false;
    const std::optional<IrdSending> sending = PrepareIrdSending(company, id, realTime, service);
    if (!sending)
        return true;
    QString reply;
    try {
        reply = post ? post(*sending) : postIrdSending(*sending);
    } catch (const PostError &error) {
        if (error.mayHaveArrived())
            StoreIrdNoAnswer(company, *sending);
        throw;
    }
    StoreIrdReply(company, *sending, reply);
    return true;
}

} // namespace vantrel::sales
