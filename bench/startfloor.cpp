// The floor of the program's start: a Qt program of one dialog, the size and title of the
// log-in window, with its two fields and two buttons, shown as the program shows its own.
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("User Login"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("User Name"), new QLineEdit(&dialog));
    auto *password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password"), password);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("Ok"), &dialog));
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel"), &dialog));
    form->addRow(buttons);
    dialog.resize(380, 149);
    return dialog.exec();
}
