/*
 * Turns a form's controls into text and compares two such readings to tell whether the record was
 * touched. shown() walks the form's descendants and asks shownBy() for each one's text; take()
 * stores that map, and both forms of changed() read the controls afresh against it. The ignored
 * boxes and their taken texts are two lists matched by position. Since shown() drops those boxes
 * only while ignoring is on, set that before take(): switching it afterwards can make the maps
 * differ though nobody typed.
 */
#include "core/kit/entrybaseline.h"

#include "core/catalogue/masternames.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridmodel.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

bool insideGrid(const QWidget *widget, const QWidget *form)
{
    for (const QWidget *w = widget->parentWidget(); w && w != form; w = w->parentWidget()) {
        if (qobject_cast<const ui::Grid *>(w))
            return true;
    }
    return false;
}

// The rows' cells, not their numbers; the empty rows after the last line (the row Enter
// opens after it) hold nothing typed.
QString gridCells(const ui::Grid &grid)
{
    const ui::GridModel &model = grid.model();
    QStringList cells;
    // The length up to the last non-empty cell: for A, empty, 5, empty, empty it ends at 3, and
    // the resize drops the other two. Empty cells between filled ones stay, so a value moved to
    // another column still reads as a change.
    qsizetype filled = 0;
    for (int row = model.fixedRows(); row < model.rows(); ++row) {
        for (int col = model.fixedCols(); col < model.cols(); ++col) {
            cells << model.text(row, col);
            if (!cells.constLast().isEmpty())
                filled = cells.size();
        }
    }
    cells.resize(filled);
    // The separator keeps neighbours apart: cells 1 and 23 would otherwise join to the same text
    // as 12 and 3.
    return cells.join(QChar(0x1F));
}

// The ticks of a list or tree, its branches' entries included.
void appendTicks(const QAbstractItemModel &model, const QModelIndex &parent, QString &ticks)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int col = 0; col < model.columnCount(parent); ++col) {
            // An entry with no check state adds nothing, so a list without tick boxes gives an
            // empty text whatever is selected in it.
            const QVariant state = model.index(row, col, parent).data(Qt::CheckStateRole);
            if (state.isValid())
                ticks += QString::number(state.toInt());
        }
        const QModelIndex first = model.index(row, 0, parent);
        if (model.hasChildren(first)) {
            // The brackets keep levels apart: a ticked entry with an unticked and a ticked child
            // reads 2(02), while the same three side by side read 202.
            ticks += u'(';
            appendTicks(model, first, ticks);
            ticks += u')';
        }
    }
}

// What a control shows of the record, or nothing for a control that holds none of it.
std::optional<QString> shownBy(const QWidget *widget, const QWidget *form)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(widget)) {
        // A combo box's own line is its choice, counted with the combo box.
        if (qobject_cast<const QComboBox *>(box->parentWidget()) || insideGrid(box, form))
            return std::nullopt;
        return box->text();
    }
    if (const auto *choice = qobject_cast<const QComboBox *>(widget))
        return choice->currentText();
    if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget))
        return static_cast<const QAbstractButton *>(widget)->isChecked() ? u"1"_s : u"0"_s;
    if (const auto *grid = qobject_cast<const ui::Grid *>(widget))
        return gridCells(*grid);
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget); view && view->model()) {
        QString ticks;
        appendTicks(*view->model(), view->rootIndex(), ticks);
        return ticks;
    }
    return std::nullopt;
}

} // namespace

void EntryBaseline::take()
{
    m_taken = shown();
    m_hasTaken = true;
    takeIgnored();
}

void EntryBaseline::takeIgnored()
{
    m_ignoredTaken.clear();
    // A box deleted meanwhile, or one showing nothing, still gets an empty text, which keeps both
    // lists in step by position.
    for (const QPointer<QWidget> &box : std::as_const(m_ignored))
        m_ignoredTaken << (box ? shownBy(box, m_form).value_or(QString()) : QString());
}

void EntryBaseline::setIgnored(const QList<QWidget *> &boxes)
{
    m_ignored.clear();
    for (QWidget *box : boxes)
        m_ignored << box;
    // The old texts belonged to the old boxes by position; until the next takeIgnored() each new
    // box is compared with an empty text.
    m_ignoredTaken.clear();
}

bool EntryBaseline::isIgnored(const QWidget *widget) const
{
    return m_ignoring && std::any_of(m_ignored.cbegin(), m_ignored.cend(), [widget](const auto &box) {
               return box == widget;
           });
}

bool EntryBaseline::changed(const QWidget &control) const
{
    if (!m_hasTaken)
        return true;
    const auto taken = m_taken.constFind(&control);
    const std::optional<QString> now = shownBy(&control, m_form);
    // A control with no entry, such as one added since or ignored at the take, counts as changed
    // if it shows a record text at all, even an empty one.
    if (taken == m_taken.cend())
        return now.has_value();
    return now.value_or(QString()) != *taken;
}

bool EntryBaseline::ignoredAsTaken() const
{
    for (qsizetype i = 0; i < m_ignored.size(); ++i) {
        const QWidget *box = m_ignored.at(i);
        if (!box)
            continue;
        const QString shown = shownBy(box, m_form).value_or(QString());
        const QString taken = m_ignoredTaken.value(i);
        // The plain comparison goes first, so m_sameKey is asked only about names that differ by
        // it; without one, such a difference is decisive.
        if (masters::typedName(shown) != masters::typedName(taken) && !(m_sameKey && m_sameKey(shown, taken)))
            return false;
    }
    return true;
}

QStringList EntryBaseline::ignoredTaken() const
{
    QStringList texts;
    for (const QString &text : m_ignoredTaken) {
        if (!text.trimmed().isEmpty())
            texts << text.trimmed();
    }
    return texts;
}

QWidget *EntryBaseline::restoreIgnored()
{
    QWidget *first = nullptr;
    for (qsizetype i = 0; i < m_ignored.size() && i < m_ignoredTaken.size(); ++i) {
        QWidget *box = m_ignored.at(i);
        if (!box || shownBy(box, m_form).value_or(QString()) == m_ignoredTaken.at(i))
            continue;
        // findText gives -1 for a text no longer in the list, which leaves the combo box with no
        // choice.
        if (auto *choice = qobject_cast<QComboBox *>(box))
            choice->setCurrentIndex(choice->findText(m_ignoredTaken.at(i)));
        else if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->setText(m_ignoredTaken.at(i));
        if (!first)
            first = box;
    }
    return first;
}

EntryBaseline::Shown EntryBaseline::shown() const
{
    Shown texts;
    if (!m_form)
        return texts;
    // By control, not by the order of the form's children, which a page raised changes.
    const QWidget *window = m_form->window();
    const QList<QWidget *> widgets = m_form->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        // A dialog the form opened (a list, a question) is not the form's record.
        if (isIgnored(widget) || widget->window() != window)
            continue;
        if (const std::optional<QString> text = shownBy(widget, m_form))
            texts.insert(widget, *text);
    }
    return texts;
}

} // namespace vantrel
