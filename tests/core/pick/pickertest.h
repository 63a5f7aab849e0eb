#pragma once

#include "core/pick/picklist.h"
#include "tests/support/dbtest.h"

#include <QtCore/QVariantMap>
#include <deque>
#include <functional>

namespace vantrel::test {

// The pick list form and the information box as a script: every message and every list
// shown is kept, and each list is answered by the next answer given.
class ScriptedPickerUi : public pick::PickerUi
{
public:
    using Answer = std::function<pick::Picked(const pick::PickList &)>;

    void information(const QString &text) override;
    pick::Picked showList(const pick::PickList &list) override;

    // Answers the next list with its row `row` (from 0), as OK on it gives it.
    void willPick(int row);
    // Answers the next list with the rows `rows` marked, as OK in multiple mode gives them.
    void willMark(QList<int> rows);
    void willCancel();

    QStringList messages;
    QList<pick::PickList> lists;

private:
    std::deque<Answer> m_answers;
};

// What OK on row `row` of a single list hands back: a field per column.
pick::Picked pickedRow(const pick::PickList &list, int row);

// Headings and widths of a list's columns, as "Heading:width", for one-line comparisons.
QStringList layoutOf(const pick::PickList &list);
// The list's rows, each its texts joined with "|".
QStringList rowsOf(const pick::PickList &list);

// Inserts a row into the company table `table` of `company`: the values given, and a plain
// value of its type in every other column that refuses Null (distinct texts and numbers
// counted by `serial`, the first of Shrawan 2081 for dates).
void insertRow(db::Connection &company, const QString &table, const QVariantMap &values, int &serial);

// A company database of the current layout, with the session set back to its defaults.
class PickerTest : public DbTest
{
protected:
    void SetUp() override;

    // insertRow on the test's company.
    void insert(const QString &table, const QVariantMap &values);
    // A general ledger under the group DEBTORS, made with the first ledger.
    void ledger(const QString &code, const QString &desc, const QString &shortName,
                const QString &category = QStringLiteral("Customer"), const QVariantMap &more = {});
    void product(const QString &code, const QString &desc, const QString &shortName,
                 const QVariantMap &more = {});

    db::Connection *company = nullptr;
    ScriptedPickerUi ui;

private:
    int m_serial = 0;
};

} // namespace vantrel::test
