/*
 * Filters the shop's pages as they are read, then turns them into nodes for the page view.
 * loadItemsData returns plain data and keeps nothing; initWithItemsDataItemsDelegate stores an
 * array of pages and has to run before numberOfPages, which counts the stored array directly.
 * createNodeByIndex builds a page's offers from that data, hands them the buy delegate and starts
 * their badges moving, either with the pop-in, which leads on to the dance, or with the dance at
 * once.
 */
#include "economy/HXPowerUpsBankDataSource.h"

#include "audio/HXAudioPlayer.h"
#include "economy/HXPowerUpsBankItem.h"
#include "engine/QKAction.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
// The order is the meaning: a name's place plus one is its power-up type, so a name moved or
// inserted here changes the types of those after it.
constexpr const char* kSoldNames[] = {"PowerUpFire", "PowerUpMoney", "PowerUpXP",
                                      "PowerUpBee",  "PowerUpVexmora", "PowerUpImmortality"};
}  // namespace

// "PowerUpBee" stands at index 3 and gives 4. The 0 for no match cannot clash with a type, since
// those start at 1.
int HXPowerUpsBankDataSource::powerUpTypeForName(const std::string& name) {
    for (int i = 0; i < 6; ++i)
        if (name == kSoldNames[i]) return i + 1;
    return 0;
}

// The pack has to be tested by its own name, because powerUpTypeForName gives it the same 0 as an
// unknown name.
bool HXPowerUpsBankDataSource::isSoldName(const std::string& name) {
    return name == "PowerUpPack" || powerUpTypeForName(name) != 0;
}

Ptr<Array> HXPowerUpsBankDataSource::loadItemsData(const std::string& file) {
    Ptr<Array> pages = Array::create();
    Ptr<Array> read = QKFileCache::arrayWithFileShared(file);
    if (!read) {
        QKLog("power-up shop: \"%s\" is missing or not an array of pages; the shop is empty", file.c_str());
        return pages;
    }
    for (size_t p = 0; p < read->count(); ++p) {
        Dictionary* page = read->at(p).dictionary();
        if (!page) {
            QKLog("power-up shop: page %zu of \"%s\" is not a dictionary; left out", p, file.c_str());
            continue;
        }
        // The array comes from the shared file cache, so the page is copied before its "Items" is
        // replaced below; writing into the page read would change what the cache handed out.
        const Value copy = Value(page).deepCopy();
        Ptr<Dictionary> kept(copy.dictionary());
        if (!kept) continue;
        Ptr<Array> items = Array::create();
        if (Array* offers = page->arrayForKey("Items")) {
            for (size_t k = 0; k < offers->count(); ++k) {
                Dictionary* offer = offers->at(k).dictionary();
                const std::string name = offer ? offer->stringValueForKeyDefaultValue("PowerUpName", "") : "";
                if (!offer || !isSoldName(name)) {
                    QKLog("power-up shop: offer %zu of page %zu sells %s; left off the page", k, p,
                          name.empty() ? "nothing (no \"PowerUpName\")" : ("an unknown \"" + name + "\"").c_str());
                    continue;
                }
                items->add(Value(offer));
            }
        }
        // Set even when no offer was kept or the page had no "Items": the page then stays in the
        // shop with its title and an empty list, and the pages after it keep their order.
        kept->map()["Items"] = Value(items.get());
        pages->add(Value(kept.get()));
    }
    return pages;
}

// A null array becomes an empty one, so numberOfPages gives 0. The delegate is a plain pointer,
// passed on to the offers, and has to outlive its use by them.
bool HXPowerUpsBankDataSource::initWithItemsDataItemsDelegate(Array* pages, PowerUpBuyDelegate* delegate) {
    itemsData_ = pages ? Ptr<Array>(pages) : Array::create();
    itemsBuyDelegate_ = delegate;
    return true;
}

// The sign is tested before the cast, as -1 would turn into a huge unsigned index.
Dictionary* HXPowerUpsBankDataSource::page(int index) const {
    return index >= 0 && itemsData_ ? itemsData_->at(static_cast<size_t>(index)).dictionary() : nullptr;
}

float HXPowerUpsBankDataSource::pageWidth() { return QKDirector::sharedDirector()->winSize().width; }
int HXPowerUpsBankDataSource::numberOfPages() { return static_cast<int>(itemsData_->count()); }

std::string HXPowerUpsBankDataSource::titleNameByPageIndex(int index) {
    Dictionary* p = page(index);
    return p ? p->stringValueForKeyDefaultValue("CategoryLabel", "") : "";
}

bool HXPowerUpsBankDataSource::titlePosition(Point& out) {
    const Size win = QKDirector::sharedDirector()->winSize();
    out = Point(win.width / 2, win.height - 78 * qkContentScaleFactor());
    return true;
}

// The height is 190, not the upper edge: at scale 2 the band runs from y 140 to y 520, over the
// full width.
bool HXPowerUpsBankDataSource::touchRect(Rect& out) {
    const float s = qkContentScaleFactor();
    out = Rect(0, 70 * s, QKDirector::sharedDirector()->winSize().width, 190 * s);
    return true;
}

// A page without data or offers still gives a node, just an empty one, so the caller has no null
// to handle.
Ptr<QKNode> HXPowerUpsBankDataSource::createNodeByIndex(int index) {
    Ptr<QKNode> node = QKNode::node();
    Dictionary* p = page(index);
    Array* offers = p ? p->arrayForKey("Items") : nullptr;
    if (!offers) return node;
    const Size win = QKDirector::sharedDirector()->winSize();
    float badgeDelay = 0.3f;
    for (size_t k = 0; k < offers->count(); ++k) {
        Ptr<HXPowerUpsBankItem> item = HXPowerUpsBankItem::itemWithItemData(offers->at(k).dictionary());
        if (!item) continue;
        // Three offers stand centred on the node: on a 960 wide screen k = 0, 1, 2 give x = -293,
        // 0, 293, and on a 480 wide one -146.5, 0, 146.5. The place follows k, so an offer that
        // could not be made leaves its gap.
        item->setPosition(Point((293.0f * static_cast<float>(k) - 293) * win.width / 960, -14 * win.height / 640));
        item->setDelegate(itemsBuyDelegate_);
        node->addChild(item.get());
        QKSprite* badge = item->freeBadge();
        if (!badge) continue;
        // On the first page the badges pop in one after another, at 0.3 s, 0.39 s, 0.48 s. The
        // delay grows per badge and not per offer, so offers without a badge cause no pause. Other
        // pages go straight to the dance.
        if (index == 0) {
            badge->setScale(0);
            doElasticScaleInAnimationWithObjectRotationWithDurationAfterDelay(badge, 0, 0.65f, badgeDelay);
            badgeDelay += 0.09f;
        } else {
            runDancingAnimationOnNodeDelay(badge, 0.3f * Random::unit());
        }
    }
    return node;
}

void HXPowerUpsBankDataSource::doElasticScaleInAnimationWithObjectRotationWithDurationAfterDelay(QKNode* node,
                                                                                                float rotation,
                                                                                                float duration,
                                                                                                float delay) {
    // Starts 75 degrees off and turns back to the wanted angle while the badge grows.
    node->setRotation(rotation + 75);
    WeakPtr<QKNode> weak(node);
    // The three run side by side, so the block fires when the pop-in starts, not when it ends.
    // That puts the sound on the first frame of the growth and leaves it to the dance to wait the
    // growth out. The block holds the node weakly, as the action runs on that same node, but uses
    // this directly, so the data source has to live while badges are popping in.
    Ptr<QKFiniteTimeAction> appear = QKSpawn::actions(
        {QKEaseElasticOut::actionWithAction(QKScaleTo::actionWithDurationScale(duration, 1.0f).get()).get(),
         QKEaseElasticOut::actionWithAction(QKRotateTo::actionWithDurationAngle(duration, rotation).get()).get(),
         QKCallBlock::actionWithBlock([this, weak] {
             HXAudioPlayer::sharedPlayer()->playSystemSound("scale_in_icons.wav");
             if (Ptr<QKNode> n = weak.lock()) runDancingAnimationOnNodeDelay(n.get(), 0.3f * Random::unit());
         }).get()});
    node->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(delay).get(), appear.get()).get());
}

// The fixed 0.65 s equals the pop-in time used by createNodeByIndex, so the dance does not pull at
// the scale while the badge still grows. The first badge pops at 0.3 s and dances from 0.95 s plus
// its random part, which keeps the badges out of step. Change both times together.
void HXPowerUpsBankDataSource::runDancingAnimationOnNodeDelay(QKNode* node, float delay) {
    WeakPtr<QKNode> weak(node);
    node->runAction(QKSequence::actionOneTwo(
                        QKDelayTime::actionWithDuration(delay + 0.65f).get(),
                        QKCallBlock::actionWithBlock([weak] {
                            Ptr<QKNode> n = weak.lock();
                            if (!n) return;
                            // The repeats have no end, so they are started from the block instead
                            // of standing in the sequence. The rocking takes 4 s there and back.
                            n->runAction(QKRepeatForever::actionWithAction(
                                             static_cast<QKActionInterval*>(
                                                 QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(2.0f, 10).get(),
                                                                          QKRotateTo::actionWithDurationAngle(2.0f, -10).get())
                                                     .get()))
                                             .get());
                            // Runs beside the rocking on its own beat: 0.8 s a pulse, five pulses
                            // to one rocking.
                            n->runAction(QKRepeatForever::actionWithAction(
                                             static_cast<QKActionInterval*>(
                                                 QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.4f, 0.9f).get(),
                                                                          QKScaleTo::actionWithDurationScale(0.4f, 1.0f).get())
                                                     .get()))
                                             .get());
                        }).get())
                        .get());
}
