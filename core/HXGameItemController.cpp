/*
 * Gives every item controller its shared setup and teardown. Initialising reads the description,
 * tints the background, sizes the particle pool and starts observing object notifications; the
 * destructor undoes the tint and the pool size for the next controller. In between, the class
 * supplies definition names and passes its consent to leave to the remove delegate.
 */
#include "core/HXGameItemController.h"

#include "audio/HXAudioPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlag.h"
#include "core/ControllerRemoveDelegate.h"
#include "core/HXGameObject.h"
#include "core/HXPhysicalParticlesCache.h"
#include "engine/EAGLView.h"
#include "engine/NSBackRandomizer.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"
#include "core/HXGameScene.h"

GRUMBO_REGISTER_CLASS(HXGameItemController, QKNode);

namespace {
bool isWhite(qkColor3B c) { return c.r == 255 && c.g == 255 && c.b == 255; }

void tintBackground(qkColor3B c, float duration) {
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundColorToWithDuration(c, duration);
}
}  // namespace

HXGameItemController::HXGameItemController() = default;

bool HXGameItemController::init() { return true; }

bool HXGameItemController::initWithDictionary(const Dictionary* dict) {
    if (!init()) return false;
    if (QKDirector* director = QKDirector::sharedDirector())
        if (EAGLView* view = director->openGLView()) view->setMultipleTouchEnabled(true);
    if (dict) {
        itemName_ = dict->objectForKey("InfoDictionary").deepCopy();
        bgrColor_ = dict->qkColor3BValueForKeyDefaultValue("BackgroundColor", qkColor3B{255, 255, 255});
        // A brightness replaces any "BackgroundColor" with a grey. The product is cut, not
        // rounded: 0.5 gives 127.5 and so 127 in all three channels.
        if (dict->has("BackgroundBrightness")) {
            const auto grey = static_cast<uint8_t>(static_cast<int>(dict->floatValueForKeyDefaultValue("BackgroundBrightness", 1) * 255.0f));
            bgrColor_ = qkColor3B{grey, grey, grey};
        }
    }
    // White is the default and means no tint. The destructor makes the same test, so only a tinted
    // background is faded back.
    if (!isWhite(bgrColor_)) tintBackground(bgrColor_, 1.2f);
    if (dict) {
        const int poolSize = dict->intValueForKeyDefaultValue("PhysicParticlesCacheSize", 0);
        // A size of 0, or no entry, leaves the pool as it is.
        if (poolSize != 0) HXPhysicalParticlesCache::sharedCache()->setParticlesCacheSize(static_cast<unsigned>(poolSize));
    }
    // Guards against registering the observers twice if initialisation runs again on the same
    // object.
    if (!observing_) {
        observing_ = true;
        auto& center = NotificationCenter::defaultCenter();
        center.addObserver(this, kHXGameObjectSuicideNotification, [this](Notification* n) { objectDidSuicide(n); });
        center.addObserver(this, kObjectDidDeallocNotification, [this](Notification* n) { gameObjectDidDealloc(n); });
    }
    numberElementRandom_ = nullptr;
    return true;
}

HXGameItemController::~HXGameItemController() {
    // The observer blocks hold a bare pointer to this object, so they must be removed before it
    // goes.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (!isWhite(bgrColor_)) tintBackground(qkColor3B{255, 255, 255}, 0.3f);
    HXPhysicalParticlesCache::sharedCache()->setParticlesDefaultCacheSize();
    numberElementRandom_ = nullptr;
    loopedSoundsPad_ = nullptr;
}

void HXGameItemController::removeRequested() {
    // The base has nothing to finish and answers at once, inside the caller's own call. Without a
    // delegate the request has no effect.
    if (removeDelegate_) removeDelegate_->controllerShouldRemove(this);
}

std::string HXGameItemController::itemName() {
    if (itemName_.isString()) return itemName_.str();
    if (const Array* names = itemName_.array()) {
        if (names->empty()) return {};
        // Made on first use and then kept, because it must remember the last pick to avoid
        // repeating it. A single string skips the draw, and an entry that is not a string gives
        // "".
        if (!numberElementRandom_) numberElementRandom_ = NSBackRandomizer::randomizerWithStackSize(1);
        const uint32_t i = numberElementRandom_->getRandomWithMaximum(static_cast<uint32_t>(names->count()));
        return names->at(i).isString() ? names->at(i).str() : std::string();
    }
    return {};
}

