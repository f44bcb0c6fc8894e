// What the tyrannosaur's motions call back into: the footfalls, the end of each step, the
// screams' effects, the state changes at the ends of the sequences and the tearing off of
// the doll's parts. The object that adopts it must be a counted Object: the call actions of
// the motions hold it until they have run.
#pragma once

#include <string>

class QKNode;

class HXTrexAnimationDelegate {
public:
    virtual ~HXTrexAnimationDelegate() = default;
    virtual void showSpitOnSnap() = 0;
    virtual void showSplutterOnFirstScream() = 0;
    virtual void showSplutterOnSecondScream() = 0;
    virtual void showSplutterOnAttack() = 0;
    virtual void showSplutterAfterAttack() = 0;
    virtual void hideSplutter() = 0;
    virtual void showDustUnderLeg(QKNode* node) = 0;
    virtual void shakeScreen() = 0;
    virtual void playStepSound() = 0;
    virtual void checkTRexLocation() = 0;
    virtual void setGrumboIsFear() = 0;
    virtual void setStateWithString(const std::string& state) = 0;
    virtual void tearOffGrumboHeadWithSpeed(float s) = 0;
    virtual void tearOffGrumboBodyWithSpeed(float s) = 0;
    virtual void playGrowlSound() = 0;
};
