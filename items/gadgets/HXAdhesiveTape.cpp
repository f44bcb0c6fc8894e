/*
 * Stretches a strip of tape after a moving point and, once it is laid, welds the character parts
 * beneath it to the ground. The calls run from initWithStartLoaction() through moveLocation() to
 * endLocation(), after which the strip no longer changes shape. Joints and their records sit in
 * two parallel vectors that forgetJointAt() keeps aligned. When the last joint is destroyed from
 * outside, the tape asks to be removed.
 */
#include "items/gadgets/HXAdhesiveTape.h"

#include <cmath>

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXStickyDump.h"
#include "items/gadgets/JointUserData.h"
#include "platform/Log.h"

Rect HXAdhesiveTape::bodyTexRect(float s) { return s == 1 ? Rect(0, 2, 8, 39) : Rect(0, 2, 16, 78); }
// The cap lies below the tape image with a gap of 2 pixels: 2 + 39 + 2 = 43, or 2 + 78 + 2 = 82 in
// the double-size atlas.
Rect HXAdhesiveTape::edgeTexRect(float s) { return s == 1 ? Rect(0, 43, 8, 39) : Rect(0, 82, 16, 78); }

HXAdhesiveTape::~HXAdhesiveTape() {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    // Stops listening first, so that the destruction listener does not report the tape's own
    // clean-up back to it.
    if (listening_ && world) world->removeDestructionListener(this);
    while (!tapeJoints_.empty()) {
        b2Joint* j = tapeJoints_.back();
        forgetJointAt(tapeJoints_.size() - 1);
        if (world) world->destroyJoint(j);  // the taped parts come free
    }
}

bool HXAdhesiveTape::initWithStartLoaction(Point start) {
    if (!HXGameObject::init()) return false;
    HXPublishStickySection();
    curLocation_ = start;
    const float s = qkContentScaleFactor();
    sprite_ = HXAdhesiveSprite::spriteWithFileRect(kImage, bodyTexRect(s));
    if (!sprite_) {
        QKLogLine(std::string("HXAdhesiveTape: no image ") + kImage);
        return false;
    }
    sprite_->setEdgeTexRect(edgeTexRect(s));
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite_.get(), kPulledZ);
    addNode(sprite_.get());
    // Anchored at the middle of its left edge, the strip grows and turns about the starting point.
    sprite_->setAnchorPoint(Point(0, 0.5f));
    sprite_->setPosition(start);
    return true;
}

void HXAdhesiveTape::moveLocation(Point p) {
    if (!sprite_ || laid_) return;
    curLocation_ = p;
    const Point d = p - sprite_->position();
    const float L = d.length();
    const Rect r = sprite_->textureRect();
    // Adds up absolute changes, so shrinking counts too: going from 30 to 50 and back to 40 adds
    // 20 + 10 = 30.
    passedLength_ += std::fabs(L - r.size.width);
    sprite_->setTextureRect(Rect(r.origin.x, r.origin.y, L, r.size.height));
    if (L > 0) {  // a strip of length 0 keeps its last direction
        const float s = d.y > 0 ? 1.0f : -1.0f;
        // The arc cosine gives 0 to 180 degrees, and the sign of d.y picks the side. Positive
        // rotation is clockwise, so a pull straight up gives -90. The clamp keeps rounding from
        // pushing the ratio past 1, where acos yields NaN.
        sprite_->setRotation(-s * std::acos(std::clamp(d.x / L, -1.0f, 1.0f)) * 57.29578f);
    }
}

float HXAdhesiveTape::passedLength() {
    const float v = passedLength_;
    passedLength_ = 0;
    return v;
}

void HXAdhesiveTape::endLocation(Point p) {
    if (!sprite_ || laid_) return;
    // Set before the search, so a strip is laid once even if it covers nothing.
    laid_ = true;
    curLocation_ = p;
    const Rect R = sprite_->textureRect();
    const AffineTransform T = sprite_->worldToNodeTransform();
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    bool made = false;
    if (world && registry) {
        // Loops over a copy, so a change to the registry's list cannot disturb the loop and the
        // characters stay alive during it.
        for (const Ptr<NewGrumbo>& g : std::vector<Ptr<NewGrumbo>>(registry->characters())) {
            for (b2Body* part : {g->body(), g->head(), g->leftArm(), g->leftLeg(), g->rightArm(), g->rightLeg()}) {
                if (!part || !part->GetFixtureList()) continue;
                const float r = part->GetFixtureList()->GetShape()->m_radius * HXPTMRatio;
                const Point P(part->GetPosition().x * HXPTMRatio, part->GetPosition().y * HXPTMRatio);
                const Point local = T.apply(P);
                // The test runs in the strip's own coordinates, so its rotation needs no handling.
                // A rectangle at (0, 2) of 100 by 39 with a radius of 20 grows to (-20, -18) and
                // 140 by 79.
                const Rect grown(R.origin.x - r, R.origin.y - r, R.size.width + 2 * r, R.size.height + 2 * r);
                if (!grown.containsPoint(local)) continue;
                b2WeldJointDef def;
                // Anchoring at the part's present position and taking its present angle holds it
                // as it lies. Zero stiffness makes a Box2D weld rigid, not soft.
                def.Initialize(world->groundBody() ? world->groundBody() : HXGroundBody, part, part->GetPosition());
                def.stiffness = 0;
                def.damping = 0;
                def.collideConnected = false;
                auto* record = new JointUserData(this, JointUserData::kHeldOnBody);
                b2SetUserData(def, record);
                if (b2Joint* j = world->createJoint(def)) {
                    tapeJoints_.push_back(j);
                    records_.push_back(record);
                    made = true;
                } else {
                    // No joint was made to carry the record, so it is freed here; otherwise the
                    // vector owns it.
                    delete record;
                }
            }
        }
    }
    if (made) {
        world->addDestructionListener(this);
        listening_ = true;
        if (NewGrumbo* main = NewGrumbo::mainCharacter())
            if (main->speech()) main->speech()->playWeaponHitForKey("");
    } else if (sprite_->parent()) {
        sprite_->parent()->reorderChildZ(sprite_.get(), kBehindZ);
    }
}

void HXAdhesiveTape::forgetJointAt(size_t i) {
    delete records_[i];
    // The last entry fills the gap in both vectors, so indices still match but the order changes:
    // removing the first of a, b, c leaves c, b.
    records_[i] = records_.back();
    records_.pop_back();
    tapeJoints_[i] = tapeJoints_.back();
    tapeJoints_.pop_back();
}

void HXAdhesiveTape::jontWillBeDestroyed(b2Joint* joint) {
    for (size_t i = 0; i < tapeJoints_.size(); ++i)
        if (tapeJoints_[i] == joint) {
            forgetJointAt(i);
            if (tapeJoints_.empty()) {
                // Keeps the tape alive while the notification may lead others to release it.
                Ptr<HXAdhesiveTape> keep(this);
                postSuicideNotification();
            }
            return;
        }
}

// Both notices end in the same search, so a second one for a joint already forgotten finds no
// match and does nothing.
void HXAdhesiveTape::sayGoodByeToJoint(b2Joint* joint) { jontWillBeDestroyed(joint); }

void HXAdhesiveTape::objectWillRemoveFromCache() { NSObjectScheduling::unscheduleAllSelectors(this); }

bool HXAdhesiveTape::physicsPosition(b2Vec2& out) const {
    if (!sprite_) return false;
    const float r = sprite_->rotation() * b2_pi / 180;
    const float half = sprite_->textureRect().size.width / 2;
    // Gives the strip's middle, half its length from the start. The sine is negated because
    // rotation is clockwise: from (100, 100), length 60 and rotation -90 give (100, 130), before
    // the division into metres.
    const Point p = sprite_->position() + Point(half * std::cos(r), -half * std::sin(r));
    out.Set(p.x / HXPTMRatio, p.y / HXPTMRatio);
    return true;
}
