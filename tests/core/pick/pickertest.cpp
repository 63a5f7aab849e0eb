/*
 * Plays the user's part for the picker code under test and fills the company database it reads. A
 * test queues its answers first and then runs the picker; each list shown takes one answer from
 * the front of the queue, while lists and messages are kept for later comparison. Rows reach the
 * database through insertRow, which adds filler for required columns the test left out, and the
 * fixture's serial runs on across all inserts of a test.
 */
#include "tests/core/pick/pickertest.h"

#include "core/schema/databases.h"
#include "tests/core/companytest.h"
#include "core/schema/tables.h"
#include "core/session/session.h"

using namespace Qt::StringLiterals;

namespace vantrel::test {

void ScriptedPickerUi::information(const QString &text)
{
    messages.append(text);
}

// The list is recorded before the queue is checked, so a list nobody expected can still be
// examined. With no answer left the test is marked as failed, but the code under test gets a
// default Picked and runs on.
pick::Picked ScriptedPickerUi::showList(const pick::PickList &list)
{
    lists.append(list);
    if (m_answers.empty()) {
        ADD_FAILURE() << "a list nobody expected: " << list.caption.toStdString();
        return {};
    }
    // Copied out first, because pop_front destroys the queued function.
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer(list);
}

void ScriptedPickerUi::willPick(int row)
{
    // The row can be checked only when the list is shown, which pickedRow does.
    m_answers.push_back([row](const pick::PickList &list) { return pickedRow(list, row); });
}

void ScriptedPickerUi::willMark(QList<int> rows)
{
    m_answers.push_back([rows](const pick::PickList &list) {
        QStringList fields;
        for (qsizetype i = 0; i <= list.rows.columnCount(); ++i)
            fields.append(u"F%1"_s.arg(i));
        pick::Picked picked { db::Rows(fields), false };
        QList<int> sorted = rows;
        // Rows go back in list order, whatever order the test named them in: 2, 0 is handed back
        // as 0, 2.
        std::sort(sorted.begin(), sorted.end());
        for (int row : sorted) {
            QVariantList values;
            for (qsizetype i = 0; i < fields.size(); ++i)
                values.append(list.rows[row].text(0));
            picked.rows.append(values);
        }
        picked.all = picked.rows.size() >= list.rows.size();
        return picked;
    });
}

void ScriptedPickerUi::willCancel()
{
    m_answers.push_back([](const pick::PickList &) { return pick::Picked {}; });
}

// Fields are named F0, F1 and so on by column position, not after the query's columns, so a picked
// row has to be read by index here. The values are the texts of the list, such as "60.00", not raw
// numbers.
pick::Picked pickedRow(const pick::PickList &list, int row)
{
    if (row >= list.rows.size()) {
        ADD_FAILURE() << "no row " << row << " in " << list.caption.toStdString();
        return {};
    }
    QStringList fields;
    QVariantList values;
    for (qsizetype i = 0; i < list.rows.columnCount(); ++i) {
        fields.append(u"F%1"_s.arg(i));
        values.append(list.rows[row].text(i));
    }
    // The flag is true for a list of one row, where picking that row takes the whole list.
    pick::Picked picked { db::Rows(fields), list.rows.size() == 1 };
    picked.rows.append(values);
    return picked;
}

QStringList layoutOf(const pick::PickList &list)
{
    QStringList result;
    for (const pick::Column &c : list.columns)
        result.append(u"%1:%2"_s.arg(c.heading).arg(c.width));
    return result;
}

// Counts the fields of the rows, not the entries of list.columns, and takes each value as its
// display text.
QStringList rowsOf(const pick::PickList &list)
{
    QStringList result;
    for (const auto &row : list.rows) {
        QStringList texts;
        for (qsizetype i = 0; i < list.rows.columnCount(); ++i)
            texts.append(row.text(i));
        result.append(texts.join(u'|'));
    }
    return result;
}

void PickerTest::SetUp()
{
    SetUpFrom(u"company"_s, emptyCompany);
    // A fatal assertion inside SetUpFrom leaves only the function it stands in, so this one has to
    // ask before it uses the database.
    if (HasFatalFailure())
        return;
    // Tests change the session, its DateMode for example, and that must not carry over into the
    // next one.
    session() = Session {};
    company = &database(u"AB001"_s);
}

// Goes through the table's columns and looks up each one in the given values, so a key that names
// no column never reaches the statement.
void insertRow(db::Connection &company, const QString &table, const QVariantMap &values, int &serial)
{
    static const QList<db::schema::Table> layouts = tables::companyTables();
    const db::schema::Table *layout = tables::find(layouts, table);
    ASSERT_NE(layout, nullptr) << table.toStdString();
    QStringList names;
    QVariantList bound;
    for (const db::schema::Column &column : layout->columns) {
        QVariant value;
        bool given = false;
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Case is ignored because tests spell columns differently, such as GLCode and GlCode.
            // The loop runs on after a match, so of two spellings the last in map order wins.
            if (it.key().compare(column.name, Qt::CaseInsensitive) == 0) {
                value = it.value();
                given = true;
            }
        }
        if (!given && !column.notNull)
            continue;
        // An identity column is numbered by the database unless the test gives a value.
        if (!given && column.type.type == db::schema::Type::Identity)
            continue;
        if (!given) {
            // Counts every filled column, also those that take a fixed date or zero, so the
            // numbers in a row may have gaps.
            ++serial;
            switch (column.type.type) {
            case db::schema::Type::VarChar:
            case db::schema::Type::Text:
                // Serial 12 gives "Z12", cut to the column's length, or to 20 characters where the
                // layout states none.
                value = u"Z%1"_s.arg(serial).left(column.type.length > 0 ? column.type.length : 20);
                break;
            case db::schema::Type::Char:
                value = u"0"_s;
                break;
            case db::schema::Type::DateTime:
                value = QDate(2024, 7, 16);
                break;
            case db::schema::Type::Decimal:
            case db::schema::Type::Float:
                value = 0.0;
                break;
            default:
                value = serial;
                break;
            }
        }
        names.append(column.name);
        bound.append(value);
    }
    // names and bound grow together, which keeps each value at its own placeholder; three columns
    // give "?, ?, ?".
    company.execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                        table, names.join(u", "_s), QStringList(names.size(), u"?"_s).join(u", "_s)),
                    bound);
}

void PickerTest::insert(const QString &table, const QVariantMap &values)
{
    insertRow(*company, table, values, m_serial);
}

void PickerTest::ledger(const QString &code, const QString &desc, const QString &shortName,
                        const QString &category, const QVariantMap &more)
{
    // Looked up in the database, so the second ledger of a test finds the group and does not
    // insert it again.
    if (company->scalar(u"SELECT COUNT(*) FROM AccountGroup WHERE GrpCode = 'DEBTORS'"_s).toInt() == 0) {
        insert(u"AccountGroup"_s,
               { { u"GrpCode"_s, u"DEBTORS"_s },
                 { u"GrpDesc"_s, u"Sundry Debtors"_s },
                 { u"GrpShortName"_s, u"DEBTORS"_s },
                 { u"PrimaryGrp"_s, u"Assets"_s } });
    }
    QVariantMap values { { u"GlCode"_s, code },
                         { u"GlDesc"_s, desc },
                         { u"GlShortName"_s, shortName },
                         { u"Catagory"_s, category },
                         { u"GrpCode"_s, u"DEBTORS"_s } };
    // Replaces a default only under the same spelling. "GLCode" would stand beside "GlCode", sort
    // before it and lose to the default in insertRow.
    values.insert(more);
    insert(u"GeneralLedger"_s, values);
}

void PickerTest::product(const QString &code, const QString &desc, const QString &shortName,
                         const QVariantMap &more)
{
    QVariantMap values { { u"PCode"_s, code },
                         { u"PDesc"_s, desc },
                         { u"PShortName"_s, shortName },
                         { u"Catagory"_s, u"I"_s },
                         { u"ValuationMethod"_s, u"F"_s },
                         { u"Vat"_s, u"1"_s } };
    values.insert(more);
    insert(u"Product"_s, values);
}

} // namespace vantrel::test
