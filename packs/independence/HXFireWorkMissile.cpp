/*
 * Builds and ends firework rockets, and draws the flashes, rings and tail bursts that go with
 * them. Both inits meet in the definition init, which makes a body, a head sprite and particle
 * tails, binds the two kinds of node to the body and schedules explode() after the lifetime.
 * Exploding runs the callback and posts the suicide notification; the destructor then lets the
 * head shrink away. A burst is itself made of such rockets, flying out from one point without a
 * callback. Two statics are shared by them all: the list of living rockets and the weakly held
 * batch that draws their heads.
 */
#include "packs/independence/HXFireWorkMissile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "core/CNodeBinder.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "packs/independence/HXFireworksDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXFireWorkMissile, HXGameObject);

const std::vector<qkColor4F> HXFireWorkColors = {
    {1.0f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.2f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
const std::vector<std::string> HXFireWorkWhistleSounds = {"firework_whistle_1.wav", "firework_whistle_2.wav",
                                                          "firework_whistle_3.wav", "firework_whistle_4.wav",
                                                          "firework_whistle_5.wav"};
const std::vector<std::string> HXFireWorkExplosionSounds = {"firework_explosion_1.wav", "firework_explosion_2.wav",
                                                            "firework_explosion_3.wav"};
const std::vector<std::string> HXFireWorkSizzlingSounds = {"firework_sizzling1.wav", "firework_sizzling2.wav",
                                                           "firework_sizzling3.wav"};

const qkColor4F& HXFireWorkRandomColor() { return HXFireWorkRandomEntry(HXFireWorkColors); }
const std::string& HXFireWorkRandomSound(const std::vector<std::string>& table) { return HXFireWorkRandomEntry(table); }
void HXFireWorkPlayRandomSound(const std::vector<std::string>& table) {
    // Without an audio player no entry is drawn either, so the random sequence does not advance.
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(HXFireWorkRandomSound(table));
}

namespace {
// The clamp keeps the cast within a byte's range, and the cast truncates: 0.5 gives 127.5 and so
// 127, while 1.7 gives 255.
uint8_t byteOf(float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255); }
qkColor3B bytesOf(const qkColor4F& c) { return qkColor3B{byteOf(c.r), byteOf(c.g), byteOf(c.b)}; }
Point pointsOfMetres(const b2Vec2& m) { return Point(m.x * HXPTMRatio, m.y * HXPTMRatio); }

// The list holds plain pointers and owns nothing: the constructor adds a rocket and the destructor
// takes it out. Being a function-local static, it exists before the first rocket uses it, whatever
// the order of static initialisation.
std::vector<HXFireWorkMissile*>& rocketsAlive() {
    static std::vector<HXFireWorkMissile*> list;
    return list;
}

// Weak, so that the batch lives and dies with the layer it was added to; a strong reference here
// would keep it after that layer is gone.
WeakPtr<QKSpriteBatchNode>& sharedHeadBatch() {
    static WeakPtr<QKSpriteBatchNode> batch;
    return batch;
}

// A sprite of an image file on the game layer at z 700, additive; null (logged once) without one.
Ptr<QKSprite> effectSprite(const std::string& file, QKNode* parent, int z) {
    if (!parent) return nullptr;
    Ptr<QKSprite> s = QKSprite::spriteWithFile(file);
    if (!s) {
        qkLogMissingResource(file);
        return nullptr;
    }
    s->setBlendType(QKBlendAdditive);
    parent->addChildZ(s.get(), z);
    return s;
}

// At least 1, because the callers divide by it to turn a wanted width into a scale.
float widthOf(QKNode* n) { return std::max(1.0f, n->contentSize().width); }
}  // namespace

// A null dictionary leaves the member defaults, which equal the fallbacks used below. Entries of
// "systems" that are not strings are skipped. The callback and the colour are not read here, so
// callers set them on the record afterwards.
MissileDef::MissileDef(const Dictionary* d) {
    if (!d) return;
    if (const Array* list = d->arrayForKey("systems"))
        for (size_t i = 0; i < list->count(); ++i)
            if (list->at(i).isString()) systems.push_back(list->at(i).str());
    linearDamping = d->floatValueForKeyDefaultValue("linearDamping", 4.0f);
    gravityScale = d->floatValueForKeyDefaultValue("gravityScale", 0.2f);
    lifeTime = d->floatValueForKeyDefaultValue("lifeTime", 1.0f);
}

const std::vector<HXFireWorkMissile*>& HXFireWorkMissile::liveRockets() { return rocketsAlive(); }

unsigned& HXFireWorkMissile::burstsCount() {
    static unsigned n = 0;
    return n;
}

// Registration happens at construction, so a rocket whose init has failed is listed too until it
// is destroyed.
HXFireWorkMissile::HXFireWorkMissile() { rocketsAlive().push_back(this); }

HXFireWorkMissile::~HXFireWorkMissile() {
    auto& list = rocketsAlive();
    // Erase-remove keeps the order of the remaining rockets, on which the oldest-first promise of
    // liveRockets() rests.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (starSprite_) {
        // The flicker repeats for ever and also sets the scale, so it has to stop before the
        // shrink starts. The batch still holds the sprite as its child, which lets the head
        // outlive the rocket by the 0.1 s of the shrink.
        starSprite_->stopAllActions();
        if (starSprite_->parent())
            starSprite_->runActionAndAutoremove(QKScaleTo::actionWithDurationScale(0.1f, 0.1f).get());
        starSprite_ = nullptr;
    }
    systems_.clear();  // the base hands them to the cache: they stop and go when their particles are dead
}

QKSpriteBatchNode* HXFireWorkMissile::headBatch() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return nullptr;
    Ptr<QKSpriteBatchNode> batch = sharedHeadBatch().lock();
    // A batch that still lives under an earlier layer is not reused: its heads would be drawn
    // there and not on the current one. The heads then get a new batch, and the weak reference
    // moves to it.
    if (batch && batch->parent() == layer) return batch.get();
    batch = QKSpriteBatchNode::batchNodeWithFile(kHeadFile);
    if (!batch) {
        qkLogMissingResource(kHeadFile);
        return nullptr;
    }
    batch->setBlendType(QKBlendAdditive);
    layer->addChildZ(batch.get(), kEffectsZ);
    sharedHeadBatch() = batch;
    // The raw pointer stays valid after the local reference ends because the layer now holds the
    // batch as a child.
    return batch.get();
}

bool HXFireWorkMissile::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict,
                                                                              const b2Vec2& position,
                                                                              const b2Vec2& velocity, float angle,
                                                                              float angularVelocity) {
    const MissileDef def(dict);
    // This call is virtual, so a subclass that overrides only the definition init is also reached
    // from a dictionary.
    return initWithDefinitionPositionVelocityAngleAngularVelocity(def, position, velocity, angle, angularVelocity);
}

bool HXFireWorkMissile::initWithDefinitionPositionVelocityAngleAngularVelocity(const MissileDef& def,
                                                                              const b2Vec2& position,
                                                                              const b2Vec2& velocity, float angle,
                                                                              float angularVelocity) {
    if (!init()) return false;
    publishFireworksSection();
    onExlode_ = def.onExlode;
    lifeTime_ = def.lifeTime;
    // Without a world there is no body: the head and tails are still made, but they stay at the
    // start position because the binders below are skipped too.
    if (HXWorld) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = position;
        bd.angle = 0;
        bd.linearDamping = def.linearDamping;
        bd.angularDamping = 0;
        bd.allowSleep = true;
        bd.awake = true;
        objBody_ = HXWorld->CreateBody(&bd);
        objBody_->SetGravityScale(def.gravityScale);
        objBody_->SetLinearVelocity(velocity);  // wakes it unless zero
        objBody_->SetTransform(position, angle);
        objBody_->SetAngularVelocity(angularVelocity);
        auto* data = new GameObjectData(kGameObjectDataTypeObject, kBodyKind);
        data->setHandler(this);
        // The kind in this record is what marks the body as a rocket to code that looks at body
        // data; the handler leads back to this object.
        HXSetBodyData(objBody_, data);
    }
    if (QKSpriteBatchNode* batch = headBatch()) {
        // The sprite takes the batch's own texture, since a batch node draws all its children from
        // a single one.
        starSprite_ = QKSprite::spriteWithTexture(batch->texture());
        starSprite_->setScale(kHeadScale);
        starSprite_->setPosition(pointsOfMetres(position));
        batch->addChild(starSprite_.get());
        std::vector<Ptr<QKFiniteTimeAction>> steps;
        // Five steps of 0.01 to 0.025 s, each to a scale between 1.1 and 1.9. The values are drawn
        // once, so a rocket repeats its own cycle of 0.05 to 0.125 s while different rockets
        // flicker differently.
        for (int i = 0; i < 5; ++i)
            steps.push_back(QKScaleTo::actionWithDurationScale(0.01f + 0.015f * Random::unit(),
                                                               kHeadScale + 0.4f * Random::minusOneToOne()));
        auto flicker = QKSequence::actionsWithArray(steps);
        starSprite_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(flicker.get())).get());
        if (objBody_) addEntity(new CBodyNodeBinder(starSprite_.get(), objBody_));
    }
    for (const std::string& file : def.systems) {
        Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFile(file);
        // A missing file costs only its own tail; the remaining systems are still loaded and the
        // init succeeds.
        if (!system) {
            qkLogMissingResource(file);
            continue;
        }
        system->setPosition(pointsOfMetres(position));
        system->resetSystem();
        if (objBody_) addEntity(new CBodyNodeBinder(system.get(), objBody_));
        systems_.push_back(system);
        addNode(system.get());
    }
    // A lifetime of zero or less sets no timer, and the rocket then flies on until something else
    // calls explode().
    if (lifeTime_ > 0) runSelectorAfterDelay(this, callfunc_selector(HXFireWorkMissile::explode), lifeTime_);
    // Has to follow the loop above, because setColor tints only the systems already in systems_.
    setColor(def.color);
    return true;
}

void HXFireWorkMissile::setColor(qkColor4F color) {
    color_ = color;
    // Only the tails take the colour; the head sprite keeps that of its texture.
    for (auto& s : systems_) s->setStartColor(color);
}

void HXFireWorkMissile::explode() {
    if (exploded_) return;
    // Set before the callback, so that a callback which calls explode() again returns at once
    // instead of recursing.
    exploded_ = true;
    // The callback or an observer of the notification may release the last reference; this one
    // keeps the members valid until the end.
    Ptr<HXFireWorkMissile> keep(this);
    if (onExlode_) onExlode_(this);
    postSuicideNotification();
}

// ---- effects -----------------------------------------------------------------------------

void HXFireWorkMissile::createFlashAtPoint(const b2Vec2& point) {
    createFlashAtPointWithColorRadius(point, qkColor4F{1, 1, 1, 1}, 6.0f);
}

void HXFireWorkMissile::createFlashAtPointWithColorRadius(const b2Vec2& point, qkColor4F color, float radius) {
    createFlashWithFileNameAtPointWithColorRadius(kFlashFile, point, color, radius);
}

Ptr<QKNode> HXFireWorkMissile::createFlashWithFileNameAtPointWithColorRadius(const std::string& file,
                                                                            const b2Vec2& point, qkColor4F color,
                                                                            float radius) {
    Ptr<QKSprite> flash = effectSprite(file, HXGameLayer::sharedLayer(), kEffectsZ);
    if (!flash) return nullptr;
    flash->setScale(0.1f);
    flash->setPosition(pointsOfMetres(point));
    flash->setRotation(Random::between(-180, 180));
    flash->setColor(bytesOf(color));
    // Dividing by the image width makes the final size independent of the image. With radius 6 the
    // flash ends 12 m across, times a random 0.9 to 1.1, so 10.8 to 13.2 m.
    const float to = (0.9f + 0.2f * Random::unit()) * 2 * radius * HXPTMRatio / widthOf(flash.get());
    // Grows and turns by 60 degrees in 0.05 s, then fades in another 0.05 s, so a flash lasts 0.1
    // s before it removes itself.
    flash->runActionAndAutoremove(
        QKSequence::actions({QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.05f, to).get(),
                                               QKRotateBy::actionWithDurationAngle(0.05f, 60).get()})
                                 .get(),
                             QKFadeOut::actionWithDuration(0.05f).get()})
            .get());
    return flash;
}

namespace {
Ptr<QKNode> ring(const b2Vec2& point, qkColor4F color, float delay, float duration, float radius, int z,
                 QKNode* parent, bool eased) {
    Ptr<QKSprite> circle = effectSprite(HXFireWorkMissile::kCircleFile, parent, z);
    if (!circle) return nullptr;
    circle->setScale(0.1f);
    circle->setPosition(pointsOfMetres(point));
    circle->setRotation(Random::between(-180, 180));
    circle->setColor(bytesOf(color));
    // Alpha is set on its own because bytesOf keeps only red, green and blue.
    circle->setOpacity(byteOf(color.a));
    const float to = 2 * radius * HXPTMRatio / widthOf(circle.get());
    Ptr<QKActionInterval> grow = QKScaleTo::actionWithDurationScale(duration, to);
    // Only the growth is eased. The fade beside it stays linear, so an eased ring is near its full
    // size while still well visible.
    if (eased) grow = QKEaseExponentialOut::actionWithAction(grow.get());
    // The node is added at once and the delay runs as its first action, so the ring stands at
    // scale 0.1 until the delay has passed. Its whole life is delay plus duration.
    circle->runActionAndAutoremove(
        QKSequence::actions({QKDelayTime::actionWithDuration(delay).get(),
                             QKSpawn::actions({grow.get(), QKFadeOut::actionWithDuration(duration).get()}).get()})
            .get());
    return circle;
}
}  // namespace

Ptr<QKNode> HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadius(const b2Vec2& point,
                                                                                     qkColor4F color, float delay,
                                                                                     float duration, float radius) {
    return ring(point, color, delay, duration, radius, kEffectsZ, HXGameLayer::sharedLayer(), true);
}

Ptr<QKNode> HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadiusWithZOrderWithNodeParent(
    const b2Vec2& point, qkColor4F color, float delay, float duration, float radius, int z, QKNode* parent) {
    return ring(point, color, delay, duration, radius, z, parent, false);
}

void HXFireWorkMissile::createExplosionAtPointWithColorTailsCountDurationStartSpeedStartSpeedVar(
    const b2Vec2& point, qkColor4F color, unsigned count, float duration, float startSpeed, float startSpeedVar) {
    ++burstsCount();
    createFlashAtPoint(point);
    MissileDef def;
    def.systems = {kTailFile};
    // Half the default damping and half the default gravity scale, so the tails spread further and
    // sink less than a rocket with the default record.
    def.linearDamping = 2.0f;
    def.gravityScale = 0.1f;
    // The duration becomes the tails' lifetime. The record has no callback, so when it ends each
    // tail only posts its suicide notification and starts no further burst.
    def.lifeTime = duration;
    def.color = color;
    for (unsigned i = 0; i < count; ++i) {
        // A direction anywhere from -pi to pi. It is also passed as the body's angle, so each tail
        // points the way it flies.
        const float theta = static_cast<float>((2.0 * Random::unit() - 1.0) * std::numbers::pi);
        // With a start speed of 15 and a variation of 5 the tails leave at 10 to 20 m/s, which
        // gives the burst depth instead of one even ring.
        const float speed = startSpeed + startSpeedVar * Random::minusOneToOne();
        auto tail = make<HXFireWorkMissile>();
        tail->initWithDefinitionPositionVelocityAngleAngularVelocity(
            def, point, b2Vec2(speed * std::cos(theta), speed * std::sin(theta)), theta, 0);
    }
}
