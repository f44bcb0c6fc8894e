// The skeleton the witch cauldron throws out: six burnt bones flung up through the top
// edge 0.15 s apart, parked at 31 m over six drop positions after 2 s and dropped one by
// one from 3 s, while the doll waits hidden far below the stage. Letting the holder go
// takes every bone off the field at once.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "packs/halloween/HXWitchCauldronBone.h"
#include "platform/Object.h"

class HXWitchCauldronBones : public Object {
public:
    struct BoneKind {
        const char* frame;
        bool flipX;
        float size;
    };
    static constexpr int kBones = 6;
    static const BoneKind kBoneTable[kBones];
    static constexpr float kParkHeight = 31;

    ~HXWitchCauldronBones() override;
    bool init();
    void throwBones();
    void createAndThrowBoneWithNumber(Object* number);
    void preparePositionToBoneParts();
    void dropBones();
    void dropBone(Object* bone);
    void setRandomPositions();
    // Every bone off the field and unscheduled (letting the holder go does it too).
    void removeBones();

    const std::vector<Ptr<HXWitchCauldronBone>>& bones() const { return bones_; }
    const std::vector<float>& positions() const { return positions_; }
    std::string className() const override { return "HXWitchCauldronBones"; }

private:
    void releaseBones();
    std::vector<Ptr<HXWitchCauldronBone>> bones_;
    std::vector<float> positions_;
};
