#pragma once

#include "platform/db/connection.h"
#include "platform/db/server.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <optional>

// Utilites > Import Data: master records and documents copied from other companies, on this
// server or another, into the open company, column by column by name. Master records are
// matched by their codes (a code the open company has is refused and logged); each document
// goes in with its lines and terms in a transaction of its own. Every outcome is written to
// the import log. Nothing is posted: the recalculation does that afterwards.
namespace vantrel::utilities {

// A kind of master record that can be imported: its item in the list, the table copied, what
// the log calls it and the column that names a record in the log.
struct ImportMasterKind
{
    QString item;
    QString table;
    QString caption;
    QString nameColumn;
};
const QList<ImportMasterKind> &importMasterKinds();

// A kind of document that can be imported: its item in the list, its header, line and term
// tables (no term table: empty), what the log calls it, and whether its documents are dated
// (and so chosen by the period).
struct ImportDocumentKind
{
    QString item;
    QString header;
    QString lines;
    QString terms;
    QString caption;
    bool dated = true;
};
const QList<ImportDocumentKind> &importDocumentKinds();

// The import log, written anew at every import: "Importinfo.Txt" in the data folder.
QString importLogFile();

// Where the companies to import from are: the server the user names (its name as the
// connection dialog takes it: "(local)", a folder, or host[:port][/database]). The user and
// password typed are used when the program itself logs in with a user of the server's
// (`serverLogIn`: the session's DbUserName is set); otherwise the desk's own operating-system
// log-in is used, as the program's is.
db::Location importServerLocation(const QString &server, const QString &user, const QString &password,
                                  bool serverLogIn);

// A company of the source server.
struct SourceCompany
{
    QString initial;
    QString name;
    bool ticked = false;
};

// The companies of the source server's system database, but the one with `openInitials`
// (the open company): their initials and names. Throws db::Error when the server or its
// system database cannot be reached.
QList<SourceCompany> sourceCompanies(db::Server &source, const QString &openInitials);

// What to import.
struct ImportRequest
{
    db::Location source;
    QList<SourceCompany> companies; // in list order, ticked or not (every one is logged)
    QList<int> masters; // the ticked master kinds, by their place in importMasterKinds()
    QList<int> documents; // the ticked document kinds, by their place in importDocumentKinds()
    // The period of the dated documents; without one only the undated kinds (bills of
    // material) are imported.
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString logFile = importLogFile();
};

// What became of a ticked company: read, or refused with the words the log gives it too
// (books of a newer layout: newerLayoutText; a database that cannot be opened: the failure's
// own text). The masters and the documents are read in passes of their own, each opening
// the company anew: `read` when a pass read it, `refusal` the first pass's words when one
// could not.
struct SourceOutcome
{
    SourceCompany company;
    bool read = false;
    QString refusal;
};

// Imports as asked into the open company `company`, off the window's thread on connections of
// its own; `progress` hears, on that thread, what is being imported ("Importing General
// Ledger Cash in Hand") and an empty text after each. A refused record or document is logged
// and the import goes on. Gives what became of each ticked company, in list order. Throws
// db::Error when the log cannot be written or the source server cannot be reached.
QList<SourceOutcome> importData(db::Connection &company, const ImportRequest &request,
                                const std::function<void(const QString &)> &progress = {});

} // namespace vantrel::utilities
