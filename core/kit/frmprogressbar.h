#pragma once

#include "core/entry/progress.h"

#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;

namespace vantrel {

// The progress window ("Status") that StepProgress drives while the housekeeping
// commands run, and runLongWork while work runs off the window's thread (with the wait
// cursor): a bar and one caption line, not modal, shown above the window in front.
class FrmProgressBar final : public QWidget, public ProgressDisplay
{
    Q_OBJECT
public:
    explicit FrmProgressBar(QWidget *parent = nullptr);

    void openProgress(int maximum) override;
    void setProgressValue(int value) override;
    void setProgressCaption(const QString &caption) override;
    void closeProgress() override;
    void setWaiting(bool waiting) override;

private:
    QProgressBar *m_bar;
    QLabel *m_label;
    bool m_waiting = false;
};

} // namespace vantrel
