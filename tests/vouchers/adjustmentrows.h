/*
 * Reads the bills and their settled amounts out of an open adjustment dialog's grid as text,
 * skipping grid row 0 and rows without a bill, so that a test can compare one list.
 */
#pragma once

#include "platform/ui/grid.h"
#include "vouchers/forms/frmvoucheradj.h"

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

namespace vantrel::test {

// The rows "Voucher Adjustment" shows, "bill: settled" each.
inline QStringList adjustmentRows(QDialog &dialog)
{
    using namespace Qt::StringLiterals;
    // The cast is unchecked, so the caller must pass a dialog that really is a FrmVoucherAdj.
    const ui::GridModel &model = static_cast<FrmVoucherAdj &>(dialog).grid()->model();
    QStringList rows;
    for (int r = 1; r < model.rows(); ++r)
        if (!model.text(r, 1).trimmed().isEmpty())
            rows << model.text(r, 1).trimmed() + u": "_s + model.text(r, 5);
    return rows;
}

} // namespace vantrel::test
