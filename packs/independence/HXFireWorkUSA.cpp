/*
 * Plays one timed show at a time: a touch sets a running flag and starts a chain of delayed
 * selectors in which one stage queues the next. Counted from the touch, shaking ends at 1 s,
 * rockets go up until 4 s, the flag's emitters are made at 3 s and the show closes at 7 s. Both
 * the normal end and removal from the stage pass through stopShow, which cancels what is pending
 * and releases the stage hold. The box sprite hangs on a carrier node that follows the physics
 * body, so shaking shifts the picture and not the body.
 */
#include "packs/independence/HXFireWorkUSA.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "packs/independence/HXFireWorkMissile.h"
#include "packs/independence/QKParticleSystemSizzling.h"
#include "packs/independence/HXFireworksDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFireWorkUSA, HXSimpleObject);

namespace {
// Plain pointers, not owned: the constructor adds and the destructor removes, so no entry outlives
// its battery. As a local static the list is built on first use, whatever the order of static
// initialisation.
std::vector<HXFireWorkUSA*>& batteries() {
    static std::vector<HXFireWorkUSA*> list;
    return list;
}
const std::array<const char*, 3> kMuzzleFlashes = {"FireworkUSA_muzzleflash_0.png", "FireworkUSA_muzzleflash_1.png",
                                                   "FireworkUSA_muzzleflash_2.png"};
constexpr qkColor4F kBlue{0.2f, 0.2f, 1, 1}, kRed{1, 0.2f, 0.2f, 1}, kWhite{1, 1, 1, 1};
}  // namespace

// Rows 0 to 3 split at x = 200 into a blue part 160 wide and a stripe 240 wide; rows 4 to 7 run
// the full 400. Row numbers must stay below 8, because startSparkling indexes an array of that
// size with them.
const std::array<HXFireWorkUSA::FlagStripe, 12>& HXFireWorkUSA::flagStripes() {
    static const std::array<FlagStripe, 12> stripes = {{{40, 260, 160, 20, kBlue, 0},
                                                        {200, 260, 240, 20, kRed, 0},
                                                        {40, 240, 160, 20, kBlue, 1},
                                                        {200, 240, 240, 20, kWhite, 1},
                                                        {40, 220, 160, 20, kBlue, 2},
                                                        {200, 220, 240, 20, kRed, 2},
                                                        {40, 200, 160, 20, kBlue, 3},
                                                        {200, 200, 240, 20, kWhite, 3},
                                                        {40, 180, 400, 20, kRed, 4},
                                                        {40, 160, 400, 20, kWhite, 5},
                                                        {40, 140, 400, 20, kRed, 6},
                                                        {40, 120, 400, 20, kWhite, 7}}};
    return stripes;
}

Rect HXFireWorkUSA::stripeRectForWindow(const FlagStripe& s, Size window) {
    // The axes scale separately. At 960 × 640 both factors are 2, and the first stripe, 40, 260,
    // 160, 20, becomes 80, 520, 320, 40.
    const float sx = window.width / 480, sy = window.height / 320;
    return Rect(s.x * sx, s.y * sy, s.width * sx, s.height * sy);
}

const std::vector<HXFireWorkUSA*>& HXFireWorkUSA::liveBatteries() { return batteries(); }

HXFireWorkUSA::HXFireWorkUSA() { batteries().push_back(this); }

HXFireWorkUSA::~HXFireWorkUSA() {
    auto& list = batteries();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (danceAction_) danceAction_->suicide();
    for (auto& s : sizzlingEmitters_) s->removeFromParentWithCleanup();
    // The node the carrier was added to goes on holding it, so dropping the pointer alone would
    // leave the box on show.
    if (carrier_) carrier_->removeFromParentWithCleanup();
}

bool HXFireWorkUSA::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    // The position passed in is ignored; x is the window's middle, turned from points into metres.
    const float x = QKDirector::sharedDirector()->winSize().width / 2 / HXPTMRatio;
    if (!HXSimpleObject::initWithDictionaryPosition(dict, b2Vec2(x, kHeight))) return false;
    publishFireworksSection();
    if (objBody_) {
        // Gravity and collisions don't move a kinematic body, so the box stays where it is put.
        objBody_->SetType(b2_kinematicBody);
        // It stands on this stage's floor, which lies above the 1.1 m of a box's middle.
        const float half = sprite_ ? sprite_->contentSize().height * sprite_->scaleY() / 2 / HXPTMRatio : 0;
        // The higher of two heights wins: with the ground at 0.5 m and a box 2 m tall, max(1.1,
        // 0.5 + 1) puts its middle at 1.5 m.
        objBody_->SetTransform(b2Vec2(x, std::max(kHeight, HXGroundHeight() + half)), 0);
    }
    // The box stands on a carrier that follows the body, so that it can shake on it.
    if (sprite_ && sprite_->parent() && sprite_->texture()) {
        QKNode* parent = sprite_->parent();
        // The empty rectangle draws nothing, and sharing the box's texture lets the carrier live
        // in the same batch node, whose children must use the batch's texture.
        carrier_ = QKSprite::spriteWithTextureRect(sprite_->texture(), Rect(0, 0, 0, 0));
        carrier_->setPosition(sprite_->position());
        carrier_->setRotation(sprite_->rotation());
        parent->addChild(carrier_.get());
        // This moves the whole batch, so other sprites drawn from it change depth too.
        if (dynamic_cast<QKSpriteBatchNode*>(parent) && parent->parent()) parent->parent()->reorderChildZ(parent, 800);
        if (objBody_)
            if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = carrier_.get();
        Ptr<QKSprite> keep = sprite_;
        sprite_->removeFromParentAndCleanup(false);
        carrier_->addChild(sprite_.get());
        sprite_->setPosition(Point(0, 0));
        sprite_->setRotation(0);
        sprite_->setScale(0.5f);
        sprite_->runAction(
            QKEaseElasticOut::actionWithActionPeriod(QKScaleTo::actionWithDurationScale(0.3f, 1.0f).get(), 0.3f).get());
    }
    return true;
}

// A hit starts the show as a side effect, but the answer is the same as for a miss. The loop ends
// at the first fixture that contains the point, so overlapping fixtures count as one touch.
bool HXFireWorkUSA::queryTouchPoint(const b2Vec2& point) {
    if (!objBody_) return false;
    for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
        if (f->TestPoint(point)) {
            touchBegan();
            break;
        }
    return false;  // never dragged
}

void HXFireWorkUSA::objectWillRemoveFromCache() {
    stopShow();
    HXSimpleObject::objectWillRemoveFromCache();
}

void HXFireWorkUSA::touchBegan() {
    // Only stopShow clears this flag, so a new way of ending a show must go through it, or later
    // touches are ignored.
    if (isShowRunnig_) return;
    isShowRunnig_ = true;
    startShow();
}

// Gives null when there is no doll, no action manager or the dance can't be set up; the show then
// runs without it.
Ptr<HXGrumboActionDance> HXFireWorkUSA::startGrumboDance() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo || !grumbo->actionManager()) return nullptr;
    auto dance = make<HXGrumboActionDance>();
    if (!dance->initDefaultWithGrumbo(grumbo)) return nullptr;
    grumbo->actionManager()->replaceCurrentAction(dance.get());
    return dance;
}

void HXFireWorkUSA::grumboChat() {
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playRandomGrumboSoundForKey("AntiBored");
}

void HXFireWorkUSA::startShow() {
    ++showsStarted_;
    stageHold_.hold();
    startShaking();
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXFireWorkUSA::playGrumboChatting), kChatPeriod);
    danceAction_ = startGrumboDance();
}

void HXFireWorkUSA::playGrumboChatting(float) { grumboChat(); }

void HXFireWorkUSA::startShaking() {
    shakeAmplitude_ = 0;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXFireWorkUSA::shakeSelector), 0);
    playLoopedSound(kWhistleLoop);
    runSelectorAfterDelay(this, callfunc_selector(HXFireWorkUSA::stopShaking), kShakeTime);
}

void HXFireWorkUSA::shakeSelector(float dt) {
    // Grows by 0.3 m per second of dt, not per call, so near the end of the 1 s shake the box
    // jumps up to about 0.3 m either way on each axis.
    shakeAmplitude_ += 0.3f * dt;
    if (sprite_)
        sprite_->setPosition(Point(HXPTMRatio * shakeAmplitude_ * Random::minusOneToOne(),
                                   HXPTMRatio * shakeAmplitude_ * Random::minusOneToOne()));
}

void HXFireWorkUSA::stopShaking() {
    if (sprite_) sprite_->setPosition(Point(0, 0));
    NSObjectScheduling::unschedule(this, schedule_selector(HXFireWorkUSA::shakeSelector));
    stopLoopedSound(kWhistleLoop);
    startShooting();
}

// The first rocket leaves at once. Both delays start together, so the last second of the salvo
// overlaps the flag.
void HXFireWorkUSA::startShooting() {
    shootSelector();
    runSelectorAfterDelay(this, callfunc_selector(HXFireWorkUSA::stopShooting), kShootTime);
    runSelectorAfterDelay(this, callfunc_selector(HXFireWorkUSA::startSparkling), kSparkleDelay);
}

// Queues the next shot before anything else, so the chain goes on even without a body. Gaps run
// from 0.05 to 0.2 s; at the mean of 0.125 s that is about 24 rockets in 3 s.
void HXFireWorkUSA::shootSelector() {
    runSelectorAfterDelay(this, callfunc_selector(HXFireWorkUSA::shootSelector), 0.05f + 0.15f * Random::unit());
    if (!objBody_) return;
    // Captures nothing, so one static copy serves all rockets and none depends on a battery that
    // may be gone when it pops. Without a body there is no flash, only the sound.
    static const std::function<void(HXFireWorkMissile*)> pop = [](HXFireWorkMissile* rocket) {
        if (b2Body* body = rocket ? rocket->objBody() : nullptr) HXFireWorkMissile::createFlashAtPoint(body->GetPosition());
        HXFireWorkPlayRandomSound(HXFireWorkExplosionSounds);
    };
    MissileDef def;
    def.systems = {HXFireWorkMissile::kTailFile};
    def.linearDamping = 2.0f;
    def.gravityScale = 0.1f;
    def.lifeTime = 1.0f;
    def.color = HXFireWorkRandomColor();
    def.onExlode = pop;
    const b2Vec2 start = objBody_->GetPosition() + b2Vec2(0, 4);
    const b2Vec2 velocity(30 * Random::minusOneToOne(), 15 + 20 * Random::unit());
    make<HXFireWorkMissile>()->initWithDefinitionPositionVelocityAngleAngularVelocity(def, start, velocity, 0, 0);
    ++rocketsFired_;
    createMuzzleFlashAtPoint(start);
    HXFireWorkPlayRandomSound(HXFireWorkWhistleSounds);
}

// One queued call is the whole chain, so cancelling it ends the salvo.
void HXFireWorkUSA::stopShooting() { stopSelector(this, callfunc_selector(HXFireWorkUSA::shootSelector)); }

void HXFireWorkUSA::startSparkling() {
    std::array<std::vector<Ptr<QKParticleSystem>>, 8> rows;
    const Size window(HXWorldSize.x * HXPTMRatio, HXWorldSize.y * HXPTMRatio);
    for (const FlagStripe& stripe : flagStripes()) {
        Ptr<QKParticleSystem> s =
            QKParticleSystemSizzling::createSizzlingSystemInRectWithColor(stripeRectForWindow(stripe, window), stripe.color);
        if (!s) continue;
        // Stopped at birth, so that nothing shows before the row's turn.
        s->stopSystem();
        sizzlingEmitters_.push_back(s);
        rows[stripe.row].push_back(s);
    }
    // The delayed blocks hold the battery weakly, so they don't keep it alive, and copy their row,
    // because the array is gone once this method returns.
    WeakPtr<HXFireWorkUSA> weak(this);
    for (unsigned i = 0; i < rows.size(); ++i) {
        auto row = rows[i];
        // Row i waits 0.2 × i s: row 7 starts at 1.4 s and has 2.6 s left before stopSparkling.
        NSObjectScheduling::runAction(
            this, QKSequence::actions({QKDelayTime::actionWithDuration(0.2f * i).get(), QKCallBlock::actionWithBlock([weak, row] {
                                           if (Ptr<HXFireWorkUSA> self = weak.lock()) self->startSparklingEmitters(row);
                                       }).get()})
                      .get());
    }
    runSelectorAfterDelay(this, callfunc_selector(HXFireWorkUSA::stopSparkling), kSparkleTime);
    sizzleSound_ = HXFireWorkRandomSound(HXFireWorkSizzlingSounds);
    playLoopedSound(sizzleSound_);
}

void HXFireWorkUSA::startSparklingEmitters(const std::vector<Ptr<QKParticleSystem>>& row) {
    for (const auto& s : row) QKParticleSystemSizzling::swellIn(s.get());
}

void HXFireWorkUSA::stopSparkling() {
    for (auto& s : sizzlingEmitters_) QKParticleSystemSizzling::shrinkAway(s.get());
    // Emptied before stopShow, which would otherwise take the emitters off at once and cut their
    // shrinking short.
    sizzlingEmitters_.clear();
    stopShow();
}

void HXFireWorkUSA::stopShow() {
    stopAllLoopedSounds();
    // The row delays run as actions, the shake and chat as scheduled selectors, so both kinds are
    // cancelled; a leftover stage would run on an idle battery.
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    if (danceAction_) danceAction_->suicide();
    danceAction_ = nullptr;
    for (auto& s : sizzlingEmitters_) s->removeFromParentWithCleanup();
    sizzlingEmitters_.clear();
    isShowRunnig_ = false;
    stageHold_.release();
}

void HXFireWorkUSA::createMuzzleFlashAtPoint(const b2Vec2& point) {
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    if (!batches) return;
    Ptr<QKSprite> flash = batches->createSpriteWithFrameZ(kMuzzleFlashes[Random::next32() % kMuzzleFlashes.size()], -1);
    if (!flash) return;
    // Anchored at its bottom middle, the flash rises from the point instead of being centred on
    // it.
    flash->setAnchorPoint(Point(0.5f, 0));
    flash->setPosition(Point(point.x * HXPTMRatio, point.y * HXPTMRatio));
    flash->runActionAndAutoremove(QKDelayTime::actionWithDuration(0.03f).get());
}
