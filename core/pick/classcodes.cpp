/*
 * Builds, checks and takes apart the text that holds one class short name per segment. Building
 * goes by the rows of `ClassSetup`, which give each segment's width and show whether its number
 * fits its place. Checking and converting do not read that table: they take the segment number
 * from a part's place between the bars, so a blank part must keep its bar. The class list serves a
 * single field as well as the picking of a whole code, which shows it once for each segment in
 * place.
 */
#include "core/pick/classcodes.h"

#include "core/catalogue/masternames.h"
using namespace Qt::StringLiterals;

namespace vantrel::pick {

namespace {

struct Segment
{
    int position; // from 1, in the order of the segment numbers
    bool inPlace; // its number is its position
    int width;
};

// Positions count the rows as they come, so a gap puts what follows it out of place: the numbers
// 1, 2, 4 get the positions 1, 2, 3, and the last has `inPlace` false.
QList<Segment> segments(db::Connection &company)
{
    QList<Segment> result;
    const db::Rows rows = company.select(u"SELECT Segment, Lenght FROM ClassSetup ORDER BY Segment"_s);
    int position = 0;
    for (const auto &row : rows) {
        ++position;
        result.append({ position, row.integer(0) == position, int(row.integer(1)) });
    }
    return result;
}

QString padded(const QString &text, int width)
{
    return text.size() < width ? text.leftJustified(width) : text;
}

// The class of segment `segment` whose short name is `part`; no row when there is none.
db::Rows classOf(db::Connection &company, int segment, const QString &part)
{
    return company.select(u"SELECT ClassCode FROM Class WHERE Segment = ? AND ClassShortName = ?"_s,
                          { QString::number(segment), masters::typedName(part) });
}

} // namespace

QString FormatClassCode(db::Connection &company, const std::array<QString, 4> &shortNames)
{
    QString text;
    for (const Segment &s : segments(company)) {
        if (!s.inPlace)
            continue;
        if (s.position >= 2)
            text += u'|';
        // `shortNames` has four entries; without this test a fifth segment would index past its
        // end.
        if (s.position <= 4)
            text += padded(shortNames[std::size_t(s.position - 1)], s.width);
    }
    return text;
}

ClassCodeCheck ValidateClassCode(db::Connection &company, const QString &text)
{
    ClassCodeCheck check;
    const QStringList parts = text.split(u'|');
    try {
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Trimming makes a part of padding alone count as empty. The index still advances over
            // it, so in "  |K1" the second part is checked against segment 2.
            const QString part = parts.at(i).trimmed();
            if (part.isEmpty())
                continue;
            if (classOf(company, int(i) + 1, part).isEmpty()) {
                check.valid = false;
                check.messages.append(u"Invalid Class Selected."_s);
            }
        }
    } catch (const db::Error &) {
        // The answer gathered so far stands; the save that follows meets the failure.
    }
    return check;
}

// Parts after the fourth are ignored, as there are four columns to fill. Unlike the check, this
// lets a `db::Error` through to the caller, so a failed lookup cannot pass for a Null class.
std::array<QVariant, 4> ClassCodeToSqlValues(db::Connection &company, const QString &text)
{
    std::array<QVariant, 4> values;
    const QStringList parts = text.split(u'|');
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i) {
        const db::Rows found = classOf(company, int(i) + 1, parts.at(i));
        if (!found.isEmpty())
            values[std::size_t(i)] = found.first().text(0);
    }
    return values;
}

PickList classPickList(db::Connection &company, const QString &mode, const Query &query,
                       const QString &segment, int searchKey)
{
    Query q = query;
    // A caller's query goes before both defaults, but the headings below still follow the mode and
    // `segment`, so its columns must come in that order.
    if (q.isEmpty() && !segment.isEmpty())
        q = { u"SELECT ClassShortName, ClassDesc FROM Class WHERE Segment = ? ORDER BY ClassDesc"_s,
              { segment } };
    else if (q.isEmpty())
        q = { u"SELECT ClassShortName, ClassDesc, Segment FROM Class ORDER BY ClassDesc"_s, {} };
    const bool multiple = isMultiple(mode);
    PickList list = readPickList(company, q, mode, [&](qsizetype rows) -> QList<Column> {
        if (multiple)
            return { { u"Code"_s, Width { 1750, 2000 }.at(rows) }, { u"Description"_s, 3150 } };
        const int code = Width { 1500, 1750 }.at(rows);
        if (!segment.isEmpty())
            return { { u"Code"_s, code }, { u"Description"_s, 3900 } };
        return { { u"Code"_s, code }, { u"Description"_s, 2500 }, { u"Segment"_s, 1400 } };
    });
    list.caption = u"Class List"_s;
    list.emptyMessage = u"Class Not Exists."_s;
    list.searchKey = searchKey;
    return list;
}

Picked ShowClassList(PickerUi &ui, db::Connection &company, const QString &mode, const Query &query,
                     const QString &segment, int searchKey)
{
    return runPickList(ui, classPickList(company, mode, query, segment, searchKey));
}

QString PickClassCode(PickerUi &ui, db::Connection &company)
{
    QString text;
    for (const Segment &s : segments(company)) {
        if (s.position >= 2)
            text += u'|';
        if (!s.inPlace)
            continue;
        const QString picked = ShowClassList(ui, company, Single, {}, QString::number(s.position)).first();
        // The last argument makes `leftJustified` cut as well as pad: at width 2, "K10" becomes
        // "K1" and no pick becomes two blanks.
        text += picked.leftJustified(s.width, u' ', true);
    }
    return text;
}

} // namespace vantrel::pick
