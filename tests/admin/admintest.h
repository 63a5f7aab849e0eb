#pragma once

#include "core/schema/databases.h"
#include "core/schema/tables.h"
#include "core/session/session.h"
#include "tests/support/dbtest.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

#include <utility>

namespace vantrel::test {

// The databases of the administration's tests: the system database ZENK with its tables
// and two companies, "A B Traders" (AB001) and "C D Suppliers" (CD001), listed in it and
// each holding its own company row.
inline void adminServer(db::Server &server)
{
    server.create(QStringLiteral("ZENK"));
    auto system = server.open(QStringLiteral("ZENK"));
    createSystemTables(*system);
    const struct
    {
        const char *initial;
        const char *name;
    } companies[] = { { "AB", "A B Traders" }, { "CD", "C D Suppliers" } };
    for (const auto &c : companies) {
        const QString initial = QString::fromLatin1(c.initial);
        const QString name = QString::fromLatin1(c.name);
        const QString sql = QStringLiteral(
            "INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)");
        system->execute(sql, { initial, name, QDate(2024, 7, 16), QDate(2025, 7, 16) });
        const QString database = initial + QStringLiteral("001");
        server.create(database);
        auto company = server.open(database);
        upgradeCompanyDatabase(*company);
        company->execute(QStringLiteral("INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate, "
                                        "Databaseversion) VALUES (?, ?, ?, ?, ?)"),
                         { initial, name, QDate(2024, 7, 16), QDate(2025, 7, 16), SchemaVersion });
    }
}

// A test on those databases; the session is reset for every test.
class AdminTest : public DbTest
{
protected:
    void SetUp() override
    {
        SetUpFrom(QStringLiteral("admin"), adminServer);
        if (HasFatalFailure())
            return;
        session() = Session {};
        company = &database(QStringLiteral("AB001"));
        system = &database(QStringLiteral("ZENK"));
    }

    int count(db::Connection &connection, const QString &sql, const QVariantList &params = {})
    {
        return connection.scalar(sql, params).toInt();
    }

    // A general ledger of `group` (added with its primary group when missing).
    void addLedger(db::Connection &db, const QString &code, const QString &desc, const QString &category,
                   const QString &primaryGroup)
    {
        const QString group = primaryGroup.left(3).toUpper();
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccountGroup WHERE GrpCode = ?"), { group })
                .toInt()
            == 0)
            db.execute(QStringLiteral("INSERT INTO AccountGroup (GrpCode, GrpDesc, GrpShortName, PrimaryGrp) "
                                      "VALUES (?, ?, ?, ?)"),
                       { group, QString(primaryGroup + QStringLiteral(" Group")), group, primaryGroup });
        db.execute(
            QStringLiteral("INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode) "
                           "VALUES (?, ?, ?, ?, ?)"),
            { code, desc, code, category, group });
    }

    // The customer CUST and the product SOAP that documents of the company's kinds name.
    void addCustomerAndProduct()
    {
        addLedger(*company, QStringLiteral("CUST"), QStringLiteral("Bhandari Stores"),
                  QStringLiteral("Customer"), QStringLiteral("Assets"));
        company->execute(QStringLiteral(
            "INSERT INTO Product (PCode, PDesc, PShortName, Catagory, ValuationMethod, AltQty, Qty, MRP, "
            "TradeRate, BuyRate, SalesRate, MaxBonusOn, MaxBonusQty, MinBonusOn, MinBonusQty, MaxStock, "
            "ReorderLevel, Vat) "
            "VALUES ('SOAP', 'Soap', 'SOAP', 'I', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N')"));
    }

    // A row of the company's `table` holding `values`, every other column that must hold a
    // value given one of its type (the customer CUST and the product SOAP where it names them).
    void insertRow(const QString &table, const QList<std::pair<QString, QVariant>> &values)
    {
        static const QList<tables::Table> layout = tables::companyTables();
        const tables::Table *described = tables::find(layout, table);
        ASSERT_NE(described, nullptr) << table.toStdString();
        QStringList columns;
        QVariantList given;
        for (const auto &[column, value] : values) {
            columns << column;
            given << value;
        }
        for (const db::schema::Column &c : described->columns) {
            if (!c.notNull || columns.contains(c.name, Qt::CaseInsensitive)
                || c.defaultValue.kind != db::schema::Default::Kind::None
                || c.type.type == db::schema::Type::Identity)
                continue;
            columns << c.name;
            given << valueFor(c);
        }
        company->execute(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            given);
    }

    static QVariant valueFor(const db::schema::Column &c)
    {
        using db::schema::Type;
        if (c.name.compare(QStringLiteral("GLCode"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("CUST");
        if (c.name.compare(QStringLiteral("PCode"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("SOAP");
        switch (c.type.type) {
        case Type::Char:
        case Type::VarChar:
        case Type::Text:
            return QStringLiteral("I");
        case Type::DateTime:
            return QDateTime(QDate(2024, 8, 1), QTime(10, 0));
        default:
            return 0;
        }
    }

    db::Connection *company = nullptr;
    db::Connection *system = nullptr;
};

} // namespace vantrel::test
