#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vantrel {

// Users' passwords are kept as salted Argon2id hashes (the "$argon2id$..." text form,
// which carries its own salt and cost), never as the password itself.

// The hash to store for `password`. Throws std::runtime_error when the machine cannot
// give the memory the hash needs.
QString hashPassword(const QString &password);

// Whether `typed` is the password whose hash is `stored` (UserMaster.Pws), exactly and
// with letter case. A Null or empty stored value is the empty password. A stored value
// that is not a hash this program wrote matches nothing.
bool passwordMatches(const QVariant &stored, const QString &typed);

} // namespace vantrel
