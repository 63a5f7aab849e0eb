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

namespace confirmationletter {

const QString LetterFont = u"Noto Sans"_s;
// The letter's margins from the paper's edge, mm.
constexpr double LetterMargin = 18;
constexpr double LineHeight = 5;
constexpr double AmountWidth = 35;
constexpr double RowHeight = 5.5;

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
    void movements(const QList<ConfirmationDetail> &detail);

    print::clsPrint &m_job;
    const LetterValues &m_values;
    double m_width;
};

void LetterWriter::text(const QString &text, double gap, double height, const Style &style, double left,
                        double right)
{
    auto label = m_job.Labels.Add(caption(text), left, gap, right < 0 ? m_width : right, gap + height, false);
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
    // A millimetre short of the right margin, which the engine covers.
    m_job.Lines.Add(left, gap, right < 0 ? m_width - 1 : right, gap, false)->Size = 2;
}

void LetterWriter::movements(const QList<ConfirmationDetail> &detail)
{
    const Style body;
    if (detail.isEmpty()) {
        text(u"There were no transactions in the period."_s, 2, LineHeight, body);
        return;
    }
    // The accounts are lines of text between rules rather than a table of the engine: a
    // table is drawn where the printer's first table says, and the letters have several.
    const double particulars = m_width - 2 * AmountWidth;
    const auto row = [&](const QString &name, const QString &debit, const QString &credit, const Style &style,
                         double gap) {
        text(name, gap, RowHeight, style, 1, particulars - 1);
        Style figure = style;
        figure.align = print::AlignRight;
        beside(debit, RowHeight, particulars, particulars + AmountWidth - 1, figure);
        beside(credit, RowHeight, particulars + AmountWidth, m_width - 1, figure);
    };
    Style title;
    title.bold = true;
    rule(2);
    row(u"Particulars"_s, u"Debit"_s, u"Credit"_s, title, 0);
    rule(0);
    // The total adds the amounts as the letter shows them.
    AmountTotal debit;
    AmountTotal credit;
    for (const ConfirmationDetail &d : detail) {
        const QString dr = movementText(d.debit, m_values.amountFormat);
        const QString cr = movementText(d.credit, m_values.amountFormat);
        debit += Amount::typed(dr);
        credit += Amount::typed(cr);
        // An opening balance voucher has no counter account: the party's own line shows.
        row(d.source == u"OB"_s ? u"Opening Balance Voucher"_s : d.accountName, dr, cr, body, 0);
    }
    rule(0.5);
    row(u"Total"_s, debit.format(m_values.amountFormat), credit.format(m_values.amountFormat), title, 0);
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

} // namespace confirmationletter

QString letterBalance(const Amount &balance, const QString &amountFormat)
{
    using namespace confirmationletter;
    const QString text = balance.abs().format(amountFormat);
    if (Amount::typed(text).isZero())
        return text;
    return text + (balance.sign() < 0 ? u" Cr"_s : u" Dr"_s);
}

std::shared_ptr<print::clsPrint> buildConfirmationLetters(print::PrintEngine &engine, const ConfirmationData &data,
                                                          const LetterValues &values)
{
    using namespace confirmationletter;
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
