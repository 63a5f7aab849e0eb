// The product masters' statements: the product's encodings, its term rates written in the
// product's own transaction, and the group's sales bill term.
#include "core/schema/productterm.h"
#include "masters/catalogue.h"
#include "masters/masterrecords.h"
#include "masters/products.h"
#include "platform/db/error.h"
#include "tests/masters/productstest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using namespace vantrel::masters;
using namespace vantrel::test;

namespace {

// Works on the statements with no form open. entry() builds what a form would hand to saveRecord,
// and shown() reads back what a form would display. Both walk product.fields, because a value in
// Entry::fields is tied to its box only by position. The tests can therefore name boxes by
// objectName and need not know the catalogue's order.
class ProductRecords : public ProductTest
{
protected:
    // findMaster gives a pointer that is dereferenced at once, so these three form names have to
    // be in the catalogue before any test of the fixture runs.
    const Master &product = *findMaster(u"FrmProduct");
    const Master &group = *findMaster(u"FrmProductGroup");
    const Master &subGroup = *findMaster(u"FrmProductSubGroup");

    // The boxes of a product by objectName; a box not given is as a cleared form has it.
    Entry entry(const QString &description, const QString &shortName, const QHash<QString, QString> &boxes = {},
                const GridRows &grid = {}) const
    {
        // The fields start empty and are filled by the loop in catalogue order, one value for each
        // field, so none may be skipped even when its box was not given.
        Entry e { description, shortName, {}, grid };
        for (const Field &field : product.fields) {
            const QString control(field.control);
            QString value;
            // A choice box stands on its first choice and is passed as the stored letter, not the
            // word on screen. A check box not given is "0", and every other kind stays empty.
            if (field.kind == FieldKind::Choice)
                value = field.choices.first().stored;
            else if (field.kind == FieldKind::Check)
                value = QStringLiteral("0");
            // The default counts only where `boxes` has no such key: with ChkBatch given as "1",
            // ChkMfgDate still gets "0". A key that matches no field's control is never looked up,
            // so a misspelt objectName changes nothing and raises no error.
            e.fields << boxes.value(control, value);
        }
        return e;
    }

    // The boxes of the product of description `description` as the form shows them.
    QHash<QString, QString> shown(const QString &description) const
    {
        // EXPECT and not ASSERT, since an ASSERT can only return from a void function. The test
        // for an empty result below is what keeps first() from being called without a row.
        const db::Rows rows = findRecords(*company, product, description);
        EXPECT_EQ(rows.size(), 1);
        QHash<QString, QString> boxes;
        if (rows.isEmpty())
            return boxes;
        // The session's formats decide how figures come back as text, which is why the tests
        // compare with "12.35" and "1.000/12.000" and not with the text that was typed.
        const Shown s = shownRecord(product, rows.first(), figureFormats(session()));
        for (qsizetype i = 0; i < product.fields.size(); ++i) {
            const Field &field = product.fields.at(i);
            QString value = s.entry.fields.value(i);
            // For a choice the record holds the letter, and choiceIndex turns it into a position
            // in the list. Callers get the word, such as "Service" for S, so a map from shown()
            // cannot be passed back to entry(), which wants letters.
            if (field.kind == FieldKind::Choice)
                value = field.choices.at(choiceIndex(field, value)).shown;
            boxes.insert(QString(field.control), value);
        }
        return boxes;
    }
};

// Goes through one product in four steps: save it, read the raw columns, read it as the boxes show
// it, then change the stored values behind the form's back. The later steps use the row of the
// first, so their order matters.
TEST_P(ProductRecords, EncodingsRoundTrip)
{
    // Choices are given as stored letters, switches as "1", and group, unit and ledger boxes as
    // the text a user sees. Boxes left out, such as TxtMRP and ChkMfgDate, are there to test the
    // defaults.
    const QHash<QString, QString> typed {
        { QStringLiteral("CboCatagory"), QStringLiteral("S") },
        { QStringLiteral("CmbType"), QStringLiteral("R") },
        { QStringLiteral("CboValuationMethod"), QStringLiteral("W") },
        { QStringLiteral("ChkBatch"), QStringLiteral("1") },
        { QStringLiteral("txtGroup"), QStringLiteral("Soaps") },
        { QStringLiteral("TxtSubGrp"), QStringLiteral("Bath") },
        { QStringLiteral("TxtUnit"), QStringLiteral("PCS") },
        { QStringLiteral("txtAltUnit"), QStringLiteral("BOX") },
        { QStringLiteral("TxtAltQty"), QStringLiteral("1") },
        { QStringLiteral("TxtQty"), QStringLiteral("12") },
        { QStringLiteral("TxtPurRate"), QStringLiteral("10.5") },
        { QStringLiteral("TxtSalesRate"), QStringLiteral("12.345") },
        { QStringLiteral("TxtMaxStock"), QStringLiteral("100") },
        { QStringLiteral("ChkValueAddTax"), QStringLiteral("1") },
        { QStringLiteral("TxtSalesAccount"), QStringLiteral("Sales Account") },
        { QStringLiteral("ChkExpDate"), QStringLiteral("1") },
        { QStringLiteral("TxtCol1"), QStringLiteral("Colour") },
    };
    // A new record has nothing loaded, hence the empty braces. ASSERT stops the test here, as all
    // that follows reads this product.
    ASSERT_TRUE(saveRecord(*company, product, Mode::New, {}, entry(QStringLiteral("Lux Soap"), QStringLiteral("LUX"), typed), figureFormats(session()))
                    .saved());
    const db::Rows rows = company->select(QStringLiteral("SELECT * FROM Product WHERE PCode = 'LUX'"));
    ASSERT_EQ(rows.size(), 1);
    const db::Rows::Row row = rows.first();
    EXPECT_EQ(row.text(u"PShortName"), QStringLiteral("LUX"));
    // Reads column by column as S, R, W, then Batch 1, Vat 1, PExpDate 1 and PMfgDate 0. The last
    // is 0 because ChkMfgDate was not given.
    EXPECT_EQ(row.text(u"Catagory") + row.text(u"ProType") + row.text(u"ValuationMethod") + row.text(u"Batch")
                  + row.text(u"Vat") + row.text(u"PExpDate") + row.text(u"PMfgDate"),
              QStringLiteral("SRW1110"));
    // The box held "Soaps" and the column holds SOAPS: the save looks up the description and
    // stores the code.
    EXPECT_EQ(row.text(u"GrpCode"), QStringLiteral("SOAPS"));
    EXPECT_EQ(row.text(u"SGrpCode"), QStringLiteral("BATH"));
    EXPECT_EQ(row.text(u"UnitCode") + u'/' + row.text(u"AltUnitCode"), QStringLiteral("PCS/BOX"));
    EXPECT_EQ(row.quantity(u"AltQty"), Quantity::fromInt(1));
    EXPECT_EQ(row.quantity(u"Qty"), Quantity::fromInt(12));
    // TxtPurRate is stored in BuyRate. The two names differ, so this line also pins which column
    // the box belongs to.
    EXPECT_EQ(row.amount(u"BuyRate"), Amount::fromDouble(10.5));
    EXPECT_EQ(row.amount(u"SalesRate"), Amount::fromDouble(12.35)) << "rounded to the amount format";
    EXPECT_TRUE(row.amount(u"MRP").isZero()) << "an empty number box is 0";
    EXPECT_EQ(row.text(u"SalesGLCode"), QStringLiteral("SALES"));
    // Empty reference boxes are Null.
    for (const char16_t *column : { u"PurGLCode", u"PurRetGLCode", u"SalesRetGLCode" })
        EXPECT_TRUE(row.isNull(QString::fromUtf16(column))) << QString::fromUtf16(column).toStdString();
    EXPECT_EQ(row.text(u"PCol1"), QStringLiteral("Colour"));

    // Asked for in lower case although "Lux Soap" was saved, so the search by description has to
    // ignore case.
    QHash<QString, QString> boxes = shown(QStringLiteral("lux soap"));
    EXPECT_EQ(boxes.value(QStringLiteral("CboCatagory")), QStringLiteral("Service"));
    EXPECT_EQ(boxes.value(QStringLiteral("CmbType")), QStringLiteral("Raw Material"));
    EXPECT_EQ(boxes.value(QStringLiteral("CboValuationMethod")), QStringLiteral("Weighted"));
    EXPECT_EQ(boxes.value(QStringLiteral("txtGroup")), QStringLiteral("Soaps"));
    EXPECT_EQ(boxes.value(QStringLiteral("TxtSubGrp")), QStringLiteral("Bath"));
    EXPECT_EQ(boxes.value(QStringLiteral("TxtUnit")) + u'/' + boxes.value(QStringLiteral("txtAltUnit")), QStringLiteral("PCS/BOX"));
    // Quantities show three places and amounts two, so the typed 1 and 12 come back as 1.000 and
    // 12.000.
    EXPECT_EQ(boxes.value(QStringLiteral("TxtAltQty")) + u'/' + boxes.value(QStringLiteral("TxtQty")), QStringLiteral("1.000/12.000"));
    EXPECT_EQ(boxes.value(QStringLiteral("TxtSalesRate")), QStringLiteral("12.35"));
    // The round trip is not exact for an empty number box: it was saved as 0 and now shows 0.00.
    EXPECT_EQ(boxes.value(QStringLiteral("TxtMRP")), QStringLiteral("0.00"));
    EXPECT_EQ(boxes.value(QStringLiteral("TxtSalesAccount")), QStringLiteral("Sales Account"));
    EXPECT_EQ(boxes.value(QStringLiteral("ChkBatch")) + boxes.value(QStringLiteral("ChkValueAddTax")), QStringLiteral("11"));

    // Letters written by others show as the lists say.
    const struct
    {
        // `type` may be a null pointer, which stands for a Null in ProType. The other two letters
        // are always given.
        const char *category, *type, *valuation;
        QString shownCategory, shownType, shownValuation;
    } cases[] = {
        { "I", "r", "L", QStringLiteral("Inventory"), QStringLiteral("Raw Material"), QStringLiteral("Lifo") },
        { "X", "F", "R", QStringLiteral("Fix Assets"), QStringLiteral("Finished Good"), QStringLiteral("Rated") },
        { "F", nullptr, "Z", QStringLiteral("Fix Assets"), QStringLiteral("Finished Good"), QStringLiteral("Rated") },
    };
    // A small r is read as Raw Material, X and F both show Fix Assets, a Null type shows Finished
    // Good, and the Z that no product here was saved with shows Rated, as R does. Each letter
    // therefore ends on some entry of its list.
    for (const auto &c : cases) {
        // The UPDATE has no WHERE and relies on LUX being the only product. A variant made from
        // the type alone is null, so it is bound as Null and not as an empty string.
        company->execute(QStringLiteral("UPDATE Product SET Catagory = ?, ProType = ?, ValuationMethod = ?"),
                         { QString::fromLatin1(c.category),
                           c.type ? QVariant(QString::fromLatin1(c.type)) : QVariant(QMetaType::fromType<QString>()),
                           QString::fromLatin1(c.valuation) });
        boxes = shown(QStringLiteral("Lux Soap"));
        EXPECT_EQ(boxes.value(QStringLiteral("CboCatagory")), c.shownCategory) << c.category;
        EXPECT_EQ(boxes.value(QStringLiteral("CmbType")), c.shownType) << (c.type ? c.type : "Null");
        EXPECT_EQ(boxes.value(QStringLiteral("CboValuationMethod")), c.shownValuation) << c.valuation;
    }

    // A name that names no record any more (removed since it was typed) is written as Null.
    QHash<QString, QString> removed = typed;
    // insert replaces the value already held for the key, and `removed` is its own copy, so
    // `typed` keeps "Bath".
    removed.insert(QStringLiteral("TxtSubGrp"), QStringLiteral("Removed Meanwhile"));
    ASSERT_TRUE(saveRecord(*company, product, Mode::Edit,
                           loadRecord(*company, product, QStringLiteral("LUX")).loaded,
                           entry(QStringLiteral("Lux Soap"), QStringLiteral("LUX"), removed),
                           figureFormats(session()))
                    .saved());
    // The save above succeeded, so an unknown name is not refused at this level. The message about
    // a name that does not exist belongs to leaving the box in the form.
    EXPECT_TRUE(company->select(QStringLiteral("SELECT SGrpCode FROM Product")).first().isNull(0));
}

// One set of grid rows is followed through a product's life: defaults in New, saved, read back,
// edited, saved again and deleted. An empty rate and a rate of 0.00 mean different things
// throughout: the first has no row in ProductTerm, the second has one.
TEST_P(ProductRecords, TermGridRowsAndTheirSave)
{
    // A cleared form lists the product-wise terms, purchase first, each by code; in NEW
    // with the master's rate.
    const GridRows fresh = productTermRows(*company, Mode::New, figureFormats(session()));
    // A row is description, type, two further columns and the rate, and holds no term code.
    // "Freight" appears twice, so a term can be found again only by description and type together.
    const GridRows expected {
        { QStringLiteral("Freight"), QStringLiteral("Pur"), QStringLiteral("V"), QStringLiteral("+"), QStringLiteral("2.00") },
        { QStringLiteral("Excise"), QStringLiteral("Pur"), QStringLiteral("V"), QStringLiteral("+"), QStringLiteral("0.00") },
        { QStringLiteral("Discount"), QStringLiteral("Sales"), QStringLiteral("V"), QStringLiteral("+"), QStringLiteral("5.00") },
        { QStringLiteral("Freight"), QStringLiteral("Sales"), QStringLiteral("V"), QStringLiteral("+"), QStringLiteral("1.50") },
    };
    EXPECT_EQ(fresh, expected);
    // Outside New the rate column is left empty, so a master's default can never pass for the
    // product's own rate. loadProductTermRates fills it in a later step.
    for (const Mode mode : { Mode::Edit, Mode::Delete, Mode::Browse }) {
        for (const QStringList &row : productTermRows(*company, mode, figureFormats(session())))
            EXPECT_TRUE(row.value(TermRateColumn).isEmpty());
    }

    // A new product saved with the grid untouched gets every default, 0 included.
    ASSERT_TRUE(saveRecord(*company, product, Mode::New, {}, entry(QStringLiteral("Lux Soap"), QStringLiteral("LUX"), {}, fresh), figureFormats(session()))
                    .saved());
    // termRows writes type, code and rate. P 30 0.00 is the row to watch: a save that took 0 for
    // empty would lose it.
    EXPECT_EQ(termRows(QStringLiteral("LUX")), QStringLiteral("P 10 2.00, P 30 0.00, S 20 5.00, S 40 1.50"));

    // Shown again: the rows of an EDIT form take the product's rates, each by its own
    // type (the two Freight terms are told apart).
    company->execute(QStringLiteral("UPDATE ProductTerm SET TermRate = 7 WHERE TermType = 'S' AND TermCode = 40"));
    // The rows must exist before their rates are loaded, since loadProductTermRates fills the list
    // it is given in place. The sales Freight was set to 7 so that it differs from its default of
    // 1.50.
    GridRows rows = productTermRows(*company, Mode::Edit, figureFormats(session()));
    loadProductTermRates(*company, QStringLiteral("LUX"), rows, figureFormats(session()));
    QStringList rates;
    for (const QStringList &row : rows)
        rates << row.value(TermRateColumn);
    // Matched by description alone, the first and last row would show the same rate. They show
    // 2.00 and 7.00.
    EXPECT_EQ(rates, (QStringList { u"2.00"_s, u"0.00"_s, u"5.00"_s, u"7.00"_s }));

    // EDIT: an emptied rate loses its row, the others are written again; a row whose term
    // went away meanwhile is passed over.
    rows[1][TermRateColumn].clear();
    // Index 1 is Excise, P 30, and index 2 is Discount, S 20. The save thus drops P 30, turns 5.00
    // into 6.50 and writes both Freight rows back at 2.00 and 7.00.
    rows[2][TermRateColumn] = QStringLiteral("6.5");
    rows << QStringList { QStringLiteral("Gone"), QStringLiteral("Sales"), QStringLiteral("V"), QStringLiteral("+"),
                          QStringLiteral("1.00") };
    ASSERT_TRUE(saveRecord(*company, product, Mode::Edit,
                           loadRecord(*company, product, QStringLiteral("LUX")).loaded,
                           entry(QStringLiteral("Lux Soap"), QStringLiteral("LUX"), {}, rows),
                           figureFormats(session()))
                    .saved());
    EXPECT_EQ(termRows(QStringLiteral("LUX")), QStringLiteral("P 10 2.00, S 20 6.50, S 40 7.00"));

    // DELETE takes the term rows with the product.
    ASSERT_TRUE(saveRecord(*company, product, Mode::Delete,
                           loadRecord(*company, product, QStringLiteral("LUX")).loaded,
                           entry({}, QStringLiteral("LUX")), figureFormats(session()))
                    .saved());
    // The entry for the delete had no description and no grid. The loaded product settles what is
    // removed, and its term rows go without being listed.
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM ProductTerm")).toInt(), 0);
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM Product")).toInt(), 0);
}

// Calls insertProductTerm directly, without saveRecord, to show that the type and the code must
// fit as a pair. Both codes exist, so a check of the code alone would accept the two crossed
// pairs.
TEST_P(ProductRecords, TermRowsNameATermOfTheirOwnType)
{
    addProduct(QStringLiteral("LUX"), QStringLiteral("Lux Soap"));
    // 30 is a purchase term only, 20 a sales term only.
    insertProductTerm(*company, QStringLiteral("LUX"), QStringLiteral("P"), 30, Amount::fromInt(1));
    insertProductTerm(*company, QStringLiteral("LUX"), QStringLiteral("S"), 20, Amount::fromInt(2));
    for (const auto &[type, code] : { std::pair { "S", 30 }, std::pair { "P", 20 } }) {
        try {
            insertProductTerm(*company, QStringLiteral("LUX"), QString::fromLatin1(type), code, Amount::fromInt(3));
            // Reached only when the insert did not throw. Without it a wrongly accepted row would
            // leave the loop silently.
            ADD_FAILURE() << type << code << " was written";
        } catch (const db::Error &error) {
            EXPECT_TRUE(error.isIntegrityViolation());
        }
    }
    // The refused inserts left nothing behind, and the two valid rows keep their rates of 1.00 and
    // 2.00 and not the 3 that was tried.
    EXPECT_EQ(termRows(QStringLiteral("LUX")), QStringLiteral("P 30 1.00, S 20 2.00"));
}

TEST_P(ProductRecords, AFailedSaveLeavesNeitherProductNorTermRows)
{
    // The grid carries four rates, so the save has term rows to write and runs into the missing
    // table.
    const GridRows rows = productTermRows(*company, Mode::New, figureFormats(session()));
    // The term rows cannot be written: the save fails and the product is not written either.
    company->executeDdl(QStringLiteral("DROP TABLE ProductTerm"));
    const SaveResult failed
        = saveRecord(*company, product, Mode::New, {}, entry(QStringLiteral("Lux Soap"), QStringLiteral("LUX"), {}, rows), figureFormats(session()));
    // A database failure comes back as a result and is not thrown to the caller, so the form can
    // go on and report it.
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    EXPECT_EQ(failed.status, SaveOutcome::Failed);
    // The product and its term rows stand or fall together. A count of 1 would mean a product
    // saved without its rates.
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM Product")).toInt(), 0);
}

TEST_P(ProductRecords, SavesKeyedByTheLoadedCode)
{
    // The same four filled rows go into the edits and the new product below. A save that should be
    // refused therefore always has term rows it could wrongly leave behind.
    const GridRows rows = productTermRows(*company, Mode::New, figureFormats(session()));
    ASSERT_TRUE(saveRecord(*company, product, Mode::New, {}, entry(QStringLiteral("Lux Soap"), QStringLiteral("LUX"), {}, rows), figureFormats(session()))
                    .saved());
    // DOVE starts without term rows, so any written under the wrong code would show up in its
    // termRows.
    addProduct(QStringLiteral("DOVE"), QStringLiteral("Dove Soap"));

    // A short name changed in EDIT goes into the loaded product; its rows stay under its code.
    ASSERT_TRUE(saveRecord(*company, product, Mode::Edit,
                           loadRecord(*company, product, QStringLiteral("LUX")).loaded,
                           entry(QStringLiteral("Lux Bar"), QStringLiteral("LUXBAR"), {}, rows),
                           figureFormats(session()))
                    .saved());
    // Sorted by code, DOVE is row 0 and LUX row 1, which is the row checked below.
    const db::Rows products = company->select(QStringLiteral("SELECT PCode, PShortName, PDesc FROM Product ORDER BY PCode"));
    ASSERT_EQ(products.size(), 2);
    // Only the short name and description changed. The code stays LUX, and so the term rows under
    // it still belong to the product.
    EXPECT_EQ(products[1].text(0) + u'/' + products[1].text(1) + u'/' + products[1].text(2),
              QStringLiteral("LUX/LUXBAR/Lux Bar"));
    EXPECT_EQ(termRows(QStringLiteral("LUX")), QStringLiteral("P 10 2.00, P 30 0.00, S 20 5.00, S 40 1.50"));
    EXPECT_EQ(termRows(QStringLiteral("DOVE")), QString());

    // A product removed meanwhile: it is not saved into, and no term row is written.
    const Loaded lux = loadRecord(*company, product, QStringLiteral("LUX")).loaded;
    // The term rows go before the product they name. It also makes the count of 0 further down
    // prove that neither stale save wrote one.
    company->execute(QStringLiteral("DELETE FROM ProductTerm"));
    company->execute(QStringLiteral("DELETE FROM Product WHERE PCode = 'LUX'"));
    for (const Mode mode : { Mode::Edit, Mode::Delete }) {
        const SaveResult result = saveRecord(
            *company, product, mode, lux,
            entry(QStringLiteral("Lux Bar"), QStringLiteral("LUXBAR"), {}, rows), figureFormats(session()));
        // Stale is kept apart from Failed: the database worked, but the loaded record is no longer
        // there.
        EXPECT_EQ(result.outcome, Outcome::Stale);
        EXPECT_TRUE(
            result.message.startsWith(QStringLiteral("Product Lux Bar was deleted after it was opened here")))
            << result.message.toStdString();
    }
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM ProductTerm")).toInt(), 0);

    // A short name that is another product's code passes the check and is refused at OK.
    EXPECT_FALSE(shortNameHeldByAnother(*company, product, QStringLiteral("DOVE"), QStringLiteral("DOVE")));
    // In New the short name also becomes the code, as LUX did above, so DOVE runs into the code of
    // a stored product.
    const SaveResult taken
        = saveRecord(*company, product, Mode::New, {}, entry(QStringLiteral("Dove Bar"), QStringLiteral("DOVE"), {}, rows), figureFormats(session()));
    EXPECT_EQ(taken.message, QStringLiteral("Product Already In Used."));
    EXPECT_EQ(termRows(QStringLiteral("DOVE")), QString());

    // A product that stock rows name is not deleted, and keeps its term rows.
    insertProductTerm(*company, QStringLiteral("DOVE"), QStringLiteral("P"), 10, Amount::fromInt(4));
    // Gives DOVE a stock row, which is what makes the delete below be refused.
    move(QStringLiteral("PB"), QStringLiteral("P-1"), QStringLiteral("DOVE"), 10, 0);
    const SaveResult inUse = saveRecord(*company, product, Mode::Delete,
                                        loadRecord(*company, product, QStringLiteral("DOVE")).loaded,
                                        entry({}, QStringLiteral("DOVE")), figureFormats(session()));
    EXPECT_EQ(inUse.message, QStringLiteral("Product Already In Used."));
    // The refusal must undo the whole delete. If the term rows had gone first and stayed gone,
    // this would be empty.
    EXPECT_EQ(termRows(QStringLiteral("DOVE")), QStringLiteral("P 10 4.00"));
}

TEST_P(ProductRecords, GroupsAndSubGroups)
{
    // A group has one field, the sales bill term, so the entry is built here and not by entry(),
    // which follows the product's fields. An empty `term` still gives a list of one empty text,
    // not an empty list.
    const auto groupEntry = [](const QString &desc, const QString &shortName, const QString &term) {
        return Entry { desc, shortName, { term }, {} };
    };
    // Asks the database again at each call, so it sees what the latest save wrote. It returns the
    // row and not a number, so that Null can be told from 0.
    const auto termCode = [this] {
        return company->select(QStringLiteral("SELECT SalesTermCode FROM ProductGroup WHERE GrpCode = 'OILS'")).first();
    };
    // The sales bill term: Null when empty, the term's code when named, Null again when emptied.
    ASSERT_TRUE(saveRecord(*company, group, Mode::New, {}, groupEntry(QStringLiteral("Oils"), QStringLiteral("OILS"), {}), figureFormats(session())).saved());
    EXPECT_TRUE(termCode().isNull(0));
    ASSERT_TRUE(saveRecord(*company, group, Mode::Edit,
                           loadRecord(*company, group, QStringLiteral("OILS")).loaded,
                           groupEntry(QStringLiteral("Oils"), QStringLiteral("OILS"), QStringLiteral("VAT")),
                           figureFormats(session()))
                    .saved());
    EXPECT_EQ(termCode().integer(0), 60);
    const db::Rows found = findRecords(*company, group, QStringLiteral("Oils"));
    ASSERT_EQ(found.size(), 1);
    // The way back: code 60 in the table is shown as the description VAT, and it is the group's
    // only field.
    EXPECT_EQ(shownRecord(group, found.first(), figureFormats(session())).entry.fields, QStringList { QStringLiteral("VAT") });
    // The group is loaded again before this edit, so the save starts from the record as the
    // previous one left it.
    ASSERT_TRUE(
        saveRecord(*company, group, Mode::Edit, loadRecord(*company, group, QStringLiteral("OILS")).loaded,
                   groupEntry(QStringLiteral("Oils"), QStringLiteral("OILS"), {}), figureFormats(session()))
            .saved());
    EXPECT_TRUE(termCode().isNull(0));

    // A new group or sub group whose short name is another's code says so.
    EXPECT_EQ((saveRecord(*company, group, Mode::New, {},
                                               groupEntry(QStringLiteral("Oil Cans"), QStringLiteral("OILS"), {}), figureFormats(session()))).message,
              QStringLiteral("Product Group Short Name Already Exists."));
    // BATH is already in the test company. A sub group has no further fields here, hence the empty
    // list.
    EXPECT_EQ((saveRecord(*company, subGroup, Mode::New, {},
                                                  Entry { QStringLiteral("Bathing"), QStringLiteral("BATH"), {}, {} }, figureFormats(session()))).message,
              QStringLiteral("Product Sub Group Short Name Already Exists."));

    // A sub group or group that products name stays.
    addProduct(QStringLiteral("LUX"), QStringLiteral("Lux Soap"));
    // LUX is the only product, so no WHERE is needed. This one row names both the sub group and
    // the group that are then deleted in vain.
    company->execute(QStringLiteral("UPDATE Product SET SGrpCode = 'BATH', GrpCode = 'SOAPS'"));
    EXPECT_EQ((saveRecord(*company, subGroup, Mode::Delete,
                          loadRecord(*company, subGroup, QStringLiteral("BATH")).loaded,
                          Entry { {}, QStringLiteral("BATH"), {}, {} }, figureFormats(session())))
                  .message,
              QStringLiteral("Product Sub Group Already In Used."));
    EXPECT_EQ((saveRecord(*company, group, Mode::Delete,
                          loadRecord(*company, group, QStringLiteral("SOAPS")).loaded,
                          groupEntry({}, QStringLiteral("SOAPS"), {}), figureFormats(session())))
                  .message,
              QStringLiteral("Product Group Already In Used."));
    // Still one: BATH was not deleted, and the refused "Bathing" was not added.
    EXPECT_EQ(company->scalar(QStringLiteral("SELECT count(*) FROM ProductSubGroup")).toInt(), 1);
}

// A TEST_P runs only once its fixture is instantiated, so the tests above depend on this line.
VANTREL_ON_BOTH_ENGINES(ProductRecords);

} // namespace
