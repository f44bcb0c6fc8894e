// The naval mine's controller. Selecting the item floods the stage: the water rises from the
// bottom of the screen to half its height (0.5 × s a frame) with a filling sound and rising
// bubbles; the background is cut a little below the water line and the water picture
// (HXWaterScreenSprite) shows the rest; the character floats and swims
// (HXNavalMineGrumboController). Each tap drops a mine (HXNavalMine). Asked to go, it first
// drains the water (2 × s a frame; taps make nothing meanwhile), then lets its remove
// delegate take it. Dump section "water".
#pragma once

#include <vector>

#include "items/framework/HXObjectCreateController.h"
#include "items/weapons/HXNavalMine.h"
#include "items/weapons/HXNavalMineGrumboController.h"
#include "items/weapons/HXWaterScreenSprite.h"

class JQSource;

class HXNavalMineController : public HXObjectCreateController, public navalMineProtocol {
public:
    static constexpr int kWaterZ = 695;

    HXNavalMineController();
    ~HXNavalMineController() override;

    bool initWithDictionary(const Dictionary* dict) override;
    void update(float dt) override;
    void setWaterHeightForElements();
    void setFonScissorRect();
    // The background's scissor line for the water height (points).
    static float scissorLineForHeight(float h);

    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    bool canCreateNewObjectInPosition(const b2Vec2& point) override;
    void explosionPosition(Point p) override;
    void removeRequested() override;
    void objectDidSuicide(Notification* n) override;
    void controllerWillChangedTo(const std::string* itemID) override;
    void cleanup() override;

    float curWaterHeight() const { return curWaterHeight_; }
    float targetWaterHeight() const;
    bool shouldHideWater() const { return shouldHideWater_; }
    bool isFilling() const { return waterSound_ != nullptr; }
    QKParticleSystem* bubbles() const { return bubbles_.get(); }
    HXNavalMineGrumboController* grumboController() const { return grumboController_.get(); }
    HXWaterScreenSprite* waterSprite() const { return waterSprite_.get(); }
    // The mines it made that are still on the field.
    std::vector<Ptr<HXNavalMine>> liveMines() const;
    unsigned underwaterExplosions() const { return underwaterExplosions_; }
    // The controller of the flooded stage now (null when the stage is dry).
    static HXNavalMineController* currentController();

    std::string className() const override { return "HXNavalMineController"; }

private:
    void tearDown();

    float curWaterHeight_ = 0;
    bool shouldHideWater_ = false;
    bool tornDown_ = false;
    bool removalAsked_ = false;
    Ptr<QKParticleSystem> bubbles_;
    Ptr<HXNavalMineGrumboController> grumboController_;
    Ptr<HXWaterScreenSprite> waterSprite_;
    Ptr<JQSource> waterSound_;
    std::vector<WeakPtr<HXNavalMine>> mines_;
    unsigned underwaterExplosions_ = 0;
};
