/*
 * Turns one queue record into the JSON text posted to the billing service, and a stored reply into
 * the words shown for it. The request body is built by feeding pairs to BodyWriter in a fixed
 * order, texts passing through jsonString on the way. The path and the body each come back empty
 * for a source that is neither a bill nor a return, so a caller has to rule such a source out
 * before posting. Nothing is kept between calls.
 */
#include "sales/ird/irdbody.h"

using namespace Qt::StringLiterals;

namespace vantrel::sales {

namespace {

// Writes the body pair by pair: each pair is followed by the separator the service's
// format puts after it.
class BodyWriter
{
public:
    // Only the value is escaped. The key and the separator go out as written, so a key must need
    // no escaping.
    void text(const char *key, const QString &value, const char *after = ",")
    {
        raw(key, jsonString(value), after);
    }
    // Quoted without jsonString, since plain decimal text holds nothing to escape: 117.5 goes out
    // as "117.5", quotes included.
    void amount(const char *key, const Amount &value, const char *after = ",")
    {
        raw(key, u'"' + value.toPlainString() + u'"', after);
    }
    // The value must already be valid JSON, such as null, true or a quoted string; it is not
    // checked here.
    void raw(const char *key, const QString &value, const char *after)
    {
        m_body += u'"' + QLatin1String(key) + u"\":"_s + value + QLatin1String(after);
    }
    // Adds only the braces, so the last pair must have been written with an empty separator or a
    // comma would stand before the closing one.
    QString finish() { return u'{' + m_body + u'}'; }

private:
    QString m_body;
};

} // namespace

QString irdServicePath(const QString &source)
{
    // The path starts with a slash because serviceUrl strips trailing slashes from the address it
    // is joined to.
    if (source == IrdBill)
        return u"/api/bill"_s;
    if (source == IrdReturn)
        return u"/api/billreturn"_s;
    return {};
}

QString jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += u"\\\""_s;
            break;
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\b':
            out += u"\\b"_s;
            break;
        case u'\f':
            out += u"\\f"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        default:
            if (c.unicode() < 0x20)
                out += u"\\u%1"_s.arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString irdRequestBody(const IrdRecord &record, const IrdCredentials &credentials, bool realTime,
                       const QDateTime &clientTime)
{
    const bool bill = record.source == IrdBill;
    // From here on, not a bill means a return. The match is exact; irdRecordFromRow trims the
    // stored code beforehand.
    if (!bill && record.source != IrdReturn)
        return {};
    BodyWriter body;
    body.text("username", credentials.userName);
    body.text("password", credentials.password);
    body.text("seller_pan", record.sellerPan);
    // The return path refuses an empty PAN but takes null for a buyer without one.
    if (!bill && record.buyerPan.isEmpty())
        body.raw("buyer_pan", u"null"_s, ",");
    else
        body.text("buyer_pan", record.buyerPan);
    body.text("buyer_name", record.buyerName, ", ");
    body.text("fiscal_year", record.fiscalYear);
    if (bill) {
        body.text("invoice_number", record.invoiceNumber);
        body.text("invoice_date", record.invoiceDate);
    } else {
        body.text("ref_invoice_number", record.refInvoiceNumber);
        body.text("credit_note_number", record.creditNoteNumber);
        body.text("credit_note_date", record.creditNoteDate, ", ");
        body.text("reason_for_return", record.reasonForReturn);
    }
    body.amount("total_sales", record.totalSales);
    body.amount("taxable_sales_vat", record.taxableSalesVat);
    body.amount("vat", record.vat);
    body.amount("excisable_amount", record.excisableAmount);
    body.amount("excise", record.excise, ", ");
    body.amount("taxable_sales_hst", record.taxableSalesHst, ", ");
    body.amount("hst", record.hst, ", ");
    body.amount("amount_for_esf", record.amountForEsf, ", ");
    body.amount("esf", record.esf, ", ");
    body.amount("export_sales", record.exportSales);
    body.amount("tax_exempted_sales", record.taxExemptedSales);
    body.raw("isrealtime", realTime ? u"true"_s : u"false"_s, ",");
    // The text carries no time zone, and the empty separator ends the list of pairs.
    body.raw("datetimeclient", jsonString(clientTime.toString(u"yyyy-MM-ddTHH:mm:ss"_s)), "");
    return body.finish();
}

QString irdStatusText(const QVariant &postResponse, const QString &source)
{
    if (postResponse.isNull())
        return u"Pending"_s;
    const QString reply = postResponse.toString();
    const QString code = irdReplyCode(reply);
    if (code == u"200")
        return u"Post"_s;
    if (code == u"100")
        return u"Fail : 100 API credentials do not match"_s;
    // StoreIrdReply keeps the accepted code instead of a 101 for a bill whose earlier sending went
    // unanswered, so such a bill does not reach this branch.
    if (code == u"101") {
        if (source == IrdBill)
            return u"Fail : 101 bill already exists"_s;
        if (source == IrdReturn)
            return u"Fail : 101 bill does not exists"_s;
        return u"Fail : 101 unknown Source"_s;
    }
    if (code == u"102")
        return u"Fail : 102 exception while saving bill details , Please check model fields and values"_s;
    if (code == u"103")
        return u"Fail : 103 Unknown exceptions, Please check API URL and model fields and values"_s;
    if (code == u"104")
        return u"Fail : 104 model invalid"_s;
    if (code == u"105")
        return u"Fail : 105 Bill does not exists (for Sales Return)"_s;
    return u"Fail : "_s + reply;
}

} // namespace vantrel::sales
