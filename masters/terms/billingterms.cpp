#include "masters/terms/billingterms.h"

#include "core/catalogue/kinds.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/rows.h"

#include <QtCore/QHash>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel::terms {

namespace {

// The master terms of one kind and type, in code order: each row's code, description and
// rate under the names the term set gives them.
const QString SalesMasterTerms = u"SELECT STCode AS TermCode, STDesc AS TermDesc, STRate AS TermRate, "
                                 "Catagory, Rounded, Basis, UnitType, Sign, Formula "
                                 "FROM SalesBillingTerm WHERE STType = ? ORDER BY STCode"_s;
const QString PurchaseMasterTerms = u"SELECT PTCode AS TermCode, PTDesc AS TermDesc, PTRate AS TermRate, "
                                    "Catagory, Rounded, Basis, UnitType, Sign, Formula "
                                    "FROM PurchaseBillingTerm WHERE PTType = ? ORDER BY PTCode"_s;

// A term of the master as a fresh row of line `sno`: the master's rate, no amount yet.
TermRow masterRow(const db::Rows::Row &m, int sno)
{
    TermRow row;
    row.Sno = sno;
    row.TermCode = int(m.integer(u"TermCode"));
    row.TermDesc = m.text(u"TermDesc").trimmed();
    row.Catagory = m.text(u"Catagory").trimmed();
    row.Rounded = m.text(u"Rounded").trimmed();
    row.Basis = m.text(u"Basis").trimmed();
    row.UnitType = m.text(u"UnitType").trimmed();
    row.Sign = m.text(u"Sign").trimmed();
    row.TermRate = m.amount(u"TermRate");
    row.Formula = m.text(u"Formula").trimmed();
    return row;
}

// The sign a rounding row starts with: "Higher" always adds, "Lower" always takes off,
// "Near" decides when it computes.
QString roundingSign(const QString &rounded)
{
    if (rounded == u"H")
        return u"+"_s;
    if (rounded == u"L")
        return u"-"_s;
    return {};
}

// A failure the engine reports in its message box, as it does a database failure.
class TermFailure : public std::runtime_error
{
public:
    explicit TermFailure(QString text)
        : std::runtime_error("billing term failure")
        , m_text(std::move(text))
    { }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

struct Engine
{
    db::Connection &company;
    TermKind kind;
    const TermCall &call;
    int decimals;

    Amount rounded(Amount value) const { return value.rounded(decimals); }

    db::Rows masterTerms() const
    {
        const QString type = call.sno == 0 ? u"B"_s : u"P"_s;
        return company.select(kind == TermKind::Sales ? SalesMasterTerms : PurchaseMasterTerms, { type });
    }

    // The stored rows of a saved document as the line's rows: the master's description,
    // category, basis and formula, the stored rate and amount, and for a rounding row the
    // direction it was saved with. A stored term that is no longer a term of this type
    // is passed over.
    QList<TermRow> load(const db::Rows &master) const
    {
        QHash<int, qsizetype> byCode;
        for (const auto &m : master)
            byCode.insert(int(m.integer(u"TermCode")), m.index());
        QList<TermRow> rows;
        if (!call.storedTerms)
            return rows;
        for (const StoredTerm &stored : *call.storedTerms) {
            const auto found = byCode.constFind(stored.TermCode);
            if (found == byCode.cend())
                continue;
            TermRow row = masterRow(master[*found], call.sno);
            row.TermRate = rounded(stored.TermRate);
            row.Amount = rounded(stored.TermAmt);
            if (row.isRounding())
                row.Sign = stored.Sign.trimmed();
            rows.append(row);
        }
        return rows;
    }

    // The value of a general term: a percentage of the running value (or of its product
    // group's total, or of its formula's parts), or a rate per unit.
    Amount generalValue(const TermRow &row, Amount running, const QHash<int, Amount> &signedValues) const
    {
        if (row.Basis == u"Q")
            return row.UnitType == u"A" ? row.TermRate * call.altQty : row.TermRate * call.qty;
        if (row.Basis != u"V")
            return {};
        if (row.Formula.isEmpty()) {
            if (call.groupTotals) {
                if (const auto group = groupOfTerm(company, row.TermCode))
                    return percentOf(row.TermRate, groupAmount(*call.groupTotals, *group), decimals);
            }
            return percentOf(row.TermRate, running + call.basicAmount, decimals);
        }
        const auto value = formulaValue(
            row.Formula, row.TermRate, call.basicAmount,
            [&signedValues](int code) -> std::optional<Amount> {
                const auto found = signedValues.constFind(code);
                if (found == signedValues.cend())
                    return std::nullopt;
                return *found;
            },
            decimals);
        if (!value)
            throw TermFailure(formulaMessage(kind));
        return *value;
    }

    // Rebuilds the line from the master: every term of the type, in code order, with the
    // rate the line gave it before (matched by code) or the master's, and its amount
    // computed anew unless the line keeps it.
    QList<TermRow> compute(const db::Rows &master, const QList<TermRow> &earlier, Amount &running) const
    {
        QHash<int, const TermRow *> before;
        for (const TermRow &row : earlier)
            before.insert(row.TermCode, &row);

        // What each term handled so far is worth to a later formula: its value signed
        // by the master's sign.
        QHash<int, Amount> signedValues;
        QList<TermRow> rows;
        rows.reserve(master.size());
        running = {};
        for (const auto &m : master) {
            TermRow row = masterRow(m, call.sno);
            const QString masterSign = row.Sign;
            Amount value;
            bool computed = true;
            if (row.isRounding()) {
                row.Sign = roundingSign(row.Rounded);
                const Rounding r = roundingAdjustment(row.Rounded, running + call.basicAmount, decimals);
                row.Amount = rounded(r.value);
                if (!r.sign.isEmpty())
                    row.Sign = r.sign;
                running += r.change;
                value = r.value;
            } else {
                if (const TermRow *previous = before.value(row.TermCode)) {
                    row.TermRate = previous->TermRate;
                    // An amount typed over a zero rate is the user's; so is every amount
                    // while the line is only being shown.
                    if (!call.recompute || (previous->TermRate.isZero() && !previous->Amount.isZero())) {
                        row.Amount = previous->Amount;
                        value = previous->Amount;
                        computed = false;
                    }
                }
                if (computed) {
                    value = row.Catagory == u"G" ? generalValue(row, running, signedValues) : Amount {};
                    value = rounded(value);
                    row.Amount = value.abs();
                }
                running += row.adds() ? row.Amount : -row.Amount;
            }
            value = rounded(value);
            signedValues.insert(row.TermCode, masterSign == u"+" ? value : -value);
            rows.append(row);
        }
        return rows;
    }
};

} // namespace

TermKind termKindOf(QStringView documentKind)
{
    for (const char *purchase : { "PO", "PC", "PB", "PR" }) {
        if (documentKind == QLatin1StringView(purchase))
            return TermKind::Purchase;
    }
    return TermKind::Sales;
}

QList<TermRow> TermSet::rows(int sno) const
{
    const auto found = m_lines.find(sno);
    return found == m_lines.end() ? QList<TermRow> {} : found->second;
}

void TermSet::setRows(int sno, QList<TermRow> rows)
{
    if (rows.isEmpty()) {
        m_lines.erase(sno);
        return;
    }
    for (TermRow &row : rows)
        row.Sno = sno;
    m_lines[sno] = std::move(rows);
}

QList<TermRow> TermSet::takeRows(int sno)
{
    const auto found = m_lines.find(sno);
    if (found == m_lines.end())
        return {};
    QList<TermRow> rows = std::move(found->second);
    m_lines.erase(found);
    return rows;
}

QList<int> TermSet::lines() const
{
    QList<int> list;
    for (const auto &[sno, rows] : m_lines)
        list.append(sno);
    return list;
}

QList<TermRow> TermSet::allRows() const
{
    QList<TermRow> list;
    for (const auto &[sno, rows] : m_lines)
        list.append(rows);
    return list;
}

void TermSet::removeLine(int sno)
{
    if (sno <= 0)
        return;
    m_lines.erase(sno);
    std::map<int, QList<TermRow>> renumbered;
    for (auto &[line, rows] : m_lines) {
        const int to = line > sno ? line - 1 : line;
        for (TermRow &row : rows)
            row.Sno = to;
        renumbered[to] = std::move(rows);
    }
    m_lines = std::move(renumbered);
}

QList<StoredTerm> storedTerms(const db::Rows &rows)
{
    const bool hasSign = rows.column(u"Sign") >= 0;
    QList<StoredTerm> list;
    list.reserve(rows.size());
    for (const auto &row : rows) {
        list.append({ int(row.integer(u"TermCode")), int(row.integer(u"SNo")), row.amount(u"TermRate"),
                      row.amount(u"TermAmt"), hasSign ? row.text(u"Sign").trimmed() : QString() });
    }
    return list;
}

TermDialog::~TermDialog() = default;

Amount percentOf(Amount rate, Amount base, int decimals)
{
    // Worked in one step in 128 bits: 13 % of nine billion is no overflow.
    return multiplyDivide(rate, base, Amount::fromInt(100)).rounded(decimals);
}

Rounding roundingAdjustment(const QString &rounded, Amount v, int decimals)
{
    // The whole part is the largest whole number not above v, so a negative value has a
    // fraction counted up from below.
    qint64 whole = v.raw() / decimal::Scale;
    if (v.raw() % decimal::Scale < 0)
        --whole;
    const Amount fraction = v - Amount::fromInt(whole);
    const Amount one = Amount::fromInt(1);
    if (rounded == u"H") {
        if (fraction.isZero())
            return {};
        return { one - fraction, one - fraction, {} };
    }
    if (rounded == u"L") {
        if (fraction.isZero())
            return {};
        const Amount down = fraction.rounded(decimals);
        return { down, -down, {} };
    }
    if (fraction < Amount::fromRaw(decimal::Scale / 2)) {
        const Amount down = fraction.rounded(decimals);
        return { down, -down, u"-"_s };
    }
    return { one - fraction, one - fraction, u"+"_s };
}

std::optional<FormulaPart> formulaPart(QStringView text)
{
    const QStringView part = text.trimmed();
    if (part.compare(u"B", Qt::CaseInsensitive) == 0)
        return FormulaPart { true, 0 };
    qsizetype i = 0;
    qint64 code = 0;
    for (; i < part.size() && part.at(i).isDigit() && part.at(i).unicode() < 128; ++i) {
        code = code * 10 + (part.at(i).unicode() - u'0');
        if (code > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    if (i == 0)
        return std::nullopt;
    if (i < part.size()) {
        if (part.at(i) != u'.')
            return std::nullopt;
        for (++i; i < part.size(); ++i) {
            if (part.at(i) != u'0')
                return std::nullopt;
        }
    }
    return FormulaPart { false, int(code) };
}

QStringList formulaParts(const QString &formula)
{
    return formula.split(u',');
}

std::optional<Amount> formulaValue(const QString &formula, Amount rate, Amount basicAmount,
                                   const NamedTerm &named, int decimals)
{
    Amount value;
    for (const QString &text : formulaParts(formula)) {
        const std::optional<FormulaPart> part = formulaPart(text);
        if (!part)
            return std::nullopt;
        if (part->basic) {
            value += percentOf(rate, basicAmount, decimals);
            continue;
        }
        if (const auto base = named(part->code))
            value += percentOf(rate, *base, decimals);
    }
    return value;
}

std::optional<QString> groupOfTerm(db::Connection &company, int termCode)
{
    const QVariant group = company.scalar(
        u"SELECT GrpCode FROM ProductGroup WHERE SalesTermCode = ? ORDER BY GrpCode"_s, { termCode });
    if (!group.isValid() || group.isNull())
        return std::nullopt;
    return group.toString();
}

Amount groupAmount(const QList<GroupTotal> &totals, const QString &grpCode)
{
    Amount sum;
    for (const GroupTotal &total : totals) {
        if (total.GrpCode.trimmed().compare(grpCode.trimmed(), Qt::CaseInsensitive) == 0)
            sum += total.Amount;
    }
    return sum;
}

const MasterKind &termMaster(TermKind kind)
{
    return masterKind(kind == TermKind::Sales ? u"SalesBillingTerm" : u"PurchaseBillingTerm");
}

QString formulaMessage(TermKind kind)
{
    // The master by its name, the term codes by the menu's ("Sales Term").
    const MasterKind &master = termMaster(kind);
    return u"Invalid %1 Formula Please Enter B = Basis Amount, [,] = Seprater, Term Code = %2."_s.arg(
        QString(master.what), QString(master.menu->caption).remove(u'&'));
}

namespace {

// Totals a line's rows in their order. A rounding row brings the running total plus the
// basic amount to a whole number and takes the amount and direction that needs, unless it
// is a saved row that already holds its direction and `keepSignedRounding` asks to keep it.
Amount settleTerms(QList<TermRow> &rows, Amount basicAmount, bool keepSignedRounding, int decimals)
{
    Amount running;
    for (TermRow &row : rows) {
        if (row.isRounding() && !(keepSignedRounding && !row.Sign.isEmpty())) {
            const Rounding r = roundingAdjustment(row.Rounded, running + basicAmount, decimals);
            row.Amount = r.value.rounded(decimals);
            row.Sign = r.sign.isEmpty() ? roundingSign(row.Rounded) : r.sign;
            running += r.change;
        } else {
            running += row.adds() ? row.Amount : -row.Amount;
        }
    }
    return running;
}

} // namespace

Amount termTotal(QList<TermRow> rows, Amount basicAmount, int amountDecimals)
{
    return settleTerms(rows, basicAmount, false, amountDecimals);
}

Amount CalculateBillingTerms(db::Connection &company, TermSet &RssTrm, const TermCall &call, TermDialog *dialog)
{
    const TermKind kind = termKindOf(call.documentKind);
    const Engine engine { company, kind, call, call.amountDecimals };
    try {
        const db::Rows master = engine.masterTerms();
        if (call.load) {
            // A saved rounding row keeps the direction and amount it was saved with, so
            // the document shows the total it was saved with.
            QList<TermRow> rows = engine.load(master);
            const Amount total = settleTerms(rows, call.basicAmount, true, call.amountDecimals);
            RssTrm.setRows(call.sno, std::move(rows));
            return total;
        }

        const QList<TermRow> earlier = RssTrm.takeRows(call.sno);
        Amount running;
        RssTrm.setRows(call.sno, engine.compute(master, earlier, running));
        if (!call.showDialog || !dialog)
            return running;

        dialog->run({ RssTrm, kind, call.sno, call.basicAmount, call.altQty, call.qty, call.caption,
                      call.groupTotals, call.amountDecimals });
        // The rounding rows follow the rates and amounts the dialog left, so the rows
        // that are saved agree with the total.
        QList<TermRow> rows = RssTrm.takeRows(call.sno);
        const Amount total = settleTerms(rows, call.basicAmount, false, call.amountDecimals);
        RssTrm.setRows(call.sno, std::move(rows));
        return total;
    } catch (const db::Error &error) {
        RssTrm.addFailure(error.serverText());
    } catch (const TermFailure &failure) {
        RssTrm.addFailure(failure.text());
    }
    // A term beyond what a column keeps (decimal::FigureTooLarge) goes to the caller, which
    // refuses the figure that led to it: a line computed without its VAT would be saved.
    return {};
}

} // namespace vantrel::terms
