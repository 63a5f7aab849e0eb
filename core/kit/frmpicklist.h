#pragma once

#include "platform/db/rows.h"
#include "platform/ui/gridmodel.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtWidgets/QDialog>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QFrame;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QLineEdit;

namespace vantrel {

namespace ui {
class Grid;
}

// The one modal list in which the user picks a record anywhere in the program. The
// caller (a picker) gives it the rows, lays out the grid's columns, sets the mode and
// the search key, calls FormSetting and shows it through runModal; afterwards it reads
// the picked rows from RsSelectData. The form knows nothing of what it lists: the user
// moves, searches as he types (in the current column) and, in mode "MULTIPAL", marks
// rows in the first, fixed column. A search that matches nothing shows no row as chosen,
// and Enter then takes none. The search takes every character typed, in any script, and
// finds the first row whose text starts with it as the books compare names.
class FrmPickList : public QDialog
{
    Q_OBJECT
public:
    // Texts folded as the books the rows come from fold names (a list's search compares the
    // folded texts); without one, the case of ASCII letters alone does not count.
    using Fold = std::function<QStringList(const QStringList &texts)>;

    explicit FrmPickList(QWidget *parent = nullptr);
    ~FrmPickList() override;

    // Set by the caller before the form is shown.
    db::Rows RsList; // the rows to show; row n of the grid is record n
    QString TagType; // "SINGLE" or "MULTIPAL"
    int SerchKey = 0; // the character that opened the list, 0 when none
    Fold FoldTexts; // how the books fold names; none: ASCII letters only

    // Read by the caller after the form closed. One text field per grid column, "F0",
    // "F1", ...: in mode "SINGLE" one record with the current row's columns; in mode
    // "MULTIPAL" one record per marked row in grid order, each field holding the row's
    // first data column. Empty (with the single field "F0") when the user cancelled.
    db::Rows RsSelectData;
    bool SelectAllData = false;

    ui::Grid *grid() const { return m_grid; }
    bool isMultiple() const { return TagType == QLatin1String("MULTIPAL"); }

    // Fills the grid from RsList below its one heading row, after its fixed columns.
    void bindList();
    // Lays the form out for the mode and the grid's column widths; the caller calls it
    // last, just before showing the form.
    void FormSetting();

    // Where FormSetting puts things, in twips.
    struct Layout
    {
        QSize form;
        QRect listFrame;
        QRect grid;
        QRect lowerFrame; // search box, marking buttons, OK and Cancel
        QRect markFrame; // mode "MULTIPAL" only
        QRect ok; // within the lower frame
        QRect cancel;
    };
    static Layout layoutFor(bool multiple, int columnWidthSum);

    QString searchText() const;

    // Keys typed before the form showed: it handles them, in order, as typed into it once
    // it shows, after the character that opened it.
    void takeUpKeys(std::vector<std::unique_ptr<QKeyEvent>> keys);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int dataRows() const;
    void search();
    // The first record whose `field` starts with `text`, compared as the books compare names;
    // -1 when none does.
    qsizetype firstStartingWith(qsizetype field, const QString &text);
    void setSearchText(const QString &text);
    void setMark(int row, bool marked);
    bool isMarked(int row) const;
    void markAll(bool marked);
    void invertMarks();
    void toggleCurrent();
    // A left click on a row's tick cell ticks or unticks that row; false for any other click.
    bool tickClicked(QMouseEvent *event);
    // The last search found nothing, and no row is shown as chosen.
    bool nothingChosen() const;
    void enterCell(int row);
    void pick();
    void handleKeysTypedAhead();

    ui::Grid *m_grid;
    QFrame *m_listFrame;
    QFrame *m_lowerFrame;
    QFrame *m_markFrame;
    QLabel *m_searchLabel;
    QLineEdit *m_search;
    QAbstractButton *m_selectAll;
    QAbstractButton *m_unselectAll;
    QAbstractButton *m_inverse;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
    bool m_opened = false;
    std::vector<std::unique_ptr<QKeyEvent>> m_typedAhead;
    // The texts of the columns searched so far, folded as the books fold them.
    QHash<qsizetype, QStringList> m_folded;
};

// How a picker lays out the list: the data columns with their headings, widths in twips
// and alignments (amounts stand to the right), the caption, and the message shown
// instead of an empty list.
struct PickListColumn
{
    QString heading;
    int width = 0;
    ui::CellAlignment alignment = ui::CellAlignment::LeftCentre;
};

struct PickList
{
    QString mode; // "SINGLE" or "MULTIPAL"
    QString caption;
    int searchKey = 0;
    QList<PickListColumn> columns;
    QString emptyMessage;
    FrmPickList::Fold fold; // how the books the rows come from fold names
};

struct PickResult
{
    db::Rows selected; // RsSelectData
    bool selectAll = false; // SelectAllData
    // Field "F0" of the first picked row, or the empty text.
    QString first() const;
};

// The steps every picker shares: an empty list shows `emptyMessage` and gives no rows;
// otherwise the pick list is laid out (a fixed marking column 500 wide in mode
// "MULTIPAL", one heading row with centred headings, data aligned as the columns say,
// left where they say nothing), shown modally
// and its picked rows handed back.
PickResult showPickList(const db::Rows &rows, const PickList &list, QWidget *parent = nullptr);

// How many pick lists closed with a row chosen so far: a list field compares it before
// and after opening its list to tell a pick from a list left with Cancel.
int pickListChoices();

} // namespace vantrel
