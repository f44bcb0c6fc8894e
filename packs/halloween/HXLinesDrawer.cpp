/*
 * Follows a finger along a figure made of joined line segments, and prepares the sprites and the
 * endless shine that show it. sentNewPoint() is the heart: it waits for a touch at either end of
 * the figure, then moves from line to line, starting over when the finger strays. currentLine_ and
 * currentLineIndex_ hold the progress and must change together. The base class is handed every
 * point as well.
 */
#include "packs/halloween/HXLinesDrawer.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "platform/Log.h"

namespace {
constexpr float kShineLoop = 2.0f;  // seconds for the shine's run along the whole figure

// Counted anticlockwise from the x axis, so (0, 0) to (1, 1) gives 45; sprite rotation runs
// clockwise, hence the minus where it is used.
float degrees(const sLine& l) {
    const b2Vec2 d = l.endPoint - l.startPoint;
    return std::atan2(d.y, d.x) * 180.0f / b2_pi;
}
Point points(b2Vec2 m) { return Point(m.x * HXPTMRatio, m.y * HXPTMRatio); }
b2Vec2 unit(b2Vec2 v) {
    v.Normalize();  // a vector too short to have a direction stays as it is
    return v;
}
}  // namespace

Ptr<HXLinesDrawer> HXLinesDrawer::linesDrawerWithLinesArray(const cppArray<sLine>& lines) {
    auto d = make<HXLinesDrawer>();
    return d->initLinesDrawerWithLinesArray(lines) ? d : nullptr;
}

bool HXLinesDrawer::initLinesDrawerWithLinesArray(const cppArray<sLine>& lines) {
    // Later code reads linesArray_[0] and count - 1 and divides by the count, so at least one line
    // is needed.
    if (lines.count == 0) {
        QKLogOnce("traced figures: a figure of lines without a line is not made");
        return false;
    }
    if (!init()) return false;
    linesArray_.clear();
    for (const sLine& l : lines) linesArray_.append(l);
    currentLine_ = linesArray_[0];
    lastLine_ = linesArray_[linesArray_.count - 1];
    currentLineIndex_ = 0;
    keyForDrawer_ = currentLine_.spriteFrameName;
    startPos_ = currentLine_.startPoint;
    startDir_ = degrees(currentLine_);
    addGraphycs();

    // Each line gets an equal share whatever its length. Four lines give 0.5 s each: 0.1 s fading
    // in, 0.3 s lit, 0.1 s fading out.
    const float c = kShineLoop / static_cast<float>(linesArray_.count);
    std::vector<Ptr<QKFiniteTimeAction>> run;
    for (const sLine& l : linesArray_) {
        Ptr<QKFiniteTimeAction> glow = QKSequence::actions({QKFadeIn::actionWithDuration(0.2f * c).get(),
                                                            QKDelayTime::actionWithDuration(0.6f * c).get(),
                                                            QKFadeOut::actionWithDuration(0.2f * c).get()});
        Ptr<QKFiniteTimeAction> along = QKSequence::actions({QKRotateTo::actionWithDurationAngle(0, -degrees(l)).get(),
                                                             QKMoveTo::actionWithDurationPosition(c, points(l.endPoint)).get()});
        run.push_back(QKSpawn::actions({glow.get(), along.get()}));
    }
    // Puts the shine back at the first start point, since each round only moves it to the lines'
    // end points.
    run.push_back(QKPlace::actionWithPosition(points(linesArray_[0].startPoint)));
    spriteAction_ = QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(QKSequence::actionsWithArray(run).get()));
    spriteFadeAction_ = shineFadeAction();
    return true;
}

void HXLinesDrawer::addGraphycs() {
    if (!batchForLines_) return;
    for (const sLine& l : linesArray_) {
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(kLineFrame);
        // A skipped sprite leaves linesSpritesArray_ shorter than linesArray_, so their indexes
        // need not match.
        if (!s) continue;
        s->setPosition(points(0.5f * (l.startPoint + l.endPoint)));
        s->setRotation(-degrees(l));
        s->setOpacity(0);
        batchForLines_->addChild(s.get());
        linesSpritesArray_.push_back(s);
    }
}

// Returns the cosine and not the angle: 1 straight along the line, 0 square to it, -1 behind its
// start.
float HXLinesDrawer::getAngleBetweenPointAndLine(b2Vec2 point, const sLine& line) const {
    const b2Vec2 a = unit(point - line.startPoint), b = unit(line.endPoint - line.startPoint);
    return b2Dot(a, b);
}

// Sine times distance from the start. For a line from (0, 0) to (4, 0) and the point (3, 4) that
// is 0.8 * 5 = 4. The max keeps a cosine rounded above 1 from giving the root a negative number.
float HXLinesDrawer::getDistanceBetweenPointAndLine(b2Vec2 point, const sLine& line) const {
    const float c = getAngleBetweenPointAndLine(point, line);
    return std::sqrt(std::max(0.0f, 1 - c * c)) * (point - line.startPoint).Length();
}

bool HXLinesDrawer::isTouchPosAppearedNearLineStartPoint(b2Vec2 point, const sLine& line, bool start) const {
    return (point - (start ? line.startPoint : line.endPoint)).Length() <= kNearDistance;
}

// Compares the finger's last movement with the line, so lastPoint_ must still hold the previous
// point.
bool HXLinesDrawer::isDirectionCorrectBetweenPointAndLine(b2Vec2 point, const sLine& line) const {
    return b2Dot(unit(point - lastPoint_), unit(line.endPoint - line.startPoint)) >= kDirectionCosine;
}

void HXLinesDrawer::invertAllLines() {
    for (sLine& l : linesArray_) std::swap(l.startPoint, l.endPoint);
}

// Follows invertAllLines(): A-B, B-C becomes B-A, C-B and then C-B, B-A. Only this second step
// refreshes currentLine_ and lastLine_.
void HXLinesDrawer::buildLinesArrayInOppositeDirection() {
    for (uint32_t i = 0, j = linesArray_.count - 1; i < j; ++i, --j) std::swap(linesArray_[i], linesArray_[j]);
    currentLine_ = linesArray_[0];
    lastLine_ = linesArray_[linesArray_.count - 1];
}

void HXLinesDrawer::switchToNextLine() {
    if (currentLineIndex_ + 1 < linesArray_.count) {
        currentLine_ = linesArray_[++currentLineIndex_];
    } else {
        drawingComplete_ = true;
    }
}

bool HXLinesDrawer::sentNewPoint(b2Vec2 p) {
    if (drawingComplete_) {
        figureIsDrawing_ = false;
        return HXFigureDrawer::sentNewPoint(p);
    }
    if (!figureIsDrawing_) {
        // A touch at the far end turns the whole figure round, so it can be drawn from either
        // side.
        if (currentLineIndex_ == 0 && isTouchPosAppearedNearLineStartPoint(p, lastLine_, false)) {
            invertAllLines();
            buildLinesArrayInOppositeDirection();
        }
        if (isTouchPosAppearedNearLineStartPoint(p, currentLine_, true)) figureIsDrawing_ = true;
    } else if (isTouchPosAppearedNearLineStartPoint(p, currentLine_, false)) {
        // The last line only has to be reached; at any other corner the finger must also be moving
        // along the next line.
        if (currentLineIndex_ + 1 == linesArray_.count)
            switchToNextLine();
        else if (isDirectionCorrectBetweenPointAndLine(p, linesArray_[currentLineIndex_ + 1]))
            switchToNextLine();
    } else {
        const float length = (currentLine_.endPoint - currentLine_.startPoint).Length();
        // How far the finger has run past the end: 4.5 m from the start of a 4 m line is 0.5 m.
        if ((p - currentLine_.startPoint).Length() - length > kOffLineDistance) {
            resetCurrentParameters();
            figureIsDrawing_ = false;
        }
        if (getDistanceBetweenPointAndLine(p, currentLine_) > kOffLineDistance ||
            !isDirectionCorrectBetweenPointAndLine(p, currentLine_))
            resetCurrentParameters();
    }
    // Stored after the direction checks, which need the old value.
    lastPoint_ = p;
    return HXFigureDrawer::sentNewPoint(p);
}

// Takes the lines in their present order, so a figure that was turned round stays so.
void HXLinesDrawer::backToFirstLine() {
    currentLine_ = linesArray_[0];
    lastLine_ = linesArray_[linesArray_.count - 1];
    currentLineIndex_ = 0;
}

void HXLinesDrawer::resetCurrentParameters() {
    backToFirstLine();
    HXFigureDrawer::resetCurrentParameters();
}

void HXLinesDrawer::resetParameters() {
    backToFirstLine();
    HXFigureDrawer::resetParameters();
}
