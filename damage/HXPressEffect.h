// Flattening the character under a heavy object. The pressing item takes a part's
// stand-in drawing (the fake sprite) and squashes it with its own actions while a mouse
// joint drags the real part after it; once pressed, the part takes the squashed scale
// and stays put as a static body. The restore pops the parts back one after another
// (or at once when the game resets).
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "damage/HXMouseJointNode.h"
#include "engine/HXNodeDrawer.h"
#include "platform/Object.h"

class NewGrumbo;

class HXPressEffect : public Object {
public:
    HXPressEffect() = default;
    bool initWithGrumbo(NewGrumbo* grumbo);

    // The part's fake sprite (on the game layer at z 200) that the caller may move, turn and scale.
    HXNodeDrawer* getSpriteToPressPart(b2Body* part);
    // The press of the part behind the fake sprite is complete.
    void pressedGrumboPartWithJointNode(HXNodeDrawer* fakeSprite, HXMouseJointNode* jointNode);
    // The joint node of a fake sprite still being pressed, else null.
    HXMouseJointNode* getJointNodeForFakeSprite(HXNodeDrawer* fakeSprite) const;
    unsigned getPressedPartsCount() const { return static_cast<unsigned>(pressedPartsArray_.size()); }
    const std::vector<std::string>& getPressedParts() const { return pressedPartsArray_; }
    bool isBodyPressed() const { return isBodyPressed_; }
    size_t pressesInProgress() const { return pressJointsArray_.size(); }
    void restoreGrumboWithAnimation(bool animated);
    // Drops every press in progress and restores at once.
    void resetEffect();

    static constexpr int kFakeSpriteZ = 200;

private:
    void destroyPressJoints();
    void playDetachSound();
    void freePart(b2Body* part);

    NewGrumbo* grumbo_ = nullptr;  // the owner; it outlives this
    std::vector<Ptr<HXMouseJointNode>> pressJointsArray_;
    std::vector<Ptr<HXNodeDrawer>> fakeSpritesArray_;
    std::vector<std::string> pressedPartsArray_;
    bool isBodyPressed_ = false;
};
