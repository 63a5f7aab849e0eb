/*
 * Lists billing records for a range of dates in a grid, adds a total row, and sends the pending
 * ones again on request. "Show" reads the two date boxes and the two filters, remembers the range,
 * queries the company's database and turns each record into one row of texts. "Post Pending" works
 * on that remembered range, not on what the boxes hold by then, and does nothing until a range has
 * been shown. It leaves the grid as it is, so a new "Show" is needed to see the outcome.
 */
#include "sales/forms/frmird.h"

#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/entryfields.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/net/postjson.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "sales/forms/irdsender.h"
#include "sales/ird/irdlist.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

using ui::CellAlignment;

// The list's columns; 10 to 13 are the amounts the total row adds up.
const ui::ListColumn columns[] = {
    { "Seller Pan", 1500, CellAlignment::LeftCentre },
    { "Buyer Pan", 1500, CellAlignment::LeftCentre },
    { "Fiscal Year", 1300, CellAlignment::LeftCentre },
    { "Buyer Name", 3000, CellAlignment::LeftCentre },
    { "Invoice No", 1500, CellAlignment::LeftCentre },
    { "Invoice Date", 1500, CellAlignment::LeftCentre },
    { "Ref Invoice No", 2000, CellAlignment::LeftCentre },
    { "CR Note No", 1700, CellAlignment::LeftCentre },
    { "CR Note Date", 1700, CellAlignment::LeftCentre },
    { "Reason For Return", 2000, CellAlignment::LeftCentre },
    { "Total Sales", 1400, CellAlignment::RightCentre },
    { "Taxable Sales", 1500, CellAlignment::RightCentre },
    { "Vat", 1000, CellAlignment::RightCentre },
    { "Tax Ex. Sales", 1600, CellAlignment::RightCentre },
    { "Real Time", 1200, CellAlignment::RightCentre },
    { "Post Date", 1200, CellAlignment::RightCentre },
    { "Status", 3200, CellAlignment::LeftCentre },
};
// Taken from the table, so a new column is counted by itself; rowTexts and FirstAmount still have
// to be brought into step by hand.
constexpr int ColumnCount = int(std::size(columns));
constexpr int FirstAmount = 10;
constexpr int AmountCount = 4;

// The back colour of a bold total row.
constexpr quint32 TotalRowColour = 0xF8F8F8;

// Gives one text for each entry of `columns`, in the same order. showRecords reads them by column
// index, so a text added, dropped or moved here must be matched in the table, and the four amounts
// must stay together from index 10.
QStringList rowTexts(const sales::IrdListEntry &entry, const QString &format)
{
    const sales::IrdRecord &r = entry.record;
    // Three cases: a null flag shows blank, zero shows False and any other number True.
    const QString realTime = entry.isRealTime.isNull() ? QString()
        : entry.isRealTime.toInt() != 0                ? u"True"_s
                                                       : u"False"_s;
    return { r.sellerPan,
             r.buyerPan,
             r.fiscalYear,
             r.buyerName,
             r.invoiceNumber,
             r.invoiceNumber.isEmpty() ? QString() : r.invoiceDate,
             r.refInvoiceNumber,
             r.creditNoteNumber,
             r.creditNoteDate,
             r.reasonForReturn,
             r.totalSales.format(format),
             r.taxableSalesVat.format(format),
             r.vat.format(format),
             r.taxExemptedSales.format(format),
             realTime,
             FormatDateDMY(entry.postDate),
             sales::irdStatusText(entry.postResponse, r.source) };
}

} // namespace

// The connection is kept by reference and must outlive the form. build() comes first because
// layoutGrid() needs the grid it creates.
FrmIRD::FrmIRD(db::Connection &company, QWidget *parent)
    : QWidget(parent)
    , m_company(company)
    , m_amountFormat(session().AmountFormat)
{
    setObjectName(u"FrmIRD"_s);
    setWindowTitle(u"IRD"_s);
    build();
    layoutGrid();
}

FrmIRD::~FrmIRD() = default;

void FrmIRD::build()
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    setWhiteBackground(this);

    auto *frame = new QFrame(this);
    frame->setObjectName(u"Frame2"_s);
    setWhiteBackground(frame);

    const auto dateBox = [&](const QString &name) {
        auto *box = new ui::MaskedBox(frame);
        box->setObjectName(name);
        box->setEditMask(u"99/99/9999"_s);
        box->setFixedWidth(px(1300));
        return box;
    };
    m_from = dateBox(u"TxtDateFrom"_s);
    m_to = dateBox(u"TxtDateTo"_s);
    const auto comboBox = [&](const QString &name, const QStringList &items) {
        auto *combo = new QComboBox(frame);
        combo->setObjectName(name);
        combo->addItems(items);
        combo->setCurrentIndex(0);
        return combo;
    };
    // The position of an item is its meaning: showRecords casts the current index straight to the
    // filter's enum, so "Pending" is sent as 2. Reordering or inserting items here, or in the type
    // list below, means changing the enum with them.
    m_status = comboBox(u"Cbostatus"_s, { u"All"_s, u"Post"_s, u"Pending"_s });
    m_type = comboBox(u"Cbotype"_s, { u"All"_s, u"Sales Invoice"_s, u"Credit Note"_s });
    m_show = makeButton(frame, u"Cmdok"_s, u"&Show"_s);
    m_post = makeButton(frame, u"cmdPost"_s, u"&Post Pending"_s);
    m_grid = new ui::Grid(frame);
    m_grid->setObjectName(u"Grid"_s);

    auto *filters = new QHBoxLayout;
    const auto labelled = [&](const QString &text, QWidget *control) {
        auto *label = new QLabel(text, frame);
        label->setBuddy(control);
        filters->addWidget(label);
        filters->addWidget(control);
    };
    labelled(u"Date From"_s, m_from);
    labelled(u"Date To"_s, m_to);
    labelled(u"Status"_s, m_status);
    labelled(u"Type"_s, m_type);
    filters->addWidget(m_show);
    filters->addWidget(m_post);
    filters->addStretch();

    // The grid takes whatever the form's size leaves below the filters.
    auto *inner = new QVBoxLayout(frame);
    inner->addLayout(filters);
    inner->addWidget(m_grid, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    resize(px(15000), ui::twipsToPixelsY(7000, this));

    FormConventions::install(this);
    connect(m_show, &QAbstractButton::clicked, this, &FrmIRD::showRecords);
    connect(m_post, &QAbstractButton::clicked, this, &FrmIRD::postPending);

    const Session &s = session();
    // Dates are shown as Miti only when the session uses them and a local connection is there to
    // convert with; otherwise they are shown day first.
    const auto dateText = [&s](const QDate &day) {
        if (s.adDates() || !Connections::instance().hasLocal())
            return FormatDateDMY(day);
        return DateToMiti(localConnection(), day);
    };
    m_from->setText(dateText(s.ReportDateFrom));
    m_to->setText(dateText(s.ReportDateTo));
}

// Placed on the first showing only, so hiding and showing the form again does not move it from
// where the user left it.
void FrmIRD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeOnMainWindow(this);
    }
}

// Only a plain Esc closes the form; with a modifier held, it goes on to the base class like any
// other key.
void FrmIRD::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeForm(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs from the constructor, so the columns stand before the first "Show", and again at each
// listing before the rows are filled.
void FrmIRD::layoutGrid()
{
    ui::resetListGrid(m_grid->model(), columns);
}

void FrmIRD::showRecords()
{
    QDate from;
    QDate to;
    // Both dates must be accepted before anything changes: a refused one leaves the grid and the
    // remembered range as they were. When the first is refused the second is not read.
    if (!readEntryDate(localConnection(), m_from, from) || !readEntryDate(localConnection(), m_to, to))
        return;
    // Kept as dates, so editing the boxes afterwards does not change what "Post Pending" sends.
    m_shownFrom = from;
    m_shownTo = to;

    layoutGrid();
    QList<sales::IrdListEntry> entries;
    try {
        // Both filters narrow the list alone; postPending passes on the range without them, so it
        // can send records the grid does not show.
        entries = sales::irdList(m_company, from, to, sales::IrdSentFilter(m_status->currentIndex()),
                                 sales::IrdKindFilter(m_type->currentIndex()));
    } catch (const db::Error &error) {
        showError(error.serverText());
    }

    ui::GridModel &model = m_grid->model();
    // A period's totals, as wide as a year of bills needs.
    AmountTotal sums[AmountCount];
    // Entries start at row 1, leaving row 0 alone. The model grows only when a row is missing:
    // with two rows in place the first entry fits, and the second raises the count to three.
    int row = 1;
    for (const sales::IrdListEntry &entry : std::as_const(entries)) {
        if (row >= model.rows())
            model.setRows(row + 1);
        const QStringList texts = rowTexts(entry, m_amountFormat);
        for (int col = 0; col < ColumnCount; ++col)
            model.setText(row, col, texts.at(col));
        // The totals add up the amounts as they are shown.
        for (int i = 0; i < AmountCount; ++i)
            sums[i] += Amount::typed(texts.at(FirstAmount + i));
        ++row;
    }

    // The total goes below the last row the model has, which need not be the last one filled when
    // there are no entries.
    const int total = model.rows();
    model.setRows(total + 1);
    for (int i = 0; i < AmountCount; ++i)
        model.setText(total, FirstAmount + i, sums[i].format(m_amountFormat));
    // Every cell of the row is styled, the empty ones too, so that the total reads as one band
    // across the grid.
    for (int col = 0; col < ColumnCount; ++col) {
        model.setCellBold(total, col, true);
        model.setCellItalic(total, col, false);
        model.setCellBackColour(total, col, TotalRowColour);
        model.setCellAlignment(total, col, CellAlignment::RightCentre);
    }
}

void FrmIRD::postPending()
{
    // Before the first "Show" there is no range, and nothing is sent.
    if (!m_shownFrom.isValid())
        return;
    // Each post runs on a worker thread while this call waits in an event loop that holds back
    // user input. What the worker throws is thrown again on this thread, which is why a failed
    // post can be caught here beside the database errors.
    try {
        sales::resendPending(m_company, m_shownFrom, m_shownTo, sales::irdService(), &postOffWindowThread);
    } catch (const PostError &error) {
        showError(error.text());
    } catch (const sales::IrdError &error) {
        showError(error.text());
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
}

} // namespace vantrel
