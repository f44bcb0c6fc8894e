// The experience bar of the HUD: a glass bar at the bottom centre showing the fill of the
// current level, the level number in its badge, a glow on the end of the fill and, while
// the level screen is open or a level-up plays, the counter of unspent skill points. A
// tap on the glass opens the level screen. The progress queue plays on it the timed fill
// of an experience increase, the sparks of earned experience, the level-up and the refund
// of stars. It lives in the menu layer's slot; the layer slides it away and back.
//
// The fill is two sprites of one repeating texture: the first part covers the straight
// track (A = 169 units at content scale 1, 336 otherwise), the second is drawn through the
// rounded end's mask and covers the last 11 points; L = A + 11 s is the whole length.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/QKLayer.h"
#include "platform/Geometry.h"
#include "platform/Value.h"

class HXExperienceBarEffect;
class HXExperienceManager;
class HXMaskedSprite;
class JQLoopedSoundsPlayerPad;
class QKLabelAtlas;
class QKSprite;
class QKSpriteBatchNode;

class HXExperienceBar : public QKLayer {
public:
    static constexpr int kTouchPriority = 90;
    static constexpr int kRestZ = 90;
    static constexpr int kDockedZ = 99;

    static Ptr<HXExperienceBar> node();
    HXExperienceBar();
    ~HXExperienceBar() override;
    bool init();

    // The bar time of a mission's award class: "100" 1.2 s, "200" 1.8 s, "300" 2.4 s, else 0.
    static float getIncreaseAnimationDurationForExperienceType(const std::string& type);
    static float trackLength();
    static float fullLength();

    void update(float dt) override;
    // The fill shown now, 0 to 1, and setting it by the two-sprite rule.
    float experienceBarPercent() const;
    void setFill(float fraction);
    // The world point at that fraction along the fill's centre line (where sparks land).
    Point getExperiencePositionForPercent(float fraction);
    void updateExperienceBarSystem();
    void setSkillPointValue();

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch*, QKEvent*) override {}
    // The same rule for a point in GL coordinates.
    bool touchBeganAtPoint(Point point);

    void showExperienceMenu();
    void hideExperienceMenu();
    void showExperienceBarWithPosition(Point position);
    void hideExperienceBar();

    // ---- experience arriving ----
    void startIncreaseExperienceAnimationWithDictionaryWithAutoRemove(Dictionary* entry, bool autoRemove);
    void createExperienceParticleWithStartPositionWithEndPositionWithDurationWithRate(Point start, Point end,
                                                                                     float duration, float rate);
    void startExperienceParticleAnimationAtPositionWithGlowAnimation(Point position, bool glow);
    void startExperienceBarGlowAnimation();
    void startExperienceParticleAnimation();
    // The volley of a mission award: n sparks from start, spark k aimed at the fill that the
    // increase entry reaches after k/n of its experience, over k/n of the bar time, with an
    // ease rate 1 + 0.4 (k − 1). Answers the sparks sent (none without the entry).
    unsigned sendSparksForIncrease(Point start, unsigned n, float barTime, Dictionary* increase);

    // ---- level-up and the refund of stars ----
    void startNewLevelAnimationWithDictionary(Dictionary* entry);
    void startAnimationResetStars(unsigned n);
    void addStar(float dt);
    void animationStar();
    void createCircleSpriteForStarWithPosition(Point at);
    void stopResetAnimation();
    void startExperienceBarAnimation();
    void startLevelCirclesAnimationWithPositionColor(Point at, qkColor3B color);
    void startLevelExplodeAnimation();
    void startLevelExplodeWaveAnimation();
    void startSkillPointShineAnimation();
    void stopSkillPointShineAnimation();
    void startSkillPointExplodeAnimation();
    void startSkillPointExplodeWaveAnimation();
    void startSkillPointLabelExplodeAnimation();
    void startSkillPointCounterAnimation();

    QKNode* experienceBarNode() const { return experienceBarNode_.get(); }
    unsigned currentAnimationStarsCount() const { return currentAnimationStarsCount_; }
    void setCurrentAnimationStarsCount(unsigned n) { currentAnimationStarsCount_ = n; }
    unsigned starsToAdd() const { return starsToAdd_; }
    QKSprite* firstFill() const { return experienceProgressBar_.get(); }
    HXMaskedSprite* maskedFill() const { return experienceProgressBarMask_.get(); }
    QKSprite* glassFrame() const { return experienceBarBackground_.get(); }
    QKSprite* starCounter() const { return skillPointBackground_.get(); }
    QKLabelAtlas* levelLabel() const { return levelLabel_.get(); }
    QKLabelAtlas* starLabel() const { return skillPointLabel_.get(); }
    HXExperienceBarEffect* effect() const { return experienceBarEffect_.get(); }
    // The level-up's phase: 0 none, 1 finishing the old level, 2 charging, 3 the new number, 4 the star, 5 the count.
    int levelUpPhase() const { return levelUpPhase_; }
    unsigned long sparksLaunched() const { return sparksLaunched_; }
    unsigned long sparksLanded() const { return sparksLanded_; }
    unsigned long refundStarsLaunched() const { return refundStarsLaunched_; }

    // ---- the bar's own looped sounds ----
    void ensurePlayerPad();
    void playLoopedSound(const std::string& name);
    void stopLoopedSound(const std::string& name);
    void stopAllLoopedSounds();
    void pauseAllSounds();
    void resumeAllSounds();

    nlohmann::json dumpJson() const;
    std::string className() const override { return "HXExperienceBar"; }

private:
    HXExperienceManager* manager() const;
    bool levelScreenOpen() const;
    void levelUpFinishOldLevel(Ptr<Dictionary> entry);
    void levelUpCharge(Ptr<Dictionary> entry);
    void levelUpPop(Ptr<Dictionary> entry);
    void levelUpStar(Ptr<Dictionary> entry);
    void levelUpCount(Ptr<Dictionary> entry);
    void dim(bool on);
    void removeFromQueue(Dictionary* entry);
    Point starCounterRaised() const;
    Point frameWorldPoint(Point inFrame);

    Ptr<QKNode> experienceBarNode_;
    Ptr<QKSprite> experienceBarBackground_;
    Ptr<QKSprite> experienceBarShadow_;
    Ptr<QKSprite> experienceProgressBar_;
    Ptr<HXMaskedSprite> experienceProgressBarMask_;
    Ptr<QKSprite> mask_;
    Ptr<QKLabelAtlas> levelLabel_;
    Ptr<QKSprite> skillPointBackground_;
    Ptr<QKLabelAtlas> skillPointLabel_;
    Ptr<QKSpriteBatchNode> effectsBacthNode_;
    Ptr<HXExperienceBarEffect> experienceBarEffect_;
    Ptr<QKSpriteBatchNode> experienceBarBachNode_;
    Ptr<QKSprite> skillPointSmallShine_, skillPointBigShine_;
    unsigned starsToAdd_ = 0;
    Ptr<QKNode> starsNode_;
    unsigned currentAnimationStarsCount_ = 0;
    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;
    float fillHeight_ = 0;
    int levelUpPhase_ = 0;
    unsigned long levelUps_ = 0;
    unsigned long sparksLaunched_ = 0;
    unsigned long sparksLanded_ = 0;
    unsigned long refundStars_ = 0;
    unsigned long refundStarsLaunched_ = 0;
    unsigned long timedFills_ = 0;
    Point frameRest_;
};
