#pragma once

#include <QtWidgets/QDialog>

namespace vantrel {

// Help > About Us: what the program is and which release.
class FrmAboutUs final : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAboutUs(QWidget *parent = nullptr);
};

} // namespace vantrel
