// The military laser's controller: the first two fingers on the play field make three
// beams (HXLaser) between them, 1 m apart, that turn with the fingers; lifting either
// finger takes all three away, and a new second finger makes three new ones. It is the
// character's laser-burn delegate (reward level 0), and picking another item cools the
// character's burns down.
#pragma once

#include <string>
#include <vector>

#include "core/HXGameItemController.h"
#include "engine/HXObjcToCppMap.h"
#include "damage/HXLaserEffect.h"

class HXLaser;

class HXLaserController : public HXGameItemController, public HXLaserEffectDelegate {
public:
    HXLaserController();
    ~HXLaserController() override;

    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void removeLaser();
    void controllerWillChangedTo(const std::string* itemID) override;
    void gameWillResetObjects() override;
    void removeRequested() override;
    unsigned gradeLvlForLaserEffect(HXLaserEffect*) override { return 0; }

    // The map's touches, first finger first.
    QKTouchSet mapTouches() const;
    size_t touchCount() const { return touchOrder_.size(); }
    // The beams still alive.
    std::vector<Ptr<HXLaser>> lasers() const;

    std::string className() const override { return "HXLaserController"; }

private:
    void forgetTouches();

    HXObjcToCppMap<QKTouch, std::string> touchMap_;
    std::vector<QKTouch*> touchOrder_;  // the map's keys in the order they came (the map holds them)
    std::vector<WeakPtr<HXLaser>> lasersArray_;  // the registry owns them
};
