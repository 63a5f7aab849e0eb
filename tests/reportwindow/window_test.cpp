// The report window driven as the user drives it, under the offscreen platform: its grid
// model, navigation, find, export, printing and preview, and a report run into it.
#include "core/session/session.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportgrid.h"
#include "reportwindow/forms/reportrun.h"
#include "reportwindow/gridprintjob.h"
#include "reportwindow/masterlistings.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/forms/renderer.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/golden.h"
#include "tests/reportwindow/pdftext.h"
#include "tests/reportwindow/printengine/pdfprinter.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QFontInfo>
#include <QtGui/QPaintEngine>
#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;
using test::control;

namespace {

// A report of `rows` data rows: names, areas and amounts, with a bold total at the end.
Report sampleReport(int rows)
{
    Report report;
    report.titles = { u"Customer List"_s, u"Customer List"_s, u"Date From 01/04/2024 To 31/03/2025"_s, {} };
    QStringList texts;
    const char *names[] = { "Ram Bahadur", "Sita Devi", "Shriram Stores", "Hari & Sons", "Gita <Pvt> Ltd" };
    const char *areas[] = { "Kathmandu", "Pokhara", "Butwal" };
    for (int i = 0; i < rows - 1; ++i)
        texts.append(u"%1 %2|%3|%4.00 Dr"_s.arg(QLatin1String(names[i % 5])).arg(i + 1).arg(
            QLatin1String(areas[i % 3])).arg(100 * (i + 1)));
    texts.append(u"Grand Total  ||%1.00 Dr"_s.arg(50 * rows * (rows - 1)));
    report.table = test::tableOf({ u"Description"_s, u"Area"_s, u"Closing Balance"_s }, texts);
    report.table.setColumnWidth(0, 5050);
    report.table.setColumnWidth(2, 1600);
    report.table.setColumnAlignment(2, CellAlignment::RightCentre);
    report.table.changeStyles(rows - 1, 0, 2, [](CellStyle &cell) {
        cell.bold = true;
        cell.back = BoldBack;
        cell.alignment = CellAlignment::RightCentre;
    });
    return report;
}

// The texts of the engine's paginated pages, page by page in the order drawn, each as it
// prints (a doubled ampersand is one).
QList<QStringList> previewedTexts(const print::PrintEngine &engine)
{
    QList<QStringList> pages;
    for (const print::Page &page : engine.PageList) {
        QStringList texts;
        for (const print::PageItem &item : page)
            if (const auto *label = std::get_if<print::clsLabelAttributes>(&item))
                texts.append(QString(label->Caption).replace(u"&&"_s, u"&"_s));
        pages.append(texts);
    }
    return pages;
}

class ReportWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session() = Session {};
        session().CompanyName = u"Himal Traders"_s;
        session().CompanyAddress = u"New Road, Kathmandu"_s;
    }

    // A window filled with `rows` data rows and shown, small enough that fewer than 18
    // rows show at once.
    std::unique_ptr<FrmReportDisplay> window(int rows)
    {
        auto w = std::make_unique<FrmReportDisplay>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        Report report = sampleReport(rows);
        w->startFill(std::move(report));
        w->endFill();
        w->resize(900, 420);
        EXPECT_TRUE(test::showActive(*w));
        return w;
    }

    void click(QWidget &w, const char *name)
    {
        QAbstractButton *button = control<QAbstractButton>(w, name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // The window prints through an engine whose printer writes each document as a PDF file.
    print::fakes::PdfPrinter *printToFiles(FrmReportDisplay &w)
    {
        auto *printer = new print::fakes::PdfPrinter(printed.path());
        w.setPrintEngine(std::make_unique<print::PrintEngine>(std::unique_ptr<print::PrinterPort>(printer)));
        return printer;
    }

    // Answers the engine's print dialog with Print, after `choose` set its boxes.
    void printFromDialog(const std::function<void(QDialog &)> &choose = {})
    {
        dialogs.expect(u"frmPrint"_s, [choose](QDialog &dialog) {
            if (choose)
                choose(dialog);
            QTest::mouseClick(control<QAbstractButton>(dialog, "cmdPrint"), Qt::LeftButton);
        });
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
    QTemporaryDir printed;
};

// Records what a page draws: each text with its baseline in millimetres and its font,
// and each box, so a rendered page can be compared with an approved one whatever the
// rasteriser does with the glyphs.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(u"box %1 %2 %3 %4"_s.arg(mm(rects[i].x()), mm(rects[i].y()), mm(rects[i].width()),
                                                  mm(rects[i].height())));
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QFont font = item.font();
        lines.append(u"text %1 %2 %3 %4%5 \"%6\""_s.arg(mm(p.x()), mm(p.y()), QFontInfo(font).family())
                         .arg(font.pointSizeF())
                         .arg(font.bold() ? u" bold"_s : QString(), item.text()));
    }
    Type type() const override { return QPaintEngine::User; }

    static constexpr double Dpi = 600;
    QStringList lines;

private:
    static QString mm(double pixels) { return QString::number(pixels * 25.4 / Dpi, 'f', 1); }
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return int(210 / 25.4 * RecordingEngine::Dpi);
        case PdmHeight:
            return int(297 / 25.4 * RecordingEngine::Dpi);
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(RecordingEngine::Dpi);
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable RecordingEngine m_engine;
};

// The approved layout and the rendered one agree line by line: the same texts in the same
// fonts, each position within `tolerance` millimetres.
void expectSameLayout(const QStringList &actual, const QString &approvedName, double tolerance)
{
    const auto approved = test::approvedFile(approvedName, actual.join(u'\n').toUtf8() + '\n');
    if (!approved)
        return;
    const QStringList expected = QString::fromUtf8(*approved).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(actual.size(), expected.size());
    // Each line: its kind, the numbers that follow it, then the rest (font and text).
    const auto split = [](const QString &line, QList<double> &numbers) -> QString {
        QStringList tokens = line.split(u' ');
        qsizetype at = 1;
        for (bool ok = true; at < tokens.size(); ++at) {
            const double value = tokens.at(at).toDouble(&ok);
            if (!ok)
                break;
            numbers.append(value);
        }
        return tokens.first() + u'|' + tokens.mid(at).join(u' ');
    };
    for (qsizetype i = 0; i < actual.size(); ++i) {
        QList<double> made;
        QList<double> wanted;
        EXPECT_EQ(split(actual.at(i), made), split(expected.at(i), wanted)) << "line " << i + 1;
        ASSERT_EQ(made.size(), wanted.size()) << "line " << i + 1;
        for (qsizetype n = 0; n < made.size(); ++n)
            EXPECT_NEAR(made.at(n), wanted.at(n), tolerance) << "line " << i + 1 << ": " << actual.at(i).toStdString();
    }
}

} // namespace

TEST_F(ReportWindowTest, TheModelOfTheGridPassesTheItemModelChecks)
{
    ReportModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Report report = sampleReport(10);
    ReportTable first = report.table.emptyCopy();
    model.setTable(std::move(first));
    for (int part = 0; part < 3; ++part) {
        ReportTable rows = report.table.emptyCopy();
        for (int i = 0; i < 4; ++i)
            rows.setText(rows.appendRow(), 0, u"part %1 row %2"_s.arg(part).arg(i));
        model.appendRows(std::move(rows));
    }
    EXPECT_EQ(model.rowCount(), 12);
    model.padRows();
    EXPECT_EQ(model.rowCount(), 20); // 21 with the heading row
    model.setTable(sampleReport(30).table.emptyCopy());
    model.setTable(std::move(report.table));

    // The cells show their marks.
    const QModelIndex total = model.index(9, 0);
    EXPECT_TRUE(model.data(total, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(total, Qt::BackgroundRole).value<QColor>(), QColor(248, 248, 248));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), u"Closing Balance"_s);
}

TEST_F(ReportWindowTest, TitlesNavigationAndKeys)
{
    auto w = window(99); // 100 grid rows with the heading row
    EXPECT_EQ(control<QLabel>(*w, "LblCmpName")->text(), u"Himal Traders"_s);
    EXPECT_EQ(control<QLabel>(*w, "LblCmpAddress")->text(), u"New Road, Kathmandu"_s);
    EXPECT_EQ(control<QLabel>(*w, "LblReportTitle")->text(), u"Customer List"_s);
    EXPECT_EQ(control<QLabel>(*w, "LblHeader")->text(), u"Date From 01/04/2024 To 31/03/2025"_s);
    EXPECT_EQ(w->windowTitle(), u"Customer List"_s);
    EXPECT_FALSE(w->grid()->showGrid()); // the company's grid lines are off
    EXPECT_FALSE(control<QWidget>(*w, "TestButton2")->isVisible()); // Save: layout mode only
    EXPECT_FALSE(control<QWidget>(*w, "TestButton3")->isEnabled()); // no form to refresh
    ASSERT_LE(w->grid()->visibleRows(), 18);
    EXPECT_EQ(w->currentRow(), 0);
    EXPECT_TRUE(w->grid()->hasFocus());

    // Last: the last row, with the row 18 above it at the top.
    click(*w, "TrbLast");
    EXPECT_EQ(w->currentRow(), 98);
    EXPECT_EQ(w->topRow(), 81);
    click(*w, "TrbPrevious");
    EXPECT_EQ(w->currentRow(), 97);
    click(*w, "TrbFirst");
    EXPECT_EQ(w->currentRow(), 0);
    EXPECT_EQ(w->topRow(), 0);
    click(*w, "TrbNext");
    click(*w, "TrbNext");
    EXPECT_EQ(w->currentRow(), 2);
    QTest::keyClick(w->grid(), Qt::Key_Down);
    EXPECT_EQ(w->currentRow(), 3);
    // The current row is marked over every cell.
    EXPECT_TRUE(w->grid()->selectionModel()->isRowSelected(3, {}));
    // Enter with no parameter form behind the window does nothing.
    QTest::keyClick(w->grid(), Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());

    // On a short grid Last leaves the top row where it was.
    auto shortOne = window(9);
    shortOne->resize(900, 900);
    QApplication::processEvents();
    ASSERT_GE(shortOne->grid()->visibleRows(), 20);
    click(*shortOne, "TrbLast");
    EXPECT_EQ(shortOne->currentRow(), 19); // the last of the 21 rows, pad included
    EXPECT_EQ(shortOne->topRow(), 0);
    // Esc closes the window from any of its controls.
    control<QWidget>(*shortOne, "TrbFind")->setFocus();
    test::press(Qt::Key_Escape);
    EXPECT_FALSE(shortOne->isVisible());

    session().RptGridline = true;
    auto lined = window(3);
    EXPECT_TRUE(lined->grid()->showGrid());
}

TEST_F(ReportWindowTest, FindWalksThroughTheMatchesAndSaysWhenThereIsNone)
{
    auto w = window(30);
    dialogs.expect(u"FrmSearch"_s, [this](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Search"_s);
        EXPECT_TRUE(control<QRadioButton>(dialog, "OptAll")->isChecked());
        EXPECT_EQ(control<QComboBox>(dialog, "CboCol")->currentText(), u"Any Word"_s);
        auto *text = control<QLineEdit>(dialog, "TxtDesc");
        auto *ok = control<QAbstractButton>(dialog, "Cmdok");
        auto *frm = static_cast<FrmReportDisplay *>(dialog.parentWidget());
        // Spaces only: nothing to search.
        text->setText(u"   "_s);
        messages.information(u"Nothing to Search, Please Enter Search String"_s);
        ok->click();
        text->setText(u"ram"_s);
        ok->click();
        EXPECT_EQ(frm->currentRow(), 2); // "Shriram Stores 3", below the current row
        ok->click();
        EXPECT_EQ(frm->currentRow(), 5); // "Ram Bahadur 6"
        // Up only from there finds the one above.
        control<QRadioButton>(dialog, "OptUp")->setChecked(true);
        ok->click();
        EXPECT_EQ(frm->currentRow(), 2);
        control<QComboBox>(dialog, "CboCol")->setCurrentIndex(1); // "All": the whole cell
        text->setText(u"pokhara"_s);
        ok->click();
        EXPECT_EQ(frm->currentRow(), 1);
        text->setText(u"Nowhere"_s);
        messages.expect(MessageKind::Error, u"Match String Not Found."_s);
        ok->click();
        EXPECT_EQ(frm->currentRow(), 1);
        control<QAbstractButton>(dialog, "CmdCancel")->click();
    });
    click(*w, "TrbFind");
    EXPECT_EQ(w->currentRow(), 1);
}

// Inside the main window the report window's own access keys come first: Alt+F is its
// "&Find", not the main window's "&File"; a key the window does not have still opens its
// menu. Ctrl+F opens Find too.
TEST_F(ReportWindowTest, TheWindowsOwnAccessKeysComeBeforeTheMainWindowsMenus)
{
    QMainWindow main;
    QMenu *file = main.menuBar()->addMenu(u"&File"_s);
    file->addAction(u"&Open"_s);
    QMenu *windows = main.menuBar()->addMenu(u"&Window"_s);
    windows->addAction(u"&Cascade"_s);
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1200, 700);
    ASSERT_TRUE(test::showActive(main));
    auto *report = new FrmReportDisplay;
    report->startFill(sampleReport(30));
    report->endFill();
    QMdiSubWindow *sub = area->addSubWindow(report);
    sub->show();
    area->setActiveSubWindow(sub);
    report->grid()->setFocus();
    ASSERT_TRUE(test::waitFor(u"the report's grid to take the keys"_s,
                              [report] { return report->grid()->hasFocus(); }));

    bool menuOpen = true;
    dialogs.expect(u"FrmSearch"_s, [&](QDialog &dialog) {
        menuOpen = file->isVisible();
        control<QAbstractButton>(dialog, "CmdCancel")->click();
    });
    QTest::keyClick(report->grid(), Qt::Key_F, Qt::AltModifier);
    dialogs.verify();
    EXPECT_FALSE(menuOpen);
    EXPECT_FALSE(file->isVisible());

    QTest::keyClick(report->grid(), Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(test::waitFor(
        u"the Window menu to show"_s, [windows] { return windows->isVisible(); }, 20000));
    windows->hide();

    report->grid()->setFocus();
    ASSERT_TRUE(test::waitFor(u"the report's grid to take the keys"_s,
                              [report] { return report->grid()->hasFocus(); }));
    bool searched = false;
    dialogs.expect(u"FrmSearch"_s, [&](QDialog &dialog) {
        searched = true;
        control<QAbstractButton>(dialog, "CmdCancel")->click();
    });
    QTest::keyClick(report->grid(), Qt::Key_F, Qt::ControlModifier);
    dialogs.verify();
    EXPECT_TRUE(searched);
    EXPECT_TRUE(report->grid()->hasFocus());
}

// The main window goes to another window and comes back (a message box, the late window, another
// program) while a form is in front of two reports: the form and its box keep the keys, and
// neither report behind it comes forward as the main window becomes active again.
TEST_F(ReportWindowTest, AReportBehindTheFormTakesNoKeysAsTheMainWindowComesBack)
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1200, 700);
    ASSERT_TRUE(test::showActive(main));
    auto *form = new QLineEdit;
    form->setObjectName(u"TxtRemarks"_s);
    QMdiSubWindow *formWindow = area->addSubWindow(form);
    formWindow->show();
    for (int n = 0; n < 2; ++n) {
        auto *report = new FrmReportDisplay;
        report->startFill(sampleReport(3));
        report->endFill();
        QMdiSubWindow *sub = area->addSubWindow(report);
        sub->show();
        area->setActiveSubWindow(sub);
    }
    area->setActiveSubWindow(formWindow);
    form->setFocus();
    ASSERT_TRUE(test::waitFor(u"the form's box to take the keys"_s, [form] { return form->hasFocus(); }));

    QWidget elsewhere;
    ASSERT_TRUE(test::showActive(elsewhere));
    ASSERT_TRUE(test::showActive(main));
    ASSERT_TRUE(test::queuedWorkRan());
    EXPECT_EQ(area->activeSubWindow(), formWindow)
        << (area->activeSubWindow() ? area->activeSubWindow()->windowTitle().toStdString() : "none");
    EXPECT_TRUE(form->hasFocus()) << test::describe(QApplication::focusWidget()).toStdString();
}

// The report the user looks at takes the keys as its window is activated, whatever control of
// it had them: a report window of its own brought in front, and the report in front of the main
// window's area as the main window comes back from another program.
TEST_F(ReportWindowTest, TheReportInFrontTakesTheKeysAsItsWindowIsActivated)
{
    const auto filled = [] {
        auto *report = new FrmReportDisplay;
        report->startFill(sampleReport(3));
        report->endFill();
        return report;
    };
    const auto gridHasTheKeys = [](FrmReportDisplay &report) {
        return test::waitFor(u"the report's grid to take the keys"_s, [&report] {
            return report.findChild<QWidget *>(u"Grid"_s)->hasFocus();
        });
    };
    // A control of the report other than its grid.
    const auto aButtonOf = [](FrmReportDisplay &report) {
        for (auto *button : report.findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->isEnabled()) {
                button->setFocusPolicy(Qt::StrongFocus);
                return static_cast<QWidget *>(button);
            }
        }
        return static_cast<QWidget *>(nullptr);
    };
    QWidget elsewhere;

    std::unique_ptr<FrmReportDisplay> own(filled());
    ASSERT_TRUE(test::showActive(*own));
    QWidget *button = aButtonOf(*own);
    ASSERT_TRUE(button);
    button->setFocus();
    ASSERT_TRUE(test::showActive(elsewhere));
    ASSERT_TRUE(test::showActive(*own));
    EXPECT_TRUE(gridHasTheKeys(*own)) << test::describe(QApplication::focusWidget()).toStdString();
    own.reset();

    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1200, 700);
    ASSERT_TRUE(test::showActive(main));
    FrmReportDisplay *inFront = filled();
    QMdiSubWindow *sub = area->addSubWindow(inFront);
    sub->show();
    area->setActiveSubWindow(sub);
    button = aButtonOf(*inFront);
    ASSERT_TRUE(button);
    button->setFocus();
    ASSERT_TRUE(test::showActive(elsewhere));
    ASSERT_TRUE(test::showActive(main));
    EXPECT_TRUE(gridHasTheKeys(*inFront)) << test::describe(QApplication::focusWidget()).toStdString();
}

TEST_F(ReportWindowTest, ExportWritesTheDocumentUnderTheTypeChosen)
{
    auto w = window(5);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto save = [&folder](const QString &name, const QString &type) {
        return [&folder, name, type](QDialog &dialog) {
            auto &files = static_cast<QFileDialog &>(dialog);
            EXPECT_EQ(files.windowTitle(), u"Save"_s);
            EXPECT_EQ(files.nameFilters(),
                      (QStringList { u"Excel (*.Xls)"_s, u"Word (*.Doc)"_s, u"Html Page (*.Html)"_s }));
            files.setDirectory(folder.path());
            files.selectNameFilter(type);
            dialog.findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(name);
            dialog.accept();
        };
    };
    dialogs.expect(u"DlgExport"_s, save(u"Sales"_s, u"Word (*.Doc)"_s));
    click(*w, "TrbExport");
    QFile word(folder.filePath(u"Sales.Doc"_s));
    ASSERT_TRUE(word.open(QIODevice::ReadOnly));
    EXPECT_EQ(word.readAll(), ExportGridHtml(w->exportSource()));

    // The edition "QRV" writes font tags.
    session().EditionCode = u"QRV"_s;
    dialogs.expect(u"DlgExport"_s, save(u"Sales"_s, u"Html Page (*.Html)"_s));
    click(*w, "TrbExport");
    QFile page(folder.filePath(u"Sales.Html"_s));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), ExportGridHtmlLegacy(w->exportSource(), ExportType::HtmlPage));

    // A name is taken as typed: quotes, an apostrophe, blanks and a per cent sign, in a
    // folder under the home folder named with "~".
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir(home.path()).mkdir(u"exports"_s));
    dialogs.expect(u"DlgExport"_s, save(u"~/exports/gui it's \"q\" 100%"_s, u"Html Page (*.Html)"_s));
    click(*w, "TrbExport");
    qputenv("HOME", oldHome);
    EXPECT_EQ(QDir(home.filePath(u"exports"_s)).entryList(QDir::Files),
              QStringList { u"gui it's \"q\" 100%.Html"_s });
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);

    // A name typed with the type's extension keeps it once; the page bears the company's
    // name as its title.
    session().EditionCode = u"ZENK"_s;
    dialogs.expect(u"DlgExport"_s, save(u"daybook.html"_s, u"Html Page (*.Html)"_s));
    click(*w, "TrbExport");
    QFile typed(folder.filePath(u"daybook.html"_s));
    ASSERT_TRUE(typed.open(QIODevice::ReadOnly));
    const QByteArray html = typed.readAll();
    ASSERT_FALSE(w->exportSource().companyName.isEmpty());
    EXPECT_TRUE(html.startsWith(QByteArray("<html><head><title>" + w->exportSource().companyName.toUtf8() + "</title>")));

    // Cancel: no file, no message.
    dialogs.expect(u"DlgExport"_s, [](QDialog &dialog) { dialog.reject(); });
    click(*w, "TrbExport");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(ReportWindowTest, PrintsAndPreviewsThroughThePrintEngine)
{
    auto w = window(99);
    print::fakes::PdfPrinter *printer = printToFiles(*w);
    printFromDialog([](QDialog &dialog) {
        // The grid's printout comes with the printer, the sheet and the range to choose.
        EXPECT_EQ(control<QComboBox>(dialog, "cboPrinters")->currentText(), u"Office Laser"_s);
        EXPECT_TRUE(control<QRadioButton>(dialog, "OptPortrait")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(dialog, "optAll")->isChecked());
    });
    click(*w, "TrbPrint");
    dialogs.verify();
    ASSERT_EQ(printer->documents.size(), 1);
    EXPECT_EQ(print::fakes::PdfPrinter::pagesOf(printer->documents.first()), 3); // 45 + 45 + 9 rows

    // Cancel prints nothing and says nothing.
    dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "cmdCancel"), Qt::LeftButton);
    });
    click(*w, "TrbPrint");
    dialogs.verify();
    EXPECT_EQ(printer->documents.size(), 1);

    // Preview shows the pages Print made, text for text, and prints them from there.
    const QList<QStringList> printedPages = test::pdfPageTexts(printer->documents.first());
    click(*w, "TrbPreview");
    QPointer<print::frmPreview> preview = w->findChild<print::frmPreview *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(test::windowExposed(preview));
    EXPECT_TRUE(preview->isMaximized());
    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(previewedTexts(w->printEngine()), printedPages);

    // The window's engine holds one job at a time: a second preview replaces the first, and
    // Print closes it rather than leave it showing the printout's pages.
    click(*w, "TrbPreview");
    EXPECT_TRUE(preview.isNull());
    ASSERT_EQ(w->findChildren<print::frmPreview *>().size(), 1);
    preview = w->findChild<print::frmPreview *>();
    dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "cmdCancel"), Qt::LeftButton);
    });
    click(*w, "TrbPrint");
    dialogs.verify();
    EXPECT_TRUE(preview.isNull());
    click(*w, "TrbPreview");
    preview = w->findChild<print::frmPreview *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), 3);
    printFromDialog([](QDialog &dialog) {
        // The dialog offers the sheet previewed.
        EXPECT_TRUE(control<QRadioButton>(dialog, "OptPortrait")->isChecked());
    });
    preview->findChild<QAction *>(u"print"_s)->trigger();
    dialogs.verify();
    EXPECT_TRUE(test::waitFor(u"the preview to go"_s, [&preview] { return preview.isNull(); }));
    ASSERT_EQ(printer->documents.size(), 2);
    const QList<QStringList> previewed = test::pdfPageTexts(printer->documents.last());
    EXPECT_EQ(previewed, printedPages);
    ASSERT_EQ(previewed.size(), 3);
    EXPECT_TRUE(previewed.at(0).contains(u"Customer List"_s));
    EXPECT_TRUE(previewed.at(2).contains(u"Hari & Sons 94"_s));
}

// The preview plans its pages on the sheet of the printer current then (here one that prints
// to the edges); printed from there on a printer that prints less of the sheet, the same
// rows come out planned on that printer's printable area, not run off its edges.
TEST_F(ReportWindowTest, PrintingFromThePreviewFitsThePrinterChosenThere)
{
    auto w = window(99);
    print::fakes::PdfPrinter *printer = printToFiles(*w);
    printer->printableOverride = QSizeF(210, 297);
    click(*w, "TrbPreview");
    QPointer<print::frmPreview> preview = w->findChild<print::frmPreview *>();
    ASSERT_NE(preview, nullptr);
    const QList<QStringList> previewed = previewedTexts(w->printEngine());
    ASSERT_EQ(previewed.size(), 3);

    printer->printableOverride.reset(); // 200 x 287 mm
    printFromDialog();
    preview->findChild<QAction *>(u"print"_s)->trigger();
    dialogs.verify();
    ASSERT_EQ(printer->documents.size(), 1);
    EXPECT_EQ(test::pdfPageTexts(printer->documents.first()), previewed);
    const print::clsPrint &job = *w->printEngine().SharedPrintJob;
    double right = 0;
    double bottom = 0;
    for (int i = 1; i <= job.Labels.Count(); ++i) {
        right = std::max(right, job.Labels.Item(i)->Right);
        bottom = std::max(bottom, job.Labels.Item(i)->Bottom);
    }
    EXPECT_LE(right, 200.0);
    EXPECT_LE(bottom, 287.0);
}

// What the printed PDF says, page by page, is what the plan put on the printer's printable
// area, in the orientation and the range chosen.
TEST_F(ReportWindowTest, APrintedGridsPdfSaysWhatItsPagePlanSays)
{
    auto w = window(99);
    const print::GridTitles titles = w->gridTitles();
    print::fakes::PdfPrinter *printer = printToFiles(*w);
    struct Case
    {
        const char *name;
        bool landscape;
        int from; // 0: all pages
        int to;
        int copies;
        bool collate;
    };
    const Case cases[] {
        { "portrait", false, 0, 0, 1, false },
        { "landscape, 3 copies the printer makes", true, 0, 0, 3, false },
        { "pages 2 to 3, 2 collated copies", false, 2, 3, 2, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printFromDialog([c](QDialog &dialog) {
            if (c.landscape)
                control<QRadioButton>(dialog, "OptLandscape")->setChecked(true);
            if (c.from > 0) {
                control<QRadioButton>(dialog, "optPages")->setChecked(true);
                control<QLineEdit>(dialog, "txtFrom")->setText(QString::number(c.from));
                control<QLineEdit>(dialog, "txtTo")->setText(QString::number(c.to));
            }
            control<QLineEdit>(dialog, "txtCopies")->setText(QString::number(c.copies));
            control<QCheckBox>(dialog, "chkCollate")->setChecked(c.collate);
        });
        const qsizetype before = printer->documents.size();
        click(*w, "TrbPrint");
        dialogs.verify();
        // Collated copies are documents of their own; other copies the printer's.
        ASSERT_EQ(printer->documents.size() - before, c.collate ? c.copies : 1);
        EXPECT_EQ(printer->copyCount, c.collate ? 1 : c.copies);

        // The printer's 5 mm margins leave 200 x 287 mm of an A4 sheet, or 287 x 200.
        GridPageMetrics metrics;
        metrics.paper = c.landscape ? QSizeF(287, 200) : QSizeF(200, 287);
        const QList<GridPage> plan = planGridPages(w->table(), titles, metrics);
        ASSERT_EQ(plan.size(), 3);
        QList<QStringList> planned;
        for (qsizetype p = c.from > 0 ? c.from - 1 : 0; p < (c.from > 0 ? c.to : plan.size()); ++p) {
            QStringList texts;
            for (const printing::PageItem &item : plan.at(p).page.items)
                if (const auto *text = std::get_if<printing::TextItem>(&item); text && !text->text.isEmpty())
                    texts.append(text->text);
            planned.append(texts);
        }
        for (qsizetype d = before; d < printer->documents.size(); ++d) {
            const QList<QStringList> pdf = test::pdfPageTexts(printer->documents.at(d));
            ASSERT_EQ(pdf.size(), planned.size());
            for (qsizetype p = 0; p < pdf.size(); ++p)
                EXPECT_EQ(pdf.at(p), planned.at(p)) << "page " << p + 1;
            EXPECT_TRUE(pdf.constFirst().contains(c.from > 0 ? u"Page No. 2"_s : u"Page No. 1"_s));
        }
    }
}

TEST_F(ReportWindowTest, ARenderedPageMatchesTheApprovedOne)
{
    // The fonts are pinned: Arial Narrow is drawn in its metric twin.
    ASSERT_EQ(QFontInfo(QFont(u"Arial Narrow"_s)).family(), u"Liberation Sans Narrow"_s)
        << "fonts-liberation must be installed";
    Report report = sampleReport(12);
    padReport(report.table);
    const print::GridTitles titles { u"Himal Traders"_s, u"New Road, Kathmandu"_s, u"Customer List"_s,
                                     u"Date From 01/04/2024 To 31/03/2025"_s, {} };
    // A printer that prints to the edges of its A4 sheet, as the recording device is one.
    print::fakes::FakeEngine fake(0);
    const std::shared_ptr<print::clsPrint> job = newGridPrintJob(fake.engine);
    layOutGridPrintout(*job, report.table, titles, print::printedTextWidth);
    print::paginateFor(job, nullptr, RecordingEngine::Dpi, RecordingEngine::Dpi);
    ASSERT_EQ(job->PageCount(), 1);
    RecordingDevice device;
    QPainter painter(&device);
    print::RenderPage(painter, fake.engine, 1, 1, 0, 0);
    painter.end();
    expectSameLayout(device.engine().lines, u"gridpage.layout"_s, 0.5);
}

class ReportRunTest : public test::ReportTest
{
protected:
    test::MessageScript messages;
};

TEST_P(ReportRunTest, AListingOpensItsWindowAndAnEmptyOneSaysSo)
{
    session().CompanyName = u"Himal Traders"_s;
    named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
    ReportRun *run = ReportRun::start(nullptr, masterListing(u"ListAreas"_s), *company);
    QPointer<FrmReportDisplay> window;
    ASSERT_TRUE(test::waitFor(
        u"the report's run to end"_s, [&] { return !run->isRunning(); }, 20000));
    window = run->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FrmPramRpt(), nullptr);
    EXPECT_EQ(window->table().rowCount(), 20); // one area and the pad
    EXPECT_EQ(window->table().text(0, 0), u"Kathmandu"_s);
    EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), u"Area List"_s);
    EXPECT_TRUE(control<QWidget>(*window, "TrbPrint")->isEnabled());
    window->close();
    EXPECT_TRUE(test::waitFor(u"the report window to go"_s, [&] { return window.isNull(); }));

    // Nothing waits for a listing: the user may be typing elsewhere when it ends.
    messages.late(MessageKind::Information, u"Data not found."_s);
    QPointer<ReportRun> empty = ReportRun::start(nullptr, masterListing(u"ListUnits"_s), *company);
    EXPECT_TRUE(test::waitFor(
        u"the run of the empty listing to go"_s, [&] { return empty.isNull(); },
        20000)); // no window: the run is gone
}

// The reports of a company run one after the other on the same reader: each sees what was
// written since the last, and one that failed leaves the next one sound.
TEST_P(ReportRunTest, EachRunReadsTheBooksAsTheyAreNow)
{
    const auto areasShown = [this] {
        ReportRun *run = ReportRun::start(nullptr, masterListing(u"ListAreas"_s), *company);
        if (!test::waitFor(
                u"the report's run to end"_s, [&] { return !run->isRunning(); }, 20000))
            return QStringList { u"(still running)"_s };
        QPointer<FrmReportDisplay> window = run->window();
        if (!window)
            return QStringList { u"(no window)"_s };
        QStringList texts;
        for (qsizetype row = 0; row < window->table().rowCount(); ++row)
            if (!window->table().text(row, 0).isEmpty())
                texts << window->table().text(row, 0);
        window->close();
        if (!test::waitFor(u"the report window to go"_s, [&] { return window.isNull(); }))
            texts << u"(window still open)"_s;
        return texts;
    };
    named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
    EXPECT_EQ(areasShown(), QStringList { u"Kathmandu"_s });
    named(u"Area"_s, u"PKR"_s, u"Pokhara"_s);
    EXPECT_EQ(areasShown(), (QStringList { u"Kathmandu"_s, u"Pokhara"_s }));

    messages.anyLate(MessageKind::Error);
    QPointer<ReportRun> failing = ReportRun::start(
        nullptr, [](db::Connection &connection, report::ReportWriter &) { connection.select(u"SELECT NoSuchColumn FROM Area"_s); },
        *company);
    EXPECT_TRUE(test::waitFor(
        u"the failing run to go"_s, [&] { return failing.isNull(); }, 20000));
    messages.verify();
    company->execute(u"DELETE FROM Area WHERE AreaCode = ?"_s, { u"KTM"_s });
    EXPECT_EQ(areasShown(), QStringList { u"Pokhara"_s });
}

// How a run that failed is told: in a box while its parameter form waits for it, before the
// window opens; as a late message once the window has opened and the rows were coming,
// when the user may be typing other work, and the window half filled is closed.
TEST_P(ReportRunTest, AFailureIsToldLateOnceTheWindowHasOpened)
{
    named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
    const ReportBuilder failsAtOnce = [](db::Connection &connection, ReportWriter &) {
        connection.select(u"SELECT NoSuchColumn FROM Area"_s);
    };
    const ReportBuilder failsAfterItsFirstRows
        = [listing = masterListing(u"ListAreas"_s)](db::Connection &connection, ReportWriter &out) {
              listing(connection, out);
              out.finish();
              connection.select(u"SELECT NoSuchColumn FROM Area"_s);
          };
    const struct
    {
        const char *what;
        const ReportBuilder &builder;
        bool late;
    } cases[] = {
        { "before the window, its form waiting", failsAtOnce, false },
        { "after the window opened", failsAfterItsFirstRows, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The window the rows open keeps the form and deletes it with itself.
        const QPointer<QWidget> form = new QWidget;
        if (c.late)
            messages.anyLate(MessageKind::Error);
        else
            messages.anyError();
        QPointer<FrmReportDisplay> window;
        QPointer<ReportRun> run = ReportRun::start(form, c.builder, *company);
        const QMetaObject::Connection opened = QObject::connect(
            run, &ReportRun::finished, [&window, run] { window = run ? run->window() : nullptr; });
        EXPECT_TRUE(test::waitFor(
            u"the report's run to end"_s, [&] { return !run || !run->isRunning(); }, 20000));
        QObject::disconnect(opened);
        messages.verify();
        EXPECT_TRUE(test::waitFor(u"the report window to go"_s, [&] { return window.isNull(); }))
            << "half a report would mislead";
        delete form.data();
    }
}

// The reader of a report that ran to its end is kept with the company for the next one, on
// its connection (on PostgreSQL one session of the company's); reports run beside each other
// leave one kept, and closing the company lets it go.
TEST_P(ReportRunTest, TheNextReportReusesTheReaderUntilTheCompanyCloses)
{
    named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
    const QString name = db::sessionApplicationName(company->databaseName());
    const auto sessions = [&] {
        return server()
            .master()
            .scalar(u"SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                    u"AND application_name = ?"_s,
                    { name })
            .toInt();
    };
    const bool counted = engine() == db::Engine::PostgreSQL;
    const int before = counted ? sessions() : 0;
    const auto settlesAt = [&](int expected) {
        return counted ? test::waitForValue(u"the sessions of the company"_s, sessions, expected)
                       : ::testing::AssertionSuccess();
    };

    std::unique_ptr<db::Connection> open = server().open(company->databaseName());
    QStringList readers;
    const auto start = [&] {
        return QPointer<ReportRun>(ReportRun::start(
            nullptr,
            [&readers, listing = masterListing(u"ListAreas"_s)](db::Connection &connection, ReportWriter &out) {
                readers << connection.connectionName();
                listing(connection, out);
            },
            *open));
    };
    const auto finish = [](const QPointer<ReportRun> &run) -> ::testing::AssertionResult {
        if (::testing::AssertionResult ended = test::waitFor(
                u"the report's run to end"_s, [&] { return run.isNull() || !run->isRunning(); }, 20000);
            !ended)
            return ended;
        QPointer<FrmReportDisplay> window = run ? run->window() : nullptr;
        if (!window)
            return ::testing::AssertionFailure() << "the run opened no window";
        window->close();
        return test::waitFor(u"the report window to go"_s, [&] { return window.isNull(); });
    };

    ASSERT_TRUE(finish(start()));
    ASSERT_TRUE(finish(start()));
    ASSERT_EQ(readers.size(), 2);
    EXPECT_EQ(readers[1], readers[0]);
    EXPECT_TRUE(settlesAt(before + 2)) << "the company's own session and its reader's";

    // Two at once: the second brings a reader of its own, which ends with it.
    const QPointer<ReportRun> first = start();
    const QPointer<ReportRun> second = start();
    ASSERT_TRUE(finish(first));
    ASSERT_TRUE(finish(second));
    ASSERT_EQ(readers.size(), 4);
    EXPECT_EQ(QSet<QString>(readers.begin(), readers.end()).size(), 2);
    EXPECT_TRUE(settlesAt(before + 2));
    ASSERT_TRUE(finish(start()));
    EXPECT_TRUE(readers.sliced(0, 4).contains(readers.last()));
    EXPECT_TRUE(settlesAt(before + 2));

    open.reset();
    EXPECT_TRUE(settlesAt(before)) << "the reader's session outlived its company";
}

VANTREL_ON_BOTH_ENGINES(ReportRunTest);
