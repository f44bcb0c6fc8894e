/*
 * Builds one box, redraws it for each crack stage and runs the prize's flight when it opens. The
 * tap count drives everything: breakBox raises it, renderCurrentBox names the pictures from it and
 * replaces the sprites, and the bounce is then started on the new ones. The last tap hands control
 * to one long action sequence on the prize sprite, whose callbacks credit the prize, tell the
 * delegate and take the sprite away. A box that is not active leaves breakBox early, so it keeps
 * its first sprites along with the lock and chains that are their children.
 */
#include "minigames/HXBonusBox.h"

#include <array>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/DailyBonusManager.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKWiredSprite.h"
#include "items/framework/HXMaskedSprite.h"
#include "items/framework/HXVerletNode.h"
#include "minigames/HXSlotsManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXMenuLayer.h"

namespace {
constexpr float kBoxWidth = 85, kBoxHeight = 75;  // points at scale 1
constexpr unsigned kMeshCells = 4;
constexpr int kShadowZ = 1, kBoxZ = 2, kReflectionZ = 4;
constexpr int kChainEndZ = 5, kChainZ = 9, kLockZ = 10;
constexpr int kPrizeZ = 600;


// Lets callers list steps of different action kinds in braces, since each converts to the common
// base pointer.
Ptr<QKFiniteTimeAction> sequence(std::initializer_list<Ptr<QKFiniteTimeAction>> steps) {
    return QKSequence::actionsWithArray(std::vector<Ptr<QKFiniteTimeAction>>(steps));
}
Ptr<QKFiniteTimeAction> moveBy(float d, float x, float y) { return QKMoveBy::actionWithDurationPosition(d, Point(x, y)); }
Ptr<QKFiniteTimeAction> rotateTo(float d, float a) { return QKRotateTo::actionWithDurationAngle(d, a); }
Ptr<QKFiniteTimeAction> callSelector(Object* target, SEL_CallFunc sel) { return QKCallFunc::actionWithTargetSelector(target, sel); }
// The config struct takes the end point first; this helper takes the points in the order of the
// path. They are absolute points in the parent's space.
Ptr<QKFiniteTimeAction> bezierTo(float d, Point c1, Point c2, Point end) {
    return QKBezierTo::actionWithDurationBezier(d, qkBezierConfig{end, c1, c2});
}

// The dents: vertex (row · 5 + column, row 0 at the bottom) and its offset in half points.
struct Dent {
    unsigned vertex;
    float dx, dy;
};
// Offsets are halved and scaled in applyDeformation: {12, 0, -4.5f} is row 2, column 2, the middle
// of the mesh, and moves down 2.25 points at scale 1.
constexpr std::array<Dent, 15> kDentA{{{1, 0, -3},    {2, 0, 2.4f},   {3, -0.5f, -1}, {6, -1.5f, -3},
                                       {8, 2.5f, 0},  {12, 0, -4.5f}, {13, -0.5f, 0}, {15, -3, 0},
                                       {16, -2.5f, 0}, {17, 1, 0},    {18, 2.5f, -2.5f}, {19, 2, -2.5f},
                                       {21, 0, -2.5f}, {23, -0.5f, -3.5f}, {24, 0, -3}}};
constexpr std::array<Dent, 13> kDentB{{{2, 0, -4},     {3, 0, -2},     {4, 0, 3},     {6, -6.7f, -5},
                                       {8, 6.5f, 0},   {11, 2.5f, -6}, {12, 0, 2},    {13, 0, -2},
                                       {14, 0, -2},    {15, 3, 0},     {17, 0, -6.5f}, {18, 0, -2.5f},
                                       {22, 0, -7}}};

// The first curve from the box to below it and the second's control points, per box, in
// content-scale units from the box's middle: the outer boxes swing wider toward the middle.
struct PrizeCurves {
    Point c1, c2, end, d1, d2;
};
// Boxes 0 to 2 bend to the right and boxes 3 and 4 use the same numbers with x negated, so boxes
// on either side send their prize toward the middle.
PrizeCurves prizeCurves(unsigned box) {
    const PrizeCurves right{{-20, -24}, {-15, -63}, {18, -75}, {95, -103}, {151, -27}};
    PrizeCurves c = right;
    if (box >= 3) c = {{20, -24}, {15, -63}, {-18, -75}, {-95, -103}, {-151, -27}};
    if (box == 0) c.d2 = Point(180, -38);
    if (box == 4) c.d2 = Point(-180, -38);
    return c;
}

Point scaled(Point p, float s) { return Point(p.x * s, p.y * s); }
}  // namespace

Ptr<HXBonusBox> HXBonusBox::boxActiveWithSpinPrizeDayNumber(bool active, bool spinPrize, unsigned dayNumber) {
    Ptr<HXBonusBox> box = make<HXBonusBox>();
    if (!box->initActiveWithSpinPrizeDayNumber(active, spinPrize, dayNumber)) return nullptr;
    return box;
}

bool HXBonusBox::initActiveWithSpinPrizeDayNumber(bool active, bool spinPrize, unsigned dayNumber) {
    // The day counts from 0 here and from 1 in the log and the caption names. As the type is
    // unsigned, a negative number converted by a caller is refused by the same test.
    if (dayNumber > 4) {
        QKLog("bonus box: no box for day %u (there are five, 0 to 4)", dayNumber + 1);
        return false;
    }
    active_ = active;
    // A locked box does not count as a spin box, even if the caller asks for one.
    prizeIsSpin_ = active && spinPrize;
    dayNumber_ = dayNumber;
    // Half the boxes white, the others faintly blue, pink or cream.
    static constexpr qkColor3B kTints[] = {{240, 240, 255}, {255, 230, 230}, {255, 250, 215}};
    // Picked once and applied again by each redraw, so a box keeps its tint through all crack
    // stages.
    boxColor_ = Random::unit() < 0.5f ? qkColor3B{255, 255, 255} : kTints[Random::next32() % 3];
    tapsToUnlock_ = 0;
    const float s = qkContentScaleFactor();
    // Made once and drawn over for each stage; the fractions of the scaled size are cut off.
    boxRenderTexture_ = QKRenderTexture::renderTextureWithWidthHeight(static_cast<unsigned>(kBoxWidth * s),
                                                                      static_cast<unsigned>(kBoxHeight * s));
    if (!boxRenderTexture_) QKLog("bonus box: no render texture; the box shows its picture without the caption");
    if (active_) {
        prizeSprite_ = QKSprite::spriteWithSpriteFrameName(prizeIsSpin_ ? "Icon_SLOTS-counter.png" : "BucksIconRotated.png");
        // Invisible until startPrizeAnimation shows it. Without a menu it has no parent yet and is
        // given one at that point.
        prizeSprite_->setOpacity(0);
        prize_ = Prize::kWaiting;
        if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) menu->addChildZ(prizeSprite_.get(), kPrizeZ);
    }
    // Comes before the chains, the touch rectangle, the animation and the shadow, which all read
    // boxSprite_.
    renderCurrentBox();
    if (!active_) addChains();
    // Measured before playAppearAnimation lifts the sprite, so the rectangle covers the resting
    // place. The anchor is the middle of the bottom edge: an 85 x 75 sprite at (0, 0) gives the
    // origin (-42.5, 0).
    const Size bs = boxSprite_->contentSize();
    touchRect_ = Rect(boxSprite_->position().x - bs.width / 2, boxSprite_->position().y, bs.width, bs.height);
    playAppearAnimation();
    shadow_ = QKSprite::spriteWithSpriteFrameName("Daily_Bonus_BOX_shadow.png");
    // The sprite already stands one HXPTMRatio above its rest here, so the shadow ends up 0.17
    // HXPTMRatio above that rest. Placing it before playAppearAnimation would put it 0.83 below
    // instead.
    shadow_->setPosition(Point(boxSprite_->position().x, boxSprite_->position().y - 0.83f * HXPTMRatio));
    shadow_->setOpacity(128);
    addChildZ(shadow_.get(), kShadowZ);
    return true;
}

std::string HXBonusBox::boxImageName() const {
    char name[48];
    std::snprintf(name, sizeof name, "Daily_Bonus_BOX_%u.png", tapsToUnlock_);
    return name;
}

// Box 0 after two taps gives Daily_Bonus_BOX_TXT_day1_2.png; the frame is needed for each count
// from 0 to kTapsToOpen.
std::string HXBonusBox::captionFrameName() const {
    char name[48];
    std::snprintf(name, sizeof name, "Daily_Bonus_BOX_TXT_day%u_%u.png", dayNumber_ + 1, tapsToUnlock_);
    return name;
}

Point HXBonusBox::reflectionRestPosition() const {
    const Point p = boxSprite_ ? boxSprite_->position() : Point();
    return Point(p.x, p.y - HXPTMRatio * (0.01f * static_cast<float>(tapsToUnlock_) + 0.05f));
}

// Replaces the box sprite, the mask and the reflection instead of changing them. Running actions
// and children go with the old nodes, so animations must be started after this call, and pointers
// taken from boxSprite() before it no longer name the shown sprite.
void HXBonusBox::renderCurrentBox() {
    // 1. The crack stage and its caption, centred in the texture.
    Ptr<QKTexture2D> picture;
    if (boxRenderTexture_) {
        const Size ts = boxRenderTexture_->texture()->contentSize();
        // The texture is reused, so without clearing, the last stage would show through the
        // transparent parts of the new one.
        boxRenderTexture_->clear(qkColor4F{0, 0, 0, 0});
        boxRenderTexture_->begin();
        if (Ptr<QKSprite> body = QKSprite::spriteWithFile(boxImageName())) {
            body->setPosition(Point(ts.width / 2, ts.height / 2));
            body->visit();
        }
        Ptr<QKSprite> caption = QKSprite::spriteWithSpriteFrameName(captionFrameName());
        caption->setPosition(Point(ts.width / 2, ts.height / 2));
        caption->visit();
        boxRenderTexture_->end();
        picture = boxRenderTexture_->texture();
    }
    // 2. A new mesh over it where the old one stood.
    Point at;
    float rotation = 0;
    // Position and rotation are carried over so that a tap in mid-bounce does not make the box
    // jump.
    if (boxSprite_) {
        at = boxSprite_->position();
        rotation = boxSprite_->rotation();
        removeChildCleanup(boxSprite_.get(), true);
    }
    boxSprite_ = picture ? QKWiredSprite::spriteWithTexture(picture.get()) : QKWiredSprite::spriteWithFile(boxImageName());
    // With neither a texture nor a file, an empty sprite of the design size stands in. After this
    // boxSprite_ is not null and has a usable size for the layout, the touch area and the prize's
    // start.
    if (!boxSprite_) {
        boxSprite_ = make<QKWiredSprite>();
        boxSprite_->setContentSize(Size(kBoxWidth * qkContentScaleFactor(), kBoxHeight * qkContentScaleFactor()));
    }
    // Four cells a side give 5 x 5 = 25 vertices, numbered 0 to 24, which is what the dent tables
    // index. Changing kMeshCells means rewriting both tables and the column arithmetic. The mesh
    // has to exist before applyDeformation moves its vertices.
    boxSprite_->generateWireFrameWithWidthHeight(kMeshCells, kMeshCells);
    // The box stands on its anchor, so scaling and tilting happen about the ground line.
    boxSprite_->setAnchorPoint(Point(0.5f, 0));
    boxSprite_->setPosition(at);
    boxSprite_->setRotation(rotation);
    boxSprite_->setAmbientColor(qkColor4F{boxColor_.r / 255.0f, boxColor_.g / 255.0f, boxColor_.b / 255.0f, 1});
    addChildZ(boxSprite_.get(), kBoxZ);
    applyDeformation();
    // 3. The reflection's mask, under the box.
    if (mask_) removeChildCleanup(mask_.get(), true);
    mask_ = QKSprite::spriteWithFile("Daily_Bonus_BOX_reflection-mask.png");
    if (mask_) {
        mask_->setPosition(Point(at.x, at.y - 1.5f * HXPTMRatio));
        mask_->setAnchorPoint(Point(0.5f, 0));
        // Serves the reflection as a mask and is not drawn as a picture of its own.
        mask_->setVisible(false);
        addChild(mask_.get());
    }
    // 4. The mirror image of the same stage.
    Point mirrorAt = reflectionRestPosition();
    float mirrorRotation = 0;
    // The first call uses the resting place; later ones keep the old reflection's, which may be in
    // mid-bounce.
    if (boxReflection_) {
        mirrorAt = boxReflection_->position();
        mirrorRotation = boxReflection_->rotation();
        removeChildCleanup(boxReflection_.get(), true);
    }
    boxReflection_ = HXMaskedSprite::spriteWithFile(boxImageName());
    // The reflection is optional: the animations test it for null.
    if (!boxReflection_) return;
    boxReflection_->setMask(mask_.get());
    boxReflection_->setPosition(mirrorAt);
    boxReflection_->setRotation(mirrorRotation);
    // Anchored by its top edge and flipped, it hangs down from the ground line as the box stands
    // up from it.
    boxReflection_->setAnchorPoint(Point(0.5f, 1));
    boxReflection_->setFlipY(true);
    addChildZ(boxReflection_.get(), kReflectionZ);
}

// Works on a mesh that renderCurrentBox has just made flat, so dents do not add up from tap to
// tap. A whole box keeps the variant at -1.
void HXBonusBox::applyDeformation() {
    if (tapsToUnlock_ == 0 || !boxSprite_) return;
    // Variant 0 leaves the mesh flat, 1 and 2 use tables A and B, and 3 and 4 use A and B with the
    // columns swapped, so the parity picks the table.
    dentVariant_ = static_cast<int>(Random::next32() % 5);
    if (dentVariant_ == 0) return;
    const float g = 0.5f * qkContentScaleFactor();
    const bool mirrored = dentVariant_ >= 3;
    const auto dent = [&](const Dent& d) {
        unsigned v = d.vertex;
        // Vertex 8 is row 1, column 3 and becomes 5 + 1 = 6; column 2 stays where it is.
        if (mirrored) v = (v / 5) * 5 + (4 - v % 5);  // column c becomes 4 - c
        boxSprite_->moveVertexAtIndexBy(v, Point(d.dx * g, d.dy * g));
    };
    if (dentVariant_ % 2 == 1)
        for (const Dent& d : kDentA) dent(d);
    else
        for (const Dent& d : kDentB) dent(d);
}

// In the box sprite's own space, which starts at its lower left corner: (42.5, 22.5) for an 85 x
// 75 box.
Point HXBonusBox::lockRestPosition() const {
    const Size bs = boxSprite_ ? boxSprite_->contentSize() : Size();
    return Point(0.5f * bs.width, 0.3f * bs.height);
}

HXBonusBox::~HXBonusBox() {
    // Each chain holds the box sprite it is a child of: taken off, it lets the sprite go.
    for (const Ptr<HXVerletNode>& chain : chains_) chain->removeFromParentAndCleanup(true);
}

// Everything here becomes a child of boxSprite_ and would be lost in a redraw. It lasts because
// breakBox returns before redrawing a box that is not active.
void HXBonusBox::addChains() {
    const float s = qkContentScaleFactor();
    const Size bs = boxSprite_->contentSize();
    // 1. The padlock, turned a little.
    lockHolder_ = QKNode::node();
    // The holder is what playLockedAnimation shakes; the tilt and the small offset belong to the
    // sprite inside it, so a shake does not disturb them.
    lockHolder_->setPosition(lockRestPosition());
    boxSprite_->addChildZ(lockHolder_.get(), kLockZ);
    lockSprite_ = QKSprite::spriteWithFile("Daily_Bonus_lock.png");
    if (lockSprite_) {
        lockSprite_->setAnchorPoint(Point(0.5f, 0.7f));
        lockSprite_->setPosition(Point(0, -2 * s));
        lockSprite_->setRotation(Random::between(-15, 15));
        lockHolder_->addChild(lockSprite_.get());
    }
    // 2. Four chain ends on the box's sides, 3. a chain from each to the lock.
    struct End {
        const char* file;
        float angle, x, y;
    };
    // Angle in degrees, then the place as fractions of the box size: (0.2, 0.45) on 85 x 75 is
    // (17, 33.75).
    static constexpr End kEnds[] = {{"Daily_Bonus_chain_Left.png", 20, 0.2f, 0.45f},
                                    {"Daily_Bonus_chain_Left.png", -10, 0.2f, 0.07f},
                                    {"Daily_Bonus_chain_Right.png", -20, 0.8f, 0.45f},
                                    {"Daily_Bonus_chain_Right.png", 10, 0.8f, 0.07f}};
    // Without the lock's picture the chains still meet, at the empty holder.
    QKNode* lockEnd = lockSprite_ ? static_cast<QKNode*>(lockSprite_.get()) : lockHolder_.get();
    for (const End& e : kEnds) {
        Ptr<QKNode> holder = QKNode::node();
        holder->setPosition(Point(e.x * bs.width, e.y * bs.height));
        boxSprite_->addChildZ(holder.get(), kChainEndZ);
        Ptr<QKSprite> end = QKSprite::spriteWithFile(e.file);
        // A missing picture costs just the chain that would have hung from it.
        if (!end) continue;
        end->setScale(0.7f);
        end->setRotation(e.angle);
        holder->addChild(end.get());
        HXVerletNodeConfigSprite ends(end.get(), lockEnd, boxSprite_.get(), b2Vec2(0, 0), b2Vec2(0, 0));
        Ptr<HXVerletNode> chain = HXVerletNode::verletNodeWithConfigPointsCountSegmentsCountAndLengthFileName(
            ends, 5, 8, 2.5f, "Daily_Bonus_chain_Tiled.png");
        if (!chain) continue;
        // The rope works in the box sprite's anchor-relative space; the node stands on the anchor.
        chain->setPosition(boxSprite_->anchorPointInPixels());
        boxSprite_->addChildZ(chain.get(), kChainZ);
        chain->setPathScaleWithFloatValue(0.7f);
        chains_.push_back(chain);
    }
}

// Boxes get their own step time t, from 0.08 to 0.15 s, and their own tilt direction, so a row of
// them does not land in step.
void HXBonusBox::playAppearAnimation() {
    const float t = 0.08f + 0.07f * Random::unit();
    const float c = Random::next32() % 2 ? 1.0f : -1.0f;
    const float m = HXPTMRatio;
    QKNode* const parts[2] = {boxSprite_.get(), boxReflection_.get()};
    for (int k = 0; k < 2; ++k) {
        QKNode* n = parts[k];
        if (!n) continue;
        const float dir = k == 0 ? 1.0f : -1.0f;  // the reflection moves the other way
        // Starts one HXPTMRatio away from rest, which the relative moves below take back.
        n->setPosition(Point(n->position().x, n->position().y + dir * m));
        n->setScale(0);
        n->setRotation(10 * c);
        n->runAction(QKScaleTo::actionWithDurationScale(0.1f, 1).get());
        // The moves add up to -0.8 + 0.3 - 0.4 + 0.1 - 0.2 = -1, which cancels the lift exactly.
        // Change one factor and another must make up for it, or the box will not land on its
        // resting place.
        n->runAction(sequence({QKDelayTime::actionWithDuration(0.1f), moveBy(t, 0, -0.8f * m * dir),
                               moveBy(t, 0, 0.3f * m * dir), moveBy(t, 0, -0.4f * m * dir),
                               moveBy(t, 0, 0.1f * m * dir), moveBy(t, 0, -0.2f * m * dir)})
                          .get());
        // The turns start one t after the moves and last 5t, so the box comes upright one t after
        // its last bounce.
        n->runAction(sequence({QKDelayTime::actionWithDuration(0.1f + t), rotateTo(2 * t, -5 * c),
                               rotateTo(2 * t, 3 * c), rotateTo(t, 0)})
                          .get());
    }
}

// An opened box ignores taps. A locked one shakes and rattles without counting the tap, so its
// stage does not change.
void HXBonusBox::breakBox() {
    if (opened_) return;
    if (!active_) {
        playTapAmimation();
        playLockedAnimation();
        return;
    }
    ++tapsToUnlock_;
    // Must come before both animations: the prize takes its starting point from the new box
    // sprite, and the bounce would be lost with the old one.
    renderCurrentBox();
    if (tapsToUnlock_ >= kTapsToOpen) {
        // Told before the flight begins, so the delegate can hold back taps from its first moment.
        if (HXBonusBoxAnimationDelegate* d = delegate()) d->boxAnimationStarted();
        startPrizeAnimation();
    }
    playTapAmimation();
}

void HXBonusBox::playTapAmimation() {
    if (!boxSprite_) return;
    boxSprite_->stopAllActions();
    if (boxReflection_) boxReflection_->stopAllActions();
    // A locked box keeps its sprites between taps, so a bounce cut short would leave them
    // displaced; they go back to rest first. An active box bounces on from where it is.
    if (!active_) {
        boxSprite_->setPosition(Point(0, 0));
        if (boxReflection_) boxReflection_->setPosition(reflectionRestPosition());
    }
    const float m = HXPTMRatio;
    const float d = 0.05f + 0.02f * Random::unit();
    const float g = Random::next32() % 2 ? 1.0f : -1.0f;
    // b is the strength of the bounce in HXPTMRatio units; e and f are the extra step aside and
    // up, which the second move takes back.
    float b = 0.3f, e = 0, f = 0;
    if (boxSprite_->position().y > 0.1f) {  // still in the air: a bigger bounce, a step aside
        b = 0.5f;
        e = 0.5f * m * Random::minusOneToOne();
        f = 0.5f * m * Random::unit();
    }
    // The relative moves leave 0.2 b HXPTMRatio over, plus any height the box had when tapped. The
    // closing absolute move removes both, so repeated taps cannot make the box drift.
    boxSprite_->runAction(sequence({moveBy(d, e, f + 0.8f * b * m), moveBy(d, -e, -0.6f * b * m - f),
                                    moveBy(d, 0, 0.3f * b * m), moveBy(d, 0, -0.4f * b * m),
                                    moveBy(d, 0, 0.1f * b * m), QKMoveTo::actionWithDurationPosition(d, Point(0, 0))})
                              .get());
    // Takes 6d in all, the same as the six moves. With b = 0.3 the tilts are 4.5, -2.1 and 1.2
    // degrees, then 0.
    boxSprite_->runAction(
        sequence({rotateTo(d, 15 * b * g), rotateTo(2 * d, -7 * b * g), rotateTo(2 * d, 4 * b * g), rotateTo(d, 0)}).get());
    if (!boxReflection_) return;
    // Worked out from the box's resting point (0, 0) and not with reflectionRestPosition, which
    // would follow a sprite still in the air.
    const Point rest(0, -HXPTMRatio * (0.01f * static_cast<float>(tapsToUnlock_) + 0.05f));
    boxReflection_->runAction(sequence({moveBy(d, 0, -0.8f * b * m), moveBy(d, 0, 0.6f * b * m),
                                        moveBy(d, 0, -0.3f * b * m), moveBy(d, 0, 0.4f * b * m),
                                        moveBy(d, 0, -0.1f * b * m), QKMoveTo::actionWithDurationPosition(d, rest)})
                                  .get());
    boxReflection_->runAction(sequence({rotateTo(d, -15 * b * g), rotateTo(2 * d, 7 * b * g),
                                        rotateTo(2 * d, -4 * b * g), rotateTo(d, 0)})
                                  .get());
}

void HXBonusBox::playLockedAnimation() {
    if (!lockHolder_) return;
    const float s = qkContentScaleFactor();
    const float p = s * 10 * Random::minusOneToOne(), q = s * 10 * Random::minusOneToOne();
    lockHolder_->stopAllActions();
    // The swings leave 0.3 of the first one over. The last move goes to the fixed resting place,
    // so a rattle cut short by the next tap is also made good.
    lockHolder_->runAction(sequence({moveBy(0.05f, p, q), moveBy(0.05f, -1.5f * p, -1.5f * q),
                                     moveBy(0.05f, 0.8f * p, 0.8f * q),
                                     QKMoveTo::actionWithDurationPosition(0.05f, lockRestPosition())})
                               .get());
}

// ---- the prize ------------------------------------------------------------------------------

QKNode* HXBonusBox::prizeHost() const {
    // Asked when the prize has no parent yet. The result is null for a box that is in no tree.
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) return menu;
    // Without the game's menu (a screen on its own): the screen's parent, else the screen.
    QKNode* screen = parent();
    if (screen && screen->parent()) return screen->parent();
    return screen;
}

// Spins go to a fixed spot near the top right corner. Bucks go half an icon width left of the
// money icon's anchor, or to the same fixed spot when there is no menu, label or icon. The flight
// reads this once, as it is built, and does not follow an icon that moves later.
Point HXBonusBox::prizeTarget() const {
    const float s = qkContentScaleFactor();
    const Size win = QKDirector::sharedDirector()->winSize();
    if (!prizeIsSpin_) {
        if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
            if (menu->bucksLabel())
                if (QKSprite* icon = menu->bucksLabel()->moneyIcon()) {
                    const Point p = icon->convertToWorldSpaceAR(Point(0, 0));
                    return Point(p.x - icon->contentSize().width / 2, p.y);
                }
    }
    return Point(win.width - 28 * s - HXPTMRatio, win.height - 75 * s);
}

void HXBonusBox::startPrizeAnimation() {
    // Set at once, so further taps are refused while the prize is still in flight.
    opened_ = true;
    if (!prizeSprite_ || !boxSprite_) return;
    prize_ = Prize::kFlying;
    QKNode* host = prizeHost();
    if (!prizeSprite_->parent() && host) host->addChildZ(prizeSprite_.get(), kPrizeZ);
    // The world's points carried into the prize's parent.
    QKNode* holder = prizeSprite_->parent();
    // The curves need points in the parent's space, while the box, the window and the target are
    // measured in world points.
    const auto local = [holder](Point world) { return holder ? holder->convertToNodeSpace(world) : world; };
    const float s = qkContentScaleFactor();
    const Size win = QKDirector::sharedDirector()->winSize();
    // The anchor is at the bottom edge, so half the height is added to start from the middle of
    // the box.
    const Point p = boxSprite_->convertToWorldSpaceAR(Point(0, 0)) + Point(0, boxSprite_->contentSize().height / 2);
    const PrizeCurves c = prizeCurves(dayNumber_);
    const Point middle(win.width / 2, win.height / 2);

    prizeSprite_->setOpacity(255);
    prizeSprite_->setPosition(local(p));
    prizeSprite_->setScale(0);
    createPrizeShine();
    const auto at = [&](Point offset) { return local(p + scaled(offset, s)); };
    const auto onWindow = [&](float x, float y) { return local(Point(x * win.width, y * win.height)); };
    // The first spawn lasts as long as its growth, 1.248 s, although the curves end after 0.48 s:
    // the prize waits in the middle, still growing. It then shrinks to 1.7 for 0.45 s and is
    // credited at about 1.7 s. The second spawn takes 0.6 s, of which the flight is 0.48 s, so the
    // prize vanishes on its counter and the arrival steps run at about 2.3 s.
    prizeSprite_->runAction(
        sequence({QKSpawn::actions({QKScaleTo::actionWithDurationScale(1.248f, 2.0f).get(),
                                    sequence({bezierTo(0.18f, at(c.c1), at(c.c2), at(c.end)),
                                              callSelector(this, callfunc_selector(HXBonusBox::playPrizeSound)),
                                              bezierTo(0.3f, at(c.d1), at(c.d2), local(middle))})
                                        .get()}),
                  QKScaleTo::actionWithDurationScale(0.45f, 1.7f),
                  callSelector(this, callfunc_selector(HXBonusBox::increaseCount)),
                  QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.6f, 0).get(),
                                    sequence({QKDelayTime::actionWithDuration(0.3f),
                                              callSelector(this, callfunc_selector(HXBonusBox::fadeOutShine))})
                                        .get(),
                                    sequence({bezierTo(0.18f, onWindow(0.5f, 0.8f), onWindow(0.2f, 0.8f),
                                                       onWindow(0.2f, 0.5f)),
                                              bezierTo(0.3f, onWindow(0.2f, 0.2f), onWindow(0.8f, 0.2f),
                                                       local(prizeTarget()))})
                                        .get()}),
                  callSelector(this, callfunc_selector(HXBonusBox::playArrivalSound)),
                  callSelector(this, callfunc_selector(HXBonusBox::prizeArrived)),
                  callSelector(this, callfunc_selector(HXBonusBox::removePrize))})
            .get());
}

void HXBonusBox::createPrizeShine() {
    const Size ps = prizeSprite_->contentSize();
    const Point centre(ps.width / 2, ps.height / 2);
    struct Ray {
        float scale, degrees, seconds;
    };
    // The rays turn at different speeds, about 30, -25 and 13 degrees a second, so their pattern
    // keeps changing.
    static constexpr Ray kRays[] = {{1.0f, 30, 1}, {0.8f, -25, 1}, {0.6f, 20, 1.5f}};
    float shineWidth = 0;
    for (const Ray& r : kRays) {
        Ptr<QKSprite> shine = QKSprite::spriteWithFile("FX_DailyBonus_SHINE.png");
        if (!shine) continue;
        shineWidth = shine->contentSize().width;
        shine->setPosition(centre);
        shine->setOpacity(128);
        shine->setBlendType(QKBlendAdditive);
        shine->setScale(r.scale);
        shine->runAction(QKRepeatForever::actionWithAction(
                             static_cast<QKActionInterval*>(QKRotateBy::actionWithDurationAngle(r.seconds, r.degrees).get()))
                             .get());
        // As children of the prize the rays move and grow with it; the negative order draws them
        // behind it.
        prizeSprite_->addChildZ(shine.get(), -1);
    }
    Ptr<QKSprite> flare = QKSprite::spriteWithFile("Flare.png");
    if (!flare) return;
    flare->setOpacity(128);
    flare->setAmbientColor(qkColor4F{0, 0, 0, 0.5f});
    // Makes the flare twice as wide as an unscaled ray: a 200-point ray and a 100-point flare give
    // a scale of 4. The test avoids dividing by zero.
    if (flare->contentSize().width > 0) flare->setScale(2 * shineWidth / flare->contentSize().width);
    flare->setPosition(centre);
    // fadeOutShineForTime finds the flare among the children by this tag.
    prizeSprite_->addChildZTag(flare.get(), -2, kFlareTag);
}

// The flare disappears at once, while all other children of the prize fade over the whole time.
void HXBonusBox::fadeOutShineForTime(float seconds) {
    if (!prizeSprite_) return;
    for (const Ptr<QKNode>& child : prizeSprite_->children()) {
        if (child->tag() == kFlareTag) {
            child->setVisible(false);
            child->runAction(QKFadeTo::actionWithDurationOpacity(0.1f * seconds, 0).get());
            child->runAction(QKScaleTo::actionWithDurationScale(0.1f * seconds, 0).get());
        } else {
            child->runAction(QKFadeOut::actionWithDuration(seconds).get());
        }
    }
}

// A callback selector takes no arguments, so the time is fixed here. Started 0.3 s into the last
// spawn, the fade ends together with the prize's 0.6 s shrink.
void HXBonusBox::fadeOutShine() { fadeOutShineForTime(0.3f); }

// The point at which the prize is paid: a sequence stopped earlier has credited nothing, and one
// stopped later loses only the rest of the show. A spin goes through either the menu or the slots
// manager, not both.
void HXBonusBox::increaseCount() {
    prize_ = Prize::kCredited;
    if (prizeIsSpin_) {
        DailyBonusManager::sharedManager()->increaseSpinWinsCount();
        if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
            menu->updateSpinsCounterByNumber(kSpinPrize);
        else
            HXGlobalStatistic::sharedStatistic()->slotsManager()->changeSpinsCountByNumber(kSpinPrize);
    } else {
        HXGlobalStatistic::sharedStatistic()->addMoneyAnimated(kBucksPrize);
    }
}

void HXBonusBox::playPrizeSound() { HXAudioPlayer::sharedPlayer()->playSingleSound("slots_win.wav"); }
void HXBonusBox::playArrivalSound() { HXAudioPlayer::sharedPlayer()->playSystemSound("xp_star.wav"); }

void HXBonusBox::prizeArrived() {
    prize_ = Prize::kArrived;
    // The delegate may start to close the screen from inside this call.
    if (HXBonusBoxAnimationDelegate* d = delegate()) d->boxAnimationFinished();
}

// Has to be the last step, since the cleanup also stops the sequence that is calling it.
// prizeSprite_ still holds the sprite afterwards.
void HXBonusBox::removePrize() {
    if (prizeSprite_) prizeSprite_->removeFromParentAndCleanup(true);
}
