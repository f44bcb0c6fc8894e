// One lightning strike as a node: a jagged, tapering bolt ribbon built around a guide
// path (points on the game layer), a soft glow along the guide for the main bolt, and
// side branches that are smaller bolts themselves, down to the fourth generation. A main
// bolt flashes the screen once; every bolt then flickers hard on and off (its opacity is
// either full or nothing). It deals no damage and has no physics: the hammer and the
// finger lightning place it on the game layer and take it away.
#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/QKNode.h"
#include "engine/QKProtocols.h"
#include "engine/cppArray.h"

class HXStrokeNode;

// The bolt's tuning, passed by value.
struct LightningConfig {
    float pathScale = 1.5f;      // width factor of the ribbons
    uint32_t branchCount = 7;    // base number of branch points
    uint32_t branchRandom = 3;   // a random 0 … branchRandom is added
    float spareScale = 0.2f;     // carried along; the bolt does not read it

    // {1.5, 7, 3, 0.2} from performance class 1 on, {1.5, 3, 1, 0.2} below.
    static LightningConfig defaultForDevice();
    // A branch's record: half the width; halved branch counts below generation 3, none from it on.
    LightningConfig childConfig(int parentGeneration) const;
};

class HXLightning : public QKNode, public QKRGBAProtocol {
public:
    static Ptr<HXLightning> lightningWithVerts(const cppArray<b2Vec2>& verts);
    static Ptr<HXLightning> lightningWithVertsConfig(const cppArray<b2Vec2>& verts, const LightningConfig& c);
    static Ptr<HXLightning> lightningFromPointToPoint(const b2Vec2& a, const b2Vec2& b);
    static Ptr<HXLightning> lightningFromPointToPointConfig(const b2Vec2& a, const b2Vec2& b, const LightningConfig& c);

    HXLightning();
    ~HXLightning() override;

    // Guide vertices in points; generation 1 is a main bolt.
    bool initWithVertsConfigGeneration(const cppArray<b2Vec2>& verts, const LightningConfig& c, int generation);
    bool initWithVertsConfig(const cppArray<b2Vec2>& verts, const LightningConfig& c) {
        return initWithVertsConfigGeneration(verts, c, 1);
    }
    bool initWithVerts(const cppArray<b2Vec2>& verts) {
        return initWithVertsConfig(verts, LightningConfig::defaultForDevice());
    }
    // Two points in metres: the guide runs from one metre past a to two metres past b.
    bool initFromPointToPointConfig(const b2Vec2& a, const b2Vec2& b, const LightningConfig& c);
    bool initFromPointToPoint(const b2Vec2& a, const b2Vec2& b) {
        return initFromPointToPointConfig(a, b, LightningConfig::defaultForDevice());
    }

    // The guide vertices (points) of a bolt from a to b (metres).
    static cppArray<b2Vec2> guideVertsFromPointToPoint(const b2Vec2& a, const b2Vec2& b);
    // The width factor of point i of m along a bolt ribbon (a main bolt keeps at least 0.2).
    static float taperScale(float pathScale, uint32_t i, uint32_t m, bool mainBolt);

    // Full (above 128) or nothing; passed on to every branch.
    void setOpacity(uint8_t v) override;
    uint8_t opacity() const override { return opacity_; }
    void setColor(qkColor3B) override {}
    qkColor3B color() const override { return {255, 255, 255}; }
    void updateColors();

    HXStrokeNode* lightning() const { return lightning_.get(); }
    HXStrokeNode* glow() const { return glow_.get(); }
    const std::vector<Ptr<HXLightning>>& childLightnings() const { return childLightnings_; }
    const LightningConfig& config() const { return config_; }
    int generation() const { return generation_; }
    const cppArray<b2Vec2>& guideVerts() const { return guide_; }
    // The bolt's own jagged points (the ribbon's path).
    const cppArray<b2Vec2>& boltVerts() const { return jagged_; }
    // The guide segments at which branches grew.
    const std::vector<uint32_t>& branchSegments() const { return branchSegments_; }
    const cppArray<qkColor4B>& lightningColors() const { return lightningColors_; }
    const cppArray<qkColor4B>& glowColors() const { return glowColors_; }
    // This bolt and all its branches.
    uint32_t boltsCount() const;
    std::string className() const override { return "HXLightning"; }

private:
    void growBranchAtSegment(uint32_t k);

    Ptr<HXStrokeNode> lightning_;
    Ptr<HXStrokeNode> glow_;
    uint8_t opacity_ = 255;
    std::vector<Ptr<HXLightning>> childLightnings_;
    cppArray<qkColor4B> lightningColors_;
    cppArray<qkColor4B> glowColors_;
    cppArray<b2Vec2> guide_;
    cppArray<b2Vec2> jagged_;
    std::vector<uint32_t> branchSegments_;
    LightningConfig config_;
    int generation_ = 1;
};
