/*
 * Charges while one finger is held and then fires once at the nearest doll, encasing it in an ice
 * block unless it already has one. touchesBegin starts the cloud, the sound and the per-frame
 * update; update measures the charge, and lifting the finger earlier cancels it. fireBeam draws
 * the ray and sends the cloud to the trunk, and removeBeam later stops the cloud. The block
 * reports back through blockWillDestroy, so that the controller forgets it.
 */
#include "items/gadgets/HXFreezerController.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXAlcoholEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXFreezerController, HXGameItemController);

namespace {
// Hands out a reference, so the constructor and destructor can assign the one shared pointer that
// current() reads.
HXFreezerController*& currentFreezerController() {
    static HXFreezerController* c = nullptr;
    return c;
}

void publishFreezerSection() {
    // The static local runs its initialiser once, so a second controller does not add the section
    // again. The section outlives any one controller, which is why it asks current() at each dump
    // instead of capturing a pointer.
    static const bool published = [] {
        StateDump::addSection("freezer", [] {
            nlohmann::json j;
            const HXFreezerController* c = HXFreezerController::current();
            j["controller"] = c != nullptr;
            if (c) {
                j["charging"] = c->isCharging();
                j["chargeTime"] = c->delayTime();
                j["cloudActive"] = c->godEmitter() && c->godEmitter()->active();
                if (c->godEmitter()) j["cloud"] = {c->godEmitter()->position().x, c->godEmitter()->position().y};
                j["beams"] = c->beams();
                // The node may still be referenced after its action has taken it off the screen,
                // so its parent is checked as well.
                j["beamShown"] = c->beam() != nullptr && c->beam()->parent() != nullptr;
                j["beamRotation"] = c->lastBeamRotation();
                j["beamLength"] = c->lastBeamLength();
                j["blocksMade"] = c->blocksMade();
            }
            nlohmann::json blocks = nlohmann::json::array();
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
                for (const Ptr<HXFreezerBlock>& b : registry->getObjectsKindOf<HXFreezerBlock>()) {
                    nlohmann::json e{{"welds", b->weldCount()},       {"meltRequests", b->meltBlockCount()},
                                     {"melting", b->isMelting()},     {"broken", b->isBroken()},
                                     {"thawIn", b->thawTimeLeft()},   {"encased", b->grumbo() != nullptr}};
                    if (b2Body* body = b->objBody()) {
                        e["position"] = {body->GetPosition().x, body->GetPosition().y};
                        e["speed"] = body->GetLinearVelocity().Length();
                    }
                    blocks.push_back(e);
                }
            j["blocks"] = blocks;
            NewGrumbo* g = NewGrumbo::mainCharacter();
            j["frozenInBlock"] = g && g->frozenInBlock();
            return j;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

HXFreezerController* HXFreezerController::current() { return currentFreezerController(); }

HXFreezerController::HXFreezerController() {
    currentFreezerController() = this;
    publishFreezerSection();
}

HXFreezerController::~HXFreezerController() {
    // A newer controller may have taken the place already; its entry must not be wiped by the
    // older one going.
    if (currentFreezerController() == this) currentFreezerController() = nullptr;
    if (HXFreezerBlock* b = block_.get()) b->setDelegate(nullptr);
    stopLoopedSound(kChargeSound);
    // init turned automatic removal off. Turning it on before stopping lets the emitter go by
    // itself once its last particles have died.
    if (godEmitter_) {
        godEmitter_->setAutoRemoveOnFinish(true);
        godEmitter_->stopSystem();
    }
}

bool HXFreezerController::init() {
    if (!HXGameItemController::init()) return false;
    godEmitter_ = HXParticleSystemsCache::systemWithFileZOrder(kCloudFile, kCloudZ);
    if (godEmitter_) {
        // One emitter serves all touches, so it must survive each stop. It is stopped here to stay
        // idle until a finger comes down.
        godEmitter_->setAutoRemoveOnFinish(false);
        godEmitter_->stopSystem();
    } else {
        QKLogLine(std::string("HXFreezerController: no cloud from ") + kCloudFile);
    }
    // The freezer and the glue do not share the field.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const Ptr<HXGameObject>& glue : registry->getObjectsKindOfClass("HXSuperGlue"))
            registry->removeObjectAnimated(glue.get(), true);
    return true;
}

void HXFreezerController::touchesBegin(const QKTouchSet& touches) {
    // One finger charges at a time: further fingers are ignored while it is held, and of several
    // arriving together the first is taken.
    if (currentTouch_.get() || touches.empty()) return;
    QKTouch* touch = touches.front().get();
    currentTouch_ = touch;
    touchPoint_ = HXGameLayer::touchLocation(touch);
    // scheduled_ keeps scheduleUpdate and unscheduleUpdate in pairs, whether the charge ends by
    // firing or by lifting.
    if (!scheduled_) {
        scheduleUpdate();
        scheduled_ = true;
    }
    if (godEmitter_) {
        godEmitter_->setPosition(touchPoint_);
        godEmitter_->setStartRadius(qkContentScaleFactor() == 1.0f ? 100.0f : 180.0f);
        godEmitter_->resetSystem();
    }
    playLoopedSound(kChargeSound);
    // An earlier, broken-off charge does not count towards this one.
    delayTime_ = 0;
}

// Moving does not restart the charge. The cloud follows the finger, and the beam will start from
// the last point stored here.
void HXFreezerController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* mine = currentTouch_.get();
    if (!mine) return;
    for (const auto& t : touches)
        if (t.get() == mine) {
            touchPoint_ = HXGameLayer::touchLocation(mine);
            if (godEmitter_) godEmitter_->setPosition(touchPoint_);
        }
}

void HXFreezerController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* mine = currentTouch_.get();
    // After a shot update has already let go of the touch, so lifting the finger then does not cut
    // short the cloud's flight.
    if (!mine) return;
    for (const auto& t : touches)
        if (t.get() == mine) {
            if (scheduled_) {
                unscheduleUpdate();
                scheduled_ = false;
            }
            if (godEmitter_) godEmitter_->stopSystem();
            currentTouch_ = nullptr;
            stopLoopedSound(kChargeSound);
        }
}

void HXFreezerController::update(float dt) {
    if (!currentTouch_.get()) return;
    delayTime_ += dt;
    // The charge must exceed kChargeTime; reaching it exactly waits for one more frame.
    if (!(delayTime_ > kChargeTime)) return;
    // Keeps the controller alive to the end of the method, since the calls below run code of other
    // objects and members are still used after them.
    Ptr<HXFreezerController> keep(this);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    const b2Vec2 at(touchPoint_.x / HXPTMRatio, touchPoint_.y / HXPTMRatio);
    NewGrumbo* g = registry ? registry->getClosestCharaterToLocation(at) : nullptr;
    if (g && g->body()) {
        // Done for each shot that finds a doll, also for one off the field or already frozen.
        if (HXAlcoholEffect* alcohol = g->alcoholEffect()) alcohol->resetAlcoholAmount();
        if (g->body()->GetPosition().x < 0) {
            // Off the field: no beam.
            runSelectorAfterDelay(this, callfunc_selector(HXFreezerController::removeBeam), kBeamTime);
            stopLoopedSound(kChargeSound);
        } else {
            fireBeam();
            // A frozen doll still gets the beam but no second block, so beams_ can run ahead of
            // blocksMade_.
            if (!isFrozenGrumbo(g)) {
                Ptr<HXGameObject> made;
                // The block looks for its doll itself, by distance from the place where it is
                // made. Placing it on this trunk leads it to the doll just chosen.
                if (HXObjectFactory* factory = HXObjectFactory::sharedFactory())
                    made = factory->createNewObjectInPosition(kBlockDefinition, g->body()->GetPosition());
                if (auto* b = dynamic_cast<HXFreezerBlock*>(made.get())) {
                    b->setDelegate(this);
                    block_ = b;
                    ++blocksMade_;
                }
            }
        }
    }
    // The finger must touch again for the next charge.
    currentTouch_ = nullptr;
    if (scheduled_) {
        unscheduleUpdate();
        scheduled_ = false;
    }
}

// Turns the vector from finger to trunk into degrees with the sign reversed, because atan2 counts
// counter-clockwise: a trunk straight to the right gives 0, straight above gives -90. With no
// distance there is no direction, and 90 is used.
float HXFreezerController::beamRotationFor(Point d) {
    if (d.x == 0 && d.y == 0) return 90.0f;
    return -std::atan2(d.y, d.x) * 180.0f / b2_pi;
}

// Leaves one metre off the distance: a trunk five metres away gives a beam four metres long, and
// one within a metre gives 0 instead of a negative length.
float HXFreezerController::beamLengthFor(Point d) {
    const float l = d.length() - HXPTMRatio;
    return l > 0 ? l : 0;
}

void HXFreezerController::fireBeam() {
    NewGrumbo* g = nullptr;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        g = registry->getClosestCharaterToLocation(b2Vec2(touchPoint_.x / HXPTMRatio, touchPoint_.y / HXPTMRatio));
    if (!g || !g->body()) return;
    const b2Vec2 trunk = g->body()->GetPosition();
    // The trunk is in metres and the touch in points, so the trunk is scaled before the
    // subtraction.
    const Point d = Point(trunk.x * HXPTMRatio, trunk.y * HXPTMRatio) - touchPoint_;
    lastBeamRotation_ = beamRotationFor(d);
    lastBeamLength_ = beamLengthFor(d);
    // Counts shots, including those for which no ray is drawn.
    ++beams_;
    // Within a metre of the trunk the beam would have no length: the cloud flies all the same.
    QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(kBeamImage);
    if (lastBeamLength_ > 0 && texture) {
        // A ray left from an earlier shot is taken off before beam_ is replaced, so two are not
        // shown together.
        if (beam_) beam_->removeFromParentWithCleanup();
        beam_ = QKSpriteBatchNode::batchNodeWithTexture(texture);
        Ptr<QKSprite> ray = QKSprite::spriteWithBatchNodeRect(
            beam_.get(), Rect(0, 0, lastBeamLength_, static_cast<float>(texture->pixelsHigh())));
        if (ray) {
            // Anchored at the middle of its left end, the ray starts at the finger and its
            // rotation swings the far end towards the trunk.
            ray->setAnchorPoint(Point(0, 0.5f));
            ray->setPosition(touchPoint_);
            ray->setRotation(lastBeamRotation_);
            ray->setScaleY(kBeamScaleY);
            beam_->addChild(ray.get());
        }
        addChildZ(beam_.get(), kBeamZ);
        // The ray takes itself off after kBeamTime. The block works on the node passed to it and
        // captures nothing, so it does not depend on beam_ or on the controller.
        beam_->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(kBeamTime).get(),
                                                  QKCallBlockN::actionWithBlock([](Object* target) {
                                                      if (auto* node = dynamic_cast<QKNode*>(target))
                                                          node->removeFromParentWithCleanup();
                                                  }).get())
                             .get());
    } else if (!texture) {
        QKLogLine(std::string("HXFreezerController: no beam image ") + kBeamImage);
    }
    // d is relative, and the cloud stands at the touch point, so the move ends on the trunk's
    // position at the time of the shot.
    if (godEmitter_) godEmitter_->runAction(QKMoveBy::actionWithDurationPosition(kCloudFlight, d).get());
    runSelectorAfterDelay(this, callfunc_selector(HXFreezerController::removeBeam), kBeamTime);
    stopLoopedSound(kChargeSound);
}

void HXFreezerController::removeBeam() {
    // Stops the cloud alone; the ray leaves through its own action.
    if (godEmitter_) godEmitter_->stopSystem();
}

// Searches all blocks in the registry, not just block_, so a block that this controller did not
// make counts too. A melting block counts as long as it is listed, so the doll cannot be encased
// again before the old ice is gone.
bool HXFreezerController::isFrozenGrumbo(NewGrumbo* grumbo) const {
    if (!grumbo) return false;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const Ptr<HXFreezerBlock>& b : registry->getObjectsKindOf<HXFreezerBlock>())
            if (b->grumbo() == grumbo) return true;
    return false;
}

void HXFreezerController::blockWillDestroy(HXFreezerBlock* block) {
    if (!block) return;
    block->setDelegate(nullptr);
    // block_ may already point to a newer block, for another doll, and that one must be kept.
    if (block_.get() == block) block_ = nullptr;
}
