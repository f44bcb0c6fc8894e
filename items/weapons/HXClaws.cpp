/*
 * Turns finger moves into a short trail of points, shrinks it every frame and hurts the
 * character's parts that its new segments cross. Moves only extend the three lists; trimming,
 * cutting, the glove and the drawing all happen in update(), in that order. The lists hold points
 * with the newest at index 0, while positions passed in and body positions are in metres. On
 * release the swipe either runs on or is cleared at once; clearing marks the object spent, and
 * later updates then ask for its removal.
 */
#include "items/weapons/HXClaws.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "items/framework/HXStrokeNode.h"
#include "platform/ClassRegistry.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXClaws, HXGameObject);

namespace {
// Holds raw pointers: the constructor adds each object and the destructor takes it out, so no
// entry outlives its object.
std::vector<HXClaws*>& allClaws() {
    static std::vector<HXClaws*> list;
    return list;
}

b2Vec2 clawDirection(b2Vec2 v) {
    v.Normalize();
    return v;
}
}  // namespace

const std::vector<HXClaws*>& HXClaws::liveClaws() { return allClaws(); }

const cppArray<float>& HXClaws::widthTable() {
    static const cppArray<float> table = [] {
        cppArray<float> t(8);
        for (float w : {0.2f, 0.3f, 0.4f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}) t.append(w);
        return t;
    }();
    return table;
}

HXClaws::HXClaws() {
    allClaws().push_back(this);
    // The static makes the first claws register the dump section once; the inner lambda reads the
    // list anew at each dump.
    static const bool dump = [] {
        StateDump::addSection("claws", [] {
            nlohmann::json list = nlohmann::json::array();
            for (const HXClaws* c : allClaws()) {
                nlohmann::json e;
                e["points"] = c->centerPoints().count;
                e["length"] = c->lenghtCut();
                e["glove"] = c->alpha() > 0;
                e["runningOn"] = c->loop().x != 0 || c->loop().y != 0;
                e["hits"] = c->hitsMade();
                e["spent"] = c->isSpent();
                list.push_back(e);
            }
            return list;
        });
        return true;
    }();
    (void)dump;
}

HXClaws::~HXClaws() {
    auto& list = allClaws();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
}

bool HXClaws::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!HXGameObject::init()) return false;
    // Negative levels are raised to 0 before the cast; -1 would otherwise become a huge unsigned
    // level.
    if (dict) gradeLevel_ = static_cast<unsigned>(std::max(0, dict->intValueForKeyDefaultValue("gradeLevel", 0)));
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // 1. The three strokes.
    for (Ptr<HXStrokeNode>* claw : {&centerClaw_, &upClaw_, &downClaw_}) {
        *claw = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount("Lightning_body.png", kMaxPoints);
        if (!*claw) return false;
        (*claw)->setOpacity(130);
        (*claw)->setVisible(false);
        if (layer) layer->addChildZ(claw->get(), kZ);
        addNode(claw->get());
    }
    // 2. The glove, hidden until a long straight swipe.
    clawsSprite_ = QKSprite::spriteWithSpriteFrameName("glove.png");
    // The glove is optional, so every later use of it tests for null; a missing stroke, by
    // contrast, fails the whole initialisation.
    if (clawsSprite_) {
        clawsSprite_->setAnchorPoint(Point(0.5f, 0.1f));
        clawsSprite_->setScale(0.75f);
        clawsSprite_->setOpacity(0);
        if (layer) layer->addChildZ(clawsSprite_.get(), kZ + 1);
        addNode(clawsSprite_.get());
    }
    alpha_ = 0;
    // 3. The character, the side and the update.
    grumbo_ = HXGlobalStatistic::sharedStatistic()->grumbo();
    factor_ = 1;
    loop_.SetZero();
    NSObjectScheduling::scheduleUpdate(this);
    scheduled_ = true;
    return true;
}

// Fetched anew on each call, and empty once the character is gone, so no body pointer is kept
// between frames.
std::vector<b2Body*> HXClaws::grumboParts() const {
    Ptr<NewGrumbo> g = grumbo_.lock();
    if (!g) return {};
    return {g->body(), g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()};
}

// ---- the finger --------------------------------------------------------------------------------

void HXClaws::attachToPoint(const b2Vec2&) {
    // Rearms the whoosh and cancels any run-on. The touch point itself is not stored: the trail
    // starts with the first move.
    soundFactor_ = true;
    loop_.SetZero();
    segmentsSinceUpdate_ = 0;
    centerPoints_.clear();
    upPoints_.clear();
    downPoints_.clear();
}

void HXClaws::moveAttachPointTo(const b2Vec2& point) { addPointInPosition(point); }

// The glove's opacity is the one the last update wrote, so that frame decides whether the swipe
// was long and straight enough to run on. loop_ then starts as the last step laid; otherwise
// everything is cleared now.
void HXClaws::deattach() {
    if (clawsSprite_ && clawsSprite_->opacity() != 0)
        loop_ = impuls_;
    else
        removeAllClaws();
}

void HXClaws::pushFront(cppArray<b2Vec2>& list, const b2Vec2& p) {
    // Room for two more than the limit, because a list is trimmed only after the new point has
    // gone in.
    cppArray<b2Vec2> out(kMaxPoints + 2);
    out.append(p);
    for (const b2Vec2& q : list) out.append(q);
    list = std::move(out);
}

void HXClaws::dropLast() {
    // All three lists lose their tail together, so that one index means the same place along the
    // swipe in each.
    for (cppArray<b2Vec2>* list : {&centerPoints_, &upPoints_, &downPoints_})
        if (list->count > 0) list->removeAt(list->count - 1);
}

void HXClaws::addPointInPosition(const b2Vec2& p) {
    // A NaN or infinite coordinate would spread into every length and direction computed from the
    // list.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    pushFront(centerPoints_, HXPTMRatio * p);
    if (centerPoints_.count >= 2) {
        ++segmentsSinceUpdate_;
        impuls_ = centerPoints_[0] - centerPoints_[1];
        deltaAngle();
        b2Vec2 n = b2Vec2(-impuls_.y, impuls_.x);
        // The sign keeps each side stroke on its own side when the finger reverses. A step of (10,
        // 0) with factor 1 puts u above the path; after turning to (-10, 0) the perpendicular
        // points down, but factor -1 turns it up again.
        n *= static_cast<float>(factor_);
        if (n.Length() >= b2_epsilon) n.Normalize();
        const b2Vec2 u = HXPTMRatio * (p + kSideOffset * n);
        const b2Vec2 w = HXPTMRatio * (p - kSideOffset * n);
        // The side lists are still empty at the second centre point, so each gets an invented
        // earlier point, one step back. From then on all three have equal length.
        if (upPoints_.count == 0) upPoints_.append(u - impuls_);
        if (downPoints_.count == 0) downPoints_.append(w - impuls_);
        pushFront(upPoints_, u);
        pushFront(downPoints_, w);
    }
    while (centerPoints_.count > kMaxPoints) dropLast();
}

void HXClaws::deltaAngle() {
    const uint32_t n = centerPoints_.count;
    if (n < 2) return;
    const b2Vec2 a = centerPoints_[0] - centerPoints_[1];
    // With only two points, 2 % n wraps to 0, which keeps the index in range and makes b the
    // reverse of a; the second point of a trail therefore always counts as a turn.
    const b2Vec2 b = centerPoints_[1] - centerPoints_[2 % n];
    // A dot product of unit vectors below 0.1 means a turn of more than about 84 degrees. It
    // rearms the whoosh and swaps the side sign used by the caller right afterwards.
    if (b2Dot(clawDirection(a), clawDirection(b)) < 0.1f) {
        soundFactor_ = true;
        factor_ = -factor_;
    }
}

float HXClaws::lenghtCut() const {
    float length = 0;
    for (uint32_t i = 1; i < centerPoints_.count; ++i) length += (centerPoints_[i] - centerPoints_[i - 1]).Length();
    return length;
}

// ---- the frame ---------------------------------------------------------------------------------

void HXClaws::trimStrokes(float e, float limit) {
    // The body runs once even below the limit, which is what makes the trail of a resting finger
    // shrink away.
    do {
        const uint32_t n = centerPoints_.count;
        if (n < 2) break;
        const float length = lenghtCut();
        if (e < length) {
            const b2Vec2 last = centerPoints_[n - 1], before = centerPoints_[n - 2];
            const float u = (last - before).Length();
            // The tail point slides towards its neighbour. With e = 20 and a last segment of 30, a
            // third of it is kept, so 10 remains; the side strokes shift by the same vector from
            // their own neighbours.
            if (e < u) {
                const b2Vec2 moved = (1 - e / u) * (last - before);
                centerPoints_[n - 1] = before + moved;
                if (upPoints_.count == n) upPoints_[n - 1] = upPoints_[n - 2] + moved;
                if (downPoints_.count == n) downPoints_[n - 1] = downPoints_[n - 2] + moved;
            } else {
                // A tail segment no longer than e goes whole, and the unused rest of e is not
                // carried to the next segment.
                dropLast();
            }
        } else if (length > limit) {
            // A frame so long that one step would eat the whole stroke: whole segments go
            // from the tail until the stroke is within the limit.
            dropLast();
        }
    } while (centerPoints_.count >= 2 && lenghtCut() > limit);
}

void HXClaws::update(float dt) {
    if (spent_) {
        // While the object is still held, the request to go waits for a later frame.
        if (!isObjectTaken()) postSuicideNotification();
        return;
    }
    if (centerPoints_.count < 2) return;
    // Keeps the object alive until the end of the frame, even if something called below drops the
    // last other reference.
    Ptr<HXClaws> keep(this);
    const float s = qkContentScaleFactor();
    // 2. The swipe runs on by itself after the finger lifted.
    if (loop_.x != 0 || loop_.y != 0) {
        // The run-on step halves every frame, 40 becoming 20, then 10, so the steadily trimmed
        // tail catches up. The new point goes through the same path as a finger's move, hence the
        // conversion back to metres.
        loop_ *= 0.5f;
        addPointInPosition((1 / HXPTMRatio) * (centerPoints_[0] + loop_));
    }
    // 3. The glove at the head.
    if (clawsSprite_) {
        clawsSprite_->setPosition(Point(centerPoints_[0].x, centerPoints_[0].y));
        // A downward swipe gives -90 + 90 = 0, the unturned picture; a swipe to the right gives
        // -90.
        clawsSprite_->setRotation(-(std::atan2(impuls_.y, impuls_.x) * kAngleRadToDeg + 90));
    }
    // 4. The tail shrinks.
    const float e = std::max(dt, 0.0f) * kTrimSpeed * s;
    trimStrokes(e, kMaxLength * s);
    // 5. A long stroke cuts.
    const uint32_t n = centerPoints_.count;
    if (n >= 2 && lenghtCut() > kCuttingLength * s) {
        // One whoosh per stretch: the flag comes back only with a new touch or a sharp turn.
        if (soundFactor_) {
            HXAudioPlayer::sharedPlayer()->playSingleSoundWithDelay("darts_whoosh.wav", 0.03f);
            soundFactor_ = false;
        }
        const b2Vec2 q = (1 / HXPTMRatio) * centerPoints_[0];
        for (b2Body* part : grumboParts()) damageGrumboPartFromPositionAndBody(q, part);
        if (centerPoints_.count >= 2) {
            const uint32_t m = centerPoints_.count;
            // Straightness is judged by the first and last segments alone. Directions of 10 and 0
            // degrees differ by about 0.17 radians and show the glove; 20 and 0 differ by 0.35 and
            // hide it.
            const b2Vec2 newest = centerPoints_[0] - centerPoints_[1];
            const b2Vec2 oldest = centerPoints_[m - 2] - centerPoints_[m - 1];
            const float turn = std::atan2(newest.y, newest.x) - std::atan2(oldest.y, oldest.x);
            alpha_ = std::fabs(turn) < kGloveAngle ? 255 : 0;
        }
    } else {
        alpha_ = 0;
    }
    // Cleared only after the cutting above, which uses the count to find the new segments.
    segmentsSinceUpdate_ = 0;
    // 6. The glove shows on a long straight swipe only.
    if (clawsSprite_) clawsSprite_->setOpacity(static_cast<uint8_t>(alpha_));
    // 7. The strokes.
    updateStrokes();
    // 8. A swipe running on ends when the tail catches up with it.
    if ((loop_.x != 0 || loop_.y != 0) && e > lenghtCut()) {
        // What is left is shorter than one frame's trim. The next update sees spent_ and asks for
        // removal.
        loop_.SetZero();
        removeAllClaws();
    }
}

void HXClaws::updateStrokes() {
    // Empty or single-point lists hide the strokes; removeAllClaws relies on this after clearing
    // them.
    const bool drawn = centerPoints_.count >= 2 && upPoints_.count >= 2 && downPoints_.count >= 2;
    const std::pair<HXStrokeNode*, const cppArray<b2Vec2>*> strokes[] = {
        {centerClaw_.get(), &centerPoints_}, {upClaw_.get(), &upPoints_}, {downClaw_.get(), &downPoints_}};
    for (auto [claw, points] : strokes) {
        if (!claw) continue;
        claw->setVisible(drawn);
        if (!drawn) continue;
        claw->setPathScale(widthTable());
        claw->updateVerticesBezier(*points);
    }
}

bool HXClaws::intersectionCircleRadiusPosistionAndLinePointOnePointTwo(float r, const b2Vec2& c, const b2Vec2& p1,
                                                                       const b2Vec2& p2) {
    const b2Vec2 line = p2 - p1;
    const float len = line.Length();
    // Also keeps the division by len below from dividing by zero.
    if (len < b2_epsilon) return false;
    const b2Vec2 centre = HXPTMRatio * c;
    const b2Vec2 normal(-line.y / len, line.x / len);
    const float d = std::fabs(b2Dot(centre - p1, normal));
    if (d >= r * HXPTMRatio) return false;
    // d has no sign, so both sides are tried; one candidate is the foot of the perpendicular, and
    // a negative product puts it between the ends. For (0, 0) to (10, 0) and a centre at (4, 3),
    // the foot (4, 0) gives -24, a hit. At (12, 3) it gives 24, a miss, even if an end lies inside
    // the circle.
    for (const b2Vec2& q : {centre + d * normal, centre - d * normal})
        if (b2Dot(p2 - q, p1 - q) < 0) return true;
    return false;
}

void HXClaws::damageGrumboPartFromPositionAndBody(const b2Vec2& q, b2Body* body) {
    Ptr<NewGrumbo> g = grumbo_.lock();
    if (!g || !body || centerPoints_.count < 2) return;
    const b2Fixture* fixture = body->GetFixtureList();
    if (!fixture || !fixture->GetShape()) return;
    // 1. A segment laid since the last frame crosses the part.
    const uint32_t fresh = std::clamp<uint32_t>(segmentsSinceUpdate_, 1, centerPoints_.count - 1);
    bool crossed = false;
    // Stops at the first crossing, so several new segments through one part make one hit. With
    // nothing new laid, the newest segment is tested again; the upper bound allows for points
    // already trimmed away.
    for (uint32_t i = 0; i < fresh && !crossed; ++i)
        crossed = intersectionCircleRadiusPosistionAndLinePointOnePointTwo(fixture->GetShape()->m_radius,
                                                                           body->GetPosition(), centerPoints_[i + 1],
                                                                           centerPoints_[i]);
    if (!crossed) return;
    ++hitsMade_;
    // 2. Shoved along the swipe.
    if (body->GetType() == b2_dynamicBody) {
        body->SetAwake(true);
        // Scales with the last step in points: a step of (10, 0) gives 4000 to the right. It acts
        // at the swipe's head, so an off-centre hit also spins the part.
        body->ApplyLinearImpulse(kImpulse * impuls_, q, true);
    }
    // 3.–6. Heard, paid for, hurt and cut.
    HXAudioPlayer::sharedPlayer()->playSingleSoundWithDelay("Sword_Kick.wav", 0.05f);
    HXPayForHit(kMoney, gradeLevel_, kDamage, q, "Claws_Money");
    g->applyDamageFromElementCategory(kDamage, "BeingCut");
    if (HXGrumboCutHandler* cuts = g->cutHandler()) cuts->grumboPartCuttedForItemKey(body, "BloodyCutLight");
}

void HXClaws::removeAllClaws() {
    centerPoints_.clear();
    upPoints_.clear();
    downPoints_.clear();
    // Has to follow the clearing, since the empty lists are what hides the strokes.
    updateStrokes();
    if (clawsSprite_) {
        removeNode(clawsSprite_.get());
        clawsSprite_ = nullptr;
    }
    alpha_ = 0;
    spent_ = true;
}

// Unschedules now because other references may keep the object past its removal; the flag stops
// the destructor from doing it twice.
void HXClaws::objectWillRemoveFromCache() {
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
    scheduled_ = false;
}
