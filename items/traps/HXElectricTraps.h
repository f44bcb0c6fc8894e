// What the electric traps share: the live world, joints that may have gone with a body,
// the pin that holds a part of the doll in place, and the pay-and-report of a hit.
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "platform/Object.h"

class HXPhysicsWorld;
class QKSprite;
class NewGrumbo;

namespace HXElectricTraps {
HXPhysicsWorld* physics();
// True while the joint is one of the live world's joints.
bool isLiveJoint(const b2Joint* joint);
// Destroys the joint when it still lives and clears the holder.
void destroyJoint(b2Joint*& joint);
// A distance spring from the ground to the body at its position (rest length 0, the
// library raises it to its slop), damping 0; null when the world cannot make it now.
b2Joint* pinBody(b2Body* body, float hz);
// The main character, or null.
NewGrumbo* grumbo();
// Adds the bucks (answers what was credited), reports them and the experience at the
// point (metres) to the power-up slot.
float payAndReport(float bucks, unsigned level, const b2Vec2& metres, float xp);
void postMission(const std::string& name, double value = -1);
// A white flash on the game layer at z 900 (points): additive, from scale 5 up to the peak
// and back to nothing while it fades in and out, 0.03 s each way. It stays on the layer.
Ptr<QKSprite> flashAt(float x, float y, float peakScale);
}  // namespace HXElectricTraps
