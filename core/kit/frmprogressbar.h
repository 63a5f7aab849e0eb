#pragma once

#include "core/progress.h"

#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;

namespace vantrel {

// The progress window ("Status") that StepProgress drives while the housekeeping
// commands run: a bar and one caption line, not modal.
class FrmProgressBar final : public QWidget, public ProgressDisplay
{
    Q_OBJECT
public:
    explicit FrmProgressBar(QWidget *parent = nullptr);

    void openProgress(int maximum) override;
    void setProgressValue(int value) override;
    void setProgressCaption(const QString &caption) override;
    void closeProgress() override;

private:
    QProgressBar *m_bar;
    QLabel *m_label;
};

} // namespace vantrel
