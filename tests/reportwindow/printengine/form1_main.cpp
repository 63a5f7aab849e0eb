// The print engine's developer form on its own: Ok fills the sample listing, Preview shows
// it through the engine. Built with the tests; the program has no way to it.
#include "core/kit/messagebox.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "tests/reportwindow/printengine/form1.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    vantrel::WindowMessages messages;
    const vantrel::ScopedMessageService installed(&messages);
    vantrel::print::PrintEngine engine(std::make_unique<vantrel::print::QtPrinterPort>());
    vantrel::print::Form1 form(engine);
    form.show();
    return QApplication::exec();
}
