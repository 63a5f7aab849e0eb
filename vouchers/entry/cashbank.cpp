#include "vouchers/entry/cashbank.h"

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

QString otherColumn()
{
    return session().LedgerStName ? u"GLDesc"_s : u"GLShortName"_s;
}

QString ledgerCode(db::Connection &company, const QString &name)
{
    return LookupFieldValue(company, name, u"GeneralLedger"_s, u"GLCode"_s, u"GLDesc"_s, u"GLShortName"_s,
                            session().LedgerStName);
}

class CashBankKind final : public VoucherKind
{
public:
    CashBankKind()
    {
        form = u"FrmCashBank"_s;
        source = u"CB"_s;
        name = u"Cash/Bank Voucher"_s;
        masterTable = u"CashBankMaster"_s;
        detailsTable = u"CashBankDetails"_s;
        browseSelect = u"SELECT CashBankMaster.*, CurrShortName, GLDesc, GLShortName FROM CashBankMaster "
                       u"LEFT OUTER JOIN GeneralLedger ON CashBankMaster.GLCode = GeneralLedger.GLCode "
                       u"LEFT OUTER JOIN Currency ON CashBankMaster.CurrCode = Currency.CurrCode"_s;
        copyWord = u"CashBookCopy"_s;
        copyNotFound = u"Selected Cash Bank not found."_s;
        narrationCaption = u"Cash/Bank Voucher Narration"_s;
    }

    std::optional<Refusal> check(const Voucher &voucher) const override
    {
        const Amount receipts = voucher.firstTotal();
        const Amount payments = voucher.secondTotal();
        if (voucher.type != Receipt && payments < receipts)
            return Refusal { u"Receipt amount cannot be greater than Payment amount."_s, Focus::None };
        if (voucher.type == Receipt && payments > receipts)
            return Refusal { u"Payment amount cannot be greater than Receipt amount."_s, Focus::None };
        return std::nullopt;
    }

    CheckAnswer question(db::Connection &company, const Voucher &voucher, RecordMode mode) const override
    {
        const Amount out = voucher.secondTotal() - voucher.firstTotal();
        if (mode != RecordMode::New || out <= Amount {})
            return {};
        return CheckCashBalance(company, voucher.ledger, out);
    }

    QString adjustmentSide(const VoucherLine &line) const override
    {
        // A receipt settles the ledger's debit bills, a payment its credit bills.
        if (line.firstAmount > Amount {})
            return u"Dr"_s;
        if (line.secondAmount > Amount {})
            return u"Cr"_s;
        return {};
    }

    void writeMaster(db::Connection &company, const Voucher &voucher, const StoredDates &dates) const override
    {
        const QString currency = voucher.currency.trimmed().isEmpty()
            ? QString()
            : LookupFieldValue(company, voucher.currency, u"Currency"_s, u"CurrCode"_s, u"CurrDesc"_s,
                               u"CurrShortName"_s, true);
        const bool cheque = dates.chequeDay.isValid();
        company.execute(u"INSERT INTO CashBankMaster (VType, VNo, VDate, VMiti, VTime, GLCode, ChqNo, ChqDate, "
                        u"ChqMiti, CurrCode, CurrRate, Remarks, UserCode) "
                        u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s,
                        { voucher.type, voucher.vno, dates.day, dates.miti, dates.entered,
                          ledgerCode(company, voucher.ledger), voucher.chqNo,
                          cheque ? QVariant(dates.chequeDay) : QVariant(),
                          cheque ? QVariant(dates.chequeMiti) : QVariant(),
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
        const Session &s = session();
        Voucher voucher;
        loadVoucherHeader(master, voucher);
        voucher.type = master.isNull(u"VType") ? QString() : master.text(u"VType");
        voucher.ledger = master.text(s.LedgerStName ? u"GLShortName" : u"GLDesc");
        voucher.chqNo = master.text(u"ChqNo");
        if (!voucher.chqNo.isEmpty())
            voucher.chqDate = s.adDates() ? FormatDateDMY(master.date(u"ChqDate")) : master.text(u"ChqMiti");
        loadVoucherLines(company, detailsTable, Amounts, source, true, voucher);
        return voucher;
    }

private:
    inline static const AmountColumns Amounts { u"RecCurrAmt"_s, u"PayCurrAmt"_s, u"RecLocalAmt"_s,
                                                u"PayLocalAmt"_s };
};

} // namespace

const VoucherKind &cashBankKind()
{
    static const CashBankKind kind;
    return kind;
}

LedgerNames defaultCashBankLedger(db::Connection &company)
{
    const db::Rows rows = company.select(u"SELECT "_s + nameColumn() + u", "_s + otherColumn()
                                         + u" FROM SystemControl, GeneralLedger "
                                           u"WHERE SystemControl.CbCode = GeneralLedger.GLCode"_s);
    if (rows.isEmpty())
        return {};
    return { rows.first().text(0), rows.first().text(1) };
}

QString otherLedgerName(db::Connection &company, const QString &ledgerName)
{
    return LookupFieldValue(company, ledgerName, u"GeneralLedger"_s, otherColumn(), u"GLDesc"_s,
                            u"GLShortName"_s, session().LedgerStName);
}

bool isBankBook(db::Connection &company, const QString &ledgerName)
{
    return !company
                .select(u"SELECT 1 FROM GeneralLedger WHERE "_s + nameColumn() + u" = ? AND Catagory = 'Bank Book'"_s,
                        { masters::typedName(ledgerName) })
                .isEmpty();
}

pick::Query cashBankLedgerQuery()
{
    return { u"SELECT "_s + nameColumn() + u", "_s + otherColumn()
                 + u", Catagory FROM GeneralLedger WHERE Catagory IN ('Cash Book', 'Bank Book') ORDER BY "_s
                 + nameColumn(),
             {} };
}

pick::Query lineLedgerQuery(const QString &cashBankName)
{
    return { u"SELECT "_s + nameColumn() + u", "_s + otherColumn() + u", Catagory FROM GeneralLedger WHERE "_s
                 + nameColumn() + u" <> ? ORDER BY "_s + nameColumn(),
             { masters::typedName(cashBankName) } };
}

} // namespace vantrel::vouchers
