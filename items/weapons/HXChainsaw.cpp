/*
 * Stretches a running chainsaw between two points and cuts whatever lies along it. Each update
 * first lays the bar, caps and chain out again from firstPart_ and secondPart_, then casts a fan
 * of rays along the bar, and last switches the cutting sound by what the rays found. Drawing works
 * in points and the rays in metres, with HXPTMRatio between them. The saw has no body of its own,
 * so pushes, damage, wounds and sparks all come from the ray pass.
 */
#include "items/weapons/HXChainsaw.h"

#include <cmath>
#include <set>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "damage/HXBruise.h"
#include "damage/HXFreezeEffect.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXStrokeNode.h"
#include "items/weapons/HXGunSprites.h"
#include "items/weapons/HXObjectsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXChainsaw, HXGameObject);

namespace {
constexpr int kBarZ = 1050;
constexpr int kCapZ = 1040;
constexpr int kSawChainZ = 1050;
constexpr int kSparksZ = 100;
constexpr const char* kBarFile = "chainsawFrag.png";
constexpr const char* kCapFrame = "Chain4.png";
constexpr const char* kChainFile = "ChainSeg.png";

// The chainsaws on the play field: their ends, length, cut and the last ray pass.
nlohmann::json chainsawState(const HXChainsaw& c) {
    return {{"first", {c.firstPart().x, c.firstPart().y}},
            {"second", {c.secondPart().x, c.secondPart().y}},
            {"length", c.bodyWidth()},
            {"cutting", c.isContactWithGrumbo()},
            {"cutSound", c.needCutSound()},
            {"passes", c.passes()},
            {"lastPassBodies", c.lastPassBodies()},
            {"lastPassHits", c.lastPassHits()},
            {"sparks", c.sparksStarted()}};
}

// Turns the direction from a to b into clockwise degrees, with half a turn added. With b straight
// to the right of a it gives -180: the second cap is then turned around and the first, at 180
// more, stands upright.
float barRotation(Point a, Point b) { return (std::atan2(b.y - a.y, b.x - a.x) + b2_pi) * -kAngleRadToDeg; }
}  // namespace

// The running loop starts in init and update never stops it, so it has to end here. The cutting
// loop is stopped as well because the saw can go away in the middle of a cut.
HXChainsaw::~HXChainsaw() {
    stopLoopedSound(kRunSound);
    stopLoopedSound(kCutSound);
}

bool HXChainsaw::initWithFirstPositionSecondPosition(Point a, Point b) {
    if (!init()) return false;
    HXAddRegisteredObjectsSection<HXChainsaw>("chainsaw", chainsawState);
    firstPart_ = a;
    secondPart_ = b;
    // 1. no body, not takeable.
    setIsObjectTakeable(false);
    textureHeight_ = static_cast<int>(128 * qkContentScaleFactor());
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // 2. the bar, its picture repeating along it.
    if (QKTexture2D* bar = QKTextureCache::sharedTextureCache()->addImage(kBarFile)) {
        middlePartSprite_ = QKSprite::spriteWithTextureRect(bar, Rect(0, 0, 1, static_cast<float>(textureHeight_)));
        if (middlePartSprite_) {
            addNode(middlePartSprite_.get());
            if (layer) layer->addChildZ(middlePartSprite_.get(), kBarZ);
        }
    } else {
        QKLogLine(std::string("HXChainsaw: no bar picture ") + kBarFile);
    }
    // 3. the end caps.
    firstPartSprite_ = HXGunSprites::looseSprite(kCapFrame);
    secondPartSprite_ = HXGunSprites::looseSprite(kCapFrame);
    if (firstPartSprite_ && secondPartSprite_) {
        // The anchor sits near the cap's right edge, so the picture hangs outward from its end
        // point: at rotation 0 the first cap reaches left of a, and the second, half a turn round,
        // reaches right of b.
        firstPartSprite_->setAnchorPoint(Point(0.96f, 0.51f));
        secondPartSprite_->setAnchorPoint(Point(0.96f, 0.495f));
        for (QKSprite* cap : {firstPartSprite_.get(), secondPartSprite_.get()}) {
            addNode(cap);
            if (layer) layer->addChildZ(cap, kCapZ);
        }
        // 4. the chain runs half a cap's height from the bar.
        radH_ = b2Vec2(firstPartSprite_->contentSize().height / 2, 0);
    }
    // 5. the chain.
    initChainAndTeeth();
    // Must follow the caps and the chain: it places only parts that exist already, and the chain's
    // distance from the bar comes from radH_.
    placeParts();
    // 6. the motor, the clock, the item.
    playLoopedSound(kRunSound);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXChainsaw::update), kUpdateInterval);
    setObjectDefinitionName(kItemID);
    return true;
}

void HXChainsaw::initChainAndTeeth() {
    chainLower_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount(kChainFile, kChainPoints);
    if (!chainLower_) return;
    addNode(chainLower_.get());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(chainLower_.get(), kSawChainZ);
}

// Builds a closed loop around the bar at distance h: along one side, half a circle round b in
// steps of 22.5 degrees, back along the other side and half a circle round a. It writes 22 points,
// so out must have room for them. For a (0,0), b (100,0) and h 10 it runs (0,-10), (100,-10),
// round to (100,10), (0,10), and round to (0,-10) again. Where a side meets an arc the point is
// written twice, and those repeats are part of the 22.
void HXChainsaw::chainPath(Point a, Point b, float h, b2Vec2 out[kChainPoints]) {
    const float theta = std::atan2(b.y - a.y, b.x - a.x);
    auto at = [h](Point c, float phi) { return b2Vec2(c.x + h * std::cos(phi), c.y + h * std::sin(phi)); };
    const float quarter = 90 * kAngleDegToRad, step = 22.5f * kAngleDegToRad;
    unsigned n = 0;
    out[n++] = at(a, theta - quarter);
    out[n++] = at(b, theta - quarter);
    for (int k = 0; k <= 8; ++k) out[n++] = at(b, theta - quarter + k * step);
    out[n++] = at(b, theta + quarter);
    out[n++] = at(a, theta + quarter);
    for (int k = 0; k <= 8; ++k) out[n++] = at(a, theta + quarter + k * step);
}

void HXChainsaw::placeParts() {
    const Point a = firstPart_, b = secondPart_;
    bodyWidth_ = std::hypot(b.x - a.x, b.y - a.y);
    const float rotation = barRotation(a, b);
    if (middlePartSprite_) {
        // The rect is as wide as the bar is long, so a longer bar shows more of the picture
        // instead of stretching it.
        middlePartSprite_->setTextureRect(Rect(0, 0, bodyWidth_, static_cast<float>(textureHeight_)));
        middlePartSprite_->setPosition(Point((a.x + b.x) / 2, (a.y + b.y) / 2));
        middlePartSprite_->setRotation(rotation);
    }
    if (secondPartSprite_) {
        secondPartSprite_->setPosition(b);
        secondPartSprite_->setRotation(rotation);
    }
    if (firstPartSprite_) {
        firstPartSprite_->setPosition(a);
        firstPartSprite_->setRotation(rotation + 180);
    }
    if (chainLower_) {
        b2Vec2 path[kChainPoints];
        chainPath(a, b, radH_.x, path);
        cppArray<b2Vec2> points(kChainPoints);
        for (const b2Vec2& p : path) points.append(p);
        const bool tablet = QKDevice::currentDevice() && QKDevice::currentDevice()->isIPad();
        // The chain moves on by a fixed amount per call, not by dt, so its visible speed depends
        // on how often placeParts runs. An extra call would make it jump ahead.
        chainOffset_ += 3 * HXPTMRatio - (tablet ? 6 : 0);
        chainLower_->setOffset(chainOffset_);
        chainOffset_ = chainLower_->offset();  // kept within one picture's width
        chainLower_->updateVertices(points);
    }
}

void HXChainsaw::update(float dt) {
    // Holds the saw until the end of update, in case something set off by the ray pass lets go of
    // it.
    Ptr<HXChainsaw> keep(this);
    placeParts();
    useRayCast();
    soundTime_ += dt;
    // The sound starts only when more than kCutSoundGap has passed since it last switched, but
    // stops on the first pass without contact. The gap keeps it from stuttering while contact
    // comes and goes. useRayCast must run before this, since it sets isContactWithGrumbo_ for the
    // current pass.
    if (isContactWithGrumbo_ && !needCutSound_ && soundTime_ > kCutSoundGap) {
        startCutSound();
        needCutSound_ = true;
        soundTime_ = 0;
    } else if (!isContactWithGrumbo_ && needCutSound_) {
        stopCutSound();
        needCutSound_ = false;
        soundTime_ = 0;
    }
}

// Spreads the rays across the bar's width. Ray 0 lies h to the side and ends level with a and b;
// each next one moves over by 0.33 h and reaches w * sin(30 degrees * i) past both ends. Ray 3
// therefore runs almost on the axis (0.01 h) and sticks out by the full w, so the fan follows the
// rounded tips.
void HXChainsaw::rayEnds(const b2Vec2& a, const b2Vec2& b, float h, float w, b2Vec2 from[kRays], b2Vec2 to[kRays]) {
    const float theta = std::atan2(b.y - a.y, b.x - a.x);
    const b2Vec2 o = h * b2Vec2(std::cos(theta - b2_pi / 2), std::sin(theta - b2_pi / 2));
    const b2Vec2 u(std::cos(theta), std::sin(theta));
    for (int i = 0; i < kRays; ++i) {
        const float e = w * std::sin(i * 30 * kAngleDegToRad);
        const float s = 1 - 0.33f * static_cast<float>(i);
        from[i] = a + s * o - e * u;
        to[i] = b + s * o + e * u;
    }
}

void HXChainsaw::useRayCast() {
    ++passes_;
    lastPassBodies_ = lastPassHits_ = 0;
    b2World* world = HXWorld;
    if (!world) {
        // Without a world the contact is cleared, so update can still end a cutting sound that was
        // playing.
        isContactWithGrumbo_ = false;
        return;
    }
    const b2Vec2 a(firstPart_.x / HXPTMRatio, firstPart_.y / HXPTMRatio);
    const b2Vec2 b(secondPart_.x / HXPTMRatio, secondPart_.y / HXPTMRatio);
    const b2Vec2 middle = 0.5f * (a + b);
    // With no cap sprite both stay 0 and all the rays fall together on the line from a to b.
    float h = 0, w = 0;
    if (firstPartSprite_) {
        h = firstPartSprite_->contentSize().height / 2 / HXPTMRatio;
        w = firstPartSprite_->contentSize().width / HXPTMRatio;
    }
    b2Vec2 from[kRays], to[kRays];
    rayEnds(a, b, h, w, from, to);
    std::set<b2Body*> handled;
    unsigned hits = 0;
    for (int i = 0; i < kRays; ++i) {
        ExplosionRayCastCallback ray;
        // Both fingers on one point make rays of no length: the safe cast reports nothing.
        b2WorldRayCast(world, &ray, from[i], to[i]);
        if (!ray.fixture) continue;
        b2Body* body = ray.fixture->GetBody();
        // Several rays can stop at the same body, and this lets it be handled once per pass.
        // Without it a wide part would be pushed, paid for and hurt once per ray. Two different
        // parts of one doll still count as two hits.
        if (!handled.insert(body).second) continue;
        if (body->GetType() == b2_dynamicBody) {
            body->SetAwake(true);
            const b2Vec2 c = body->GetWorldCenter();
            // Mass cancels out, so the speed gained is kPushFactor times the distance from the
            // bar's middle: 2 m away gives twice the push of 1 m. Applied at the centre of mass,
            // it adds no spin.
            body->ApplyLinearImpulse(kPushFactor * body->GetMass() * (c - middle), c, true);
        }
        const GameObjectData* data = HXBodyData(body);
        if (data && data->type == kGameObjectDataTypeCharacterPart)
            if (NewGrumbo* grumbo = dynamic_cast<NewGrumbo*>(data->handler)) {
                HXPayForHit(money_, gradeLevel_, damage_, body->GetWorldCenter(), "Chainsaw_Money");
                grumbo->applyDamageFromElementCategory(damage_, kHXDamageCategoryBeingCut);
                HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(data, grumbo, kWoundDamage, true);
                // Only a part that is already frozen breaks; others just take the damage and the
                // wound.
                if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect())
                    if (freeze->isPartFrozen(grumbo->getPartTypeForBodyPart(body))) freeze->breakPart(body);
                // One spark system per pass, at the first doll part hit, however many parts are
                // cut.
                if (++hits == 1) placeSystemToPosition(Point(ray.point.x * HXPTMRatio, ray.point.y * HXPTMRatio));
            }
        if (data)
            if (auto* bomb = dynamic_cast<HXExplosiveObject*>(data->handler))
                if (bomb->shouldExplodeFromItem(kItemID)) bomb->explodeRequest();
    }
    lastPassBodies_ = static_cast<unsigned>(handled.size());
    lastPassHits_ = hits;
    // Only doll parts count as contact; other bodies are pushed, and bombs may go off, without
    // starting the cutting sound.
    isContactWithGrumbo_ = hits != 0;
}

void HXChainsaw::placeSystemToPosition(Point p) {
    // A new system is taken for each call and removes itself when finished, so the saw keeps no
    // pointer to it.
    Ptr<QKParticleSystem> sparks = HXParticleSystemsCache::systemWithFileZOrder(kSparksFile, kSparksZ);
    if (!sparks) return;
    sparks->setAutoRemoveOnFinish(true);
    sparks->setPosition(p);
    sparks->resetSystem();
    ++sparksStarted_;
}

void HXChainsaw::startCutSound() { playLoopedSound(kCutSound); }
void HXChainsaw::stopCutSound() { stopLoopedSound(kCutSound); }

// Ends the clock started in init, so that update stops casting rays once the saw leaves the cache.
// The sounds are left to the destructor.
void HXChainsaw::objectWillRemoveFromCache() { NSObjectScheduling::unscheduleAllSelectors(this); }
