/*
 * Lets a piece pass through the ground on the flag its figure sets, and turns a fast contact with
 * the doll into sparks, damage and money. Each handler passes on to the base class afterwards,
 * whether or not its own case applied.
 */
#include "packs/independence/HXINDUncleSamPART.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXINDUncleSamPART, HXSimpleObject);

HXINDUncleSamPART::~HXINDUncleSamPART() { partName_.clear(); }

bool HXINDUncleSamPART::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    partName_ = dict->stringValueForKeyDefaultValue("key", "");
    shouldCollide_ = true;
    return true;
}

// A disabled contact still counts as touching in Box2D, so a ground hit can be reported while the
// piece passes through; it is dropped here.
void HXINDUncleSamPART::groundWasHit() {
    if (shouldCollide_) HXSimpleObject::groundWasHit();
}

void HXINDUncleSamPART::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    if (other && other->type == kGameObjectDataTypeGround && !shouldCollide_) contact->SetEnabled(false);
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXINDUncleSamPART::handleBeginContact(b2Contact* contact) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (data && data->type == kGameObjectDataTypeCharacterPart && objBody_ &&
        objBody_->GetLinearVelocity().Length() > kStrikeSpeed) {
        Ptr<HXINDUncleSamPART> keep(this);  // the hit may knock the doll out and clear the field
        ++strikes_;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Without contact points, as with a sensor, the world manifold holds no usable point, so
        // the piece's position stands in.
        const b2Vec2 at = contact->GetManifold()->pointCount > 0 ? wm.points[0] : objBody_->GetPosition();
        if (Ptr<QKParticleSystem> sparks = QKParticleSystem::particleWithFile("UncleSam.plist")) {
            sparks->setAutoRemoveOnFinish(true);
            sparks->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sparks.get(), 1000);
        }
        // Damage needs a handler of this class; the sparks and the money do not depend on it.
        if (auto* grumbo = dynamic_cast<NewGrumbo*>(data->handler))
            grumbo->applyDamageFromElementCategory(kStrikeDamage, "Objects");
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
            stats->addMoneyWithLevel(kStrikeMoney, gradeLevel_);
    }
    HXSimpleObject::handleBeginContact(contact);
}
