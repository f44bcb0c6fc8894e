/*
 * Extends the trajectory controller's set-up: it turns on multiple touch and makes sure one
 * starter box waits, hidden, on the game layer.
 */
#include "items/weapons/HXClaymoreM18Controller.h"

#include "core/HXGameLayer.h"
#include "engine/EAGLView.h"
#include "engine/QKDirector.h"
#include "items/weapons/HXClaymoreM18Button.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXClaymoreM18Controller, HXTrajectoryObjectController);

bool HXClaymoreM18Controller::initWithDictionary(const Dictionary* dict) {
    if (!HXTrajectoryObjectController::initWithDictionary(dict)) return false;
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(true);
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The box adds itself to the layer under this tag, so a later controller finds it and makes no
    // second one.
    if (layer && !layer->getChildByTag(HXClaymoreM18Button::kTag))
        if (Ptr<HXClaymoreM18Button> button = HXClaymoreM18Button::button()) button->setButtonIsHide(true);
    return true;
}
