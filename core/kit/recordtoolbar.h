#pragma once

#include <QtCore/QList>
#include <QtWidgets/QFrame>

namespace pressel {
class TestButton;
}

namespace vantrel {

// The record toolbar of the master, voucher and document forms: New, Edit, Delete and
// Exit with their pictures, then First, Previous, Next and Last ("<<", "<", ">", ">>"),
// each a command button named as the forms know it (`TrbNew` ... `TrbLast`) with its tool
// tip. The form connects the buttons and switches them with its mode.
class RecordToolbar : public QFrame
{
    Q_OBJECT
public:
    enum Button { New, Edit, Delete, Exit, First, Previous, Next, Last };

    explicit RecordToolbar(QWidget *parent = nullptr);

    pressel::TestButton *button(Button which) const { return m_buttons.at(which); }
    // In tab order, New first.
    const QList<pressel::TestButton *> &buttons() const { return m_buttons; }

private:
    QList<pressel::TestButton *> m_buttons;
    int m_pictureExtent = 0;
};

} // namespace vantrel
