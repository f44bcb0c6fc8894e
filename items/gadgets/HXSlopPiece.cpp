/*
 * Builds one lump in a single pass: a random size and picture, then the tinted sprite, then a body
 * with its data record and two ball fixtures. The size is drawn first because the sprite, the
 * offsets and the balls all scale by it. A missing picture costs the lump only its sprite; the
 * body is still made.
 */
#include "items/gadgets/HXSlopPiece.h"

#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "items/gadgets/HXPea.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSlopPiece, HXGameObject);

bool HXSlopPiece::initWithPositionAndColor(const b2Vec2& at, qkColor3B color) {
    if (!HXGameObject::init() || !HXWorld) return false;
    // The remainder is 0 to 3, so a draw of 2 gives 0.9.
    scale_ = 0.7f + 0.1f * static_cast<float>(Random::next32() % 4);
    picture_ = 1 + static_cast<int>(Random::next32() % 7);
    const std::string frame = "Slop" + std::to_string(picture_) + ".png";
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(frame);
    if (sprite) {
        sprite->setScale(scale_);
        sprite->setColor(color);
        sprite->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite.get(), 1000);
        addNode(sprite.get());
    } else {
        QKLogLine("HXSlopPiece: no frame " + frame);
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.awake = true;
    def.allowSleep = false;
    def.angularDamping = 3.0f;
    def.position = at;
    objBody_ = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = sprite.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    const float offset = 0.3f * scale_;
    // Picture 7 has its balls side by side, the others one above the other: at scale 1 the centres
    // lie 0.2 left and right, or 0.3 below and above.
    const b2Vec2 centres[2] = {picture_ == 7 ? b2Vec2(-0.2f * scale_, 0) : b2Vec2(0, -offset),
                               picture_ == 7 ? b2Vec2(0.2f * scale_, 0) : b2Vec2(0, offset)};
    for (const b2Vec2& c : centres) HXAddBallFixture(objBody_, 0.5f * scale_, c, 2.5f, 0.9f, 0.5f);
    return true;
}
