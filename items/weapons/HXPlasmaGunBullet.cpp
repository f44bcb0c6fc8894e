/*
 * Adds a glowing flare, bruises and impact effects to the physical bullet. The flare follows the
 * body through a binder while the bullet flies; on impact prepareDestroyOnContact drops it and
 * uses contactData_ to place the burst and, on ground, a hole.
 */
#include "items/weapons/HXPlasmaGunBullet.h"

#include "character/NewGrumbo.h"
#include "core/CNodeBinder.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXBruise.h"
#include "items/weapons/HXGunSprites.h"
#include "items/weapons/HXPlasmaGunBall.h"
#include "items/weapons/HXPlasmaGunHole.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPlasmaGunBullet, HXPhysBullet);

HXPlasmaGunBullet::HXPlasmaGunBullet() = default;

HXPlasmaGunBullet::~HXPlasmaGunBullet() {
    // flare_ is still set here when the bullet goes without passing through
    // prepareDestroyOnContact.
    if (flare_) flare_->removeFromParentAndCleanup(true);
}

bool HXPlasmaGunBullet::initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& direction,
                                                                 const PistolPhysBulletData& data) {
    if (!HXPhysBullet::initPatronAtPositionWithDirectionGunData(position, direction, data)) return false;
    flare_ = HXGunSprites::looseSprite("Flare.png");
    if (flare_) {
        flare_->setOpacity(190);
        flare_->setBlendType(QKBlendAdditive);
        flare_->setScale(1.1f);
        // Placed by hand so that it starts at the muzzle position, converted from metres to
        // points.
        flare_->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));
        HXGunSprites::addToGameLayer(flare_.get(), kFlareZ);
        addNode(flare_.get());
        addEntity(new CBodyNodeBinder(flare_.get(), objBody_));
    }
    return true;
}

void HXPlasmaGunBullet::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXPhysBullet::handlePreSolveContactOldManifold(contact, oldManifold);
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    // The bruise goes to the character given by the shared statistic, with the struck body naming
    // the part; without a character nothing is marked.
    if (data && data->type == kGameObjectDataTypeCharacterPart)
        if (NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo())
            HXBruise::plasmaHitRecievedOnGrumboPart(grumbo, other);
}

// Maps the struck edge to the hole's direction: top 0, left 2, right 3. The bottom edge, a null
// fixture and one without edge data all give 1.
int HXPlasmaGunBullet::plasmaHoleDirectionForFixture(const b2Fixture* f) {
    const EdgeFixtureData* edge = HXEdgeData(f);
    if (!edge) return 1;
    switch (edge->side) {
        case kEdgeSideTop: return 0;
        case kEdgeSideLeft: return 2;
        case kEdgeSideRight: return 3;
        default: return 1;
    }
}

int HXPlasmaGunBullet::getPlasmaHoleDirection() const {
    return plasmaHoleDirectionForFixture(contactData_ ? contactData_->otherFixture : nullptr);
}

void HXPlasmaGunBullet::prepareDestroyOnContact() {
    if (flare_) {
        removeNode(flare_.get());
        flare_ = nullptr;
    }
    // Without contact data the burst falls back to the world origin.
    const b2Vec2 c = contactData_ ? contactData_->contactPoint : b2Vec2(0, 0);
    const Point at(c.x * HXPTMRatio, c.y * HXPTMRatio);
    if (contactData_ && contactData_->otherType == kGameObjectDataTypeGround) {
        auto hole = make<HXPlasmaGunHole>();
        // A mark is counted when the hole was really made.
        if (hole->initWithDirectionPosition(getPlasmaHoleDirection(), at)) marksLeft_ += 1;
    }
    make<HXPlasmaGunBall>()->initWithPosition(at);
    // The base step comes last, after the contact data has been read for the effects.
    HXPhysBullet::prepareDestroyOnContact();
}
