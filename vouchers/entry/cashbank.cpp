/*
 * Describes the cash/bank voucher to the shared entry code and answers the ledger questions its
 * form asks. One constant kind object holds the table, column and caption texts, and its overrides
 * add the voucher's type, book and cheque to what VoucherKind does. Receipts are the first amount
 * of a line and payments the second, and the checks depend on that order. The functions after the
 * class build lookups and pick lists in which ledgersByShortName decides whether a ledger goes by
 * GLShortName or GLDesc.
 */
#include "vouchers/entry/cashbank.h"

#include "core/calendar/dates.h"
#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/entry/typednames.h"
#include "core/pick/classcodes.h"

using namespace Qt::StringLiterals;

namespace vantrel::vouchers {

namespace {

class CashBankKind final : public VoucherKind
{
public:
    CashBankKind()
    {
        describedBy(pick::VoucherList::CashBankVoucher);
        // Currency columns come first, then local ones, receipt before payment in each pair. check
        // and question read firstTotal as receipts and secondTotal as payments, so swapping a pair
        // would turn both rules round.
        amounts = { u"RecCurrAmt"_s, u"PayCurrAmt"_s, u"RecLocalAmt"_s, u"PayLocalAmt"_s };
        // A receipt settles the ledger's debit bills, a payment its credit bills.
        firstAmountSettles = u"Dr"_s;
        secondAmountSettles = u"Cr"_s;
        // The outer joins keep a voucher in the result even when its ledger or currency row is
        // missing.
        browseSelect = u"SELECT CashBankMaster.*, CurrShortName, GLDesc, GLShortName FROM CashBankMaster "
                       u"LEFT OUTER JOIN GeneralLedger ON CashBankMaster.GLCode = GeneralLedger.GLCode "
                       u"LEFT OUTER JOIN Currency ON CashBankMaster.CurrCode = Currency.CurrCode"_s;
        copyNotFound = u"Selected Cash Bank not found."_s;
        narrationCaption = u"Cash/Bank Voucher Narration"_s;
    }

    // The net must run the way the type says, and equal totals pass for either type. A Receipt
    // with receipts of 100 and payments of 30 stands; with payments of 130 it is refused. Any type
    // other than Receipt, an empty one included, is held to the payment rule.
    std::optional<Refusal> check(const Voucher &voucher, const EntrySettings &) const override
    {
        const AmountTotal receipts = voucher.firstTotal();
        const AmountTotal payments = voucher.secondTotal();
        if (voucher.type != Receipt && payments < receipts)
            return Refusal { u"Receipt amount cannot be greater than Payment amount."_s, SaveFocus::None };
        if (voucher.type == Receipt && payments > receipts)
            return Refusal { u"Payment amount cannot be greater than Receipt amount."_s, SaveFocus::None };
        return std::nullopt;
    }

    CheckAnswer question(db::Connection &company, const Voucher &voucher, RecordMode mode,
                         const EntrySettings &settings) const override
    {
        // The net amount leaving the book: payments of 500 against receipts of 200 give 300, and
        // only that 300 is weighed against the balance. A net of zero or less takes nothing out,
        // so no question is put, and neither is one for a voucher that is not new.
        const AmountTotal out = voucher.secondTotal() - voucher.firstTotal();
        if (mode != RecordMode::New || out <= AmountTotal {})
            return {};
        return CheckCashBalance(company, voucher.ledger, out, settings.negativeCashBalance,
                                settings.names.ledgersByShortName);
    }

    void writeMaster(db::Connection &company, const Voucher &voucher, const StoredDates &dates,
                     const EntrySettings &settings) const override
    {
        const StoredCurrency currency = storedCurrency(company, voucher);
        // An invalid cheque day stores NULL in both ChqDate and ChqMiti, so the two calendars
        // never disagree about whether there is a date. The cheque number is written either way.
        const bool cheque = dates.chequeDay.isValid();
        company.execute(
            u"INSERT INTO CashBankMaster (VType, VNo, VDate, VMiti, VTime, GLCode, ChqNo, ChqDate, "
            u"ChqMiti, CurrCode, CurrRate, Remarks, UserCode) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s,
            { voucher.type, voucher.vno, dates.day, dates.miti, dates.entered,
              TypedNames(company, settings.names).code(NamedMaster::Ledger, voucher.ledger), voucher.chqNo,
              cheque ? QVariant(dates.chequeDay) : QVariant(),
              cheque ? QVariant(dates.chequeMiti) : QVariant(), currency.code, currency.rate,
              voucher.remarks });
    }

    Voucher load(db::Connection &company, const db::Rows::Row &master,
                 const EntrySettings &settings) const override
    {
        // The shared load runs first; the lines below then set what belongs to this voucher. The
        // ledger names they read are not columns of CashBankMaster but come from the join in
        // browseSelect.
        Voucher voucher = VoucherKind::load(company, master, settings);
        // A NULL type becomes an empty string, which check then treats like a payment.
        voucher.type = master.isNull(u"VType") ? QString() : master.text(u"VType");
        voucher.ledger = master.text(settings.names.ledgersByShortName ? u"GLShortName" : u"GLDesc");
        voucher.chqNo = master.text(u"ChqNo");
        // The cheque date is shown only beside a cheque number; without one chqDate keeps what the
        // shared load left in it.
        if (!voucher.chqNo.isEmpty())
            voucher.chqDate = ShownDate(master.date(u"ChqDate"), master.text(u"ChqMiti"), settings.dates.adDates);
        return voucher;
    }
};

} // namespace

const VoucherKind &cashBankKind()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const CashBankKind kind;
    return kind;
}

LedgerNames defaultCashBankLedger(db::Connection &company, bool ledgersByShortName)
{
    // Column 0 is the name as ledgers are typed and column 1 the other one, matching the order of
    // LedgerNames. The join yields no row when CbCode is NULL or names no ledger, and both names
    // then come back empty.
    const db::Rows rows = company.select(u"SELECT "_s + ledgerNameColumn(ledgersByShortName) + u", "_s
                                         + ledgerOtherColumn(ledgersByShortName)
                                         + u" FROM SystemControl, GeneralLedger "
                                           u"WHERE SystemControl.CbCode = GeneralLedger.GLCode"_s);
    if (rows.isEmpty())
        return {};
    return { rows.first().text(0), rows.first().text(1) };
}

QString otherLedgerName(db::Connection &company, const QString &ledgerName, bool ledgersByShortName)
{
    return LookupFieldValue(company, ledgerName, u"GeneralLedger"_s, ledgerOtherColumn(ledgersByShortName),
                            u"GLDesc"_s, u"GLShortName"_s, ledgersByShortName);
}

bool isBankBook(db::Connection &company, const QString &ledgerName, bool ledgersByShortName)
{
    return ledgerMeets(company, ledgerName, u"Catagory = 'Bank Book'"_s, ledgersByShortName);
}

pick::Query cashBankLedgerQuery(bool ledgersByShortName)
{
    return ledgerListQuery(u"GeneralLedger WHERE Catagory IN ('Cash Book', 'Bank Book')"_s,
                           ledgersByShortName);
}

pick::Query lineLedgerQuery(const QString &cashBankName, bool ledgersByShortName)
{
    // A column name cannot be a bound value, so it is joined into the text from the setting, while
    // the typed book name is bound and may contain quotes. The comparison uses the same column the
    // names are typed by; a mismatch would leave the voucher's own book in the list.
    return ledgerListQuery(u"GeneralLedger WHERE "_s + ledgerNameColumn(ledgersByShortName) + u" <> ?"_s,
                           ledgersByShortName, { masters::typedName(cashBankName) });
}

} // namespace vantrel::vouchers
