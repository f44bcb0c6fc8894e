/*
 * Adds hidden crack sprites to the base mushroom and reveals one more with each accepted trample,
 * until the count passes the number of cracks and the delegate is told to remove it. The order of
 * the crack table is the order in which the cracks appear.
 */
#include "minigames/HXStrongMushroom.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "minigames/HXMushroomDelegate.h"

bool HXStrongMushroom::init() {
    if (!HXMushroom::init()) return false;
    price_ = kPrice;
    mushroomSpeed_.y = 0.08f;
    const float ptm = HXPTMRatio;
    struct Crack { const char* frame; bool onCap; Point at; };
    const Crack cracks[] = {{"Game_Shrooms_Vio_Up1.png", true, Point(1.4f, 0.73f)},
                            {"Game_Shrooms_Vio_Dow1.png", false, Point(1.5f, 0.65f)},
                            {"Game_Shrooms_Vio_Dow2.png", false, Point(0.45f, 0.75f)}};
    for (const Crack& c : cracks) {
        Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(c.frame);
        s->setPosition(Point(c.at.x * ptm, c.at.y * ptm));
        s->setVisible(false);
        // Each crack is a child of the part it marks, so it moves with the cap or the stem. Both
        // sprites must exist by this point.
        if (c.onCap) mushroomHeadSprite_->addChild(s.get());
        else stipeSprite_->addChildZ(s.get(), 1);
        hitSprites_.push_back(s);
    }
    return true;
}

void HXStrongMushroom::initializePhysics() {
    buildWithLook({"Game_Shrooms_Vio_Dow.png", "Game_Shrooms_Vio_Up.png", Point(1.1f, 1.8f), false, Point(), Point()});
}

void HXStrongMushroom::mushroomTrampled() {
    // The delegate can refuse a trample; then neither the count nor the look changes.
    if (!delegate_ || !delegate_->mushroomTrampled(this)) return;
    ++hitCount_;
    delegate_->showSmokeForMushrooms(this);
    // With three cracks, counts 1 to 3 show sprites 0 to 2 and count 4 removes the mushroom.
    // Removal comes last, and no member is touched after it.
    if (hitCount_ > static_cast<int>(hitSprites_.size())) delegate_->mushroomRemoved(this);
    else hitSprites_[hitCount_ - 1]->setVisible(true);
}
