#include "admin/utilities/recalculation.h"

#include "core/catalogue/catalogue.h"
#include "core/entry/progress.h"
#include "core/schema/tables.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::utilities {

QString recalculationCaption(const posting::RecalculationStep &step)
{
    // A Source has the same caption for its ledger and its stock rows: the first kind that
    // posts under it names it.
    for (const DocumentKind &kind : documentKinds()) {
        const bool posts = kind.ledgerPosting || kind.stock != StockMovement::None;
        if (posts && kind.postingSource() == step.source)
            return kind.nameIn(KindPlace::Recalculation) + u" Posting.."_s;
    }
    return step.source + u" Posting.."_s;
}

void recalculateBalance(db::Connection &company)
{
    runLongWork(u"ReCalculate Balance"_s, [&company] {
        const std::unique_ptr<db::Connection> own = company.openTwin();
        // One unit of work from the first step to the commit: other desks see the old rows
        // until then, and a failure leaves them as they were.
        db::Transaction transaction(*own, db::Transaction::Write);
        posting::recalculateAll(*own, [](const posting::RecalculationStep &step) {
            StepProgress(step.steps, step.number == 1, recalculationCaption(step));
        });
        transaction.commit();
    });
}

void compactDatabase(db::Connection &company)
{
    runLongWork(u"Compact Database"_s, [&company] {
        const std::unique_ptr<db::Connection> own = company.openTwin();
        // Where the company shares its database with others, only its own tables.
        QStringList names;
        for (const tables::Table &table : tables::companyTables())
            names.append(table.name);
        own->reclaimSpace(names);
    });
}

} // namespace vantrel::utilities
