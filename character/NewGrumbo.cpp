/*
 * Builds a doll from six circle bodies, ties the head and limbs to the trunk with pairs of
 * distance joints, and runs its sprites, health, knock-outs, effects and contacts. The bodies come
 * first in init, because the joints, body records, sprites and helpers made after them look the
 * bodies up. Arrays such as parts_, joints_, sprites_, partInfos_ and grumboDestroyedJoints_ share
 * one part index, and the sayGoodBye callbacks clear them when the world destroys something.
 * Damage drains health_ until knockOut lets the doll go limp and schedules wakeUp, which refills
 * the health and rebuilds torn joints. While he is awake, raised flags decide which forces and
 * torques hold him upright.
 */
#include "character/NewGrumbo.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboEffectSpritesHandler.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/HXGrumboSpriteReplacer.h"
#include "character/HXGrumboTouchHandler.h"
#include "character/HXShadow.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/HXBatchNodeCache.h"
#include "damage/HXAcidEffect.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXBruise.h"
#include "damage/HXCutableSprite.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXGrumboCutHandler.h"
#include "character/HXGrumboDamageHandler.h"
#include "damage/HXGrumboPartsCopiesCache.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXHittingUpEffect.h"
#include "damage/HXLaserEffect.h"
#include "damage/HXOldSnowEffect.h"
#include "damage/HXOverlayedGrumboEffect.h"
#include "damage/HXPoisonEffect.h"
#include "damage/HXPressEffect.h"
#include "damage/HXSnowEffect.h"
#include "damage/HXStingHelper.h"
#include "damage/HXStinkyGasEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKParticleSystemQuad.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXFreezingItemProtocol.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/gadgets/JointUserData.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"
#include "wardrobe/HXWardrobeLoader.h"

GRUMBO_REGISTER_CLASS(NewGrumbo, QKNode);

namespace {

// Build constants for one part. Rows are found by part index, while ordinal is a separate
// numbering that is handed on to GrumboPartInfo: the trunk has index 0 but ordinal 2, the head
// index 1 but ordinal 1.
struct PartTable {
    const char* symbolicName;
    const char* mainFrame;
    const char* placeholderFrame;
    int ordinal;
    b2Vec2 offset;  // from the start point, metres
    float radius;
    float density;
    float friction;
    float angularDamping;
    // The right arm alone carries the extra bit 0x1000, so it can also meet a fixture whose
    // category has that bit but lacks 0x0001.
    uint16 maskBits;
};

// By part index.
const PartTable kParts[kGrumboPartsCount] = {
    {"GrumboBody", "Grumbo_Body.png", "Grumbo_Body_Placeholder.png", 2, {0, 0}, 1.682f, 80, 0.3f, 2.4f, 0x0001},
    {"GrumboHead", "Grumbo_Head.png", "Grumbo_Head_Placeholder.png", 1, {0, 3.9875f}, NewGrumbo::kHeadRadius, 40, 0.6f,
     1.7f, 0x0001},
    {"GrumboRArm", "Grumbo_Hand_R.png", "Grumbo_R_Arm_Placeholder.png", 4, {1.8125f, 1.8125f}, 0.783f, 40, 0.3f, 1.7f,
     0x1001},
    {"GrumboLArm", "Grumbo_Hand_L.png", "Grumbo_L_Arm_Placeholder.png", 3, {-1.8125f, 1.8125f}, 0.783f, 40, 0.3f, 1.7f,
     0x0001},
    {"GrumboRLeg", "Grumbo_Foot_R.png", "Grumbo_R_Leg_Placeholder.png", 6, {1.99375f, -1.99375f}, 0.754f, 40, 0.99f,
     1.7f, 0x0001},
    {"GrumboLLeg", "Grumbo_Foot_L.png", "Grumbo_L_Leg_Placeholder.png", 5, {-1.99375f, -1.99375f}, 0.754f, 40, 0.99f,
     1.7f, 0x0001},
};

// The walking order of every operation over all parts.
constexpr tGrumboPart kEnumerationOrder[kGrumboPartsCount] = {kGrumboPartHead,    kGrumboPartLeftLeg,
                                                               kGrumboPartRightLeg, kGrumboPartLeftArm,
                                                               kGrumboPartRightArm, kGrumboPartBody};

// Joint data is eleven numbers: trunk anchor x, y and limb anchor x, y for the first joint, the
// same four for the second, then the length, frequency and damping that both joints share.
// initPartJointsWithData relies on this order.
constexpr float kLen = NewGrumbo::kJointLength, kFreq = NewGrumbo::kJointFrequency, kDamp = NewGrumbo::kJointDamping;
const NewGrumbo::JointData kRightArmJoints = {0.58125f, 0.3125f, -0.125f, -0.125f, 0.64375f, 0.375f,
                                              -0.15625f, -0.15625f, kLen, kFreq, kDamp};
// Mirror image of the right arm: the same numbers with the x signs swapped. A change on one side
// has to be repeated on the other to keep the doll symmetrical; the legs follow the same rule.
const NewGrumbo::JointData kLeftArmJoints = {-0.58125f, 0.3125f, 0.125f, -0.125f, -0.64375f, 0.375f,
                                             0.15625f, -0.15625f, kLen, kFreq, kDamp};
const NewGrumbo::JointData kRightLegJoints = {0.36875f, -0.75f, -0.15625f, 0.15625f, 0.43125f, -0.8125f,
                                              -0.1875f, 0.1875f, kLen, kFreq, kDamp};
const NewGrumbo::JointData kLeftLegJoints = {-0.36875f, -0.75f, 0.15625f, 0.15625f, -0.43125f, -0.8125f,
                                             0.1875f, 0.1875f, kLen, kFreq, kDamp};
// The two joints sit side by side at x -0.345 and 0.345, so a tilting head stretches one and
// squeezes the other, which pulls it level again.
const NewGrumbo::JointData kHeadJoints = {-0.345f, 1.0f, -0.345f, -0.3125f, 0.345f, 1.0f, 0.345f, -0.3125f, kLen, kFreq, kDamp};
// Compared with kHeadJoints the trunk anchors drop from y 1.0 to 0.345 and the length is 0.11, so
// the head settles lower on the trunk.
const NewGrumbo::JointData kCoughJoints = {-0.345f, 0.345f, -0.345f, -0.3125f, 0.345f, 0.345f, 0.345f, -0.3125f,
                                           0.11f, kFreq, kDamp};
// Lower again than kCoughJoints: the trunk anchors are at y 0.172, with the same length of 0.11.
const NewGrumbo::JointData kVomitJoints = {-0.345f, 0.172f, -0.345f, -0.3125f, 0.345f, 0.172f, 0.345f, -0.3125f,
                                           0.11f, kFreq, kDamp};

// By part index: 200 for the trunk and head, 150 for each limb. These are both the starting values
// and the refill used by applyDamageForPartDestroyable.
const float kFullPartsHealth[kGrumboPartsCount] = {200, 200, 150, 150, 150, 150};
// Marks the placeholder child of a part's sprite; initializeRecycleCanvases finds it by this tag
// to learn how large a canvas the part needs.
constexpr int kPlaceholderTag = 77;
constexpr float kFireHitShake = 0.1f;  // metres
constexpr float kFireHitShakeTime = 0.3f;
constexpr int kPhotoPlaceholderTag = 78;
constexpr const char* kGrumboSheetTexture = "Grumbo.png";

// A missing body counts as standing still, so speed thresholds are simply not reached.
b2Vec2 bodySpeed(const b2Body* b) { return b ? b->GetLinearVelocity() : b2Vec2_zero; }

// An object jointed to one of the doll's parts (an icicle stuck in him, a biter clung on)
// goes wherever he goes: its touch on another part is no blow.
bool isStuckInDoll(const NewGrumbo& doll, const b2Body* object) {
    // One joint to any part is enough, and a null object has no joint list to walk, which gives
    // false.
    for (const b2JointEdge* e = object ? object->GetJointList() : nullptr; e; e = e->next)
        if (doll.isGrumboPart(e->other)) return true;
    return false;
}

}  // namespace

// The names come in walking order, head first and trunk last. The list is built on the first call
// and kept in a static, so the returned reference stays usable between calls.
const std::vector<std::string>& HXGrumboPartSymbolicNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (tGrumboPart p : kEnumerationOrder) v.emplace_back(kParts[p].symbolicName);
        return v;
    }();
    return names;
}

const std::map<std::string, std::string>& HXGrumboPartPlaceholderFrames() {
    static const std::map<std::string, std::string> frames = [] {
        std::map<std::string, std::string> m;
        for (const PartTable& p : kParts) m[p.symbolicName] = p.placeholderFrame;
        return m;
    }();
    return frames;
}

// ---- life -----------------------------------------------------------------------

NewGrumbo* NewGrumbo::mainCharacter() {
    // The statistic object holds the current doll. The destructor takes that pointer back, so
    // callers get null once the registered doll is gone.
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    return statistic ? statistic->grumbo() : nullptr;
}

// Finds the doll from one of its bodies by way of the record that initBodiesUserData attached. The
// type is tested first, and the cast gives null if the handler is an object of another class.
NewGrumbo* NewGrumbo::grumboForPart(const b2Body* body) {
    GameObjectData* data = HXBodyData(body);
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return nullptr;
    return dynamic_cast<NewGrumbo*>(data->handler);
}

Ptr<NewGrumbo> NewGrumbo::node() {
    auto g = make<NewGrumbo>();
    // A failed init drops the last reference here, so the destructor can run on a doll whose
    // helpers, shadow and ropes were not created yet. Its null tests cover that case.
    return g->init() ? g : nullptr;
}

NewGrumbo::NewGrumbo() = default;

// Takes back what the doll left with others: dump section, statistic pointer, flag holds,
// listener, drag handles, ropes, body records and nodes on the game layer. The members must still
// be alive for this, so it happens here and not in their own destructors.
NewGrumbo::~NewGrumbo() {
    StateDump::removeSection("character");
    // Cleared just when it still names this doll; another one may have been registered in the
    // meantime, and its pointer must stay.
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic(); statistic && statistic->grumbo() == this)
        statistic->setGrumbo(nullptr);
    // Lets go of the hold that setCanSpeak(false) may have taken on the speech flag.
    ownFlags_.removeAllFlags();
    // Scheduled effects are held by their schedules: they stop with the doll.
    if (electroShock_) electroShock_->stopAllSelectors();
    if (bubbleEffect_) bubbleEffect_->stopAllSelectors();
    if (laserEffect_) laserEffect_->stopAllSelectors();
    if (poisonEffect_) poisonEffect_->stopAllSelectors();
    if (alcoholEffect_) alcoholEffect_->stopAllSelectors();
    if (stinkyGasEffect_) stinkyGasEffect_->stopAllSelectors();
    HXPhysicsWorld* world = physicsWorld();
    // From here on the world no longer reports destroyed joints and bodies to an object that is
    // being taken apart.
    if (world) world->removeDestructionListener(this);
    // The handles let go of their joints while the world still lives.
    if (touchHandler_)
        for (const auto& handle : touchHandler_->grumboDragableParts()) handle->deattach();
    touchHandler_ = nullptr;
    // The ropes are on the game layer and updated by the private scheduler: they go with the doll.
    if (grumboRopes_) grumboRopes_->stopUpdate();
    // The bodies themselves are not destroyed here. What goes is their records, which hold raw
    // pointers to this doll, its sprites and its partInfos_ entries.
    removeBodiesUserData();
    // What the doll put on the game layer goes with it.
    if (grumboShadow_) grumboShadow_->removeFromParentAndCleanup(true);
    if (fart_) fart_->removeFromParentAndCleanup(true);
}

// Gives null after the world has gone, which is why the callers test the result before using it.
HXPhysicsWorld* NewGrumbo::physicsWorld() const { return world_.get(); }

bool NewGrumbo::init() {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    // Without a world there is nowhere to build bodies, so init fails here before it has
    // registered the doll anywhere.
    if (!world) {
        QKLog("NewGrumbo: no physics world to stand in");
        return false;
    }
    world_ = world;
    // Registered before the bodies exist, so a part or joint lost at any later moment is reported
    // and its pointer cleared.
    world->addDestructionListener(this);

    // 1.
    isTakeable_ = shiskaAvaliable_ = canSpeak_ = true;
    frozenInBlock_ = false;
    // 2.-3.
    initializePhisic();
    // The bodies must already stand at their offsets. grumboRopes_ is still null at this point, so
    // the rope calls inside these methods are passed over.
    initGrumboJoints();
    // 4.
    initBodiesUserData();
    // 5.
    particleEffect_ = HXGrumboParticleEffect::node();
    isKnockedOut_ = false;
    collideSelfParts_ = true;
    // 6.
    spriteReplacer_ = make<HXGrumboSpriteReplacer>();
    spriteReplacer_->initWithGrumboParts({body(), head(), rightArm(), leftArm(), rightLeg(), leftLeg()});
    // 7.
    effectSpritesHandler_ = make<HXGrumboEffectSpritesHandler>();
    effectSpritesHandler_->initWithGrumbo(this);
    // 8.
    std::copy(std::begin(kFullPartsHealth), std::end(kFullPartsHealth), partsHealth_.begin());
    health_ = kFullHealth;
    headColor_ = qkColor3B{255, 255, 255};
    setPosition(Point{0, 0});
    // 9.
    actionManager_ = make<HXGrumboActionManager>();
    actionManager_->initWithGrumbo(this);
    flagManger_ = make<HXGrumboFlagsManager>();
    flagManger_->initWithGrumbo(this);
    flagManger_->initializeFlags();
    speech_ = make<HXGrumboSpeech>();
    speech_->initWithGrumbo(this);
    // 10.
    grumboShadow_ = HXShadow::node();
    // A shadow that has joined the game layer already has a parent and stays there. Otherwise it
    // becomes the doll's child, at z -1, behind children with a higher z.
    if (grumboShadow_ && !grumboShadow_->parent()) addChildZTag(grumboShadow_.get(), -1, kQKNodeTagInvalid);
    // 11.
    if (HXGameLayer::sharedLayer() && HXParticleSystemsCache::sharedCache()) {
        // With a game layer and a cache present the system comes from the cache at z 300.
        // Otherwise the doll loads one of its own and carries it as a child.
        fart_ = HXParticleSystemsCache::systemWithFileZOrder("FartSystem.plist", 300);
    } else {
        fart_ = QKParticleSystemQuad::particleWithFile("FartSystem.plist");
        if (fart_) addChildZTag(fart_.get(), 3, kQKNodeTagInvalid);
    }
    // Kept silent until grumboWillFart restarts it.
    if (fart_) fart_->stopSystem();
    // 12.
    customData_ = Dictionary::create();
    // Index 0 is the trunk, which has no joint pair of its own. The true there makes
    // isJointDestroyedForPart answer yes for the trunk, so
    // setJointLengthAndFrequencyAndDampingForBodyPart leaves it alone, and the queries over torn
    // parts start at index 1.
    grumboDestroyedJoints_ = {true, false, false, false, false, false};
    // 13.
    cutHandler_ = make<HXGrumboCutHandler>();
    cutHandler_->initWithGrumbo(this);
    grumboDamageHandler_ = make<HXGrumboDamageHandler>();
    grumboDamageHandler_->initWithGrumbo(this);
    shakeDelimiter_ = 5;
    isNewFace_ = HXGlobalStatistic::sharedStatistic()->faceData() != nullptr;
    // 14.
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        // Builds a pool of up to six silent emitters. handleBeginContact takes the first idle one,
        // so several landings can raise dust at the same time; an emitter that fails to load just
        // makes the pool smaller.
        Ptr<QKParticleSystem> dust = QKParticleSystemQuad::particleWithFile("dust2Emitter.plist");
        if (!dust) continue;
        dust->stopSystem();
        addChildZTag(dust.get(), 1, kQKNodeTagInvalid);
        dusts_.push_back(dust);
    }
    // 15.
    grumboRopes_ = make<HXGrumboRopes>();
    grumboRopes_->initWithGrumbo(this);
    touchHandler_ = make<HXGrumboTouchHandler>();
    touchHandler_->initWithGrumbo(this);
    partCopiesCache_ = make<HXGrumboPartsCopiesCache>();
    partCopiesCache_->initWithGrumbo(this);
    // 16.
    contactDelimeter_ = false;
    // The greeting waits for the first contact that reaches handlePreSolveContactOldManifold.
    needToSayHello_ = true;
    // Where the doll comes back after the trash animation when no other point is given.
    recycleAppearPoint_ = startPoint();
    grumboGravity_ = 1;
    // Extra height in metres. It lifts both the line that isGrumboOnGround compares the legs with
    // and the height above which updateGrumbo pulls the trunk down.
    bonusGroundHeight_ = 0;
    // 17.
    initializeRecycleCanvases();

    publishStateDump();
    return true;
}

b2Vec2 NewGrumbo::startPoint() const { return b2Vec2(HXWorldCenter.x, kStartY); }

// Makes one dynamic circle body for the trunk or a limb at the given world position. It returns
// null without a world or when the world gives no body, so entries of parts_ can be null and users
// of the array have to test them.
b2Body* NewGrumbo::createPartBody(tGrumboPart part, const b2Vec2& position, float radius, float density,
                                  float friction, float angularDamping, uint16 maskBits) {
    HXPhysicsWorld* world = physicsWorld();
    if (!world) return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.angle = 0;
    def.awake = true;
    def.enabled = true;
    // A body that may not sleep goes on being simulated while the doll stands still.
    def.allowSleep = false;
    def.linearDamping = 0;
    def.angularDamping = angularDamping;
    def.gravityScale = 1;
    b2Body* b = world->createBody(def);
    if (!b) return nullptr;
    if (part == kGrumboPartRightLeg || part == kGrumboPartLeftLeg) {
        b2MassData mass;
        mass.mass = 80;
        mass.center.SetZero();
        mass.I = 3;
        b->SetMassData(&mass);
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = density;
    fd.friction = friction;
    fd.restitution = 0;
    fd.filter.categoryBits = 0xFFFF;
    fd.filter.maskBits = maskBits;
    // Box2D never lets two fixtures of the same negative group collide, whatever their masks say.
    // The head fixture uses the same number, so the doll's own circles pass through one another.
    fd.filter.groupIndex = -33;
    b2SetUserData(fd, &fixtureData_[part]);
    b2Fixture* fixture = world->createFixture(b, fd);
    if (part == kGrumboPartHead) normalHeadFixture_ = fixture;
    return b;
}

void NewGrumbo::initializePhisic() {
    // Parts are placed around this point by their table offsets: the right arm, for example,
    // starts 1.8125 m to the right of the trunk and 1.8125 m above it.
    const b2Vec2 s = startPoint();
    for (tGrumboPart part : {kGrumboPartBody, kGrumboPartRightArm, kGrumboPartLeftArm, kGrumboPartRightLeg,
                             kGrumboPartLeftLeg}) {
        const PartTable& t = kParts[part];
        parts_[part] =
            createPartBody(part, s + t.offset, t.radius, t.density, t.friction, t.angularDamping, t.maskBits);
    }
    // The head is made apart from the others because its circle comes from
    // createHeadFixtureForScale, which can also build it at other sizes.
    const PartTable& h = kParts[kGrumboPartHead];
    HXPhysicsWorld* world = physicsWorld();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = s + h.offset;
    def.allowSleep = false;
    def.angularDamping = h.angularDamping;
    parts_[kGrumboPartHead] = world ? world->createBody(def) : nullptr;
    // Has to follow the assignment above, since the method fetches the head body from parts_.
    createHeadFixtureForScale(1);
}

// Adds a circle of kHeadRadius times scale to the head body and returns it. Fixtures already on
// the head are left in place, so a caller who wants a replacement must remove the earlier one.
b2Fixture* NewGrumbo::createHeadFixtureForScale(float scale) {
    b2Body* h = head();
    HXPhysicsWorld* world = physicsWorld();
    // Written as a negated comparison so that NaN is refused along with zero and negative scales;
    // infinity is caught by the second test.
    if (!h || !world || !(scale > 0) || !std::isfinite(scale)) return nullptr;
    b2CircleShape circle;
    circle.m_radius = kHeadRadius * scale;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = kParts[kGrumboPartHead].density;
    fd.friction = kParts[kGrumboPartHead].friction;
    fd.restitution = 0;
    fd.filter.categoryBits = 0xFFFF;
    fd.filter.maskBits = kParts[kGrumboPartHead].maskBits;
    fd.filter.groupIndex = -33;
    b2SetUserData(fd, &fixtureData_[kGrumboPartHead]);
    b2Fixture* fixture = world->createFixture(h, fd);
    // The fixture of scale 1 is remembered as the normal one; other sizes do not replace that
    // pointer.
    if (scale == 1 && fixture) normalHeadFixture_ = fixture;
    return fixture;
}

// Gives each existing body a main sprite and a record, adds the placeholder, face and photo
// children, and then makes two snow effects per part. Later look-ups from a body to its sprite,
// part index or doll go through the record set here.
void NewGrumbo::initBodiesUserData() {
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    QKSpriteBatchNode* sheet = batches ? batches->getNodeForFile(kGrumboSheetTexture) : nullptr;
    if (sheet && sheet->parent()) sheet->parent()->reorderChildZ(sheet, 400);

    // Prefers a sprite drawn through the shared batch node and falls back to a stand-alone one
    // added to the doll. It gives null when the frame cannot be loaded either way.
    auto makeSprite = [&](const char* frame, int z) -> Ptr<QKSprite> {
        Ptr<QKSprite> sprite;
        if (batches) sprite = batches->createSpriteSubclassWithFrameNameZ("HXCutableSprite", frame, z);
        if (!sprite) {
            sprite = createObjectOfClass<QKSprite>("HXCutableSprite");
            if (sprite && !sprite->initWithSpriteFrameName(frame)) sprite = nullptr;
            if (sprite) addChildZTag(sprite.get(), z, kQKNodeTagInvalid);
        }
        return sprite;
    };

    for (tGrumboPart part : {kGrumboPartBody, kGrumboPartRightArm, kGrumboPartLeftArm, kGrumboPartRightLeg,
                             kGrumboPartLeftLeg, kGrumboPartHead}) {
        b2Body* b = parts_[part];
        if (!b) continue;
        const PartTable& t = kParts[part];
        Ptr<QKSprite> sprite = makeSprite(t.mainFrame, 100);
        sprites_[part] = sprite;
        GrumboPartInfo& info = partInfos_[part];
        info.partIndex = part;
        info.ordinal = t.ordinal;

        // The doll owns this record through records_ until removeBodiesUserData or
        // sayGoodByeToBody frees it. It is attached even when the sprite is missing, because the
        // contact code recognises a part by the type in its record.
        auto* data = new GameObjectData(kGameObjectDataTypeCharacterPart, 0);
        data->sprite = sprite.get();
        data->userInfo = &info;
        // The way back from a body to the doll, used by grumboForPart.
        data->setHandler(this);
        HXSetBodyData(b, data);
        records_[part] = data;

        // A part without a sprite still has its body, info and record; it just gets no picture,
        // placeholder or face.
        if (!sprite) continue;
        sprite->setIsRelativeAnchorPoint(false);
        // Bodies are placed in metres and sprites in points; HXPTMRatio converts between them.
        sprite->setPosition(Point{b->GetPosition().x * HXPTMRatio, b->GetPosition().y * HXPTMRatio});
        Ptr<QKSprite> placeholder = createObjectOfClass<QKSprite>("HXCutableSprite");
        // On the head the placeholder goes at z 405, above the photo at 400. On the other parts it
        // sits at 400.
        if (placeholder && placeholder->initWithSpriteFrameName(t.placeholderFrame))
            sprite->addChildZTag(placeholder.get(), part == kGrumboPartHead ? 405 : 400, kPlaceholderTag);
        if (part == kGrumboPartHead) {
            face_ = HXGrumboFace::faceWithHeadSpriteZOrder(sprite.get(), 350);
            if (face_) {
                face_->setHeadBody(b);
                addChildZTag(face_.get(), 2, kQKNodeTagInvalid);
            }
            auto photo = QKSprite::spriteWithSpriteFrameName("Grumbo_Photo_Placeholder.png");
            if (photo) sprite->addChildZTag(photo.get(), 400, kPhotoPlaceholderTag);
        }
    }

    snowEffects_.clear();
    const float r = HXPTMRatio;
    // Radii here are in metres and are multiplied by the points-per-metre ratio when the effects
    // are made.
    struct SnowSpec {
        tGrumboPart part;
        float snowRadius, oldSnowRadius;
    };
    // The head's old snow spreads over 1.540625 * 1.3, about 2.003 m. The arms use 0.783 * 0.9 =
    // 0.7047 m, a little inside their physics circle, while the trunk and legs use their full
    // radius.
    const SnowSpec specs[] = {{kGrumboPartHead, 1.540625f, 1.540625f * 1.3f}, {kGrumboPartBody, 1.682f, 1.682f},
                              {kGrumboPartLeftArm, 0.783f * 0.9f, 0.783f * 0.9f},
                              {kGrumboPartRightArm, 0.783f * 0.9f, 0.783f * 0.9f},
                              {kGrumboPartLeftLeg, 0.754f, 0.754f}, {kGrumboPartRightLeg, 0.754f, 0.754f}};
    for (const SnowSpec& snowSpec : specs) {
        QKSprite* base = sprites_[snowSpec.part].get();
        auto snow = make<HXSnowEffect>();
        snow->initWithBaseNodeRadius(base, snowSpec.snowRadius * r);
        auto oldSnow = make<HXOldSnowEffect>();
        if (snowSpec.part == kGrumboPartHead)
            oldSnow->initWithBaseNodeRadiusAndSpecialPlacesFile(base, snowSpec.oldSnowRadius * r, "SnowPlaces.plist");
        else
            oldSnow->initWithBaseNodeRadius(base, snowSpec.oldSnowRadius * r);
        // The info gets plain pointers, while snowEffects_ holds the references that keep the
        // effects alive. Emptying snowEffects_ on its own would leave these two pointers dangling.
        partInfos_[snowSpec.part].snow = snow.get();
        partInfos_[snowSpec.part].oldSnow = oldSnow.get();
        snowEffects_.emplace_back(snow);
        snowEffects_.emplace_back(oldSnow);
    }
}

// Frees the records of the parts and empties their slots, so that a second call does nothing.
void NewGrumbo::removeBodiesUserData() {
    const bool bodiesLive = physicsWorld() != nullptr;  // else they went with their world
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        if (!records_[i]) continue;
        // parts_ is read just while the world lives, since the bodies' memory goes with it. The
        // comparison makes sure that the data on the body is still ours; if it is not, our record
        // is deleted directly and the body is left alone.
        if (bodiesLive && parts_[i] && HXBodyData(parts_[i]) == records_[i])
            HXDeleteBodyData(parts_[i]);
        else
            delete records_[i];
        records_[i] = nullptr;
    }
}

void NewGrumbo::onEnter() {
    QKNode::onEnter();
    // Removing the timer first keeps a node that enters the scene again from having checkState
    // scheduled twice.
    unschedule(schedule_selector(NewGrumbo::checkState));
    // Ten checks a second, so the idle clock and the effect delay advance in steps of about 0.1 s.
    scheduleInterval(schedule_selector(NewGrumbo::checkState), 0.1f);
    if (speech_) speech_->resume();
}

void NewGrumbo::onExit() {
    if (speech_) speech_->pause();
    QKNode::onExit();
}

std::string NewGrumbo::description() const {
    if (description_.empty()) description_ = "<NewGrumbo health " + std::to_string(health_) + ">";
    return description_;
}

// ---- destruction notices -----------------------------------------------------------

void NewGrumbo::sayGoodByeToJoint(b2Joint* joint) {
    // Empties the slot of a joint the world has destroyed, so that destroyPartJoints and the
    // length setter do not touch freed memory. The drag handles may hold a joint of their own and
    // are told as well.
    for (auto& pair : joints_)
        for (b2DistanceJoint*& j : pair)
            if (j == joint) j = nullptr;
    if (touchHandler_)
        for (const auto& handle : touchHandler_->grumboDragableParts())
            if (handle->dragJoint() == joint) handle->dragJointWasDestroyed();
}

void NewGrumbo::sayGoodByeToFixture(b2Fixture* fixture) {
    if (fixture == normalHeadFixture_) normalHeadFixture_ = nullptr;
}

void NewGrumbo::sayGoodByeToBody(b2Body* body) {
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        if (parts_[i] != body) continue;
        // A part destroyed by someone else: the doll carries on without it, torn off.
        if (HXBodyData(body) == records_[i]) HXDeleteBodyData(body);
        // With both pointers cleared, removeBodiesUserData passes this part over and does not free
        // the record again.
        records_[i] = nullptr;
        parts_[i] = nullptr;
        // The trunk has no torn state of its own, so its entry keeps the value from init.
        if (i != kGrumboPartBody) grumboDestroyedJoints_[i] = true;
        if (sprites_[i]) sprites_[i]->setVisible(false);
        if (HXGrumboDragablePart* handle = touchHandler_ ? touchHandler_->getDragableObjectForPart(body) : nullptr)
            handle->partWasDestroyed();
    }
}

// ---- look-ups ---------------------------------------------------------------------------

b2Body* NewGrumbo::getPartBodyForType(int index) const {
    return index >= 0 && index < kGrumboPartsCount ? parts_[index] : nullptr;
}

bool NewGrumbo::isGrumboPart(const b2Body* b) const {
    // The null test matters because a lost part leaves a null in parts_, which a null argument
    // would otherwise match.
    return b && std::find(parts_.begin(), parts_.end(), b) != parts_.end();
}

// A null or foreign body gives 0, which is also the trunk's index. Code that must tell the two
// apart asks isGrumboPart first, as getSymbolicNameForPart does.
tGrumboPart NewGrumbo::getPartTypeForBodyPart(const b2Body* b) const {
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (b && parts_[i] == b) return i;
    return 0;
}

b2Body* NewGrumbo::getPartForSymbolicName(const std::string& name) const {
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (name == kParts[i].symbolicName) return parts_[i];
    return nullptr;
}

std::string NewGrumbo::getSymbolicNameForPart(const b2Body* b) const {
    if (!isGrumboPart(b)) return "";
    return kParts[getPartTypeForBodyPart(b)].symbolicName;
}

// Reads the sprite from the body's record and not from sprites_, so it also answers for a part of
// another doll. Bodies of other types give null.
QKSprite* NewGrumbo::getSpriteForPart(const b2Body* b) const {
    if (!b) return nullptr;
    GameObjectData* data = HXBodyData(b);
    if (data && data->type == kGameObjectDataTypeCharacterPart) return dynamic_cast<QKSprite*>(data->sprite);
    return nullptr;
}

QKSprite* NewGrumbo::getSpriteForPartName(const std::string& name) const {
    return getSpriteForPart(getPartForSymbolicName(name));
}

// Visits the parts in walking order. Each slot is tested right before its call, so a part lost
// while an earlier block ran is skipped.
void NewGrumbo::enumerateGrumboPartsUsingBlock(const std::function<void(b2Body*)>& block) const {
    for (tGrumboPart p : kEnumerationOrder)
        if (parts_[p]) block(parts_[p]);
}

void NewGrumbo::enumerateGrumboPartsSpritesUsingBlock(const std::function<void(QKSprite*)>& block) const {
    for (tGrumboPart p : kEnumerationOrder)
        if (QKSprite* s = getSpriteForPart(parts_[p])) block(s);
}

// Compares squared distances from the body centres, which gives the same order without a square
// root. On a tie the part that comes earlier in the walking order wins, and null comes back when
// no part is left.
b2Body* NewGrumbo::getNearestGrumboPart(const b2Vec2& point) const {
    b2Body* nearest = nullptr;
    float best = 0;
    for (tGrumboPart p : kEnumerationOrder) {
        b2Body* b = parts_[p];
        if (!b) continue;
        float d = b2DistanceSquared(b->GetPosition(), point);
        if (!nearest || d < best) {
            nearest = b;
            best = d;
        }
    }
    return nearest;
}

bool NewGrumbo::queryAABB(const b2AABB& box) const {
    for (b2Body* b : parts_)
        if (b && b2BodyTestOverlap(b, box)) return true;
    return false;
}

bool NewGrumbo::isGrumboOnGround() const {
    // A world height, not a distance from the floor: with no bonus height a leg centre at y 2.9
    // counts as on the ground and one at 3.0 does not. One leg below the line is enough, and a
    // torn-off leg counts too.
    float line = bonusGroundHeight_ + 3.0f;
    return (leftLeg() && leftLeg()->GetPosition().y < line) || (rightLeg() && rightLeg()->GetPosition().y < line);
}

// True when both legs are out of use, whether frozen or torn, in any mix. It looks at
// freezeEffect_ directly, because the accessor of the same name would create the effect just to
// answer the question.
bool NewGrumbo::legsDisabled() const {
    auto out = [&](tGrumboPart leg) {
        HXOverlayedGrumboEffect* freeze = freezeEffect_.get();
        return (freeze && freeze->isPartEffected(leg)) || grumboDestroyedJoints_[leg];
    };
    return out(kGrumboPartRightLeg) && out(kGrumboPartLeftLeg);
}

// Takes the index from the body's record. Bodies that are not character parts, or whose record has
// no info, give false.
bool NewGrumbo::isJointDestroyedForPart(const b2Body* b) const {
    GameObjectData* data = HXBodyData(b);
    if (!data || data->type != kGameObjectDataTypeCharacterPart || !data->userInfo) return false;
    int index = static_cast<GrumboPartInfo*>(data->userInfo)->partIndex;
    return index >= 0 && index < kGrumboPartsCount && grumboDestroyedJoints_[index];
}

// Starts at index 1 because the trunk's entry is set to true in init and would make the answer
// true for a whole doll.
bool NewGrumbo::isGrumboHasDisassembledParts() const {
    return std::any_of(grumboDestroyedJoints_.begin() + 1, grumboDestroyedJoints_.end(), [](bool d) { return d; });
}

bool NewGrumbo::isAllGrumboJointsDestroyed() const {
    return std::all_of(grumboDestroyedJoints_.begin() + 1, grumboDestroyedJoints_.end(), [](bool d) { return d; });
}

// An index out of range gives null instead of reading past the array; which is 0 or 1 for the two
// joints of the pair.
b2DistanceJoint* NewGrumbo::partJoint(tGrumboPart part, int which) const {
    if (part < 0 || part >= kGrumboPartsCount || which < 0 || which > 1) return nullptr;
    return joints_[part][which];
}

void NewGrumbo::setPartFixedRotation(b2Body* part, bool fixed) {
    if (part) part->SetFixedRotation(fixed);
}

bool NewGrumbo::isFlagRaised(const char* key) const { return flagManger_ && flagManger_->isFlagRaised(key); }

// ---- joints -------------------------------------------------------------------------------

namespace {
// Maps a part to its destroy method without arguments, so that a tear can be scheduled and called
// off by the same selector. The trunk has none and gives null.
SEL_CallFunc destroySelectorForPart(tGrumboPart part) {
    switch (part) {
        case kGrumboPartHead: return callfunc_selector(NewGrumbo::destroyHeadJoints);
        case kGrumboPartRightArm: return callfunc_selector(NewGrumbo::destroyRARMJoint);
        case kGrumboPartLeftArm: return callfunc_selector(NewGrumbo::destroyLARMJoint);
        case kGrumboPartRightLeg: return callfunc_selector(NewGrumbo::destroyRLEGJoint);
        case kGrumboPartLeftLeg: return callfunc_selector(NewGrumbo::destroyLLEGJoint);
        default: return nullptr;
    }
}
}  // namespace

// Ties a part to the trunk with two distance joints built from the eleven numbers of its joint
// data. The trunk and unknown indexes are ignored.
void NewGrumbo::initPartJointsWithData(tGrumboPart part, const JointData& d) {
    if (part <= kGrumboPartBody || part >= kGrumboPartsCount) return;
    // A tear still waiting on the timer would otherwise break the new joints a moment later.
    if (SEL_CallFunc sel = destroySelectorForPart(part)) stopSelector(this, sel);
    // A part that still holds a joint keeps what it has. To change to other joint data, the old
    // pair has to be destroyed first.
    if (joints_[part][0] || joints_[part][1]) return;
    HXPhysicsWorld* world = physicsWorld();
    b2Body* trunk = body();
    b2Body* limb = parts_[part];
    if (!world || !trunk || !limb) return;
    for (int which = 0; which < 2; ++which) {
        b2DistanceJointDef def;
        def.bodyA = trunk;
        def.bodyB = limb;
        def.collideConnected = false;
        // The second joint's anchors begin four numbers further on. For the right arm, joint 0
        // takes trunk (0.58125, 0.3125) and limb (-0.125, -0.125), and joint 1 takes (0.64375,
        // 0.375) and (-0.15625, -0.15625), each times kJointAnchorScale.
        def.localAnchorA.Set(d[which * 4 + 0] * kJointAnchorScale, d[which * 4 + 1] * kJointAnchorScale);
        def.localAnchorB.Set(d[which * 4 + 2] * kJointAnchorScale, d[which * 4 + 3] * kJointAnchorScale);
        // Keeps the rest length from dropping under Box2D's smallest meaningful distance, for
        // instance when the data says 0.
        def.length = std::max(d[8], b2_linearSlop);
        b2SetFrequencyAndDampingRatio(def, d[9], d[10]);
        // The joint can arrive as the return value or through the callback, and both fill the same
        // slot. The weak pointer covers a callback that comes after the doll has been destroyed.
        WeakPtr<NewGrumbo> weak(this);
        b2Joint* made = world->createJoint(def, [weak, part, which](b2Joint* j) {
            if (NewGrumbo* self = weak.get()) self->joints_[part][which] = static_cast<b2DistanceJoint*>(j);
        });
        if (made) joints_[part][which] = static_cast<b2DistanceJoint*>(made);
    }
    // From here the part counts as attached, even if its joint is still to come through the
    // callback.
    grumboDestroyedJoints_[part] = false;
}

// Parts whose joints still exist are left as they are by the test in initPartJointsWithData, so
// this call fills in what is missing and can be made on a doll that is whole.
void NewGrumbo::initGrumboJoints() {
    initArmJoints();
    initLegJoints();
    initHeadJoint();
    if (grumboRopes_) grumboRopes_->restoreRopeForBody(body());
}

void NewGrumbo::initArmJoints() {
    initRARMJoint();
    initLARMJoint();
}

void NewGrumbo::initLegJoints() {
    initRLEGJoint();
    initLLEGJoint();
}

// Mends the rope as well as the joint. The ForScale variant leaves the rope out, since its caller
// did not tear it.
void NewGrumbo::initRARMJoint() {
    if (grumboRopes_) grumboRopes_->restoreRopeForBody(rightArm());
    initRARMJointWithData(kRightArmJoints);
}
void NewGrumbo::initLARMJoint() {
    if (grumboRopes_) grumboRopes_->restoreRopeForBody(leftArm());
    initLARMJointWithData(kLeftArmJoints);
}
void NewGrumbo::initRLEGJoint() {
    if (grumboRopes_) grumboRopes_->restoreRopeForBody(rightLeg());
    initRLEGJointWithData(kRightLegJoints);
}
void NewGrumbo::initLLEGJoint() {
    if (grumboRopes_) grumboRopes_->restoreRopeForBody(leftLeg());
    initLLEGJointWithData(kLeftLegJoints);
}
void NewGrumbo::initHeadJoint() { initHeadJointWithData(kHeadJoints); }
// Fills the same two head slots as initHeadJoint, so the head hangs on one set of joint data at a
// time.
void NewGrumbo::initCoughJoint() { initHeadJointWithData(kCoughJoints); }
void NewGrumbo::initVomitJoint() { initHeadJointWithData(kVomitJoints); }

namespace {
NewGrumbo::JointData scaledJointData(const NewGrumbo::JointData& d, float scale) {
    NewGrumbo::JointData s = d;
    // Scales the eight anchor numbers and leaves length, frequency and damping alone. With scale 2
    // the right arm's first anchor x goes from 0.58125 to 1.1625 while the joints stay as short
    // and stiff as before.
    for (int i = 0; i < 8; ++i) s[i] *= scale;
    return s;
}
}  // namespace

void NewGrumbo::initRARMJointForScale(float scale) { initRARMJointWithData(scaledJointData(kRightArmJoints, scale)); }
void NewGrumbo::initLARMJointForScale(float scale) { initLARMJointWithData(scaledJointData(kLeftArmJoints, scale)); }

// For the trunk this means the joints of the whole doll, as the trunk is the other end of each
// pair.
void NewGrumbo::initJointsForPart(b2Body* b) {
    if (!isGrumboPart(b)) return;
    switch (getPartTypeForBodyPart(b)) {
        case kGrumboPartBody: initGrumboJoints(); break;
        case kGrumboPartHead: initHeadJoint(); break;
        case kGrumboPartRightArm: initRARMJoint(); break;
        case kGrumboPartLeftArm: initLARMJoint(); break;
        case kGrumboPartRightLeg: initRLEGJoint(); break;
        case kGrumboPartLeftLeg: initLLEGJoint(); break;
    }
}

void NewGrumbo::destroyPartJoints(tGrumboPart part) {
    HXPhysicsWorld* world = physicsWorld();
    // The slot is emptied before the world destroys the joint, so code that runs during the
    // destruction does not find a dying joint in joints_.
    for (b2DistanceJoint*& j : joints_[part]) {
        b2Joint* joint = j;
        j = nullptr;
        if (joint && world) world->destroyJoint(joint);
    }
}

// With tear set to false the rope stays whole, which initArmsJointForScale uses when it merely
// swaps the joints. The flag set at the end is what rebuildDestroyedJoints looks for when it puts
// the limb back.
void NewGrumbo::destroyLimbJointsWithTearingRope(tGrumboPart part, bool tear) {
    if (tear && grumboRopes_) grumboRopes_->tearRopeForBody(parts_[part]);
    if (joints_[part][0] && joints_[part][1]) destroyPartJoints(part);
    grumboDestroyedJoints_[part] = true;
}

void NewGrumbo::destroyRARMJoint() {
    // Takes itself off the timer first. A direct call then leaves no delayed tear behind that
    // could hit joints rebuilt later; the other destroy methods do the same.
    stopSelector(this, callfunc_selector(NewGrumbo::destroyRARMJoint));
    destroyRARMJointWithTearingRope(true);
}
void NewGrumbo::destroyLARMJoint() {
    stopSelector(this, callfunc_selector(NewGrumbo::destroyLARMJoint));
    destroyLARMJointWithTearingRope(true);
}
void NewGrumbo::destroyRLEGJoint() {
    stopSelector(this, callfunc_selector(NewGrumbo::destroyRLEGJoint));
    destroyRLEGJointWithTearingRope(true);
}
void NewGrumbo::destroyLLEGJoint() {
    stopSelector(this, callfunc_selector(NewGrumbo::destroyLLEGJoint));
    destroyLLEGJointWithTearingRope(true);
}

void NewGrumbo::destroyHeadJoints() {
    stopSelector(this, callfunc_selector(NewGrumbo::destroyHeadJoints));
    if (joints_[kGrumboPartHead][0] && joints_[kGrumboPartHead][1]) {
        destroyPartJoints(kGrumboPartHead);
        grumboDestroyedJoints_[kGrumboPartHead] = true;
    }
}

void NewGrumbo::destroyArmJoints() {
    destroyRARMJoint();
    destroyLARMJoint();
}

void NewGrumbo::destroyLegJoints() {
    destroyRLEGJoint();
    destroyLLEGJoint();
}

// The trunk is ignored here, unlike in initJointsForPart; destroyGrumboJoints takes the whole doll
// apart.
void NewGrumbo::destroyJointsForPart(b2Body* b) {
    if (!isGrumboPart(b)) return;
    switch (getPartTypeForBodyPart(b)) {
        case kGrumboPartHead: destroyHeadJoints(); break;
        case kGrumboPartRightArm: destroyRARMJoint(); break;
        case kGrumboPartLeftArm: destroyLARMJoint(); break;
        case kGrumboPartRightLeg: destroyRLEGJoint(); break;
        case kGrumboPartLeftLeg: destroyLLEGJoint(); break;
        default: break;
    }
}

void NewGrumbo::destroyGrumboJoints() {
    stopSelector(this, callfunc_selector(NewGrumbo::destroyGrumboJoints));
    // The first head joint stands for a doll in one piece. If it is gone, nothing more is torn and
    // no rebuild is scheduled.
    if (!joints_[kGrumboPartHead][0]) return;
    destroyLegJoints();
    destroyArmJoints();
    destroyHeadJoints();
    // Cancelling first leaves one rebuild pending, 11 s from now, however often the doll is taken
    // apart.
    stopSelector(this, callfunc_selector(NewGrumbo::initGrumboJoints));
    runSelectorAfterDelay(this, callfunc_selector(NewGrumbo::initGrumboJoints), 11.0f);
}

// Schedules the tear 0.1 s ahead instead of doing it at once. Another call within that time
// restarts the wait, and until it ends initPartJointsWithData or wakeUp can still call the tear
// off. Index 0, the trunk, is not accepted.
void NewGrumbo::destroyDistanceJointForPart(int index) {
    SEL_CallFunc sel = index >= 1 && index <= 5 ? destroySelectorForPart(index) : nullptr;
    if (!sel) return;
    stopSelector(this, sel);
    runSelectorAfterDelay(this, sel, 0.1f);
}

// Removes a part from play without destroying its body: joints are cut, gasoline is taken off, the
// body is parked at (-100, -100) with its angle kept, and the layer is told to drop a drag that
// holds it.
void NewGrumbo::destroyAllJointsForPartAndHidePart(b2Body* b) {
    if (!isGrumboPart(b)) return;
    // 1.
    destroyJointsForPart(b);
    // 2. Joints that gluing items hold on the part: told, then destroyed.
    if (HXPhysicsWorld* world = physicsWorld()) {
        // The joints are collected first, because destroying one unlinks its edge from the list
        // that is being walked.
        std::vector<b2Joint*> held;
        for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
            if (const JointUserData* data = JointUserData::ofJoint(e->joint); data && (data->flags & JointUserData::kHeldOnBody))
                held.push_back(e->joint);
        for (b2Joint* joint : held) {
            if (const JointUserData* data = JointUserData::ofJoint(joint))
                if (HXJointDelegate* item = data->jointDelegate()) item->jontWillBeDestroyed(joint);
            world->destroyJoint(joint);
        }
    }
    // 3.
    if (b == body() && particleEffect_) particleEffect_->stopAllSystems();
    // 4.
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->removeGasolineFromGrumboPart(b);
    // 5.
    if (HXPhysicsWorld* world = physicsWorld()) world->setBodyTransform(b, b2Vec2(-100, -100), b->GetAngle());
    // 6.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer(); layer && touchHandler_)
        if (HXGrumboDragablePart* handle = touchHandler_->getDragableObjectForPart(b))
            layer->holdingDragItemWillDestroy(handle);
}

// The value -1 asks for the standard setting, not for the current one. A call with length 0.5,
// frequency -1 and damping -1 sets the length to 0.5 and puts the other two back to their
// defaults. The trunk and torn parts are left alone.
void NewGrumbo::setJointLengthAndFrequencyAndDampingForBodyPart(float length, float hz, float damping, b2Body* part) {
    if (!isGrumboPart(part) || isJointDestroyedForPart(part)) return;
    tGrumboPart index = getPartTypeForBodyPart(part);
    if (length == -1) length = kJointLength;
    if (hz == -1) hz = kJointFrequency;
    if (damping == -1) damping = kJointDamping;
    for (b2DistanceJoint* j : joints_[index]) {
        if (!j) continue;
        j->SetLength(length);
        b2SetFrequencyAndDampingRatio(j, hz, damping);
    }
}

void NewGrumbo::initArmsJointForScale(float scale) {
    b2Body* ra = rightArm();
    b2Body* la = leftArm();
    b2Body* trunk = body();
    HXPhysicsWorld* world = physicsWorld();
    if (!ra || !la || !trunk || !world) return;
    // The trunk is turned to angle 0 while the arm joints are swapped, so the three angles are
    // kept here and set back at the end. The ropes are not torn by the swap.
    float raAngle = ra->GetAngle(), laAngle = la->GetAngle(), trunkAngle = trunk->GetAngle();
    world->setBodyTransform(trunk, trunk->GetPosition(), 0);
    destroyRARMJointWithTearingRope(false);
    initRARMJointForScale(scale);
    destroyLARMJointWithTearingRope(false);
    initLARMJointForScale(scale);
    world->setBodyTransform(trunk, trunk->GetPosition(), trunkAngle);
    world->setBodyTransform(la, la->GetPosition(), laAngle);
    world->setBodyTransform(ra, ra->GetPosition(), raAngle);
}

// ---- position and appearance -----------------------------------------------------------------

void NewGrumbo::setNewPosition(const b2Vec2& p) {
    resetInactivity();
    HXPhysicsWorld* world = physicsWorld();
    // A position with NaN or infinity is refused, since it would spoil the transforms of six
    // bodies at once.
    if (!world || !p.IsValid()) return;
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (parts_[i]) world->setBodyTransform(parts_[i], p + kParts[i].offset, 0);
    // Without this the parts would carry the speed they had before the move and fly off from the
    // new place.
    for (b2Body* b : parts_)
        if (b) b->SetLinearVelocity(b2Vec2_zero);
    for (b2Body* b : parts_)
        if (b) b->SetAngularVelocity(0);
    if (stinkyGasEffect_) stinkyGasEffect_->resetGasAmount();
    if (actionManager_) actionManager_->grumboWillReset();
    if (grumboRopes_) grumboRopes_->resetRopesPosition();
}

void NewGrumbo::resetPositionAtPoint(const b2Vec2& p) {
    // While the trash animation runs the doll is parked away from the field, and other code must
    // not bring it back early.
    if (isTrashAnimationRun()) return;
    setNewPosition(p);
    if (HXWardrobeLoader* wardrobe = HXWardrobeLoader::sharedLoader()) wardrobe->startWardrobeEffect();
    // A doll that is down gets a spin to one side or the other, so it tumbles instead of dropping
    // in its rest pose.
    if (isKnockedOut_ && body()) body()->ApplyAngularImpulse(Random::range(0, 1) ? 3000.0f : -3000.0f, true);
}

void NewGrumbo::resetPosition() { resetPositionAtPoint(startPoint()); }

void NewGrumbo::setSpriteForPartVisible(b2Body* part, bool visible) {
    if (QKSprite* sprite = getSpriteForPart(part)) sprite->setVisible(visible);
    // The rope follows its part at once, with a duration of 0.
    if (grumboRopes_) grumboRopes_->setRopeForBodyVisibleWithDuration(part, visible, 0);
}

// Passes visibility on part by part, because the sprites may hang on the shared batch node instead
// of on the doll. The shadow is not affected and has its own setter.
void NewGrumbo::setVisible(bool visible) {
    for (tGrumboPart p : {kGrumboPartBody, kGrumboPartHead, kGrumboPartLeftArm, kGrumboPartRightArm,
                          kGrumboPartLeftLeg, kGrumboPartRightLeg})
        setSpriteForPartVisible(parts_[p], visible);
}

void NewGrumbo::setGrumboGravity(float g) {
    // The bodies start with a gravity scale of 1, the same as grumboGravity_ after init, so
    // skipping an equal value leaves nothing unset.
    if (g == grumboGravity_) return;
    grumboGravity_ = g;
    for (b2Body* b : parts_)
        if (b) b->SetGravityScale(g);
}

void NewGrumbo::resetLinearDamping(float value) {
    if (body()) body()->SetLinearDamping(value);
    if (head()) head()->SetLinearDamping(value);
    for (b2Body* limb : {rightArm(), leftArm(), rightLeg(), leftLeg()})
        if (limb) limb->SetAngularDamping(value);
}

void NewGrumbo::setShadowVisible(bool visible) {
    if (grumboShadow_) grumboShadow_->setVisible(visible);
}

// ---- trash animation ------------------------------------------------------------------------------

void NewGrumbo::initializeRecycleCanvases() {
    // Prepares one off-screen canvas per part, sized by its placeholder and rounded up: 120.4 by
    // 80 points gives 121 by 80. A part without a sized placeholder gets none, and
    // prepareSpriteForGrumboPart then returns the plain copy.
    recycleCanvases_ = Dictionary::create();
    for (tGrumboPart p : kEnumerationOrder) {
        QKSprite* sprite = sprites_[p].get();
        QKNode* placeholder = sprite ? sprite->getChildByTag(kPlaceholderTag) : nullptr;
        Size size = placeholder ? placeholder->contentSize() : Size(0, 0);
        if (size.width < 1 || size.height < 1) continue;
        Ptr<QKRenderTexture> canvas = QKRenderTexture::renderTextureWithWidthHeight(
            static_cast<unsigned>(std::ceil(size.width)), static_cast<unsigned>(std::ceil(size.height)));
        if (canvas) recycleCanvases_->setObjectForKey(Value(canvas), kParts[p].symbolicName);
    }
}

// There is no separate flag: the animation counts as running for as long as its finishing call is
// on the timer.
bool NewGrumbo::isTrashAnimationRun() {
    return isSelectorRun(this, callfunc_selector(NewGrumbo::trashAnimationFinished));
}

void NewGrumbo::runTrashAnimation() {
    if (isTrashAnimationRun()) return;
    // This also marks the animation as running, so a second call returns at the test above.
    runSelectorAfterDelay(this, callfunc_selector(NewGrumbo::trashAnimationFinished), kTrashAnimationTime);
    for (tGrumboPart p : {kGrumboPartHead, kGrumboPartBody, kGrumboPartLeftArm, kGrumboPartRightArm,
                          kGrumboPartLeftLeg, kGrumboPartRightLeg})
        createRecycleAnimationForPart(parts_[p]);
    // Comes after the snapshots, which copy the sprites where they stand. It uses setNewPosition
    // because resetPositionAtPoint refuses to move the doll while the animation runs.
    setNewPosition(b2Vec2(-100, -100));
}

void NewGrumbo::createRecycleAnimationForPart(b2Body* part) {
    QKSprite* sprite = getSpriteForPart(part);
    // A part that is not drawn has nothing to send flying.
    if (!sprite || !sprite->visible() || !sprite->shouldDraw()) return;
    Ptr<QKSprite> snapshot = prepareSpriteForGrumboPart(part);
    HXGameScene* scene = HXGameScene::sharedGameScene();
    QKNode* menu = scene ? reinterpret_cast<QKNode*>(scene->menuLayer()) : nullptr;
    if (!snapshot || !menu) return;
    menu->addChildZTag(snapshot.get(), -15, kQKNodeTagInvalid);
    calculateAnimationForPartSpriteWithClear(snapshot.get(), part == body());
}

Ptr<QKSprite> NewGrumbo::prepareSpriteForGrumboPart(b2Body* part) {
    QKSprite* main = getSpriteForPart(part);
    if (!main) return nullptr;
    // The snapshot: a sprite of the same frame with copies of the sprite children, so
    // that what the part wears flies into the bin with it. Cut sprites stay cut.
    auto copyOf = [](QKSprite* source) -> Ptr<QKSprite> {
        auto* cut = dynamic_cast<HXCutableSprite*>(source);
        Ptr<QKSprite> c;
        if (cut) {
            auto cutCopy = make<HXCutableSprite>();
            if (cutCopy->initWithTextureRect(source->texture(), source->textureRect())) c = cutCopy;
        } else {
            c = QKSprite::spriteWithTextureRect(source->texture(), source->textureRect());
        }
        if (!c) return nullptr;
        // Creating the copy from a rectangle says nothing about rotation, so the rectangle is set
        // again together with the flag for frames stored turned in the sheet.
        c->setTextureRectRotated(source->textureRect(), source->textureRectRotated());
        // The moved corners of the quad are what carries the cut shape over.
        if (cut) static_cast<HXCutableSprite*>(c.get())->setQuadOffsets(cut->quadOffsets());
        return c;
    };
    Ptr<QKSprite> copy = copyOf(main);
    if (!copy) return nullptr;
    copy->setOpacity(main->opacity());
    copy->setColor(main->color());
    Size size = main->contentSize();
    for (QKNode* child : main->children()) {
        auto* childSprite = dynamic_cast<QKSprite*>(child);
        if (!childSprite) continue;
        Ptr<QKSprite> c = copyOf(childSprite);
        if (!c) continue;
        c->setVisible(childSprite->visible());
        c->setOpacity(childSprite->opacity());
        c->setScaleX(childSprite->scaleX());
        c->setScaleY(childSprite->scaleY());
        c->setColor(childSprite->color());
        c->setAnchorPoint(childSprite->anchorPoint());
        Point pos = childSprite->position();
        // The main sprite was set up with isRelativeAnchorPoint off and the copy was not, so the
        // children's positions are shifted by half the size. On a 100 by 80 sprite a child at (10,
        // -5) goes to (60, 35).
        pos.x += size.width / 2;
        pos.y += size.height / 2;
        if (child->tag() == 213) pos.y -= 9 * qkContentScaleFactor();
        c->setPosition(pos);
        copy->addChildZTag(c.get(), child->zOrder(), child->tag());
    }
    // Centres the copy on the canvas it is about to be drawn into.
    copy->setPosition(Point{size.width / 2, size.height / 2});
    Ptr<QKSprite> shown;
    Object* o = recycleCanvases_ ? recycleCanvases_->objectForKey(getSymbolicNameForPart(part)).object() : nullptr;
    if (o) {
        auto* canvas = static_cast<QKRenderTexture*>(o);
        // The canvas is reused for later animations and still holds the previous picture.
        canvas->clear(qkColor4F{0, 0, 0, 0});
        canvas->begin();
        copy->visit();
        canvas->end();
        shown = QKSprite::spriteWithTexture(canvas->texture());
        // The picture in a render texture comes out upside down, so it is flipped back.
        if (shown) shown->setFlipY(true);
    }
    // Without a canvas the copy itself is shown, children included.
    if (!shown) shown = copy;
    // Takes over the scale, place and rotation of the real sprite, so the snapshot starts exactly
    // where the part was seen.
    shown->setVisible(true);
    shown->setScaleX(main->scaleX());
    shown->setScaleY(main->scaleY());
    shown->setPosition(main->position());
    shown->setRotation(main->rotation());
    return shown;
}

void NewGrumbo::calculateAnimationForPartSpriteWithClear(QKSprite* sprite, bool clear) {
    if (!sprite) return;
    const float r = HXPTMRatio;
    // Two legs: 0.13 s to a point 4.5 m short of the right edge and 6 m high, then 0.19 s to 2 m
    // past the edge and 2 m below zero.
    auto path = QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.13f, Point{(HXWorldSize.x - 4.5f) * r, 6 * r}).get(),
         QKMoveTo::actionWithDurationPosition(0.19f, Point{(HXWorldSize.x + 2) * r, -2 * r}).get()});
    // The sprite leaves its parent when the path ends after 0.32 s. The shrinking to 0.6 beside it
    // takes 0.3 s, so it is finished by then.
    sprite->runActionAndAutoremove(static_cast<QKFiniteTimeAction*>(path.get()));
    sprite->runAction(QKScaleTo::actionWithDurationScale(0.3f, 0.6f).get());
}

void NewGrumbo::trashAnimationFinishedWithAppearPoint(Object* point) {
    // Must come first: as long as this selector is pending, isTrashAnimationRun is true and the
    // resetPositionAtPoint call below would do nothing.
    stopSelector(this, callfunc_selector(NewGrumbo::trashAnimationFinished));
    if (spriteReplacer_) spriteReplacer_->resetGrumboSpritesToDefaultsWithAnimation(false);
    b2Vec2 p = recycleAppearPoint_;
    // The optional point arrives wrapped in a Dictionary; null or another class leaves the stored
    // appear point in use.
    if (auto* d = dynamic_cast<Dictionary*>(point)) {
        Point q = d->cgPointValue();
        p.Set(q.x, q.y);
    }
    resetPositionAtPoint(p);
    if (HXModHandler* mod = HXModHandler::sharedHandler()) mod->setSlowSoundSlowActionSlow(1.0f, true, true);
}

void NewGrumbo::trashAnimationFinished() { trashAnimationFinishedWithAppearPoint(nullptr); }

// ---- health, knock-out and death --------------------------------------------------------------------

bool NewGrumbo::applyDamageFromElementCategory(float damage, const std::string& category) {
    // The result is true just for the hit that knocks him out. A doll already down loses no more
    // health and gives false.
    if (isKnockedOut_) return false;
    // Subtracting NaN would leave health_ at NaN, which never compares below zero, and the doll
    // could not be knocked out any more.
    if (!std::isfinite(damage)) {
        QKLog("NewGrumbo: damage that is not a number ignored");
        return false;
    }
    health_ -= damage;
    // Counts the full damage, even past what was left: 20 damage against 5 health earns experience
    // for 20.
    HXIncreaseExperience(damage * kHXExperiencePerDamage);
    // Under the fire power-up every hit shakes the play field.
    if (HXCurrentPowerUpType() == kFirePowerUpType)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer())
            layer->addShakeWithAmplitudeAndDampTime(Point(kFireHitShake * HXPTMRatio, 0), kFireHitShakeTime);
    resetInactivity();
    if (face_) face_->decreaseMood();
    // Exactly 0 still stands; it takes a value below zero to go down.
    if (health_ < 0) {
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer())
            player->playSingleSound("Dead" + std::to_string(Random::range(0, 2)) + ".wav");
        knockOut(kKnockOutTime);
        return true;
    }
    if (speech_) speech_->playWeaponHitForKey(category);
    return false;
}

// Keeps a health pool per part, apart from health_. It returns true when this hit empties the
// part's pool, whether or not the part comes off.
bool NewGrumbo::applyDamageForPartDestroyable(float damage, int part, bool destroyable) {
    if (part < 0 || part >= kGrumboPartsCount || !std::isfinite(damage)) return false;
    partsHealth_[part] -= damage;
    if (!(partsHealth_[part] < 0)) return false;
    // Parts below zero are refilled at once: an arm at 150 that takes 160 drops to -10 and goes
    // back to 150, ready for the next round.
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (partsHealth_[i] < 0) partsHealth_[i] = kFullPartsHealth[i];
    // A part tears just when the doll is already knocked out, the caller allows it and the part is
    // not torn yet; otherwise the emptied pool has no effect on the joints.
    if (isKnockedOut_ && destroyable && !grumboDestroyedJoints_[part]) destroyDistanceJointForPart(part);
    return true;
}

void NewGrumbo::knockOut(float seconds) {
    // A second call while he is down changes nothing, so it does not lengthen the knock-out.
    if (isKnockedOut_) return;
    isKnockedOut_ = true;
    stopSelector(this, callfunc_selector(NewGrumbo::wakeUp));
    // A negative time becomes 0, and NaN or infinity becomes the standard knock-out time.
    const float time = std::isfinite(seconds) ? std::max(seconds, 0.0f) : kKnockOutTime;
    runSelectorAfterDelay(this, callfunc_selector(NewGrumbo::wakeUp), time);
    killGrumbo();
    // After the dead face has cut whatever he was saying: the cry sounds as he goes down.
    if (speech_) speech_->playDyingSoundForKey("Dying");
    HXPostMissionMessageWithValue("KnockOut", 1);
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->powerUpManager().checkPowerUpPause();
    NotificationCenter::defaultCenter().postNotificationName(kGrumboKnockoutNotification);
}

// Stops effects, empties the gas and alcohol amounts and switches the face to dead. It does not
// set isKnockedOut_ or schedule the waking; knockOut does both.
void NewGrumbo::killGrumbo() {
    stopSelector(this, callfunc_selector(NewGrumbo::killGrumbo));
    if (customData_) {
        customData_->setObjectForKey(Value(0u), "HailHitCount");
        customData_->setObjectForKey(Value(0u), "IcicleHitCount");
    }
    if (stinkyGasEffect_) stinkyGasEffect_->resetGasAmount();
    if (alcoholEffect_) alcoholEffect_->resetAlcoholAmount();
    if (face_) face_->setMood(2);
    if (actionManager_) actionManager_->grumboWillDie();
    if (hittingEffect_) hittingEffect_->stopHittingEffect();
    HXBruise::removeMakeUpFromGrumboFace(this);
    resetInactivity();
    if (face_) face_->setDead(true);
    // The statistic hears about the knock-out 0.1 s later, through the timer.
    runSelectorAfterDelay(this, callfunc_selector(NewGrumbo::reportKnockOut), 0.1f);
}

void NewGrumbo::reportKnockOut() {
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->grumboKnockedOut();
}

// Changes the angle and keeps the position. wakeUp and prepareGrumboBeforeOpenWardrobe call it
// before they rebuild joints.
void NewGrumbo::turnTrunkUpright() {
    if (HXPhysicsWorld* world = physicsWorld(); world && body())
        world->setBodyTransform(body(), body()->GetPosition(), 0);
}

// Rejoins the parts marked as torn and tells whether there were any; wakeUp uses the answer to
// decide if the doll has to be moved. The trunk is passed over because its entry does not stand
// for a torn joint.
bool NewGrumbo::rebuildDestroyedJoints() {
    bool rebuilt = false;
    for (tGrumboPart p : kEnumerationOrder) {
        if (p == kGrumboPartBody || !grumboDestroyedJoints_[p]) continue;
        initJointsForPart(parts_[p]);
        rebuilt = true;
    }
    return rebuilt;
}

void NewGrumbo::wakeUp() {
    // wakeUp may also be called directly; a wake-up left on the timer could then cut the next
    // knock-out short.
    stopSelector(this, callfunc_selector(NewGrumbo::wakeUp));
    if (!isKnockedOut_) return;
    health_ = kFullHealth;
    isKnockedOut_ = false;
    // Tears that hits while knocked out scheduled and that have not happened yet are
    // off: an awake doll keeps its parts.
    for (int p = kGrumboPartHead; p < kGrumboPartsCount; ++p)
        if (SEL_CallFunc sel = destroySelectorForPart(p)) stopSelector(this, sel);
    if (face_) face_->setDead(false);
    if (particleEffect_) particleEffect_->stopAllSystems();
    // The trunk stands straight before rebuildDestroyedJoints hangs limbs on it.
    turnTrunkUpright();
    // While parts are pressed, the trunk's rope and the cuts are left as they are.
    bool pressed = pressEffect_ && pressEffect_->getPressedPartsCount() != 0;
    if (!pressed && grumboRopes_) grumboRopes_->restoreRopeForBody(body());
    if (acidEffect_ && acidEffect_->hasMeltedParts()) acidEffect_->restoreMeltedGrumbo();
    // The doll is put back at the start point just when something had been torn off. One that kept
    // its parts wakes up where it lies.
    if (rebuildDestroyedJoints()) {
        if (freezeEffect_) freezeEffect_->removeGlaze();
        // The immortality power-up keeps the doll where it fell.
        if (!isFlagRaised(kHXFlagOutOfScreen) && HXCurrentPowerUpType() != kImmortalityPowerUpType) resetPosition();
    }
    if (!pressed && cutHandler_) cutHandler_->resetPartsCuts();
    if (face_) {
        face_->setEyesAndMouthVisible(true);
        face_->setMood(3);
    }
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->powerUpManager().checkPowerUpPause();
}

void NewGrumbo::resetGrumbo() {
    // The glaze comes off before torn parts are joined again; a frozen doll in one piece keeps it.
    if (isGrumboHasDisassembledParts() && freezeEffect_ && freezeEffect_->isGrumboHasEffectedParts())
        freezeEffect_->removeGlaze();
    initGrumboJoints();
    if (stinkyGasEffect_) stinkyGasEffect_->resetGasAmount();
    if (alcoholEffect_) alcoholEffect_->resetAlcoholAmount();
    if (poisonEffect_) poisonEffect_->resetPoisonEffect();
    // Goes through the accessor, so the effect is created if it did not exist yet.
    pressEffect()->resetEffect();
    resetGrumboSpots();
}

void NewGrumbo::resetGrumboSpots() {
    HXBruise::removeMakeUpFromGrumbo(this);
    HXBruise::removeBlotsFromGrumbo(this);
    HXBruise::removeWoundsFromGrumbo(this);
    HXBruise::removePieFromGrumbo(this);
    HXBruise::removePlasmaFromGrumbo(this);
    HXStingHelper::sharedHelper()->removeStings();
}

void NewGrumbo::removeGrumboSpriteEffects() {
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->removeGasolineFromGrumbo();
    if (burnEffect_ && burnEffect_->isGrumboHasEffectedParts()) burnEffect_->removeEffect();
    if (freezeEffect_ && freezeEffect_->isGrumboHasEffectedParts()) freezeEffect_->removeGlaze();
}

// Removes what shows on the doll. Unlike resetGrumbo it neither rebuilds joints nor resets the
// gas, alcohol and poison amounts.
void NewGrumbo::cleanGrumbo() {
    removeGrumboSpriteEffects();
    resetGrumboSpots();
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->setGrumboOnFire(false);
    if (particleEffect_) particleEffect_->stopAllSystems();
    if (freezeEffect_ && freezeEffect_->isGrumboHasEffectedParts()) freezeEffect_->removeGlaze();
}

void NewGrumbo::prepareGrumboBeforeOpenWardrobe() {
    resetPosition();
    resetGrumboSpots();
    cleanGrumboFromParticlesAnimated(false);
    if (spriteReplacer_) spriteReplacer_->wardrobeWasOpened();
    if (cutHandler_) cutHandler_->resetPartsCuts();
    acidEffect()->restoreMeltedGrumbo();
    if (bubbleEffect_ && bubbleEffect_->isActive()) bubbleEffect_->stopEffect();
    // Upright first, then the joints, in the same order as in wakeUp.
    turnTrunkUpright();
    rebuildDestroyedJoints();
    if (particleEffect_) particleEffect_->stopAllSystems();
    // Has to stay after resetPosition, which goes through resetInactivity and switches the
    // inactivity chain off.
    if (actionManager_) {
        actionManager_->setIsInactivityChainActive(true);
        actionManager_->resetQueue();
    }
}

void NewGrumbo::controllerWillChange() {
    HXAcidEffect* acid = acidEffect();
    if (acid->hasMeltedParts()) acid->restoreMeltedGrumbo();
    hittingEffect()->stopHittingEffect();
    pressEffect()->resetEffect();
    // Rebuilds at once instead of waiting for a pending timer; parts that are still attached keep
    // their joints.
    if (isGrumboHasDisassembledParts()) initGrumboJoints();
}

void NewGrumbo::cacheWillRemoveAllObjects() {
    HXAcidEffect* acid = acidEffect();
    if (acid->acidAmount() != 0) acid->restoreMeltedGrumbo();
    if (stinkyGasEffect_) stinkyGasEffect_->resetGasAmount();
}

// ---- effects ------------------------------------------------------------------------------------------

namespace {
// Creates the effect on first use. The slot is filled before initWithGrumbo runs, so an accessor
// call made during that init gets the same object and not a second one. Code that just wants to
// know whether an effect is active should test the member, since the accessor creates it.
template <class T>
T* effectWithGrumbo(Ptr<T>& slot, NewGrumbo* grumbo) {
    if (!slot) {
        slot = make<T>();
        slot->initWithGrumbo(grumbo);
    }
    return slot.get();
}
}  // namespace

HXHittingUpEffect* NewGrumbo::hittingEffect() {
    return effectWithGrumbo(hittingEffect_, this);
}
HXElectroShockEffect* NewGrumbo::electroShock() { return effectWithGrumbo(electroShock_, this); }
// Made by hand because this effect starts with a plain init and is then attached to the trunk's
// body.
HXGrumboBubbleEffect* NewGrumbo::bubbleEffect() {
    if (!bubbleEffect_) {
        bubbleEffect_ = make<HXGrumboBubbleEffect>();
        bubbleEffect_->init();
        bubbleEffect_->setAttachedBody(body());
    }
    return bubbleEffect_.get();
}
HXLaserEffect* NewGrumbo::laserEffect() { return effectWithGrumbo(laserEffect_, this); }
HXPressEffect* NewGrumbo::pressEffect() { return effectWithGrumbo(pressEffect_, this); }
HXStinkyGasEffect* NewGrumbo::stinkyGasEffect() { return effectWithGrumbo(stinkyGasEffect_, this); }
HXPoisonEffect* NewGrumbo::poisonEffect() { return effectWithGrumbo(poisonEffect_, this); }
HXAlcoholEffect* NewGrumbo::alcoholEffect() { return effectWithGrumbo(alcoholEffect_, this); }
HXAcidEffect* NewGrumbo::acidEffect() { return effectWithGrumbo(acidEffect_, this); }
// Given z 289, just under the freeze effect's 290, so frost covers burn marks where both are
// present.
HXOverlayedGrumboEffect* NewGrumbo::burnEffect() {
    if (!burnEffect_) burnEffect_ = HXOverlayedGrumboEffect::effectWithGrumboNameAndZOrder(this, "Burn", 289);
    return burnEffect_.get();
}
HXFreezeEffect* NewGrumbo::freezeEffect() {
    if (!freezeEffect_) freezeEffect_ = HXFreezeEffect::effectWithGrumboNameAndZOrder(this, "Freeze", 290);
    return freezeEffect_.get();
}

// ---- the frame -------------------------------------------------------------------------------------------

void NewGrumbo::applyForces() {
    // Knocked out, or with the flag raised, the doll gets none of these pushes and hangs loose on
    // its joints.
    if (isKnockedOut_ || isFlagRaised(kHXFlagDisableReturnForces)) return;
    auto push = [](b2Body* b, float fx, float fy) {
        if (b && b->GetType() == b2_dynamicBody) b->ApplyForceToCenter(b2Vec2(fx, fy), true);
    };
    // The pushes stretch him out: head, arms and trunk up, legs down, limbs outward. The sideways
    // parts cancel, and the vertical ones add up to 2650 + 2 * 530 + 1590 - 2 * 530 = 4240 upward,
    // which offsets some of his weight.
    push(head(), 0, 2650);
    push(leftLeg(), -80, -530);
    push(rightArm(), 40, 530);
    push(leftArm(), -40, 530);
    push(rightLeg(), 80, -530);
    push(body(), 0, 1590);
}

// Turns a body back toward angle 0 with a torque that grows with the tilt; k is the strength and
// factor weakens it.
void NewGrumbo::applyReturnTorque(b2Body* b, float k, float factor) {
    if (!b || b->GetType() != b2_dynamicBody) return;
    float a = b->GetAngle();
    // asin(sin(a)) folds the angle into a quarter turn either way, so full turns do not add up:
    // 0.5 and 2 pi + 0.5 both give -55000 at k 110000. Past a quarter turn the pull fades: at 3.0
    // radians the folded angle is about 0.14, and the torque about -15600.
    b->ApplyTorque(-k * factor * std::asin(std::sin(a)), true);
}

// One frame of the doll, in steps where an early return skips the rest: a doll that is down or
// held gets no shake, and one that is too high gets no return torque. New work must therefore be
// placed before or after those returns on purpose.
void NewGrumbo::updateGrumbo(float dt) {
    // 1.-2.
    if (speech_) speech_->update(dt);
    if (grumboShadow_ && body()) grumboShadow_->updateWithBodyPosAngle(body()->GetPosition(), body()->GetAngle());
    // 3.
    if (particleEffect_ && particleEffect_->currentState() != HXGrumboParticleEffect::kStateNone) {
        // Comes before the knock-out test, so the money goes on while he burns on the ground. The
        // damage below has no effect then, as applyDamageFromElementCategory refuses it.
        if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->addMoneyWithLevelAtPosition(0.02f, 1, body() ? body()->GetPosition() : b2Vec2_zero);
        // The damage is per call and not scaled by dt: 0.1 a frame is 6 health a second at 60
        // frames.
        switch (particleEffect_->currentState()) {
            case HXGrumboParticleEffect::kStateBurning:
            case HXGrumboParticleEffect::kStateLaserFire: applyDamageFromElementCategory(0.1f, "Fire"); break;
            case HXGrumboParticleEffect::kStateSmoking: applyDamageFromElementCategory(0.1f, "Acid"); break;
            default: break;
        }
    }
    // 4.
    if (isKnockedOut_ || isTakenByUser_) {
        // A limp or held doll flung faster than 70 still sheds particles from its parts, though
        // the rest of the frame is skipped.
        if (body() && bodySpeed(body()).Length() > 70)
            for (b2Body* b : {body(), head(), rightArm(), leftArm(), rightLeg(), leftLeg()})
                removeRandomParticlesForPartAnimated(b, true);
        return;
    }
    // 5.
    if (shakeCount_ > 0) {
        --shakeCount_;
        // The direction flips before each kick. With a count of 10 and a delimiter of 5, the kicks
        // fall when the counter reaches 5 and 0: two of them, in opposite directions.
        if (shakeDelimiter_ != 0 && shakeCount_ % shakeDelimiter_ == 0) {
            shakeImpulse_ = -shakeImpulse_;
            auto kick = [&](b2Body* b, float f) {
                if (b && b->GetType() == b2_dynamicBody) b->ApplyLinearImpulseToCenter(f * shakeImpulse_, true);
            };
            // The trunk takes the full impulse and the others a share, with the right limbs at 0.4
            // and the left at 0.3, so the shake is slightly lopsided.
            kick(body(), 1.0f);
            kick(head(), 0.7f);
            kick(rightArm(), 0.4f);
            kick(rightLeg(), 0.4f);
            kick(leftArm(), 0.3f);
            kick(leftLeg(), 0.3f);
        }
    }
    // 6.
    if (body() && body()->GetWorldCenter().y > HXGroundHeight() + 6.45f + bonusGroundHeight_ &&
        !isFlagRaised(kHXFlagDisableAdditionGravity)) {
        // Above the height limit a strong extra pull brings him down, and the upright torques rest
        // until he is below it.
        body()->ApplyForceToCenter(b2Vec2(0, -10000), true);
        return;
    }
    // 7.
    if (isFlagRaised(kHXFlagDisableReturnTorque) || isFlagRaised(kHXFlagDisableAllReturnTorque)) return;
    if (freezeEffect_) {
        int frozen = 0;
        for (int i = 0; i < kGrumboPartsCount; ++i) frozen += freezeEffect_->isPartEffected(i) ? 1 : 0;
        // More than 5 means that all six parts are frozen; a doll frozen in part is still turned
        // upright.
        if (frozen > 5) return;
    }
    // Half the strength lets a drunken doll sway further before it is righted.
    const float f = isFlagRaised(kHXFlagDrunken) ? 0.5f : 1.0f;
    applyReturnTorque(body(), 110000, f);
    applyReturnTorque(head(), 30000, f);
    if (!isFlagRaised(kHXFlagDisableArmsReturnTorque)) {
        if (!isFlagRaised(kHXFlagDisableArmRightReturnTorque)) applyReturnTorque(rightArm(), 30000, f);
        if (!isFlagRaised(kHXFlagDisableArmLeftReturnTorque)) applyReturnTorque(leftArm(), 30000, f);
    }
    if (!isFlagRaised(kHXFlagDisableLegsReturnTorque)) {
        if (!isFlagRaised(kHXFlagDisableLegLeftReturnTorque)) applyReturnTorque(leftLeg(), 40000, f);
        if (!isFlagRaised(kHXFlagDisableLegRightReturnTorque)) applyReturnTorque(rightLeg(), 40000, f);
    }
}

void NewGrumbo::updateFoam(float dt) {
    // The list holds base-class references, but initBodiesUserData puts just snow and old-snow
    // effects in it, which this cast depends on.
    for (const auto& holder : snowEffects_) static_cast<HXSnowEffect*>(holder.get())->update(dt);
}

void NewGrumbo::updateEmiterPositions() {
    if (fart_ && body())
        fart_->setPosition(Point{body()->GetPosition().x * HXPTMRatio, body()->GetPosition().y * HXPTMRatio});
    if (particleEffect_ && sprites_[kGrumboPartBody])
        particleEffect_->setPosition(sprites_[kGrumboPartBody]->position());
}

void NewGrumbo::updateEffects(float dt) {
    if (hittingEffect_) hittingEffect_->update(dt);
}

void NewGrumbo::checkState(float dt) {
    // Counted down here in steps of about 0.1 s, so the delay can end slightly below zero.
    if (particleEffect_ && particleEffect_->effectDelay() > 0)
        particleEffect_->setEffectDelay(particleEffect_->effectDelay() - dt);
    if (face_) face_->checkMoodForCnange();
    // The idle clock runs only while he is alive, on the ground and left alone.
    if (isKnockedOut_ || isFartFlying_ || isTakenByUser_) {
        resetInactivity();
        return;
    }
    inactivityTime_ += dt;
    // After more than 3 s of rest the idle actions and the idle speech start, each unless its flag
    // forbids it. The clock is not set back here, so either one is started again at a later check
    // if it has stopped by itself.
    if (!(inactivityTime_ > 3.0)) return;
    if (!isFlagRaised(kHXFlagIdle) && actionManager_ && !actionManager_->isInactivityChainActive())
        actionManager_->setIsInactivityChainActive(true);
    if (!isFlagRaised(kHXFlagDisableInactivitySpeech) && speech_ && !speech_->isInactivitySpechStarted())
        speech_->startInactivitySpeech();
}

// The one place that ends idling: it stops the actions and the speech together and restarts the
// clock. Damage, moves, hard contacts and being taken all come through here.
void NewGrumbo::resetInactivity() {
    if (actionManager_) actionManager_->setIsInactivityChainActive(false);
    if (speech_) speech_->stopInactivitySpeech();
    inactivityTime_ = 0;
}

void NewGrumbo::sayHello() {
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    if (speech_) {
        // The very first launch has a sound of its own; later ones pick from the GameStart set.
        if (statistic && statistic->getStatistcsForKey("applicationLaunchesCount") == 1)
            speech_->playGrumboSound("first_load1.wav");
        else
            speech_->playRandomGrumboSoundForKey("GameStart");
    }
    // Cleared even when there is no speech object, so the greeting is tried once and not at each
    // contact.
    needToSayHello_ = false;
}

void NewGrumbo::setIsTakenByUser(bool taken) {
    isTakenByUser_ = taken;
    if (taken) resetInactivity();
}

void NewGrumbo::resetGrumboTouches() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!touchHandler_) return;
    for (b2Body* b : {body(), head(), leftArm(), rightArm(), leftLeg(), rightLeg()}) {
        HXGrumboDragablePart* handle = touchHandler_->getDragableObjectForPart(b);
        if (!handle) continue;
        // With a layer, the layer is told, so that it can drop its own hold on the handle. Without
        // one the handle is detached directly.
        if (layer)
            layer->holdingDragItemWillDestroy(handle);
        else
            handle->deattach();
    }
}

// A flag can have several holders. Allowing speech drops the doll's own hold, and the flag stays
// raised while someone else still holds it.
void NewGrumbo::setCanSpeak(bool can) {
    canSpeak_ = can;
    HXGrumboFlag* flag = flagManger_ ? flagManger_->getFlagByKey(kHXFlagDisableSpeech) : nullptr;
    if (can)
        ownFlags_.removeFlag(flag);
    else
        ownFlags_.addFlag(flag);
}

// ---- contacts --------------------------------------------------------------------------------------------

void NewGrumbo::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    // The first contact is the cue for the greeting asked for in init.
    if (needToSayHello_) sayHello();
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    GameObjectData* da = HXBodyData(a);
    GameObjectData* db = HXBodyData(b);
    if (!da || !db) return;
    if (da->type == 0 || db->type == 0) {
        // Box2D forgets this after one step, so it has to be repeated in pre-solve for as long as
        // the two bodies touch.
        contact->SetEnabled(false);
        return;
    }
    if (da->type == kGameObjectDataTypeCharacterPart && db->type == kGameObjectDataTypeCharacterPart) {
        if (!collideSelfParts_) contact->SetEnabled(false);
        return;
    }
    // Stays null unless the pair is a doll part and the ground, in either order.
    b2Fixture* groundFixture = nullptr;
    if (da->type == kGameObjectDataTypeCharacterPart && db->type == kGameObjectDataTypeGround)
        groundFixture = contact->GetFixtureB();
    else if (db->type == kGameObjectDataTypeCharacterPart && da->type == kGameObjectDataTypeGround)
        groundFixture = contact->GetFixtureA();
    EdgeFixtureData* edge = HXEdgeData(groundFixture);
    if (!edge || !edge->name) return;
    const std::string name = edge->name;
    // Each of the four named edges has its own flag, so the doll can be let through one side while
    // the others stay solid. An edge with another name keeps its collision.
    const char* key = name == "topEdge"      ? kHXFlagDisableGroundCollisionTop
                      : name == "leftEdge"   ? kHXFlagDisableGroundCollisionLeft
                      : name == "bottomEdge" ? kHXFlagDisableGroundCollisionBottom
                      : name == "rightEdge"  ? kHXFlagDisableGroundCollisionRight
                                             : nullptr;
    if (key && isFlagRaised(key)) contact->SetEnabled(false);
}

// Tells whether a landing is hard enough to react to: the trunk must move toward the edge and
// faster than 50. A velocity of (0, -60) passes for the bottom edge, while (60, 0) does not, since
// it slides along it. A fixture without edge data is judged by speed alone.
bool NewGrumbo::shouldCollideWithGround(b2Fixture* fixture) const {
    b2Body* trunk = body();
    if (!trunk) return false;
    // The trunk's velocity stands for the whole doll, whichever part touched.
    b2Vec2 v = trunk->GetLinearVelocity();
    if (EdgeFixtureData* edge = HXEdgeData(fixture)) {
        bool towards = false;
        switch (edge->side) {
            case kEdgeSideBottom: towards = v.y < 0; break;
            case kEdgeSideTop: towards = v.y > 0; break;
            case kEdgeSideLeft: towards = v.x < 0; break;
            case kEdgeSideRight: towards = v.x > 0; break;
            default: break;
        }
        if (!towards) return false;
    }
    return v.Length() > 50;
}

void NewGrumbo::handleBeginContact(b2Contact* contact) {
    // After a ground reaction the next contact is swallowed, whatever it is between, which thins
    // out the burst of touches from one landing.
    if (contactDelimeter_) {
        contactDelimeter_ = false;
        return;
    }
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    GameObjectData* da = HXBodyData(fa->GetBody());
    GameObjectData* db = HXBodyData(fb->GetBody());
    if (!da || !db) return;
    // Sorts the pair into the part p and the other body o. When two parts touch, the one on
    // fixture A is taken as the part.
    bool aIsPart = da->type == kGameObjectDataTypeCharacterPart;
    b2Body* p = aIsPart ? fa->GetBody() : fb->GetBody();
    b2Body* o = aIsPart ? fb->GetBody() : fa->GetBody();
    b2Fixture* of = aIsPart ? fb : fa;
    GameObjectData* od = aIsPart ? db : da;
    GameObjectData* pd = aIsPart ? da : db;
    float relative = (o->GetLinearVelocity() - p->GetLinearVelocity()).Length();
    // A relative speed above 70 knocks some of the stuck particles off the part that was hit.
    if (relative > 70) removeRandomParticlesForPartAnimated(p, true);
    // Frozen parts break: a hard landing, or a fast or spinning object that is not the
    // item that froze them nor one stuck in the doll.
    if (HXFreezeEffect* freeze = freezeEffect_.get(); freeze && freeze->isPartFrozen(getPartTypeForBodyPart(p))) {
        const bool byGround = od->type == kGameObjectDataTypeGround && bodySpeed(p).Length() > 50;
        // Fast means above 50, and spinning means more than pi radians a second, half a turn;
        // either one is enough.
        const bool byObject = od->type == kGameObjectDataTypeObject && od->kind != 80 &&
                              (bodySpeed(o).Length() > 50 || std::fabs(o->GetAngularVelocity()) > b2_pi) &&
                              !dynamic_cast<HXFreezingItemProtocol*>(od->handler) && !isStuckInDoll(*this, o);
        if (byGround || byObject) freeze->breakPart(p);
        // Breaking the part takes what was stuck in it, and the record of an object that hit
        // it may go with it: that contact is done.
        if (byObject) return;
    }
    // From here on just static bodies matter; a moving object can at most interrupt the idling,
    // and for that it needs a relative speed above 85 and a mass above 2.
    if (o->GetType() != b2_staticBody) {
        if (relative > 85 && o->GetMass() > 2) resetInactivity();
        if (od->type == kGameObjectDataTypeCharacterPart && pd->type == kGameObjectDataTypeCharacterPart &&
            !collideSelfParts_)
            contact->SetEnabled(false);
        return;
    }
    if (!shouldCollideWithGround(of)) return;
    if (isFlagRaised(kHXFlagDisableGroundCollisionReaction)) return;
    // Set after the speed and flag tests, so a soft or muted touch does not swallow the contact
    // that follows.
    contactDelimeter_ = true;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    for (const auto& dust : dusts_) {
        // An emitter with live particles is still busy. If the whole pool is busy, this landing
        // raises no dust.
        if (dust->particleCount() != 0) continue;
        dust->setPosition(Point{manifold.points[0].x * HXPTMRatio, manifold.points[0].y * HXPTMRatio});
        dust->resetSystem();
        resetInactivity();
        break;
    }
    float speed = bodySpeed(body()).Length();
    // Rises with the trunk's speed and is capped: 65 gives 0.55, 130 gives 1.05, and anything
    // faster stays at 1.05.
    float volume = speed > 130 ? 1.05f : speed / 130 + 0.05f;
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer())
        player->playSingleSoundWithVolumeAndPitch("Kick" + std::to_string(Random::range(1, 3)) + ".wav", volume, 1.0f);
    if (speech_) speech_->playWeaponHitForKey("");
}

// ---- shaking -----------------------------------------------------------------------------------------------

void NewGrumbo::startShakingWithShakesCountImpulseBoundsDelimiter(int count, const b2Vec2& bounds, int delimiter) {
    // Picks a random impulse of up to 10000 times the bounds on each axis, in either direction.
    // updateGrumbo then reverses it at each kick.
    shakeImpulse_.Set(bounds.x * Random::minusOneToOne() * 10000, bounds.y * Random::minusOneToOne() * 10000);
    shakeCount_ = std::max(count, 0);
    // At least 1, so that the remainder in updateGrumbo never divides by zero; 1 means a kick
    // every frame of the shake.
    shakeDelimiter_ = delimiter > 0 ? delimiter : 1;
}

void NewGrumbo::setShakeCount(int count) {
    // Shakes with equal bounds on both axes and keeps the delimiter used last.
    startShakingWithShakesCountImpulseBoundsDelimiter(count, b2Vec2(1, 1), shakeDelimiter_);
}

// ---- stuck particles ----------------------------------------------------------------------------------------

void NewGrumbo::removeRandomParticlesForPartAnimated(b2Body* part, bool animated) {
    GrumboPartInfo* info = isGrumboPart(part) ? &partInfos_[getPartTypeForBodyPart(part)] : nullptr;
    if (!info) return;
    if (info->oldSnow) info->oldSnow->removeRandomParticlesAnimated(animated);
    if (info->snow) info->snow->removeRandomParticlesAnimated(animated);
    if (auto* extra = dynamic_cast<HXSnowEffect*>(info->extraParticles)) extra->removeRandomParticlesAnimated(animated);
    // The bubbles stop once no fresh particles are left on any part of the doll.
    if (claculateOnGrumboParticles() == 0 && bubbleEffect_) bubbleEffect_->stopEffect();
}

void NewGrumbo::removeAllParticlesForPartAnimated(b2Body* part, bool animated) {
    GrumboPartInfo* info = isGrumboPart(part) ? &partInfos_[getPartTypeForBodyPart(part)] : nullptr;
    if (!info) return;
    if (info->oldSnow) info->oldSnow->removeAllParticlesAnimated(animated);
    if (info->snow) info->snow->removeAllParticlesAnimated(animated);
    if (auto* extra = dynamic_cast<HXSnowEffect*>(info->extraParticles)) extra->removeAllParticlesAnimated(animated);
    // Stops the bubbles at once, even if other parts still carry particles; the random variant
    // above checks the count first.
    if (bubbleEffect_) bubbleEffect_->stopEffect();
}

void NewGrumbo::cleanGrumboPartFromParticlesAnimated(b2Body* part, bool animated) {
    GrumboPartInfo* info = isGrumboPart(part) ? &partInfos_[getPartTypeForBodyPart(part)] : nullptr;
    if (!info) return;
    // The three holders share one base class, and missing ones are null and skipped in the loop.
    HXSnowEffect* holders[] = {info->oldSnow, info->snow, dynamic_cast<HXSnowEffect*>(info->extraParticles)};
    for (HXSnowEffect* h : holders) {
        if (!h) continue;
        // Animated cleaning lets the particles melt; otherwise they vanish in this call.
        if (animated)
            h->meltAll();
        else
            h->removeAllParticlesAnimated(false);
    }
    if (claculateOnGrumboParticles() == 0 && bubbleEffect_) bubbleEffect_->stopEffect();
}

void NewGrumbo::cleanGrumboFromParticlesAnimated(bool animated) {
    for (b2Body* b : {body(), head(), leftArm(), rightArm(), leftLeg(), rightLeg()})
        cleanGrumboPartFromParticlesAnimated(b, animated);
    if (bubbleEffect_) bubbleEffect_->stopEffect();
}

// Counts the fresh snow effect alone. Old snow and extra particles are not included, so they do
// not keep the bubbles going.
int NewGrumbo::getParticlesCountForPart(b2Body* part) const {
    if (!isGrumboPart(part)) return 0;
    const GrumboPartInfo& info = partInfos_[getPartTypeForBodyPart(part)];
    return info.snow ? info.snow->getOnGrumboParticles() : 0;
}

int NewGrumbo::claculateOnGrumboParticles() const {
    int n = 0;
    for (b2Body* b : parts_) n += getParticlesCountForPart(b);
    return n;
}

void NewGrumbo::renewParticlesForPart(b2Body* part) {
    if (!isGrumboPart(part)) return;
    if (HXSnowEffect* snow = partInfos_[getPartTypeForBodyPart(part)].snow) snow->renewParticles();
}

void NewGrumbo::grumboWillFart() {
    if (isKnockedOut_) return;
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("Fart1.wav");
    if (fart_) fart_->resetSystem();
}

// Raises or drops a flag on the current doll through one holder shared by the calls made here, so
// dropping releases just that hold. Without a doll or with an unknown key it logs and changes
// nothing.
void NewGrumbo::setTesterHoldsFlag(const std::string& key, bool hold) {
    static HXFlagsHandler& hand = *new HXFlagsHandler;  // kept to the end, never torn down at exit
    NewGrumbo* grumbo = mainCharacter();
    HXGrumboFlag* flag = grumbo && grumbo->flagManger() ? grumbo->flagManger()->getFlagByKey(key) : nullptr;
    if (!flag) {
        QKLog("NewGrumbo: no flag \"%s\" to %s", key.c_str(), hold ? "raise" : "drop");
        return;
    }
    if (hold)
        hand.addFlag(flag);
    else
        hand.removeFlag(flag);
}

// ---- the state dump ------------------------------------------------------------------------------------------

nlohmann::json NewGrumbo::stateDumpSection() const {
    nlohmann::json parts = nlohmann::json::array();
    for (tGrumboPart p : kEnumerationOrder) {
        nlohmann::json part;
        part["name"] = kParts[p].symbolicName;
        part["index"] = p;
        b2Body* b = parts_[p];
        part["exists"] = b != nullptr;
        if (b) {
            part["position"] = {b->GetPosition().x, b->GetPosition().y};
            part["angle"] = b->GetAngle();
            part["velocity"] = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        }
        // The trunk's entry is true from init on although nothing is torn, so it is reported as
        // attached separately.
        part["attached"] = !grumboDestroyedJoints_[p] || p == kGrumboPartBody;
        part["health"] = partsHealth_[p];
        HXGrumboDragablePart* handle = touchHandler_ ? touchHandler_->getDragableObjectForPart(b) : nullptr;
        part["dragged"] = handle && handle->attached();
        part["stretchSources"] = handle ? handle->stretchSources() : 0u;
        parts.push_back(part);
    }
    // Lists raised flags with their number of holders, which shows when more than one holder keeps
    // a flag up.
    nlohmann::json flags = nlohmann::json::object();
    if (flagManger_)
        for (const std::string& key : flagManger_->keys())
            if (HXGrumboFlag* flag = flagManger_->getFlagByKey(key); flag && flag->isRaised())
                flags[key] = flag->holdersCount();
    nlohmann::json j;
    j["parts"] = parts;
    j["health"] = health_;
    j["knockedOut"] = isKnockedOut_;
    // Follows the face if there is one, and falls back on the knock-out state.
    j["dead"] = face_ ? face_->isDead() : isKnockedOut_;
    j["takenByUser"] = isTakenByUser_;
    j["takeable"] = isTakeable_;
    j["onGround"] = isGrumboOnGround();
    j["raisedFlags"] = flags;
    j["visible"] = sprites_[kGrumboPartBody] ? sprites_[kGrumboPartBody]->visible() : false;
    if (speech_) j["spoken"] = speech_->spokenKeys();
    return j;
}

void NewGrumbo::publishStateDump() {
    // The section is asked for later, from outside, so it holds the doll weakly and gives an empty
    // value once the doll is gone.
    WeakPtr<NewGrumbo> weak(this);
    StateDump::addSection("character", [weak]() -> nlohmann::json {
        NewGrumbo* g = weak.get();
        return g ? g->stateDumpSection() : nlohmann::json();
    });
}

// ---- the big head ----

namespace {
constexpr float kBigHeadGrowth = 1.4f;
// Changes the radius of the existing circles in place, so the fixture pointers stay valid. The
// mass depends on the area and is worked out anew: a radius times 1.4 makes a circle 1.96 times as
// heavy.
void scaleHeadCircles(b2Body* head, float factor) {
    if (!head) return;
    for (b2Fixture* f = head->GetFixtureList(); f; f = f->GetNext())
        if (f->GetType() == b2Shape::e_circle) f->GetShape()->m_radius *= factor;
    head->ResetMassData();
}
}  // namespace

void NewGrumbo::startBigHead() {
    // Without this test a second start would multiply the radius again, and one stop would not
    // bring it back.
    if (isBigHeadActive_) return;
    isBigHeadActive_ = true;
    b2Body* head = getPartBodyForType(1);
    scaleHeadCircles(head, kBigHeadGrowth);
    if (QKSprite* sprite = head ? getSpriteForPart(head) : nullptr) {
        // The picture swings out to 1.68 and settles at 1.4, the same growth as the physics
        // circle.
        sprite->runAction(QKSequence::actions({QKEaseElasticOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.2f, 1.68f).get()).get(),
                                               QKScaleTo::actionWithDurationScale(0.1f, 1.4f).get()}).get());
        sprite->runAction(QKTintTo::actionWithDurationRedGreenBlue(0.2f, 255, 204, 204).get());
    }
    HXAudioPlayer::sharedPlayer()->playSystemSoundVolume("balloon_appear.wav", 2.0f);
    NotificationCenter::defaultCenter().postNotificationName(kGrumboBigHeadNotification);
}

void NewGrumbo::stopBigHead() {
    // Stopping a head that is not big would shrink it below its normal size.
    if (!isBigHeadActive_) return;
    isBigHeadActive_ = false;
    b2Body* head = getPartBodyForType(1);
    // Undoes the growth by the inverse factor, so the radius returns to its earlier value apart
    // from rounding.
    scaleHeadCircles(head, 1 / kBigHeadGrowth);
    if (QKSprite* sprite = head ? getSpriteForPart(head) : nullptr) {
        // Swells briefly from 1.4 to 1.54 before shrinking to normal size.
        sprite->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.06f, 1.54f).get(),
                                               QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get()}).get());
        sprite->runAction(QKTintTo::actionWithDurationRedGreenBlue(0.2f, 255, 255, 255).get());
    }
    // The same notice is sent for start and stop. The state is already changed by then, so a
    // listener can ask the doll which of the two it was.
    NotificationCenter::defaultCenter().postNotificationName(kGrumboBigHeadNotification);
}
