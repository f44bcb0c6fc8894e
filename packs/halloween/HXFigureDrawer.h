// A figure the player traces with one finger, and the hint that shows how: faint line
// sprites or a circle stroke that pulse, and a shine sprite running along the figure in
// the order and direction expected. Points are fed in metres; the graphics sit on the
// game layer at metres times the points-per-metre ratio.
//
// sentNewPoint answers YES exactly on the point that completes the figure: the next call
// finds it complete, stops drawing and answers NO.
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "platform/Object.h"

class HXStrokeNode;
class QKAction;
class QKTexturedNode;
class QKSprite;
class QKSpriteBatchNode;

class HXFigureDrawer : public Object {
public:
    static constexpr const char* kLineFrame = "Star_line_0.png";
    static constexpr const char* kShineFrame = "Star_shine_0.png";
    static constexpr int kLinesZ = 800;
    static constexpr float kNearDistance = 2.5f;  // metres

    HXFigureDrawer();
    ~HXFigureDrawer() override;

    // The batch of line sprites on the game layer and the hidden shine sprite in it.
    virtual bool init();

    virtual bool sentNewPoint(b2Vec2 point);
    // Back to the start of the figure, its graphics faded out over a second.
    virtual void resetParameters();
    virtual void addGraphycs() {}
    // Back to the start of the figure, its graphics hidden at once.
    virtual void resetCurrentParameters();

    // The hint: the shine runs along the figure and the figure pulses.
    void startAction();
    // The hint ends and the figure stays lit.
    void stopAction();
    void runAppearAllAnimation();

    bool figureIsDrawing() const { return figureIsDrawing_; }
    bool drawingComplete() const { return drawingComplete_; }
    bool animationRunning() const { return animationRunning_; }
    const std::string& keyForDrawer() const { return keyForDrawer_; }
    b2Vec2 startPos() const { return startPos_; }
    float startDir() const { return startDir_; }
    QKSprite* actionSprite() const;
    QKSpriteBatchNode* batchForLines() const;
    HXStrokeNode* spriteFigureStrokeNode() const;
    const std::vector<Ptr<QKSprite>>& linesSpritesArray() const { return linesSpritesArray_; }

    std::string className() const override { return "HXFigureDrawer"; }

protected:
    // Every graphic that fades with the figure: the line sprites and the circle stroke.
    std::vector<QKTexturedNode*> figureNodes() const;
    // The repeating pulse of the shine's colour: white and back to black every 2 s.
    static Ptr<QKAction> shineFadeAction();

    bool drawingComplete_ = false;
    bool figureIsDrawing_ = false;
    b2Vec2 startPos_{0, 0};
    float startDir_ = 0;
    bool animationRunning_ = false;
    std::vector<Ptr<QKSprite>> linesSpritesArray_;
    Ptr<QKSprite> actionSprite_;
    Ptr<QKAction> spriteAction_;
    Ptr<QKAction> spriteFadeAction_;
    std::string keyForDrawer_;
    Ptr<QKSpriteBatchNode> batchForLines_;
    Ptr<HXStrokeNode> spriteFigureStrokeNode_;
};
