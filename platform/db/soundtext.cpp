#include "platform/db/soundtext.h"

#include <QtCore/QUtf8StringView>
#include <cstring>

namespace vantrel::db {

bool isSoundText(QStringView text)
{
    const QChar *const end = text.data() + text.size();
    for (const QChar *c = text.data(); c != end; ++c) {
        if (c->unicode() == 0)
            return false;
        if (c->isHighSurrogate()) {
            if (c + 1 == end || !c[1].isLowSurrogate())
                return false;
            ++c;
        } else if (c->isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

bool isSoundText(QByteArrayView utf8)
{
    return utf8.isEmpty()
        || (std::memchr(utf8.data(), 0, size_t(utf8.size())) == nullptr && QUtf8StringView(utf8).isValidUtf8());
}

QString soundText(const QString &text)
{
    if (isSoundText(QStringView(text)))
        return text;
    QString sound;
    sound.reserve(text.size());
    const QChar *const end = text.constData() + text.size();
    for (const QChar *c = text.constData(); c != end; ++c) {
        if (c->unicode() == 0)
            continue;
        if (c->isHighSurrogate() && c + 1 != end && c[1].isLowSurrogate()) {
            sound.append(c, 2);
            ++c;
        } else if (c->isSurrogate()) {
            sound.append(QChar::ReplacementCharacter);
        } else {
            sound.append(*c);
        }
    }
    return sound;
}

QByteArray soundText(QByteArrayView utf8)
{
    if (isSoundText(utf8))
        return utf8.toByteArray();
    // Read as UTF-8 (what is none becomes U+FFFD), then the NULs dropped.
    return soundText(QString::fromUtf8(utf8)).toUtf8();
}

} // namespace vantrel::db
