/*
 * Turns the character's counted hits into steps through a list of sprite frames. hitGrumbo only
 * counts and raises changeFrame_; the next update advances currentFrame_ and calls setFrame, which
 * swaps the picture, the fixtures, the tails and the sounds together. Initialisation prepares what
 * setFrame indexes by frame: the names in frames_, the padded sound lists and the tail offsets.
 * With frameChangeHitCount_ at 0 no hit is counted, so none of this starts. A state dump section
 * reads the resulting counters.
 */
#include "items/framework/HXBreakableObject.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "items/framework/HXBreakUpObject.h"
#include "platform/StateDump.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "core/TzoShapeCache.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBreakableObject, HXSimpleObject);

namespace {
constexpr float kFrameChangeSoundDelay = 0.15f;

// A sound list entry: a name, or a list of names.
std::vector<std::string> namesIn(const Value& v) {
    // A value that is neither a string nor a list gives an empty result, and entries of a list
    // that are not strings are skipped.
    std::vector<std::string> out;
    if (v.isString()) out.push_back(v.str());
    else if (const Array* a = v.array())
        for (const Value& e : *a)
            if (e.isString()) out.push_back(e.str());
    return out;
}
}  // namespace

// The wear of the breakable and break-up objects on the play field, for the state dump.
void HXPublishBreakablesSection() {
    // The static's initialiser runs once per process, so any number of objects may call this and
    // the section is still added a single time. The inner lambda looks up the layer and its
    // registry when it is run, and gives an empty list if either is absent.
    static const bool published = [] {
        StateDump::addSection("breakables", [] {
            nlohmann::json list = nlohmann::json::array();
            HXGameLayer* layer = HXGameLayer::sharedLayer();
            HXGlobalGameObjectsCache* registry = layer ? layer->gameObjectCache() : nullptr;
            if (!registry) return list;
            for (const auto& o : registry->gameObjects()) {
                if (auto* b = dynamic_cast<HXBreakableObject*>(o.get())) {
                    // An object with hit count 0 has no frames. The flag keeps size() - 1 from
                    // wrapping round on an empty list and makes the dump fall back to the sprite's
                    // own frame name.
                    const bool hasFrames = !b->frames().empty();
                    // The TV set counts one past its last frame once it has fallen apart.
                    const size_t shown = hasFrames ? std::min<size_t>(b->currentFrame(), b->frames().size() - 1) : 0;
                    list.push_back({{"itemID", b->getItemID()},
                                    {"frame", b->currentFrame()},
                                    {"frameName", hasFrames ? b->frames()[shown] : b->spriteFrameName()},
                                    {"frames", b->frames().size()},
                                    {"hitsSinceChange", b->hitCounts()},
                                    {"broken", hasFrames && b->currentFrame() + 1 >= b->frames().size()}});
                } else if (auto* u = dynamic_cast<HXBreakUpObject*>(o.get())) {
                    list.push_back({{"itemID", u->getItemID()},
                                    {"partsOff", u->currentPart()},
                                    {"parts", u->partsCount()}});
                }
            }
            return list;
        });
        return true;
    }();
    (void)published;
}

std::string HXBreakableObject::withoutExtension(const std::string& frameName) {
    // Only the last dot counts: "box.old.png" gives "box.old", and a name without a dot comes back
    // unchanged.
    const size_t dot = frameName.rfind('.');
    return dot == std::string::npos ? frameName : frameName.substr(0, dot);
}

std::vector<std::vector<std::string>> HXBreakableObject::frameSoundLists(const Value& value, size_t frames,
                                                                         std::string& current) {
    // An empty result means there is nothing to switch per frame. A plain string still sets
    // current, while a value of another kind leaves current as the caller had it.
    std::vector<std::vector<std::string>> lists;
    if (value.isString()) {
        current = value.str();
        return lists;
    }
    const Array* entries = value.array();
    if (!entries) return lists;
    // Shorter lists are then filled up with their last entry: entries A and B for 4 frames become
    // A, B, B, B, so each frame number is a valid index.
    for (const Value& e : *entries) lists.push_back(namesIn(e));
    while (!lists.empty() && lists.size() < frames) lists.push_back(lists.back());
    if (!lists.empty()) current = Random::oneOf(lists.front());
    return lists;
}

bool HXBreakableObject::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishBreakablesSection();
    // Read before the early returns below, so the component is there even for an object that does
    // not wear.
    emittedOnBreakObjectsComponent_ = HXEmissionComponent::componentForOptionalKey(d, "EmittedOnBreakObjects");
    frameChangeHitCount_ = static_cast<unsigned>(d->unsignedIntegerValueForKeyDefaultValue("FrameChangeHitCount", 0));
    if (frameChangeHitCount_ == 0) return true;  // a plain simple object
    frames_ = namesForKey(d, "SpriteFrameName");
    if (frames_.empty()) {
        QKLog("HXBreakableObject %s: no frames to wear through; it stays whole", itemID_.c_str());
        // Zeroing the count makes hitGrumbo return before it counts, so changeFrame_ is not raised
        // for an object without frames.
        frameChangeHitCount_ = 0;
        return true;
    }
    setSpriteFrameNamed(frames_.front());
    currentFrameSprite_ = sprite_.get();
    usesShapeName_ = d->boolValueForKeyDefaultValue("UsesShapeName", true);
    // Replaces the fixtures the base class made with those of frame 0; if the shape is unknown,
    // the base fixtures remain.
    if (usesShapeName_) setShapeNamed(withoutExtension(frames_.front()));
    frameChangeSound_ = d->stringValueForKeyDefaultValue("FrameChangeSound", "");
    // The base class's current sounds are passed as the output, so a missing key keeps whatever
    // they already hold.
    groundHitSounds_ = frameSoundLists(d->objectForKey("GroundHitSounds"), frames_.size(), hitGroundSound_);
    grumboHitSounds_ = frameSoundLists(d->objectForKey("GrumboHitSounds"), frames_.size(), hitGrumboSound_);
    autoRemoveTails_ = true;
    if (const Array* offsets = d->arrayForKey("TailOffsets")) {
        hasTailOffsets_ = true;
        for (const Value& e : *offsets) {
            const Dictionary* entry = e.dictionary();
            // A malformed entry becomes a zero offset instead of being skipped, which keeps the
            // later entries lined up with their frames.
            const Point p = entry ? entry->cgPointValueForKeyDefaultValue("offset", Point(0, 0)) : Point(0, 0);
            tailOffsets_.emplace_back(p.x, p.y);
        }
    }
    for (const std::string& file : namesForKey(d, "ObjectBreakEmitter")) {
        Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file);
        // Files that yield no system are left out, so the list holds no null and its front can be
        // used directly.
        if (!s) continue;
        s->setAutoRemoveOnFinish(true);
        objectBreakSystems_.push_back(s);
    }
    return true;
}

void HXBreakableObject::setSpriteFrameNamed(const std::string& frameName) {
    if (!sprite_) return;
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame) {
        QKLog("HXBreakableObject %s: no frame %s", itemID_.c_str(), frameName.c_str());
        return;
    }
    sprite_->setDisplayFrame(frame);
}

void HXBreakableObject::destroyAllFixtures() {
    if (!objBody_) return;
    // The owning wrapper does the destroying when there is one; otherwise the body does it
    // directly.
    HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
    for (b2Fixture* f = objBody_->GetFixtureList(); f;) {
        // The successor is read first because destroying f invalidates it.
        b2Fixture* next = f->GetNext();
        if (world) world->destroyFixture(objBody_, f);
        else objBody_->DestroyFixture(f);
        f = next;
    }
    objBody_->ResetMassData();
}

void HXBreakableObject::setShapeNamed(const std::string& shapeName) {
    if (!objBody_) return;
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    // The shape must be checked before destroyAllFixtures, since the old fixtures cannot be
    // brought back afterwards.
    if (!shapes->shapeNamed(shapeName)) {
        // Keeping the body's fixtures beats a body that falls through everything.
        QKLog("HXBreakableObject %s: unknown shape %s; the fixtures stay", itemID_.c_str(), shapeName.c_str());
        return;
    }
    destroyAllFixtures();
    shapes->addFixturesToBodyForShapeName(objBody_, shapeName);
    // The anchor comes from the shape, so that picture and fixtures stay aligned after the swap.
    if (sprite_) sprite_->setAnchorPoint(shapes->anchorPointForShape(shapeName));
}

void HXBreakableObject::hitGrumbo(NewGrumbo* grumbo) {
    HXSimpleObject::hitGrumbo(grumbo);
    if (frameChangeHitCount_ == 0) return;
    // With a count of 3, the third hit raises the flag and the counter restarts at 0. The flag
    // holds one step only: reaching the count twice before an update still advances one frame. The
    // fixture swap is left to update, because Box2D does not allow fixtures to be created or
    // destroyed while the world is stepping.
    if (++hitCounts_ == frameChangeHitCount_) {
        changeFrame_ = true;
        hitCounts_ = 0;
    }
}

void HXBreakableObject::update(float dt) {
    // Holds the object until the end of the method, as the base update or the objects emitted by
    // setFrame may drop the last other reference.
    Ptr<HXBreakableObject> keep(this);
    HXSimpleObject::update(dt);
    if (!changeFrame_) return;
    // The index is advanced before the call, so setFrame sees currentFrame_ equal to its argument.
    // With 3 frames it goes 0, 1, 2 and then stays at 2, without another break.
    if (currentFrame_ + 1 < frames_.size()) setFrame(++currentFrame_);
    if (!frames_.empty() && currentFrame_ == frames_.size() - 1) objectHitSystems_.clear();  // broken: no more hit particles
    changeFrame_ = false;
}

void HXBreakableObject::setFrame(unsigned n) {
    // Frame 0 is put in place by the initialiser; asking for it here, or for one past the end,
    // does nothing.
    if (n == 0 || n >= frames_.size()) return;
    setSpriteFrameNamed(frames_[n]);
    if (usesShapeName_) setShapeNamed(withoutExtension(frames_[n]));
    const bool last = n == frames_.size() - 1;
    if (hasTailOffsets_ && !last) {
        // Offsets start at frame 1, hence n - 1. With 4 frames, frames 1 and 2 use entries 0 and
        // 1, and frame 3 is the last and uses none. Each offset is added to the tail's present
        // one, so they accumulate.
        if (n - 1 < tailOffsets_.size()) {
            for (const auto& t : tails())
                if (auto* tail = dynamic_cast<HXItemTail*>(t.get())) tail->setBodyOffset(tail->bodyOffset() + tailOffsets_[n - 1]);
        } else {
            QKLog("HXBreakableObject %s: no tail offset for frame %u", itemID_.c_str(), n);
        }
    }
    if (last) {
        HXPostItemMissionMessage(itemID_, "_Broken");
        resetObjectBreakSystems();
        if (autoRemoveTails_) {
            // The tails are detached from the scene before the list lets go of them.
            for (const auto& t : tails()) t->removeFromParentAndCleanup(true);
            tails().clear();
        }
    }
    if (objBody_) {
        // Emission needs the body's transform, and takes the velocity from before the contact, not
        // the one the collision left behind.
        if (emittedOnBreakObjectsComponent_)
            emittedOnBreakObjectsComponent_->emitObjectsWithTransformVelocityBeforeContact(objBody_->GetTransform(),
                                                                                          velocityBeforeContact_);
        if (!frameChangeSound_.empty())
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
                audio->playSingleSoundWithDelayAndVolumeAndPos(
                    frameChangeSound_, kFrameChangeSoundDelay, 1,
                    Point(objBody_->GetPosition().x, objBody_->GetPosition().y));
    }
    // The check fails for an empty list, as when the definition gave one plain name; the current
    // sound then stays.
    if (n < grumboHitSounds_.size()) hitGrumboSound_ = Random::oneOf(grumboHitSounds_[n]);
    if (currentFrame_ < groundHitSounds_.size()) hitGroundSound_ = Random::oneOf(groundHitSounds_[currentFrame_]);
}

void HXBreakableObject::resetObjectBreakSystems() {
    if (objectBreakSystems_.empty() || !objBody_) return;
    QKParticleSystem* s = objectBreakSystems_.front().get();
    const b2Vec2 p = objBody_->GetPosition();
    // Body positions are in metres and node positions in points, hence the ratio.
    s->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    s->resetSystem();
}

void HXBreakableObject::grumboWasHit() {
    // Without a body the hit is dropped before it reaches the base class; the two handlers below
    // do the same.
    if (objBody_) HXSimpleObject::grumboWasHit();
}

void HXBreakableObject::groundWasHit() {
    if (objBody_) HXSimpleObject::groundWasHit();
}

void HXBreakableObject::otherObjectWasHit() {
    if (objBody_) HXSimpleObject::otherObjectWasHit();
}
