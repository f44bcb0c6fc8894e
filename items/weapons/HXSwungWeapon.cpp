/*
 * Gives swung weapons their shared machinery: bodies and sprites, the joint that ties them to the
 * finger, whooshes, trails and strikes. A grab creates mouseJoint_, and whooshes measure the swing
 * around that joint's target until deattach drops it. Strikes work in two steps: noteStrike only
 * queues them, and applyPendingStrikes later deals the damage, money and bruises. bodies_ lists
 * the bodies made here, so the code that gives one up also takes it off that list.
 */
#include "items/weapons/HXSwungWeapon.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "damage/HXBruise.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXSwungWeapon, HXSimpleObject);

namespace {
// The swung weapons on the play field: held or not, their whooshes and strikes.
void publishSwungWeaponsSection() {
    // The static makes the section register once, however many weapons are initialised. The
    // callback finds the weapons through the registry at each dump and so holds no pointer to any
    // of them.
    static const bool published = [] {
        StateDump::addSection("swungWeapons", [] {
            nlohmann::json list = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (!registry) return list;
            for (const auto& o : registry->gameObjects())
                if (auto* w = dynamic_cast<HXSwungWeapon*>(o.get())) {
                    nlohmann::json bodies = nlohmann::json::array(), speeds = nlohmann::json::array();
                    for (b2Body* b : w->weaponBodies()) {
                        bodies.push_back({b->GetPosition().x, b->GetPosition().y});
                        speeds.push_back(b->GetLinearVelocity().Length());
                    }
                    nlohmann::json tails = nlohmann::json::array();
                    for (const auto& t : w->tails())
                        if (auto* tail = dynamic_cast<HXItemTail*>(t.get()))
                            tails.push_back({{"visible", tail->visible()}, {"points", tail->pointsCount()}});
                    list.push_back({{"class", w->className()},
                                    {"itemID", w->getItemID()},
                                    {"taken", w->isObjectTaken()},
                                    {"held", w->mouseJoint() != nullptr},
                                    {"bodies", bodies},
                                    {"speeds", speeds},
                                    {"links", w->links().size()},
                                    {"whooshes", w->whooshCount()},
                                    {"lastWhooshVolume", w->lastWhooshVolume()},
                                    {"lastWhooshPitch", w->lastWhooshPitch()},
                                    {"strikes", w->strikeCount()},
                                    {"lastStrikeBruise", w->lastStrikeBruise()},
                                    {"lastHitSound", w->lastHitSound()},
                                    {"tails", tails}});
                }
            return list;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

// The qualified name states which version runs: in a destructor the parts of a derived class are
// already gone, so no override of theirs could be called.
HXSwungWeapon::~HXSwungWeapon() { HXSwungWeapon::deattach(); }

void HXSwungWeapon::initPropertiesWithDictionary(const Dictionary* d) {
    publishSwungWeaponsSection();
    // Without a dictionary the fields keep the values they had.
    if (!d) return;
    itemID_ = d->stringValueForKeyDefaultValue("itemID", "");
    shouldRemoveOnOverload_ = d->boolValueForKeyDefaultValue("ShouldRemoveOnOverload", true);
    shouldRemoveOnSwitchItem_ = d->boolValueForKeyDefaultValue("ShouldRemoveOnSwitchItem", true);
    // Reset first, so that a definition without "WhooshEffect" leaves an empty sound name, which
    // is what makes whooshAtPointWithVelocity silent.
    whooshSoundName_.clear();
    minWhooshVelocity_ = 5;
    maxWhooshVelocity_ = 35;
    if (const Dictionary* w = d->dictionaryForKey("WhooshEffect")) {
        whooshSoundName_ = w->stringValueForKeyDefaultValue("SoundName", "");
        minWhooshVelocity_ = w->floatValueForKeyDefaultValue("MinVelocity", 5);
        maxWhooshVelocity_ = w->floatValueForKeyDefaultValue("MaxVelocity", 35);
    }
    hitGrumboSound_ = d->stringValueForKeyDefaultValue("HitGrumboSound", "");
    damage_ = d->floatValueForKeyDefaultValue("Damage", 0);
    damageCategory_ = d->stringValueForKeyDefaultValue("DamageCategory", "");
    money_ = d->floatValueForKeyDefaultValue("Money", 0);
}

// ---- bodies ----------------------------------------------------------------------------

b2Body* HXSwungWeapon::makeBody(b2BodyDef def, const b2Shape& shape, float density, float friction,
                                float restitution, QKNode* sprite, bool handled, int kind) {
    HXPhysicsWorld* world = HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr;
    // Box2D forbids creating bodies during its step, so the call gives null then instead of
    // waiting. Callers have to be ready for a null body.
    if (!HXWorld || (world && world->changesMustWait())) {
        QKLog("%s: no body now (no world, or inside its step)", className().c_str());
        return nullptr;
    }
    // These three override whatever the caller put in def; position, angle and the rest are taken
    // as given.
    def.type = b2_dynamicBody;
    def.awake = true;
    def.enabled = true;
    b2Body* body = HXWorld->CreateBody(&def);
    b2FixtureDef fd;
    // Box2D copies the shape when it creates the fixture, so the caller's shape may be a local.
    fd.shape = &shape;
    fd.density = density;
    fd.friction = friction;
    fd.restitution = restitution;
    // Category 1 with a full mask and no group: the weapon accepts every category, and the other
    // fixture's mask decides the rest.
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    body->CreateFixture(&fd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kind);
    data->sprite = sprite;
    // Only handled bodies name this weapon as their handler; the others carry just a sprite and a
    // kind.
    if (handled) data->setHandler(this);
    HXSetBodyData(body, data);
    bodies_.push_back(body);
    return body;
}

// The missing flag is shared by the calls for one weapon. If the second and third of three frames
// are absent, only the second is logged, and the flag stays true from then on.
Ptr<QKSprite> HXSwungWeapon::partSprite(const char* frame, int z, bool& missing) const {
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    Ptr<QKSprite> s = batches ? batches->createSpriteWithFrameZ(frame, z) : nullptr;
    if (!s && !missing) QKLog("%s: no sprite for %s; it draws without it", className().c_str(), frame);
    missing = missing || !s;
    return s;
}

// Wraps the body in a plain game object of its own, kept in links_; the body also stays in bodies_
// if it was made by makeBody.
void HXSwungWeapon::addLinkObjectForBody(b2Body* body) {
    auto link = make<HXGameObject>();
    link->init();
    link->setObjBody(body);
    links_.push_back(link);
}

void HXSwungWeapon::releaseLinks() {
    // The bodies are taken off the list while the links can still name them; after the clear there
    // would be nothing left to look them up by.
    for (const auto& link : links_)
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), link->objBody()), bodies_.end());
    links_.clear();
}

void HXSwungWeapon::destroyOwnBody(b2Body*& body) {
    if (!body) return;
    // The erase goes by the pointer's value, so it has to come before destroyBodyByProxy, which
    // gets the address of the caller's pointer and can change it.
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
    destroyBodyByProxy(&body);
}

// ---- the finger --------------------------------------------------------------------------

void HXSwungWeapon::grabBodyAtTarget(b2Body* body, const b2Vec2& target, float forcePerMass) {
    // One joint at a time: a second grab is ignored until deattach has run.
    if (mouseJoint_ || !body || !HXGroundBody) return;
    b2MouseJointDef md;
    md.bodyA = HXGroundBody;
    md.bodyB = body;
    // Box2D also takes the first target as the point of the body that is held, so the weapon hangs
    // from where it was grabbed.
    md.target = target;
    // The limit grows with the mass, so light and heavy weapons follow the finger alike: with 100
    // per unit of mass, a body of mass 2 may be pulled with 200.
    md.maxForce = forcePerMass * body->GetMass();
    b2SetFrequencyAndDampingRatio(md, kGrabFrequency, kGrabDampingRatio);
    mouseJoint_ = static_cast<b2MouseJoint*>(addJoint(md));
    // The weapon counts as taken only if the joint was really made.
    if (mouseJoint_) setIsObjectTaken(true);
}

void HXSwungWeapon::deattach() {
    if (b2Joint* j = mouseJoint_) {
        // Cleared before the joint is destroyed, so the field never points to a dead joint.
        mouseJoint_ = nullptr;
        // The joint lives as long as the body it pulls; the weapon's bodies live with it.
        b2Body* held = j->GetBodyB();
        if (isLiveBody(held)) {
            if (HXPhysicsWorld* world = HXPhysicsWorld::owning(held->GetWorld())) world->destroyJoint(j);
            else held->GetWorld()->DestroyJoint(j);
        }
    }
    // Runs even when no joint was held, so calling this twice does no harm.
    setIsObjectTaken(false);
}

// ---- the whoosh --------------------------------------------------------------------------

float HXSwungWeapon::angularSpeedAroundPivot(const b2Vec2& point, const b2Vec2& velocity, const b2Vec2& pivot) {
    // Only the part of the velocity across the arm counts. An arm of (2, 0) with velocity (0, 10)
    // gives 20 / 4 = 5 radians a second; motion straight along the arm gives 0. A point
    // practically on the pivot gives 0 too, which avoids dividing by nearly nothing.
    const b2Vec2 r = point - pivot;
    const float r2 = r.LengthSquared();
    return r2 > b2_epsilon ? b2Cross(r, velocity) / r2 : 0.0f;
}

void HXSwungWeapon::whooshAtPointWithVelocity(const b2Vec2& point, const b2Vec2& velocity) {
    // The joint's target is the pivot of the swing, so a weapon that isn't held makes no whoosh.
    if (!mouseJoint_ || whooshSoundName_.empty()) return;
    const float omega = angularSpeedAroundPivot(point, velocity, mouseJoint_->GetTarget());
    WhooshSound sound;
    if (!whooshSoundForAngularSpeed(omega, minWhooshVelocity_, maxWhooshVelocity_, sound)) return;
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    // Counted only when it sounds: within the repeat guard a request only shortens it.
    const bool guarded = audio && audio->windowForSound(whooshSoundName_);
    if (audio)
        audio->playSingleSoundWithDelayAndVolumeAndPitchAndPos(whooshSoundName_, sound.delay, sound.volume, sound.pitch,
                                                               Point(point.x, point.y));
    if (guarded) return;
    ++whooshCount_;
    lastWhooshVolume_ = sound.volume;
    lastWhooshPitch_ = sound.pitch;
    lastWhooshDelay_ = sound.delay;
}

// ---- trails and sounds -------------------------------------------------------------------

HXItemTail* HXSwungWeapon::addTail(b2Body* body, const TailLook& look, float minSpeed, float fade) {
    Ptr<HXItemTail> tail = HXItemTail::tailWithBodyOffset(body, look.offset);
    if (!tail) return nullptr;
    tail->setIsTailHeightChangable(false);
    // The look gives its half height in metres and the tail takes points: 0.1 m becomes 3 at 30
    // points to the metre.
    tail->setTailHalfHeight(look.halfHeight * HXPTMRatio);
    tail->setTailLengthFactor(look.lengthFactor);
    tail->setStartAlpha(look.alpha);
    tail->setColor(look.colour);
    tail->setMinTailSpeed(minSpeed);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tail.get(), look.z);
    tail->startCalculatingTailFadindCoef(fade);
    // tails() keeps the reference; the returned pointer is for further setting up and is not the
    // caller's to release.
    tails().push_back(tail);
    return tail.get();
}

void HXSwungWeapon::playContactSound(const std::string& name, float guard, float volume, const b2Vec2& at) {
    if (name.empty()) return;
    // The volume may come in outside the range: 1.4 plays as 1, and a negative value as 0. The
    // last-sound fields keep the clamped volume, and are set even without an audio player.
    volume = std::clamp(volume, 0.0f, 1.0f);
    lastHitSound_ = name;
    lastHitSoundVolume_ = volume;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos(name, guard, volume, Point(at.x, at.y));
}

// ---- strikes -----------------------------------------------------------------------------

void HXSwungWeapon::noteStrike(b2Body* part, float bruiseDamage) {
    // Changes nothing on the doll. A body without data, a NewGrumbo handler or part info is
    // ignored.
    const GameObjectData* data = HXBodyData(part);
    auto* grumbo = data ? dynamic_cast<NewGrumbo*>(data->handler) : nullptr;
    const auto* info = data ? static_cast<const GrumboPartInfo*>(data->userInfo) : nullptr;
    if (!grumbo || !info) return;
    // The doll is held weakly, so a queued strike does not keep it alive, and the part is kept by
    // index instead of by a body pointer that could go stale.
    strikes_.push_back(Strike{WeakPtr<NewGrumbo>(grumbo), info->partIndex, bruiseDamage});
}

void HXSwungWeapon::applyPendingStrikes(bool resetInactivity) {
    std::vector<Strike> strikes;
    // The swap empties the queue before any strike is applied. A strike noted while the loop runs
    // waits for the next call and cannot upset the iteration.
    strikes.swap(strikes_);
    for (const Strike& s : strikes) {
        Ptr<NewGrumbo> grumbo = s.grumbo.lock();
        // A doll that has gone since the strike costs nothing: no count, damage or money.
        if (!grumbo) continue;
        ++strikeCount_;
        lastStrikeBruise_ = s.bruise;
        // Each strike deals the weapon's full damage_, whatever its bruise value. With damage 5,
        // strikes with bruises 3 and 8 deal 5 each and differ only in the mark.
        grumbo->applyDamageFromElementCategory(damage_, damageCategory_);
        if (resetInactivity) grumbo->resetInactivity();
        // Looked up after the damage was dealt. If the part has no body by then, the money appears
        // at the doll's main body.
        if (b2Body* hit = grumbo->getPartBodyForType(s.part) ? grumbo->getPartBodyForType(s.part) : grumbo->body())
            HXPayForHit(money_, gradeLevel_, damage_, hit->GetPosition(), HXItemMessageName(itemID_, "_Money"));
        // A bruise needs the part itself, so unlike the money it has no fallback.
        if (b2Body* part = grumbo->getPartBodyForType(s.part))
            HXBruise::placeSpotOnGrumboPartGrumboDamage(HXBodyData(part), grumbo.get(), s.bruise);
    }
}
