#pragma once

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QComboBox;

namespace vantrel {

namespace db {
class Connection;
}
namespace ui {
class Grid;
class MaskedBox;
} // namespace ui

// Utilites > IRD: the queue of the tax authority's billing service for a range of
// document dates, filtered by whether a record was ever sent and by kind, with the
// totals by tax, the service's reply in words and a total row. "Post Pending" sends
// again, not in real time, every record of the range last shown that the service has not
// accepted; "Show" then shows the new replies.
class FrmIRD : public QWidget
{
    Q_OBJECT
public:
    explicit FrmIRD(db::Connection &company, QWidget *parent = nullptr);
    ~FrmIRD() override;

    ui::Grid *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;
    // Esc closes the list, as Exit closes the other child windows.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void layoutGrid();
    void showRecords();
    void postPending();

    db::Connection &m_company;
    const QString m_amountFormat;
    ui::MaskedBox *m_from = nullptr;
    ui::MaskedBox *m_to = nullptr;
    QComboBox *m_status = nullptr;
    QComboBox *m_type = nullptr;
    QAbstractButton *m_show = nullptr;
    QAbstractButton *m_post = nullptr;
    ui::Grid *m_grid = nullptr;
    // The range of the last "Show"; invalid before the first.
    QDate m_shownFrom;
    QDate m_shownTo;
    bool m_placed = false;
};

} // namespace vantrel
