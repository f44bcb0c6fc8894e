/*
 * Turns finger drags into thrown piranhas and shakes the doll parts they hang on. A touch's start
 * makes a fish that has no body yet, just a throw preview; moving the finger re-aims the preview;
 * lifting it builds the body, gives it an impulse proportional to the drag and hands the fish to
 * the game object registry. touchMap_ ties these three steps together by finger. Thrown fish
 * report back through the delegate calls, which keep the per-part counts in bitedParts_, and the
 * timed update reads those counts to decide which parts to shake.
 */
#include "items/creatures/HXPiranhaController.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXPiranhaController, HXGameItemController);

namespace {
HXPiranhaController*& currentPiranhaController() {
    static HXPiranhaController* c = nullptr;
    return c;
}

// A name without a match of its own, "Body" included, gives the torso. The caller checks the
// result for null.
b2Body* bodyForPartName(NewGrumbo* g, const std::string& name) {
    if (name == "Head") return g->head();
    if (name == "LeftArm") return g->leftArm();
    if (name == "RightArm") return g->rightArm();
    if (name == "LeftLeg") return g->leftLeg();
    if (name == "RightLeg") return g->rightLeg();
    return g->body();
}

// The static initialiser runs its lambda once, so several controllers add one section between
// them. The section outlives a controller, hence it asks current() at each dump and reports
// "controller": false when there is none.
void publishPiranhasSection() {
    static const bool published = [] {
        StateDump::addSection("piranhas", [] {
            nlohmann::json j;
            HXPiranhaController* c = HXPiranhaController::current();
            j["controller"] = c != nullptr;
            if (c) {
                nlohmann::json parts;
                for (const auto& [name, n] : c->bitedParts()) parts[name] = n;
                j["bitedParts"] = parts;
                j["aimed"] = c->aimedCount();
                j["thrown"] = c->thrown();
                j["shakes"] = c->shakes();
                j["lastShake"] = {c->lastShake().x, c->lastShake().y};
            }
            nlohmann::json fish = nlohmann::json::array();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
                for (const auto& o : registry->gameObjects())
                    if (auto* p = dynamic_cast<HXPiranha*>(o.get())) {
                        nlohmann::json f{{"flipped", p->isFlipped()},     {"biting", p->isBiting()},
                                         {"part", p->bitedPartName()},    {"bites", p->bites()},
                                         {"chews", p->chews()},           {"jumpDelay", p->jumpDelay()},
                                         {"biteDelay", p->biteDelay()},   {"chewInterval", p->limitTime()},
                                         {"sinceChew", p->soundJawsTime()}};
                        if (b2Body* b = p->objBody()) {
                            f["position"] = {b->GetPosition().x, b->GetPosition().y};
                            f["speed"] = b->GetLinearVelocity().Length();
                        }
                        fish.push_back(f);
                    }
            j["fish"] = fish;
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

HXPiranhaController* HXPiranhaController::current() { return currentPiranhaController(); }

// A 100-point drag at scale 1 gives an impulse of 7500; at other scales it gives 5300 on a tablet
// and 5800 elsewhere.
float HXPiranhaController::impulseFactorFor(float contentScale, bool tablet) {
    if (contentScale == 1) return 75;
    return tablet ? 53 : 58;
}

// The remainder 0..99 becomes -5000..4900 before the factor: r = 250 leaves 50 and gives 0, r = 99
// gives 4900 * 0.8 = 3920.
b2Vec2 HXPiranhaController::shakeImpulseFor(uint32_t u, uint32_t v) {
    auto component = [](uint32_t r) { return (static_cast<float>(r % 100) * 100 - 5000) * kShakeFactor; };
    return b2Vec2(component(u), component(v));
}

// init also uses these names as the keys it sets to zero, so they must match the strings
// bodyForPartName compares with.
const std::array<const char*, 6>& HXPiranhaController::shakeOrder() {
    static const std::array<const char*, 6> order{"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};
    return order;
}

HXPiranhaController::HXPiranhaController() {
    currentPiranhaController() = this;
    publishPiranhasSection();
}

HXPiranhaController::~HXPiranhaController() {
    // A newer controller may have registered itself before this one goes; its entry must stay.
    if (currentPiranhaController() == this) currentPiranhaController() = nullptr;
    // Fish still being aimed go with their previews.
    struct Stop : HXObjcToCppMap<QKTouch, _sHXPiranhaTouchInfo>::IEnumerator {
        void visit(QKTouch*, _sHXPiranhaTouchInfo* info) override {
            if (info->piranha && info->piranha->trajectoryDrawer()) info->piranha->trajectoryDrawer()->stopDrawing();
        }
    } stop;
    touchMap_.enumerate(stop);
    touchMap_.clear();
}

bool HXPiranhaController::init() {
    if (!HXGameItemController::init()) return false;
    for (const char* name : shakeOrder()) bitedParts_[name] = 0;
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(true);
    scheduleInterval(schedule_selector(HXPiranhaController::update), kUpdateInterval);
    return true;
}

void HXPiranhaController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        // A touch already in the map keeps its first start point and fish.
        if (touchMap_.get(touch.get())) continue;
        const Point at = HXGameLayer::touchLocation(touch.get());
        Ptr<HXPiranha> fish = make<HXPiranha>();
        if (!fish->init()) continue;
        if (HXTrajectoryDrawer* drawer = fish->trajectoryDrawer()) {
            drawer->setStartPoint(at);
            drawer->setStartSpeed(0);
            drawer->setSinA(1);
            drawer->setCosA(0);
            // The piranha's preview is a gentle arc: one point per second squared.
            drawer->setGravityFactor(kPreviewGravity);
            drawer->startDrawing();
        }
        fish->setDelegate(this);
        touchMap_.set(touch.get(), new _sHXPiranhaTouchInfo{at, fish});
    }
}

void HXPiranhaController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        _sHXPiranhaTouchInfo* info = touchMap_.get(touch.get());
        if (!info || !info->piranha) continue;
        HXTrajectoryDrawer* drawer = info->piranha->trajectoryDrawer();
        if (!drawer) continue;
        const Point c = HXGameLayer::touchLocation(touch.get());
        const Point s = info->start;
        // For a drag of (30, 40), d is 50, the preview speed 50 * 0.5 / 2.245, about 11.1, the
        // sine 0.8 and the cosine 0.6. The test below also skips a NaN length.
        const float d = (c - s).length();
        // A finger back on its start point has no direction: the last preview stays.
        if (!(d >= b2_epsilon)) continue;
        drawer->setStartPoint(c);
        drawer->setStartSpeed(d * kPreviewSpeedFactor);
        drawer->setSinA((c.y - s.y) / d);
        drawer->setCosA((c.x - s.x) / d);
    }
}

void HXPiranhaController::touchesEnded(const QKTouchSet& touches) {
    // Keeps the controller alive to the end of the loop, should a call in it release the last
    // other reference.
    Ptr<HXPiranhaController> keep(this);
    // Only the fingers that lifted throw; the others go on aiming.
    for (const auto& touch : touches) {
        _sHXPiranhaTouchInfo* info = touchMap_.get(touch.get());
        if (!info) continue;  // begun before this item was chosen
        // A reference of its own, since the map entry goes at the end of the pass.
        Ptr<HXPiranha> fish = info->piranha;
        const Point e = HXGameLayer::touchLocation(touch.get());
        const Point s = info->start;
        // A drag straight up, or none at all, has e.x - s.x = 0 and so faces left. If the body
        // cannot be built nothing is thrown, yet the preview and the map entry are still cleared
        // below.
        if (fish && fish->initPhysicWithPositionFlipped(e, e.x - s.x > 0)) {
            fish->setObjectDefinitionName(itemName());
            if (b2Body* body = fish->objBody(); body && body->GetType() == b2_dynamicBody) {
                const float k = impulseFactorFor(qkContentScaleFactor(), QKDevice::currentDevice()->isIPad());
                body->SetAwake(true);
                body->ApplyLinearImpulse(b2Vec2(k * (e.x - s.x), k * (e.y - s.y)), body->GetWorldCenter(), true);
            }
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) {
                // Makes room before adding, so the new fish cannot be the one found. The walk
                // takes the first piranha in registry order and must break at once, since the
                // removal may change the list being walked.
                if (registry->countMembersOfClass("HXPiranha") >= kMaxPiranhas)
                    for (const auto& o : registry->gameObjects())
                        if (dynamic_cast<HXPiranha*>(o.get())) {
                            registry->removeObjectAnimated(o.get(), true);
                            break;
                        }
                registry->addNewObject(fish.get());
            }
            ++thrown_;
        }
        if (fish && fish->trajectoryDrawer()) fish->trajectoryDrawer()->stopDrawing();
        touchMap_.remove(touch.get());
    }
}

void HXPiranhaController::update(float) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->body()) return;
    for (const char* name : shakeOrder()) {
        if (bitesOn(name) <= 0) continue;
        b2Body* part = bodyForPartName(g, name);
        if (!part || part->GetType() != b2_dynamicBody) continue;
        // Two named draws fix which number goes to x and which to y; as call arguments their order
        // would be unspecified.
        const uint32_t u = Random::next32();
        const uint32_t v = Random::next32();
        lastShake_ = shakeImpulseFor(u, v);
        part->SetAwake(true);
        part->ApplyLinearImpulse(lastShake_, g->body()->GetWorldCenter(), true);
        ++shakes_;
    }
}

int HXPiranhaController::bitesOn(const std::string& partName) const {
    auto it = bitedParts_.find(partName);
    return it == bitedParts_.end() ? 0 : it->second;
}

void HXPiranhaController::biteGrumboPart(const std::string& partName) { ++bitedParts_[partName]; }

// Must pair with an earlier biteGrumboPart of the same name. With two fish on "Head" the count
// goes from 2 to 1, and the shaking goes on until the second lets go.
void HXPiranhaController::removePiranhaFormPart(const std::string& partName) { --bitedParts_[partName]; }
