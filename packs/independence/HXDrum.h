// A drum: sounds its "DrumSoundName" and sprays music notes when a finger grabs it (telling its
// delegate of the tap), and sprays notes when it hits the doll (no tap). A definition without a
// sound name gives a silent drum that still sprays and counts.
#pragma once

#include <string>

#include "items/framework/HXSimpleObject.h"

class DrumTapProtocol {
public:
    virtual ~DrumTapProtocol() = default;
    virtual void drumDidTap() = 0;
};

class HXDrum : public HXSimpleObject {
public:
    static constexpr const char* kNotesFile = "MusicEmiter.plist";
    static constexpr float kSoundWindow = 0.05f;

    ~HXDrum() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void attachToPoint(const b2Vec2& point) override;
    void grumboWasHit() override;
    void playEffect();

    DrumTapProtocol* delegate() const { return delegate_; }
    void setDelegate(DrumTapProtocol* d) { delegate_ = d; }
    const std::string& drumSoundName() const { return drumSoundName_; }
    unsigned effectsPlayed() const { return effectsPlayed_; }

    std::string className() const override { return "HXDrum"; }

private:
    std::string drumSoundName_;
    DrumTapProtocol* delegate_ = nullptr;  // not held; the controller clears it when it goes
    unsigned effectsPlayed_ = 0;
};
