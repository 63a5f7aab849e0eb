#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;

namespace vantrel::updater {

// The updater's one window ("Application Update"): what it does, from where, and the button
// that runs the update (`cmdUpdate`). The outcome is told in a message box; the window stays
// open, so the update may be run again.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    // The update installs into `programFolder`, the folder of the updater itself.
    explicit Form1(const QString &programFolder, QWidget *parent = nullptr);

    void runUpdate();

private:
    QString m_programFolder;
    QLabel *m_address;
    QPushButton *m_update;
};

} // namespace vantrel::updater
