#include "masters/catalogue.h"

namespace vantrel::masters {

namespace {

using L = QLatin1String;

// The list of a master found by description: description, then short name.
ListSpec descriptionFirstList(const QString &name, L description, L shortName)
{
    return { name + QStringLiteral(" List"),
             { { description, QStringLiteral("Description"), 3900, 3900 },
               { shortName, QStringLiteral("Short Name"), 1500, 1750 } },
             description,
             name + QStringLiteral(" Not Exists.") };
}

// Completes the description of a master: the messages of its name and kind of key, and
// unless it has a list of its own, the list of a master found by description.
Master described(Master m)
{
    m.messages = standardMessages(m.name, m.key);
    if (m.list.columns.isEmpty())
        m.list = descriptionFirstList(m.name, m.descriptionColumn, m.shortNameColumn);
    return m;
}

// Where a godown or a cost centre is, and whom to ask there.
QList<TextField> placeFields()
{
    return {
        { L("City"), L("TxtCountry"), QStringLiteral("City"), 25 },
        { L("Address"), L("TxtAddress"), QStringLiteral("Address"), 25, true },
        { L("TelNo"), L("TxtPhone"), QStringLiteral("Phone"), 15 },
        { L("Mobile"), L("Txtmobile"), QStringLiteral("Mobile"), 15, true },
        { L("ContactPerson"), L("TxtContactPerson"), QStringLiteral("Contact Person"), 50 },
    };
}

QList<TextField> agentFields()
{
    return {
        { L("Country"), L("TxtCountry"), QStringLiteral("Country"), 25 },
        { L("Address"), L("TxtAddress"), QStringLiteral("Address"), 25, true },
        { L("TelNo"), L("TxtPhone"), QStringLiteral("Phone"), 15 },
        { L("Mobile"), L("Txtmobile"), QStringLiteral("Mobile"), 15, true },
        { L("Fax"), L("TxtFax"), QStringLiteral("Fax"), 15 },
        { L("Email"), L("TxtEmail"), QStringLiteral("Email"), 25, true },
        { L("ContactPerson"), L("TxtContactPerson"), QStringLiteral("Contact Person"), 50 },
    };
}

Master narration()
{
    Master m = described({
        .form = L("FrmNarrationMaster"),
        .name = QStringLiteral("Narration"),
        .table = L("NarrationMaster"),
        .codeColumn = L("NarrDesc"),
        .descriptionColumn = L("NarrDesc"),
        .key = KeyKind::Text,
        .list = { QStringLiteral("Narraton List"),
                  { { L("NarrDesc"), QStringLiteral("Description"), 6150, 6150 } },
                  L("NarrDesc"),
                  QStringLiteral("Narration Not Exists.") },
    });
    // Nothing refers to a narration: every failure shows the server's text.
    m.messages.inUse.clear();
    return m;
}

} // namespace

const QList<Master> &catalogue()
{
    static const QList<Master> masters {
        described({
            .form = L("FrmArea"),
            .name = QStringLiteral("Area"),
            .table = L("Area"),
            .codeColumn = L("AreaCode"),
            .descriptionColumn = L("AreaDesc"),
            .shortNameColumn = L("AreaShortName"),
        }),
        described({
            .form = L("FrmAgent"),
            .name = QStringLiteral("Agent"),
            .table = L("Agent"),
            .codeColumn = L("AgentCode"),
            .descriptionColumn = L("AgentDesc"),
            .shortNameColumn = L("AgentShortName"),
            .fields = agentFields(),
        }),
        described({
            .form = L("FrmGodown"),
            .name = QStringLiteral("Godown"),
            .table = L("Godown"),
            .codeColumn = L("GodownCode"),
            .descriptionColumn = L("GodownDesc"),
            .shortNameColumn = L("GodownShortName"),
            .fields = placeFields(),
        }),
        described({
            .form = L("FrmCostCenter"),
            .name = QStringLiteral("Cost Center"),
            .table = L("CostCenter"),
            .codeColumn = L("CCCode"),
            .descriptionColumn = L("CCDesc"),
            .shortNameColumn = L("CCShortName"),
            .fields = placeFields(),
        }),
        described({
            .form = L("FrmUnit"),
            .name = QStringLiteral("Unit Of Measurement"),
            .table = L("Unit"),
            .codeColumn = L("UnitCode"),
            .descriptionColumn = L("UnitDesc"),
            .shortNameColumn = L("UnitShortName"),
            .key = KeyKind::TypedCode,
            .codeLength = 5,
            .list = { QStringLiteral("Unit List"),
                      { { L("UnitShortName"), QStringLiteral("Code"), 1500, 1750 },
                        { L("UnitDesc"), QStringLiteral("Description"), 3900, 3900 } },
                      L("UnitShortName"),
                      QStringLiteral("Unit Not Exists.") },
        }),
        narration(),
    };
    return masters;
}

const Master *findMaster(QStringView form)
{
    for (const Master &master : catalogue()) {
        if (master.form == form)
            return &master;
    }
    return nullptr;
}

} // namespace vantrel::masters
