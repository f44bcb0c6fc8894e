/*
 * Builds a needle decorated with random twigs and welds it to a part of the main character. The
 * two steps are separate: the needle must have its body before connectToGrumboPart is called. The
 * weld moves the needle first and then makes the joint, through the physics world's change queue
 * when that world has an owner.
 */
#include "items/weapons/HXKaktusNeedle.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXKaktusNeedle, HXSimpleObject);

bool HXKaktusNeedle::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    const unsigned twigs = Random::range(0, 1) == 0 ? 1 : 2;
    if (!sprite_) return true;
    // A missing twig frame costs only the decoration; the needle is still made.
    if (!QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kTwigFrame)) {
        QKLog("HXKaktusNeedle: no frame %s", kTwigFrame);
        return true;
    }
    const QKDirector* director = QKDirector::sharedDirector();
    const float s = director ? director->contentScaleFactor() : 1.0f;
    for (unsigned i = 0; i < twigs; ++i) {
        const int f = Random::range(0, 19), g = Random::range(0, 9), c = Random::range(0, 14);
        Ptr<QKSprite> twig = QKSprite::spriteWithSpriteFrameName(kTwigFrame);
        // The x offset runs from -1.5 sprite widths (f = 0) to 1.35 (f = 19). The height at scale
        // 1 with g = 5 is 12.5, cut to 12.
        twig->setPosition(Point((f - 10) * 0.3f * sprite_->contentSize().width * 0.5f, std::trunc(s * (20 + g) * 0.5f)));
        twig->setRotation(f < 10 ? 15.0f + c : -(15.0f + c));
        sprite_->addChild(twig.get());
        ++twigCount_;
    }
    return true;
}

bool HXKaktusNeedle::connectToGrumboPart(int index) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* grumbo = registry ? registry->getMainCharacter() : nullptr;
    if (!grumbo) grumbo = NewGrumbo::mainCharacter();
    b2Body* part = grumbo ? grumbo->getPartBodyForType(index) : nullptr;
    b2Body* needle = objBody_;
    if (!part || !needle || !isLiveBody(needle)) {
        QKLog("HXKaktusNeedle: no character part %d or no needle body to weld", index);
        return false;
    }
    Ptr<HXKaktusNeedle> keep(this);
    // The lambda holds a reference to the needle object, so it stays alive until the weld has run.
    auto weld = [keep, part, needle] {
        b2Vec2 o = needle->GetPosition() - part->GetPosition();
        const b2Vec2 toPart = part->GetPosition() - needle->GetPosition();
        const float a = std::atan2(toPart.y, toPart.x);
        // On a circle the offset keeps its direction but takes the radius as its length: (0, 2)
        // with radius 0.5 becomes (0, 0.5). A needle at the very centre has no direction and goes
        // to the top.
        for (const b2Fixture* f = part->GetFixtureList(); f; f = f->GetNext())
            if (f->GetShape()->GetType() == b2Shape::e_circle) {
                b2Vec2 unit = o;
                if (unit.Normalize() < b2_epsilon) unit = b2Vec2(0, 1);
                o = f->GetShape()->m_radius * unit;
            }
        // The quarter turn aims the needle's own y axis at the part: from straight above, a is -90
        // degrees and the angle -180.
        needle->SetTransform(part->GetPosition() + o, a - b2_pi / 2);
        b2WeldJointDef wd;
        wd.bodyA = part;
        wd.bodyB = needle;
        // The anchors and the reference angle are read after the move, so the joint starts with no
        // error to correct.
        wd.localAnchorA = part->GetLocalPoint(needle->GetWorldCenter());
        wd.localAnchorB = needle->GetLocalCenter();
        wd.referenceAngle = needle->GetAngle() - part->GetAngle();
        wd.collideConnected = false;
        b2SetFrequencyAndDampingRatio(wd, 0.0f, 0.0f);
        needle->GetWorld()->CreateJoint(&wd);
    };
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(needle->GetWorld())) world->performChange(weld, part, needle);
    else if (!needle->GetWorld()->IsLocked()) weld();
    else return false;
    return true;
}
