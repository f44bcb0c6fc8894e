// The entity that makes a node follow a body: every frame the node takes the body's
// position (plus a local offset in the body's frame) times HXPTMRatio and minus the
// body's angle in degrees plus a rotation offset. Without a body the node stands at the
// local offset (taken as points) with the rotation offset.
#pragma once

#include <box2d/box2d.h>

#include "core/CGameEntity.h"
#include "engine/QKNode.h"

template <class Source>
class CTransformSource;

// The transform of a body.
template <>
class CTransformSource<b2Body*> {
public:
    explicit CTransformSource(b2Body* body = nullptr) : body(body) {}
    b2Body* body;
};

template <class Source>
class CNodeBinder;

template <>
class CNodeBinder<b2Body*> : public CGameEntity {
public:
    CNodeBinder(QKNode* node, b2Body* body, bool bindRotation = true, bool bindPosition = true,
                float rotationOffset = 0, const b2Vec2& localOffset = b2Vec2(0, 0));
    ~CNodeBinder() override;

    void update() override;

    QKNode* node() const { return node_.get(); }
    b2Body* body() const { return source_.body; }
    void setBody(b2Body* body) { source_.body = body; }
    bool bindRotation() const { return bindRotation_; }
    void setBindRotation(bool on) { bindRotation_ = on; }
    bool bindPosition() const { return bindPosition_; }
    void setBindPosition(bool on) { bindPosition_ = on; }
    float rotationOffset() const { return rotationOffset_; }
    void setRotationOffset(float degrees) { rotationOffset_ = degrees; }
    const b2Vec2& localOffset() const { return localOffset_; }
    void setLocalOffset(const b2Vec2& v) { localOffset_ = v; }
    const b2Vec2& initialLocalOffset() const { return initialLocalOffset_; }

private:
    Ptr<QKNode> node_;
    CTransformSource<b2Body*> source_;
    bool bindRotation_;
    bool bindPosition_;
    float rotationOffset_;
    b2Vec2 localOffset_;
    b2Vec2 initialLocalOffset_;
};

using CBodyNodeBinder = CNodeBinder<b2Body*>;
