/*
 * Builds the strip of art that hides a cut edge. A line from a recipe becomes a length, an angle
 * and a midpoint on the sprite; the length trims the middle frame, and the end caps are hung on
 * the trimmed strip's two ends. Tint and opacity are handed down to these parts and read back from
 * the middle one. Lengths come in as metres and turn into points through HXPTMRatio.
 */
#include "damage/HXGrumboCutStub.h"

#include <algorithm>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "damage/HXBloodSwitcher.h"
#include "damage/NSDictionaryCutting.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXGrumboCutStub, QKSprite);

namespace {
// Trim of a stub's middle strip for its two end caps (metres): on a part, and along a line.
constexpr float kPartSizeTrim = 0.53333f;
constexpr float kLineSizeTrim = 0.267f;
}  // namespace

const std::vector<std::string>& HXGrumboCutStub::defaultStubEdge() {
    static const std::vector<std::string> frames{"Scythe_SLICE_middle.png", "Scythe_SLICE_side0.png",
                                                 "Scythe_SLICE_side1.png"};
    return frames;
}

// Fails when the middle art cannot be had; a missing end cap merely leaves that side bare.
bool HXGrumboCutStub::initWithStubSizeWithStubEdgeTypeDefaultPartSize(float length,
                                                                      const std::vector<std::string>& given,
                                                                      bool defaultPartSize) {
    const std::vector<std::string>& frames = given.size() >= 3 ? given : defaultStubEdge();
    // An empty list is a silent request for the defaults; one or two names are logged, since they
    // cannot fill the three places.
    if (!given.empty() && given.size() < 3) QKLog("cut stub: %zu edge frames given, using the defaults", given.size());
    QKSpriteFrameCache* cache = QKSpriteFrameCache::sharedSpriteFrameCache();
    QKSpriteFrame* middle = cache->spriteFrameByName(frames[0]);
    if (!middle || !initWithSpriteFrame(middle)) return false;
    // The stub itself draws nothing: its three parts carry the art.
    setTextureRect(Rect(textureRect().origin, Size()));
    setIsRenderInSubPixel(true);

    centralPart_ = QKSprite::spriteWithSpriteFrame(middle);
    if (!centralPart_) return false;
    const Rect full = centralPart_->textureRect();
    const float wanted = HXPTMRatio * (length - (defaultPartSize ? kPartSizeTrim : kLineSizeTrim));
    const bool rotated = centralPart_->textureRectRotated();
    const float fullWidth = rotated ? full.size.height : full.size.width;
    // Non-finite lengths become 0 first, because std::clamp would let a NaN through. A 0.2 m line
    // is shorter than its trim and ends at width 0, and a long one stops at the full width of the
    // art, so the strip is never stretched.
    const float width = std::clamp(std::isfinite(wanted) ? wanted : 0.0f, 0.0f, fullWidth);
    Rect narrowed = full;
    if (!rotated) {
        // Trimming takes the left side away and keeps the right: art 100 wide cut to 40 moves its
        // origin by 60.
        narrowed.origin.x += fullWidth - width;
        narrowed.size.width = width;
    } else {
        // Stored a quarter turn round: the frame's width runs along the texture's height.
        narrowed.size.height = width;
    }
    // Swapped back to the upright size: a rotated rect 20 wide and 40 high gives 40 by 20.
    const Size untrimmed(rotated ? narrowed.size.height : narrowed.size.width,
                         rotated ? narrowed.size.width : narrowed.size.height);
    centralPart_->setTextureRectRotatedUntrimmedSize(narrowed, rotated, untrimmed);
    centralPart_->setIsRenderInSubPixel(true);
    centralPart_->setPosition(Point());
    addChildZTag(centralPart_.get(), 1, kQKNodeTagInvalid);

    // Read after the trimming so that the caps meet the strip's actual ends: a strip 40 wide puts
    // them at -20 and 20. Their z of 2 draws them over the middle.
    const float wm = centralPart_->contentSize().width;
    leftPart_ = QKSprite::spriteWithSpriteFrameName(frames[1]);
    rightPart_ = QKSprite::spriteWithSpriteFrameName(frames[2]);
    if (leftPart_) {
        leftPart_->setIsRenderInSubPixel(true);
        leftPart_->setPosition(Point(-wm / 2, 0));
        addChildZTag(leftPart_.get(), 2, kQKNodeTagInvalid);
    }
    if (rightPart_) {
        rightPart_->setIsRenderInSubPixel(true);
        rightPart_->setPosition(Point(wm / 2, 0));
        addChildZTag(rightPart_.get(), 2, kQKNodeTagInvalid);
    }
    // Has to follow the creation of the parts, since setColor reaches just those that exist when
    // it is called.
    setColor(HXBloodSwitcher::sharedBloodSwitcher()->currentBloodColor());  // the edge bleeds
    return true;
}

Ptr<HXGrumboCutStub> HXGrumboCutStub::createStubWithLineDictionaryWithStubEdgeTypeOntoSprite(
    const Dictionary* line, const std::vector<std::string>& frames, QKSprite* sprite) {
    if (!NSDictionaryCutting::isLineDictionary(line) || !sprite) {
        QKLog("cut stub: no line or no sprite to put it on");
        return nullptr;
    }
    const Size cs = sprite->contentSize();
    const Point half(cs.width / 2, cs.height / 2);
    const b2Vec2 b = NSDictionaryCutting::vectorFromDictionaryForKey(line, "begin");
    const b2Vec2 e = NSDictionaryCutting::vectorFromDictionaryForKey(line, "end");
    // Recipe points count from the sprite's centre, child positions from its lower left corner. On
    // an 80 by 40 sprite, begin (-10, 0) becomes (30, 20).
    const Point begin = Point(b.x, b.y) + half, end = Point(e.x, e.y) + half;
    const Point d = end - begin;
    const float length = d.length() / HXPTMRatio;
    auto stub = make<HXGrumboCutStub>();
    if (!stub->initWithStubSizeWithStubEdgeTypeDefaultPartSize(length, frames, false)) return nullptr;
    // An angle in the recipe wins over the line's own direction. The computed one is negated
    // because atan2 counts counter-clockwise and node rotation clockwise: d = (10, 10) gives -45.
    const float angle = line->objectForKey("angle").isNumber()
                            ? line->floatValueForKeyDefaultValue("angle", 0)
                            : -std::atan2(d.y, d.x) * 180.0f / static_cast<float>(M_PI);
    stub->setRotation(angle);
    const Point off = sprite->unflippedOffsetPositionFromCenter();
    stub->setPosition((begin + end) / 2 + off / 2);
    stub->setVisible(sprite->visible());
    return stub;
}

uint8_t HXGrumboCutStub::opacity() const { return centralPart_ ? centralPart_->opacity() : QKSprite::opacity(); }

void HXGrumboCutStub::setOpacity(uint8_t o) {
    QKSprite::setOpacity(o);
    // The null checks let this run before the parts exist and when a cap's frame was missing.
    for (auto* p : {centralPart_.get(), leftPart_.get(), rightPart_.get()})
        if (p) p->setOpacity(o);
}

qkColor3B HXGrumboCutStub::color() const { return centralPart_ ? centralPart_->color() : QKSprite::color(); }

void HXGrumboCutStub::setColor(qkColor3B c) {
    QKSprite::setColor(c);
    for (auto* p : {centralPart_.get(), leftPart_.get(), rightPart_.get()})
        if (p) p->setColor(c);
}
