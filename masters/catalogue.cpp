#include "masters/catalogue.h"

#include "masters/billingterms.h"

namespace vantrel::masters {

namespace {

using L = QLatin1String;

// Completes the description of a master with the messages of its name and kind of key.
Master described(Master m)
{
    m.messages = standardMessages(m.name, m.key);
    return m;
}

// Where a godown or a cost centre is, and whom to ask there.
QList<Field> placeFields()
{
    return {
        { L("City"), L("TxtCountry"), QStringLiteral("City"), 25 },
        { L("Address"), L("TxtAddress"), QStringLiteral("Address"), 25, true },
        { L("TelNo"), L("TxtPhone"), QStringLiteral("Phone"), 15 },
        { L("Mobile"), L("Txtmobile"), QStringLiteral("Mobile"), 15, true },
        { L("ContactPerson"), L("TxtContactPerson"), QStringLiteral("Contact Person"), 50 },
    };
}

QList<Field> agentFields()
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
        .picker = pick::Master::Narration,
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
            .picker = pick::Master::Area,
        }),
        described({
            .form = L("FrmAgent"),
            .name = QStringLiteral("Agent"),
            .table = L("Agent"),
            .codeColumn = L("AgentCode"),
            .descriptionColumn = L("AgentDesc"),
            .shortNameColumn = L("AgentShortName"),
            .fields = agentFields(),
            .picker = pick::Master::Agent,
        }),
        described({
            .form = L("FrmGodown"),
            .name = QStringLiteral("Godown"),
            .table = L("Godown"),
            .codeColumn = L("GodownCode"),
            .descriptionColumn = L("GodownDesc"),
            .shortNameColumn = L("GodownShortName"),
            .fields = placeFields(),
            .picker = pick::Master::Godown,
        }),
        described({
            .form = L("FrmCostCenter"),
            .name = QStringLiteral("Cost Center"),
            .table = L("CostCenter"),
            .codeColumn = L("CCCode"),
            .descriptionColumn = L("CCDesc"),
            .shortNameColumn = L("CCShortName"),
            .fields = placeFields(),
            .picker = pick::Master::CostCenter,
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
            .picker = pick::Master::Unit,
        }),
        narration(),
        billingTermMaster(TermKind::Sales),
        billingTermMaster(TermKind::Purchase),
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
