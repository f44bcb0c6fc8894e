/*
 * Runs one tornado under one finger. init builds the hidden funnel, its swirl layers and two
 * particle systems; touchesBegin shows them and schedules updateTornado, which pulls bodies,
 * throws debris and pays. Touch moves only set target_; moveToTarget, scheduled from init on,
 * glides the funnel there and keeps tornadoCenterCoord_ in step. touchesEnded stops the pull at
 * once and starts the fade, and moveToTarget hides the nodes once the opacity is 0. Mind the
 * units: target_ is in points, tornadoCenterCoord_ in metres.
 */
#include "items/gadgets/HXTornadoController.h"

#include <cmath>
#include <cstdlib>

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXTornadoController, HXGameItemController);

namespace {
HXTornadoController*& currentTornadoController() {
    static HXTornadoController* c = nullptr;
    return c;
}
constexpr const char* kDebrisFrames[] = {"Slop3.png", "Slop4.png", "Slop6.png"};
constexpr float kShakeAmplitude = 0.5f;  // × PTM
}  // namespace

HXTornadoController* HXTornadoController::liveController() { return currentTornadoController(); }

HXTornadoController::HXTornadoController() {
    currentTornadoController() = this;
    // The section is added once per process, by the first controller, and looks up the live one at
    // each dump; capturing this would leave it with a dead controller.
    static const bool dump = [] {
        StateDump::addSection("tornado", [] {
            const HXTornadoController* c = currentTornadoController();
            if (!c) return nlohmann::json(nullptr);
            nlohmann::json e;
            const HXTornado* t = c->tornado();
            const bool visible = c->tornadoNode() && c->tornadoNode()->visible();
            e["state"] = c->touched() ? "active" : (visible ? "fading" : "idle");
            e["centerLine"] = c->tornadoCenterCoord();
            e["target"] = c->target();
            e["node"] = c->tornadoNode() ? nlohmann::json{c->tornadoNode()->position().x, c->tornadoNode()->position().y}
                                         : nlohmann::json(nullptr);
            e["opacity"] = t ? t->opacity() : 0;
            e["ticks"] = c->ticks();
            e["pulled"] = c->pulled();
            e["debris"] = c->debris();
            e["swirls"] = {c->maskedSprite() ? c->maskedSprite()->maskedDraws() : 0u,
                           c->maskedSprite2() ? c->maskedSprite2()->maskedDraws() : 0u};
            e["dust"] = c->dust() ? c->dust()->particleCount() : 0u;
            e["swirl"] = c->swirl() ? c->swirl()->particleCount() : 0u;
            return e;
        });
        return true;
    }();
    (void)dump;
}

HXTornadoController::~HXTornadoController() {
    // A newer controller may have taken the slot already; the old one must not empty it then.
    if (currentTornadoController() == this) currentTornadoController() = nullptr;
    // Gone with the finger still down: end the shake, the dimming and the roar as a lift does.
    if (tornadoTouch_.get() || shaking_) {
        stopLoopedSound(kSound);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->stopInfiniteShake();
        if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(1.0f, 0.3f);
    }
    // These three hang on the game layer and would stay there; the funnel, mask and swirl layers
    // go with tornadoNode_ as its children.
    if (tornadoNode_) tornadoNode_->removeFromParentWithCleanup();
    if (sys_) sys_->removeFromParentWithCleanup();
    if (swirl_) swirl_->removeFromParentWithCleanup();
}

bool HXTornadoController::init() {
    if (!HXGameItemController::init()) return false;
    const float ptm = HXPTMRatio;
    tornadoTouch_ = nullptr;
    tornadoCenterCoord_ = HXWorldCenter.x;
    target_ = 16 * ptm;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    tornadoNode_ = QKNode::node();
    tornadoNode_->setPosition(Point(16 * ptm, ptm));
    if (layer) layer->addChildZ(tornadoNode_.get(), 1000);
    tornado_ = HXTornado::spriteWithFile(HXTornado::kTextureFile);
    if (tornado_) {
        tornado_->setAnchorPoint(Point(0.5f, 0));
        tornadoNode_->addChild(tornado_.get());
    }
    // Systems start stopped and hidden, waiting for a touch. A file that fails to load gives null,
    // so each later use of sys_ and swirl_ checks first.
    auto system = [&](const char* file, int z, Point at) {
        Ptr<QKParticleSystem> s = QKParticleSystem::systemWithFile(file);
        if (!s) {
            QKLogLine(std::string("HXTornadoController: no particles from ") + file);
            return s;
        }
        s->setPosition(at);
        s->stopSystem();
        s->setVisible(false);
        if (layer) layer->addChildZ(s.get(), z);
        return s;
    };
    sys_ = system(kDustFile, 1020, Point(16 * ptm, 0));
    swirl_ = system(kSwirlFile, 1010, Point(16 * ptm, ptm));
    mask_ = QKSprite::spriteWithFile("Tornado_mask.png");
    if (mask_) {
        tornadoNode_->addChild(mask_.get());
        mask_->setAnchorPoint(Point(0.5f, 0));
        mask_->setVisible(false);
    }
    auto layerOf = [&](const char* file, int z, float deltaY) {
        Ptr<HXTornadoMask> m = HXTornadoMask::spriteWithFile(file);
        if (!m) return m;
        tornadoNode_->addChildZ(m.get(), z);
        m->setAnchorPoint(Point(0.5f, 0));
        m->setPosition(Point(0, 0));
        m->setDeltaY(deltaY);
        if (mask_) m->setMask(mask_.get());
        return m;
    };
    // Z 2 and 3 place the swirl layers over the funnel, which has to draw first because they read
    // its strip in the same frame.
    maskedSprite_ = layerOf("Tornado_1.png", 2, 0);
    maskedSprite2_ = layerOf("Tornado_0.png", 3, 0.5f);
    if (mask_ && maskedSprite_ && maskedSprite_->texture())
        mask_->setPosition(Point(static_cast<float>(maskedSprite_->texture()->pixelsWide()) / 2, 0));
    tornadoNode_->setVisible(false);
    schedule(schedule_selector(HXTornadoController::moveToTarget));
    return true;
}

// The cast drops the fraction, so the reach is just under 9 m to each side: 8.9 becomes 8 and
// counts, 9.0 does not.
bool HXTornadoController::reaches(float dx) { return std::abs(static_cast<int>(dx)) <= 8; }

// From 15 m up there is no lift, though the sideways pull goes on.
float HXTornadoController::liftFactor(float y) { return y < 5 ? 10.0f : (y < 15 ? 5.0f : 0.0f); }

// Applied on every tick, so it compounds: an ordinary body at 8 m/s is cut to 2, a doll's part at
// scale 1 is raised to 12, each before the impulse.
float HXTornadoController::velocityFactor(bool part, float scale) {
    if (part) return scale == 1.0f ? 1.5f : 1.2f;
    return 0.25f;
}

void HXTornadoController::touchesBegin(const QKTouchSet& touches) {
    if (tornadoTouch_.get() || touches.empty()) return;
    tornadoTouch_ = touches.front().get();
    const Point p = QKDirector::sharedDirector()->convertToGL(touches.front()->locationInView());
    const float ptm = HXPTMRatio;
    if (sys_) sys_->setVisible(true);
    if (swirl_) swirl_->setVisible(true);
    tornadoNode_->setVisible(true);
    tornadoNode_->setPosition(Point(p.x, ptm));
    // Moved at once, without waiting for the first interval, so that the systems restart below
    // from the finger's place and not from the last one.
    updateEmmiter();
    scheduleInterval(schedule_selector(HXTornadoController::updateEmmiter), 0.01f);
    target_ = p.x;
    tornadoCenterCoord_ = p.x / ptm;
    if (tornado_) {
        // A fade-out from the last lift may still be running and would fight the new fade-in.
        tornado_->stopAllActions();
        tornado_->setOpacity(0);
        tornado_->runAction(QKFadeTo::actionWithDurationOpacity(kFade, 255).get());
    }
    if (sys_) sys_->resetSystem();
    if (swirl_) swirl_->resetSystem();
    tornadoGradelevel_ = 0;
    scheduleInterval(schedule_selector(HXTornadoController::updateTornado), kTick);
    playLoopedSound(kSound);
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(0.4f, 1.2f);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(kShakeAmplitude * ptm, 0), 0);
    shaking_ = true;
}

void HXTornadoController::touchesMoved(const QKTouchSet&) {
    if (QKTouch* t = tornadoTouch_.get()) target_ = QKDirector::sharedDirector()->convertToGL(t->locationInView()).x;
}

void HXTornadoController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* held = tornadoTouch_.get();
    if (!held) return;
    bool contains = false;
    for (const auto& t : touches) contains = contains || t.get() == held;
    // Lifting another finger changes nothing; only the one that began the tornado ends it.
    if (!contains) return;
    stopLoopedSound(kSound);
    tornadoTouch_ = nullptr;
    unschedule(schedule_selector(HXTornadoController::updateTornado));
    if (tornado_) {
        tornado_->stopAllActions();
        tornado_->runAction(QKFadeTo::actionWithDurationOpacity(kFade, 0).get());
    }
    if (sys_) sys_->stopSystem();
    if (swirl_) swirl_->stopSystem();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->stopInfiniteShake();
    shaking_ = false;
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(1.0f, 0.3f);
}

void HXTornadoController::controllerWillChangedTo(const std::string*) {
    // touchesEnded leaves this running, so the emitters follow the funnel while it still glides;
    // it ends here, when the item changes.
    unschedule(schedule_selector(HXTornadoController::updateEmmiter));
}

void HXTornadoController::moveToTarget(float dt) {
    // The touch test matters at the start of a fade-in, when the opacity is also 0.
    if (tornado_ && tornado_->opacity() == 0 && !tornadoTouch_.get()) {
        tornadoNode_->setVisible(false);
        if (sys_) sys_->setVisible(false);
        if (swirl_) swirl_->setVisible(false);
    }
    const Point at = tornadoNode_->position();
    if (std::abs(target_ - at.x) > 10) {
        // Each step covers the fraction dt of what is left, so the glide slows down near the
        // target: from 200 towards 300 with dt = 0.02 it goes to 202. Within 10 points it rests.
        tornadoNode_->setPosition(Point(at.x + dt * (target_ - at.x), at.y));
        tornadoCenterCoord_ = tornadoNode_->position().x / HXPTMRatio;
    }
}

void HXTornadoController::updateEmmiter(float) {
    const Point at = tornadoNode_->position();
    // The dust stays on the ground, 1 m below the node, which touchesBegin sets at a height of 1
    // m.
    if (sys_) sys_->setPosition(Point(at.x, at.y - HXPTMRatio));
    if (swirl_) swirl_->setPosition(at);
}

void HXTornadoController::updateTornado(float) {
    ++ticks_;
    const float scale = QKDirector::sharedDirector()->contentScaleFactor();
    if (HXWorld) {
        for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext()) {
            const b2Vec2 c = b->GetWorldCenter();
            const float dx = c.x - tornadoCenterCoord_;
            if (!reaches(dx)) continue;
            const GameObjectData* data = HXBodyData(b);
            if (!data || data->type == 0) continue;
            const float k = liftFactor(c.y);
            if (b->GetType() == b2_staticBody) continue;
            const b2Vec2 v = velocityFactor(data->type == kGameObjectDataTypeCharacterPart, scale) * b->GetLinearVelocity();
            b->SetLinearVelocity(v);
            if (v.x != 0 || v.y != 0) b->SetAwake(true);
            // Kinematic bodies have had their velocity scaled but take no impulse.
            if (b->GetType() != b2_dynamicBody) continue;
            // With a mass of 2, w is 155; at dx = 3 and a height of 4 m the impulse is (-4650,
            // 1550), the minus sign pulling towards the centre line. The fixed 150 makes light
            // bodies gain far more speed than heavy ones.
            const float w = 2.5f * b->GetMass() + 150;
            b->ApplyLinearImpulse(b2Vec2(-10 * dx * w, k * w), c, true);
            ++pulled_;
        }
    }
    if (Random::range(0, 99) < 15) throwDebris();
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedCache()->getMainCharacter())
        if (HXGrumboSpeech* speech = g->speech()) speech->playRandomGrumboSoundForKey("Disaster");
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kPay, tornadoGradelevel_);
}

void HXTornadoController::throwDebris() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return;
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(kDebrisFrames[Random::range(0, 2)]);
    if (!s) return;
    const float ptm = HXPTMRatio;
    const float scale = 2 + 0.2f * Random::minusOneToOne();
    s->setScale(scale);
    s->setColor(qkColor3B{150, 150, 150});
    // Debris starts at -1 m or at 33 m, and the test against 15 m below sends it to the other
    // side: -1 goes to 33, 33 to -1.
    const float x = Random::minusOneToOne() > 0 ? 33 * ptm : -ptm;
    const float y = 3 * ptm + 15 * ptm * Random::unit();
    s->setPosition(Point(x, y));
    layer->addChildZ(s.get(), 1050);
    const Point to(x < 15 * ptm ? 33 * ptm : -ptm, y + 3 * ptm * Random::minusOneToOne());
    s->runAction(QKRotateBy::actionWithDurationAngle(0.25f, 500 * Random::minusOneToOne()).get());
    // A plain pointer is enough, as the block runs from the node's own action; an owning one would
    // make node and action hold each other.
    QKNode* node = s.get();
    s->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.25f, to).get(),
                                      QKCallBlock::actionWithBlock([node] { node->removeFromParentWithCleanup(); }).get()})
                     .get());
    s->runAction(QKScaleTo::actionWithDurationScale(0.25f, scale / 2).get());
    ++debris_;
}
