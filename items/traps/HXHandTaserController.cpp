/*
 * Keeps one record per finger on the play field and turns held character parts into damage and
 * money. The touch handlers create, move and end the records, while update runs on a 0.03 s timer
 * to animate the sprites and charge for the parts held. touchMap_ finds a record by its touch and
 * touchOrder_ gives a fixed order to walk them, so both change together. effectedBodies_ and
 * takenCount_ follow the catches made in queryForInfoAtLocation. endTouch is where a catch is
 * undone, whether the finger lifted, the item changed or the controller is destroyed.
 */
#include "items/traps/HXHandTaserController.h"

#include <algorithm>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboTouchHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "items/traps/HXElectricTraps.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXHandTaserController, HXGameItemController);

namespace {
constexpr int kSparkZ = 1090, kGlowZ = 900;
constexpr const char* kTaserSound = "handTaser.wav";

// The first fixture of a dynamic body whose shape holds the point.
class HandTaserQueryCallback : public b2QueryCallback {
public:
    explicit HandTaserQueryCallback(const b2Vec2& p) : point(p) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // Returning true tells Box2D to go on to the next fixture, so static and kinematic bodies
        // are passed over without ending the search.
        if (fixture->GetBody()->GetType() != b2_dynamicBody) return true;
        // The world query works on bounding boxes and can report a fixture whose shape misses the
        // point, hence this exact test.
        if (!b2ShapeTestPoint(fixture->GetShape(), fixture->GetBody()->GetTransform(), point)) return true;
        found = fixture;
        // False stops the query. Where parts overlap, the winner is whichever Box2D reports first,
        // not the one drawn on top.
        return false;
    }
    b2Vec2 point;
    b2Fixture* found = nullptr;
};

b2Vec2 metresOfPoint(Point p) { return {p.x / HXPTMRatio, p.y / HXPTMRatio}; }
}  // namespace

HXHandTaserController::HXHandTaserController() = default;

HXHandTaserController::~HXHandTaserController() { endAllTouches(); }

bool HXHandTaserController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    takenCount_ = 0;
    setIsInterceptTouches(true);  // a finger on the doll catches it rather than dragging it
    scheduleInterval(schedule_selector(HXHandTaserController::update), 0.03f);
    // The lambda captures this and reads the members at the time of the dump, so it may only run
    // while the controller lives.
    dump_ = StateDumpEntry("traps", "handTaser", [this] {
        nlohmann::json j;
        j["fingers"] = touchMap_.count();
        j["taken"] = takenCount_;
        nlohmann::json parts = nlohmann::json::array();
        // A held body may no longer belong to the character; it is then listed as null, because it
        // has no part name to ask for.
        NewGrumbo* g = HXElectricTraps::grumbo();
        for (b2Body* b : effectedBodies_)
            parts.push_back(g && g->isGrumboPart(b) ? nlohmann::json(g->getSymbolicNameForPart(b)) : nlohmann::json(nullptr));
        j["caughtParts"] = parts;
        unsigned joints = 0;
        for (const auto& t : touchOrder_)
            if (sHXHandTaserTouchInfo* info = touchMap_.get(t.get()))
                joints += HXElectricTraps::isLiveJoint(info->mouseJoint) ? 1 : 0;
        j["joints"] = joints;
        j["damageDealt"] = damageDealt_;
        j["bucksEarned"] = bucksEarned_;
        return j;
    });
    return true;
}

void HXHandTaserController::touchesBegin(const QKTouchSet& touches) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (const auto& touch : touches) {
        // A touch that already has a record is skipped, otherwise a second begin would replace the
        // record and lose its sprites and joint.
        if (!touch || touchMap_.get(touch.get())) continue;
        const Point at = HXGameLayer::touchLocation(touch.get());
        auto* info = new sHXHandTaserTouchInfo;
        info->position = at;
        info->spark = QKSprite::spriteWithSpriteFrameName("Teser1.png");
        info->glow = QKSprite::spriteWithFile("Flare.png");
        if (info->spark) {
            info->spark->setPosition(at);
            if (layer) layer->addChildZ(info->spark.get(), kSparkZ);
        }
        if (info->glow) {
            QKSprite* glow = info->glow.get();
            glow->setScale(4.25f);
            glow->setOpacity(64);
            glow->setBlendType(QKBlendAdditive);
            glow->setPosition(at);
            if (layer) layer->addChildZ(glow, kGlowZ);
            // The glow starts at 4.25, shrinks to 1.7 in 0.1 s and grows back in another 0.1 s, so
            // one pulse lasts 0.2 s.
            auto down = QKScaleTo::actionWithDurationScale(0.1f, 1.7f);
            auto up = QKScaleTo::actionWithDurationScale(0.1f, 4.25f);
            glow->runAction(QKRepeatForever::actionWithAction(QKSequence::actionOneTwo(down.get(), up.get()).get()).get());
        }
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) info->sound = audio->playLoopedSound(kTaserSound);
        queryForInfoAtLocation(info, metresOfPoint(at));
        touchMap_.set(touch.get(), info);
        touchOrder_.push_back(touch);
    }
}

// Tries to catch the part under p. Each early return leaves the record without a body, which is
// how touchesMoved knows to try again as the finger slides. Callers pass a record that holds
// nothing yet; a second catch would overwrite the joint pointer and strand the first joint.
void HXHandTaserController::queryForInfoAtLocation(sHXHandTaserTouchInfo* info, const b2Vec2& p) {
    if (!info || !HXWorld) return;
    HandTaserQueryCallback query(p);
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.001f, 0.001f);
    box.upperBound = p + b2Vec2(0.001f, 0.001f);
    HXWorld->QueryAABB(&query, box);
    if (!query.found) return;
    b2Body* part = query.found->GetBody();
    // Other dynamic objects can lie under the finger too, so the body's user data decides whether
    // it is a character part.
    GameObjectData* data = HXBodyData(part);
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return;
    // Without this test a second finger would put another joint on the same body and list it
    // twice.
    if (effectedBodies_.contains(part)) return;
    HXPhysicsWorld* physics = HXElectricTraps::physics();
    if (!physics || !HXGroundBody) return;
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = part;
    // A mouse joint takes its anchor on the body from the first target, so starting at the touched
    // point grabs the part there without a jerk.
    def.target = p;
    // Scaling by mass gives light and heavy parts the same top acceleration: a 2 kg part may be
    // pulled with up to 60000 N.
    def.maxForce = 30000.0f * part->GetMass();
    b2SetFrequencyAndDampingRatio(def, 30.0f, 0.7f);
    auto* joint = static_cast<b2MouseJoint*>(physics->createJoint(def));
    if (!joint) return;
    // From here on nothing returns early, so the record, the body list and the count stay in step.
    info->body = part;
    info->mouseJoint = joint;
    part->SetAwake(true);
    NewGrumbo* g = NewGrumbo::grumboForPart(part);
    if (g && g->touchHandler()) g->touchHandler()->addStretchSourceForPart(part);
    effectedBodies_.append(part);
    if (g && g->electroShock()) g->electroShock()->switchOn();
    // The increment comes first in the condition, so it happens even without a character. Only the
    // step from 0 to 1 marks the doll as taken; a second finger just raises the count.
    if (++takenCount_ == 1 && g) g->setIsTakenByUser(true);
    if (g) g->resetInactivity();
}

void HXHandTaserController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        sHXHandTaserTouchInfo* info = touch ? touchMap_.get(touch.get()) : nullptr;
        if (!info) continue;
        info->position = HXGameLayer::touchLocation(touch.get());
        if (info->body) {
            // Box2D destroys a body's joints along with the body, so the stored pointer is checked
            // before it is used.
            if (HXElectricTraps::isLiveJoint(info->mouseJoint)) info->mouseJoint->SetTarget(metresOfPoint(info->position));
        } else {
            queryForInfoAtLocation(info, metresOfPoint(info->position));
        }
    }
}

void HXHandTaserController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches)
        if (touch) endTouch(touch.get());
}

// Does nothing for a touch without a record, so ending the same touch twice is harmless. A finger
// that caught nothing only loses its sprites and its record.
void HXHandTaserController::endTouch(QKTouch* touch) {
    sHXHandTaserTouchInfo* info = touchMap_.get(touch);
    if (!info) return;
    if (info->spark) info->spark->removeFromParentAndCleanup(true);
    if (info->glow) info->glow->removeFromParentAndCleanup(true);
    if (info->body) {
        b2Joint* joint = info->mouseJoint;
        HXElectricTraps::destroyJoint(joint);
        effectedBodies_.removeUnordered(info->body);
        // The part may have gone (cut off and removed); the doll still counts the catch.
        NewGrumbo* g = HXElectricTraps::grumbo();
        // Pairs with the switchOn made at the catch, one for each held part.
        if (g && g->electroShock()) g->electroShock()->switchOff();
        if (takenCount_ > 0) --takenCount_;
        if (g && g->touchHandler()) g->touchHandler()->removeStretchSourceForPart(info->body);
        info->body = nullptr;
        info->mouseJoint = nullptr;
    }
    touchMap_.remove(touch);
    touchOrder_.erase(std::remove_if(touchOrder_.begin(), touchOrder_.end(),
                                     [touch](const Ptr<QKTouch>& t) { return t.get() == touch; }),
                      touchOrder_.end());
}

void HXHandTaserController::endAllTouches() {
    // endTouch erases from touchOrder_, which would invalidate a loop running over it. The copy
    // also keeps the touches referenced until the loop is done.
    const auto order = touchOrder_;
    for (const auto& t : order) endTouch(t.get());
}

void HXHandTaserController::controllerWillChangedTo(const std::string*) {
    // The timer goes first, so no further tick charges damage or money for this item.
    unscheduleAllSelectors();
    endAllTouches();
}

void HXHandTaserController::update(float t) {
    const float scale = QKDirector::sharedDirector() ? QKDirector::sharedDirector()->contentScaleFactor() : 1.0f;
    NewGrumbo* g = HXElectricTraps::grumbo();
    for (const auto& touch : touchOrder_) {
        sHXHandTaserTouchInfo* info = touchMap_.get(touch.get());
        if (!info || !info->spark) continue;
        QKSprite* spark = info->spark.get();
        spark->setScale(1.3f + 0.24f * Random::minusOneToOne());
        char frame[24];
        // The remainder plus one gives 1 to 4, so a random value of 6 picks Teser3.png.
        std::snprintf(frame, sizeof frame, "Teser%u.png", Random::next32() % 4 + 1);
        spark->setDisplayFrameByName(frame);
        spark->setRotation(180.0f * Random::minusOneToOne());
        // Toggling on each tick shows the spark for one tick and hides it for the next.
        spark->setVisible(!spark->visible());
        const float k = scale >= 2.0f ? 2.0f : 1.0f;
        // The jitter is added to the stored finger position, not to the sprite's last one, so it
        // never drifts away. It reaches 2 points each way, or 4 at a content scale of 2 or more.
        const Point at(info->position.x + k * Random::range(-2, 2), info->position.y + k * Random::range(-2, 2));
        spark->setPosition(at);
        if (info->glow) info->glow->setPosition(at);
        if (info->body && g && g->isGrumboPart(info->body))
            if (HXGrumboDamageHandler* marks = g->grumboDamageHandler()) marks->applyBurnDamageToGrumboPart(info->body);
    }
    if (takenCount_ <= 0 || !g) return;
    // Using the elapsed time keeps the rate steady when ticks come late. Two parts held over 0.03
    // s cost 12 * 0.03 * 2 = 0.72 health.
    const float damage = kDamagePerSecond * t * static_cast<float>(takenCount_);
    damageDealt_ += damage;
    if (g->applyDamageFromElementCategory(damage, "")) HXElectricTraps::postMission("HandTaser_Kill");
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    if (!stats) return;
    const float bucks = kBucksPerSecond * t * static_cast<float>(takenCount_);
    // The credited sum, as returned for the item's level, goes into the total and the money
    // pop-up; blitz points and experience use the plain bucks.
    const float credited = stats->addMoneyWithLevel(bucks, stats->itemGradeManager().levelForItemID(itemName()));
    bucksEarned_ += credited;
    stats->addBlitzPoints(bucks);
    // An empty list would make the remainders below divide by zero. One body that has left the
    // character also ends the tick here, with the money already counted.
    if (effectedBodies_.count == 0) return;
    for (b2Body* part : effectedBodies_)
        if (!g->isGrumboPart(part)) return;
    // The two picks are independent, so money and experience may appear at different parts or at
    // the same one.
    b2Body* a = effectedBodies_[Random::next32() % effectedBodies_.count];
    b2Body* b = effectedBodies_[Random::next32() % effectedBodies_.count];
    stats->powerUpManager().applyMoneyAtPosition(credited, a->GetPosition());
    stats->powerUpManager().addExperienceAtPosition(0.0047f * bucks, b->GetPosition());
}
