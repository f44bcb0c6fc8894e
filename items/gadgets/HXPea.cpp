#include "items/gadgets/HXPea.h"

#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPea, HXGameObject);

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
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 5;
    fd.friction = 0.2f;
    fd.restitution = 0.5f;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    objBody_->CreateFixture(&fd);
    return true;
}

void HXPea::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (isActive_ || !contact) return;
    const GameObjectData* a = HXBodyData(contact->GetFixtureA()->GetBody());
    const GameObjectData* b = HXBodyData(contact->GetFixtureB()->GetBody());
    if (!a || !b) return;
    for (const GameObjectData* d : {a, b})
        if (d->type == kGameObjectDataTypeCharacterPart && d->handler) {
            contact->SetEnabled(false);
            return;
        }
    isActive_ = true;
}
