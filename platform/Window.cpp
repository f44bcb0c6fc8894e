/*
 * Turns SDL's event queue into platform events and remembers which touches are held. poll() drains
 * the queue and passes what it reads to translate(), which appends what the event means, or
 * nothing. The held state (mouse, second mouse finger, finger slots) decides whether a later move
 * or up counts, so a down has to come first, and a repeated left-button or finger down is dropped.
 * Mouse positions also depend on the view and window sizes, so these must be current before an
 * event is translated.
 */
#include "platform/Window.h"

#include <SDL2/SDL.h>

#include <cctype>

WindowEventPump::WindowEventPump(Size viewPoints, Size windowSize) : view_(viewPoints), window_(windowSize) {}

// Scales each axis on its own: a 480 x 320 view in a 960 x 640 window gives the factor 0.5, so a
// click at (240, 160) becomes (120, 80). The size checks also keep the division away from zero.
Point WindowEventPump::fromWindow(int x, int y) const {
    // Window coordinates to view points; 1:1 until both sizes are known.
    float sx = (window_.width > 0 && view_.width > 0) ? view_.width / window_.width : 1.0f;
    float sy = (window_.height > 0 && view_.height > 0) ? view_.height / window_.height : 1.0f;
    return {x * sx, y * sy};
}

// SDL gives finger positions as fractions of the window, so 0.25 across a 480-point view is 120.
// Until the view has a width, the window size stands in.
Point WindowEventPump::fromNormalized(float x, float y) const {
    Size s = view_.width > 0 ? view_ : window_;
    return {x * s.width, y * s.height};
}

// Matches device and finger id together, since two touch devices may use the same finger id. A
// released slot keeps its old ids, so the active flag has to be tested too.
int WindowEventPump::fingerSlot(SDL_TouchID device, SDL_FingerID finger) const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i].active && fingers_[i].device == device && fingers_[i].finger == finger) return i;
    return -1;
}

int WindowEventPump::activeTouchCount() const {
    int n = (mouseDown_ ? 1 : 0) + (secondDown_ ? 1 : 0);
    for (const Finger& f : fingers_) n += f.active ? 1 : 0;
    return n;
}

// Ends the held touches at their last known places and clears their flags. A move or up that SDL
// still delivers afterwards finds nothing held and is ignored, so a cancelled touch is not ended
// twice.
void WindowEventPump::cancelAll(double t, std::vector<PlatformEvent>& out) {
    if (mouseDown_) {
        out.push_back({PlatformEventType::TouchCancel, kMouseTouchId, mouseLast_, {}, t});
        mouseDown_ = false;
    }
    if (secondDown_) {
        out.push_back({PlatformEventType::TouchCancel, kMouseSecondTouchId, secondAt_, {}, t});
        secondDown_ = false;
    }
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingers_[i].active) continue;
        out.push_back({PlatformEventType::TouchCancel, i + 1L, fingers_[i].last, {}, t});
        fingers_[i].active = false;
    }
}

static std::string keyName(SDL_Keycode sym) {
    std::string name = SDL_GetKeyName(sym);
    // The cast matters: a key name may hold UTF-8 bytes above 127, and tolower is undefined for a
    // negative char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void WindowEventPump::translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    // SDL stamps events in milliseconds, so 1500 becomes 1.5.
    const double t = e.common.timestamp / 1000.0;
    switch (e.type) {
    case SDL_QUIT:
        out.push_back({PlatformEventType::Quit, 0, {}, {}, t});
        break;
    case SDL_APP_LOWMEMORY:
        out.push_back({PlatformEventType::MemoryWarning, 0, {}, {}, t});
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back({PlatformEventType::Quit, 0, {}, {}, t});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The cancels are queued ahead of Background, so the app sees its touches end before
            // it is sent away.
            cancelAll(t, out);
            out.push_back({PlatformEventType::Background, 0, {}, {}, t});
            break;
        case SDL_WINDOWEVENT_RESTORED:
            out.push_back({PlatformEventType::Foreground, 0, {}, {}, t});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelAll(t, out);  // the up may never come
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_ = Size(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat) {
            std::string name = keyName(e.key.keysym.sym);
            // SDL answers an empty name for a key it cannot name; such a key gives no event.
            if (!name.empty()) out.push_back({PlatformEventType::Key, 0, {}, name, t});
        }
        break;
    case SDL_TEXTINPUT:
        if (e.text.text[0]) out.push_back({PlatformEventType::Text, 0, {}, e.text.text, t});
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches. They are skipped
        // here and below because the finger events report the same touch.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) {
            // The second finger stays where the right button clicked; the next click lifts it.
            if (secondDown_) {
                out.push_back({PlatformEventType::TouchUp, kMouseSecondTouchId, secondAt_, {}, t});
            } else {
                secondAt_ = fromWindow(e.button.x, e.button.y);
                out.push_back({PlatformEventType::TouchDown, kMouseSecondTouchId, secondAt_, {}, t});
            }
            // Right-button ups are dropped by the left-button test further down, so this flip on
            // each press is what holds the finger between clicks.
            secondDown_ = !secondDown_;
            break;
        }
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
        mouseDown_ = true;
        mouseLast_ = fromWindow(e.button.x, e.button.y);
        out.push_back({PlatformEventType::TouchDown, kMouseTouchId, mouseLast_, {}, t});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        mouseLast_ = fromWindow(e.motion.x, e.motion.y);
        out.push_back({PlatformEventType::TouchMove, kMouseTouchId, mouseLast_, {}, t});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        mouseLast_ = fromWindow(e.button.x, e.button.y);
        out.push_back({PlatformEventType::TouchUp, kMouseTouchId, mouseLast_, {}, t});
        break;
    case SDL_FINGERDOWN: {
        // A second down for a held finger would otherwise take another slot, and a single up would
        // release just one of them.
        if (fingerSlot(e.tfinger.touchId, e.tfinger.fingerId) >= 0) break;
        int slot = -1;
        for (int i = 0; i < kMaxFingers && slot < 0; ++i)
            if (!fingers_[i].active) slot = i;
        if (slot < 0) break;  // five fingers are down already
        Finger& f = fingers_[slot];
        f = {true, e.tfinger.touchId, e.tfinger.fingerId, fromNormalized(e.tfinger.x, e.tfinger.y)};
        // Slot 0 becomes touch 1 because 0 belongs to the mouse. The lowest free slot is taken, so
        // ids are reused after an up.
        out.push_back({PlatformEventType::TouchDown, slot + 1L, f.last, {}, t});
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int slot = fingerSlot(e.tfinger.touchId, e.tfinger.fingerId);
        if (slot < 0) break;
        Finger& f = fingers_[slot];
        f.last = fromNormalized(e.tfinger.x, e.tfinger.y);
        bool up = e.type == SDL_FINGERUP;
        // Clearing the flag frees the slot but leaves f.last readable for the event below.
        if (up) f.active = false;
        out.push_back({up ? PlatformEventType::TouchUp : PlatformEventType::TouchMove, slot + 1L, f.last, {}, t});
        break;
    }
    default:
        break;
    }
}

std::vector<PlatformEvent> WindowEventPump::poll() {
    std::vector<PlatformEvent> out;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION) {
            Uint32 id = e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID;
            if (SDL_Window* w = SDL_GetWindowFromID(id)) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(w, &ww, &wh);
                // A size without extent is not taken over, so the last usable one goes on scaling.
                if (ww > 0 && wh > 0) window_ = Size(static_cast<float>(ww), static_cast<float>(wh));
            }
        }
        translate(e, out);
    }
    return out;
}
