/*
 * Flies the bomb by rewriting its velocity and angle at each update, then hands over to the
 * explosive base class, whose own update runs last. Init draws two random steps per bomb, and
 * these with the growing flight time decide how sharply steeredDirection bends the path. The
 * contact handler switches off unwanted touches before Box2D solves them.
 */
#include "items/gadgets/HXM93HornetBomb.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXM93HornetBomb, HXGameObject);

bool HXM93HornetBomb::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    // The turn step falls between 0.01 and 0.07 and the pull step between 0.01 and 0.05, so two
    // bombs seldom fly the same curve.
    rotateStep_ = 0.04f + 0.03f * Random::minusOneToOne();
    slowStep_ = 0.03f + 0.02f * Random::minusOneToOne();
    static unsigned made = 0;  // one entry a bomb, numbered in the order made
    // The weak pointer lets the entry outlive the bomb without holding it; once the bomb is gone
    // the dump gets an empty object.
    dump_ = StateDumpEntry("blasts", "m93HornetBomb" + std::to_string(++made), [w = WeakPtr<HXM93HornetBomb>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXM93HornetBomb> b = w.lock();
        if (!b) return j;
        j["flyTime"] = b->flyTime_;
        j["exploded"] = b->isExploded();
        if (b2Body* body = b->objBody()) {
            j["position"] = {body->GetPosition().x, body->GetPosition().y};
            j["speed"] = body->GetLinearVelocity().Length();
        }
        return j;
    });
    return true;
}

b2Vec2 HXM93HornetBomb::steeredDirection(b2Vec2 v, b2Vec2 c, float flyTime, float rotateStep, float slowStep) {
    v.Normalize();  // each is left as it is when shorter than the float epsilon
    c.Normalize();
    const float f = flyTime < kHarderAfter ? 1.0f : flyTime / kHarderAfter;
    // A positive cross product means the target lies clockwise, so the turn is negative. Flying
    // (0, 1) with the target along (1, 0), steps 0.04 and 0.03 and f 1, t is -0.04 and d is (0.07,
    // 1), about 4 degrees to the right.
    const float t = rotateStep * f * (v.y * c.x - v.x * c.y > 0 ? -1.0f : 1.0f);
    const float p = f * slowStep;
    b2Vec2 d(v.x - v.y * t + c.x * p, v.y + v.x * t + c.y * p);
    d.Normalize();
    return d;
}

bool HXM93HornetBomb::collidesWith(const b2Body* other) {
    if (!other) return false;
    if (other == HXGroundBody) return true;
    const GameObjectData* d = HXBodyData(other);
    return d && d->type == kGameObjectDataTypeCharacterPart;
}

void HXM93HornetBomb::update(float dt) {
    Ptr<HXM93HornetBomb> keep(this);
    flyTime_ += dt;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (objBody_ && flyTime_ > kSteerAfter && g && g->body()) {
        // Once a frame and not scaled by the frame's time.
        const b2Vec2 d = steeredDirection(objBody_->GetLinearVelocity(), g->body()->GetPosition() - objBody_->GetPosition(),
                                          flyTime_, rotateStep_, slowStep_);
        const b2Vec2 velocity = kSpeed * d;
        objBody_->SetLinearVelocity(velocity);
        objBody_->SetAwake(true);
        // The nose is the body's local +y, hence the quarter turn taken off: flight along +x gives
        // -90 degrees.
        objBody_->SetTransform(objBody_->GetPosition(), std::atan2(velocity.y, velocity.x) - b2_pi / 2);
    }
    HXExplosiveObject::update(dt);
}

void HXM93HornetBomb::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    b2Fixture* mine = getCollidingFixture(contact);
    b2Fixture* other = getCollidedFixture(contact);
    // Box2D enables a contact again at each step, so this has to be repeated for as long as the
    // bodies touch.
    if (mine && other && mine->GetBody() == objBody_ && !collidesWith(other->GetBody())) contact->SetEnabled(false);
    HXExplosiveObject::handlePreSolveContactOldManifold(contact, oldManifold);
}
