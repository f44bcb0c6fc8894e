/*
 * Builds the ball body and sprite of a pea and decides, contact by contact, whether it collides.
 * The body's record names the pea as handler, and the pre-solve method reads the records of both
 * bodies to choose. Once the active flag is set there, that method lets every later contact stand.
 */
#include "items/gadgets/HXPea.h"

#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPea, HXGameObject);

b2Fixture* HXAddBallFixture(b2Body* body, float radius, const b2Vec2& centre, float density, float friction,
                            float restitution) {
    if (!body) return nullptr;
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = centre;
    b2FixtureDef fd;
    // Box2D clones the shape inside CreateFixture, so pointing at a local circle is enough.
    fd.shape = &circle;
    fd.density = density;
    fd.friction = friction;
    fd.restitution = restitution;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    return body->CreateFixture(&fd);
}

bool HXPea::initWithPosition(const b2Vec2& at) {
    if (!HXGameObject::init() || !HXWorld) return false;
    setIsObjectTakeable(false);
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(kFrame);
    if (sprite) {
        sprite->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite.get(), 0);
        addNode(sprite.get());
    } else {
        QKLogLine(std::string("HXPea: no frame ") + kFrame);
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.awake = true;
    def.position = at;
    objBody_ = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = sprite.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    HXAddBallFixture(objBody_, kRadius, b2Vec2(0, 0), 5, 0.2f, 0.5f);
    return true;
}

void HXPea::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (isActive_ || !contact) return;
    const GameObjectData* a = HXBodyData(contact->GetFixtureA()->GetBody());
    const GameObjectData* b = HXBodyData(contact->GetFixtureB()->GetBody());
    if (!a || !b) return;
    // Box2D gives no fixed order to fixtures A and B, so both records are tested.
    for (const GameObjectData* d : {a, b})
        if (d->type == kGameObjectDataTypeCharacterPart && d->handler) {
            // Box2D enables a contact again on each update, so this is repeated every step while
            // pea and doll overlap.
            contact->SetEnabled(false);
            return;
        }
    // Reached only when both bodies have records; touching one without a record collides but
    // leaves the pea inactive.
    isActive_ = true;
}
