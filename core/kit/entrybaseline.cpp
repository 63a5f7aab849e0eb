#include "core/kit/entrybaseline.h"

#include "platform/ui/grid.h"
#include "platform/ui/gridmodel.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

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
    qsizetype filled = 0;
    for (int row = model.fixedRows(); row < model.rows(); ++row) {
        for (int col = model.fixedCols(); col < model.cols(); ++col) {
            cells << model.text(row, col);
            if (!cells.constLast().isEmpty())
                filled = cells.size();
        }
    }
    cells.resize(filled);
    return cells.join(QChar(0x1F));
}

} // namespace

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
        if ((m_ignoring && widget == m_ignored) || widget->window() != window)
            continue;
        if (const auto *box = qobject_cast<const QLineEdit *>(widget)) {
            // A combo box's own line is its choice, counted below.
            if (!qobject_cast<const QComboBox *>(box->parentWidget()) && !insideGrid(box, m_form))
                texts.insert(widget, box->text());
        } else if (const auto *choice = qobject_cast<const QComboBox *>(widget)) {
            texts.insert(widget, choice->currentText());
        } else if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget)) {
            texts.insert(widget, static_cast<const QAbstractButton *>(widget)->isChecked() ? u"1"_s : u"0"_s);
        } else if (const auto *grid = qobject_cast<const ui::Grid *>(widget)) {
            texts.insert(widget, gridCells(*grid));
        }
    }
    return texts;
}

} // namespace vantrel
