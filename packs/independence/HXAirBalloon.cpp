/*
 * Builds a balloon from two bodies, the rising balloon itself and a small weight joined to it by a
 * rope, and handles their contacts, touches and bursting. The touch and cling proxies of the base
 * class point at the weight, so dragging and sticking act on it, while taps on the picture burst
 * the balloon. Grabbing the weight allows it to cling, and clinging ends the grab. The weight and
 * the drawn rope belong to this class, which must let go of them before the base is destroyed.
 */
#include "packs/independence/HXAirBalloon.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "packs/holidays/HXStringsAndClothDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXAirBalloon, HXExplosiveObject);

namespace {
constexpr int kBalloonRopeZ = 200;
bool isCharacterPart(const b2Body* b) {
    const GameObjectData* d = b ? HXBodyData(b) : nullptr;
    return d && d->type == kGameObjectDataTypeCharacterPart;
}
}  // namespace

HXAirBalloon::HXAirBalloon() { itemID_ = "AirBalloon"; }

HXAirBalloon::~HXAirBalloon() {
    if (rope_) rope_->unscheduleAllSelectors();  // it reads the weight every frame
    emittedOnExplosionObjects_ = Value();
    // The hold and the cling are released while the weight still exists; afterwards the proxies go
    // back to the balloon's body, so the base destructor does not reach for the destroyed weight.
    deattach();
    decling();
    destroyBodyByProxy(&holderBody_);
    touchProxy_ = clingProxy_ = &objBody_;
}

std::string HXAirBalloon::pieceFrameName(unsigned colour, unsigned piece) {
    return "FestalBalloon_" + std::to_string(colour) + "_part_" + std::to_string(piece) + ".png";
}

bool HXAirBalloon::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishStringsAndClothSections();
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position) || !objBody_) return false;
    // 1. The balloon rises.
    if (sprite_) sprite_->setScale(0.8f);
    if (GameObjectData* data = HXBodyData(objBody_)) data->kind = kKind;
    objBody_->SetGravityScale(-0.5f);

    // 2. The weight: the finger's handle and what clings.
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    // The weight starts at the balloon's own position, so the balloon has to rise before the rope
    // draws tight.
    bd.position = position;
    bd.allowSleep = false;
    bd.gravityScale = 0.3f;
    holderBody_ = HXWorld->CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(0.2f, 0.2f);
    box.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 10;
    fd.friction = 0;
    fd.restitution = 0;
    // The weight pairs with fixtures whose category has bit value 8 and whose mask admits 1;
    // another fixture of the same negative group is excluded even then.
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 8;
    fd.filter.groupIndex = -25;
    holderBody_->CreateFixture(&fd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, 0);
    data->setHandler(this);
    HXSetBodyData(holderBody_, data);
    // The proxies store the address of the member, not the body, so they follow whatever
    // holderBody_ points to.
    touchProxy_ = clingProxy_ = &holderBody_;
    clingStrength_ = 3000;

    // 3. The rope, held and drawn.
    b2RopeJointDef rope;
    rope.bodyA = holderBody_;
    rope.bodyB = objBody_;
    rope.localAnchorA.SetZero();
    rope.localAnchorB.SetZero();
    rope.maxLength = kRopeLength;
    rope.collideConnected = false;
    const b2DistanceJointDef ropeDef = b2DistanceJointDefFromRope(rope);
    HXWorld->CreateJoint(&ropeDef);
    rope_ = HXVerletNode::verletNodeWithBodyAAndBodyBPointsCountSegmentsCountAndLengthFileName(
        objBody_, holderBody_, 8, 18, 4.6f, "FestalBalloon_rope.png");
    if (rope_) {
        rope_->setAnchorA(b2Vec2(0, 0));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(rope_.get(), kBalloonRopeZ);
        addNode(rope_.get());
    }

    // 4. The pieces take this balloon's colour.
    if (const Dictionary* emitted = dict->dictionaryForKey("EmittedOnExplosionObjects")) {
        // The list and each piece are copied before the names are written, so the definition
        // passed in keeps its own frame names for the next balloon built from it.
        Ptr<Dictionary> copy = Dictionary::create(emitted->map());
        if (const Array* objects = emitted->arrayForKey("Objects")) {
            Ptr<Array> pieces = Array::create();
            unsigned i = 0;
            for (const Value& entry : objects->items()) {
                if (const Dictionary* piece = entry.dictionary()) {
                    Ptr<Dictionary> p = Dictionary::create(piece->map());
                    // For frame index 1 the third entry becomes "FestalBalloon_1_part_2.png". The
                    // counter also advances over entries that are not dictionaries, so a piece's
                    // number is its place in the list.
                    p->setObjectForKey(Value(pieceFrameName(spriteIndex_, i)), "SpriteFrameName");
                    pieces->items().push_back(Value(p));
                } else {
                    pieces->items().push_back(entry);
                }
                ++i;
            }
            copy->setObjectForKey(Value(pieces), "Objects");
        } else {
            QKLogLine("HXAirBalloon: its EmittedOnExplosionObjects has no Objects; it bursts into nothing");
        }
        emittedOnExplosionObjects_ = Value(copy);
        // The component is made again from the recoloured copy, so that the burst uses these
        // pieces.
        emittedOnExplosionObjectsComponent_ = HXEmissionComponent::componentWithDictionary(emittedOnExplosionObjects_);
        if (emittedOnExplosionObjectsComponent_) emittedOnExplosionObjectsComponent_->setObjectDefinitionName(objectDefinitionName());
    }

    // 5. It appears with a bounce.
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("balloon_appear.wav");
    // The picture grows from 0.8 to 1.2 and settles at 1, the same scale to which a squash
    // returns.
    if (sprite_)
        sprite_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.2f, 1.2f).get(),
                                                    QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get())
                               .get());
    return true;
}

void HXAirBalloon::objectDidClungTo(b2Body* body) {
    HXExplosiveObject::objectDidClungTo(body);
    // shouldClingTo() agrees only while the object is held, so the hold is ended after the base
    // has dealt with the cling.
    isCling_ = true;
    deattach();
}

void HXAirBalloon::update(float dt) {
    HXExplosiveObject::update(dt);
    // Time spent in the player's hand does not count towards the next nudge; the clock pauses and
    // is not reset.
    if (isObjectTaken() || !objBody_) return;
    updTime_ += dt;
    if (updTime_ <= kNudgePeriod) return;
    // The remainder 0 to 9 becomes −5 to 4, and 0 means no push. The cast to int comes before the
    // subtraction, which would wrap around in unsigned arithmetic.
    const float f = static_cast<float>(static_cast<int>(Random::next32() % 10) - 5);
    if (holderBody_ && holderBody_->GetType() == b2_dynamicBody) {
        holderBody_->SetAwake(true);
        // The impulse goes to the weight but acts at the balloon's centre, so it can turn the
        // weight as well as push it.
        holderBody_->ApplyLinearImpulse(b2Vec2(f, 0), objBody_->GetWorldCenter(), true);
    }
    updTime_ = 0;
}

void HXAirBalloon::hitGrumbo(NewGrumbo* grumbo) {
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kHitMoney, gradeLevel_);
    if (grumbo) grumbo->applyDamageFromElementCategory(kHitDamage, "");
}

void HXAirBalloon::explode() {
    // The flag is read before the base call, so a repeated request on a burst balloon does not
    // raise the statistic again.
    if (!isExploded())
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey("explodedBallsCount");
    HXExplosiveObject::explode();
}

bool HXAirBalloon::queryTouchPoint(const b2Vec2& point) {
    // The point comes in metres and is turned into points, then into world space through the
    // sprite's parent. The burst is scheduled with zero delay instead of run here, because the
    // base query below still needs the balloon whole.
    if (sprite_ && sprite_->containsWorldPoint(sprite_->parent() ? sprite_->parent()->convertToWorldSpace(
                                                                      Point(point.x * HXPTMRatio, point.y * HXPTMRatio))
                                                                : Point(point.x * HXPTMRatio, point.y * HXPTMRatio)))
        runSelectorAfterDelay(this, callfunc_selector(HXAirBalloon::explode), 0);
    return HXExplosiveObject::queryTouchPoint(point);
}

void HXAirBalloon::attachToPoint(const b2Vec2& point) {
    HXExplosiveObject::attachToPoint(point);
    // The base call comes first because it sets up the joint; a null joint means there is nothing
    // to strengthen.
    if (mouseJoint_) mouseJoint_->SetMaxForce(kHeldForce);
}

void HXAirBalloon::handleBeginContact(b2Contact* contact) {
    // Contacts of the weight with anything but the character are disabled as they begin and do not
    // reach the base handler.
    if (getCollidingBody(contact) == holderBody_ && !isCharacterPart(getCollidedBody(contact))) {
        contact->SetEnabled(false);
        return;
    }
    HXExplosiveObject::handleBeginContact(contact);
}

void HXAirBalloon::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (objBody_ && sprite_ && !isCharacterPart(getCollidedBody(contact)) &&
        getApproachVelocityOldManifold(contact, oldManifold) > 1) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2PointState s1[b2_maxManifoldPoints], s2[b2_maxManifoldPoints];
        b2GetPointStates(s1, s2, oldManifold, contact->GetManifold());
        // An added first point marks a fresh touch; a persisting one is skipped, so a resting
        // contact does not restart the squash at each step.
        if (contact->GetManifold()->pointCount > 0 && s2[0] == b2_addState) {
            // The direction is taken in the balloon's own frame, so the squash fits its picture at
            // any rotation. A bump from straight below gives (0, −1) and the scales 1 and 0.9.
            b2Vec2 d = objBody_->GetLocalVector(wm.points[0] - objBody_->GetPosition());
            if (d.Length() >= 1.1920929e-7f) d.Normalize();
            const Point s = squashScale(d);
            sprite_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScaleXScaleY(0.2f, s.x, s.y).get(),
                                                        QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get())
                                   .get());
            ++squashes_;
        }
    }
    HXExplosiveObject::handlePreSolveContactOldManifold(contact, oldManifold);
}
