/*
 * Serves entry forms with three look-ups in the company database: whether a ledger's voucher line
 * needs its adjustments entered, whether a document has been taken up by a later one, and which
 * currency a party uses. Names and voucher numbers go through masters::typedName and are bound as
 * parameters, while table and column names come from literals here. Nothing is remembered between
 * calls; the adjustment set and the rate belong to the caller.
 */
#include "core/entryroutines.h"

#include "core/masternames.h"
#include "core/pick/picklist.h"
#include "core/session.h"

using namespace Qt::StringLiterals;

namespace vantrel {

VoucherAdjustmentDialog::~VoucherAdjustmentDialog() = default;

namespace {

QString ledgerColumn(bool byShortName)
{
    return byShortName ? u"GLShortName"_s : u"GLDesc"_s;
}

// The line number as a number, as the adjustment rows keep it: its leading figures read
// as a number ("3" stays "3", " 3" and "03" become "3", "" becomes "0").
QString lineNumber(const QString &text)
{
    // Reading stops at the first character that is neither a figure nor a point: "12a" gives "12",
    // "2.50" gives "2.5", and "-3" gives "0" because the sign ends the run at once.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && (trimmed.at(end).isDigit() || trimmed.at(end) == u'.'))
        ++end;
    return QString::number(trimmed.left(end).toDouble());
}

} // namespace

bool OpenVoucherAdjustment(db::Connection &company, VoucherAdjustmentDialog &dialog,
                           const QString &ledgerName, const QString &side, const QString &vno,
                           const QString &source, const QString &lineNo, Amount amount,
                           AdjustmentSet &adjustments, Amount &rate)
{
    const db::Rows ledger
        = company.select(u"SELECT GLCode FROM GeneralLedger WHERE "_s + ledgerColumn(session().LedgerStName)
                             + u" = ? AND DocumentAdj = '1'"_s,
                         { masters::typedName(ledgerName) });
    // No row means the name is unknown or the ledger does not have DocumentAdj set; the caller may
    // go on, with no dialog run and `rate` left as it was.
    if (ledger.isEmpty())
        return true;
    // This changes the caller's own rate: an amount of 500 with rate 0 reaches the dialog as 500 *
    // 1 = 500 instead of 0.
    if (rate.isZero())
        rate = Amount::fromInt(1);
    AdjustmentRequest request;
    request.RsAdj = &adjustments;
    request.GlDesc = ledgerName;
    request.Source = source;
    request.Vno = vno;
    request.VSno = lineNumber(lineNo);
    request.Amt = amount * rate;
    request.AmtType = side;
    return dialog.run(request);
}

namespace {

// The later documents that take up each kind, in the order they are looked at.
struct Taker
{
    const char *kind;
    const char *table;
    const char *column;
    const char *message;
};

// A Sales Order found in both a challan and an invoice reports the challan, whose row comes first.
// A kind without a row here is never looked up.
const Taker takers[] = {
    { "Sales Order", "SalesChallanDetails", "OrderNo",
      "Selected Sales Order had been taged in Sales Challan, it cannot change." },
    { "Sales Order", "SalesInvoiceDetails", "OrderNo",
      "Selected Sales Order had been taged in Sales Invoice, it cannot change." },
    { "Purchase Order", "PurchaseChallanDetails", "OrderNo",
      "Selected Purchase Order had been taged in Purchase Challan, it cannot change." },
    { "Purchase Order", "PurchaseInvoiceDetails", "OrderNo",
      "Selected Purchase Order had been taged in Purchase Invoice, it cannot change." },
    { "Sales Challan", "SalesInvoiceDetails", "ChallanNo",
      "Selected Sales Challan had been taged in Sales Invoice, it cannot change." },
    { "Purchase Challan", "PurchaseInvoiceDetails", "ChallanNo",
      "Selected Purchase Challan had been taged in Purchase Invoice, it cannot change." },
};

} // namespace

DocumentTag IsDocumentTagged(db::Connection &company, const QString &vno, const QString &kind)
{
    for (const Taker &taker : takers) {
        if (kind != QLatin1String(taker.kind))
            continue;
        const QString sql = u"SELECT 1 FROM "_s + QLatin1String(taker.table) + u" WHERE "_s
            + QLatin1String(taker.column) + u" = ? LIMIT 1"_s;
        if (!company.select(sql, { masters::typedName(vno) }).isEmpty())
            return { true, QLatin1String(taker.message) };
    }
    return {};
}

QString partyCurrency(db::Connection &company, const QString &partyName, bool byShortName)
{
    // The inner join gives no row for an unknown name, nor for a ledger whose GlCurrCode matches
    // no Currency; both come back as an empty string.
    const db::Rows rows
        = company.select(u"SELECT Currency.CurrCode FROM GeneralLedger JOIN Currency "
                         u"ON GeneralLedger.GlCurrCode = Currency.CurrCode WHERE GeneralLedger."_s
                             + ledgerColumn(byShortName) + u" = ?"_s,
                         { masters::typedName(partyName) });
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

} // namespace vantrel
