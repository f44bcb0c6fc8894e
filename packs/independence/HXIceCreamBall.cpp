/*
 * Drops a scoop onto a private static floor and melts it there. The init creates the floor, whose
 * record names this ball as handler, so the contact handlers receive contacts of two bodies and
 * must tell them apart. Pre-solve decides what the ball may rest on and, on touching a melt floor,
 * only raises isStaticNeeded_. The next update() turns the body static and starts the melt
 * animation, which also schedules the removal.
 */
#include "packs/independence/HXIceCreamBall.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXMeltedGrumboPart.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "items/framework/HandwriteSprite.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXIceCreamBall, HXSimpleObject);

namespace {
constexpr float kFloorDrop = 4.0f, kLowestFloor = 0.8f, kHighStart = 5.6f, kHighFloor = 1.6f;
constexpr int kPoolZ = 90, kScoopZ = 91;
}  // namespace

HXIceCreamBall::~HXIceCreamBall() {
    // The floor's record points back to this ball as its handler, so the floor must not outlive
    // it.
    if (floorForMelt_) destroyBody(floorForMelt_);
    floorForMelt_ = nullptr;
}

bool HXIceCreamBall::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    // The ball falls without turning, so the melt sprites, which are placed upright, match it.
    if (objBody_) objBody_->SetFixedRotation(true);
    createFloorConstraint();
    if (sprite()) sprite()->setFlipY(true);
    // The melt animation reads its frame names from here long after init, so the ball keeps a
    // dictionary of its own.
    objDict_ = Dictionary::create(dict->map());
    HXPublishTreatsSections();
    return true;
}

float HXIceCreamBall::floorHeightForBallAt(float y) {
    // Low balls land 4 m below where they start, never under 0.8 m; a ball from 5.6 m up lands
    // at 1.6 m, a little under the stage's floor, however high it was made.
    if (y < kHighStart) return std::max(y - kFloorDrop, kLowestFloor);
    return kHighFloor;
}

void HXIceCreamBall::createFloorConstraint() {
    HXPhysicsWorld* world = HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr;
    // A ball has at most one floor, so a second call does nothing.
    if (!world || !objBody_ || floorForMelt_) return;
    // The height is taken from where the ball starts and does not follow it later. The floor body
    // stays at the origin; the height goes into its fixture.
    floorHeight_ = floorHeightForBallAt(objBody_->GetPosition().y);
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.awake = true;
    bd.gravityScale = 1;
    floorForMelt_ = world->createBody(bd);
    if (!floorForMelt_) return;
    // The ball hears its floor's contacts: only balls may stand on it, whatever lies under its top edge.
    auto* data = new GameObjectData(kGameObjectDataTypeMeltFloor);
    data->setHandler(this);
    HXSetBodyData(floorForMelt_, data);
    HXMeltedGrumboPart::addMeltFloorFixture(world, floorForMelt_, floorHeight_);
}

bool HXIceCreamBall::isOwnContact(b2Contact* contact) const {
    // False for contacts that arrive only because the floor names this ball as its handler. The
    // begin, end and post-solve handlers drop those, so the base class does not take something
    // touching the floor for a hit on the ball.
    return contact && objBody_ &&
           (contact->GetFixtureA()->GetBody() == objBody_ || contact->GetFixtureB()->GetBody() == objBody_);
}

void HXIceCreamBall::handleBeginContact(b2Contact* contact) {
    if (isOwnContact(contact)) HXSimpleObject::handleBeginContact(contact);
}

void HXIceCreamBall::handleEndContact(b2Contact* contact) {
    if (isOwnContact(contact)) HXSimpleObject::handleEndContact(contact);
}

void HXIceCreamBall::handlePostSolveContact(b2Contact* contact) {
    if (isOwnContact(contact)) HXSimpleObject::handlePostSolveContact(contact);
}

void HXIceCreamBall::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!isOwnContact(contact)) {
        // A contact of this ball's floor: with a ball, that ball decides; anything else passes through.
        b2Body* a = contact->GetFixtureA()->GetBody();
        b2Body* other = a == floorForMelt_ ? contact->GetFixtureB()->GetBody() : a;
        const GameObjectData* d = other ? HXBodyData(other) : nullptr;
        // Leaving the contact alone is enough for a ball: its own handler sees the melt floor and
        // enables the contact.
        if (!(d && dynamic_cast<HXIceCreamBall*>(d->handler))) contact->SetEnabled(false);
        return;
    }
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    // The other party is the body that is not the ball (the floor's record names the ball too).
    b2Fixture* otherFixture =
        contact->GetFixtureA()->GetBody() == objBody_ ? contact->GetFixtureB() : contact->GetFixtureA();
    b2Body* other = otherFixture->GetBody();
    const GameObjectData* d = other ? HXBodyData(other) : nullptr;
    if (d && d->type == kGameObjectDataTypeMeltFloor) {
        // The world is locked during contact callbacks and Box2D refuses to change a body's type
        // then, so only a flag is set for update(). The floor may belong to another ball; that
        // also starts the melt.
        isStaticNeeded_ = true;
        // Overrides whatever the base handler decided, so the ball comes to rest on the floor.
        contact->SetEnabled(true);
        return;
    }
    if (d && d->type == kGameObjectDataTypeGround) {
        const EdgeFixtureData* edge = HXEdgeData(otherFixture);
        const bool bottom = edge && edge->name && std::string(edge->name) == "bottomEdge";
        // The bottom edge lies above or near the melt floor and must let the ball through, while
        // other ground edges, named or not, stay solid.
        contact->SetEnabled(!bottom);
        return;
    }
    // Everything else, such as the doll, items and other balls, is passed through.
    contact->SetEnabled(false);
}

void HXIceCreamBall::update(float dt) {
    if (isStaticNeeded_ && !melting_) {
        // isStaticNeeded_ is not cleared, so this latch is what keeps the animation, the statistic
        // and the removal from starting again on later updates.
        melting_ = true;
        if (objBody_) {
            // A static body stays where it landed while the sprites melt.
            if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld())) world->setBodyType(objBody_, b2_staticBody);
            else objBody_->SetType(b2_staticBody);
        }
        beginMeltAnimation();
        HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKey("meltedIceCreamBallsCount");
    }
    HXSimpleObject::update(dt);
}

void HXIceCreamBall::beginMeltAnimation() {
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("pie_drop.wav");
    QKSprite* ball = sprite();
    const Point at = ball ? ball->position() : Point(0, 0);
    // Half the ball's height, used to put the pool and the melt sprite at its lower edge. The
    // position and size are read now because the sprite is removed at the end.
    const float k = ball ? ball->contentSize().height / 2 : 0;
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    // A missing key gives an empty name and that sprite is skipped; the others still play.
    const std::string pool = objDict_->stringValueForKeyDefaultValue("PoolFrameName", "");
    const std::string scoop = objDict_->stringValueForKeyDefaultValue("BallFrameName", "");
    const std::string melt = objDict_->stringValueForKeyDefaultValue("ConversionFrameName", "");
    if (batches && !pool.empty())
        if (Ptr<QKSprite> s = batches->createSpriteWithFrameZ(pool, kPoolZ)) {
            s->setPosition(Point(at.x, at.y - k));
            s->setScaleX(0.5f);
            s->setScaleY(0);
            addNode(s.get());
            // The pool spreads from a flat line for 1 s, waits 0.25 s and fades for 0.5 s. That is
            // 1.75 s in all, the longest of the three, and must stay below kMeltTime or the
            // removal would cut it short.
            s->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(1.0f, 1, 1).get(),
                                              QKDelayTime::actionWithDuration(0.25f).get(),
                                              QKFadeOut::actionWithDuration(0.5f).get()})
                             .get());
        }
    if (batches && !scoop.empty())
        if (auto s = ptr_cast<HandwriteSprite>(batches->createSpriteSubclassWithFrameNameZ("HandwriteSprite", scoop, kScoopZ))) {
            s->setPosition(at);
            // Flipped like the ball's own sprite, which it replaces.
            s->setFlipY(true);
            s->setSizeCoefficient(0.5f);
            addNode(s.get());
            s->beginWriteOutAnimationWithDurationDirectionAterDelay(1.0f, 0, 0);
            // The scoop sinks by half its height during the same second in which it is wiped away,
            // so it seems to run down into the pool.
            s->runAction(QKSequence::actions({QKMoveBy::actionWithDurationPosition(1.0f, Point(0, -s->textureRect().size.height / 2)).get(),
                                              QKDelayTime::actionWithDuration(0.25f).get(),
                                              QKFadeOut::actionWithDuration(0.4f).get()})
                             .get());
        }
    if (batches && !melt.empty())
        if (Ptr<QKSprite> s = batches->createSpriteWithFrameZ(melt, kScoopZ)) {
            s->setPosition(Point(at.x, at.y - k));
            s->setScaleX(0.9f);
            s->setScaleY(0);
            addNode(s.get());
            s->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScaleXScaleY(1.0f, 1, 1).get(),
                                              QKDelayTime::actionWithDuration(0.25f).get(),
                                              QKFadeOut::actionWithDuration(1.0f / 3).get()})
                             .get());
        }
    runSelectorAfterDelay(this, callfunc_selector(HXSimpleObject::remove), kMeltTime);
    // The ball's own sprite goes at once; its body no longer names it.
    if (ball) {
        ball->removeFromParentWithCleanup();
        // The body lives on until the removal, so its record must not keep a pointer to the
        // removed sprite.
        if (objBody_)
            if (GameObjectData* d = HXBodyData(objBody_)) d->sprite = nullptr;
    }
}
