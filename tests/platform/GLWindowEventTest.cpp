// The windowed mode's event pump: SDL events as the game's touches, keys and
// life-cycle events (fed synthetic SDL events; no window needed).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/Window.h"

namespace {

// A `which` of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL makes from
// touches. The timestamp is in milliseconds, so 1500 comes out of the pump as 1.5 seconds.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    e.button.timestamp = 1500;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// coordinates. The device id is the same for every finger made here, so they differ by fingerId
// alone.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Wraps a pump whose view is 568x320 points in a 1136x640 window, so mouse coordinates are halved
// on the way through. The pump lives as long as the struct, so touches left down by one feed()
// still count in the next, while feed() returns just the events its own input produced.
struct Pump {
    WindowEventPump pump{Size(568, 320), Size(1136, 640)};
    std::vector<PlatformEvent> feed(std::initializer_list<SDL_Event> events) {
        std::vector<PlatformEvent> out;
        for (const SDL_Event& e : events) pump.translate(e, out);
        return out;
    }
};

}  // namespace

TEST(GLWindowEvents, MouseIsTouchZeroInViewPoints) {
    Pump p;
    auto out = p.feed({mouseMotion(10, 10),  // not pressed: no touch
                       mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100), mouseMotion(400, 300),
                       mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_MIDDLE), mouseButton(SDL_MOUSEBUTTONUP, 402, 302),
                       mouseMotion(0, 0)});
    // Six events go in and three come out: the motions before the press and after the release, and
    // the middle button's press, yield nothing.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, PlatformEventType::TouchDown);
    EXPECT_EQ(out[0].touchId, 0);
    EXPECT_EQ(out[0].location, Point(100, 50));  // window is twice the view's points
    EXPECT_DOUBLE_EQ(out[0].timestamp, 1.5);
    EXPECT_EQ(out[1].type, PlatformEventType::TouchMove);
    EXPECT_EQ(out[1].location, Point(200, 150));
    EXPECT_EQ(out[2].type, PlatformEventType::TouchUp);
    EXPECT_EQ(out[2].location, Point(201, 151));
    EXPECT_EQ(p.pump.activeTouchCount(), 0);
}

// The right button's finger: held where it clicked while the left one drags, lifted by the
// next right click, cancelled with the rest when the window loses focus.
TEST(GLWindowEvents, RightClickHoldsASecondMouseFinger) {
    Pump p;
    auto out = p.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_BUTTON_RIGHT),
                       mouseButton(SDL_MOUSEBUTTONUP, 100, 60, SDL_BUTTON_RIGHT),
                       mouseButton(SDL_MOUSEBUTTONDOWN, 300, 60), mouseMotion(320, 80)});
    // The right button's release yields nothing, which is what leaves its finger down; hence three
    // events from four.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, PlatformEventType::TouchDown);
    EXPECT_EQ(out[0].touchId, WindowEventPump::kMouseSecondTouchId);
    EXPECT_EQ(out[0].location, Point(50, 30));
    EXPECT_EQ(out[1].touchId, WindowEventPump::kMouseTouchId);
    EXPECT_EQ(out[2].type, PlatformEventType::TouchMove);
    EXPECT_EQ(out[2].touchId, WindowEventPump::kMouseTouchId);  // the held finger stays put
    EXPECT_EQ(p.pump.activeTouchCount(), 2);
    // This click would map to (2.5, 2.5), but the lift must report the point where the finger went
    // down, or the finger would seem to jump as it leaves.
    out = p.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, PlatformEventType::TouchUp);
    EXPECT_EQ(out[0].location, Point(50, 30));  // lifted where it was held
    EXPECT_EQ(p.pump.activeTouchCount(), 1);
    // The second finger was lifted above, so this right click puts it down again and the focus
    // loss has two touches to cancel: one TouchDown, then two TouchCancels.
    out = p.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 40, 40, SDL_BUTTON_RIGHT), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].type, PlatformEventType::TouchCancel);
    EXPECT_EQ(out[2].type, PlatformEventType::TouchCancel);
    EXPECT_EQ(p.pump.activeTouchCount(), 0);
}

TEST(GLWindowEvents, MouseEventsMadeFromFingersAreIgnored) {
    Pump p;
    // SDL can send a mouse copy of a finger event; taking both would report one touch twice under
    // two ids.
    auto out = p.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                       mouseMotion(20, 20, SDL_TOUCH_MOUSEID),
                       mouseButton(SDL_MOUSEBUTTONUP, 20, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(out.empty());
}

TEST(GLWindowEvents, FiveFingersAreTrackedAndASixthIsIgnored) {
    Pump p;
    std::vector<PlatformEvent> out;
    // Fingers 100 to 105 arrive in order and the first five get touch ids 1 to 5, as 0 belongs to
    // the mouse. They land at 0.5 * 568 = 284 and 0.25 * 320 = 80.
    for (SDL_FingerID f = 100; f < 106; ++f) p.pump.translate(finger(SDL_FINGERDOWN, f, 0.5f, 0.25f), out);
    ASSERT_EQ(out.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out[i].type, PlatformEventType::TouchDown);
        EXPECT_EQ(out[i].touchId, i + 1);
        EXPECT_EQ(out[i].location, Point(284, 80));
    }
    // The sixth finger's moves and up are ignored too.
    EXPECT_TRUE(p.feed({finger(SDL_FINGERMOTION, 105, 0.1f, 0.1f), finger(SDL_FINGERUP, 105, 0.1f, 0.1f)}).empty());

    // Finger 102 was the third down, so it holds touch id 3; its move maps to 0.25 * 568 = 142 and
    // 0.5 * 320 = 160. Its release must come before finger 200 goes down, since all five slots are
    // taken until then.
    out = p.feed({finger(SDL_FINGERMOTION, 102, 0.25f, 0.5f), finger(SDL_FINGERUP, 102, 0.25f, 0.5f),
                  finger(SDL_FINGERDOWN, 200, 1.0f, 1.0f)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, PlatformEventType::TouchMove);
    EXPECT_EQ(out[0].touchId, 3);
    EXPECT_EQ(out[0].location, Point(142, 160));
    EXPECT_EQ(out[1].type, PlatformEventType::TouchUp);
    EXPECT_EQ(out[1].touchId, 3);
    EXPECT_EQ(out[2].touchId, 3);  // the freed slot is taken again
    EXPECT_EQ(out[2].location, Point(568, 320));
    EXPECT_EQ(p.pump.activeTouchCount(), 5);
}

TEST(GLWindowEvents, LosingFocusCancelsTouchesThatAreDown) {
    Pump p;
    p.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 20, 20), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    auto out = p.feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), mouseButton(SDL_MOUSEBUTTONUP, 20, 20),
                       finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    ASSERT_EQ(out.size(), 2u);  // the late ups are not reported again
    EXPECT_EQ(out[0].type, PlatformEventType::TouchCancel);
    EXPECT_EQ(out[0].touchId, 0);
    EXPECT_EQ(out[0].location, Point(10, 10));
    EXPECT_EQ(out[1].type, PlatformEventType::TouchCancel);
    EXPECT_EQ(out[1].touchId, 1);
}

TEST(GLWindowEvents, KeysCloseAndLifeCycle) {
    Pump p;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Seven events give six: the repeat of escape is dropped, so holding a key reports it once.
    // Closing the window and SDL_QUIT each give a Quit.
    auto out = p.feed({key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_a), windowEvent(SDL_WINDOWEVENT_CLOSE),
                       windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED), quit});
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].type, PlatformEventType::Key);
    EXPECT_EQ(out[0].key, "escape");
    EXPECT_EQ(out[1].key, "a");
    EXPECT_EQ(out[2].type, PlatformEventType::Quit);
    EXPECT_EQ(out[3].type, PlatformEventType::Background);
    EXPECT_EQ(out[4].type, PlatformEventType::Foreground);
    EXPECT_EQ(out[5].type, PlatformEventType::Quit);
}

TEST(GLWindowEvents, FollowsTheWindowSize) {
    Pump p;
    // The window now equals the view's size, so the scale falls from 2 to 1 and (200, 100) passes
    // unchanged instead of becoming (100, 50).
    p.feed({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 568, 320)});
    auto out = p.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].location, Point(200, 100));
}
