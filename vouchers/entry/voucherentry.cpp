#include "vouchers/entry/voucherentry.h"

#include "core/calendar/dates.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/entry/recordstamps.h"
#include "core/entry/typednames.h"
#include "core/numbering/numbering.h"
#include "core/pick/classcodes.h"
#include "vouchers/entry/journal.h"
#include "vouchers/entry/notes.h"
#include "vouchers/posting/posting.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::vouchers {

Amount Voucher::localRate() const
{
    const Amount value = leadingAmount(rate);
    return value > Amount {} ? value : Amount::fromInt(1);
}

AmountTotal Voucher::firstTotal() const
{
    AmountTotal total;
    for (const VoucherLine &line : lines)
        total += line.firstAmount;
    return total;
}

AmountTotal Voucher::secondTotal() const
{
    AmountTotal total;
    for (const VoucherLine &line : lines)
        total += line.secondAmount;
    return total;
}

VoucherKind::~VoucherKind() = default;

void VoucherKind::describedBy(pick::VoucherList list)
{
    for (const DocumentKind &kind : documentKinds()) {
        if (kind.voucherList != list)
            continue;
        source = kind.postingSource();
        name = kind.title;
        form = kind.form;
        masterTable = kind.table;
        detailsTable = kind.lines;
        copyWord = kind.copyMode;
        voucherList = list;
        posts = kind.ledgerPosting;
        numbered = kind.numbered;
        return;
    }
}

QString VoucherKind::numberQuery() const
{
    return browseSelect + u" WHERE "_s + masterTable + u".VNo = ?"_s;
}

std::optional<Refusal> VoucherKind::check(const Voucher &, const EntrySettings &) const
{
    return std::nullopt;
}

VoucherDate VoucherKind::readDate(db::Connection &local, const QString &text,
                                  const EntrySettings &settings) const
{
    return readVoucherDate(local, text, settings.dates);
}

std::optional<Refusal> VoucherKind::checkHeader(const Voucher &) const
{
    return std::nullopt;
}

CheckAnswer VoucherKind::question(db::Connection &, const Voucher &, RecordMode, const EntrySettings &) const
{
    return {};
}

QString VoucherKind::adjustmentSide(const VoucherLine &line) const
{
    if (line.firstAmount > Amount {})
        return firstAmountSettles;
    if (line.secondAmount > Amount {})
        return secondAmountSettles;
    return {};
}

void VoucherKind::writeLine(db::Connection &company, const Voucher &voucher, const VoucherLine &line,
                            const EntrySettings &settings) const
{
    writeVoucherLine(company, detailsTable, amounts, voucher, line, settings);
}

void VoucherKind::writeSettlements(db::Connection &company, const Voucher &voucher,
                                   const EntrySettings &settings) const
{
    const bool byShortName = settings.names.ledgersByShortName;
    for (const VoucherLine &line : voucher.lines) {
        const QString side = adjustmentSide(line);
        AdjustmentSet own = voucher.adjustments;
        keepAdjustments(own, [&](const Adjustment &a) { return leadingAmount(a.VSno) == Amount::fromInt(line.sno); });
        // The form fitted the settlements to the line as it was entered: one whose bill another
        // desk deleted, renumbered or moved since is written, and refused by the weighing in
        // words. One of another line of this voucher, in an edit, names a line posted only
        // further on in the save: it is weighed then, with the voucher's own lines as bills.
        dropStaleAdjustments(company, own, line, side, byShortName, StaleBills::Refused);
        if (own.isEmpty())
            continue;
        const QString glCode = LookupFieldValue(company, line.ledger, u"GeneralLedger"_s, u"GLCode"_s,
                                                u"GLDesc"_s, u"GLShortName"_s, byShortName);
        for (Adjustment &a : own)
            a.VSno = QString::number(line.sno);
        writeAdjustments(company, own, glCode, side, source, voucher.vno, AdjustmentNumbering::AsInSet);
    }
}

std::optional<SettledOn> VoucherKind::settledOn(db::Connection &company, const Voucher &voucher, const QString &line,
                                                const EntrySettings &settings) const
{
    const Amount number = leadingAmount(line);
    for (const VoucherLine &l : voucher.lines) {
        if (Amount::fromInt(l.sno) != number)
            continue;
        const QString side = adjustmentSide(l);
        const QString glCode = LookupFieldValue(company, l.ledger, u"GeneralLedger"_s, u"GLCode"_s, u"GLDesc"_s,
                                                u"GLShortName"_s, settings.names.ledgersByShortName);
        if (side.isEmpty() || glCode.isEmpty())
            return std::nullopt;
        return SettledOn { glCode, side };
    }
    return std::nullopt;
}

Voucher VoucherKind::copy(const Voucher &original) const
{
    return copyOf(original);
}

Voucher VoucherKind::load(db::Connection &company, const db::Rows::Row &master,
                          const EntrySettings &settings) const
{
    Voucher voucher;
    loadVoucherHeader(master, voucher, settings);
    loadVoucherLines(company, detailsTable, amounts, source, writesAdjustments, voucher, settings);
    return voucher;
}

QString ledgerNameColumn(bool ledgersByShortName)
{
    return ledgersByShortName ? u"GLShortName"_s : u"GLDesc"_s;
}

QString ledgerOtherColumn(bool ledgersByShortName)
{
    return ledgersByShortName ? u"GLDesc"_s : u"GLShortName"_s;
}

bool ledgerMeets(db::Connection &company, const QString &ledgerName, const QString &condition,
                 bool ledgersByShortName)
{
    // The condition is a fixed text of the caller's, never a value.
    return !company
                .select(u"SELECT 1 FROM GeneralLedger WHERE "_s + ledgerNameColumn(ledgersByShortName)
                            + u" = ? AND "_s + condition,
                        { masters::typedName(ledgerName) })
                .isEmpty();
}

pick::Query ledgerListQuery(const QString &fromWhere, bool ledgersByShortName, const QVariantList &params)
{
    const QString name = ledgerNameColumn(ledgersByShortName);
    return { u"SELECT "_s + name + u", "_s + ledgerOtherColumn(ledgersByShortName) + u", Catagory FROM "_s
                 + fromWhere + u" ORDER BY "_s + name,
             params };
}

StoredCurrency storedCurrency(db::Connection &company, const Voucher &voucher)
{
    const QVariant currency = TypedNames(company, {}).codeOrNull(NamedMaster::Currency, voucher.currency);
    return { currency, (currency.isNull() ? Amount {} : leadingAmount(voucher.rate)).toVariant() };
}

std::optional<Refusal> checkCurrencyRate(db::Connection &company, const Voucher &voucher)
{
    const StoredCurrency currency = storedCurrency(company, voucher);
    if (const auto words = missingRate(company, currency.code, voucher.currency, leadingAmount(voucher.rate)))
        return Refusal { *words, SaveFocus::Rate };
    return std::nullopt;
}

void writeVoucherLine(db::Connection &company, const QString &table, const AmountColumns &columns,
                      const Voucher &voucher, const VoucherLine &line, const EntrySettings &settings)
{
    TypedNames names(company, settings.names);
    const TypedIn on = TypedIn::lineOf(line.sno, line.ledger);
    const QString ledger = names.code(NamedMaster::Ledger, line.ledger, on);
    const QVariant subLedger = names.codeOrNull(NamedMaster::SubLedger, line.subLedger, on);
    const QVariant agent = names.codeOrNull(NamedMaster::Agent, line.agent, on);
    const std::array<QVariant, 4> classes = names.classCodes(line.classText, on);
    const Amount rate = voucher.localRate();
    QVariantList values { voucher.vno,
                          line.sno,
                          ledger,
                          subLedger,
                          agent,
                          classes[0],
                          classes[1],
                          classes[2],
                          classes[3] };
    // The column names come from the kind's fixed description.
    QString amountColumns;
    if (columns.secondCurrency.isEmpty()) {
        amountColumns = columns.firstCurrency + u", "_s + columns.firstLocal;
        values << line.firstAmount.toVariant() << (line.firstAmount * rate).toVariant();
    } else {
        amountColumns = columns.firstCurrency + u", "_s + columns.secondCurrency + u", "_s + columns.firstLocal
            + u", "_s + columns.secondLocal;
        values << line.firstAmount.toVariant() << line.secondAmount.toVariant()
               << (line.firstAmount * rate).toVariant() << (line.secondAmount * rate).toVariant();
    }
    values << line.narration;
    const QStringList marks(values.size(), u"?"_s);
    company.execute(u"INSERT INTO "_s + table
                        + u" (VNo, SNo, GLCode, SLCode, AgentCode, ClassCode1, ClassCode2, ClassCode3, ClassCode4, "_s
                        + amountColumns + u", Narration) VALUES ("_s + marks.join(u", "_s) + u")"_s,
                    values);
}

void loadVoucherHeader(const db::Rows::Row &master, Voucher &voucher, const EntrySettings &settings)
{
    voucher.vno = master.text(u"VNo");
    voucher.date = ShownDate(master.date(u"VDate"), master.text(u"VMiti"), settings.dates.adDates);
    voucher.time = master.dateTime(u"VTime").time();
    if (!master.isNull(u"CurrShortName")) {
        voucher.currency = master.text(u"CurrShortName");
        if (!master.isNull(u"CurrRate"))
            voucher.rate = master.amount(u"CurrRate").format(settings.formats.amount);
    }
    voucher.remarks = master.text(u"Remarks");
}

void loadVoucherLines(db::Connection &company, const QString &table, const AmountColumns &columns,
                      const QString &source, bool settlements, Voucher &voucher,
                      const EntrySettings &settings)
{
    const bool byShortName = settings.names.ledgersByShortName;
    const db::Rows lines = company.select(
        u"SELECT JV.SNo, GL.GLDesc, GL.GLShortName, SL.SLDesc, SL.SLShortName, Agent.AgentDesc, "
        u"COALESCE(Cls1.ClassShortName, ''), COALESCE(Cls2.ClassShortName, ''), "
        u"COALESCE(Cls3.ClassShortName, ''), COALESCE(Cls4.ClassShortName, ''), JV."_s
            + columns.firstCurrency + u", "_s
            + (columns.secondCurrency.isEmpty() ? u"0"_s : u"JV."_s + columns.secondCurrency)
            + u", JV.Narration FROM "_s + table
            + u" AS JV LEFT OUTER JOIN GeneralLedger AS GL ON JV.GLCode = GL.GLCode "
              u"LEFT OUTER JOIN SubLedger AS SL ON JV.SLCode = SL.SLCode "
              u"LEFT OUTER JOIN Agent ON JV.AgentCode = Agent.AgentCode "
              u"LEFT OUTER JOIN Class AS Cls1 ON JV.ClassCode1 = Cls1.ClassCode "
              u"LEFT OUTER JOIN Class AS Cls2 ON JV.ClassCode2 = Cls2.ClassCode "
              u"LEFT OUTER JOIN Class AS Cls3 ON JV.ClassCode3 = Cls3.ClassCode "
              u"LEFT OUTER JOIN Class AS Cls4 ON JV.ClassCode4 = Cls4.ClassCode WHERE JV.VNo = ? ORDER BY JV.SNo"_s,
        { voucher.vno });
    const AdjustmentSet stored = settlements ? readAdjustments(company, source, voucher.vno) : AdjustmentSet {};
    int row = 0;
    for (const db::Rows::Row &line : lines) {
        VoucherLine shown;
        shown.sno = ++row;
        shown.ledger = line.text(byShortName ? 2 : 1);
        shown.subLedger = line.text(byShortName ? 4 : 3);
        shown.agent = line.text(5);
        shown.classText = pick::FormatClassCode(company, { line.text(6), line.text(7), line.text(8), line.text(9) });
        if (line.amount(10) > Amount {})
            shown.firstAmount = line.amount(10);
        if (line.amount(11) > Amount {})
            shown.secondAmount = line.amount(11);
        shown.narration = line.text(12);
        voucher.lines << shown;
        // The settlements follow their line to the grid row it is shown in.
        const QString storedLine = QString::number(line.value(0).toInt());
        for (Adjustment a : stored) {
            if (a.VSno == storedLine) {
                a.VSno = QString::number(row);
                voucher.adjustments << a;
            }
        }
    }
}

const VoucherKind *findVoucherKind(const QString &form)
{
    const VoucherKind *const kinds[] = { &cashBankKind(),   &journalKind(),    &openingBalanceKind(),
                                         &debitNoteKind(),  &creditNoteKind(), &budgetKind() };
    for (const VoucherKind *kind : kinds) {
        if (kind->form == form)
            return kind;
    }
    return nullptr;
}

VoucherDate readVoucherDate(db::Connection &local, const QString &text, const DateSettings &dates,
                            SaveFocus focus)
{
    const EntryDateCheck check = ValidateEntryDate(local, text, dates);
    if (!check.accepted)
        return { Refusal { check.message, focus }, {}, {} };
    return { std::nullopt, check.day, check.miti };
}

std::optional<Refusal> checkVoucher(db::Connection &local, const VoucherKind &kind, const Voucher &voucher,
                                    RecordMode mode, const EntrySettings &settings)
{
    if (const auto refusal = kind.checkHeader(voucher))
        return refusal;
    if (voucher.lines.isEmpty() || voucher.lines.first().sno != 1 || voucher.lines.first().ledger.trimmed().isEmpty())
        return Refusal { kind.detailsBlank(), SaveFocus::Grid };
    if (mode != RecordMode::Delete || kind.checksDateOnDelete) {
        if (const VoucherDate date = kind.readDate(local, voucher.date, settings); date.refusal)
            return date.refusal;
    }
    if (mode != RecordMode::Delete)
        return kind.check(voucher, settings);
    return std::nullopt;
}

bool keepsBillByBill(db::Connection &company, const QString &ledgerName, bool ledgersByShortName)
{
    return ledgerMeets(company, ledgerName, u"DocumentAdj = '1'"_s, ledgersByShortName);
}

void dropStaleAdjustments(db::Connection &company, AdjustmentSet &adjustments, const VoucherLine &line,
                          const QString &side, bool ledgersByShortName, StaleBills stale,
                          const std::optional<StoredSettler> &stored, AdjustmentSet *away)
{
    const auto ofLine = [&](const Adjustment &a) { return leadingAmount(a.VSno) == Amount::fromInt(line.sno); };
    if (std::none_of(adjustments.cbegin(), adjustments.cend(), ofLine))
        return;
    const db::Rows ledger
        = company.select(u"SELECT GLCode FROM GeneralLedger WHERE "_s + ledgerNameColumn(ledgersByShortName)
                             + u" = ? AND DocumentAdj = '1'"_s,
                         { masters::typedName(line.ledger) });
    const bool settles = !ledger.isEmpty() && (side == u"Dr" || side == u"Cr");
    if (settles && stale == StaleBills::Refused)
        return;
    const QString glCode = settles ? ledger.first().text(0) : QString();
    keepAdjustments(adjustments, [&](const Adjustment &a) {
        if (!ofLine(a) || (settles && billStandsOn(company, glCode, side, a)))
            return true;
        // What the books hold between the stored voucher and the bill stays with the voucher,
        // out of the line's dialog: its save refuses the move in words.
        if (stale == StaleBills::Dropped && stored && away && settlementStored(company, *stored, a))
            *away << a;
        return false;
    });
}

namespace {

// The settlements other vouchers saved or took back against this one since it was loaded
// are theirs to keep: an edit writes its own changes over the settlements as they stand
// now, never over the ones it loaded. The voucher is as loaded (its stamp held), so its
// stored lines are numbered as the loaded settlements are. A settlement another voucher made
// against a line this edit changed the ledger of, or removed, cannot follow the line: the
// save is refused, nothing written.
std::optional<QString> keepOthersSettlements(db::Connection &company, const VoucherKind &kind, Voucher &saved,
                                             const EntrySettings &settings)
{
    const db::Rows master = company.select(kind.numberQuery(), { saved.vno });
    if (master.isEmpty())
        return std::nullopt;
    const Voucher now = kind.load(company, master.first(), settings);
    const SettlementsOverOthers over
        = settlementsOverOthers(saved.adjustments, saved.loadedAdjustments, now.adjustments);
    // One made by another voucher since follows its line, which must still be the same.
    for (const Adjustment &a : over.added) {
        const int row = a.VSno.toInt();
        const bool sameLine = row == 0 ? masters::sameName(company, saved.ledger, now.ledger)
                                       : row <= now.lines.size() && row <= saved.lines.size()
                && masters::sameName(company, saved.lines.at(row - 1).ledger, now.lines.at(row - 1).ledger);
        if (!sameLine)
            return stamps::staleMessage(kind.name + u' ' + saved.vno, stamps::StoredState::Changed,
                                        RecordMode::Edit);
    }
    saved.adjustments = over.merged;
    return std::nullopt;
}

void deleteStored(db::Connection &company, const VoucherKind &kind, const QString &vno)
{
    // A kind without settlements (the budget) has no Source code to find them by.
    if (kind.writesAdjustments)
        deleteAdjustments(company, kind.source, vno);
    // The table names come from the kind's fixed description.
    company.execute(u"DELETE FROM "_s + kind.detailsTable + u" WHERE VNo = ?"_s, { vno });
    company.execute(u"DELETE FROM "_s + kind.masterTable + u" WHERE VNo = ?"_s, { vno });
}

// The unit of work of saveVoucher, once the dates are read: throws db::Error.
SaveOutcome writeVoucher(db::Connection &company, const VoucherKind &kind, const Voucher &voucher,
                         RecordMode mode, const EntrySettings &settings, const Numbering &numbering,
                         const VoucherDate &date, const VoucherDate &chequeDate)
{
    db::Transaction unit(company, db::Transaction::Write);
    // No path books a foreign amount at the rate of 1 that a missing rate counts as.
    if (mode != RecordMode::Delete) {
        if (const auto rate = checkCurrencyRate(company, voucher))
            return SaveOutcome::refused(*rate);
    }
    QString vno = voucher.vno;
    if (mode == RecordMode::New && numbering.takeAtSave) {
        const DocumentNumber taken
            = TakeDocumentNo(company, kind.source, numbering.scheme, date.day, settings.dates.adDates);
        if (taken.number.isEmpty())
            return SaveOutcome::refused(taken.message);
        vno = taken.number;
    }
    vno = masters::typedName(vno);
    // The stored voucher is replaced or deleted under the number the books hold it by. A new
    // number that differs from a stored one only by the blanks after it is taken; the same
    // number is refused by the master's key.
    if (const std::optional<QString> stored = storedNumber(company, kind.masterTable, vno)) {
        if (mode != RecordMode::New)
            vno = *stored;
        else if (stored->compare(vno, Qt::CaseInsensitive) != 0)
            return SaveOutcome::refused(kind.numberDuplicate());
    }
    const stamps::StoredRecord record = storedVoucher(kind, vno);
    if (const auto stale = stamps::staleRefusal(company, record, voucher.stamp, mode, kind.name + u' ' + vno))
        return SaveOutcome::refused(*stale);
    // What stands settled against the stored voucher is read and weighed below: no other save
    // settles one of its lines meanwhile.
    if (mode != RecordMode::New && kind.writesAdjustments)
        holdAsBill(company, kind.source, vno);

    StoredDates dates { date.day, date.miti, chequeDate.day, chequeDate.miti, QDateTime::currentDateTime() };
    if (mode == RecordMode::Edit) {
        const db::Rows stored
            = company.select(u"SELECT VTime FROM "_s + kind.masterTable + u" WHERE VNo = ?"_s, { vno });
        if (!stored.isEmpty() && !stored.first().isNull(0))
            dates.entered = stored.first().dateTime(0);
    }
    Voucher saved = voucher;
    saved.vno = vno;
    if (mode == RecordMode::Edit && kind.writesAdjustments) {
        if (const auto moved = keepOthersSettlements(company, kind, saved, settings))
            return SaveOutcome::refused(*moved);
        // A line, or the party, moved away from what other documents settled against it.
        if (const auto away = settlementsMovedAway(
                company, kind.source, vno, kind.name + u' ' + vno, saved.adjustments,
                [&](const QString &line) { return kind.settledOn(company, saved, line, settings); },
                settings.names.ledgersByShortName, decimal::decimalsOfFormat(settings.formats.amount)))
            return SaveOutcome::refused(*away, SaveFocus::Grid);
    }
    // A new voucher replaces nothing: a number another desk saved meanwhile is refused by
    // the master's key instead of being overwritten.
    if (mode != RecordMode::New)
        deleteStored(company, kind, vno);

    if (mode != RecordMode::Delete) {
        kind.writeMaster(company, saved, dates, settings);
        for (const VoucherLine &line : std::as_const(saved.lines))
            kind.writeLine(company, saved, line, settings);
        if (kind.writesAdjustments) {
            kind.writeSettlements(company, saved, settings);
            // The dialog showed each bill's due as it opened; another save may have settled
            // the bill since. Nothing is written when it has: the voucher stays on the screen.
            if (const auto beyond = settledBeyondDue(company, kind.source, vno,
                                                     decimal::decimalsOfFormat(settings.formats.amount),
                                                     mode != RecordMode::New     ? OwnNumber::Stored
                                                         : numbering.takeAtSave ? OwnNumber::Taken
                                                                                : OwnNumber::Given))
                return SaveOutcome::refused(*beyond, SaveFocus::Grid);
        }
    }
    if (kind.posts)
        posting::postAcTransaction(company, kind.source, vno, true);
    // Its own lines as bills: a line lowered below what its settlements and other vouchers'
    // (kept above) stand at is refused, nothing written.
    if (mode != RecordMode::Delete && kind.writesAdjustments) {
        if (const auto beyond = linesSettledBeyond(company, kind.source, vno, kind.name + u' ' + vno,
                                                   settings.names.ledgersByShortName,
                                                   decimal::decimalsOfFormat(settings.formats.amount)))
            return SaveOutcome::refused(*beyond, SaveFocus::Grid);
    }
    stamps::restamp(company, record, mode);
    unit.commit();
    return SaveOutcome::savedAs(vno);
}

} // namespace

SaveOutcome saveVoucher(db::Connection &company, db::Connection &local, const VoucherKind &kind,
                        const Voucher &voucher, RecordMode mode, const EntrySettings &settings,
                        const Numbering &numbering)
{
    // What is read from the local settings file is read before the unit of work starts.
    VoucherDate date;
    VoucherDate chequeDate;
    if (mode != RecordMode::Delete) {
        date = kind.readDate(local, voucher.date, settings);
        if (date.refusal)
            return SaveOutcome::refused(date.refusal->message);
        if (!voucher.chqDate.trimmed().isEmpty()) {
            chequeDate = readVoucherDate(local, voucher.chqDate, settings.dates, SaveFocus::ChequeDate);
            if (chequeDate.refusal)
                return SaveOutcome::refused(chequeDate.refusal->message);
        }
    }

    try {
        return writeVoucher(company, kind, voucher, mode, settings, numbering, date, chequeDate);
    } catch (const UnknownName &unknown) {
        return SaveOutcome::refused(unknown.refusal());
    } catch (const db::Error &error) {
        return SaveOutcome::failed(documentSaveFailure(error));
    } catch (const decimal::FigureTooLarge &) {
        return SaveOutcome::refused(decimal::tooLargeMessage());
    }
}

std::optional<Voucher> findVoucher(db::Connection &company, const VoucherKind &kind, const QString &vno,
                                   const EntrySettings &settings)
{
    // The stamp before the rows: a save between the two reads leaves this desk an older stamp,
    // which its own save is refused by, never a newer one over older rows.
    const std::optional<QString> key = storedNumber(company, kind.masterTable, vno);
    if (!key)
        return std::nullopt;
    const QString stamp = stamps::readStamp(company, storedVoucher(kind, *key));
    const db::Rows rows = company.select(kind.numberQuery(), { *key });
    if (rows.isEmpty())
        return std::nullopt;
    Voucher voucher = kind.load(company, rows.first(), settings);
    voucher.stamp = stamp;
    voucher.loadedAdjustments = voucher.adjustments;
    return voucher;
}

stamps::StoredRecord storedVoucher(const VoucherKind &kind, const QString &vno)
{
    return { kind.masterTable, u"VNo"_s, vno };
}

Voucher copyOf(const Voucher &source)
{
    Voucher copy = source;
    copy.adjustments.clear();
    copy.time = {};
    copy.stamp.clear();
    return copy;
}

} // namespace vantrel::vouchers
