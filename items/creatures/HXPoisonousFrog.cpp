/*
 * Builds the frog figure as a tree of sprites and puts its root, the body, on the game layer.
 * framePart makes one part and hangs it on its parent, so a part must be made after the one it
 * hangs on, and moving the body moves the whole figure.
 */
#include "items/creatures/HXPoisonousFrog.h"

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXToysDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPoisonousFrog, HXGameObject);

namespace {
// A part of the figure: its picture, anchor and offset (points at scale 1) in its parent.
Ptr<QKSprite> framePart(const char* frame, QKNode* parent, Point anchor, Point offset) {
    // A missing picture is logged and replaced by an empty sprite, so the parts below it still
    // have a parent.
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    if (!s) {
        QKLogLine(std::string("HXPoisonousFrog: no frame ") + frame);
        s = make<QKSprite>();
    }
    s->setAnchorPoint(anchor);
    // At content scale 2 the head's offset (23, 28) becomes (46, 56).
    const float k = qkContentScaleFactor();
    s->setPosition(Point(offset.x * k, offset.y * k));
    if (parent) parent->addChild(s.get());
    return s;
}
}  // namespace

HXPoisonousFrog::HXPoisonousFrog() = default;

// The dump entry's callback captures this, so the entry has to go before the object does.
HXPoisonousFrog::~HXPoisonousFrog() { HXToysDump::remove(this); }

bool HXPoisonousFrog::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXGameObject::init()) return false;
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    body_ = QKSprite::spriteWithSpriteFrameName("Frog_Body.png");
    if (!body_) {
        QKLogLine("HXPoisonousFrog: no frame Frog_Body.png");
        body_ = make<QKSprite>();
    }
    // The position comes in metres; sprites are placed in points.
    body_->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));
    head_ = framePart("Frog_Head.png", body_.get(), Point(1.0f, 0.3f), Point(23, 28));
    jaw_ = framePart("Frog_Jaw.png", head_.get(), Point(0.86f, 0.74f), Point(42, 3));
    hip_ = framePart("Frog_Hip.png", body_.get(), Point(0.47f, 0.72f), Point(74, 12));
    leg_ = framePart("Frog_Leg.png", hip_.get(), Point(0.16f, 0.18f), Point(27, 6));
    foot_ = framePart("Frog_Foot.png", leg_.get(), Point(0.92f, 0.88f), Point(35, 25));
    shoulder_ = framePart("Frog_Shoulder.png", body_.get(), Point(0.53f, 0.82f), Point(27, 20));
    arm_ = framePart("Frog_Arm.png", shoulder_.get(), Point(0.81f, 0.76f), Point(6, 5));
    hand_ = framePart("Frog_Hand.png", arm_.get(), Point(0.8f, 0.77f), Point(6, 5));
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(body_.get(), kBodyZ);
    addNode(body_.get());
    // Added last, so a failed init leaves no entry behind.
    HXToysDump::add(this, [this] {
        const Point p = body_->position();
        return nlohmann::json{{"class", "HXPoisonousFrog"}, {"position", {p.x / HXPTMRatio, p.y / HXPTMRatio}},
                              {"onStage", body_->parent() != nullptr}};
    });
    return true;
}
