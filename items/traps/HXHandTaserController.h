// The hand taser: every finger on the play field is a live electrode. A spark crackles
// under each finger with a pulsing glow and a buzzing loop; a finger that presses on (or
// slides onto) a part of the character catches it: the part follows the finger through a
// stiff drag joint, gets burn marks while held, and the character shows the shock look
// and loses health while the player earns bucks, both in proportion to the parts held.
// A part is caught by one finger at a time. Fingers still down when the item changes
// end as if they had lifted, so no joint, sprite or shock count stays behind.
#pragma once

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "engine/HXObjcToCppMap.h"
#include "engine/cppArray.h"
#include "engine/cppAutoPointer.h"
#include "platform/StateDump.h"

class QKSprite;
class JQSource;

struct sHXHandTaserTouchInfo {
    Point position;
    b2Body* body = nullptr;
    b2MouseJoint* mouseJoint = nullptr;
    Ptr<QKSprite> spark;
    Ptr<QKSprite> glow;
    Ptr<JQSource> sound;
};

class HXHandTaserController : public HXGameItemController {
public:
    static constexpr float kDamagePerSecond = 12.0f;
    static constexpr float kBucksPerSecond = 0.5f;

    HXHandTaserController();
    ~HXHandTaserController() override;
    bool initWithDictionary(const Dictionary* dict) override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void controllerWillChangedTo(const std::string* itemID) override;

    // Catches a part of the character at the point (metres) for the record, when free.
    void queryForInfoAtLocation(sHXHandTaserTouchInfo* info, const b2Vec2& metres);
    void update(float t) override;

    int takenCount() const { return takenCount_; }
    const cppArray<b2Body*>& effectedBodies() const { return effectedBodies_; }
    size_t touchesCount() const { return touchMap_.count(); }
    std::string className() const override { return "HXHandTaserController"; }

private:
    void endTouch(QKTouch* touch);
    void endAllTouches();

    HXObjcToCppMap<QKTouch, sHXHandTaserTouchInfo> touchMap_;
    std::vector<Ptr<QKTouch>> touchOrder_;  // the fingers in the order they came down
    int takenCount_ = 0;
    cppArray<b2Body*> effectedBodies_{10};
    float damageDealt_ = 0, bucksEarned_ = 0;
    StateDumpEntry dump_;
};
