// The notepad's rule for a mini-game that clears the screen: a closed notepad is pushed away
// above the top, an open one stays where the player has it until it is closed.
#include <gtest/gtest.h>

#include "tests/ui/NotepadTestSupport.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNotepad.h"

namespace {

struct NotepadRulesTest : NotepadTest {};

TEST_F(NotepadRulesTest, AClearedScreenPushesAClosedNotepadAwayAndLeavesAnOpenOneWhereItIs) {
    struct Row {
        bool open;
    };
    for (const Row r : {Row{false}, Row{true}}) {
        SCOPED_TRACE(r.open ? "open" : "closed");
        if (r.open) openNotepad();
        const Point before = notepad->position();
        menu->cleanScreenElements();
        run(1);
        EXPECT_TRUE(notepad->hidden());
        EXPECT_EQ(notepad->isActive(), r.open);
        const Point expected = r.open ? before : HXNotepad::pushedAwayPosition();
        EXPECT_NEAR(notepad->position().x, expected.x, 1);
        EXPECT_NEAR(notepad->position().y, expected.y, 1);
        menu->returnScreenElements();
        run(1);
        EXPECT_FALSE(notepad->hidden());
    }
}

}  // namespace
