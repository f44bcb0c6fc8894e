// The paper shredder: a heavy box dragged by one finger (HXShrederController). With both of
// the doll's feet on its top it swallows him: the doll is moved far above the stage and
// hidden, a picture of him drawn into an image sinks into the machine, and every 0.6 s a row of
// paper strips cut from that picture comes out of the bottom on ropes; after the sixth row it
// stops, and 10 s later the doll drops back from above. Hard drops wear it down (health 200);
// worn out it cracks: its bottom goes, the strips fall free and debris flies.
#pragma once

#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

class HXShrederPaperSnip;
class NewGrumbo;

// One strip to cut: where in the picture, where it appears and on which rope.
struct SnipData {
    int column = 0, row = 0, type = 0;
    b2Vec2 position{0, 0};
    int slot = 0;
    b2Body* shredderBody = nullptr;
};

class HXShrederPaperSnip : public HXGameObject {
public:
    ~HXShrederPaperSnip() override;
    bool initWithSnipDataGrumboSprite(const SnipData& data, QKSprite* picture);
    void update(float dt) override;
    // The picture's rectangle (points of its texture) a strip shows; rotated for the left leg.
    static Rect rectForSnip(int type, int column, int row, bool scaleOne, bool* rotated);
    b2Joint* snipJoint() const { return snipJoint_; }
    void setSnipJoint(b2Joint* j);
    bool shredderIsBroken() const { return shredderIsBroken_; }
    void setShredderIsBroken(bool b) { shredderIsBroken_ = b; }
    QKSprite* sprite() const { return sprite_.get(); }
    std::string className() const override { return "HXShrederPaperSnip"; }

private:
    Ptr<QKSprite> sprite_;
    b2Joint* snipJoint_ = nullptr;
    bool opacityChanged_ = false;
    bool shredderIsBroken_ = false;
    bool opacityChangedWhenBroken_ = false;
    b2Body* shrederBody_ = nullptr;
};

class HXShreder : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr float kMoney = 16, kBlitz = 16, kDamage = 1.0f, kHealth = 200;
    static constexpr float kHitSpeed = 50;       // m/s at the point (3.3, 0)
    static constexpr float kCutPeriod = 0.6f, kResetWait = 10.0f;
    static constexpr const char* kItemID = "PaperShredder";

    ~HXShreder() override;
    bool initAtPosition(const b2Vec2& position);
    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact* contact) override;
    bool checkGrumboToCatch() const;
    void startLoadingGrumbo();
    void loadGrumbo();
    void grumboLoadFinish() { grumboLoaded_ = true; }
    void inviseGrumboSprite(float dt);
    void cutGrumbo(float dt);
    void setStartData();
    void changeGrumboState();
    void brokeShredder();
    void destroyAllSnips();
    void forceGrumboWakeUp();
    // The wear of a ground hit at that speed; false when it does not count.
    void groundHit(float speed, float centreSpeed);

    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return kItemID; }
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXShreder"; }

    b2MouseJoint* shredderJoint() const { return shredderJoint_; }
    void setShredderJoint(b2MouseJoint* j) { shredderJoint_ = j; }
    bool shredderWasBroked() const { return shredderWasBroked_; }
    bool grumboWasCatched() const { return grumboWasCatched_; }
    bool shrederStartWorking() const { return shrederStartWorking_; }
    unsigned currentCutPhase() const { return currentCutPhase_; }
    float shrederHealth() const { return shrederHealth_; }
    bool needToBrokeShreder() const { return needToBrokeShreder_; }
    void setNeedToBrokeShreder(bool b) { needToBrokeShreder_ = b; }
    void setLegOnFinder(bool left, bool on) { (left ? lLegOnFinder_ : rLegOnFinder_) = on; }
    size_t snips() const { return snipsArray_.size(); }
    const std::vector<Ptr<HXShrederPaperSnip>>& snipsArray() const { return snipsArray_; }
    QKSprite* mainSprite() const { return mainSprite_.get(); }
    bool hasPicture() const { return picture_ != nullptr; }

private:
    void initSnipsPositions();
    void addSnip(int column, int row, int type, int point, int slot);
    float speedAtEdge() const;
    nlohmann::json dumpJson() const;

    void unschedule(SEL_SCHEDULE sel) { NSObjectScheduling::unschedule(this, sel); }
    void scheduleInterval(SEL_SCHEDULE sel, float s) { NSObjectScheduling::scheduleInterval(this, sel, s); }

    float shrederHealth_ = kHealth;
    std::vector<Ptr<HXShrederPaperSnip>> snipsArray_;
    b2Vec2 snipsPositions_[4];
    bool lLegOnFinder_ = false, rLegOnFinder_ = false;
    bool shrederStartWorking_ = false, needToBrokeShreder_ = false, shredderWasBroked_ = false;
    bool grumboLoaded_ = false, cutInProcess_ = false, grumboWasCatched_ = false, needToResetGrumbo_ = false;
    float soundTime_ = 0, hitTime_ = 0, resetGrumboTime_ = 0;
    unsigned currentCutPhase_ = 0;
    unsigned deviseCoeff_ = 1;
    Ptr<QKSprite> mainSprite_, mainSpriteBroken_, headSpriteBig_, headSpriteLittle_;
    Ptr<QKSprite> picture_;
    b2Fixture* upperFixture_ = nullptr;
    b2Fixture* lowerFixture_ = nullptr;
    b2MouseJoint* shredderJoint_ = nullptr;
    bool isOutOfScreen_ = false;
    unsigned catches_ = 0;
    StateDumpEntry dumpEntry_;
};
