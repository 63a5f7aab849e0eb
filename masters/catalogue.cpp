#include "masters/catalogue.h"

#include "core/catalogue/kinds.h"
#include "masters/accountmasters.h"
#include "masters/billingterms.h"
#include "masters/products.h"

namespace vantrel::masters {

using L = QLatin1String;

Master described(Master m)
{
    const MasterKind &kind = masterKind(m.table);
    m.codeColumn = kind.code;
    m.descriptionColumn = kind.description;
    m.shortNameColumn = kind.shortName;
    m.picker = kind.picker;
    m.descriptionLength = kind.descriptionWidth();
    if (!kind.shortName.isEmpty())
        m.codeLength = kind.shortNameWidth();
    for (TextField &field : m.fields) {
        if (field.maxLength == 0)
            field.maxLength = columnWidth(kind.table, field.column);
    }
    m.messages = standardMessages(m.name, m.key);
    return m;
}

namespace {

// Where a godown or a cost centre is, and whom to ask there.
QList<Field> placeFields()
{
    return {
        { L("City"), L("TxtCountry"), QStringLiteral("City") },
        { L("Address"), L("TxtAddress"), QStringLiteral("Address"), 0, true },
        { L("TelNo"), L("TxtPhone"), QStringLiteral("Phone") },
        { L("Mobile"), L("Txtmobile"), QStringLiteral("Mobile"), 0, true },
        { L("ContactPerson"), L("TxtContactPerson"), QStringLiteral("Contact Person") },
    };
}

QList<Field> agentFields()
{
    return {
        { L("Country"), L("TxtCountry"), QStringLiteral("Country") },
        { L("Address"), L("TxtAddress"), QStringLiteral("Address"), 0, true },
        { L("TelNo"), L("TxtPhone"), QStringLiteral("Phone") },
        { L("Mobile"), L("Txtmobile"), QStringLiteral("Mobile"), 0, true },
        { L("Fax"), L("TxtFax"), QStringLiteral("Fax") },
        { L("Email"), L("TxtEmail"), QStringLiteral("Email"), 0, true },
        { L("ContactPerson"), L("TxtContactPerson"), QStringLiteral("Contact Person") },
    };
}

Master narration()
{
    Master m = described({
        .form = L("FrmNarrationMaster"),
        .name = QStringLiteral("Narration"),
        .table = L("NarrationMaster"),
        .key = KeyKind::Text,
    });
    // The form enters narrations of at most 50 characters, fewer than the column holds.
    m.descriptionLength = 50;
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
        }),
        described({
            .form = L("FrmAgent"),
            .name = QStringLiteral("Agent"),
            .table = L("Agent"),
            .fields = agentFields(),
        }),
        described({
            .form = L("FrmGodown"),
            .name = QStringLiteral("Godown"),
            .table = L("Godown"),
            .fields = placeFields(),
        }),
        described({
            .form = L("FrmCostCenter"),
            .name = QStringLiteral("Cost Center"),
            .table = L("CostCenter"),
            .fields = placeFields(),
        }),
        described({
            .form = L("FrmUnit"),
            .name = QStringLiteral("Unit Of Measurement"),
            .table = L("Unit"),
            .key = KeyKind::TypedCode,
        }),
        productGroupMaster(),
        productSubGroupMaster(),
        productMaster(),
        narration(),
        accountGroupMaster(),
        accountSubGroupMaster(),
        generalLedgerMaster(),
        subLedgerMaster(),
        currencyMaster(),
        classMaster(),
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
