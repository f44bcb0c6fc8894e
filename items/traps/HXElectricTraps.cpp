/*
 * Stateless helpers that look up the shared world, layer, main character and statistics afresh on
 * each call, so nothing here outlives a scene. Joints made by pinBody go back through
 * destroyJoint, which tolerates one that vanished with its body. When a shared object is absent,
 * the paying, mission and flash helpers give up quietly with 0, nothing or null.
 */
#include "items/traps/HXElectricTraps.h"

#include "character/NewGrumbo.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "economy/progression/HXProgressionHooks.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKSprite.h"

namespace HXElectricTraps {

HXPhysicsWorld* physics() { return HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr; }

bool isLiveJoint(const b2Joint* joint) { return b2WorldHasJoint(HXWorld, joint); }

void destroyJoint(b2Joint*& joint) {
    // The holder is cleared before the check, so it ends up null even when the joint had already
    // gone and there is nothing to destroy.
    b2Joint* j = joint;
    joint = nullptr;
    if (!isLiveJoint(j)) return;
    if (HXPhysicsWorld* w = physics()) w->destroyJoint(j);
    else HXWorld->DestroyJoint(j);
}

b2Joint* pinBody(b2Body* body, float hz) {
    HXPhysicsWorld* w = physics();
    if (!body || !w || !HXGroundBody) return nullptr;
    b2DistanceJointDef def;
    // Both anchors lie on the body's present position, so the pin starts unstretched and pulls
    // only once the body drifts.
    def.Initialize(HXGroundBody, body, body->GetPosition(), body->GetPosition());
    def.length = 0;
    def.minLength = 0;
    b2SetFrequencyAndDampingRatio(def, hz, 0.0f);
    return w->createJoint(def);
}

NewGrumbo* grumbo() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getMainCharacter() : nullptr;
    return g ? g : NewGrumbo::mainCharacter();
}

float payAndReport(float bucks, unsigned level, const b2Vec2& metres, float xp) {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    if (!stats) return 0;
    const float credited = stats->addMoneyWithLevelAtPosition(bucks, level, metres);
    // The blitz points get the full bucks asked for, not the credited sum that is returned.
    stats->addBlitzPoints(bucks);
    stats->powerUpManager().addExperienceAtPosition(xp, metres);
    return credited;
}

void postMission(const std::string& name, double value) {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    if (!stats) return;
    // A negative value, the default, means a message without info; 0 is still sent as a value.
    stats->missionsManager().postMessageWithInfo(name, value < 0 ? nullptr : HXMissionInfoWithValue(value).get());
}

Ptr<QKSprite> flashAt(float x, float y, float peakScale) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    Ptr<QKSprite> flash = QKSprite::spriteWithFile("Flare.png");
    if (!layer || !flash) return nullptr;
    flash->setBlendType(QKBlendAdditive);
    flash->setOpacity(0);
    flash->setScale(5);
    flash->setPosition(Point(x, y));
    layer->addChildZ(flash.get(), 900);
    auto grow = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.03f, peakScale).get(),
                                         QKScaleTo::actionWithDurationScale(0.03f, 0).get());
    auto fade = QKSequence::actionOneTwo(QKFadeIn::actionWithDuration(0.03f).get(),
                                         QKFadeOut::actionWithDuration(0.03f).get());
    // Growth and fade run side by side, 0.06 s each in total, so the flash is at full opacity just
    // as it reaches its peak scale.
    flash->runAction(QKSpawn::actionOneTwo(grow.get(), fade.get()).get());
    return flash;
}

}  // namespace HXElectricTraps
