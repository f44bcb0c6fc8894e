/*
 * Lets the base class build the can, then adds a rim fixture to the same body and keeps a pointer
 * to it.
 */
#include "items/gadgets/HXTrashCan.h"

#include "core/HXPhysicsWorld.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTrashCan, HXSimpleObject);

bool HXTrashCan::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBreakableObject::initWithDictionaryPosition(d, position)) return false;
    // Without a body the can still counts as initialised; it just has no rim.
    if (!objBody_) return true;
    b2PolygonShape rim;
    rim.SetAsBox(kRimHalfWidth, kRimHalfHeight, b2Vec2(0, kRimHeight), 0);
    rim.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &rim;
    fd.friction = 0.2f;
    fd.restitution = 0;
    fd.density = 0;
    fd.isSensor = false;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
    // Box2D copies the shape when it creates a fixture, so the local rim may go out of scope
    // afterwards.
    headTestFixture_ = world ? world->createFixture(objBody_, fd) : objBody_->CreateFixture(&fd);
    return true;
}
