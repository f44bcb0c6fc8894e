/*
 * Makes the doll bounce on the spot, swinging its arms in opposite directions that flip as the
 * trunk rises or falls.
 */
#include "character/HXGrumboActionDance.h"

#include <cmath>

#include "character/NewGrumbo.h"

void HXGrumboActionDance::update(float) {
    NewGrumbo* g = grumbo();
    if (!g || !g->body() || g->legsDisabled()) return;
    b2Body* trunk = g->body();
    const b2Vec2 v = trunk->GetLinearVelocity();
    const float swing = v.y > 0 ? -1000.0f : 1000.0f;
    if (b2Body* arm = g->rightArm()) arm->ApplyForceToCenter(b2Vec2(swing, 0), true);
    if (b2Body* arm = g->leftArm()) arm->ApplyForceToCenter(b2Vec2(-swing, 0), true);
    trunk->SetLinearVelocity(b2Vec2(v.x / 10, v.y));
    // Pushed up only when low and not moving fast, so a hop under way gets no second push.
    if (trunk->GetWorldCenter().y < 5.5f && std::fabs(v.y) < 20) trunk->ApplyLinearImpulseToCenter(b2Vec2(0, 16000), true);
    // Halved at each update, so the limbs do not spin up.
    for (b2Body* limb : {g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()})
        if (limb) limb->SetAngularVelocity(limb->GetAngularVelocity() / 2);
}
