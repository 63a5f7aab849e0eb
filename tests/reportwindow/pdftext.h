/*
 * Reads a PDF back in two stages: the whole file is first turned into a hash of objects by number,
 * then each page is followed from the page tree to its fonts and its content stream. Pages,
 * resources, fonts and maps are linked only by object numbers, so a missing link looks up an empty
 * object and yields no text rather than an error. The hash must be complete before any page is
 * walked, since references may point forwards or backwards in the file. Nothing is kept between
 * calls except the compiled patterns.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>

// The texts of a PDF file as Qt's PDF writer makes it, page by page in the order drawn: each
// text object (BT ... ET) is one text, its glyphs read back through the ToUnicode map of its
// font. Enough to compare what a printout says with what was planned; not a PDF reader.
namespace vantrel::test {

namespace pdf {

struct Object
{
    // Everything before the stream keyword, the "12 0 obj" line included, or the whole body if
    // there is no stream.
    QByteArray dictionary;
    QByteArray stream; // inflated
};

inline QByteArray inflate(const QByteArray &data)
{
    // qUncompress wants the size it may grow to in front of zlib's stream.
    for (const qsizetype factor : { 16, 256, 4096 }) {
        // qUncompress reads these four bytes as a big-endian size. For 1000 bytes of data the
        // tries allow 20096, 260096 and 4100096 bytes; the cap keeps the number within a signed
        // 32-bit size.
        QByteArray framed(4, '\0');
        qToBigEndian(quint32(std::min<qsizetype>(data.size() * factor + 4096, 0x7FFFFFFF)), framed.data());
        framed += data;
        const QByteArray plain = qUncompress(framed);
        if (!plain.isEmpty())
            return plain;
    }
    // Reached when no try gave any bytes, so data that inflates to nothing and data that is not
    // zlib look the same to the caller.
    return {};
}

// Every object by its number, found through the cross-reference table.
inline QHash<int, Object> objects(const QByteArray &file)
{
    QHash<int, Object> found;
    const qsizetype startXref = file.lastIndexOf("startxref");
    if (startXref < 0)
        return found;
    // The 9 steps over the word "startxref"; the first line after it is the byte offset of the
    // table.
    const qsizetype xref = file.mid(startXref + 9).trimmed().split('\n').value(0).trimmed().toLongLong();
    const QList<QByteArray> lines = file.mid(xref).split('\n');
    if (lines.size() < 2 || !lines.at(0).startsWith("xref"))
        return found;
    const QList<QByteArray> range = lines.at(1).trimmed().split(' ');
    const int first = range.value(0).toInt();
    const int count = range.value(1).toInt();
    QHash<int, qsizetype> offsets;
    for (int i = 0; i < count && 2 + i < lines.size(); ++i) {
        const QList<QByteArray> entry = lines.at(2 + i).trimmed().split(' ');
        // Only entries in use are kept: "0000000015 00000 n" puts the object at byte 15, while
        // free ones end in "f".
        if (entry.value(2) == "n")
            offsets.insert(first + i, entry.value(0).toLongLong());
    }
    // Lengths may be objects of their own: read the dictionaries first.
    QHash<int, QByteArray> bodies;
    for (auto at = offsets.cbegin(); at != offsets.cend(); ++at) {
        const qsizetype end = file.indexOf("endobj", at.value());
        bodies.insert(at.key(), file.mid(at.value(), end < 0 ? -1 : end - at.value()));
    }
    static const QRegularExpression lengthOf(QStringLiteral("/Length (\\d+)( 0 R)?"));
    for (auto at = bodies.cbegin(); at != bodies.cend(); ++at) {
        const QByteArray &body = at.value();
        Object object;
        // The keyword with its line end is 7 bytes, hence the 7 added below: an object at byte
        // 1000 with the keyword 60 bytes in has its data from byte 1067.
        const qsizetype streamAt = body.indexOf("stream\n");
        object.dictionary = streamAt < 0 ? body : body.left(streamAt);
        if (streamAt >= 0) {
            const QRegularExpressionMatch length = lengthOf.match(QString::fromLatin1(object.dictionary));
            qsizetype size = length.captured(1).toLongLong();
            if (length.hasCaptured(2))
                size = bodies.value(length.captured(1).toInt()).split('\n').value(1).trimmed().toLongLong();
            // The stream is read from the file itself: an object's body stops at the first
            // "endobj", which a binary stream may hold.
            const QByteArray data = file.mid(offsets.value(at.key()) + streamAt + 7, size);
            object.stream = object.dictionary.contains("/FlateDecode") ? inflate(data) : data;
        }
        found.insert(at.key(), object);
    }
    return found;
}

// Gives -1 if the key is absent or its value is written in place. No object has that number, so
// callers may look it up and get an empty object. The key goes into the pattern unescaped and must
// hold no special characters.
inline int reference(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression pattern(QString::fromLatin1(key) + QStringLiteral("\\s+(\\d+) 0 R"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(dictionary));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A ToUnicode map: glyph code to text.
inline QHash<uint, QString> toUnicode(const QByteArray &cmap)
{
    QHash<uint, QString> map;
    const QString text = QString::fromLatin1(cmap);
    // Four hex digits make one UTF-16 unit, so a glyph may stand for several characters:
    // "00660069" becomes "fi".
    const auto unicode = [](const QString &hex) {
        QString out;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            out.append(QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16))));
        return out;
    };
    // The back reference lets a char section end only at its own kind of end mark, and the lazy
    // match stops at the nearest one.
    static const QRegularExpression sections(QStringLiteral("beginbf(char|range)(.*?)endbf\\1"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression hexes(QStringLiteral("<([0-9A-Fa-f]+)>|\\[|\\]"));
    for (auto section = sections.globalMatch(text); section.hasNext();) {
        const QRegularExpressionMatch found = section.next();
        const bool range = found.captured(1) == u"range";
        QStringList tokens;
        for (auto token = hexes.globalMatch(found.captured(2)); token.hasNext();) {
            const QRegularExpressionMatch t = token.next();
            // Brackets stay in the list as tokens, because they tell the two forms of a range
            // apart below.
            tokens.append(t.captured(1).isEmpty() ? t.captured(0) : t.captured(1));
        }
        for (qsizetype i = 0; i < tokens.size();) {
            if (!range) {
                map.insert(tokens.at(i).toUInt(nullptr, 16), unicode(tokens.value(i + 1)));
                i += 2;
                continue;
            }
            const uint low = tokens.at(i).toUInt(nullptr, 16);
            const uint high = tokens.value(i + 1).toUInt(nullptr, 16);
            if (tokens.value(i + 2) == u"[") {
                // One text per code: <0003> <0005> [<0041> <0042> <0043>] maps 3 to A, 4 to B and
                // 5 to C. The bracket ends the run, not the upper code.
                qsizetype k = i + 3;
                for (uint code = low; k < tokens.size() && tokens.at(k) != u"]"; ++k, ++code)
                    map.insert(code, unicode(tokens.at(k)));
                i = k + 1;
            } else {
                const QString start = unicode(tokens.value(i + 2));
                // One start text counted upwards: <0010> <0012> <0061> maps 0x10 to a, 0x11 to b
                // and 0x12 to c.
                for (uint code = low; code <= high && !start.isEmpty(); ++code)
                    map.insert(code, QString(QChar(char16_t(start.at(0).unicode() + (code - low)))));
                i += 3;
            }
        }
    }
    return map;
}

} // namespace pdf

inline QList<QStringList> pdfPageTexts(const QString &path)
{
    QList<QStringList> pages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    const QHash<int, pdf::Object> objects = pdf::objects(file.readAll());
    QList<int> kids;
    for (const pdf::Object &object : objects) {
        if (object.dictionary.contains("/Type /Pages")) {
            static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
            const QString list = QString::fromLatin1(object.dictionary.mid(object.dictionary.indexOf("/Kids")));
            // Cut at the closing bracket, so that references after the array, such as a parent,
            // are not taken for pages. Each kid is treated as a page itself.
            for (auto match = kid.globalMatch(list.left(list.indexOf(u']'))); match.hasNext();)
                kids.append(match.next().captured(1).toInt());
        }
    }
    static const QRegularExpression fontEntry(QStringLiteral("/(\\w+)\\s+(\\d+) 0 R"));
    static const QRegularExpression operation(
        QStringLiteral("/(\\w+)\\s+[\\d.]+\\s+Tf|<([0-9A-Fa-f]*)>\\s*Tj|\\bBT\\b|\\bET\\b"));
    for (const int kid : kids) {
        const QByteArray &page = objects.value(kid).dictionary;
        QByteArray resources = page.mid(page.indexOf("/Resources"));
        if (const int resourcesObject = pdf::reference(page, "/Resources"); resourcesObject >= 0)
            resources = objects.value(resourcesObject).dictionary;
        QHash<QString, QHash<uint, QString>> fonts;
        const QByteArray fontList = resources.mid(resources.indexOf("/Font"));
        const QString fontText = QString::fromLatin1(fontList.left(fontList.indexOf(">>")));
        for (auto match = fontEntry.globalMatch(fontText); match.hasNext();) {
            const QRegularExpressionMatch font = match.next();
            const int toUnicode = pdf::reference(objects.value(font.captured(2).toInt()).dictionary, "/ToUnicode");
            fonts.insert(font.captured(1), pdf::toUnicode(objects.value(toUnicode).stream));
        }
        QStringList texts;
        QString text;
        // Lives outside the text objects, as a font set in one stays in force for the next.
        const QHash<uint, QString> *font = nullptr;
        const QString content = QString::fromLatin1(objects.value(pdf::reference(page, "/Contents")).stream);
        for (auto match = operation.globalMatch(content); match.hasNext();) {
            const QRegularExpressionMatch op = match.next();
            const QString token = op.captured(0);
            if (token == u"BT") {
                text.clear();
            } else if (token == u"ET") {
                // Appended even when empty, so positions in the list match the text objects of the
                // page.
                texts.append(text);
            } else if (!op.captured(1).isEmpty()) {
                font = &fonts[op.captured(1)];
            } else if (font) {
                const QString glyphs = op.captured(2);
                // Each glyph code is four hex digits: "00480049" is looked up as 0x48 and 0x49. A
                // code the map lacks adds nothing.
                for (qsizetype i = 0; i + 4 <= glyphs.size(); i += 4) {
                    // The space's glyph is the tab's too; the map may name either.
                    const QString character = font->value(glyphs.mid(i, 4).toUInt(nullptr, 16));
                    text.append(character == u"\t" ? QStringLiteral(" ") : character);
                }
            }
        }
        // A page without text still adds its empty list, which keeps index and page in step.
        pages.append(texts);
    }
    return pages;
}

} // namespace vantrel::test
