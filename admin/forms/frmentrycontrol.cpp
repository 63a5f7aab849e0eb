/*
 * Builds its check boxes from the table admin::entrySwitches() and keeps them in a map by key, so
 * a switch added to that table appears here without a change to the dialog's code. Each showing
 * loads the stored switches and their stamp, then marks that state as the starting point for
 * noticing changes. OK gathers the keys that are ticked and saves them together with the stamp.
 */
#include "admin/forms/frmentrycontrol.h"

#include "admin/forms/adminfields.h"
#include "admin/settings.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "platform/db/connection.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmEntryControl::FrmEntryControl(db::Connection &company, QWidget *parent)
    : TypedDialog(parent)
    , m_company(company)
{
    setObjectName(u"FrmEntryControl"_s);
    setWindowTitle(u"Enrty Control"_s);
    setWhiteBackground(this);
    auto *keys = FormConventions::install(this);

    QFrame *outer = admin::whiteFrame(this, u"Frame1"_s);
    auto *frames = new QHBoxLayout(outer);
    QHash<QString, QVBoxLayout *> frameLayouts;
    // The frames in the order the switches first name them: Sales, Purchase, Voucher,
    // Inventory.
    const QHash<QString, QString> titles { { u"Frame3"_s, u"Sales"_s },
                                           { u"Frame4"_s, u"Purchase"_s },
                                           { u"Frame2"_s, u"Voucher"_s },
                                           { u"Frame5"_s, u"Inentory"_s } };
    for (const admin::EntrySwitch &s : admin::entrySwitches()) {
        const QString frame = s.frame;
        // A frame is made when the first switch naming it comes up; later ones join its layout. A
        // frame name not listed in titles would get an empty title.
        if (!frameLayouts.contains(frame)) {
            auto *box = new QGroupBox(titles.value(frame), outer);
            box->setObjectName(frame);
            setWhiteBackground(box);
            auto *layout = new QVBoxLayout(box);
            frames->addWidget(box, 0, Qt::AlignTop);
            frameLayouts.insert(frame, layout);
        }
        QCheckBox *check = admin::checkBox(outer, s.checkBox, s.caption);
        frameLayouts.value(frame)->addWidget(check);
        m_boxes.insert(s.key, check);
    }
    for (QVBoxLayout *layout : std::as_const(frameLayouts))
        layout->addStretch();

    const OkCancel buttons = makeOkCancel(this);
    keys->setCancelButton(buttons.cancel);
    connect(buttons.ok, &QAbstractButton::clicked, this, &FrmEntryControl::ok);
    connect(buttons.cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outer);
    layout->addLayout(buttons.row);
}

void FrmEntryControl::showEvent(QShowEvent *event)
{
    TypedDialog::showEvent(event);
    load();
    placeOnMainWindow(this);
    // The map has no fixed order, so the first switch is taken from the table.
    if (!m_boxes.isEmpty())
        m_boxes.value(admin::entrySwitches().constFirst().key)->setFocus(Qt::OtherFocusReason);
}

void FrmEntryControl::load()
{
    QSet<QString> on;
    try {
        // Read before the switches: a save falling between the two reads then leaves an older
        // stamp with newer switches, not the reverse.
        m_loadedStamp = admin::settingsStamp(m_company, admin::SettingsTable::EntryControl);
        on = admin::readEntryControl(m_company);
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setChecked(on.contains(it.key()));
    // Comes after the boxes are set, so that filling them does not count as the user's change.
    typedWork().take();
}

void FrmEntryControl::ok()
{
    QSet<QString> on;
    // Only ticked keys go into the set; a key that is absent stands for a switch turned off.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        if (it.value()->isChecked())
            on.insert(it.key());
    }
    try {
        const SaveOutcome saved = admin::saveEntryControl(m_company, on, m_loadedStamp);
        if (!saved.saved()) {
            // The dialog stays with the switches as set.
            showSaveOutcome(saved);
            return;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    accept();
}

} // namespace vantrel
