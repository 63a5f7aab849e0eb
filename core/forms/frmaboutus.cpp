/*
 * Builds a small modal dialog wholly in its constructor: three labels above a right-aligned button
 * that accepts it. No data is loaded and no state is kept.
 */
#include "core/forms/frmaboutus.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmAboutUs::FrmAboutUs(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmAboutUs"_s);
    setWindowTitle(u"About Us"_s);
    setModal(true);
    setWhiteBackground(this);

    auto *name = new QLabel(u"<h2>Vantrel</h2>"_s, this);
    name->setObjectName(u"LblProgram"_s);
    // QStringLiteral needs a string literal at compile time, so VANTREL_VERSION must be defined as
    // a quoted one.
    auto *release = new QLabel(u"Release %1"_s.arg(QStringLiteral(VANTREL_VERSION)), this);
    release->setObjectName(u"LblVersion"_s);
    auto *what = new QLabel(u"Accounting, inventory and light production for small and medium businesses in "
                            u"Nepal: several companies in one installation, reports in AD dates and Miti, "
                            u"and invoices reported to the Inland Revenue Department as they are saved."_s,
                            this);
    what->setObjectName(u"LblDescription"_s);
    // Without wrapping, the long sentence would stay on one line and force the dialog far wider
    // than the 420 set below.
    what->setWordWrap(true);
    auto *okButton = makeButton(this, u"Cmdok"_s, u"&Ok"_s);
    connect(okButton, &QAbstractButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(release);
    layout->addWidget(what);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    layout->addLayout(buttons);
    // The height comes from the layout's size hint, so this follows the last widget added.
    resize(420, sizeHint().height());

    // The single button also serves as the cancel button.
    FormConventions::install(this)->setCancelButton(okButton);
    okButton->setFocus();
}

} // namespace vantrel
