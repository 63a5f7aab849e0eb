#include "reportwindow/forms/frmreportdisplay.h"

#include "core/kit/buttons.h"
#include "core/kit/filedialog.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "reportwindow/forms/frmsearch.h"
#include "reportwindow/forms/reportgrid.h"
#include "reportwindow/gridfind.h"
#include "reportwindow/gridprintjob.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "reportwindow/printengine/forms/renderer.h"

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// A fill that takes longer than this shows its progress.
constexpr qint64 LongFillMs = 400;

QLabel *label(QWidget *parent, const QString &name, double pointSize, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QFont font(u"Arial"_s);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    l->setFont(font);
    return l;
}

} // namespace

ReportCallbacks::~ReportCallbacks() = default;
GridEditor::~GridEditor() = default;

FrmReportDisplay::FrmReportDisplay(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"FrmReportDisplay"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

FrmReportDisplay::~FrmReportDisplay()
{
    // A preview still open works on the window's engine: it goes first.
    closePreviews();
}

void FrmReportDisplay::closePreviews()
{
    qDeleteAll(findChildren<print::frmPreview *>(Qt::FindDirectChildrenOnly));
}

void FrmReportDisplay::buildControls()
{
    setWhiteBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    auto *top = label(this, u"LblTop"_s, 8, false);
    m_company = label(this, u"LblCmpName"_s, 9, true);
    m_address = label(this, u"LblCmpAddress"_s, 8, false);
    m_title = label(this, u"LblReportTitle"_s, 12, true);
    m_header = label(this, u"LblHeader"_s, 9, false);
    m_subHeader = label(this, u"LblSubHeader"_s, 9, false);
    for (QLabel *l : { top, m_company, m_address, m_title, m_header, m_subHeader })
        layout->addWidget(l);
    top->hide();
    m_company->setText(session().CompanyName);
    m_address->setText(session().CompanyAddress);

    m_grid = new ReportGrid(this);
    m_grid->setObjectName(u"Grid"_s);
    m_grid->setGridLines(session().RptGridline);
    QFont gridFont(u"Arial"_s);
    gridFont.setPointSize(session().GridFontSize);
    m_grid->setGridFont(gridFont);
    layout->addWidget(m_grid, 1);
    connect(m_grid, &ReportGrid::enterPressed, this, &FrmReportDisplay::zoom);
    connect(m_grid, &ReportGrid::rightClicked, this, [this](qsizetype row, const QPoint &at) {
        if (m_editor)
            m_editor->rightClick(*this, row, at);
    });
    m_grid->setKeyHook([this](QKeyEvent *event) { return m_editor && m_editor->key(*this, event); });

    auto *progressRow = new QHBoxLayout;
    m_progressText = new QLabel(this);
    m_progressText->setObjectName(u"LblProgress"_s);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"PrgFill"_s);
    m_progress->setRange(0, 0); // the rows still to come are not known
    m_progress->setMaximumHeight(12);
    progressRow->addWidget(m_progressText);
    progressRow->addWidget(m_progress, 1);
    layout->addLayout(progressRow);
    m_progressText->hide();
    m_progress->hide();

    auto *frame = new QFrame(this);
    frame->setObjectName(u"Frame3"_s);
    setWhiteBackground(frame);
    auto *buttons = new QHBoxLayout(frame);
    buttons->setContentsMargins(0, 2, 0, 2);
    const auto button = [&](const QString &name, const QString &caption, void (FrmReportDisplay::*action)()) {
        pressel::TestButton *b = makeButton(frame, name, caption);
        buttons->addWidget(b);
        connect(b, &QAbstractButton::clicked, this, action);
        return b;
    };
    m_print = button(u"TrbPrint"_s, u"&Print"_s, &FrmReportDisplay::PRINTGRID);
    m_preview = button(u"TrbPreview"_s, u"Pre&view"_s, &FrmReportDisplay::previewGrid);
    m_export = button(u"TrbExport"_s, u"&Export"_s, &FrmReportDisplay::exportGrid);
    button(u"TrbFind"_s, u"&Find"_s, &FrmReportDisplay::findInGrid);
    buttons->addStretch(1);
    button(u"TrbFirst"_s, u"|<<"_s, &FrmReportDisplay::moveFirst);
    pressel::TestButton *previous = makeButton(frame, u"TrbPrevious"_s, u"<<"_s);
    pressel::TestButton *next = makeButton(frame, u"TrbNext"_s, u">>"_s);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    const auto sendKey = [this](Qt::Key key) {
        m_grid->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_grid, &press);
    };
    connect(previous, &QAbstractButton::clicked, this, [sendKey] { sendKey(Qt::Key_Up); });
    connect(next, &QAbstractButton::clicked, this, [sendKey] { sendKey(Qt::Key_Down); });
    button(u"TrbLast"_s, u">>|"_s, &FrmReportDisplay::moveLast);
    buttons->addStretch(1);
    // The statement layouts are edited in this window; their Save shows only then.
    m_save = makeButton(frame, u"TestButton2"_s, u"&Save"_s);
    buttons->addWidget(m_save);
    m_save->hide();
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (m_editor)
            m_editor->save(*this);
    });
    m_refresh = button(u"TestButton3"_s, u"&Refresh"_s, &FrmReportDisplay::refresh);
    pressel::TestButton *exit = makeButton(frame, u"TrbExit"_s, u"E&xit"_s);
    buttons->addWidget(exit);
    connect(exit, &QAbstractButton::clicked, this, [this] { closeForm(this); });
    layout->addWidget(frame);
    m_refresh->setEnabled(false);

    // Esc closes the window from any of its controls.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { closeForm(this); });
    // Ctrl+F opens Find, as Alt+F and the button do: the key users of other programs try first.
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, &FrmReportDisplay::findInGrid);
}

const report::ReportTable &FrmReportDisplay::table() const
{
    return m_grid->reportModel().table();
}

void FrmReportDisplay::setTitles(const report::ReportTitles &titles)
{
    setWindowTitle(titles.caption);
    m_title->setText(titles.title);
    m_header->setText(titles.header);
    m_subHeader->setText(titles.subHeader);
    m_header->setVisible(!titles.header.isEmpty());
    m_subHeader->setVisible(!titles.subHeader.isEmpty());
}

report::ReportTitles FrmReportDisplay::titles() const
{
    return { windowTitle(), m_title->text(), m_header->text(), m_subHeader->text() };
}

void FrmReportDisplay::setOpenfrom(const QString &openfrom, std::unique_ptr<GridEditor> editor)
{
    m_openfrom = openfrom;
    const bool layout = openfrom == u"IncomeStatement"_s || openfrom == u"BalanceSheet"_s;
    m_editor = layout ? std::move(editor) : nullptr;
    m_save->setVisible(layout);
    // A layout has no heading row: its first row is a row like the others.
    m_grid->horizontalHeader()->setVisible(!layout);
}

void FrmReportDisplay::setFrmPramRpt(QWidget *form)
{
    m_form = form;
    ReportCallbacks *offered = callbacks();
    m_refresh->setEnabled(offered && offered->hasCallReport());
}

ReportCallbacks *FrmReportDisplay::callbacks() const
{
    return dynamic_cast<ReportCallbacks *>(m_form.data());
}

qsizetype FrmReportDisplay::currentRow() const
{
    return m_grid->currentRow();
}

qsizetype FrmReportDisplay::topRow() const
{
    return m_grid->topRow();
}

void FrmReportDisplay::Setpost(qsizetype row, int col)
{
    const qsizetype oldRow = std::max<qsizetype>(currentRow(), 0);
    const qsizetype oldTop = topRow();
    m_grid->setCurrentCell(row, col);
    m_grid->setTopRow(report::topRowAfterFind(oldRow, oldTop, row));
}

void FrmReportDisplay::moveFirst()
{
    m_grid->setCurrentCell(0, 0);
    m_grid->setTopRow(0);
    m_grid->horizontalScrollBar()->setValue(0);
    m_grid->setFocus();
}

void FrmReportDisplay::moveLast()
{
    const qsizetype last = table().rowCount() - 1;
    if (last < 0)
        return;
    const qsizetype top = topRow();
    m_grid->setCurrentCell(last, std::max(m_grid->currentColumn(), 0));
    // Eighteen rows above the last one, when the grid has them.
    const qsizetype wanted = table().rowCount() - 18;
    m_grid->setTopRow(wanted >= 0 ? wanted : top);
    m_grid->setFocus();
}

void FrmReportDisplay::refresh()
{
    ReportCallbacks *offered = callbacks();
    if (!offered || !offered->hasCallReport())
        return;
    // The report fills the window again off the window's thread: the grid goes back to
    // where it was once the rows are in.
    // A report that finds nothing leaves the grid as it was.
    m_restore = std::make_pair(currentRow(), topRow());
    offered->CallReport(*this);
}

void FrmReportDisplay::restorePosition()
{
    if (!m_restore)
        return;
    const auto [row, top] = *m_restore;
    m_restore.reset();
    if (row >= 0 && row < table().rowCount()) {
        m_grid->setCurrentCell(row, std::max(m_grid->currentColumn(), 0));
        m_grid->setTopRow(top);
    }
}

void FrmReportDisplay::zoom()
{
    if (ReportCallbacks *offered = callbacks(); offered && offered->hasZoomRpt())
        offered->ZoomRpt(*this);
}

void FrmReportDisplay::startFill(report::Report &&first)
{
    m_filling = true;
    m_fillTime.start();
    for (QWidget *b : { static_cast<QWidget *>(m_print), static_cast<QWidget *>(m_preview),
                        static_cast<QWidget *>(m_export) })
        b->setEnabled(false);
    setTitles(first.titles);
    m_grid->setReportTable(std::move(first.table));
    m_grid->setCurrentCell(0, 0);
    showProgress();
}

void FrmReportDisplay::addRows(report::ReportTable &&rows)
{
    m_grid->appendRows(std::move(rows));
    showProgress();
}

void FrmReportDisplay::showProgress()
{
    if (!m_filling || m_fillTime.elapsed() < LongFillMs)
        return;
    m_progressText->setText(u"Reading rows: %1"_s.arg(QLocale::c().toString(qlonglong(table().rowCount()))));
    m_progressText->show();
    m_progress->show();
}

void FrmReportDisplay::endFill(bool pad)
{
    m_filling = false;
    if (pad)
        m_grid->padRows();
    m_progressText->hide();
    m_progress->hide();
    for (QWidget *b : { static_cast<QWidget *>(m_print), static_cast<QWidget *>(m_preview),
                        static_cast<QWidget *>(m_export) })
        b->setEnabled(true);
    restorePosition();
}

report::ExportSource FrmReportDisplay::exportSource() const
{
    report::ExportSource source;
    source.companyName = m_company->text();
    source.title = m_title->text();
    source.header = m_header->text();
    source.table = &table();
    source.gridFontName = m_grid->reportModel().gridFont().family();
    source.gridFontSize = m_grid->reportModel().gridFont().pointSizeF();
    source.companyNameSize = m_company->font().pointSizeF();
    source.titleSize = m_title->font().pointSizeF();
    source.headerSize = m_header->font().pointSizeF();
    source.firstRowHeads = inLayoutMode();
    return source;
}

print::GridTitles FrmReportDisplay::gridTitles() const
{
    return { m_company->text(), m_address->text(), m_title->text(), m_header->text(), m_subHeader->text() };
}

print::PrintEngine &FrmReportDisplay::printEngine()
{
    if (!m_printEngine)
        m_printEngine = std::make_unique<print::PrintEngine>(std::make_unique<print::QtPrinterPort>());
    return *m_printEngine;
}

void FrmReportDisplay::setPrintEngine(std::unique_ptr<print::PrintEngine> engine)
{
    closePreviews();
    m_printEngine = std::move(engine);
}

void FrmReportDisplay::PRINTGRID()
{
    // The engine holds one job at a time: a preview still open would show this one's pages,
    // so it is closed first.
    closePreviews();
    printPlanned();
}

void FrmReportDisplay::printPlanned()
{
    // The pages are planned once the printer and its sheet are chosen, on the area it
    // prints on; Cancel prints nothing and says nothing.
    const std::shared_ptr<print::clsPrint> job = report::newGridPrintJob(printEngine());
    const report::ReportTable &grid = table();
    const print::GridTitles titles = gridTitles();
    print::PrintDoc(this, true, job->Orientation(), job, nullptr, [&grid, &titles](print::clsPrint &printed) {
        report::layOutGridPrintout(printed, grid, titles, print::printedTextWidth);
    });
}

void FrmReportDisplay::previewGrid()
{
    // The pages Print makes, planned on the sheet of the current printer.
    closePreviews();
    print::frmPreview *preview = print::ShowPreviewMaximised(this, [this] {
        const std::shared_ptr<print::clsPrint> job = report::newGridPrintJob(printEngine());
        report::layOutGridPrintout(*job, table(), gridTitles(), print::printedTextWidth);
        return print::GridJob { job, nullptr };
    });
    // Its Print plans them again for the printer then chosen, whose sheet may print less
    // of the paper; the pages hold the same rows.
    if (preview)
        preview->setPrintCommand([this] { printPlanned(); });
}

void FrmReportDisplay::exportGrid()
{
    const QStringList types { u"Excel (*.Xls)"_s, u"Word (*.Doc)"_s, u"Html Page (*.Html)"_s };
    const auto typeOf = [&types](const QString &filter) {
        return report::ExportType(std::max<qsizetype>(types.indexOf(filter), 0));
    };
    // The name as typed, quotes and all, with the type's extension: what the dialog judges
    // is the file written.
    const auto chosen = chooseFileAndFilter(
        this, { u"DlgExport"_s, u"Save"_s, FileChoice::Kind::SaveFile, types, {}, {}, u"the export"_s,
                [&typeOf](const QString &typed, const QString &filter) {
                    return report::exportFileName(typed, typeOf(filter));
                } });
    if (!chosen)
        return;
    const report::ExportType type = typeOf(chosen->filter);
    const QString &file = chosen->path;
    const report::ExportSource source = exportSource();
    const QByteArray html = session().EditionCode == u"QRV"_s ? report::ExportGridHtmlLegacy(source, type)
                                                              : report::ExportGridHtml(source);
    const QString failure = report::writeExportFile(file, html);
    if (!failure.isEmpty())
        showPlain(failure);
}

void FrmReportDisplay::findInGrid()
{
    FrmSearch search(*this);
    runModal(search);
    m_grid->setFocus();
}

bool FrmReportDisplay::asksBeforeClosing() const
{
    return m_editor && m_editor->holdsUnsavedWork();
}

void FrmReportDisplay::closeEvent(QCloseEvent *event)
{
    // A layout being edited asks before its changes go.
    if (m_editor && !m_editor->mayClose(*this)) {
        event->ignore();
        return;
    }
    Q_EMIT closing();
    m_form = nullptr;
    QWidget::closeEvent(event);
}

QAbstractButton *FrmReportDisplay::accessKeyButton(const QKeyEvent &key) const
{
    if (!(key.modifiers() & Qt::AltModifier))
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!button->shortcut().isEmpty() && button->shortcut() == pressed && button->isVisibleTo(this)
            && button->isEnabled())
            return button;
    }
    return nullptr;
}

void FrmReportDisplay::keyPressEvent(QKeyEvent *event)
{
    if (QAbstractButton *button = accessKeyButton(*event)) {
        event->accept();
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FrmReportDisplay::inFront() const
{
    for (QWidget *w = parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto *child = qobject_cast<QMdiSubWindow *>(w))
            return child->mdiArea() && child->mdiArea()->activeSubWindow() == child;
    return true;
}

bool FrmReportDisplay::event(QEvent *event)
{
    // The window's own access keys come before the main window's menus while it has the
    // keyboard: Alt+F is the window's Find, not the File menu. Taken here, the key is no
    // shortcut and reaches the window as a key press.
    if (event->type() == QEvent::ShortcutOverride && accessKeyButton(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    // The window it stands in has become the active one: the grid takes the keys when the report is
    // that window or the child window in front of it. A report behind the form the user is in
    // leaves them alone: the main window gives them back to that form's control.
    if (event->type() == QEvent::WindowActivate && inFront()) {
        m_grid->setFocus();
        if (m_grid->currentRow() < 0)
            m_grid->setCurrentCell(0, 0);
    }
    return QWidget::event(event);
}

} // namespace vantrel
