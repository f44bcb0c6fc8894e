/*
 * Holds two settings off for as long as the item exists: init stops the doll from being dragged
 * and gravity from being changed, and the destructor turns both on again. Between the two, init
 * has the factory build the horde and keeps just a weak pointer to it.
 */
#include "items/creatures/HXZombieAttackController.h"

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"
#include "core/HXObjectFactory.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXZombieAttackController, HXGameItemController);

HXZombieAttackController::HXZombieAttackController() = default;

HXZombieAttackController::~HXZombieAttackController() {
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->setIsTakeable(true);
    if (HXModHandler* m = HXModHandler::sharedHandler()) m->setIsGravitationChangable(true);
}

bool HXZombieAttackController::init() {
    if (!HXGameItemController::init()) return false;
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) {
        if (g->face()) g->face()->setMood(0);
        g->setIsTakeable(false);
    }
    flagsHandler()->addFlagForKey("Idle");
    if (HXModHandler* m = HXModHandler::sharedHandler()) m->setIsGravitationChangable(false);
    Ptr<HXGameObject> made = HXObjectFactory::sharedFactory()->createNewObjectInPosition(kDefinition, b2Vec2(0, 0));
    zombak_ = dynamic_cast<HXZombie*>(made.get());
    // A missing horde is only logged: init still succeeds, and zombak() then returns null.
    if (!zombak_.get()) QKLogLine("HXZombieAttackController: the definition \"Zombie\" made no horde");
    return true;
}
