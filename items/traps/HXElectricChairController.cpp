/*
 * Runs the lever panel of the electric chair and turns touches into calls on the chair. Creating
 * the chair also builds the panel beyond the right edge and slides it in; a reset or a change of
 * controller slides it out and then takes it apart. Touches that start near the lever are
 * remembered in a map, and only those drag it, between two fixed heights that switch the current
 * on and off. Panel positions are world units multiplied by HXPTMRatio, so the numbers in the
 * layout, the slide and the touch tests depend on each other.
 */
#include "items/traps/HXElectricChairController.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "items/traps/HXElectricChair.h"
#include "items/traps/HXElectricTraps.h"
#include "items/weapons/HXSemtexRope.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXElectricChairController, HXGameItemController);

namespace {
// Without a director the height falls back to the world height converted to points.
float screenHeight() {
    QKDirector* d = QKDirector::sharedDirector();
    return d ? d->winSize().height : HXWorldSize.y * HXPTMRatio;
}
}  // namespace

HXElectricChairController::~HXElectricChairController() {
    touchMap_.clear();
    for (auto* s : {leftSparklerSystem_.get(), rightSparklerSystem_.get()})
        if (s) {
            s->stopSystem();
            s->setAutoRemoveOnFinish(true);
        }
    if (switchBackgrNode_) switchBackgrNode_->removeFromParentAndCleanup(true);
    // Undoes the setIsTakeable(false) from initWithDictionary; the two calls must stay paired.
    if (NewGrumbo* g = HXElectricTraps::grumbo()) g->setIsTakeable(true);
}

bool HXElectricChairController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    if (NewGrumbo* g = HXElectricTraps::grumbo()) {
        g->setIsTakeable(false);
        if (g->body() && g->actionManager()) {
            auto move = make<HXGrumboActionMove>();
            // The offset is the distance left to the right edge: with a world width of 30 and the
            // body at 12 it is 18.
            if (move->initWithGrumboOffsetStepLengthSpeed(g, HXWorldSize.x - g->body()->GetPosition().x, 2.0f, 1))
                g->actionManager()->replaceCurrentAction(move.get());
        }
    }
    // No panel exists yet, so it counts as hidden and a reset before the chair is placed starts no
    // slide.
    if (!switchBackgrNode_) isSwitchButtonHidden_ = true;
    // The lever stays null until both sprites exist. Its position is in world points, while
    // leverHeight is in world units inside the base: 4.2 at rest, 1.2 pulled down.
    dump_ = StateDumpEntry("traps", "electricChairSwitch", [this] {
        nlohmann::json j;
        j["hidden"] = isSwitchButtonHidden_;
        j["fingers"] = touchMap_.size();
        j["lever"] = nullptr;
        if (switchSprite_ && switchBase_) {
            const Point at = switchBase_->convertToWorldSpace(switchSprite_->position());
            j["lever"] = {at.x, at.y};
            j["leverHeight"] = switchSprite_->position().y / HXPTMRatio;
        }
        j["sparks"] = leftSparklerSystem_ && leftSparklerSystem_->active();
        return j;
    });
    return true;
}

HXElectricChair* HXElectricChairController::electricChair() const { return electricChair_.get(); }

Ptr<HXGameObject> HXElectricChairController::createObjectAtPos(const b2Vec2& point) {
    Ptr<HXGameObject> object = HXObjectCreateController::createObjectAtPos(point);
    auto* chair = dynamic_cast<HXElectricChair*>(object.get());
    // Covers a failed creation as well, since the cast of a null pointer gives null; no panel is
    // built then.
    if (!chair) return object;
    electricChair_ = chair;
    if (NewGrumbo* g = HXElectricTraps::grumbo()) g->resetGrumboTouches();
    initSwitchBackgrNode();
    showSwitchBackgrNode();
    return object;
}

void HXElectricChairController::initSwitchBackgrNode() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer || switchBackgrNode_) return;
    const float P = HXPTMRatio, W = HXWorldSize.x, H = screenHeight(), S = qkDirectorContentScaleFactor();
    switchBackgrNode_ = make<QKNode>();
    layer->addChildZTag(switchBackgrNode_.get(), 0, kSwitchNodeTag);
    switchBase_ = QKSprite::spriteWithSpriteFrameName("Electric_chair_Swi2.png");
    // Leaves an empty panel behind; the touch handlers therefore test the base and the lever
    // sprite, not the panel.
    if (!switchBase_) return;
    const float baseHeight = switchBase_->contentSize().height;
    // Starts 3 units beyond the right edge. The slide moves the parent node, so this local
    // position never changes.
    switchBase_->setPosition(Point((W + 3) * P, H - baseHeight - 40 * S - 1.5f * P));
    switchBackgrNode_->addChildZTag(switchBase_.get(), 2, kSwitchBaseTag);
    switchSprite_ = QKSprite::spriteWithSpriteFrameName("Electric_chair_Swi1.png");
    if (switchSprite_) {
        // The rest height of 4.2 is repeated in touchesMoved and
        // moveSwitchSpriteToInitialPosition; change all three together.
        switchSprite_->setPosition(Point(1.85f * P, 4.2f * P));
        switchBase_->addChildZTag(switchSprite_.get(), 1, kLeverTag);
    }
    const float y = H - baseHeight - 40 * S;
    // The red wire lies 1.5 units above the base's position and the blue one 0.5 below it. Both
    // are 7 units long, so after the slide they run from W - 4.25 to W + 2.75 and their far ends
    // stay off screen.
    struct Wire {
        const char* file;
        float y;
    } wires[] = {{"SemtexRed.png", y}, {"SemtexBlue.png", y - 2 * P}};
    for (const Wire& w : wires) {
        Ptr<HXSemtexRope> rope = HXSemtexRope::ropeWithFile(w.file);
        if (!rope) continue;
        rope->setStartPosition(Point((W + 3) * P, w.y));
        rope->setFinishPosition(Point((W + 10) * P, w.y));
        rope->generateHills();
        rope->resetHillVertices();
        switchBackgrNode_->addChildZ(rope.get(), 1);
    }
    const unsigned level = HXGlobalStatistic::sharedStatistic()
                               ? HXGlobalStatistic::sharedStatistic()->itemGradeManager().levelForDefinitionName(itemName())
                               : 0;
    // Returns null when the particle file can't be loaded, so users of either system check it. A
    // new system is stopped at once and stays idle until the lever reaches the bottom.
    auto sparks = [&](Point at) {
        auto s = make<HXSparklerParticleSystem>();
        if (!s->initWithFile("Sparkler_ElectricChair.plist")) return Ptr<HXSparklerParticleSystem>();
        s->setNeedToFireGrumbo(false);
        s->setElementGradeLevel(level);
        s->setPosition(at);
        switchBase_->addChildZ(s.get(), 0);
        s->stopSystem();
        return s;
    };
    // Both sit at the lever's lowest height, 0.65 units to either side of its x of 1.85.
    leftSparklerSystem_ = sparks(Point(1.2f * P, 1.2f * P));
    rightSparklerSystem_ = sparks(Point(2.5f * P, 1.2f * P));
}

void HXElectricChairController::showSwitchBackgrNode() {
    if (!switchBackgrNode_) return;
    const float P = HXPTMRatio;
    // The steps add up to -8 + 1 - 0.5 + 0.25 = -7.25 units, overshooting and then settling. The
    // base goes from W + 3 to W - 4.25. hideSwitchBackgrNode moves by the same 7.25, so a change
    // here needs one there.
    std::vector<Ptr<QKFiniteTimeAction>> in = {QKMoveBy::actionWithDurationPosition(0.3f, Point(-8 * P, 0)),
                                               QKMoveBy::actionWithDurationPosition(0.1f, Point(P, 0)),
                                               QKMoveBy::actionWithDurationPosition(0.07f, Point(-0.5f * P, 0)),
                                               QKMoveBy::actionWithDurationPosition(0.05f, Point(0.25f * P, 0))};
    switchBackgrNode_->runAction(QKSequence::actionsWithArray(in).get());
    isSwitchButtonHidden_ = false;
}

void HXElectricChairController::hideSwitchBackgrNode() {
    if (!switchBackgrNode_) return;
    auto out = QKEaseBackIn::actionWithAction(QKMoveBy::actionWithDurationPosition(0.3f, Point(7.25f * HXPTMRatio, 0)).get());
    // The panel is taken apart only after the slide has ended, through the callback.
    switchBackgrNode_->runAction(
        QKSequence::actionOneTwo(out.get(),
                                 QKCallFunc::actionWithTargetSelector(this, callfunc_selector(
                                                                                HXElectricChairController::removeSwitchBackgrNode))
                                     .get())
            .get());
    // Set at the start of the slide, not its end, so that a controller change followed by a reset
    // doesn't start a second one.
    isSwitchButtonHidden_ = true;
}

void HXElectricChairController::removeSwitchBackgrNode() {
    // Remembered fingers belong to the lever that is going away. Clearing the pointers below makes
    // the touch handlers skip the lever and lets initSwitchBackgrNode build a new panel.
    touchMap_.clear();
    if (switchBackgrNode_) switchBackgrNode_->removeFromParentAndCleanup(true);
    switchBackgrNode_ = nullptr;
    switchBase_ = nullptr;
    switchSprite_ = nullptr;
}

void HXElectricChairController::moveSwitchSpriteToInitialPosition() {
    if (!switchSprite_) return;
    // An absolute target, so the lever returns correctly from whatever height it was left at.
    switchSprite_->runAction(QKMoveTo::actionWithDurationPosition(0.4f, Point(1.85f * HXPTMRatio, 4.2f * HXPTMRatio)).get());
}

void HXElectricChairController::stopSparklerSystem() {
    // Cancels the delayed call set up in touchesMoved.
    stopSelector(this, callfunc_selector(HXElectricChairController::stopSparklerSystem));
    if (leftSparklerSystem_) leftSparklerSystem_->stopSystem();
    if (rightSparklerSystem_) rightSparklerSystem_->stopSystem();
}

void HXElectricChairController::touchesBegin(const QKTouchSet& touches) {
    HXObjectCreateController::touchesBegin(touches);
    HXElectricChair* chair = electricChair();
    if (!chair || !chair->chairBody()) return;
    const float P = HXPTMRatio;
    for (const auto& touch : touches) {
        if (!touch) continue;
        const Point at = HXGameLayer::touchLocation(touch.get());
        // The cap answers only with the doll seated, and not again until its current move is over.
        if (chair->isGrumboSitting() && !chair->isCapMoving()) {
            // The touch point follows the chair's x, but its height is fixed by the cap's state.
            // With the cap raised, a touch at height 13.5 is 0.8 units off and counts if it is
            // close enough sideways; the limit is 1.5.
            const Point cap(chair->chairBody()->GetPosition().x * P, (chair->isCapDown() ? 12.5f : 14.3f) * P);
            if (at.distance(cap) < 1.5f * P) chair->moveCapBody();
        }
        if (switchSprite_ && switchBase_) {
            const Point lever = switchBase_->convertToWorldSpace(switchSprite_->position());
            // Measured in world space, so the lever can be caught even while the panel is sliding.
            // The first finger to catch it ends the loop, and the remaining touches of this call
            // are not looked at.
            if (at.distance(lever) < 2.5f * P) {
                touchMap_[touch.get()] = touch;
                break;
            }
        }
    }
}

void HXElectricChairController::touchesMoved(const QKTouchSet& touches) {
    HXElectricChair* chair = electricChair();
    if (!chair || !switchSprite_ || !switchBase_) return;
    const float P = HXPTMRatio;
    NewGrumbo* g = HXElectricTraps::grumbo();
    for (const auto& touch : touches) {
        if (!touch || !touchMap_.count(touch.get())) continue;
        float y = switchBase_->convertToNodeSpace(HXGameLayer::touchLocation(touch.get())).y;
        // Only the two ends of the travel switch anything. At a height of 2.5 the lever follows
        // the finger but the current stays as it was, on or off.
        if (y <= 1.2f * P) {
            y = 1.2f * P;
            chair->setIsSwitchOn(true);
            // Tested before electroshokGrumbo below, so isElectroshockOn still tells the state
            // before this pull and the sparks mark the moment of switching on. The cap is not
            // tested: sparks fly with it raised too.
            if (chair->isGrumboSitting() && leftSparklerSystem_ && !leftSparklerSystem_->active() &&
                !chair->isElectroshockOn() && g && !g->isKnockedOut()) {
                leftSparklerSystem_->resetSystem();
                if (rightSparklerSystem_) rightSparklerSystem_->resetSystem();
                runSelectorAfterDelay(this, callfunc_selector(HXElectricChairController::stopSparklerSystem), 0.2f);
            }
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("Tnt_switch.wav");
            // Reached on every move event while the finger is at or below the bottom, not just on
            // the first.
            chair->electroshokGrumbo();
        } else if (y >= 4.2f * P) {
            y = 4.2f * P;
            chair->setIsSwitchOn(false);
            chair->switchOfElectroshockGrumbo();
        }
        // Stops a running return move, which would otherwise pull the lever away from the finger.
        switchSprite_->stopAllActions();
        switchSprite_->setPosition(Point(switchSprite_->position().x, y));
        // The lever stays down only with a conscious doll seated under a lowered cap. Otherwise,
        // for example with the cap still raised, it springs back in 0.4 seconds, and the finger is
        // forgotten so that it must grab the lever again.
        if ((!chair->isGrumboSitting() || !g || g->isKnockedOut() || !chair->isCapDown()) && y <= 1.2f * P) {
            moveSwitchSpriteToInitialPosition();
            touchMap_.erase(touch.get());
        }
    }
}

// Letting go leaves the lever and the switch state as they are, so the current needs no finger to
// hold it.
void HXElectricChairController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches)
        if (touch) touchMap_.erase(touch.get());
}

void HXElectricChairController::gameDidResetObjects() {
    if (!isSwitchButtonHidden_) hideSwitchBackgrNode();
    electricChair_ = nullptr;
}

// Unlike a reset, this keeps the pointer to the chair.
void HXElectricChairController::controllerWillChangedTo(const std::string*) {
    if (!isSwitchButtonHidden_) hideSwitchBackgrNode();
}

void HXElectricChairController::removeRequested() {
    electricChair_ = nullptr;
    HXObjectCreateController::removeRequested();
}
