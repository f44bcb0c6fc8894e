/*
 * Builds a hanging string of jointed bodies and then burns it from the bottom up. Setup makes the
 * firecrackers first, then the pin, links and hinges in a straight line, and last throws the
 * bodies into a curl. A delayed call lights the fuse, a tick counter burns it down, and a second
 * timer sets off the last firecracker in the list until none is left. The number still in that
 * list is the shared state: halved, it gives the index of the lowest live link for drawing,
 * dropping links and clean-up alike.
 */
#include "packs/independence/HXFirecracker.h"

#include <algorithm>
#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "packs/holidays/HXStringsAndClothDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXFirecracker, HXGameObject);

namespace {
constexpr float kLinkRadius = 0.35f;
constexpr float kLinkStep = 0.25f;
constexpr float kLastLinkStep = 3.75f;
constexpr float kFirstLinkDrop = 2.0f;
constexpr int kFitilZ = 500, kSparklerZ = 530, kFlameZ = 540;
}  // namespace

HXFirecracker::HXFirecracker() = default;

HXFirecracker::~HXFirecracker() {
    const size_t c = petards_.size();
    // Links above index c / 2 were already destroyed by explode, so the bound keeps them from
    // being destroyed twice: with 3 firecrackers left of 4, link 2 is gone and links 0 and 1
    // remain. The size test covers a string whose physics was never built.
    for (size_t k = 0; k <= c / 2 && k < proxyBodies_.size(); ++k) destroyBodyByProxy(&proxyBodies_[k]);
    petards_.clear();  // the firecrackers are the string's own: their bodies go with them
    spent_.clear();
    if (sparklerSystem_) {
        sparklerSystem_->stopSystem();
        sparklerSystem_->removeFromParentWithCleanup();
    }
}

// Cuts to whole metres, then rounds odd counts up so that firecrackers come in pairs: 5.7 gives 6,
// 13.2 gives 14, 20 is capped to 14, and zero or less gives 0.
unsigned HXFirecracker::elementsCountForHeight(float y) {
    unsigned n = y > 0 ? static_cast<unsigned>(y) : 0;
    if (n % 2) ++n;
    return n > kMaxElements ? kMaxElements : n;
}

bool HXFirecracker::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishStringsAndClothSections();
    if (!HXGameObject::init()) return false;
    if (!dict) {
        QKLogLine("HXFirecracker: no definition");
        return false;
    }
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    flameWick_ = HXParticleSystemsCache::systemWithFileZOrder("FlameWickParticle.plist", kFlameZ);
    if (flameWick_) {
        flameWick_->stopSystem();
        addNode(flameWick_.get());
    }
    sparklerSystem_ = make<HXSparklerParticleSystem>();
    if (sparklerSystem_->initWithFile("Sparkler_default.plist")) {
        sparklerSystem_->setNeedToFireGrumbo(false);
        sparklerSystem_->stopSystem();
        // Unlike the flame, this system isn't handed to addNode, so the destructor takes it off
        // the layer itself.
        if (layer) layer->addChildZ(sparklerSystem_.get(), kSparklerZ);
    } else {
        sparklerSystem_ = nullptr;
    }
    setIsObjectTakeable(false);
    wickLength_ = kWickLength;
    petards_.clear();

    const float X = position.x, Y = position.y;
    elementsCount_ = elementsCountForHeight(Y);
    const Dictionary* kinds[2] = {dict->dictionaryForKey("Petard0"), dict->dictionaryForKey("Petard1")};
    if (!kinds[0] && !kinds[1]) {
        QKLogLine("HXFirecracker: the definition has neither Petard0 nor Petard1; the string hangs without firecrackers");
        // With no elements the string is still a pin with one link; it burns its fuse and goes on
        // the first explode tick.
        elementsCount_ = 0;
    } else if (!kinds[0] || !kinds[1]) {
        QKLogLine(std::string("HXFirecracker: the definition has no ") + (kinds[0] ? "Petard1" : "Petard0") +
                  "; every firecracker is of the other kind");
    }
    // The height drops only after even indexes, so firecrackers 0 to 3 start at Y - 2, Y - 3, Y -
    // 3 and Y - 4.
    float y = Y - 2;
    for (unsigned i = 0; i < elementsCount_; ++i) {
        const Dictionary* d = kinds[Random::next32() % 2];
        if (!d) d = kinds[0] ? kinds[0] : kinds[1];
        auto petard = make<HXPetard>();
        if (!petard->initWithDictionaryPositionShift(d, b2Vec2(X, y), b2Vec2(0, i % 2 == 0 ? 1.5f : -1.5f)) ||
            !petard->objBody()) {
            QKLogLine("HXFirecracker: a firecracker could not be made; the string is shorter");
            // Cuts back to whole pairs, since each hinge step takes two: a failure at i = 5 leaves
            // 4, and the fifth, already made, is dropped. From here on elementsCount_ equals the
            // size of petards_.
            elementsCount_ = i - i % 2;
            petards_.resize(elementsCount_);
            break;
        }
        petards_.push_back(petard);
        if (i % 2 == 0) y -= 1;
    }
    initPhysics(position);
    return true;
}

// With category and mask bits at 0 in group 0 the link collides with nothing, yet its density
// still gives it weight to pull the string straight. The last link gets extra damping to calm the
// free end.
b2Body* HXFirecracker::makeLink(const b2Vec2& at, bool last) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = at;
    bd.linearDamping = last ? 1.5f : 0.0f;
    bd.angularDamping = 0;
    bd.allowSleep = false;
    bd.gravityScale = 1;
    b2Body* link = HXWorld->CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = kLinkRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 20.0f * qkContentScaleFactor();
    fd.friction = 0.2f;
    fd.restitution = 0;
    fd.filter.categoryBits = 0;
    fd.filter.maskBits = 0;
    fd.filter.groupIndex = 0;
    link->CreateFixture(&fd);
    HXSetBodyData(link, new GameObjectData(kGameObjectDataTypeObject, kKind));
    return link;
}

// Needs petards_ to hold exactly elementsCount_ entries, each with a body. The steps depend on
// their order: joints take their lengths and angles from the straight layout, which the curl at
// the end destroys.
void HXFirecracker::initPhysics(const b2Vec2& position) {
    if (!HXWorld) return;
    const float X = position.x, Y = position.y;
    const unsigned n = elementsCount_;
    // 1. The pin.
    b2BodyDef pd;
    pd.type = b2_staticBody;
    pd.position = position;
    // The pin is the string's objBody_, the body from which HXFirecrackerController measures the
    // spacing between strings.
    objBody_ = HXWorld->CreateBody(&pd);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    box.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 40;
    fd.friction = 0.2f;
    fd.restitution = 0;
    fd.filter.categoryBits = 0;
    fd.filter.maskBits = 0;
    fd.filter.groupIndex = 0;
    objBody_->CreateFixture(&fd);
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        pinSprite_ = batches->createSpriteWithFrame("Firecracker_pin.png");
    if (pinSprite_) {
        pinSprite_->setPosition(Point(X * HXPTMRatio, Y * HXPTMRatio));
        addNode(pinSprite_.get());
    }
    auto* pinData = new GameObjectData(kGameObjectDataTypeObject, kKind);
    pinData->sprite = pinSprite_.get();
    pinData->setHandler(this);
    HXSetBodyData(objBody_, pinData);

    // 2. The links on their ropes.
    proxyBodies_.clear();
    b2Vec2 at(X, Y - kFirstLinkDrop);
    // There is one link more than there are pairs. For n = 4 the links hang at Y - 2, Y - 2.25 and
    // Y - 6; the long last step leaves a bare tail of fuse to burn.
    for (unsigned k = 0; k <= n / 2; ++k) {
        const bool last = k == n / 2;
        if (k > 0) at.y -= last ? kLastLinkStep : kLinkStep;
        b2Body* link = makeLink(at, last);
        b2RopeJointDef rope;
        rope.collideConnected = false;
        if (k == 0) {
            rope.bodyA = objBody_;
            rope.bodyB = link;
            rope.localAnchorA.SetZero();
            rope.localAnchorB.SetZero();
        } else {
            rope.bodyA = link;
            rope.bodyB = proxyBodies_.back();
            rope.localAnchorA.Set(0, kLinkRadius);
            rope.localAnchorB.Set(0, -kLinkRadius);
        }
        // Measured between the bodies' middles, not between the anchors set above.
        rope.maxLength = (rope.bodyA->GetPosition() - rope.bodyB->GetPosition()).Length();
        const b2DistanceJointDef def = b2DistanceJointDefFromRope(rope);
        HXWorld->CreateJoint(&def);
        proxyBodies_.push_back(link);
    }

    // 3. The pairs of firecrackers on their hinges. The first of a pair swings the mirror
    // of its twin's range (a lower limit above the upper one would hold it against itself).
    for (unsigned m = 0; n >= 2 && m < n / 2; ++m) {
        // Lower pairs may swing wider. With n = 14 the top pair gets 0 and the bottom one, m = 6,
        // gets about 1.03, so its limits are -1 to 1.33 on one side and -1.33 to 1 on the other.
        const float spread = 2.4f * static_cast<float>(m) / static_cast<float>(n);
        for (unsigned side = 0; side < 2; ++side) {
            b2Body* petard = petards_[2 * m + side]->objBody();
            b2RevoluteJointDef hinge;
            hinge.bodyA = proxyBodies_[m];
            hinge.bodyB = petard;
            // Makes the present pose the hinge's zero, so the limits count from the straight
            // string.
            hinge.referenceAngle = petard->GetAngle() - proxyBodies_[m]->GetAngle();
            hinge.enableLimit = true;
            hinge.collideConnected = false;
            if (side == 0) {
                hinge.localAnchorA.Set(0.1f, 0.4f);
                hinge.localAnchorB.Set(0, 0.3f);
                hinge.lowerAngle = -1.0f;
                hinge.upperAngle = 0.3f + spread;
            } else {
                hinge.localAnchorA.Set(-0.1f, -0.35f);
                hinge.localAnchorB.Set(0, -0.3f);
                hinge.lowerAngle = -0.3f - spread;
                hinge.upperAngle = 1.0f;
            }
            HXWorld->CreateJoint(&hinge);
        }
    }

    // 4. The fuse, lit in 3 s.
    fitil_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount("Firecracker_match.png", 50);
    if (fitil_) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(fitil_.get(), kFitilZ);
        addNode(fitil_.get());
    }
    runSelectorAfterDelay(this, callfunc_selector(HXFirecracker::startExplotions), kLightDelay);
    flameWickVelocity_ = 1.5f;

    // 5. The curl it unrolls from.
    auto unroll = [&](b2Body* b, unsigned k) {
        const float fk = static_cast<float>(k);
        b->SetTransform(b2Vec2(X - 0.005f * fk * fk, Y + 0.3f * fk), -0.2f * fk);
        if (b->GetType() == b2_dynamicBody) {
            b->SetAwake(true);
            b->ApplyLinearImpulse(b2Vec2(-100, -33), b->GetPosition(), true);
        }
    };
    for (unsigned k = 0; k < petards_.size(); ++k) unroll(petards_[k]->objBody(), k);
    for (unsigned k = 0; k < proxyBodies_.size(); ++k) unroll(proxyBodies_[k], k);
}

size_t HXFirecracker::liveLinksCount() const {
    size_t live = 0;
    for (b2Body* b : proxyBodies_)
        if (b) ++live;
    return live;
}

void HXFirecracker::update(float dt) {
    // Done before the test for the pin, so finished firecrackers are let go even when there is
    // none.
    spent_.erase(std::remove_if(spent_.begin(), spent_.end(), [](const Ptr<HXPetard>& p) { return p->blastsCount() > 0; }),
                 spent_.end());
    if (!objBody_) return;
    if (isFitilStartBurning_) time_ += dt;
    const size_t c = petards_.size();
    cppArray<b2Vec2> points(10);
    points.append(objBody_->GetPosition());
    for (size_t j = 0; j <= c / 2 && j < proxyBodies_.size(); ++j) {
        b2Body* link = proxyBodies_[j];
        if (!link) continue;
        b2Vec2 p = link->GetPosition();
        // Only the lowest live link's point is shortened, by speed times time towards the link
        // above, or towards the pin when it is the first. At 1.5 m/s, 0.5 s after lighting, the
        // fuse ends 0.75 m above the link, and the flame sits there.
        if (isFitilStartBurning_ && j == c / 2 && c > 0) {
            const b2Vec2 toward = c <= 1 || j == 0 || !proxyBodies_[j - 1] ? objBody_->GetPosition()
                                                                           : proxyBodies_[j - 1]->GetPosition();
            b2Vec2 u = toward - p;
            u.Normalize();
            p += flameWickVelocity_ * time_ * u;
            if (flameWick_) flameWick_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        }
        points.append(p);
    }
    for (auto& p : points) p *= HXPTMRatio;
    // A curve needs two points: the pin and at least one link.
    if (fitil_ && points.count >= 2) fitil_->updateVerticesBezier(points);
}

void HXFirecracker::startExplotions() {
    isFitilStartBurning_ = true;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXFirecracker::flameWick), kWickTick);
}

void HXFirecracker::flameWick(float) {
    // Twenty ticks count 20 down to 0, and the next one hands over to explode. The test for an
    // active system lets the flame and its sound start on the first tick without restarting on
    // each one.
    if (wickLength_ >= 1) {
        if (flameWick_ && !flameWick_->active()) {
            flameWick_->resetSystem();
            playLoopedSound("pitard_burn.wav");
        }
        --wickLength_;
        return;
    }
    stopLoopedSound("pitard_burn.wav");
    NSObjectScheduling::unschedule(this, schedule_selector(HXFirecracker::flameWick));
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXFirecracker::explode), kExplodeTick);
}

void HXFirecracker::explode(float) {
    // Holds the string itself for the length of the call, so that nothing called below can free it
    // while its members are in use.
    Ptr<HXFirecracker> keep(this);
    const size_t c = petards_.size();
    if (c > 0) {
        Ptr<HXPetard> petard = petards_.back();
        petard->explode();  // at once: the string keeps its own 0.2 s beat
        ++explosions_;
        // An even count means the pair below is finished, so its link can go. From 4 firecrackers,
        // link 2 (the bare tail) goes now and link 1 two explosions later. The burn time restarts
        // because the fuse now ends at a higher link.
        if (c % 2 == 0 && c / 2 < proxyBodies_.size()) {
            destroyBodyByProxy(&proxyBodies_[c / 2]);
            time_ = 0;
        }
        if (sparklerSystem_) {
            sparklerSystem_->stopSystem();
            sparklerSystem_->setPosition(petard->getShapePos());
            sparklerSystem_->resetSystem();
        }
        petards_.pop_back();
        spent_.push_back(petard);  // kept until its blast has run
        flameWickVelocity_ = 3.0f;
    }
    if (!petards_.empty()) return;
    flameWickVelocity_ = 2.5f;
    if (sparklerSystem_) sparklerSystem_->stopSystem();
    if (flameWick_) flameWick_->stopSystem();
    NSObjectScheduling::unschedule(this, schedule_selector(HXFirecracker::explode));
    if (pinSprite_) pinSprite_->runAction(QKFadeOut::actionWithDuration(0.5f).get());
    // The same 0.5 s as the fade, so the string goes when the pin has vanished.
    runSelectorAfterDelay(this, callfunc_selector(HXGameObject::postSuicideNotification), 0.5f);
}

void HXFirecracker::setObjectDefinitionName(const std::string& name) {
    HXGameObject::setObjectDefinitionName(name);
    // Reaches only firecrackers still on the string, not those already in spent_.
    for (const auto& p : petards_) p->setObjectDefinitionName(name);
}

void HXFirecracker::gradeLevelDidSet() {
    if (sparklerSystem_) sparklerSystem_->setElementGradeLevel(gradeLevel_);
}

void HXFirecracker::objectWillRemoveFromCache() {
    if (flameWick_) flameWick_->stopSystem();
    NSObjectScheduling::unscheduleAllSelectors(this);
    // For a string taken away in the 3 s before its fuse is lit.
    stopSelector(this, callfunc_selector(HXFirecracker::startExplotions));
    stopLoopedSound("pitard_burn.wav");
}
