// Switches the look of the character's six parts between the named sets of
// "grumboSpriteReplacer.plist" ("Defaults", "Werewolf", "Frog", "Barbeque" ...). A set
// says per part which frame to show, how to cross-fade to it ("animationDuration",
// "delay"), the head's eyes ("Eyes", "DieEyes", "SleepEyes"), whether a worn costume
// piece is hidden meanwhile ("removeWardrobe") and whether the head-bump bruise may stay
// ("shiskaAvailable"). Each part holds exactly one set: pushing replaces it, popping a
// set puts "Defaults" back only when that set is the one last put on all parts.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Object.h"
#include "platform/Value.h"

class NewGrumbo;
class QKSprite;
class HXWardrobeConcealer;

class HXGrumboSpriteReplacer : public Object {
public:
    static constexpr const char* kReplacerFile = "grumboSpriteReplacer.plist";
    static constexpr const char* kDefaultsKey = "Defaults";
    static constexpr int kCrossFadeTag = 746;
    static constexpr float kDefaultAnimationDuration = 0.5f;
    static constexpr int kPartsCount = 6;

    HXGrumboSpriteReplacer();
    ~HXGrumboSpriteReplacer() override;

    // The six bodies in the order trunk, head, right arm, left arm, right leg, left leg;
    // false (logged) for another count. Every part starts in "Defaults".
    bool initWithGrumboParts(const std::vector<b2Body*>& parts);
    // The same with a list of sets other than the file's (null: none).
    bool initWithGrumboPartsList(const std::vector<b2Body*>& parts, Dictionary* list);

    // An unknown set (or "") changes nothing.
    void pushSpritesByKeyAnimated(const std::string& key, bool animated);
    void popSpritesByKeyAnimated(const std::string& key, bool animated);
    void pushSpriteFrameToGrumboPartForKeyAnimated(b2Body* part, const std::string& key, bool animated);
    void resetGrumboSpritesToDefaultsWithAnimation(bool animated);
    // Before the wardrobe opens: back to "Defaults" at once, once a costume was ever hidden.
    void wardrobeWasOpened();

    // The set on the part; "" for null or a body that is not a part.
    std::string getCurrentSpriteKeyForPart(const b2Body* part) const;
    // The set's frame for that part ("" when it has none).
    std::string getCurrentSpriteNameForPart(const b2Body* part) const;
    void pushEyesByKey(const std::string& key);
    // Shows the frame at full opacity when the frame cache knows it; else nothing changes.
    void setForSpriteNewFrameByName(QKSprite* sprite, const std::string& frameName);
    // The old look on top (tag 746), waiting delay, fading over duration, then gone.
    void setAnimatedFrameToSpriteDelayAnimationDurationPartName(QKSprite* sprite, float delay, float duration,
                                                                const std::string& partName);
    void stopAnimationForPart(b2Body* part);

    const std::string& currentKey() const { return currentKey_; }
    void setCurrentKey(const std::string& key) { currentKey_ = key; }
    bool spriteChanged() const { return spriteChanged_; }
    HXWardrobeConcealer* wardrobeConcealer() const { return concealer_.get(); }
    // The set names of the list (tests and the dump).
    std::vector<std::string> setNames() const;
    // The "looks" section of the state dump: the set and frame of each part, the
    // character's overlays and the parts they lie on.
    nlohmann::json stateDumpSection() const;

private:
    // 0 to 5 in the replacer's order, or -1.
    int partSlot(const b2Body* part) const;
    NewGrumbo* grumbo() const;
    Dictionary* setForKey(const std::string& key) const;

    Ptr<Dictionary> plist_;
    std::array<std::string, kPartsCount> currentSets_;
    std::string currentKey_ = kDefaultsKey;
    std::vector<b2Body*> parts_;
    Ptr<HXWardrobeConcealer> concealer_;
    bool spriteChanged_ = false;
    bool dumped_ = false;
};
