// The rocket volley: a shot launches four rockets (HXNewM202) from a square around the point,
// 0.7 m out on its diagonals, kept 1.5 m inside the world's edges, at 30 m/s along the
// shot; no new volley while a rocket of the last one flies.
#pragma once

#include "items/framework/HXMissileObjectController.h"

class HXM202FlashController : public HXMissileObjectController {
public:
    static constexpr float kEdgeMargin = 1.5f;
    static constexpr float kSpread = 0.7f;
    static constexpr float kRocketSpeed = 30.0f;

    Ptr<HXGameObject> createObjectAtPosWithDirection(const b2Vec2& position, const b2Vec2& direction) override;
    bool canCreateNewObjectInPosition(const b2Vec2& point) override;
    // The four launch points of a volley aimed from the point.
    static std::vector<b2Vec2> launchPoints(const b2Vec2& point, const Point& worldSize);
    std::string className() const override { return "HXM202FlashController"; }
};
