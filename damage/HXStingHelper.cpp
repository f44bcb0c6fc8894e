/*
 * Places short-lived sting and bullet-hole sprites and ages them from a repeating tick. Each
 * placing method finds a parent node, tests the spacing against marks already on it, then adds the
 * new sprite both to the node and to one of two lists. The tick walks those lists, starts fades
 * and finally takes marks off their parents. The lists are shared by the spacing tests and the
 * ageing, so a mark left out of them neither blocks others nor ages.
 */
#include "damage/HXStingHelper.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "packs/independence/HXFonIndDay.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "wardrobe/HXFon.h"
#include "wardrobe/HXFonLoader.h"

namespace {
// Owns the single helper; it is created on first use and again on the first use after a purge.
Ptr<HXStingHelper> gStingHelper;

// The part sprite a body carries, or null (logged) for a body that is none.
QKNode* partSpriteOf(b2Body* body, const char* what) {
    auto* data = body ? b2GetUserData<GameObjectData>(body) : nullptr;
    if (!data || !data->sprite) {
        QKLog("no %s: the body has no sprite", what);
        return nullptr;
    }
    return data->sprite;
}

// The range includes both ends, so "Bite" with 4 gives one of Bite1.png to Bite4.png.
std::string numberedFrame(const char* stem, int count) {
    return std::string(stem) + std::to_string(Random::range(1, count)) + ".png";
}

// YES when no visible mark of the list on the parent lies nearer than the distance.
bool roomAmong(const std::vector<Ptr<HXTimeSprite>>& marks, QKNode* parent, Point at, float distance) {
    // Hidden marks don't block, and neither do marks on another parent, whose positions are in a
    // different space. A mark at exactly the distance leaves room, and an empty list does too. A
    // fading mark still counts, because a fade changes its opacity and not its visible flag.
    return std::none_of(marks.begin(), marks.end(), [&](const Ptr<HXTimeSprite>& m) {
        return m->parent() == parent && m->visible() && m->position().distance(at) < distance;
    });
}

// Ages the marks by one tick; a hole also shrinks while it fades.
void ageMarks(std::vector<Ptr<HXTimeSprite>>& marks, bool shrink) {
    for (auto it = marks.begin(); it != marks.end();) {
        HXTimeSprite* m = it->get();
        // With the default life of 10, tick 20 brings a mark to 0, tick 21 to -0.5 where the fade
        // starts, tick 22 to -1.0 which is not yet below the limit, and tick 23 to -1.5 where it
        // is removed.
        m->setLifeTime(m->lifeTime() - HXStingHelper::kTick);
        if (m->lifeTime() < HXStingHelper::kRemoveLifeTime) {
            m->removeFromParentAndCleanup(true);
            // erase returns the following mark, so the increment at the end of the loop must be
            // skipped.
            it = marks.erase(it);
            continue;
        }
        // The opacity test keeps the fade from being started again on the next tick. A hidden
        // sting has opacity 0, so it goes straight to removal without a fade.
        if (m->lifeTime() < 0 && m->opacity() == 255) {
            m->runAction(QKFadeOut::actionWithDuration(HXStingHelper::kFadeTime).get());
            if (shrink) m->runAction(QKScaleTo::actionWithDurationScale(HXStingHelper::kFadeTime, 0).get());
        }
        ++it;
    }
}

void removeAll(std::vector<Ptr<HXTimeSprite>>& marks) {
    for (const auto& m : marks) m->removeFromParentAndCleanup(true);
    marks.clear();
}
}  // namespace

HXStingHelper* HXStingHelper::sharedHelper() {
    if (!gStingHelper) gStingHelper = make<HXStingHelper>();
    return gStingHelper.get();
}

// The marks come off their parents and the tick is unscheduled while the pointer is still held;
// releasing the helper comes last.
void HXStingHelper::purgeSharedHelper() {
    if (!gStingHelper) return;
    gStingHelper->removeStings();
    NSObjectScheduling::unscheduleAllSelectors(gStingHelper.get());
    gStingHelper = nullptr;
}

HXStingHelper::HXStingHelper() { ensureScheduled(); }

HXStingHelper::~HXStingHelper() = default;

void HXStingHelper::ensureScheduled() {
    // The world's scheduler may come after the helper (the first mark schedules then).
    QKScheduler* scheduler = NSObjectScheduling::scheduler();
    // The pointer is weak, so a scheduler that was destroyed or replaced no longer matches and the
    // tick is scheduled anew. Without a scheduler nothing is recorded, and the next mark placed
    // tries again.
    if (!scheduler || scheduledOn_.get() == scheduler) return;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXStingHelper::updateSprites), kTick);
    scheduledOn_ = scheduler;
}

Ptr<HXTimeSprite> HXStingHelper::placeStingOnBodyInPosition(b2Body* body, Point position) {
    QKNode* part = partSpriteOf(body, "sting");
    if (!part) return nullptr;
    ensureScheduled();
    Ptr<HXTimeSprite> sting = HXTimeSprite::spriteWithSpriteFrameName(numberedFrame("Bite", 4));
    sting->setPosition(position);
    // Starts transparent so that the fade-in has something to do.
    sting->setOpacity(0);
    // The test runs before the sting joins the list. A sting that is too near is still added, aged
    // and returned, so a non-null result does not mean it can be seen.
    if (checkNearStingWithPositionForSprite(position, part)) sting->runAction(QKFadeIn::actionWithDuration(kFadeTime).get());
    else sting->setVisible(false);  // too near a visible one: it ages unseen
    part->addChildZ(sting.get(), kStingZ);
    stings_.push_back(sting);
    return sting;
}

Ptr<HXTimeSprite> HXStingHelper::placeHoleOnBodyInPosition(b2Body* body, Point pointsPos) {
    QKNode* part = partSpriteOf(body, "hole");
    if (!part) return nullptr;
    // Marks are stored in the part's own space, so the world point is converted before it is
    // compared with them.
    const Point local = part->convertToNodeSpace(pointsPos);
    if (!checkNearHoleWithPositionForSprite(local, part)) return nullptr;
    const Size size = part->contentSize();
    // A part sprite's origin is its middle: the doll's sprites place their children from the centre.
    const float reach = std::floor(std::min(size.width, size.height) / 2 - 3 * qkContentScaleFactor());
    // The reach is half the shorter side less a margin: a 40 by 60 part at content scale 2 gives
    // 20 - 6 = 14, so a hole 13 from the middle is placed and one at 14 is refused. A part too
    // small for the margin takes no hole. The negated test also refuses a distance that is not a
    // number.
    if (!(local.distance(Point(0, 0)) < reach)) return nullptr;  // too near the edge of the part
    ensureScheduled();
    Ptr<HXTimeSprite> hole = HXTimeSprite::spriteWithSpriteFrameName(numberedFrame("Bull", 3));
    hole->setPosition(local);
    part->addChildZ(hole.get(), kPartHoleZ);
    hole_.push_back(hole);
    return hole;
}

Ptr<HXTimeSprite> HXStingHelper::placeHoleOnGroundInPosition(Point pointsPos) {
    QKNode* fon = HXFonLoader::sharedFonLoader()->currentFon();
    if (!fon) {
        QKLog("no bullet hole: there is no background");
        return nullptr;
    }
    auto* background = dynamic_cast<HXFon*>(fon);
    // A background that is not an HXFon skips this branch and takes holes like one that allows
    // them.
    if (background && !background->barretHolesCanBePlaced()) {
        // A puff that is gone at once; nothing to age.
        Ptr<HXTimeSprite> puff = HXTimeSprite::spriteWithSpriteFrameName("BarrettBullet.png");
        puff->setPosition(fon->convertToNodeSpace(pointsPos));
        puff->setScale(0.25f + 0.05f * Random::minusOneToOne());
        fon->addChildZ(puff.get(), kGroundHoleZ);
        puff->runActionAndAutoremove(QKSpawn::actionOneTwo(QKFadeOut::actionWithDuration(0.2f).get(),
                                                           QKScaleTo::actionWithDurationScale(0.2f, 0).get())
                                         .get());
        return puff;
    }
    QKNode* target = fon;
    // This background chooses which of its sprites was hit. The hole becomes a child of that
    // sprite, so the spacing is tested per sprite and not across the whole background.
    if (auto* indDay = dynamic_cast<HXFonIndDay*>(fon)) target = indDay->getSpriteForBulletPos(pointsPos);
    const Point local = target->convertToNodeSpace(pointsPos);
    if (!checkNearHoleWithPositionForSprite(local, target)) return nullptr;
    ensureScheduled();
    Ptr<HXTimeSprite> hole = HXTimeSprite::spriteWithSpriteFrameName(numberedFrame("Bull", 3));
    hole->setPosition(local);
    hole->setScale(0.85f + 0.05f * Random::minusOneToOne());
    target->addChildZ(hole.get(), kGroundHoleZ);
    hole_.push_back(hole);
    return hole;
}

bool HXStingHelper::checkNearStingWithPositionForSprite(Point position, QKNode* sprite) const {
    return roomAmong(stings_, sprite, position, kStingSpacing * HXPTMRatio);
}

bool HXStingHelper::checkNearHoleWithPositionForSprite(Point position, QKNode* sprite) const {
    // Positions are in the node's space, so the spacing is divided by its scale to stay the same
    // once drawn: at scale 2 the local distance is half as long. The absolute value handles
    // mirrored nodes, and a null node or zero scale counts as 1, which avoids dividing by zero.
    const float scale = sprite && sprite->scale() != 0 ? std::fabs(sprite->scale()) : 1.0f;
    return roomAmong(hole_, sprite, position, kHoleSpacing * HXPTMRatio / scale);
}

void HXStingHelper::updateSprites(float) {
    // Holds a reference so the helper outlives both passes even if the singleton is dropped
    // meanwhile. Each call ages by the fixed tick, whatever time really passed.
    Ptr<HXStingHelper> keep(this);
    ageMarks(stings_, false);
    ageMarks(hole_, true);
}

void HXStingHelper::removeStings() {
    removeAll(stings_);
    removeAll(hole_);
}
