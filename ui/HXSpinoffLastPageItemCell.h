// The big last cell of the single-category item list: it advertises the full edition
// (a tap opens its store page), keeps the cross-promotion banner hidden while it lives,
// and while it is shown three pictures fly out from behind the notepad with a pulsing
// get-it-now button for the sibling product.
#pragma once

#include <vector>

#include "ui/HXMenuItemCell.h"
#include "ui/HXNotepad.h"

class HXSpinoffLastPageItemCell : public HXMenuItemCell, public HXNotepadCell {
public:
    static constexpr const char* kFullVersionKey = "FullVersion";
    static constexpr int kPicturesZ = 105;
    static Ptr<HXSpinoffLastPageItemCell> cellWithNotepad(HXNotepad* notepad);
    bool initWithNotepad(HXNotepad* notepad);
    ~HXSpinoffLastPageItemCell() override;

    void showAnimatedSprites();
    void hideAnimatedSprites();
    void notepadWillOpen(HXNotepad* notepad) override { showAnimatedSprites(); }
    void notepadWillHide(HXNotepad* notepad) override { hideAnimatedSprites(); }

    const std::vector<Ptr<QKNode>>& animatedSprites() const { return animatedSprites_; }
    Point startPosition() const { return startPosition_; }
    std::string className() const override { return "HXSpinoffLastPageItemCell"; }

private:
    std::vector<Ptr<QKNode>> animatedSprites_;
    cppNotepadApplinksHider applinksHider;
    Point startPosition_;
    WeakPtr<QKNode> animatedParent_;
};
