#include "vouchers/entry/journal.h"

#include "core/dates.h"
#include "core/lookups.h"
#include "core/masternames.h"
#include "core/session.h"

using namespace Qt::StringLiterals;

namespace vantrel::vouchers {

namespace {

QString nameColumn()
{
    return session().LedgerStName ? u"GLShortName"_s : u"GLDesc"_s;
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
        writeVoucherLine(company, detailsTable, Amounts, voucher, line);
    }

    Voucher load(db::Connection &company, const db::Rows::Row &master) const override
    {
        Voucher voucher;
        loadVoucherHeader(master, voucher);
        loadVoucherLines(company, detailsTable, Amounts, source, writesAdjustments, voucher);
        return voucher;
    }

private:
    inline static const AmountColumns Amounts { u"DrCurrAmt"_s, u"CrCurrAmt"_s, u"DrLocalAmt"_s, u"CrLocalAmt"_s };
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
