/*
 * Turns contacts into explosions or into a settled mine, in two stages. A pre-solve contact asks
 * for an explosion or, on the ground, only records a pose and a body type; update later writes
 * them to the body. The split is needed because Box2D locks its world during contact callbacks,
 * when SetTransform and SetType are not allowed. minePositionChecked_ admits the first ground
 * contact only, and bodyWasTransformed_ lets the move happen once.
 */
#include "items/weapons/HXMines.h"

#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXExplosivesDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMines, HXExplosiveObject);

bool HXMines::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    transformOnGroundHit_ = d->boolValueForKeyDefaultValue("transformOnGroundHit", false);
    publishExplosivesSection();
    return true;
}

std::string HXMines::edgeNameOfFixtureData(const void* data) {
    if (!data) return "";
    // The cast is unchecked, so data has to point at an EdgeFixtureData record.
    const auto* edge = static_cast<const EdgeFixtureData*>(data);
    if (edge->type != kGameObjectDataTypeGround || !edge->name) return "";
    return edge->name;
}

void HXMines::setBodyVelocity(b2Body* body, const b2Vec2& v) {
    if (!body || body->GetType() == b2_staticBody) return;
    body->SetLinearVelocity(v);
    if (v.x != 0 || v.y != 0) body->SetAwake(true);
}

void HXMines::recordBodyPose() {
    if (!objBody_) return;
    neededAngle_ = objBody_->GetAngle();
    neededPos_ = objBody_->GetPosition();
}

void HXMines::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!contact) return;
    b2Fixture* otherFixture = getCollidedFixture(contact);
    if (!otherFixture) return;
    const GameObjectData* other = HXBodyData(otherFixture->GetBody());
    if (!other) return;
    if (other->type == kGameObjectDataTypeGround)
        hitGround(reinterpret_cast<void*>(otherFixture->GetUserData().pointer));
    else if (other->type == kGameObjectDataTypeCharacterPart)
        grumboWasHit();
    else
        otherObjectWasHit();
}

void HXMines::hitGround(void* data) {
    // Pre-solve comes again on each step that a waking contact lasts; the flag keeps the first
    // pose and plays the sound once.
    if (!data || !transformOnGroundHit_ || minePositionChecked_) return;
    minePositionChecked_ = true;
    if (!hitGroundSound_.empty()) HXAudioPlayer::sharedPlayer()->playSingleSound(hitGroundSound_);
    // The recorded pose supplies whatever the edge leaves open: on bottomEdge x stays where the
    // mine touched. An edge name that matches none of the four freezes the mine just as it was.
    recordBodyPose();
    newBodyType_ = b2_staticBody;
    needToChangeBodyType_ = true;
    const std::string edge = edgeNameOfFixtureData(data);
    constexpr float pi = std::numbers::pi_v<float>;
    if (edge == "bottomEdge") {
        neededPos_.y = kBottomEdgeY;
        neededAngle_ = 0;
    } else if (edge == "topEdge") {
        neededPos_.y = HXWorldSize.y - kEdgeDistance;
        neededAngle_ = -pi;
    } else if (edge == "leftEdge") {
        neededPos_.x = kEdgeDistance;
        // Box2D angles grow counter-clockwise, so -pi / 2 turns the mine's up direction to the
        // right, into the stage.
        neededAngle_ = -pi / 2;
    } else if (edge == "rightEdge") {
        neededPos_.x = HXWorldSize.x - kEdgeDistance;
        neededAngle_ = pi / 2;
    }
}

void HXMines::update(float) {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    if (transformOnGroundHit_ && minePositionChecked_ && !bodyWasTransformed_) {
        objBody_->SetTransform(neededPos_, neededAngle_);
        objBody_->SetAngularVelocity(0);  // a mine digging in does not spin on
        bodyWasTransformed_ = true;
    }
    if (needToChangeBodyType_) {
        needToChangeBodyType_ = false;
        objBody_->SetType(static_cast<b2BodyType>(newBodyType_));
    }
}

void HXMines::grumboWasHit() { explodeRequest(); }

void HXMines::otherObjectWasHit() { explodeRequest(); }
