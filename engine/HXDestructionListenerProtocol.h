// Told by the physics world that a joint, a fixture or a body is about to be
// destroyed, so that whoever keeps a pointer to it can forget it. A body's joints
// and fixtures are told before the body itself.
#pragma once

class b2Joint;
class b2Fixture;
class b2Body;

class HXDestructionListenerProtocol {
public:
    virtual ~HXDestructionListenerProtocol() = default;
    virtual void sayGoodByeToJoint(b2Joint* joint) {}
    virtual void sayGoodByeToFixture(b2Fixture* fixture) {}
    virtual void sayGoodByeToBody(b2Body* body) {}
};
