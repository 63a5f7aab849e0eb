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

namespace {

// The text taken character by character as SQLite counts them (a byte, with the continuation
// bytes after a leading one): each character that is no UTF-8 (half of a surrogate pair
// among them) becomes one U+FFFD, so that the text never grows longer than SQLite counts it;
// a NUL is dropped, or with `markNul` becomes U+FFFD too.
QByteArray sounded(QByteArrayView utf8, bool markNul)
{
    static constexpr QByteArrayView replacement("\xEF\xBF\xBD");
    QByteArray sound;
    sound.reserve(utf8.size());
    for (qsizetype at = 0; at < utf8.size();) {
        qsizetype end = at + 1;
        if (quint8(utf8[at]) >= 0xC0) {
            while (end < utf8.size() && (quint8(utf8[end]) & 0xC0) == 0x80)
                ++end;
        }
        const QByteArrayView character = utf8.sliced(at, end - at);
        if (character.size() == 1 && character[0] == 0) {
            if (markNul)
                sound.append(replacement);
        } else if (QUtf8StringView(character).isValidUtf8()) {
            sound.append(character);
        } else {
            sound.append(replacement);
        }
        at = end;
    }
    return sound;
}

} // namespace

QByteArray soundText(QByteArrayView utf8)
{
    if (isSoundText(utf8))
        return utf8.toByteArray();
    return sounded(utf8, false);
}

QByteArray markedText(QByteArrayView utf8)
{
    if (isSoundText(utf8))
        return utf8.toByteArray();
    return sounded(utf8, true);
}

} // namespace vantrel::db
