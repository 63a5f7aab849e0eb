#pragma once

// A filled report window (a Trial Balance, or another title) shown as the program shows one:
// a child window of the main window's area laid over the one the user was in, in front and
// active, its grid holding the focus.
#include "reportwindow/forms/frmreportdisplay.h"

#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <utility>

namespace vantrel::test {

inline FrmReportDisplay *reportOver(QMdiArea &area, const QMdiSubWindow &below,
                                    const QString &title = QStringLiteral("Trial Balance"))
{
    auto *window = new FrmReportDisplay;
    report::Report filled;
    filled.titles = { title, title, {}, {} };
    filled.table.setColumns({ report::ReportColumn { 3000 }, report::ReportColumn { 1500 } });
    filled.table.setHeadings({ QStringLiteral("Particulars"), QStringLiteral("Debit") });
    for (const auto &[ledger, amount] : { std::pair("Cash", "700.00"), std::pair("Sales", "1200.00") }) {
        const qsizetype row = filled.table.appendRow();
        filled.table.setText(row, 0, QLatin1String(ledger));
        filled.table.setText(row, 1, QLatin1String(amount));
    }
    window->startFill(std::move(filled));
    window->endFill();
    QMdiSubWindow *sub = area.addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setGeometry(below.geometry());
    sub->show();
    area.setActiveSubWindow(sub);
    return window;
}

} // namespace vantrel::test
