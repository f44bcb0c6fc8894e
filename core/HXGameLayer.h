// The play field: the layer under which every object, effect and the character are
// drawn. It owns the object registry and the two render caches, keeps the selected
// item controller, and routes the touches of the field (at most five at a time): a
// touch is offered to the dropped money first, then picks up a draggable object or a
// part of the character, and every other touch goes to the selected controller. It
// also drives the camera: zooms with slow motion, and the screen shakes.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "core/HXDragableItemProtocol.h"
#include "engine/QKLayer.h"

class HXGlobalGameObjectsCache;
class HXBatchNodeCache;
class HXParticleSystemsCache;
class HXGameItemController;
class HXShakeObject;
class Notification;

class HXGameLayer : public QKLayer {
public:
    static constexpr unsigned kMaxTouches = 5;
    static constexpr int kTagRemovedOnEnter = 365;
    static constexpr int kTagSideButton = 199;
    static constexpr float kMinDragHeight = 2.5f;  // metres

    static Ptr<HXGameLayer> node();
    // The newest live game layer (the game scene's); null without one.
    static HXGameLayer* sharedLayer();
    HXGameLayer();
    ~HXGameLayer() override;
    bool init();

    void onEnter() override;
    void onExit() override;
    void visit() override;
    void update(float dt) override;

    // ---- touches ---------------------------------------------------------------
    void touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void touchesCancelledWithEvent(const QKTouchSet& touches, QKEvent* event) override;
    void cancelCurrentTouches();
    // Hands an object to a touch (null: the touch being tested now) and marks it taken.
    // The object is a counted object that adopts the drag protocol.
    void attachObjectToTouch(Object* object, QKTouch* touch);
    // Lets go of every drag of the object (sending it deattach).
    void holdingDragItemWillDestroy(Object* object);
    void gameObjectDidDealloc(Notification* n);
    // The touch-surface location of a touch in points, and in metres.
    static Point touchLocation(QKTouch* touch);
    // The same in metres, the world's units.
    static b2Vec2 touchLocationInMetres(QKTouch* touch);

    const QKTouchSet& mainTouchSet() const { return mainTouchSet_; }
    // The object a touch drags, or null.
    Object* draggedObjectForTouch(const QKTouch* touch) const;
    size_t dragCount() const { return dragTouchMap_.size(); }
    QKTouch* currentTouch() const { return currentTouch_; }

    // ---- side buttons, shakes, zoom ---------------------------------------------
    void forceRemoveSideButtons();
    void addShakeWithAmplitudeAndDampTime(Point amplitude, float dampTime);
    void addInfiniteShakeWithAmplitudeAndDampTime(Point amplitude, float dampTime);
    void stopInfiniteShake();
    const std::vector<Ptr<HXShakeObject>>& shakeObjects() const { return shakeObjects_; }
    float shakingTime() const { return shakingTime_; }

    void zoomInOnPointWithDurationDelaySlowFactorDurationRatioAndZoom(Point p, float duration, float delay,
                                                                     float slowFactor, float ratio, float zoom);
    void zoomInOnPointWithDurationDelayAndSlowFactor(Point p, float duration, float delay, float slowFactor) {
        zoomInOnPointWithDurationDelaySlowFactorDurationRatioAndZoom(p, duration, delay, slowFactor, 0.5f, 3.0f);
    }
    void zoomInOnTargetWithDurationDelayAndSlowFactor(QKNode* target, float duration, float delay, float slowFactor);
    void setNewZoomCenter(Point p) { zoomCenter_ = p; }
    Point zoomCenter() const { return zoomCenter_; }
    void zoomCallBack();
    // The camera offset for a zoom centre at the camera's zoom (clamped to the field).
    static Point cameraOffsetForZoom(Point zoomCenter, Point winCenter, float zoom);

    void showHelloMessage();

    // ---- accessors ---------------------------------------------------------------
    HXGlobalGameObjectsCache* gameObjectCache() const { return gameObjectCache_.get(); }
    HXBatchNodeCache* batchNodeCache() const { return batchNodeCache_.get(); }
    HXParticleSystemsCache* particleSystemsCache() const { return particleSystemsCache_.get(); }
    HXGameItemController* selectedItemController() const { return selectedItemController_.get(); }
    void setSelectedItemController(HXGameItemController* c);
    Object* screenEffects() const { return screenEffects_.get(); }
    void setScreenEffects(Object* e) { screenEffects_ = e; }
    bool isNuclearExplosion() const { return isNuclearExplosion_; }
    void setIsNuclearExplosion(bool on) { isNuclearExplosion_ = on; }
    bool isZooming() const { return isZooming_; }
    void setIsZooming(bool on) { isZooming_ = on; }

private:
    struct Drag {
        Ptr<QKTouch> touch;
        Ptr<Object> object;
        HXDragableItemProtocol* drag = nullptr;  // the object's drag side, alive while held
    };
    // Picks up something for a touch at p (metres); true when it did.
    bool tryDragAt(QKTouch* touch, const b2Vec2& p);
    void enterDrag(QKTouch* touch, Object* object, HXDragableItemProtocol* drag);
    bool isTracked(const QKTouch* touch) const;
    static void publishStateDump();
    void touchesEndedOrCancelled(const QKTouchSet& touches);

    Ptr<HXGlobalGameObjectsCache> gameObjectCache_;
    Ptr<HXBatchNodeCache> batchNodeCache_;
    Ptr<HXParticleSystemsCache> particleSystemsCache_;
    Ptr<Object> screenEffects_;
    Ptr<HXGameItemController> selectedItemController_;
    QKTouch* currentTouch_ = nullptr;  // only while a touch begins
    QKTouchSet mainTouchSet_;
    std::vector<Drag> dragTouchMap_;
    bool isNuclearExplosion_ = false;
    bool isZooming_ = false;
    Point zoomCenter_;
    WeakPtr<QKNode> zoomTarget_;
    float shakingTime_ = 0;
    std::vector<Ptr<HXShakeObject>> shakeObjects_;
    std::vector<Ptr<HXShakeObject>> shakeObjectsForRemove_;
};
