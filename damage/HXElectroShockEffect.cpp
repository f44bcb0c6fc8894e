/*
 * Runs the electric shock on the character: black silhouettes, bones and sparks hang as hidden
 * children on the part sprites, and the shock shows them together with sounds, flags and fumes.
 * Callers hold it through counters, onCount_ for the shock, animCount_ for the sparks and
 * soundRetainCount_ for the noise; the first holder runs start() and the last one to leave runs
 * stop(). While it is held, the scheduled update() flashes the bones, jerks the body and keeps the
 * scream going. initWithGrumbo has to come first, since it builds the sprites and schedules
 * update().
 */
#include "damage/HXElectroShockEffect.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXGrumboEffectSpritesHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXBruise.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboPartsCopiesCache.h"
#include "damage/HXOldSnowEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKAnimate.h"
#include "engine/QKAnimation.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"
#include "platform/DelayedPerform.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

namespace {
using Frames = std::array<std::string, HXElectroShockEffect::kPartsCount>;

// Part order of the shock: head, left leg, right leg, left arm, right arm, trunk.
const char* const kBlackFrames[HXElectroShockEffect::kPartsCount] = {
    "Grumbo_Black_Head.png",   "Grumbo_Black_Foot_L.png", "Grumbo_Black_Foot_R.png",
    "Grumbo_Black_Hand_L.png", "Grumbo_Black_Hand_R.png", "Grumbo_Black_Body.png"};
// Both legs share one bone picture and both arms another, so the right-hand ones (index 2 and 4)
// are mirrored.
const bool kBoneFlipped[HXElectroShockEffect::kPartsCount] = {false, false, true, false, true, false};
const float kSparkScale[HXElectroShockEffect::kPartsCount] = {1, 0.7f, 0.7f, 0.7f, 0.7f, 1};

Frames bonesOf(const std::string& suffix) {
    return {"Skeleton2" + suffix + ".png", "Skeleton4" + suffix + ".png", "Skeleton4" + suffix + ".png",
            "Skeleton3" + suffix + ".png", "Skeleton3" + suffix + ".png", "Skeleton1" + suffix + ".png"};
}

// One toggle for all effects, not one per character. stop() flips it to tell a shock that needs a
// follow-up from the follow-up itself.
bool gAftershockToggle = false;

QKSpriteFrame* frameNamed(const std::string& name) {
    return QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
}
}  // namespace

const Frames& HXElectroShockEffect::whiteBones() {
    static const Frames white = bonesOf("");
    return white;
}

const Frames& HXElectroShockEffect::colorSet(unsigned color) {
    // Built once and kept for the life of the program, so the pointers stored in avaliableColors_
    // stay valid.
    static const std::array<Frames, kColorsCount> sets = {bonesOf("_YELLOW"), bonesOf("_RED"), bonesOf("_GREEN"),
                                                          bonesOf("_BLUE")};
    // An index past the last colour falls back to the first set, yellow.
    return sets[color < kColorsCount ? color : 0];
}

bool HXElectroShockEffect::aftershockToggle() { return gAftershockToggle; }
void HXElectroShockEffect::setAftershockToggle(bool on) { gAftershockToggle = on; }

HXElectroShockEffect::HXElectroShockEffect() : flagsHandler_(std::make_unique<HXFlagsHandler>()) {}

HXElectroShockEffect::~HXElectroShockEffect() {
    // The delayed calls capture a raw this, so they must be gone before the object is. The sprites
    // are detached further down because the part sprites would otherwise keep them as children.
    DelayedPerform::cancelPreviousPerformRequestsWithTarget(this);
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
    for (auto* set : {&blackSprites_, &boneSprites_, &taserAnimtions_})
        for (auto& s : *set)
            if (s) s->removeFromParentAndCleanup(true);
}

bool HXElectroShockEffect::initWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo) {
        QKLog("HXElectroShockEffect: no character to shock");
        return false;
    }
    curGrumbo_ = grumbo;
    const auto& names = HXGrumboPartSymbolicNames();
    Ptr<QKAnimation> sparks = QKAnimation::animationWithNameDelayFrameNames(
        "taserAnimation", 0.05f, {"Teser1.png", "Teser2.png", "Teser3.png", "Teser4.png"});
    for (int i = 0; i < kPartsCount; ++i) {
        QKSprite* part = i < static_cast<int>(names.size()) ? grumbo->getSpriteForPartName(names[i]) : nullptr;
        if (!part) {
            QKLog("HXElectroShockEffect: the character has no sprite for part %d", i);
            // The slot stays null and the other parts still work; this is why the loops over the
            // sprite arrays test each entry.
            continue;
        }
        auto place = [&](Ptr<QKSprite> s, int z) {
            if (!s) return s;
            // A part sprite places its children from its anchor, its centre.
            s->setPosition(Point(0, 0));
            s->setAnchorPoint(Point(0.5f, 0.5f));
            s->setVisible(false);
            part->addChildZ(s.get(), z);
            return s;
        };
        blackSprites_[i] = place(QKSprite::spriteWithSpriteFrameName(kBlackFrames[i]), kBlackZ);
        Ptr<QKSprite> bone = QKSprite::spriteWithSpriteFrameName(whiteBones()[i]);
        if (bone) bone->setFlipX(kBoneFlipped[i]);
        boneSprites_[i] = place(bone, kBoneZ);
        Ptr<QKSprite> spark = QKSprite::spriteWithSpriteFrameName("Teser1.png");
        if (spark) {
            spark->setScale(kSparkScale[i]);
            // The four frames at 0.05 s make a loop of 0.2 s. The action is started once here;
            // switching the sparks on and off later only changes their visibility.
            if (!sparks->frames().empty())
                spark->runAction(
                    QKRepeatForever::actionWithAction(QKAnimate::actionWithAnimation(sparks.get()).get()).get());
        }
        taserAnimtions_[i] = place(spark, kTaserZ);
    }
    boneFlashingTime_ = shakingTime_ = shakingRandomizeTime_ = 0;
    isLying_ = false;
    randomzer_ = NSBackRandomizer::randomizerWithStackSize(1);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXElectroShockEffect::update), 0.01f);
    scheduled_ = true;
    updateBlackSprites();
    // The dump section can outlive the effect, so it holds a weak pointer and reports an empty
    // value once the effect is gone.
    WeakPtr<HXElectroShockEffect> weak(this);
    StateDump::addSection("shock", [weak]() -> nlohmann::json {
        HXElectroShockEffect* e = weak.get();
        if (!e) return nlohmann::json();
        nlohmann::json parts = nlohmann::json::array();
        for (int i = 0; i < kPartsCount; ++i) {
            QKSprite* bone = e->boneSprite(i);
            parts.push_back({{"black", e->blackSprite(i) && e->blackSprite(i)->visible()},
                             {"bone", bone && bone->visible()},
                             {"sparks", e->taserSprite(i) && e->taserSprite(i)->visible()}});
        }
        return nlohmann::json{{"on", e->onCount()},
                              {"soundHolders", e->soundRetainCount()},
                              {"animated", e->animCount()},
                              {"lying", e->isLying()},
                              {"buzz", e->isPlayingSound(kBuzzSound)},
                              {"scream", e->isPlayingSound(kScreamSound)},
                              {"boneFlashes", e->boneFlashesCount()},
                              {"jerks", e->shakesCount()},
                              {"blackDraws", e->blackDrawsCount()},
                              {"pendingCalls", DelayedPerform::pendingCountForTarget(e)},
                              {"aftershockToggle", aftershockToggle()},
                              {"parts", parts}};
    });
    return true;
}

// ---- the silhouettes -------------------------------------------------------------------------

void HXElectroShockEffect::updateBlackSprites() {
    NewGrumbo* g = curGrumbo_.get();
    if (!g) return;
    const auto& names = HXGrumboPartSymbolicNames();
    for (int i = 0; i < kPartsCount && i < static_cast<int>(names.size()); ++i) {
        if (!blackSprites_[i]) continue;
        // Repaints the area of the frame that the black sprite was made with, so the sprite itself
        // needs no new frame. blackDraws_ counts successful paintings only.
        if (paintPartSilhouetteIntoFrame(g, names[i], kBlackFrames[i])) ++blackDraws_;
    }
}

bool HXElectroShockEffect::paintPartSilhouetteIntoFrame(NewGrumbo* g, const std::string& partName, const std::string& frameName) {
    HXGrumboEffectSpritesHandler* handler = g ? g->effectSpritesHandler() : nullptr;
    HXGrumboPartsCopiesCache* copies = g ? g->partCopiesCache() : nullptr;
    QKRenderTexture* target = handler ? handler->effectRenderTexture() : nullptr;
    QKSpriteFrame* area = frameNamed(frameName);
    if (!target || !copies || !area) return false;
    // The part as it looks now, costume included, drawn opaque black inside its outline.
    QKRenderTexture* copy = copies->renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(partName, true, true);
    if (!copy || !copy->texture()) return false;
    Ptr<QKSprite> silhouette = QKSprite::spriteWithTexture(copy->texture());
    if (!silhouette) return false;
    silhouette->setIsRenderInSubPixel(false);
    // Tinting multiplies the picture's colours by zero and keeps its transparency, which leaves
    // the outline filled with black.
    silhouette->setColor(qkColor3B{0, 0, 0});
    // Rounded down to whole pixels: an area of 45 by 60 gives the centre (22, 30).
    const Point centre(std::floor(area->rect().size.width / 2), std::floor(area->rect().size.height / 2));
    silhouette->setPosition(centre);
    // The area is wiped first, or the outline of an earlier costume would still show around the
    // new one.
    target->clearFrame(qkColor4F{0, 0, 0, 0}, area);
    target->beginForFrame(area);
    silhouette->visit();
    target->end();
    return true;
}

// ---- holders ---------------------------------------------------------------------------------

void HXElectroShockEffect::switchOn() {
    // Done for every holder and before start() shows the silhouettes, so they match what the
    // character wears now.
    updateBlackSprites();
    ++onCount_;
    ++soundRetainCount_;
    // Later holders only raise the counters; melting, the mission message and start() belong to
    // the first one. A follow-up shock comes through here as well and is reported like any other.
    if (onCount_ == 1) {
        if (NewGrumbo* g = curGrumbo_.get()) {
            meltAllGrumboParts(g);
            if (HXFreezeEffect* freeze = g->existingFreezeEffect()) freeze->removeGlazeWithAnimationDuration(1.0f);
        }
        HXPostMissionMessageWithValue("ElectroshockGrumbo", 1);
        start();
    }
    if (soundRetainCount_ == 1) {
        playLoopedSound(kBuzzSound);
        NewGrumbo* g = curGrumbo_.get();
        HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
        // If the voice is not playing yet, update() tries the scream again on later ticks.
        if (g && !g->isKnockedOut() && audio && audio->voiceIsPlayng()) playLoopedSound(kScreamSound);
    }
}

void HXElectroShockEffect::switchOnWithoutSounds() {
    // Cancels the increment in switchOn. From zero the count ends at zero, so no buzz starts; with
    // one sounding holder it goes 1, 0, 1 and playLoopedSound ignores the repeated request.
    --soundRetainCount_;
    switchOn();
}

void HXElectroShockEffect::switchOff() {
    if (onCount_ == 0) {
        QKLog("HXElectroShockEffect: switched off more often than on");
        return;
    }
    --onCount_;
    --soundRetainCount_;
    if (onCount_ == 0) stop();
}

void HXElectroShockEffect::switchOffWithoutSounds() {
    // Checked here too, because switchOff would return early and leave the extra sound count below
    // in place.
    if (onCount_ == 0) {
        QKLog("HXElectroShockEffect: switched off more often than on");
        return;
    }
    ++soundRetainCount_;
    switchOff();
}

void HXElectroShockEffect::switchOnWithAnimation() {
    switchOn();
    // Sparks have their own count, as a shock may also be held without them. isLying_ only records
    // the state; the flag itself is added by update().
    if (++animCount_ == 1) {
        taserAnimationSetHidden(false);
        isLying_ = true;
    }
}

void HXElectroShockEffect::switchOffAnimation() {
    if (animCount_ == 0) {
        QKLog("HXElectroShockEffect: sparks switched off more often than on");
        return;
    }
    // If this was the last holder, stop() has already released the lying state, and the second
    // release below does nothing. The sparks are hidden here, since stop() leaves them alone.
    switchOff();
    if (--animCount_ == 0) {
        releaseLying();
        taserAnimationSetHidden(true);
    }
}

void HXElectroShockEffect::switchOnWithAnimationWithInterval(float seconds) {
    switchOnWithAnimation();
    // Overlapping calls extend each other: one at 0 s and one at 1 s, both for 2 s, bring the
    // count to 1, 2, 1 at 2 s and 0 at 3 s, when the sparks vanish.
    DelayedPerform::performAfterDelay(this, [this] { switchOffAnimation(); }, seconds);
}

void HXElectroShockEffect::switchOnAfterDelayWithInterval(float delay, float interval) {
    DelayedPerform::performAfterDelay(this, [this] { switchOn(); }, delay);
    // Both calls are queued at once, so the end is counted from now: a delay of 0.6 and an
    // interval of 0.3 switch off at 0.9 s.
    DelayedPerform::performAfterDelay(this, [this] { switchOff(); }, delay + interval);
}

void HXElectroShockEffect::stopAllSelectors() {
    // Drops the pending switches and the ticking but leaves the counters as they are;
    // switchOffWithoutDelay is the one that zeroes them.
    DelayedPerform::cancelPreviousPerformRequestsWithTarget(this);
    if (scheduled_) NSObjectScheduling::unscheduleAllSelectors(this);
    scheduled_ = false;
}

void HXElectroShockEffect::switchOffWithoutDelay() {
    const bool wasOn = onCount_ > 0;
    onCount_ = 0;
    animCount_ = 0;
    if (wasOn) stop();
    // Must follow stop(), which may just have queued a follow-up shock; cancelling earlier would
    // let that one through.
    DelayedPerform::cancelPreviousPerformRequestsWithTarget(this);
    stopLoopedSound(kBuzzSound);
    stopLoopedSound(kScreamSound);
    soundRetainCount_ = 0;
    if (NewGrumbo* g = curGrumbo_.get())
        if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->setTaserFumeEffect(false);
    releaseLying();
    blackSpritesSetHidden(true);
    boneSpritesSetHidden(true);
    taserAnimationSetHidden(true);
}

void HXElectroShockEffect::releaseLying() {
    // Makes the release happen once, however many of the switch-off paths reach it.
    if (!isLying_) return;
    isLying_ = false;
    if (NewGrumbo* g = curGrumbo_.get())
        if (HXGrumboFlagsManager* flags = g->flagManger()) flagsHandler_->removeFlag(flags->getFlagByKey(kLyingFlag));
}

void HXElectroShockEffect::start() {
    NewGrumbo* g = curGrumbo_.get();
    if (!g) return;
    if (HXGrumboFlagsManager* flags = g->flagManger()) flagsHandler_->addFlag(flags->getFlagByKey(kShockFlag));
    HXBruise::removeMakeUpFromGrumbo(g);
    if (HXGrumboFace* face = g->face(); face && face->isCrying()) face->stopCrying();
    if (HXAlcoholEffect* alcohol = g->alcoholEffect()) alcohol->resetAlcoholAmount();
    if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->setTaserFumeEffect(true);
    g->resetInactivity();
    // Silhouettes and bones appear together, so the first flash in update() hides the bones and
    // uncovers the black shape.
    blackSpritesSetHidden(false);
    boneSpritesSetHidden(false);
}

void HXElectroShockEffect::stop() {
    NewGrumbo* g = curGrumbo_.get();
    if (g)
        if (HXGrumboFlagsManager* flags = g->flagManger()) flagsHandler_->removeFlag(flags->getFlagByKey(kShockFlag));
    // Mixed pairs can leave a remainder: switchOn followed by switchOffWithoutSounds arrives here
    // with 1. Without the reset the next switchOn would count to 2 and never start the buzz.
    soundRetainCount_ = 0;
    stopLoopedSound(kBuzzSound);
    stopLoopedSound(kScreamSound);
    if (g)
        if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->setTaserFumeEffect(false);
    releaseLying();
    if (g && g->speech() && g->speech()->canGrumboTalk() && g->face())
        g->face()->startTalkingForTimeAnimationName(0.5, "OTongueTypeTalk");
    blackSpritesSetHidden(true);
    boneSpritesSetHidden(true);
    // A shock that ends is followed by a short one; the end of that one schedules none.
    const bool wasSet = gAftershockToggle;
    gAftershockToggle = !gAftershockToggle;
    // The end of a first shock finds the toggle false, sets it and queues a shock from 0.6 s to
    // 0.9 s; the end of that one finds it true and clears it.
    if (!wasSet) switchOnAfterDelayWithInterval(0.6f, 0.3f);
}

// ---- every tick ------------------------------------------------------------------------------

void HXElectroShockEffect::update(float dt) {
    // The tick stays scheduled between shocks and does nothing while nobody holds the effect.
    if (onCount_ == 0 && animCount_ == 0) return;
    NewGrumbo* g = curGrumbo_.get();
    if (!g) return;
    if (animCount_ > 0)
        if (HXGrumboFlagsManager* flags = g->flagManger()) flagsHandler_->addFlag(flags->getFlagByKey(kLyingFlag));
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    if (onCount_ > 0 && !g->isKnockedOut() && audio && audio->voiceIsPlayng() && soundRetainCount_ > 0)
        playLoopedSound(kScreamSound);
    // Being knocked out silences the scream only; the buzz lasts as long as the shock.
    if (g->isKnockedOut()) stopLoopedSound(kScreamSound);

    boneFlashingTime_ += dt;
    if (boneFlashingTime_ > 0.1f) {
        boneFlashingTime_ = 0;
        boneSpritesToggleHidden();
    }
    shakingRandomizeTime_ += dt;
    if (shakingRandomizeTime_ > 1) {
        shakingRandomizeTime_ = 0;
        // Maps 32 random bits to the range from -1 to 1: 3221225472 is three quarters of the span
        // and gives 0.5, an impulse of 10000 on that axis.
        auto unit = [] { return static_cast<float>(static_cast<double>(Random::next32()) / 4294967296.0 * 2 - 1); };
        const float u1 = unit();
        const float u2 = unit();
        shakeImpulse_.Set(20000 * u1, 20000 * u2);
    }
    shakingTime_ += dt;
    if (shakingTime_ > 0.04f) {
        shakingTime_ = 0;
        // The sign flips before every push, so successive jerks pull in opposite directions and
        // the body shakes instead of drifting away.
        shakeImpulse_ = -shakeImpulse_;
        applyShakeEffect();
    }
}

void HXElectroShockEffect::applyShakeEffect() {
    NewGrumbo* g = curGrumbo_.get();
    b2Body* body = g ? g->body() : nullptr;
    // Box2D impulses act on dynamic bodies only, and shakes_ should count real pushes. Pushing at
    // the centre of mass adds no spin.
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->SetAwake(true);
    body->ApplyLinearImpulse(shakeImpulse_, body->GetWorldCenter(), true);
    ++shakes_;
}

void HXElectroShockEffect::boneSpritesToggleHidden() {
    for (auto& s : boneSprites_)
        if (s) s->setVisible(!s->visible());
    // The first part, the head, stands for all of them, as start() and this toggle keep the bones
    // in step. If it is missing, the frames are never changed.
    QKSprite* first = boneSprites_[0].get();
    if (!first || first->visible()) {
        ++boneFlashes_;
        return;
    }
    // Just hidden: choose the frames of the next showing.
    const Frames* chosen = &whiteBones();
    if (retainCountForChangeColorBone_ > 0) {
        std::vector<const Frames*> candidates = avaliableColors_;
        // With colour changes on but no colour activated, the choice is among all the colour sets.
        // The list is therefore never empty and the modulo below never divides by zero.
        if (colorsActive() == 0)
            for (unsigned c = 0; c < kColorsCount; ++c) candidates.push_back(&colorSet(c));
        chosen = candidates[randomzer_->getRandomWithMaximum(static_cast<uint32_t>(candidates.size())) % candidates.size()];
    }
    for (int i = 0; i < kPartsCount; ++i)
        if (boneSprites_[i])
            if (QKSpriteFrame* f = frameNamed((*chosen)[i])) boneSprites_[i]->setDisplayFrame(f);
}

unsigned HXElectroShockEffect::colorsActive() const {
    unsigned n = 0;
    for (unsigned c : retainCountsForColors_) n += c != 0;
    return n;
}

void HXElectroShockEffect::activateColors(const std::vector<unsigned>& colors) {
    avaliableColors_.clear();
    // Counts add up over calls, and unknown colours are skipped. Activating {1, 1, 7} raises
    // colour 1 by two and ignores 7; the list rebuilt below still holds the red set once, as it
    // takes one entry per colour in use.
    for (unsigned c : colors)
        if (c < kColorsCount) ++retainCountsForColors_[c];
    for (unsigned c = 0; c < kColorsCount; ++c)
        if (retainCountsForColors_[c] != 0) avaliableColors_.push_back(&colorSet(c));
}

void HXElectroShockEffect::resetActiveColors() {
    retainCountsForColors_.fill(0);
    avaliableColors_.clear();
}

void HXElectroShockEffect::meltAllGrumboParts(NewGrumbo* grumbo) {
    if (!grumbo) return;
    for (int i = 0; i < kPartsCount; ++i)
        if (GrumboPartInfo* info = grumbo->partInfo(static_cast<tGrumboPart>(i)); info && info->oldSnow)
            info->oldSnow->meltAll();
}

void HXElectroShockEffect::blackSpritesSetHidden(bool hidden) {
    for (auto& s : blackSprites_)
        if (s) s->setVisible(!hidden);
}
void HXElectroShockEffect::boneSpritesSetHidden(bool hidden) {
    for (auto& s : boneSprites_)
        if (s) s->setVisible(!hidden);
}
void HXElectroShockEffect::taserAnimationSetHidden(bool hidden) {
    for (auto& s : taserAnimtions_)
        if (s) s->setVisible(!hidden);
}

// ---- sounds ----------------------------------------------------------------------------------

void HXElectroShockEffect::ensurePlayerPad() {
    if (loopedSoundsPad_) return;
    // Made on first use. Without an audio player the pad stays null, and the sound methods then do
    // nothing.
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) loopedSoundsPad_ = audio->createLoopedSoundsPlayerPad();
}

void HXElectroShockEffect::playLoopedSound(const std::string& name) {
    ensurePlayerPad();
    // update() asks for the scream on every tick, so a sound that is already playing must not be
    // started again.
    if (loopedSoundsPad_ && !loopedSoundsPad_->isPlayingSound(name)) loopedSoundsPad_->playLoopedSound(name);
}

void HXElectroShockEffect::stopLoopedSound(const std::string& name) {
    if (loopedSoundsPad_) loopedSoundsPad_->stopLoopedSound(name);
}

bool HXElectroShockEffect::isPlayingSound(const std::string& name) const {
    return loopedSoundsPad_ && loopedSoundsPad_->isPlayingSound(name);
}
