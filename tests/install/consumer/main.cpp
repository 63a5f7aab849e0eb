// Makes one command button from the installed library, presses it, and says which library
// file it came from.
#include <button/testbutton.h>

#include <QtWidgets/QApplication>
#include <cstdio>
#include <dlfcn.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    pressel::TestButton button;
    button.setCaption(QStringLiteral("&Ok"));
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    button.show();
    button.click();
    Dl_info where {};
    if (clicks != 1 || button.caption() != QStringLiteral("&Ok")
        || dladdr(static_cast<const void *>(&pressel::TestButton::staticMetaObject), &where) == 0) {
        std::fprintf(stderr, "the button did not work\n");
        return 1;
    }
    std::printf("pressel %s from %s\n", PRESSEL_VERSION_TEXT, where.dli_fname);
    return 0;
}
