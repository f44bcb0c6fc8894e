// An item controller for trying tails by hand: one tail without a body, white at full
// strength, fed with every touch point that begins or moves.
#pragma once

#include "core/HXGameItemController.h"
#include "items/framework/HXItemTail.h"

class HXTestTailController : public HXGameItemController {
public:
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override { feed(touches); }
    void touchesMoved(const QKTouchSet& touches) override { feed(touches); }
    HXItemTail* tail() const { return tail_.get(); }

private:
    void feed(const QKTouchSet& touches);
    Ptr<HXItemTail> tail_;
};
