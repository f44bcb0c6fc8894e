/*
 * Runs the paper shredder and its strips, each a Box2D body with sprites attached to it. The
 * contact callbacks deal a blow at once but otherwise leave marks (feet on the top, wear, a
 * request to crack), and update, on a later frame, turns those marks into a catch, a cutting run,
 * the cracking or the doll's return. A catch draws the doll into picture_; once grumboLoaded_ is
 * set, a repeating timer calls cutGrumbo, which cuts that picture into strips phase by phase.
 * setStartData ends the run by dropping picture and strips and letting the doll back in. The
 * strips are jointed to the machine's body, so they have to be destroyed before it.
 */
#include "items/traps/HXShreder.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXBruise.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXSnowEffect.h"
#include "engine/HXNodeDrawer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXShreder, HXGameObject);
GRUMBO_REGISTER_CLASS(HXShrederPaperSnip, HXGameObject);

namespace {
constexpr int kMachineKind = 55, kSnipKind = 56, kPictureTag = 10;
constexpr const char* kWorkSound = "shredder_work.wav";
// Picks between the two sets of picture coordinates below: one for a scale of exactly 1, the other
// for every other scale.
bool scaleOne() { return qkContentScaleFactor() == 1; }
// The attached data goes first, while there is still a body to reach it through. The pointer is
// passed by value, so the caller has to clear its own field afterwards. A null body is accepted.
void destroyBodyOf(b2Body* b) {
    if (!b) return;
    HXDeleteBodyData(b);
    if (HXPhysicsWorld* w = HXPhysicsWorld::owning(b->GetWorld())) w->destroyBody(b);
    else b->GetWorld()->DestroyBody(b);
}
}  // namespace

// ---- strips ----------------------------------------------------------------------------------

Rect HXShrederPaperSnip::rectForSnip(int type, int c, int r, bool one, bool* rotated) {
    const float fc = static_cast<float>(c), fr = static_cast<float>(r);
    if (rotated) *rotated = type == 3;
    // Each type is one region of the doll's picture, cut into columns; types 0 and 1 also have
    // rows, the rest ignore r. At scale 1, type 0, column 2, row 1 gives x = 40 + 24 = 64 and y =
    // 70 + 30 = 100, 12 wide and 30 high. Any type outside 0 to 4 is treated as 5. loadGrumbo must
    // place the parts to match these numbers.
    switch (type) {
        case 0: return one ? Rect(40 + 12 * fc, 70 + 30 * fr, 12, 30) : Rect(80 + 24 * fc, 140 + 60 * fr, 24, 60);
        case 1: return one ? Rect(40 + 12.5f * fc, 140 + 25 * fr, 12.5f, 25) : Rect(80 + 25 * fc, 281 + 50 * fr, 25, 50);
        case 2: return one ? Rect(20 + 12 * fc, 134, 12, 24) : Rect(41 + 23.5f * fc, 268, 23.5f, 47);
        case 3: return one ? Rect(29 + 14.5f * fc, 196, 14.5f, 17) : Rect(58 + 29 * fc, 393, 29, 34);
        case 4: return one ? Rect(84 + 12 * fc, 134, 12, 24) : Rect(168 + 23.5f * fc, 268, 23.5f, 47);
        default: return one ? Rect(69 + 14.5f * fc, 196, 14.5f, 17) : Rect(138 + 29 * fc, 393, 29, 34);
    }
}

bool HXShrederPaperSnip::initWithSnipDataGrumboSprite(const SnipData& d, QKSprite* picture) {
    if (!init() || !HXWorld || !d.shredderBody) return false;
    // Borrowed, not owned: the machine's body has to outlive this strip, since both update and the
    // rope use it.
    shrederBody_ = d.shredderBody;
    // One rope per slot, anchored inside the machine. Box2D lets two fixtures touch when each
    // one's mask shares a bit with the other's category. Slots 0 and 1 touch (6 & 3 = 2, 5 & 3 =
    // 1), while the two middle slots, 1 and 2, pass through each other (3 & 4 = 0).
    static const struct {
        uint16 category, mask;
        b2Vec2 anchor;
        float length;
    } slots[4] = {{5, 6, {-1.0f, -2.0f}, 1.3f}, {3, 3, {-0.4f, -1.5f}, 1.7f}, {4, 4, {0.4f, -1.5f}, 1.7f}, {6, 5, {1.0f, -2.0f}, 1.3f}};
    const auto& slot = slots[std::clamp(d.slot, 0, 3)];
    // Without a picture the strip still gets its body and rope; it just has no sprite, and update
    // then returns at once.
    if (picture && picture->texture()) {
        bool rotated = false;
        const Rect r = rectForSnip(d.type, d.column, d.row, scaleOne(), &rotated);
        sprite_ = QKSprite::spriteWithTexture(picture->texture());
        if (sprite_) {
            // The picture's own points: measured from its top, as the texture's rows are stored.
            sprite_->setTextureRectRotated(r, rotated);
            sprite_->setPosition(Point(-500, -500));
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChild(sprite_.get());
            addNode(sprite_.get());
        }
    }
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = d.position;
    bd.linearDamping = 4;
    bd.angularDamping = 20;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    objBody_ = world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
    if (!objBody_) return false;
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kSnipKind);
    data->setHandler(this);
    data->sprite = sprite_.get();
    HXSetBodyData(objBody_, data);
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 10;
    fd.friction = 0.2f;
    fd.filter.categoryBits = slot.category;
    fd.filter.maskBits = slot.mask;
    objBody_->CreateFixture(&fd);
    // A new strip starts farther from its anchor than the rope is long, so the rope draws it down
    // through the machine. In slot 0 it appears about 3.4 m from the anchor, on a rope of 1.3 m.
    b2RopeJointDef rope;
    rope.bodyA = shrederBody_;
    rope.bodyB = objBody_;
    rope.localAnchorA = slot.anchor;
    rope.localAnchorB.SetZero();
    rope.maxLength = slot.length;
    const b2DistanceJointDef def = b2DistanceJointDefFromRope(rope);
    snipJoint_ = world ? world->createJoint(def) : HXWorld->CreateJoint(&def);
    return true;
}

HXShrederPaperSnip::~HXShrederPaperSnip() {
    // The joint goes while both bodies still exist. Box2D destroys a body's joints along with the
    // body, so in the other order snipJoint_ would point at freed memory.
    setSnipJoint(nullptr);
    if (sprite_) sprite_->removeFromParentWithCleanup();
    destroyBodyOf(objBody_);
    objBody_ = nullptr;
}

void HXShrederPaperSnip::setSnipJoint(b2Joint* j) {
    // Passing null destroys the joint held now; any other value is just recorded. The field is
    // cleared before the joint is destroyed, so it never refers to a dead one.
    if (!j && snipJoint_ && objBody_) {
        b2Joint* old = snipJoint_;
        snipJoint_ = nullptr;
        if (HXPhysicsWorld* w = HXPhysicsWorld::owning(objBody_->GetWorld())) w->destroyJoint(old);
        else objBody_->GetWorld()->DestroyJoint(old);
        return;
    }
    snipJoint_ = j;
}

void HXShrederPaperSnip::update(float) {
    if (!sprite_ || !objBody_) return;
    // Once the machine has cracked, the strip is shown one last time and the distance rule below
    // no longer applies, so strips that fall far away stay visible.
    if (shredderIsBroken_) {
        if (!opacityChangedWhenBroken_) {
            sprite_->setVisible(true);
            opacityChangedWhenBroken_ = true;
        }
        return;
    }
    const float d = shrederBody_ ? (objBody_->GetPosition() - shrederBody_->GetPosition()).Length() : 0;
    // Two limits instead of one keep the strip from flickering at the edge: it hides beyond 3.8 m
    // and comes back under 3.6 m. At 3.7 m it stays as it was.
    if (!opacityChanged_ && d > 3.8f) {
        sprite_->setVisible(false);
        opacityChanged_ = true;
    } else if (opacityChanged_ && d < 3.6f) {
        sprite_->setVisible(true);
        opacityChanged_ = false;
    }
}

// ---- the machine -----------------------------------------------------------------------------

bool HXShreder::initAtPosition(const b2Vec2& position) {
    if (!init() || !HXWorld) return false;
    setIsObjectTakeable(false);
    // How much of the picture's height inviseGrumboSprite takes off per tick: 1 at scale 1, 3 at
    // scale 2. The lower bound of 1 keeps the trimming going at scales where the product rounds
    // down to 0.
    deviseCoeff_ = std::max(1u, static_cast<unsigned>(qkContentScaleFactor() * 1.5f));
    mainSprite_ = QKSprite::spriteWithSpriteFrameName("Shreder2.png");
    if (mainSprite_) {
        // The body's origin: 4.6 m above the bottom of its 7.2 m.
        mainSprite_->setAnchorPoint(Point(0.5f, 0.64f));
        const Size size = mainSprite_->contentSize();
        mainSpriteBroken_ = QKSprite::spriteWithSpriteFrameName("Shreder1.png");
        if (mainSpriteBroken_) {
            mainSpriteBroken_->setAnchorPoint(Point(0, 0));
            mainSpriteBroken_->setVisible(false);
            mainSprite_->addChild(mainSpriteBroken_.get());
        }
        // The depth order makes the swallowing look right: loadGrumbo puts the doll's picture at
        // 4, in front of the little head sprite (3) and behind this one (8), so it seems to go in
        // between them.
        headSpriteBig_ = QKSprite::spriteWithSpriteFrameName("Shreder3.png");
        if (headSpriteBig_) {
            headSpriteBig_->setAnchorPoint(Point(0, 0));
            headSpriteBig_->setPosition(Point(0.12f * size.width, 0.9f * size.height));
            mainSprite_->addChildZ(headSpriteBig_.get(), 8);
        }
        headSpriteLittle_ = QKSprite::spriteWithSpriteFrameName("Shreder4.png");
        if (headSpriteLittle_) {
            headSpriteLittle_->setAnchorPoint(Point(0, 0));
            headSpriteLittle_->setPosition(Point(0.12f * size.width, 0.93f * size.height));
            mainSprite_->addChildZ(headSpriteLittle_.get(), 3);
        }
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(mainSprite_.get(), 600);
        addNode(mainSprite_.get());
    }
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    bd.allowSleep = false;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    objBody_ = world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
    if (!objBody_) return false;
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kMachineKind);
    data->setHandler(this);
    data->sprite = mainSprite_.get();
    HXSetBodyData(objBody_, data);
    auto box = [&](float hx, float hy, b2Vec2 c) {
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, c, 0);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 100;
        fd.friction = 0.2f;
        return objBody_->CreateFixture(&fd);
    };
    // The origin lies on the seam: the lower box spans y from -4.6 to 0, the three upper ones from
    // 0 to 2.6. Of the upper boxes just the middle one is remembered, because feet count on that
    // one alone; the two beside it fill the width out to 3.3 m. At density 100 the whole weighs
    // about 4750 kg, with its centre of mass 1 m below the origin.
    upperFixture_ = box(2.3f, 1.3f, b2Vec2(0, 1.3f));
    lowerFixture_ = box(3.3f, 2.3f, b2Vec2(0, -2.3f));
    box(0.5f, 1.3f, b2Vec2(2.8f, 1.3f));
    box(0.5f, 1.3f, b2Vec2(-2.8f, 1.3f));
    setObjectDefinitionName(kItemID);
    // The callback captures this, so the destructor has to take the observer away again.
    NotificationCenter::defaultCenter().addObserver(this, "kPowerUpImmortalityCallWakeUp",
                                                    [this](Notification*) { forceGrumboWakeUp(); });
    dumpEntry_ = StateDumpEntry("traps", "shredder", [this] { return dumpJson(); });
    return true;
}

HXShreder::~HXShreder() {
    // The dump callback also captures this, so it is withdrawn before anything it reads is torn
    // down.
    dumpEntry_ = StateDumpEntry();
    NotificationCenter::defaultCenter().removeObserver(this);
    // Strips first: their destructors destroy ropes tied to objBody_, and those would already be
    // gone if the machine's body went before them.
    snipsArray_.clear();
    if (shredderJoint_ && objBody_) {
        if (HXPhysicsWorld* w = HXPhysicsWorld::owning(objBody_->GetWorld())) w->destroyJoint(shredderJoint_);
        shredderJoint_ = nullptr;
    }
    destroyBodyOf(objBody_);
    objBody_ = nullptr;
}

float HXShreder::speedAtEdge() const {
    if (!objBody_) return 0;
    // Includes the spin, so a tumbling machine hits harder than its fall alone. Upright, falling
    // at 30 m/s and turning clockwise at 10 rad/s, this point moves at about 64 m/s and passes
    // kHitSpeed, though the centre does just 30.
    return objBody_->GetLinearVelocityFromWorldPoint(objBody_->GetWorldPoint(b2Vec2(3.3f, 0))).Length();
}

void HXShreder::initSnipsPositions() {
    if (!objBody_) return;
    static const b2Vec2 offsets[4] = {{-2.2f, 2.2f}, {-1.1f, 2.2f}, {1.1f, 2.2f}, {2.2f, 2.2f}};
    const b2Rot q(objBody_->GetAngle());
    // Worked out afresh for each row, since the machine may be dragged and tilted between cuts.
    // The offsets count from the centre of mass, which puts the points 1.2 m above the body's
    // origin, inside the upper part.
    for (int i = 0; i < 4; ++i) snipsPositions_[i] = objBody_->GetWorldCenter() + b2Mul(q, offsets[i]);
}

bool HXShreder::checkGrumboToCatch() const {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    // Being knocked out or facing a cracked machine rules a catch out. A true result also
    // guarantees that the main character exists, which update relies on when it uses g without a
    // test of its own.
    return lLegOnFinder_ && rLegOnFinder_ && !shrederStartWorking_ && g && !g->isKnockedOut() && !shredderWasBroked_;
}

void HXShreder::update(float dt) {
    // Holds a reference for the length of the call, so that nothing called below can destroy the
    // machine while its members are still in use.
    Ptr<HXShreder> keep(this);
    soundTime_ -= dt;
    hitTime_ -= dt;
    // The wait runs just while this flag is set; setStartData clears both the flag and the time.
    if (needToResetGrumbo_) {
        resetGrumboTime_ += dt;
        if (resetGrumboTime_ > kResetWait) setStartData();
    }
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (checkGrumboToCatch()) {
        // Clearing the feet keeps this branch from running again next frame. grumboWasCatched_
        // stays set through the cutting and the wait after it, so new contacts don't set them
        // again before setStartData.
        lLegOnFinder_ = rLegOnFinder_ = false;
        grumboWasCatched_ = true;
        shrederStartWorking_ = true;
        ++catches_;
        playLoopedSound(kWorkSound);
        if (g->isTakenByUser()) g->resetGrumboTouches();
        startLoadingGrumbo();
        scheduleInterval(schedule_selector(HXShreder::inviseGrumboSprite), 0.025f);
        if (HXGrumboBubbleEffect* b = g->bubbleEffect(); b && b->isActive()) b->stopEffect();
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
            stats->missionsManager().postMessageWithInfo("Grumbo_In_Shredder", nullptr);
    }
    // grumboLoaded_ stays true for the whole run, so cutInProcess_ is what makes the timer start
    // once.
    if (grumboLoaded_ && !cutInProcess_) {
        cutInProcess_ = true;
        scheduleInterval(schedule_selector(HXShreder::cutGrumbo), kCutPeriod);
    }
    // The cracking is done here and not in the contact callback, because Box2D's world is locked
    // during its step and joints and fixtures can't be destroyed then.
    if (needToBrokeShreder_ && !shredderWasBroked_) {
        shredderWasBroked_ = true;
        runSelectorAfterDelay(this, callfunc_selector(HXShreder::brokeShredder), 0.05f);
        for (const Ptr<HXShrederPaperSnip>& s : snipsArray_) {
            s->setShredderIsBroken(true);
            if (b2Body* b = s->objBody()) {
                // With no damping the strips fall freely, and the new filter lets them touch
                // whatever accepts category 1 instead of keeping to their slots' rules.
                b->SetLinearDamping(0);
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                    b2Filter filter;
                    filter.categoryBits = 1;
                    filter.maskBits = 0xFFFF;
                    f->SetFilterData(filter);
                }
            }
            s->setSnipJoint(nullptr);
        }
    }
    // Comes after the cracking above, so a strip that was hidden by distance shows again in the
    // same frame.
    for (const Ptr<HXShrederPaperSnip>& s : snipsArray_) s->update(dt);
    if (shredderJoint_ && objBody_) {
        // The swing: the angular speed of the machine's edge about the finger.
        const b2Vec2 w = objBody_->GetWorldPoint(b2Vec2(3.5f, 0));
        const b2Vec2 t = shredderJoint_->GetTarget();
        const b2Vec2 r = w - t;
        const float len = r.Length();
        if (len > 1e-4f) {
            const b2Vec2 v = objBody_->GetLinearVelocityFromWorldPoint(w);
            const b2Vec2 n(-r.y / len, r.x / len);
            // Speed across the line to the finger, divided by its length, gives whole radians per
            // second. At 5 or less the swing is silent, which also keeps the division by m below
            // away from zero.
            const int m = std::abs(static_cast<int>(b2Dot(v, n) / len));
            if (m > 5)
                if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
                    // Faster swings sound louder, higher and sooner. At m = 20, k is 0: volume
                    // 0.5, pitch 1, delay 0.31 s. At m = 35, k is 1: volume 1, pitch 1.3, delay
                    // 0.18 s. Slow swings have their delay capped at 0.5 s.
                    const float k = std::clamp((m - 20.0f) / 15.0f, -1.0f, 1.0f);
                    audio->playSingleSoundWithDelayAndVolumeAndPitchAndPos(
                        "mace_whoosh.wav", std::clamp(2 * b2_pi / m, 0.0f, 0.5f), 0.5f * k + 0.5f, std::pow(1.3f, k),
                        Point(w.x * HXPTMRatio, w.y * HXPTMRatio));
                }
        }
    }
}

void HXShreder::groundHit(float v, float centreSpeed) {
    // soundTime_ is counted down by update and set to 0.5 after a hit, so bounces within half a
    // second of one count as the same drop.
    if (soundTime_ >= 0 || v <= kHitSpeed) return;
    // The edge speed decides whether a drop counts, the centre's speed how much it costs. With
    // centre speeds of 60, health goes 200, 140, 80, 20, -40; the fifth drop finds it used up and
    // asks for the cracking, and later ones just make the breaking sound.
    if (shrederHealth_ > 0 && !shredderWasBroked_) {
        HXAudioPlayer::sharedPlayer()->playSingleSound("shredder_drop.wav");
        shrederHealth_ -= centreSpeed;
    } else if (needToBrokeShreder_) {
        HXAudioPlayer::sharedPlayer()->playSingleSound("shredder_break.wav");
    } else {
        HXAudioPlayer::sharedPlayer()->playSingleSound("shredder_glass.wav");
        needToBrokeShreder_ = true;
    }
    soundTime_ = 0.5f;
}

void HXShreder::handleBeginContact(b2Contact* contact) {
    if (!contact || !objBody_) return;
    b2Fixture* own = getCollidingFixture(contact);
    b2Fixture* otherF = getCollidedFixture(contact);
    const GameObjectData* other = otherF ? HXBodyData(otherF->GetBody()) : nullptr;
    if (!other) return;
    if (other->type == kGameObjectDataTypeGround) {
        groundHit(speedAtEdge(), objBody_->GetLinearVelocity().Length());
        return;
    }
    // While it is cutting, contacts with the doll neither hurt him nor count as feet.
    if (other->type != kGameObjectDataTypeCharacterPart || shrederStartWorking_) return;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g) return;
    // A fast machine hurts whichever part it strikes, at most once per half second, and with any
    // of its boxes, not just the top.
    if (speedAtEdge() > kHitSpeed && hitTime_ < 0) {
        hitTime_ = 0.5f;
        HXAudioPlayer::sharedPlayer()->playSingleSound("shredder_hit.wav");
        g->applyDamageFromElementCategory(kDamage, kHXDamageCategoryObjects);
        HXBruise::placeSpotOnGrumboPartGrumboDamage(other, g, 60);
    }
    // From here on it is about standing on the machine: just the middle upper box counts, and just
    // the two leg bodies.
    if (grumboWasCatched_ || own != upperFixture_) return;
    b2Body* part = otherF->GetBody();
    if (part == g->getPartBodyForType(kGrumboPartLeftLeg)) lLegOnFinder_ = true;
    else if (part == g->getPartBodyForType(kGrumboPartRightLeg)) rLegOnFinder_ = true;
}

void HXShreder::handleEndContact(b2Contact* contact) {
    // Once he is caught, the flags have been cleared and his move off the stage ends contacts of
    // its own, so those are ignored.
    if (!contact || shrederStartWorking_ || grumboWasCatched_) return;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    b2Fixture* otherF = getCollidedFixture(contact);
    if (!g || !otherF || getCollidingFixture(contact) != upperFixture_) return;
    b2Body* part = otherF->GetBody();
    if (part == g->getPartBodyForType(kGrumboPartLeftLeg)) lLegOnFinder_ = false;
    else if (part == g->getPartBodyForType(kGrumboPartRightLeg)) rLegOnFinder_ = false;
}

// ---- swallowing ------------------------------------------------------------------------------

void HXShreder::startLoadingGrumbo() {
    QKTextureCache::sharedTextureCache()->removeTextureForKey("sGrumbo.png");
    loadGrumbo();
    // The picture is already drawn by now; the delay merely holds back the flag that update waits
    // for before it starts the cutting timer.
    runSelectorAfterDelay(this, callfunc_selector(HXShreder::grumboLoadFinish), 0.1f);
}

void HXShreder::loadGrumbo() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g) return;
    g->setNewPosition(b2Vec2(16, 60));
    // Remembers that the two flags were added, so they are added once per catch and taken off
    // once, by setStartData or on removal.
    if (!isOutOfScreen_) {
        isOutOfScreen_ = true;
        flagsHandler()->addFlagForKey(kHXFlagOutOfScreen);
        flagsHandler()->addFlagForKey(kHXFlagDisableSpeech);
    }
    if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(false, false);
    const float ptm = HXPTMRatio;
    Ptr<QKRenderTexture> rt = QKRenderTexture::renderTextureWithWidthHeight(static_cast<unsigned>(8.53f * ptm),
                                                                            static_cast<unsigned>(14.7f * ptm));
    if (!rt) {
        // No picture: the doll is cut all the same, the strips show nothing.
        QKLogLine("HXShreder: no render texture for the doll's picture; shredding without it");
        picture_ = nullptr;
        return;
    }
    const bool one = scaleOne();
    // Drawn in this order, later parts cover earlier ones: the body lies at the back and the head
    // on top. The first point of each pair is for scale 1, the second for other scales. Moving a
    // part here also moves it under the rectangles in rectForSnip.
    const struct {
        int part;
        Point at[2];
    } order[] = {{kGrumboPartBody, {Point(65, 54), Point(129, 100)}},
                 {kGrumboPartLeftLeg, {Point(43, 19), Point(89, 31)}},
                 {kGrumboPartRightLeg, {Point(89, 19), Point(168, 31)}},
                 {kGrumboPartLeftArm, {Point(33, 71), Point(70, 146)}},
                 {kGrumboPartRightArm, {Point(99, 71), Point(189, 146)}},
                 {kGrumboPartHead, {Point(65, 105), Point(129, 214)}}};
    rt->begin();
    for (const auto& o : order) {
        QKSprite* s = g->getMainSpriteForPart(g->getPartBodyForType(o.part));
        if (!s) continue;
        if (o.part == kGrumboPartHead)
            if (HXGrumboFace* face = g->face(); face && face->mouth())
                if (QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("Grumbo_mimic_8_((((.png"))
                    face->mouth()->setDisplayFrame(f);
        Ptr<HXNodeDrawer> drawer = HXNodeDrawer::drawerWithNodeApplySelfTransform(s, true);
        drawer->setPosition(o.at[one ? 0 : 1]);
        drawer->setRotation(0);
        if (o.part == kGrumboPartHead) drawer->setScale(s->scaleX());
        // These are the live doll's own sprites. Their pose is zeroed so that the drawer's
        // position alone places the part, upright, and is put back straight after drawing.
        const float keepRotation = s->rotation();
        const Point keepPosition = s->position();
        s->setRotation(0);
        s->setPosition(Point(0, 0));
        drawer->visit();
        s->setRotation(keepRotation);
        s->setPosition(keepPosition);
    }
    rt->end();
    picture_ = QKSprite::spriteWithTexture(rt->texture());
    // Without a main sprite the picture is still kept, because the strips take their texture from
    // it.
    if (!picture_ || !mainSprite_) return;
    if (QKNode* old = mainSprite_->getChildByTag(kPictureTag)) old->removeFromParentWithCleanup();
    picture_->setPosition(Point(3.44f * ptm, 13.86f * ptm));
    mainSprite_->addChildZTag(picture_.get(), 4, kPictureTag);
    // Sinks by 0.8 of its height over 10 s, while inviseGrumboSprite shortens it from the lower
    // end.
    picture_->runAction(QKMoveTo::actionWithDurationPosition(
        10, Point(picture_->position().x, picture_->position().y - 0.8f * picture_->contentSize().height)).get());
}

void HXShreder::inviseGrumboSprite(float) {
    if (!picture_) {
        unschedule(schedule_selector(HXShreder::inviseGrumboSprite));
        return;
    }
    Rect r = picture_->textureRect();
    if (r.size.height > 3) {
        // The bound matters when the step is larger than what is left: at scale 3 the step is 4,
        // and a height of 3.5 would go to -0.5. At 3 or less the picture is hidden and the timer
        // stops.
        r.size.height = std::max(0.0f, r.size.height - static_cast<float>(deviseCoeff_));
        picture_->setTextureRect(r);
    } else {
        picture_->setVisible(false);
        unschedule(schedule_selector(HXShreder::inviseGrumboSprite));
    }
}

void HXShreder::addSnip(int column, int row, int type, int point, int slot) {
    SnipData d;
    d.column = column;
    d.row = row;
    d.type = type;
    d.position = snipsPositions_[point];
    d.slot = slot;
    d.shredderBody = objBody_;
    auto snip = make<HXShrederPaperSnip>();
    // A strip that can't be set up is dropped, and the row comes out with one fewer.
    if (!snip->initWithSnipDataGrumboSprite(d, picture_.get())) return;
    // Keeps the position and takes over the machine's tilt, so the strip comes out in line with a
    // box that is held at an angle.
    if (snip->objBody() && objBody_) snip->objBody()->SetTransform(snip->objBody()->GetPosition(), objBody_->GetAngle());
    snipsArray_.push_back(snip);
}

void HXShreder::cutGrumbo(float) {
    Ptr<HXShreder> keep(this);
    // Counted before the check for cracking, so this number includes the row that is due now, not
    // just those already out.
    ++currentCutPhase_;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (shredderWasBroked_) {
        unschedule(schedule_selector(HXShreder::cutGrumbo));
        // Cracked early, he gets away: with two rows out this call makes the phase 3, and he
        // returns at once. With three rows out it makes 4, so he is knocked out and the usual wait
        // begins.
        if (currentCutPhase_ < 4) {
            setStartData();
        } else {
            if (g) g->knockOut(10);
            needToResetGrumbo_ = true;
            if (picture_) {
                picture_->stopAllActions();
                picture_->runAction(QKFadeOut::actionWithDuration(1).get());
            }
        }
        shrederStartWorking_ = false;
        return;
    }
    initSnipsPositions();
    // Six phases of four strips each, 24 in all, working up the picture from the feet: at scale 1
    // the rows start at y = 196, 165, 140, 134, 100 and 70. Phases 1 and 4 take two strips from
    // each of two regions, the left pair in slots 0 and 1, the right pair in 2 and 3.
    switch (currentCutPhase_) {
        case 1:
            for (int c = 0; c < 2; ++c) addSnip(c, 0, 3, c, c), addSnip(c, 0, 5, c + 2, c + 2);
            HXAudioPlayer::sharedPlayer()->playSingleSound("Pain3.wav");
            break;
        case 2:
            for (int c = 0; c < 4; ++c) addSnip(c, 1, 1, c, c);
            HXAudioPlayer::sharedPlayer()->playSingleSound("Pain3.wav");
            break;
        case 3:
            for (int c = 0; c < 4; ++c) addSnip(c, 0, 1, c, c);
            HXAudioPlayer::sharedPlayer()->playSingleSound("Pain3.wav");
            break;
        case 4: {
            for (int c = 0; c < 2; ++c) addSnip(c, 0, 2, c, c), addSnip(c, 0, 4, c + 2, c + 2);
            // The fourth row is the one that pays out and knocks him out; the last two just finish
            // the picture.
            if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic(); stats && objBody_) {
                stats->addMoneyWithLevelAtPosition(kMoney, definitionGradeLevel(), objBody_->GetPosition());
                stats->addBlitzPoints(kBlitz);
                stats->powerUpManager().addExperienceAtPosition(2, objBody_->GetPosition());
                stats->experienceManager().increaseExperienceBy(2);
            }
            HXAudioPlayer::sharedPlayer()->playSingleSound("Dead2.wav");
            if (g) {
                g->knockOut(10);
                for (int i = 0; i < kGrumboPartsCount; ++i)
                    if (GrumboPartInfo* info = g->partInfo(i); info && info->snow) info->snow->removeAllParticlesAnimated(false);
            }
            break;
        }
        case 5:
            for (int c = 0; c < 4; ++c) addSnip(c, 1, 0, c, c);
            break;
        default:
            for (int c = 0; c < 4; ++c) addSnip(c, 0, 0, c, c);
            stopLoopedSound(kWorkSound);
            // The machine can hurt him again from now on, but grumboWasCatched_ is still set, so
            // his feet don't count until setStartData.
            shrederStartWorking_ = false;
            needToResetGrumbo_ = true;
            unschedule(schedule_selector(HXShreder::cutGrumbo));
            if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
                stats->missionsManager().postMessageWithInfo("Shreder_CutGrumbo", nullptr);
            break;
    }
}

void HXShreder::setStartData() {
    // Clears the run but not the damage: health and the cracked state carry over, and a cracked
    // machine catches nobody again.
    lLegOnFinder_ = rLegOnFinder_ = shrederStartWorking_ = cutInProcess_ = grumboWasCatched_ = false;
    grumboLoaded_ = needToResetGrumbo_ = false;
    currentCutPhase_ = 0;
    resetGrumboTime_ = 0;
    unschedule(schedule_selector(HXShreder::cutGrumbo));
    if (mainSprite_)
        if (QKNode* old = mainSprite_->getChildByTag(kPictureTag)) old->removeFromParentWithCleanup();
    picture_ = nullptr;
    destroyAllSnips();
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // With power-up type 6 running he is left where he is; otherwise he starts 9 m above the top
    // of the world, at its middle.
    if (g && !(stats && stats->powerUpManager().currentPowerupType() == 6))
        g->setNewPosition(b2Vec2(HXWorldCenter.x, HXWorldSize.y + 9));
    if (isOutOfScreen_) {
        isOutOfScreen_ = false;
        flagsHandler()->removeFlagForKey(kHXFlagOutOfScreen);
        flagsHandler()->removeFlagForKey(kHXFlagDisableSpeech);
    }
    // Held for 0.65 s while he drops in; changeGrumboState takes it off again.
    flagsHandler()->addFlagForKey(kHXFlagDisableGroundCollisionTop);
    if (g && g->body() && g->body()->GetType() == b2_dynamicBody)
        g->body()->ApplyForce(b2Vec2(0, -7000), g->body()->GetWorldCenter(), true);
    runSelectorAfterDelay(this, callfunc_selector(HXShreder::changeGrumboState), 0.65f);
    if (g)
        if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(true, false);
}

void HXShreder::changeGrumboState() { flagsHandler()->removeFlagForKey(kHXFlagDisableGroundCollisionTop); }

void HXShreder::forceGrumboWakeUp() {
    // Leaves about half a second of the 10 s wait. Called before the wait has begun, it shortens
    // the coming one just the same, since the time isn't reset until setStartData.
    if (resetGrumboTime_ < 9.5f) resetGrumboTime_ = 9.5f;
}

void HXShreder::destroyAllSnips() { snipsArray_.clear(); }

void HXShreder::brokeShredder() {
    if (objBody_ && lowerFixture_) {
        // The field is cleared first, so a second call can't destroy the fixture twice. Without
        // the lower box the machine drops from about 4750 kg to 1716 kg and rests on its upper
        // part.
        b2Fixture* f = lowerFixture_;
        lowerFixture_ = nullptr;
        if (HXPhysicsWorld* w = HXPhysicsWorld::owning(objBody_->GetWorld())) w->destroyFixture(objBody_, f);
        else objBody_->DestroyFixture(f);
    }
    // Made transparent instead of invisible, because the cracked picture is its child and still
    // has to be drawn.
    if (mainSprite_) mainSprite_->setOpacity(0);
    if (mainSpriteBroken_) mainSpriteBroken_->setVisible(true);
    // Debris: ten bits of the casing flying off and fading.
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The cut-outs below are written for scale 2, where s is 1; at scale 1 a 57-wide piece becomes
    // 28.5. The four pieces of the image are used in turn.
    const float s = qkContentScaleFactor() * 0.5f;
    static const float xs[4] = {0, 58, 115, 172};
    for (int i = 0; layer && objBody_ && i < 10; ++i) {
        Ptr<QKSprite> bit = QKSprite::spriteWithFile("TV_particles.png");
        if (!bit) break;
        bit->setTextureRect(Rect(xs[i % 4] * s, 0, 57 * s, 57 * s));
        const b2Vec2 p = objBody_->GetPosition();
        bit->setPosition(Point(p.x * HXPTMRatio + Random::minusOneToOne() * 1.5f * HXPTMRatio,
                               p.y * HXPTMRatio + Random::minusOneToOne() * 1.5f * HXPTMRatio));
        layer->addChildZ(bit.get(), 500);
        Ptr<QKFiniteTimeAction> fly = QKSpawn::actionOneTwo(
            QKMoveBy::actionWithDurationPosition(5, Point(Random::between(-200, 200) * 5, Random::between(-200, 200) * 5)).get(),
            QKRotateBy::actionWithDurationAngle(5, Random::between(-200, 200) * 5).get());
        Ptr<QKFiniteTimeAction> gone = QKCallBlockN::actionWithBlock([](Object* t) {
            if (auto* n = dynamic_cast<QKNode*>(t)) n->removeFromParentWithCleanup();
        });
        bit->runAction(QKSequence::actionOneTwo(fly.get(), gone.get()).get());
        // Runs beside the flight and ends with it: 4 s of waiting plus 1 s of fading makes the 5 s
        // after which the piece removes itself.
        bit->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(4).get(), QKFadeOut::actionWithDuration(1).get()).get());
    }
    stopLoopedSound(kWorkSound);
}

void HXShreder::objectWillRemoveFromCache() {
    // The machine may be taken away in the middle of a run, so both timers and the looping sound
    // are stopped here and the doll is given back without waiting for setStartData.
    unschedule(schedule_selector(HXShreder::cutGrumbo));
    unschedule(schedule_selector(HXShreder::inviseGrumboSprite));
    stopLoopedSound(kWorkSound);
    destroyAllSnips();
    if (isOutOfScreen_) {
        isOutOfScreen_ = false;
        // Clears the whole set of flags, not just the two added by loadGrumbo.
        flagsHandler()->removeAllFlags();
    }
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) {
        if (HXGrumboFace* face = g->face()) face->forcePlayReturnAnimation();
        g->resetPosition();
    }
}

nlohmann::json HXShreder::dumpJson() const {
    nlohmann::json j;
    j["health"] = shrederHealth_;
    j["working"] = shrederStartWorking_;
    j["phase"] = currentCutPhase_;
    j["caught"] = grumboWasCatched_;
    j["catches"] = catches_;
    j["cracked"] = shredderWasBroked_;
    j["strips"] = snipsArray_.size();
    j["picture"] = picture_ != nullptr;
    j["waiting"] = needToResetGrumbo_;
    j["legs"] = {lLegOnFinder_, rLegOnFinder_};
    if (objBody_) j["position"] = {objBody_->GetPosition().x, objBody_->GetPosition().y};
    return j;
}
