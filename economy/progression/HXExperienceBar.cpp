/*
 * Draws the experience bar with its level number and star counter, and plays the effects for
 * gained experience, a new level and refunded stars. While the animation manager is idle, update()
 * copies the experience manager's values into the bar; while it runs, the queued animations set
 * the bar from the numbers in their own dictionary. A level-up is a chain of steps, marked by
 * levelUpPhase_ 1 to 5, in which the end of one action sequence starts the next, and the entry
 * leaves the queue only at its end. Callbacks that need the bar later hold it weakly and give up
 * when it is gone.
 */
#include "economy/progression/HXExperienceBar.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/HXAnimationManager.h"
#include "economy/progression/HXExperienceBarEffect.h"
#include "economy/progression/HXExperienceMenu.h"
#include "engine/HXWave.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKMenu.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXMaskedSprite.h"
#include "packs/independence/HXFireWorkMissile.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXWidgetDump.h"

namespace {
constexpr const char* kFillImage = "GUI_XP-BAR_exp-tiled.png";
constexpr const char* kCharMap = "LVL_TXT.png";
constexpr const char* kSheet = "Experience.png";
// Used when an entry has no "BarAnimationDuration" or when there is no entry at all.
constexpr float kDefaultBarTime = 1.2f;
// Seven names, index 0 to 6: the same bounds are written out in levelUpStar() where one is drawn,
// so change both together.
const char* const kLevelUpSounds[] = {"level_up_1.wav", "level_up_2.wav", "level_up_3.wav", "level_up_4.wav",
                                      "level_up_5.wav", "level_up_6.wav", "level_up_7.wav"};

std::string count(unsigned n) { return std::to_string(n); }

// A sprite that removes itself after its actions.
void runThenRemove(QKNode* node, QKFiniteTimeAction* action) {
    // The removal has to stay the last step, because cleaning up a node also stops the actions
    // still running on it.
    node->runAction(QKSequence::actions({action, QKCallBlockN::actionWithBlock([](Object* t) {
                                             static_cast<QKNode*>(t)->removeFromParentAndCleanup(true);
                                         }).get()}).get());
}

// A particle system of the cache, started at a point of a parent, removed when finished.
void burst(const char* file, QKNode* parent, Point at, int z) {
    if (!parent) return;
    Ptr<QKParticleSystem> p = HXParticleSystemsCache::systemWithFileZOrder(file, z);
    if (!p) return;
    // A node can have only one parent, so a system that still hangs somewhere is taken off first.
    // Cleanup is off to leave its scheduled work in place.
    p->removeFromParentAndCleanup(false);
    p->setAutoRemoveOnFinish(true);
    p->setPosition(at);
    parent->addChildZ(p.get(), z);
    // Restarted only after position and parent are set, so that the new particles start from the
    // right place.
    p->resetSystem();
}

// Gives null when the frame is missing, and init() decides from that whether the bar can live
// without it.
Ptr<QKSprite> frameSprite(const char* name) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(name);
    if (!s) QKLogOnce(std::string("experience bar: no frame ") + name);
    return s;
}

// Shrinks, turns and grows again with fresh random values each round, for ever.
void flickerForever(QKNode* node) {
    // The random numbers are drawn when the sequence is built, so a plain repeat would show the
    // same round again and again. The last step therefore calls this function anew. The turn takes
    // no time, so a round lasts about 0.2 s, and the chain ends when the node is removed with
    // cleanup.
    node->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.1f, 0.2f * Random::unit()).get(),
                                         QKRotateBy::actionWithDurationAngle(0, 360 * Random::unit()).get(),
                                         QKScaleTo::actionWithDurationScale(0.1f, 0.9f + 0.3f * Random::unit()).get(),
                                         QKCallBlockN::actionWithBlock([](Object* t) { flickerForever(static_cast<QKNode*>(t)); }).get()})
                        .get());
}

// Accepts a null dictionary, so the animation steps can read an entry without testing it first.
float number(Dictionary* d, const char* key, float def = 0) { return d ? d->floatValueForKeyDefaultValue(key, def) : def; }
}  // namespace

Ptr<HXExperienceBar> HXExperienceBar::node() {
    Ptr<HXExperienceBar> b = make<HXExperienceBar>();
    // A bar whose init() failed is dropped here, so callers get either a usable bar or null.
    if (!b->init()) return nullptr;
    return b;
}

HXExperienceBar::HXExperienceBar() = default;

// The observer added in init() captures the raw this pointer, so it must be gone before the object
// is.
HXExperienceBar::~HXExperienceBar() { NotificationCenter::defaultCenter().removeObserver(this); }

// Compares whole strings; a type other than these three gives 0 rather than a default duration.
float HXExperienceBar::getIncreaseAnimationDurationForExperienceType(const std::string& type) {
    if (type == "100") return 1.2f;
    if (type == "200") return 1.8f;
    if (type == "300") return 2.4f;
    return 0;
}

// The fill is drawn in two pieces, and this is the length of the first, plain one. The second
// piece adds 11 points: 169 + 11 = 180 at scale 1, 336 + 22 = 358 at scale 2. A fraction of the
// bar refers to that full length, not to this one.
float HXExperienceBar::trackLength() { return qkContentScaleFactor() == 1 ? 169 : 336; }
float HXExperienceBar::fullLength() { return trackLength() + 11 * qkContentScaleFactor(); }

HXExperienceManager* HXExperienceBar::manager() const {
    return HXGlobalStatistic::sharedStatistic()->experienceManager().manager();
}

bool HXExperienceBar::levelScreenOpen() const {
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    // The cast also turns a menu of another type into null, which then counts as closed.
    HXExperienceMenu* screen = menu ? dynamic_cast<HXExperienceMenu*>(menu->experienceMenu()) : nullptr;
    return screen && screen->isActive();
}

// Only the glass frame and the two fill sprites are required; without one of them init() fails.
// The shadow, the mask, the labels, the star counter and the batch nodes may be missing, so code
// that uses them has to test for null.
bool HXExperienceBar::init() {
    const float s = qkContentScaleFactor();
    const Size w = QKDirector::sharedDirector()->winSize();
    experienceBarNode_ = QKNode::node();
    addChild(experienceBarNode_.get());
    experienceBarBackground_ = frameSprite("GUI_XP-BAR_glass.png");
    if (!experienceBarBackground_) return false;
    // Kept apart from the sprite's own position because levelUpCharge() shakes the frame and needs
    // the exact place to return to.
    frameRest_ = Point(w.width / 2, 18 * s);
    experienceBarBackground_->setPosition(frameRest_);
    experienceBarNode_->addChildZ(experienceBarBackground_.get(), 5);
    const Size frame = experienceBarBackground_->contentSize();
    if ((experienceBarShadow_ = frameSprite("GUI_XP-BAR_shadow.png"))) {
        // A child's position counts from the lower left corner of its parent, so the frame's
        // anchor offset puts the shadow on the frame's own anchor point.
        experienceBarShadow_->setPosition(experienceBarBackground_->anchorPointInPixels());
        experienceBarShadow_->setVisible(false);
        experienceBarBackground_->addChildZ(experienceBarShadow_.get(), -2);
    }
    if ((mask_ = frameSprite("GUI_XP-BAR_mask.png"))) {
        mask_->setAnchorPoint(Point(1, 0));
        mask_->setPosition(Point(frame.width, 1));
        // Hidden because it only serves as the mask of the second fill piece and is not to be
        // drawn itself.
        mask_->setVisible(false);
        experienceBarBackground_->addChild(mask_.get());
    }
    // Both pieces use the same image. The plain one covers the straight part of the bar, the
    // masked one the end, where the mask cuts it to shape.
    experienceProgressBar_ = QKSprite::spriteWithFile(kFillImage);
    experienceProgressBarMask_ = HXMaskedSprite::spriteWithFile(kFillImage);
    if (!experienceProgressBar_ || !experienceProgressBarMask_) {
        QKLog("experience bar: no fill image %s", kFillImage);
        return false;
    }
    // Read before setFill() first crops the sprite; later crops change only the width and reuse
    // this height.
    fillHeight_ = experienceProgressBar_->contentSize().height;
    // Anchored at the left edge, so a change of width moves only the right end of the fill.
    experienceProgressBar_->setAnchorPoint(Point(0, 0.5f));
    experienceProgressBar_->setPosition(Point(33 * s, 17 * s));
    experienceBarBackground_->addChildZ(experienceProgressBar_.get(), -1);
    experienceProgressBarMask_->setAnchorPoint(Point(0, 0.5f));
    // Starts where the plain piece ends: at scale 1 that is 33 + 169 = 202 from the frame's left
    // edge.
    experienceProgressBarMask_->setPosition(Point(33 * s + trackLength(), 17 * s));
    experienceProgressBarMask_->setVisible(false);
    if (mask_) experienceProgressBarMask_->setMask(mask_.get());
    experienceBarBackground_->addChildZ(experienceProgressBarMask_.get(), -1);
    experienceBarEffect_ = HXExperienceBarEffect::node();
    experienceBarBackground_->addChildZ(experienceBarEffect_.get(), 0);

    HXExperienceManager* m = manager();
    // Without an experience manager the label starts at 0. The character map begins at '0', so the
    // text is made of digits only.
    levelLabel_ = QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(
        count(m ? m->level() : 0), kCharMap, static_cast<int>(11 * s), static_cast<int>(11 * s), '0');
    if (levelLabel_) {
        levelLabel_->setAnchorPoint(Point(0.5f, 0.5f));
        levelLabel_->setPosition(Point(16 * s, 17.5f * s));
        experienceBarBackground_->addChildZ(levelLabel_.get(), 3);
    }
    if ((skillPointBackground_ = frameSprite("GUI_LVL-SCREEN_skill-counter.png"))) {
        // Parked below the screen's lower edge and hidden. Opening the level screen and the
        // level-up both make it visible and move it up.
        skillPointBackground_->setPosition(Point(w.width / 2 + 145 * s, -61 * s));
        skillPointBackground_->setVisible(false);
        experienceBarNode_->addChildZ(skillPointBackground_.get(), 7);
        skillPointLabel_ = QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(
            count(m ? m->skillPoints() : 0), kCharMap, static_cast<int>(11 * s), static_cast<int>(11 * s), '0');
        if (skillPointLabel_) {
            skillPointLabel_->setAnchorPoint(Point(0.5f, 0.5f));
            skillPointLabel_->setPosition(Point(20 * s, 19 * s));
            skillPointBackground_->addChild(skillPointLabel_.get());
        }
    }
    // If the texture is missing, effectsBacthNode_ stays null and
    // startLevelCirclesAnimationWithPositionColor() draws no rings.
    if (QKTexture2D* circles = QKTextureCache::sharedTextureCache()->addImage("FireWorkCircleParticle.png")) {
        effectsBacthNode_ = QKSpriteBatchNode::batchNodeWithTexture(circles);
        effectsBacthNode_->setBlendType(QKBlendAdditive);
        addChildZ(effectsBacthNode_.get(), 11);
    }
    if (QKTexture2D* sheet = QKTextureCache::sharedTextureCache()->addImage(kSheet)) {
        experienceBarBachNode_ = QKSpriteBatchNode::batchNodeWithTexture(sheet);
        experienceBarBachNode_->setBlendType(QKBlendAdditive);
        experienceBarNode_->addChildZ(experienceBarBachNode_.get(), 10);
    }
    // Holds what belongs to the refund, both the delayed launches and the flying stars, so
    // stopResetAnimation() can drop them together.
    starsNode_ = QKNode::node();
    experienceBarNode_->addChildZ(starsNode_.get(), 6);

    // Goes through setSkillPointValue(), which ignores the change while a queued animation runs;
    // the level-up then shows its own number.
    NotificationCenter::defaultCenter().addObserver(this, kHXExperienceManagerSkillsCountChangedNotification,
                                                    [this](Notification*) { setSkillPointValue(); });
    scheduleUpdate();
    setIsTouchEnabled(true);
    starsToAdd_ = 0;
    currentAnimationStarsCount_ = 0;
    // Fills the bar and places the glow at once instead of leaving them unset until the first
    // frame.
    update(0);
    return true;
}

// ---- the fill ----

void HXExperienceBar::setFill(float f) {
    if (!experienceProgressBar_) return;
    // Callers may pass a fraction above 1, for instance when the experience exceeds the
    // requirement; the texture crop must not grow past the bar.
    f = std::clamp(f, 0.0f, 1.0f);
    const float a = trackLength();
    const float c = f * fullLength();
    // At scale 1 the plain piece ends at 169 / 180, about 0.939. A fraction of 0.5 gives a plain
    // width of 90 and no masked piece; 0.97 gives 174.6, split into 169 plain and 5.6 masked.
    if (f > a / fullLength()) {
        experienceProgressBarMask_->setVisible(true);
        experienceProgressBarMask_->setTextureRect(Rect(0, 0, c - a, fillHeight_));
        experienceProgressBar_->setTextureRect(Rect(0, 0, a, fillHeight_));
    } else {
        experienceProgressBarMask_->setVisible(false);
        experienceProgressBarMask_->setTextureRect(Rect(0, 0, 0, fillHeight_));
        experienceProgressBar_->setTextureRect(Rect(0, 0, c, fillHeight_));
    }
}

// Reads the fraction back from the drawn widths, so it tells what is on screen in the middle of an
// animation too, which may differ from the manager's value. levelUpFinishOldLevel() relies on that
// to go on from where the bar stands.
float HXExperienceBar::experienceBarPercent() const {
    if (!experienceProgressBar_) return 0;
    const float masked = experienceProgressBarMask_->visible() ? experienceProgressBarMask_->textureRect().size.width : 0;
    return (experienceProgressBar_->textureRect().size.width + masked) / fullLength();
}

Point HXExperienceBar::getExperiencePositionForPercent(float f) {
    if (!experienceProgressBar_) return Point(0, 0);
    const Point anchor = experienceProgressBar_->anchorPointInPixels();
    // The anchor's x is 0 and its y half the height, so the point lies on the fill's middle line
    // whatever its present width. The fraction is not clamped here; a value above 1 gives a point
    // beyond the bar.
    return experienceProgressBar_->convertToWorldSpace(Point(anchor.x + f * fullLength(), anchor.y));
}

void HXExperienceBar::update(float) {
    // While the queue runs, the manager may already hold the new totals. Copying them now would
    // jump to the end of an animation that is still being shown.
    if (HXExperienceManager* m = manager(); m && !HXAnimationManager::sharedManager()->animationIsRunning()) {
        setFill(HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(
            m->level(), m->experience(), m->experienceForNextLevel()));
        // The phase test also protects the level number during a level-up, when levelUpPop()
        // changes it at a chosen moment.
        if (levelLabel_ && levelUpPhase_ == 0) levelLabel_->setString(count(m->level()));
    }
    // Runs during animations as well, so the glow follows a fill that an action is changing.
    updateExperienceBarSystem();
}

void HXExperienceBar::updateExperienceBarSystem() {
    if (!experienceProgressBar_ || !experienceBarEffect_) return;
    const float s = qkContentScaleFactor();
    const float first = experienceProgressBar_->textureRect().size.width;
    const float widths = first + (experienceProgressBarMask_->visible() ? experienceProgressBarMask_->textureRect().size.width : 0);
    const float t = widths / fullLength();
    // Zero up to 98.5 %, then it pulls the glow back from the end. At a full bar it is 0.015,
    // which moves the glow 125 * 0.015 = 1.875 points to the left, less the 0.5 added.
    const float k = std::max(0.0f, t - 0.985f);
    const Point inFill(widths + 0.5f * s - 125 * s * k, experienceProgressBar_->contentSize().height / 2);
    // The point is worked out in the fill's space, but the glow is a child of the frame, so it
    // goes through world space.
    const Point glow = experienceBarBackground_->convertToNodeSpace(experienceProgressBar_->convertToWorldSpace(inFill));
    experienceBarEffect_->setPosition(glow);
    // Full height up to 97 %, then shrinking to half at 100 % to fit the narrowing end: at 98.5 %
    // the clamp gives 0.5 and the scale 0.75.
    experienceBarEffect_->setScaleY(0.5f + 0.5f * std::clamp((1 - t) / 0.03f, 0.0f, 1.0f));
    // The fill's left end as seen from the glow. It is negative, since the glow lies to the right
    // of that end even when the bar is empty.
    experienceBarEffect_->setLeftBorder(experienceProgressBar_->position().x - glow.x);
}

void HXExperienceBar::setSkillPointValue() {
    // levelUpCount() sets the label itself when the star arrives; an early update would give the
    // new number away.
    if (HXAnimationManager::sharedManager()->animationIsRunning() || !skillPointLabel_) return;
    if (HXExperienceManager* m = manager()) skillPointLabel_->setString(count(m->skillPoints()));
}

// ---- touches ----

void HXExperienceBar::registerWithTouchDispatcher() {
    // Swallowing applies only to touches that touchBeganWithEvent() accepts, so a refused tap
    // still reaches the delegates behind the bar.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXExperienceBar::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    return touchBeganAtPoint(QKDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

namespace {
// The HUD's camera button stands on the bar's middle: a tap on it is the camera's, and the
// level screen, which it would cover, puts it away while it is open.
QKMenu* cameraMenu() {
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    return menu ? menu->fotoMenu() : nullptr;
}
bool onCameraButton(Point p) {
    QKMenu* camera = cameraMenu();
    // A hidden camera menu takes no taps, so its area then belongs to the bar.
    if (!camera || !camera->visible()) return false;
    for (const Ptr<QKNode>& button : camera->children())
        if (button->visible() && HXWidgetDump::worldRect(button.get()).containsPoint(p)) return true;
    return false;
}
void showCamera(bool shown) {
    if (QKMenu* camera = cameraMenu()) camera->setVisible(shown);
}
}  // namespace

bool HXExperienceBar::touchBeganAtPoint(Point p) {
    if (!experienceBarBackground_) return false;
    // The frame's lower left corner in world space; together with contentSize it gives the touch
    // area, which moves along when the bar is docked elsewhere.
    const Point origin = experienceBarBackground_->convertToWorldSpace(Point(0, 0));
    const Size size = experienceBarBackground_->contentSize();
    const bool inside = p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y && p.y <= origin.y + size.height;
    // A tap during a queued animation is refused, since the level-up picks its paths and its
    // ending by whether the level screen is open.
    if (!inside || onCameraButton(p) || HXAnimationManager::sharedManager()->animationIsRunning()) return false;
    showExperienceMenu();
    return true;
}

// Given in the space of experienceBarNode_, where the counter lives. levelUpStar() converts it to
// world space before using it as the star's target.
Point HXExperienceBar::starCounterRaised() const {
    return Point(QKDirector::sharedDirector()->winSize().width / 2 + 145 * qkContentScaleFactor(),
                 22 * qkContentScaleFactor());
}

void HXExperienceBar::showExperienceMenu() {
    // Stays off while the level screen is open; hideExperienceMenu() turns it on again.
    setIsTouchEnabled(false);
    showCamera(false);
    if (skillPointBackground_) skillPointBackground_->setVisible(true);
    // Refreshes the number before the counter comes into view, as changes during an animation were
    // skipped.
    setSkillPointValue();
    WeakPtr<HXExperienceBar> weak(this);
    // Run as an action, so the screen opens on a later action step and not inside the touch
    // callback. The block holds the bar weakly: a strong pointer would make the bar own an action
    // that owns the bar.
    experienceBarNode_->runAction(QKCallBlock::actionWithBlock([weak] {
                                      Ptr<HXExperienceBar> self = weak.lock();
                                      if (!self) return;
                                      HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
                                      if (auto* screen = menu ? dynamic_cast<HXExperienceMenu*>(menu->experienceMenu()) : nullptr)
                                          screen->show();
                                      const float s = qkContentScaleFactor();
                                      if (self->skillPointBackground_)
                                          self->skillPointBackground_->runAction(
                                              QKSequence::actions(
                                                  {QKMoveTo::actionWithDurationPosition(
                                                       0.04f, Point(QKDirector::sharedDirector()->winSize().width / 2 +
                                                                        145 * s,
                                                                    10 * s))
                                                       .get(),
                                                   QKCallBlock::actionWithBlock([weak] {
                                                       // The shadow appears only once the counter has
                                                       // arrived, 0.04 s later.
                                                       if (Ptr<HXExperienceBar> me = weak.lock();
                                                           me && me->experienceBarShadow_)
                                                           me->experienceBarShadow_->setVisible(true);
                                                   }).get()})
                                                  .get());
                                  }).get());
}

void HXExperienceBar::hideExperienceMenu() {
    const float s = qkContentScaleFactor();
    // Kept off until the counter is down, so a quick tap can't open the screen again while it is
    // still closing.
    setIsTouchEnabled(false);
    showCamera(true);
    if (skillPointBackground_) {
        // Ends a rise that may still be running; otherwise two moves would pull the counter in
        // opposite directions.
        skillPointBackground_->stopAllActions();
        WeakPtr<HXExperienceBar> weak(this);
        skillPointBackground_->runAction(
            QKSequence::actions({QKMoveTo::actionWithDurationPosition(
                                     0.04f, Point(QKDirector::sharedDirector()->winSize().width / 2 + 130 * s, -61 * s))
                                     .get(),
                                 QKCallBlock::actionWithBlock([weak] {
                                     if (Ptr<HXExperienceBar> self = weak.lock()) {
                                         self->skillPointBackground_->setVisible(false);
                                         // The tap comes back here, after the move. Without a
                                         // counter there is no move to wait for, and the else
                                         // branch turns it on at once.
                                         self->setIsTouchEnabled(true);
                                     }
                                 }).get()})
                .get());
    } else {
        setIsTouchEnabled(true);
    }
    // Refund stars still in flight are dropped and the label jumps to the final number.
    stopResetAnimation();
}

void HXExperienceBar::showExperienceBarWithPosition(Point position) {
    // Moves the inner node and leaves the bar itself in place. levelUpStar() depends on this,
    // because it uses world points as positions of the bar's children.
    experienceBarNode_->setPosition(position);
    if (parent()) parent()->reorderChildZ(this, kDockedZ);
}

void HXExperienceBar::hideExperienceBar() {
    // Undoes showExperienceBarWithPosition(), both the offset and the z order.
    experienceBarNode_->setPosition(Point(0, 0));
    if (parent()) parent()->reorderChildZ(this, kRestZ);
}

// ---- experience arriving ----

void HXExperienceBar::startIncreaseExperienceAnimationWithDictionaryWithAutoRemove(Dictionary* d, bool autoRemove) {
    // No action will run that could take the entry off later, so it is done here if the caller
    // asked for it.
    if (!experienceProgressBar_) {
        if (autoRemove) removeFromQueue(d);
        return;
    }
    ++timedFills_;
    // Clamped before the cast, since converting a negative float to unsigned is undefined.
    const unsigned level = static_cast<unsigned>(std::max(0.0f, number(d, "Level")));
    const float from = number(d, "Experience");
    const float by = number(d, "IncreasedExperience");
    const float requirement = number(d, "ExperienceForNextLevel");
    const float time = number(d, "BarAnimationDuration", kDefaultBarTime);
    const bool hold = d && d->boolValueForKeyDefaultValue("Delay", false);
    // Holds the dictionary for the whole animation; the raw pointer alone would not keep it alive
    // until the last block.
    Ptr<Dictionary> entry(d);
    WeakPtr<HXExperienceBar> weak(this);
    // The fraction u runs from 0 to 1 over the duration. With "Experience" 100 and
    // "IncreasedExperience" 50 the bar shows 125 at half time. Level and requirement come from the
    // entry too, so the fill stays right for that entry even if the manager has moved on.
    experienceProgressBar_->runAction(QKSequence::actions(
        {QKBlockAction::actionWithDurationUpdateActionStartAction(
             time,
             [weak, level, from, by, requirement](Object*, float u) {
                 if (Ptr<HXExperienceBar> self = weak.lock())
                     self->setFill(HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(
                         level, from + u * by, requirement));
             },
             nullptr)
             .get(),
         QKDelayTime::actionWithDuration(hold ? 1.0f : 0.0f).get(),
         QKCallBlock::actionWithBlock([weak, entry, autoRemove] {
             // levelUpPop() passes false for autoRemove, because its entry has to stay queued
             // until levelUpCount() is done.
             if (Ptr<HXExperienceBar> self = weak.lock(); self && autoRemove) self->removeFromQueue(entry.get());
         }).get()}).get());
}

void HXExperienceBar::removeFromQueue(Dictionary* entry) {
    HXAnimationManager::sharedManager()->removeAnimation(entry);
}

// Sends one spark from S to E in D seconds, with R as the rate of the ease-in. S and E serve as
// positions in the menu layer and E later as a world point, so the two spaces must coincide.
void HXExperienceBar::createExperienceParticleWithStartPositionWithEndPositionWithDurationWithRate(Point S, Point E,
                                                                                                   float D, float R) {
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    Ptr<QKSprite> head = QKSprite::spriteWithSpriteFrameName("GUI_XP-gain_TAILHEAD_0.png");
    // Leaves before the counter goes up, so a spark that could not be made is not reported as
    // launched.
    if (!menu || !head) return;
    ++sparksLaunched_;
    const float s = qkContentScaleFactor();
    menu->addChildZ(head.get(), 205);
    if (Ptr<QKSprite> flicker = QKSprite::spriteWithSpriteFrameName("GUI_XP-gain_TAILHEAD_1-add.png")) {
        flicker->setBlendType(QKBlendAdditive);
        flicker->setPosition(head->anchorPointInPixels());
        head->addChild(flicker.get());
        flickerForever(flicker.get());
    }
    Ptr<QKParticleSystem> tail = HXParticleSystemsCache::systemWithFileZOrder("GUI_xp-bar_XPgain_TAIL.plist", 203);
    if (tail) {
        // The tail is detached and restarted as in burst(), but it gets its automatic removal only
        // when the spark has landed, since it must last for the whole flight.
        tail->removeFromParentAndCleanup(false);
        tail->setPosition(S);
        menu->addChildZ(tail.get(), 203);
        tail->resetSystem();
    }
    qkBezierConfig path;
    path.endPosition = E;
    auto r = [] { return Random::unit(); };
    // With the level screen closed the path swings up and to the right. With it open, the lowest
    // bit of a random number chooses between two paths whose first control point lies below the
    // start.
    if (!levelScreenOpen()) {
        path.controlPoint_1 = Point(S.x + (50 + 130 * r()) * s, S.y + (50 + 130 * r()) * s);
        path.controlPoint_2 = Point(E.x + (S.x - E.x) * (0.5f + 0.2f * r()) + (80 + 40 * r()) * s, E.y + (80 + 80 * r()) * s);
    } else if (Random::next32() & 1) {
        path.controlPoint_1 = Point(S.x + (150 * r() - 100) * s, S.y - (130 * r() + 50) * s);
        path.controlPoint_2 = Point(E.x + (100 * r() - 50) * s, S.y + (200 * r() - 150) * s);
    } else {
        path.controlPoint_1 = Point(S.x + (50 * r() + 50) * s, S.y - (100 * r() + 50) * s);
        path.controlPoint_2 = Point(S.x + 200 * r() * s, S.y + (50 * r() + 50) * s);
    }
    head->setPosition(S);
    WeakPtr<HXExperienceBar> weak(this);
    WeakPtr<QKParticleSystem> weakTail(tail.get());
    // Shared by the start block, which sets it, and the update block, which clears it, so the
    // change of z order happens once per flight.
    auto raised = std::make_shared<bool>(false);
    // Measured from the upper edge of the window: the spark counts as high while it is within 130
    // points of it.
    const float top = QKDirector::sharedDirector()->winSize().height - 130 * s;
    // Two actions run side by side. The first drags the tail after the head for D + 0.1 s, the
    // flight plus the fade; the second does the flight, the landing and the removal.
    head->runAction(
        QKSpawn::actions(
            {QKBlockAction::actionWithDurationUpdateActionStartAction(
                 D + 0.1f,
                 [raised, top, weakTail](Object* t, float) {
                     auto* h = static_cast<QKSprite*>(t);
                     Ptr<QKParticleSystem> tl = weakTail.lock();
                     // The tail is a child of the menu layer just like the head, so the head's
                     // position can be used without conversion.
                     if (tl) tl->setPosition(h->position());
                     // Once the spark is below the line, head and tail drop from 205 and 203 to
                     // 105 and 103, behind children of the layer that lie between. One that starts
                     // below it drops on its first update.
                     if (*raised && h->position().y < top) {
                         *raised = false;
                         if (h->parent()) h->parent()->reorderChildZ(h, 105);
                         if (tl && tl->parent()) tl->parent()->reorderChildZ(tl.get(), 103);
                     }
                 },
                 [raised](Object*, float&) { *raised = true; })
                 .get(),
             QKSequence::actions(
                 {QKCallBlock::actionWithBlock([] {
                      HXAudioPlayer::sharedPlayer()->playSystemSound("bulb_fly2.wav");
                  }).get(),
                  QKEaseIn::actionWithActionRate(QKBezierTo::actionWithDurationBezier(D, path).get(), R).get(),
                  QKCallBlock::actionWithBlock([weak, E] {
                      // The bar may have gone during the flight; then there is no explosion, but
                      // the sound and the removal of the spark still follow.
                      if (Ptr<HXExperienceBar> self = weak.lock()) {
                          ++self->sparksLanded_;
                          // The explosion is added to experienceBarNode_, so the world point has
                          // to be converted to its space.
                          self->startExperienceParticleAnimationAtPositionWithGlowAnimation(
                              self->experienceBarNode_->convertToNodeSpace(E), true);
                      }
                      HXAudioPlayer::sharedPlayer()->playSystemSound("bulb_fly1.wav");
                  }).get(),
                  QKFadeOut::actionWithDuration(0.1f).get(), QKCallBlockN::actionWithBlock([weakTail](Object* t) {
                                                                 if (Ptr<QKParticleSystem> tl = weakTail.lock()) {
                                                                     // Stopping ends the emission only. Particles already
                                                                     // in the air live out their time, and the system
                                                                     // then removes itself.
                                                                     tl->stopSystem();
                                                                     tl->setAutoRemoveOnFinish(true);
                                                                 }
                                                                 static_cast<QKNode*>(t)->removeFromParentAndCleanup(
                                                                     true);
                                                             }).get()})
                 .get()})
            .get());
}

void HXExperienceBar::startExperienceParticleAnimationAtPositionWithGlowAnimation(Point at, bool glow) {
    burst("GUI_xp-bar_XPgain_EXPLODE.plist", experienceBarNode_.get(), at, 8);
    if (glow) startExperienceBarGlowAnimation();
}

void HXExperienceBar::startExperienceBarGlowAnimation() {
    if (!experienceBarBackground_) return;
    Ptr<QKSprite> glow = QKSprite::spriteWithSpriteFrameName("GUI_XP-gain_XP-bar_glow.png");
    if (!glow) return;
    glow->setBlendType(QKBlendAdditive);
    // Starts invisible, flares up and fades within 0.2 s, then removes itself.
    glow->setOpacity(0);
    glow->setPosition(experienceBarBackground_->anchorPointInPixels());
    experienceBarBackground_->addChildZ(glow.get(), 20);
    runThenRemove(glow.get(), QKSequence::actions({QKFadeIn::actionWithDuration(0.1f).get(), QKFadeOut::actionWithDuration(0.1f).get()}).get());
}

void HXExperienceBar::startExperienceParticleAnimation() {
    // Takes the end of the fill as drawn now, not the one the manager's numbers would give.
    const Point world = getExperiencePositionForPercent(experienceBarPercent());
    const Point at = experienceBarNode_->convertToNodeSpace(world);
    if (experienceBarBachNode_)
        if (Ptr<QKSprite> flash = QKSprite::spriteWithSpriteFrameName("GUI_XP-BAR_FX_glow-ADD.png")) {
            flash->setScale(1.5f);
            flash->setOpacity(0);
            // The batch node sits at the origin of experienceBarNode_, so the same point is valid
            // for the flash and for the burst below.
            flash->setPosition(at);
            experienceBarBachNode_->addChildZ(flash.get(), 7);
            runThenRemove(flash.get(), QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 128).get(),
                                                            QKFadeTo::actionWithDurationOpacity(0.1f, 0).get()}).get());
        }
    startExperienceParticleAnimationAtPositionWithGlowAnimation(at, false);
}

// Spreads n sparks over one increase so that they land as the fill reaches them, provided a fill
// of the same duration starts together with them. For n = 3, "Experience" 100, an increase of 30
// and 1.2 s they aim at 110, 120 and 130 and fly 0.4, 0.8 and 1.2 s with ease rates 1, 1.4 and
// 1.8. The result is the number asked for, or 0 without a dictionary.
unsigned HXExperienceBar::sendSparksForIncrease(Point start, unsigned n, float barTime, Dictionary* increase) {
    if (!increase) return 0;
    const unsigned level = static_cast<unsigned>(std::max(0.0f, number(increase, "Level")));
    const float by = number(increase, "IncreasedExperience"), from = number(increase, "Experience");
    const float requirement = number(increase, "ExperienceForNextLevel");
    for (unsigned k = 1; k <= n; ++k) {
        // The multiplication by k comes first and is done in float, so dividing by n does not
        // truncate.
        const float f = HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(
            level, from + by * k / n, requirement);
        // The fraction is capped at 1 because getExperiencePositionForPercent() does not clamp,
        // and a spark would fly past the end of the bar.
        createExperienceParticleWithStartPositionWithEndPositionWithDurationWithRate(
            start, getExperiencePositionForPercent(std::min(f, 1.0f)), barTime * k / n, 1 + 0.4f * (k - 1));
    }
    return n;
}

// ---- the level-up ----

Point HXExperienceBar::frameWorldPoint(Point inFrame) { return experienceBarBackground_->convertToWorldSpace(inFrame); }

void HXExperienceBar::startNewLevelAnimationWithDictionary(Dictionary* d) {
    // The entry is handed from step to step through the blocks, which keeps it alive until
    // levelUpCount() takes it off the queue.
    Ptr<Dictionary> entry(d);
    if (!experienceProgressBar_) {
        removeFromQueue(d);
        return;
    }
    ++levelUps_;
    // Still below the screen at this point unless the level screen has raised it; levelUpStar()
    // brings it up otherwise.
    if (skillPointBackground_) skillPointBackground_->setVisible(true);
    levelUpFinishOldLevel(entry);
}

void HXExperienceBar::levelUpFinishOldLevel(Ptr<Dictionary> entry) {
    levelUpPhase_ = 1;
    const float p = experienceBarPercent();
    WeakPtr<HXExperienceBar> weak(this);
    // A bar that is practically full skips the 1.2 s of filling, which would show no movement.
    if (p >= 0.99f) {
        levelUpCharge(entry);
        return;
    }
    experienceProgressBar_->runAction(QKSequence::actions(
        {QKBlockAction::actionWithDurationUpdateActionStartAction(
             1.2f,
             [weak, p](Object*, float u) {
                 // Runs from the present fraction to 1: starting at 0.4 it shows 0.7 at half time.
                 if (Ptr<HXExperienceBar> self = weak.lock()) self->setFill(p + u * (1 - p));
             },
             [weak, p](Object*, float&) {
                 if (Ptr<HXExperienceBar> self = weak.lock()) self->setFill(p);
             })
             .get(),
         QKCallBlock::actionWithBlock([weak, entry] {
             if (Ptr<HXExperienceBar> self = weak.lock()) self->levelUpCharge(entry);
         }).get()}).get());
}

void HXExperienceBar::levelUpCharge(Ptr<Dictionary> entry) {
    levelUpPhase_ = 2;
    playLoopedSound("gravitation_sound.wav");
    startExperienceBarAnimation();
    // The stored place, not the sprite's current one, so that repeated level-ups cannot shift the
    // frame.
    const Point rest = frameRest_;
    WeakPtr<HXExperienceBar> weak(this);
    // A shake of 0.96 s and a return of 0.04 s make 1 s, the same as the fade-in of the glow
    // started above.
    experienceBarBackground_->runAction(QKSequence::actions(
        {QKBlockAction::actionWithDurationUpdateActionStartAction(
             0.96f,
             [rest](Object* t, float) {
                 // Each step is offset from the resting place by up to 2 either way and not from
                 // the last position, so the frame does not wander off.
                 static_cast<QKNode*>(t)->setPosition(Point(rest.x + Random::between(-2, 2), rest.y + Random::between(-2, 2)));
             },
             nullptr)
             .get(),
         QKMoveTo::actionWithDurationPosition(0.04f, rest).get(),
         QKCallBlock::actionWithBlock([weak, entry] {
             Ptr<HXExperienceBar> self = weak.lock();
             if (!self) return;
             self->stopLoopedSound("gravitation_sound.wav");
             // Leaves the bar as setFill(0) would: the old level's full bar has to be gone before
             // levelUpPop() starts the fill of the new one.
             self->experienceProgressBarMask_->setVisible(false);
             self->experienceProgressBarMask_->setTextureRect(Rect(0, 0, 0, self->fillHeight_));
             self->experienceProgressBar_->setTextureRect(Rect(0, 0, 0, self->fillHeight_));
             self->levelUpPop(entry);
         }).get()}).get());
}

void HXExperienceBar::dim(bool on) {
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    auto* screen = menu ? dynamic_cast<HXExperienceMenu*>(menu->experienceMenu()) : nullptr;
    // 153 / 255 is 0.6, the same brightness the game scene gets below, so screen and background
    // darken alike.
    const uint8_t c = on ? 153 : 255;
    if (screen && screen->isActive())
        screen->runAction(QKTintAmbientTo::actionWithDurationColor3B(0.3f, qkColor3B{c, c, c}).get());
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(on ? 0.6f : 1.0f, 0.3f);
}

void HXExperienceBar::levelUpPop(Ptr<Dictionary> entry) {
    levelUpPhase_ = 3;
    const float s = qkContentScaleFactor();
    WeakPtr<HXExperienceBar> weak(this);
    // Without a level label the frame carries the sequence, because the chain has to go on for the
    // entry to leave the queue.
    QKNode* label = levelLabel_ ? static_cast<QKNode*>(levelLabel_.get()) : experienceBarBackground_.get();
    label->runAction(QKSequence::actions(
        {QKCallBlock::actionWithBlock([weak] {
             if (Ptr<HXExperienceBar> self = weak.lock()) self->dim(true);
         }).get(),
         QKScaleTo::actionWithDurationScale(0.02f, 0).get(),
         QKCallBlock::actionWithBlock([weak, entry, s] {
             Ptr<HXExperienceBar> self = weak.lock();
             if (!self) return;
             HXAudioPlayer::sharedPlayer()->playSystemSound("level_up1.wav");
             self->startLevelCirclesAnimationWithPositionColor(self->frameWorldPoint(Point(16 * s, 17.5f * s)), qkColor3B{41, 239, 255});
             self->startExperienceBarGlowAnimation();
             self->startLevelExplodeAnimation();
             burst("GUI_xp-bar_LVLgain.plist", self->experienceBarBackground_.get(), Point(16 * s, 17.5f * s), 5);
             // The text changes while the label is scaled to 0, so the new number appears as it
             // grows back.
             if (self->levelLabel_)
                 self->levelLabel_->setString(count(static_cast<unsigned>(std::max(0.0f, number(entry.get(), "Level")))));
             // Runs alongside the rest of the chain. The entry must not be removed here: if the
             // manager then became idle, update() would overwrite the fill in the middle of the
             // level-up.
             self->startIncreaseExperienceAnimationWithDictionaryWithAutoRemove(entry.get(), false);
             HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
             // An open level screen animates its own experience label from the same entry; it too
             // leaves the entry queued.
             if (auto* screen = menu ? dynamic_cast<HXExperienceMenu*>(menu->experienceMenu()) : nullptr; screen && screen->isActive())
                 screen->starExperienceLabelAnimationWithDictionaryWithAutoRemove(entry.get(), false);
             self->startLevelExplodeWaveAnimation();
         }).get(),
         QKScaleTo::actionWithDurationScale(0.15f, 1.4f).get(),
         QKScaleTo::actionWithDurationScale(0.15f, 1.0f).get(),
         QKDelayTime::actionWithDuration(0.25f).get(),
         QKCallBlock::actionWithBlock([weak, entry] {
             if (Ptr<HXExperienceBar> self = weak.lock()) self->levelUpStar(entry);
         }).get()}).get());
}

void HXExperienceBar::levelUpStar(Ptr<Dictionary> entry) {
    levelUpPhase_ = 4;
    const float s = qkContentScaleFactor();
    const Size w = QKDirector::sharedDirector()->winSize();
    // The same centre is worked out again in the shine, the explosion and the wave of the star, so
    // a change here has to be made there as well.
    const Point centre(w.width / 2, 0.53f * w.height);
    Ptr<QKSprite> star = QKSprite::spriteWithSpriteFrameName("Star_big.png");
    if (!star) {
        // Without a star image the flight is skipped and the chain goes straight on to the
        // counter.
        levelUpCount(entry);
        return;
    }
    star->setScale(0);
    star->setPosition(centre);
    addChildZ(star.get(), 10);
    // Read once, so the path, its duration and the decision to raise the counter agree even if the
    // screen changes later.
    const bool open = levelScreenOpen();
    // A world point used as a position of a child of the bar, which fits only while the bar itself
    // stands at the world's origin.
    const Point target = experienceBarNode_->convertToWorldSpace(starCounterRaised());
    qkBezierConfig path;
    path.endPosition = target;
    float t;
    // With the level screen open the star dips below the centre on a short 0.4 s flight; otherwise
    // it rises, with its second control point just above the window, and takes 0.5 s.
    if (open) {
        t = 0.4f;
        path.controlPoint_1 = Point(w.width / 2 - 50 * s, 0.15f * w.height);
        path.controlPoint_2 = Point(w.width / 2 + 200 * s, 0.31f * w.height);
    } else {
        t = 0.5f;
        path.controlPoint_1 = Point(w.width / 2 - 120 * s, 0.81f * w.height);
        path.controlPoint_2 = Point(w.width / 2 + 250 * s, 1.03f * w.height);
    }
    WeakPtr<HXExperienceBar> weak(this);
    // The star stands at the centre for 0.1 + 0.15 + 0.2 + 0.2 + 0.25 + 1 = 1.9 s before it
    // leaves, so the counter's 0.5 s rise is over well before it lands.
    star->runAction(
        QKSequence::actions(
            {QKCallBlock::actionWithBlock([weak, open] {
                 Ptr<HXExperienceBar> self = weak.lock();
                 // With the level screen open the counter is already up, raised by
                 // showExperienceMenu().
                 if (self && !open && self->skillPointBackground_)
                     self->skillPointBackground_->runAction(
                         QKEaseBackOut::actionWithAction(
                             QKMoveTo::actionWithDurationPosition(0.5f, self->starCounterRaised()).get())
                             .get());
                 if (self) self->startSkillPointShineAnimation();
                 HXAudioPlayer::sharedPlayer()->playSystemSound("star_expl.wav");
             }).get(),
             QKScaleTo::actionWithDurationScale(0.1f, 1.03f).get(),
             QKCallBlock::actionWithBlock([weak, centre] {
                 Ptr<HXExperienceBar> self = weak.lock();
                 if (!self) return;
                 // Comes after the first growth, so the explosion and the rings start when the
                 // star has reached its size.
                 self->startSkillPointExplodeAnimation();
                 self->startLevelCirclesAnimationWithPositionColor(centre, qkColor3B{255, 213, 129});
                 self->startSkillPointExplodeWaveAnimation();
             }).get(),
             QKScaleTo::actionWithDurationScale(0.15f, 0.97f).get(),
             QKScaleTo::actionWithDurationScale(0.2f, 1.02f).get(),
             QKScaleTo::actionWithDurationScale(0.2f, 0.99f).get(),
             QKScaleTo::actionWithDurationScale(0.25f, 1.0f).get(), QKCallBlock::actionWithBlock([] {
                                                                        HXAudioPlayer::sharedPlayer()->playSystemSound(
                                                                            kLevelUpSounds[Random::range(0, 6)]);
                                                                    }).get(),
             QKScaleTo::actionWithDurationScale(1.0f, 1.1f).get(), QKCallBlock::actionWithBlock([weak] {
                                                                       if (Ptr<HXExperienceBar> self = weak.lock())
                                                                           self->stopSkillPointShineAnimation();
                                                                   }).get(),
             QKSpawn::actions({QKBezierTo::actionWithDurationBezier(t, path).get(),
                               QKScaleTo::actionWithDurationScale(t, 0.3f).get()})
                 .get(),
             QKCallBlock::actionWithBlock([weak, entry] {
                 // Called while the star is at the counter; its removal comes next. The count runs
                 // on another node's actions and does not depend on the star.
                 if (Ptr<HXExperienceBar> self = weak.lock()) self->levelUpCount(entry);
             }).get(),
             QKCallBlockN::actionWithBlock([](Object* o) {
                 static_cast<QKNode*>(o)->removeFromParentAndCleanup(true);
             }).get()})
            .get());
}

void HXExperienceBar::levelUpCount(Ptr<Dictionary> entry) {
    levelUpPhase_ = 5;
    WeakPtr<HXExperienceBar> weak(this);
    // Falls back to the bar itself, so that the closing block runs even when there is no label.
    QKNode* label = skillPointLabel_ ? static_cast<QKNode*>(skillPointLabel_.get()) : this;
    // Taken from the entry and not from the manager, whose total may already include later levels.
    const unsigned points = static_cast<unsigned>(std::max(0.0f, number(entry.get(), "SkillPoints")));
    // Ends the level-up in one of three ways, depending on whether the level screen is open now
    // and whether there is a counter. In all three the phase is set back to 0 before the entry is
    // removed, so an animation started by that removal would not have its own phase wiped.
    auto finish = [weak, entry] {
        Ptr<HXExperienceBar> self = weak.lock();
        if (!self) return;
        const Size w = QKDirector::sharedDirector()->winSize();
        const float s = qkContentScaleFactor();
        if (self->levelScreenOpen()) {
            self->dim(false);
            // Waits 0.5 s, longer than the 0.3 s that dim() needs to bring the light back.
            self->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.5f).get(), QKCallBlock::actionWithBlock([weak, entry] {
                                                     if (Ptr<HXExperienceBar> me = weak.lock()) {
                                                         me->levelUpPhase_ = 0;
                                                         me->removeFromQueue(entry.get());
                                                     }
                                                 }).get()}).get());
        } else if (self->skillPointBackground_) {
            // The counter stays readable for 1 s, then sinks within 0.5 s while the light returns,
            // and is hidden once it is below the screen.
            self->skillPointBackground_->runAction(QKSequence::actions(
                {QKDelayTime::actionWithDuration(1.0f).get(),
                 QKSpawn::actions({QKEaseBackIn::actionWithAction(
                                       QKMoveTo::actionWithDurationPosition(0.5f, Point(w.width / 2 + 145 * s, -61 * s)).get()).get(),
                                   QKCallBlock::actionWithBlock([weak] {
                                       if (Ptr<HXExperienceBar> me = weak.lock()) me->dim(false);
                                   }).get()}).get(),
                 QKCallBlock::actionWithBlock([weak, entry] {
                     Ptr<HXExperienceBar> me = weak.lock();
                     if (!me) return;
                     me->skillPointBackground_->setVisible(false);
                     me->levelUpPhase_ = 0;
                     me->removeFromQueue(entry.get());
                 }).get()}).get());
        } else {
            self->levelUpPhase_ = 0;
            self->removeFromQueue(entry.get());
        }
    };
    label->runAction(QKSequence::actions(
        {QKScaleTo::actionWithDurationScale(0.02f, 0).get(),
         QKCallBlock::actionWithBlock([weak, points] {
             Ptr<HXExperienceBar> self = weak.lock();
             if (!self) return;
             self->startSkillPointCounterAnimation();
             self->startSkillPointLabelExplodeAnimation();
             HXAudioPlayer::sharedPlayer()->playSystemSound("xp_star.wav");
             // Changed while the label is scaled to 0, the same trick as with the level number.
             if (self->skillPointLabel_) self->skillPointLabel_->setString(count(points));
         }).get(),
         QKScaleTo::actionWithDurationScale(0.15f, 1.4f).get(),
         QKScaleTo::actionWithDurationScale(0.15f, 1.0f).get(),
         QKCallBlock::actionWithBlock(finish).get()}).get());
}

// ---- effects ----

void HXExperienceBar::startExperienceBarAnimation() {
    Ptr<QKSprite> glow = QKSprite::spriteWithSpriteFrameName("GUI_XP-gain_XP-bar_glow.png");
    Ptr<HXMaskedSprite> lit = HXMaskedSprite::spriteWithSpriteFrameName("GUI_XP-gain_XP-bar_glow.png");
    // Both sprites are needed: the first is only the mask of the second, so neither is of use
    // alone.
    if (!glow || !lit) return;
    const Point at = experienceBarBackground_->anchorPointInPixels();
    glow->setPosition(at);
    glow->setVisible(false);
    experienceBarBackground_->addChild(glow.get());
    lit->setMask(glow.get());
    lit->setBlendType(QKBlendAdditive);
    lit->setOpacity(0);
    lit->setPosition(at);
    experienceBarBackground_->addChildZ(lit.get(), 20);
    // The block keeps the mask sprite alive until the fade is over and then removes both sprites
    // from the frame.
    Ptr<QKSprite> keep = glow;
    lit->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(1.0f).get(), QKCallBlockN::actionWithBlock([keep](Object* t) {
                                            keep->removeFromParentAndCleanup(true);
                                            static_cast<QKNode*>(t)->removeFromParentAndCleanup(true);
                                        }).get()}).get());
}

void HXExperienceBar::startLevelCirclesAnimationWithPositionColor(Point at, qkColor3B color) {
    if (!effectsBacthNode_) return;
    auto r = [] { return Random::unit(); };
    // The angle of the first flat ring; the following ones turn on by 108 to 132 degrees, so the
    // three spread round the circle unevenly.
    float e = 180 * r();
    for (int i = 0; i < 4; ++i) {
        Ptr<QKSprite> ring = QKSprite::spriteWithTexture(effectsBacthNode_->texture());
        if (!ring) return;
        ring->setColor(color);
        ring->setOpacity(255);
        // The given point is in world space, so callers may pass the level number's place as well
        // as the screen's centre.
        ring->setPosition(effectsBacthNode_->convertToNodeSpace(at));
        float sx, sy, delay, g, f;
        // Ring 0 is round and starts at once. The other three are flat ellipses, no taller than
        // 0.4 of their width, with small delays that grow with i.
        if (i == 0) {
            sx = sy = 0.1f;
            delay = 0;
            g = 0.15f + 0.15f * r();
            f = 18 + 4 * r();
        } else {
            sx = 0.3f;
            sy = 0.3f * (0.1f + 0.3f * r());
            ring->setRotation(e);
            e += 120 * (0.9f + 0.2f * r());
            delay = i * (0.01f + 0.01f * r());
            g = 0.2f + 0.1f * r();
            f = i * (0.6f + 0.6f * r()) + 4.5f + 1.1f * r();
        }
        ring->setScaleX(sx);
        ring->setScaleY(sy);
        effectsBacthNode_->addChild(ring.get());
        // Scales end at f * 2.4 times the starting ones: with f = 20 the round ring goes from 0.1
        // to 4.8. The fade takes 1.8 times as long as the growth, so a ring goes on fading after
        // it has reached its full size.
        runThenRemove(ring.get(), QKSequence::actions({QKDelayTime::actionWithDuration(delay).get(),
                                                       QKSpawn::actions({QKScaleTo::actionWithDurationScaleXScaleY(g, f * 2.4f * sx, f * 2.4f * sy).get(),
                                                                         QKFadeOut::actionWithDuration(1.8f * g).get()}).get()}).get());
    }
}

void HXExperienceBar::startLevelExplodeAnimation() {
    const float s = qkContentScaleFactor();
    // The place of the level number inside the frame, as set in init(); the burst and rings in
    // levelUpPop() and the wave below use the same numbers.
    const Point at(16 * s, 17.5f * s);
    // The z order also selects the image: 2 takes the base frame, another value the additive one.
    auto pop = [](QKNode* parent, Point p, int z, uint8_t opacity, float to) {
        Ptr<QKSprite> flash = QKSprite::spriteWithSpriteFrameName(z == 2 ? "GUI_XP-gain_LVL-EXPLODE-base.png" : "GUI_XP-gain_LVL-EXPLODE-add.png");
        if (!flash || !parent) return;
        flash->setPosition(p);
        flash->setOpacity(opacity);
        flash->setRotation(360 * Random::unit());
        flash->setScale(0.1f);
        parent->addChildZ(flash.get(), z);
        runThenRemove(flash.get(), QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.2f, to).get(), QKFadeOut::actionWithDuration(0.2f).get()}).get());
    };
    pop(experienceBarBackground_.get(), at, 2, 178, 2.5f);
    // The batch node is not a child of the frame, so the point goes through world space into its
    // own.
    if (experienceBarBachNode_) pop(experienceBarBachNode_.get(), experienceBarBachNode_->convertToNodeSpace(frameWorldPoint(at)), 3, 76, 5.0f);
}

namespace {
void waveAndShake(Point at, float width, float shake) {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    // Without a game scene there is neither wave nor shake.
    if (!scene) return;
    const float s = qkContentScaleFactor();
    scene->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
                         at, 0.5f, 1, 300, width * s, 50 * s, qkGridSize{20, 20}, 0.5f)
                         .get());
    // The wave distorts the scene for 0.5 s, while the shake moves only the game layer, and only
    // sideways.
    if (HXGameLayer* layer = scene->gameLayer()) layer->addShakeWithAmplitudeAndDampTime(Point(shake * s, 0), 1.0f);
}
}  // namespace

void HXExperienceBar::startLevelExplodeWaveAnimation() {
    const float s = qkContentScaleFactor();
    waveAndShake(frameWorldPoint(Point(16 * s, 17.5f * s)), 200, 2);
}

void HXExperienceBar::startSkillPointShineAnimation() {
    const Size w = QKDirector::sharedDirector()->winSize();
    const Point centre(w.width / 2, 0.53f * w.height);
    auto shine = [&](float sc, int z, float speed) {
        Ptr<QKSprite> sp = QKSprite::spriteWithFile("Shine_white.png");
        // Without the image the member stays null, which stopSkillPointShineAnimation() accepts.
        if (!sp) return sp;
        sp->setColor(qkColor3B{200, 130, 70});
        sp->setBlendType(QKBlendAdditive);
        sp->setOpacity(0);
        sp->setPosition(centre);
        sp->setScale(sc);
        addChildZ(sp.get(), z);
        // Turns for ever and so never removes itself; stopSkillPointShineAnimation() has to do
        // that.
        sp->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(1.0f, speed).get()).get());
        sp->runAction(QKFadeIn::actionWithDuration(0.5f).get());
        return sp;
    };
    // Clears an earlier pair first. Overwriting the two pointers would leave its sprites turning
    // on the bar with nothing left to reach them.
    stopSkillPointShineAnimation();
    // The two turn in opposite directions at 15 degrees a second.
    skillPointSmallShine_ = shine(0.4f, 7, 15);
    skillPointBigShine_ = shine(0.5f, 8, -15);
}

void HXExperienceBar::stopSkillPointShineAnimation() {
    // Walks over the addresses of the members, so they can be set to null; a second call then
    // finds nothing to do.
    for (Ptr<QKSprite>* sp : {&skillPointSmallShine_, &skillPointBigShine_}) {
        if (*sp) {
            (*sp)->stopAllActions();
            (*sp)->removeFromParentAndCleanup(true);
        }
        *sp = nullptr;
    }
}

void HXExperienceBar::startSkillPointExplodeAnimation() {
    const Size w = QKDirector::sharedDirector()->winSize();
    const Point centre(w.width / 2, 0.53f * w.height);
    burst("GUI_SKILL_EXPLODE_0.plist", this, centre, 6);
    burst("GUI_SKILL_EXPLODE_1.plist", this, centre, 6);
    burst("GUI_SKILL_EXPLODE_2.plist", this, Point(w.width / 2, w.height / 2), 6);
    if (Ptr<QKSprite> flash = QKSprite::spriteWithSpriteFrameName("GUI_XP-gain_LVL-EXPLODE-add.png")) {
        flash->setBlendType(QKBlendAdditive);
        flash->setPosition(centre);
        flash->setOpacity(76);
        flash->setRotation(360 * Random::unit());
        flash->setScale(0.1f);
        addChildZ(flash.get(), 15);
        runThenRemove(flash.get(), QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.2f, 5.0f).get(), QKFadeOut::actionWithDuration(0.2f).get()}).get());
    }
}

void HXExperienceBar::startSkillPointExplodeWaveAnimation() {
    const Size w = QKDirector::sharedDirector()->winSize();
    waveAndShake(Point(w.width / 2, 0.53f * w.height), 300, 6);
}

void HXExperienceBar::startSkillPointLabelExplodeAnimation() {
    if (!skillPointBackground_) return;
    // The counter and the bursts share experienceBarNode_ as parent, so its position needs no
    // conversion and is right even while the counter is moving.
    burst("GUI_SKILLgain_EXPLODE1.plist", experienceBarNode_.get(), skillPointBackground_->position(), 8);
    burst("GUI_SKILLgain_EXPLODE.plist", experienceBarNode_.get(), skillPointBackground_->position(), 8);
}

void HXExperienceBar::startSkillPointCounterAnimation() {
    if (!experienceBarBachNode_ || !skillPointBackground_) return;
    Ptr<QKSprite> flash = QKSprite::spriteWithSpriteFrameName("GUI_STARcounter_add.png");
    if (!flash) return;
    flash->setOpacity(0);
    // The batch node stands at the origin of the counter's parent, so the counter's position can
    // be taken over.
    flash->setPosition(skillPointBackground_->position());
    experienceBarBachNode_->addChild(flash.get());
    runThenRemove(flash.get(), QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 63).get(), QKFadeOut::actionWithDuration(0.1f).get()}).get());
}

// ---- the refund of stars ----

void HXExperienceBar::startAnimationResetStars(unsigned n) {
    // Besides having nothing to show, a zero would lead to a division by zero below when no
    // earlier stars are waiting.
    if (n == 0) return;
    // At most 10 stars fly, but the number still rises by n: a refund of 25 shows 10 stars and 25
    // steps.
    const unsigned m = std::min(n, 10u);
    float x = 0;
    WeakPtr<HXExperienceBar> weak(this);
    for (unsigned i = 0; i < m; ++i) {
        // The delays add up, so the stars leave one after another with random gaps.
        x += 0.2f * Random::unit();
        starsNode_->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(x).get(), QKCallBlock::actionWithBlock([weak] {
                                                       if (Ptr<HXExperienceBar> self = weak.lock()) self->animationStar();
                                                   }).get()}).get());
    }
    // One star flies for 0.5 s, so the counting ends at about the time the last one lands.
    x += 0.5f;
    // Added to what an earlier refund still has to count. The timer is then set anew for the whole
    // rest: with x = 1.5 and 25 stars it fires about every 0.06 s.
    starsToAdd_ += n;
    ++refundStars_;
    unschedule(schedule_selector(HXExperienceBar::addStar));
    scheduleInterval(schedule_selector(HXExperienceBar::addStar), x / starsToAdd_);
    // The manager is expected to hold the refunded points already. With 30 points and 25 still to
    // add the label starts at 5 and climbs to 30. The floor at 0 covers a manager with fewer
    // points than are waiting.
    if (skillPointLabel_ && manager())
        skillPointLabel_->setString(count(static_cast<unsigned>(std::max<long>(0, static_cast<long>(manager()->skillPoints()) - starsToAdd_))));
}

void HXExperienceBar::addStar(float) {
    if (starsToAdd_ > 0) --starsToAdd_;
    if (skillPointLabel_ && manager())
        skillPointLabel_->setString(count(static_cast<unsigned>(std::max<long>(0, static_cast<long>(manager()->skillPoints()) - starsToAdd_))));
    // Stops its own timer once the label shows the manager's full number.
    if (starsToAdd_ == 0) unschedule(schedule_selector(HXExperienceBar::addStar));
}

void HXExperienceBar::animationStar() {
    Ptr<QKSprite> star = QKSprite::spriteWithSpriteFrameName("NOTEPAD_Upgrade-STAR.png");
    // The counter is needed as well as the image, since it gives the star its target and the
    // spread of its start.
    if (!star || !skillPointBackground_) return;
    ++currentAnimationStarsCount_;
    ++refundStarsLaunched_;
    HXAudioPlayer::sharedPlayer()->playSystemSound("wear_cap.wav");
    const Size w = QKDirector::sharedDirector()->winSize();
    const Size counter = skillPointBackground_->contentSize();
    // One random number shifts the start both left and up, so the stars come from a slanted line
    // beyond the upper left corner of the window.
    const float r = Random::unit();
    const Point P = starsNode_->convertToNodeSpace(
        Point(-r * counter.width, w.height + star->contentSize().height / 2 + r * counter.height));
    // The counter's centre, brought through world space into starsNode_, where star, flare and
    // tail live.
    const Point T = starsNode_->convertToNodeSpace(skillPointBackground_->convertToWorldSpace(Point(counter.width / 2, counter.height / 2)));
    star->setPosition(P);
    starsNode_->addChildZ(star.get(), 20);
    Ptr<QKSprite> glow = QKSprite::spriteWithSpriteFrameName("NOTEPAD_STARupgrade_add.png");
    if (glow) {
        glow->setBlendType(QKBlendAdditive);
        glow->setOpacity(0);
        glow->setPosition(star->anchorPointInPixels());
        star->addChildZ(glow.get(), 1);
    }
    Ptr<QKSprite> flare = QKSprite::spriteWithFile("Flare.png");
    if (flare) {
        flare->setBlendType(QKBlendAdditive);
        flare->setOpacity(0);
        flare->setScale(0);
        // Waits unseen at the target until the star arrives.
        flare->setPosition(T);
        starsNode_->addChildZ(flare.get(), 3);
    }
    Ptr<QKParticleSystem> tail = HXParticleSystemsCache::systemWithFileZOrder("NOTEPAD_UpgradeStar_TAIL.plist", 6);
    if (tail) {
        tail->removeFromParentAndCleanup(false);
        tail->setPosition(P);
        starsNode_->addChildZ(tail.get(), 6);
        tail->resetSystem();
    }
    auto rr = [] { return Random::unit(); };
    const float q = 0.2f + 0.3f * rr(), a = 0.4f + 0.3f * (2 * rr() - 1), b = 0.3f + 0.3f * (2 * rr() - 1),
                c = 0.6f + 0.3f * (2 * rr() - 1);
    const float dx = T.x - P.x, dy = T.y - P.y;
    qkBezierConfig path;
    path.endPosition = T;
    // A point at the fraction q of the way to T, pushed sideways by the fraction a of the
    // distance. From (0, 100) to (100, 0) with q = 0.3 and a = 0.4 it is (-10, 30). Neither a nor
    // b is negative, so both control points bend the path to the same side.
    path.controlPoint_1 = Point(P.x + dx * q + dy * a, P.y + dy * q - dx * a);
    path.controlPoint_2 = Point(P.x + dx * c + dy * b, P.y + dy * c - dx * b);
    WeakPtr<HXExperienceBar> weak(this);
    WeakPtr<QKParticleSystem> weakTail(tail.get());
    star->runAction(QKSequence::actions(
        {QKSpawn::actions({QKBlockAction::actionWithDurationUpdateActionStartAction(
                               0.5f,
                               [weakTail](Object* t, float) {
                                   if (Ptr<QKParticleSystem> tl = weakTail.lock()) tl->setPosition(static_cast<QKNode*>(t)->position());
                               },
                               nullptr)
                               .get(),
                           QKBezierTo::actionWithDurationBezier(0.5f, path).get(), QKScaleTo::actionWithDurationScale(0.12f, 1.0f).get()})
             .get(),
         QKCallBlock::actionWithBlock([weak, weakTail, glow, flare, T] {
             if (Ptr<QKParticleSystem> tl = weakTail.lock()) {
                 tl->stopSystem();
                 tl->setAutoRemoveOnFinish(true);
             }
             HXAudioPlayer::sharedPlayer()->playSystemSound("xp_star.wav");
             if (glow) glow->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.15f, 65).get(), QKFadeTo::actionWithDurationOpacity(0.15f, 0).get()}).get());
             // The flare belongs to starsNode_ and must remove itself, while the glow is a child
             // of the star and goes with it.
             if (flare)
                 runThenRemove(flare.get(), QKSpawn::actions({QKSequence::actions({QKScaleTo::actionWithDurationScale(0.15f, 1.4f).get(), QKScaleTo::actionWithDurationScale(0.15f, 0).get()}).get(),
                                                              QKSequence::actions({QKFadeIn::actionWithDuration(0.15f).get(), QKFadeOut::actionWithDuration(0.15f).get()}).get()}).get());
             if (Ptr<HXExperienceBar> self = weak.lock()) self->createCircleSpriteForStarWithPosition(T);
         }).get(),
         QKScaleTo::actionWithDurationScale(0.15f, 1.3f).get(),
         QKScaleTo::actionWithDurationScale(0.15f, 1.0f).get(),
         QKCallBlockN::actionWithBlock([weak](Object* t) {
             static_cast<QKNode*>(t)->removeFromParentAndCleanup(true);
             // The test keeps the count from going below 0 after stopResetAnimation() has reset
             // it.
             if (Ptr<HXExperienceBar> self = weak.lock(); self && self->currentAnimationStarsCount_ > 0) --self->currentAnimationStarsCount_;
         }).get()}).get());
}

void HXExperienceBar::createCircleSpriteForStarWithPosition(Point T) {
    // The circle is placed in physics units, hence the division by HXPTMRatio. T comes from
    // starsNode_, which stands at the origin of experienceBarNode_, so it fits that parent too.
    HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadiusWithZOrderWithNodeParent(
        b2Vec2(T.x / HXPTMRatio, T.y / HXPTMRatio), qkColor4F{1.0f, 0.8f, 0.14f, 1.0f}, 0, 0.15f, 2.0f, 4,
        experienceBarNode_.get());
}

void HXExperienceBar::stopResetAnimation() {
    // The delayed launches are actions of this node and go first, or a star could still take off
    // after the others are gone.
    starsNode_->stopAllActions();
    starsNode_->removeAllChildrenWithCleanup(true);
    starsToAdd_ = 0;
    currentAnimationStarsCount_ = 0;
    // Without this the timer would go on firing with no stars left to count.
    unschedule(schedule_selector(HXExperienceBar::addStar));
    if (skillPointLabel_ && manager()) skillPointLabel_->setString(count(manager()->skillPoints()));
}

// ---- sounds ----

void HXExperienceBar::ensurePlayerPad() {
    // Made on first use, so a bar that plays no looped sound never asks for one.
    if (!loopedSoundsPad_) loopedSoundsPad_ = HXAudioPlayer::sharedPlayer()->createLoopedSoundsPlayerPad();
}
void HXExperienceBar::playLoopedSound(const std::string& name) {
    ensurePlayerPad();
    if (loopedSoundsPad_) loopedSoundsPad_->playLoopedSound(name);
}
void HXExperienceBar::stopLoopedSound(const std::string& name) {
    // Does not create a pad: without one no loop can be running.
    if (loopedSoundsPad_) loopedSoundsPad_->stopLoopedSound(name);
}
void HXExperienceBar::stopAllLoopedSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
}
void HXExperienceBar::pauseAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->pauseAllSounds();
}
void HXExperienceBar::resumeAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->resumeAllSounds();
}

nlohmann::json HXExperienceBar::dumpJson() const {
    nlohmann::json j;
    // Reports what is drawn, not what the manager holds: the fill comes from the sprite widths and
    // the texts from the labels.
    j["fill"] = experienceBarPercent();
    j["firstPartWidth"] = experienceProgressBar_ ? experienceProgressBar_->textureRect().size.width : 0;
    j["maskedPartShown"] = experienceProgressBarMask_ && experienceProgressBarMask_->visible();
    j["maskedPartWidth"] = experienceProgressBarMask_ ? experienceProgressBarMask_->textureRect().size.width : 0;
    j["levelText"] = levelLabel_ ? levelLabel_->string() : "";
    j["starCounterShown"] = skillPointBackground_ && skillPointBackground_->visible();
    j["starText"] = skillPointLabel_ ? skillPointLabel_->string() : "";
    // Left out when there is no counter, so a reader must not take the key for granted.
    if (skillPointBackground_) j["starCounterPosition"] = {skillPointBackground_->position().x, skillPointBackground_->position().y};
    j["barNodePosition"] = {experienceBarNode_->position().x, experienceBarNode_->position().y};
    j["z"] = zOrder();
    j["touchEnabled"] = isTouchEnabled();
    j["levelUpPhase"] = levelUpPhase_;
    // The totals of level-ups, fills, sparks and refunds only ever grow, so a reader can compare
    // two dumps; starsToAdd and starsInFlight go back to 0 when a refund is over.
    j["levelUps"] = levelUps_;
    j["timedFills"] = timedFills_;
    j["sparksLaunched"] = sparksLaunched_;
    j["sparksLanded"] = sparksLanded_;
    j["starsToAdd"] = starsToAdd_;
    j["starsInFlight"] = currentAnimationStarsCount_;
    j["refunds"] = refundStars_;
    j["refundStarsLaunched"] = refundStarsLaunched_;
    return j;
}
