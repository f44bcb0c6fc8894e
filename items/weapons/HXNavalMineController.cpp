/*
 * Runs the flood from filling to draining and hands the water height to everything that depends on
 * it. update moves curWaterHeight_ a little each frame, and setWaterHeightForElements and
 * setFonScissorRect pass it to the picture, the character, the mines, the bubbles and the
 * background. Mines are held weakly and report underwater blasts back through explosionPosition. A
 * removal request while there is water only sets shouldHideWater_; update drains the stage and
 * then passes the request to the base class. cleanup and the destructor share tearDown, which does
 * its work once.
 */
#include "items/weapons/HXNavalMineController.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "core/ControllerRemoveDelegate.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"
#include "wardrobe/HXFonLoader.h"

GRUMBO_REGISTER_CLASS(HXNavalMineController, HXObjectCreateController);

namespace {
// Weak, so that the state dump does not keep a controller alive. A newer controller replaces the
// older one here.
WeakPtr<HXNavalMineController> gCurrentMineController;

nlohmann::json backgroundScissor() {
    const Rect sc = HXFonLoader::sharedFonLoader()->scissorRect();
    return {sc.origin.x, sc.origin.y, sc.size.width, sc.size.height};
}

nlohmann::json waterSection() {
    HXNavalMineController* c = gCurrentMineController.get();
    // A dry stage still gets a section, with flooded false and no mines or ring.
    if (!c)
        return nlohmann::json{{"flooded", false}, {"height", 0}, {"regime", "out"}, {"backgroundScissor", backgroundScissor()}};
    nlohmann::json mines = nlohmann::json::array();
    for (const auto& m : c->liveMines()) {
        const b2Body* b = m->objBody();
        // The share of the circle under water, from 0 to 1. The test avoids dividing by zero for a
        // mine without a radius.
        const float share = m->totalArea() > 0 ? m->submerged() / m->totalArea() : 0;
        mines.push_back({{"position", b ? nlohmann::json{b->GetPosition().x, b->GetPosition().y} : nlohmann::json()},
                         {"submerged", share},
                         {"floating", m->isUseSplash()},
                         {"fallInSplashes", m->fallInSplashes()},
                         {"exploded", m->isMineExplode()}});
    }
    nlohmann::json out{{"flooded", true},
                       {"height", c->curWaterHeight()},
                       {"target", c->targetWaterHeight()},
                       {"filling", c->isFilling()},
                       {"draining", c->shouldHideWater()},
                       {"underwaterExplosions", c->underwaterExplosions()},
                       {"mines", mines}};
    if (HXWaterScreenSprite* w = c->waterSprite()) {
        out["ring"] = {{"running", w->isExplosionWaveRunning()},
                       {"distance", w->curDistance()},
                       {"centre", {w->expPosition().x, w->expPosition().y}}};
        out["waveCount"] = w->waveCount();
        if (HXWaterScreenDrawer* d = w->textureDrawer()) out["renders"] = d->rendersCount();
    }
    if (HXNavalMineGrumboController* g = c->grumboController()) {
        out["regime"] = HXNavalMineGrumboController::regimeName(g->regime());
        out["percentBodyInWater"] = g->percentBodyInWater();
        out["swimJoints"] = g->mouseJointsCount();
        out["returnTorqueOff"] = g->holdsReturnTorqueFlag();
        out["partSplashes"] = g->fallInSplashes();
    } else {
        out["regime"] = "out";
    }
    out["backgroundScissor"] = backgroundScissor();
    return out;
}
}  // namespace

HXNavalMineController* HXNavalMineController::currentController() { return gCurrentMineController.get(); }

HXNavalMineController::HXNavalMineController() = default;

HXNavalMineController::~HXNavalMineController() { tearDown(); }

float HXNavalMineController::targetWaterHeight() const { return 0.5f * QKDirector::sharedDirector()->winSize().height; }

bool HXNavalMineController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    // A local static is initialised once in the process, so the section is added by the first
    // controller only. waterSection captures no controller and looks up the current one on each
    // dump.
    static const bool published = [] {
        StateDump::addSection("water", waterSection);
        return true;
    }();
    (void)published;
    const float s = qkContentScaleFactor();
    QKDirector* director = QKDirector::sharedDirector();
    const Size win = director->winSize();
    const Point centre(win.width / 2, win.height / 2);
    curWaterHeight_ = 0;
    shouldHideWater_ = false;
    bubbles_ = HXParticleSystemsCache::systemWithFile("NavalMine_BUBBLES.plist");
    if (bubbles_) {
        // The emitter's centre lies half a screen and 12 * s points below the water line, which is
        // at 0 here; setWaterHeightForElements keeps the same offset as the water rises.
        bubbles_->setPosition(Point(centre.x, -12 * s - 0.5f * win.height));
        bubbles_->setPosVar(Point(centre.x, 0));
        bubbles_->resetSystem();
    }
    waterSprite_ = HXWaterScreenSprite::node();
    if (waterSprite_) {
        waterSprite_->generateWireFrameWithWidthHeight(HXWaterScreenSprite::kColumns, HXWaterScreenSprite::kRows);
        waterSprite_->setScale(1.01f);
        waterSprite_->setWaterColor();
        waterSprite_->updateStartVertexPosition();
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(waterSprite_.get(), kWaterZ);
    }
    grumboController_ = make<HXNavalMineGrumboController>();
    // A failed init leaves the pointer null and the flood runs without a swimmer, which is why
    // each use of it is tested.
    if (!grumboController_->init()) grumboController_ = nullptr;
    // Holding this source is also what isFilling reports, so it has to be dropped when the water
    // reaches its target.
    waterSound_ = HXAudioPlayer::sharedPlayer()->playLoopedSound("water_stream_fill.wav");
    // A new background needs the cut applied again, because a full stage no longer changes its
    // height. The lambda keeps a plain this, so tearDown must remove the observer.
    NotificationCenter::defaultCenter().addObserver(this, HXFonLoader::kNewFonNotification,
                                                    [this](Notification*) { setFonScissorRect(); });
    gCurrentMineController = this;
    scheduleUpdate();
    return true;
}

void HXNavalMineController::update(float) {
    // The removal request below can release the controller; this reference keeps it alive until
    // update returns.
    Ptr<HXNavalMineController> keep(this);
    const float s = qkContentScaleFactor();
    if (shouldHideWater_) {
        // The frame that reaches 0 still passes the zero height on; the request for removal comes
        // one frame later.
        if (curWaterHeight_ <= 0) {
            unscheduleUpdate();
            // Shared with removeRequested, so that the base class is asked only once, whichever
            // path gets there first.
            if (!removalAsked_) {
                removalAsked_ = true;
                HXObjectCreateController::removeRequested();
            }
            return;
        }
        // With a window 320 points high and s = 1 the target is 160: filling takes 320 frames and
        // draining 80. The clamps here and in the filling step stop the height exactly at 0 and at
        // the target.
        curWaterHeight_ = std::max(0.0f, curWaterHeight_ - 2 * s);
        setFonScissorRect();
        setWaterHeightForElements();
        return;
    }
    const float target = targetWaterHeight();
    if (curWaterHeight_ < target) {
        curWaterHeight_ = std::min(target, curWaterHeight_ + 0.5f * s);
        setWaterHeightForElements();
        setFonScissorRect();
    } else if (waterSound_) {
        waterSound_ = nullptr;  // let go: it fades out
    }
}

void HXNavalMineController::setWaterHeightForElements() {
    const float s = qkContentScaleFactor();
    const Size win = QKDirector::sharedDirector()->winSize();
    if (waterSprite_) waterSprite_->setWaterHeight(curWaterHeight_);
    if (grumboController_) grumboController_->setWaterHeight(curWaterHeight_);
    for (const auto& m : liveMines()) m->setWaterHeight(curWaterHeight_);
    if (bubbles_) bubbles_->setPosition(Point(win.width / 2, curWaterHeight_ - 12 * s - 0.5f * win.height));
}

float HXNavalMineController::scissorLineForHeight(float h) {
    const float s = qkContentScaleFactor();
    const float half = 0.5f * QKDirector::sharedDirector()->winSize().height;
    // The cut lies below the water line by a gap that shrinks as the water rises. With s = 1 and
    // half = 160, h = 0 gives -64.4 and h = 160 gives 130.6, so the gap goes from 64.4 to 29.4
    // points. The test on half guards the division for a window without height.
    return h - 1.4f * s - 3 * s - 35 * s * (1 - (half > 0 ? h / half : 0)) - 25 * s;
}

void HXNavalMineController::setFonScissorRect() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float y = scissorLineForHeight(curWaterHeight_);
    // The rectangle reaches from the cut to the top of the window. A negative y at low water makes
    // it taller than the window, but its top edge stays in place.
    HXFonLoader::sharedFonLoader()->setScissorRect(Rect(0, y, win.width, win.height - y));
}

std::vector<Ptr<HXNavalMine>> HXNavalMineController::liveMines() const {
    // The result holds strong references, so a caller can walk it even if a mine is removed
    // meanwhile.
    std::vector<Ptr<HXNavalMine>> out;
    for (const auto& m : mines_)
        if (Ptr<HXNavalMine> held = m.lock()) out.push_back(held);
    return out;
}

Ptr<HXGameObject> HXNavalMineController::createObjectAtPos(const b2Vec2& point) {
    Ptr<HXGameObject> made = HXObjectCreateController::createObjectAtPos(point);
    // Null both when nothing was made and when the object is of another class; then there is
    // nothing to connect.
    if (auto* mine = dynamic_cast<HXNavalMine*>(made.get())) {
        mine->setDelegate(this);
        // Needed here because a full stage sends out no more height changes, and a mine made then
        // would keep its water line at 0.
        mine->setWaterHeight(curWaterHeight_);
        // Dead entries are dropped before each addition, so the list does not grow with the number
        // of mines ever made.
        std::erase_if(mines_, [](const WeakPtr<HXNavalMine>& m) { return !m.get(); });
        mines_.emplace_back(mine);
    }
    return made;
}

bool HXNavalMineController::canCreateNewObjectInPosition(const b2Vec2& point) {
    return !shouldHideWater_ && HXObjectCreateController::canCreateNewObjectInPosition(point);
}

void HXNavalMineController::explosionPosition(Point p) {
    ++underwaterExplosions_;
    if (waterSprite_) waterSprite_->createExplosionWaveWithPosition(p);
}

void HXNavalMineController::removeRequested() {
    // Returns without telling the base class; update does that when the stage is dry. Asking again
    // while it drains changes nothing.
    if (curWaterHeight_ > 0) {
        shouldHideWater_ = true;
        return;
    }
    if (removalAsked_) return;
    removalAsked_ = true;
    HXObjectCreateController::removeRequested();
}

void HXNavalMineController::objectDidSuicide(Notification*) {
    // The mines are held weakly: one that goes drops out of the count by itself. The
    // controller is never let go on a mine's account, only after draining.
}

void HXNavalMineController::controllerWillChangedTo(const std::string*) {
    if (!grumboController_) return;
    // Only timers and actions are stopped. The object stays until tearDown, since
    // setWaterHeightForElements still sends it the falling water line.
    NSObjectScheduling::unscheduleAllSelectors(grumboController_.get());
    NSObjectScheduling::stopAllActions(grumboController_.get());
}

void HXNavalMineController::cleanup() {
    // Comes before the base cleanup, while the sprites, the sound and the character controller are
    // still held.
    tearDown();
    HXObjectCreateController::cleanup();
}

void HXNavalMineController::tearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    // A newer controller may already be the current one, and it must not be cleared by an older
    // one that goes late.
    if (gCurrentMineController.get() == this) gCurrentMineController = nullptr;
    NotificationCenter::defaultCenter().removeObserver(this);
    waterSound_ = nullptr;
    if (bubbles_) {
        bubbles_->stopSystem();
        bubbles_->removeFromParentAndCleanup(true);
        bubbles_ = nullptr;
    }
    if (waterSprite_) {
        waterSprite_->removeFromParentAndCleanup(true);
        waterSprite_ = nullptr;
    }
    if (grumboController_) {
        // Called explicitly, so the character gets its limbs and damping back now even if
        // something else still holds the controller.
        grumboController_->stopSwimming();
        grumboController_ = nullptr;
    }
    HXFonLoader::sharedFonLoader()->setScissorRect(Rect(0, 0, 0, 0));
}
