// A simple object that wears out under the character's blows: it shows a sequence of
// frames ("SpriteFrameName", a list; the last is the broken object), one step further every
// "FrameChangeHitCount" counted character hits (0: a plain simple object). Each frame may
// have its own physics shape ("UsesShapeName", YES: the shape named as the frame without
// its extension) and its own hit sounds ("GroundHitSounds", "GrumboHitSounds": a name for
// every frame, or a list with an entry, a name or a list, per frame; the last is repeated).
// A frame change plays "FrameChangeSound", emits "EmittedOnBreakObjects" and shifts the
// tails by the "TailOffsets" entry; the last frame restarts one "ObjectBreakEmitter"
// system, drops the tails and stops the hit particles. Ground and object hits do not wear it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "items/framework/HXSimpleObject.h"

// Publishes the state dump's "breakables" section (the breakable and break-up objects on
// the field) once; each of the two kinds calls it when one is made.
void HXPublishBreakablesSection();

class HXBreakableObject : public HXSimpleObject {
public:
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void hitGrumbo(NewGrumbo* grumbo) override;
    void update(float dt) override;
    void grumboWasHit() override;
    void groundWasHit() override;
    void otherObjectWasHit() override;

    virtual void setFrame(unsigned frame);
    void setSpriteFrameNamed(const std::string& frameName);
    // Replaces every fixture by the named shape, unscaled; the sprite takes its anchor. An
    // unknown shape changes nothing (logged).
    void setShapeNamed(const std::string& shapeName);
    void destroyAllFixtures();
    virtual void resetObjectBreakSystems();

    // The per-frame sound lists of a "GroundHitSounds" / "GrumboHitSounds" value for a
    // number of frames; `current` gets the sound of frame 0 (the name of a plain string).
    static std::vector<std::vector<std::string>> frameSoundLists(const Value& value, size_t frames,
                                                                 std::string& current);

    unsigned currentFrame() const { return currentFrame_; }
    unsigned frameChangeHitCount() const { return frameChangeHitCount_; }
    unsigned hitCounts() const { return hitCounts_; }
    const std::vector<std::string>& frames() const { return frames_; }
    bool usesShapeName() const { return usesShapeName_; }
    const std::vector<std::vector<std::string>>& groundHitSounds() const { return groundHitSounds_; }
    const std::vector<std::vector<std::string>>& grumboHitSounds() const { return grumboHitSounds_; }
    const std::vector<Ptr<QKParticleSystem>>& objectBreakSystems() const { return objectBreakSystems_; }
    const std::string& frameChangeSound() const { return frameChangeSound_; }

    std::string className() const override { return "HXBreakableObject"; }

protected:
    static std::string withoutExtension(const std::string& frameName);
    Ptr<HXEmissionComponent> emittedOnBreakObjectsComponent_;
    unsigned currentFrame_ = 0;
    unsigned frameChangeHitCount_ = 0;
    QKSprite* currentFrameSprite_ = nullptr;  // the object's own sprite
    std::vector<std::string> frames_;
    bool usesShapeName_ = true;
    bool autoRemoveTails_ = true;
    std::string frameChangeSound_;
    std::vector<std::vector<std::string>> groundHitSounds_, grumboHitSounds_;
    std::vector<b2Vec2> tailOffsets_;
    bool hasTailOffsets_ = false;
    std::vector<Ptr<QKParticleSystem>> objectBreakSystems_;
    unsigned hitCounts_ = 0;
    bool changeFrame_ = false;
};
