#pragma once

#include "core/kit/documentprint.h"
#include "platform/db/connection.h"

#include <functional>

namespace vantrel::docprint {

// The print dialog as the entry forms open it, on the company open when they ask.
class DocPrintDialogs final : public DocumentPrinting
{
public:
    using ConnectionSource = std::function<db::Connection &()>;
    DocPrintDialogs(ConnectionSource company, ConnectionSource local);

    bool prints(const QString &openFor) const override;
    void printButton(QWidget *form, const QString &openFor, const QString &currentNumber) override;
    void afterSave(QWidget *form, const QString &openFor, const QString &savedNumber) override;

private:
    // Whether the kind prints after each save; a failure to find out says so and counts as no.
    bool online(const QString &openFor) const;
    void open(QWidget *form, const QString &openFor, const QString &number);

    ConnectionSource m_company;
    ConnectionSource m_local;
};

} // namespace vantrel::docprint

namespace vantrel {

// Registers the design settings form and gives the entry forms their print dialog.
void registerDocumentPrinting();

} // namespace vantrel
