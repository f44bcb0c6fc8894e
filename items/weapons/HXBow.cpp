/*
 * Builds a bow, an arrow and two string halves as child sprites and moves the loose pieces
 * whenever the pull changes. The bow sprite works out where its string begins, ends and is pulled
 * to, and placeArrowAndStrings() turns those points into positions, lengths and angles. A missing
 * picture leaves out its piece, and set-up still succeeds.
 */
#include "items/weapons/HXBow.h"

#include <cmath>

#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"

HXBow::~HXBow() { removeAllChildrenWithCleanup(true); }

bool HXBow::initWithPositionSprite(Point) {
    bow_ = make<HXBowSprite>();
    if (!bow_->initWithFrameName("Bowgame.png")) bow_ = nullptr;
    if (bow_) {
        bow_->setRotation(180);
        bow_->setAnchorPoint(Point(0.5f, 0));
        addChildZ(bow_.get(), 1);
        // The strip is worked out before any draw because the string's points are needed below for
        // the first lengths and positions.
        bow_->updateStrip();
    }
    if (QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("Arrowgame.png")) {
        arrow_ = QKSprite::spriteWithSpriteFrameName("Arrowgame.png");
        arrow_->setAnchorPoint(Point(0, 0.5f));
        arrow_->setRotation(-90);
        addChildZ(arrow_.get(), 3);
    } else {
        QKLog("HXBow: no frame Arrowgame.png");
    }
    kOffSet_ = 1;
    limitOffset_ = contentScale() == 1.0f ? 50.0f : 120.0f;
    const float length = bow_ ? (bow_->midPoint() - bow_->beginPoint()).length() : 0.0f;
    rope_ = makeStringSprite(length, Point(0, 0.5f), 2);
    rope2_ = makeStringSprite(length, Point(0, 0.5f), 2);
    placeArrowAndStrings();
    return true;
}

void HXBow::placeArrowAndStrings() {
    if (!bow_) return;
    const Point mid = bow_->midPoint(), begin = bow_->beginPoint(), end = bow_->endPoint();
    // The bow is turned 180 degrees about the middle of its lower edge, so its point (x, y)
    // appears at (width / 2 - x, -y). With a width of 100, a middle of (50, -20) lands at (0, 20).
    const Point at(bow_->contentSize().width / 2 - mid.x, -mid.y);
    if (arrow_) arrow_->setPosition(at);
    // One length serves both halves because the bend is symmetric. The extra 1 % makes a distance
    // of 100 into 101.
    const float width = 1.01f * (mid - begin).length();
    if (rope_) {
        setStringLength(rope_.get(), width);
        rope_->setPosition(at);
        // The half turn of the bow also reverses directions, so the way from the middle to the tip
        // is mid - begin here, not begin - mid.
        rope_->setRotation(-degreesOf(mid - begin));
    }
    if (rope2_) {
        setStringLength(rope2_.get(), width);
        rope2_->setPosition(at);
        rope2_->setRotation(-degreesOf(mid - end));
    }
}

void HXBow::setKOffSet(float k) {
    kOffSet_ = k;
    if (bow_) {
        bow_->setKOffSet(k);
        // A pull of 50 at scale 1 gives a curve of 10; a pull of 120 at scale 2 gives 12.
        bow_->setCurve(k / (5 * contentScale()));
    }
    placeArrowAndStrings();
}
