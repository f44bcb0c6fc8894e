/*
 * Builds the physics body of one bone, ties it to its sprite and decides when its contacts count.
 * Flags carry control between callbacks: a collision request set from outside takes effect in
 * update() once the body is low enough, and from then on the pre-solve callback records hard hits,
 * which the next update() turns into a crack.
 */
#include "packs/halloween/HXWitchCauldronBone.h"

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKSprite.h"

HXWitchCauldronBone::~HXWitchCauldronBone() { destroyObjBody(); }

bool HXWitchCauldronBone::initWithSpritePositionSize(QKSprite* sprite, const b2Vec2& at, float a) {
    if (!init() || !HXWorld || a <= 0) return false;
    setIsObjectTakeable(false);
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = at;
    bd.allowSleep = false;
    bd.awake = true;
    bd.enabled = true;
    bd.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&bd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, 0);
    data->sprite = sprite;
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    b2CircleShape circle;
    circle.m_radius = a;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.friction = 0.7f;
    fd.restitution = 0.2f;
    fd.density = 70;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    // A small bone gets its two circles side by side, a large one gets them stacked: size 0.4 puts
    // them at x = ±0.28, size 1.1 at y = ±0.77. The offset is less than the radius, so the circles
    // overlap and leave no gap.
    for (float s : {-0.7f, 0.7f}) {
        circle.m_p = a < 0.5f ? b2Vec2(s * a, 0) : b2Vec2(0, s * a);
        objBody_->CreateFixture(&fd);
    }
    objBody_->SetGravityScale(0);
    sprite_ = sprite;
    if (sprite) addNode(sprite);
    return true;
}

void HXWitchCauldronBone::update(float) {
    Ptr<HXWitchCauldronBone> keep(this);
    if (objBody_ && collisionRequest_ && objBody_->GetPosition().y < kCollisionHeight) collisionEnabled_ = true;
    if (hitRequest_) {
        hitRequest_ = false;
        ++cracks_;
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay("Egg.wav", 0.15f);
    }
}

void HXWitchCauldronBone::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!collisionEnabled_) {
        // Box2D enables a contact afresh at each step, so this must be repeated for as long as the
        // bone touches the edge.
        for (b2Fixture* f : {contact->GetFixtureA(), contact->GetFixtureB()})
            if (const EdgeFixtureData* edge = HXEdgeData(f); edge && edge->side == kEdgeSideTop) contact->SetEnabled(false);
    } else if (getApproachVelocityOldManifold(contact, oldManifold) > kHitSpeed) {
        // Only a flag is set here, so several hard contacts in one step still give one crack.
        hitRequest_ = true;
    }
    HXGameObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXWitchCauldronBone::objectWillRemoveFromCache() {
    Ptr<HXWitchCauldronBone> keep(this);
    if (sprite_) {
        // The bone holds the sprite that runs this action, so a strong pointer in the block would
        // form a cycle.
        WeakPtr<HXWitchCauldronBone> weak(this);
        sprite_->runAction(QKSequence::actions({QKTintAmbientTo::actionWithDurationColor4F(0.1f, qkColor4F{1, 1, 1, 0}).get(),
                                                QKCallBlock::actionWithBlock([weak] {
                                                    if (Ptr<HXWitchCauldronBone> b = weak.lock()) b->postSuicideNotification();
                                                }).get()})
                               .get());
    } else {
        postSuicideNotification();
    }
}
