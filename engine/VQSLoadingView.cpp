/*
 * Builds a dark veil and a ring of spokes once, then sets every spoke's opacity from the clock on
 * each visit, just before the nodes are drawn. No action or scheduled call drives it.
 */
#include "engine/VQSLoadingView.h"

#include <cmath>

#include "engine/QKColorLayer.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(VQSLoadingView, QKNode);

Ptr<VQSLoadingView> VQSLoadingView::viewWithFrame(Rect frame) {
    Ptr<VQSLoadingView> v = make<VQSLoadingView>();
    return v->initWithFrame(frame) ? v : nullptr;
}

bool VQSLoadingView::initWithFrame(Rect frame) {
    setPosition(frame.origin);
    setContentSize(frame.size);
    veil_ = QKColorLayer::layerWithColorWidthHeight(qkColor4B{0, 0, 0, 77}, frame.size.width, frame.size.height);
    addChild(veil_.get());
    // The large indicator: 37 points across.
    const float s = qkContentScaleFactor();
    indicator_ = QKNode::node();
    indicator_->setPosition(Point(frame.size.width / 2, frame.size.height / 2));
    addChildZ(indicator_.get(), 1);
    for (int i = 0; i < kSpokes; ++i) {
        Ptr<QKNode> arm = QKNode::node();
        // Arms stand 30 degrees apart about the centre. Each spoke is centred on its arm by half
        // its width and reaches from 8.5 to 18.5 points, hence 37 across.
        arm->setRotation(static_cast<float>(i) * 360.0f / kSpokes);
        Ptr<QKColorLayer> spoke = QKColorLayer::layerWithColorWidthHeight(qkColor4B{255, 255, 255, 255}, 4.5f * s, 10 * s);
        spoke->setPosition(Point(-2.25f * s, 8.5f * s));
        arm->addChild(spoke.get());
        indicator_->addChild(arm.get());
        spokes_.push_back(spoke);
    }
    return true;
}

void VQSLoadingView::visit() {
    double now = 0;
    Clock::shared().now(now);
    // At 10.3 seconds: floor(123.6) = 123, and 123 mod 12 gives spoke 3.
    leading_ = static_cast<int>(std::fmod(std::floor(now * kSpokes), kSpokes));
    for (int i = 0; i < kSpokes; ++i) {
        // Clockwise: the spoke at the lead is brightest, those behind it fade.
        const int behind = (leading_ - i + kSpokes) % kSpokes;
        // The distance runs from 0 to 11, so opacity falls from 255 to 79 without wrapping.
        spokes_[static_cast<size_t>(i)]->setOpacity(static_cast<uint8_t>(255 - behind * 16));
    }
    QKNode::visit();
}
