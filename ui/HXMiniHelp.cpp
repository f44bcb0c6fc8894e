#include "ui/HXMiniHelp.h"

#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {
Ptr<HXMiniHelp> gHelp;
constexpr int kBubbleZ = 1050;
constexpr float kShowTime = 4.0f;
// The general hints count in "gameRunHelp", one slot per key of this list.
const char* const kGameRunKeys[] = {"GameStartHelp", "AwakeGrumboHelp", "ShakeHelp", "SlowMotionHelp",
                                    "FavoritesHelp", "WardrobeHelp", "BankHelp", "ClearHelp"};
int gameRunSlot(const std::string& key) {
    for (int i = 0; i < 8; ++i)
        if (key == kGameRunKeys[i]) return i;
    return -1;
}
}  // namespace

HXMiniHelp* HXMiniHelp::sharedHelp() {
    if (!gHelp) gHelp = make<HXMiniHelp>();
    return gHelp.get();
}

void HXMiniHelp::purgeSharedHelp() { gHelp = nullptr; }

bool HXMiniHelp::isInstalled() const { return static_cast<bool>(bubble_.lock()); }

void HXMiniHelp::installMessage() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXGameLayer* layer = scene ? scene->gameLayer() : nullptr;
    if (!layer) {
        runSelectorAfterDelay(this, callfunc_selector(HXMiniHelp::retryInstall), 1.0f);
        return;
    }
    if (isInstalled()) return;
    Ptr<QKSprite> bubble = QKSprite::spriteWithFile("MiniHelpBubble.png");
    if (!bubble) return;
    const Size win = QKDirector::sharedDirector()->winSize();
    bubble->setPosition(Point(win.width * 0.5f, win.height * 0.72f));
    bubble->setVisible(false);
    layer->addChildZ(bubble.get(), kBubbleZ);
    bubble_ = bubble.get();
}

void HXMiniHelp::retryInstall() { installMessage(); }

int HXMiniHelp::showCountForKey(const std::string& key) const {
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    if (int slot = gameRunSlot(key); slot >= 0) {
        Array* counts = ud->arrayForKey("gameRunHelp");
        return counts ? static_cast<int>(counts->at(static_cast<size_t>(slot)).asInt()) : 0;
    }
    Dictionary* counts = ud->dictionaryForKey("objectHelp");
    return counts ? counts->intValueForKeyDefaultValue(key, 0) : 0;
}

void HXMiniHelp::setShowCountForKey(const std::string& key, int count) {
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    if (int slot = gameRunSlot(key); slot >= 0) {
        Ptr<Array> counts = Array::create();
        if (Array* a = ud->arrayForKey("gameRunHelp")) counts = Array::create(a->items());
        while (counts->count() < 8) counts->add(Value(0));
        counts->items()[static_cast<size_t>(slot)] = Value(count);
        ud->setObjectForKey(counts, "gameRunHelp");
        return;
    }
    Ptr<Dictionary> counts = Dictionary::create();
    if (Dictionary* d = ud->dictionaryForKey("objectHelp")) counts = Dictionary::create(d->map());
    counts->setObjectForKey(count, key);
    ud->setObjectForKey(counts, "objectHelp");
}

bool HXMiniHelp::showMessage(const std::string& key) {
    if (key.empty()) return false;
    const int shown = showCountForKey(key);
    if (shown >= kMaxShows) return false;
    setShowCountForKey(key, shown + 1);
    currentKey_ = key;
    Dictionary* messages = QKFileCache::sharedFileCache()->dictionaryWithFile(kMessagesFile);
    if (messages && messages->has(key))
        QKLog("help: %s", messages->stringValueForKeyDefaultValue(key, "").c_str());
    if (Ptr<QKNode> bubble = bubble_.lock()) {
        bubble->stopAllActions();
        bubble->setVisible(true);
        bubble->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(kShowTime), QKHide::action()}).get());
    }
    return true;
}
