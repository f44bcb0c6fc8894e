// The grave of the Halloween pack ("Grave"): a tombstone (a break-up object of its
// definition) raised in the middle of the stage with a flash and thunder, struck by lightning
// at 1.5 s and burst into pieces at 1.7 s; from 2.5 s the doll climbs out of the grave
// (HXGrumboGraveAnimation), healed and whole, and 2 s after it is back the grave goes. Taken
// away earlier (another item, a reset), it flashes off and the doll stands at its place.
// Dump section "grave".
#pragma once

#include <vector>

#include "items/framework/HXBreakUpObject.h"
#include "items/traps/HXLightning.h"
#include "packs/halloween/HXGrumboGraveAnimation.h"

class HXGrave : public HXBreakUpObject, public HXGrumboGraveAnimationDelegate {
public:
    static constexpr float kGraveY = 9.3f, kEarthDrop = 4.94f, kHoleDrop = 3.96f;
    static constexpr int kTombstoneZ = 310, kGraveZ = 500, kHeapBehindZ = 303, kLightningZ = 1050;
    static constexpr const char* kDirtFrame = "Grave_dirt.png";
    static constexpr const char* kHoleFrame = "Grave_hole.png";
    static constexpr const char* kStonesFile = "FX_Necromancy_STONES.plist";

    HXGrave();
    ~HXGrave() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXGrave"; }
    std::string getItemID() const override { return "Grave"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override;

    void appear();
    void appearFinished();
    void showFlareWithCallback(const std::function<void()>& call);
    void showGrave();
    void hideGrave();
    void showHole();
    void showLightning();
    void stopLightning();
    void throwPieces();
    void disappear();
    void disappearFinished();
    void suicide();
    void reorderHeapBehind();
    void startAnimation();

    void animationDidStart() override { showHole(); }
    void animationDidFinish() override;

    // ---- state for the dump and tests ---------------------------------------------
    // 0 appearing, 1 struck, 2 broken, 3 climbing out, 4 back, 5 going.
    int step() const { return step_; }
    HXGrumboGraveAnimation* grumboAnimation() const { return grumboAnimation_.get(); }
    QKSprite* heap() const { return graveSprite_.get(); }
    QKSprite* hole() const { return hole_.get(); }
    const std::vector<Ptr<HXLightning>>& lightnings() const { return lightnings_; }
    unsigned bolts() const { return bolts_; }
    unsigned piecesThrown() const { return piecesThrown_; }
    static HXGrave* liveGrave();

private:
    Ptr<QKSprite> graveSprite_, hole_;
    Ptr<HXGrumboGraveAnimation> grumboAnimation_;
    std::vector<Ptr<HXLightning>> lightnings_;
    int step_ = 0;
    bool going_ = false;
    unsigned bolts_ = 0, piecesThrown_ = 0;
};
