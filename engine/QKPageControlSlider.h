// A grip that slides along a path sprite with one stop per page: dragged most of the
// way to a neighbouring stop it selects that page, let go elsewhere it springs back to
// its stop. Needs at least two pages. Talks to a QKPageControlDelegate.
#pragma once

#include <string>
#include <vector>

#include "engine/QKDelegateRef.h"
#include "engine/QKLayer.h"
#include "engine/QKPageView.h"
#include "engine/QKSprite.h"

class QKPageControlSlider : public QKLayer {
public:
    // Null, logged, for fewer than two pages. Frame n shows on the grip on page n (the
    // first one on pages beyond the list).
    static Ptr<QKPageControlSlider> sliderWithSpriteFramesPathSpriteFramePagesCountCurrentPage(
        const std::vector<std::string>& frames, const std::string& pathFrame, unsigned pagesCount, int currentPage);
    bool initWithSpriteFramesPathSpriteFramePagesCountCurrentPage(const std::vector<std::string>& frames,
                                                                  const std::string& pathFrame, unsigned pagesCount,
                                                                  int currentPage);
    bool initWithSpriteFramePathSpriteFramePagesCount(const std::string& frame, const std::string& pathFrame,
                                                      unsigned pagesCount) {
        return initWithSpriteFramesPathSpriteFramePagesCountCurrentPage({frame}, pathFrame, pagesCount, 0);
    }
    ~QKPageControlSlider() override;

    unsigned currentPage() const { return currentPage_; }
    float length() const { return length_; }
    QKSprite* gripSprite() const { return gripSprite_.get(); }
    QKSprite* path() const { return path_.get(); }
    void setDelegate(QKPageControlDelegate* d) { delegate_.set(d); }

    void setPage(unsigned n) { setPageCallDelegate(n, false); }
    void setPageCallDelegate(unsigned n, bool callDelegate);
    void moveBy(float dx) { moveByCallDelegate(dx, false); }
    void moveByCallDelegate(float dx, bool callDelegate);
    // Selects a neighbouring page when the point (surface units) is 0.8 of a step past
    // the current stop; answers whether it did.
    bool changePageIfNeeded(Point p);

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override { touchEndedWithEvent(touch, event); }

private:
    float step() const { return length_ / static_cast<float>(pagesCount_ - 1); }
    const std::string& frameForPage(unsigned n) const;

    std::vector<std::string> spriteFrames_;
    unsigned pagesCount_ = 0;
    unsigned currentPage_ = 0;
    Ptr<QKSprite> gripSprite_;
    Ptr<QKSprite> path_;
    float length_ = 0;
    Point prevTouchPoint_;
    bool touchValid_ = false;
    QKDelegateRef<QKPageControlDelegate> delegate_;
    bool multipleTouchWasOn_ = false;
};
