/*
 * Holds the run's single Session and copies parts of it into settings values, which do not follow
 * later changes to it.
 */
#include "core/session/session.h"

namespace vantrel {

Session &session()
{
    static Session instance;
    return instance;
}

ShownNames shownNames(const Session &s)
{
    return { s.LedgerStName, s.ProductStName };
}

FigureFormats figureFormats(const Session &s)
{
    return { s.AmountFormat, s.QuantityFormat };
}

DateSettings dateSettings(const Session &s)
{
    // Filled by position: the order must match DateSettings, where swapped neighbours would still
    // compile.
    return { s.adDates(), s.CarryLastDate, s.ActiveDateFrom, s.ActiveDateTo, s.CompanyStartDate };
}

EntrySettings entrySettings(const Session &s)
{
    return { shownNames(s), figureFormats(s), dateSettings(s), s.NegativeCashBalance, s.TenderAmt };
}

} // namespace vantrel
