/*
 * Moves a holder and a head body tied by a rope, and lays a drawn strip and head sprites over
 * them. A bite passes through states told by the struck part and the weld: neither set, part set
 * with the weld pending, both set. The contact handler records the part, since Box2D locks the
 * world during its callbacks; the next update makes the weld, and later ones deal damage, money
 * and shaking until destroyJoint ends it.
 */
#include "items/creatures/HXSnake.h"

#include <cmath>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXPoisonEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXSnake, HXGameObject);

namespace {
void cry() {
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (g->speech()) g->speech()->playWeaponHitForKey("");
}

// The parts that move as one with this one: the trunk and every part still joined to it when
// the part is one of them, else the part alone.
std::vector<b2Body*> figureOfPart(b2Body* part) {
    std::vector<b2Body*> figure;
    NewGrumbo* g = part ? NewGrumbo::grumboForPart(part) : nullptr;
    if (g && (part == g->body() || !g->isJointDestroyedForPart(part)))
        for (b2Body* p : {g->body(), g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg()})
            if (p && (p == g->body() || !g->isJointDestroyedForPart(p))) figure.push_back(p);
    // A size of one tells update that the part is loose and may be turned directly. A trunk that
    // has lost all its limbs ends up here too.
    if (figure.size() < 2) figure.assign(1, part);
    return figure;
}
}  // namespace

HXSnake::~HXSnake() { destroyJoint(); }

bool HXSnake::initWithPosWithAngleDirection(const b2Vec2& p, float angle, float direction) {
    if (!HXGameObject::init() || !HXWorld) return false;
    headDirection_ = direction;
    BodyRecipe holder;
    holder.at = p;
    holder.half = {0.5f, 0.5f};
    holder.density = 300;
    holder.allowSleep = false;
    holder.mask = 0;
    holder.kind = kKindHolder;
    holder.handler = false;
    objBody_ = makeBody(holder);
    BodyRecipe head;
    head.at = p - b2Vec2(0, 10);
    head.angle = angle;
    head.half = {0.1f, 0.1f};
    head.centre = {0.05f, 0.1f};
    head.density = 30;
    head.linearDamping = 0.3f;
    head.angularDamping = 0.8f;
    head.allowSleep = false;
    head.kind = kKindHead;
    flung_ = makeBody(head);
    tieRope(b2Vec2(0, 0));
    line_ = addLine(5, 20, 10.0f, "Mamba_body.png", kBodyZ);
    if (line_) {
        cppArray<float> scales(20);
        const float taper[5] = {0.18530f, 0.43047f, 0.65610f, 0.81f, 0.9f};
        // Five rising widths shape the tail, points 5 to 17 have full width, and 18 and 19 have
        // none, so the strip vanishes at the head end.
        for (unsigned i = 0; i < 20; ++i) scales.append(i < 5 ? taper[i] : (i < 18 ? 1.0f : 0.0f));
        line_->setPathScale(scales);
    }
    head_ = make<QKNode>();
    head_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    head1_ = QKSprite::spriteWithSpriteFrameName("Mamba2.png");
    head2_ = QKSprite::spriteWithSpriteFrameName("Mamba1.png");
    const bool retina = QKDirector::sharedDirector() && QKDirector::sharedDirector()->contentScaleFactor() != 1;
    const float k = retina ? 2.5f : 1.0f;
    if (head1_ && head2_ && (direction == -1 || direction == 1)) {
        // Right mirrors left: flipped pictures, anchors at 0.1 for 0.9, offsets of opposite sign.
        // The two sprites start 30 degrees apart, an open mouth that biteGrumbo closes.
        const bool left = direction == -1;
        head1_->setRotation(left ? 180 : 0);
        head2_->setRotation(left ? 150 : 30);
        head1_->setAnchorPoint(Point(left ? 0.9f : 0.1f, 0.5f));
        head2_->setAnchorPoint(Point(left ? 0.9f : 0.1f, 0.5f));
        if (!left) {
            head1_->setFlipX(true);
            head2_->setFlipX(true);
        }
        head1_->setPosition(Point(0, (left ? -2 : 2) * k));
        head2_->setPosition(Point(0, (left ? 8 : -8) * k));
    }
    if (head2_) head_->addChildZ(head2_.get(), 0);
    if (head1_) head_->addChildZ(head1_.get(), 1);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(head_.get(), kHeadZ);
    addNode(head_.get());
    flung_->SetTransform(p, angle);
    return true;
}

void HXSnake::update(float dt) {
    if (!flung_) return;
    // A bitten part off the doll turns with the head. One still on him is left to his joints:
    // turned in place, the ends of its joints would swing away from the trunk and the joints
    // fling it metres off after them (the weld keeps it facing the head as it is).
    if (collidedGrumboPart_ && weld_ && head_ && figureOfPart(collidedGrumboPart_).size() == 1) {
        const Point h = head_->position();
        const b2Vec2 pp = collidedGrumboPart_->GetPosition();
        const float a = std::atan2(h.y - pp.y * HXPTMRatio, h.x - pp.x * HXPTMRatio);
        collidedGrumboPart_->SetTransform(pp, a - diffAngle_);
    }
    if (line_ && head_ && line_->segmentsCount() >= 4) {
        // The drawn head rides on the strip, a few points short of its end, not on the physics
        // body. A point with a zero coordinate is passed over and the head stays where it was.
        const Point c = line_->pointAtIndex(line_->segmentsCount() - 4);
        if (c.x != 0 && c.y != 0) head_->setPosition(c);
        head_->setRotation(line_->getLastAngleForSnake() - 90);
    }
    NewGrumbo* main = NewGrumbo::mainCharacter();
    NewGrumbo* caught = catchedGrumbo_.get();
    if (weld_) {
        lifeTime_ -= dt;
        if (caught && main && !main->isKnockedOut()) caught->resetInactivity();
        impulseDelay_ += dt;
        if (impulseDelay_ > kImpulseDelay && collidedGrumboPart_) {
            if (collidedGrumboPart_->GetType() == b2_dynamicBody) {
                const float m = collidedGrumboPart_->GetMass();
                // The factor is 1/2^32, so u1 and u2 run from 0 to 1. With u1 = 0.75 a 4 kg part
                // draws 4 * 100 * 0.5 = 200 N s along x.
                const float u1 = Random::next32() * 2.3283064e-10f, u2 = Random::next32() * 2.3283064e-10f;
                shakeBittenPart(b2Vec2(m * 100 * (2 * u1 - 1), m * 100 * (2 * u2 - 1)));
                ++impulses_;
            }
            impulseDelay_ = 0;
        }
        const float pull = weldPull();
        // The test is a band, not a floor: a pull of 10000 breaks the bite, but 2000 and 30000
        // both leave it holding.
        if (inBand(pull, kPullLow, kPullHigh) || lifeTime_ < 0) destroyJoint();
    } else if (collidedGrumboPart_) {
        b2Body* part = collidedGrumboPart_;
        catchedGrumbo_ = grumboOfPart(part);
        caught = catchedGrumbo_.get();
        // The flag keeps a second source from being added and tells destroyJoint there is one to
        // take off.
        if (caught && caught->poisonEffect() && !poisoning_) {
            caught->poisonEffect()->addPoisonSource();
            poisoning_ = true;
        }
        moveFlungOntoPart(part);
        // After a failed weld the part is forgotten, but bites_ stays at one, so the snake does
        // not strike again.
        if (!weldToPart(part)) collidedGrumboPart_ = nullptr;
        const b2Vec2 h = objBody_->GetPosition(), q = part->GetPosition();
        diffAngle_ = part->GetAngle() - std::atan2(q.x - h.x, q.y - h.y);
    }
    // Money and damage grow with dt: a step of 0.02 s asks for 0.32 and 3. The poison is a flat 10
    // per update. All this stops while the main character is knocked out, though the bite's
    // lifeTime_ runs on.
    if (weld_ && main && !main->isKnockedOut()) {
        if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic()) {
            s->addMoneyWithLevel(dt * kMoney, s->itemGradeManager().levelForItemID(getItemID()));
            moneyAsked_ += dt * kMoney;
        }
        if (caught) {
            caught->applyDamageFromElementCategory(dt * kDamage, "");
            damageDealt_ += dt * kDamage;
            if (caught->poisonEffect()) caught->poisonEffect()->addPoisonAmount(kPoisonPerFrame);
        }
        painSoundDelay_ += dt;
        if (painSoundDelay_ > kPainSoundDelay) {
            cry();
            painSoundDelay_ = 0;
        }
    }
    // Drawing comes last because it replaces the head rotation set above while the weld holds.
    draw();
}

// The shake's impulse goes to the whole figure the part is joined to, each piece its share by
// mass: the doll is shaken as one, where a blow on the head alone (up to 100 m/s) would throw
// it metres off its neck before the joints pulled it back. A part off the doll takes it alone.
void HXSnake::shakeBittenPart(const b2Vec2& impulse) {
    const std::vector<b2Body*> figure = figureOfPart(collidedGrumboPart_);
    float mass = 0;
    for (b2Body* p : figure) mass += p->GetMass();
    if (mass <= 0) return;
    // Shares by mass give the dynamic pieces one common change of speed: 200 N s on a figure of 50
    // kg is 4 m/s for each. Applied at the centres of mass, they add no spin.
    for (b2Body* p : figure)
        if (p->GetType() == b2_dynamicBody) p->ApplyLinearImpulse((p->GetMass() / mass) * impulse, p->GetWorldCenter(), true);
}

void HXSnake::draw() {
    if (!collidedGrumboPart_ || !weld_ || !head_) return;
    const Point h = head_->position();
    const b2Vec2 pp = collidedGrumboPart_->GetPosition();
    head_->setRotation(180 - std::atan2(h.y - pp.y * HXPTMRatio, h.x - pp.x * HXPTMRatio) * 57.29578f);
}

void HXSnake::handleBeginContact(b2Contact* contact) {
    if (catchedGrumbo_ || bites_ > 0 || !flung_) return;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    if (a != flung_ && b != flung_) return;
    // The speed is read before the solver has answered the contact, so it is the speed of the
    // strike itself.
    if (flung_->GetLinearVelocity().Length() < kBiteSpeed) return;
    b2Body* other = a == flung_ ? b : a;
    if (!isCharacterPart(other)) return;
    collidedGrumboPart_ = other;
    biteGrumbo();
}

void HXSnake::biteGrumbo() {
    ++bites_;
    // Closes the mouth: facing left 150 + 30 = 180, facing right 30 - 30 = 0, the angle head1_
    // already has.
    if (head2_) head2_->runAction(QKRotateBy::actionWithDurationAngle(0.2f, headDirection_ == -1 ? 30.0f : -30.0f).get());
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("mamba_bite.wav");
    cry();
}

void HXSnake::destroyJoint() {
    // Without a weld to break nothing else happens, so a repeated call, such as the destructor's
    // after a finished bite, takes no second poison source away.
    if (!breakWeld()) return;
    collidedGrumboPart_ = nullptr;
    if (poisoning_) {
        poisoning_ = false;
        if (NewGrumbo* g = catchedGrumbo_.get())
            if (g->poisonEffect()) g->poisonEffect()->removePoisonSource();
    }
}

void HXSnake::dumpInto(nlohmann::json& j) const {
    HXFingerLine::dumpInto(j);
    j["bites"] = bites_;
    j["lifeTime"] = lifeTime_;
    j["direction"] = headDirection_;
    j["impulses"] = impulses_;
    j["damageDealt"] = damageDealt_;
    j["moneyAsked"] = moneyAsked_;
    j["poisoning"] = poisoning_;
}
