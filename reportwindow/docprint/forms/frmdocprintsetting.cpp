#include "reportwindow/docprint/forms/frmdocprintsetting.h"

#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "platform/db/error.h"
#include "platform/ui/screen.h"
#include "reportwindow/docprint/designsettings.h"
#include "reportwindow/docprint/dockinds.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

constexpr int NoteLength = 1024;

QTreeWidget *listView(QWidget *parent, const QString &name)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setColumnCount(1);
    list->header()->setStretchLastSection(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

FrmDocPrintSetting::FrmDocPrintSetting(db::Connection &company, QWidget *parent)
    : TypedDialog(parent)
    , m_company(company)
{
    setObjectName(u"FrmDocPrintSetting"_s);
    setWindowTitle(u"Document Printing Setting"_s);
    setModal(true);
    // Each opening reads the tables afresh, on the company open then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWhiteBackground(this);
    buildWindow();
    // Typed work is what the books do not hold, whatever the boxes showed when opened.
    typedWork().setOpenTyped([this] { return holdsUnsaved(); });

    // Load: the kinds, the first one chosen.
    m_filling = true;
    for (const SettingsKind &kind : settingsKinds()) {
        auto *item = new QTreeWidgetItem(m_modules, { kind.description });
        item->setData(0, Qt::UserRole, kind.code);
    }
    m_filling = false;
    m_modules->setCurrentItem(m_modules->topLevelItem(0));
}

FrmDocPrintSetting::~FrmDocPrintSetting() = default;

void FrmDocPrintSetting::buildWindow()
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    m_modules = listView(this, u"LstModule"_s);
    m_modules->setHeaderLabels({ u"Module Description"_s });
    m_modules->setGeometry(px(120), py(120), px(3000), py(4800));

    m_designs = listView(this, u"LstDesign"_s);
    m_designs->setGeometry(px(3240), py(120), px(4200), py(3300));

    m_onLine = new QCheckBox(u"On Line Document Printing"_s, this);
    m_onLine->setObjectName(u"ChkonLine"_s);
    setWhiteBackground(m_onLine);
    m_onLine->setGeometry(px(3240), py(3540), px(4200), py(315));

    auto *label = new QLabel(u"Note"_s, this);
    label->setObjectName(u"LblDesc"_s);
    label->setGeometry(px(3240), py(4035), px(600), py(315));
    m_note = new QLineEdit(this);
    m_note->setObjectName(u"TxtDesc"_s);
    m_note->setMaxLength(NoteLength);
    m_note->setGeometry(px(3840), py(4000), px(3600), py(315));
    label->setBuddy(m_note);
    setFixedSize(px(7560), py(5040));

    connect(m_modules, &QTreeWidget::currentItemChanged, this, &FrmDocPrintSetting::kindChosen);
    connect(m_designs, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_filling)
            designChecked(item);
    });
    connect(m_onLine, &QCheckBox::clicked, this, [this] { onLineClicked(); });

    FormConventions *keys = FormConventions::install(this);
    // The note is written when the user leaves its box, under the kind it was typed for; a
    // note the books refused keeps the user in its box, as typed.
    keys->setCheck(m_note, [this] { return saveNote(); });
}

void FrmDocPrintSetting::kindChosen(QTreeWidgetItem *item, QTreeWidgetItem *previous)
{
    if (m_filling)
        return;
    // Showing another kind drops what the books refused of this one only on the user's word.
    // Kept, the list goes back to this kind once the press that chose the other is done.
    if (previous && !typedWork().mayClose()) {
        QTimer::singleShot(0, this, [this, previous] {
            m_filling = true;
            m_modules->setCurrentItem(previous);
            m_filling = false;
        });
        return;
    }
    showKind(item);
}

void FrmDocPrintSetting::showKind(QTreeWidgetItem *item)
{
    if (!item)
        return;
    m_filling = true;
    m_kind = item->text(0);
    m_refusedNote.reset();
    m_designsRefused = false;
    const QString code = item->data(0, Qt::UserRole).toString();
    m_designs->clear();
    QStringList designs;
    for (const SettingsKind &kind : settingsKinds()) {
        if (kind.code == code)
            designs = kind.designs;
    }
    // A kind without designs shows an empty list without its column.
    m_designs->setHeaderLabels({ designs.isEmpty() ? QString() : u"Design Description"_s });
    m_designs->header()->setVisible(!designs.isEmpty());
    try {
        // The stamps before the rows: the kind's saves are made against them.
        m_designsStamp = designsStamp(m_company, m_kind);
        m_noteStamp = designNoteStamp(m_company, m_kind);
        const QStringList enabled = enabledDesigns(m_company, m_kind);
        for (const QString &design : designs) {
            auto *row = new QTreeWidgetItem(m_designs, { design });
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, enabled.contains(design) ? Qt::Checked : Qt::Unchecked);
        }
        if (m_designs->topLevelItemCount() > 0)
            m_designs->setCurrentItem(m_designs->topLevelItem(0));
        const std::optional<QString> note = designNote(m_company, m_kind);
        m_storedNote = note.value_or(QString());
        m_note->setText(m_storedNote);
        m_onLine->setChecked(printsAfterSave(m_company, m_kind));
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    m_filling = false;
}

void FrmDocPrintSetting::designChecked(QTreeWidgetItem *)
{
    // The kind's rows become the boxes checked, in the list's order.
    QStringList checked;
    for (int i = 0; i < m_designs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_designs->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            checked.append(row->text(0));
    }
    try {
        // Refused, the boxes stay as the user ticked them.
        const SaveOutcome saved = writeDesigns(m_company, m_kind, checked, m_designsStamp);
        m_designsRefused = !saved.saved();
        showSaveOutcome(saved);
    } catch (const db::Error &error) {
        showError(error.serverText());
        showKind(m_modules->currentItem());
    }
}

void FrmDocPrintSetting::onLineClicked()
{
    try {
        writePrintsAfterSave(m_company, m_kind, m_onLine->isChecked());
    } catch (const db::Error &error) {
        showError(error.serverText());
        showKind(m_modules->currentItem());
    }
}

bool FrmDocPrintSetting::saveNote()
{
    const QString typed = m_note->text();
    if (typed == m_storedNote || m_kind.isEmpty())
        return true;
    try {
        const SaveOutcome saved = writeDesignNote(m_company, m_kind, typed, m_noteStamp);
        if (!saved.saved()) {
            // The typed note stays in its box.
            m_refusedNote = typed;
            showSaveOutcome(saved);
            return false;
        }
        m_storedNote = typed.trimmed().isEmpty() ? QString() : typed;
        m_refusedNote.reset();
        return true;
    } catch (const db::Error &error) {
        // The old note stays, as the table still holds it.
        showError(error.serverText());
        return false;
    }
}

bool FrmDocPrintSetting::holdsUnsaved() const
{
    // A note of blanks is stored as none.
    const QString typed = m_note->text();
    const bool noteUnsaved = typed != m_storedNote && !(typed.trimmed().isEmpty() && m_storedNote.isEmpty());
    return !m_kind.isEmpty() && (noteUnsaved || m_designsRefused);
}

void FrmDocPrintSetting::reject()
{
    // The refusal of a note is said once; closing then asks about the note, as about any
    // typed work, and a No keeps it in its box.
    if (m_note->text() != m_refusedNote)
        saveNote();
    TypedDialog::reject();
}

} // namespace vantrel::docprint
