/*
 * Gives an explosive a round shape set off from its body's origin, and starts its particle effects
 * at that shape instead of at the body. The same shift serves the fixture, the sprite's anchor and
 * the effects, so it has to be stored before the base initialiser runs.
 */
#include "packs/independence/HXPetard.h"

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXPetard, HXExplosiveObject);

bool HXPetard::initWithDictionaryPositionShift(const Dictionary* dict, const b2Vec2& position, const b2Vec2& shift) {
    shift_ = shift;
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    if (sprite_) {
        sprite_->setScale(1.0f + 0.05f * Random::minusOneToOne());
        // An upward shift hangs the sprite from its bottom middle, any other from its top edge, a
        // quarter of the way in.
        sprite_->setAnchorPoint(shift_.y > 0 ? Point(0.5f, 0) : Point(0.25f, 1));
    }
    if (objBody_) objBody_->SetTransform(objBody_->GetPosition(), 1.5707964f);
    // Of the string's kind: the blasts of its neighbours do not push it.
    if (GameObjectData* data = HXBodyData(objBody_)) data->kind = 114;
    return true;
}

void HXPetard::createFixtureWithDictionary(const Dictionary* dict) {
    createFixtureWithDictionaryShiftSpriteData(dict, shift_, sprite_.get(), nullptr);
}

void HXPetard::createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2& shift, QKSprite*,
                                                          void* data) {
    if (!objBody_) return;
    b2CircleShape circle;
    circle.m_radius = kRadius;
    circle.m_p = shift;
    b2FixtureDef fd = materialFixtureDef(dict, data);
    fd.shape = &circle;
    // With group 0 the category and mask decide, and zero for both rules out every contact.
    fd.filter.categoryBits = 0;
    fd.filter.maskBits = 0;
    fd.filter.groupIndex = 0;
    objBody_->CreateFixture(&fd);
}

Point HXPetard::getShapePos() const {
    if (!objBody_) return Point(0, 0);
    // Turns the shift with the body: after the initial quarter turn, a shift of (0, 1) lies at
    // (-1, 0) from the origin.
    const b2Vec2 p = b2Mul(objBody_->GetTransform(), shift_);
    return Point(p.x * HXPTMRatio, p.y * HXPTMRatio);
}

void HXPetard::resetParticleSystems() {
    const Point at = getShapePos();
    for (const auto& s : particleSystems_) {
        s->setPosition(at);
        s->setAutoRemoveOnFinish(true);
        s->resetSystem();
    }
}
