/*
 * Gives a fruit's body two equal circles, mirrored about its origin and sized from its sprite.
 * Both methods of the class end in the free function, which takes the radius factor as a parameter
 * so that another fruit can share it.
 */
#include "items/gadgets/HXWatermelon.h"

#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWatermelon, HXSimpleObject);

void HXAddFruitCircles(HXSimpleObject* fruit, const Dictionary* d, const b2Vec2& shift, QKSprite* sprite, void* data,
                       float k) {
    b2Body* body = fruit ? fruit->objBody() : nullptr;
    if (!body) return;
    float w = 0, h = 0;
    if (sprite) {
        const Rect r = sprite->textureRect();
        w = r.size.width;
        h = r.size.height;
    }
    b2CircleShape circle;
    // If a metre were 32 points, a 64 x 64 picture with k = 0.25 would give (2 + 2) x 0.25 = 1 m.
    circle.m_radius = (w / HXPTMRatio + h / HXPTMRatio) * k;
    if (!(circle.m_radius > 0)) circle.m_radius = 1.0f / HXPTMRatio;  // a picture-less fruit is still a body
    b2FixtureDef fd = HXSimpleObject::materialFixtureDef(d, data);
    fd.shape = &circle;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(body->GetWorld());
    for (const b2Vec2& c : {shift, -shift}) {
        // The definition points at this one circle, and Box2D copies it at each creation, so
        // moving it between the calls gives two separate fixtures. A shift of (0, 0.2) puts their
        // centres 0.4 m apart.
        circle.m_p = c;
        if (world) world->createFixture(body, fd);
        else body->CreateFixture(&fd);
    }
}

void HXWatermelon::createFixtureWithDictionary(const Dictionary* dict) {
    createFixtureWithDictionaryShiftSpriteData(dict, b2Vec2(0, kShiftY), sprite_.get(), nullptr);
}

void HXWatermelon::createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2& shift,
                                                              QKSprite* sprite, void* data) {
    HXAddFruitCircles(this, dict, shift, sprite, data, kRadiusFactor);
}
