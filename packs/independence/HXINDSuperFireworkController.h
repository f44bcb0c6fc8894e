// The super fireworks' item: a touch on the doll sticks a firework on the first free limb or
// the head within 3 m (left leg, left arm, right arm, right leg, head); a touch elsewhere puts
// one under the finger, turned away from the doll, which snaps onto a free part the finger
// comes near and is thrown along the drag when the finger lets go anywhere else. The detonator
// (tag 102 on the game layer) is taken if there is one, else made.
#pragma once

#include <map>

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "core/HXGrumboTouchesProtocol.h"
#include "engine/QKTouch.h"
#include "packs/independence/HXINDSuperFirework.h"
#include "packs/independence/HXINDSuperFireworksButton.h"

class HXINDSuperFireworkController : public HXGameItemController, public HXGrumboTouchesProtocol {
public:
    static constexpr float kSnapRadius = 3.0f;

    bool initWithDictionary(const Dictionary* dict) override;
    void touchesGrumboWithPos(b2Body* body, const b2Vec2& point) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void objectDidSuicide(Notification* n) override;
    void gameObjectDidDealloc(Notification* n) override;
    std::string className() const override { return "HXINDSuperFireworkController"; }

    static float getAngleFromPoint(const b2Vec2& p);
    static float getAngleForPartFromPoint(const b2Body* part, const b2Vec2& p);
    static b2Body* getNearestGrumboPartFromPositionInRadius(const b2Vec2& p, float radius);
    HXINDSuperFireworksButton* button() const { return button_.get(); }
    size_t recordsCount() const { return touchMap_.size(); }

private:
    struct Record {
        WeakPtr<HXINDSuperFirework> firework;
        b2Vec2 start{0, 0};
    };
    Ptr<HXINDSuperFirework> newFirework(const b2Vec2& at);
    bool snap(HXINDSuperFirework* firework, const b2Vec2& m);

    Ptr<HXINDSuperFireworksButton> button_;
    std::map<QKTouch*, Record> touchMap_;
    std::vector<Ptr<QKTouch>> heldTouches_;
};
