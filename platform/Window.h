// The event pump of the windowed mode: SDL's events turned into the small list of
// platform events the app's main loop consumes. The mouse is touch 0 (down, moves
// while the left button is held, up); touch-screen fingers are touches 1 to 5 (a
// sixth finger is ignored). A click of the right button puts a second mouse finger,
// touch 6, down where it clicked and keeps it held there (for the two-finger items),
// until the next right click lifts it. Positions are in view points, origin top-left.
#pragma once

#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

#include "platform/Geometry.h"

enum class PlatformEventType {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,    // the window lost focus while the touch was down
    Key,            // a key went down (not repeats); `key` is its lower-case name ("escape", "a")
    Text,           // typed text, UTF-8 in `key` (layout, shift and compose applied)
    Quit,           // window closed or the process was asked to quit
    Background,     // window minimised
    Foreground,     // window restored
    MemoryWarning,  // the system is low on memory
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    long touchId = 0;
    Point location;       // view points, origin top-left (touch events)
    std::string key;      // Key events: the key's name; Text events: the text
    double timestamp = 0; // seconds since SDL started
};

class WindowEventPump {
public:
    static constexpr int kMaxFingers = 5;
    static constexpr long kMouseTouchId = 0;
    static constexpr long kMouseSecondTouchId = kMaxFingers + 1;

    // viewPoints: the view's bounds size; windowSize: the window's size in SDL window
    // coordinates (the pump follows later size changes itself).
    WindowEventPump(Size viewPoints = {}, Size windowSize = {});

    void setViewSize(Size viewPoints) { view_ = viewPoints; }
    void setWindowSize(Size windowSize) { window_ = windowSize; }

    // Drains SDL's queue (the video subsystem must be running: a windowed GL context).
    std::vector<PlatformEvent> poll();
    // Converts one SDL event, appending what it means to `out`.
    void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

    // Touches down now (mouse, its second finger and fingers).
    int activeTouchCount() const;

private:
    struct Finger {
        bool active = false;
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
        Point last;
    };
    Point fromWindow(int x, int y) const;
    Point fromNormalized(float x, float y) const;
    int fingerSlot(SDL_TouchID device, SDL_FingerID finger) const;
    void cancelAll(double t, std::vector<PlatformEvent>& out);

    Size view_, window_;
    bool mouseDown_ = false;
    Point mouseLast_;
    bool secondDown_ = false;  // the right button's finger is held
    Point secondAt_;
    Finger fingers_[kMaxFingers];
};
