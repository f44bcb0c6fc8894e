// The loading overlay: black at 0.3 over the whole screen with a large white activity
// indicator turning at its centre (twelve spokes, the brightest stepping round twelve
// times a second by the platform's clock, so it turns while the director is paused). The
// director shows one at a time while the touches are off.
#pragma once

#include <vector>

#include "engine/QKNode.h"

class QKColorLayer;

class VQSLoadingView : public QKNode {
public:
    static constexpr int kSpokes = 12;
    static Ptr<VQSLoadingView> viewWithFrame(Rect frame);
    bool initWithFrame(Rect frame);
    void visit() override;
    // The spoke drawn brightest now.
    int leadingSpoke() const { return leading_; }
    std::string className() const override { return "VQSLoadingView"; }

private:
    Ptr<QKColorLayer> veil_;
    Ptr<QKNode> indicator_;
    std::vector<Ptr<QKColorLayer>> spokes_;
    int leading_ = 0;
};
