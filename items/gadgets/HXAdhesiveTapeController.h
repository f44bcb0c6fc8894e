// The adhesive tape item: each finger pulls a strip of its own (three strips at most on the
// stage), lays it when it lifts; a looped roll sound follows how fast the strips change length.
#pragma once

#include <map>

#include "audio/JQSource.h"
#include "core/HXGameItemController.h"
#include "items/gadgets/HXAdhesiveTape.h"

class HXAdhesiveTapeController : public HXGameItemController {
public:
    static constexpr unsigned kStripsLimit = 3;
    static constexpr float kSilentSpeed = 20.0f, kFullSpeed = 2060.0f;  // points per second
    static constexpr const char* kRollSound = "tape_roll.wav";
    // The roll sound's gain and pitch at a strip speed above the silent one.
    static void rollSoundForSpeed(float v, float& gain, float& pitch);

    ~HXAdhesiveTapeController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void onEnter() override;
    void onExit() override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void update(float dt) override;
    void setIsRollSoundRunning(bool running);

    bool isRollSoundRunning() const { return isRollSoundRunning_; }
    JQSource* rollSound() const { return adhesiveRollSound_.get(); }
    size_t stripsPulled() const { return touchMap_.size(); }
    std::string className() const override { return "HXAdhesiveTapeController"; }

private:
    std::map<const QKTouch*, Ptr<HXAdhesiveTape>> touchMap_;
    std::string itemID_;
    bool isRollSoundRunning_ = false;
    bool moveWasDetected_ = false;
    Ptr<JQSource> adhesiveRollSound_;
};
