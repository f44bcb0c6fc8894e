// The freezer: a finger held on the field charges a freezing cloud under it ("freezer.plist")
// with a looped hiss; after 4 s a beam ("freezerBeem.png", repeated along its length) shoots
// from the finger to the nearest doll's trunk, the cloud flies there, and the doll is encased
// in an ice block (HXFreezerBlock, definition "Freezer") unless it is in one already. The
// finger must touch again for the next charge. Selecting the freezer clears the super glue
// off the field. Dump section "freezer".
#pragma once

#include "core/HXGameItemController.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSpriteBatchNode.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "items/gadgets/HXFreezerBlockDelegate.h"

class NewGrumbo;

class HXFreezerController : public HXGameItemController, public HXFreezerBlockDelegate {
public:
    static constexpr float kChargeTime = 4.0f;  // more than this
    static constexpr int kCloudZ = 1050, kBeamZ = 1;
    static constexpr float kBeamTime = 0.2f, kCloudFlight = 0.1f, kBeamScaleY = 0.5f;
    static constexpr const char* kCloudFile = "freezer.plist";
    static constexpr const char* kBeamImage = "freezerBeem.png";
    static constexpr const char* kChargeSound = "Freezer_cast_new.wav";
    static constexpr const char* kBlockDefinition = "Freezer";

    static HXFreezerController* current();

    HXFreezerController();
    ~HXFreezerController() override;
    bool init() override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void update(float dt) override;

    void fireBeam();
    void removeBeam();
    bool isFrozenGrumbo(NewGrumbo* grumbo) const;
    void blockWillDestroy(HXFreezerBlock* block) override;

    // The beam's rotation (degrees) for the way d from the finger to the trunk (points).
    static float beamRotationFor(Point d);
    // The beam's length (points) for a way d: none (0) within a metre of the trunk.
    static float beamLengthFor(Point d);

    QKParticleSystem* godEmitter() const { return godEmitter_.get(); }
    bool isCharging() const { return currentTouch_.get() != nullptr; }
    float delayTime() const { return delayTime_; }
    QKSpriteBatchNode* beam() const { return beam_.get(); }
    unsigned beams() const { return beams_; }
    unsigned blocksMade() const { return blocksMade_; }
    float lastBeamRotation() const { return lastBeamRotation_; }
    float lastBeamLength() const { return lastBeamLength_; }
    HXFreezerBlock* block() const { return block_.get(); }

    std::string className() const override { return "HXFreezerController"; }

private:
    Ptr<QKParticleSystem> godEmitter_;
    WeakPtr<QKTouch> currentTouch_;
    Point touchPoint_;
    float delayTime_ = 0;
    bool scheduled_ = false;
    Ptr<QKSpriteBatchNode> beam_;
    WeakPtr<HXFreezerBlock> block_;
    unsigned beams_ = 0, blocksMade_ = 0;
    float lastBeamRotation_ = 0, lastBeamLength_ = 0;
};
