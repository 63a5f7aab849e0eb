/*
 * Fills a grid with sample ledgers and hands it to the print engine as a landscape A4 preview.
 * Texts, widths, alignments and merge flags reach the print table through ModelSource, which reads
 * the grid's model. Cell looks take a second path: ApplyRowCellFormat writes them to the grid and
 * to m_rowFormat together, and Preview passes m_rowFormat on beside the source. InitLedgerListGrid
 * sets m_rowsPerPage, which both places the row formats on their pages and cuts the table into
 * pages, so it has to run before Ok formats a row and must not change between Ok and Preview.
 */
#include "tests/reportwindow/printengine/form1.h"

#include "core/kit/buttons.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridmodel.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/gridjob.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// The sample ledgers in place of a test database: name, alias, group, category, phones,
// fax and email.
struct SampleLedger
{
    QString name;
    QString alias;
    QString group;
    QString category;
    QString phone1;
    QString phone2;
    QString fax;
    QString email;
};

QList<SampleLedger> sampleLedgers()
{
    // Groups and categories are both five long and picked by the same index, so a group comes with
    // the same category throughout. Ledgers 5 and 10 both take entry 0, Current Assets, which the
    // form's test uses to compare a plain row with an italic one.
    const QStringList groups = { u"Current Assets"_s, u"Sundry Debtors"_s, u"Sundry Creditors"_s,
                                 u"Indirect Expenses"_s, u"Sales Accounts"_s };
    const QStringList categories = { u"Cash"_s, u"Bank"_s, u"Receivable"_s, u"Payable"_s, u"Others"_s };
    QList<SampleLedger> ledgers;
    // Counting from 1 makes the number in the name equal the grid row below the single heading
    // row: Ledger 005 lands in row 5.
    for (int i = 1; i <= 75; ++i) {
        const QString number = QString::number(i).rightJustified(3, u'0');
        ledgers.append({ u"Ledger "_s + number + (i % 9 == 0 ? u" & Sons"_s : QString()), u"L"_s + number,
                         groups.at(i % groups.size()), categories.at(i % categories.size()),
                         u"01-44"_s + number, u"98510"_s + number, u"01-45"_s + number,
                         u"ledger"_s + number + u"@example.com"_s });
    }
    return ledgers;
}

// The form's grid read as a grid for the engine. A column or row that was given no size takes
// the grid's defaults (960 twips wide, 240 twips high). Its cells' looks reach the engine as
// the form's row formats.
class ModelSource final : public GridSource
{
public:
    explicit ModelSource(const ui::GridModel &model)
        : m_model(model)
    { }

    int rows() const override { return m_model.rows(); }
    int cols() const override { return m_model.cols(); }
    int fixedRows() const override { return m_model.fixedRows(); }
    QString text(int row, int col) const override { return m_model.text(row, col); }
    int colWidth(int col) const override
    {
        // A negative width means none was set. 0 is a real width and passes through, so the Email
        // column stays hidden in print too.
        const int twips = m_model.colWidth(col);
        return twips < 0 ? 960 : twips;
    }
    int rowHeight(int row) const override
    {
        const int twips = m_model.rowHeight(row);
        return twips < 0 ? 240 : twips;
    }
    int colAlignment(int col) const override { return int(m_model.colAlignment(col)); }
    int fixedAlignment(int col) const override { return int(m_model.fixedAlignment(col)); }
    bool mergeRow(int row) const override { return m_model.mergeRow(row); }

private:
    // Held by reference: the model has to outlive the source, as it does in Preview, where the
    // source is a local.
    const ui::GridModel &m_model;
};

} // namespace

Form1::Form1(PrintEngine &engine)
    : m_engine(engine)
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Form1"_s);
    m_label = new QLabel(this);
    m_label->setObjectName(u"Label1"_s);
    m_grid = new ui::Grid(this);
    m_grid->setObjectName(u"Grid"_s);
    QAbstractButton *preview = makeButton(this, u"CmdPreview"_s, u"&Preview"_s);
    QAbstractButton *ok = makeButton(this, u"CmdOk"_s, u"&Ok"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(preview);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(1000, 600);

    connect(ok, &QAbstractButton::clicked, this, [this] { Ok(); });
    connect(preview, &QAbstractButton::clicked, this, [this] { Preview(); });
    // Has to come after both widgets exist, as it writes to the grid and to the label.
    InitLedgerListGrid();
}

void Form1::InitLedgerListGrid()
{
    ui::GridModel &model = m_grid->model();
    model.setRows(25);
    model.setFixedRows(1);
    model.setFixedCols(0);
    model.setCols(11);
    model.clear();
    // 32 rows on a page with the headings counted, so one fixed row leaves 31 for ledgers.
    m_rowsPerPage = 32 - model.fixedRows();
    // The address and phone headings stand twice with the same text in neighbouring columns, to go
    // with the merge flag set on row 0 below.
    const QStringList headings = { u"S.No."_s, u"Name"_s, u"Alias"_s, u"Account Group"_s, u"Category"_s,
                                   u"Address "_s, u"Address "_s, u"Phone"_s, u"Phone"_s, u"Fax"_s, u"Email"_s };
    const QStringList first = { u"S.No."_s, u"Name1"_s, u"Alias1"_s, u"Account Group1"_s, u"Category1"_s,
                                u"Permant"_s, u"Temp"_s, u"Home"_s, u"Office"_s, u"Fax1"_s, u"Email1"_s };
    const QStringList second = { u"S.No."_s, u"Name2"_s, u"Alias2"_s, u"Account Group2"_s, u"Category2"_s,
                                 u"Address 2"_s, u"Address 2"_s, u"Phone2"_s, u"Phone2"_s, u"Fax2"_s, u"Email2"_s };
    const QList<int> widths = { 600, 3500, 1000, 3000, 1000, 1500, 1500, 1200, 1200, 1200, 0 };
    for (int c = 0; c < 11; ++c) {
        model.setText(0, c, headings.at(c));
        model.setText(1, c, first.at(c));
        model.setText(2, c, second.at(c));
        model.setColAlignment(c, ui::CellAlignment::LeftCentre);
        model.setFixedAlignment(c, ui::CellAlignment::CentreCentre);
        model.setColWidth(c, widths.at(c));
    }
    model.setMergeCells(ui::MergeMode::RestrictColumns);
    model.setMergeRow(0, true);
    m_label->setText(u"General Ledger Listing"_s);
}

void Form1::ApplyRowCellFormat(int row, int firstCol, int lastCol, quint32 backColour, quint32 foreColour,
                               int alignment, const QString &fontName, double fontSize, bool bold, bool italic,
                               bool underline)
{
    ui::GridModel &model = m_grid->model();
    // 0 stands for the first unfixed column here and for the last column on the next line, so a
    // range ending at column 0 can't be asked for.
    const int from = firstCol == 0 ? model.fixedCols() : firstCol;
    const int to = lastCol == 0 ? model.cols() - 1 : lastCol;
    if (!m_rowFormat)
        m_rowFormat = std::make_shared<ClsRowFormat>();
    for (int c = from; c <= to; ++c) {
        ui::CellFormat look;
        look.fontName = fontName;
        look.fontSize = fontSize;
        look.bold = bold;
        look.italic = italic;
        look.underline = underline;
        look.alignment = ui::CellAlignment(alignment);
        // The grid's colours are RGB; the engine's colour numbers have blue in the high byte.
        look.foreColour = ((foreColour & 0xFF) << 16) | (foreColour & 0xFF00) | ((foreColour >> 16) & 0xFF);
        look.backColour = ((backColour & 0xFF) << 16) | (backColour & 0xFF00) | ((backColour >> 16) & 0xFF);
        model.setFormat(row, c, look);
        // Add takes italic before bold, the reverse of this method's own parameters. The row is
        // the grid's row, which equals the ledger's place in the listing because there is one
        // heading row: with 31 rows a page, row 35 falls on page 2, row 4.
        m_rowFormat->Add(-1, alignment, backColour, foreColour, fontName, fontSize, italic, bold, underline, row, c,
                         m_rowsPerPage);
    }
}

void Form1::Ok()
{
    InitLedgerListGrid();
    m_grid->hide();
    // A new object rather than an emptied one: a row format keeps the first look given to a place,
    // so old entries would win over new ones, and a job previewed earlier may still hold the old
    // object.
    m_rowFormat = std::make_shared<ClsRowFormat>();
    ui::GridModel &model = m_grid->model();
    const QList<SampleLedger> ledgers = sampleLedgers();
    // One heading row and one ledger row; the loop adds a row for each ledger after the first, so
    // 75 ledgers end at 76 rows.
    model.setRows(2);
    for (qsizetype i = 0; i < ledgers.size(); ++i) {
        const int row = int(i) + 1;
        if (row > 1)
            model.setRows(model.rows() + 1);
        model.setText(row, 0, QString::number(row));
        if (row % 5 == 0)
            ApplyRowCellFormat(row, 1, 2, 16777215, 0, 7, u"Arial"_s, 9, true, false, false);
        // Every tenth row is also a fifth row and gets both looks; their columns, 1 to 2 and 3 to
        // 4, don't overlap, so neither shuts the other out. 16711680 is 0xFF0000, blue in the
        // engine's order, and becomes 0x0000FF for the grid.
        if (row % 10 == 0)
            ApplyRowCellFormat(row, 3, 4, 16777215, 16711680, 4, u"Courier New"_s, 8, false, true, false);
        const SampleLedger &ledger = ledgers.at(i);
        model.setText(row, 1, ledger.name);
        model.setText(row, 2, ledger.alias);
        model.setText(row, 3, ledger.group);
        model.setText(row, 5, ledger.category + u" TESTING123456789"_s);
        model.setText(row, 6, ledger.category + u" TESTING123456789"_s);
        model.setText(row, 7, ledger.phone1);
        model.setText(row, 8, ledger.phone2);
        model.setText(row, 9, ledger.fax);
        model.setText(row, 10, ledger.email);
        // Columns 5 and 6 were given the same text above, so every seventh row has equal
        // neighbours to merge.
        model.setMergeRow(row, row % 7 == 0);
    }
    // The mode stays with the form's grid; ModelSource passes on the flag of each row and not the
    // mode.
    model.setMergeCells(ui::MergeMode::RestrictRows);
    if (model.rows() < 25)
        model.setRows(25);
    m_grid->show();
}

frmPreview *Form1::Preview()
{
    // A new job takes over the engine's queue, so the label and table added below are what gets
    // built.
    auto job = std::make_shared<clsPrint>(m_engine);
    job->setOrientation(Landscape);
    job->setPageSize(PaperA4);
    job->setBottomMargin(5);
    job->setLeftMargin(5);
    job->setRightMargin(5);
    job->setTopMargin(5);
    auto label = job->Labels.Add(m_label->text(), 1, 2, 188, 15, true);
    label->Align = AlignLeft;
    label->FontBold = true;
    label->FontName = u"Arial Narrow"_s;
    label->FontSize = 15;

    // Preview can be pressed before Ok, when no formats have been made yet.
    if (!m_rowFormat)
        m_rowFormat = std::make_shared<ClsRowFormat>();
    const ModelSource source(m_grid->model());
    // Widths are twips / 57 with nothing taken off, so the Name column's 3500 becomes about 61.4.
    // At 31 rows a page the 75 ledgers fill pages of 31, 31 and 13.
    auto table = addGridTable(*job, source, GridTableRule { 57, 0, m_rowsPerPage }, m_rowFormat);
    return PreviewDoc(this, true, job, table);
}

} // namespace vantrel::print
