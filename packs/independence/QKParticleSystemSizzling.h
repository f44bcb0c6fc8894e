// Sizzles: fields of sparkling particles ("FireWorkSizzling.plist") that fill a rectangle
// or a disc with a density that does not depend on the area, and a start-size fade that
// swells a running system in or shrinks it away. Areas and radii are in points.
//
// Every system made here is a fresh one of the game layer's particle-systems cache, a child of
// the game layer at z 700, stopped: the caller starts it with resetSystem. Emission rate =
// density × area × k / life, k = 0.016 at content scale 1 and 0.004 otherwise, so the live
// particles settle at about density × area × k. A definition without a particle life emits
// nothing (one log line).
#pragma once

#include "engine/QKActionInterval.h"
#include "engine/QKParticleSystem.h"
#include "platform/Geometry.h"

class QKParticleSystemSizzling {
public:
    static constexpr const char* kFile = "FireWorkSizzling.plist";
    static constexpr float kFadeDuration = 0.8f;

    static Ptr<QKParticleSystem> createSizzlingSystemWithAreaAndColorDensityFactor(float area, qkColor4F color,
                                                                                   float density);
    // Centred on the rectangle and spread over all of it.
    static Ptr<QKParticleSystem> createSizzlingSystemInRectWithColorDensityFactor(const Rect& rect, qkColor4F color,
                                                                                  float density);
    static Ptr<QKParticleSystem> createSizzlingSystemInRectWithColor(const Rect& rect, qkColor4F color) {
        return createSizzlingSystemInRectWithColorDensityFactor(rect, color, 1.0f);
    }
    // Spread over a disc; the caller places it.
    static Ptr<QKParticleSystem> createSizzlingSystemWithRadiusWithColorDensityFactor(float radius, qkColor4F color,
                                                                                      float density);
    static Ptr<QKParticleSystem> createSizzlingSystemWithRadiusWithColor(float radius, qkColor4F color) {
        return createSizzlingSystemWithRadiusWithColorDensityFactor(radius, color, 1.0f);
    }
    // The emission rate of a sizzle of that area, density and particle life at the content scale.
    static float emissionRateForAreaDensityLifeScale(float area, float density, float life, float scale);

    // The fade (and then the callback action, when given) on the system.
    static void fadeToStartSizeStartSizeVarCallBackActionWithDuration(QKParticleSystem* system, float size,
                                                                      float sizeVar, QKFiniteTimeAction* callBack,
                                                                      float duration);
    static void fadeToStartSizeStartSizeVarCallBackAction(QKParticleSystem* system, float size, float sizeVar,
                                                          QKFiniteTimeAction* callBack) {
        fadeToStartSizeStartSizeVarCallBackActionWithDuration(system, size, sizeVar, callBack, kFadeDuration);
    }
    // Over the duration, "startSize" to the size and "startSizeVar" to the variance, at once.
    static Ptr<QKFiniteTimeAction> actionFadeToStartSizeStartSizeVarWithDuration(float size, float sizeVar,
                                                                                 float duration);
    // The usual swell: start size and variance remembered, set to 0, the system reset and
    // faded back to them over the duration.
    static void swellIn(QKParticleSystem* system, float duration = kFadeDuration);
    // The usual end: the start size and variance fade to 0 and the system leaves its parent.
    static void shrinkAway(QKParticleSystem* system);
    // Sizzles made here that are still on the stage (the dump).
    static unsigned liveSizzles();
};
