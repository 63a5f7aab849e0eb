/*
 * Builds the print dialog and turns what the user chose in it into one print job. The constructor
 * looks up the kind of document, lays out the boxes and then fills the lists, so the later
 * handlers find every widget in place. Ok runs accept, which settles printer and destination and
 * then takes one of two paths: a range of document numbers through preparePrint, or the sales
 * journal for a range of dates through printJournal. Both end in deliverPrint. The company
 * connection serves designs, documents and the server's date; the local one serves the conversion
 * of dates between calendars.
 */
#include "reportwindow/docprint/forms/frmdocprint.h"

#include "core/calendar/dates.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/entryfields.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/pick/documentlists.h"
#include "core/session/session.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "reportwindow/docprint/designsettings.h"
#include "reportwindow/docprint/dockinds.h"
#include "reportwindow/docprint/docprinting.h"
#include "reportwindow/docprint/forms/documentoutput.h"
#include "reportwindow/docprint/forms/printdevices.h"
#include "reportwindow/printengine/forms/qtprinter.h"

#include <QtCore/QTime>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

// The context of the running program: the designs beside it, the session's user, company and
// formats, the time now.
PrintContext sessionPrintContext()
{
    // Built anew for each print, so the time and the session's values are those of the moment Ok
    // was pressed. User and formats are filled in twice because the context carries two separate
    // sets, values and raw.
    const Session &s = session();
    PrintContext context;
    context.designsFolder = designsFolder();
    context.values.user = s.CurrentUser;
    context.values.amountFormat = s.AmountFormat;
    context.values.quantityFormat = s.QuantityFormat;
    context.raw.companyName = s.CompanyName;
    context.raw.companyAddress = s.CompanyAddress;
    context.raw.companyPhone = s.CompanyPhone;
    context.raw.user = s.CurrentUser;
    // Twelve-hour clock with its marker: 14:05 becomes 02:05 PM.
    context.raw.time = QTime::currentTime().toString(u"hh:mm AP"_s);
    context.raw.amountFormat = s.AmountFormat;
    context.raw.quantityFormat = s.QuantityFormat;
    context.raw.adDates = s.adDates();
    return context;
}

// Places in twips.
constexpr int LabelLeft = 240;
constexpr int LabelWidth = 1350;
constexpr int BoxLeft = 1680;
constexpr int BoxWidth = 3600;
constexpr int BoxHeight = 315;
// Row n starts at RowTop + n * RowStep, counted from 0: the "From Number" row, row 4, starts at
// 240 + 4 * 450 = 2040 twips inside the frame.
constexpr int RowTop = 240;
constexpr int RowStep = 450;
constexpr int ButtonWidth = 975;
constexpr int ButtonHeight = 405;

// This text is both the entry shown and the value that optionChosen and accept compare with, so
// the list and the tests must go on using the same constant.
const QString JournalDate = u"Journal Date"_s;
const QString Preview = u"Preview"_s;
const QString DateMask = u"99/99/9999"_s;

} // namespace

// The kind stays null when findPrintKind knows no such code; the methods below test it before use.
// The calendar is read once here and holds for the life of the dialog.
FrmDocPrint::FrmDocPrint(db::Connection &company, db::Connection &local, const QString &openFor, QWidget *parent)
    : QDialog(parent)
    , m_company(company)
    , m_local(local)
    , m_openFor(openFor)
    , m_kind(findPrintKind(openFor))
    , m_adDates(session().adDates())
{
    setObjectName(u"FrmDocPrint"_s);
    setWindowTitle(u"Print"_s);
    setModal(true);
    setWhiteBackground(this);
    buildWindow();
    fillLists();
}

FrmDocPrint::~FrmDocPrint() = default;

void FrmDocPrint::buildWindow()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(u"Frame1"_s);
    frame->setFrameShape(QFrame::Box);
    setWhiteBackground(frame);

    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    // The label sits 30 twips below the top of its row, to line up with the text in the box beside
    // it. An empty name leaves the label without an object name.
    const auto label = [&](const QString &text, const QString &name, int row) {
        auto *l = new QLabel(text, frame);
        if (!name.isEmpty())
            l->setObjectName(name);
        l->setGeometry(px(LabelLeft), py(RowTop + row * RowStep + 30), px(LabelWidth), py(BoxHeight));
        return l;
    };
    const auto place = [&](QWidget *w, int row, int left, int width) {
        w->setGeometry(px(left), py(RowTop + row * RowStep), px(width), py(BoxHeight));
    };
    const auto combo = [&](const QString &name, bool editable) {
        auto *c = new QComboBox(frame);
        c->setObjectName(name);
        c->setEditable(editable);
        return c;
    };
    const auto box = [&](const QString &name) {
        auto *b = new QLineEdit(frame);
        b->setObjectName(name);
        return b;
    };

    // A printer's name may be typed: one that names no printer leaves the current one.
    m_printers = combo(u"cmbPrinterName"_s, true);
    label(u"Printer Name"_s, {}, 0)->setBuddy(m_printers);
    place(m_printers, 0, BoxLeft, BoxWidth);
    m_designs = combo(u"CboDesign"_s, false);
    label(u"Design Name"_s, {}, 1)->setBuddy(m_designs);
    place(m_designs, 1, BoxLeft, BoxWidth);
    m_option = combo(u"CboOption"_s, false);
    label(u"Option"_s, {}, 2)->setBuddy(m_option);
    place(m_option, 2, BoxLeft, 1700);
    m_printPreview = combo(u"CmbPrintPreview"_s, false);
    place(m_printPreview, 2, BoxLeft + 1900, 1700);
    m_copies = box(u"txtNoC"_s);
    m_copies->setText(u"1"_s);
    label(u"No of Copy"_s, {}, 3)->setBuddy(m_copies);
    place(m_copies, 3, BoxLeft, 800);

    // A document number with its list button; the journal's date shares its place.
    struct NumberRow
    {
        QLabel *label;
        QLineEdit *number;
        QAbstractButton *button;
        ui::MaskedBox *date;
    };
    // Makes one row with both of its faces: the number box with its list button, and a date box
    // laid over the same spot. optionChosen later swaps which of them is visible.
    const auto numberRow = [&](int row, const QString &caption, const QString &labelName, const QString &name,
                               const QString &buttonName, const QString &dateName) {
        NumberRow made { label(caption, labelName, row), box(name), makeButton(frame, buttonName, u"..."_s),
                         new ui::MaskedBox(frame) };
        // The limit also holds for text set by code, so a number put in by setNumbers or picked
        // from the list is cut at 15 characters.
        made.number->setMaxLength(15);
        made.label->setBuddy(made.number);
        place(made.number, row, BoxLeft, 2400);
        place(made.button, row, BoxLeft + 2460, 330);
        made.date->setObjectName(dateName);
        made.date->setEditMask(DateMask);
        place(made.date, row, BoxLeft, 1400);
        // Hidden from the start because fillLists proposes "Voucher No", and setting that by code
        // does not run optionChosen.
        made.date->hide();
        return made;
    };
    const NumberRow from = numberRow(4, u"From Number"_s, u"lblFromNo"_s, u"txtFromNo"_s, u"DumpCaspBank"_s,
                                     u"txtFromDate"_s);
    const NumberRow to = numberRow(5, u"To Number"_s, u"lblToNo"_s, u"txtToNo"_s, u"TestButton1"_s, u"txtToDate"_s);
    m_fromLabel = from.label;
    m_fromNo = from.number;
    m_fromButton = from.button;
    m_fromDate = from.date;
    m_toLabel = to.label;
    m_toNo = to.number;
    m_toButton = to.button;
    m_toDate = to.date;

    // Works out at 1680 + 3600 + 240 = 5520 twips wide and, for the six rows, 240 + 6 * 450 = 2940
    // high. A further row needs the 6 raised, and the buttons and window size follow from it.
    const int frameWidth = BoxLeft + BoxWidth + 240;
    const int frameHeight = RowTop + 6 * RowStep;
    frame->setGeometry(px(60), py(60), px(frameWidth), py(frameHeight));
    m_ok = makeButton(this, u"Cmdok"_s, u"&Ok"_s);
    m_cancel = makeButton(this, u"CmdCancel"_s, u"&Cancel"_s);
    const int buttonTop = frameHeight + 150;
    m_cancel->setGeometry(px(60 + frameWidth - ButtonWidth), py(buttonTop), px(ButtonWidth), py(ButtonHeight));
    // Ok is placed back from the frame's right edge: 60 + 5520 - 1950 - 90 = 3540, which leaves 90
    // twips between its end at 4515 and Cancel at 4605.
    m_ok->setGeometry(px(60 + frameWidth - 2 * ButtonWidth - 90), py(buttonTop), px(ButtonWidth), py(ButtonHeight));
    setFixedSize(px(frameWidth + 120), py(buttonTop + ButtonHeight + 150));

    QWidget::setTabOrder(m_printers, m_designs);
    QWidget::setTabOrder(m_designs, m_option);
    QWidget::setTabOrder(m_option, m_printPreview);
    QWidget::setTabOrder(m_printPreview, m_copies);
    QWidget::setTabOrder(m_copies, m_fromNo);
    // The date boxes stand in the chain beside the number boxes. Tab passes over hidden widgets,
    // so one order serves both faces of the rows.
    QWidget::setTabOrder(m_fromNo, m_fromDate);
    QWidget::setTabOrder(m_fromDate, m_toNo);
    QWidget::setTabOrder(m_toNo, m_toDate);
    QWidget::setTabOrder(m_toDate, m_ok);
    QWidget::setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QAbstractButton::clicked, this, &FrmDocPrint::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // The activated signal comes only from a choice by the user, not from setCurrentText, so
    // filling the list does not query the server for its date.
    connect(m_option, &QComboBox::activated, this, [this] { optionChosen(); });

    FormConventions *keys = FormConventions::install(this);
    keys->setNumeric(m_copies, false);
    keys->setCancelButton(m_cancel);
    keys->setListField(m_fromNo, [this](int searchKey) { openList(m_fromNo, searchKey); }, m_fromButton);
    keys->setListField(m_toNo, [this](int searchKey) { openList(m_toNo, searchKey); }, m_toButton);
}

void FrmDocPrint::fillLists()
{
    m_printPreview->addItems({ u"Print"_s, Preview });
    m_printPreview->setCurrentIndex(0);

    // The printers by name, then the entry that writes a file; the system's default printer
    // is the one proposed.
    m_printers->addItems(printDevices().installedPrinters());
    // Added last, so index 0 is a real printer whenever one is installed, and the file entry only
    // when none is.
    m_printers->addItem(PrintToFile);
    m_printers->setCurrentIndex(0);
    const QString preferred = printDevices().defaultPrinter();
    if (!preferred.isEmpty())
        m_printers->setCurrentText(preferred);

    // With an unknown kind or a failed read the list of designs stays empty; the dialog still
    // opens, and accept then refuses to print.
    if (m_kind) {
        try {
            m_designs->addItems(enabledDesigns(m_company, m_kind->source));
        } catch (const db::Error &error) {
            showError(error.serverText());
        }
    }
    if (m_designs->count() > 0)
        m_designs->setCurrentIndex(0);

    m_option->addItems({ u"Date"_s, u"Voucher No"_s });
    // Only sales invoices get the third option; accept tests the same code again before it prints
    // the journal.
    if (m_openFor == u"SB"_s)
        m_option->addItem(JournalDate);
    m_option->setCurrentText(u"Voucher No"_s);
}

void FrmDocPrint::setNumbers(const QString &fromNo, const QString &toNo)
{
    m_fromNo->setText(fromNo);
    m_toNo->setText(toNo);
}

void FrmDocPrint::optionChosen()
{
    const bool journal = m_option->currentText() == JournalDate;
    for (QWidget *w : { static_cast<QWidget *>(m_fromNo), static_cast<QWidget *>(m_toNo),
                        static_cast<QWidget *>(m_fromButton), static_cast<QWidget *>(m_toButton) })
        w->setVisible(!journal);
    m_fromDate->setVisible(journal);
    m_toDate->setVisible(journal);
    // Going back to numbers leaves the typed dates alone, but choosing the journal, even a second
    // time running, sets both dates to today again.
    if (!journal)
        return;
    // Both dates start at the server's today, in the calendar the company types.
    try {
        // The date is asked of the database server, so it does not depend on this desk's clock.
        const QVariant now = m_company.scalar(u"SELECT "_s + m_company.serverNow());
        const QDate today = db::toDateTime(now).date();
        if (today.isValid()) {
            const QString text = ShownDate(m_local, today, m_adDates);
            m_fromDate->setText(text);
            m_toDate->setText(text);
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
}

void FrmDocPrint::openList(QLineEdit *box, int searchKey)
{
    // A kind without a list of documents ignores the request, and the number can still be typed.
    if (!m_kind || m_kind->listKind.isEmpty())
        return;
    const pick::DocumentList *list = pick::findDocumentList(m_kind->listKind);
    if (!list)
        return;
    WindowPickerUi ui(this);
    try {
        // The pick is for a single document, so the first entry is the whole answer; an empty one
        // leaves the box as it was.
        const QString picked
            = pick::runPickList(
                  ui, pick::documentPickList(m_company, *list, pick::Single, m_adDates, {}, searchKey))
                  .first();
        if (!picked.isEmpty())
            box->setText(picked);
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
}

// False means the dates were not accepted and the dialog must stay open. True means the journal
// was handed to deliverPrint, whatever came of it there.
bool FrmDocPrint::printJournal(const Destination &destination)
{
    const bool ad = m_adDates;
    // Reads the text in the company's calendar; a Miti is converted through the local connection,
    // so the rest works on ordinary dates in either case.
    const auto day = [&](const QString &text) { return ad ? readDate(text) : MitiToDate(m_local, text); };
    const QDate from = day(m_fromDate->text());
    const QDate to = day(m_toDate->text());
    // Checked from first, then to, stopping at the first bad one, so the user gets one message and
    // the focus lands in the box it concerns.
    for (auto [date, box] : { std::pair { from, m_fromDate }, std::pair { to, m_toDate } }) {
        if (!date.isValid()) {
            showInformation(ad ? u"Invalid Date."_s : u"Invalid Miti."_s);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (!acceptPeriod(m_fromDate, from, to))
        return false;
    // The dates select the postings, while the texts as typed go along beside them in the
    // company's own calendar.
    const PreparedPrint prepared
        = prepareSalesInvoiceJournal(m_company, from, to, m_fromDate->text(), m_toDate->text(), sessionPrintContext());
    deliverPrint(this, m_company, prepared, destination);
    return true;
}

void FrmDocPrint::accept()
{
    // Tested before the paths part, so it applies to the journal as well as to numbered documents.
    if (m_designs->count() == 0) {
        showInformation((m_kind ? m_kind->blankTemplate : QString()) + u"\n"_s + u"Please Add Template From Setting."_s);
        return;
    }
    // The printer named becomes the program's current printer for the rest of the run.
    const QString typed = m_printers->currentText();
    // Case is ignored, but the installed spelling is what gets stored: "office laser" typed for
    // "Office Laser" sets "Office Laser". Text that matches nothing, such as the file entry,
    // changes nothing here.
    for (const QString &printer : printDevices().installedPrinters()) {
        if (printer.compare(typed, Qt::CaseInsensitive) == 0)
            print::setCurrentPrinterName(printer);
    }
    Destination destination;
    destination.preview = m_printPreview->currentText() == Preview;
    destination.toFile = typed == PrintToFile;
    destination.printer = print::currentPrinterName();
    // No printer has been chosen in this run and none was matched above, so the system's default
    // is used.
    if (destination.printer.isEmpty())
        destination.printer = printDevices().defaultPrinter();

    if (m_openFor == u"SB"_s && m_option->currentText() == JournalDate) {
        if (!printJournal(destination))
            return;
    } else {
        PrintRequest request;
        request.openFor = m_openFor;
        request.design = m_designs->currentText();
        request.fromNo = m_fromNo->text();
        request.toNo = m_toNo->text();
        // An empty box reads as 0 and is passed on like that; preparePrint receives the number
        // unchecked.
        request.copies = m_copies->text().toInt();
        request.print = !destination.preview;
        deliverPrint(this, m_company, preparePrint(m_company, request, sessionPrintContext()), destination);
    }
    // Reached whether or not deliverPrint printed, so a refused or cancelled print closes the
    // dialog too. The base class is named because a plain accept() would call this method again.
    QDialog::accept();
}

} // namespace vantrel::docprint
