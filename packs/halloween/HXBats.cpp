/*
 * Flies a bat from deep behind the scene towards the viewer: a kinematic body carries it across
 * the screen while update moves its depth forward. When it first comes through the plane of the
 * play it is brought to the front, may bite the character and may carry off a body part of a
 * knocked-out one. Beyond a set depth it asks for its own removal. A slow bat first grows to size
 * and only then starts to approach; a fast one approaches at once.
 */
#include "packs/halloween/HXBats.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/CNodeBinder.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKAnimate.h"
#include "engine/QKAnimation.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBats, HXGameObject);

HXBats::~HXBats() {
    // Both nodes were added to the game layer, which would go on showing them after the bat is
    // gone.
    if (partNode_) partNode_->removeFromParentWithCleanup();
    if (batchNode_) batchNode_->removeFromParentWithCleanup();
    destroyObjBody();
}

bool HXBats::initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) {
    if (!init()) return false;
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    const auto* info = dynamic_cast<const Dictionary*>(userData);
    // A missing or different type in the user data makes a slow bat.
    fast_ = info && info->stringValueForKeyDefaultValue("type", "") == "FastBat";
    if (dict) {
        if (Array* a = dict->arrayForKey("AnimationFrames")) animFrames_ = a;
        if (Array* a = dict->arrayForKey("ColorArray")) colorArray_ = a;
    }
    NewGrumbo* g = HXCreaturesMainCharacter();
    grumbo_ = g;
    // This is the fade-in time. With a content scale of 2 a fast bat takes 0.5 s and a slow one 6
    // s.
    duration_ = qkContentScaleFactor() * (fast_ ? 0.25f : 3.0f);
    // The batch node draws from a single texture, taken from the head's frame; without that frame
    // there is nothing to build on.
    QKSpriteFrame* headFrame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kHeadFrame);
    if (!headFrame) {
        qkLogMissingResource(kHeadFrame);
        return false;
    }
    batchNode_ = QKSpriteBatchNode::batchNodeWithTextureCapacity(headFrame->texture(), 10);
    // A fast bat gets a fixed size from 0.50 to 0.99; a slow one starts at 0 and grows in update.
    scale_ = fast_ ? 0.5f + 0.01f * static_cast<float>(Random::next32() % 50) : 0;
    batchNode_->setScale(scale_);
    addNode(batchNode_.get());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(batchNode_.get(), -1);

    b2BodyDef bd;
    // A kinematic body keeps the velocity it is given: gravity and collisions do not change it.
    bd.type = b2_kinematicBody;
    bd.position = position;
    bd.gravityScale = 1;
    bd.awake = true;
    bd.allowSleep = true;
    if (!HXWorld) return false;
    objBody_ = HXWorld->CreateBody(&bd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kBodyKind);
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    auto* binder = new CBodyNodeBinder(batchNode_.get(), objBody_);
    binder->update();
    addEntity(binder);

    initGraphics();
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    const float r = Random::unit(), r2 = Random::unit();
    if (fast_) {
        zScale_ = -32 * HXPTMRatio;
        needChangeVertexZ_ = true;
        // The velocity is the way to a random point of the world times 2.4, so the bat would reach
        // that point in 1 / 2.4, about 0.42 s, and then flies on.
        objBody_->SetLinearVelocity(2.4f * b2Vec2(W * r - position.x, H * r2 - position.y));
        // Whether this bat may carry a part off is settled at its start. The character must be
        // knocked out then, and again when the bat arrives.
        canPull_ = g && g->isKnockedOut() && std::fabs(position.x - HXWorldCenter.x) < 17 && std::fabs(position.y - HXWorldCenter.y) < 15;
        batchNode_->setAmbientColor(qkColor4F{1, 1, 1, 0});
    } else {
        zScale_ = -25 * HXPTMRatio;
        needToScale_ = true;
        objBody_->SetLinearVelocity(b2Vec2(W * r - position.x, position.y * r2));
        // The slow bat starts black and transparent, the fast one white and transparent; the tint
        // below brings both to opaque white.
        batchNode_->setAmbientColor(qkColor4F{0, 0, 0, 0});
    }
    batchNode_->runAction(QKTintAmbientTo::actionWithDurationColor4F(duration_, qkColor4F{1, 1, 1, 1}).get());
    batchNode_->setVertexZ(zScale_);
    return true;
}

void HXBats::initGraphics() {
    qkColor3B colour{255, 255, 255};
    if (colorArray_ && colorArray_->count() > 0) {
        // One colour is drawn per bat and used for all its parts; without a colour list it stays
        // white.
        const Value& v = (*colorArray_)[Random::next32() % colorArray_->count()];
        if (const Dictionary* c = v.dictionary()) colour = c->qkColor3BValue();
    }
    auto part = [&](const char* frame, QKNode* parent, int z) -> Ptr<QKSprite> {
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
        if (!s) {
            qkLogMissingResource(frame);
            return nullptr;
        }
        // Parts hung on another sprite are centred on that parent's anchor point. The body, a
        // child of the batch node, keeps its default place.
        if (parent != batchNode_.get()) {
            const Size cs = parent->contentSize();
            s->setPosition(Point(cs.width * parent->anchorPoint().x, cs.height * parent->anchorPoint().y));
            s->setAnchorPoint(Point(0.5f, 0.5f));
        }
        s->setColor(colour);
        parent->addChildZ(s.get(), z);
        return s;
    };
    sprite_ = part("Bats_BODY.png", batchNode_.get(), 0);
    if (!sprite_) return;
    Ptr<QKSprite> head = part(kHeadFrame, sprite_.get(), 1);
    if (head) part("Bats_JAW.png", head.get(), 1);
    std::vector<std::string> names;
    if (animFrames_)
        for (const Value& v : *animFrames_)
            if (v.isString()) names.push_back(v.str());
    // The second pass mirrors the wing for the other side. Both wings flap through the same frames
    // at 0.05 s each; without frame names they stay still.
    for (int side = 0; side < 2; ++side) {
        Ptr<QKSprite> wing = part("Bats_WING_0.png", sprite_.get(), -1);
        if (!wing) continue;
        if (side) wing->setFlipX(true);
        if (names.empty()) continue;
        Ptr<QKAnimation> flap = QKAnimation::animationWithNameDelayFrameNames(side ? "flapRight" : "flapLeft", 0.05f, names);
        if (flap) wing->runAction(QKRepeatForever::actionWithAction(QKAnimate::actionWithAnimation(flap.get()).get()).get());
    }
}

// Stops the endless and delayed actions, so that none runs on for an object that is leaving the
// cache.
void HXBats::objectWillRemoveFromCache() {
    if (batchNode_) batchNode_->stopAllActions();
    NSObjectScheduling::stopAllActions(this);
}

void HXBats::update(float) {
    if (gone_ || !batchNode_ || !objBody_) return;
    if (zScale_ > 16.75f * HXPTMRatio) {
        // The flag keeps later updates from posting the removal request again.
        gone_ = true;
        postSuicideNotification();
        return;
    }
    if (needToScale_) {
        // At 0.002 per update, growing from 0 to 0.5 takes about 250 updates. The depth stays put
        // until the scale has passed 0.5.
        if (scale_ < 0.5f) {
            scale_ += 0.002f;
            batchNode_->setScale(scale_);
        }
        if (scale_ > 0.5f) {
            needToScale_ = false;
            needChangeVertexZ_ = true;
        }
    }
    if (needChangeVertexZ_) {
        zScale_ += kDepthStep;
        batchNode_->setVertexZ(zScale_);
    }
    // The meeting happens once, at the first update with a depth between 0 and 50. atScreen_ and
    // the raised z order both keep it from repeating.
    if (zScale_ > 0 && zScale_ < 50 && !atScreen_ && batchNode_->zOrder() <= 0) {
        atScreen_ = true;
        if (QKNode* parent = batchNode_->parent()) parent->reorderChildZ(batchNode_.get(), kScreenZ);
        NewGrumbo* g = grumbo_.get();
        b2Body* trunk = g ? g->body() : nullptr;
        // Without a trunk the distance is made huge, so both distance tests fail.
        const float d = trunk ? (objBody_->GetPosition() - trunk->GetPosition()).Length() : 1e9f;
        if (d < kBiteDistance) bite();
        if (g && g->isKnockedOut() && d < kPullDistance) {
            const std::vector<b2Body*> parts = getGrumboPartsToPull();
            if (!parts.empty() && canPull_) {
                b2Body* part = parts[Random::next32() % parts.size()];
                if (part == g->body() && delegate_) delegate_->setOutOfScreenState(true);
                QKSprite* sprite = g->getSpriteForPart(part);
                // The part's picture is drawn by a node of its own, because its body is about to
                // be moved out of the world's visible area.
                partNode_ = sprite ? HXNodeDrawerPart::drawerWithNode(sprite) : nullptr;
                if (partNode_) {
                    addNode(partNode_.get());
                    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(partNode_.get(), kScreenZ);
                    // Box2D angles are radians counted anticlockwise, node rotation is degrees
                    // clockwise, hence the sign and the factor.
                    partNode_->setRotation(-part->GetAngle() * kAngleRadToDeg);
                }
                // The joints have to go before the move; otherwise they would pull the rest of the
                // character after the part.
                g->destroyJointsForPart(part);
                // Parked at x = 1000, the part also fails the x < 60 test in getGrumboPartsToPull,
                // so another bat won't pick it there.
                part->SetTransform(b2Vec2(1000, 0), part->GetAngle());
                carried_ = part;
                bite();
                // With its load the bat flies on at 30 % of its speed.
                objBody_->SetLinearVelocity(0.3f * objBody_->GetLinearVelocity());
            }
        }
    }
    if (partNode_) {
        // The load hangs 30 points below the bat and shares its depth, so both come forward
        // together.
        partNode_->setPosition(Point(batchNode_->position().x, batchNode_->position().y - 30));
        partNode_->setVertexZ(zScale_);
    }
}

// Pushes the trunk along the line to the world's centre, does damage and pays. The push grows with
// the distance from the centre and is zero there; a trunk that is not dynamic gets none, but
// damage and pay still follow.
void HXBats::bite() {
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    ++bites_;
    if (b2Body* trunk = g->body(); trunk && trunk->GetType() == b2_dynamicBody) {
        trunk->SetAwake(true);
        const b2Vec2 c(HXWorldCenter.x, HXWorldCenter.y);
        trunk->ApplyLinearImpulse(kBiteImpulse * (c - trunk->GetPosition()), trunk->GetWorldCenter(), true);
    }
    g->applyDamageFromElementCategory(kBiteDamage, "");
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    stats->addMoneyWithLevel(kBitePay, stats->itemGradeManager().levelForItemID(itemID_));
}

// Offers the head and limbs that are still in the play area. The trunk is offered only when none
// of them is left, so it is the last part to be carried off.
std::vector<b2Body*> HXBats::getGrumboPartsToPull() const {
    NewGrumbo* g = grumbo_.get();
    std::vector<b2Body*> out;
    if (!g) return out;
    for (b2Body* p : {g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg()})
        if (p && p->GetPosition().x < 60) out.push_back(p);
    if (out.empty() && g->body() && g->body()->GetPosition().x < 60) out.push_back(g->body());
    return out;
}
