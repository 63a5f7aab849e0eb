#pragma once

#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QRectF>
#include <QtCore/QRegularExpression>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What a PDF file shows, as poppler's pdftotext reads it back: its text laid out, or its
// words each with the box it stands in on its page. What lies off the sheet is not there.
namespace vantrel::test {

inline QString pdfText(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(reader.readAllStandardError());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

struct PdfWord
{
    int page = 0; // from 1
    QString text;
    QRectF box; // points from the sheet's top left corner
};

struct PdfPages
{
    QList<QSizeF> sheets; // points, page by page
    QList<PdfWord> words;

    // The words of one page, joined by blanks in the order they were read.
    QString textOf(int page) const
    {
        QStringList texts;
        for (const PdfWord &word : words)
            if (word.page == page)
                texts.append(word.text);
        return texts.join(u' ');
    }
};

inline PdfPages pdfPages(const QString &path)
{
    PdfPages pages;
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), path, QStringLiteral("-") });
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        return pages;
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.sheets.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            continue;
        }
        QString text = m.captured(7);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        pages.words.append({ int(pages.sheets.size()), text, QRectF(topLeft, bottomRight) });
    }
    return pages;
}

constexpr double PointsPerMm = 72 / 25.4;

} // namespace vantrel::test
