/*
 * Runs the play field: it sorts incoming touches between coins, draggable things and the selected
 * item controller, and moves the camera for zooms and shakes. mainTouchSet_ holds the touches
 * accepted by touchesBeganWithEvent, and the moved and ended handlers ignore touches outside it.
 * dragTouchMap_ pairs a touch with what it holds; tryDragAt and attachObjectToTouch fill it, and
 * ending the touch or losing the object empties it. Drag and controller callbacks may re-enter the
 * layer, so entries are copied or kept referenced around those calls. Once a frame, update sets
 * the camera from the zoom state and then adds the sum of the running shakes.
 */
#include "core/HXGameLayer.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXDecorItemProtocol.h"
#include "core/HXDroppedMoneyController.h"
#include "core/HXGameItemController.h"
#include "core/HXGameObject.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXModHandler.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXShakeObject.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionCamera.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKCamera.h"
#include "engine/QKDirector.h"
#include "items/weapons/HXHilzController.h"
#include "items/weapons/HXTNTButton.h"
#include "platform/ClassRegistry.h"
#include "core/HXElementsLoader.h"
#include "core/HXPhysicalParticlesCache.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"
#include "ui/HXMiniHelp.h"
#include "core/QueryCallback.h"
#include "character/HXGrumboTouchHandler.h"

GRUMBO_REGISTER_CLASS(HXGameLayer, QKLayer);

namespace {
// Bodies of this kind are passed over by the fixture query in tryDragAt. Their object can still be
// picked up in the second pass, if the registry lists it as draggable.
constexpr int32_t kKindNotDraggedByQuery = 25;

// Filled by init and used by sharedLayer when no scene supplies a layer. The pointer is weak, so
// it does not keep a discarded layer alive and reads null after the layer is gone.
WeakPtr<HXGameLayer>& newestGameLayer() {
    static WeakPtr<HXGameLayer> layer;
    return layer;
}

// Returns false, with taken left as it was, for things that are not HXGameObject and so have no
// taken flag. Callers must therefore set taken beforehand.
bool takenState(Object* o, bool& taken) {
    if (auto* g = dynamic_cast<HXGameObject*>(o)) {
        taken = g->isObjectTaken();
        return true;
    }
    return false;
}

// Does nothing for an object without the flag, so drag code can call it for character parts and
// game objects alike.
void setTaken(Object* o, bool taken) {
    if (auto* g = dynamic_cast<HXGameObject*>(o)) g->setIsObjectTaken(taken);
}
}  // namespace

Ptr<HXGameLayer> HXGameLayer::node() {
    auto layer = make<HXGameLayer>();
    return layer->init() ? layer : nullptr;
}

// The running scene's own layer wins over the newest one made. The fallback covers the time when
// there is no scene, or when the scene has no layer yet.
HXGameLayer* HXGameLayer::sharedLayer() {
    if (HXGameScene* scene = HXGameScene::sharedGameScene())
        if (HXGameLayer* layer = scene->gameLayer()) return layer;
    return newestGameLayer().get();
}

HXGameLayer::HXGameLayer() = default;

bool HXGameLayer::init() {
    batchNodeCache_ = make<HXBatchNodeCache>();
    batchNodeCache_->initWithLayer(this);
    // Must exist before the object registry below, which is handed a pointer to it.
    particleSystemsCache_ = make<HXParticleSystemsCache>();
    particleSystemsCache_->initWithLayer(this);
    newestGameLayer() = this;
    gameObjectCache_ = make<HXGlobalGameObjectsCache>();
    gameObjectCache_->initWithLayerParticleSystemsCache(this, particleSystemsCache_.get());
    currentTouch_ = nullptr;
    HXHilzController::sharedController();
    setIsTouchEnabled(true);
    mainTouchSet_.clear();
    shakeObjects_.clear();
    shakeObjectsForRemove_.clear();
    dragTouchMap_.clear();
    isNuclearExplosion_ = false;
    // The callback captures this without holding a reference, so the destructor has to remove the
    // observer.
    NotificationCenter::defaultCenter().addObserver(this, kObjectDidDeallocNotification,
                                                    [this](Notification* n) { gameObjectDidDealloc(n); });
    publishStateDump();
    return true;
}

// The play field in the state dump: the registry's objects, the selected item and its
// controller, the touches and what they drag, the light particles.
void HXGameLayer::publishStateDump() {
    static constexpr size_t kDumpedNodes = 8;
    // The section callbacks capture no layer and look it up on each call, so they follow a change
    // of layer and still answer when there is none.
    StateDump::addSection("objects", [] {
        nlohmann::json objects = nlohmann::json::array();
        HXGameLayer* layer = sharedLayer();
        HXGlobalGameObjectsCache* cache = layer ? layer->gameObjectCache() : nullptr;
        // Without a layer or registry the section is an empty array, not null.
        if (!cache) return objects;
        for (const auto& o : cache->gameObjects()) {
            nlohmann::json j;
            j["class"] = o->className();
            auto* decor = dynamic_cast<HXDecorItemProtocol*>(o.get());
            j["itemID"] = decor ? decor->getItemID() : std::string();
            j["definition"] = o->objectDefinitionName();
            j["taken"] = o->isObjectTaken();
            if (b2Body* body = o->objBody()) {
                j["position"] = {body->GetPosition().x, body->GetPosition().y};
                j["angle"] = body->GetAngle();
                j["velocity"] = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
            } else {
                // An object without a body gets a null position and no angle or velocity keys at
                // all.
                j["position"] = nullptr;
            }
            // Where its pictures stand on the screen (points): an object without a body of its
            // own shows only through them.
            nlohmann::json shown = nlohmann::json::array();
            for (const Ptr<QKNode>& node : o->nodes()) {
                // Hidden nodes do not use up the limit: with 3 hidden and 10 visible nodes, the
                // first 8 visible ones are listed.
                if (!node->visible() || shown.size() >= kDumpedNodes) continue;
                // A node's position is in its parent's space, so the parent converts it; a node
                // without a parent is given as it stands.
                const Point at = node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
                shown.push_back({at.x, at.y});
            }
            j["nodes"] = shown;
            objects.push_back(j);
        }
        return objects;
    });
    StateDump::addSection("playField", [] {
        nlohmann::json j;
        HXGameLayer* layer = sharedLayer();
        HXElementsLoader* loader = HXElementsLoader::sharedLoader();
        j["selectedItem"] = loader->hasLoadedItem() ? nlohmann::json(loader->loadedItemID()) : nlohmann::json(nullptr);
        HXGameItemController* controller = layer ? layer->selectedItemController() : nullptr;
        j["controller"] = controller ? nlohmann::json(controller->className()) : nlohmann::json(nullptr);
        j["leaving"] = loader->isControllerLeaving();
        nlohmann::json touches = nlohmann::json::array();
        if (layer)
            for (const auto& t : layer->mainTouchSet()) {
                nlohmann::json tj;
                tj["id"] = t->touchId();
                const Point at = touchLocation(t.get());
                tj["location"] = {at.x, at.y};
                Object* dragged = layer->draggedObjectForTouch(t.get());
                tj["drags"] = dragged ? nlohmann::json(dragged->className()) : nlohmann::json(nullptr);
                // Stays -1 when the touch drags nothing, or drags something outside the registry
                // such as a part of the character. Otherwise it matches the place in the "objects"
                // section, which walks the same list in the same order.
                int index = -1;
                if (HXGlobalGameObjectsCache* cache = layer->gameObjectCache())
                    for (size_t i = 0; i < cache->gameObjects().size(); ++i)
                        if (cache->gameObjects()[i].get() == dragged) index = static_cast<int>(i);
                tj["dragsObject"] = index;
                touches.push_back(tj);
            }
        j["touches"] = touches;
        j["lightParticles"] = HXPhysicalParticlesCache::sharedCache()->count();
        if (HXGlobalGameObjectsCache* cache = layer ? layer->gameObjectCache() : nullptr)
            j["removalPuffCursor"] = cache->emitterCursor();
        j["shakes"] = layer ? layer->shakeObjects().size() : 0;
        if (HXWorld) j["gravity"] = {HXWorld->GetGravity().x, HXWorld->GetGravity().y};
        j["slowTimeFactor"] = HXModHandler::sharedHandler()->slowTimeFactor();
        j["zooming"] = layer && layer->isZooming();
        return j;
    });
}

HXGameLayer::~HXGameLayer() {
    // Comes before the drags are cleared: releasing the last reference to a game object makes its
    // destructor post the dealloc notification, which would call gameObjectDidDealloc on a map in
    // the middle of being cleared.
    NotificationCenter::defaultCenter().removeObserver(this);
    dragTouchMap_.clear();
    mainTouchSet_.clear();
    selectedItemController_ = nullptr;
    gameObjectCache_ = nullptr;
    batchNodeCache_ = nullptr;
    screenEffects_ = nullptr;
    shakeObjects_.clear();
    shakeObjectsForRemove_.clear();
}

// Children carrying kTagRemovedOnEnter are cleared out first. The loop is there because several
// children can share the tag.
void HXGameLayer::onEnter() {
    while (getChildByTag(kTagRemovedOnEnter)) removeChildByTagCleanup(kTagRemovedOnEnter, true);
    scheduleUpdate();
    QKLayer::onEnter();
}

void HXGameLayer::onExit() {
    QKLayer::onExit();
    unscheduleUpdate();
    // Touches still down are treated as cancelled, so held objects are let go and the controller
    // hears of the end instead of waiting for events that no longer reach this layer.
    cancelCurrentTouches();
}

// Draws the layer and its children under the 3D projection and then puts the earlier one back, so
// nodes drawn after this layer keep theirs. If 3D is already set, the projection is not touched.
void HXGameLayer::visit() {
    QKDirector* director = QKDirector::sharedDirector();
    const int previous = director ? director->projection() : QKDirector::kQKDirectorProjection2D;
    if (director && previous != QKDirector::kQKDirectorProjection3D) director->setProjection(QKDirector::kQKDirectorProjection3D);
    QKLayer::visit();
    if (director && previous != QKDirector::kQKDirectorProjection3D) director->setProjection(previous);
}

void HXGameLayer::setSelectedItemController(HXGameItemController* c) { selectedItemController_ = c; }

// ---- touches ---------------------------------------------------------------------------------

Point HXGameLayer::touchLocation(QKTouch* touch) {
    QKDirector* director = QKDirector::sharedDirector();
    // convertToGL turns view coordinates, whose y runs downwards, into the y-up points used by the
    // nodes. Without a director the raw view location is returned.
    return director ? director->convertToGL(touch->locationInView()) : touch->locationInView();
}

b2Vec2 HXGameLayer::touchLocationInMetres(QKTouch* touch) {
    const Point p = touchLocation(touch);
    return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
}

// Touches are matched by object identity, not by touchId, so the same QKTouch must arrive for the
// begin, the moves and the end.
bool HXGameLayer::isTracked(const QKTouch* touch) const {
    return std::any_of(mainTouchSet_.begin(), mainTouchSet_.end(), [&](const Ptr<QKTouch>& t) { return t.get() == touch; });
}

Object* HXGameLayer::draggedObjectForTouch(const QKTouch* touch) const {
    for (const auto& d : dragTouchMap_)
        if (d.touch.get() == touch) return d.object.get();
    return nullptr;
}

// Keeps at most one entry per touch: a touch that already drags something has its entry
// overwritten. Marking the object as taken is left to the callers.
void HXGameLayer::enterDrag(QKTouch* touch, Object* object, HXDragableItemProtocol* drag) {
    for (auto& d : dragTouchMap_)
        if (d.touch.get() == touch) {
            d.object = object;
            d.drag = drag;
            return;
        }
    dragTouchMap_.push_back(Drag{Ptr<QKTouch>(touch), Ptr<Object>(object), drag});
}

// Tries the physics body under the point first, then asks the character's parts and the draggable
// objects one by one. The second pass also reaches things whose touch area is not covered by a
// fixture. The first that accepts the point is attached, recorded and marked taken.
bool HXGameLayer::tryDragAt(QKTouch* touch, const b2Vec2& p) {
    if (HXWorld) {
        if (b2Fixture* f = QueryCallback::fixtureAt(HXWorld, p, 0.001f)) {
            b2Body* body = f->GetBody();
            const GameObjectData* d = HXBodyData(body);
            // Static bodies cannot be pulled about, and only body data of the object type has a
            // handler that may be treated as a game object.
            if (body->GetType() != b2_staticBody && d && d->type == kGameObjectDataTypeObject &&
                d->kind != kKindNotDraggedByQuery) {
                auto* object = dynamic_cast<HXGameObject*>(d->handler);
                auto* drag = dynamic_cast<HXDragableItemProtocol*>(d->handler);
                // Hitting the fixture is not enough: the object must be free, so a second finger
                // cannot grab it, and must itself accept the point.
                if (object && drag && !object->isObjectTaken() && drag->queryTouchPoint(p)) {
                    // Holds the object through attachToPoint, which may run code that drops other
                    // references to it.
                    Ptr<HXGameObject> keep(object);
                    drag->attachToPoint(p);
                    enterDrag(touch, object, drag);
                    object->setIsObjectTaken(true);
                    return true;
                }
            }
        }
    }
    // The character's parts first, then the registry's draggable objects.
    std::vector<std::pair<Ptr<Object>, HXDragableItemProtocol*>> candidates;
    // The list is built before anything is attached and holds references, so changes to the
    // registry or the character during attachToPoint do not disturb the loop. Being first in it,
    // the character's parts win over objects at the same point.
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboTouchHandler* handler = grumbo->touchHandler())
            for (const auto& part : handler->grumboDragableParts())
                if (auto* drag = dynamic_cast<HXDragableItemProtocol*>(part.get())) candidates.emplace_back(part.get(), drag);
    if (gameObjectCache_)
        for (const auto& o : gameObjectCache_->getObjectsConformsToProtocol<HXDragableItemProtocol>())
            candidates.emplace_back(o.get(), dynamic_cast<HXDragableItemProtocol*>(o.get()));
    for (auto& [object, drag] : candidates) {
        bool taken = false;
        // Things without a taken flag are not skipped here; their queryTouchPoint alone decides.
        if (takenState(object.get(), taken) && taken) continue;
        if (!drag->queryTouchPoint(p)) continue;
        drag->attachToPoint(p);
        enterDrag(touch, object.get(), drag);
        setTaken(object.get(), true);
        return true;
    }
    return false;
}

void HXGameLayer::touchesBeganWithEvent(const QKTouchSet& touches, QKEvent*) {
    QKTouchSet fresh;
    for (const auto& t : touches) {
        // Touches beyond the limit are dropped for good: with 4 tracked and 3 arriving, one is
        // accepted, and the other two are ignored when they later move or end.
        if (mainTouchSet_.size() >= kMaxTouches) break;
        if (isTracked(t.get())) continue;
        mainTouchSet_.push_back(t);
        fresh.push_back(t);
    }
    // The local reference keeps the controller alive if a callback below selects another one. The
    // same is done in the moved and ended handlers.
    Ptr<HXGameItemController> controller = selectedItemController_;
    // An intercepting controller gets the touches directly: coins and dragging are bypassed, and
    // isNuclearExplosion_ is not consulted.
    const bool intercept = controller && controller->isInterceptTouches();
    if (!intercept) {
        QKTouchSet left;
        for (const auto& t : fresh) {
            // Lets code reached from the coin handler or from attachToPoint call
            // attachObjectToTouch with a null touch and mean this one. It is reset on both paths
            // below, since the raw pointer is valid only during this step.
            currentTouch_ = t.get();
            const Point location = touchLocation(t.get());
            // A touch used up here is kept from touchesBegin but stays in mainTouchSet_, so it
            // counts towards the limit until it ends.
            if (HXDroppedMoneyController::sharedController()->handleTouchAtPosition(location)) {
                currentTouch_ = nullptr;
                continue;
            }
            const b2Vec2 p(location.x / HXPTMRatio, location.y / HXPTMRatio);
            if (!tryDragAt(t.get(), p)) left.push_back(t);
            currentTouch_ = nullptr;
        }
        fresh.swap(left);
        // During a nuclear explosion coins and drags still respond; only the controller is left
        // out.
        if (fresh.empty() || isNuclearExplosion_) return;
    }
    if (controller) controller->touchesBegin(fresh);
}

void HXGameLayer::touchesMovedWithEvent(const QKTouchSet& touches, QKEvent*) {
    QKTouchSet moved;
    for (const auto& t : touches)
        if (isTracked(t.get())) moved.push_back(t);
    Ptr<HXGameItemController> controller = selectedItemController_;
    const bool intercept = controller && controller->isInterceptTouches();
    if (!intercept) {
        for (const auto& t : moved) {
            for (auto& d : dragTouchMap_) {
                if (d.touch.get() != t.get()) continue;
                const Point location = touchLocation(t.get());
                // Only the height is limited: a finger at 1 m pulls the object to 2.5 m, while one
                // at 4 m is followed exactly. Sideways movement is free.
                const b2Vec2 target(location.x / HXPTMRatio, std::max(location.y / HXPTMRatio, kMinDragHeight));
                // The move may end the drag and erase this entry, so the object is held
                // separately. The break right after it keeps the loop from going on over a map
                // that may have changed.
                Ptr<Object> keep = d.object;
                d.drag->moveAttachPointTo(target);
                break;
            }
        }
        if (moved.empty() || isNuclearExplosion_) return;
    }
    if (controller) controller->touchesMoved(moved);
}

void HXGameLayer::touchesEndedOrCancelled(const QKTouchSet& touches) {
    QKTouchSet ended;
    for (const auto& t : touches) {
        auto it = std::find_if(mainTouchSet_.begin(), mainTouchSet_.end(), [&](const Ptr<QKTouch>& m) { return m.get() == t.get(); });
        if (it == mainTouchSet_.end()) continue;
        ended.push_back(t);
        // Removed before any callback runs, so the slot is free and the touch no longer counts as
        // tracked when the controller hears of its end.
        mainTouchSet_.erase(it);
    }
    Ptr<HXGameItemController> controller = selectedItemController_;
    const bool intercept = controller && controller->isInterceptTouches();
    if (!intercept) {
        for (const auto& t : ended) {
            auto it = std::find_if(dragTouchMap_.begin(), dragTouchMap_.end(), [&](const Drag& d) { return d.touch.get() == t.get(); });
            if (it == dragTouchMap_.end()) continue;
            // The copy keeps the object alive after its entry is erased. Erasing before deattach
            // means that a deattach which calls holdingDragItemWillDestroy finds no entry and is
            // not sent a second time.
            Drag drag = *it;
            setTaken(drag.object.get(), false);
            dragTouchMap_.erase(it);
            drag.drag->deattach();
        }
        if (ended.empty() || isNuclearExplosion_) return;
    }
    if (controller) controller->touchesEnded(ended);
}

void HXGameLayer::touchesEndedWithEvent(const QKTouchSet& touches, QKEvent*) { touchesEndedOrCancelled(touches); }
void HXGameLayer::touchesCancelledWithEvent(const QKTouchSet& touches, QKEvent*) { touchesEndedOrCancelled(touches); }

void HXGameLayer::cancelCurrentTouches() {
    // A copy is needed because the handler erases from mainTouchSet_ while it walks the set it was
    // given.
    QKTouchSet all = mainTouchSet_;
    touchesCancelledWithEvent(all, nullptr);
}

void HXGameLayer::attachObjectToTouch(Object* object, QKTouch* touch) {
    // currentTouch_ is set only while a beginning touch is being tested. At other times a null
    // touch leaves nothing to attach to, and the call does nothing.
    if (!touch) touch = currentTouch_;
    auto* drag = dynamic_cast<HXDragableItemProtocol*>(object);
    if (!object || !touch || !drag) return;
    enterDrag(touch, object, drag);
    setTaken(object, true);
}

// Several touches may hold the same object, so the whole map is searched. Entries are moved out
// first and deattach is sent afterwards, because a callback that changes the map would break the
// iteration; the copies keep the object alive until the end.
void HXGameLayer::holdingDragItemWillDestroy(Object* object) {
    std::vector<Drag> gone;
    for (auto it = dragTouchMap_.begin(); it != dragTouchMap_.end();) {
        if (it->object.get() == object) {
            gone.push_back(*it);
            it = dragTouchMap_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : gone) d.drag->deattach();
}

void HXGameLayer::gameObjectDidDealloc(Notification* n) {
    if (!n) return;
    // The object is already being destroyed when this arrives, so the notification carries its
    // address as a number, which is compared and never turned back into a pointer.
    const uint64_t address = n->object().asUnsigned();
    for (auto it = dragTouchMap_.begin(); it != dragTouchMap_.end(); ++it)
        if (reinterpret_cast<uintptr_t>(it->object.get()) == address) {
            dragTouchMap_.erase(it);
            return;
        }
}

// ---- side buttons, shakes --------------------------------------------------------------------------

void HXGameLayer::forceRemoveSideButtons() {
    // Collected first, because removing a child changes the list being walked.
    std::vector<Ptr<QKNode>> buttons;
    for (const auto& child : children())
        if (dynamic_cast<HXTNTButton*>(child.get())) buttons.push_back(child);
    for (auto& b : buttons) removeChildCleanup(b.get(), true);
    removeChildByTagCleanup(kTagSideButton, true);
}

void HXGameLayer::addShakeWithAmplitudeAndDampTime(Point amplitude, float dampTime) {
    auto shake = make<HXShakeObject>();
    shake->initWithAmplitudeAndDampingTime(amplitude, dampTime);
    shakeObjects_.push_back(shake);
}

void HXGameLayer::addInfiniteShakeWithAmplitudeAndDampTime(Point amplitude, float dampTime) {
    auto shake = make<HXInfiniteShakeObject>();
    shake->initWithAmplitudeAndDampingTime(amplitude, dampTime);
    shakeObjects_.push_back(shake);
}

// Only tells the endless shakes to stop; the entries stay in the list until update sees them
// report finished. Shakes of limited length run on.
void HXGameLayer::stopInfiniteShake() {
    for (auto& s : shakeObjects_)
        if (auto* infinite = dynamic_cast<HXInfiniteShakeObject*>(s.get())) infinite->invalidate();
}

// ---- zoom ------------------------------------------------------------------------------------------------

void HXGameLayer::zoomInOnPointWithDurationDelaySlowFactorDurationRatioAndZoom(Point c, float d, float w, float s,
                                                                              float r, float z) {
    // A zoom in progress is not restarted or queued behind: the new request is dropped, along with
    // its slow motion.
    if (isZooming_) return;
    isZooming_ = true;
    zoomCenter_ = c;
    HXModHandler::sharedHandler()->setSlowSoundSlowActionSlow(s, true, true);
    // The ratio splits the duration between zooming in and out, with the delay as a pause between
    // them. For d = 2, r = 0.5, w = 1, z = 3: 1 to reach zoom 3, 1 held, 1 back to zoom 1, then
    // zoomCallBack, so d + w = 3 in all.
    runAction(QKSequence::actions({QKZoomCamera::actionWithDurationZoom(d * r, z).get(),
                                   QKDelayTime::actionWithDuration(w).get(),
                                   QKZoomCamera::actionWithDurationZoom(d * (1 - r), 1).get(),
                                   QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXGameLayer::zoomCallBack)).get()})
                  .get());
}

void HXGameLayer::zoomInOnTargetWithDurationDelayAndSlowFactor(QKNode* target, float duration, float delay,
                                                               float slowFactor) {
    // Set before the zoom is requested, so during a running zoom this call changes what the camera
    // follows without restarting it. A null target ends the following and starts nothing.
    zoomTarget_ = target;
    if (target) zoomInOnPointWithDurationDelayAndSlowFactor(target->position(), duration, delay, slowFactor);
}

// Last step of the zoom sequence. It undoes the slow motion and camera changes, and clearing
// isZooming_ lets the next zoom start.
void HXGameLayer::zoomCallBack() {
    isZooming_ = false;
    zoomTarget_ = nullptr;
    setPosition(Point(0, 0));
    HXModHandler::sharedHandler()->setSlowSoundSlowActionSlow(1, true, true);
    camera()->restore();
}

Point HXGameLayer::cameraOffsetForZoom(Point zc, Point w, float z) {
    // The limit grows with the zoom and is 0 at zoom 1, where the camera stays centred. With w.x =
    // 512 and z = 3 it is about 341: a centre at x = 800 gives an offset of 288, and one at x =
    // 1000 would give 488 and is cut to 341. The absolute value keeps the lower bound below the
    // upper, as std::clamp requires, even for a zoom under 1.
    const float limitX = std::fabs((w.x / 3) * (z - 1));
    const float limitY = std::fabs((w.y / 3) * (z - 1));
    return Point(std::clamp((z / 3) * (zc.x - w.x), -limitX, limitX), std::clamp((z / 3) * (zc.y - w.y), -limitY, limitY));
}

void HXGameLayer::update(float dt) {
    QKCamera* cam = camera();
    if (isZooming_) {
        // The target is held weakly: if it is destroyed during the zoom, the camera stays on its
        // last known position.
        if (QKNode* target = zoomTarget_.get()) zoomCenter_ = target->position();
        cam->setDirty(true);
        QKDirector* director = QKDirector::sharedDirector();
        const Point w = director ? director->winCenter() : Point(0, 0);
        cam->setPosition(cameraOffsetForZoom(zoomCenter_, w, cam->zoom()));
    } else {
        // The position is set afresh each frame, here or in the zoom branch, so the shake offset
        // added below does not pile up.
        cam->setPosition(Point(0, 0));
    }
    if (shakeObjects_.empty()) {
        // Restarting the clock makes the next shake begin at the zero of the sine, without a jump.
        shakingTime_ = 0;
        return;
    }
    shakingTime_ += dt;
    Point sum;
    for (auto& s : shakeObjects_) {
        // Finished shakes are gathered and erased after the loop, as erasing here would invalidate
        // the iteration.
        if (s->finished())
            shakeObjectsForRemove_.push_back(s);
        else
            sum = Point(sum.x + s->currentAmplitude().x, sum.y + s->currentAmplitude().y);
    }
    for (auto& gone : shakeObjectsForRemove_)
        shakeObjects_.erase(std::remove(shakeObjects_.begin(), shakeObjects_.end(), gone), shakeObjects_.end());
    shakeObjectsForRemove_.clear();
    // Dividing by the zoom keeps the shake about equally strong on the screen: an amplitude of 6
    // moves the camera by 6 at zoom 1 and by 2 at zoom 3.
    const float zoom = std::clamp(cam->zoom(), 1.0f, 3.0f);
    // Ten swings a second: the sine peaks at 0.025 s and is back at zero at 0.05 s. All shakes
    // share this phase, so their amplitudes can simply be added.
    const float s = std::sin(shakingTime_ * 20.0f * static_cast<float>(M_PI));
    const Point at = cam->position();
    cam->setPosition(Point(at.x + sum.x / zoom * s, at.y + sum.y / zoom * s));
}

void HXGameLayer::showHelloMessage() {
    HXMiniHelp::sharedHelp()->installMessage();
    HXMiniHelp::sharedHelp()->showMessage("GameStartHelp");
}
