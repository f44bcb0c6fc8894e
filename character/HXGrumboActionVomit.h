// Vomiting: six times, 6 s apart, a stream of vomit from the mouth with the head bent
// down, the arms and the head shaking while the doll staggers about; the seventh call
// ends it (about 36 s). While it runs the doll does not speak.
#pragma once

#include "character/HXGrumboAction.h"
#include "engine/QKParticleSystem.h"
#include "character/HXGrumboActionCompletionDelegate.h"
#include "character/HXGrumboActionMove.h"


class HXGrumboActionVomit : public HXGrumboAction, public HXGrumboActionCompletionDelegate {
public:
    static constexpr int kVomits = 6;
    static constexpr float kInterval = 6.0f;
    static constexpr int kSystemZ = 760;

    ~HXGrumboActionVomit() override;
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override;
    void startAction() override;
    void update(float dt) override;
    void suicide() override;
    const char* actionName() const override { return "Vomit"; }
    void actionFinished(HXGrumboAction* action) override;

    void grumboVomit();
    void initVomitJoint();
    void moveHeadAndArms(float dt);
    void resetVomitSystem();
    void headUp();
    void changeVomitJointDampingRatio();
    void removeSnowFromHeadWithVomitCount(int vomitCount);
    void removeMoveAction();
    void stopVomit();

    int vomitCount() const { return vomitCount_; }
    QKParticleSystem* vomitSys() const { return vomitSys_.get(); }
    HXGrumboActionMove* moveAction() const { return moveAction_.get(); }

private:
    int vomitCount_ = 0;
    Ptr<QKParticleSystem> vomitSys_;
    Ptr<HXGrumboActionMove> moveAction_;
    bool vomiting_ = false;
};
