/*
 * Builds the crank as a small tree of nodes, so that moving the root carries everything and
 * rotating the arm carries the grip. The bolt hangs on the mount, not on the arm, and keeps its
 * place as the arm turns. init puts the tree below the screen, runAppearAction lifts it, and
 * runHideAction lowers it and ends in hideFinished, which announces the object's end. The two
 * centre getters map live sprite positions into the layer, where the controller compares them with
 * the finger.
 */
#include "items/traps/HXMeatGrinderHandler.h"

#include "core/HXGameLayer.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "items/weapons/HXGunSprites.h"

namespace {
constexpr int kZ = 850;
}  // namespace

HXMeatGrinderHandler::HXMeatGrinderHandler() = default;

HXMeatGrinderHandler::~HXMeatGrinderHandler() {
    // The node is a child of the game layer, which would go on showing it after this object is
    // gone.
    if (handlerNode_) handlerNode_->removeFromParentAndCleanup(true);
}

bool HXMeatGrinderHandler::init() {
    if (!HXGameObject::init()) return false;
    setIsObjectTakeable(false);
    // One node carries the four sprites (they share a texture).
    handlerNode_ = make<QKNode>();
    handlerNode_->setPosition(Point(100 * qkContentScaleFactor(), -80 * qkContentScaleFactor()));
    HXGunSprites::addToGameLayer(handlerNode_.get(), kZ);
    mount_ = HXGunSprites::looseSprite("mincer_handle_2.png");
    handler_ = HXGunSprites::looseSprite("mincer_handle_1.png");
    handlerGrip_ = HXGunSprites::looseSprite("mincer_wooden_handle.png");
    substrateBolt_ = HXGunSprites::looseSprite("mincer_bolt.png");
    // One missing sprite fails the whole crank. The root is already in the layer by now; the
    // destructor takes it out again.
    if (!mount_ || !handler_ || !handlerGrip_ || !substrateBolt_) return false;
    const Size ms = mount_->contentSize();
    mount_->setPosition(Point(0, -ms.height / 2));
    handlerNode_->addChildZ(mount_.get(), 0);
    // The pivot lies 18.8 percent up the arm and is put on the same mount point as the bolt below,
    // which makes the arm turn round the bolt.
    handler_->setAnchorPoint(Point(0.5f, 0.188f));
    handler_->setRotation(-65);
    handler_->setPosition(Point(ms.width / 2, 121 * qkContentScaleFactor()));
    mount_->addChildZ(handler_.get(), 1);
    substrateBolt_->setPosition(Point(ms.width / 2, 121 * qkContentScaleFactor()));
    mount_->addChildZ(substrateBolt_.get(), 2);
    const Size as = handler_->contentSize();
    handlerGrip_->setPosition(Point(as.width / 2, as.height));
    handler_->addChildZ(handlerGrip_.get(), 2);
    dump_ = StateDumpEntry("traps", "crank", [this] {
        const Point g = worldPoitOfHandlerGripCenter(), b = worldPoitOfSubstrateBoltCenter();
        nlohmann::json e;
        e["rotation"] = handlerRotation();
        e["grip"] = {g.x, g.y};
        e["bolt"] = {b.x, b.y};
        return e;
    });
    return true;
}

void HXMeatGrinderHandler::runAppearAction() {
    if (!handlerNode_) return;
    // Rises from -80 past its resting height to 132, then settles at 117. The arm waits out the
    // 0.5 s rise and then swings by 20, from -65 to -45 degrees.
    handlerNode_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.5f, Point(100 * qkContentScaleFactor(), 132 * qkContentScaleFactor())).get(),
                                                 QKMoveTo::actionWithDurationPosition(0.1f, Point(100 * qkContentScaleFactor(), 117 * qkContentScaleFactor())).get()})
                                .get());
    if (handler_)
        handler_->runAction(QKSequence::actions(
            {QKDelayTime::actionWithDuration(0.5f).get(),
             QKEaseElasticOut::actionWithActionPeriod(QKRotateBy::actionWithDurationAngle(0.6f, 20).get(), 0.3f).get()})
                                .get());
}

void HXMeatGrinderHandler::runHideAction() {
    if (!handlerNode_) return;
    // An appear move still running would fight the way down.
    handlerNode_->stopAllActions();
    handlerNode_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.05f, Point(100 * qkContentScaleFactor(), 142 * qkContentScaleFactor())).get(),
                                                 QKMoveTo::actionWithDurationPosition(0.25f, Point(100 * qkContentScaleFactor(), -80 * qkContentScaleFactor())).get()})
                                .get());
    // Positive is clockwise, so either sign swings the grip upwards: +20 from the left of the
    // bolt, -20 from its right.
    const float turn = worldPoitOfHandlerGripCenter().x <= worldPoitOfSubstrateBoltCenter().x ? 20.0f : -20.0f;
    // The arm's sequence carries the final call because it is the longer one, 0.05 + 0.6 = 0.65 s
    // against 0.3 s for the mount. Without an arm there is no sequence to carry it, so the end is
    // announced at once.
    if (handler_)
        handler_->runAction(QKSequence::actions(
            {QKDelayTime::actionWithDuration(0.05f).get(),
             QKEaseElasticOut::actionWithActionPeriod(QKRotateBy::actionWithDurationAngle(0.6f, turn).get(), 0.3f).get(),
             QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMeatGrinderHandler::hideFinished)).get()})
                                .get());
    else
        hideFinished();
}

void HXMeatGrinderHandler::hideFinished() { postSuicideNotification(); }

Point HXMeatGrinderHandler::toLayer(QKNode* node, Point p) const {
    if (!node) return p;
    // The sprites sit at different depths under the root, so the point goes up to world space
    // first and then down into the root's parent. With no parent the world point itself is
    // returned.
    const Point world = node->convertToWorldSpace(p);
    QKNode* layer = handlerNode_ ? handlerNode_->parent() : nullptr;
    return layer ? layer->convertToNodeSpace(world) : world;
}

Point HXMeatGrinderHandler::worldPoitOfHandlerGripCenter() const {
    if (!handlerGrip_ || !handler_) return Point();
    return toLayer(handlerGrip_.get(), Point(handler_->contentSize().width / 2, handlerGrip_->contentSize().height / 2));
}

Point HXMeatGrinderHandler::worldPoitOfSubstrateBoltCenter() const {
    if (!substrateBolt_) return Point();
    const Size s = substrateBolt_->contentSize();
    return toLayer(substrateBolt_.get(), Point(s.width / 2, s.height / 2));
}

void HXMeatGrinderHandler::addHandlerRotation(float d) {
    if (handler_) handler_->setRotation(handler_->rotation() + d);
}

float HXMeatGrinderHandler::handlerRotation() const { return handler_ ? handler_->rotation() : 0; }
