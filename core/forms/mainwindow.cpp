#include "core/forms/mainwindow.h"

#include <QtWidgets/QMdiArea>

namespace vantrel {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Vantrel"));
    auto *area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(area);
    resize(1024, 700);
}

} // namespace vantrel
