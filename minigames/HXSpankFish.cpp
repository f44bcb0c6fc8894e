/*
 * Gives the held fish its body, sprite and tails, decides which contacts count and makes the swing
 * audible. Both contact callbacks obey the collision flag that the controller switches: pre-solve
 * settles whether the bodies push each other, begin-contact turns a hit into a report, damage and
 * a bruise. Each update measures the swing and has swishFor turn it into sound settings.
 */
#include "minigames/HXSpankFish.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "items/framework/HXItemTail.h"
#include "minigames/HXSpankFishDelegate.h"
#include "platform/Log.h"

namespace {
struct FishTail {
    float dx, halfHeight, alpha;
    qkColor3B colour;
};
// dx is added to tailStart, so on a tablet the tails start at -6.0, -6.8 and -8.0 m in the body's
// frame. halfHeight is in metres as well and is scaled when the tail is set up.
constexpr FishTail kFishTails[] = {{0, 0.2f, 1.0f, {160, 130, 60}},
                               {-0.8f, 0.433333f, 1.0f, {150, 170, 100}},
                               {-2.0f, 0.4666667f, 0.85f, {255, 240, 150}}};
}  // namespace

HXSpankFish::Swish HXSpankFish::swishFor(int rate) {
    const float w = std::abs(static_cast<float>(rate));
    if (w <= 15) return {false, 0, 1, 0};
    // Rates of 15, 27.5 and 40 give a power of -1, 0 and 1. At 20 the power is -0.6, the volume
    // 0.2, the pitch about 0.85 and the window 2 pi / 20 = 0.31 s, the time of one full turn.
    const float power = std::clamp((w - 27.5f) / 12.5f, -1.0f, 1.0f);
    return {true, 0.5f * power + 0.5f, std::pow(1.3f, power), std::clamp(2 * b2_pi / w, 0.0f, 0.5f)};
}

bool HXSpankFish::initWithPosition(Point p) {
    if (!HXGameObject::init()) return false;
    if (!HXWorld) {
        QKLogLine("HXSpankFish: no world, no fish");
        return false;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x / HXPTMRatio + 1.9f, p.y / HXPTMRatio);
    // The half turn points the body's negative x to the right of the screen, and the box lies that
    // way: its ends are at 0.4 and -9.4 m in the body's frame.
    def.angle = b2_pi;
    def.linearDamping = 0;
    def.angularDamping = 0;
    def.allowSleep = false;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.gravityScale = 0.1f;
    objBody_ = HXWorld->CreateBody(&def);
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(kFrame);
    sprite->setAnchorPoint(Point(0.9f, 0.4f));
    sprite->setPosition(p);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(sprite.get(), 300);
    addNode(sprite.get());
    auto* data = new GameObjectData(kGameObjectDataTypeObject);
    data->sprite = sprite.get();
    data->setHandlerObject(this);
    HXSetBodyData(objBody_, data);
    b2PolygonShape box;
    box.SetAsBox(kHalfLength, kHalfHeight, b2Vec2(-kGripOffset, 0), 0);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1;
    fixture.friction = 0;
    fixture.restitution = 0;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    objBody_->CreateFixture(&fixture);
    isCollisionsEnabled_ = false;
    const QKDevice* device = QKDevice::currentDevice();
    const float d = tailStart(device && device->isIPad());
    for (const FishTail& look : kFishTails) {
        Ptr<HXItemTail> tail = HXItemTail::tailWithBodyOffset(objBody_, b2Vec2(d + look.dx, 0));
        if (!tail) continue;
        tail->setMinTailSpeed(10);
        tail->setIsTailHeightChangable(false);
        tail->setTailLengthFactor(0.6f);
        tail->setTailHalfHeight(look.halfHeight * HXPTMRatio);
        tail->setStartAlpha(look.alpha);
        tail->setColor(look.colour);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tail.get(), 200);
        tail->startCalculatingTailFadindCoef(1.0f);
        tails().push_back(tail);
    }
    return true;
}

void HXSpankFish::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    // Box2D enables a contact afresh for each step, so the answer has to be given every time. A
    // body without data collides; one whose data has type 0 is passed through.
    contact->SetEnabled(isCollisionsEnabled_ && !(other && other->type == 0));
}

void HXSpankFish::handleBeginContact(b2Contact* contact) {
    // Begin comes once per touch, so a touch that starts while collisions are off is not counted
    // when they come on.
    if (!isCollisionsEnabled_ || !objBody_) return;
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    if (!other || other->type != kGameObjectDataTypeCharacterPart) return;
    if (delegate_) delegate_->grumboSlapedWithSpeed(std::abs(static_cast<int>(objBody_->GetAngularVelocity())) * 100.0f);
    NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic() ? HXGlobalStatistic::sharedStatistic()->grumbo() : nullptr;
    if (!grumbo) return;
    grumbo->applyDamageFromElementCategory(0.01f, "FishBite");
    HXBruise::placeSpotOnGrumboPartGrumboDamage(other, grumbo, 0.2f * objBody_->GetLinearVelocity().Length());
}

void HXSpankFish::update(float) {
    if (!objBody_) return;
    const b2Vec2 c = objBody_->GetWorldPoint(b2Vec2(-kGripOffset, 0));
    const b2Vec2 r = c - objBody_->GetPosition();
    const b2Vec2 v = objBody_->GetLinearVelocityFromWorldPoint(c);
    const float r2 = r.LengthSquared();
    if (r2 <= 0) return;
    // The rate is cross(r, v) / r²: with r = 4.5 m and 90 m/s across it, 20 rad/s. v is the
    // velocity in the world, so dragging the whole fish across its length counts too. The cast
    // drops the fraction, so 15.9 stays silent.
    const Swish s = swishFor(static_cast<int>(b2Cross(r, v) / r2));
    if (!s.sounds) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPitchAndPos(kSwishSound, s.window, s.volume, s.pitch, Point(c.x, c.y));
}
