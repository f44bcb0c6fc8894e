/*
 * Runs the main beam of the orbital strike from its opening burst to its retreat. Init shows the
 * burst and, 0.08 s later, startMuzzleFlash builds the lasting glow, shakes the screen and queues
 * the cuts. Meanwhile update compares the column with the doll's parts each frame; the first hit
 * starts the electric shock and sets the flag without which the queued cuts do nothing.
 * finishOrbitalStrikeAnimation ends the hit tests and pulls the column up, and prepareToRemove
 * clears what was placed outside the beam's own node.
 */
#include "items/gadgets/HXMainOrbitalStrikeBeam.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "items/gadgets/HXOrbitalStrike.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXMainOrbitalStrikeBeam, QKNode);

namespace {
constexpr const char* kFlare = "Flare.png";

Ptr<QKFiniteTimeAction> both(QKFiniteTimeAction* a, QKFiniteTimeAction* b) { return QKSpawn::actions({a, b}); }
// n times a scale to a, then to b, t seconds each.
Ptr<QKFiniteTimeAction> scalePulse(unsigned n, float ax, float ay, float bx, float by, float t) {
    // One round takes 2t, so the 100 rounds at 0.3 s used below last 60 s, after which the sprite
    // rests at the second scale.
    return QKRepeat::actionWithActionTimes(QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(t, ax, ay).get(),
                                                                QKScaleTo::actionWithDurationScaleXScaleY(t, bx, by).get()})
                                               .get(),
                                           n);
}
// Returns null after logging when the image can't be loaded, so each caller checks the result
// before using it.
Ptr<QKSprite> flareSprite(const std::string& frame, bool isFile) {
    Ptr<QKSprite> s = isFile ? QKSprite::spriteWithFile(frame) : QKSprite::spriteWithSpriteFrameName(frame);
    if (!s) qkLogMissingResource(frame);
    else s->setBlendType(QKBlendAdditive);
    return s;
}
}  // namespace

HXMainOrbitalStrikeBeam::HXMainOrbitalStrikeBeam() = default;

const std::vector<std::string>& HXMainOrbitalStrikeBeam::flashFrames() const {
    static const std::vector<std::string> frames{"SatelliteStrike_BLAST_muzzleflash_0.png",
                                                 "SatelliteStrike_BLAST_muzzleflash_1.png",
                                                 "SatelliteStrike_BLAST_muzzleflash_2.png"};
    return frames;
}

const std::vector<std::string>& HXMainOrbitalStrikeBeam::flareFrames() {
    static const std::vector<std::string> frames{"SatelliteStrike_blast_FX_0.png", "SatelliteStrike_blast_FX_1.png",
                                                 "SatelliteStrike_blast_FX_2.png"};
    return frames;
}

bool HXMainOrbitalStrikeBeam::initWithBeamSpriteFrameNameBeamSystemName(const std::string& image,
                                                                        const std::string& system) {
    if (!HXStrikeBeam::initWithBeamSpriteFrameNameBeamSystemName(image, system)) return false;
    HXPlaySound("ufo_laser_shoot.wav");
    hittedParts_.clear();
    // One flag per part type, all clear. hitOnPartDetectedPartRadius checks its index against this
    // count and sets a flag once that part burns.
    for (int i = 0; i < 6; ++i) hittedParts_.append(0);
    startSplashAnimation();
    struct Flare { const char* frame; float scale; bool turn; };
    // Each flare swells from 0.1 to its full scale in 0.04 s and shrinks to nothing in another
    // 0.04 s, fading in and out in step. The larger one also turns from 20 degrees back to 0 over
    // the whole 0.08 s.
    for (const Flare f : {Flare{"SatelliteStrike_blast_FX_1.png", 5.0f, true}, Flare{"SatelliteStrike_blast_FX_0.png", 3.0f, false}}) {
        Ptr<QKSprite> s = flareSprite(f.frame, false);
        if (!s) continue;
        s->setScale(0.1f);
        s->setOpacity(0);
        if (f.turn) s->setRotation(20);
        s->setPosition(Point(0, -HXPointsFromMetres(1.6f)));
        addChildZ(s.get(), 10);
        std::vector<Ptr<QKFiniteTimeAction>> all{
            QKSequence::actions({QKFadeIn::actionWithDuration(0.04f).get(), QKFadeOut::actionWithDuration(0.04f).get()}),
            QKSequence::actions({QKScaleTo::actionWithDurationScale(0.04f, f.scale).get(),
                                 QKScaleTo::actionWithDurationScale(0.04f, 0).get()})};
        if (f.turn) all.push_back(QKRotateTo::actionWithDurationAngle(0.08f, 0));
        s->runAction(QKSequence::actions({QKSpawn::actionsWithArray(all).get(),
                                          QKCallBlockN::actionWithBlock([](Object* t) {
                                              if (auto* n = dynamic_cast<QKNode*>(t)) n->removeFromParentWithCleanup();
                                          }).get()}).get());
    }
    // The delay equals the length of the burst, so the lasting beam appears just as the flares
    // vanish.
    runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.08f).get(),
                                   QKCallFunc::actionWithTargetSelector(
                                       this, callfunc_selector(HXMainOrbitalStrikeBeam::startMuzzleFlash)).get()})
                  .get());
    return true;
}

// A reddish flash that grows from scale 5 to 50 and collapses within 0.08 s, then removes itself.
// It serves both the start of the beam and its end, and keeps no state, so it can be called again
// at any time.
void HXMainOrbitalStrikeBeam::startSplashAnimation() {
    Ptr<QKSprite> s = flareSprite(kFlare, true);
    if (!s) return;
    s->setScale(5.0f);
    s->setOpacity(0);
    s->setColor(qkColor3B{255, 128, 128});
    s->setPosition(Point(0, -HXPointsFromMetres(1.6f)));
    addChildZ(s.get(), 10);
    s->runAction(QKSequence::actions(
                     {both(QKSequence::actions({QKFadeIn::actionWithDuration(0.04f).get(),
                                                QKFadeOut::actionWithDuration(0.04f).get()}).get(),
                           QKSequence::actions({QKScaleTo::actionWithDurationScale(0.04f, 50).get(),
                                                QKScaleTo::actionWithDurationScale(0.04f, 0).get()}).get()).get(),
                      QKCallBlockN::actionWithBlock([](Object* t) {
                          if (auto* n = dynamic_cast<QKNode*>(t)) n->removeFromParentWithCleanup();
                      }).get()})
                     .get());
}

void HXMainOrbitalStrikeBeam::startMuzzleFlash() {
    scheduleInterval(schedule_selector(HXMainOrbitalStrikeBeam::randomShake), 0.2f);
    const float H = HXWorldSize.y;
    beamSystem_ = QKParticleSystem::systemWithFile("SatteliteStrike_LASER_add.plist");
    if (beamSystem_) {
        beamSystem_->setPosition(Point(0, -HXPointsFromMetres(1.6f)));
        // With this set, prepareToRemove need only stop the system: the node leaves by itself once
        // it has finished.
        beamSystem_->setAutoRemoveOnFinish(true);
        addChildZ(beamSystem_.get(), 5);
        beamSystem_->resetSystem();
    }
    roundSystem_ = QKParticleSystem::systemWithFile("SatteliteStrike_LASER_burn2.plist");
    if (roundSystem_) {
        // The burn sits one world height below the beam's origin, while the muzzle effects sit 1.6
        // m below it.
        roundSystem_->setPosition(Point(0, -HXPointsFromMetres(H)));
        roundSystem_->setAutoRemoveOnFinish(true);
        addChildZ(roundSystem_.get(), 5);
        roundSystem_->resetSystem();
    }
    makeMuzzleSprite();
    if (Ptr<QKSprite> core = flareSprite(flareFrames()[2], false)) {
        core->setScale(0);
        core->setPosition(Point(0, -HXPointsFromMetres(1.6f)));
        addChildZ(core.get(), 10);
        // The core reaches 0.8 in 0.4 s, snaps to 1 in 0.05 s and then throbs between 0.85 and
        // 1.15.
        core->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.4f, 0.8f).get(),
                                             QKScaleTo::actionWithDurationScale(0.05f, 1.0f).get(),
                                             scalePulse(100, 0.85f, 0.85f, 1.15f, 1.15f, 0.3f).get()})
                            .get());
    }
    if (Ptr<QKSprite> halo = flareSprite(kFlare, true)) {
        halo->setScale(7.0f);
        halo->setColor(qkColor3B{255, 128, 128});
        halo->setPosition(Point(0, -HXPointsFromMetres(1.6f)));
        addChildZ(halo.get(), 9);
        halo->runAction(scalePulse(100, 5, 5, 7, 7, 0.3f).get());
    }
    // Only the width pulses, by 5 percent; the vertical scale stays at 1 so the column keeps its
    // length.
    if (beamSprite_)
        beamSprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.1f, 1, 1).get(),
                                                    scalePulse(100, 1.05f, 1, 1, 1, 0.3f).get()})
                                   .get());
    // Five cuts 0.1 s apart, the first four seconds after the flash.
    auto cut = [this] {
        return QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMainOrbitalStrikeBeam::cutAnotherPart));
    };
    auto next = QKSequence::actions({QKDelayTime::actionWithDuration(0.1f).get(), cut().get()});
    // The queue runs on this node, so stopAllActions in finishOrbitalStrikeAnimation also cancels
    // the cuts still to come. The first call stands outside the repeat, which is why the repeat
    // runs kCutCalls - 1 times.
    runAction(QKSequence::actions({QKDelayTime::actionWithDuration(kCutDelay).get(), cut().get(),
                                   QKRepeat::actionWithActionTimes(next.get(), kCutCalls - 1).get()})
                  .get());
    HXStrikeBeam::startMuzzleFlash();
}

void HXMainOrbitalStrikeBeam::randomShake(float) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return;
    // The previous shake is stopped first so that shakes don't pile up. Each axis then gets a new
    // random amplitude between -0.2 and 0.2 m, converted to points.
    layer->stopInfiniteShake();
    layer->addInfiniteShakeWithAmplitudeAndDampTime(
        Point(Random::minusOneToOne() * HXPointsFromMetres(0.2f), Random::minusOneToOne() * HXPointsFromMetres(0.2f)), 0);
}

bool HXMainOrbitalStrikeBeam::covers(float beamX, float partX, float radius, float columnWidth) {
    return std::fabs(beamX - partX * HXPTMRatio) < (radius * HXPTMRatio + columnWidth) * 0.5f;
}

void HXMainOrbitalStrikeBeam::update(float dt) {
    HXStrikeBeam::update(dt);
    // Once the column is being pulled up it no longer hits anything, though the base update above
    // still runs.
    if (retracting_) return;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    // Without a column sprite the width is 0 and the reach shrinks to half the part's radius.
    const float width = beamSprite_ ? beamSprite_->contentSize().width : 0;
    // Trunk, head, right arm, left arm; the legs are not tested.
    for (int p = 0; p < 4; ++p) {
        b2Body* part = g->getPartBodyForType(p);
        const b2Fixture* f = part ? part->GetFixtureList() : nullptr;
        if (!f) continue;
        // Only the first fixture in the list counts. For a circle this is its real radius; for a
        // polygon Box2D stores just its thin skin here.
        const float r = f->GetShape()->m_radius;
        // Only x is compared, so a part is hit at any height.
        if (!covers(position().x, part->GetPosition().x, r, width)) continue;
        // Counts parts per frame, not separate strikes: three parts covered for ten frames add 30.
        ++hits_;
        // The delegate runs code outside the beam, so this reference keeps the beam alive for the
        // rest of this pass of the loop.
        Ptr<HXMainOrbitalStrikeBeam> keep(this);
        if (delegate_) delegate_->beamHitsGrumboPart(this, part);
        hitOnPartDetectedPartRadius(p, r * HXPTMRatio);
        // Done at the first hit only, whichever part it is. The flag also opens cutAnotherPart.
        if (!electroshokWasStarted_) {
            electroshokWasStarted_ = true;
            if (HXElectroShockEffect* shock = g->electroShock()) shock->switchOnWithoutSounds();
            underGrumboGlowSprite_ = flareSprite(kFlare, true);
            if (underGrumboGlowSprite_ && g->body()) {
                underGrumboGlowSprite_->setScale(9.0f);
                underGrumboGlowSprite_->setColor(qkColor3B{255, 128, 128});
                underGrumboGlowSprite_->setPosition(Point(g->body()->GetPosition().x * HXPTMRatio,
                                                          g->body()->GetPosition().y * HXPTMRatio));
                underGrumboGlowSprite_->bindToBody(g->body());
                // The glow hangs on the game layer, not under the beam, so removing the beam
                // doesn't take it along; prepareToRemove has to do that.
                if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(underGrumboGlowSprite_.get(), 700);
                scheduleInterval(schedule_selector(HXMainOrbitalStrikeBeam::toggleGlowSpriteVisibility), 0.1f);
            }
        }
    }
}

// Runs every 0.1 s, so a full blink takes 0.2 s, with a new random size between 7 and 9 at each
// change.
void HXMainOrbitalStrikeBeam::toggleGlowSpriteVisibility(float) {
    if (!underGrumboGlowSprite_) return;
    underGrumboGlowSprite_->setVisible(!underGrumboGlowSprite_->visible());
    underGrumboGlowSprite_->setScale(Random::between(7, 9));
}

void HXMainOrbitalStrikeBeam::hitOnPartDetectedPartRadius(int p, float radius) {
    // Parts 1 to 3 can catch fire, each once. The trunk, part 0, is turned away here although
    // update counts it as hit and reports it to the delegate. The radius comes in points.
    if (p < 1 || p > 3 || static_cast<uint32_t>(p) >= hittedParts_.count || hittedParts_[p]) return;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    b2Body* part = g ? g->getPartBodyForType(p) : nullptr;
    if (!part) return;
    Ptr<QKParticleSystem> burn = QKParticleSystem::systemWithFile("SatteliteStrike_TARGET_burn.plist");
    if (burn) {
        burn->setSpeed(burn->speed() / 2);
        burn->setSpeedVar(burn->speedVar() / 2);
        burn->setPosVar(Point(radius, radius * 0.5f));
        burn->setPosition(Point(part->GetPosition().x * HXPTMRatio, part->GetPosition().y * HXPTMRatio));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(burn.get(), 700);
        // The offset is in metres, unlike the positions above, so the radius is divided back. It
        // puts the flame one radius along the part's own y axis, and the binding makes it follow
        // the part.
        burn->bindToBodyRelativePosition(part, b2Vec2(0, radius / HXPTMRatio));
        burn->resetSystem();
        // Kept because the fire is on the game layer and prepareToRemove must be able to stop it.
        fireOnGrumboParts_.push_back(burn);
    }
    // Marked even when the effect failed to load, so a missing file isn't tried again every frame.
    hittedParts_[p] = 1;
}

void HXMainOrbitalStrikeBeam::cutAnotherPart() {
    // A call before the first hit leaves the number as it is, so cutting still begins with the
    // head. If the doll is first touched after three of the five calls, the last two take the head
    // and the left arm and the rest stays uncut.
    if (!electroshokWasStarted_) return;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    HXGrumboCutHandler* cuts = g ? g->cutHandler() : nullptr;
    std::vector<b2Body*> parts;
    if (g) switch (numberOfPartToCut_) {
            case 0: parts = {g->head()}; break;
            case 1: parts = {g->leftArm()}; break;
            case 2: parts = {g->rightArm()}; break;
            case 3: parts = {g->body()}; break;
            // Both legs go in one step, which is how five calls cover six parts.
            case 4: parts = {g->leftLeg(), g->rightLeg()}; break;
            default: break;
        }
    if (cuts)
        for (b2Body* part : parts)
            if (part) cuts->cutGrumboPartForItemKey(part, kCutKey);
    // Moves on even when the doll, its cut handler or the part is absent, so such a step is passed
    // over and not retried.
    ++numberOfPartToCut_;
}

void HXMainOrbitalStrikeBeam::finishOrbitalStrikeAnimation(HXOrbitalStrike* strike) {
    // Must come before the runAction at the end of this method, which it would otherwise cancel.
    // It also drops a muzzle flash that has not started yet.
    stopAllActions();
    retracting_ = true;
    for (QKParticleSystem* s : {roundSystem_.get(), system_.get()})
        if (s) {
            // The block holds its own reference, so the system still exists when the shrink ends
            // 0.75 s later.
            Ptr<QKParticleSystem> keep(s);
            s->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.75f, 0.3f).get(),
                                              QKCallBlock::actionWithBlock([keep] {
                                                  keep->stopAllActions();
                                                  keep->stopSystem();
                                              }).get()})
                             .get());
        }
    if (muzzleSprite_)
        muzzleSprite_->runAction(both(QKScaleTo::actionWithDurationScaleXScaleY(0.1f, 0.3f, 1.0f).get(),
                                      QKFadeOut::actionWithDuration(0.1f).get()).get());
    if (beamSprite_) {
        beamSprite_->stopAllActions();
        QKDirector* d = QKDirector::sharedDirector();
        const float windowHeight = d ? d->winSize().height : HXWorldSize.y * HXPTMRatio;
        // The rising block works on these copies and not through the beam, so it needs nothing
        // from the beam while it runs.
        Ptr<QKParticleSystem> beamSystem = beamSystem_;
        Ptr<QKSprite> column = beamSprite_;
        // As t goes from 0 to 1 the column climbs from 0 to the window's height, and the particles
        // from 1.6 m below the origin to 3.2 m short of that height. The rise follows the 0.1 s
        // narrowing, so the column is gone after 0.15 s.
        auto up = QKBlockAction::actionWithDurationUpdateActionStartAction(
            0.05f,
            [beamSystem, column, windowHeight](Object*, float t) {
                if (beamSystem)
                    beamSystem->setPosition(Point(beamSystem->position().x,
                                                  -1.6f * HXPTMRatio + t * (windowHeight - 1.6f * HXPTMRatio)));
                column->setPosition(Point(column->position().x, t * windowHeight));
            },
            [](Object*, float&) {
                if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithVolume("Blaster.wav", 0.3f);
            });
        beamSprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(0.1f, 0.3f, 1.0f).get(), up.get()}).get());
    }
    // Holds the strike until the block has run; a null strike is accepted and simply gets no
    // notification.
    Ptr<HXOrbitalStrike> held(strike);
    // The splash starts at 0.14 s, just before the column is fully up, and the notification
    // follows at 0.22 s, when the splash has run its 0.08 s.
    runAction(QKSequence::actions(
                  {QKDelayTime::actionWithDuration(0.14f).get(),
                   QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMainOrbitalStrikeBeam::startSplashAnimation)).get(),
                   QKDelayTime::actionWithDuration(0.08f).get(), QKCallBlock::actionWithBlock([held] {
                       if (held) held->postSuicideNotification();
                   }).get()})
                  .get());
}

void HXMainOrbitalStrikeBeam::prepareToRemove() {
    HXStrikeBeam::prepareToRemove();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->stopInfiniteShake();
    if (beamSystem_) beamSystem_->stopSystem();
    if (roundSystem_) roundSystem_->stopSystem();
    if (underGrumboGlowSprite_) underGrumboGlowSprite_->removeFromParentWithCleanup();
    underGrumboGlowSprite_ = nullptr;
    // The shock is switched off on the doll whether or not this beam ever hit it.
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXElectroShockEffect* shock = g->electroShock()) shock->switchOffWithoutDelay();
    for (auto& burn : fireOnGrumboParts_) {
        // Set before stopping, so that each fire leaves the game layer by itself once it has
        // finished; after that the beam can drop its references.
        burn->setAutoRemoveOnFinish(true);
        burn->stopSystem();
    }
    fireOnGrumboParts_.clear();
}
