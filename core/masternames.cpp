/*
 * Maps master tables to their code, description and short-name columns from a fixed list, ignoring
 * case. A caller first gets a table's entry from find, then passes it to column to check a column
 * name against it. Both answer with the list's own constants, not the text passed in. typedName
 * stands apart from the list and only cuts blanks off the end of a text.
 */
#include "core/masternames.h"

namespace vantrel::masters {

namespace {

// An empty last name marks a master without a short-name column, such as SalesBillingTerm.
constexpr Columns list[] = {
    { QLatin1String("AccountGroup"), QLatin1String("GrpCode"), QLatin1String("GrpDesc"),
      QLatin1String("GrpShortName") },
    { QLatin1String("AccountSubGroup"), QLatin1String("SGrpCode"), QLatin1String("SGrpDesc"),
      QLatin1String("SGrpShortName") },
    { QLatin1String("Area"), QLatin1String("AreaCode"), QLatin1String("AreaDesc"),
      QLatin1String("AreaShortName") },
    { QLatin1String("Agent"), QLatin1String("AgentCode"), QLatin1String("AgentDesc"),
      QLatin1String("AgentShortName") },
    { QLatin1String("CostCenter"), QLatin1String("CCCode"), QLatin1String("CCDesc"),
      QLatin1String("CCShortName") },
    { QLatin1String("Godown"), QLatin1String("GodownCode"), QLatin1String("GodownDesc"),
      QLatin1String("GodownShortName") },
    { QLatin1String("ProductGroup"), QLatin1String("GrpCode"), QLatin1String("GrpDesc"),
      QLatin1String("GrpShortName") },
    { QLatin1String("ProductSubGroup"), QLatin1String("SGrpCode"), QLatin1String("SGrpDesc"),
      QLatin1String("SGrpShortName") },
    { QLatin1String("Unit"), QLatin1String("UnitCode"), QLatin1String("UnitDesc"),
      QLatin1String("UnitShortName") },
    { QLatin1String("Currency"), QLatin1String("CurrCode"), QLatin1String("CurrDesc"),
      QLatin1String("CurrShortName") },
    { QLatin1String("Class"), QLatin1String("ClassCode"), QLatin1String("ClassDesc"),
      QLatin1String("ClassShortName") },
    { QLatin1String("SalesBillingTerm"), QLatin1String("STCode"), QLatin1String("STDesc"), QLatin1String() },
    { QLatin1String("PurchaseBillingTerm"), QLatin1String("PTCode"), QLatin1String("PTDesc"),
      QLatin1String() },
    { QLatin1String("BillOfMaterial"), QLatin1String("VNo"), QLatin1String("BomDesc"), QLatin1String() },
    { QLatin1String("GeneralLedger"), QLatin1String("GLCode"), QLatin1String("GLDesc"),
      QLatin1String("GLShortName") },
    { QLatin1String("SubLedger"), QLatin1String("SLCode"), QLatin1String("SLDesc"),
      QLatin1String("SLShortName") },
    { QLatin1String("Product"), QLatin1String("PCode"), QLatin1String("PDesc"), QLatin1String("PShortName") },
};

} // namespace

// The pointer leads into the static list, so it stays valid for the whole run and must not be
// deleted. A table that is not listed gives nullptr, which has to be tested before column is
// called.
const Columns *find(QStringView table)
{
    for (const Columns &entry : list) {
        if (table.compare(entry.table, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

// Gives back the listed spelling: "grpcode" against the AccountGroup entry returns "GrpCode". An
// empty result means the name is none of the entry's columns.
QLatin1String column(const Columns &master, QStringView column)
{
    for (QLatin1String listed : { master.code, master.description, master.shortName }) {
        if (!listed.isEmpty() && column.compare(listed, Qt::CaseInsensitive) == 0)
            return listed;
    }
    return {};
}

QString typedName(const QString &text)
{
    // Only spaces at the end go: "AB  " becomes "AB", while " AB" keeps its leading one. For a
    // text of spaces alone end reaches 0, and testing that first keeps at() from reading index -1.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace vantrel::masters
