#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>

namespace vantrel {

// What an entry form shows as its record, kept as it stood when the record was begun or
// loaded, so that leaving the record can tell whether anything was typed or filled since:
// the text of every box (the header, the remarks, the other page), every choice and tick,
// every cell of every grid and every tick of a list or tree. The line editors a grid lays
// over its rows are not counted (they are the row being typed; the grid's cells hold what was
// written); nor are the boxes `setIgnored` names while `ignore` says so (the boxes that look a
// record up in EDIT and DELETE), whose texts as taken are kept apart: they name the record shown.
// Figures a form works out from the lines (totals) follow the lines and change with them.
class EntryBaseline
{
public:
    explicit EntryBaseline(QWidget &form)
        : m_form(&form)
    { }

    // Takes the record as it stands now as the one begun or loaded.
    void take();
    // Whether the record differs from what was taken; nothing was typed before the first take.
    bool changed() const { return m_hasTaken && shown() != m_taken; }
    // Whether `control` shows other than it did when the record was taken: typed into,
    // chosen, ticked or filled since. Before the first take nothing is known as taken, and
    // every control counts as changed.
    bool changed(const QWidget &control) const;

    void setIgnored(const QList<QWidget *> &boxes);
    // How a key in an ignored box is told from the key taken: as the books the record is kept
    // in compare keys. Until it is given, only the same text (blanks after it aside) is the same key.
    using SameKey = std::function<bool(const QString &, const QString &)>;
    void setSameKey(SameKey same) { m_sameKey = std::move(same); }
    void setIgnoring(bool ignore) { m_ignoring = ignore; }
    bool ignoring() const { return m_ignoring; }
    // Whether the ignored boxes still name what they named when the record was taken.
    bool ignoredAsTaken() const;
    // What the ignored boxes showed when the record was taken, the blank ones left out.
    QStringList ignoredTaken() const;
    // Gives the ignored boxes back what they showed when the record was taken; the first box
    // given back, or nullptr when they all showed it still.
    QWidget *restoreIgnored();
    // What the ignored boxes show now names the record shown (the record renamed in the box
    // it is looked up by); the rest of the record stays as taken.
    void takeIgnored();

private:
    using Shown = QMap<const QWidget *, QString>;
    Shown shown() const;
    bool isIgnored(const QWidget *widget) const;

    QPointer<QWidget> m_form;
    QList<QPointer<QWidget>> m_ignored;
    bool m_ignoring = false;
    Shown m_taken;
    bool m_hasTaken = false;
    QList<QString> m_ignoredTaken;
    SameKey m_sameKey;
};

} // namespace vantrel
