// The common base of the six power-ups: a timed boost the power-up manager creates, starts
// and stops. It tells its delegate (the manager, which owns it, so it is held weakly) when
// it has taken effect. The money, experience and wake-up reports are no-ops here; the
// power-ups that use them override them.
#pragma once

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include "economy/progression/HXPowerUpDelegate.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <string>

// A burst of a particle file at a point (points) of the game layer, removed when finished;
// nothing without a game layer or a file.
void HXPowerUpBurstOnGameLayer(const std::string& file, Point at, int z);

class HXPowerUp : public Object {
public:
    int type() const { return type_; }
    HXPowerUpDelegate* delegate() const { return delegateObject_.get() ? delegate_ : nullptr; }
    // The delegate is also an Object, so that a power-up outliving its manager sees it gone.
    template <class D>
    void setDelegate(D* d) {
        delegate_ = d;
        delegateObject_ = WeakPtr<Object>(static_cast<Object*>(d));
    }

    virtual bool init() { return true; }
    // Base: reports the activation at once.
    virtual void activate();
    virtual void deactivate() {}
    virtual void suspend() { deactivate(); }
    virtual void unsuspend() { activate(); }

    virtual void applyMoneyInPosition(float, const b2Vec2&) {}
    virtual void applyMoneyWithContact(float, b2Contact*) {}
    virtual void addExperienceAtPosition(float, const b2Vec2&) {}
    virtual void addExperienceWithContact(float, b2Contact*) {}
    // The character was left knocked out while the immortality switch was up.
    virtual void grumboWasKilled() {}
    // What a tester needs of the running power-up's own state (the progression dump).
    virtual nlohmann::json dumpJson() const { return nlohmann::json::object(); }

protected:
    int type_ = 0;

private:
    HXPowerUpDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateObject_;
};
