#include "masters/catalogue.h"

#include "core/catalogue/kinds.h"
#include "core/schema/widths.h"
#include "masters/accountmasters.h"
#include "masters/billingterms.h"
#include "masters/products.h"

#include <QtCore/QHash>
#include <functional>

namespace vantrel::masters {

using L = QLatin1String;

namespace {

// How a master's records are keyed, from its row: by a short name that is numbered when
// left empty, by the text alone where there is no short name, else by a typed code.
KeyKind keyOf(const MasterKind &kind)
{
    if (kind.shortName.isEmpty())
        return KeyKind::Text;
    return kind.uses.testFlag(MasterUse::NumberedShortName) ? KeyKind::ShortName : KeyKind::TypedCode;
}

} // namespace

Master described(Master m)
{
    const MasterKind &kind = masterKind(m.table);
    m.form = kind.form;
    m.name = kind.title();
    m.key = keyOf(kind);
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
    Master m = described({ .table = L("NarrationMaster") });
    // The form enters narrations of at most 50 characters, fewer than the column holds.
    m.descriptionLength = 50;
    // Nothing refers to a narration: every failure shows the server's text.
    m.messages.inUse.clear();
    return m;
}

// The masters with boxes, lists or rules of their own, by table; any other master kept by
// the entry form is its code and names alone, described by its row.
const QHash<QString, std::function<Master()>> &ownDescriptions()
{
    static const QHash<QString, std::function<Master()>> own {
        { QStringLiteral("Agent"),
          [] { return described({ .table = L("Agent"), .fields = agentFields() }); } },
        { QStringLiteral("Godown"),
          [] { return described({ .table = L("Godown"), .fields = placeFields() }); } },
        { QStringLiteral("CostCenter"),
          [] { return described({ .table = L("CostCenter"), .fields = placeFields() }); } },
        { QStringLiteral("ProductGroup"), productGroupMaster },
        { QStringLiteral("ProductSubGroup"), productSubGroupMaster },
        { QStringLiteral("Product"), productMaster },
        { QStringLiteral("NarrationMaster"), narration },
        { QStringLiteral("AccountGroup"), accountGroupMaster },
        { QStringLiteral("AccountSubGroup"), accountSubGroupMaster },
        { QStringLiteral("GeneralLedger"), generalLedgerMaster },
        { QStringLiteral("SubLedger"), subLedgerMaster },
        { QStringLiteral("Currency"), currencyMaster },
        { QStringLiteral("Class"), classMaster },
        { QStringLiteral("SalesBillingTerm"), [] { return billingTermMaster(TermKind::Sales); } },
        { QStringLiteral("PurchaseBillingTerm"), [] { return billingTermMaster(TermKind::Purchase); } },
    };
    return own;
}

} // namespace

namespace {

// The masters the master entry form keeps: those with a form of their own.
bool keptByTheForm(const MasterKind &kind)
{
    return !kind.form.isEmpty();
}

} // namespace

QStringList catalogueForms()
{
    QStringList forms;
    for (const MasterKind &kind : masterKinds()) {
        if (keptByTheForm(kind))
            forms.append(kind.form);
    }
    return forms;
}

const QList<Master> &catalogue()
{
    static const QList<Master> masters = [] {
        QList<Master> kept;
        for (const MasterKind &kind : masterKinds()) {
            if (!keptByTheForm(kind))
                continue;
            const auto own = ownDescriptions().constFind(QString(kind.table));
            kept.append(own != ownDescriptions().cend() ? (*own)() : described({ .table = kind.table }));
        }
        return kept;
    }();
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
