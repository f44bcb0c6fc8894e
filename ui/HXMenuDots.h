// The row of page dots under the notepad's page; the current page's dot is lit.
#pragma once

#include <vector>

#include "engine/QKNode.h"

class QKSprite;

class HXMenuDots : public QKNode {
public:
    static Ptr<HXMenuDots> dotsWithDesctopCount(int count);
    bool initWithDesctopCount(int count);

    void positionDots();
    // Marks page k; an index outside the row changes no dot.
    void setDesctop(int k);
    int currentDesctop() const { return currentDesctop_; }
    const std::vector<Ptr<QKSprite>>& dots() const { return dots_; }
    // The distance between neighbouring dots' centres is twice this.
    static int dotsStep();

    std::string className() const override { return "HXMenuDots"; }

private:
    std::vector<Ptr<QKSprite>> dots_;
    int currentDesctop_ = 0;
};
