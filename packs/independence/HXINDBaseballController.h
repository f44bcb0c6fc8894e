// The Independence Day baseball: a ball thrower whose first touch also makes a bat (the definition
// named by "InfoDictionaryBate") under the finger and grabs it; a finger on the bat drags and swings
// it while the other fingers throw balls along their own dragged paths as any thrower does.
#pragma once

#include <string>

#include "engine/QKTouch.h"
#include "items/framework/HXSimpleObject.h"
#include "items/framework/HXTrajectoryObjectController.h"

class HXINDBaseballController : public HXTrajectoryObjectController {
public:
    ~HXINDBaseballController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;

    const std::string& bateName() const { return bateName_; }
    HXSimpleObject* baseballBat() const { return baseballBat_.get(); }
    QKTouch* baseballBatTouch() const { return baseballBatTouch_.get(); }

    std::string className() const override { return "HXINDBaseballController"; }

private:
    // The set without the bat's touch while the bat is held.
    QKTouchSet withoutBatTouch(const QKTouchSet& touches) const;
    bool batHeld() const { return baseballBat_ && baseballBat_->isObjectTaken(); }
    static b2Vec2 metresOf(QKTouch* touch);

    std::string bateName_;
    Ptr<HXSimpleObject> baseballBat_;
    Ptr<QKTouch> baseballBatTouch_;
};
