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

// A master's code from the name typed, or Null for an empty name.
QVariant codeOf(db::Connection &company, const QString &name, const QString &table, const QString &code,
                const QString &description, const QString &shortName, bool byShortName)
{
    if (name.trimmed().isEmpty())
        return {};
    const QString found = LookupFieldValue(company, name, table, code, description, shortName, byShortName);
    return found.isEmpty() ? QVariant() : QVariant(found);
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
        const bool byShortName = session().LedgerStName;
        const std::array<QVariant, 4> classes = pick::ClassCodeToSqlValues(company, line.classText);
        const Amount rate = voucher.localRate();
        company.execute(
            u"INSERT INTO CashBankDetails (VNo, SNo, GLCode, SLCode, AgentCode, ClassCode1, ClassCode2, "
            u"ClassCode3, ClassCode4, RecCurrAmt, PayCurrAmt, RecLocalAmt, PayLocalAmt, Narration) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { voucher.vno, line.sno, ledgerCode(company, line.ledger),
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
        voucher.type = master.isNull(u"VType") ? QString() : master.text(u"VType");
        voucher.ledger = master.text(s.LedgerStName ? u"GLShortName" : u"GLDesc");
        voucher.chqNo = master.text(u"ChqNo");
        if (!voucher.chqNo.isEmpty())
            voucher.chqDate = s.adDates() ? FormatDateDMY(master.date(u"ChqDate")) : master.text(u"ChqMiti");
        if (!master.isNull(u"CurrShortName")) {
            voucher.currency = master.text(u"CurrShortName");
            if (!master.isNull(u"CurrRate"))
                voucher.rate = master.amount(u"CurrRate").format(s.AmountFormat);
        }
        voucher.remarks = master.text(u"Remarks");

        const db::Rows lines = company.select(
            u"SELECT JV.SNo, GL.GLDesc, GL.GLShortName, SL.SLDesc, SL.SLShortName, Agent.AgentDesc, "
            u"COALESCE(Cls1.ClassShortName, ''), COALESCE(Cls2.ClassShortName, ''), "
            u"COALESCE(Cls3.ClassShortName, ''), COALESCE(Cls4.ClassShortName, ''), JV.RecCurrAmt, "
            u"JV.PayCurrAmt, JV.Narration FROM CashBankDetails AS JV "
            u"LEFT OUTER JOIN GeneralLedger AS GL ON JV.GLCode = GL.GLCode "
            u"LEFT OUTER JOIN SubLedger AS SL ON JV.SLCode = SL.SLCode "
            u"LEFT OUTER JOIN Agent ON JV.AgentCode = Agent.AgentCode "
            u"LEFT OUTER JOIN Class AS Cls1 ON JV.ClassCode1 = Cls1.ClassCode "
            u"LEFT OUTER JOIN Class AS Cls2 ON JV.ClassCode2 = Cls2.ClassCode "
            u"LEFT OUTER JOIN Class AS Cls3 ON JV.ClassCode3 = Cls3.ClassCode "
            u"LEFT OUTER JOIN Class AS Cls4 ON JV.ClassCode4 = Cls4.ClassCode WHERE JV.VNo = ? ORDER BY JV.SNo"_s,
            { voucher.vno });
        const AdjustmentSet stored = readAdjustments(company, source, voucher.vno);
        int row = 0;
        for (const db::Rows::Row &line : lines) {
            VoucherLine shown;
            shown.sno = ++row;
            shown.ledger = line.text(s.LedgerStName ? 2 : 1);
            shown.subLedger = line.text(s.LedgerStName ? 4 : 3);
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
        return voucher;
    }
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
