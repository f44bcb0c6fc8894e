// A gingerbread man that breaks into parts (a break-up object). He smiles, leaves brown
// streaks behind his legs when thrown, drops crumbs as his parts break off (the emission
// of "PartsOfFaults" for the part number) and looks sad once he lost part 0, which also
// ends the right leg's streaks; losing part 1 ends the left leg's. A part number without
// an entry drops no crumbs (logged once).
#pragma once

#include <vector>

#include "items/framework/HXBreakUpObject.h"
#include "items/framework/HXItemTail.h"

class HXGingerbreadMan : public HXBreakUpObject {
public:
    static constexpr const char* kSmileFrame = "GingerbreadMan_).png";
    static constexpr const char* kSadFrame = "GingerbreadMan_(.png";
    static constexpr int kTailsZ = 200;

    ~HXGingerbreadMan() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void breakPart(unsigned part) override;
    void removeTailsOfLeftLeg();
    void removeTailsOfRightLeg();
    void objectWillRemoveFromCache() override;

    QKSprite* mouse() const { return mouse_.get(); }
    bool isSad() const { return sad_; }
    const std::vector<Ptr<HXItemTail>>& tailsL() const { return tailsL_; }
    const std::vector<Ptr<HXItemTail>>& tailsR() const { return tailsR_; }
    unsigned crumbsEmitted() const { return crumbsEmitted_; }
    std::string className() const override { return "HXGingerbreadMan"; }

private:
    static void removeTails(std::vector<Ptr<HXItemTail>>& tails);
    Ptr<QKSprite> mouse_;
    Ptr<Array> array_;
    std::vector<Ptr<HXItemTail>> tailsL_, tailsR_;
    bool sad_ = false;
    unsigned crumbsEmitted_ = 0;
};

// The gingerbread man's broken-off pieces: plain simple objects of their own class.
class HXGingerbreadManPiece : public HXSimpleObject {
public:
    std::string className() const override { return "HXGingerbreadManPiece"; }
};
