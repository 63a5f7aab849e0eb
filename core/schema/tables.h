#pragma once

#include "core/schema/widths.h"
#include "platform/db/schema.h"

#include <QtCore/QList>

// The layouts of the system database and of a company database, written once and
// rendered for each engine. Columns stand in the order a new database holds them: the
// default data of a new company is copied by column position and relies on it.
namespace vantrel::tables {

using db::schema::Index;
using db::schema::Table;

// The system database: companies, users, rights.
QList<Table> systemTables();

// A company database, in the order its tables are brought up to date.
QList<Table> companyTables();
// The parts of it, in that order.
QList<Table> masterTables();
QList<Table> documentTables();
QList<Table> postedTables();
QList<Table> settingsTables();
QList<Table> statementLayoutTables();
// The stamps of the records saved through their forms, in a company's database and in the
// system database alike.
Table recordStamp();

// Indexes that keep the reports fast on large posted tables.
QList<Index> companyIndexes();

// The table of that name in `tables`; nullptr when there is none.
const Table *find(const QList<Table> &tables, QStringView name);

} // namespace vantrel::tables
