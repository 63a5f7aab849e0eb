#include "inventory/documents/stockdocument.h"

#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/entry/checks.h"
#include "core/entry/entryroutines.h"
#include "core/entry/returnedout.h"
#include "core/entry/typednames.h"
#include "core/numbering/numbering.h"
#include "core/pick/batches.h"
#include "core/pick/classcodes.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "vouchers/posting/posting.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::inventory {

// ---- Arithmetic ----

Quantity quantityValue(const QString &text)
{
    return Quantity::typed(text);
}

Amount amountValue(const QString &text)
{
    return Amount::typed(text);
}

QString formatQuantityText(const QString &text, const QString &format)
{
    return text.trimmed().isEmpty() ? text : quantityValue(text).format(format);
}

QString formatAmountText(const QString &text, const QString &format)
{
    return text.trimmed().isEmpty() ? text : amountValue(text).format(format);
}

QString lineAmountText(const QString &quantityText, const QString &rateText, const QString &amountFormat)
{
    // The line's amount is stored: one no column keeps is refused.
    return (quantityValue(quantityText) * amountValue(rateText)).requireColumn().format(amountFormat);
}

QString netAmountText(const QStringList &amountCells, const QString &amountFormat)
{
    AmountTotal total;
    for (const QString &cell : amountCells)
        total += amountValue(cell);
    return total.format(amountFormat);
}

QString factorQuantityText(const QString &factorText, const QString &altQtyText, const QString &format)
{
    return (quantityValue(altQtyText) * quantityValue(factorText)).format(format);
}

// ---- Checks ----

std::optional<Refusal> CheckStockDocument(const StockDocument &doc, RecordMode mode, const SaveSettings &settings)
{
    const StockKindInfo &k = doc.info();
    if (k.kind == StockKind::BOM) {
        if (doc.bomDesc.trimmed().isEmpty())
            return Refusal { u"Memo Description Cannot Left Blank."_s, SaveFocus::Description };
        if (doc.product.trimmed().isEmpty())
            return Refusal { u"Product Description Cannot Left Blank."_s, SaveFocus::Product };
        if (quantityValue(doc.qty) <= Quantity())
            return Refusal { u"Quantity Cannot Be Less Than Zero."_s, SaveFocus::Qty };
    }
    if (k.headerCostCentre && doc.costCentre.isEmpty())
        return Refusal { u"Cost Center Cannot Left Blank."_s, SaveFocus::CostCentre };
    if (doc.lines.isEmpty() || doc.lines.first().product.trimmed().isEmpty())
        return Refusal { k.detailsBlankMessage(), SaveFocus::Grid };
    if (k.kind == StockKind::OB && mode != RecordMode::Delete) {
        if (!doc.date.isValid())
            return Refusal { u"Invalid Stock Opening Balance Date."_s, SaveFocus::Date };
        // An opening balance stands before the first day of the fiscal period.
        if (settings.companyStartDate.isValid() && doc.date >= settings.companyStartDate)
            return Refusal { u"Opening Balance Date Should Be Less Than Fisical Start Date"_s, SaveFocus::Date };
    }
    return std::nullopt;
}

// ---- Saving ----

namespace {

QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant textOrNull(const QDate &date, const QString &text)
{
    return date.isValid() ? QVariant(text) : QVariant();
}

class Writer
{
public:
    Writer(db::Connection &company, const StockDocument &doc, const SaveSettings &settings)
        : m_company(company)
        , m_doc(doc)
        , m_k(doc.info())
        , m_settings(settings)
        , m_names(company, ShownNames { false, settings.productsByShortName })
    {
    }

    // Every name the document writes, looked up before anything rests on them: a name that
    // finds no master refuses the save (UnknownName). The writes below find them again here.
    void resolveNames()
    {
        if (m_k.kind == StockKind::BOM)
            bomProduct();
        if (m_k.headerCostCentre)
            headerCostCentre();
        m_names.classCodes(m_doc.classText);
        for (qsizetype i = 0; i < m_doc.lines.size(); ++i)
            if (!m_doc.lines.at(i).isEmpty())
                lineCodes(i);
    }

    void insert(const QString &table, const QList<std::pair<QString, QVariant>> &values)
    {
        QStringList columns;
        QStringList marks;
        QVariantList params;
        for (const auto &[column, value] : values) {
            columns << column;
            marks << u"?"_s;
            params << value;
        }
        // Table and column names come from the fixed kind descriptions above.
        m_company.execute(u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s
                              + marks.join(u", "_s) + u")"_s,
                          params);
    }

    void writeMaster(const QString &vno, const QDateTime &vtime)
    {
        const auto classes = m_names.classCodes(m_doc.classText);
        QList<std::pair<QString, QVariant>> v { { u"VNo"_s, vno } };
        if (m_k.hasDate()) {
            v << std::pair { u"VDate"_s, QVariant(m_doc.date) } << std::pair { u"VMiti"_s, QVariant(m_doc.miti) }
              << std::pair { u"VTime"_s, QVariant(vtime) };
        }
        const auto addClasses = [&] {
            for (int i = 0; i < 4; ++i)
                v << std::pair { u"ClassCode%1"_s.arg(i + 1), classes[std::size_t(i)] };
        };
        if (m_k.kind == StockKind::BOM) {
            // A bill of material's header is the product it makes, its quantities and factor.
            v << std::pair { u"BomDesc"_s, QVariant(m_doc.bomDesc) };
            addClasses();
            v << std::pair { u"PCode"_s, bomProduct() }
              << std::pair { u"AltQty"_s, QVariant::fromValue(quantityValue(m_doc.altQty)) }
              << std::pair { u"Qty"_s, QVariant::fromValue(quantityValue(m_doc.qty)) }
              << std::pair { u"Factor"_s, QVariant::fromValue(amountValue(m_doc.factor)) };
        } else {
            if (m_k.reference)
                v << std::pair { u"RefNo"_s, QVariant(m_doc.refNo) }
                  << std::pair { u"RefDate"_s, dateOrNull(m_doc.refDate) }
                  << std::pair { u"RefMiti"_s, textOrNull(m_doc.refDate, m_doc.refMiti) };
            if (m_k.returnReference)
                v << std::pair { u"RefInvNo"_s, QVariant(m_doc.refNo) }
                  << std::pair { u"RefInvDate"_s, dateOrNull(m_doc.refDate) }
                  << std::pair { u"RefInvMiti"_s, textOrNull(m_doc.refDate, m_doc.refMiti) };
            if (m_k.headerCostCentre)
                v << std::pair { u"CCCode"_s, headerCostCentre() };
            if (m_k.billOfMaterial)
                v << std::pair { u"MemoNo"_s, QVariant(m_doc.memoNo) }
                  << std::pair { u"Factor"_s, QVariant::fromValue(amountValue(m_doc.factor)) };
            addClasses();
            if (m_k.kind == StockKind::SA)
                v << std::pair { u"AdjType"_s, QVariant(m_doc.adjustIn ? u"I"_s : u"O"_s) };
        }
        v << std::pair { u"Remarks"_s, QVariant(m_doc.remarks) }
          << std::pair { u"UserCode"_s, QVariant(m_settings.userCode) };
        insert(m_k.masterTable, v);
    }

    void writeLines(const QString &vno)
    {
        for (qsizetype i = 0; i < m_doc.lines.size(); ++i) {
            const StockLine &line = m_doc.lines.at(i);
            // Only a row whose product cell is empty is skipped; its number stays unused.
            if (line.isEmpty())
                continue;
            const LineCodes codes = lineCodes(i);
            QList<std::pair<QString, QVariant>> v { { u"VNo"_s, vno },
                                                    { u"SNo"_s, int(i + 1) },
                                                    { u"PCode"_s, codes.product } };
            if (m_k.kind == StockKind::GT) {
                v << std::pair { u"OutGodownCode"_s, codes.godown }
                  << std::pair { u"InGodownCode"_s, codes.inGodown };
            } else {
                v << std::pair { u"GodownCode"_s, codes.godown };
            }
            if (m_k.lineCostCentre)
                v << std::pair { u"CCCode"_s, codes.costCentre };
            v << std::pair { u"AltQty"_s, QVariant::fromValue(quantityValue(line.altQty)) }
              << std::pair { u"Qty"_s, QVariant::fromValue(quantityValue(line.qty)) };
            if (m_k.rates) {
                v << std::pair { u"LocalRate"_s, QVariant::fromValue(amountValue(line.rate)) }
                  << std::pair { u"LocalAmt"_s, QVariant::fromValue(amountValue(line.amount)) };
            }
            v << std::pair { u"Narration"_s, QVariant(line.narration) };
            if (m_k.hasBatches()) {
                v << std::pair { u"BatchNo"_s, QVariant(line.batchNo) }
                  << std::pair { u"ExpDate"_s, QVariant(line.expDate) }
                  << std::pair { u"MfgDate"_s, QVariant(line.mfgDate) };
                for (int f = 0; f < 4; ++f)
                    v << std::pair { u"Fld%1"_s.arg(f + 1),
                                     pick::storedBatchField(line.fields[std::size_t(f)]) };
                v << std::pair { u"Fld5"_s, pick::storedBatchField(QString()) };
            }
            insert(m_k.detailsTable, v);
        }
    }

    void deleteStored(const QString &vno)
    {
        m_company.execute(u"DELETE FROM "_s + m_k.detailsTable + u" WHERE VNo = ?"_s, { vno });
        m_company.execute(u"DELETE FROM "_s + m_k.masterTable + u" WHERE VNo = ?"_s, { vno });
    }

    QDateTime storedTime(const QString &vno)
    {
        const QVariant stored
            = m_company.scalar(u"SELECT VTime FROM "_s + m_k.masterTable + u" WHERE VNo = ?"_s, { vno });
        return db::toDateTime(stored);
    }

private:
    // The codes of the names a line writes; an empty godown or cost centre stays Null.
    struct LineCodes
    {
        QVariant product, godown, inGodown, costCentre;
    };

    LineCodes lineCodes(qsizetype i)
    {
        const StockLine &line = m_doc.lines.at(i);
        const TypedIn on = TypedIn::lineOf(int(i) + 1, line.product);
        LineCodes codes { m_names.code(NamedMaster::Product, line.product, on),
                          m_names.codeOrNull(NamedMaster::Godown, line.godown, on),
                          {},
                          {} };
        if (m_k.kind == StockKind::GT)
            codes.inGodown = m_names.codeOrNull(NamedMaster::Godown, line.inGodown, on);
        if (m_k.lineCostCentre)
            codes.costCentre = m_names.codeOrNull(NamedMaster::CostCentre, line.costCentre, on);
        return codes;
    }

    QVariant bomProduct()
    {
        return m_names.code(NamedMaster::Product, m_doc.product, TypedIn::box(SaveFocus::Product));
    }

    QVariant headerCostCentre()
    {
        return m_names.code(NamedMaster::CostCentre, m_doc.costCentre, TypedIn::box(SaveFocus::CostCentre));
    }

    db::Connection &m_company;
    const StockDocument &m_doc;
    const StockKindInfo &m_k;
    const SaveSettings &m_settings;
    TypedNames m_names;
};

// What the kind asks of its lines at the save; an edited document's own stored rows
// leave its stock.
LineRules lineRulesOf(const StockDocument &doc, RecordMode mode, const SaveSettings &settings)
{
    const StockKindInfo &k = doc.info();
    LineRules rules;
    rules.batches = k.hasBatches();
    rules.stockCheck = k.issuesStock(doc.adjustIn);
    rules.productsByShortName = settings.productsByShortName;
    if (mode == RecordMode::Edit)
        rules.editing = EditedDocument { k.code, doc.vno };
    return rules;
}

// The lines the save writes; the rows it skips are no lines.
QList<EnteredLine> enteredLines(const StockDocument &doc)
{
    QList<EnteredLine> lines;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const StockLine &line = doc.lines.at(i);
        if (!line.isEmpty())
            lines << EnteredLine { int(i) + 1, line.product, quantityValue(line.qty), line.batchNo,
                                   line.fromOtherDocument };
    }
    return lines;
}

// The rules of line entry for the lines that did not meet them (tried on both sides of
// the save by CheckEnteredLines): a refusal, No to the stock question, or nothing.
std::optional<SaveOutcome> applyLineRules(db::Connection &company, StockDocument &doc, RecordMode mode,
                                          const SaveSettings &settings, const SaveSeams &seams)
{
    LineRules rules = lineRulesOf(doc, mode, settings);
    if (seams.batch) {
        rules.batch = [&](int row) {
            StockLine &line = doc.lines[row - 1];
            seams.batch(row, line);
            return line.batchNo;
        };
    }
    const QList<EnteredLine> lines = enteredLines(doc);
    const CheckAnswer answer = CheckEnteredLines(company, lines, rules);
    if (answer.action == CheckAnswer::Action::Stop)
        return SaveOutcome::refused(answer.message, SaveFocus::Grid);
    if (answer.action == CheckAnswer::Action::Ask && !(seams.ask && seams.ask(answer.message)))
        return SaveOutcome::declined();
    return std::nullopt;
}

// The documents of `source` (MI, FI) and the returns made against them.
ReturnedKind returnedKind(const StockKindInfo &source)
{
    return *returnedKindOf(source.code);
}

// The document's lines by product code, as the save will write them; a product no
// record has is left to the save, which refuses it.
ProductQuantities quantitiesOf(db::Connection &company, const StockDocument &doc, bool byShortName)
{
    ProductQuantities lines;
    for (const StockLine &line : doc.lines) {
        if (line.isEmpty())
            continue;
        const QString code = LookupFieldValue(company, line.product, u"Product"_s, u"PCode"_s, u"PDesc"_s,
                                              u"PShortName"_s, byShortName);
        if (!code.isEmpty())
            lines[code] += quantityValue(line.qty);
    }
    return lines;
}

// What ties the document to others: a bill of material named by an issue, an issue or
// receipt named by a return, is neither deleted nor changed so that a return gives back
// more than it had out; a return gives back no more than is still out of what it names.
// Inside the save's unit of work the documents concerned are held first. Throws db::Error.
std::optional<Refusal> refusedByTies(db::Connection &company, const StockDocument &doc, RecordMode mode,
                                     const SaveSettings &settings, bool locking)
{
    const StockKindInfo &k = doc.info();
    // A document changed or deleted is the one stored under its key (the save found it);
    // a new one has only its typed number.
    const QString vno = mode == RecordMode::New ? doc.vno.trimmed() : doc.vno;
    if (k.kind == StockKind::BOM) {
        if (locking)
            LockReturnedDocuments(company, ReturnedKind { k.stem, {}, {}, {} }, { vno });
        if (mode != RecordMode::Delete)
            return std::nullopt;
        // An issue names the bill as numbers are one: blanks after either and letter case
        // aside, however the issue's memo box held it.
        const StockKindInfo &issue = stockKind(StockKind::MI);
        const db::Rows issues = company.select(u"SELECT VNo FROM "_s + issue.masterTable + u" WHERE "_s
                                                   + masters::comparedExpression(u"RTRIM(MemoNo)") + u" = "_s
                                                   + masters::comparedExpression(u"?") + u" ORDER BY VNo"_s,
                                               { masters::typedName(vno) });
        if (issues.isEmpty())
            return std::nullopt;
        return Refusal { TaggedDocumentMessage(k.stem, issue.stem + u' ' + issues.first().text(0).trimmed()),
                         SaveFocus::Number };
    }
    if (k.billOfMaterial && locking && !doc.memoNo.trimmed().isEmpty())
        LockReturnedDocuments(company, ReturnedKind { stockKind(StockKind::BOM).stem, {}, {}, {} },
                              { doc.memoNo.trimmed() });
    // A return (MR, FR) is held to what it names when it is made or changed; an issue or
    // receipt to the returns naming it when it is changed or deleted.
    const bool returning = k.returnsFrom.has_value();
    const std::optional<ReturnedKind> returned = returnedKindOf(returning ? stockKind(*k.returnsFrom).code : k.code);
    if (!returned || mode == (returning ? RecordMode::Delete : RecordMode::New))
        return std::nullopt;
    // A new return leaves out no stored return, whatever number its box shows; a return
    // or document being changed or deleted is the one stored under its number.
    PendingDocument pending { returning ? k.code : QString(), mode == RecordMode::New ? QString() : vno,
                              returning ? referencedNumbers(doc.refNo) : QStringList(), {} };
    if (mode != RecordMode::Delete)
        pending.lines = quantitiesOf(company, doc, settings.productsByShortName);
    return RefusedByReturnTies(company, *returned, pending, mode == RecordMode::Delete, locking,
                               settings.productsByShortName, settings.quantityFormat);
}

// The time of day a new document is saved at, to the minute.
QDateTime timeOfSaving()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()));
}

} // namespace

SaveOutcome SaveStockDocument(db::Connection &company, StockDocument &doc, RecordMode mode,
                              const SaveSettings &settings, const SaveSeams &seams)
{
    if (mode == RecordMode::Browse)
        return SaveOutcome::failed(u"The document is not in a record mode."_s);
    if (auto refusal = CheckStockDocument(doc, mode, settings))
        return SaveOutcome::refused(*refusal);
    // The questions come before any transaction is open: no lock waits on the user.
    try {
        // The stored document is replaced or deleted under the number the books hold it by.
        if (mode != RecordMode::New)
            doc.vno = storedNumber(company, doc.info().masterTable, doc.vno).value_or(doc.vno);
        if (auto refusal = refusedByTies(company, doc, mode, settings, false))
            return SaveOutcome::refused(*refusal);
        if (mode != RecordMode::Delete) {
            // Every name typed must find its master before the stock of its lines is spoken of.
            Writer(company, doc, settings).resolveNames();
            if (std::optional<SaveOutcome> ended = applyLineRules(company, doc, mode, settings, seams))
                return *ended;
        }
    } catch (const UnknownName &unknown) {
        return SaveOutcome::refused(unknown.refusal());
    } catch (const db::Error &e) {
        return SaveOutcome::failed(e.serverText());
    }
    if (mode == RecordMode::Delete && !(seams.ask && seams.ask(u"Do You Want To Delete This Record ?"_s)))
        return SaveOutcome::declined();
    const StockKindInfo &k = doc.info();
    try {
        db::Transaction tx(company, db::Transaction::Write);
        // The document is written over only while it is still the one this desk loaded.
        if (const auto stale = stamps::staleRefusal(company, storedStockDocument(k.kind, doc.vno), doc.stamp,
                                                    mode, k.stem + u' ' + doc.vno.trimmed()))
            return SaveOutcome::refused(*stale);
        // The names are looked up again under the unit of work, before anything rests on them.
        Writer writer(company, doc, settings);
        if (mode != RecordMode::Delete)
            writer.resolveNames();
        // What was read before the questions is read again under the documents' locks:
        // another desk may have saved a return or an issue meanwhile.
        if (auto refusal = refusedByTies(company, doc, mode, settings, true))
            return SaveOutcome::refused(*refusal);
        // A stock limit that stops is held against the stock stored now, other desks' saves
        // since the lines were typed included.
        if (mode != RecordMode::Delete) {
            const CheckAnswer stock
                = CheckStockAtSave(company, enteredLines(doc), lineRulesOf(doc, mode, settings));
            if (stock.action == CheckAnswer::Action::Stop)
                return SaveOutcome::refused(stock.message, SaveFocus::Grid);
        }
        QString vno = doc.vno;
        if (mode == RecordMode::New && k.isNumbered() && settings.automaticNumber) {
            const DocumentNumber taken
                = TakeDocumentNo(company, k.numbering, settings.numberingScheme, doc.date, settings.adDates);
            if (taken.number.isEmpty())
                throw db::Error(db::ErrorKind::Other, taken.message.isEmpty() ? k.stem + u" Number Cannot be Blank."_s
                                                                              : taken.message);
            vno = taken.number;
        }
        // A new number that differs from a stored one only by the blanks after it is taken; the
        // same number is refused by the master's key.
        if (mode == RecordMode::New) {
            const std::optional<QString> stored = storedNumber(company, k.masterTable, vno);
            if (stored && stored->compare(vno, Qt::CaseInsensitive) != 0)
                return SaveOutcome::refused(k.duplicateMessage(), SaveFocus::Number);
        }
        QDateTime vtime = timeOfSaving();
        if (mode != RecordMode::New) {
            if (mode == RecordMode::Edit && k.hasDate()) {
                const QDateTime stored = writer.storedTime(vno);
                if (stored.isValid())
                    vtime = stored;
            }
            writer.deleteStored(vno);
        }
        if (mode != RecordMode::Delete) {
            writer.writeMaster(vno, vtime);
            writer.writeLines(vno);
        }
        if (!k.postedSource.isEmpty())
            posting::postStockTransaction(company, k.postedSource, vno);
        // The opening's value on the closing-stock ledger; a ledger opening of the same
        // number is posted again with it, unchanged, and keeps its settlements.
        if (k.postsLedger)
            posting::postAcTransaction(company, k.postedSource, vno, false);
        stamps::restamp(company, storedStockDocument(k.kind, vno), mode);
        tx.commit();
        return SaveOutcome::savedAs(vno);
    } catch (const UnknownName &unknown) {
        return SaveOutcome::refused(unknown.refusal());
    } catch (const db::Error &e) {
        return SaveOutcome::failed(documentSaveFailure(e));
    }
}

// ---- Loading ----

std::optional<db::Rows> FindStockDocument(db::Connection &company, StockKind kind, const QString &vno)
{
    const StockKindInfo &k = stockKind(kind);
    const std::optional<QString> key = storedNumber(company, k.masterTable, vno);
    if (!key)
        return std::nullopt;
    db::Rows rows = company.select(k.numberQuery(), { *key });
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}

db::Rows BrowseStockDocuments(db::Connection &company, StockKind kind)
{
    return company.select(stockKind(kind).browseQuery(), {});
}

namespace {

QString productName(const db::Rows::Row &row, bool byShortName)
{
    return row.text(byShortName ? u"PShortName" : u"PDesc");
}

// The lines of `table` for `vno` with the names shown.
db::Rows readLines(db::Connection &company, const StockKindInfo &k, const QString &table, const QString &vno)
{
    QString names;
    QString joins;
    if (k.kind == StockKind::GT) {
        names = u"GD.GodownDesc AS OutGodownDesc, GDIN.GodownDesc AS InGodownDesc, "_s;
        joins = u" LEFT OUTER JOIN Godown GD ON PU.OutGodownCode = GD.GodownCode"
                " LEFT OUTER JOIN Godown GDIN ON PU.InGodownCode = GDIN.GodownCode"_s;
    } else if (k.lineCostCentre) {
        names = u"GD.GodownDesc, CC.CCDesc, "_s;
        joins = u" LEFT OUTER JOIN Godown GD ON PU.GodownCode = GD.GodownCode"
                " LEFT OUTER JOIN CostCenter CC ON PU.CCCode = CC.CCCode"_s;
    } else {
        names = u"GD.GodownDesc, "_s;
        joins = u" LEFT OUTER JOIN Godown GD ON PU.GodownCode = GD.GodownCode"_s;
    }
    // The table comes from the fixed kind descriptions.
    return company.select(u"SELECT PU.*, PD.PDesc, PD.PShortName, "_s + names
                              + u"AltUnit.UnitShortName AS AltUnitName, MainUnit.UnitShortName AS UnitName FROM "_s
                              + table + u" PU LEFT OUTER JOIN Product PD ON PU.PCode = PD.PCode"_s + joins
                              + u" LEFT OUTER JOIN Unit AltUnit ON PD.AltUnitCode = AltUnit.UnitCode"
                                " LEFT OUTER JOIN Unit MainUnit ON PD.UnitCode = MainUnit.UnitCode"
                                " WHERE PU.VNo = ? ORDER BY PU.SNo"_s,
                          { vno });
}

QString altQtyText(const db::Rows::Row &row, const QString &format)
{
    const Quantity q = row.quantity(u"AltQty");
    return q.isZero() ? QString() : q.format(format);
}

StockLine lineOf(const StockKindInfo &k, const db::Rows::Row &row, const ShowSettings &show)
{
    StockLine line;
    line.product = productName(row, show.productsByShortName);
    if (k.kind == StockKind::GT) {
        line.godown = row.text(u"OutGodownDesc");
        line.inGodown = row.text(u"InGodownDesc");
    } else {
        line.godown = row.text(u"GodownDesc");
    }
    if (k.lineCostCentre)
        line.costCentre = row.text(u"CCDesc");
    line.altUnit = row.text(u"AltUnitName");
    line.unit = row.text(u"UnitName");
    line.altQty = altQtyText(row, show.quantityFormat);
    line.qty = row.quantity(u"Qty").format(show.quantityFormat);
    if (k.rates) {
        line.rate = row.amount(u"LocalRate").format(show.amountFormat);
        line.amount = row.amount(u"LocalAmt").format(show.amountFormat);
    }
    line.narration = row.text(u"Narration");
    if (k.hasBatches()) {
        line.batchNo = row.text(u"BatchNo");
        line.expDate = row.text(u"ExpDate");
        line.mfgDate = row.text(u"MfgDate");
        for (int f = 0; f < 4; ++f)
            line.fields[std::size_t(f)] = row.text(u"Fld%1"_s.arg(f + 1));
    }
    return line;
}

QString classTextOf(db::Connection &company, const db::Rows::Row &row)
{
    return pick::FormatClassCode(company, { row.text(u"ClassShortName1"), row.text(u"ClassShortName2"),
                                            row.text(u"ClassShortName3"), row.text(u"ClassShortName4") });
}

} // namespace

stamps::StoredRecord storedStockDocument(StockKind kind, const QString &vno)
{
    return { stockKind(kind).masterTable, u"VNo"_s, vno };
}

StockDocument LoadStockDocument(db::Connection &company, StockKind kind, const db::Rows::Row &browsed,
                                const ShowSettings &show)
{
    const StockKindInfo &k = stockKind(kind);
    StockDocument doc;
    doc.kind = kind;
    // The stamp is read before the rows, and the header again after it (the browse set's
    // row may be older): a save made meanwhile leaves rows newer than the stamp, which
    // refuses this desk's save, never the reverse.
    doc.stamp = stamps::readStamp(company, storedStockDocument(kind, browsed.text(u"VNo")));
    const db::Rows again = company.select(k.numberQuery(), { browsed.text(u"VNo") });
    const db::Rows::Row header = again.isEmpty() ? browsed : again.first();
    doc.vno = header.text(u"VNo");
    if (k.hasDate()) {
        doc.date = header.date(u"VDate");
        doc.miti = header.text(u"VMiti");
    }
    doc.classText = classTextOf(company, header);
    doc.remarks = header.text(u"Remarks");
    if (kind == StockKind::BOM) {
        doc.bomDesc = header.text(u"BomDesc");
        doc.product = productName(header, show.productsByShortName);
        doc.productOtherName = productName(header, !show.productsByShortName);
        doc.altQty = header.quantity(u"AltQty").format(show.quantityFormat);
        doc.qty = header.quantity(u"Qty").format(show.quantityFormat);
        doc.factor = header.amount(u"Factor").toPlainString();
    } else {
        if (k.reference) {
            doc.refNo = header.text(u"RefNo");
            doc.refDate = header.date(u"RefDate");
            doc.refMiti = header.text(u"RefMiti");
        }
        if (k.returnReference) {
            doc.refNo = header.text(u"RefInvNo");
            doc.refDate = header.date(u"RefInvDate");
            doc.refMiti = header.text(u"RefInvMiti");
        }
        if (k.headerCostCentre)
            doc.costCentre = header.text(u"CCDesc");
        if (k.billOfMaterial) {
            doc.memoNo = header.text(u"MemoNo");
            doc.memoDesc = header.text(u"BomDesc");
            doc.factor = header.amount(u"Factor").toPlainString();
        }
        if (kind == StockKind::SA)
            doc.adjustIn = header.text(u"AdjType") == u"I"_s;
    }
    for (const db::Rows::Row &row : readLines(company, k, k.detailsTable, doc.vno))
        doc.lines << lineOf(k, row, show);
    return doc;
}

// ---- Fills ----

QList<StockLine> FillIssueFromBillOfMaterial(db::Connection &company, const QString &memoNo,
                                             const QString &factorText, const ShowSettings &show)
{
    QList<StockLine> lines;
    if (memoNo.trimmed().isEmpty())
        return lines;
    const StockKindInfo &bom = stockKind(StockKind::BOM);
    const Quantity factor = quantityValue(factorText);
    for (const db::Rows::Row &row : readLines(company, bom, bom.detailsTable, memoNo)) {
        StockLine line = lineOf(bom, row, show);
        const Quantity alt = row.quantity(u"AltQty");
        line.altQty = alt.isZero() ? QString() : (alt * factor).format(show.quantityFormat);
        line.qty = (row.quantity(u"Qty") * factor).format(show.quantityFormat);
        line.fromOtherDocument = true;
        lines << line;
    }
    return lines;
}

namespace {

// The documents of the kind a return is made from, dated on or before the return's day
// (stored dates are whole days), by number.
QString returnSourcesFrom(const StockKindInfo &source)
{
    return u" FROM "_s + source.masterTable
        + u" Mast LEFT OUTER JOIN CostCenter CC ON Mast.CCCode = CC.CCCode WHERE Mast.VDate < ? ORDER BY Mast.VNo"_s;
}

} // namespace

db::Rows ReturnSources(db::Connection &company, StockKind returnKind, const QDate &returnDate)
{
    const StockKindInfo &k = stockKind(returnKind);
    if (!k.returnsFrom)
        return {};
    return company.select(u"SELECT Mast.VNo, Mast.VDate, Mast.VMiti, CC.CCDesc"_s
                              + returnSourcesFrom(stockKind(*k.returnsFrom)),
                          { returnDate.addDays(1) });
}

pick::Query ReturnSourcesQuery(StockKind returnKind, const QDate &returnDate, bool adDates)
{
    const StockKindInfo &k = stockKind(returnKind);
    pick::Query query;
    if (!k.returnsFrom)
        return query;
    query.sql = (adDates ? u"SELECT Mast.VNo, Mast.VDate, CC.CCDesc"_s : u"SELECT Mast.VNo, Mast.VMiti, CC.CCDesc"_s)
        + returnSourcesFrom(stockKind(*k.returnsFrom));
    query.params = { returnDate.addDays(1) };
    return query;
}

ReturnFill FillReturn(db::Connection &company, StockKind returnKind, QStringList numbers, const ShowSettings &show,
                      const QString &returnNumber)
{
    ReturnFill fill;
    const StockKindInfo &k = stockKind(returnKind);
    if (!k.returnsFrom)
        return fill;
    const StockKindInfo &source = stockKind(*k.returnsFrom);
    // In the order of the list the numbers were picked from: by number.
    numbers.removeAll(QString());
    std::stable_sort(numbers.begin(), numbers.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    fill.refList = numbers.join(u","_s);
    // What earlier returns gave back is not proposed again; the return's own stored lines
    // (when it is being changed: the number it was loaded as) are left out of them.
    QMap<QString, ProductQuantities> out
        = StillOut(company, returnedKind(source), numbers, k.code, returnNumber.trimmed());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i == 0) {
            if (const auto header = FindStockDocument(company, source.kind, numbers.at(i))) {
                const db::Rows::Row row = header->first();
                fill.headerFound = true;
                fill.costCentre = row.text(u"CCDesc");
                fill.classText = classTextOf(company, row);
                fill.refDate = row.date(u"VDate");
                fill.refMiti = row.text(u"VMiti");
                fill.remarks = row.text(u"Remarks");
            }
        }
        ProductQuantities &left = out[numbers.at(i)];
        for (const db::Rows::Row &row : readLines(company, source, source.detailsTable, numbers.at(i))) {
            StockLine line = lineOf(source, row, show);
            const Quantity qty = row.quantity(u"Qty");
            const std::optional<Quantity> given = TakeStillOut(left[row.text(u"PCode").trimmed()], qty);
            if (!given)
                continue;
            if (*given != qty) {
                // Part of the line is still out: its quantities and amount shrink with it.
                const Quantity alt = row.quantity(u"AltQty");
                line.altQty = alt.isZero() ? QString() : (alt * *given / qty).format(show.quantityFormat);
                line.qty = given->format(show.quantityFormat);
                line.amount = lineAmountText(line.qty, line.rate, show.amountFormat);
            }
            line.fromOtherDocument = true;
            fill.lines << line;
        }
    }
    return fill;
}

} // namespace vantrel::inventory
