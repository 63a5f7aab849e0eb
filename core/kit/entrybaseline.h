#pragma once

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace vantrel {

// What an entry form shows as its record, kept as it stood when the record was begun or
// loaded, so that leaving the record can tell whether anything was typed or filled since:
// the text of every box (the header, the remarks, the other page), every choice and tick,
// and every cell of every grid. The line editors a grid lays over its rows are not counted
// (they are the row being typed; the grid's cells hold what was written); nor is the box
// `setIgnored` names while `ignore` says so (the number box that looks a record up in EDIT).
// Figures a form works out from the lines (totals) follow the lines and change with them.
class EntryBaseline
{
public:
    explicit EntryBaseline(QWidget &form)
        : m_form(&form)
    { }

    // Takes the record as it stands now as the one begun or loaded.
    void take() { m_taken = shown(); }
    // Whether the record differs from what was taken.
    bool changed() const { return shown() != m_taken; }

    void setIgnored(QWidget *box) { m_ignored = box; }
    void setIgnoring(bool ignore) { m_ignoring = ignore; }

private:
    using Shown = QMap<const QWidget *, QString>;
    Shown shown() const;

    QPointer<QWidget> m_form;
    QPointer<QWidget> m_ignored;
    bool m_ignoring = false;
    Shown m_taken;
};

} // namespace vantrel
