#include "core/adjustvoucher.h"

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

QVariant lineText(const QVariant &sno)
{
    return sno.isNull() ? QVariant() : QVariant(QString::number(sno.toLongLong()));
}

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
    for (const auto &row : rows) {
        Posting p { row.value(0), row.value(1), row.value(2), row.dateTime(3), row.dateTime(4), {} };
        // A row takes part on each side where its amount is there and not zero; the
        // amount is then matched as rounded to six decimals.
        if (const Amount dr = row.amount(5); !dr.isZero()) {
            p.amount = dr.rounded(6);
            debits.push_back(p);
        }
        if (const Amount cr = row.amount(6); !cr.isZero()) {
            p.amount = cr.rounded(6);
            credits.push_back(p);
        }
    }

    const QString insert
        = u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, "
          u"CrSNo, Amt) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    Side creditSide(std::move(credits));
    Side debitSide(std::move(debits));
    Amount creditLeft;
    Amount debitLeft;
    const auto match = [&](Amount amount) {
        const Posting &dr = *debitSide.current();
        const Posting &cr = *creditSide.current();
        company.execute(insert,
                        { glCode, dr.source, dr.vno, lineText(dr.sno), cr.source, cr.vno, lineText(cr.sno),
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

    if (own)
        own->commit();
}

} // namespace vantrel
