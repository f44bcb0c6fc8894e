#include "core/HXModHandler.h"

#include <algorithm>
#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/Motion.h"
#include "platform/NotificationCenter.h"
#include "character/NewGrumbo.h"
#include "character/HXGrumboSpeech.h"

GRUMBO_REGISTER_CLASS(HXModHandler, QKLayer);

namespace {
constexpr float kShakeJolt = 0.8f;  // g on x and z in the sample a shake leaves
// A shake also marks the next sample (stored jolted), so a sample arriving in the same frame
// does not hide the jolt from what reads the samples. One handler lives for the process.
bool shakeJoltPending = false;
Ptr<HXAcceleration> jolted(const HXAcceleration* p) {
    return p ? HXAcceleration::accelerationWithXYZ(p->x() + kShakeJolt, p->y(), p->z() + kShakeJolt)
             : HXAcceleration::accelerationWithXYZ(kShakeJolt, 0, kShakeJolt);
}
// The sample as kept: jolted once after a shake.
Ptr<HXAcceleration> sampleToKeep(HXAcceleration* c) {
    if (!shakeJoltPending) return Ptr<HXAcceleration>(c);
    shakeJoltPending = false;
    return jolted(c);
}
constexpr float kGrumboShakeForce = 1900000.0f;
constexpr float kObjectShakeForce = 5000.0f;
constexpr int kGrumboShakeCount = 50;
// The keyboard stands in for tilting the device: each arrow turns it 15 degrees in
// its own plane (up to 75), up or down holds it upright again; space shakes it.
constexpr double kKeyTiltStep = M_PI / 12.0;
constexpr double kKeyTiltMax = 5.0 * M_PI / 12.0;
double keyTiltAngle = 0;

void setKeyTilt(double angle) {
    keyTiltAngle = std::clamp(angle, -kKeyTiltMax, kKeyTiltMax);
    // Upright landscape is (-1, 0, 0); turning right moves the device's y axis down.
    MotionService::shared().setTilt(-std::cos(keyTiltAngle), -std::sin(keyTiltAngle), 0.0);
}
}  // namespace

HXModHandler* HXModHandler::sharedHandler() {
    static HXModHandler* shared = [] {  // lives for the process
        auto h = make<HXModHandler>();
        h->init();
        return h.detach();
    }();
    return shared;
}

HXModHandler::HXModHandler() = default;

HXModHandler::~HXModHandler() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

bool HXModHandler::init() {
    setIsAccelerometerEnabled(false);
    groundSide_ = 0;
    previosAcceleration_ = nullptr;
    isGravitationChangable_ = true;
    isGravitationEnabled_ = true;
    slowTimeFactor_ = 1.0f;
    startMotionUpdates();
    NotificationCenter::defaultCenter().addObserver(this, "QKKeyPressedNotification", [](Notification* n) {
        const std::string key = n ? n->object().asString() : std::string();
        if (key == "left") setKeyTilt(keyTiltAngle - kKeyTiltStep);
        else if (key == "right") setKeyTilt(keyTiltAngle + kKeyTiltStep);
        else if (key == "up" || key == "down") setKeyTilt(0);
        else if (key == "space") MotionService::shared().shake();
    });
    return true;
}

void HXModHandler::startMotionUpdates() {
    WeakPtr<HXModHandler> weak(this);
    MotionService::shared().startAccelerometerUpdates(kSampleInterval, [weak](const Acceleration& a) {
        const float x = static_cast<float>(a.x), y = static_cast<float>(a.y), z = static_cast<float>(a.z);
        MainQueue::async([weak, x, y, z] {
            if (auto h = weak.lock()) h->applyAcceleration(HXAcceleration::accelerationWithXYZ(x, y, z));
        });
    });
    // A shake of the device: a jolt of two g along the screen's x axis. It also leaves a sample
    // 0.8 off on two axes (below one g on x, so the next real sample shakes nothing more), as a
    // device's own shake would: what reads the samples (the whip) sees the jolt.
    MotionService::shared().setShakeHandler([weak] {
        MainQueue::async([weak] {
            auto h = weak.lock();
            if (h) {
                h->previosAcceleration_ = jolted(h->previosAcceleration_.get());
                shakeJoltPending = true;
            }
            if (!h || !HXWorld || !h->isGravitationChangable_ || !h->isGravitationEnabled_) return;
            h->shakeWorld(0.0f, h->groundSide_ == 1 ? -2.0f : 2.0f);
        });
    });
}

void HXModHandler::stopMotionUpdates() {
    MotionService::shared().stopAccelerometerUpdates();
    MotionService::shared().setShakeHandler(nullptr);
}

void HXModHandler::willChangeGroundSideWithInterfaceOrientation(int orientation) {
    if (!HXWorld) return;
    switch (orientation) {
        case 1: groundSide_ = 3; break;
        case 2: groundSide_ = 2; break;
        case 3: groundSide_ = 0; break;
        case 4: groundSide_ = 1; break;
        default: break;
    }
}

void HXModHandler::setIsGravitationChangable(bool on) {
    isGravitationChangable_ = on;
    if (!on && isGravitationEnabled_ && HXWorld) HXWorld->SetGravity(b2Vec2(0, kNormalGravity));
}

bool HXModHandler::allowedShake(int32_t kind) { return kind != 95 && kind != 103 && kind != 106; }

b2Vec2 HXModHandler::tiltGravity(float x, float y, float z, int32_t groundSide) {
    const float a = std::fabs(std::atan(x / y));
    if (a < 1.2f && z * z < 0.5f) {
        float g = 80.0f / (a + 1.0f);
        const bool negative = (y > 0 && groundSide == 0) || (y <= 0 && groundSide != 0);
        return b2Vec2(negative ? -g : g, kNormalGravity);
    }
    return b2Vec2(0, kNormalGravity);
}

void HXModHandler::shakeWorld(float dX, float dY) {
    if (!HXWorld) return;
    for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        GameObjectData* d = HXBodyData(b);
        if (!d) continue;
        if (d->type == kGameObjectDataTypeCharacterPart) {
            auto* grumbo = dynamic_cast<NewGrumbo*>(d->handler);
            if (!grumbo) continue;
            grumbo->resetInactivity();
            const auto* part = static_cast<const GrumboPartInfo*>(d->userInfo);
            if (part && part->partIndex == kGrumboPartBody && !grumbo->isFlagRaised("DisableShake")) {
                b->ApplyForce(b2Vec2(-kGrumboShakeForce * dY, kGrumboShakeForce * dX), b->GetWorldCenter(), true);
                if (HXGrumboSpeech* speech = grumbo->speech()) speech->playRandomGrumboSoundForKey("ShakingScreen");
                grumbo->setShakeCount(kGrumboShakeCount);
            }
        } else if (allowedShake(d->kind)) {
            const float m = b->GetMass();
            b->ApplyForce(b2Vec2(-kObjectShakeForce * m * dY, kObjectShakeForce * m * dX), b->GetWorldCenter(), true);
        }
    }
}

Ptr<HXAcceleration> HXModHandler::boundedSample(HXAcceleration* c) {
    if (!c) return nullptr;
    if (!std::isfinite(c->x()) || !std::isfinite(c->y()) || !std::isfinite(c->z())) {
        QKLogOnce("HXModHandler: an accelerometer sample that is not a number is dropped");
        return nullptr;
    }
    const float m = kMaxAcceleration;
    if (std::fabs(c->x()) <= m && std::fabs(c->y()) <= m && std::fabs(c->z()) <= m) return Ptr<HXAcceleration>(c);
    return HXAcceleration::accelerationWithXYZ(std::clamp(c->x(), -m, m), std::clamp(c->y(), -m, m),
                                               std::clamp(c->z(), -m, m));
}

void HXModHandler::applyAcceleration(HXAcceleration* sample) {
    // What no accelerometer delivers would push the bodies without bound.
    Ptr<HXAcceleration> bounded = boundedSample(sample);
    HXAcceleration* c = bounded.get();
    if (!HXWorld || !c) return;
    if (!isGravitationChangable_ || !isGravitationEnabled_) {
        previosAcceleration_ = sampleToKeep(c);
        return;
    }
    if (HXAcceleration* p = previosAcceleration_.get()) {
        float dY = c->y() - p->y();
        float dX = c->x() - p->x();
        if (groundSide_ == 1) {
            dY = -dY;
            dX = -dX;
        }
        if (static_cast<int>(dY) != 0 || static_cast<int>(dX) != 0) shakeWorld(dX, dY);
    }
    previosAcceleration_ = sampleToKeep(c);
    const b2Vec2 g = tiltGravity(c->x(), c->y(), c->z(), groundSide_);
    HXWorld->SetGravity(g);
    if (g.x != 0) {
        if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache())
            for (auto& ch : cache->characters())
                if (ch) ch->resetInactivity();
    }
}

void HXModHandler::setSlowSoundSlowActionSlow(float factor, bool sound, bool action) {
    slowTimeFactor_ = factor;
    if (sound)
        if (NewGrumbo* g = NewGrumbo::mainCharacter())
            if (HXGrumboSpeech* speech = g->speech()) speech->setGrumboPitch(factor * 0.5f + 0.5f);
    if (action) QKScheduler::sharedScheduler()->setTimeScale(factor);
}
