/*
 * Makes a dynamic box body once in init and afterwards places it by setting its transform. Without
 * a world init still succeeds, and moveTo then does nothing.
 */
#include "items/gadgets/HXUmbrella.h"

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXUmbrella, HXGameObject);

bool HXUmbrella::init() {
    if (!HXGameObject::init()) return false;
    setIsObjectTakeable(false);
    if (!HXWorld) {
        QKLogLine("HXUmbrella: no world, no body");
        return true;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Box2D divides the velocity by 1 + step x damping, so at 1/60 s a damping of 1000 leaves
    // about 1/17.7 of it per step. The box barely sinks under gravity between moves.
    def.linearDamping = 1000;
    def.angularDamping = 2000;
    def.allowSleep = false;
    def.fixedRotation = true;
    def.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(kHalfWidth, kHalfHeight);
    box.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 100;
    fixture.friction = 0.02f;
    fixture.restitution = 0;
    // Box2D needs each fixture's category to be in the other's mask. 0 matches no mask, so the
    // full mask below lets nothing collide; group 0 leaves this rule in force.
    fixture.filter.categoryBits = 0;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    objBody_->CreateFixture(&fixture);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->setHandlerObject(this);
    HXSetBodyData(objBody_, data);
    return true;
}

void HXUmbrella::moveTo(const b2Vec2& metres) {
    if (objBody_) objBody_->SetTransform(metres, 0);
}
