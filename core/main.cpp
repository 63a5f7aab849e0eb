#include "core/forms/mainwindow.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    vantrel::MainWindow window;
    window.show();
    return QApplication::exec();
}
