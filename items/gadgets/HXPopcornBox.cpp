/*
 * Turns the parcel into a paper mesh that pops at random vertices and then bursts. Initialisation
 * fills parallel arrays with each vertex's start, final shift and current pull, plus a pool of
 * vertices that may still pop, and then starts changeBoxForm, which keeps rescheduling itself.
 * Each run pops one vertex, drags its neighbours along and thins the pool; the first kGrowingPops
 * runs also rescale the sprite and the body. An empty pool sets the explosion delay to 0, and
 * explosionAction then emits the popcorn and removes the box.
 */
#include "items/gadgets/HXPopcornBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPopcornBox, HXExplosiveObject);

const char* const HXPopcornBox::kFrameName = "Popcorn_PARCEL.png";

namespace {
constexpr float kTiny = 1.1920929e-7f;  // 2^-23: shorter vectors are left as they are

Point unitOf(float x, float y) {
    // A vertex at the very centre has length 0, and dividing by it would give NaN. Otherwise (3,
    // 4) becomes (0.6, 0.8).
    const float l = std::sqrt(x * x + y * y);
    return l < kTiny ? Point(x, y) : Point(x / l, y / l);
}

// Scales a convex polygon in place along the body's axes: vertices, centroid and edge
// normals follow; the body's mass stays as it was.
void scalePolygonInPlace(b2PolygonShape& p, float sx, float sy) {
    for (int32 i = 0; i < p.m_count; ++i) {
        p.m_vertices[i].x *= sx;
        p.m_vertices[i].y *= sy;
    }
    p.m_centroid.x *= sx;
    p.m_centroid.y *= sy;
    for (int32 i = 0; i < p.m_count; ++i) {
        const b2Vec2 edge = p.m_vertices[i + 1 < p.m_count ? i + 1 : 0] - p.m_vertices[i];
        // Unequal factors turn the edges, so normals are rebuilt rather than scaled. Box2D winds
        // polygons counterclockwise, which makes this cross product point outwards: a bottom edge
        // (2, 0) gives (0, -2), normalised to (0, -1).
        b2Vec2 n = b2Cross(edge, 1.0f);
        n.Normalize();
        p.m_normals[i] = n;
    }
}
}  // namespace

const std::vector<std::string>& HXPopcornBox::popSounds() {
    static const std::vector<std::string> sounds = {"popcorn_pop_1.wav", "popcorn_pop_2.wav", "popcorn_pop_3.wav",
                                                    "popcorn_pop_4.wav", "popcorn_pop_5.wav", "popcorn_pop_6.wav"};
    return sounds;
}

const std::string& HXPopcornBox::randomPopSound() {
    const auto& sounds = popSounds();
    return sounds[static_cast<size_t>(Random::range(0, static_cast<int>(sounds.size()) - 1))];
}

HXPopcornBox::~HXPopcornBox() {
    if (wiredSprite_) wiredSprite_->removeFromParentWithCleanup();
    popcornComponent_ = nullptr;
    popcornSeedComponent_ = nullptr;
}

bool HXPopcornBox::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    // The parcel's mesh takes the place of the plain sprite, for the object and for the body.
    wiredSprite_ = QKWiredSprite::spriteWithSpriteFrameName(kFrameName);
    if (wiredSprite_) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(wiredSprite_.get(), 5);
        wiredSprite_->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));
        // The old sprite has to be taken off the node list before sprite_ is overwritten, as the
        // pointer to it is lost then.
        if (sprite_) removeNode(sprite_.get());
        sprite_ = wiredSprite_;
        addNode(wiredSprite_.get());
        if (GameObjectData* data = objBody_ ? HXBodyData(objBody_) : nullptr) data->sprite = wiredSprite_.get();
        // The mesh is given in cells, one fewer than the vertices each way.
        wiredSprite_->generateWireFrameWithWidthHeight(kColumns - 1, kRows - 1);
        wiredSprite_->setScaleX(0.5f);
        wiredSprite_->setScaleY(0.3f);
    } else {
        QKLogLine("HXPopcornBox: no frame " + std::string(kFrameName) + "; the parcel has no paper to pop and bursts at once");
    }
    if (d->has("PopcornComponent"))
        popcornComponent_ = HXEmissionComponent::componentWithDictionary(d->objectForKey("PopcornComponent"));
    else
        QKLogLine("HXPopcornBox: " + info_.itemID + " has no \"PopcornComponent\"; it bursts without popcorn");
    if (d->has("PopcornSeedComponent"))
        popcornSeedComponent_ = HXEmissionComponent::componentWithDictionary(d->objectForKey("PopcornSeedComponent"));
    // Without a mesh this array stays empty, and so does the pool; the first changeBoxForm then
    // goes straight to the blast.
    if (wiredSprite_) startVertex_ = wiredSprite_->updateStartVertex();
    updateFinishVertex();
    chooseWithoutRepit_.clear();
    for (unsigned i = 0; i < startVertex_.size(); ++i) {
        // Slightly crumpled paper.
        wiredSprite_->updateVertexPositionAtIndexWithShiftAndZOrder(
            i, Point(2 * Random::minusOneToOne(), 2 * Random::minusOneToOne()), 0);
        chooseWithoutRepit_.append(static_cast<int>(i));
    }
    explosionCount_ = 0;
    runSelectorAfterDelay(this, callfunc_selector(HXPopcornBox::changeBoxForm), kQuietTime);

    static unsigned made = 0;  // one entry a parcel, numbered in the order made
    // The entry holds the parcel weakly, so it does not prolong its life, and gives an empty
    // object once the parcel is gone.
    dump_ = StateDumpEntry("blasts", "popcornBox" + std::to_string(++made), [w = WeakPtr<HXPopcornBox>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXPopcornBox> box = w.lock();
        if (!box) return j;
        j["pops"] = box->explosionCount();
        j["candidatesLeft"] = box->chooseWithoutRepit().count;
        j["exploded"] = box->isExploded();
        j["lastPopSound"] = box->lastPopSound();
        if (QKWiredSprite* s = box->wiredSprite()) j["spriteScale"] = {s->scaleX(), s->scaleY()};
        const b2Vec2 size = box->boxSize();
        j["boxSize"] = {size.x, size.y};
        if (b2Body* b = box->objBody()) j["position"] = {b->GetPosition().x, b->GetPosition().y};
        return j;
    });
    return true;
}

void HXPopcornBox::setObjectDefinitionName(const std::string& name) {
    HXExplosiveObject::setObjectDefinitionName(name);
    if (popcornComponent_) popcornComponent_->setObjectDefinitionName(name);
    if (popcornSeedComponent_) popcornSeedComponent_->setObjectDefinitionName(name);
}

// ---- the paper ---------------------------------------------------------------------------------

void HXPopcornBox::updateFinishVertex() {
    const size_t n = startVertex_.size();
    finishVertex_.assign(n, qkVertex3F{});
    curScaleForVertex_.assign(n, 0.0f);
    if (!wiredSprite_) return;
    const Size size = wiredSprite_->contentSize();
    // The direction to the sprite's corner splits the paper into side sectors and top and bottom
    // sectors. For a 200 by 100 sprite it is about (0.894, 0.447).
    const Point corner = unitOf(size.width / 2, size.height / 2);
    const float cx = corner.x, cy = corner.y;
    for (size_t i = 0; i < n; ++i) {
        const qkVertex3F& s = startVertex_[i];
        // Vertices on the rim of the grid (first and last row, first and last column) get no
        // depth.
        const bool inner = i >= kColumns && i < kVertices - kColumns && i % kColumns != 0 && (i + 1) % kColumns != 0;
        const float depth = inner ? s.z : 0;
        const Point u = unitOf(s.x, s.y);
        float k = 0.85f + 0.15f * Random::unit();
        float b = 0;
        if (std::fabs(u.x) > cx) {  // towards a side
            // b runs from 0 on the diagonal to 1 straight towards the side. With the 200 by 100
            // sprite, vertex (90, 0) has b = 1 and k between 0.085 and 0.1, so it moves outwards
            // by 8.5 to 17 percent with the random part of w included.
            b = (std::fabs(u.x) - cx) / (1 - cx);
            k *= 0.1f;
        } else {  // towards the top or the bottom
            b = (std::fabs(u.y) - cy) / (1 - cy);
            k *= 0.25f;
        }
        const float w = k * b + 0.07f * Random::unit();
        finishVertex_[i] = {s.x * w, s.y * w, depth};
    }
}

// A scale of 1 gives the full final shift and smaller values a share of it; the depth is cut to a
// whole number.
void HXPopcornBox::moveVertexToScale(unsigned i, float scale) {
    if (!wiredSprite_ || i >= finishVertex_.size()) return;
    const qkVertex3F& f = finishVertex_[i];
    wiredSprite_->updateVertexPositionAtIndexWithShiftAndZOrder(i, Point(f.x * scale, f.y * scale),
                                                                static_cast<int>(f.z * scale));
}

void HXPopcornBox::changeBoxForm() {
    setRandomExplosion();
    ++explosionCount_;
    // The count includes the pop just made, so exactly kGrowingPops runs rescale the box, up to
    // half a second apart; the rest follow through the scheduler with no delay.
    if (explosionCount_ <= kGrowingPops) {
        scaleSpriteAndFixture();
        runSelectorAfterDelay(this, callfunc_selector(HXPopcornBox::changeBoxForm), 0.5f * Random::unit());
    } else {
        runSelectorAfterDelay(this, callfunc_selector(HXPopcornBox::changeBoxForm), 0);
    }
}

void HXPopcornBox::setRandomExplosion() {
    if (chooseWithoutRepit_.count == 0) {
        changeExpolosionDelayTo(0);  // no paper left: the blast follows (a pending one starts over)
        return;
    }
    lastPopSound_ = randomPopSound();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(lastPopSound_);
    const int pick = Random::range(0, static_cast<int>(chooseWithoutRepit_.count) - 1);
    // The random pick is a position in the pool, while the value stored there is the vertex
    // number; removal further down goes by that value.
    const auto j = static_cast<unsigned>(chooseWithoutRepit_.arr[pick]);
    applyImpulseToPointOfExplosionByNumberVertex(j);
    // A pull of 1 marks the vertex as fully moved, and the neighbour loops of this and later pops
    // skip it.
    curScaleForVertex_[j] = 1;
    moveVertexToScale(j, 1);
    chooseWithoutRepit_.removeUnordered(static_cast<int>(j));

    // The neighbours are pulled part of the way; the nearest never pop themselves.
    const float R = kNeighbourRadius * qkContentScaleFactor();
    // Distances are taken between start positions, so earlier pops do not change who is a
    // neighbour.
    const float px = startVertex_[j].x, py = startVertex_[j].y;
    for (unsigned i = 0; i < startVertex_.size(); ++i) {
        if (curScaleForVertex_[i] >= 1) continue;
        const float l = std::hypot(startVertex_[i].x - px, startVertex_[i].y - py);
        if (!(l > 0 && l < R)) continue;
        // Pulls from several pops add up to at most 1. At l = 0.75 R the pull is sqrt(0.25) = 0.5,
        // so two such pops move the vertex fully, yet at that distance it stays in the pool and
        // can still pop.
        curScaleForVertex_[i] = std::min(1.0f, curScaleForVertex_[i] + std::sqrt((R - l) / R));
        if (l <= 2 * R / 3) chooseWithoutRepit_.removeUnordered(static_cast<int>(i));
        moveVertexToScale(i, curScaleForVertex_[i]);
    }
}

void HXPopcornBox::scaleSpriteAndFixture() {
    if (QKSprite* s = sprite()) {
        // The steps multiply the current scale, so the change compounds from pop to pop; sprite
        // and body have steps of their own.
        s->setScaleX(s->scaleX() * scaleStepX_);
        s->setScaleY(s->scaleY() * scaleStepY_);
    }
    if (!objBody_) return;
    for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
        if (f->GetType() == b2Shape::e_polygon)
            scalePolygonInPlace(*static_cast<b2PolygonShape*>(f->GetShape()), scaleStepBodyX_, scaleStepBodyY_);
}

b2Vec2 HXPopcornBox::boxSize() const {
    b2Fixture* f = objBody_ ? objBody_->GetFixtureList() : nullptr;
    if (!f || f->GetType() != b2Shape::e_polygon) return b2Vec2(0, 0);
    const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    if (p->m_count < 3) return b2Vec2(0, 0);
    // Corners 0 and 2 of a four-cornered box are opposite, so (-1, -0.5) and (1, 0.5) give 2 by 1.
    // The size is in the body's own axes and ignores its rotation.
    return b2Vec2(std::fabs(p->m_vertices[2].x - p->m_vertices[0].x), std::fabs(p->m_vertices[2].y - p->m_vertices[0].y));
}

void HXPopcornBox::applyImpulseToPointOfExplosionByNumberVertex(unsigned j) {
    b2Body* body = objBody_;
    if (!body || body->GetType() != b2_dynamicBody || j >= startVertex_.size()) return;
    const b2Vec2 at = body->GetPosition();
    if (at.x <= kEdgeMargin || at.x >= HXWorldSize.x - kEdgeMargin) {
        // Near a side of the screen: pushed towards the middle instead of jumping.
        b2Vec2 towards = b2Vec2(HXWorldCenter.x, HXWorldCenter.y) - at;
        towards.Normalize();
        body->ApplyLinearImpulse(kEdgePushImpulse * towards, body->GetWorldCenter(), true);
    } else if (wiredSprite_) {
        const Size size = wiredSprite_->contentSize();
        const b2Vec2 half = 0.5f * boxSize();
        if (size.width > 0 && size.height > 0) {
            // Maps the mesh vertex onto the current box: x = 50 in a sprite 200 wide is half way
            // to the side, so with half.x = 1 it becomes 0.5.
            const b2Vec2 local(startVertex_[j].x / (size.width / 2) * half.x, startVertex_[j].y / (size.height / 2) * half.y);
            // The impulse points up in the world whatever the box's angle, but acts at the popped
            // spot, so an off-centre pop also turns the box; one to the right of the centre of
            // mass turns it counterclockwise.
            body->ApplyLinearImpulse(b2Vec2(0, kPopImpulse), at + b2Mul(b2Rot(body->GetAngle()), local), true);
        }
    }
    const float spin = body->GetAngularVelocity();
    if (std::fabs(spin) > kMaxSpin) body->ApplyAngularImpulse(-(spin * body->GetMass()), true);
}

// ---- the burst ---------------------------------------------------------------------------------

void HXPopcornBox::explode() {
    // Only a live dynamic body is kicked, and before the base explode, which therefore meets the
    // box already moving.
    if (objBody_ && isLiveBody(objBody_) && objBody_->GetType() == b2_dynamicBody)
        objBody_->ApplyLinearImpulse(b2Vec2(0, kBurstImpulse), objBody_->GetWorldCenter(), true);
    HXExplosiveObject::explode();
}

void HXPopcornBox::explosionAction() {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    Ptr<HXPopcornBox> keep(this);
    // The transform is copied before the base action runs, so both emissions start from where the
    // box was at the burst.
    const b2Transform at = objBody_->GetTransform();
    // The box goes only once its popcorn is out.
    const bool removeAfter = removeAfterExplosion_;
    // Switched off only around the base action and then restored, so the base does not remove the
    // box before the emitters have run; remove() at the end does it instead.
    removeAfterExplosion_ = false;
    HXExplosiveObject::explosionAction();
    removeAfterExplosion_ = removeAfter;
    if (popcornComponent_) popcornComponent_->emitObjectsWithTransform(at);
    if (popcornSeedComponent_) popcornSeedComponent_->emitObjectsWithTransform(at);
    remove();
}
