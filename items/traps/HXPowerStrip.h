// The power strip: a breakable object on a 7-metre cable that ends in a plug. The player
// drags it by the plug and the strip trails behind on the cable, drawn as a smooth
// textured wire. Hits wear it through its break frames; once it shows its last frame its
// bare contacts stick to what they touch (the character, or the ground where the
// definition says "ClingToGround"), and while it is stuck the character shows the shock
// look and blue sparks crackle at the contact. Water on a broken strip sparks too.
#pragma once

#include "items/framework/HXBreakableObject.h"
#include "platform/StateDump.h"

class HXStrokeNode;

class HXPowerStrip : public HXBreakableObject {
public:
    static constexpr int32_t kKind = 81;

    ~HXPowerStrip() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    bool shouldClingTo(b2Body* body) override;
    void objectDidClungTo(b2Body* body) override;
    void objectDidDeclungFrom(b2Body* body) override;
    void setProducingElectroShock(bool on);
    bool producingElectroShock() const { return producingElectroShock_; }
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void attachToPoint(const b2Vec2& point) override;
    // Water met the strip at the point (points).
    void waterWasCollideAtPos(Point p);
    void objectWillRemoveFromCache() override;

    b2Body* touchBody() const { return touchBody_; }
    b2Body* connectBody() const { return connectBody_; }
    HXStrokeNode* bezier() const { return bezier_.get(); }
    bool isBroken() const;
    std::string className() const override { return "HXPowerStrip"; }

private:
    b2Body* makeCableBody(const b2Vec2& at, QKNode* sprite);
    void emitSparksAt(const b2Vec2& metres, unsigned count);

    b2Body* connectBody_ = nullptr;
    b2Body* touchBody_ = nullptr;
    Ptr<HXStrokeNode> bezier_;
    Ptr<QKParticleSystem> sparkler_;
    Ptr<QKSprite> plugSprite_;
    bool producingElectroShock_ = false;
    unsigned clings_ = 0, sparks_ = 0;
    StateDumpEntry dump_;
};
