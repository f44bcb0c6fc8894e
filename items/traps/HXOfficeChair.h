// The office chair: a breakable swivel chair on wheels. The doll sits in it when its trunk
// rests against the seat sensor (arms and legs hang loose, it does not idle); rolling fast
// on the wheels alone with the doll seated plays the rolling sound. Every frame change takes
// the new frame's shape and throws pieces off as loose objects: the two side pieces, then
// the upper middle piece, then the lower middle piece. The picture stays frame 0's: what
// changes on screen is the pieces leaving it.
//
// Shape convention of the frames: the seat is a sensor fixture, the wheels are fixtures of
// friction exactly 0 that are not sensors, every other fixture has a friction above 0.
//
// Definition keys read here: "chairEmittionPrototype" (the definition of the thrown pieces);
// the rest ("SpriteFrameName", "FrameChangeHitCount", "UsesShapeName", hits) by the bases.
#pragma once

#include <string>
#include <vector>

#include <memory>
#include "items/framework/HXBreakableObject.h"
#include "platform/StateDump.h"

class NewGrumbo;

// One piece still on the chair.
struct CChairPart {
    b2Vec2 offset{0, 0};     // in the chair body's frame
    b2Vec2 direction{0, 0};  // of the throw, in the chair body's frame
    std::string frameName;
    int zOrder = 0;
    Ptr<QKSprite> sprite;          // a child of the chair's picture
    const Dictionary* prototype = nullptr;  // the chair's, not owned
    b2Body* chairBody = nullptr;            // not owned
};

class HXOfficeChair : public HXBreakableObject {
public:
    static constexpr float kRollingSpeed = 20;   // m/s the chair must beat for the rolling sound
    static constexpr float kRollingWindow = 2.5f;
    static constexpr float kThrowSpeed = 15;
    static constexpr float kThrowSpin = 5;

    ~HXOfficeChair() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setFrame(unsigned frame) override;
    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The four piece templates in push order (lower middle, upper middle, right, left);
    // the sideways parts of the two middle throws are drawn once a run.
    static const std::vector<CChairPart>& partTemplates();

    bool attachRequest() const { return attachRequest_; }
    bool isSitting() const { return isSitting_; }
    int wheelsGroundContactsCount() const { return wheelsGroundContactsCount_; }
    int otherGroundContactsCount() const { return otherGroundContactsCount_; }
    unsigned partsLeft() const { return static_cast<unsigned>(parts_.size()); }
    // The frame names of the pieces still on, bottom first.
    std::vector<std::string> partNames() const;
    const Dictionary* prototype() const { return prototype_.get(); }
    // The pieces thrown so far, in order (their frame names).
    const std::vector<std::string>& thrown() const { return thrown_; }
    // The fixture kind the ground counters sort by: wheel (friction exactly 0, not a sensor).
    static bool isWheel(const b2Fixture* f) { return f && !f->IsSensor() && f->GetFriction() == 0.0f; }

    std::string className() const override { return "HXOfficeChair"; }

private:
    void throwPart(const CChairPart& part);
    void popAndThrow();
    void groundContact(b2Contact* contact, int change);

    bool attachRequest_ = false;
    WeakPtr<NewGrumbo> attachedGrumbo_;
    Ptr<Dictionary> prototype_;
    std::vector<std::unique_ptr<CChairPart>> parts_;  // a stack: the back is the next piece thrown
    int wheelsGroundContactsCount_ = 0;
    int otherGroundContactsCount_ = 0;
    bool isSitting_ = false;
    std::vector<std::string> thrown_;
    StateDumpEntry dump_;
};
