/*
 * Builds a volley of rockets that share everything but their colour, then waits for them to end.
 * Each rocket's suicide notification drops it from missiles_, and the one that empties the list
 * makes the shot post its own. So the shot ends through its rockets and needs no timer.
 */
#include "packs/independence/HXFireWorkGunShot.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXFireWorkGunShot, HXGameObject);

std::vector<qkColor4F> HXFireWorkGunShot::volleyColors(unsigned n) {
    std::vector<qkColor4F> colors;
    // With n = 4, k = 0 to 2 take the three table colours in order and k = 3 draws one of the same
    // three again, so one colour appears twice.
    for (unsigned k = 0; k < n; ++k)
        colors.push_back(k < HXFireWorkColors.size() ? HXFireWorkColors[k] : HXFireWorkRandomColor());
    return colors;
}

bool HXFireWorkGunShot::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict,
                                                                              const b2Vec2& position,
                                                                              const b2Vec2& velocity, float angle,
                                                                              float angularVelocity) {
    if (!init()) return false;
    NotificationCenter::defaultCenter().addObserver(this, kHXGameObjectSuicideNotification,
                                                    [this](Notification* n) { objectDidSuicide(n); });
    for (const qkColor4F& color : volleyColors(kVolley)) {
        MissileDef def(dict);
        def.color = color;
        def.systems = {HXFireWorkMissile::kTailFile};
        auto rocket = make<HXFireWorkGunMissile>();
        if (!rocket->initWithDefinitionPositionVelocityAngleAngularVelocity(def, position, velocity, angle,
                                                                            angularVelocity))
            continue;
        rocket->setItemID(getItemID());
        missiles_.push_back(rocket);
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kShotSound);
    return true;
}

void HXFireWorkGunShot::setObjectDefinitionName(const std::string& name) {
    // Reaches only rockets already in missiles_, so it has to be called after the init that makes
    // them.
    HXGameObject::setObjectDefinitionName(name);
    for (auto& m : missiles_) m->setObjectDefinitionName(name);
}

void HXFireWorkGunShot::objectDidSuicide(Notification* n) {
    if (!n || missiles_.empty()) return;
    // The observer hears every object's suicide notification, so the sender is matched by identity
    // and strangers are ignored.
    Object* gone = n->object().object();
    auto it = std::find_if(missiles_.begin(), missiles_.end(), [gone](const auto& m) { return m.get() == gone; });
    if (it == missiles_.end()) return;
    // Holds the shot until the method returns, since its own notification may drop the last
    // outside reference.
    Ptr<HXFireWorkGunShot> keep(this);
    missiles_.erase(it);
    if (missiles_.empty()) postSuicideNotification();
}
