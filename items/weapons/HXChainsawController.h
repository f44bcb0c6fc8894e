// The chainsaw's controller: the first two fingers make one chainsaw between them (the
// first finger's end "1", the second's "2"), moving fingers move its ends, and lifting
// either removes it; a new second finger then makes a new one, the remaining finger
// keeping its label.
#pragma once

#include <map>
#include <string>

#include "core/HXGameItemController.h"
#include "engine/QKTouch.h"

class HXChainsaw;

class HXChainsawController : public HXGameItemController {
public:
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override;

    HXChainsaw* chainsaw() const { return chainsaw_.get(); }
    size_t touchCount() const { return touchMap_.size(); }
    // The label of a touch in the map ("1" or "2"), or "".
    std::string labelForTouch(QKTouch* touch) const;

    std::string className() const override { return "HXChainsawController"; }

private:
    void removeChainsaw();
    // Touches to their labels; the touches are held so that a key never names another touch.
    std::map<QKTouch*, std::pair<Ptr<QKTouch>, std::string>> touchMap_;
    WeakPtr<HXChainsaw> chainsaw_;  // the registry owns it
};
