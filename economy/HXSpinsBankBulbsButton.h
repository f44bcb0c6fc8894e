// The button of the 90-spins pack: five light bulbs along its top that flash and chase on
// a 4.3 s cycle (dark for the first 2 s: all flash at 2.0 s, left to right from 2.7 s, right
// to left from 3.5 s, all flash again at 4.3 s as the next cycle begins), and stars that
// twinkle over it.
#pragma once

#include <vector>

#include "engine/QKMenuItemSprite.h"

class HXStarsBlickAnimation;
class QKSprite;
class QKSpriteBatchNode;

class HXSpinsBankBulbsButton : public QKMenuItemSprite {
public:
    static constexpr int kBulbs = 5;
    static constexpr const char* kBulbFrame = "SpinStore_90-SPINS_light.png";
    static Ptr<HXSpinsBankBulbsButton> itemFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal, QKNode* selected,
                                                                                        Object* target, SEL_CallFuncO sel);
    ~HXSpinsBankBulbsButton() override;
    bool initFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal, QKNode* selected, Object* target,
                                                         SEL_CallFuncO sel);

    void runBulbsAnimations();
    void runSimpleBulbsOnAnimation();
    void runSimpleAnimationForBulb(QKSprite* bulb);
    void runLeftToRightAnimationForBulbs();
    void runRightToLeftAnimationForBulbs();
    void runAnimationForBulbWithNumber(int index);

    const std::vector<Ptr<QKSprite>>& lights() const { return lights_; }
    HXStarsBlickAnimation* stars() const { return starsBlickAnimation_.get(); }
    std::string className() const override { return "HXSpinsBankBulbsButton"; }

private:
    std::vector<Ptr<QKSprite>> lights_;
    Ptr<QKSpriteBatchNode> lightsBatchNode_;
    Ptr<HXStarsBlickAnimation> starsBlickAnimation_;
};
