// The blender's controller: the first touch puts a blender on the stage; a touch within
// 4.5 m of it drags it by a mouse joint. One touch is followed at a time.
#pragma once

#include "core/HXGameItemController.h"

class HXBlender;

class HXBlenderController : public HXGameItemController {
public:
    static constexpr float kGrabRadius = 4.5f;

    HXBlenderController();
    ~HXBlenderController() override;

    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override;

    HXBlender* currentBlender() const { return currentBlender_.get(); }
    QKTouch* currentTouch() const { return currentTouch_.get(); }

    std::string className() const override { return "HXBlenderController"; }

private:
    void removeBlender();

    Ptr<HXBlender> currentBlender_;
    Ptr<QKTouch> currentTouch_;
};
