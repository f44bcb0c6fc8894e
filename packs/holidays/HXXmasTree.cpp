/*
 * Decorates a breakable tree with groups of light bulbs that flicker, shake on impact and
 * disappear group by group as the tree breaks. Init places the bulbs as children of the tree's
 * sprite, update advances them, and the hit callbacks change their motion and sine settings.
 * setFrame links breakage to the decoration by removing groups and, at frame 4, by recolouring the
 * trails and enabling bark particles for hard hits.
 */
#include "packs/holidays/HXXmasTree.h"

#include <cmath>

#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "items/framework/HXItemTail.h"
#include "packs/holidays/HXLightsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXXmasTree, HXBreakableObject);

namespace {
constexpr float kShakeStep = 0.1f;

// Gives one of ten values from 0.0 to 0.9, so the bulbs do not all pulse alike.
float randomFrequency() { return static_cast<float>(Random::next32() % 10) * 0.1f; }
}  // namespace

const std::vector<std::vector<HXXmasTreeBulbPosition>>& HXXmasTree::bulbLayout() {
    // Offsets run from the middle of the sprite's bottom edge, at content scale 2. The order of
    // the groups matters, because setFrame removes them from the front.
    static const std::vector<std::vector<HXXmasTreeBulbPosition>> layout = {
        {{-104, 89}, {86, 94}, {-78, 133}, {55, 211}},
        {{-57, 205}, {36, 179}, {-26, 298}, {-65, 99}},
        {{43, 122}, {-38, 246}, {42, 250}, {16, 286}},
        {{25, 80}, {-20, 145}, {0, 200}},
    };
    return layout;
}

// The glow batch node of the Christmas lights: additive and over the items.
void HXRaiseLightGlowBatch() {
    HXBatchNodeCache* cache = HXBatchNodeCache::sharedBatchNodeCache();
    QKSpriteBatchNode* glows = cache ? cache->getNodeForFrame(HXLightBulb::glowFrameName(2)) : nullptr;
    if (!glows) return;
    glows->setBlendType(QKBlendAdditive);
    // The order is only ever raised, so repeated calls, one per tree, change nothing after the
    // first.
    if (glows->zOrder() < HXXmasTree::kGlowBatchZ && glows->parent())
        glows->parent()->reorderChildZ(glows, HXXmasTree::kGlowBatchZ);
}

bool HXXmasTree::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBreakableObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishLightsSection();
    bulbs_.clear();
    if (const Array* colors = d->arrayForKey("TailColors")) tailColors_ = Ptr<Array>(const_cast<Array*>(colors));  // shared with the definition, read only
    HXRaiseLightGlowBatch();
    if (sprite_) {
        Ptr<QKSprite> keep = sprite_;
        // Taken off without cleanup because the sprite goes straight back on the layer, at the
        // tree's own depth.
        sprite_->removeFromParentAndCleanup(false);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite_.get(), kTreeZ);
    }
    const float s = qkContentScaleFactor() == 1.0f ? 0.5f : 1.0f;
    const float w = sprite_ ? sprite_->contentSize().width : 0.0f;
    for (const auto& positions : bulbLayout()) {
        autoRemoveTails_ = false;  // the trails outlive the last break frame
        std::vector<Ptr<HXLightBulb>> group;
        for (const HXXmasTreeBulbPosition& p : positions) {
            Ptr<HXLightBulb> bulb = HXLightBulb::lightBulbWithRandomColor();
            if (!bulb) continue;
            // Adding half the width moves the origin from the sprite's middle to its left edge. At
            // content scale 1 with a 200 point wide sprite, (-104, 89) becomes (48, 44.5).
            bulb->setPosition(Point(p.x * s + w / 2, p.y * s));
            if (sprite_) bulb->addToNode(sprite_.get(), kBulbZ);
            bulb->setSinMode(true);
            bulb->setSinMax(1.0f);
            bulb->setSinMin(0.5f);
            bulb->setSinFrequency(randomFrequency());
            bulb->setIsOn(true);
            group.push_back(bulb);
        }
        bulbs_.push_back(std::move(group));
    }
    return true;
}

size_t HXXmasTree::bulbsLit() const {
    size_t n = 0;
    for (const auto& g : bulbs_)
        for (const auto& b : g) n += b->isOn() ? 1 : 0;
    return n;
}

void HXXmasTree::update(float dt) {
    // Holds a reference across the base update, which may release the tree; the bulb loop below
    // still needs its members.
    Ptr<HXXmasTree> keep(this);
    HXBreakableObject::update(dt);
    for (const auto& g : bulbs_)
        for (const auto& b : g) b->update(dt);
}

void HXXmasTree::shakeBulbs() {
    ++shakes_;
    // At rest the velocity has no direction: the bulbs jiggle by their random offsets alone.
    b2Vec2 d = objBody_ ? objBody_->GetLinearVelocity() : b2Vec2(0, 0);
    // Normalize returns the length it found and leaves a near-zero vector as it was, so the tiny
    // remainder is cleared here.
    if (d.Normalize() < b2_epsilon) d.SetZero();
    for (const auto& g : bulbs_)
        for (const auto& b : g) {
            const uint32_t a = Random::next32(), c = Random::next32();
            // The remainder minus 3 lies between -3 and 2, and the direction of travel adds up to
            // 1 either way. Moving right with a remainder of 5 gives an x offset of 3.
            const Point offset(d.x + static_cast<float>(a % 6) - 3, d.y + static_cast<float>(c % 6) - 3);
            const Point back(-offset.x, -offset.y);
            // Two trips out and back add up to zero, so each bulb ends where it began, after 0.4
            // s.
            Ptr<QKFiniteTimeAction> twice = QKSequence::actions(
                {QKMoveBy::actionWithDurationPosition(kShakeStep, offset).get(), QKMoveBy::actionWithDurationPosition(kShakeStep, back).get(),
                 QKMoveBy::actionWithDurationPosition(kShakeStep, offset).get(), QKMoveBy::actionWithDurationPosition(kShakeStep, back).get()});
            b->runActionOnSprites(twice.get());
        }
}

void HXXmasTree::grumboWasHit() {
    // Once the body is gone a hit is ignored completely, the base handling included.
    if (!objBody_) return;
    shakeBulbs();
    for (const auto& g : bulbs_)
        for (const auto& b : g) {
            // The wider range and higher frequency last until setBulbsNormal restores the values
            // used at init.
            b->setSinMax(1.0f);
            b->setSinMin(-1.0f);
            b->setSinFrequency(10.0f);
        }
    runSelectorAfterDelay(this, callfunc_selector(HXXmasTree::setBulbsNormal), kCalmDelay);
    HXBreakableObject::grumboWasHit();
}

void HXXmasTree::groundWasHit() {
    if (!objBody_) return;
    shakeBulbs();
    HXBreakableObject::groundWasHit();
}

// Ends the excited flicker and switches off one randomly chosen bulb. A hit therefore costs at
// most one bulb, and none if the choice falls on a bulb that is off already.
void HXXmasTree::setBulbsNormal() {
    for (const auto& g : bulbs_)
        for (const auto& b : g) {
            b->setSinMax(1.0f);
            b->setSinMin(0.5f);
            b->setSinFrequency(randomFrequency());
        }
    // Without this check the modulo below would divide by zero once the last group has been
    // removed.
    if (bulbs_.empty()) return;
    const auto& group = bulbs_[Random::next32() % bulbs_.size()];
    if (!group.empty()) group[Random::next32() % group.size()]->setIsOn(false);
}

void HXXmasTree::setFrame(unsigned n) {
    HXBreakableObject::setFrame(n);
    if (n > 4) return;
    // The front group goes on each call with n up to 4, whatever n is, so the number of calls
    // decides how many remain. With no groups left the step does nothing.
    if (!bulbs_.empty()) bulbs_.erase(bulbs_.begin());
    if (n != 4) return;
    objectHitSystems_ = {kBarkSystem};
    const size_t entries = tailColors_ ? tailColors_->count() : 0;
    if (entries < tails().size())
        QKLog("HXXmasTree %s: \"TailColors\" has %zu entries for %zu trails; the rest keep their colour", itemID_.c_str(),
              entries, tails().size());
    // Colours and trails are paired by index, and the shorter of the two lists ends the loop. An
    // entry that is not a dictionary, or lacks the key, gives white.
    for (size_t i = 0; i < tails().size() && i < entries; ++i) {
        const Dictionary* e = (*tailColors_)[i].dictionary();
        const qkColor3B c = e ? e->qkColor3BValueForKeyDefaultValue("TailColor", qkWHITE) : qkWHITE;
        if (auto* tail = dynamic_cast<QKRGBAProtocol*>(tails()[i].get())) tail->setColor(c);
    }
}

void HXXmasTree::resetObjectHitSystems() {
    if (contactVelocity_ < kHardHitSpeed) return;
    // The other body may have been destroyed since the contact was recorded, so it is checked
    // before its transform is read.
    if (!collidedBody_ || !isLiveBody(collidedBody_) || objectHitSystems_.empty()) return;
    // Only the rotation is applied, which gives the contact's offset from the body's origin in
    // world axes. The angle needs that offset alone; the position is added further down.
    const b2Vec2 p = b2Mul(collidedBody_->GetTransform().q, collidedBodyLocalContactPoint_);
    auto it = objectHitSystems_.begin();
    std::advance(it, Random::next32() % objectHitSystems_.size());
    Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(*it);
    if (!s) return;
    s->setAutoRemoveOnFinish(true);
    // The sign changes because atan2 grows anticlockwise while sprite rotation runs clockwise in
    // degrees: an offset of (0, 1) gives -90.
    s->setRotation(-std::atan2(p.y, p.x) * kAngleRadToDeg);
    const b2Vec2 at = collidedBody_->GetPosition() + p;
    s->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
    s->resetSystem();
    // Counts only systems really started; slow contacts, dead bodies and missing files return
    // earlier.
    ++hitSystemsStarted_;
}

nlohmann::json HXXmasTree::lightsState() const {
    nlohmann::json list = nlohmann::json::array();
    for (size_t g = 0; g < bulbs_.size(); ++g)
        for (const auto& b : bulbs_[g]) {
            nlohmann::json e = HXLightBulbState(*b);
            // This is the present index, not the one in the layout: after the first removal, the
            // second layout group is reported as 0.
            e["group"] = g;
            list.push_back(e);
        }
    return {{"owner", "HXXmasTree"}, {"itemID", itemID_}, {"groups", bulbs_.size()}, {"lit", bulbsLit()},
            {"shakes", shakes_}, {"hitSystems", hitSystemsStarted_}, {"frame", currentFrame_},
            {"treeSize", {sprite_ ? sprite_->contentSize().width : 0.0f, sprite_ ? sprite_->contentSize().height : 0.0f}},
            {"bulbs", list}};
}
