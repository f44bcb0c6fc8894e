/*
 * Registers one section of the state dump and keeps a single record of the controller it reports
 * on. publish replaces that record, forget empties it, and the section's callback reads it each
 * time it runs, so the dump shows the state of that moment.
 */
#include "items/gadgets/HXFingerLinesDump.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "items/gadgets/HXFingerLine.h"
#include "platform/StateDump.h"

namespace {
// Holds the controller and its finger records as plain pointers, so a controller must call forget
// before either goes away.
struct Current {
    Object* controller = nullptr;
    std::string item;
    const HXFingerLineHolds* holds = nullptr;
    HXFingerLinesDump::Extra extra;
};
Current& currentLine() {
    static Current c;
    return c;
}
}  // namespace

namespace HXFingerLinesDump {
void publish(Object* controller, const std::string& item, const HXFingerLineHolds* holds, Extra extra) {
    // The initializer runs once per process, so the section is added once; later calls only swap
    // the record that the callback reads.
    static const bool published = [] {
        StateDump::addSection("lines", [] {
            nlohmann::json j;
            Current& c = currentLine();
            j["controller"] = c.controller ? nlohmann::json(c.item) : nlohmann::json(nullptr);
            if (c.controller && c.extra) c.extra(j);
            nlohmann::json fingers = nlohmann::json::array();
            if (c.controller && c.holds)
                for (const auto& h : c.holds->holds())
                    fingers.push_back({{"touch", h.touch ? h.touch->touchId() : -1},
                                       {"line", h.line ? nlohmann::json(h.line->getItemID()) : nlohmann::json(nullptr)},
                                       {"joint", h.joint != nullptr && h.line}});
            j["fingers"] = fingers;
            nlohmann::json objects = nlohmann::json::array();
            if (HXGlobalGameObjectsCache* r = HXGlobalGameObjectsCache::sharedCache())
                for (const auto& line : r->getObjectsKindOf<HXFingerLine>()) {
                    nlohmann::json o;
                    line->dumpInto(o);
                    objects.push_back(o);
                }
            j["objects"] = objects;
            HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
            NewGrumbo* g = s ? s->grumbo() : nullptr;
            j["heldByUser"] = g && g->isTakenByUser();
            return j;
        });
        return true;
    }();
    (void)published;
    currentLine() = Current{controller, item, holds, std::move(extra)};
}

// Clears the record only for its present owner: if B published after A, a late forget from A
// leaves B's entry in place.
void forget(Object* controller) {
    if (currentLine().controller == controller) currentLine() = Current{};
}
}  // namespace HXFingerLinesDump
