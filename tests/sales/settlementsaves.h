#pragma once

#include "core/entry/recordstamps.h"
#include "core/session/session.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
#include "vouchers/entry/voucherentry.h"

// The saves of the documents that settle bills, as their forms make them, for the tests of
// what stands settled after them.
namespace vantrel::test {

// The dialog of the trading saves as a script: it settles what the test chose, whatever the
// bill's due is by then.
class ChosenSettlement : public VoucherAdjustmentDialog
{
public:
    bool run(const AdjustmentRequest &request) override
    {
        *request.RsAdj = chosen;
        return true;
    }
    AdjustmentSet chosen;
};

// A document `vno` to `party`, dated 6 August 2024: `qty` of Product One at 100 in G1.
inline trading::TradingDocument productOneDocument(const QString &vno, const QString &party, int qty)
{
    trading::TradingDocument doc;
    doc.header.number = vno;
    doc.header.date = QDate(2024, 8, 6);
    doc.header.party = party;
    trading::TradingLine line;
    line.product = QStringLiteral("Product One");
    line.godown = QStringLiteral("G1");
    line.qty = Quantity::fromInt(qty);
    line.rate = Amount::fromInt(100);
    line.basicAmt = Amount::fromInt(qty * 100);
    doc.lines << line;
    return doc;
}

// `doc` saved as `kind` by its own save in `mode`, every question answered Yes and the
// settlement dialog choosing `settles`; an edit or a delete goes over the document as
// stored now, as its form loaded it.
inline trading::SaveResult saveTradingAs(db::Connection &company, db::Connection &local, const QString &source,
                                         trading::TradingDocument doc, RecordMode mode,
                                         const AdjustmentSet &settles = {})
{
    const trading::TradingKind &kind = trading::tradingKind(source);
    ChosenSettlement dialog;
    dialog.chosen = settles;
    trading::SaveSeams seams;
    seams.ask = [](const QString &) { return true; };
    seams.adjustment = &dialog;
    seams.local = &local;
    if (mode != RecordMode::New)
        doc.stamp = stamps::readStamp(company, trading::storedTradingDocument(kind, doc.header.number));
    const trading::SaveMode as = mode == RecordMode::New ? trading::SaveMode::New
        : mode == RecordMode::Edit                      ? trading::SaveMode::Edit
                                                        : trading::SaveMode::Delete;
    return trading::saveTradingDocument(company, kind, doc, as, entrySettings(session()), seams);
}

// `v` saved as `kind`'s voucher `vno` dated `date` in `mode`; an edit or a delete goes over
// the voucher as stored now, as its form loaded it.
inline SaveOutcome saveVoucherAs(db::Connection &company, db::Connection &local, const vouchers::VoucherKind &kind,
                                 vouchers::Voucher v, const QString &vno, RecordMode mode, const QString &date)
{
    v.vno = vno;
    v.date = date;
    if (mode != RecordMode::New)
        v.stamp = stamps::readStamp(company, vouchers::storedVoucher(kind, vno));
    return vouchers::saveVoucher(company, local, kind, v, mode, entrySettings(session()));
}

} // namespace vantrel::test
