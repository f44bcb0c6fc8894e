/*
 * Builds the hoop's static boxes and its sprites in init and takes them away in the destructor.
 * The two are placed separately, boxes in metres and sprites in points, so moving the hoop means
 * changing both. The bodies are raw pointers into the world, which may go before the hoop does, so
 * they are looked up there before being destroyed.
 */
#include "items/gadgets/HXBasketballHoop.h"

#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBasketballHoop, QKNode);

namespace {
// Two positions are kept because one is not exactly half the other: 139, 408 goes with 69, 203.
// The order of kSprites matches the slots filled in init.
struct SpritePlace {
    const char* frame;
    Point atScale2, atOtherScales;
};
constexpr SpritePlace kSprites[] = {{"BasketBall1.png", {59, 224}, {30, 112}},
                                    {"BasketBall2.png", {72, 506}, {36, 253}},
                                    {"BasketBall3.png", {139, 408}, {69, 203}}};

// Compares the pointer and never reads through it, so it also works for a body whose world has
// gone.
bool isInWorld(const b2Body* body) {
    if (!HXWorld) return false;
    for (const b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext())
        if (b == body) return true;
    return false;
}
}  // namespace

HXBasketballHoop::HXBasketballHoop() = default;

HXBasketballHoop::~HXBasketballHoop() {
    for (b2Body** body : {&hoopBody1_, &hoopBody2_, &backboard_, &rack_, &board_}) {
        // Bodies of a world that has gone went with it.
        if (*body && isInWorld(*body)) {
            // The record is deleted first, while the body that leads to it still exists.
            HXDeleteBodyData(*body);
            if (HXPhysicsWorld* w = HXPhysicsWorld::owning(HXWorld)) w->destroyBody(*body);
            else HXWorld->DestroyBody(*body);
        }
        *body = nullptr;
    }
    for (Ptr<QKSprite>* s : {&sprite_, &sprite2_, &sprite3_})
        if (*s) (*s)->removeFromParentWithCleanup();
}

b2Body* HXBasketballHoop::makeBox(const b2Vec2& at, float halfWidth, float halfHeight, int kind) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = at;
    b2Body* body = HXWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 70;
    fixture.friction = 1;
    fixture.restitution = 0;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kind);
    data->setHandler(this);  // it handles no contacts
    HXSetBodyData(body, data);
    return body;
}

bool HXBasketballHoop::init() {
    if (!HXWorld) {
        QKLogLine("HXBasketballHoop: no world, no hoop");
        return false;
    }
    // The rim's ends are 3 m apart between centres, 2.8 m between their inner faces. A ball 2.29 m
    // wide passes with about half a metre to spare.
    hoopBody1_ = makeBox(b2Vec2(3.5f, 13.6f), 0.1f, 0.1f, kRimKind);
    hoopBody2_ = makeBox(b2Vec2(6.5f, 13.6f), 0.1f, 0.1f, kRimKind);
    backboard_ = makeBox(b2Vec2(2.9f, 16.8f), 0.1f, 2.8f, kBoardKind);
    rack_ = makeBox(b2Vec2(2.3f, 7.8f), 0.2f, 6.1f, kPoleKind);
    board_ = makeBox(b2Vec2(1.8f, 17.0f), 0.1f, 3.0f, kBoardKind);
    const bool scale2 = qkContentScaleFactor() == 2.0f;
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    Ptr<QKSprite>* slots[] = {&sprite_, &sprite2_, &sprite3_};
    for (int i = 0; i < 3; ++i) {
        Ptr<QKSprite> s = batches ? batches->createSpriteWithFrameZ(kSprites[i].frame, kSpriteZ) : nullptr;
        // A sprite that can't be made leaves its slot empty; the boxes work without it.
        if (!s) continue;
        s->setPosition(scale2 ? kSprites[i].atScale2 : kSprites[i].atOtherScales);
        *slots[i] = s;
    }
    return true;
}
