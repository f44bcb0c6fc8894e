/*
 * Flings a dart on a rope and two wires and shocks the doll it sticks to. The work is split in
 * two: handleBeginContact only notes the part that was hit, because Box2D locks the world during
 * contact callbacks, and the next update moves the dart, welds it and turns the shock on. Later
 * updates deal damage, pay and burn; destroyJoint ends the weld and tells the delegate.
 */
#include "items/gadgets/HXTaser.h"

#include "character/HXGrumboDamageHandler.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTaser, HXGameObject);

// The delegate hears of the broken weld first; the shock look is then switched off here, as the
// doll may outlive the taser.
HXTaser::~HXTaser() {
    destroyJoint();
    if (isShoking_)
        if (NewGrumbo* g = catchedGrumbo_.get())
            if (g->electroShock()) g->electroShock()->switchOff();
}

bool HXTaser::initWithPosWithAngle(const b2Vec2& p, float angle) {
    if (!HXGameObject::init() || !HXWorld) return false;
    setIsObjectTakeable(false);
    BodyRecipe gun;
    gun.at = p;
    gun.half = {0.5f, 0.5f};
    gun.density = 300;
    gun.allowSleep = false;
    gun.kind = kKind;
    objBody_ = makeBody(gun);
    dart_ = QKSprite::spriteWithSpriteFrameName("Tezer.png");
    BodyRecipe dart;
    dart.at = p - b2Vec2(0, 10);
    dart.angle = angle;
    dart.half = {0.1f, 0.9f};
    dart.centre = {0.05f, 0.9f};
    dart.linearDamping = 0.3f;
    dart.angularDamping = 0.8f;
    dart.allowSleep = false;
    dart.kind = kKind;
    dart.sprite = dart_.get();
    flung_ = makeBody(dart);
    if (dart_) {
        dart_->setAnchorPoint(Point(0.5f, 0.3f));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(dart_.get(), kSpriteZ);
        addNode(dart_.get());
    }
    tieRope(b2Vec2(0, -0.2f));
    if (Ptr<HXVerletNode> w = addLine(5, 20, 10, "ropeFragment.png", kWireZ)) {
        w->setAnchorA(b2Vec2(0.1f, 0));
        w->setAnchorB(b2Vec2(-0.1f, 0));
        line_ = w;
    }
    if (Ptr<HXVerletNode> w = addLine(5, 20, 10, "ropeFragment.png", kWireZ)) {
        w->setAnchorA(b2Vec2(-0.1f, 0));
        w->setAnchorB(b2Vec2(0.1f, 0));
    }
    // Rope and wires are made with the dart 10 m below the gun; only now does it move to the gun's
    // own place, ready to be flung from the finger.
    flung_->SetTransform(p, angle);
    return true;
}

void HXTaser::handleBeginContact(b2Contact* contact) {
    if (catchedGrumbo_ || isShoking_ || !flung_) return;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if (a != flung_ && b != flung_) return;
    // The speed is the dart's own, not relative to the part: (6, 8) has length 10 and sticks, (6,
    // 7) is about 9.2 and is ignored.
    if (flung_->GetLinearVelocity().Length() < kStrikeSpeed) return;
    b2Body* other = a == flung_ ? b : a;
    if (isCharacterPart(other)) collidedGrumboPart_ = other;
}

void HXTaser::update(float dt) {
    if (!isShoking_ && collidedGrumboPart_) {
        b2Body* part = collidedGrumboPart_;
        catchedGrumbo_ = grumboOfPart(part);
        moveFlungOntoPart(part);
        if (!weldToPart(part)) {
            collidedGrumboPart_ = nullptr;
            return;
        }
        isShoking_ = true;
        if (NewGrumbo* g = catchedGrumbo_.get()) {
            if (g->electroShock()) g->electroShock()->switchOn();
        }
        if (HXTaserClingDelegate* d = delegate()) d->grumboClingedWithTaser(this);
        if (NewGrumbo* g = catchedGrumbo_.get()) g->resetInactivity();
    }
    NewGrumbo* g = catchedGrumbo_.get();
    if (!g) return;
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->addMoneyWithLevel(kMoney * dt, s->itemGradeManager().levelForItemID(getItemID()));
    // Scaled by dt, so the rate per second does not hang on the frame rate: dt = 0.02 asks for 0.2
    // of damage.
    g->applyDamageFromElementCategory(kDamage * dt, "");
    damageDealt_ += kDamage * dt;
    if (collidedGrumboPart_ && g->isGrumboPart(collidedGrumboPart_))
        if (HXGrumboDamageHandler* marks = g->grumboDamageHandler()) marks->applyBurnDamageToGrumboPart(collidedGrumboPart_);
}

void HXTaser::destroyJoint() {
    // When breakWeld returns false the delegate is not told, so its count of clinging darts goes
    // down only for a weld that was really broken.
    if (!breakWeld()) return;
    if (HXTaserClingDelegate* d = delegate()) d->grumboDeClingedWithTaser(this);
}

void HXTaser::dumpInto(nlohmann::json& j) const {
    HXFingerLine::dumpInto(j);
    j["shocking"] = isShoking_;
    j["wires"] = lines().size();
    j["damageDealt"] = damageDealt_;
}
