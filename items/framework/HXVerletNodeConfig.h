// Where the two ends of a Verlet rope are, in world metres, and whether each end is
// pinned there: between two bodies, two nodes, or two fixed points.
#pragma once

#include <box2d/box2d.h>

#include "engine/QKNode.h"

class HXVerletNodeConfig {
public:
    virtual ~HXVerletNodeConfig() = default;
    virtual b2Vec2 positionA() const = 0;
    virtual b2Vec2 positionB() const = 0;
    virtual void setAnchorA(const b2Vec2& a) = 0;
    virtual void setAnchorB(const b2Vec2& b) = 0;
    virtual void setAllowForA(bool on) { allowForA_ = on; }
    virtual bool allowForA() const { return allowForA_; }
    virtual void setAllowForB(bool on) { allowForB_ = on; }
    virtual bool allowForB() const { return allowForB_; }
    // A heap copy with the same ends and anchors, both ends pinned.
    virtual HXVerletNodeConfig* clone() const = 0;

protected:
    bool allowForA_ = true;
    bool allowForB_ = true;
};

// The ends at two bodies' world points of their anchors (metres, in each body's frame).
// The bodies are not owned; their owner outlives the rope.
class HXVerletNodeConfigBody : public HXVerletNodeConfig {
public:
    HXVerletNodeConfigBody(b2Body* a, b2Body* b, const b2Vec2& anchorA = b2Vec2(0, 0),
                           const b2Vec2& anchorB = b2Vec2(0, 0))
        : bodyA(a), bodyB(b), anchorA(anchorA), anchorB(anchorB) {}
    b2Vec2 positionA() const override { return bodyA ? bodyA->GetWorldPoint(anchorA) : anchorA; }
    b2Vec2 positionB() const override { return bodyB ? bodyB->GetWorldPoint(anchorB) : anchorB; }
    void setAnchorA(const b2Vec2& a) override { anchorA = a; }
    void setAnchorB(const b2Vec2& b) override { anchorB = b; }
    HXVerletNodeConfig* clone() const override { return new HXVerletNodeConfigBody(bodyA, bodyB, anchorA, anchorB); }

    b2Body* bodyA;
    b2Body* bodyB;
    b2Vec2 anchorA, anchorB;
};

// The ends at two nodes' anchor points plus the anchors (points, anchor-relative), in
// the parent node's anchor-relative space when a parent is set, in metres. Holds the nodes.
class HXVerletNodeConfigSprite : public HXVerletNodeConfig {
public:
    HXVerletNodeConfigSprite(QKNode* start, QKNode* end, QKNode* parent, const b2Vec2& anchorA, const b2Vec2& anchorB)
        : start(start), end(end), parent(parent), anchorA(anchorA), anchorB(anchorB) {}
    b2Vec2 positionA() const override { return endPosition(start.get(), anchorA); }
    b2Vec2 positionB() const override { return endPosition(end.get(), anchorB); }
    void setAnchorA(const b2Vec2& a) override { anchorA = a; }
    void setAnchorB(const b2Vec2& b) override { anchorB = b; }
    HXVerletNodeConfig* clone() const override {
        return new HXVerletNodeConfigSprite(start.get(), end.get(), parent.get(), anchorA, anchorB);
    }

    Ptr<QKNode> start, end, parent;
    b2Vec2 anchorA, anchorB;

private:
    b2Vec2 endPosition(QKNode* node, const b2Vec2& anchor) const;
};

// The ends at two fixed world points (metres); the anchors move them.
class HXVerletNodeConfigPoints : public HXVerletNodeConfig {
public:
    HXVerletNodeConfigPoints(const b2Vec2& a, const b2Vec2& b) : a_(a), b_(b) {}
    b2Vec2 positionA() const override { return a_; }
    b2Vec2 positionB() const override { return b_; }
    void setAnchorA(const b2Vec2& a) override { a_ = a; }
    void setAnchorB(const b2Vec2& b) override { b_ = b; }
    HXVerletNodeConfig* clone() const override { return new HXVerletNodeConfigPoints(a_, b_); }

private:
    b2Vec2 a_, b_;
};
