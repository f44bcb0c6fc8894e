// A piece broken off the holiday cake: it splashes cream and leaves a short-lived cream blot on
// the doll at hard hits.
#pragma once

#include "items/framework/HXSimpleObject.h"

struct GameObjectData;

class HXHolidayCakePiece : public HXSimpleObject {
public:
    static constexpr float kSplashVelocity = 15.0f;
    static constexpr qkColor3B kCreamColor{255, 225, 185};

    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    // The cream splash at the point (metres) and its blot on the struck part.
    static void creamSplash(const b2Vec2& point, const GameObjectData* part);
    unsigned splashes() const { return splashes_; }

    std::string className() const override { return "HXHolidayCakePiece"; }

private:
    unsigned splashes_ = 0;
};
