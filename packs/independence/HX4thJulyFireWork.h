// The fireworks show: once placed it runs a fixed one-minute programme to "USA_music.mp3".
// The doll dances and chats; sparkler, salute and firework launchers rise from the bottom of
// the screen; five times the salute launchers fire, a picture of sizzling dots lights up for
// 2.2 s (three stars, 4th, July, USA, the flag) and the firework launchers shoot their rockets
// in pairs; at 56 s the show ends itself. It has no body and pays nothing; its timetable runs on
// the world scheduler, so slow motion stretches it. Choosing another item (with the default
// definition) stops the music, removes the picture and slides the launchers out. While it runs
// it holds the stage (no hint comes over its pictures).
//
// Definition keys: "itemID", "ShouldRemoveOnSwitchItem" (YES), "ShouldRemoveOnOverload" (YES).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "character/HXGrumboActionDance.h"
#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "core/HXStageHold.h"
#include "engine/QKParticleSystem.h"
#include "packs/independence/HX4thJulyFireWorkGun.h"
#include "packs/independence/HX4thJulySalutGun.h"
#include "packs/independence/HX4thJulySparkler.h"

// One dot of a picture, on the 480 × 320 design frame.
struct sShowFigureDot {
    float x, y;       // a disc's centre, a rectangle's lower-left corner
    float size;       // a disc's radius, a rectangle's width
    float height;     // a rectangle's height (0 for discs)
    unsigned colorIndex;  // into the firework colours
    unsigned shape;   // 0 disc, 1 rectangle
};

class HX4thJulyFireWork : public HXGameObject,
                          public HXGameObjectProtocolDefault,
                          public HXDecorItemProtocol,
                          public HXDragableItemProtocol {
public:
    static constexpr const char* kMusic = "USA_music.mp3";
    static constexpr unsigned kPictures = 5;
    static constexpr float kShowLength = 56.0f;
    static constexpr float kPictureTime = 2.2f;

    HX4thJulyFireWork();
    ~HX4thJulyFireWork() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void touchBegan();
    bool queryTouchPoint(const b2Vec2& point) override;
    void startShow();
    void stopShow();
    void installSparklers();
    void deinstallSparklers();
    void installSalutGuns();
    void deinstallSalutGuns();
    void installFireWorkGuns();
    void deinstallFireWorkGuns();
    void shootFigure(unsigned k);
    void showFigure(unsigned k);
    void shootSalutGuns();
    void startSparklingEmitters(const std::vector<Ptr<QKParticleSystem>>& systems);
    void stopSparklingEmitters(const std::vector<Ptr<QKParticleSystem>>& systems);
    void playGrumboChatting(float dt);

    void objectWillRemoveFromCache() override;
    bool shouldRemoveOnOverload(const std::string&) override { return shouldRemoveOnOverload_; }
    bool shouldReleaseOnSwitchItem() const override { return shouldRemoveOnSwitchItem_; }
    std::string getItemID() const override { return itemID_; }
    std::string className() const override { return "HX4thJulyFireWork"; }

    // The dots of picture k (0 stars, 1 4th, 2 July, 3 USA, 4 the flag); the stars are built
    // at their first show and kept.
    static const std::vector<sShowFigureDot>& figure(unsigned k);
    static bool starsBuilt();
    // The timetable: (seconds from the start, step name), in order.
    static const std::vector<std::pair<float, std::string>>& timetable();

    bool isShowRunnig() const { return isShowRunnig_; }
    const std::vector<Ptr<HX4thJulySparkler>>& sparklers() const { return sparklers_; }
    const std::vector<Ptr<HX4thJulySalutGun>>& salutGuns() const { return salutGuns_; }
    const std::vector<Ptr<HX4thJulyFireWorkGun>>& fireWorkGuns() const { return fireWorkGuns_; }
    const std::vector<Ptr<QKParticleSystem>>& sizzlingEmitters() const { return sizzlingEmitters_; }
    HXGrumboActionDance* danceAction() const { return danceAction_.get(); }
    // Seconds of show time so far (world time: slow motion stretches it).
    float showTime() const { return showTime_; }
    int currentFigure() const { return currentFigure_; }
    unsigned figuresShown() const { return figuresShown_; }
    // The show on the stage, if any (the dump).
    static HX4thJulyFireWork* liveShow();

private:
    void runStep(const std::string& step);
    void tick(float dt);

    bool isShowRunnig_ = false;
    std::vector<Ptr<HX4thJulySparkler>> sparklers_;
    std::vector<Ptr<HX4thJulySalutGun>> salutGuns_;
    std::vector<Ptr<HX4thJulyFireWorkGun>> fireWorkGuns_;
    std::vector<Ptr<QKParticleSystem>> sizzlingEmitters_;
    Ptr<HXGrumboActionDance> danceAction_;
    std::string itemID_;
    bool shouldRemoveOnSwitchItem_ = true;
    bool shouldRemoveOnOverload_ = true;
    float showTime_ = 0;
    int currentFigure_ = -1;
    unsigned figuresShown_ = 0;
    HXStageHold stageHold_{"fireworks show"};
};
