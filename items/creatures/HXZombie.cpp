/*
 * Sends a horde of figures at the doll and ends by cutting it apart. Initialisation builds the
 * figures; update then releases them one at a time, and their action sequences lead through
 * moveToGrumbo to arrive. The first arrival raises the dust, after which two scheduled callbacks
 * shake and hurt the doll and move the camera while update counts the brawl time. removeZombie
 * asks for the removal and objectWillRemoveFromCache does the teardown. A doll already knocked out
 * is only inspected by one figure, with update not scheduled.
 */
#include "items/creatures/HXZombie.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKCustomAnimate.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXFearShake.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXZombie, HXGameObject);

namespace {
const char* const kZombieFlags[] = {"DisableSpeech", "Idle", "DisableAccelerometr"};

// Holds the horde constructed last, without owning it. The destructor clears it only if it still
// points to that horde, so an older one going away leaves a newer one registered.
HXZombie*& currentZombie() {
    static HXZombie* z = nullptr;
    return z;
}

Size zombieWinSize() {
    QKDirector* d = QKDirector::sharedDirector();
    return d ? d->winSize() : Size(480, 320);
}

// A sequence of the actions.
Ptr<QKFiniteTimeAction> zombieSequence(std::initializer_list<Ptr<QKFiniteTimeAction>> actions) {
    return QKSequence::actionsWithArray(std::vector<Ptr<QKFiniteTimeAction>>(actions));
}

unsigned unitLevel(const std::string& itemID) {
    return HXGlobalStatistic::sharedStatistic()->itemGradeManager().levelForItemID(itemID);
}

void playVoice() {
    HXAudioPlayer::sharedPlayer()->playSingleSound("zombie_voice_" + std::to_string(Random::range(1, 14)) + ".wav");
}
}  // namespace

HXZombie* HXZombie::liveZombie() { return currentZombie(); }

// The term ((n % 3) * 4 + 3) % 6 gives 3, 1, 5 for n = 0, 1, 2, so figures start near the middle,
// the left and the right in turn, shifted by u (0..1) up to an eighth of the width either way.
// Even n start at y = 0, odd n at the top. On a 480 × 320 screen n = 1 with u = 0.5 starts at
// about (80, 320).
Point HXZombie::startForFigure(int n, Size win, float u) {
    const float s = static_cast<float>(((n % 3) * 4 + 3) % 6) * 0.167f;
    return Point(s * win.width + 0.125f * win.width * (2 * u - 1), static_cast<float>(n % 2) * win.height);
}

HXZombie::HXZombie() {
    // The static initialiser registers the section once. The lambda looks the horde up on each
    // dump instead of capturing this, so it can outlive any one horde and reports null when there
    // is none.
    static const bool dump = [] {
        StateDump::addSection("zombies", [] {
            const HXZombie* z = currentZombie();
            if (!z) return nlohmann::json(nullptr);
            nlohmann::json e;
            e["item"] = z->getItemID();
            e["figuresIn"] = z->zombieNumber();
            e["types"] = z->figureTypes();
            nlohmann::json starts = nlohmann::json::array();
            for (const Point& p : z->figureStarts()) starts.push_back({p.x, p.y});
            e["starts"] = starts;
            nlohmann::json onStage = nlohmann::json::array();
            for (const auto& f : z->figures()) onStage.push_back(f && f->parent() != nullptr);
            e["onStage"] = onStage;
            e["arrivals"] = z->arrivals();
            e["brawling"] = z->brawling();
            e["brawlTime"] = z->brawlTime();
            e["dustTicks"] = z->dustTicks();
            e["debris"] = z->debris();
            e["cut"] = z->cut();
            e["checking"] = z->checking();
            e["zoom"] = 1 + z->zoomStep();
            e["holding"] = z->holdJoint() != nullptr;
            if (const b2MouseJoint* j = z->holdJoint()) {
                e["holdTarget"] = {j->GetTarget().x, j->GetTarget().y};
                e["holdMaxForce"] = j->GetMaxForce();
            }
            return e;
        });
        return true;
    }();
    (void)dump;
    currentZombie() = this;
}

HXZombie::~HXZombie() {
    if (currentZombie() == this) currentZombie() = nullptr;
    if (NewGrumbo* g = grumbo_.get()) g->setIsTakeable(true);
    dropFlags();
    stopFighting();
    fog_ = nullptr;
}

bool HXZombie::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!init()) return false;
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    shouldRemoveOnOverload_ = dict ? dict->boolValueForKeyDefaultValue("ShouldRemoveOnOverload", true) : true;
    NewGrumbo* g = HXCreatureMainCharacter();
    grumbo_ = g;
    for (int n = 0; n < kFigures; ++n)
        if (Ptr<QKAnimatedNode> f = addZombieNumber(n)) zombieArray_.push_back(f);
    fog_ = QKSprite::spriteWithSpriteFrameName(kFogFrame);
    if (!fog_) qkLogMissingResource(kFogFrame);
    if (g) grumboParts_ = {g->body(), g->leftArm(), g->rightArm(), g->head(), g->leftLeg(), g->rightLeg()};
    zombieNumber_ = 0;
    zombieDelay_ = kFirstDelay;
    voiceDelay_ = 0;
    zoomStep_ = 0;
    raiseFlags();
    setGrumboIsFear();
    if (g && g->isKnockedOut()) checkKnockedOutGrumbo();
    else NSObjectScheduling::scheduleUpdate(this);
    return true;
}

// Adds to types_ and starts_ even when the figure can't be built, so both keep one entry per
// figure number; the caller leaves a null result out of zombieArray_.
Ptr<QKAnimatedNode> HXZombie::addZombieNumber(int n) {
    const uint32_t r = Random::next32();
    const int k = typeForFigure(r, n);
    types_.push_back(k);
    Ptr<QKAnimatedNode> figure = QKAnimatedNode::nodeWithAnimationFileNames(
        {entryAnimationForFigure(n), "ZombieTotter", "ZombieMoveAnimation", "ZombieCheckGrumbo"});
    if (!figure) {
        QKLogOnce("HXZombie: the figures' animation files are missing; the horde stays away");
        starts_.push_back(Point(0, 0));
        return nullptr;
    }
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(figure.get(), kFigureZ);
    addNode(figure.get());
    const std::string key = "Zombie_" + std::to_string(k);
    Ptr<Dictionary> types = QKFileCache::dictionaryWithFileShared(kTypesFile);
    Dictionary* entry = types ? types->dictionaryForKey(key) : nullptr;
    if (!entry) QKLogOnce(std::string("HXZombie: ") + kTypesFile + " has no entry " + key + "; such figures keep their own parts");
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    // Each key of the type's entry names a child sprite to dress. An unknown part is skipped,
    // while a part whose frame isn't found keeps the one it has and still gets its z-order and
    // flip.
    if (entry)
        for (const auto& [part, value] : *entry) {
            Dictionary* settings = value.dictionary();
            QKSprite* sprite = figure->childByName(part);
            if (!settings || !sprite) {
                QKLogOnce("HXZombie: " + key + " names the part \"" + part + "\" the figure does not have");
                continue;
            }
            const std::string name = settings->stringValueForKeyDefaultValue("sprite", "");
            QKSpriteFrame* frame = name.empty() ? nullptr : frames->spriteFrameByName(name);
            if (frame) sprite->setDisplayFrame(frame);
            else qkLogMissingResource(name.empty() ? key + "/" + part + "/sprite" : name);
            if (QKNode* parent = sprite->parent()) parent->reorderChildZ(sprite, settings->intValueForKeyDefaultValue("zOrder", 0));
            sprite->setFlipX(settings->boolValueForKeyDefaultValue("flip", false));
        }
    const Point start = startForFigure(n, zombieWinSize(), Random::unit());
    starts_.push_back(start);
    figure->setPosition(start);
    figure->setScale(1 - 0.1f * Random::unit());
    return figure;
}

void HXZombie::update(float dt) {
    NewGrumbo* g = grumbo_.get();
    // 1. Keep the doll in the middle of the field.
    if (g && g->body() && checkGrumboPosition() && g->actionManager() &&
        !dynamic_cast<HXGrumboActionMove*>(g->actionManager()->currentAction())) {
        // The walk goes only to the near edge of the middle fifth. In a world 10 wide with its
        // centre at 5, a doll at x = 3 gets 4 - 3 = 1 and one at x = 7 gets 6 - 7 = -1. A move
        // already running is left alone, so it isn't restarted each frame.
        const float x = g->body()->GetPosition().x;
        const float offset = (x < HXWorldCenter.x ? 0.4f * HXWorldSize.x : 0.6f * HXWorldSize.x) - x;
        Ptr<HXGrumboActionMove> move = make<HXGrumboActionMove>();
        if (move->initWithGrumboOffsetStepLengthSpeed(g, offset, 1.0f, 1)) g->actionManager()->replaceCurrentAction(move.get());
    }
    // 2. The next figure.
    if (zombieDelay_ > kNextFigure && zombieNumber_ < kFigures) {
        zombieDelay_ = 0;
        // The counter below advances even if there is no figure here, so the numbers still run
        // out. Even numbers climb in from the bottom and odd ones drop from the top, matching the
        // heights in startForFigure.
        QKAnimatedNode* f = zombieNumber_ < static_cast<int>(zombieArray_.size()) ? zombieArray_[zombieNumber_].get() : nullptr;
        if (f) {
            if (zombieNumber_ % 2) runFallenAnimation(f);
            else {
                runClimbAnimation(f);
                HXAudioPlayer::sharedPlayer()->stopSound(kEscapeSound);
                HXAudioPlayer::sharedPlayer()->playSingleSoundWithVolume(kEscapeSound, 0.5f);
            }
        }
        ++zombieNumber_;
    }
    const bool fighting = brawling();
    // 3. Torso debris.
    if (fighting && particleDelay_ > kDebrisInterval) {
        if (g && g->cutHandler() && g->body()) g->cutHandler()->showGrumboPartForItemKeyAndNumber(g->body(), kCutKey, 5);
        ++debris_;
        particleDelay_ = 0;
    }
    // 4. The end of the brawl.
    if (fighting) {
        particleSystemLive_ += dt;
        if (particleSystemLive_ > kBrawlTime && !cut_) {
            cut_ = true;
            // The cut runs on the doll: the horde is let go at once and must not take it along.
            if (g) {
                // The block runs 0.015 s later, when the horde may be gone, so it takes its own
                // copy of the part pointers and a weak reference to the doll. isGrumboPart filters
                // out pointers that no longer belong to the doll before they are cut.
                std::vector<b2Body*> parts = grumboParts_;
                WeakPtr<NewGrumbo> doll(g);
                g->runAction(zombieSequence({QKDelayTime::actionWithDuration(0.015f), QKCallBlock::actionWithBlock([doll, parts] {
                                           NewGrumbo* d = doll.get();
                                           if (!d || !d->cutHandler()) return;
                                           for (b2Body* part : parts)
                                               if (part && d->isGrumboPart(part)) d->cutHandler()->cutGrumboPartForItemKey(part, kCutKey);
                                       })})
                                 .get());
            }
            removeZombie();
            return;
        }
    }
    // 5. Fear.
    if (g && !g->isKnockedOut()) updateGrumboFear(dt);
    // 6. Voices.
    if (voiceDelay_ > kVoiceInterval) {
        playVoice();
        voiceDelay_ = 0;
    }
    // 7. Timers.
    zombieDelay_ += dt;
    particleDelay_ += dt;
    voiceDelay_ += dt;
}

// Answers true when the doll is off centre, not when it is in place. No doll or no trunk gives
// false.
bool HXZombie::checkGrumboPosition() const {
    NewGrumbo* g = grumbo_.get();
    if (!g || !g->body()) return false;
    const float x = g->body()->GetPosition().x;
    return x < 0.4f * HXWorldSize.x || x > 0.6f * HXWorldSize.x;
}

// Makes the doll untakeable until stopFighting. Two actions run side by side: the animation, and a
// sequence that waits the same kClimbTime before tottering and setting off. The block holds the
// horde weakly, so a callback after its end does nothing.
void HXZombie::runClimbAnimation(QKAnimatedNode* figure) {
    if (NewGrumbo* g = grumbo_.get(); g && g->isTakeable()) g->setIsTakeable(false);
    figure->runAction(QKCustomAnimate::actionWithDurationAnimationName(kClimbTime, "ZombieClimbAnimation").get());
    figure->runAction(zombieSequence({QKDelayTime::actionWithDuration(kClimbTime),
                                QKCustomAnimate::actionWithDurationAnimationName(kTotterTime, "ZombieTotter"),
                                QKCallBlockN::actionWithBlock([self = WeakPtr<HXZombie>(this)](Object* t) {
                                    if (HXZombie* z = self.get()) z->moveToGrumbo(static_cast<QKAnimatedNode*>(t));
                                })})
                          .get());
}

void HXZombie::runFallenAnimation(QKAnimatedNode* figure) {
    figure->runAction(QKCustomAnimate::actionWithDurationAnimationName(kClimbTime, "ZombieFallenAnimation").get());
    const float h = zombieWinSize().height;
    // The figure starts at the top edge, so moving by minus the screen height brings it to y = 0,
    // the level the climbers start from.
    figure->runAction(zombieSequence({QKDelayTime::actionWithDuration(kFallWait), QKMoveBy::actionWithDurationPosition(0.5f, Point(0, -h)),
                                QKDelayTime::actionWithDuration(0.5f),
                                QKCustomAnimate::actionWithDurationAnimationName(kTotterTime, "ZombieTotter"),
                                QKCallBlockN::actionWithBlock([self = WeakPtr<HXZombie>(this)](Object* t) {
                                    if (HXZombie* z = self.get()) z->moveToGrumbo(static_cast<QKAnimatedNode*>(t));
                                })})
                          .get());
}

// Falls back from the main sprite to the body, converted from world units by HXPTMRatio, and then
// to a fixed screen point, about (240, 107) at 480 × 320, so callers get a point even with no
// doll.
Point HXZombie::torsoSpritePosition() const {
    NewGrumbo* g = grumbo_.get();
    QKSprite* s = g && g->body() ? g->getMainSpriteForPart(g->body()) : nullptr;
    if (s) return s->position();
    if (g && g->body()) return Point(g->body()->GetPosition().x * HXPTMRatio, g->body()->GetPosition().y * HXPTMRatio);
    return Point(zombieWinSize().width / 2, zombieWinSize().height / 3);
}

// Once the dust exists its own position is used, so the flying pieces and the hold target stay
// centred on the place where the brawl began while the doll is shaken about.
Point HXZombie::fightPoint() const { return zombieFightSystem_ ? zombieFightSystem_->position() : torsoSpritePosition(); }

void HXZombie::moveToGrumbo(QKAnimatedNode* figure) {
    if (stopped_ || !figure) return;
    // The torso is sampled once and the move below is a relative step to that point, so a figure
    // doesn't follow a doll that moves meanwhile. The first figure to set out takes hold of the
    // doll.
    const Point t = torsoSpritePosition();
    if (!holdGrumboJoint_) holdGrumbo();
    const Point p = figure->position();
    const float a = std::atan2(p.y - t.y, p.x - t.x);
    figure->runAction(QKCustomAnimate::actionWithDurationAnimationName(kMoveTime, "ZombieMoveAnimation").get());
    // The angle a points from the torso to the figure. One straight below has a = -90° and rot =
    // 0, so it doesn't turn. One below right at -45° has rot = 45 / 8 = 5.6: it turns by -5.6° on
    // the way and -90° after arriving. One below left turns the other way.
    const float rot = (a * kAngleRadToDeg + 90) * 0.125f;
    // With the brawl already on, the figure fades between 0.75 s and 1 s. The move below also ends
    // at 1 s (0.25 + 0.75), so the figure is invisible when arrive takes it off the stage.
    if (zombieFightSystem_)
        figure->runAction(zombieSequence({QKDelayTime::actionWithDuration(0.75f), QKTintAmbientTo::actionWithDurationOpacity(0.25f, 0)}).get());
    figure->runAction(zombieSequence({QKDelayTime::actionWithDuration(0.25f), QKRotateBy::actionWithDurationAngle(0.75f, -rot),
                                QKRotateBy::actionWithDurationAngle(0.5f, -90.0f * (rot > 0 ? 1.0f : rot < 0 ? -1.0f : 0.0f))})
                          .get());
    figure->runAction(zombieSequence({QKDelayTime::actionWithDuration(0.25f),
                                QKMoveBy::actionWithDurationPosition(0.75f, Point(t.x - p.x, t.y - p.y)),
                                QKCallBlockN::actionWithBlock([self = WeakPtr<HXZombie>(this)](Object* f) {
                                    if (HXZombie* z = self.get()) z->arrive(static_cast<QKAnimatedNode*>(f));
                                }),
                                QKTintAmbientTo::actionWithDurationOpacity(0.5f, 0),
                                QKCallBlockN::actionWithBlock([](Object* f) { static_cast<QKNode*>(f)->removeFromParentWithCleanup(); })})
                          .get());
}

// Late figures give their pieces too, since addZombiePart comes before the check for dust. The
// first arrival finds none, so it starts the brawl and stays on the stage, where the rest of its
// sequence fades it out over 0.5 s and removes it.
void HXZombie::arrive(QKAnimatedNode* figure) {
    if (stopped_) return;
    ++arrivals_;
    addZombiePart(figure);
    if (zombieFightSystem_) {
        figure->removeFromParentAndCleanup(false);
        return;
    }
    if (QKNode* parent = figure->parent()) parent->reorderChildZ(figure, kArrivedZ);
    startFightSystem();
    if (holdGrumboJoint_ && jointAlive()) setHoldTarget(b2Vec2(fightPoint().x / HXPTMRatio, 1.6f));
}

// Box2D destroys a joint together with either of its bodies, so setHoldTarget asks here before it
// uses the stored pointer.
bool HXZombie::jointAlive() const { return HXCreatureJointAlive(holdGrumboJoint_); }

void HXZombie::setHoldTarget(const b2Vec2& t) {
    if (jointAlive()) holdGrumboJoint_->SetTarget(t);  // wakes the held trunk
}

void HXZombie::holdGrumbo() {
    NewGrumbo* g = grumbo_.get();
    b2Body* torso = g ? g->body() : nullptr;
    if (torso)
        holdGrumboJoint_ = HXCreatureMouseJoint(torso, torso->GetPosition(), kHoldForcePerMass, kHoldFrequency, kHoldDamping, false);
}

void HXZombie::destroyHoldJoint() { HXCreatureDestroyJoint(holdGrumboJoint_); }

// Builds limbs for the dust as new sprites, from the frames the figure shows now, so they match
// its type. A limb needs frames for its three parts. A complete arm is always kept and a complete
// leg half the time, so a figure adds none, one or two pieces.
void HXZombie::addZombiePart(QKAnimatedNode* figure) {
    const float c = qkContentScaleFactor();
    auto piece = [figure](const char* name) -> Ptr<QKSprite> {
        QKSprite* part = figure->childByName(name);
        Ptr<QKSpriteFrame> frame = part ? part->displayedFrame() : nullptr;
        return frame ? QKSprite::spriteWithSpriteFrame(frame.get()) : nullptr;
    };
    Ptr<QKSprite> hip = piece("right_hip"), shin = piece("right_shin"), boot = piece("right_boot");
    if (hip && shin && boot) {
        hip->setAnchorPoint(Point(0.5f, 0.7f));
        shin->setAnchorPoint(Point(0.1f, 0.6f));
        boot->setAnchorPoint(Point(0, 1));
        boot->setRotation(-30);
        shin->setRotation(30);
        shin->addChild(boot.get());
        hip->addChild(shin.get());
        hip->setFlipRelativeX(true);
        if (Random::next32() % 2) zombiePart_.push_back(hip);
    }
    Ptr<QKSprite> shoulder = piece("right_shoulder"), forearm = piece("left_forearm"), hand = piece("left_hand");
    if (shoulder && forearm && hand) {
        shoulder->setAnchorPoint(Point(-0.5f, 0.6f));
        shoulder->setRotation(60);
        forearm->setRotation(90);
        hand->setRotation(45);
        forearm->setPosition(Point(55 * c, 13 * c));
        hand->setPosition(Point(15 * c, 60 * c));
        forearm->addChildZ(hand.get(), -1);
        shoulder->addChildZ(forearm.get(), -1);
        shoulder->setFlipRelativeX(true);
        zombiePart_.push_back(shoulder);
    }
}

void HXZombie::startFightSystem() {
    playLoopedSound(kSmashSound);
    dropFlags();
    const Point t = torsoSpritePosition();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (fog_) {
        fog_->setPosition(t);
        fog_->setScale(1);
        fog_->runAction(QKScaleTo::actionWithDurationScale(0.5f, 7.0f).get());
        fog_->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(1.0f, -270).get()).get());
        if (layer && !fog_->parent()) layer->addChildZ(fog_.get(), kFogZ);
    }
    zombieFightSystem_ = HXParticleSystemsCache::systemWithFile(kDustFile);
    zombieFightSystem2_ = HXParticleSystemsCache::systemWithFile(kBurstFile);
    // The dust is required, the burst optional. Returning before the two callbacks are scheduled
    // means a horde without dust pays no money and does no damage.
    if (!zombieFightSystem_) {
        QKLogLine(std::string("HXZombie: no dust from ") + kDustFile + "; the brawl is not shown and ends at once");
        removeZombie();
        return;
    }
    for (QKParticleSystem* s : {zombieFightSystem_.get(), zombieFightSystem2_.get()}) {
        if (!s) continue;
        s->setPosition(t);
        s->resetSystem();
    }
    if (zombieFightSystem2_) zombieFightSystem2_->setAutoRemoveOnFinish(true);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXZombie::showZombiePartInDust), kDustInterval);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXZombie::zoomFight), 0);
}

void HXZombie::showZombiePartInDust(float) {
    const Point p = fightPoint();
    const float r = HXPTMRatio;
    // Throws the hold target 2 units off the centre in both x and y, to one of four corners: from
    // (5, 3) perhaps to (7, 1). A tick that shows a piece brings the target back after 0.1 s;
    // otherwise it stays there until the next tick.
    setHoldTarget(b2Vec2(p.x / r + (Random::next32() % 2 ? 2.0f : -2.0f), p.y / r + (Random::next32() % 2 ? 2.0f : -2.0f)));
    ++dustTicks_;
    if (!zombiePart_.empty()) {
        QKSprite* src = zombiePart_[Random::next32() % zombiePart_.size()].get();
        // A piece still flying from an earlier tick isn't restarted. Such a tick, or one with no
        // pieces to show, still pays and hurts the doll below.
        if (HXGameLayer* layer = HXGameLayer::sharedLayer(); layer && !src->parent()) {
            layer->addChildZ(src, kPartZ);
            src->setPosition(p);
            src->setScale(0.5f);
            src->setOpacity(150);
            const float c = qkContentScaleFactor();
            const float phi = 3.14159265f * Random::unit();
            const Point d(20 * c * std::cos(phi), 20 * c * std::sin(phi));
            // Three sequences run together for 0.5 s each: fade 0.1 + 0.25 + 0.15, scale 0.05 +
            // 0.45, movement 0.1 + 0.3 + 0.1. Keep the sums equal, as the end of the movement
            // removes the sprite from the stage; zombiePart_ keeps it for reuse.
            src->runAction(zombieSequence({QKFadeIn::actionWithDuration(0.1f), QKDelayTime::actionWithDuration(0.25f),
                                     QKFadeTo::actionWithDurationOpacity(0.15f, 0)})
                               .get());
            src->runAction(zombieSequence({QKScaleTo::actionWithDurationScale(0.05f, 1.0f), QKScaleTo::actionWithDurationScale(0.45f, 0.5f)}).get());
            const b2Vec2 back(p.x / r, p.y / r);
            src->runAction(zombieSequence({QKMoveBy::actionWithDurationPosition(0.1f, d),
                                     QKCallBlock::actionWithBlock([self = WeakPtr<HXZombie>(this), back] {
                                         if (HXZombie* z = self.get()) z->setHoldTarget(back);
                                     }),
                                     QKRotateBy::actionWithDurationAngle(0.3f, -180), QKMoveBy::actionWithDurationPosition(0.1f, Point(-d.x, -d.y)),
                                     QKCallBlockN::actionWithBlock([](Object* s) { static_cast<QKNode*>(s)->removeFromParentWithCleanup(); })})
                               .get());
        }
    }
    HXGlobalStatistic::sharedStatistic()->addMoneyWithLevel(kMoney, unitLevel(itemID_));
    if (NewGrumbo* g = grumbo_.get()) g->applyDamageFromElementCategory(kDamage, "Objects");
}

void HXZombie::zoomFight(float) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const Point p = fightPoint();
    const Size w = zombieWinSize();
    const Point t = torsoSpritePosition();
    const Point at(p.x + (Random::next32() % 2 ? 0.2f : -0.2f) * w.width, p.y + (Random::next32() % 2 ? t.y : -t.y));
    const float zoom = 1 + zoomStep_;
    zoomStep_ += kZoomStep;
    if (particleSystemLive_ <= kZoomOutAfter) {
        if (layer) layer->zoomInOnPointWithDurationDelaySlowFactorDurationRatioAndZoom(at, static_cast<float>(2 + Random::next32() % 4) * 0.1f,
                                                                                       0.05f, 1.0f, 0.5f, zoom);
        return;
    }
    // The closing phase: the money, damage and shaking of the dust ticks end here and the loops
    // fall silent, though update goes on throwing debris until kBrawlTime.
    NSObjectScheduling::unschedule(this, schedule_selector(HXZombie::showZombiePartInDust));
    stopAllLoopedSounds();
    // The duration shrinks with the time left: 0.4 s left gives d = 1 and a delay of 0.18. Once
    // the brawl time is used up d is no longer positive, and no zoom is asked for.
    const float d = (kBrawlTime - particleSystemLive_) * 2.5f;
    if (layer && d > 0) layer->zoomInOnPointWithDurationDelaySlowFactorDurationRatioAndZoom(at, d, 0.18f * d, 0.6f, 0.2f, zoom);
}

void HXZombie::updateGrumboFear(float dt) { fear_.update(grumbo_.get(), dt); }

void HXZombie::setGrumboIsFear() {
    if (NewGrumbo* g = grumbo_.get(); g && g->face()) g->face()->setMood(0);
}

void HXZombie::raiseFlags() {
    if (flagsRaised_) return;
    flagsRaised_ = true;
    for (const char* f : kZombieFlags) flagsHandler()->addFlagForKey(f);
}

// flagsRaised_ pairs each raising with one removal. This is called when the brawl starts, on
// removal and in the destructor, and only the first of these calls reaches the handler.
void HXZombie::dropFlags() {
    if (!flagsRaised_) return;
    flagsRaised_ = false;
    for (const char* f : kZombieFlags) flagsHandler()->removeFlagForKey(f);
}

// Plays the inspection on the first figure where it stands. With update not running, the end of
// that animation is what removes the horde; with no figure to show, it leaves at once.
void HXZombie::checkKnockedOutGrumbo() {
    checking_ = true;
    NSObjectScheduling::runAction(this, zombieSequence({QKDelayTime::actionWithDuration(1.5f), QKCallBlock::actionWithBlock([] { playVoice(); })}).get());
    QKAnimatedNode* first = zombieArray_.empty() ? nullptr : zombieArray_.front().get();
    if (!first) {
        removeZombie();
        return;
    }
    first->runAction(zombieSequence({QKCustomAnimate::actionWithDurationAnimationName(kCheckTime, "ZombieCheckGrumbo"),
                               QKCallBlock::actionWithBlock([self = WeakPtr<HXZombie>(this)] {
                                   if (HXZombie* z = self.get()) z->removeZombie();
                               })})
                         .get());
}

// Runs on removal and again from the destructor, so each step must bear repeating and an absent
// doll, dust or joint. The dust isn't cut off: it stops emitting, fades over 0.5 s and removes
// itself when finished.
void HXZombie::stopFighting() {
    if (NewGrumbo* g = grumbo_.get()) {
        g->setIsTakeable(true);
        if (g->face()) g->face()->setMood(2);
    }
    if (fog_) fog_->removeFromParentWithCleanup();
    if (zombieFightSystem_) {
        zombieFightSystem_->stopSystem();
        zombieFightSystem_->setAutoRemoveOnFinish(true);
        zombieFightSystem_->runAction(QKTintAmbientTo::actionWithDurationOpacity(0.5f, 0).get());
    }
    if (zombieFightSystem2_) zombieFightSystem2_->stopSystem();
    destroyHoldJoint();
    NSObjectScheduling::unschedule(this, schedule_selector(HXZombie::showZombiePartInDust));
    NSObjectScheduling::unschedule(this, schedule_selector(HXZombie::zoomFight));
    zoomStep_ = 0;
    stopAllLoopedSounds();
    NSObjectScheduling::unscheduleUpdate(this);
}

void HXZombie::removeZombie() { postSuicideNotification(); }

void HXZombie::objectWillRemoveFromCache() {
    // Set before anything is taken down, so that a figure's late callback into moveToGrumbo or
    // arrive can't take a new hold on the doll or start the brawl.
    stopped_ = true;
    stopFighting();
    NSObjectScheduling::stopAllActions(this);
    dropFlags();
    for (const auto& f : zombieArray_)
        if (f) f->removeFromParentWithCleanup();
    HXAudioPlayer::sharedPlayer()->stopSound(kEscapeSound);
    destroyHoldJoint();
}
