#pragma once

#include "core/kit/documentprint.h"

#include <QtCore/QStringList>

namespace vantrel::test {

// Stands in for document printing in the entry forms' tests: the kinds that print, and what
// the forms asked of the print dialog ("button SB SB1", "after SB SB2"). Installed for the
// lifetime of the object.
class PrintingScript final : public DocumentPrinting
{
public:
    PrintingScript()
        : m_previous(setDocumentPrinting(this))
    { }
    ~PrintingScript() override { setDocumentPrinting(m_previous); }
    PrintingScript(const PrintingScript &) = delete;
    PrintingScript &operator=(const PrintingScript &) = delete;

    QStringList kinds { QStringLiteral("CB"), QStringLiteral("JV"), QStringLiteral("DN"), QStringLiteral("CN"),
                        QStringLiteral("PB"), QStringLiteral("SC"), QStringLiteral("SB"), QStringLiteral("SR") };
    QStringList calls;

    bool prints(const QString &openFor) const override { return kinds.contains(openFor); }
    void printButton(QWidget *, const QString &openFor, const QString &number) override
    {
        calls << QStringLiteral("button ") + openFor + QLatin1Char(' ') + number;
    }
    void afterSave(QWidget *, const QString &openFor, const QString &number) override
    {
        calls << QStringLiteral("after ") + openFor + QLatin1Char(' ') + number;
    }

private:
    DocumentPrinting *m_previous;
};

} // namespace vantrel::test
