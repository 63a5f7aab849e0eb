#include "admin/utilities/recalculation.h"

#include "core/entry/progress.h"
#include "core/schema/tables.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"

#include <QtCore/QHash>

using namespace Qt::StringLiterals;

namespace vantrel::utilities {

QString recalculationCaption(const posting::RecalculationStep &step)
{
    // A Source has the same caption for its ledger and its stock rows.
    static const QHash<QString, QString> captions {
        { u"CB"_s, u"Cash Book Posting.."_s },
        { u"OB"_s, u"Opening Balance Posting.."_s },
        { u"JV"_s, u"Journal Voucher Posting.."_s },
        { u"DN"_s, u"Debit Note Posting.."_s },
        { u"CN"_s, u"Credit Note Posting.."_s },
        { u"SB"_s, u"Sales Invoice Posting.."_s },
        { u"SR"_s, u"Sales Return Posting.."_s },
        { u"SE"_s, u"Sales Expiry Breakage Posting.."_s },
        { u"PB"_s, u"Purchase Invoice Posting.."_s },
        { u"PR"_s, u"Purchase Return Posting.."_s },
        { u"PE"_s, u"Purchase Expiry Breakage Posting.."_s },
        { u"PC"_s, u"Purchase Challan Posting.."_s },
        { u"SC"_s, u"Sales Challan Posting.."_s },
        { u"SA"_s, u"Stock Adjustment Breakage Posting.."_s },
        { u"GT"_s, u"Godown Transfer Breakage Posting.."_s },
        { u"MI"_s, u"Material Issue Posting.."_s },
        { u"MR"_s, u"Material Return Posting.."_s },
        { u"FI"_s, u"Finished Goods Receive Posting.."_s },
        { u"FR"_s, u"Finished Goods Return Posting.."_s },
    };
    return captions.value(step.source, step.source + u" Posting.."_s);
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
        if (own->engine() == db::Engine::SQLite) {
            own->executeDdl(u"VACUUM"_s);
            return;
        }
        // The company is one schema of a database that other companies share: only its own
        // tables, by the names of the layout.
        QStringList names;
        for (const tables::Table &table : tables::companyTables())
            names.append(db::schema::quoteIdentifier(db::Engine::PostgreSQL, table.name));
        own->executeDdl(u"VACUUM "_s + names.join(u", "_s));
    });
}

} // namespace vantrel::utilities
