/*
 * Connects the pick functions to the line edits and input box the user works in. A caller makes a
 * WindowPickerUi over its window and hands it to a pick function, and the text that comes back
 * goes into the field through takePick. Checks run the other way: the field's text is tested, and
 * takeChecked writes back the name the check took. Messages and lists are modal, so these calls
 * return only once the user has answered.
 */
#include "core/kit/pickers.h"

#include "core/session/connections.h"
#include "core/session/session.h"
#include "core/kit/frminputbox.h"
#include "core/kit/frmpicklist.h"
#include "core/catalogue/kinds.h"
#include "core/entry/messages.h"
#include "core/pick/classcodes.h"
#include "core/pick/documentlists.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

void WindowPickerUi::information(const QString &text)
{
    showInformation(text);
}

pick::Picked WindowPickerUi::showList(const pick::PickList &list)
{
    PickList layout { list.mode, list.caption, list.searchKey, {}, list.emptyMessage, list.fold };
    // Any alignment other than Right is shown left-centred.
    for (const pick::Column &column : list.columns)
        layout.columns.append({ column.heading, column.width,
                                column.align == pick::Align::Right ? ui::CellAlignment::RightCentre
                                                                   : ui::CellAlignment::LeftCentre });
    PickResult result = showPickList(list.rows, layout, m_parent);
    return { std::move(result.selected), result.selectAll };
}

void takePick(QLineEdit *field, const QString &picked)
{
    // An empty text means nothing was picked, so a pick can never clear the field.
    if (!picked.isEmpty())
        field->setText(picked);
}

bool takeChecked(QLineEdit *field, const Validation &check)
{
    if (!check.accepted)
        return false;
    // setText moves the cursor to the end and drops the undo history, so a field that already
    // shows the name is left alone.
    if (const QString key = takenKey(check, field->text()); field->text() != key)
        field->setText(key);
    return true;
}

bool validateClassField(db::Connection &company, const QLineEdit *field)
{
    const pick::ClassCodeCheck check = pick::ValidateClassCode(company, field->text());
    for (const QString &message : check.messages)
        showInformation(message);
    return check.valid;
}

void pickClassField(db::Connection &company, QLineEdit *field)
{
    WindowPickerUi ui(field->window());
    takePick(field, pick::PickClassCode(ui, company));
}

void installDocumentCopyLists()
{
    FrmInputBox::setCopyList([](const FrmInputBox::CopyMode &mode, int searchKey) {
        WindowPickerUi ui(QApplication::activeWindow());
        try {
            // Looked up at each opening, inside the try, so a db::Error raised here is shown as
            // well.
            db::Connection &company = companyConnection();
            // A source with no known kind, or a kind without a voucher list, falls through to the
            // document list.
            const DocumentKind *kind = findDocumentKind(mode.source);
            if (kind && kind->voucherList)
                return pick::ShowVoucherList(ui, company, *kind->voucherList, pick::Single, session().adDates(), {}, searchKey)
                    .first();
            return pick::ShowDocumentList(ui, company, pick::Single, mode.source, session().adDates(), {}, searchKey).first();
        } catch (const db::Error &error) {
            // As in every list field: the failure is shown and the box keeps its text.
            showError(error.serverText());
            return QString();
        }
    });
}

} // namespace vantrel
