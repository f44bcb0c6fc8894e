/*
 * Runs the base controller's setup and then, if the character stands near the centre, replaces its
 * current action with a jump away from it.
 */
#include "items/weapons/HXTurelController.h"

#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionManager.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTurelController, HXObjectCreateController);

// Both outer ends are excluded and the centre itself counts as left. With m = 20, x = 20.5 gives
// 1, x = 20 gives -1, and 11 and 29 both give 0.
int HXTurelController::jumpSideForCharacterX(float c, float m) {
    if (m < c && c < m + 9) return 1;
    if (m - 9 < c && c <= m) return -1;
    return 0;
}

bool HXTurelController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* grumbo = registry ? registry->getMainCharacter() : nullptr;
    // A missing character is no failure, as the controller works without the jump.
    if (!grumbo || !grumbo->body() || !grumbo->actionManager()) return true;
    const int side = jumpSideForCharacterX(grumbo->body()->GetPosition().x, HXWorldCenter.x);
    if (side == 0) return true;
    auto jump = make<HXGrumboActionJump>();
    if (jump->initWithGrumboAndDirection(grumbo, 3.0f * side, 1)) grumbo->actionManager()->replaceCurrentAction(jump.get());
    return true;
}
