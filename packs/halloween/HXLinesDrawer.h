// A figure of straight lines traced in order, each from its start to its end; started at
// the far end of its last line it is traced backwards (every line reversed, the last
// first). A point near the end of a line moves on to the next line only when the finger
// already heads along it; a point that strays more than 3 m from the line, overshoots
// its end by more than 3 m, or heads off its direction starts the figure again.
#pragma once

#include <string>

#include "engine/cppArray.h"
#include "packs/halloween/HXFigureDrawer.h"

struct sLine {
    b2Vec2 startPoint{0, 0};  // metres
    b2Vec2 endPoint{0, 0};
    std::string spriteFrameName;
};

class HXLinesDrawer : public HXFigureDrawer {
public:
    static constexpr float kOffLineDistance = 3.0f;  // metres
    static constexpr float kDirectionCosine = 0.2f;

    // Null (logged) without a line.
    static Ptr<HXLinesDrawer> linesDrawerWithLinesArray(const cppArray<sLine>& lines);
    bool initLinesDrawerWithLinesArray(const cppArray<sLine>& lines);

    bool sentNewPoint(b2Vec2 point) override;
    void resetParameters() override;
    void addGraphycs() override;
    void resetCurrentParameters() override;

    void invertAllLines();
    void buildLinesArrayInOppositeDirection();
    void switchToNextLine();
    // The cosine between (point − start) and the line.
    float getAngleBetweenPointAndLine(b2Vec2 point, const sLine& line) const;
    // The distance of the point from the straight line through the line's ends.
    float getDistanceBetweenPointAndLine(b2Vec2 point, const sLine& line) const;
    // Within 2.5 m of the line's start (YES) or end (NO).
    bool isTouchPosAppearedNearLineStartPoint(b2Vec2 point, const sLine& line, bool start) const;
    // The finger's move from the last point heads within about 78° of the line's direction.
    bool isDirectionCorrectBetweenPointAndLine(b2Vec2 point, const sLine& line) const;

    const cppArray<sLine>& linesArray() const { return linesArray_; }
    const sLine& currentLine() const { return currentLine_; }
    const sLine& lastLine() const { return lastLine_; }
    unsigned currentLineIndex() const { return currentLineIndex_; }

    std::string className() const override { return "HXLinesDrawer"; }

private:
    void backToFirstLine();

    cppArray<sLine> linesArray_{10};
    sLine currentLine_;
    sLine lastLine_;
    unsigned currentLineIndex_ = 0;
    b2Vec2 lastPoint_{0, 0};
};
