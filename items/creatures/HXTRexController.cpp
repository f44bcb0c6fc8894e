/*
 * Creates the T-Rex on touch and restores the doll afterwards. Leaving for another item or
 * resetting the objects gives the doll its neutral face and makes it draggable again; only leaving
 * also rebuilds a torn doll.
 */
#include "items/creatures/HXTRexController.h"

#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTRexController, HXGameItemController);

namespace {
void neutralFace(NewGrumbo* g) {
    if (g && g->face()) g->face()->setMood(HXGrumboFace::kMoodNeutral);
}
}  // namespace

void HXTRexController::touchesBegin(const QKTouchSet& touches) {
    if (touches.empty()) return;
    if (canCreateNewObjectInPosition(b2Vec2(0, 0))) createObjectAtPos(b2Vec2(0, 0));
}

// One destroyed joint on any part is enough; a missing doll counts as whole.
bool HXTRexController::isNeedResetGrumbo(NewGrumbo* g) {
    if (!g) return false;
    bool torn = false;
    g->enumerateGrumboPartsUsingBlock([&](b2Body* part) { torn = torn || g->isJointDestroyedForPart(part); });
    return torn;
}

void HXTRexController::controllerWillChangedTo(const std::string* itemID) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    neutralFace(g);
    // A null id counts as another item, so the doll is still released and, if torn, rebuilt.
    if (itemID && *itemID == kItemID) return;
    if (!g) return;
    g->setIsTakeable(true);
    if (isNeedResetGrumbo(g)) {
        g->initGrumboJoints();
        g->resetPosition();
    }
}

void HXTRexController::gameDidResetObjects() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    neutralFace(g);
    if (g) g->setIsTakeable(true);
}
