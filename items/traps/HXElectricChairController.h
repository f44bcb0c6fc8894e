// The electric chair's controller: it makes the chair, walks the doll aside, slides a
// wall switch in from the right edge of the screen and routes the touches: a touch on
// the cap (with the doll strapped in) moves the cap; a finger on the lever pulls it
// down to run the current or up to stop it. The lever springs back when it reaches the
// bottom while the chair cannot electrocute.
#pragma once

#include <map>

#include "core/HXSparklerParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/framework/HXObjectCreateController.h"
#include "platform/StateDump.h"

class HXElectricChair;

class HXElectricChairController : public HXObjectCreateController {
public:
    static constexpr int kSwitchNodeTag = 437, kSwitchBaseTag = 438, kLeverTag = 439;

    ~HXElectricChairController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;

    void initSwitchBackgrNode();
    void showSwitchBackgrNode();
    void hideSwitchBackgrNode();
    void removeSwitchBackgrNode();
    void moveSwitchSpriteToInitialPosition();
    void stopSparklerSystem();

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;
    void removeRequested() override;

    HXElectricChair* electricChair() const;
    QKSprite* switchSprite() const { return switchSprite_.get(); }
    bool isSwitchButtonHidden() const { return isSwitchButtonHidden_; }
    std::string className() const override { return "HXElectricChairController"; }

private:
    std::map<QKTouch*, Ptr<QKTouch>> touchMap_;
    WeakPtr<HXElectricChair> electricChair_;
    Ptr<QKNode> switchBackgrNode_;
    Ptr<QKSprite> switchBase_;
    Ptr<QKSprite> switchSprite_;
    Ptr<HXSparklerParticleSystem> leftSparklerSystem_, rightSparklerSystem_;
    bool isSwitchButtonHidden_ = true;
    StateDumpEntry dump_;
};
