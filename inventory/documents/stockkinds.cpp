/*
 * Holds the one table that describes each kind of stock and production document, with the lookups
 * and query texts read from it. stockKinds() builds it on first use: a kind starts from its row of
 * the document catalogue, build() then sets by hand what that row does not give, such as the grid
 * columns and the batch direction, and a last pass ties the returns to their source kinds. Nothing
 * changes the table afterwards, so references and pointers to its entries hold until the program
 * ends. The product stands at index 1 of every column list, and the entry form counts on that
 * place.
 */
#include "inventory/documents/stockkinds.h"

#include "core/catalogue/kinds.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace vantrel::inventory {

namespace {

using F = LineField;
using S = GridColumn::Switch;

GridColumn col(F field, const QString &heading, int twips, S shownBy, bool right, const QString &editor = {},
               bool shownOnly = false)
{
    return GridColumn { field, heading, twips, shownBy, right, editor, shownOnly };
}

// The columns up to the quantity that every kind shares after its godown and cost centre.
QList<GridColumn> units()
{
    return {
        col(F::AltUnit, u"Unit"_s, 600, S::WhenAltUnit, false, u"TxtGrdAltUnit"_s, true),
        col(F::AltQty, u"Alt Qty"_s, 900, S::WhenAltUnit, true, u"TxtGrdAltQty"_s),
        col(F::Unit, u"Unit"_s, 600, S::Always, false, u"TxtGrdUnit"_s, true),
        col(F::Qty, u"Qty"_s, 900, S::Always, true, u"TxtGrdQty"_s),
    };
}

// Rate and amount come as a pair: the form works an amount out from the rate editor whenever the
// amount editor exists, so a kind given only the amount column would have no rate editor to read.
QList<GridColumn> rates()
{
    return {
        col(F::Rate, u"Rate"_s, 900, S::Always, true, u"TxtGrdRate"_s),
        col(F::Amount, u"Basic Amt"_s, 1100, S::Always, true, u"TxtGrdAmt"_s),
    };
}

// Buffer columns with no row editor: the form fills them from the batch chosen for the line and
// reads them back when it saves. `udf` is the stem of four headings, so "UDF" gives UDF1 to UDF4
// over Fld1 to Fld4.
QList<GridColumn> batches(const QString &mfgHeading, const QString &udf)
{
    QList<GridColumn> c {
        col(F::BatchNo, u"Batch No"_s, -1, S::Always, false),
        col(F::ExpDate, u"Expiry Date"_s, -1, S::Always, false),
        col(F::MfgDate, mfgHeading, -1, S::Always, false),
    };
    const F fields[] = { F::Fld1, F::Fld2, F::Fld3, F::Fld4 };
    for (int i = 0; i < 4; ++i)
        c << col(fields[i], udf + QString::number(i + 1), -1, S::Always, false);
    return c;
}

GridColumn rowNumber()
{
    return col(F::RowNumber, u"S.No"_s, 550, S::Always, true);
}

GridColumn particulars(int twips)
{
    return col(F::Product, u"Particulars"_s, twips, S::Always, false, u"TxtGrdDescription"_s);
}

QList<GridColumn> stockColumns(bool opening)
{
    QList<GridColumn> c { rowNumber(), particulars(6825),
                          col(F::Godown, u"Godown"_s, 800, S::WhenGodown, false, u"TxtGrdGdn"_s) };
    c << units() << rates() << col(F::Narration, u"Narration"_s, 0, S::Always, true);
    c << batches(opening ? u"Mfg No"_s : u"Mfg Date"_s, u"UDF"_s);
    return c;
}

QList<GridColumn> transferColumns()
{
    // The godown columns show a godown's name whole (a 1000-twip column cut "Main Store"),
    // the product giving up what they take.
    QList<GridColumn> c { rowNumber(), particulars(3625),
                          col(F::Godown, u"Gdn From"_s, 1600, S::Always, false, u"TxtGrdGdn"_s),
                          col(F::InGodown, u"Gdn To"_s, 1600, S::Always, false, u"TxtGrdGdnIn"_s) };
    c << units() << rates() << col(F::Narration, u"Narration"_s, 0, S::Always, true);
    return c;
}

QList<GridColumn> billColumns()
{
    QList<GridColumn> c { rowNumber(), particulars(6825),
                          col(F::Godown, u"Godown"_s, 1000, S::Always, false, u"TxtGrdGdn"_s),
                          col(F::CostCentre, u"Cost Cnt"_s, 1000, S::Always, false, u"TxtGrdCostcenter"_s) };
    c << units() << col(F::Narration, u"Narration"_s, 0, S::Always, false);
    return c;
}

QList<GridColumn> productionColumns(const QString &udf)
{
    QList<GridColumn> c { rowNumber(), particulars(4825),
                          col(F::Godown, u"Godown"_s, 1000, S::Always, false, u"TxtGrdGdn"_s),
                          col(F::CostCentre, u"Cost Cent"_s, 1000, S::Always, false, u"TxtGrdCC"_s) };
    c << units() << rates() << col(F::Narration, u"Narration"_s, 0, S::Always, true);
    c << batches(u"Mfg Date"_s, udf);
    return c;
}

QList<StockKindInfo> build()
{
    QList<StockKindInfo> kinds;
    // The form, the caption, the tables, the numbering, the postings and what the header keeps
    // besides the lines are the kind's row of the catalogue.
    const auto add = [&kinds](StockKind kind, const QString &code) -> StockKindInfo & {
        // The result is used without a test, so each code passed to add must have a row in the
        // document catalogue.
        const DocumentKind &row = *findDocumentKind(code);
        const QString stem = row.listName();
        StockKindInfo k;
        k.kind = kind;
        k.code = code;
        k.form = row.form;
        k.browseCaption = stem + u" Entry"_s;
        k.stem = stem;
        k.masterTable = row.table;
        k.detailsTable = row.lines;
        // Left empty otherwise, which is how isNumbered() tells that the user types the number.
        if (row.numbered)
            k.numbering = code;
        if (row.stock != StockMovement::None)
            k.postedSource = row.postingSource();
        k.postsLedger = row.opensClosingStock;
        // Header and lines take the same answer here; a kind where the two differ is corrected
        // after add returns.
        k.headerCostCentre = k.lineCostCentre = row.costCentre;
        k.reference = row.reference;
        k.returnReference = !row.returnOf.isEmpty();
        k.billOfMaterial = row.byBillOfMaterial;
        k.numberLabel = u"Voucher No"_s;
        k.dateLabel = u"Voucher Date"_s;
        kinds << k;
        // The reference points into the list, and appending the next kind may move the list's
        // storage. Each kind must therefore be finished before add is called again, and none of
        // these references may be used after that.
        return kinds.last();
    };

    StockKindInfo &sa = add(StockKind::SA, u"SA"_s);
    sa.batch = BatchDirection::ByAdjustType;
    sa.columns = stockColumns(false);

    StockKindInfo &gt = add(StockKind::GT, u"GT"_s);
    gt.columns = transferColumns();

    StockKindInfo &ob = add(StockKind::OB, u"OB"_s);
    ob.numberLabel = u"Opening Bal No"_s;
    ob.dateLabel = u"Opening Balance Date"_s;
    ob.batch = BatchDirection::In;
    ob.columns = stockColumns(true);

    StockKindInfo &bom = add(StockKind::BOM, u"BOM"_s);
    bom.numberLabel = u"Memo No"_s;
    bom.dateLabel.clear();
    // A recipe's lines name their cost centre, though its header has none.
    bom.lineCostCentre = true;
    bom.rates = false;
    bom.lineProductType = u"R"_s;
    bom.columns = billColumns();

    StockKindInfo &mi = add(StockKind::MI, u"MI"_s);
    mi.batch = BatchDirection::Out;
    mi.lineProductType = u"R"_s;
    mi.columns = productionColumns(u"UDF"_s);

    StockKindInfo &mr = add(StockKind::MR, u"MR"_s);
    mr.batch = BatchDirection::In;
    mr.lineProductType = u"R"_s;
    mr.columns = productionColumns(u"UDF"_s);

    StockKindInfo &fi = add(StockKind::FI, u"FI"_s);
    fi.batch = BatchDirection::In;
    fi.shownReference = true;
    fi.lineProductType = u"F"_s;
    fi.columns = productionColumns(u"UDF"_s);

    StockKindInfo &fr = add(StockKind::FR, u"FR"_s);
    fr.batch = BatchDirection::Out;
    fr.lineProductType = u"F"_s;
    fr.columns = productionColumns(u"Udf"_s);

    // A return is filled from the documents of the kind its row names.
    for (StockKindInfo &k : kinds) {
        // The link is found by comparing codes over the finished list, so it does not depend on
        // the order of the kinds above. A kind whose row names no source keeps returnsFrom empty.
        const QLatin1String returnOf = findDocumentKind(k.code)->returnOf;
        for (const StockKindInfo &from : std::as_const(kinds)) {
            if (!returnOf.isEmpty() && from.code == returnOf)
                k.returnsFrom = from.kind;
        }
    }
    return kinds;
}

} // namespace

int StockKindInfo::column(LineField field) const
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).field == field)
            return int(i);
    }
    // No column for the field is an ordinary answer, since the kinds have different grids: callers
    // test for -1 before they touch a cell.
    return -1;
}

QString StockKindInfo::blankNumberMessage() const
{
    return stem + u" Number Cannot be Blank."_s;
}

QString StockKindInfo::notFoundMessage() const
{
    return stem + u" Number Not Exists."_s;
}

QString StockKindInfo::duplicateMessage() const
{
    // The four production kinds say it without "Number".
    if (headerCostCentre)
        return stem + u" Cannot be Duplicate."_s;
    return stem + u" Number Cannot be Duplicate."_s;
}

QString StockKindInfo::detailsBlankMessage() const
{
    return stem + u" Details Cannot Left Blank."_s;
}

QString StockKindInfo::listEmptyMessage() const
{
    return stem + u" Not Exists."_s;
}

QString StockKindInfo::listTitle() const
{
    return stem + u" List"_s;
}

namespace {
// Declared ahead because the two members below call it and its body comes after them.
QString masterQuery(const StockKindInfo &k);
}

QString StockKindInfo::browseQuery() const
{
    return masterQuery(*this) + u" ORDER BY PU.VNo"_s;
}

QString StockKindInfo::numberQuery() const
{
    // The condition can simply be appended because masterQuery ends with its joins and adds no
    // WHERE of its own.
    return masterQuery(*this) + u" WHERE PU.VNo = ?"_s;
}

namespace {

// Puts the text together from two strings that grow side by side, the extra columns and the joins
// that supply them. For MI, `extra` becomes "BOM.BomDesc, CostCenter.CCDesc, " and `joins` gets
// the two matching tables. Each piece of `extra` ends with a comma because the class columns
// always follow it. The joins are outer ones, so a master whose product, bill, cost centre or
// class is missing is still listed.
QString masterQuery(const StockKindInfo &k)
{
    const StockKind kind = k.kind;
    const QString &masterTable = k.masterTable;
    QString extra;
    QString joins;
    // The names of what the header refers to: a recipe's product, an issue's bill of
    // material, the cost centre.
    if (kind == StockKind::BOM) {
        extra = u"Product.PDesc, Product.PShortName, "_s;
        joins = u" LEFT OUTER JOIN Product ON PU.PCode = Product.PCode"_s;
    }
    if (k.billOfMaterial) {
        extra += u"BOM.BomDesc, "_s;
        joins += u" LEFT OUTER JOIN BillOfMaterial BOM ON PU.MemoNo = BOM.VNo"_s;
    }
    if (k.headerCostCentre) {
        extra += u"CostCenter.CCDesc, "_s;
        joins += u" LEFT OUTER JOIN CostCenter ON PU.CCCode = CostCenter.CCCode"_s;
    }
    QString sql = u"SELECT PU.*, "_s + extra;
    for (int i = 1; i <= 4; ++i) {
        // One arg() call fills both places of %1, so the second pass gives Cls2.ClassShortName
        // under the name ClassShortName2. The comma is left off after the fourth, where FROM
        // follows.
        sql += u"COALESCE(Cls%1.ClassShortName, '') AS ClassShortName%1"_s.arg(i);
        sql += i < 4 ? u", "_s : u" "_s;
    }
    // The master's name comes from this fixed table, never from the user.
    sql += u"FROM "_s + masterTable + u" PU"_s;
    for (int i = 1; i <= 4; ++i)
        sql += u" LEFT OUTER JOIN Class Cls%1 ON PU.ClassCode%1 = Cls%1.ClassCode"_s.arg(i);
    return sql + joins;
}

} // namespace

const QList<StockKindInfo> &stockKinds()
{
    static const QList<StockKindInfo> kinds = build();
    return kinds;
}

const StockKindInfo &stockKind(StockKind kind)
{
    for (const StockKindInfo &k : stockKinds()) {
        if (k.kind == kind)
            return k;
    }
    // Reached only for a kind that build() does not add, and the behaviour is then undefined: a
    // new StockKind value needs its own add there.
    Q_UNREACHABLE();
}

const StockKindInfo *stockKindOfForm(const QString &form)
{
    for (const StockKindInfo &k : stockKinds()) {
        // The pointer handed out is into the static list, so the caller may keep it and must not
        // delete it.
        if (k.form == form)
            return &k;
    }
    return nullptr;
}

} // namespace vantrel::inventory
