#include "items/framework/HXGasolineHelper.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXWorldGlobals.h"
#include "engine/QKSprite.h"

namespace {
Ptr<HXGasolineHelper> gHelper;
constexpr int kSpotZ = 302;
}  // namespace

HXGasolineHelper* HXGasolineHelper::sharedHelper() {
    if (!gHelper) gHelper = make<HXGasolineHelper>();
    return gHelper.get();
}

void HXGasolineHelper::purgeSharedHelper() {
    if (gHelper) gHelper->removeGasoline();
    gHelper = nullptr;
}

void HXGasolineHelper::removeGasoline() {
    for (auto& spot : spots_)
        if (Ptr<QKNode> n = spot.node.lock()) n->removeFromParentAndCleanup(true);
    spots_.clear();
}

void HXGasolineHelper::setGrumboOnFire(bool on) {
    // Without the character's parts to test against, every spot counts as under it.
    for (auto& spot : spots_) {
        spot.burning = on;
        if (!on) spot.life = 0;
    }
    if (!on) {
        for (auto& spot : spots_)
            if (Ptr<QKNode> n = spot.node.lock()) n->removeFromParentAndCleanup(true);
        spots_.clear();
    }
}

void HXGasolineHelper::setFireInPosition(Point p) {
    const float radius = HXPTMRatio * 0.5f;
    for (auto& spot : spots_) {
        const float dx = spot.position.x - p.x, dy = spot.position.y - p.y;
        if (std::sqrt(dx * dx + dy * dy) <= radius) spot.burning = true;
    }
}

void HXGasolineHelper::placeGasolineOnStaticBodyInPositionWithLifeTime(Point p, float lifeTime) {
    if (!HXWorld) return;
    Point at(p.x, std::max(p.y, HXPTMRatio));
    const b2Vec2 m(at.x / HXPTMRatio, at.y / HXPTMRatio);
    bool onStatic = false;
    for (b2Body* b = HXWorld->GetBodyList(); b && !onStatic; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (f->TestPoint(m)) {
                onStatic = true;
                break;
            }
    }
    if (!onStatic) return;
    Spot spot;
    spot.position = at;
    spot.life = lifeTime;
    HXGameScene* scene = HXGameScene::sharedGameScene();
    if (scene && scene->gameLayer()) {
        if (Ptr<QKSprite> puddle = QKSprite::spriteWithFile("GasolineSpot.png")) {
            puddle->setPosition(at);
            scene->gameLayer()->addChildZ(puddle.get(), kSpotZ);
            spot.node = puddle.get();
        }
    }
    spots_.push_back(spot);
}

void HXGasolineHelper::removeGasolineFromGrumboPart(b2Body*) {
    // Spots lie on static bodies only; none is carried by a part of the character.
}

void HXGasolineHelper::removeGasolineFromGrumbo() {}

void HXGasolineHelper::removeFireByWaterHeight(float height) {
    std::erase_if(spots_, [height](Spot& spot) {
        if (!spot.burning || spot.position.y > height) return false;
        if (Ptr<QKNode> n = spot.node.lock()) n->removeFromParentAndCleanup(true);
        return true;
    });
}
