#include "core/calendar/dates.h"
#include "core/catalogue/masternames.h"
#include "core/entry/checks.h"
#include "core/entry/entryroutines.h"
#include "core/entry/recordstamps.h"
#include "core/entry/typednames.h"
#include "core/net/postjson.h"
#include "core/numbering/numbering.h"
#include "core/pick/batches.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
#include "vouchers/posting/posting.h"

using namespace Qt::StringLiterals;

namespace vantrel::trading {

namespace {

QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant v(Amount a)
{
    return a.toVariant();
}

QVariant v(Quantity q)
{
    return q.toVariant();
}

QVariant dateOrNull(const QDate &day)
{
    return day.isValid() ? QVariant(day) : QVariant();
}

QVariant mitiOrNull(const QDate &day, const MitiOf &miti)
{
    return day.isValid() ? QVariant(miti ? miti(day) : QString()) : QVariant();
}

// The first number of a box that may hold several joined by ",".
QString firstNumber(const QString &numbers)
{
    return numbers.section(u',', 0, 0).trimmed();
}

QVariant lineNumberOrNull(const QString &reference, const QString &sno)
{
    if (reference.trimmed().isEmpty())
        return {};
    bool ok = false;
    const int n = sno.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

ResolvedCodes resolveCodes(db::Connection &company, const TradingKind &kind, const TradingDocument &doc,
                           const MitiOf &miti, const ShownNames &names)
{
    const TradingHeader &h = doc.header;
    TypedNames typed(company, names);
    ResolvedCodes codes;
    codes.glCode = typed.code(NamedMaster::Ledger, h.party, TypedIn::box(SaveFocus::Party));
    codes.slCode = typed.codeOrNull(NamedMaster::SubLedger, h.subLedger);
    codes.agentCode = typed.codeOrNull(NamedMaster::Agent, h.agent);
    codes.currCode = typed.codeOrNull(NamedMaster::Currency, h.currency);
    codes.classCodes = typed.classCodes(h.classText);
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const TradingLine &line = doc.lines.at(i);
        const TypedIn on = TypedIn::lineOf(int(i) + 1, line.product);
        codes.productCodes
            << QVariant(line.isLine() ? typed.code(NamedMaster::Product, line.product, on) : QString());
        codes.godownCodes
            << (line.isLine() ? typed.codeOrNull(NamedMaster::Godown, line.godown, on) : QVariant());
    }
    if (kind.hasHeaderRefs()) {
        const auto dated = [&](const TradingKind &source, const QString &numbers, QVariant &date, QVariant &mitiText) {
            const QString first = firstNumber(numbers);
            if (first.isEmpty())
                return;
            const db::Rows rows = company.select(u"SELECT VDate, VMiti FROM "_s + source.master() + u" WHERE VNo = ?"_s,
                                                 { first });
            if (rows.isEmpty())
                return;
            date = rows.first().date(0);
            mitiText = rows.first().isNull(1) ? QVariant(miti ? miti(rows.first().date(0)) : QString())
                                              : QVariant(rows.first().text(1));
        };
        dated(orderKindOf(kind), h.orderNo, codes.orderDate, codes.orderMiti);
        dated(challanKindOf(kind), h.challanNo, codes.challanDate, codes.challanMiti);
    }
    return codes;
}

RecordMode recordModeOf(SaveMode mode)
{
    switch (mode) {
    case SaveMode::Edit:
        return RecordMode::Edit;
    case SaveMode::Delete:
        return RecordMode::Delete;
    default:
        return RecordMode::New;
    }
}

class AcceptingDialog : public VoucherAdjustmentDialog
{
public:
    bool run(const AdjustmentRequest &) override { return true; }
};

QString rangeMessage(const MitiOf &miti, const DateSettings &dates)
{
    // Without the day table the limits are written in AD; the Miti is looked up only where shown.
    const bool ad = dates.adDates || !miti;
    const auto limit = [&](const QDate &d) { return ShownDate(d, ad ? QString() : miti(d), ad); };
    return u"Date Must Be Between "_s + limit(dates.activeFrom) + u" and "_s + limit(dates.activeTo);
}

bool outsideRange(const QDate &day, const DateSettings &dates)
{
    return !day.isValid() || day < dates.activeFrom || day > dates.activeTo;
}

// A save that ends with `outcome`, nothing following it.
SaveResult ended(const SaveOutcome &outcome)
{
    SaveResult r;
    static_cast<SaveOutcome &>(r) = outcome;
    return r;
}

SaveResult refused(const QString &message, SaveFocus focus)
{
    return ended(SaveOutcome::refused(message, focus));
}

SaveResult failed(const QString &text)
{
    return ended(SaveOutcome::failed(text));
}

SaveResult declined()
{
    return ended(SaveOutcome::declined());
}

// The document being changed, under the number the books hold it by: the key a load gave
// its number, or the save found for it, blanks after it and letter case kept. Its own
// stored rows are left out of the checks that count stored documents.
std::optional<EditedDocument> editedDocument(const TradingKind &kind, const TradingDocument &doc, SaveMode mode)
{
    if (mode != SaveMode::Edit)
        return std::nullopt;
    return EditedDocument { QString(kind.source), doc.header.number };
}

// What the kind asks of its lines at the save; an edited document's own stored rows
// leave its stock.
LineRules lineRulesOf(const TradingKind &kind, const TradingDocument &doc, SaveMode mode,
                      const ShownNames &names)
{
    LineRules rules;
    rules.batches = kind.batch != BatchDirection::None;
    rules.stockCheck = kind.stockCheck;
    rules.productsByShortName = names.productsByShortName;
    rules.editing = editedDocument(kind, doc, mode);
    return rules;
}

// The lines that move stock by their own rows: a line taken over from a challan moved its
// stock with the challan and is left alone.
QList<EnteredLine> stockLines(const TradingDocument &doc)
{
    QList<EnteredLine> lines;
    for (int r = 1; r <= doc.rowCount(); ++r) {
        const TradingLine &line = doc.line(r);
        if (line.isLine() && line.challanNo.trimmed().isEmpty())
            lines << EnteredLine { r, line.product, line.qty, line.batchNo, line.fromOtherDocument };
    }
    return lines;
}

// The rules a typed line meets at entry, for the lines that did not meet them. Gives the
// save's result when the save ends here (refused, or No to the stock question).
std::optional<SaveResult> applyLineRules(db::Connection &company, const TradingKind &kind,
                                         TradingDocument &doc, SaveMode mode, const ShownNames &names,
                                         const SaveSeams &seams)
{
    LineRules rules = lineRulesOf(kind, doc, mode, names);
    if (!rules.batches && !rules.stockCheck)
        return std::nullopt;
    if (seams.batch) {
        rules.batch = [&](int row) {
            seams.batch(row, doc.line(row));
            return doc.line(row).batchNo;
        };
    }
    const QList<EnteredLine> lines = stockLines(doc);
    const CheckAnswer answer = CheckEnteredLines(company, lines, rules);
    if (answer.action == CheckAnswer::Action::Stop)
        return refused(answer.message, SaveFocus::Grid);
    if (answer.action == CheckAnswer::Action::Ask && !(seams.ask && seams.ask(answer.message)))
        return declined();
    return std::nullopt;
}

} // namespace

namespace {

void addRowValue(TableRow &row, const QString &column, const QVariant &value)
{
    row.columns << column;
    row.values << value;
}

// The master's row.
TableRow documentMasterRow(const TradingKind &kind, const TradingDocument &doc, const QString &number,
                           const QDateTime &vtime, const ResolvedCodes &codes, const MitiOf &miti)
{
    const TradingHeader &h = doc.header;
    TableRow master { kind.master(), { u"VNo"_s, u"VDate"_s, u"VMiti"_s, u"VTime"_s }, {} };
    master.values << number << h.date << (miti ? miti(h.date) : QString()) << vtime;
    if (kind.hasOrderAcknowledgement()) {
        addRowValue(master, u"OANO"_s, h.aoNo);
        addRowValue(master, u"OADate"_s, dateOrNull(h.aoDate));
        addRowValue(master, u"OAMiti"_s, mitiOrNull(h.aoDate, miti));
    }
    addRowValue(master, u"GLCode"_s, codes.glCode);
    if (kind.hasDue()) {
        addRowValue(master, u"DueDay"_s, h.dueDay);
        addRowValue(master, u"DueDate"_s, dateOrNull(h.dueDate));
        addRowValue(master, u"DueMiti"_s, mitiOrNull(h.dueDate, miti));
    }
    if (kind.hasRefInvoice()) {
        addRowValue(master, u"RefInvNo"_s, h.refInvNo);
        addRowValue(master, u"RefInvDate"_s, dateOrNull(h.refInvDate));
        addRowValue(master, u"RefInvMiti"_s, mitiOrNull(h.refInvDate, miti));
    }
    addRowValue(master, u"PartyName"_s, doc.cash.name);
    addRowValue(master, u"ChqNo"_s, doc.cash.chqNo);
    addRowValue(master, u"ChqDate"_s, dateOrNull(doc.cash.chqDate));
    addRowValue(master, u"ChqMiti"_s, mitiOrNull(doc.cash.chqDate, miti));
    // An order keeps the cash party's VAT number only; the others fall back on the box.
    const QString vatNo = kind.role == Role::Order || !doc.cash.vatNo.isEmpty() ? doc.cash.vatNo : doc.other.vatNo;
    addRowValue(master, u"VatNo"_s, vatNo);
    addRowValue(master, u"SLCode"_s, codes.slCode);
    addRowValue(master, u"AgentCode"_s, codes.agentCode);
    addRowValue(master, u"CurrCode"_s, codes.currCode);
    addRowValue(master, u"CurrRate"_s, v(codes.currCode.isNull() ? Amount {} : h.currRate));
    for (int i = 0; i < 4; ++i)
        addRowValue(master, u"ClassCode%1"_s.arg(i + 1), codes.classCodes[std::size_t(i)]);
    addRowValue(master, u"Remarks"_s, h.remarks);
    addRowValue(master, u"UserCode"_s, 0);
    if (kind.hasHeaderRefs()) {
        // Several joined numbers do not fit the header: it keeps the first and its date;
        // the lines keep the exact references.
        const QString order = firstNumber(h.orderNo);
        const QString challan = firstNumber(h.challanNo);
        addRowValue(master, u"MOrderNo"_s, orNull(order));
        addRowValue(master, u"MOrderDate"_s, order.isEmpty() ? QVariant() : codes.orderDate);
        addRowValue(master, u"MOrderMiti"_s, order.isEmpty() ? QVariant() : codes.orderMiti);
        addRowValue(master, u"MChallanNo"_s, orNull(challan));
        addRowValue(master, u"MChallanDate"_s, challan.isEmpty() ? QVariant() : codes.challanDate);
        addRowValue(master, u"MChallanMiti"_s, challan.isEmpty() ? QVariant() : codes.challanMiti);
    }
    return master;
}

// The lines' rows, under their grid row.
void appendDocumentLineRows(QList<TableRow> &rows, const TradingKind &kind, const TradingDocument &doc,
                            const QString &number, const ResolvedCodes &codes, const QList<Amount> &localShares)
{
    const Amount rate = effectiveRate(doc.header.currRate);
    for (int r = 1; r <= doc.rowCount(); ++r) {
        const TradingLine &line = doc.line(r);
        if (!line.isLine())
            continue;
        const Amount share = r - 1 < localShares.size() ? localShares[r - 1] : Amount {};
        TableRow d { kind.details(),
                     { u"VNo"_s, u"SNo"_s, u"PCode"_s, u"GodownCode"_s, u"AltQty"_s, u"Qty"_s, u"CurrRate"_s,
                       u"LocalRate"_s, u"CurrAmt"_s, u"LocalAmt"_s, u"Narration"_s },
                     { number, r, codes.productCodes.value(r - 1), codes.godownCodes.value(r - 1), v(line.altQty),
                       v(line.qty), v(line.rate), v(line.rate * rate), v(line.basicAmt),
                       v(line.basicAmt * rate + share), line.narration } };
        if (kind.hasOrderLineRefs()) {
            addRowValue(d, u"OrderNo"_s, orNull(line.orderNo.trimmed()));
            addRowValue(d, u"OrderSNo"_s, lineNumberOrNull(line.orderNo, line.orderSNo));
        }
        if (kind.hasChallanLineRefs()) {
            addRowValue(d, u"ChallanNo"_s, orNull(line.challanNo.trimmed()));
            addRowValue(d, u"ChallanSNo"_s, lineNumberOrNull(line.challanNo, line.challanSNo));
        }
        if (kind.hasBatch()) {
            addRowValue(d, u"BatchNo"_s, line.batchNo);
            addRowValue(d, u"ExpDate"_s, line.expDate);
            addRowValue(d, u"MfgDate"_s, line.mfgDate);
            for (int i = 0; i < 4; ++i)
                addRowValue(d, u"Fld%1"_s.arg(i + 1), pick::storedBatchField(line.udf[std::size_t(i)]));
            addRowValue(d, u"Fld5"_s, pick::storedBatchField(QString()));
        }
        rows << d;
    }
}

// The other details' row.
TableRow documentOtherDetailsRow(const TradingKind &kind, const TradingDocument &doc, const QString &number,
                                 int decimals)
{
    const OtherDetails &o = doc.other;
    TableRow other { kind.otherDetails(),
                     { u"VNo"_s, u"Country"_s, u"City"_s, u"Address"_s, u"Phone"_s, u"Mobile"_s,
                       u"ContactPerson"_s, u"PPNo"_s, u"PPDate"_s },
                     { number, o.country, o.city, o.address, o.phone, o.mobile, o.contactPerson, o.ppNo, o.ppDate } };
    if (kind.localShare)
        addRowValue(other, u"LocalInvAmt"_s, v(localAmount(doc, decimals)));
    addRowValue(other, u"Vat"_s, o.vatNo);
    addRowValue(other, u"Transport"_s, o.transport);
    addRowValue(other, u"Vehicle"_s, o.vehicleNo);
    addRowValue(other, u"CNNO"_s, o.cnNo);
    addRowValue(other, u"CNDate"_s, o.cnDate);
    if (kind.hasCustomsValue()) {
        addRowValue(other, u"PPValue"_s, v(doc.ppValue));
        addRowValue(other, u"PPTax"_s, v(doc.ppTax));
    }
    return other;
}

// The terms as entered: the lines' under their row, the bill's under 0; terms of a
// row without a product are no line's and are not kept. Then each bill term's share of
// each line, where the kind writes them.
void appendDocumentTermRows(QList<TableRow> &rows, const TradingKind &kind, const TradingDocument &doc,
                            const QString &number, int decimals)
{
    const Amount rate = effectiveRate(doc.header.currRate);
    const QStringList termColumns { u"VNo"_s,       QString(kind.termCode), u"SNo"_s,     QString(kind.termSign),
                                    u"TrmType"_s,   u"CurrRate"_s,          u"LocalRate"_s, u"CurrAmt"_s,
                                    u"LocalAmt"_s };
    const auto sign = [](const terms::TermRow &t) { return t.Sign.isEmpty() ? u"+"_s : t.Sign.left(1); };
    for (int sno : doc.terms.lines()) {
        if (sno != 0 && (sno > doc.rowCount() || !doc.line(sno).isLine()))
            continue;
        for (const terms::TermRow &t : doc.terms.rows(sno))
            rows << TableRow { kind.terms(),
                               termColumns,
                               { number, t.TermCode, sno, sign(t), QVariant(), v(t.TermRate),
                                 v((t.TermRate * rate).rounded(decimals)), v(t.Amount),
                                 v((t.Amount * rate).rounded(decimals)) } };
    }
    if (kind.writesApportioned) {
        const QList<terms::TermRow> bill = doc.terms.rows(0);
        const QList<QList<Amount>> shares = apportionBillTerms(doc, decimals);
        for (int r = 1; r <= doc.rowCount(); ++r) {
            if (!doc.line(r).isLine())
                continue;
            for (qsizetype t = 0; t < bill.size(); ++t) {
                const terms::TermRow &term = bill[t];
                const Amount localRate = term.TermRate * rate;
                const Amount share = shares[t][r - 1];
                rows << TableRow { kind.terms(),
                                   termColumns,
                                   { number, term.TermCode, r, sign(term), u"PB"_s, v(term.TermRate),
                                     v(kind.apportionedRateFormatted ? localRate.rounded(decimals) : localRate),
                                     v(share), v((share * rate).rounded(decimals)) } };
            }
        }
    }
}

} // namespace

QList<TableRow> buildDocumentRows(const TradingKind &kind, const TradingDocument &doc, const QString &number,
                                  const QDateTime &vtime, const ResolvedCodes &codes,
                                  const QList<Amount> &localShares, const MitiOf &miti, int decimals)
{
    QList<TableRow> rows;
    rows << documentMasterRow(kind, doc, number, vtime, codes, miti);
    appendDocumentLineRows(rows, kind, doc, number, codes, localShares);
    rows << documentOtherDetailsRow(kind, doc, number, decimals);
    appendDocumentTermRows(rows, kind, doc, number, decimals);
    return rows;
}

CheckAnswer checkLineStock(db::Connection &company, const TradingKind &kind, const TradingDocument &doc,
                           int row, SaveMode mode, const ShownNames &names)
{
    if (!kind.stockCheck || row < 1 || row > doc.rowCount() || !doc.line(row).isLine())
        return {};
    const TradingLine &line = doc.line(row);
    return CheckStockAvailable(company, line.product, line.qty, line.batchNo, editedDocument(kind, doc, mode),
                               names.productsByShortName);
}

namespace {

// The checks of what was entered, before anything is read or written. Gives the save's
// result when the save ends here.
std::optional<SaveResult> refusedTradingEntry(const TradingKind &kind, const TradingDocument &doc, SaveMode mode,
                                              const QString &number, bool schemeTakesNumber,
                                              const DateSettings &dates, const MitiOf &miti)
{
    const bool deleting = mode == SaveMode::Delete;
    const TradingHeader &h = doc.header;
    if (h.party.trimmed().isEmpty())
        return refused(partyBlankMessage, SaveFocus::Party);
    if (doc.lines.isEmpty() || !doc.lines.first().isLine())
        return refused(kind.blankMessage(), SaveFocus::Grid);
    if (doc.incomplete && !deleting)
        return refused(u"The document could not be read completely. Load it again before saving it."_s,
                       SaveFocus::Number);
    if (number.isEmpty() && !schemeTakesNumber)
        return refused(QString(kind.title) + u" Number Cannot Left Blank."_s, SaveFocus::Number);
    if (outsideRange(h.date, dates))
        return refused(rangeMessage(miti, dates), SaveFocus::Date);
    if (kind.hasDue() && h.dueDate.isValid() && outsideRange(h.dueDate, dates))
        return refused(rangeMessage(miti, dates), SaveFocus::DueDate);
    if (kind.hasRefInvoice() && h.refInvDate.isValid() && outsideRange(h.refInvDate, dates))
        return refused(rangeMessage(miti, dates), SaveFocus::RefInvDate);
    if (kind.hasOrderAcknowledgement() && h.aoDate.isValid() && outsideRange(h.aoDate, dates))
        return refused(rangeMessage(miti, dates), SaveFocus::AODate);

    if (kind.hasRefInvoice() && !referencesFit(kind, h.refInvNo))
        return refused(referencesTooLongMessage(kind), SaveFocus::RefInvNo);
    return std::nullopt;
}

// The checks that read the company and the questions asked before anything is written.
// Gives the save's result when the save ends here; throws what the reads throw.
std::optional<SaveResult> refusedBeforeTradingWrite(db::Connection &company, const TradingKind &kind,
                                                    TradingDocument &doc, SaveMode mode, const QString &number,
                                                    const EntrySettings &settings, const SaveSeams &seams,
                                                    int decimals)
{
    const bool deleting = mode == SaveMode::Delete;
    const TradingHeader &h = doc.header;
    const QString source(kind.source);
    const auto ask = [&seams](const QString &question) { return seams.ask && seams.ask(question); };
    // Totals that no column keeps are refused before anything is asked or written.
    if (!deleting)
        requireFittingTotals(doc, decimals);
    // An order or challan taken up by a later document is neither changed nor deleted.
    if (!kind.tagKind.isEmpty() && mode != SaveMode::New) {
        const DocumentTag tag = IsDocumentTagged(company, number, QString(kind.tagKind));
        if (tag.tagged)
            return refused(tag.message, SaveFocus::Number);
    }
    if (const std::optional<Refusal> tie = refusedByReturnTies(company, kind, doc, mode, number, settings, false))
        return refused(tie->message, tie->focus);
    // A bill of the kinds queued for the tax authority is neither changed nor deleted
    // once the company holds its credentials: the toolbar closes Edit and Delete, and
    // the save holds to it whatever the toolbar read (a failed read fails the save).
    if (kind.irdQueue && mode != SaveMode::New && taxCredentialsKept(company))
        return refused(irdLockedMessage, SaveFocus::Number);
    // The party box's check may have passed before the party was locked, or have been
    // left by a way that runs no check: the save holds to the lock itself.
    if (kind.locksParties() && !deleting) {
        const std::optional<PartyParticulars> party
            = partyParticulars(company, h.party, settings.names.ledgersByShortName);
        if (party && party->billingLocked)
            return refused(partyLockedMessage, SaveFocus::Party);
    }
    if (!deleting) {
        if (const std::optional<SaveResult> ended
            = applyLineRules(company, kind, doc, mode, settings.names, seams))
            return *ended;
    }
    if (kind.creditCheck && !deleting) {
        std::optional<EditedDocument> editing;
        if (mode == SaveMode::Edit)
            editing = EditedDocument { source, number };
        const CheckAnswer answer = CheckCreditLimit(company, h.party, netAmount(doc), h.currRate, source,
                                                    editing, settings.names.ledgersByShortName);
        if (answer.action == CheckAnswer::Action::Stop)
            return refused(answer.message, SaveFocus::None);
        if (answer.action == CheckAnswer::Action::Ask && !ask(answer.message))
            return declined();
    }
    if (deleting && !ask(QString(deleteQuestion)))
        return declined();
    return std::nullopt;
}

// What an edited document keeps of its stored self: its time, and its party, which
// decides whether its settlements still belong to it.
struct StoredTradingDocument
{
    QDateTime vtime;
    QString party;
};

StoredTradingDocument readStoredTradingDocument(db::Connection &company, const TradingKind &kind, SaveMode mode,
                                                const QString &number)
{
    StoredTradingDocument stored;
    stored.vtime = QDateTime::currentDateTime();
    stored.vtime.setTime(QTime(stored.vtime.time().hour(), stored.vtime.time().minute()));
    if (mode == SaveMode::Edit) {
        const db::Rows rows
            = company.select(u"SELECT VTime, GLCode FROM "_s + kind.master() + u" WHERE VNo = ?"_s, { number });
        if (!rows.isEmpty()) {
            if (!rows.first().isNull(0))
                stored.vtime = rows.first().dateTime(0);
            stored.party = rows.first().text(1);
        }
    }
    return stored;
}

// What the rows of a kept document are made of besides the document: its codes, the
// lines' shares of the local currency difference and its settlements. Gives the save's
// result when the save ends here.
struct TradingRowsInput
{
    ResolvedCodes codes;
    QList<Amount> localShares;
    // As the adjustment dialog left them, with the stored ones an edit read before it.
    PartySettlements settlements;
};

std::optional<SaveResult> prepareTradingRows(db::Connection &company, const TradingKind &kind, TradingDocument &doc,
                                             SaveMode mode, const QString &number, const QString &storedParty,
                                             const EntrySettings &settings, SaveSeams &seams, int decimals,
                                             TradingRowsInput &input)
{
    const TradingHeader &h = doc.header;
    const QString source(kind.source);
    // A net amount typed over a line is what the line carries: its amount becomes the
    // typed net less the line's terms, so that what is stored and posted is what was shown.
    for (TradingLine &line : doc.lines)
        if (line.isLine() && line.typedNetAmt) {
            line.basicAmt = *line.typedNetAmt - line.termAmt;
            line.typedNetAmt.reset();
        }
    if (kind.localShare) {
        const auto shares = localDifferenceShares(doc, decimals);
        if (!shares)
            return refused(u"The local currency amount differs from the net amount, but the lines have no "
                           "amount to share the difference over."_s,
                           SaveFocus::Grid);
        input.localShares = *shares;
    }
    if (!kind.adjustSide.isEmpty()) {
        const QString party = input.codes.glCode.toString();
        const QString side(kind.adjustSide);
        // An edit begins from what the books hold. Moved to another party, the document takes
        // with it the pairs of a ledger settled bill by bill, for the save to refuse the move
        // in words; the pairs of a ledger settled automatically the posting makes again.
        std::optional<StoredSettler> stored;
        if (mode == SaveMode::Edit)
            stored = StoredSettler { source, number };
        PartySettlements offered = settlementsOffered(
            company, doc.settlements, party, side,
            [&] {
                PartySettlements read { party, {}, {}, {} };
                if (mode == SaveMode::Edit
                    && (storedParty == party
                        || !company
                                .select(u"SELECT 1 FROM GeneralLedger WHERE GLCode = ? AND DocumentAdj = '1'"_s,
                                        { storedParty })
                                .isEmpty())) {
                    read.chosen = readAdjustments(company, source, number, side);
                    read.read = read.chosen;
                }
                return read;
            },
            stored);
        AcceptingDialog accept;
        VoucherAdjustmentDialog &dialog = seams.adjustment ? *seams.adjustment : accept;
        Amount rate = h.currRate;
        if (!OpenVoucherAdjustment(company, dialog, h.party, side, number, source, u"0"_s, netAmount(doc),
                                   offered.chosen, rate, settings.names.ledgersByShortName))
            return declined();
        // What the dialog holds stays with the document until it is saved; the save is handed
        // the settlements kept out of the dialog with it.
        doc.settlements = offered;
        input.settlements = offered;
        input.settlements.chosen = offered.handed();
    }
    return std::nullopt;
}

// The write, in one transaction: the number taken from the scheme, the stored document
// replaced, the postings and the tax authority's record. Gives the save's result when the
// save ends before the commit; throws what the writes throw, the transaction rolled back.
std::optional<SaveResult> writeTradingDocument(db::Connection &company, const TradingKind &kind,
                                               const TradingDocument &doc, SaveMode mode, QString &number,
                                               bool schemeTakesNumber, const EntrySettings &settings,
                                               const QDateTime &vtime, TradingRowsInput &input,
                                               const MitiOf &miti, int decimals, std::optional<int> &irdRecord)
{
    const bool deleting = mode == SaveMode::Delete;
    const TradingHeader &h = doc.header;
    const QString source(kind.source);
    db::Transaction transaction(company, db::Transaction::Write);
    // The document is written over only while it is still the one this desk loaded.
    if (const auto stale = stamps::staleRefusal(company, storedTradingDocument(kind, number), doc.stamp,
                                                recordModeOf(mode), QString(kind.title) + u' ' + number))
        return refused(*stale, SaveFocus::None);
    // The names are looked up again under the unit of work, before anything rests on them:
    // a master renamed since the checks refuses the save.
    if (!deleting) {
        input.codes = resolveCodes(company, kind, doc, miti, settings.names);
        // No path books a foreign amount at the rate of 1 that a missing rate counts as.
        if (const auto words = missingRate(company, input.codes.currCode, h.currency, h.currRate))
            return refused(*words, SaveFocus::Rate);
    }
    // What stands settled against the stored document is read and weighed below: no other save
    // settles it meanwhile. Every kind that posts is a bill others may settle, whether or not it
    // settles bills itself.
    if (mode != SaveMode::New && kind.ledgerPosting)
        holdAsBill(company, source, number);
    // Another desk may have saved a return or changed an invoice since the checks.
    if (const std::optional<Refusal> tie = refusedByReturnTies(company, kind, doc, mode, number, settings, true))
        return refused(tie->message, tie->focus);
    // A stock limit that stops is held against the stock stored now, other desks' saves
    // since the lines were typed included.
    if (!deleting) {
        const CheckAnswer stock
            = CheckStockAtSave(company, stockLines(doc), lineRulesOf(kind, doc, mode, settings.names));
        if (stock.action == CheckAnswer::Action::Stop)
            return refused(stock.message, SaveFocus::Grid);
    }
    if (schemeTakesNumber) {
        const DocumentNumber taken
            = TakeDocumentNo(company, source, doc.schemeName, h.date, settings.dates.adDates);
        if (!taken.message.isEmpty())
            return refused(taken.message, SaveFocus::Number);
        if (!taken.boxEnabled && !taken.number.isEmpty())
            number = taken.number;
        if (number.isEmpty())
            return refused(QString(kind.title) + u" Number Cannot Left Blank."_s, SaveFocus::Number);
    }
    if (mode == SaveMode::New) {
        if (storedNumber(company, kind.master(), number))
            return refused(kind.duplicateMessage(), SaveFocus::Number);
    }
    // What other documents settled or took back while the dialog was open stays theirs.
    const AdjustmentSet settlements = input.settlements.read
        ? settlementsOverOthers(input.settlements.chosen, *input.settlements.read,
                                readAdjustments(company, source, number, QString(kind.adjustSide)))
              .merged
        : input.settlements.chosen;
    // A party moved away from what other documents settled against the document is refused.
    // A kind that settles nothing itself (the expiry/breakage returns) keeps what vouchers
    // settled against it as stored, whichever side: all of it stays on the party.
    if (mode == SaveMode::Edit && kind.ledgerPosting) {
        const bool settles = !kind.adjustSide.isEmpty();
        const SettledOn on { input.codes.glCode.toString(), QString(kind.adjustSide) };
        if (const auto away = settlementsMovedAway(
                company, source, number, QString(kind.title) + u' ' + number,
                settles ? settlements : readAdjustments(company, source, number),
                [&](const QString &) { return std::optional<SettledOn>(on); }, settings.names.ledgersByShortName,
                decimals))
            return refused(*away, SaveFocus::None);
    }
    if (mode != SaveMode::New) {
        if (!kind.adjustSide.isEmpty())
            deleteAdjustments(company, source, number);
        for (const QString &table : { kind.terms(), kind.otherDetails(), kind.details(), kind.master() })
            company.execute(u"DELETE FROM "_s + table + u" WHERE VNo = ?"_s, { number });
    }
    if (!deleting) {
        for (const TableRow &row : buildDocumentRows(kind, doc, number, vtime, input.codes, input.localShares, miti,
                                                     decimals)) {
            company.execute(u"INSERT INTO "_s + row.table + u" ("_s + row.columns.join(u", ") + u") VALUES ("_s
                                + QStringList(row.columns.size(), u"?"_s).join(u", ") + u")"_s,
                            row.values);
        }
        if (!kind.adjustSide.isEmpty()) {
            writeAdjustments(company, settlements, input.codes.glCode.toString(), QString(kind.adjustSide),
                             source, number, AdjustmentNumbering::ByPosition);
            // The dialog showed each bill's due as it opened; another save may have settled
            // the bill since. Nothing is written when it has: the document stays on the screen.
            if (const auto beyond = settledBeyondDue(company, source, number, decimals,
                                                     mode != SaveMode::New ? OwnNumber::Stored
                                                         : schemeTakesNumber ? OwnNumber::Taken
                                                                             : OwnNumber::Given))
                return refused(*beyond, SaveFocus::None);
        }
    }
    if (kind.ledgerPosting)
        posting::postAcTransaction(company, source, number, true);
    if (kind.stockPosting)
        posting::postStockTransaction(company, source, number);
    // The document as a bill: a net lowered below what receipts settled against it is refused.
    if (!deleting && kind.ledgerPosting) {
        if (const auto beyond = linesSettledBeyond(company, source, number, QString(kind.title) + u' ' + number,
                                                   settings.names.ledgersByShortName, decimals))
            return refused(*beyond, SaveFocus::None);
    }
    // The tax authority's record is written with the document; it is sent after the
    // commit, so that no post holds the company's locks or can undo the save.
    if (kind.irdQueue)
        irdRecord = sales::RecordIrdDocument(company, source, number);
    stamps::restamp(company, storedTradingDocument(kind, number), recordModeOf(mode));
    transaction.commit();
    return std::nullopt;
}

// After the commit: the print dialog and the cash tender are offered; a failure to
// find out leaves them out, the document being saved.
void offerAfterTradingSave(db::Connection &company, const TradingKind &kind, const TradingDocument &doc,
                           SaveMode mode, const EntrySettings &settings, SaveResult &result)
{
    const bool deleting = mode == SaveMode::Delete;
    const TradingHeader &h = doc.header;
    const QString source(kind.source);
    try {
        if (!deleting && !kind.printDesign.isEmpty()
            && company.scalar(u"SELECT COUNT(*) FROM DocDesignOnline WHERE Source = ?"_s, { QString(kind.printDesign) })
                    .toInt()
                > 0)
            result.printModule = source;
        if (tenderOffered(company, kind, mode, h.party, settings)) {
            result.tender = true;
            result.tenderAmount = netAmount(doc);
        }
    } catch (const db::Error &) {
        // The bill is saved: what cannot be read here only leaves the print dialog and the
        // tender unoffered, and the bill prints from the list.
    }
}

} // namespace

SaveResult saveTradingDocument(db::Connection &company, const TradingKind &kind, TradingDocument &doc,
                               SaveMode mode, const EntrySettings &settings, SaveSeams &seams)
{
    const bool deleting = mode == SaveMode::Delete;
    const TradingHeader &h = doc.header;
    QString number = h.number.trimmed();
    const MitiOf miti = [&seams](const QDate &day) {
        if (!seams.local)
            return QString();
        try {
            return DateToMiti(*seams.local, day);
        } catch (const db::Error &) {
            return QString();
        }
    };

    const bool schemeTakesNumber = mode == SaveMode::New && !doc.schemeName.isEmpty();
    const DateSettings &dates = settings.dates;
    if (const std::optional<SaveResult> ended
        = refusedTradingEntry(kind, doc, mode, number, schemeTakesNumber, dates, miti))
        return *ended;

    const int decimals = decimal::decimalsOfFormat(settings.formats.amount);
    std::optional<int> irdRecord;
    try {
        // Every name typed must find its master before the checks that rest on it speak.
        TradingRowsInput input;
        // The stored document is replaced or deleted under the number the books hold it by.
        // Every check after reads that key.
        if (mode != SaveMode::New) {
            number = storedNumber(company, kind.master(), number).value_or(number);
            doc.header.number = number;
        }
        if (!deleting) {
            input.codes = resolveCodes(company, kind, doc, miti, settings.names);
            // A currency without its rate is refused before anything is asked.
            if (const auto words
                = missingRate(company, input.codes.currCode, doc.header.currency, doc.header.currRate))
                return refused(*words, SaveFocus::Rate);
        }
        if (const std::optional<SaveResult> ended
            = refusedBeforeTradingWrite(company, kind, doc, mode, number, settings, seams, decimals))
            return *ended;

        const StoredTradingDocument stored = readStoredTradingDocument(company, kind, mode, number);
        if (!deleting) {
            if (const std::optional<SaveResult> ended = prepareTradingRows(
                    company, kind, doc, mode, number, stored.party, settings, seams, decimals, input))
                return *ended;
        }
        if (const std::optional<SaveResult> ended = writeTradingDocument(
                company, kind, doc, mode, number, schemeTakesNumber, settings, stored.vtime, input, miti, decimals,
                irdRecord))
            return *ended;
    } catch (const UnknownName &unknown) {
        return refused(unknown.refusal().message, unknown.refusal().focus);
    } catch (const db::Error &error) {
        return failed(documentSaveFailure(error));
    } catch (const decimal::FigureTooLarge &) {
        return refused(decimal::tooLargeMessage(), SaveFocus::Grid);
    } catch (const sales::IrdError &error) {
        return failed(error.text());
    }

    SaveResult result = ended(SaveOutcome::savedAs(number));
    result.irdRecord = irdRecord;
    doc.header.number = number;
    doc.settlements.reset();
    offerAfterTradingSave(company, kind, doc, mode, settings, result);
    return result;
}

stamps::StoredRecord storedTradingDocument(const TradingKind &kind, const QString &number)
{
    return { kind.master(), u"VNo"_s, number };
}

bool tenderOffered(db::Connection &company, const TradingKind &kind, SaveMode mode, const QString &party,
                   const EntrySettings &settings)
{
    if (!kind.tenderAfterSave || mode != SaveMode::New || !settings.tenderAmount)
        return false;
    const QString column = settings.names.ledgersByShortName ? u"GLShortName"_s : u"GLDesc"_s;
    return company.scalar(u"SELECT COUNT(*) FROM GeneralLedger WHERE "_s + column + u" = ? AND Catagory = 'Cash Book'"_s,
                          { masters::typedName(party) })
               .toInt()
        > 0;
}

} // namespace vantrel::trading
