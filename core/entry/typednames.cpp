/*
 * Resolves typed master names to codes through the validators and turns a failed lookup into an
 * exception. A name passes from codeOrNull to code, which answers from m_found or asks the
 * validator that validated picks. Class code texts go through pick::ClassCodeToSqlValues instead
 * and share only the refusal's wording and the exception.
 */
#include "core/entry/typednames.h"

#include "core/catalogue/masternames.h"
#include "core/entry/validators.h"
#include "core/pick/classcodes.h"

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The words of a name that finds no master: the master's own not-found words, after the
// line it was typed on, with the name unless it is the line's own.
QString unknownWords(const QString &notExists, const QString &name, const TypedIn &where)
{
    const QString typed = u" ("_s + masters::typedName(name) + u')';
    if (where.row <= 0)
        return notExists + typed;
    // The name goes in by the last arg call, so a "%1" inside it stays as typed.
    const QString line = u"Line %1 (%2): "_s.arg(where.row).arg(masters::typedName(where.line));
    return line + notExists + (masters::typedName(name) == masters::typedName(where.line) ? QString() : typed);
}

Validation validated(db::Connection &company, NamedMaster master, const QString &name,
                     const ShownNames &names)
{
    switch (master) {
    case NamedMaster::Ledger:
        // The empty category keeps the words: for a category other than "OT" ValidateLedger gives
        // no message, and the refusal would lack its reason.
        return ValidateLedger(company, name, false, {}, names.ledgersByShortName);
    case NamedMaster::SubLedger:
        return ValidateSubLedger(company, name, false, names.ledgersByShortName);
    case NamedMaster::Agent:
        return ValidateAgent(company, name, false);
    case NamedMaster::Currency:
        return ValidateCurrency(company, name, false);
    case NamedMaster::Product:
        return ValidateProduct(company, name, false, names.productsByShortName);
    case NamedMaster::Godown:
        return ValidateGodown(company, name, false);
    case NamedMaster::CostCentre:
        return ValidateCostCenter(company, name, false);
    }
    return {};
}

} // namespace

// The base is built before the member, so the message is read before the refusal is moved from.
UnknownName::UnknownName(Refusal refusal)
    : std::runtime_error(refusal.message.toStdString())
    , m_refusal(std::move(refusal))
{ }

TypedNames::TypedNames(db::Connection &company, const ShownNames &names)
    : m_company(company)
    , m_names(names)
{ }

QString TypedNames::code(NamedMaster master, const QString &name, const TypedIn &where)
{
    if (name.trimmed().isEmpty())
        return {};
    // A code found for one text serves that text alone: the engine, not a fold of ours, says
    // which master another spelling names.
    const QString key = QString::number(int(master)) + u'\n' + masters::typedName(name);
    // The master's number leads the key (4 for a product), so a ledger and a product of one name
    // keep separate entries.
    const auto found = m_found.constFind(key);
    if (found != m_found.cend())
        return *found;
    const Validation named = validated(m_company, master, name, m_names);
    if (!named.accepted)
        throw UnknownName({ unknownWords(named.message, name, where), where.focus });
    // Only an accepted name gets here; a refused one is not remembered.
    m_found.insert(key, named.code);
    return named.code;
}

QVariant TypedNames::codeOrNull(NamedMaster master, const QString &name, const TypedIn &where)
{
    const QString found = code(master, name, where);
    return found.isEmpty() ? QVariant() : QVariant(found);
}

std::array<QVariant, 4> TypedNames::classCodes(const QString &text, const TypedIn &where)
{
    const std::array<QVariant, 4> codes = pick::ClassCodeToSqlValues(m_company, text);
    const QStringList parts = text.split(u'|');
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i) {
        // In "A||C" a Null second code is fine, as nothing was typed there; a Null third means "C"
        // was not found.
        if (!parts.at(i).trimmed().isEmpty() && codes[std::size_t(i)].isNull())
            throw UnknownName(
                { unknownWords(u"Class Does Not Exists."_s, parts.at(i).trimmed(), where), where.focus });
    }
    return codes;
}

} // namespace vantrel
