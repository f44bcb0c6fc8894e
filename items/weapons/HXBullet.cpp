/*
 * Keeps a bullet's own record of damage, money and name, and offers the steps that concrete
 * bullets share. The factory checks a class name, creates the object and runs its virtual
 * initialiser, so a caller gets a ready bullet or null. The helpers for a hit then read the stored
 * record to deal damage, pay and report under the bullet's name.
 */
#include "items/weapons/HXBullet.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionReports.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_ABSTRACT_CLASS(HXBullet, HXGameObject);

HXBullet::HXBullet() = default;
HXBullet::~HXBullet() = default;

// The direction isn't used at this level; an override that needs it must take it from its own
// argument. The record and start point are stored only once init() has succeeded.
bool HXBullet::initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2&,
                                                        const PistolPhysBulletData& data) {
    if (!init()) return false;
    info_ = data;
    initialPosition_ = position;
    return true;
}

bool HXBullet::hurtGrumboPartWithBody(NewGrumbo* grumbo, b2Body* part) {
    if (!grumbo || !part) return false;
    HXPostItemMissionMessageWithValue(info_.name, "_PatronHit", 1);
    // The hit is reported before the damage and a kill right after it. The payment follows in
    // either case, so the shot that knocks the character out pays too.
    const bool killed = grumbo->applyDamageFromElementCategory(info_.damage, "Firearms");
    if (killed) HXPostItemMissionMessage(info_.name, "_Kill");
    HXPayForHit(info_.money, 0, info_.damage, part->GetPosition(), HXItemMessageName(info_.name, "_Money"));
    return killed;
}

void HXBullet::reportExplosiveSetOff() { HXPostItemMissionMessage(info_.name, "_BulletHit"); }

Ptr<HXBullet> HXBullet::bulletOfClass(const std::string& className, const b2Vec2& position, const b2Vec2& direction,
                                      const PistolPhysBulletData& data) {
    // The name is checked against the registry first, so nothing is created for an unknown class
    // or for one that doesn't descend from HXBullet.
    if (!ClassRegistry::shared().isKindOf(className, "HXBullet")) {
        QKLogLine("HXBullet: \"" + className + "\" is no bullet class; no bullet is fired");
        return nullptr;
    }
    Ptr<HXBullet> bullet = createObjectOfClass<HXBullet>(className);
    if (!bullet || !bullet->initPatronAtPositionWithDirectionGunData(position, direction, data)) return nullptr;
    return bullet;
}
