/*
 * Finds the batches of a product that still have stock and fills a document line with the one
 * chosen. SelectProductBatch leads the flow: it checks that the product keeps batches, builds one
 * query, then hands that query either to the pick list or to the batch dialog. Batch number,
 * expiry date, manufacturing date and four product-defined fields travel by position from the
 * query's columns through the list to pickedBatch, so their order must stay the same in all three.
 * The remaining functions turn typed or stored batch data into the text the books and the user
 * see.
 */
#include "core/pick/batches.h"

#include "core/catalogue/masternames.h"

using namespace Qt::StringLiterals;

namespace vantrel::pick {

// Null text becomes empty text, so the variant holds a string that is not null; other text passes
// unchanged.
QVariant storedBatchField(const QString &text)
{
    return QVariant(text.isNull() ? QString(u""_s) : text);
}

// COALESCE goes inside the comparison, so a NULL column and an empty one give the same key and do
// not split a batch in two.
QString batchKey(const QString &column)
{
    return masters::comparedExpression(QString(u"COALESCE("_s + column + u", '')"_s));
}

// Gives eight expressions: batch number, both dates and Fld1 to Fld5. Two rows belong to one batch
// only when all eight agree.
QStringList batchKeyColumns(const QString &table)
{
    QStringList columns;
    for (const QString &column : { u"BatchNo"_s, u"ExpDate"_s, u"MfgDate"_s })
        columns << batchKey(table + u'.' + column);
    for (int i = 1; i <= 5; ++i)
        columns << batchKey(table + u".Fld%1"_s.arg(i));
    return columns;
}

namespace {

// The text holds one placeholder, so a caller that adds conditions after it must bind the product
// name first.
QString productCondition(bool byShortName)
{
    return byShortName ? u"Product.PShortName = ?"_s : u"Product.PDesc = ?"_s;
}

} // namespace

// Gives the batch number as the earliest matching stock row spells it, by date, then source, then
// voucher number. A number with no match comes back as masters::typedName leaves it, so a new
// batch can still be entered; a blank one skips the query.
QString storedBatchNumber(db::Connection &company, const QString &productName, const QString &typed,
                          bool byShortName)
{
    const QString number = masters::typedName(typed);
    if (number.trimmed().isEmpty())
        return number;
    const db::Rows rows = company.select(
        u"SELECT t.BatchNo FROM StockTransaction t JOIN Product ON Product.PCode = t.PCode WHERE "_s
            + productCondition(byShortName)
            + u" AND t.BatchNo = ? ORDER BY t.VDate, t.Source, t.VNo LIMIT 1"_s,
        { masters::typedName(productName), number });
    return rows.isEmpty() ? number : rows.first().text(0);
}

BatchFields batchFields(db::Connection &company, const QString &productName, bool byShortName)
{
    const db::Rows rows
        = company.select(u"SELECT PExpDate, PMfgDate, PCol1, PCol2, PCol3, PCol4 FROM Product WHERE "_s
                             + productCondition(byShortName),
                         { masters::typedName(productName) });
    BatchFields fields;
    if (rows.isEmpty())
        return fields;
    const auto row = rows.first();
    fields.found = true;
    fields.expDate = row.text(0) == u"1"_s;
    fields.mfgDate = row.text(1) == u"1"_s;
    // The captions PCol1 to PCol4 follow the two date flags, in result columns 2 to 5.
    for (int i = 0; i < 4; ++i)
        fields.captions[std::size_t(i)] = row.text(2 + i).trimmed();
    return fields;
}

Query batchQuery(const QString &productName, bool byShortName)
{
    // The balance is judged to the sixth decimal so that sums kept in binary do not leave
    // a spent batch with a trace of stock.
    const QString batch = u"COALESCE(StockTransaction.BatchNo, '-')"_s;
    // A row per batch as the books tell batches apart; the list shows one of the spellings
    // the batch's rows hold.
    const QStringList keys = batchKeyColumns(u"StockTransaction"_s);
    // Each field is aggregated because the grouping is on the compared keys, not on the raw
    // columns; MIN picks one stored spelling for each column separately.
    QString shown;
    for (const QString &column : { u"ExpDate"_s, u"MfgDate"_s, u"Fld1"_s, u"Fld2"_s, u"Fld3"_s, u"Fld4"_s })
        shown += u"MIN(COALESCE(StockTransaction."_s + column + u", '')) AS "_s + column + u", "_s;
    const QString keyed = keys.join(u", "_s);
    // Received 0.1 three times and issued 0.3 can leave a tiny remainder in binary, which rounds
    // to 0 and drops the batch. A product without stock rows gets NULL sums from the outer join,
    // which fail the HAVING test, so the result is empty. Grouping by PCode keeps the batches of
    // two products apart should both match the name.
    return { u"SELECT MIN("_s + batch + u") AS BatchNo, "_s + shown
                 + u"SUM(StockTransaction.InQty) AS RecQty, SUM(StockTransaction.OutQty) AS OutQty, "
                   u"SUM(StockTransaction.InQty) - SUM(StockTransaction.OutQty) AS BalQty FROM Product "
                   u"LEFT OUTER JOIN StockTransaction ON Product.PCode = StockTransaction.PCode WHERE "_s
                 + productCondition(byShortName) + u" GROUP BY "_s + keyed
                 + u", Product.PCode HAVING ROUND(SUM(StockTransaction.InQty) - SUM(StockTransaction.OutQty), "
                   u"6) > 0 ORDER BY "_s
                 + keyed + u", MIN("_s + batch + u")"_s,
             { masters::typedName(productName) } };
}

PickList batchPickList(db::Connection &company, const QString &mode, const QString &productName,
                       const Query &query, const ShownNames &names, const FigureFormats &formats, int searchKey)
{
    const BatchFields fields = batchFields(company, productName, names.productsByShortName);
    // The decimals are what follows the first two characters of the quantity format: "0.000" has
    // five characters and gives 3. A shorter format gives 0, never a negative count.
    const int decimals = std::max(0, int(formats.quantity.size()) - 2);
    PickList list = readPickList(company, query, mode, [&](qsizetype) {
        // The ten columns stand in the order batchQuery selects them. An unused one gets an empty
        // heading and so width 0, but is not left out, since that would shift the positions
        // pickedBatch reads.
        QList<Column> columns { { u"Batch No"_s, 0 },
                                { fields.expDate ? u"Expiry Date"_s : QString(), 0 },
                                { fields.mfgDate ? u"Mfg Date"_s : QString(), 0 } };
        for (const QString &caption : fields.captions)
            columns.append({ caption, 0 });
        for (const char *heading : { "Rec Qty", "Out Qty", "Bal Qty" })
            columns.append({ QLatin1String(heading), 0, Align::Left, Shown::AsFixed, decimals });
        // A column the product does not use is hidden.
        for (Column &c : columns)
            c.width = c.heading.trimmed().isEmpty() ? 0 : 1500;
        return columns;
    });
    list.caption = u"Batch Information"_s;
    list.emptyMessage = u"Batch Not Exists."_s;
    list.searchKey = searchKey;
    return list;
}

Picked ShowBatchList(PickerUi &ui, db::Connection &company, const QString &mode, const QString &productName,
                     const Query &query, const ShownNames &names, const FigureFormats &formats, int searchKey)
{
    return runPickList(ui, batchPickList(company, mode, productName, query, names, formats, searchKey));
}

// Positions 0 to 6 are the batch number, the expiry and manufacturing dates and Fld1 to Fld4; the
// three quantities after them are not taken into the line.
LineBatch pickedBatch(const Picked &picked)
{
    return { picked.field(0), picked.field(1), picked.field(2), picked.field(3),
             picked.field(4), picked.field(5), picked.field(6) };
}

BatchDialog::~BatchDialog() = default;

// A blank name is answered without a query, and an unknown product gives false just as one whose
// Batch flag is not '1'.
bool isBatchProduct(db::Connection &company, const QString &productName, bool byShortName)
{
    return !productName.trimmed().isEmpty()
        && !company
                .select(u"SELECT PCode FROM Product WHERE "_s + productCondition(byShortName)
                            + u" AND Batch = '1'"_s,
                        { masters::typedName(productName) })
                .isEmpty();
}

void SelectProductBatch(PickerUi &ui, BatchDialog &dialog, db::Connection &company,
                        const QString &productName, const QString &direction, LineBatch &line,
                        const ShownNames &names, const FigureFormats &formats)
{
    if (productName.isEmpty())
        return;
    const bool byShortName = names.productsByShortName;
    if (!isBatchProduct(company, productName, byShortName))
        return;
    const Query query = batchQuery(productName, byShortName);
    // The plain list serves only a line without a batch whose direction is not "I". Direction "I",
    // or a line that already has a batch, goes to the dialog, which receives the current line and
    // returns its replacement.
    if (direction != u"I"_s && line.BatchNo.isEmpty()) {
        const Picked picked = ShowBatchList(ui, company, Single, productName, query, names, formats);
        // Leaving the list without a choice keeps the line as it was; a choice replaces the whole
        // line.
        if (!picked.rows.isEmpty())
            line = pickedBatch(picked);
        return;
    }
    line = dialog.run({ productName, direction, query, line });
}

// Builds one line of text, for example "Batch No : B7 Colour : Red, Size : L". It is empty when
// the product keeps no batches or the row has no batch number.
QString GetBatchInfoText(const db::Rows::Row &row)
{
    if (row.text(u"Batch") != u"1"_s || row.text(u"BatchNo").isEmpty())
        return {};
    const QString head = u"Batch No : "_s + row.text(u"BatchNo");
    QString tail;
    // The comma goes before every part but the first, so skipped parts leave no stray separators.
    const auto add = [&tail](const QString &part) {
        if (!tail.isEmpty())
            tail += u", "_s;
        tail += part;
    };
    if (row.text(u"PExpDate") == u"1"_s)
        add(u"Exp Date : "_s + row.text(u"ExpDate"));
    if (row.text(u"PMfgDate") == u"1"_s)
        add(u"Mfg Date : "_s + row.text(u"MfgDate"));
    // The caption decides whether a field appears: one with a caption is written even when its
    // value is empty, and a value without a caption is left out.
    for (int i = 1; i <= 5; ++i) {
        const QString caption = row.text(u"PCol%1"_s.arg(i));
        if (!caption.isEmpty())
            add(caption + u" : "_s + row.text(u"Fld%1"_s.arg(i)));
    }
    // Trimming removes the joining blank when no part was added after the batch number.
    return QString(head + u' ' + tail).trimmed();
}

} // namespace vantrel::pick
