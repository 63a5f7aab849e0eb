#include "core/session/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace vantrel {

namespace {

void requireSodium()
{
    // Safe to call again; fails only when the library cannot find a source of randomness.
    if (sodium_init() < 0)
        throw std::runtime_error("The password library cannot be started.");
}

} // namespace

QString hashPassword(const QString &password)
{
    requireSodium();
    const QByteArray bytes = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    // The interactive cost: a log-in stays well under a second on an ordinary desk.
    if (crypto_pwhash_str_alg(hashed, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("The password cannot be hashed: not enough memory.");
    return QString::fromLatin1(hashed);
}

bool passwordMatches(const QVariant &stored, const QString &typed)
{
    const QString hash = stored.isNull() ? QString() : stored.toString();
    if (hash.isEmpty())
        return typed.isEmpty();
    requireSodium();
    const QByteArray text = hash.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(text.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
        == 0;
}

} // namespace vantrel
