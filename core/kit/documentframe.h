#pragma once

#include "core/kit/recordmodes.h"
#include "core/session/settings.h"
#include "platform/db/rows.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;

namespace vantrel {

namespace ui {
class Grid;
class GridRowEditor;
class MaskedBox;
} // namespace ui

class FormConventions;
class RecordToolbar;

// The frame of every document entry form (the stock and production documents, the
// trading documents of the sales and purchase cycles, and the vouchers): the record
// toolbar and the record modes, the number box with its list button, a header area the
// kind fills, the tab control `SsTab1` whose page "General Information" holds the item
// grid `Grid` with line editors laid over its current row, the item information label,
// the remarks, the net amount, and OK and Cancel. The vouchers lay the same parts out
// without the tab control (Setup::tabs).
//
// The frame owns the line cycle alike for every kind: the editors are shown over the
// current row in NEW and EDIT (Enter or a double click on the grid, or the grid taking
// the focus); Enter moves from editor to editor as Tab does (each editor's check runs
// when it is left); Enter in the row's last editor ends the row: the kind finishes it,
// a row is added after the last one, the editors are written into the row, and they move
// to the next row. Enter on an empty first editor once the grid has a line hides the
// editors. A character typed on a line's cell opens the editors with it in that cell's
// editor; a pick from an editor's list moves on as Enter does. Cancel (Esc) while the
// editors are shown hides them and keeps the row as it was written; otherwise, and at the
// window's close button, when anything was typed or filled since the document was begun or
// loaded (a header box, the remarks, lines typed or filled from another document), it asks
// before the document is dropped; one only begun or loaded goes without a word. An empty row opened after the last line and left untouched runs no check on the
// way out and is no line at OK. Delete on the grid removes the current row and numbers the
// rows again. The kind describes the columns and fills in the rules through the virtual
// hooks; where kinds differ in the cycle itself, LineRules says how.
class DocumentEntryFrame : public QWidget
{
    Q_OBJECT
public:
    struct Column
    {
        QString heading;
        int twips = 0; // 0: out of sight; negative: the grid's default width
        bool rightAligned = false;
        QString editor; // the line editor's objectName over this column; empty: none
        bool shownOnly = false; // an editor that shows its cell but is not typed into
        bool masked = false; // the editor is a masked box (the class)
    };

    struct Setup
    {
        QString formName; // the objectName: "FrmStockAdjustment"
        QString browseCaption; // "Stock Adjustment Entry"
        QString stem; // "Stock Adjustment": "Stock Adjustment [NEW]"
        QString numberLabel; // "Voucher No"
        bool netAmount = true; // "Net Amt NRs"
        bool itemInfo = true; // the item information label under the grid
        bool applyRights = true;
        int numberLength = 15; // the characters the number column holds
        int numberTwips = 1600;
        int remarksLength = 500; // the characters the remarks column holds
        // The grid on the page "General Information" of `SsTab1`, the remarks and the net
        // amount under it. Without (the vouchers): the header stands in the panel
        // `FraHeader`, the number's list button in the number's cell, the grid right under
        // it at the size the kind gives it, the item label at the head of the footer row;
        // the kind places the remarks in its header; the form keeps its size.
        bool tabs = true;
    };

    // How the line cycle differs between kinds; set before the first line is shown.
    struct LineRules
    {
        // The rows (heading row counted) from which Particulars gives `scrollBarTwips` to
        // the scroll bar: as rows are added or a document is shown, and as rows are deleted.
        int scrollRowsAdding = 9;
        int scrollRowsDeleting = 9;
        int scrollBarTwips = 250;
        // A double click on a line's cell opens the editors as Enter does.
        bool doubleClickOpensRow = true;
        // Enter on an empty first editor sends the focus to OK (else to the grid).
        bool okAfterLastRow = false;
    };

    DocumentEntryFrame(const Setup &setup, db::Connection &company, QWidget *parent = nullptr);
    ~DocumentEntryFrame() override;

    const Setup &setup() const { return m_setup; }
    db::Connection &company() const { return m_company; }
    RecordModes &modes() const { return *m_modes; }
    FormConventions &keys() const { return *m_keys; }
    RecordToolbar &toolbar() const { return *m_toolbar; }
    RecordMode mode() const { return m_modes->mode(); }
    QString tag() const { return m_modes->tag(); }

    // The company's settings as the form took them when it loaded: a form opened later
    // changes nothing here. Its dates are read as they are now: the date mode and the
    // active range that System Control saves while the form is open hold at once.
    EntrySettings companySettings() const;
    // Parts of it: ledgers and products are typed and shown by short name; the formats of
    // amounts and quantities.
    bool ledgersByShortName() const { return m_settings.names.ledgersByShortName; }
    bool productsByShortName() const { return m_settings.names.productsByShortName; }
    const FigureFormats &formats() const { return m_settings.formats; }
    // What the product list offers first ("Product", "Group", "Sub Group"), as loaded.
    const QString &productListFirst() const { return m_productListFirst; }

    // The header rows: row 0 starts with the number's label, box and list button in
    // columns 0 to 2; the kind adds its fields after them and on further rows.
    QGridLayout *header() const { return m_header; }
    QWidget *headerParent() const { return m_headerParent; }
    ui::MaskedBox *numberBox() const { return m_number; }
    QAbstractButton *numberButton() const { return m_numberButton; }
    ui::Grid *grid() const { return m_grid; }
    ui::GridRowEditor *rowEditor() const { return m_rowEditor; }
    QLineEdit *remarks() const { return m_remarks; }
    QLineEdit *netAmount() const { return m_netAmount; }
    QLabel *itemInfo() const { return m_itemInfo; }
    QAbstractButton *okButton() const { return m_ok; }
    QTabWidget *tabs() const { return m_tabs; }
    // The row between the tab control and the remarks, empty unless the kind adds to it
    // (the totals of the trading documents).
    QHBoxLayout *footer() const { return m_footer; }
    // The row of OK and Cancel, empty on their left, where a form may show what goes on.
    QHBoxLayout *buttonRow() const { return m_buttonRow; }

    // Empties the number box and takes its mask away: free text of at most the number
    // column's length.
    void resetNumberBox();

    // ---- The item grid ----

    // Lays out the columns and makes the line editors (after the header is built, so
    // that the editors come after it in the tab order). Column 1 is the product.
    void setColumns(const QList<Column> &columns);
    QLineEdit *editor(int column) const;
    // A column's width from the next layout on (the kinds whose switches hide columns).
    void setColumnTwips(int column, int twips);
    // LayoutItemGrid: the heading row and one empty row; the editors are hidden.
    void layoutItemGrid();
    int lastRow() const;
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Adds an empty row at the end and gives its number.
    int appendRow();
    // The product column's width: its laid-out width, less the scroll bar's room from
    // LineRules::scrollRowsAdding rows on (heading row included).
    void applyParticularsWidth();
    // Shows the editors over the current row, the focus on `focus` (the product when null).
    void showRowEditor(QLineEdit *focus = nullptr);
    void hideRowEditor();
    // Ends the row being edited as Enter in its last editor does.
    void endRow();
    // The frame's open edit (core/kit/openedits.h), which OK settles: a row left open in
    // the editors is taken into the document: the editor holding the focus meets its check,
    // then the row is ended as by Enter in its last editor, without moving on to the next
    // row; editors holding no product are put away. False when a check refused the row: the
    // focus stays in it and nothing may go on.
    bool commitOpenRow();
    // Whether the empty product editor `box` is being left, not for the row's next editor,
    // over an empty row after the lines: the row is put away as Enter there does, so the
    // product's check lets it go (a click on OK from the empty row saves the lines).
    bool leavesEmptyRow(const QLineEdit *box) const;
    // Delete on the grid: the current row goes, the rows are numbered again.
    void removeCurrentRow();

    // A check refused `field`: the message (if any) is shown, the field takes the focus
    // and, with `selectText`, its text is selected. Always false.
    bool refuse(QWidget *field, const QString &message, bool selectText = true);

    // ---- Loading ----

    // A document that could not be read whole: the error is shown, and OK refuses until
    // a document is shown again or the form is cleared.
    void loadFailed(const QString &error);
    // The document was read whole; `stamp` is the one it carried (see core/entry/recordstamps.h),
    // which its save in EDIT or DELETE hands back.
    void loadSucceeded(const QString &stamp)
    {
        m_unreadable = false;
        m_loadedStamp = stamp;
    }
    bool isUnreadable() const { return m_unreadable; }
    const QString &loadedStamp() const { return m_loadedStamp; }

protected:
    LineRules &lineRules() { return m_lineRules; }

    // ---- Helpers of the kinds' headers and rules ----

    // The kind's fields, made on `parent` and kept in entryFields() in the order made.
    // A text box `twips` wide (0: as the layout sizes it), of at most `maxLength`
    // characters when given; a date box; a list button "..." on the header that takes no
    // focus.
    QLineEdit *textBox(QWidget *parent, const QString &name, int twips, int maxLength = 0);
    ui::MaskedBox *dateBox(QWidget *parent, const QString &name);
    QAbstractButton *listButton(const QString &name);
    void addEntryField(QWidget *field) { m_entryFields << field; }
    const QList<QWidget *> &entryFields() const { return m_entryFields; }

    // The header's rows of labelled fields: row 0 goes after the number's list button,
    // each further row spans the header. finish() closes the rows with a stretch.
    class HeaderRows
    {
    public:
        explicit HeaderRows(DocumentEntryFrame &frame)
            : m_frame(frame)
        { }
        QHBoxLayout *row(int index);
        // A caption (none when `label` is empty) that is the field's buddy, the field and
        // its button.
        void add(int index, const QString &label, QWidget *field, QWidget *button = nullptr);
        void finish();

    private:
        DocumentEntryFrame &m_frame;
        QList<QHBoxLayout *> m_rows;
    };

    // The tab order: the number box, the entry fields made so far that take the focus,
    // then the grid.
    void chainHeaderTabOrder();
    // The number box's list: the documents of `documentKind`; a number picked is shown
    // outside New. Typing never opens it (F1 and the "..." button do).
    void setNumberList(const QString &documentKind);
    // The remarks' list: the narrations, on F1 only; typed characters stay in the box.
    void setRemarksList();

    // The number box's check, while the box is open outside Browse: a blank number is
    // refused with `blankMessage`; the number, its blanks after it dropped in the box, goes to
    // `lookUp`, which takes it on (refuses one in use in New, shows the document otherwise,
    // with its number as stored). A db::Error it throws is shown, and OK refuses until
    // a document is shown again.
    bool checkNumberBox(const QString &blankMessage, const std::function<bool(const QString &number)> &lookUp);
    // `lookUp` found the document the number box names, outside New: whether to show it. Over a
    // document typed since it was shown, not while the box still names that one, and only on
    // the user's word; kept, the box names it again and the look-up takes the number on as is.
    bool mayShowLookedUp();
    // The class box "TxtClass" with its list button "DumpClass", captioned "Class" in row
    // `index`, with its check and list.
    ui::MaskedBox *classBox(HeaderRows &rows, int index, QAbstractButton *&button);

    enum class NumberProposal {
        Failed, // the numbering could not be read: the error was shown
        NoScheme, // no scheme applies: the user types the number, the box's text selected
        Open, // the number is proposed in the box, which stays open
        Automatic, // the scheme numbers the document: the box is closed
    };
    // Proposes the number of a new document of `module` in the number box, on the scheme
    // `schemeName` (the chooser asks where none is named yet; the scheme used is kept in
    // it), among the schemes that number documents dated `day`.
    NumberProposal proposeDocumentNumber(const QString &module, QString &schemeName, const QDate &day);

    // The date of a date box's text as the session shows dates (AD or BS); `miti`, when
    // given, gets the day in BS.
    QDate dateOf(const QString &text, QString *miti = nullptr) const;
    // A day as the session shows dates: empty for no day.
    QString shownDate(const QDate &date) const;
    // A day whose BS text is known already.
    QString shownDate(const QDate &date, const QString &miti) const;
    // The entry date check of a date box; a blank box passes when `mayBeEmpty`.
    bool checkEntryDate(ui::MaskedBox *box, bool mayBeEmpty);

    // ClearDocumentForm: what it keeps depends on the mode at the time of the call.
    virtual void clearDocument() = 0;
    // Shows a row of the browse query.
    virtual void showDocument(const db::Rows::Row &row) = 0;
    virtual QString browseQuery() const = 0;
    // OK in a record mode.
    virtual void acceptDocument() = 0;
    // The editor whose Enter ends a row.
    virtual QLineEdit *rowEndEditor() const = 0;
    // The editors were shown over `row`: the kind fills its row buffers from the cells.
    virtual void rowShown(int row) { Q_UNUSED(row) }
    // Enter in an editor other than the row's end, before the focus moves on; true when
    // the kind handled it (and the focus is not to move).
    virtual bool editorEnter(QLineEdit *editor)
    {
        Q_UNUSED(editor)
        return false;
    }
    // Before the row is written: formats, the narration dialog. False keeps the editors.
    virtual bool finishRow(int row)
    {
        Q_UNUSED(row)
        return true;
    }
    // The row's editors were written into its cells: the kind writes its buffers and
    // recomputes its totals.
    virtual void rowWritten(int row) { Q_UNUSED(row) }
    // Rows were removed or laid out afresh.
    virtual void rowsChanged() { }
    // The figures of the whole document as the form shows them: OK saves no figure the user
    // has not seen, so a row OK takes in that changes them stops the save with them on the
    // screen. None by default: a kind names the totals it shows.
    virtual QStringList shownFigures() const { return {}; }
    // The kind's figures changed before the user's eyes as he typed into a line's editor (a
    // footer that follows the open line): they count as seen.
    void figuresSeen();
    // Delete on the grid is about to remove `row`.
    virtual void rowRemoving(int row) { Q_UNUSED(row) }
    // The editors over `row` were left without the row being written (Cancel in an
    // editor): the kind takes back what it took of the editors for that row.
    virtual void rowAbandoned(int row) { Q_UNUSED(row) }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildTabs(QVBoxLayout *entryLayout);
    void buildPlainGrid(QVBoxLayout *entryLayout);
    void wire();
    void ok();
    void editorEnterPressed(QLineEdit *editor);
    bool inEntry() const;
    // Something typed into the editors since they were opened over their row.
    bool rowEditorTyped() const;
    void narrowParticularsFrom(int rows);
    // The editors lie over a row without a line, and nothing was typed into them since.
    bool editsUntouchedBlankRow() const;
    bool isLineEditor(const QWidget *widget) const;
    bool cancelPressed();

    Setup m_setup;
    LineRules m_lineRules;
    EntrySettings m_settings;
    QString m_productListFirst;
    db::Connection &m_company;
    RecordToolbar *m_toolbar = nullptr;
    RecordModes *m_modes = nullptr;
    FormConventions *m_keys = nullptr;
    QWidget *m_entry = nullptr;
    QWidget *m_headerParent = nullptr;
    QGridLayout *m_header = nullptr;
    ui::MaskedBox *m_number = nullptr;
    QAbstractButton *m_numberButton = nullptr;
    QTabWidget *m_tabs = nullptr;
    QHBoxLayout *m_footer = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    ui::Grid *m_grid = nullptr;
    ui::GridRowEditor *m_rowEditor = nullptr;
    QLabel *m_itemInfo = nullptr;
    QLineEdit *m_remarks = nullptr;
    QLineEdit *m_netAmount = nullptr;
    QAbstractButton *m_ok = nullptr;
    QAbstractButton *m_cancel = nullptr;
    QList<Column> m_columns;
    QList<QPointer<QLineEdit>> m_editors; // by column; null where a column has none
    QList<QWidget *> m_entryFields;
    int m_particularsTwips = 0;
    bool m_unreadable = false;
    QString m_loadedStamp;
    QStringList m_shownTexts; // the editors' texts as the row was opened
    // The figures as the user last saw them while typing a row: as one of its editors took
    // the focus, and the count of messages then (a message puts the form before the user).
    QStringList m_seenFigures;
    int m_seenMessages = 0;
    bool m_savedNow = false; // OK saved: the next document is begun once the kind is done
    bool m_lookUpKept = false; // the look-up left the document typed on the form
};

} // namespace vantrel
