#include "vouchers/entry/journal.h"

#include "core/dates.h"
#include "core/lookups.h"
#include "core/masternames.h"
#include "core/pick/classcodes.h"
#include "core/session.h"

using namespace Qt::StringLiterals;

namespace vantrel::vouchers {

namespace {

QString nameColumn()
{
    return session().LedgerStName ? u"GLShortName"_s : u"GLDesc"_s;
}

// A master's code from the name typed, or Null for an empty name or one not found.
QVariant codeOf(db::Connection &company, const QString &name, const QString &table, const QString &code,
                const QString &description, const QString &shortName, bool byShortName)
{
    if (name.trimmed().isEmpty())
        return {};
    const QString found = LookupFieldValue(company, name, table, code, description, shortName, byShortName);
    return found.isEmpty() ? QVariant() : QVariant(found);
}

// A voucher whose lines each debit or credit one ledger (journal, ledger opening): the
// master row carries no ledger, the lines a debit and a credit column pair.
class DebitCreditKind : public VoucherKind
{
public:
    QString adjustmentSide(const VoucherLine &line) const override
    {
        // A debit line settles the ledger's credit bills, a credit line its debit bills.
        if (line.firstAmount > Amount {})
            return u"Cr"_s;
        if (line.secondAmount > Amount {})
            return u"Dr"_s;
        return {};
    }

    void writeMaster(db::Connection &company, const Voucher &voucher, const StoredDates &dates) const override
    {
        const QString currency = voucher.currency.trimmed().isEmpty()
            ? QString()
            : LookupFieldValue(company, voucher.currency, u"Currency"_s, u"CurrCode"_s, u"CurrDesc"_s,
                               u"CurrShortName"_s, true);
        // The table name comes from the kind's fixed description.
        company.execute(u"INSERT INTO "_s + masterTable
                            + u" (VNo, VDate, VMiti, VTime, CurrCode, CurrRate, Remarks, UserCode) "
                              u"VALUES (?, ?, ?, ?, ?, ?, ?, 0)"_s,
                        { voucher.vno, dates.day, dates.miti, dates.entered,
                          currency.isEmpty() ? QVariant() : QVariant(currency),
                          (currency.isEmpty() ? Amount {} : leadingAmount(voucher.rate)).toVariant(),
                          voucher.remarks });
    }

    void writeLine(db::Connection &company, const Voucher &voucher, const VoucherLine &line) const override
    {
        const bool byShortName = session().LedgerStName;
        const std::array<QVariant, 4> classes = pick::ClassCodeToSqlValues(company, line.classText);
        const Amount rate = voucher.localRate();
        company.execute(
            u"INSERT INTO "_s + detailsTable
                + u" (VNo, SNo, GLCode, SLCode, AgentCode, ClassCode1, ClassCode2, ClassCode3, ClassCode4, "
                  u"DrCurrAmt, CrCurrAmt, DrLocalAmt, CrLocalAmt, Narration) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { voucher.vno, line.sno,
              LookupFieldValue(company, line.ledger, u"GeneralLedger"_s, u"GLCode"_s, u"GLDesc"_s, u"GLShortName"_s,
                               byShortName),
              codeOf(company, line.subLedger, u"SubLedger"_s, u"SLCode"_s, u"SLDesc"_s, u"SLShortName"_s,
                     byShortName),
              codeOf(company, line.agent, u"Agent"_s, u"AgentCode"_s, u"AgentDesc"_s, u"AgentShortName"_s, false),
              classes[0], classes[1], classes[2], classes[3], line.firstAmount.toVariant(),
              line.secondAmount.toVariant(), (line.firstAmount * rate).toVariant(),
              (line.secondAmount * rate).toVariant(), line.narration });
    }

    Voucher load(db::Connection &company, const db::Rows::Row &master) const override
    {
        const Session &s = session();
        Voucher voucher;
        voucher.vno = master.text(u"VNo");
        voucher.date = s.adDates() ? FormatDateDMY(master.date(u"VDate")) : master.text(u"VMiti");
        voucher.time = master.dateTime(u"VTime").time();
        if (!master.isNull(u"CurrShortName")) {
            voucher.currency = master.text(u"CurrShortName");
            if (!master.isNull(u"CurrRate"))
                voucher.rate = master.amount(u"CurrRate").format(s.AmountFormat);
        }
        voucher.remarks = master.text(u"Remarks");

        const db::Rows lines = company.select(
            u"SELECT JV.SNo, GL.GLDesc, GL.GLShortName, SL.SLDesc, SL.SLShortName, Agent.AgentDesc, "
            u"COALESCE(Cls1.ClassShortName, ''), COALESCE(Cls2.ClassShortName, ''), "
            u"COALESCE(Cls3.ClassShortName, ''), COALESCE(Cls4.ClassShortName, ''), JV.DrCurrAmt, "
            u"JV.CrCurrAmt, JV.Narration FROM "_s
                + detailsTable
                + u" AS JV LEFT OUTER JOIN GeneralLedger AS GL ON JV.GLCode = GL.GLCode "
                  u"LEFT OUTER JOIN SubLedger AS SL ON JV.SLCode = SL.SLCode "
                  u"LEFT OUTER JOIN Agent ON JV.AgentCode = Agent.AgentCode "
                  u"LEFT OUTER JOIN Class AS Cls1 ON JV.ClassCode1 = Cls1.ClassCode "
                  u"LEFT OUTER JOIN Class AS Cls2 ON JV.ClassCode2 = Cls2.ClassCode "
                  u"LEFT OUTER JOIN Class AS Cls3 ON JV.ClassCode3 = Cls3.ClassCode "
                  u"LEFT OUTER JOIN Class AS Cls4 ON JV.ClassCode4 = Cls4.ClassCode WHERE JV.VNo = ? "
                  u"ORDER BY JV.SNo"_s,
            { voucher.vno });
        const AdjustmentSet stored
            = writesAdjustments ? readAdjustments(company, source, voucher.vno) : AdjustmentSet {};
        int row = 0;
        for (const db::Rows::Row &line : lines) {
            VoucherLine shown;
            shown.sno = ++row;
            shown.ledger = line.text(s.LedgerStName ? 2 : 1);
            shown.subLedger = line.text(s.LedgerStName ? 4 : 3);
            shown.agent = line.text(5);
            shown.classText
                = pick::FormatClassCode(company, { line.text(6), line.text(7), line.text(8), line.text(9) });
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
        return voucher;
    }
};

class JournalKind final : public DebitCreditKind
{
public:
    JournalKind()
    {
        form = u"FrmJournalVoucher"_s;
        source = u"JV"_s;
        name = u"Journal Voucher"_s;
        masterTable = u"JournalMaster"_s;
        detailsTable = u"JournalDetails"_s;
        browseSelect = u"SELECT JournalMaster.*, CurrShortName FROM JournalMaster "
                       u"LEFT OUTER JOIN Currency ON JournalMaster.CurrCode = Currency.CurrCode"_s;
        copyWord = u"JournalCopy"_s;
        copyNotFound = u"Selected Journal Voucher not found."_s;
        narrationCaption = u"Journal Voucher Narration"_s;
        voucherList = pick::VoucherList::JournalVoucher;
    }

    std::optional<Refusal> check(const Voucher &voucher) const override
    {
        // The totals are compared as the form shows them.
        const QString format = session().AmountFormat;
        if (voucher.firstTotal().format(format) != voucher.secondTotal().format(format))
            return Refusal { u"Debit Amount And Credit Amount Must be Equal"_s, Focus::Grid };
        return std::nullopt;
    }
};

class OpeningBalanceKind final : public DebitCreditKind
{
public:
    OpeningBalanceKind()
    {
        form = u"FrmOpeningBalance"_s;
        source = u"OB"_s;
        name = u"Opening Balance"_s;
        detailsName = u"Opening Balance Voucher"_s;
        numberLabel = u"Opening No."_s;
        dateLabel = u"Opening Bal  Date."_s;
        masterTable = u"OpeningMaster"_s;
        detailsTable = u"OpeningDetails"_s;
        browseSelect = u"SELECT OpeningMaster.*, CurrShortName FROM OpeningMaster "
                       u"LEFT OUTER JOIN Currency ON OpeningMaster.CurrCode = Currency.CurrCode"_s;
        narrationCaption = u"Opening Balance Voucher Narration"_s;
        voucherList = pick::VoucherList::OpeningBalance;
        settlesLines = false;
        numbered = false;
        checksDateOnDelete = false;
    }

    // The day before the books begin, whatever the active range of entry says.
    VoucherDate readDate(db::Connection &local, const QString &text) const override
    {
        const Session &s = session();
        const QDate day = s.adDates() ? vantrel::readDate(text) : MitiToDate(local, text);
        if (!day.isValid())
            return { Refusal { u"Invalid Ledger Opening Balance Date."_s, Focus::Date }, {}, {} };
        if (s.CompanyStartDate.isValid() && day >= s.CompanyStartDate)
            return { Refusal { u"Opening Balance Date Should Be Less Than Fisical Start Date"_s, Focus::Date },
                     {},
                     {} };
        return { std::nullopt, day, s.adDates() ? DateToMiti(local, day) : text };
    }
};

} // namespace

const VoucherKind &openingBalanceKind()
{
    static const OpeningBalanceKind kind;
    return kind;
}

pick::Query balanceSheetLedgerQuery()
{
    const QString other = session().LedgerStName ? u"GLDesc"_s : u"GLShortName"_s;
    return { u"SELECT "_s + nameColumn() + u", "_s + other
                 + u", Catagory FROM GeneralLedger, AccountGroup WHERE GeneralLedger.GrpCode = AccountGroup.GrpCode "
                   u"AND PrimaryGrp IN ('Assets', 'Liabilities') ORDER BY "_s
                 + nameColumn(),
             {} };
}

const VoucherKind &journalKind()
{
    static const JournalKind kind;
    return kind;
}

BalancingProposal balancingProposal(const Amount &totalDebit, const Amount &totalCredit)
{
    if (totalCredit < totalDebit)
        return { BalancingProposal::Side::Credit, totalDebit - totalCredit };
    if (totalCredit > totalDebit)
        return { BalancingProposal::Side::Debit, totalCredit - totalDebit };
    return {};
}

bool isCashOrBankBook(db::Connection &company, const QString &ledgerName)
{
    return !company
                .select(u"SELECT 1 FROM GeneralLedger WHERE "_s + nameColumn()
                            + u" = ? AND Catagory IN ('Bank Book', 'Cash Book')"_s,
                        { masters::typedName(ledgerName) })
                .isEmpty();
}

std::optional<LineRefusal> checkCashBankLines(db::Connection &company, const VoucherLine &line,
                                              const QList<VoucherLine> &others)
{
    if (!isCashOrBankBook(company, line.ledger))
        return std::nullopt;
    int count = 1;
    for (const VoucherLine &other : others) {
        if (other.sno == line.sno || other.ledger.trimmed().isEmpty() || !isCashOrBankBook(company, other.ledger))
            continue;
        if (!other.firstAmount.isZero() && !line.firstAmount.isZero())
            return LineRefusal { u"Multipal Cash or Bank Book with Debit Amount not allowed."_s,
                                 LineRefusal::Editor::Debit };
        if (!other.secondAmount.isZero() && !line.secondAmount.isZero())
            return LineRefusal { u"Multipal Cash or Bank Book with Credit Amount not allowed."_s,
                                 LineRefusal::Editor::Credit };
        if (++count > 2)
            return LineRefusal { u"You cannot made journal of more than two Cash or Bank Book"_s,
                                 LineRefusal::Editor::Ledger };
    }
    return std::nullopt;
}

pick::Query journalLedgerQuery()
{
    const QString other = session().LedgerStName ? u"GLDesc"_s : u"GLShortName"_s;
    return { u"SELECT "_s + nameColumn() + u", "_s + other + u", Catagory FROM GeneralLedger ORDER BY "_s
                 + nameColumn(),
             {} };
}

} // namespace vantrel::vouchers
