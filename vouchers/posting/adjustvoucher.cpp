#include "vouchers/posting/adjustvoucher.h"

#include "platform/db/decimal.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// One side of a posting row that takes part in the matching.
struct Posting
{
    QVariant source;
    QVariant vno;
    QVariant sno;
    QDateTime date;
    QDateTime time;
    Amount amount; // rounded to six decimals, the precision the matching works in
};

// Null sorts first, as the books' server sorts it.
template<typename T> int compareNullable(bool aNull, bool bNull, const T &a, const T &b)
{
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareText(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

bool before(const Posting &a, const Posting &b)
{
    int c = compareNullable(!a.date.isValid(), !b.date.isValid(), a.date, b.date);
    if (c == 0)
        c = compareNullable(!a.time.isValid(), !b.time.isValid(), a.time, b.time);
    if (c == 0)
        c = compareText(a.vno, b.vno);
    if (c == 0)
        c = compareNullable(a.sno.isNull(), b.sno.isNull(), a.sno.toLongLong(), b.sno.toLongLong());
    if (c == 0)
        c = compareText(a.source, b.source);
    if (c == 0)
        c = compareNullable(false, false, a.amount, b.amount);
    return c < 0;
}

// A cursor over one side's postings, oldest first.
class Side
{
public:
    explicit Side(std::vector<Posting> postings)
        : m_postings(std::move(postings))
    {
        std::stable_sort(m_postings.begin(), m_postings.end(), before);
    }

    // Moves to the next posting and puts its amount into `left`; false when there is
    // none, in which case the current posting and `left` stay as they were.
    bool fetch(Amount &left)
    {
        if (m_next >= m_postings.size())
            return false;
        m_current = &m_postings[m_next++];
        left = m_current->amount;
        return true;
    }
    const Posting *current() const { return m_current; }

private:
    std::vector<Posting> m_postings;
    std::size_t m_next = 0;
    const Posting *m_current = nullptr;
};

// Writes the matches a batch of rows at a time: one statement per batch instead of one
// per pair. Full batches share one statement text, so it is prepared once.
class PairWriter
{
public:
    PairWriter(db::Connection &company, int batch)
        : m_company(company)
        , m_batch(batch)
    {
    }

    void add(std::initializer_list<QVariant> values)
    {
        m_values.append(values);
        if (++m_rows == m_batch)
            flush();
    }

    void flush()
    {
        if (m_rows == 0)
            return;
        QString sql = u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, "
                      u"Amt) VALUES "_s;
        for (int i = 0; i < m_rows; ++i)
            sql += (i == 0 ? u""_s : u", "_s) + u"(1, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        m_company.execute(sql, m_values);
        m_values.clear();
        m_rows = 0;
    }

private:
    db::Connection &m_company;
    const int m_batch;
    QVariantList m_values;
    int m_rows = 0;
};

QVariant lineText(const QVariant &sno)
{
    return sno.isNull() ? QVariant() : QVariant(QString::number(sno.toLongLong()));
}

// Adds the posting row `row` (source, number, line, date, time, debit, credit from
// column `first` on) to the side or sides where its amount is there and not zero; the
// amount is then matched as rounded to six decimals.
void addPosting(const db::Rows::Row &row, qsizetype first, std::vector<Posting> &debits,
                std::vector<Posting> &credits)
{
    Posting p { row.value(first), row.value(first + 1), row.value(first + 2), row.dateTime(first + 3),
                row.dateTime(first + 4), {} };
    if (const Amount dr = row.amount(first + 5); !dr.isZero()) {
        p.amount = dr.rounded(6);
        debits.push_back(p);
    }
    if (const Amount cr = row.amount(first + 6); !cr.isZero()) {
        p.amount = cr.rounded(6);
        credits.push_back(std::move(p));
    }
}

// Matches one ledger's debits against its credits and hands the pairs to `pairs`.
void settle(const QVariant &glCode, std::vector<Posting> debits, std::vector<Posting> credits, PairWriter &pairs)
{
    Side creditSide(std::move(credits));
    Side debitSide(std::move(debits));
    Amount creditLeft;
    Amount debitLeft;
    const auto match = [&](Amount amount) {
        const Posting &dr = *debitSide.current();
        const Posting &cr = *creditSide.current();
        pairs.add({ glCode, dr.source, dr.vno, lineText(dr.sno), cr.source, cr.vno, lineText(cr.sno),
                    amount.toVariant() });
    };

    // As in a cursor loop, each test asks whether the last fetch, of either side, found
    // a row: once the credits run out, the debits that remain are passed over.
    creditSide.fetch(creditLeft);
    bool found = debitSide.fetch(debitLeft);
    while (found) {
        if (creditLeft.isZero())
            found = creditSide.fetch(creditLeft);
        while (found) {
            if (creditLeft >= debitLeft) {
                match(debitLeft);
                creditLeft -= debitLeft;
                debitLeft = {};
                break;
            }
            match(creditLeft);
            debitLeft -= creditLeft;
            creditLeft = {};
            found = creditSide.fetch(creditLeft);
        }
        found = debitSide.fetch(debitLeft);
    }
}

// The postings read for the ledgers of one statement: about this many rows, so that the
// rows held at once stay bounded in a company of any size.
constexpr qint64 kRowsPerRead = 20000;

} // namespace

void proAdjustVoucher(db::Connection &company, const QString &glCode)
{
    std::optional<db::Transaction> own;
    if (!company.inTransaction())
        own.emplace(company);

    const db::Rows rows = company.select(u"SELECT Source, VNo, Sno, VDate, VTime, LocalDrAmt, LocalCrAmt "
                                         u"FROM ACTransaction WHERE GLCode = ? "
                                         u"AND (LocalDrAmt <> 0 OR LocalCrAmt <> 0)"_s,
                                         { glCode });
    std::vector<Posting> debits;
    std::vector<Posting> credits;
    for (const auto &row : rows)
        addPosting(row, 0, debits, credits);
    PairWriter pairs(company, 100);
    settle(glCode, std::move(debits), std::move(credits), pairs);
    pairs.flush();
    if (own)
        own->commit();
}

void proAdjustLedgers(db::Connection &company, const QString &ledgers)
{
    std::optional<db::Transaction> own;
    if (!company.inTransaction())
        own.emplace(company);

    const QString moving = u" AND (Trn.LocalDrAmt <> 0 OR Trn.LocalCrAmt <> 0)"_s;
    const db::Rows counts = company.select(u"SELECT Gl.GLCode, COUNT(Trn.GLCode) FROM GeneralLedger Gl "
                                           u"LEFT JOIN ACTransaction Trn ON Trn.GLCode = Gl.GLCode"_s
                                               + moving + u" WHERE "_s + ledgers
                                               + u" GROUP BY Gl.GLCode ORDER BY Gl.GLCode"_s);
    const QString read = u"SELECT Gl.GLCode, Trn.Source, Trn.VNo, Trn.Sno, Trn.VDate, Trn.VTime, Trn.LocalDrAmt, "
                         u"Trn.LocalCrAmt FROM GeneralLedger Gl JOIN ACTransaction Trn ON Trn.GLCode = Gl.GLCode"_s
        + moving + u" WHERE "_s + ledgers + u" AND Gl.GLCode >= ? AND Gl.GLCode <= ? ORDER BY Gl.GLCode"_s;
    // Many pairs per statement: a company's settlements are written in few round trips.
    PairWriter pairs(company, 1000);
    qsizetype from = 0;
    while (from < counts.size()) {
        // The ledgers of the next read, in code order.
        qsizetype to = from;
        qint64 rowsRead = counts[to].integer(1);
        while (to + 1 < counts.size() && rowsRead + counts[to + 1].integer(1) <= kRowsPerRead)
            rowsRead += counts[++to].integer(1);
        const db::Rows rows = company.select(read, { counts[from].value(0), counts[to].value(0) });
        // Each ledger's rows come together, under the ledger's own code.
        qsizetype row = 0;
        while (row < rows.size()) {
            const QVariant glCode = rows[row].value(0);
            const QString code = glCode.toString();
            std::vector<Posting> debits;
            std::vector<Posting> credits;
            for (; row < rows.size() && rows[row].text(0) == code; ++row)
                addPosting(rows[row], 1, debits, credits);
            settle(glCode, std::move(debits), std::move(credits), pairs);
        }
        from = to + 1;
    }
    pairs.flush();
    if (own)
        own->commit();
}

} // namespace vantrel
