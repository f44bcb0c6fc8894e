// The toilet: it rides in from the left and stops in the middle with flies over it. The
// doll dragged onto the seat is pulled into place and stays (it complains now and then);
// pulling the chain's handle down tilts the hook, and past 20 degrees the toilet flushes:
// the seated doll is sucked away while copies of his parts swirl and sink in the bowl, is
// knocked out and pays, and is put back on the stage after waking. Without the doll the
// flush only plays its sound. Put away, the toilet rides off to the left.
//
// Both bodies (seat and handle) name the toilet as their handler, so the frame loop calls
// update twice a frame: the anchor easing and the seat's pull act twice a frame.
//
// Definition keys: "itemID".
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "platform/StateDump.h"

class HXNodeDrawer;
class HXRandomMotionSystem;
class HXVerletNode;
class NewGrumbo;
class QKParticleSystem;
class QKSprite;

class HXWC : public HXGameObject,
             public HXGameObjectProtocolDefault,
             public HXDecorItemProtocol,
             public HXDragableItemProtocol {
public:
    enum State { kCreated = 0, kArriving = 1, kReady = 3, kFlushing = 4, kWaiting = 5, kLeaving = 6 };
    static constexpr int kKind = 106;
    static constexpr float kX = 10, kY = 5.1f;  // where it stands
    static constexpr float kStartX = -12;      // where it comes from and goes
    static const b2Vec2 kRestAnchor;           // the rope's anchor at rest, seat frame

    HXWC();
    ~HXWC() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool initInPos(const b2Vec2& position);
    void update(float dt) override;
    void objectWillRemoveFromCache() override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    void appear();
    void appearFinished();
    void hide();
    void hideFinished();
    void makeAnimation();
    void grumboScream();
    void scaleHeadSprite();
    void animationFinished();
    void setOutOfScreenState(bool on);
    void meltAllGrumboParts(NewGrumbo* grumbo);
    void boringTalk(float dt);
    bool isGrumboSeat() const;
    bool checkPartWithRadius(b2Body* part, float r) const;
    void attractGrumbo(float dt);
    void playChainSound();

    // ---- dragging the handle ------------------------------------------------------
    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;

    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }

    int cState() const { return cState_; }
    const b2Vec2& anchorPoint() const { return anchorPoint_; }
    float hookRotation() const;
    bool isGrumboHolded() const { return isGrumboHolded_; }
    bool isPlayFlushSound() const { return isPlayFlushSound_; }
    bool boringTalkScheduled() const { return boringTalkScheduled_; }
    size_t partCopies() const { return animationSprite_.size(); }
    b2Body* seatBody() const { return seatBody_; }
    b2Body* handle() const { return handle_; }
    b2MouseJoint* handleJoint() const { return handleJoint_; }
    b2Joint* ropeJoint() const { return ropeJoint_; }
    unsigned updates() const { return updates_; }
    unsigned flushes() const { return flushes_; }
    // A seat-frame point in the world.
    b2Vec2 seatPoint(const b2Vec2& local) const;

    std::string className() const override { return "HXWC"; }

private:
    void makeRope();
    void destroyHandleJoint();
    void flush();

    std::string itemID_;
    int cState_ = kCreated;
    Ptr<QKSprite> seat_, ba4ok_, hook_, rychka_;
    Ptr<HXVerletNode> chain_;
    b2Body* seatBody_ = nullptr;
    b2Body* handle_ = nullptr;
    b2MouseJoint* handleJoint_ = nullptr;
    b2Joint* ropeJoint_ = nullptr;
    b2Vec2 anchorPoint_{7, 11.8f};
    b2Vec2 ropeAnchor_{7, 11.8f};  // the anchor the rope was made with
    std::vector<b2Body*> grumboParts_;
    Ptr<HXRandomMotionSystem> flies_;
    Ptr<QKParticleSystem> sink_;
    std::vector<Ptr<QKSprite>> animationSprite_;
    Ptr<HXNodeDrawer> drawer_;
    bool isPlayFlushSound_ = true;
    bool isGrumboHolded_ = false;
    bool boringTalkScheduled_ = false;
    float chainSpeed_ = 0;
    unsigned updates_ = 0;
    unsigned flushes_ = 0;
    StateDumpEntry dump_;
};
