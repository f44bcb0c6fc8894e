/*
 * Runs a flying saucer's visit as a state machine. Timed actions bring the saucer in and fire its
 * beam; update then grows the beam, burns the doll's parts under it and keeps the doll running.
 * Once the doll is knocked out, the beam dies and a mouse joint pulls the doll up off the screen.
 * The saucer leaves, and after a delay the doll is put back and a touch can start the next visit.
 * Touches only set the x the saucer chases. The doll, its flags and its joint are shared with the
 * rest of the game, so each way out must hand them back.
 */
#include "packs/independence/HXUfoController.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/traps/HXElectricTraps.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXUfoController, HXGameItemController);

namespace {
constexpr const char* kArriveSound = "ufo_arrive.wav";
constexpr const char* kDepartSound = "ufo_depart.wav";
constexpr const char* kFlightSound = "ufo_flight.wav";
constexpr const char* kShootSound = "ufo_laser_shoot.wav";
constexpr const char* kLaserSound = "ufo_laser.wav";
constexpr const char* kIntakeSound = "ufo_intake.wav";
constexpr const char* kPlasmaSound = "ufo_plasma.wav";
constexpr int kSaucerZ = 1000, kBeamZ = 200, kBeamAddZ = 500, kEmitterZ = 600, kSplashZ = 2, kFlowZ = 4;

void stopOnce(const char* name) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound(name);
}
void increaseStatistics(const char* key) {
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey(key);
}
bool isTablet() {
    QKDevice* device = QKDevice::currentDevice();
    return device && device->isIPad();
}
// Never returns null: an image that can't be loaded is logged and replaced by an empty sprite,
// which is why init uses the beam sprites without checking them.
Ptr<QKSprite> spriteOfFile(const char* file) {
    Ptr<QKSprite> s = QKSprite::spriteWithFile(file);
    if (!s) {
        QKLogLine(std::string("HXUfoController: no image ") + file);
        s = make<QKSprite>();
    }
    return s;
}
void stopEmitting(QKParticleSystem* system) {
    if (system) system->stopSystem();
}
Point touchPoint(const QKTouch* t) {
    QKDirector* director = QKDirector::sharedDirector();
    return director ? director->convertToGL(t->locationInView()) : t->locationInView();
}
}  // namespace

// The width is in texture pixels, but the full length and the hover offset are in metres and are
// multiplied by HXPTMRatio where they are used.
float HXUfoController::beamWidth() { return qkContentScaleFactor() == 1.0f ? 84.0f : 167.0f; }
float HXUfoController::beamFullLength() { return isTablet() ? 24.8f : 20.8f; }
float HXUfoController::hoverOffset() { return qkContentScaleFactor() == 1.0f ? 0.2f : 0.3f; }

// Looked up afresh on each call and not stored, since the doll belongs to the cache; it may be
// null, so callers check.
NewGrumbo* HXUfoController::grumbo() const {
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    return cache ? cache->getMainCharacter() : nullptr;
}

// A doll still away is put back first. The sprites and emitters are children of the layer or of
// each other, so dropping the members' references alone would leave them on screen.
HXUfoController::~HXUfoController() {
    if (!grumboRestored_)
        if (NewGrumbo* g = grumbo()) g->resetPosition();
    for (QKNode* n : std::initializer_list<QKNode*>{beamAdd_.get(), beamFlowEmitter_.get(), beam_.get(), beamEndEmiter_.get(),
                                                    ufoSprite_.get(), beamSpot_.get(), ufoBlastCircle_.get(),
                                                    ufoBlastCross_.get(), splashSprite_.get()})
        if (n) n->removeFromParentWithCleanup();
    for (auto& [name, system] : grumboFireSystems_) system->removeFromParentWithCleanup();
    grumboFireSystems_.clear();
    destroyLiftJoint();
}

// The doll can't be picked up while this controller is selected; controllerWillChangedTo gives
// that back. Sprites and emitters are made hidden or at zero size, and showUFO comes last because
// it runs actions on them.
bool HXUfoController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    NewGrumbo* g = grumbo();
    if (g) {
        g->setIsTakeable(false);
        if (g->isKnockedOut()) g->initGrumboJoints();
    }
    grumboRestored_ = true;
    controllingTouch_ = nullptr;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const float r = HXPTMRatio, L = beamFullLength();

    ufoSprite_ = QKSprite::spriteWithSpriteFrameName("UFO.png");
    if (!ufoSprite_) {
        QKLogLine("HXUfoController: no sprite frame UFO.png");
        ufoSprite_ = make<QKSprite>();
    }
    ufoSprite_->setAnchorPoint(Point(0.5f, 0));
    ufoSprite_->setPosition(Point(HXWorldCenter.x * r, (HXWorldSize.y + 1.45f) * r));

    beam_ = spriteOfFile("UFO_ray2.png");
    // Anchored at the top centre, so a longer texture rect makes the beam reach further down while
    // its top stays put.
    beam_->setAnchorPoint(Point(0.5f, 1.0f));
    beamAdd_ = spriteOfFile("UFO_ray_ADD.png");
    beamAdd_->setAnchorPoint(Point(0.5f, 1.0f));
    beamAdd_->setBlendType(QKBlendAdditive);
    setBeamLength(0);
    beamSpot_ = spriteOfFile("UFO_ray_spot2.png");
    ufoBlastCircle_ = spriteOfFile("UFO_blast_FX_1.png");
    ufoBlastCross_ = spriteOfFile("UFO_blast_FX_0.png");
    for (QKSprite* s : {beamSpot_.get(), ufoBlastCircle_.get(), ufoBlastCross_.get()}) {
        s->setScale(0);
        s->setPosition(ufoSprite_->position());
    }
    if (layer) {
        layer->addChildZ(ufoSprite_.get(), kSaucerZ);
        layer->addChildZ(beam_.get(), kBeamZ);
        layer->addChildZ(beamAdd_.get(), kBeamAddZ);
        for (QKSprite* s : {beamSpot_.get(), ufoBlastCircle_.get(), ufoBlastCross_.get()}) layer->addChildZ(s, kBeamZ);
    }

    beamEndEmiter_ = HXParticleSystemsCache::systemWithFileZOrder("ufoBeam.plist", kEmitterZ);
    if (beamEndEmiter_) {
        beamEndEmiter_->setBlendType(QKBlendAdditive);
        beamEndEmiter_->setPosition(Point(HXWorldCenter.x * r, (isTablet() ? 1.8f : 1.5f) * r));
        beamEndEmiter_->stopSystem();
        beamEndEmiter_->setVisible(false);
    }
    beamFlowEmitter_ = QKParticleSystem::systemWithFile("ufoBeamFlow.plist");
    if (beamFlowEmitter_) {
        // The flow emitter is a child of the beam, so this position is in the beam's own space,
        // and the emitter moves and scales with it.
        beamFlowEmitter_->setPosition(Point(0.52f * beam_->contentSize().width, (L - 2) * r));
        beamFlowEmitter_->stopSystem();
        beamFlowEmitter_->setVisible(false);
        beam_->addChildZ(beamFlowEmitter_.get(), kFlowZ);
    } else {
        QKLogLine("HXUfoController: no particles ufoBeamFlow.plist");
    }
    createGrumboFireSystems();
    scheduleUpdate();
    // The callback holds a bare pointer to this controller; the entry is a member, so the two are
    // kept together.
    dumpEntry_ = StateDumpEntry("ufo", "ufo", [this] { return dumpJson(); });
    showUFO();
    return true;
}

// Takes pixels, unlike beamFullLength. The additive layer takes its width from its own texture,
// because its image need not be as wide as the main beam's.
void HXUfoController::setBeamLength(float length) {
    if (beam_) beam_->setTextureRect(Rect(0, 0, beamWidth(), length));
    if (beamAdd_) {
        const float w = beamAdd_->texture() ? static_cast<float>(beamAdd_->texture()->pixelsWide()) : beamAdd_->contentSize().width;
        beamAdd_->setTextureRect(Rect(0, 0, w, length));
    }
}

void HXUfoController::createGrumboFireSystems() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    for (b2Body* part : {g->body(), g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()})
        if (part) createGrumboSystemForPart(part);
}

// One stopped fire system is made per body part, spread over half the sprite's size each way: a 40
// by 60 sprite gives 20 and 30. It is filed under the part's name and not its body pointer, and
// the body is looked up again by that name every frame.
void HXUfoController::createGrumboSystemForPart(b2Body* part) {
    NewGrumbo* g = grumbo();
    Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFileZOrder("ufoFire.plist", kEmitterZ);
    if (!g || !system) return;
    system->stopSystem();
    system->setVisible(true);
    if (QKSprite* sprite = g->getSpriteForPart(part)) {
        const Size c = sprite->contentSize();
        system->setPosVar(Point(c.width / 2, c.height / 2));
    }
    grumboFireSystems_.emplace_back(g->getSymbolicNameForPart(part), system);
}

QKParticleSystem* HXUfoController::fireSystemForPart(const std::string& symbolicName) const {
    for (const auto& [name, system] : grumboFireSystems_)
        if (name == symbolicName) return system.get();
    return nullptr;
}

// ---- the visit ------------------------------------------------------------------------------------

void HXUfoController::showUFO() {
    // The timeline from here: 2 s of descent, then the hover state; 2 s later the spot begins to
    // glow, and 0.45 s after that the beam fires. This also serves repeat visits, so what the last
    // one left behind is cleared first.
    ufoState_ = kArriving;
    // The last visit faded the beam's lower end in kBeamDying; without this reset the new beam
    // would start out faded.
    if (beam_) beam_->removeGradient();
    if (beamAdd_) beamAdd_->removeGradient();
    beamBottomAlpha_ = 1.0f;
    const float r = HXPTMRatio;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
        layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(std::trunc(4 * qkContentScaleFactor()), 0), 0.2f);
        // The layer is held weakly, so a layer that goes within the 3 s is not kept alive or
        // touched by this callback.
        WeakPtr<HXGameLayer> weakLayer(layer);
        layer->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(3.0f).get(),
                                                  QKCallBlock::actionWithBlock([weakLayer] {
                                                      if (HXGameLayer* l = weakLayer.get()) l->stopInfiniteShake();
                                                  }).get())
                             .get());
    }
    if (ufoSprite_) {
        ufoSprite_->stopAllActions();
        ufoSprite_->setPosition(Point(HXWorldCenter.x * r, (HXWorldSize.y + 1.3f) * r));
        // The saucer is anchored at its bottom, so its height is taken off to put its top just
        // above the screen's edge. With a 20 m world, 32 pixels a metre, an offset of 0.2 and a
        // 100-pixel sprite, the bottom hovers at 646.4 - 100 = 546.4.
        const Point hover(HXWorldCenter.x * r, (HXWorldSize.y + hoverOffset()) * r - ufoSprite_->contentSize().height);
        // These actions run on the sprite, not on the controller, so the callbacks hold the
        // controller weakly and do nothing once it has gone.
        WeakPtr<HXUfoController> self(this);
        ufoSprite_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(2.0f, hover).get(),
                                                   QKCallBlock::actionWithBlock([self] {
                                                       if (HXUfoController* c = self.get()) c->startUFODrift();
                                                   }).get(),
                                                   QKDelayTime::actionWithDuration(2.0f).get(),
                                                   QKCallBlock::actionWithBlock([self] {
                                                       if (HXUfoController* c = self.get()) c->startBeamSpotGrow();
                                                   }).get()})
                                  .get());
    }
    increaseStatistics(kUsedCounter);
    HXAudioPlayer::sharedPlayer()->playSingleSound(kArriveSound);
    stopOnce(kDepartSound);
    // Until a finger says otherwise, the saucer heads for where the doll stands now.
    if (NewGrumbo* g = grumbo(); g && g->body()) ufoXPos_ = g->body()->GetPosition().x * r;
}

void HXUfoController::startUFODrift() {
    if (NewGrumbo* g = grumbo()) g->setIsTakeable(false);
    playLoopedSound(kFlightSound);
    ufoState_ = kHovering;
}

// Swells the spot to 0.8 over 0.4 s, snaps it to full size in 0.05 s, then flashes and fires. The
// beam is started from the end of this sequence, so stopping the spot's actions early also calls
// off the shot.
void HXUfoController::startBeamSpotGrow() {
    HXAudioPlayer::sharedPlayer()->playSingleSound(kPlasmaSound);
    if (!beamSpot_) return;
    beamSpot_->setScale(0);
    beamSpot_->setOpacity(255);
    beamSpot_->setVisible(true);
    beamSpot_->setBlendType(QKBlendAdditive);
    WeakPtr<HXUfoController> self(this);
    beamSpot_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.4f, 0.8f).get(),
                                              QKScaleTo::actionWithDurationScale(0.05f, 1.0f).get(),
                                              QKCallBlock::actionWithBlock([self] {
                                                  if (HXUfoController* c = self.get()) {
                                                      c->splash();
                                                      c->fireBeam();
                                                  }
                                              }).get()})
                             .get());
}

void HXUfoController::splash() {
    HXAudioPlayer::sharedPlayer()->playSingleSound(kShootSound);
    if (!beamSpot_) return;
    const Point at = beamSpot_->position();
    // Builds a new action on each call, as each sprite needs its own: grow and fade in for 0.04 s,
    // then shrink and fade out for 0.04 s.
    auto flash = [](float to) {
        return QKSpawn::actionOneTwo(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.04f, to).get(),
                                                              QKScaleTo::actionWithDurationScale(0.04f, 0).get())
                                         .get(),
                                     QKSequence::actionOneTwo(QKFadeIn::actionWithDuration(0.04f).get(),
                                                              QKFadeOut::actionWithDuration(0.04f).get())
                                         .get());
    };
    // The flare of an earlier shot is still a child of the layer, shrunk to nothing, so it is
    // taken out before a new one replaces it.
    if (splashSprite_) splashSprite_->removeFromParentWithCleanup();
    splashSprite_ = QKSprite::spriteWithFile("Flare.png");
    if (splashSprite_) {
        splashSprite_->setPosition(at);
        splashSprite_->setBlendType(QKBlendAdditive);
        splashSprite_->setScale(5.0f);
        splashSprite_->setOpacity(0);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(splashSprite_.get(), kSplashZ);
        splashSprite_->runAction(flash(17.0f).get());
    }
    if (ufoBlastCross_) {
        ufoBlastCross_->setBlendType(QKBlendAdditive);
        ufoBlastCross_->setScale(0.1f);
        ufoBlastCross_->setOpacity(0);
        ufoBlastCross_->runAction(flash(3.0f).get());
    }
    if (ufoBlastCircle_) {
        ufoBlastCircle_->setBlendType(QKBlendAdditive);
        ufoBlastCircle_->setScale(0.1f);
        ufoBlastCircle_->setOpacity(0);
        ufoBlastCircle_->setRotation(20);
        ufoBlastCircle_->runAction(flash(5.0f).get());
        ufoBlastCircle_->runAction(QKRotateTo::actionWithDurationAngle(0.04f, 0).get());
    }
}

void HXUfoController::fireBeam() {
    if (beamSpot_)
        beamSpot_->runAction(QKRepeatForever::actionWithAction(
                                 QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.3f, 0.8f).get(),
                                                          QKScaleTo::actionWithDurationScale(0.3f, 1.1f).get())
                                     .get())
                                 .get());
    ufoState_ = kGrowingBeam;
    for (QKSprite* s : {beam_.get(), beamAdd_.get()})
        if (s) {
            // hideUFO squeezes the beam to zero width with an action; one still running would
            // fight the widening that starts from this 0.1.
            s->stopAllActions();
            s->setScaleX(0.1f);
            s->setScaleY(1.0f);
        }
    setBeamLength(0);
}

// Runs once a frame in two stages: the thin beam first grows down to its full length, then widens
// from a scale of 0.1 to 1, and only then does the state become kFiring. Both steps are per frame
// and not per second, so the speed follows the frame rate.
void HXUfoController::updateFireingBeam() {
    if (!beam_) return;
    const float r = HXPTMRatio, L = beamFullLength();
    const float length = beam_->textureRect().size.height;
    if (length < (L - 0.5f) * r) {
        float next = length + kGrowStep * r;
        // The last step is cut to the full length, and the ground emitter and the laser's hum
        // start in that same step.
        if (next >= L * r) {
            next = L * r;
            if (beamEndEmiter_) {
                beamEndEmiter_->setVisible(true);
                beamEndEmiter_->resetSystem();
            }
            playLoopedSound(kLaserSound);
        }
        setBeamLength(next);
    } else if (beam_->scaleX() < 1) {
        if (beamEndEmiter_) {
            // The emitter's spread follows the visible half width: an 84-pixel beam at scale 0.5
            // gives 21. Its height shrinks by 0.7 a frame, to about 0.17 of the start after five
            // frames.
            const Point var = beamEndEmiter_->posVar();
            beamEndEmiter_->setPosVar(Point(beam_->contentSize().width / 2 * beam_->scaleX(), var.y * 0.7f));
        }
        for (QKSprite* s : {beam_.get(), beamAdd_.get()})
            if (s) s->setScaleX(s->scaleX() + kWidenStep);
    } else {
        if (beamFlowEmitter_) {
            beamFlowEmitter_->setVisible(true);
            beamFlowEmitter_->resetSystem();
        }
        ufoState_ = kFiring;
    }
}

void HXUfoController::update(float dt) {
    // Holds a reference for the length of the call, so the controller outlives the update even if
    // something called below lets go of it.
    Ptr<HXUfoController> keep(this);
    const float r = HXPTMRatio;
    if (ufoSprite_) {
        const Point saucer = ufoSprite_->position();
        // The beam follows the saucer sideways only; its top stays 1 m above the world's edge, so
        // the saucer's bobbing doesn't move it.
        for (QKSprite* s : {beam_.get(), beamAdd_.get()})
            if (s) s->setPosition(Point(saucer.x, (HXWorldSize.y + 1.0f) * r));
        if (beamEndEmiter_) beamEndEmiter_->setPosition(Point(saucer.x + 0.1f * r, beamEndEmiter_->position().y));
        // The belly's centre: the saucer stands on its bottom centre.
        for (QKSprite* s : {beamSpot_.get(), ufoBlastCircle_.get(), ufoBlastCross_.get()})
            if (s) s->setPosition(saucer);
    }
    switch (ufoState_) {
    case kDeparted:
        grumboDisappearTime_ -= dt;
        if (grumboDisappearTime_ < 0) resetGrumbo();
        break;
    case kGrowingBeam: updateFireingBeam(); break;
    case kFiring:
        updateGrumboFireSystemsPosition();
        // The call above may have found the doll knocked out and moved on to kBeamDying; without
        // this second look the doll would be told to run in that same frame.
        if (ufoState_ == kFiring) {
            updateGrumboWalking();
            updateChasing(dt);
        }
        break;
    case kBeamDying:
        if (beamBottomAlpha_ >= 0.1f) {
            // At 0.999 a frame the lower end takes about 2,300 frames to fall from 1 to 0.1, so
            // the fade is slow; kLifting ends it earlier if the lift begins first.
            beamBottomAlpha_ *= 0.999f;
            if (beam_) beam_->setGradient(beamBottomAlpha_);
            if (beamAdd_) beamAdd_->setGradient(beamBottomAlpha_);
        }
        break;
    case kLifting: updateLifting(); break;
    default: break;
    }
    // This compares by the order of the state constants, so a new state must be placed with that
    // in mind. During the arrival the height belongs to the move action, which drifting would
    // disturb.
    if (ufoState_ >= kGrowingBeam) updateDrifting(dt);
}

// Bobs the saucer up and down around its hover height. Once it is out of range, it is set back on
// the edge it crossed and the direction turns. The distance is cut to whole pixels first: with a
// range of 6.4 pixels it turns at 7 or more and returns to 6.4.
void HXUfoController::updateDrifting(float dt) {
    if (!ufoSprite_) return;
    const float r = HXPTMRatio, k = hoverOffset();
    Point p = ufoSprite_->position();
    p.y += dt * kDriftSpeed * driftDirection_;
    const float H = (HXWorldSize.y + k) * r - ufoSprite_->contentSize().height;
    if (std::fabs(std::trunc(p.y - H)) > k * r) {
        p.y = H + k * r * driftDirection_;
        driftDirection_ = -driftDirection_;
    }
    ufoSprite_->setPosition(p);
}

// Covers a fixed share of the remaining gap each frame, so the saucer starts fast and slows as it
// nears the target. Within half a metre, cut to whole pixels, it rests; otherwise it would creep
// on without end.
void HXUfoController::updateChasing(float) {
    if (!ufoSprite_) return;
    Point p = ufoSprite_->position();
    const float d = ufoXPos_ - p.x;
    if (std::fabs(std::trunc(d)) > 0.5f * HXPTMRatio) {
        p.x += kChaseFraction * d;
        ufoSprite_->setPosition(p);
    }
}

// Moves the flames to the parts and deals the burn damage, then checks for a knock-out once all
// parts have been handled. That check is the only way from kFiring to kBeamDying; it turns off the
// laser's effects and sets the lift going.
void HXUfoController::updateGrumboFireSystemsPosition() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    for (auto& [name, system] : grumboFireSystems_) {
        b2Body* part = g->getPartForSymbolicName(name);
        if (!part) continue;
        if (QKSprite* sprite = g->getSpriteForPart(part)) system->setPosition(sprite->position());
        checkFireingForGrumboPart(part);
    }
    if (!g->isKnockedOut()) return;
    ufoState_ = kBeamDying;
    if (HXGrumboParticleEffect* effect = g->particleEffect()) effect->setLaserEffect(false);
    stopLoopedSound(kLaserSound);
    stopEmitting(beamEndEmiter_.get());
    stopEmitting(beamFlowEmitter_.get());
    if (beamSpot_) {
        beamSpot_->stopAllActions();
        beamSpot_->runAction(QKScaleTo::actionWithDurationScale(0.5f, 0).get());
    }
    WeakPtr<HXUfoController> self(this);
    // Runs on the controller itself, so stopAllActions in gameWillResetObjects cancels a lift that
    // has not begun.
    runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(kLiftDelay).get(),
                                       QKCallBlock::actionWithBlock([self] {
                                           if (HXUfoController* c = self.get()) c->liftUpGrumbo();
                                       }).get())
                  .get());
    stopFireSystems();
}

// Only the horizontal distance counts, so a part burns at any height under the beam. With an
// 84-pixel beam, a part 41 pixels off catches fire and one 43 off goes out, while at exactly 42 it
// stays as it was.
void HXUfoController::checkFireingForGrumboPart(b2Body* part) {
    NewGrumbo* g = grumbo();
    if (!g || !part || !beam_) return;
    QKParticleSystem* system = fireSystemForPart(g->getSymbolicNameForPart(part));
    if (!system) return;
    const float dx = std::fabs(std::trunc(beam_->position().x - part->GetPosition().x * HXPTMRatio));
    const float half = beam_->contentSize().width / 2;
    if (dx < half && !system->active()) {
        system->setVisible(true);
        system->resetSystem();
        // Done once as the part catches fire: the laser takes over from burning petrol, alcohol
        // and ice, so those effects are cleared.
        if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) gas->setGrumboOnFire(false);
        if (HXAlcoholEffect* alcohol = g->alcoholEffect()) alcohol->resetAlcoholAmount();
        if (HXFreezeEffect* freeze = g->freezeEffect(); freeze && freeze->frozenPartsCount() > 0)
            freeze->removeGlazeWithAnimationDuration(1.0f);
        if (HXGrumboParticleEffect* effect = g->particleEffect()) effect->setLaserEffect(true);
    } else if (dx > half && system->active()) {
        system->stopSystem();
    }
    if (!system->active()) return;
    // Charged per part and per frame, so damage and money grow with the number of parts alight.
    g->applyDamageFromElementCategory(kBurnDamage, "Fire");
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kBurnMoney, 0);
    if (HXGrumboDamageHandler* damage = g->grumboDamageHandler()) damage->applyBurnDamageToGrumboPart(part);
}

// Keeps the doll running as long as the beam fires. If our running action has ended, or another
// action has taken its place, a new one is put in; otherwise the call returns early, so the action
// isn't restarted each frame.
void HXUfoController::updateGrumboWalking() {
    NewGrumbo* g = grumbo();
    HXGrumboActionManager* actions = g ? g->actionManager() : nullptr;
    if (!actions) return;
    if (g->isKnockedOut()) {
        actions->resetQueue();
        return;
    }
    if (runningAction_ && actions->isCurrentAction<HXGrumboActionRunning>()) return;
    auto running = make<HXGrumboActionRunning>();
    if (!running->initDefaultWithGrumbo(g)) return;
    running->setStepLength(1.5f);
    actions->replaceCurrentAction(running.get());
    running->setCompletionDelegate(this);
    runningAction_ = running;
}

// Compared by pointer, so an earlier running action that reports late can't clear the one now in
// use.
void HXUfoController::actionFinished(HXGrumboAction* action) {
    if (action && action == runningAction_.get()) runningAction_ = nullptr;
}

// Signed and in pixels: positive when the head is to the right of the saucer. Without a doll, a
// head or a saucer it is 0, which leaves the saucer where it is.
float HXUfoController::getDistanceToGrumbo() const {
    NewGrumbo* g = grumbo();
    if (!g || !g->head() || !ufoSprite_) return 0;
    return g->head()->GetPosition().x * HXPTMRatio - ufoSprite_->position().x;
}

// ---- the lift -------------------------------------------------------------------------------------

b2MouseJoint* HXUfoController::liftJoint() {
    // Box2D destroys a joint together with either of its bodies, so the stored pointer can go
    // stale without notice. Reach the joint through this method and not through the field.
    if (liftJoints_ && !HXElectricTraps::isLiveJoint(liftJoints_)) liftJoints_ = nullptr;  // went with the doll
    return liftJoints_;
}

void HXUfoController::destroyLiftJoint() {
    b2Joint* j = liftJoint();
    HXElectricTraps::destroyJoint(j);
    liftJoints_ = nullptr;
}

// The state check drops a delayed call that arrives after the visit has been ended some other way.
// The money and the counter are booked at the start of the lift, not when the doll leaves the
// screen.
void HXUfoController::liftUpGrumbo() {
    if (ufoState_ != kBeamDying) return;
    NewGrumbo* g = grumbo();
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addForcedMoney(kStolenMoney);
    increaseStatistics(kStolenCounter);
    playLoopedSound(kIntakeSound);
    if (g && g->head() && g->body() && HXGroundBody) {
        b2MouseJointDef def;
        def.bodyA = HXGroundBody;
        def.bodyB = g->head();
        def.collideConnected = false;
        // The target starts at the head's present place, so the joint pulls at nothing until
        // updateLifting raises it. The force limit scales with the body's mass: 2 kg allows 60,000
        // N.
        def.target = g->head()->GetPosition();
        def.maxForce = 30000 * g->body()->GetMass();
        b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
        HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
        liftJoints_ = static_cast<b2MouseJoint*>(world ? world->createJoint(def) : HXWorld->CreateJoint(&def));
        g->head()->SetAwake(true);
        // Heavy damping keeps the hanging body from swinging; it and the ground flag are undone
        // both in updateLifting and in hideUFO.
        g->body()->SetLinearDamping(5.0f);
        flagsHandler()->addFlagForKey("DisableGroundCollision");
    }
    ++abductions_;
    ufoState_ = kLifting;
    if (HXModHandler* mod = HXModHandler::sharedHandler()) mod->setIsGravitationChangable(false);
}

// From here on the saucer chases the doll and not the finger. The joint's target rises 0.1 m a
// frame, so 20 m take 200 frames; when it has passed the top margin, the doll is parked off the
// field and the saucer leaves.
void HXUfoController::updateLifting() {
    const float r = HXPTMRatio;
    if (ufoSprite_) {
        const float d = getDistanceToGrumbo();
        if (std::fabs(std::trunc(d)) > 0.5f * r) {
            Point p = ufoSprite_->position();
            p.x += kChaseFraction * d;
            ufoSprite_->setPosition(p);
        }
    }
    b2MouseJoint* joint = liftJoint();
    if (!joint) return;
    b2Vec2 T = joint->GetTarget();
    const float g = (ufoSprite_ ? ufoSprite_->position().x : 0) / r - T.x;
    if (g > 0.4f) T.x += 0.1f * g;  // follows the saucer to the right only
    T.y += 0.1f;
    joint->SetTarget(T);
    if (T.y < HXWorldSize.y + kLiftTopMargin) return;
    // The joint has to go before the doll is moved, or it would drag the doll back. It must also
    // be gone before hideUFO, which takes a live joint to mean a lift that was broken off.
    destroyLiftJoint();
    NewGrumbo* doll = grumbo();
    if (doll && doll->body()) doll->body()->SetLinearDamping(0);
    flagsHandler()->removeFlagForKey("DisableGroundCollision");
    if (doll) doll->setNewPosition(b2Vec2(-100, -100));
    if (HXModHandler* mod = HXModHandler::sharedHandler()) mod->setIsGravitationChangable(true);
    // Marks the doll as away, so that the destructor and restoreCharacterIfAway bring it back if
    // the normal return never comes.
    grumboRestored_ = false;
    flagsHandler()->addFlagForKey("OutOfScreen");
    flagsHandler()->addFlagForKey("DisableSpeech");
    hideUFO();
    stopLoopedSound(kIntakeSound);
}

void HXUfoController::stopFireSystems() {
    for (auto& [name, system] : grumboFireSystems_) system->stopSystem();
}

// Ends a visit from several places: a finished lift, a reset of the objects or a change of item.
// Sounds, emitters and flames stop at once, the beam closes in 0.25 s and the saucer flies off.
void HXUfoController::hideUFO() {
    HXAudioPlayer::sharedPlayer()->playSingleSound(kDepartSound);
    stopOnce(kArriveSound);
    stopLoopedSound(kFlightSound);
    stopLoopedSound(kIntakeSound);
    if (ufoSprite_) ufoSprite_->stopAllActions();
    if (beamSpot_) {
        beamSpot_->stopAllActions();
        beamSpot_->runAction(QKScaleTo::actionWithDurationScale(0.1f, 0).get());
    }
    stopEmitting(beamEndEmiter_.get());
    stopEmitting(beamFlowEmitter_.get());
    stopFireSystems();
    for (QKSprite* s : {beam_.get(), beamAdd_.get()})
        if (s) s->runAction(QKScaleTo::actionWithDurationScaleXScaleY(0.25f, 0, 1).get());
    if (ufoSprite_)
        ufoSprite_->runAction(
            QKEaseOut::actionWithActionRate(QKMoveBy::actionWithDurationPosition(1.0f, Point(0, 400)).get(), 1.0f).get());
    // The doll is normally sent back to its start after the delay. A joint still alive here means
    // the lift was cut short with the doll still on the field, so resetGrumbo then only wakes it
    // where it is.
    needToResetGrumbo_ = true;
    if (ufoState_ == kLifting) {
        if (liftJoint()) {
            destroyLiftJoint();
            needToResetGrumbo_ = false;
        }
        if (NewGrumbo* g = grumbo(); g && g->body()) g->body()->SetLinearDamping(0);
        flagsHandler()->removeFlagForKey("DisableGroundCollision");
    }
    // update counts this down in kDeparted and calls resetGrumbo when it runs out.
    grumboDisappearTime_ = kReturnDelay;
    ufoState_ = kDeparted;
}

// Going back to kNone is what lets the next touch call showUFO. needToResetGrumbo_ returns to
// true, so a broken-off lift affects just this one return.
void HXUfoController::resetGrumbo() {
    ufoState_ = kNone;
    if (NewGrumbo* g = grumbo()) {
        g->wakeUp();
        if (needToResetGrumbo_) g->resetPosition();
    }
    flagsHandler()->removeFlagForKey("OutOfScreen");
    flagsHandler()->removeFlagForKey("DisableSpeech");
    needToResetGrumbo_ = true;
    grumboRestored_ = true;
}

// ---- touches and hooks ----------------------------------------------------------------------------

void HXUfoController::touchesBegin(const QKTouchSet& touches) {
    // showUFO aims the saucer at the doll, so it runs before the touch sets its own target below.
    // One finger steers at a time, and others are ignored until it is lifted.
    if (ufoState_ == kNone) showUFO();
    if (controllingTouch_ || touches.empty()) return;
    controllingTouch_ = *touches.begin();
    ufoXPos_ = touchPoint(controllingTouch_.get()).x;
}

void HXUfoController::touchesMoved(const QKTouchSet& touches) {
    if (controllingTouch_ && qkTouchSetHolds(touches, controllingTouch_.get())) ufoXPos_ = touchPoint(controllingTouch_.get()).x;
}

// The target stays where the finger left it, so the saucer still finishes its way there.
void HXUfoController::touchesEnded(const QKTouchSet& touches) {
    if (controllingTouch_ && qkTouchSetHolds(touches, controllingTouch_.get())) controllingTouch_ = nullptr;
}

// Stopping the actions also cancels the waiting lift, and kBeamDying has no other way forward; the
// saucer is therefore sent off instead of hanging there for good.
void HXUfoController::gameWillResetObjects() {
    stopAllActions();
    if (ufoState_ == kBeamDying || ufoState_ == kLifting) hideUFO();
}

// Brings the doll back at once instead of after the return delay, and does nothing if it is
// already back.
void HXUfoController::restoreCharacterIfAway() {
    if (grumboRestored_) return;
    if (NewGrumbo* g = grumbo()) g->resetPosition();
    flagsHandler()->removeFlagForKey("OutOfScreen");
    flagsHandler()->removeFlagForKey("DisableSpeech");
    grumboRestored_ = true;
}

void HXUfoController::controllerWillChangedTo(const std::string* itemID) {
    HXGameItemController::controllerWillChangedTo(itemID);
    if (NewGrumbo* g = grumbo()) g->setIsTakeable(true);
    stopLoopedSound(kLaserSound);
    stopLoopedSound(kFlightSound);
    stopLoopedSound(kIntakeSound);
    // Relies on the order of the state constants: a saucer that has already left is not sent off
    // again. The restore comes after hideUFO, as update may no longer run to count down the delay.
    if (ufoState_ > kDeparted) hideUFO();
    restoreCharacterIfAway();
}

// Leaving the scene: the running action started here ends, and the doll's queue is emptied once.
void HXUfoController::cleanup() {
    // The member is cleared and the delegate detached before the action is ended, so its ending
    // can't call back into a controller that is being taken down.
    HXGameItemController::cleanup();
    if (runningAction_) {
        Ptr<HXGrumboActionRunning> running = runningAction_;
        runningAction_ = nullptr;
        running->clearCompletionDelegate();
        running->suicide();
    }
    // cleanup may run more than once; emptying the queue again could throw out actions that were
    // queued since.
    if (queueEmptied_) return;
    queueEmptied_ = true;
    if (NewGrumbo* g = grumbo())
        if (HXGrumboActionManager* actions = g->actionManager()) actions->resetQueue();
}

// Positions and lengths are in pixels. The joint's liveness is tested directly here, because
// liftJoint() may clear the field and so can't be called from a const method.
nlohmann::json HXUfoController::dumpJson() const {
    nlohmann::json j;
    j["state"] = ufoState_;
    j["saucerX"] = ufoSprite_ ? ufoSprite_->position().x : 0;
    j["saucerY"] = ufoSprite_ ? ufoSprite_->position().y : 0;
    j["targetX"] = ufoXPos_;
    j["beamLength"] = beam_ ? beam_->textureRect().size.height : 0;
    j["beamScaleX"] = beam_ ? beam_->scaleX() : 0;
    nlohmann::json burning = nlohmann::json::array();
    for (const auto& [name, system] : grumboFireSystems_)
        if (system->active()) burning.push_back(name);
    j["burning"] = burning;
    j["lifting"] = liftJoints_ != nullptr && HXElectricTraps::isLiveJoint(liftJoints_);
    j["abductions"] = abductions_;
    j["restored"] = grumboRestored_;
    return j;
}
