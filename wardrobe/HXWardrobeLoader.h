// The wardrobe: costume pieces (caps, masks, shirts, sneakers, whole costumes) worn on
// the character. The catalogue comes from "allAvaliableWardrobe.plist" (every piece),
// "wardrobe.plist" (the ids this version offers, in menu order) and
// "wardrobeHelperPlist.plist" (the piece categories and which displace which).
//
// A worn piece is drawn once, when it goes on, into its part's placeholder frame of the
// character's texture "Grumbo.png", so it shows wherever the part goes (tumbling, cut
// off); the part copies are refreshed after each drawing. The worn ids are stored under
// "currentGrumboWardrobe" and dressed again, without animation, when the game scene
// starts. Pieces put on from the menu run a short dress animation on an
// HXWardrobeAnimationNode kept on the part; the piece joins the worn list when it ends.
//
// An id the catalogue lacks (stored, or listed in "wardrobe.plist" without a definition)
// is skipped with one log line; the other pieces still dress the character.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CNodeBinder.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKRenderTexture.h"
#include "platform/Object.h"
#include "platform/Value.h"
#include "wardrobe/HXWardrobeAnimationNode.h"

class HXMenuItemCell;
class NewGrumbo;
class QKSprite;
class b2Body;

class HXWardrobeLoader : public Object, public HXWardrobeAnimationNodeDelegate {
public:
    static constexpr const char* kCurrentWardrobeKey = "currentGrumboWardrobe";
    static constexpr const char* kEverWearedKey = "everWearedUpClothes";
    static constexpr const char* kAllWardrobeFile = "allAvaliableWardrobe.plist";
    static constexpr const char* kWardrobeFile = "wardrobe.plist";
    static constexpr const char* kHelperFile = "wardrobeHelperPlist.plist";
    static constexpr const char* kEffectFile = "WardrobeEffect.plist";
    static constexpr const char* kGrumboTexture = "Grumbo.png";
    static constexpr const char* kPhotoPlaceholder = "Grumbo_Photo_Placeholder.png";
    static constexpr int kStubHeadZ = 750;
    static constexpr int kStubZ = 6;
    static constexpr int kDressZ = 500;
    static constexpr int kUndressZ = 400;
    // The kind of the nodes that take a piece off.
    static constexpr const char* kUndressKind = "undress";
    static constexpr int kEffectZ = 700;
    static constexpr int kHeadBumpTag = 10;

    static HXWardrobeLoader* sharedLoader();
    // The loader when one lives (null otherwise); never creates one.
    static HXWardrobeLoader* existingLoader();
    static void purgeLoader();
    // The definitions named by "wardrobe.plist", in its order (ids without a definition
    // are left out, logged).
    static Ptr<Array> wardrobeItemsForCurrentVersion();
    // The six part keys, in the order their frames are cleared.
    static const std::vector<std::string>& partKeys();
    // The placeholder frame and the symbolic part name of a part key ("" when none).
    static std::string placeholderFrameForPartKey(const std::string& key);
    static std::string grumboPartNameForPartKey(const std::string& key);

    HXWardrobeLoader();
    ~HXWardrobeLoader() override;

    void initPartStubs();
    void clearWardrobeWithSaving(bool save);
    void addWardrobeToGrumbo();
    void saveWardrobe();
    Dictionary* getItemDefinitionForItemID(const std::string& itemID) const;
    bool doesGrumboContainsWardrobe(const Dictionary* def) const;
    std::vector<Ptr<Dictionary>> returnIncompatibleItemsForItem(Dictionary* def);
    void addWardrobeItemRedraw(Dictionary* def, bool redraw);
    void drawWardrobeItemForDef(Dictionary* def);
    void redrawWardrobeElementsForItem(const Dictionary* def);
    std::vector<Ptr<Dictionary>> getElementsForPartName(const std::string& partKey) const;
    static std::vector<Ptr<Dictionary>> sortByZOrder(std::vector<Ptr<Dictionary>> items);
    void clearWardrobeForFrameName(const std::string& placeholderFrame);
    void clearSpritesForAllFrames();
    static std::string grumboPartNameForPlaceHolderName(const std::string& frame);
    b2Body* grumboPartForKey(const std::string& key) const;
    void resetLastItemID() { lastItemID_.clear(); }
    const std::string& lastItemID() const { return lastItemID_; }
    void loadFace();
    unsigned avaliableInMenuItemsCount() const;
    void removeAnimationNode(HXWardrobeAnimationNode* node);
    void removeAllAnimationNodes();

    // ---- dressing from the menu ----------------------------------------------------------
    bool loadWardrobeItemForCell(HXMenuItemCell* cell);
    void applyAnimationForItemDef(Dictionary* def);
    void applyRemoveAnimationForItems(const std::vector<Ptr<Dictionary>>& items);
    void cleanAnimation(const Dictionary* def);
    void addProxieSpritesForItemAnimNodePartName(const Dictionary* def, HXWardrobeAnimationNode* node,
                                                 const std::string& partKey);
    std::vector<Ptr<Dictionary>> getItemsWithHigherZOrderForItemForPart(const Dictionary* def,
                                                                        const std::string& partKey) const;
    void animationDidFinishedForNode(HXWardrobeAnimationNode* node) override;
    void removeAnimationDidFinishForNode(HXWardrobeAnimationNode* node) override;
    void startWardrobeEffect();
    void changeEmmiterWardrobeState();

    // ---- state ---------------------------------------------------------------------------
    Array* wardrobeItems() const { return wardrobeItems_.get(); }
    void setWardrobeItems(Array* items);
    Dictionary* wardrobeCategories() const { return wardrobeCategories_.get(); }
    void setWardrobeCategories(Dictionary* c) { wardrobeCategories_ = c ? Ptr<Dictionary>(c) : Dictionary::create(); }
    // The pieces worn now, in the order they were put on.
    Ptr<Array> applyedWardrobeItems() const;
    const std::vector<Ptr<Dictionary>>& wornItems() const { return applyed_; }
    // The ids worn now.
    Ptr<Array> currentWardrobe() const;
    Array* everWearedUpClothes() const { return everWeared_.get(); }
    const std::vector<Ptr<HXWardrobeAnimationNode>>& animationNodes() const { return animationNodes_; }
    QKNode* partStub(const std::string& key) const;
    QKParticleSystem* systemWardrobe() const { return systemWardrobe_.get(); }
    bool effectIsBound() const { return binder_ != nullptr; }
    unsigned wardrobeEffectsCount() const { return wardrobeEffectsCount_; }
    // Times pieces were drawn into the texture and frames cleared (tests).
    unsigned pieceDrawsCount() const { return pieceDraws_; }
    unsigned frameClearsCount() const { return frameClears_; }
    bool isWardobeOpen() const { return isWardobeOpen_; }
    void setIsWardobeOpen(bool open) { isWardobeOpen_ = open; }
    // The notepad has closed; nothing to do here.
    void notepadeColsed() {}

    std::string className() const override { return "HXWardrobeLoader"; }

private:
    void buildIDToIndexDict();
    void drawPiecesOfPart(const std::string& partKey);
    HXWardrobeAnimationNode* makeAnimationNode(const std::string& partKey, QKNode* sprite, Dictionary* carried,
                                               int z, const std::string& kind);
    void startStandardAnimation(Dictionary* def);
    void startSneakersAnimation(Dictionary* def);
    void startShirtAnimation(Dictionary* def);
    void startHeadAnimation(Dictionary* def, const std::string& kind);
    void hideStubs();
    void refreshCopies(const std::string& partName, bool head);
    void eraseWorn(const Dictionary* def);
    NewGrumbo* grumbo() const;

    Ptr<Array> wardrobeItems_;
    Ptr<Dictionary> wardrobeCategories_;
    std::vector<Ptr<HXWardrobeAnimationNode>> animationNodes_;
    std::map<std::string, size_t> idToIndex_;
    std::string lastItemID_;
    Ptr<Array> everWeared_;
    std::map<std::string, Ptr<HXWardrobeAnimationNode>> partStubs_;
    std::vector<Ptr<Dictionary>> applyed_;
    bool isWardobeOpen_ = false;
    Ptr<QKParticleSystem> systemWardrobe_;
    Ptr<QKRenderTexture> grumboRenderTexture_;
    std::unique_ptr<CBodyNodeBinder> binder_;
    unsigned wardrobeEffectsCount_ = 0;
    unsigned pieceDraws_ = 0;
    unsigned frameClears_ = 0;
};
