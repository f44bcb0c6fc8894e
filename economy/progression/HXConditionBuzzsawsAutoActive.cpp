/*
 * One saw that is off fails the check at once; only then does the inherited test compare the
 * number of saws.
 */
#include "economy/progression/HXConditionBuzzsawsAutoActive.h"

#include "packs/holidays/HXBuzzsawAuto.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionBuzzsawsAutoActive, HXConditionElementsTogether);

bool HXConditionBuzzsawsAutoActive::isSatisfied() const {
    for (const Ptr<HXGameObject>& o : elements()) {
        auto* saw = dynamic_cast<HXBuzzsawAuto*>(o.get());
        if (!saw || !saw->buttonIsPressed()) return false;
    }
    return HXConditionElementsTogether::isSatisfied();
}
