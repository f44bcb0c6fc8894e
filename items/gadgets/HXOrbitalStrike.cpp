/*
 * Runs a strike as a timetable of actions and delayed calls started in the set-up. Six minor beams
 * each carry one long sequence, whose callbacks switch the sounds, open and close the spiral phase
 * and count the finished beams; the sixth count starts the main beam. Meanwhile update() shades
 * the spiral, sends the doll to the column and puts up the walls. Beam positions are in pixels and
 * bodies in metres, with HXPTMRatio between them. The doll's state and the flags are given back in
 * the destructor, the walls, sounds and pending calls already in objectWillRemoveFromCache().
 */
#include "items/gadgets/HXOrbitalStrike.h"

#include <cmath>

#include "audio/JQSource.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "items/gadgets/HXMainOrbitalStrikeBeam.h"
#include "items/gadgets/HXMinorOrbitalStrikeBeam.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXOrbitalStrike, HXSimpleObject);

namespace {
constexpr const char* kAimingSound = "robot_laser2.wav";
constexpr const char* kTargetingSound = "TargetPi.wav";
constexpr const char* kBeamSound = "ufo_laser.wav";
Point sum(Point a, Point b) { return Point(a.x + b.x, a.y + b.y); }
Point scaledPoint(Point a, float k) { return Point(a.x * k, a.y * k); }
}  // namespace

HXOrbitalStrike::HXOrbitalStrike() = default;

// Gives back what the set-up took. The blocks in the beams' sequences hold strong references to
// the strike, so this waits for the last of them, and the doll stays idle and undraggable until
// then.
HXOrbitalStrike::~HXOrbitalStrike() {
    destroyWalls();
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (g) {
        g->setIsTakeable(true);
        if (shockColorsHeld_)
            if (HXElectroShockEffect* shock = g->electroShock()) {
                shock->decreaseRetainCountForChangeColorBone();
                shock->resetActiveColors();
            }
    }
    flagsHandler()->removeFlagForKey("Idle");
    flagsHandler()->removeFlagForKey("DisableAccelerometr");
    if (g) HXSetMainCharacterMood(2);
}

double HXOrbitalStrike::age() const { return HXClockNow() - startTime_; }

cppArray<Point> HXOrbitalStrike::ringPoints() {
    cppArray<Point> ring(kRingPoints);
    for (int k = 0; k < kRingPoints; ++k) {
        // Starts at 135 degrees and goes 15 degrees clockwise per point; y is then squashed to
        // 0.15, which turns the circle into a flat ellipse. Point 0 is (-7.07, 1.06) and point 4,
        // at 75 degrees, is (2.59, 1.45).
        const float a = 2.356194f - static_cast<float>(k) * static_cast<float>(M_PI) / 12;
        Point p(10 * std::cos(a), 10 * std::sin(a));
        p.y *= 0.15f;
        ring.append(p);
    }
    return ring;
}

// dx is in pixels, and 10 * HXPTMRatio is the ring's radius. At dx 0 a beam is 1.3 wide in front
// and 0.7 behind; at the left and right ends of the full ring both sides give 1.
float HXOrbitalStrike::perspectiveWidth(float dx, bool above) {
    const float s = above ? -1.0f : 1.0f;
    return 1 + s * 0.3f * (1 - std::fabs(dx) / (10 * HXPTMRatio));
}

bool HXOrbitalStrike::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    startTime_ = HXClockNow();
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (g) {
        g->setIsTakeable(false);
        g->resetGrumboTouches();
    }
    HXPlaySound("Blaster.wav");
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (Ptr<QKSprite> flash = QKSprite::spriteWithFile("Flare.png")) {
        flash->setPosition(Point(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio));
        flash->setColor(qkColor3B{255, 128, 128});
        flash->setScale(70);
        flash->setOpacity(0);
        flash->setBlendType(QKBlendAdditive);
        if (layer) layer->addChildZ(flash.get(), 1000);
        flash->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(0.05f).get(), QKFadeOut::actionWithDuration(0.05f).get(),
                                              QKCallBlockN::actionWithBlock([](Object* t) {
                                                  if (auto* n = dynamic_cast<QKNode*>(t)) n->removeFromParentWithCleanup();
                                              }).get()})
                             .get());
    } else {
        qkLogMissingResource("Flare.png");
    }
    if (g)
        if (HXElectroShockEffect* shock = g->electroShock()) {
            shock->activateColors({1});
            shock->increaseRetainCountForChangeColorBone();
            shockColorsHeld_ = true;
        }
    maxZOrder_ = dict ? dict->intValueForKeyDefaultValue("spriteZOrder", 500) : 500;
    const float H = HXWorldSize.y;
    // The centre hangs 2 m above the world's height, over the tapped x; the tapped y plays no
    // part. The centre, maxZOrder_ and the frame name must all be set before
    // startAimingAtPosition(), which uses them.
    beamsCenter_ = Point(position.x * HXPTMRatio, (H + 1.6f + 0.4f) * HXPTMRatio);
    minorBeamFrameName_ = dict ? dict->stringValueForKeyDefaultValue("MinorBeamFrameName", "") : "";
    if (minorBeamFrameName_.empty())
        QKLogLine("HXOrbitalStrike: no \"MinorBeamFrameName\"; the aiming beams show only their flashes");
    startAimingAtPosition(beamsCenter_);
    if (sprite_) {
        removeNode(sprite_.get());
        sprite_ = nullptr;
    }
    minorBeamsScaleDecreaseCoeff_ = 1.0f;
    flagsHandler()->addFlagForKey("Idle");
    if (g) {
        // tryStartMooveAction() looks only at the class of the current action, so an older walk to
        // some other place would pass for the walk to the column if it were not stopped here.
        if (HXGrumboActionManager* actions = g->actionManager()) actions->stopCurrentAction();
        HXSetMainCharacterMood(0);
    }
    NSObjectScheduling::scheduleUpdate(this);
    runSelectorAfterDelay(this, callfunc_selector(HXOrbitalStrike::finishOrbitalStrike), kFinishAfter);
    return true;
}

Ptr<HXStrikeBeam> HXOrbitalStrike::beamAtPositionIsMinor(Point at, bool minor) {
    Ptr<HXStrikeBeam> beam;
    if (minor) beam = make<HXMinorOrbitalStrikeBeam>();
    else beam = make<HXMainOrbitalStrikeBeam>();
    const std::string image = minor ? minorBeamFrameName_ : spriteFrameName_;
    beam->initWithBeamSpriteFrameNameBeamSystemName(
        image, minor ? "SatteliteStrike_TARGET_burn.plist" : "SatteliteStrike_LASER_burn.plist");
    beam->setPosition(at);
    addNode(beam.get());
    return beam;
}

void HXOrbitalStrike::startAimingAtPosition(Point centre) {
    const cppArray<Point> ring = ringPoints();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (unsigned j = 0; j < kBeams; ++j) {
        const Point p = scaledPoint(ring[4 * j], HXPTMRatio);
        Ptr<HXMinorOrbitalStrikeBeam> beam = ptr_cast<HXMinorOrbitalStrikeBeam>(beamAtPositionIsMinor(sum(centre, p), true));
        beam->setScale(0.1f);
        // Of the points used, 0, 4 and 8 lie above the centre and start behind; 12, 16 and 20
        // start in front.
        const bool above = beam->position().y > centre.y;
        if (layer) layer->addChildZ(beam.get(), above ? kMinZOrder : maxZOrder_);
        minorBeams_.push_back(beam);
        const float width = perspectiveWidth(beam->position().x - centre.x, above);
        // One sequence per beam: 0.1 s to open, 1 s standing, about 3.4 s of spiral, 0.4 s to
        // fade, then 1.5 s with the sounds. All six last equally long, so the main beam is due
        // about 6.4 s in, which leaves it some 4.6 s before kFinishAfter.
        std::vector<Ptr<QKFiniteTimeAction>> steps;
        steps.push_back(QKScaleTo::actionWithDurationScaleXScaleY(0.1f, width, 1.0f));
        steps.push_back(QKCallFunc::actionWithTargetSelector(beam.get(), callfunc_selector(HXStrikeBeam::startMuzzleFlash)));
        steps.push_back(QKDelayTime::actionWithDuration(1.0f));
        for (auto& a : animationsForBeamAtIndexDecreaseCoeffStepsPositionsArray(4 * j, 0.85f, 20, ring)) steps.push_back(a);
        steps.push_back(QKSpawn::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.4f, 0.05f, 1.0f).get(),
                                          QKFadeOut::actionWithDuration(0.35f).get()}));
        Ptr<HXOrbitalStrike> self(this);
        steps.push_back(QKDelayTime::actionWithDuration(0.25f));
        steps.push_back(QKCallBlock::actionWithBlock([self] { self->playTargetingSound(); }));
        steps.push_back(QKDelayTime::actionWithDuration(0.25f));
        steps.push_back(QKCallBlock::actionWithBlock([self] { self->stopTargetingSound(); }));
        steps.push_back(QKDelayTime::actionWithDuration(1.0f));
        steps.push_back(QKCallBlock::actionWithBlock([self] { self->increaseMainBeamAppearCounter(); }));
        // A plain pointer, because the block belongs to the beam's own action and a strong one
        // would make the beam hold itself.
        HXMinorOrbitalStrikeBeam* raw = beam.get();
        steps.push_back(QKCallBlock::actionWithBlock([raw] {
            raw->prepareToRemove();
            raw->removeFromParentWithCleanup();
        }));
        beam->runAction(QKSequence::actionsWithArray(steps).get());
    }
    runSelectorAfterDelay(this, callfunc_selector(HXOrbitalStrike::startAimingSound), 0.1f);
}

// Builds one beam's moves around the ring from point index. The radius factor c and the step time
// d both shrink by k at each step, so shorter moves take less time: with k 0.85, step 0 aims at
// 0.85 of the ring, step 1 at 0.72 in 0.26 s, and step 19 at 0.04. Twenty steps of 15 degrees turn
// 300 degrees, and a last move reaches the centre.
std::vector<Ptr<QKFiniteTimeAction>> HXOrbitalStrike::animationsForBeamAtIndexDecreaseCoeffStepsPositionsArray(
    unsigned index, float k, unsigned steps, const cppArray<Point>& ring) {
    std::vector<Ptr<QKFiniteTimeAction>> out;
    const unsigned N = ring.count;
    if (N == 0) return out;
    float d = 0.3f, c = k;
    unsigned current = index % N;
    Ptr<HXOrbitalStrike> self(this);
    for (unsigned s = 0; s < steps; ++s) {
        const unsigned next = current == N - 1 ? 0 : current + 1;
        const Point target = sum(beamsCenter_, scaledPoint(ring[next], c * HXPTMRatio));
        if (s == 0) {
            // A wind-up: the beam backs off by 0.3 of the way to the next point in 0.9 s, then
            // undoes that in 0.35 s, so the spiral starts from its own ring point.
            const Point A = ring[index % N], B = ring[(index % N) == N - 1 ? 0 : index % N + 1];
            const Point back = scaledPoint(Point(A.x - B.x, A.y - B.y), 0.3f * HXPTMRatio);
            out.push_back(QKEaseInOut::actionWithActionRate(QKMoveBy::actionWithDurationPosition(3 * d, back).get(), 2));
            out.push_back(QKEaseIn::actionWithActionRate(
                QKMoveBy::actionWithDurationPosition(d / c, Point(-back.x, -back.y)).get(), 2));
            out.push_back(QKMoveTo::actionWithDurationPosition(1.5f * d, target));
            out.push_back(QKCallBlock::actionWithBlock([self] { self->activateSpiralMoovement(); }));
        } else {
            out.push_back(QKMoveTo::actionWithDurationPosition(d, target));
        }
        current = next;
        d *= k;
        c *= k;
    }
    out.push_back(QKMoveTo::actionWithDurationPosition(0.1f, beamsCenter_));
    out.push_back(QKCallBlock::actionWithBlock([self] { self->deactivateSpiralMoovement(); }));
    return out;
}

void HXOrbitalStrike::startAimingSound() { aimingSound_ = playLoopedSound(kAimingSound); }

void HXOrbitalStrike::playTargetingSound() {
    stopLoopedSound(kAimingSound);
    aimingSound_ = nullptr;
    // All six beams call this at about the same moment; the check lets the first one start the
    // loop and keeps the others from starting it again.
    if (!targetingSound_) targetingSound_ = playLoopedSound(kTargetingSound);
}

void HXOrbitalStrike::stopTargetingSound() {
    stopLoopedSound(kTargetingSound);
    targetingSound_ = nullptr;
}

void HXOrbitalStrike::increaseMainBeamAppearCounter() {
    // Testing for equality starts the main beam once, on the sixth call. The minor beams are
    // dropped before that, so update() has none left to shade.
    if (++mainBeamAppearCounter_ != kBeams) return;
    stopLoopedSound(kTargetingSound);
    targetingSound_ = nullptr;
    for (auto& b : minorBeams_) removeNode(b.get());
    minorBeams_.clear();
    startMainBeam();
}

void HXOrbitalStrike::startMainBeam() {
    playLoopedSound(kBeamSound);
    mainBeam_ = ptr_cast<HXMainOrbitalStrikeBeam>(beamAtPositionIsMinor(beamsCenter_, false));
    if (!mainBeam_) return;
    mainBeam_->setDelegate(this);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(mainBeam_.get(), maxZOrder_);
}

void HXOrbitalStrike::update(float) {
    Ptr<HXOrbitalStrike> keep(this);
    if (spiralMoovementIsActive_ && !minorBeams_.empty()) {
        for (auto& b : minorBeams_) {
            QKNode* parent = b->parent();
            const bool above = b->position().y > beamsCenter_.y;
            if (parent && above && b->zOrder() == maxZOrder_) parent->reorderChildZ(b.get(), kMinZOrder);
            else if (parent && !above && b->zOrder() == kMinZOrder) parent->reorderChildZ(b.get(), maxZOrder_);
            b->setScaleX(minorBeamsScaleDecreaseCoeff_ * perspectiveWidth(b->position().x - beamsCenter_.x, above));
        }
        // Applied once per frame, not per beam: after 60 frames the widths are down to 0.79 and
        // the sound to 0.16 of their start.
        minorBeamsScaleDecreaseCoeff_ *= 0.996f;
        if (aimingSound_) aimingSound_->setMasterGain(aimingSound_->masterGain() * 0.97f);
    }
    // Tried each frame until the walls or the main beam are there, because the doll may be in the
    // air or knocked out at first.
    if (!mainBeam_ && walls_.count == 0) tryStartMooveAction();
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (walls_.count > 0 || !g || g->isKnockedOut() || !g->body()) return;
    if (std::fabs(g->body()->GetPosition().x - beamsCenter_.x / HXPTMRatio) < 1) createWalls();
}

void HXOrbitalStrike::tryStartMooveAction() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->isGrumboOnGround() || g->isKnockedOut()) return;
    HXGrumboActionManager* actions = g->actionManager();
    if (!actions || dynamic_cast<HXGrumboActionMove*>(actions->currentAction())) return;
    auto move = make<HXGrumboActionMove>();
    if (move->initWithGrumboPositionStepLengthSpeed(g, beamsCenter_.x / HXPTMRatio, 1.3f, 2))
        actions->replaceCurrentAction(move.get());
}

void HXOrbitalStrike::createWalls() {
    if (walls_.count > 0) return;
    createWallAtPosition(b2Vec2(kWallOffset, 0));
    createWallAtPosition(b2Vec2(-kWallOffset, 0));
    flagsHandler()->addFlagForKey("DisableAccelerometr");
}

void HXOrbitalStrike::createWallAtPosition(const b2Vec2& offset) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!HXWorld || !g || !g->body()) return;
    b2BodyDef bd;
    bd.type = b2_staticBody;
    // The offset counts from the doll, not from the column. The box is 2 m wide and 20 m high, so
    // offsets of 5 and -5 leave about 4 m free on either side of the doll.
    bd.position = b2Vec2(g->body()->GetPosition().x + offset.x, 0);
    b2Body* wall = HXWorld->CreateBody(&bd);
    // Marked as ground, so code that looks for ground records, such as the contact filter of
    // HXNitrogenIce, treats the wall as ground too.
    HXSetBodyData(wall, new GameObjectData(kGameObjectDataTypeGround));
    b2PolygonShape box;
    box.SetAsBox(1.0f, 10.0f, b2Vec2(0, 10.0f), 0);
    box.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 0.3f;
    fd.restitution = 0.1f;
    fd.density = 10.0f;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    // The record the world's own top edge carries.
    auto* record = new EdgeFixtureData();
    record->name = "topEdge";
    record->side = kEdgeSideTop;
    wallRecords_.push_back(record);
    b2SetUserData(fd, record);
    wall->CreateFixture(&fd);
    walls_.append(wall);
}

void HXOrbitalStrike::destroyWalls() {
    // The fixture records are deleted after the bodies, since the fixtures point to them until
    // DestroyBody(), which may still report ended contacts. Both lists are emptied, so a second
    // call from the destructor finds nothing to do.
    for (b2Body* wall : walls_) {
        HXDeleteBodyData(wall);
        if (HXWorld) HXWorld->DestroyBody(wall);
    }
    walls_.clear();
    for (EdgeFixtureData* r : wallRecords_) delete r;
    wallRecords_.clear();
}

void HXOrbitalStrike::beamHitsGrumboPart(HXStrikeBeam*, b2Body*) {
    // Each hit pays and burns a sixth, whichever part it meets, so six hits come to about the full
    // money_ and damage_; nothing here caps the number. A hit also puts up the walls if the doll
    // never came within 1 m.
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(money_ / 6, 0);
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->applyDamageFromElementCategory(damage_ / 6, "Fire");
    if (walls_.count == 0) createWalls();
}

void HXOrbitalStrike::finishOrbitalStrike() {
    if (mainBeam_) mainBeam_->finishOrbitalStrikeAnimation(this);
    else postSuicideNotification();
}

void HXOrbitalStrike::objectWillRemoveFromCache() {
    // Keeps the strike alive to the end of the call, as dropping its scheduled calls may release
    // other references. That also cancels the pending finishOrbitalStrike() when the strike ends
    // early.
    Ptr<HXOrbitalStrike> keep(this);
    destroyWalls();
    if (mainBeam_) mainBeam_->prepareToRemove();
    for (auto& b : minorBeams_) b->prepareToRemove();
    stopLoopedSound(kBeamSound);
    stopLoopedSound(kAimingSound);
    stopLoopedSound(kTargetingSound);
    aimingSound_ = targetingSound_ = nullptr;
    NSObjectScheduling::unscheduleAllSelectors(this);
    HXSimpleObject::objectWillRemoveFromCache();
}
