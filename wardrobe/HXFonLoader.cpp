/*
 * Keeps one background on show and swaps it by class name. The new one is made before the old one
 * is removed, so a failed creation leaves the old one standing. The loader holds the current
 * background only weakly: the game layer owns it, or detachedFon_ does when there is no layer.
 * After a swap the name is stored and announced.
 */
#include "wardrobe/HXFonLoader.h"

#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "economy/progression/HXProgressionReports.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"
#include "wardrobe/HXFonOffice.h"

namespace {
Ptr<HXFonLoader> gLoader;

nlohmann::json backgroundDump() {
    nlohmann::json j = nlohmann::json::object();
    // The dump section outlives purgeLoader, so a missing loader must yield an empty object here.
    HXFon* fon = gLoader ? gLoader->currentFon() : nullptr;
    if (!fon) return j;
    j["class"] = fon->className();
    j["frame"] = fon->frameName();
    j["pictureShown"] = fon->fonSprite() != nullptr;
    j["z"] = fon->zOrder();
    const qkColor4F c = fon->ambientColor();
    j["ambientColor"] = {c.r, c.g, c.b, c.a};
    j["bulletHoles"] = fon->barretHolesCanBePlaced();
    fon->addToDump(j);
    if (auto* office = dynamic_cast<HXFonOffice*>(fon); office && office->clock()) {
        HXOfficeClock* clock = office->clock();
        j["clock"] = {{"hour", clock->hour()->rotation()},
                      {"minute", clock->min()->rotation()},
                      {"position", {clock->position().x, clock->position().y}},
                      {"running", clock->isRunning()}};
    }
    return j;
}
}  // namespace

HXFonLoader* HXFonLoader::sharedFonLoader() {
    if (!gLoader) {
        gLoader = make<HXFonLoader>();
        StateDump::addSection("background", backgroundDump);
    }
    return gLoader.get();
}

void HXFonLoader::purgeLoader() {
    if (gLoader) {
        // The layer holds its own reference, so dropping the loader alone would leave the
        // background on screen.
        if (HXFon* fon = gLoader->currentFon()) fon->removeFromParentAndCleanup(true);
        gLoader->detachedFon_ = nullptr;
    }
    gLoader = nullptr;
}

void HXFonLoader::setNewFonWithName(const std::string* name) {
    std::string cls = name ? *name : "";
    ClassRegistry& registry = ClassRegistry::shared();
    // The base class passes the isKindOf test but is registered as abstract, so it is refused by
    // name.
    if (cls == "HXFon" || !registry.hasClass(cls) || !registry.isKindOf(cls, "HXFon")) {
        QKLog("background: \"%s\" names no background; %s stands in", cls.c_str(), kDefaultFon);
        cls = kDefaultFon;
    }
    HXFon* old = currentFon();
    // Asking for the background already shown changes nothing: no store, no notification.
    if (old && old->className() == cls) return;
    Ptr<HXFon> fon = createObjectOfClass<HXFon>(cls);
    if (!fon) return;
    fon->setAmbientColor(old ? old->ambientColor() : qkColor4F{1, 1, 1, 1});
    if (old) {
        old->fonWillBeRemoved();
        old->removeFromParentAndCleanup(true);
    }
    // Cleared only after the old background's removal, since this may be its last owner.
    detachedFon_ = nullptr;
    currentFon_ = fon.get();
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXGameLayer* layer = scene && scene->gameLayer() ? scene->gameLayer() : HXGameLayer::sharedLayer();
    if (layer) layer->addChildZ(fon.get(), kFonZ);
    else detachedFon_ = fon;
    fon->setScissorRect(scissorRect_);
    // The name stored is the one really shown, so an unknown name is saved as the default.
    UserDefaults::standardUserDefaults()->setObjectForKey(Value(cls), kFonNameKey);
    NotificationCenter::defaultCenter().postNotificationName(kNewFonNotification, Value(cls));
    HXPostNewBackgroundMessage(cls);
}

void HXFonLoader::setScissorRect(const Rect& r) {
    scissorRect_ = r;
    if (HXFon* fon = currentFon()) fon->setScissorRect(r);
}
