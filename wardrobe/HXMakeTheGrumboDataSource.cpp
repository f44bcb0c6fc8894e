/*
 * Supplies the pages of an illustrated book and the looped animation of each. createNodeByIndex
 * builds a page's picture and records its moving parts under the page index; actionByIndex turns
 * those parts into one round of animation and marks the page as running.
 * preparedAnimationSoursAfterActionByIndex clears that mark and eases the parts back to rest, and
 * removeAnimationSoursOffNodeByIndex forgets them. The steps are timed by a small builder class,
 * which holds the parts weakly because a page may go away while its sequence still exists.
 */
#include "wardrobe/HXMakeTheGrumboDataSource.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSetTextureRect.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"
#include "ui/HXRopeKnotSprite.h"
#include "ui/HXStarsBlickAnimation.h"

namespace {
using Builder = std::function<Ptr<QKFiniteTimeAction>()>;
using Fn = std::function<void()>;

constexpr const char* kRiceFile = "MakeTheGrumbo_RICE_0.plist";

float scale() { return qkContentScaleFactor(); }
// Page coordinates are written for scale 1 and multiplied here: at scale 2, (113, 109.5) becomes
// (226, 219).
Point at(float x, float y) { return Point(x * scale(), y * scale()); }

// A page's loop: one sequence on the page's picture whose steps start actions on the
// page's parts and wait as long as they take. Every round makes the parts' actions anew.
class Loop {
public:
    // The parts' actions start together; the loop waits for the longest.
    Loop& together(std::vector<std::pair<QKNode*, Builder>> parts) {
        // Every builder is called once now just to learn its duration, and that action is dropped.
        // The step itself calls the builder again whenever it runs, so a builder must be
        // repeatable and give the same duration each time.
        float longest = 0;
        std::vector<std::pair<WeakPtr<QKNode>, Builder>> held;
        for (auto& [node, build] : parts) {
            if (!build) continue;
            if (Ptr<QKFiniteTimeAction> a = build()) longest = std::max(longest, a->duration());
            // A null node is kept as an empty weak pointer: its action never runs, but its
            // duration still counts, so the page keeps its rhythm.
            held.emplace_back(WeakPtr<QKNode>(node), build);
        }
        steps_.push_back(QKCallBlock::actionWithBlock([held] {
            for (const auto& [node, build] : held)
                if (QKNode* n = node.get())
                    if (Ptr<QKFiniteTimeAction> a = build()) n->runAction(a.get());
        }));
        return wait(longest);
    }
    // Starts a part's action without waiting for it.
    Loop& start(QKNode* node, Builder build) {
        // Neither a wait nor elapsed_ is added, so the steps that follow begin at the same moment
        // as this action.
        WeakPtr<QKNode> held(node);
        steps_.push_back(QKCallBlock::actionWithBlock([held, build] {
            if (QKNode* n = held.get())
                if (Ptr<QKFiniteTimeAction> a = build()) n->runAction(a.get());
        }));
        return *this;
    }
    Loop& then(QKNode* node, Builder build) { return together({{node, std::move(build)}}); }
    Loop& wait(float seconds) {
        // Zero or negative times add no step and leave elapsed_ alone; waitUntil relies on this
        // when its moment has already passed.
        if (seconds > 0) steps_.push_back(QKDelayTime::actionWithDuration(seconds));
        elapsed_ += std::max(seconds, 0.0f);
        return *this;
    }
    Loop& waitUntil(float seconds) { return wait(seconds - elapsed_); }
    float elapsed() const { return elapsed_; }
    Loop& call(Fn fn) {
        steps_.push_back(QKCallBlock::actionWithBlock(std::move(fn)));
        return *this;
    }
    Ptr<QKActionInterval> action() const {
        // The result is null if the sequence is not an interval action.
        Ptr<QKFiniteTimeAction> a = QKSequence::actionsWithArray(steps_);
        return Ptr<QKActionInterval>(dynamic_cast<QKActionInterval*>(a.get()));
    }

private:
    std::vector<Ptr<QKFiniteTimeAction>> steps_;
    float elapsed_ = 0;
};

Ptr<QKFiniteTimeAction> backOutWithAmplitude(Ptr<QKActionInterval> inner, float amplitude) {
    auto e = QKEaseBackOut::actionWithAction(inner.get());
    e->setAmplitudeScale(amplitude);
    return e;
}
Ptr<QKFiniteTimeAction> sineOut(Ptr<QKActionInterval> inner) { return QKEaseSineOut::actionWithAction(inner.get()); }
Ptr<QKFiniteTimeAction> sineIn(Ptr<QKActionInterval> inner) { return QKEaseSineIn::actionWithAction(inner.get()); }
Ptr<QKFiniteTimeAction> sineInOut(Ptr<QKActionInterval> inner) {
    return QKEaseSineInOut::actionWithAction(inner.get());
}
Ptr<QKFiniteTimeAction> callOn(QKNode* node, Fn fn) {
    // The function runs only while the node is alive, which is what lets callers capture that same
    // node as a raw pointer in it.
    WeakPtr<QKNode> held(node);
    return QKCallBlock::actionWithBlock([held, fn] {
        if (held.get()) fn();
    });
}

// A part of the page: its frame, anchor, place (page points) and z among the page's children.
Ptr<QKSprite> addPart(QKSprite* page, const std::string& frame, Point anchor, Point position, int z) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    // A missing frame yields an empty sprite in place of null, so callers can go on to rotate,
    // fade or animate the part without a test.
    if (!s) s = make<QKSprite>();
    s->setAnchorPoint(anchor);
    s->setPosition(at(position.x, position.y));
    page->addChildZ(s.get(), z);
    return s;
}

// A picture to be revealed, kept with its full rectangle; it starts with the growing side at 0.
void addRevealed(HXMakeTheGrumboPageResources& r, QKSprite* page, const std::string& frame, Point anchor,
                 Point position, int z, bool growsWidth) {
    Ptr<QKSprite> s = addPart(page, frame, anchor, position, z);
    // The full rectangle must be read before the sprite is shrunk, because afterwards the sprite
    // knows only the zero size. The three lists grow together, so one index finds the sprite, its
    // size and its origin.
    const Rect full = s->textureRect();
    r.sprites.push_back(s);
    r.originalSizes.push_back(full.size);
    r.originPoints.push_back(full.origin);
    s->setTextureRect(Rect(full.origin, growsWidth ? Size(0, full.size.height) : Size(full.size.width, 0)));
}

// The picture at its origin with the growing side at 0.
void zeroed(QKSprite* s, Point origin, Size full, bool growsWidth) {
    s->setTextureRect(Rect(origin, growsWidth ? Size(0, full.height) : Size(full.width, 0)));
}

Builder reveal(Size full, float seconds) {
    // Grows the texture rectangle from its present size to the full one, so the sprite has to be
    // zeroed first for anything to be seen unfolding.
    return [full, seconds] { return QKSetTextureRect::actionWithDurationWithSize(seconds, full); };
}
// Scales out in the first half and back in the second.
Builder pulse(float k) {
    // A whole pulse lasts 1 second and ends at scale 1, ready for the next round.
    return [k] {
        return QKSequence::actionsWithArray(
            {QKScaleTo::actionWithDurationScale(0.5f, k), QKScaleTo::actionWithDurationScale(0.5f, 1)});
    };
}
// Out with a sine, a pause, back with an overshoot of the given amplitude.
Builder pushAndBack(float sx, float sy, float amplitude) {
    // The three steps take 0.5 + 0.2 + 0.25 = 0.95 seconds; page 10 uses this sum to time its
    // needle.
    return [=] {
        return QKSequence::actionsWithArray(
            {sineOut(QKScaleTo::actionWithDurationScaleXScaleY(0.5f, sx, sy)), QKDelayTime::actionWithDuration(0.2f),
             backOutWithAmplitude(QKScaleTo::actionWithDurationScaleXScaleY(0.25f, 1, 1), amplitude)});
    };
}
// Shows the pencil: fade in, slide by the offset and grow to 1.
Builder pencilIn(Point by) {
    // Expects the pencil transparent and at scale 1.2, as it is created and as pencilOut leaves
    // it. The move is relative, so the pencil must also stand at its starting place.
    return [by] {
        return QKSpawn::actionsWithArray({QKFadeIn::actionWithDuration(0.3f),
                                          QKMoveBy::actionWithDurationPosition(0.3f, at(by.x, by.y)),
                                          QKScaleTo::actionWithDurationScale(0.3f, 1)});
    };
}
Builder pencilOut(Point by, float seconds) {
    return [by, seconds] {
        return QKSpawn::actionsWithArray({QKFadeOut::actionWithDuration(seconds),
                                          QKMoveBy::actionWithDurationPosition(seconds, at(by.x, by.y)),
                                          QKScaleTo::actionWithDurationScale(seconds, 1.2f)});
    };
}
Builder fadeOut(float seconds) {
    return [seconds] { return QKFadeOut::actionWithDuration(seconds); };
}

// A part stops and eases back to its rest within 0.2 s.
void settle(QKNode* n, Ptr<QKFiniteTimeAction> back, Fn after = nullptr) {
    if (!n) return;
    // The part's running action is stopped first; otherwise it would go on changing the same
    // property as the easing and pull the part away from rest.
    n->stopAllActions();
    if (after)
        n->runAction(QKSequence::actionsWithArray({back, callOn(n, std::move(after))}).get());
    else
        n->runAction(back.get());
}

Rect neckScissor() {
    // A window rectangle, not a page one: full width, from the bottom up to 87 scaled points above
    // the middle. With a window 640 high at scale 2 the top is 320 + 174 = 494, and a part is cut
    // off above it.
    QKDirector* director = QKDirector::sharedDirector();
    return Rect(0, 0, director->winSize().width, director->winCenter().y + 87 * scale());
}

// The anchor is the end that stays put while the stitch grows: anchor (1, 0) with growing width
// draws leftwards, anchor (0, 1) with growing height draws downwards. The pencil's offset follows
// the same direction.
struct Stitch {
    Point position, anchor;
    bool growsWidth;
    Point pencilOffset;
};
// Page 9's stitches 1 to 10.
const Stitch kStitches[10] = {
    {{113, 109.5f}, {0, 1}, false, {-5, -9.5f}}, {{114.5f, 97.5f}, {1, 0}, true, {-10, 2.5f}},
    {{104, 92}, {0, 0}, true, {9, -8}},          {{108, 94}, {0, 1}, false, {-5, -9.5f}},
    {{107.5f, 83}, {0, 0}, true, {10, 5.5f}},    {{116.5f, 83.5f}, {0, 0}, true, {12, -5.5f}},
    {{124, 84}, {0, 0}, false, {-4.5f, 9}},      {{124, 91}, {0, 0}, true, {9, 6.5f}},
    {{133.5f, 97}, {1, 0}, true, {-10.5f, 2}},   {{118, 99}, {0, 0}, false, {-4.5f, 8.5f}},
};
// The numbers count from 1 and the order matters, because each pencil move starts where the last
// one ended. The pencil slides in from (150, 79.5) to (130, 99.5), near stitch 9 at (133.5, 97);
// that stitch moves it to (119.5, 101.5), near stitch 10 at (118, 99).
const int kStitchOrder[10] = {9, 10, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr Point kPage9Pencil{150, 79.5f};
constexpr Point kPage10Pencil{82, 48};
constexpr Point kPage6Needle{148, 138};

void addRice(HXMakeTheGrumboPageResources& r, QKSprite* page, Point position, int z) {
    r.rice = QKParticleSystem::systemWithFile(kRiceFile);  // a drawing system, stopped
    // Without the particle file r.rice stays null, and the code that starts or stops the rice
    // tests for that.
    if (!r.rice) {
        QKLog("make the doll: no rice particles \"%s\"; the page shows none", kRiceFile);
        return;
    }
    r.rice->setPosition(at(position.x, position.y));
    // The rice stays off until the page's action is built, which resets the system.
    r.rice->stopSystem();
    page->addChildZ(r.rice.get(), z);
}

// The rope-knot meshes: a strip of triangles along each knot's rope, fractions of its picture.
void meshKnot(HXRopeKnotSprite* knot, Point reference, const std::vector<Point>& points,
              const std::vector<unsigned>& fixed, const std::vector<unsigned>& stretched) {
    if (!knot) return;
    cppArray<Point> p;
    cppArray<unsigned> strip, fix, ys;
    for (Point q : points) p.append(q);
    // Each point and the two after it form a triangle, so 13 points give 11 triangles: 0 1 2, 1 2
    // 3 and so on. Writing the test as i + 2 < size keeps it from wrapping round when there are
    // fewer than three points.
    for (unsigned i = 0; i + 2 < points.size(); ++i)
        for (unsigned k : {i, i + 1, i + 2}) strip.append(k);
    for (unsigned k : fixed) fix.append(k);
    for (unsigned k : stretched) ys.append(k);
    knot->createSpriteWithRPointWithReferencePointsWithSerieIndecesWithFixPointWithYScalePoints(reference, p, strip,
                                                                                                 fix, ys);
}

Ptr<HXRopeKnotSprite> addKnot(QKSprite* page, const std::string& frame, Point position) {
    Ptr<HXRopeKnotSprite> k = HXRopeKnotSprite::spriteWithSpriteFrameName(frame);
    if (!k) k = make<HXRopeKnotSprite>();
    k->setAnchorPoint(Point(0, 0));
    k->setPosition(at(position.x, position.y));
    page->addChildZ(k.get(), 2);
    return k;
}
}  // namespace

Ptr<HXMakeTheGrumboDataSource> HXMakeTheGrumboDataSource::dataSource() {
    auto s = make<HXMakeTheGrumboDataSource>();
    s->init();
    return s;
}

bool HXMakeTheGrumboDataSource::init() {
    cardsInfo_ = QKFileCache::sharedFileCache()->arrayWithFile(kListFile);
    if (!cardsInfo_) {
        QKLog("make the doll: \"%s\" is missing or not an array; the book has no pages", kListFile);
        // An empty list stands in for a missing one, so the book has zero pages and later lookups
        // need no special case.
        cardsInfo_ = Array::create();
    } else if (cardsInfo_->count() <= kLastAnimatedPage) {
        QKLog("make the doll: \"%s\" lists %zu pages of %d", kListFile, cardsInfo_->count(), kLastAnimatedPage + 1);
    }
    animationResours_.clear();
    // The running marks start cleared, one for each page and one spare; an index outside them
    // reads as not running.
    isRunAnimation_.assign(static_cast<size_t>(numberOfPages()) + 1, 0);
    return true;
}

HXMakeTheGrumboDataSource::~HXMakeTheGrumboDataSource() {
    // Pages 0 and 1 are the ones with star animations, which have to be stopped explicitly; the
    // other pages' parts are released with the map.
    removeAnimationSoursOffNodeByIndex(0);
    removeAnimationSoursOffNodeByIndex(1);
}

int HXMakeTheGrumboDataSource::numberOfPages() { return static_cast<int>(cardsInfo_ ? cardsInfo_->count() : 0); }

float HXMakeTheGrumboDataSource::pageWidth() { return 242 * scale(); }

int HXMakeTheGrumboDataSource::maxVisiblePagesCount() {
    const float w = QKDirector::sharedDirector()->winSize().width;
    // Enough pages for three window widths, rounded up, and one more: a window 1136 wide at scale
    // 2 gives 3408 / 484 = 7.04, so 8 + 1 = 9.
    return static_cast<int>(std::ceil(3 * w / pageWidth())) + 1;
}

bool HXMakeTheGrumboDataSource::touchRect(Rect& out) {
    const Size win = QKDirector::sharedDirector()->winSize();
    // Touches count from the bottom of the window up to 70 scaled points below its top: 640 high
    // at scale 2 leaves 500.
    out = Rect(0, 0, win.width, win.height - 70 * scale());
    return true;
}

Dictionary* HXMakeTheGrumboDataSource::entry(int index) const {
    // An index outside the list gives null, which callers turn into an empty title or picture
    // name.
    if (!cardsInfo_ || index < 0 || static_cast<size_t>(index) >= cardsInfo_->count()) return nullptr;
    return cardsInfo_->at(static_cast<size_t>(index)).dictionary();
}

std::string HXMakeTheGrumboDataSource::titleNameByPageIndex(int index) {
    Dictionary* e = entry(index);
    return e ? e->stringValueForKeyDefaultValue("title", "") : "";
}

Ptr<QKNode> HXMakeTheGrumboDataSource::createNodeByIndex(int index) {
    // An index outside the book gives null, whereas a listed page without a picture still gives a
    // node, so the page count and the nodes agree.
    if (index < 0 || index >= numberOfPages()) return nullptr;
    Dictionary* e = entry(index);
    const std::string name = e ? e->stringValueForKeyDefaultValue("name", "") : "";
    Ptr<QKSprite> page = name.empty() ? Ptr<QKSprite>() : QKSprite::spriteWithSpriteFrameName(name);
    if (!page) {
        QKLog("make the doll: page %d of \"%s\" names no picture; it is left blank", index, kListFile);
        page = make<QKSprite>();
    }
    addAnimationResoursForNodeByIndex(page.get(), index);
    return page;
}

const HXMakeTheGrumboPageResources* HXMakeTheGrumboDataSource::animationResours(int index) const {
    auto it = animationResours_.find(index);
    return it == animationResours_.end() ? nullptr : &it->second;
}

bool HXMakeTheGrumboDataSource::isRunAnimation(int index) const {
    return index >= 0 && static_cast<size_t>(index) < isRunAnimation_.size() &&
           isRunAnimation_[static_cast<size_t>(index)] != 0;
}

void HXMakeTheGrumboDataSource::addAnimationResoursForNodeByIndex(QKSprite* page, int index) {
    // Parts are added once for each index. A page that is built again gets its parts only if the
    // former entry was removed first; otherwise this returns and the new picture stays bare.
    if (!page || index > kLastAnimatedPage || animationResours_.count(index)) return;
    HXMakeTheGrumboPageResources r;
    // Any index below 1 is laid out as page 0, and the same folding is used when the action is
    // built and when the page is reset.
    switch (index < 1 ? 0 : index) {
        case 0:
        case 1: {
            cppArray<Point> points;
            if (index < 1)
                for (Point p : {Point(39, 163), Point(70, 93), Point(100, 140), Point(150, 169), Point(170, 86),
                                Point(219, 156)})
                    points.append(p);
            else
                for (Point p : {Point(126, 105), Point(173, 134)}) points.append(p);
            r.stars = HXStarsBlickAnimation::animationWithParentNodePositionsArray(page, points);
            if (r.stars) {
                r.stars->setMinStarDelay(index < 1 ? 0 : 0.4f);
                r.stars->setMaxStarDelay(index < 1 ? 1.5f : 1.2f);
                // The stars stay idle until the page's loop starts them.
                r.stars->stopAllActions();
            }
            break;
        }
        case 2: {
            // The first three pictures grow in width and the fourth in height. The test i < 3
            // returns in the loop and in the reset, so all three places must change together.
            const Point places[4] = {{33, 64}, {52, 64}, {71.5f, 64}, {130, 68}};
            for (int i = 0; i < 4; ++i)
                addRevealed(r, page, "MakeTheGrumbo_STEP_2_" + std::to_string(i) + ".png", Point(0, 0), places[i], 2,
                            i < 3);
            break;
        }
        case 3:
            addRice(r, page, Point(133, 104), 3);
            // The bag scales about its anchor, low on its bottom edge, so its base stays in place
            // while the rest swells.
            r.bag = addPart(page, "MakeTheGrumbo_STEP_3a.png", Point(0.77f, 0), Point(145, 81.5f), 2);
            break;
        case 4:
            r.ropeKnopUp = addKnot(page, "MakeTheGrumbo_STEP_4a.png", Point(34.5f, 109));
            // The last two lists are positions in the point list, so inserting or removing a point
            // shifts the numbers after it.
            meshKnot(r.ropeKnopUp.get(), Point(0.44f, 0.488f),
                     {{0.181f, 0.048f}, {0.228f, 0.167f}, {0.023f, 0.191f}, {0.371f, 0.207f}, {0.171f, 0.379f},
                      {0.543f, 0.379f}, {0.243f, 0.552f}, {0.543f, 0.569f}, {0.343f, 0.759f}, {0.629f, 0.586f},
                      {0.529f, 0.828f}, {0.857f, 0.707f}, {0.914f, 0.914f}},
                     {0, 2, 8, 9}, {4, 5, 6, 11, 12});
            r.ropeKnopDown = addKnot(page, "MakeTheGrumbo_STEP_4b.png", Point(144, 59.5f));
            meshKnot(r.ropeKnopDown.get(), Point(0.375f, 0.575f),
                     {{0.216f, 0.893f}, {0.216f, 0.286f}, {0.486f, 0.946f}, {0.405f, 0.071f}, {0.757f, 0.911f},
                      {0.649f, 0.018f}, {0.784f, 0.571f}, {0.784f, 0.071f}, {0.811f, 0.464f}, {0.811f, 0.107f},
                      {0.838f, 0.393f}, {0.838f, 0.143f}, {0.851f, 0.321f}, {0.851f, 0.214f}},
                     {4, 6, 11, 12}, {0, 1, 2, 7, 8, 9});
            break;
        case 5:
            // The anchors decide what holds still: the first part skews over its bottom middle,
            // the second stretches rightwards from its left edge.
            r.sprites.push_back(addPart(page, "MakeTheGrumbo_STEP_5a.png", Point(0.5f, 0), Point(90, 106), 2));
            r.sprites.push_back(addPart(page, "MakeTheGrumbo_STEP_5b.png", Point(0, 0.5f), Point(176, 115), 2));
            break;
        case 6:
            r.thread = addPart(page, "MakeTheGrumbo_STEP_6a.png", Point(0, 0.5f), Point(138.5f, 131.5f), 2);
            // The thread lies tilted, so stretching its own width lengthens it along the slope.
            // The needle's move of (7.5, 6) has a slope of about 38.7 degrees, close to this
            // angle.
            r.thread->setRotation(-38);
            r.needle = addPart(page, "MakeTheGrumbo_STEP_6b.png", Point(0, 0), kPage6Needle, 3);
            break;
        case 7:
            r.needle = addPart(page, "MakeTheGrumbo_STEP_7a.png", Point(0, 0), Point(130.5f, 85), 2);
            addRice(r, page, Point(101, 155), 2);
            break;
        case 8:
            r.needle = addPart(page, "MakeTheGrumbo_STEP_8a.png", Point(0, 1), Point(151, 97), 2);
            break;
        case 9:
            r.pencil = addPart(page, "MakeTheGrumbo_STEP_9a.png", Point(0, 1), kPage9Pencil, 3);
            // Hidden and slightly enlarged is the pencil's resting state, from which pencilIn
            // brings it down to scale 1.
            r.pencil->setOpacity(0);
            r.pencil->setScale(1.2f);
            for (int i = 0; i < 10; ++i)
                addRevealed(r, page, "MakeTheGrumbo_STEP_9_" + std::to_string(i + 1) + ".png", kStitches[i].anchor,
                            kStitches[i].position, 2, kStitches[i].growsWidth);
            break;
        case 10: {
            r.needle = addPart(page, "MakeTheGrumbo_STEP_10a.png", Point(0, 0), Point(118, 126.5f), 3);
            r.pencil = addPart(page, "MakeTheGrumbo_STEP_10b.png", Point(0, 1), kPage10Pencil, 2);
            r.pencil->setOpacity(0);
            r.pencil->setScale(1.2f);
            r.mouth = addPart(page, "MakeTheGrumbo_STEP_10c.png", Point(0, 0), Point(62, 67), 2);
            r.mouth->setOpacity(200);
            // This page reveals a single picture, so its rectangle goes into the two single fields
            // and not into the lists; it too is read before the width is zeroed.
            const Rect full = r.mouth->textureRect();
            r.originalSize = full.size;
            r.originPoint = full.origin;
            zeroed(r.mouth.get(), full.origin, full.size, true);
            break;
        }
        case 11:
            r.grumboFinal = addPart(page, "MakeTheGrumbo_STEP_11a.png", Point(0.5f, 0), Point(120.5f, 82), 2);
            break;
        default:
            return;
    }
    // The entry is stored only when a case has filled it; without an entry actionByIndex gives no
    // action for the page.
    animationResours_[index] = std::move(r);
}

Ptr<QKActionInterval> HXMakeTheGrumboDataSource::actionByIndex(int index) {
    auto it = animationResours_.find(index);
    // A page already running gets null, so two loops never pull at the same parts. Callers must
    // expect null too for a page with no recorded parts.
    if (it == animationResours_.end() || index > kLastAnimatedPage || isRunAnimation(index)) return nullptr;
    Ptr<QKActionInterval> a = buildActionByIndex(index, it->second);
    // The mark is set only when an action really came out, so a page that failed to build one can
    // be tried again.
    if (a && index >= 0 && static_cast<size_t>(index) < isRunAnimation_.size())
        isRunAnimation_[static_cast<size_t>(index)] = 1;
    return a;
}

Ptr<QKActionInterval> HXMakeTheGrumboDataSource::buildActionByIndex(int index, HXMakeTheGrumboPageResources& r) {
    Loop loop;
    switch (index < 1 ? 0 : index) {
        case 0:
        case 1: {
            if (!r.stars) return nullptr;
            // Both steps hold the stars strongly, so the final stop still has its object if the
            // page's entry has been erased meanwhile.
            Ptr<HXStarsBlickAnimation> stars = r.stars;
            loop.call([stars] { stars->runStarsAnimation(); }).wait(100).call([stars] { stars->stopAllActions(); });
            break;
        }
        case 2: {
            for (size_t i = 0; i < r.sprites.size(); ++i) {
                const bool last = i + 1 == r.sprites.size();
                // Three pictures take 0.3 + 0.8 seconds each and the last 0.5 + 2.0, so all stand
                // revealed after 5.8 seconds; the joint fade and its pause bring the round to 6.8.
                loop.then(r.sprites[i].get(), reveal(r.originalSizes[i], last ? 0.5f : 0.3f)).wait(last ? 2.0f : 0.8f);
            }
            std::vector<std::pair<QKNode*, Builder>> fades;
            for (auto& s : r.sprites) fades.emplace_back(s.get(), fadeOut(0.3f));
            loop.together(fades).wait(0.7f);
            // The rectangles are copied and the sprites held weakly, because this step can run
            // after the page's entry is gone.
            std::vector<std::pair<WeakPtr<QKSprite>, std::pair<Point, Size>>> back;
            for (size_t i = 0; i < r.sprites.size(); ++i)
                back.push_back({WeakPtr<QKSprite>(r.sprites[i].get()), {r.originPoints[i], r.originalSizes[i]}});
            // The fade leaves the pictures at full size and transparent. Each is made opaque and
            // shrunk again here, or the next round would reveal nothing.
            loop.call([back] {
                for (size_t i = 0; i < back.size(); ++i)
                    if (QKSprite* s = back[i].first.get()) {
                        s->setOpacity(255);
                        zeroed(s, back[i].second.first, back[i].second.second, i < 3);
                    }
            });
            break;
        }
        case 3:
            // The rice and the clipping are switched on once, while the action is being built, and
            // not in every round; the reset undoes both.
            if (r.rice) r.rice->resetSystem();
            if (r.bag) r.bag->setScissorRect(neckScissor());
            loop.then(r.bag.get(), pulse(1.03f)).wait(1.0f);
            break;
        case 4:
            loop.together({{r.ropeKnopUp.get(), pulse(1.1f)}, {r.ropeKnopDown.get(), pulse(1.1f)}}).wait(1.0f);
            break;
        case 5: {
            if (r.sprites.size() < 2) return nullptr;
            // The first part takes 0.6 + 1.2 + 0.6 = 2.4 seconds and the second 2.25, so the loop
            // waits 2.4 and then rests for as long again: 4.8 in all.
            loop.together(
                    {{r.sprites[0].get(),
                      [] {
                          // The skews 5, -10 and 5 add up to zero, so the part ends upright and
                          // rounds can follow one another without drift.
                          return QKSequence::actionsWithArray({sineOut(QKSkewXBy::actionWithDurationSkew(0.6f, 5)),
                                                               sineInOut(QKSkewXBy::actionWithDurationSkew(1.2f, -10)),
                                                               sineIn(QKSkewXBy::actionWithDurationSkew(0.6f, 5))});
                      }},
                     {r.sprites[1].get(),
                      [] {
                          return QKSequence::actionsWithArray({QKScaleTo::actionWithDurationScaleXScaleY(0.6f, 1.1f, 1),
                                                               QKDelayTime::actionWithDuration(0.05f),
                                                               QKScaleTo::actionWithDurationScaleXScaleY(0.4f, 1, 1),
                                                               QKDelayTime::actionWithDuration(0.15f),
                                                               QKScaleTo::actionWithDurationScaleXScaleY(0.6f, 1.1f, 1),
                                                               QKDelayTime::actionWithDuration(0.05f),
                                                               QKScaleTo::actionWithDurationScaleXScaleY(0.4f, 1, 1)});
                      }}})
                .wait(2.4f);
            break;
        }
        case 6:
            if (r.needle) r.needle->setScissorRect(neckScissor());
            loop.together(
                    {{r.needle.get(),
                      [] {
                          // Out by (7.5, 6) and back by the same amount, in 0.95 seconds. The
                          // thread below uses the same 0.5, 0.2 and 0.25, so it stretches and
                          // slackens in step with the needle.
                          return QKSequence::actionsWithArray(
                              {sineOut(QKMoveBy::actionWithDurationPosition(0.5f, at(7.5f, 6))),
                               QKDelayTime::actionWithDuration(0.2f),
                               backOutWithAmplitude(QKMoveBy::actionWithDurationPosition(0.25f, at(-7.5f, -6)), 2)});
                      }},
                     {r.thread.get(),
                      [] {
                          return QKSequence::actionsWithArray({QKScaleTo::actionWithDurationScaleXScaleY(0.5f, 1.5f, 1),
                                                               QKDelayTime::actionWithDuration(0.2f),
                                                               QKScaleTo::actionWithDurationScaleXScaleY(0.25f, 1, 1)});
                      }}})
                .wait(1.55f);
            break;
        case 7:
            if (r.rice) r.rice->resetSystem();
            loop.then(r.needle.get(), pushAndBack(1.05f, 1.05f, 3)).wait(1.55f);
            break;
        case 8:
            loop.then(r.needle.get(), pushAndBack(1.2f, 1, 2)).wait(1.55f);
            break;
        case 9: {
            // The stitch order reaches all ten sprites by index, so fewer than ten means no action
            // at all.
            if (!r.pencil || r.sprites.size() < 10) return nullptr;
            // The moves that follow are relative, so the pencil is put at its start first,
            // wherever an interrupted round left it.
            r.pencil->setPosition(at(kPage9Pencil.x, kPage9Pencil.y));
            loop.then(r.pencil.get(), pencilIn(Point(-20, 20))).wait(0.5f);
            for (int n : kStitchOrder) {
                const auto i = static_cast<size_t>(n - 1);
                const Point by = kStitches[i].pencilOffset;
                // A stitch and its pencil stroke share the same 0.2 seconds, so the line appears
                // under the moving tip; with the pause the ten stitches take 4 seconds.
                loop.together({{r.sprites[i].get(), reveal(r.originalSizes[i], 0.2f)},
                               {r.pencil.get(), [by] { return QKMoveBy::actionWithDurationPosition(0.2f, at(by.x, by.y)); }}})
                    .wait(0.2f);
            }
            loop.then(r.pencil.get(), pencilOut(Point(20, -20), 0.3f)).wait(2.0f);
            std::vector<std::pair<QKNode*, Builder>> fades;
            for (auto& s : r.sprites) fades.emplace_back(s.get(), fadeOut(0.5f));
            loop.together(fades).wait(0.6f);
            std::vector<std::pair<WeakPtr<QKSprite>, std::pair<Point, Size>>> back;
            for (size_t i = 0; i < r.sprites.size(); ++i)
                back.push_back({WeakPtr<QKSprite>(r.sprites[i].get()), {r.originPoints[i], r.originalSizes[i]}});
            WeakPtr<QKSprite> pencil(r.pencil.get());
            loop.call([back, pencil] {
                    for (size_t i = 0; i < back.size(); ++i)
                        if (QKSprite* s = back[i].first.get()) {
                            s->setOpacity(255);
                            zeroed(s, back[i].second.first, back[i].second.second, kStitches[i].growsWidth);
                        }
                    // The round's moves do not cancel out: they add up to (0.5, 1.5) page points,
                    // and without this the pencil would creep by that much every round.
                    if (QKSprite* p = pencil.get()) p->setPosition(at(kPage9Pencil.x, kPage9Pencil.y));
                })
                .wait(0.1f);
            break;
        }
        case 10: {
            if (!r.pencil || !r.mouth || !r.needle) return nullptr;
            // Copies are taken for the later steps, since r refers to a map entry that may be
            // erased before they run.
            const Size full = r.originalSize;
            const Point origin = r.originPoint;
            WeakPtr<QKSprite> mouth(r.mouth.get()), pencil(r.pencil.get());
            // The needle's sequence runs beside the pencil's: twice out and back.
            loop.start(r.needle.get(), [] {
                const Builder once = pushAndBack(1.05f, 1.05f, 3);
                return QKSequence::actionsWithArray(
                    {once(), QKDelayTime::actionWithDuration(1.65f), once(), QKDelayTime::actionWithDuration(1.65f)});
            });
            // The elapsed time is still 0 here, so this is 2 * (0.95 + 1.65) = 5.2 seconds, the
            // length of the needle's sequence.
            const float needleTime = loop.elapsed() + 2 * (0.95f + 1.65f);
            loop.then(r.pencil.get(), pencilIn(Point(-25, 25)))
                .wait(0.4f)
                .together({{r.mouth.get(), reveal(full, 0.5f)},
                           {r.pencil.get(),
                            [] {
                                // The curve is given in fixed page points, unlike page 9's
                                // relative strokes, and takes the same 0.5 seconds as the mouth's
                                // reveal beside it.
                                return QKBezierTo::actionWithDurationBezier(
                                    0.5f, qkBezierConfig{at(123, 99), at(70, 72), at(106, 73)});
                            }}})
                .wait(0.5f)
                .then(r.pencil.get(), pencilOut(Point(25, -25), 0.3f))
                .wait(2.0f)
                .then(r.mouth.get(), fadeOut(0.3f))
                .wait(0.4f)
                .call([mouth, pencil, full, origin] {
                    if (QKSprite* m = mouth.get()) {
                        m->setOpacity(255);
                        zeroed(m, origin, full, true);
                    }
                    if (QKSprite* p = pencil.get()) p->setPosition(at(kPage10Pencil.x, kPage10Pencil.y));
                })
                .waitUntil(needleTime);
            break;
        }
        case 11:
            loop.then(
                    r.grumboFinal.get(),
                    [] {
                        // The skews 3, -4.5 and 1.5 sum to zero over 1.5 seconds; with an equal
                        // rest the round lasts 3.
                        return QKSequence::actionsWithArray({sineOut(QKSkewXBy::actionWithDurationSkew(0.5f, 3)),
                                                             sineInOut(QKSkewXBy::actionWithDurationSkew(0.75f, -4.5f)),
                                                             sineIn(QKSkewXBy::actionWithDurationSkew(0.25f, 1.5f))});
                    })
                .wait(1.5f);
            break;
        default:
            return nullptr;
    }
    return loop.action();
}

void HXMakeTheGrumboDataSource::preparedAnimationSoursAfterActionByIndex(int index) {
    auto it = animationResours_.find(index);
    // The running test also proves the index lies within the marks, which the write below depends
    // on. Only the parts are put to rest from here: the sequence on the page must be stopped by
    // the caller, or its next step would set them moving again.
    if (!isRunAnimation(index) || it == animationResours_.end()) return;
    isRunAnimation_[static_cast<size_t>(index)] = 0;
    resetPageByIndex(index, it->second);
}

void HXMakeTheGrumboDataSource::resetPageByIndex(int index, HXMakeTheGrumboPageResources& r) {
    auto scaleBack = [] { return QKScaleTo::actionWithDurationScale(0.2f, 1); };
    auto skewBack = [] { return QKSkewXTo::actionWithDurationSkew(0.2f, 0); };
    switch (index < 1 ? 0 : index) {
        case 0:
        case 1:
            if (r.stars) r.stars->stopAllActions();
            break;
        case 2:
        case 9: {
            // The pencil fades where it is and jumps home only once it is invisible, so the jump
            // is not seen.
            if (index == 9 && r.pencil) {
                WeakPtr<QKSprite> pencil(r.pencil.get());
                settle(r.pencil.get(), pencilOut(Point(20, -20), 0.2f)(), [pencil] {
                    if (QKSprite* p = pencil.get()) p->setPosition(at(kPage9Pencil.x, kPage9Pencil.y));
                });
            }
            for (size_t i = 0; i < r.sprites.size(); ++i) {
                QKSprite* s = r.sprites[i].get();
                // This must be the same growing side as when the page was built, or the wrong
                // dimension would be zeroed.
                const bool growsWidth = index == 2 ? i < 3 : kStitches[i].growsWidth;
                const Point origin = r.originPoints[i];
                const Size full = r.originalSizes[i];
                auto back = [s, origin, full, growsWidth] {
                    // Shrinking comes before the return to full opacity, so the complete picture
                    // does not flash up for a moment.
                    zeroed(s, origin, full, growsWidth);
                    s->setOpacity(255);
                };
                s->stopAllActions();
                // Page 2 snaps back at once, while page 9 fades its stitches for 0.2 seconds and
                // only then shrinks them.
                if (index == 2)
                    back();
                else
                    settle(s, QKFadeTo::actionWithDurationOpacity(0.2f, 0), back);
            }
            break;
        }
        case 3:
            if (r.rice) r.rice->stopSystem();
            // The clip is lifted only after the bag has eased back, so nothing pokes out above the
            // cut while it is still enlarged.
            if (QKSprite* bag = r.bag.get()) settle(bag, scaleBack(), [bag] { bag->setScissorRect(Rect()); });
            break;
        case 4:
            settle(r.ropeKnopUp.get(), scaleBack());
            settle(r.ropeKnopDown.get(), scaleBack());
            break;
        case 5:
            if (r.sprites.size() >= 2) {
                settle(r.sprites[0].get(), skewBack());
                settle(r.sprites[1].get(), scaleBack());
            }
            break;
        case 6:
            if (QKSprite* needle = r.needle.get())
                settle(needle, QKMoveTo::actionWithDurationPosition(0.2f, at(kPage6Needle.x, kPage6Needle.y)),
                       [needle] { needle->setScissorRect(Rect()); });
            settle(r.thread.get(), scaleBack());
            break;
        case 7:
            settle(r.needle.get(), scaleBack());
            if (r.rice) r.rice->stopSystem();
            break;
        case 8:
            settle(r.needle.get(), scaleBack());
            break;
        case 10: {
            settle(r.needle.get(), scaleBack());
            if (QKSprite* pencil = r.pencil.get())
                settle(pencil, pencilOut(Point(25, -25), 0.2f)(),
                       [pencil] { pencil->setPosition(at(kPage10Pencil.x, kPage10Pencil.y)); });
            if (QKSprite* mouth = r.mouth.get()) {
                const Point origin = r.originPoint;
                const Size full = r.originalSize;
                // The mouth fades before it is shrunk, then becomes opaque again at zero width,
                // ready for the next reveal.
                settle(mouth, QKFadeTo::actionWithDurationOpacity(0.2f, 0), [mouth, origin, full] {
                    zeroed(mouth, origin, full, true);
                    mouth->setOpacity(255);
                });
            }
            break;
        }
        case 11:
            settle(r.grumboFinal.get(), skewBack());
            break;
        default:
            break;
    }
}

void HXMakeTheGrumboDataSource::removeAnimationSoursOffNodeByIndex(int index) {
    auto it = animationResours_.find(index);
    if (it == animationResours_.end()) return;
    // A loop that still exists may keep the stars alive after the entry is erased, so they are
    // stopped first. On a running page preparedAnimationSoursAfterActionByIndex has to come before
    // this call: without the entry it returns early and the page stays marked as running.
    if (index < 2 && it->second.stars) it->second.stars->stopAllActions();
    animationResours_.erase(it);
}
