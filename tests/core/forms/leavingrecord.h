#pragma once

#include "core/kit/documentframe.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridroweditor.h"
#include "platform/ui/maskedbox.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <functional>
#include <gtest/gtest.h>

namespace vantrel::test {

// A record on a document form, typed, filled or only loaded, to be left.
struct LeavingCase
{
    const char *what;
    std::function<void()> enter; // opens the form and enters the record
    std::function<QString()> shown; // what the user would lose
    bool asks;
};

// Leaves each case's record by Esc, by Cancel and by the window's close button, the record
// entered afresh each time (`form` gives the form the case opened). The first Esc on open
// line editors only closes them. Where the case asks, "Do You Want To Close Without Saving ?"
// answered No keeps the record, its mode and what it shows; Yes lets it go. Where it does
// not ask, the record goes at once.
inline void leaveEachWay(MessageScript &messages, const QList<LeavingCase> &cases,
                         const std::function<DocumentEntryFrame *()> &form)
{
    using namespace Qt::StringLiterals;
    const QString question = u"Do You Want To Close Without Saving ?"_s;
    for (const LeavingCase &c : cases) {
        for (const char *way : { "Esc", "Cancel", "close button" }) {
            SCOPED_TRACE(std::string(c.what) + ", " + way);
            c.enter();
            if (::testing::Test::HasFatalFailure())
                return;
            DocumentEntryFrame &f = *form();
            const QString typed = c.shown();
            ASSERT_FALSE(typed.trimmed().isEmpty());
            const RecordMode mode = f.mode();
            if (f.rowEditor()->isShown()) {
                press(Qt::Key_Escape);
                ASSERT_FALSE(f.rowEditor()->isShown());
                ASSERT_EQ(f.mode(), mode);
            }
            const auto leave = [&] {
                if (way[0] == 'E')
                    press(Qt::Key_Escape);
                else if (way[0] == 'C')
                    control<QAbstractButton>(f, "CmdCancel")->click();
                else
                    f.close();
            };
            if (c.asks) {
                messages.question(question, Answer::No);
                leave();
                messages.verify();
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.mode(), mode);
                EXPECT_EQ(c.shown(), typed);
                messages.question(question, Answer::Yes);
            }
            leave();
            messages.verify();
            if (way[0] == 'c') {
                EXPECT_FALSE(f.isVisible());
            } else {
                EXPECT_EQ(f.mode(), RecordMode::Browse);
                EXPECT_TRUE(f.numberBox()->text().isEmpty());
                EXPECT_TRUE(f.cell(1, 1).isEmpty());
            }
        }
    }
}

} // namespace vantrel::test
