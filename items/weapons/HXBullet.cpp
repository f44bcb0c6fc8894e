#include "items/weapons/HXBullet.h"

#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_ABSTRACT_CLASS(HXBullet, HXGameObject);

HXBullet::HXBullet() = default;
HXBullet::~HXBullet() = default;

bool HXBullet::initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2&,
                                                        const PistolPhysBulletData& data) {
    if (!init()) return false;
    info_ = data;
    initialPosition_ = position;
    return true;
}

Ptr<HXBullet> HXBullet::bulletOfClass(const std::string& className, const b2Vec2& position, const b2Vec2& direction,
                                      const PistolPhysBulletData& data) {
    if (!ClassRegistry::shared().isKindOf(className, "HXBullet")) {
        QKLogLine("HXBullet: \"" + className + "\" is no bullet class; no bullet is fired");
        return nullptr;
    }
    Ptr<HXBullet> bullet = createObjectOfClass<HXBullet>(className);
    if (!bullet || !bullet->initPatronAtPositionWithDirectionGunData(position, direction, data)) return nullptr;
    return bullet;
}
