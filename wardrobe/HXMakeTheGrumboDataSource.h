// The pages of the make-the-doll book, from "MakeTheGrumboList.plist" (an array of
// {"name": page picture frame, "title": title frame}, page 0 first). Each of the pages 0
// to 11 has small moving parts, built as children of its picture when its card is made:
// while the page is the current one they play its loop (pencil strokes, rice pouring,
// knots tightening, a needle pulling thread, stars twinkling); a drag puts them back to
// their start. A page's loop is handed out once until the page is put back, so settling
// twice on a page does not start it twice.
//
//   auto source = HXMakeTheGrumboDataSource::dataSource();
//   auto view = make<QKPageView>();
//   view->initWithDataSource(source.get());
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/QKPageView.h"
#include "platform/Value.h"

class HXRopeKnotSprite;
class HXStarsBlickAnimation;
class QKParticleSystem;
class QKSprite;

// What a page moves, with the sizes and origins its reveals go back to.
struct HXMakeTheGrumboPageResources {
    Ptr<HXStarsBlickAnimation> stars;
    std::vector<Ptr<QKSprite>> sprites;
    std::vector<Size> originalSizes;  // the full texture rectangle of each sprite
    std::vector<Point> originPoints;  // and its origin
    Ptr<QKParticleSystem> rice;
    Ptr<QKSprite> bag;
    Ptr<HXRopeKnotSprite> ropeKnopUp;
    Ptr<HXRopeKnotSprite> ropeKnopDown;
    Ptr<QKSprite> thread;
    Ptr<QKSprite> needle;
    Ptr<QKSprite> pencil;
    Ptr<QKSprite> mouth;
    Size originalSize;  // the mouth's
    Point originPoint;
    Ptr<QKSprite> grumboFinal;
};

class HXMakeTheGrumboDataSource : public Object, public QKPageViewDataSource {
public:
    static constexpr const char* kListFile = "MakeTheGrumboList.plist";
    static constexpr int kLastAnimatedPage = 11;

    static Ptr<HXMakeTheGrumboDataSource> dataSource();
    bool init();
    ~HXMakeTheGrumboDataSource() override;

    // The book's entries (empty, logged, when the file is missing or not an array).
    Array* cardsInfo() const { return cardsInfo_.get(); }

    int numberOfPages() override;
    float pageWidth() override;
    int maxVisiblePagesCount() override;
    float minPageScale() override { return 0.2f; }
    std::string textUpName() override { return "MakeTheGrumbo_TITLE.png"; }
    std::string titleNameByPageIndex(int index) override;
    Ptr<QKNode> createNodeByIndex(int index) override;
    Ptr<QKActionInterval> actionByIndex(int index) override;
    bool preparesAnimationSours() override { return true; }
    void preparedAnimationSoursAfterActionByIndex(int index) override;
    void removeAnimationSoursOffNodeByIndex(int index) override;

    // The pages take the screen below the top row, where the close button is: a page view
    // that took every touch would leave the book with no way out.
    bool touchRect(Rect& out) override;

    void addAnimationResoursForNodeByIndex(QKSprite* page, int index);

    // The page's resources while its card exists, else null.
    const HXMakeTheGrumboPageResources* animationResours(int index) const;
    const std::map<int, HXMakeTheGrumboPageResources>& allAnimationResours() const { return animationResours_; }
    // Whether the page's loop is out: handed out by `actionByIndex` and not put back since.
    bool isRunAnimation(int index) const;

    std::string className() const override { return "HXMakeTheGrumboDataSource"; }

private:
    Dictionary* entry(int index) const;
    Ptr<QKActionInterval> buildActionByIndex(int index, HXMakeTheGrumboPageResources& r);
    void resetPageByIndex(int index, HXMakeTheGrumboPageResources& r);

    Ptr<Array> cardsInfo_;
    std::map<int, HXMakeTheGrumboPageResources> animationResours_;
    std::vector<int8_t> isRunAnimation_;
};
