#pragma once

#include "core/kit/typedwork.h"

#include <QtCore/QHash>

class QCheckBox;

namespace vantrel {

namespace db {
class Connection;
}

// Setting > System Configuration > Entry Control: which optional fields the entry forms
// of each kind offer, one check box per switch in the frames "Sales", "Purchase",
// "Voucher" and "Inentory". It shows the stored switches each time it opens; OK writes
// all 23 in one unit of work (a failure shows the server's text and keeps the dialog
// open), Cancel writes nothing: it, Esc and the close button ask first when a switch was
// changed since the dialog showed them. Entry forms opened afterwards follow the switches.
class FrmEntryControl : public TypedDialog
{
    Q_OBJECT
public:
    explicit FrmEntryControl(db::Connection &company, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void ok();

    db::Connection &m_company;
    QHash<QString, QCheckBox *> m_boxes; // by key
    QString m_loadedStamp; // the stamp the switches carried as the dialog showed them
};

} // namespace vantrel
