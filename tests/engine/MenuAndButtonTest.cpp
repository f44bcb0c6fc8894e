// Menus, menu items, touch buttons and the switch grip as fingers press, drag and
// lift: a press fires once when the finger lifts on it, never after it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HXWorldGlobals.h"
#include "engine/HXSwitchGrip.h"
#include "engine/QKButtonSprite.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemLabel.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKMenuItemToggle.h"
#include "tests/engine/WidgetTestSupport.h"

namespace {

// Records calls from both selector kinds: fire gets the sender, plain gets nothing. The senders
// are kept as bare pointers, which are compared for identity and own nothing.
class Target : public Object {
public:
    void fire(Object* sender) { senders.push_back(sender); }
    void plain() { ++plainCalls; }
    std::vector<Object*> senders;
    int plainCalls = 0;
};

class MenuTest : public WidgetTest {
protected:
    // A 60 x 40 item centred at surface (240, 160) in a menu at the window centre.
    Ptr<QKMenuItemSprite> item() {
        target = make<Target>();
        // Called once for each picture, so the normal and the selected one are separate nodes that
        // can be shown and hidden independently.
        auto box = [] {
            Ptr<QKNode> n = QKNode::node();
            n->setContentSize(Size(60, 40));
            return n;
        };
        Ptr<QKMenuItemSprite> i = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
            box(), box(), target, callfuncO_selector(Target::fire));
        // The fixture keeps the target and the menu, so a test can reach both after this returns.
        // The item covers x 210 to 270 and y 140 to 180 on the surface.
        menu = QKMenu::menuWithItems({i.get()});
        scene->addChild(menu);
        return i;
    }
    Ptr<Target> target;
    Ptr<QKMenu> menu;
};

TEST_F(MenuTest, AnItemFiresOnceWhenTheTouchLiftsInsideIt) {
    Ptr<QKMenuItemSprite> i = item();
    down(1, Point(250, 170), 1);
    // The press itself swaps the pictures, before anything fires.
    EXPECT_TRUE(i->isSelected());
    EXPECT_TRUE(i->selectedImage()->visible());
    EXPECT_FALSE(i->normalImage()->visible());
    move(1, Point(255, 165), 1.1);
    up(1, Point(255, 165), 1.2);
    // Comparing the whole list proves both that there was exactly one call and that the item
    // passed itself as the sender.
    EXPECT_EQ(target->senders, std::vector<Object*>{i.get()});
    EXPECT_FALSE(i->isSelected());
    EXPECT_TRUE(i->normalImage()->visible());
}

TEST_F(MenuTest, ATouchThatLeftTheItemFiresNothing) {
    Ptr<QKMenuItemSprite> i = item();
    down(1, Point(250, 170), 1);
    move(1, Point(400, 170), 1.1);
    // Leaving the item deselects it at once, without waiting for the lift.
    EXPECT_FALSE(i->isSelected());
    up(1, Point(400, 170), 1.2);
    // Lifted outside without a move event in between.
    down(1, Point(250, 170), 2);
    // The place of the lift is tested in its own right; if only moves were, this touch would still
    // count as inside and fire.
    up(1, Point(400, 300), 2.1);
    // Began outside: not taken at all.
    down(1, Point(20, 20), 3);
    up(1, Point(250, 170), 3.1);
    // One check covers the three touches above, so the single sender counted at the end can only
    // come from the fourth.
    EXPECT_TRUE(target->senders.empty());
    // Back inside before lifting fires.
    down(1, Point(250, 170), 4);
    move(1, Point(400, 170), 4.1);
    // The item still follows a touch that began on it, so coming back selects it again.
    move(1, Point(245, 160), 4.2);
    up(1, Point(245, 160), 4.3);
    EXPECT_EQ(target->senders.size(), 1u);
}

TEST_F(MenuTest, DisabledAndHiddenItemsTakeNoTouch) {
    Ptr<QKMenuItemSprite> i = item();
    i->setIsEnabled(false);
    down(1, Point(250, 170), 1);
    up(1, Point(250, 170), 1.1);
    // Enabled again before the menu is hidden, so that in the second half only the visibility can
    // stop the touch. It is the menu that is hidden, not the item.
    i->setIsEnabled(true);
    menu->setVisible(false);
    down(1, Point(250, 170), 2);
    up(1, Point(250, 170), 2.1);
    EXPECT_TRUE(target->senders.empty());
}

TEST_F(MenuTest, ToggleStepsThroughItsItemsAndLabelItemsGrowWhilePressed) {
    target = make<Target>();
    // The inner items have no target of their own, so each call recorded below comes from the
    // toggle.
    auto sub = [] { return QKMenuItem::itemWithTargetSelector(nullptr, nullptr); };
    Ptr<QKMenuItem> a = sub(), b = sub();
    Ptr<QKMenuItemToggle> toggle =
        QKMenuItemToggle::itemWithTargetSelectorItems(target, callfuncO_selector(Target::fire), {a.get(), b.get()});
    EXPECT_EQ(toggle->selectedItem(), a.get());
    toggle->activate();
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    // Only the selected item is a child of the toggle; the one stepped away from loses its parent.
    // Code that walks the tree therefore finds one of the two at a time.
    EXPECT_EQ(b->parent(), toggle.get());
    EXPECT_EQ(a->parent(), nullptr);
    // Stepping past the last item wraps round: index 1 of two goes back to 0.
    toggle->activate();
    EXPECT_EQ(toggle->selectedItem(), a.get());
    EXPECT_EQ(target->senders.size(), 2u);

    res->write("box.fnt", "common lineHeight=12\npage id=0 file=\"Sheet.png\"\n"
                          "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10\n");
    Ptr<QKMenuItemLabel> label = QKMenuItemLabel::itemWithLabelTargetSelector(
        QKLabelBMFont::labelWithStringFntFile("AAA", "box.fnt"), target, callfuncO_selector(Target::fire));
    scene->addChild(label);
    EXPECT_EQ(label->contentSize(), Size(30, 12));
    label->selected();
    // The growth is an action that needs time: ten steps are enough for it to reach 1.2.
    steps(10);
    EXPECT_FLOAT_EQ(label->scale(), 1.2f);
    label->activate();
    // No steps are run in between, so activating sets the scale back at once.
    EXPECT_FLOAT_EQ(label->scale(), 1);
    label->setIsEnabled(false);
    EXPECT_EQ(label->color(), (qkColor3B{126, 126, 126}));
    label->setIsEnabled(true);
    EXPECT_EQ(label->color(), (qkColor3B{255, 255, 255}));
    // The font cache is shared beyond this test. Emptying it keeps a later test that writes its
    // own box.fnt from getting this one.
    QKLabelBMFont::purgeCachedData();
}

TEST_F(MenuTest, ButtonsCallOnAStillPressAndPassThemselvesWhenAsked) {
    auto t = make<Target>();
    Ptr<QKButtonSprite> withSender = QKButtonSprite::buttonWithSpriteFileSelectedFileNameTargetSelector(
        "Sheet.png", "Sheet.png", t, callfuncO_selector(Target::fire));
    // The selector type decides the call: callfuncO hands over the button, callfunc passes no
    // argument.
    Ptr<QKButtonSprite> plain = QKButtonSprite::buttonWithSpriteFileSelectedFileNameTargetSelector(
        "Sheet.png", "Sheet.png", t, callfunc_selector(Target::plain));
    withSender->setPosition(Point(100, 100));  // 64 x 64, centred
    // The two buttons cover x 68 to 132 and 268 to 332, so no touch below can hit both.
    plain->setPosition(Point(300, 100));
    scene->addChild(withSender);
    scene->addChild(plain);

    down(1, Point(110, 90), 1);
    EXPECT_TRUE(withSender->selectedSprite()->visible());
    EXPECT_FALSE(withSender->normalSprite()->visible());
    up(1, Point(110, 90), 1.1);
    EXPECT_EQ(t->senders, std::vector<Object*>{withSender.get()});

    down(1, Point(310, 90), 2);
    up(1, Point(310, 90), 2.1);
    EXPECT_EQ(t->plainCalls, 1);

    down(1, Point(310, 90), 3);
    // Half a point is enough although the finger is still well inside the button. Menu items
    // behave differently: they fire after any drag that ends on them.
    move(1, Point(310.5f, 90), 3.05);  // the least movement cancels
    up(1, Point(310.5f, 90), 3.1);
    EXPECT_EQ(t->plainCalls, 1);
    EXPECT_EQ(t->senders.size(), 1u);
}

// ---- switch grip -----------------------------------------------------------------------

class Lever : public Object, public HXSwitchProtocol {
public:
    // Asked when the lever is pulled to the bottom; a test clears allowOn to refuse the switch.
    bool isAbleToTurnOn() override { return allowOn; }
    bool isAbleToMove() override { return true; }
    // Counted apart from ons, since a refused pull or a flick pushes the lever down without
    // switching it.
    void pushedDown() override { ++pushes; }
    void switchDidTurnOn() override { ++ons; }
    void switchDidTurnOff() override { ++offs; }
    bool allowOn = true;
    int pushes = 0, ons = 0, offs = 0;
};

class SwitchGripTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Points per metre: the grip offset of 4 becomes 4 · 15 = 60 points, the height H on which
        // the expected positions below rest.
        HXPTMRatio = 15;
        lever = make<Lever>();
        // Grip rest 4 m up: H = 60 points; the grip picture is the 64 x 64 sheet.
        grip = HXSwitchGrip::switchWithGripSpriteNameBgrSpriteNameGripOffset("Sheet.png", "Sheet.png", Point(0, 4));
        grip->setDelegate(lever);
        grip->setPosition(Point(200, 50));
        scene->addChild(grip);
    }
    // Touch 1 at node point (0, y), time t.
    QKTouch* at(float y, double time) { return touchAt(1, Point(200, 50 + y), time); }
    // Measured in the switch's own space: 60 is the rest at the top, and -54 the lowest point.
    float gripY() const { return grip->gripSprite()->position().y; }

    Ptr<Lever> lever;
    Ptr<HXSwitchGrip> grip;
};

TEST_F(SwitchGripTest, APullToTheBottomSwitchesOnAndADragBackToTheTopSwitchesOff) {
    grip->touchBegin(at(60, 1));
    grip->touchMoved(at(0, 1.5));
    // Up to the stops the grip follows the finger one to one: 60 points down from 60 gives 0.
    EXPECT_FLOAT_EQ(gripY(), 0);
    grip->touchMoved(at(-80, 2));
    EXPECT_FLOAT_EQ(gripY(), -54);  // held at 0.9 H below the middle
    // Switching happens on reaching the bottom during the move, not when the finger lifts.
    EXPECT_TRUE(grip->isOn());
    EXPECT_EQ(lever->pushes, 1);
    EXPECT_EQ(lever->ons, 1);
    grip->touchMoved(at(60, 2.5));  // the touch was let go: nothing follows it
    EXPECT_FLOAT_EQ(gripY(), -54);
    grip->touchEnded(at(60, 3));

    // The new touch has to start where the grip now is, at the bottom.
    grip->touchBegin(at(-54, 4));
    // Aimed at 100 but held at the rest height of 60; arriving there while on is what switches
    // off.
    grip->touchMoved(at(100, 5));
    EXPECT_FALSE(grip->isOn());
    EXPECT_EQ(lever->offs, 1);
    EXPECT_FLOAT_EQ(gripY(), 60);
}

TEST_F(SwitchGripTest, ARefusedPullSpringsBackAndBlocksTheFlickUntilItHasSettled) {
    lever->allowOn = false;
    grip->touchBegin(at(60, 1));
    grip->touchMoved(at(-80, 2));
    EXPECT_EQ(lever->pushes, 1);
    EXPECT_FALSE(grip->isOn());
    // The refused pull still counts as a push, and from here until the grip is back up no flick is
    // taken.
    EXPECT_TRUE(grip->swipeDisabled());
    steps(2);
    // After two steps the grip has already left the bottom by itself; no lift was sent.
    EXPECT_GT(gripY(), -54);
    steps(30);  // the spring-back's moves take 0.22 s
    EXPECT_FLOAT_EQ(gripY(), 60);
    EXPECT_FALSE(grip->swipeDisabled());
    // The way back up must not count as a second pull.
    EXPECT_EQ(lever->pushes, 1);
}

TEST_F(SwitchGripTest, AFastDownwardFlickPullsTheLeverOnceWithoutSwitching) {
    grip->touchBegin(at(60, 1));
    grip->touchMoved(at(30, 1.01));  // 3000 points per second down
    // The speed comes from two touch events: (30 - 60) points / 0.01 s = -3000.
    EXPECT_FLOAT_EQ(grip->swipeVelocity().y, -3000);
    grip->touchEnded(at(30, 1.02));
    // After the lift the grip runs down on its own, and the push is counted on that run.
    steps(7);  // 0.1 s down
    EXPECT_EQ(lever->pushes, 1);
    steps(30);
    EXPECT_FLOAT_EQ(gripY(), 60);
    EXPECT_FALSE(grip->isOn());
    // The lever would allow switching on here, so it is the flick itself that never switches.
    EXPECT_EQ(lever->ons, 0);
}

TEST_F(SwitchGripTest, FarTouchesAndRepeatedTimestampsAndPullsAboveTheTopDoNothingElse) {
    grip->touchBegin(touchAt(1, Point(200 + 70, 50 + 60), 1));  // 70 points off: beyond the grip's 64
    // The touch was not taken at its start, so its later moves are ignored as well.
    grip->touchMoved(at(0, 2));
    EXPECT_FLOAT_EQ(gripY(), 60);

    grip->touchBegin(at(60, 3));
    // The time between the events is 0, so no speed can be computed and the velocity stays zero.
    grip->touchMoved(at(50, 3));  // same timestamp: no speed, no division fault
    EXPECT_EQ(grip->swipeVelocity(), Point());
    grip->touchMoved(at(90, 3.5));
    EXPECT_FLOAT_EQ(gripY(), 60);  // clamped at the top while off, still held
    // Only arriving at the top while on ends the touch. Here the switch is off, so the clamped
    // grip goes on following the finger.
    EXPECT_TRUE(grip->isTracking());
    // None of the counters can go below zero, so a sum of 0 proves that all three are 0.
    EXPECT_EQ(lever->pushes + lever->ons + lever->offs, 0);
}
}  // namespace
