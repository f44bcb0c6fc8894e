/*
 * Runs a nesting doll that shakes and hops while free and, on exploding, builds the next doll from
 * a dictionary nested in its own. Each update rights the body and, once the delay has run out,
 * asks for a shake; the shake's action sequence ends in a jump, whose own sequence applies the
 * impulse. Doll number 1 starts the background tune, which plays on through the chain until the
 * last doll goes or one is removed unexploded. The flags jumping_ and idleShaking_ keep these
 * sequences from overlapping.
 */
#include "items/creatures/HXMatreshka.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBindToBody.h"
#include "items/creatures/HXToysDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXMatreshka, HXExplosiveObject);

namespace {
// Shared by all dolls, because the tune passes from one doll to the next and outlives the one that
// started it.
bool gMusicOn = false;
unsigned gMusicStarts = 0, gMusicStops = 0;

// Leans the node along x to an angle (degrees).
class SkewXTo : public QKActionInterval {
public:
    SkewXTo(float d, float skew) : QKActionInterval(d), dst_(skew) {}
    QK_PLAIN_ACTION_COPY(SkewXTo)
    void startWithTarget(Object* target) override {
        QKActionInterval::startWithTarget(target);
        QKNode* n = qkActionTargetNode(target);
        // Read when the step begins, so each lean carries on from the angle the previous one
        // reached.
        start_ = n ? n->skewX() : 0;
    }
    void update(float t) override {
        if (QKNode* n = qkActionTargetNode(target_)) n->setSkewX(start_ + (dst_ - start_) * t);
    }

private:
    float dst_, start_ = 0;
};

// A step of the shake: squash to (1.1, 0.9) in 0.1 s.
Ptr<QKFiniteTimeAction> squash() { return QKScaleTo::actionWithDurationScaleXScaleY(0.1f, 1.1f, 0.9f); }
// Lean to the skew while standing back up to scale 1.
Ptr<QKFiniteTimeAction> lean(float skew, float duration) {
    return QKSpawn::actionOneTwo(make<SkewXTo>(duration, skew).get(),
                                 QKScaleTo::actionWithDurationScale(duration, 1.0f).get());
}
}  // namespace

bool HXMatreshka::musicOn() { return gMusicOn; }
unsigned HXMatreshka::musicStarts() { return gMusicStarts; }
unsigned HXMatreshka::musicStops() { return gMusicStops; }

void HXMatreshka::stopMusic() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopBackGroundMusic(kMusicFile);
    // Counts a stop only if the tune was on, so repeated calls do not raise the count.
    if (gMusicOn) ++gMusicStops;
    gMusicOn = false;
}

std::string HXMatreshka::notesFileForNumber(unsigned number) {
    // Integer division pairs the numbers: 1 gives file 0, while 2 and 3 both give file 1. Numbers
    // outside 1 to kLastNumber fall back to file 0.
    const unsigned n = number >= 1 && number <= kLastNumber ? number / 2 : 0;
    return "FX_Matryoshka_" + std::to_string(n) + ".plist";
}

HXMatreshka::HXMatreshka() = default;

HXMatreshka::~HXMatreshka() {
    HXToysDump::remove(this);
    // Pending delayed calls point at this object, so they have to go before it does.
    NSObjectScheduling::stopAllActions(this);
    stopNotes();
    // An exploded doll leaves the tune playing for its successor; the last doll, or one removed
    // without exploding, stops it.
    if (!removedAfterExplosion_ || matreshkaNumber_ == kLastNumber) stopMusic();
}

bool HXMatreshka::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    // The base class's picture is dropped because this doll's sprite hangs inside a container:
    // squashes, leans and wobbles act on the child and leave the container's own transform alone.
    if (sprite_) {
        removeNode(sprite_.get());
        sprite_->removeFromParentWithCleanup();
        sprite_ = nullptr;
    }
    container_ = QKNode::node();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(container_.get(), kContainerZ);
    addNode(container_.get());
    container_->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));
    if (objBody_) {
        // The body gets a fresh record, so the old one is deleted first and the handler and sprite
        // are set again.
        HXDeleteBodyData(objBody_);
        auto* data = new GameObjectData(kGameObjectDataTypeObject, kBodyKind);
        data->setHandler(this);
        data->sprite = container_.get();
        HXSetBodyData(objBody_, data);
        objBody_->SetGravityScale(1.6f);
        objBody_->SetAngularDamping(5.0f);
    }
    const std::string frame = dict->stringValueForKeyDefaultValue("SpriteFrameName", "");
    matreshkaSprite_ = QKSprite::spriteWithSpriteFrameName(frame);
    if (!matreshkaSprite_) {
        QKLogLine("HXMatreshka: no frame " + frame);
        // An empty sprite stands in for a missing frame, so the set-up below and the actions have
        // a node to work on.
        matreshkaSprite_ = make<QKSprite>();
    }
    // The anchor at the bottom middle makes the sprite squash and lean about its base. Moving it
    // down by half its height keeps it centred on the container: a 100-point picture runs from -50
    // to 50.
    matreshkaSprite_->setAnchorPoint(Point(0.5f, 0));
    matreshkaSprite_->setPosition(Point(0, -matreshkaSprite_->contentSize().height / 2));
    container_->addChild(matreshkaSprite_.get());
    sprite_ = matreshkaSprite_;
    addNode(matreshkaSprite_.get());

    nextMatreshkaDictionary_ = dict->dictionaryForKey("NextMatreshka");
    const int number = dict->intValueForKeyDefaultValue("matreshkaNumber", 0);
    // Negative numbers become 0 before the cast; -1 would otherwise wrap to a huge unsigned value.
    matreshkaNumber_ = number > 0 ? static_cast<unsigned>(number) : 0;
    notesFile_ = notesFileForNumber(matreshkaNumber_);
    melodyKeyParticleSystem_ = HXParticleSystemsCache::systemWithFile(notesFile_);
    if (melodyKeyParticleSystem_) {
        melodyKeyParticleSystem_->setAutoRemoveOnFinish(true);
        if (objBody_) bindToBodyRelativePositionUpdateAngle(melodyKeyParticleSystem_.get(), objBody_, b2Vec2(0, 0), false);
    } else {
        QKLogLine("HXMatreshka: no particles " + notesFile_);
    }
    // Only the first doll waits: its notes stay off and its shaking is held back until the tune
    // starts. Later dolls show notes at once and leave the music alone.
    if (matreshkaNumber_ == 1) {
        actionDelay_ = kFirstDelay;
        if (melodyKeyParticleSystem_) melodyKeyParticleSystem_->stopSystem();
        runSelectorAfterDelay(this, callfunc_selector(HXMatreshka::startMatreshkaAction), kFirstDelay);
    } else {
        actionDelay_ = 0;
        if (melodyKeyParticleSystem_) melodyKeyParticleSystem_->resetSystem();
    }

    // The callback captures this, so the destructor has to remove it.
    HXToysDump::add(this, [this] {
        nlohmann::json e{{"class", "HXMatreshka"},
                         {"itemID", itemID_},
                         {"number", matreshkaNumber_},
                         {"notesFile", notesFile_},
                         {"hasNext", nextMatreshkaDictionary_ != nullptr},
                         {"shaking", idleShaking_},
                         {"jumping", jumping_},
                         {"shakes", shakes_},
                         {"jumps", jumps_},
                         {"exploded", isExploded_},
                         {"held", isObjectTaken() || mouseJoint_ != nullptr}};
        if (objBody_) e["position"] = {objBody_->GetPosition().x, objBody_->GetPosition().y};
        return e;
    });
    return true;
}

void HXMatreshka::stopNotes() {
    if (melodyKeyParticleSystem_) melodyKeyParticleSystem_->stopSystem();
}

void HXMatreshka::startMatreshkaAction() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        audio->stopBackGroundMusic(kMusicFile);
        audio->playBackGroundMusicLoop(kMusicFile, false);
    }
    gMusicOn = true;
    ++gMusicStarts;
    if (melodyKeyParticleSystem_) melodyKeyParticleSystem_->resetSystem();
}

// A jump needs something to push off from: a contact with the ground or a part of a character.
// Bodies without data are passed over.
bool HXMatreshka::checkMatreshkaJumpAvailable() {
    if (!objBody_ || jumping_) return false;
    // Overlapping contacts count as well as touching ones.
    for (b2ContactEdge* edge = objBody_->GetContactList(); edge; edge = edge->next) {
        const GameObjectData* d = edge->other ? HXBodyData(edge->other) : nullptr;
        if (d && (d->type == kGameObjectDataTypeGround || d->type == kGameObjectDataTypeCharacterPart)) return true;
    }
    return false;
}

// Called on every update once the delay is over; the flags turn the calls during a running shake
// or jump into no-ops. The steps before the jump take 1.05 s in all. Since jump() checks the
// contacts again, a doll that lost its footing meanwhile stays down, and idleShakeEnd then lets a
// new shake begin.
void HXMatreshka::idleShake() {
    if (jumping_ || idleShaking_ || !checkMatreshkaJumpAvailable() || !matreshkaSprite_) return;
    idleShaking_ = true;
    ++shakes_;
    const float skew = 0.08f * HXPTMRatio;
    matreshkaSprite_->runAction(
        QKSequence::actions({squash().get(), lean(-skew, 0.3f).get(), squash().get(), lean(skew, 0.3f).get(),
                             squash().get(), lean(0, 0.15f).get(),
                             QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMatreshka::jump)).get(),
                             QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMatreshka::idleShakeEnd)).get()})
            .get());
}

void HXMatreshka::idleShakeEnd() { idleShaking_ = false; }

void HXMatreshka::jump() {
    if (!checkMatreshkaJumpAvailable() || !matreshkaSprite_) return;
    jumping_ = true;
    std::vector<Ptr<QKFiniteTimeAction>> wobble;
    // Eight turns of 0.05 s swing ever wider and end at 0, leaving the sprite upright. With the
    // 0.1 s squash before them, jumpEnd comes about 0.5 s after the start.
    for (float a : {4.0f, -4.0f, 7.0f, -7.0f, 10.0f, -10.0f, 13.0f, 0.0f})
        wobble.push_back(QKRotateTo::actionWithDurationAngle(0.05f, a));
    matreshkaSprite_->runAction(
        QKSequence::actions(
            {squash().get(),
             QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMatreshka::applyJumpImpulse)).get(),
             QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get(),
                                   QKSequence::actionsWithArray(wobble).get())
                 .get(),
             QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMatreshka::jumpEnd)).get()})
            .get());
}

void HXMatreshka::applyJumpImpulse() {
    if (!objBody_ || objBody_->GetType() != b2_dynamicBody) return;
    const float m = objBody_->GetMass();
    const float x = objBody_->GetPosition().x;
    // With no character to aim at, the gap stays 0 and the doll hops straight up.
    float xc = x;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* grumbo = stats->grumbo())
            if (b2Body* torso = grumbo->body()) xc = torso->GetPosition().x;
    const float r1 = Random::unit(), r2 = Random::unit();
    // The mass cancels out, so these are speeds: 23.5 to 26.5 m/s upwards, and sideways half to
    // all of the gap towards the torso, so 4 m away gives 2 to 4 m/s.
    lastJumpImpulse_ = b2Vec2(m * 0.5f * (xc - x) * (1 + r1), m * 0.5f * (50 + 3 * (2 * r2 - 1)));
    ++jumps_;
    objBody_->ApplyLinearImpulse(lastJumpImpulse_, objBody_->GetPosition(), true);
}

void HXMatreshka::jumpEnd() { jumping_ = false; }

void HXMatreshka::update(float dt) {
    if (objBody_ && !isObjectTaken() && !mouseJoint_) {
        if (objBody_->GetType() == b2_dynamicBody)
            objBody_->ApplyTorque(-1000 * objBody_->GetMass() * std::asin(std::sin(objBody_->GetAngle())), true);
        // The delay stands still while the doll is held, as does the righting torque.
        actionDelay_ -= dt;
        if (actionDelay_ <= 0) idleShake();
    }
    HXExplosiveObject::update(dt);
}

void HXMatreshka::explode() {
    if (!isExploded_) {
        stopNotes();
        if (matreshkaSprite_) {
            // Stopping the actions can cut a squash halfway, hence the scale reset. It also drops
            // the closing callbacks, so a flag set by an interrupted shake or jump stays set and
            // blocks further shakes.
            matreshkaSprite_->stopAllActions();
            matreshkaSprite_->setScale(1);
        }
    }
    HXExplosiveObject::explode();
}

void HXMatreshka::explosionAction() {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    NSObjectScheduling::stopAllActions(this);  // the pending tune start and fuse
    // Copied now because the shock waves and the next doll both need the place, ahead of the base
    // class's own action.
    const b2Vec2 at = objBody_->GetPosition();
    if (matreshkaNumber_ == kLastNumber) {
        runShockWavesAtPosition(at);
        wavesSent_ = 2;
    }
    if (nextMatreshkaDictionary_) {
        auto next = make<HXMatreshka>();
        // If this fails no successor is added, and the chain ends here.
        if (next->initWithDictionaryPosition(nextMatreshkaDictionary_, at)) {
            next->setObjectDefinitionName(objectDefinitionName());
            if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache()) cache->addNewObject(next.get());
            if (b2Body* b = next->objBody(); b && b->GetType() == b2_dynamicBody) {
                const float m = b->GetMass();
                // Scaled by mass, so any doll pops out at 19 m/s upwards and up to 10 m/s to
                // either side.
                b->ApplyLinearImpulse(b2Vec2(m * 10 * (2 * Random::unit() - 1), m * 19), b->GetWorldCenter(), true);
            }
            nextDoll_ = next.get();
        }
    }
    // Set before the base action, as the destructor reads it to decide whether the tune goes on.
    removedAfterExplosion_ = true;
    HXExplosiveObject::explosionAction();
}
