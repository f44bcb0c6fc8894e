/*
 * Turns two or more touches into a beam path and casts it against the physics world at each
 * update. The touches become points_ in screen units, shifted by startVector_; two strokes draw
 * that path, one forwards and one reversed, so each end can be cut short at its own hit. update
 * casts the rays in metres, shortens the strokes, moves the burns and passes the bodies hit to
 * detectBody, which acts on explosives, ice blocks or the character. Each end has its own
 * detection clock. stopAndDetach undoes the scheduling, sound and nodes, and both removal and
 * destruction go through it.
 */
#include "items/weapons/HXLaser.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXLaserEffect.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXStrokeNode.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "items/weapons/MyRayCastCallback.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXLaser, HXGameObject);

namespace {
// The list holds plain pointers and owns nothing: the constructor adds each laser and the
// destructor takes it out. Being a local static, it is built on first use, whatever the order of
// static initialisation.
std::vector<HXLaser*>& lasers() {
    static std::vector<HXLaser*> list;
    return list;
}

}  // namespace

const std::vector<HXLaser*>& HXLaser::liveLasers() { return lasers(); }

HXLaser::HXLaser() {
    lasers().push_back(this);
    // The static initialiser runs once, with the first laser, so the section is added a single
    // time. The section walks the live list whenever it is called and holds no laser itself.
    static const bool dump = [] {
        StateDump::addSection("beams", [] {
            nlohmann::json list = nlohmann::json::array();
            for (const HXLaser* l : lasers()) {
                nlohmann::json e;
                e["offset"] = jsonFromPoint(l->startVector());
                nlohmann::json pts = nlohmann::json::array();
                for (const b2Vec2& p : l->points()) pts.push_back(jsonFromPoint(p));
                e["points"] = pts;
                // Where each beam is drawn to: the finger's end when nothing is in the way.
                for (auto [key, node] : {std::pair{"mainPath", l->laserNodeMain()}, {"minorPath", l->laserNodeMinor()}}) {
                    nlohmann::json path = nlohmann::json::array();
                    if (node)
                        for (const b2Vec2& p : node->pathPoints()) path.push_back(jsonFromPoint(p));
                    e[key] = path;
                }
                e["leftHit"] = l->leftHit();
                e["rightHit"] = l->rightHit();
                e["leftDetections"] = l->leftDetections();
                e["rightDetections"] = l->rightDetections();
                e["flares"] = l->leftSemiCircle() != nullptr;
                list.push_back(e);
            }
            return list;
        });
        return true;
    }();
    (void)dump;
}

HXLaser::~HXLaser() {
    // Leaving the list comes first, so a dump can't meet a laser that is being taken apart.
    auto& list = lasers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    stopAndDetach();
}

// Gives 0 when the clock can't be read. If it never can, both the present and the last detection
// are 0, the difference is not above kDetectInterval, and the beam is drawn but detects nothing.
double HXLaser::clockNow() {
    double t = 0;
    return Clock::shared().now(t) ? t : 0;
}

bool HXLaser::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    return initWithDictionaryPositionUserData(dict, position, nullptr);
}

bool HXLaser::initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) {
    // A null or foreign userData gives a null array here, and entries that are not touches are
    // skipped; both end in the refusal below when fewer than two touches remain.
    auto* touchArray = dynamic_cast<Array*>(userData);
    QKTouchSet touches;
    if (touchArray)
        for (size_t i = 0; i < touchArray->count(); ++i)
            if (auto* t = dynamic_cast<QKTouch*>(touchArray->at(i).object())) touches.emplace_back(t);
    if (touches.size() < 2) {
        QKLog("laser: a beam needs two touches, got %zu", touches.size());
        return false;
    }
    if (!HXGameObject::init()) return false;

    // 1. The offset and the keys.
    startVector_ = HXPTMRatio * position;
    std::string textureName, particleFile;
    float pathScale = 1;
    if (dict) {
        textureName = dict->stringValueForKeyDefaultValue("textureName", "");
        laserColor_ = dict->qkColor4BValueForKeyDefaultValue("laserColor", laserColor_);
        shotSpritesScale_ = dict->floatValueForKeyDefaultValue("shotSpritesScale", 1);
        pathScale = dict->floatValueForKeyDefaultValue("pathScale", 1);
        laserSound_ = dict->stringValueForKeyDefaultValue("laserSound", "");
        particleFile = dict->stringValueForKeyDefaultValue("laserParticleSystem", "");
        if (Array* shots = dict->arrayForKey("shotSprites"))
            for (size_t i = 0; i < shots->count(); ++i)
                if (shots->at(i).isString()) shotSpritesArray_.push_back(shots->at(i).str());
    }
    // The sound starts before the strokes exist; if one of them can't be made, the destructor's
    // stopAndDetach ends it.
    if (!laserSound_.empty()) playLoopedSound(laserSound_);

    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // 2. The two strokes, one drawn from each end.
    const auto n = static_cast<unsigned>(touches.size());
    // Both strokes are made for n points. updateLaserOrientationWithTouches later accepts only the
    // same number of touches.
    for (Ptr<HXStrokeNode>* node : {&laserNodeMain_, &laserNodeMinor_}) {
        *node = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount(textureName, n);
        if (!*node) return false;
        (*node)->setBlendType(QKBlendAdditive);
        (*node)->setPathScaleWithFloatValue(pathScale);
    }
    // 3. The burns at the two hit points.
    if (!particleFile.empty())
        for (Ptr<QKParticleSystem>* system : {&fireSystem_, &fireSystemMinor_}) {
            *system = HXParticleSystemsCache::systemWithFileZOrder(particleFile, kZ);
            // A system that can't be loaded stays null, and the beam works without that burn: the
            // later uses test for null.
            if (!*system) continue;
            (*system)->setAutoRemoveOnFinish(false);
            (*system)->stopSystem();
            (*system)->setPosition(Point(-100, -100));
            if (layer && !(*system)->parent()) layer->addChildZ(system->get(), kZ);
            addNode(system->get());
        }
    // 4. The path.
    points_ = pointsFromTouches(touches);
    // The minor stroke gets the same points from last to first, so its index 0 is the far end,
    // matching the second ray in update.
    laserNodeMain_->updateVertices(points_);
    laserNodeMinor_->updateVertices(invertArray(points_));
    for (HXStrokeNode* node : {laserNodeMain_.get(), laserNodeMinor_.get()}) {
        node->updateVertexDataWithColor(laserColor_);
        if (layer) layer->addChildZ(node, kZ);
        addNode(node);
    }
    // 5. The end flares.
    if (!shotSpritesArray_.empty()) {
        for (Ptr<QKSprite>* flare : {&leftSemiCircle_, &rightSemiCircle_}) {
            const std::string& frame = shotSpritesArray_[Random::range(0, static_cast<int>(shotSpritesArray_.size()) - 1)];
            *flare = QKSprite::spriteWithSpriteFrameName(frame);
            // One missing frame drops both flares. Clearing the names also keeps
            // updateSemiPartsWithPoints from picking a frame again. Flares join the layer only in
            // the loop below, so none is left there after this break.
            if (!*flare) {
                QKLog("laser: no flare frame \"%s\"; the beams go without end flares", frame.c_str());
                leftSemiCircle_ = rightSemiCircle_ = nullptr;
                shotSpritesArray_.clear();
                break;
            }
            (*flare)->setBlendType(QKBlendAdditive);
            (*flare)->setScaleX(shotSpritesScale_);
            (*flare)->setScaleY(1.5f * shotSpritesScale_);
            (*flare)->setAnchorPoint(Point(0.3f, 0.5f));
        }
        for (QKSprite* flare : {leftSemiCircle_.get(), rightSemiCircle_.get()})
            if (flare) {
                if (layer) layer->addChildZ(flare, kZ);
                addNode(flare);
            }
        updateSemiPartsWithPoints(points_);
    }
    // 6. The clocks of the two ends and the update.
    leftCutFrequency_ = rightCutFrequency_ = clockNow();
    // Both clocks have just been set to the present, so neither end detects anything in its first
    // 0.1 s.
    NSObjectScheduling::scheduleUpdate(this);
    scheduled_ = true;
    return true;
}

// Turns s by the angle of the line from the first to the last position and adds it to every
// position, so the y part of s is the sideways shift. With positions (0, 0) and (0, 100) and s =
// (0, 10) the angle is 90 degrees, the turned vector (-10, 0), and the result (-10, 0) and (-10,
// 100). If the two ends coincide, the angle is 0 and s is added unturned.
cppArray<b2Vec2> HXLaser::pointsFromPositions(const std::vector<Point>& positions, b2Vec2 s) {
    cppArray<b2Vec2> out(10);
    if (positions.empty()) return out;
    const Point first = positions.front(), last = positions.back();
    const float theta = std::atan2(last.y - first.y, last.x - first.x);
    const float c = std::cos(theta), sn = std::sin(theta);
    const b2Vec2 turned(c * s.x - sn * s.y, sn * s.x + c * s.y);
    for (const Point& p : positions) out.append(b2Vec2(p.x, p.y) + turned);
    return out;
}

cppArray<b2Vec2> HXLaser::pointsFromTouches(const QKTouchSet& touches) const {
    std::vector<Point> positions;
    for (const auto& t : touches)
        if (t) positions.push_back(HXGameLayer::touchLocation(t.get()));
    return pointsFromPositions(positions, startVector_);
}

cppArray<b2Vec2> HXLaser::invertArray(const cppArray<b2Vec2>& points) {
    cppArray<b2Vec2> out(std::max(points.count, 1u));
    for (uint32_t i = points.count; i > 0; --i) out.append(points[i - 1]);
    return out;
}

void HXLaser::updateLaserOrientationWithTouches(const QKTouchSet& touches) {
    // The strokes were built for a fixed number of points; when a finger is added or lifted, the
    // last path simply stays.
    if (!laserNodeMain_ || laserNodeMain_->segmentsCount() != touches.size()) return;
    points_ = pointsFromTouches(touches);
    updateSemiPartsWithPoints(points_);
}

void HXLaser::updateSemiPartsWithPoints(const cppArray<b2Vec2>& points) {
    // Below two points there is no direction to turn the flares to and no segment to draw.
    if (points.count < 2 || !laserNodeMain_) return;
    if (leftSemiCircle_ && rightSemiCircle_ && !shotSpritesArray_.empty()) {
        const b2Vec2 first = points[0], second = points[1];
        const b2Vec2 last = points[points.count - 1], beforeLast = points[points.count - 2];
        const int n = static_cast<int>(shotSpritesArray_.size()) - 1;
        leftSemiCircle_->setPosition(Point(first.x, first.y));
        // Each flare faces along the beam from its own end. The sign is flipped because sprite
        // rotation is clockwise while atan2 counts anticlockwise. For a beam from (0, 0) to (100,
        // 0) the left flare gets 0 and the right one -180 degrees.
        leftSemiCircle_->setRotation(-std::atan2(second.y - first.y, second.x - first.x) * kAngleRadToDeg);
        // A new random frame at each call makes the flares flicker.
        leftSemiCircle_->setDisplayFrameByName(shotSpritesArray_[Random::range(0, n)]);
        rightSemiCircle_->setPosition(Point(last.x, last.y));
        rightSemiCircle_->setRotation(-std::atan2(beforeLast.y - last.y, beforeLast.x - last.x) * kAngleRadToDeg);
        rightSemiCircle_->setDisplayFrameByName(shotSpritesArray_[Random::range(0, n)]);
    }
    laserNodeMain_->updateVertices(points);
    laserNodeMinor_->updateVertices(invertArray(points));
}

// The hit replaces point k + 1 and the other points stay, so the count still fits the stroke. With
// four points and k = 1 the result is p0, p1, h, p3; with two points and k = 0 it is p0, h.
cppArray<b2Vec2> HXLaser::shortenedPath(const b2Vec2& h, unsigned k, const cppArray<b2Vec2>& path) {
    cppArray<b2Vec2> out(std::max(path.count, 2u));
    for (uint32_t i = 0; i <= k && i < path.count; ++i) out.append(path[i]);
    out.append(HXPTMRatio * h);
    for (uint32_t i = k + 2; i < path.count; ++i) out.append(path[i]);
    return out;
}

void HXLaser::setValueToIndexInArrayForStrokeNode(const b2Vec2& h, unsigned k, const cppArray<b2Vec2>& path,
                                                  HXStrokeNode* node) {
    if (!node || path.count < 2) return;
    node->updateVertices(shortenedPath(h, k, path));
    // The beam past the hit is see-through.
    cppArray<qkColor4B> colors(path.count);
    // The hit itself, at index k + 1, is still opaque; alpha drops to 0 from k + 2 on. With four
    // points and k = 1 only the last is clear.
    for (uint32_t i = 0; i < path.count; ++i)
        colors.append(i <= k + 1 ? qkColor4B{255, 255, 255, 255} : qkColor4B{255, 255, 255, 0});
    node->setPathColor(colors);
}

void HXLaser::resetSystemAfterDetectingBodyAtPosition(QKParticleSystem* system, b2Body* body, Point position) {
    const GameObjectData* data = body ? HXBodyData(body) : nullptr;
    // A body without data changes nothing: the burn keeps the state it had.
    if (!data || !system) return;
    // The ground shows no burn.
    if (data->type == kGameObjectDataTypeGround) {
        system->stopSystem();
        return;
    }
    // Restarting only an inactive system lets a running burn go on smoothly while it follows the
    // hit.
    if (!system->active()) system->resetSystem();
    system->setPosition(position);
}

// Chooses the effect by the kind of body, then by the class of its handler. An explosive is asked
// first whether this item sets it off. Ground and other kinds are left alone.
void HXLaser::detectBody(b2Body* body) {
    const GameObjectData* data = body ? HXBodyData(body) : nullptr;
    if (!data) return;
    if (data->type == kGameObjectDataTypeObject) {
        if (auto* bomb = dynamic_cast<HXExplosiveObject*>(data->handler)) {
            if (bomb->shouldExplodeFromItem(kItemID)) bomb->explodeRequest();
        } else if (auto* ice = dynamic_cast<HXFreezerBlock*>(data->handler)) {
            ice->meltBlock();
        }
    } else if (data->type == kGameObjectDataTypeCharacterPart) {
        hitGrumboPart(body);
    }
}

void HXLaser::hitGrumboPart(b2Body* body) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo || !body) return;
    // The reference keeps the character alive through the calls below, whatever they release.
    Ptr<NewGrumbo> keep(grumbo);
    grumbo->resetInactivity();
    // Ice and particles on the part are cleared before the burn is added; the freeze effect is
    // only looked up, so a character that was never frozen doesn't gain one.
    if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect()) freeze->removeEffectFromPartWithDuration(body, 0.3f);
    grumbo->cleanGrumboPartFromParticlesAnimated(body, true);
    if (HXLaserEffect* burns = grumbo->laserEffect()) burns->increaseLaserEffectForPartKey(body, kCutKey);
}

void HXLaser::update(float) {
    if (!HXWorld || points_.count < 2 || !laserNodeMain_) return;
    Ptr<HXLaser> keep(this);  // a detection may clear the stage
    // Segment k of this copy is the k-th counted from the other end: with three points and k = 0,
    // ray 1 goes from p0 to p1 and ray 2 from p2 to p1.
    const cppArray<b2Vec2> inverted = invertArray(points_);
    const double now = clockNow();
    // The hit flags describe one update: they are cleared once here and set if a segment at that
    // end is blocked.
    leftHit_ = rightHit_ = false;
    for (uint32_t k = 0; k + 1 < points_.count; ++k) {
        // Ray 1, from the first finger's end.
        MyRayCastCallback ray1;
        // The path is in screen units and the world in metres, hence the division by HXPTMRatio.
        b2WorldRayCast(HXWorld, &ray1, (1 / HXPTMRatio) * points_[k], (1 / HXPTMRatio) * points_[k + 1]);
        b2Body* detected = nullptr;
        // Puts both strokes back to the whole path before a hit shortens them; otherwise a beam
        // would stay short after the body had moved away.
        updateSemiPartsWithPoints(points_);
        if (ray1.m_fixture) {
            b2Body* b1 = ray1.m_fixture->GetBody();
            leftHit_ = true;
            setValueToIndexInArrayForStrokeNode(ray1.m_point, k, points_, laserNodeMain_.get());
            // Drawing follows the hit at each update, but the effect on the body waits for the
            // clock.
            if (now - leftCutFrequency_ > kDetectInterval) {
                detectBody(b1);
                leftCutFrequency_ = now;
                detected = b1;
                ++leftDetections_;
            }
            resetSystemAfterDetectingBodyAtPosition(fireSystem_.get(), b1, Point(HXPTMRatio * ray1.m_point.x, HXPTMRatio * ray1.m_point.y));
        } else if (fireSystem_) {
            fireSystem_->stopSystem();
        }
        // The detection above may have taken the world away, and the second ray needs it.
        if (!HXWorld) return;
        // Ray 2, from the other end.
        MyRayCastCallback ray2;
        b2WorldRayCast(HXWorld, &ray2, (1 / HXPTMRatio) * inverted[k], (1 / HXPTMRatio) * inverted[k + 1]);
        if (ray2.m_fixture) {
            b2Body* b2 = ray2.m_fixture->GetBody();
            rightHit_ = true;
            setValueToIndexInArrayForStrokeNode(ray2.m_point, k, inverted, laserNodeMinor_.get());
            // When both ends are due on the same body, the left one takes it. The right clock is
            // not moved then, so the right end can detect that body at the next update.
            if (now - rightCutFrequency_ > kDetectInterval && b2 != detected) {
                detectBody(b2);
                rightCutFrequency_ = now;
                ++rightDetections_;
            }
            resetSystemAfterDetectingBodyAtPosition(fireSystemMinor_.get(), b2, Point(HXPTMRatio * ray2.m_point.x, HXPTMRatio * ray2.m_point.y));
        } else if (fireSystemMinor_) {
            fireSystemMinor_->stopSystem();
        }
    }
    // The beams flicker.
    const auto opacity = static_cast<uint8_t>(Random::unit() * 0.7f * 255);
    // Both strokes share one random opacity, so the two halves flicker together; a random value of
    // 0.5 gives 89 of 255.
    laserNodeMain_->setOpacity(opacity);
    laserNodeMinor_->setOpacity(opacity);
}

// Can run twice, on removal and again in the destructor: scheduled_ guards the unscheduling, and
// the second pass finds the nodes and names already cleared.
void HXLaser::stopAndDetach() {
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
    scheduled_ = false;
    stopAllLoopedSounds();
    for (QKParticleSystem* s : {fireSystem_.get(), fireSystemMinor_.get()})
        if (s) s->stopSystem();
    removeAllNodes();
    shotSpritesArray_.clear();
}

// Ends the updates and the sound at removal, even if something else still holds a reference to the
// laser.
void HXLaser::objectWillRemoveFromCache() { stopAndDetach(); }
