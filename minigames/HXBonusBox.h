// One box of the daily-bonus screen. The box picture of the current crack stage (with its
// day caption) is drawn into an 85 x 75-point render texture and shown as a 5 x 5-vertex
// mesh that each tap dents at random; a masked mirror image stands under it. An open box
// takes five taps: then its prize (one spin or 50 bucks), on the menu layer, grows out of
// it with a turning shine, flies to the middle and on to its counter, and is credited on
// the way. A locked box (its day not reached) hangs in four Verlet chains from a padlock;
// taps only shake it and rattle the lock.
#pragma once

#include <string>
#include <vector>

#include "engine/QKDelegateRef.h"
#include "engine/QKNode.h"
#include "minigames/HXBonusBoxAnimationDelegate.h"
#include "platform/Geometry.h"

class HXMaskedSprite;
class HXVerletNode;
class QKRenderTexture;
class QKSprite;
class QKWiredSprite;

class HXBonusBox : public QKNode {
public:
    static constexpr unsigned kTapsToOpen = 5;
    static constexpr int kSpinPrize = 1;
    static constexpr int kBucksPrize = 50;
    static constexpr int kFlareTag = 555;
    // The stages of the prize: waiting in the box, flying, credited (still flying to its
    // counter), arrived.
    enum class Prize { kNone, kWaiting, kFlying, kCredited, kArrived };

    static Ptr<HXBonusBox> boxActiveWithSpinPrizeDayNumber(bool active, bool spinPrize, unsigned dayNumber);
    ~HXBonusBox() override;
    bool initActiveWithSpinPrizeDayNumber(bool active, bool spinPrize, unsigned dayNumber);

    // One tap.
    void breakBox();

    bool active() const { return active_; }
    void setActive(bool on) { active_ = on; }
    bool opened() const { return opened_; }
    void setOpened(bool on) { opened_ = on; }
    bool prizeIsSpin() const { return prizeIsSpin_; }
    unsigned tapsToUnlock() const { return tapsToUnlock_; }
    unsigned dayNumber() const { return dayNumber_; }
    // The tappable area in the box's own space.
    Rect touchRect() const { return touchRect_; }
    QKWiredSprite* boxSprite() const { return boxSprite_.get(); }
    HXMaskedSprite* boxReflection() const { return boxReflection_.get(); }
    QKRenderTexture* boxRenderTexture() const { return boxRenderTexture_.get(); }
    QKSprite* prizeSprite() const { return prizeSprite_.get(); }
    QKSprite* lockSprite() const { return lockSprite_.get(); }
    QKNode* lockHolder() const { return lockHolder_.get(); }
    // The lock holder's resting place on the box sprite.
    Point lockRestPosition() const;
    qkColor3B boxColor() const { return boxColor_; }
    // The dent of the last tap (0 none or whole, 1 to 4), -1 before any.
    int dentVariant() const { return dentVariant_; }
    unsigned chainsCount() const { return static_cast<unsigned>(chains_.size()); }
    Prize prize() const { return prize_; }
    // Where the prize flies to (world points).
    Point prizeTarget() const;
    // The frames drawn for the current stage.
    std::string boxImageName() const;
    std::string captionFrameName() const;

    void setDelegate(HXBonusBoxAnimationDelegate* d) { delegate_.set(d); }
    HXBonusBoxAnimationDelegate* delegate() const { return delegate_.get(); }

    std::string className() const override { return "HXBonusBox"; }

private:
    void renderCurrentBox();
    void applyDeformation();
    void addChains();
    void playAppearAnimation();
    void playTapAmimation();
    void playLockedAnimation();
    void startPrizeAnimation();
    void createPrizeShine();
    void fadeOutShineForTime(float seconds);
    void fadeOutShine();
    void increaseCount();
    void playPrizeSound();
    void playArrivalSound();
    void prizeArrived();
    void removePrize();
    Point reflectionRestPosition() const;
    QKNode* prizeHost() const;

    bool active_ = false;
    bool prizeIsSpin_ = false;
    unsigned tapsToUnlock_ = 0;
    Ptr<QKSprite> prizeSprite_;
    Rect touchRect_;
    bool opened_ = false;
    unsigned dayNumber_ = 0;
    Ptr<QKRenderTexture> boxRenderTexture_;
    Ptr<QKWiredSprite> boxSprite_;
    Ptr<HXMaskedSprite> boxReflection_;
    Ptr<QKSprite> mask_;
    Ptr<QKSprite> shadow_;
    qkColor3B boxColor_{255, 255, 255};
    Ptr<QKSprite> lockSprite_;
    Ptr<QKNode> lockHolder_;
    // The chains hold the box sprite they hang in (their ends are measured in it).
    std::vector<Ptr<HXVerletNode>> chains_;
    QKDelegateRef<HXBonusBoxAnimationDelegate> delegate_;
    int dentVariant_ = -1;
    Prize prize_ = Prize::kNone;
};
