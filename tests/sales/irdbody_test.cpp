/*
 * Pins down the text sent to the IRD service and the way its replies are put into words, without
 * any network or database. Two builders make a sample bill and a return derived from it; the body
 * tests change a few fields and compare the result as text. The status test runs a table of
 * replies through irdStatusText and irdAccepted and requires the two to agree.
 */
#include "sales/ird/irdbody.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::sales;
using namespace Qt::StringLiterals;

namespace {

// The text must be a number that Amount::parse accepts, since the result is taken without a check.
Amount amount(const char *text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

const IrdCredentials login { u"seller01"_s, u"secret"_s };
// A fixed time makes the last field of the body predictable; it is written to the second, without
// a zone.
const QDateTime sentAt(QDate(2026, 12, 11), QTime(10, 20, 30));

// A bill of one line of 1000 less a discount of 100, with VAT of 117, to a buyer without
// a PAN.
IrdRecord bill()
{
    IrdRecord r;
    r.source = IrdBill;
    r.sellerPan = u"600123456"_s;
    r.fiscalYear = u"2080.081"_s;
    r.buyerName = u"Ram Traders"_s;
    r.invoiceNumber = u"SB-0001"_s;
    r.invoiceDate = u"2080.09.05"_s;
    // The sums fit together: 1000 less 100 is 900 taxable, 13% of that is 117, and both make 1017.
    // Amounts not set here are written as "0".
    r.totalSales = amount("1017");
    r.taxableSalesVat = amount("900");
    r.vat = amount("117");
    return r;
}

IrdRecord creditNote()
{
    IrdRecord r = bill();
    r.source = IrdReturn;
    // On a return the bill's number moves to refInvoiceNumber, and the invoice's own number and
    // date are emptied.
    r.invoiceNumber.clear();
    r.invoiceDate.clear();
    r.refInvoiceNumber = u"SB-0001"_s;
    r.creditNoteNumber = u"SR-0001"_s;
    r.creditNoteDate = u"2080.09.07"_s;
    r.reasonForReturn = u"Damaged"_s;
    return r;
}

TEST(IrdBody, BillIsWrittenByteForByte)
{
    // The whole text is compared, so the order of the fields and the spaces after some commas
    // count as well.
    EXPECT_EQ(irdRequestBody(bill(), login, true, sentAt),
              u"{\"username\":\"seller01\",\"password\":\"secret\",\"seller_pan\":\"600123456\","
              "\"buyer_pan\":\"\",\"buyer_name\":\"Ram Traders\", \"fiscal_year\":\"2080.081\","
              "\"invoice_number\":\"SB-0001\",\"invoice_date\":\"2080.09.05\",\"total_sales\":\"1017\","
              "\"taxable_sales_vat\":\"900\",\"vat\":\"117\",\"excisable_amount\":\"0\",\"excise\":\"0\", "
              "\"taxable_sales_hst\":\"0\", \"hst\":\"0\", \"amount_for_esf\":\"0\", \"esf\":\"0\", "
              "\"export_sales\":\"0\",\"tax_exempted_sales\":\"0\",\"isrealtime\":true,"
              "\"datetimeclient\":\"2026-12-11T10:20:30\"}"_s);
    EXPECT_EQ(irdServicePath(IrdBill), u"/api/bill"_s);
}

TEST(IrdBody, ReturnIsWrittenByteForByteWithAnEmptyBuyerPanAsNull)
{
    IrdRecord r = creditNote();
    // 900 taxable, 117 VAT and 50 exempt make 1067.
    r.totalSales = amount("1067");
    r.taxExemptedSales = amount("50");
    // The null for the buyer's PAN stands without quotes, and the return's own four fields take
    // the place of the invoice number and date.
    EXPECT_EQ(
        irdRequestBody(r, login, false, sentAt),
        u"{\"username\":\"seller01\",\"password\":\"secret\",\"seller_pan\":\"600123456\","
        "\"buyer_pan\":null,\"buyer_name\":\"Ram Traders\", \"fiscal_year\":\"2080.081\","
        "\"ref_invoice_number\":\"SB-0001\",\"credit_note_number\":\"SR-0001\","
        "\"credit_note_date\":\"2080.09.07\", \"reason_for_return\":\"Damaged\",\"total_sales\":\"1067\","
        "\"taxable_sales_vat\":\"900\",\"vat\":\"117\",\"excisable_amount\":\"0\",\"excise\":\"0\", "
        "\"taxable_sales_hst\":\"0\", \"hst\":\"0\", \"amount_for_esf\":\"0\", \"esf\":\"0\", "
        "\"export_sales\":\"0\",\"tax_exempted_sales\":\"50\",\"isrealtime\":false,"
        "\"datetimeclient\":\"2026-12-11T10:20:30\"}"_s);
    EXPECT_EQ(irdServicePath(IrdReturn), u"/api/billreturn"_s);

    // A buyer with a PAN keeps it on a return, and a bill keeps an empty one as "".
    r.buyerPan = u"301234567"_s;
    EXPECT_TRUE(irdRequestBody(r, login, false, sentAt).contains(u"\"buyer_pan\":\"301234567\","_s));
}

TEST(IrdBody, TextsAreEscapedAndEverythingElseStaysAsItIs)
{
    IrdRecord r = bill();
    r.buyerName = u"Ram \"Big\" Traders\\Pokhara"_s;
    r.reasonForReturn = u"ignored on a bill"_s;
    // Amounts are written without padding: 117.5 stays "117.5" and does not become "117.50".
    r.vat = amount("117.5");
    r.totalSales = amount("-0.25");
    const QString body = irdRequestBody(r, { u"a\tb"_s, u"p\"w\n\x01"_s }, true, sentAt);
    EXPECT_TRUE(body.contains(u"\"buyer_name\":\"Ram \\\"Big\\\" Traders\\\\Pokhara\", "_s))
        << body.toStdString();
    EXPECT_TRUE(body.contains(u"\"username\":\"a\\tb\",\"password\":\"p\\\"w\\n\\u0001\","_s))
        << body.toStdString();
    EXPECT_TRUE(body.contains(u"\"vat\":\"117.5\","_s));
    EXPECT_TRUE(body.contains(u"\"total_sales\":\"-0.25\","_s));
    EXPECT_FALSE(body.contains(u"ignored"_s));

    // Letters outside ASCII and the slash pass through unchanged, and a null string still gives a
    // pair of quotes.
    EXPECT_EQ(jsonString(u"नेपाल / Traders"_s), u"\"नेपाल / Traders\""_s);
    EXPECT_EQ(jsonString({}), u"\"\""_s);
}

TEST(IrdBody, AnotherSourceHasNoBodyAndNoPath)
{
    IrdRecord r = bill();
    r.source = u"SE"_s;
    EXPECT_TRUE(irdRequestBody(r, login, true, sentAt).isEmpty());
    EXPECT_TRUE(irdServicePath(u"SE"_s).isEmpty());
}

TEST(IrdStatus, RepliesInWords)
{
    // A null reply means not sent yet. It differs from an empty reply, which was received and
    // reads "Fail : ".
    const QVariant never(QMetaType::fromType<QString>());
    struct Case
    {
        QVariant reply;
        QString source;
        QString status;
    };
    // A code counts bare, in quotes, with a line end, or as "message" in an object, be it text or
    // number. It must match as a whole: "2000" is not 200. The meaning of 101 depends on the
    // source, and a reply without a known code is shown in full, braces included.
    const Case cases[] = {
        { never, IrdBill, u"Pending"_s },
        { u"200"_s, IrdBill, u"Post"_s },
        { u"200\r\n"_s, IrdReturn, u"Post"_s },
        { u"\"200\""_s, IrdBill, u"Post"_s },
        { u"{\"message\":\"200\"}"_s, IrdBill, u"Post"_s },
        { u"100"_s, IrdBill, u"Fail : 100 API credentials do not match"_s },
        { u"101"_s, IrdBill, u"Fail : 101 bill already exists"_s },
        { u"101"_s, IrdReturn, u"Fail : 101 bill does not exists"_s },
        { u"101"_s, QString(), u"Fail : 101 unknown Source"_s },
        { u"102"_s, IrdBill,
          u"Fail : 102 exception while saving bill details , Please check model fields and values"_s },
        { u"103"_s, IrdBill,
          u"Fail : 103 Unknown exceptions, Please check API URL and model fields and values"_s },
        { u"{\"message\":\"104\"}"_s, IrdBill, u"Fail : 104 model invalid"_s },
        { u"{ \"message\": 104 }"_s, IrdBill, u"Fail : 104 model invalid"_s },
        { u"105"_s, IrdReturn, u"Fail : 105 Bill does not exists (for Sales Return)"_s },
        { u"Service unavailable"_s, IrdBill, u"Fail : Service unavailable"_s },
        { u"{\"message\":\"Token expired\"}"_s, IrdBill, u"Fail : {\"message\":\"Token expired\"}"_s },
        { u"2000"_s, IrdBill, u"Fail : 2000"_s },
        { u""_s, IrdBill, u"Fail : "_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toString().toStdString());
        EXPECT_EQ(irdStatusText(c.reply, c.source), c.status);
        // irdAccepted sees the reply alone, so acceptance cannot depend on whether the record is a
        // bill or a return.
        EXPECT_EQ(irdAccepted(c.reply), c.status == u"Post"_s);
    }
}

} // namespace
