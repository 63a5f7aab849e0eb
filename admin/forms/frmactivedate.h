#pragma once

#include "core/kit/typedwork.h"

#include <QtCore/QDate>

namespace vantrel {

namespace db {
class Connection;
}
namespace ui {
class MaskedBox;
}

// Setting > System Configuration > Active Date Range: the window of dates within which
// entries are accepted, typed in the calendar in use. Each day must lie within the
// company's period and the first may not come after the last; OK replaces the stored
// range in one unit of work (a failure shows the server's text), Cancel writes nothing: it,
// Esc and the close button ask first when a day was changed since the dialog showed them.
// The range takes effect when the settings are next loaded.
class FrmActiveDate : public TypedDialog
{
    Q_OBJECT
public:
    explicit FrmActiveDate(db::Connection &company, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    bool checkDay(ui::MaskedBox *box, QDate &day);
    void ok();

    db::Connection &m_company;
    // The company's calendar and period, as the form was opened with them.
    const bool m_adDates;
    const QDate m_companyStart;
    const QDate m_companyEnd;
    ui::MaskedBox *m_from = nullptr;
    ui::MaskedBox *m_to = nullptr;
    QString m_loadedStamp; // the stamp the range carried as the dialog showed it
};

} // namespace vantrel
