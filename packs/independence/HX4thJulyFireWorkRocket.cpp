/*
 * Moves a loaded rocket off its rail, flies it along a random curve and bursts it. shoot() rehangs
 * the node on the rail's parent and starts one sequence whose last step calls explode(). The shot_
 * flag and the shared flying() count rise together in the first and fall together in the second.
 */
#include "packs/independence/HX4thJulyFireWorkRocket.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "packs/independence/HX4thJulyGun.h"
#include "packs/independence/HXFireWorkMissile.h"
#include "platform/Clock.h"

unsigned& HX4thJulyFireWorkRocket::flying() {
    static unsigned n = 0;
    return n;
}

void HX4thJulyFireWorkRocket::shoot() {
    QKNode* rail = parent();
    if (!rail || !rail->parent() || shot_) return;
    shot_ = true;
    ++flying();
    // Leaving the rail may drop the last reference, so this one keeps the rocket alive until the
    // field holds it.
    Ptr<HX4thJulyFireWorkRocket> keep(this);
    // Off the rail onto the rail's parent: the place on the rail's parent is the rail's
    // place plus the place on the rail (from its bottom-left corner).
    const Point onRail = position();
    // The sum counts on an unscaled, unrotated rail: one at x 100, 40 wide and anchored at 0.5 has
    // its corner at 80, so a rocket at 20 on it lands at 100.
    const Point railAt = rail->position();
    const Point corner(railAt.x - rail->anchorPoint().x * rail->contentSize().width,
                       railAt.y - rail->anchorPoint().y * rail->contentSize().height);
    QKNode* field = rail->parent();
    removeFromParentAndCleanup(false);
    setPosition(Point(onRail.x + corner.x, onRail.y + corner.y));
    field->addChild(this);
    HXFireWorkPlayRandomSound(HXFireWorkWhistleSounds);
    const float x = position().x, y = position().y;
    const float up = y + 5 * HXPTMRatio;
    const float gx = x + 3 * HXPTMRatio * Random::minusOneToOne();
    const float gy = up + (4 + Random::unit()) * HXPTMRatio;
    qkBezierConfig c;
    c.controlPoint_1 = Point(x, up);
    c.controlPoint_2 = Point(gx, gy);
    // The second control point is the midpoint of the first and the end, so the rocket ends 13 to
    // 15 m above its start.
    c.endPosition = Point(2 * gx - x, 2 * gy - up);
    auto flight = QKBezierTo::actionWithDurationBezier(kFlight, c);
    flight->setRotationFromTrack(true);
    runInstallAction(this, QKSequence::actions({flight.get(), QKCallBlockN::actionWithBlock([](Object* t) {
                                                    static_cast<HX4thJulyFireWorkRocket*>(t)->explode();
                                                }).get()})
                               .get());
}

void HX4thJulyFireWorkRocket::explode() {
    Ptr<HX4thJulyFireWorkRocket> keep(this);
    if (shot_ && flying() > 0) --flying();
    shot_ = false;
    // The burst point is taken before the removal, while the parent chain still gives a world
    // position.
    const Point w = convertToWorldSpace(Point(contentSize().width * 0.5f, 0));
    const b2Vec2 b(w.x / HXPTMRatio, w.y / HXPTMRatio);
    HXFireWorkPlayRandomSound(HXFireWorkExplosionSounds);
    HXFireWorkMissile::createFlashAtPoint(b);
    HXFireWorkMissile::createExplosionAtPointWithColorTailsCount(b, HXFireWorkRandomColor(), kTails);
    removeFromParentAndCleanup(true);
}
