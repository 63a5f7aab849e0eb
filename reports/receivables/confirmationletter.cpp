// The balance confirmation letter: the company's heading, the party's address, the request
// to confirm, the opening balance, the period's movements by account, the closing balance,
// the signature and the party's slip of confirmation. Items follow one another down the
// page (each placed below the last), so a long list of accounts carries the rest of the
// letter onto the next page.
#include "reports/receivables/confirmationletter.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

namespace {

const QString LetterFont = u"Noto Sans"_s;
// The letter's margins from the paper's edge, mm.
constexpr double LetterMargin = 18;
constexpr double LineHeight = 5;
constexpr double AmountWidth = 35;
constexpr double TitleHeight = 7;
constexpr double RowHeight = 6;

// The engine takes a single ampersand as an underline mark.
QString caption(const QString &text)
{
    QString escaped = text;
    return escaped.replace(u"&"_s, u"&&"_s);
}

class LetterWriter
{
public:
    LetterWriter(print::clsPrint &job, const LetterValues &values)
        : m_job(job)
        , m_values(values)
        , m_width(job.PrintableWidth() - job.LeftMargin() - job.RightMargin())
        , m_contentHeight(job.PrintableHeight() - job.TopMargin() - job.BottomMargin())
    { }

    void write(const ConfirmationCompany &company, const ConfirmationSummary &party,
               const QList<ConfirmationDetail> &detail);

private:
    struct Style
    {
        double size = 10;
        bool bold = false;
        bool underline = false;
        int align = print::AlignLeft;
        bool wrap = false;
    };

    // A text `gap` mm below the last item, `height` mm high, from `left` to `right`.
    void text(const QString &caption, double gap, double height, const Style &style, double left = 0,
              double right = -1);
    // A text on the same line as the last one (the last item's height), ending at `right`.
    void beside(const QString &caption, double height, double left, double right, const Style &style);
    void rule(double gap, double left = 0, double right = -1);
    std::shared_ptr<print::clsTableAttributes> table(const QList<QStringList> &rows, double gap, int rowsPerPage);
    void movements(const QList<ConfirmationDetail> &detail);

    print::clsPrint &m_job;
    const LetterValues &m_values;
    double m_width;
    double m_contentHeight;
    // How far down its first page the letter's head has come, mm below the top margin (the
    // engine starts a job a millimetre lower).
    double m_y = 1;
};

void LetterWriter::text(const QString &text, double gap, double height, const Style &style, double left,
                        double right)
{
    auto label = m_job.Labels.Add(caption(text), left, gap, right < 0 ? m_width : right, gap + height, false);
    m_y += gap + height;
    label->FontName = LetterFont;
    label->FontSize = style.size;
    label->FontBold = style.bold;
    label->FontUnderline = style.underline;
    label->Align = style.align;
    label->WordWrap = style.wrap;
}

void LetterWriter::beside(const QString &text, double height, double left, double right, const Style &style)
{
    // Measured up from the bottom of the last item, which stays where the flow goes on.
    auto label = m_job.Labels.Add(caption(text), left, -height, right, 0, false);
    label->FontName = LetterFont;
    label->FontSize = style.size;
    label->FontBold = style.bold;
    label->Align = style.align;
}

void LetterWriter::rule(double gap, double left, double right)
{
    m_job.Lines.Add(left, gap, right < 0 ? m_width : right, gap, false)->Size = 2;
    m_y += gap;
}

std::shared_ptr<print::clsTableAttributes> LetterWriter::table(const QList<QStringList> &rows, double gap,
                                                              int rowsPerPage)
{
    auto table = m_job.Tables.Add(rows, 0, gap, 2, 0.8, false);
    table->FirstRowIsTitle = true;
    table->TitleRows = 1;
    table->TitleRowHeight = { int(TitleHeight) };
    table->TitleHeight = TitleHeight;
    table->TitleFontName = LetterFont;
    table->TitleFontSize = 9;
    table->BodyFontName = LetterFont;
    table->BodyFontSize = 9;
    table->BodyHeight = RowHeight;
    table->HorizontalLine = true; // the lines between the columns
    table->RowsPerPage = rowsPerPage;
    const double particulars = m_width - 2 * AmountWidth;
    table->Columns.Add(particulars, print::AlignCentre, print::AlignLeft);
    table->Columns.Add(AmountWidth, print::AlignCentre, print::AlignRight);
    table->Columns.Add(AmountWidth, print::AlignCentre, print::AlignRight);
    table->Columns.Add(0, print::AlignLeft, print::AlignLeft);
    return table;
}

void LetterWriter::movements(const QList<ConfirmationDetail> &detail)
{
    const Style body;
    if (detail.isEmpty()) {
        text(u"There were no transactions in the period."_s, 2, LineHeight, body);
        return;
    }
    const QStringList title { u"Particulars"_s, u"Debit"_s, u"Credit"_s, QString(), QString() };
    QList<QStringList> rows;
    // The total adds the amounts as the letter shows them.
    AmountTotal debit;
    AmountTotal credit;
    for (const ConfirmationDetail &row : detail) {
        const QString dr = movementText(row.debit, m_values.amountFormat);
        const QString cr = movementText(row.credit, m_values.amountFormat);
        debit += Amount::typed(dr);
        credit += Amount::typed(cr);
        rows.append({ caption(row.accountName), dr, cr, QString(), QString() });
    }

    // The engine gives every part of a table the same number of rows, placed from where the
    // part starts: the rows that fit under the letter's head make a table of their own, the
    // rest continues on the next pages under the title again.
    constexpr double Gap = 2;
    const int wholePage = std::max(1, int(std::floor((m_contentHeight - TitleHeight) / RowHeight)));
    const int firstPage = int(std::floor((m_contentHeight - m_y - Gap - TitleHeight) / RowHeight));
    qsizetype taken = 0;
    if (firstPage >= 1) {
        taken = std::min<qsizetype>(firstPage, rows.size());
        table(QList<QStringList> { title } + rows.mid(0, taken), Gap, int(taken));
    }
    if (taken < rows.size()) {
        m_job.PageBreaks.Add();
        table(QList<QStringList> { title } + rows.mid(taken), 0, wholePage);
    }

    Style total;
    total.bold = true;
    const double particulars = m_width - 2 * AmountWidth;
    text(u"Total"_s, 1, LineHeight, total, 1, particulars - 1);
    total.align = print::AlignRight;
    beside(debit.format(m_values.amountFormat), LineHeight, particulars, particulars + AmountWidth - 1, total);
    beside(credit.format(m_values.amountFormat), LineHeight, particulars + AmountWidth, m_width - 1, total);
}

void LetterWriter::write(const ConfirmationCompany &company, const ConfirmationSummary &party,
                         const QList<ConfirmationDetail> &detail)
{
    Style heading;
    heading.size = 15;
    heading.bold = true;
    heading.align = print::AlignCentre;
    Style centred;
    centred.align = print::AlignCentre;
    const Style body;
    Style bold;
    bold.bold = true;
    Style right;
    right.align = print::AlignRight;
    Style paragraph;
    paragraph.wrap = true;

    m_y = 1;
    // The company at the head of the letter.
    text(company.name, 0, 8, heading);
    if (!company.address.trimmed().isEmpty())
        text(company.address.trimmed(), 0, LineHeight, centred);
    QStringList reach;
    if (!company.phone.trimmed().isEmpty())
        reach.append(u"Phone: "_s + company.phone.trimmed());
    if (!company.pan.trimmed().isEmpty())
        reach.append(u"PAN: "_s + company.pan.trimmed());
    if (!reach.isEmpty())
        text(reach.join(u"    "_s), 0, LineHeight, centred);
    rule(2);

    text(u"Date: "_s + party.asOnDate, 4, LineHeight, right);
    text(u"To,"_s, 2, LineHeight, body);
    text(party.name, 0, LineHeight, bold);
    for (const QString &line : { party.addressI, party.addressII, party.country })
        if (!line.trimmed().isEmpty())
            text(line.trimmed(), 0, LineHeight, body);
    if (!party.pan.trimmed().isEmpty())
        text(u"PAN: "_s + party.pan.trimmed(), 0, LineHeight, body);

    Style subject = centred;
    subject.bold = true;
    subject.underline = true;
    text(u"Subject: Confirmation of Balance as on "_s + party.asOnDate, 6, 6, subject);
    text(u"Dear Sir/Madam,"_s, 4, LineHeight, body);
    text(u"According to our books of account, your account with us for the period from "_s + m_values.fromText
             + u" to "_s + m_values.toText
             + u" stands as given below. Please check it with your books and confirm the balance by signing "
               "and returning the slip at the foot of this letter. If the balance does not agree with your "
               "books, kindly send us a statement of your account so that the difference may be reconciled."_s,
         2, 21, paragraph);

    Style figure = bold;
    figure.align = print::AlignRight;
    text(u"Opening Balance"_s, 2, LineHeight, bold);
    beside(letterBalance(party.figures.opening, m_values.amountFormat), LineHeight, m_width - 2 * AmountWidth,
           m_width - 1, figure);
    movements(detail);
    text(u"Closing Balance as on "_s + party.asOnDate, 3, LineHeight, bold);
    beside(letterBalance(party.figures.closing, m_values.amountFormat), LineHeight, m_width - 2 * AmountWidth,
           m_width - 1, figure);

    text(u"Yours faithfully,"_s, 8, LineHeight, body);
    text(u"For "_s + company.name, 0, LineHeight, bold);
    rule(16, 0, 60);
    text(u"Authorised Signatory"_s, 0.5, LineHeight, body, 0, 60);

    // The slip the party signs and returns.
    rule(8);
    text(u"CONFIRMATION"_s, 3, 6, subject);
    text(u"We confirm that the balance of our account with "_s + company.name + u" as on "_s + party.asOnDate
             + u" is "_s + letterBalance(party.figures.closing, m_values.amountFormat)
             + u" as stated above."_s,
         2, 11, paragraph);
    text(u"For "_s + party.name, 10, LineHeight, bold, 0, m_width / 2);
    beside(u"Date: ____________________"_s, LineHeight, m_width / 2, m_width, right);
    rule(16, 0, 60);
    text(u"Signature and Stamp"_s, 0.5, LineHeight, body, 0, 60);
}

} // namespace

QString letterBalance(const Amount &balance, const QString &amountFormat)
{
    const QString text = balance.abs().format(amountFormat);
    if (Amount::typed(text).isZero())
        return text;
    return text + (balance.sign() < 0 ? u" Cr"_s : u" Dr"_s);
}

std::shared_ptr<print::clsPrint> buildConfirmationLetters(print::PrintEngine &engine, const ConfirmationData &data,
                                                          const LetterValues &values)
{
    auto job = std::make_shared<print::clsPrint>(engine);
    job->setPageSize(print::PaperA4);
    job->setOrientation(print::Portrait);
    // The margins are measured from the paper's edge; the engine's from the edge of what
    // the printer reaches.
    const double offX = std::lround((job->Width() - job->PrintableWidth()) / 2);
    const double offY = std::lround((job->Height() - job->PrintableHeight()) / 2);
    const auto margin = [&job](double off) { return std::clamp(LetterMargin - off, 0.0, job->MaxMargin()); };
    job->setLeftMargin(margin(offX));
    job->setRightMargin(margin(offX));
    job->setTopMargin(margin(offY));
    job->setBottomMargin(margin(offY));

    LetterWriter writer(*job, values);
    for (qsizetype i = 0; i < data.summary.size(); ++i) {
        if (i > 0)
            job->PageBreaks.Add();
        const ConfirmationSummary &party = data.summary.at(i);
        writer.write(data.company, party, data.detailOf(party.glCode));
    }
    return job;
}

} // namespace vantrel::reports
