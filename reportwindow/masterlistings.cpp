/*
 * Produces reports that each show the result of one fixed query. A static table gives each listing
 * its name, title, SQL and columns; a name is looked up there and its entry becomes a builder.
 * When run, the builder sets the titles, columns and headings and then streams the rows in. A
 * further listing needs only another entry in the table.
 */
#include "reportwindow/masterlistings.h"

#include "platform/db/connection.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel::report {

namespace {

// The columns of a listing must stand in the order of its SELECT list, since values are taken by
// position and not by `field`: in "ListSubLedgers", TelNo is fifth in both.
struct ListingColumn
{
    const char *heading;
    const char *field;
    int width;
};

// The texts are string literals, so nothing here owns them. They are read as Latin-1, and
// characters outside it would come out wrong.
struct Listing
{
    const char *name;
    const char *title;
    const char *sql;
    QList<ListingColumn> columns;
};

// "Desctiption" is the heading of every listing, spelled so.
const QList<Listing> &listings()
{
    // Built at the first call and unchanged afterwards. It must stay static, because the builders
    // keep references to its entries. The widths of a listing add up to 11475, or 11450 in the two
    // with addresses: for the account groups, 5925 + 3 * 1850 = 11475.
    static const QList<Listing> all {
        { "ListAccountGroups", "Account Group List",
          "SELECT GrpDesc, GrpShortName, GrpSchedule, PrimaryGrp FROM AccountGroup ORDER BY GrpDesc",
          { { "Desctiption", "GrpDesc", 5925 },
            { "Short Name", "GrpShortName", 1850 },
            { "Schedule", "GrpSchedule", 1850 },
            { "Primary Group", "PrimaryGrp", 1850 } } },
        // Sub groups whose account group is gone are left out.
        { "ListAccountSubGroups", "Account Sub Group List",
          "SELECT s.SGrpDesc, s.SGrpShortName, g.GrpDesc FROM AccountSubGroup s "
          "INNER JOIN AccountGroup g ON s.GrpCode = g.GrpCode ORDER BY s.SGrpDesc",
          { { "Desctiption", "SGrpDesc", 7775 }, { "Short Name", "SGrpShortName", 1850 }, { "A/c Group", "GrpDesc", 1850 } } },
        { "ListSubLedgers", "Sub Ledger List",
          "SELECT SlDesc, SlShortName, Country, Address, TelNo, Fax, Mobile, Email FROM SubLedger ORDER BY SlDesc",
          { { "Desctiption", "SlDesc", 3000 },
            { "Short Name", "SlShortName", 1200 },
            { "Country", "Country", 1225 },
            { "Address", "Address", 1225 },
            { "Phone", "TelNo", 1200 },
            { "Fax", "Fax", 1200 },
            { "Mobile", "Mobile", 1200 },
            { "Email", "Email", 1200 } } },
        { "ListAreas", "Area List", "SELECT AreaDesc, AreaShortName FROM Area ORDER BY AreaDesc",
          { { "Desctiption", "AreaDesc", 8825 }, { "Short Name", "AreaShortName", 2650 } } },
        { "ListAgents", "Agent List",
          "SELECT AgentDesc, AgentShortName, Country, Address, TelNo, Fax, Mobile, Email, ContactPerson "
          "FROM Agent ORDER BY AgentDesc",
          { { "Desctiption", "AgentDesc", 1800 },
            { "Short Name", "AgentShortName", 1200 },
            { "Country", "Country", 1225 },
            { "Address", "Address", 1225 },
            { "Phone", "TelNo", 1200 },
            { "Fax", "Fax", 1200 },
            { "Mobile", "Mobile", 1200 },
            { "Email", "Email", 1200 },
            { "Contact", "ContactPerson", 1200 } } },
        { "ListProductGroups", "Product Group List", "SELECT GrpDesc, GrpShortName FROM ProductGroup ORDER BY GrpDesc",
          { { "Desctiption", "GrpDesc", 8825 }, { "Short Name", "GrpShortName", 2650 } } },
        { "ListProductSubGroups", "Product Sub Group List",
          "SELECT SGrpDesc, SGrpShortName FROM ProductSubGroup ORDER BY SGrpDesc",
          { { "Desctiption", "SGrpDesc", 8825 }, { "Short Name", "SGrpShortName", 2650 } } },
        { "ListUnits", "Product Unit List", "SELECT UnitDesc, UnitShortName FROM Unit ORDER BY UnitDesc",
          { { "Desctiption", "UnitDesc", 8825 }, { "Short Name", "UnitShortName", 2650 } } },
    };
    return all;
}

const Listing &listing(const QString &name)
{
    for (const Listing &l : listings())
        if (name == QLatin1String(l.name))
            return l;
    // Names are compared with regard to case, so "listareas" ends here too. isMasterListing tests
    // a name without throwing.
    throw std::invalid_argument("No such master listing.");
}

} // namespace

QStringList masterListingNames()
{
    QStringList names;
    for (const Listing &l : listings())
        names.append(QLatin1String(l.name));
    return names;
}

bool isMasterListing(const QString &name)
{
    return masterListingNames().contains(name);
}

ReportBuilder masterListing(const QString &name)
{
    // Looked up now and not inside the builder, so an unknown name fails at this call, before a
    // report is started.
    const Listing &l = listing(name);
    // Capturing by reference holds after this function returns, because `l` refers to an entry of
    // the static table.
    return [&l](db::Connection &company, ReportWriter &out) {
        out.setNoRowsMessage(u"Data not found."_s);
        out.titles().caption = QLatin1String(l.title);
        out.titles().title = QLatin1String(l.title);
        QList<ReportColumn> columns;
        QStringList headings;
        for (const ListingColumn &c : l.columns) {
            columns.append({ c.width, CellAlignment::LeftCentre, CellAlignment::CentreCentre });
            headings.append(QLatin1String(c.heading));
        }
        out.layout().setColumns(columns);
        out.layout().setHeadings(headings);
        // The number of columns decides how many values are read from a row, so the query must
        // select at least that many.
        const auto fields = int(l.columns.size());
        // Runs once for each batch. Every batch appends to the rows already there, so the report
        // keeps the order of the query's ORDER BY.
        company.stream(QLatin1String(l.sql), {}, 512, [&out, fields](const db::Rows &batch) {
            for (const db::Rows::Row row : batch) {
                const qsizetype at = out.addRow();
                for (int col = 0; col < fields; ++col)
                    out.setText(at, col, row.text(col));
            }
        });
    };
}

} // namespace vantrel::report
