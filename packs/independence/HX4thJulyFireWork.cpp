/*
 * Runs a timed stage show from one table of named steps. Starting the show queues a delayed action
 * per timetable entry; each calls runStep, which picks the method that raises, fires or removes
 * launchers, or ends the show. Every picture is a chain of its own: salute, dots, then rockets.
 * Dots and launcher places are kept in a 480 × 320 frame and scaled when used. The delayed actions
 * hang on the show object, so stopping its actions cancels whatever is still to come, and blocks
 * that call back into the show hold it weakly.
 */
#include "packs/independence/HX4thJulyFireWork.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "packs/independence/HXFireWorkMissile.h"
#include "packs/independence/HXFireWorkUSA.h"
#include "packs/independence/QKParticleSystemSizzling.h"
#include "packs/independence/HXFireworksDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HX4thJulyFireWork, HXGameObject);

namespace {
// Non-owning pointer to the show constructed last; null when there is none. The constructor sets
// it and the destructor clears it.
HX4thJulyFireWork*& currentShow() {
    static HX4thJulyFireWork* show = nullptr;
    return show;
}

// Indices into HXFireWorkColors, so the values must follow the order of that table.
constexpr unsigned R = 0, B = 1, W = 2;
struct Dot {
    float x, y;
    unsigned c;
};
// Fills in what the disc pictures share (radius 14, no height, shape 0), so their tables list just
// centre and colour.
std::vector<sShowFigureDot> discs(std::initializer_list<Dot> dots) {
    std::vector<sShowFigureDot> out;
    for (const Dot& d : dots) out.push_back(sShowFigureDot{d.x, d.y, 14, 0, d.c, 0});
    return out;
}

const std::vector<sShowFigureDot>& fourth() {
    static const auto dots = discs({{93, 262, R},  {93, 234, W},  {93, 206, R},  {163, 262, R}, {163, 234, W},
                                    {163, 206, R}, {163, 178, W}, {163, 150, R}, {163, 122, W}, {107, 178, W},
                                    {135, 178, W}, {247, 262, R}, {247, 234, W}, {247, 206, R}, {247, 178, W},
                                    {247, 150, R}, {247, 122, W}, {219, 192, W}, {275, 192, W}, {261, 122, W},
                                    {289, 122, W}, {331, 262, R}, {331, 234, W}, {331, 206, R}, {331, 178, W},
                                    {331, 150, R}, {331, 122, W}, {359, 192, W}, {387, 178, W}, {387, 150, R},
                                    {387, 122, W}});
    return dots;
}
const std::vector<sShowFigureDot>& july() {
    static const auto dots = discs({{134, 262, R}, {134, 234, W}, {134, 206, R}, {134, 178, W}, {134, 150, R},
                                    {106, 262, R}, {162, 268, R}, {92, 122, W},  {120, 122, W}, {78, 150, R},
                                    {190, 234, W}, {190, 206, R}, {190, 178, W}, {190, 150, R}, {246, 234, W},
                                    {246, 206, R}, {246, 178, W}, {246, 150, R}, {204, 122, W}, {232, 122, W},
                                    {302, 262, R}, {302, 234, W}, {302, 206, R}, {302, 178, W}, {302, 150, R},
                                    {302, 122, W}, {372, 178, W}, {372, 150, R}, {372, 122, W}, {356, 206, R},
                                    {388, 206, R}, {342, 234, W}, {402, 234, W}});
    return dots;
}
const std::vector<sShowFigureDot>& usa() {
    static const auto dots = discs({{56, 269, R},  {56, 241, W},  {56, 213, R},  {56, 185, W},  {56, 157, R},
                                    {140, 269, R}, {140, 241, W}, {140, 213, R}, {140, 185, W}, {140, 157, R},
                                    {70, 129, W},  {98, 122, R},  {126, 129, W}, {280, 255, R}, {255, 269, W},
                                    {226, 269, R}, {199, 258, W}, {196, 230, R}, {212, 206, W}, {238, 194, R},
                                    {266, 186, W}, {280, 161, R}, {277, 132, W}, {250, 122, R}, {221, 122, W},
                                    {196, 136, R}, {379, 269, R}, {363, 242, W}, {395, 242, W}, {352, 212, R},
                                    {406, 212, R}, {343, 182, W}, {415, 182, W}, {334, 152, R}, {364, 153, R},
                                    {394, 153, R}, {424, 152, R}, {326, 122, W}, {432, 122, W}});
    return dots;
}
// Stripes 20 high, stacked from y 120 up to 280 without gaps. The upper four rows are split at x
// 200 (40 + 160), and both parts together span the same 400 as the full rows below.
const std::vector<sShowFigureDot>& flag() {
    static const std::vector<sShowFigureDot> dots = {
        {40, 260, 160, 20, B, 1}, {200, 260, 240, 20, R, 1}, {40, 240, 160, 20, B, 1}, {200, 240, 240, 20, W, 1},
        {40, 220, 160, 20, B, 1}, {200, 220, 240, 20, R, 1}, {40, 200, 160, 20, B, 1}, {200, 200, 240, 20, W, 1},
        {40, 180, 400, 20, R, 1}, {40, 160, 400, 20, W, 1}, {40, 140, 400, 20, R, 1}, {40, 120, 400, 20, W, 1}};
    return dots;
}

std::vector<sShowFigureDot>& stars() {
    static std::vector<sShowFigureDot> dots;
    return dots;
}

// Fills the list once; later calls find it non-empty and leave, otherwise the stars would be added
// again. Each of the three stars gets one centre disc and five arms of four, 21 discs, so 63 in
// all.
void buildStars() {
    auto& dots = stars();
    if (!dots.empty()) return;
    // The centre disc and one arm pointing straight up, its discs shrinking from 16 to 5. The
    // other arms are this one turned about the centre.
    const sShowFigureDot ray[5] = {{242, 198, 28, 0, 0, 0},
                                   {242, 227, 16, 0, 0, 0},
                                   {242, 246, 11, 0, 0, 0},
                                   {242, 258, 8, 0, 0, 0},
                                   {242, 267, 5, 0, 0, 0}};
    // Shift of each star from the model above, with its colour index.
    const struct {
        float dx, dy;
        unsigned color;
    } placements[3] = {{0, 0, 0}, {-133, -29, 1}, {133, -55, 2}};
    const sShowFigureDot& c = ray[0];
    for (const auto& p : placements) {
        dots.push_back(sShowFigureDot{c.x + p.dx, c.y + p.dy, c.size, 0, p.color, 0});
        for (int j = 0; j < 5; ++j) {
            // Arms are a fifth of a turn apart: 1.2566 radians is 72 degrees.
            const float a = static_cast<float>(j * 1.2566370801612687);
            // Starts at 1 because the centre disc is already in. Example for n = 1, j = 1: the
            // offset (0, 29) turns into about (-27.6, 9.0), which puts the disc near (214.4,
            // 207.0) before the star's shift.
            for (int n = 1; n < 5; ++n) {
                const float x = c.x + std::cos(a) * (ray[n].x - c.x) - std::sin(a) * (ray[n].y - c.y);
                const float y = c.y + std::sin(a) * (ray[n].x - c.x) + std::cos(a) * (ray[n].y - c.y);
                dots.push_back(sShowFigureDot{x + p.dx, y + p.dy, ray[n].size, 0, p.color, 0});
            }
        }
    }
}

// Launcher places for the left side, x and y in the 480 × 320 frame. The negative y puts them
// below the bottom edge.
constexpr float kSparklerRows[3][2] = {{33, -17}, {52, -15}, {71, -13}};
constexpr float kSaluteRow[2] = {208, -13};
constexpr float kFireWorkRows[4][2] = {{164, -10}, {141, -16}, {118, -22}, {95, -28}};

Size windowPoints() { return Size(HXWorldSize.x * HXPTMRatio, HXWorldSize.y * HXPTMRatio); }
// Scales each axis by itself: in a window 960 points wide, x 33 becomes 66.
Point leftOf(const float row[2]) {
    const Size w = windowPoints();
    return Point(row[0] * w.width / 480, row[1] * w.height / 320);
}
// Mirror image of leftOf at the same height: with a width of 480, x 33 becomes 447.
Point rightOf(const float row[2]) {
    const Point l = leftOf(row);
    return Point(QKDirector::sharedDirector()->winSize().width - l.x, l.y);
}
}  // namespace

// Any k above 3 gives the flag. The references stay valid for the whole run, since every list is
// static.
const std::vector<sShowFigureDot>& HX4thJulyFireWork::figure(unsigned k) {
    switch (k) {
        case 0: buildStars(); return stars();
        case 1: return fourth();
        case 2: return july();
        case 3: return usa();
        default: return flag();
    }
}

bool HX4thJulyFireWork::starsBuilt() { return !stars().empty(); }

// Names must match those in runStep, as an unknown one is passed over silently. Pictures are 8 s
// apart, while a shootFigure chain with four launcher pairs takes 4.8 s (1 + 3 + 8 × 0.1). The
// last one, begun at 48, thus fires its final rocket at 52.8, just before the launchers go at 53.
const std::vector<std::pair<float, std::string>>& HX4thJulyFireWork::timetable() {
    static const std::vector<std::pair<float, std::string>> steps = {
        {3.0f, "installSparklers"},      {8.0f, "installSalutGuns"},  {8.6f, "installFireWorkGuns"},
        {15.0f, "deinstallSparklers"},   {16.0f, "shootFigure:0"},    {24.0f, "shootFigure:1"},
        {32.0f, "shootFigure:2"},        {40.0f, "shootFigure:3"},    {48.0f, "shootFigure:4"},
        {53.0f, "deinstallFireWorkGuns"}, {53.1f, "deinstallSalutGuns"}, {56.0f, "stopShow"}};
    return steps;
}

HX4thJulyFireWork* HX4thJulyFireWork::liveShow() { return currentShow(); }

HX4thJulyFireWork::HX4thJulyFireWork() { currentShow() = this; }

HX4thJulyFireWork::~HX4thJulyFireWork() {
    // A newer show may have registered itself already; its entry must survive the end of this one.
    if (currentShow() == this) currentShow() = nullptr;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopBackGroundMusic(kMusic);
    for (auto& s : sizzlingEmitters_) s->removeFromParentWithCleanup();
    sizzlingEmitters_.clear();
    // A show that ran to its end has emptied these lists in its deinstall steps, so the loops
    // matter for one cut short.
    for (auto& g : sparklers_) g->invalidate();
    for (auto& g : salutGuns_) g->invalidate();
    for (auto& g : fireWorkGuns_) g->invalidate();
    if (danceAction_) danceAction_->suicide();
    danceAction_ = nullptr;
}

// The position is not used, and the show starts from here, without waiting for a touch. With no
// dictionary the ID stays empty and both removal flags keep their default of true.
bool HX4thJulyFireWork::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2&) {
    if (!init()) return false;
    publishFireworksSection();
    if (dict) {
        itemID_ = dict->stringValueForKeyDefaultValue("itemID", "");
        shouldRemoveOnSwitchItem_ = dict->boolValueForKeyDefaultValue("ShouldRemoveOnSwitchItem", true);
        shouldRemoveOnOverload_ = dict->boolValueForKeyDefaultValue("ShouldRemoveOnOverload", true);
    }
    touchBegan();
    return true;
}

// Reached from the initialiser and from every touch query. The flag keeps a second call from
// queuing the whole timetable again on top of the running one.
void HX4thJulyFireWork::touchBegan() {
    if (isShowRunnig_) return;
    isShowRunnig_ = true;
    startShow();
}

// Answers false for every point, but still passes through touchBegan.
bool HX4thJulyFireWork::queryTouchPoint(const b2Vec2&) {
    touchBegan();
    return false;
}

// The stage hold taken here is let go in stopShow, or in objectWillRemoveFromCache if the show is
// removed early.
void HX4thJulyFireWork::startShow() {
    stageHold_.hold();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        audio->stopBackGroundMusic(kMusic);
        audio->playBackGroundMusicLoop(kMusic, false);
    }
    // The glaze is melted only if there is a character, it already has a freeze effect and at
    // least one part is frozen.
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect(); freeze && freeze->frozenParts() > 0)
            freeze->removeGlazeWithAnimationDuration(1.0f);
    // Kept so that the destructor can end the dance.
    danceAction_ = HXFireWorkUSA::startGrumboDance();
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HX4thJulyFireWork::playGrumboChatting), 4.0f);
    // Just adds up showTime_; the steps do not wait on it, as each has its own delay.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HX4thJulyFireWork::tick), 0);
    // The blocks live in actions run on this object, so a strong pointer would make the show keep
    // itself alive.
    WeakPtr<HX4thJulyFireWork> weak(this);
    for (const auto& [t, step] : timetable()) {
        // A named copy is needed because C++17 does not let a lambda capture a structured binding.
        const std::string name = step;
        // The sequences run side by side, so each delay counts from the start of the show and not
        // from the step before.
        NSObjectScheduling::runAction(this, QKSequence::actions({QKDelayTime::actionWithDuration(t).get(),
                                                                 QKCallBlock::actionWithBlock([weak, name] {
                                                                     if (auto self = weak.lock()) self->runStep(name);
                                                                 }).get()})
                                                .get());
    }
}

void HX4thJulyFireWork::tick(float dt) { showTime_ += dt; }

// Whole names are compared first; the last test is for a prefix. "shootFigure:" has 12 characters,
// so "shootFigure:3" leaves "3" and calls shootFigure(3). The rest must be a number, or stoul
// throws.
void HX4thJulyFireWork::runStep(const std::string& step) {
    if (step == "installSparklers") installSparklers();
    else if (step == "installSalutGuns") installSalutGuns();
    else if (step == "installFireWorkGuns") installFireWorkGuns();
    else if (step == "deinstallSparklers") deinstallSparklers();
    else if (step == "deinstallFireWorkGuns") deinstallFireWorkGuns();
    else if (step == "deinstallSalutGuns") deinstallSalutGuns();
    else if (step == "stopShow") stopShow();
    else if (step.rfind("shootFigure:", 0) == 0) shootFigure(static_cast<unsigned>(std::stoul(step.substr(12))));
}

void HX4thJulyFireWork::playGrumboChatting(float) { HXFireWorkUSA::grumboChat(); }

void HX4thJulyFireWork::installSparklers() {
    for (int i = 0; i < 3; ++i) {
        auto left = HX4thJulyGun::gunWithPos<HX4thJulySparkler>(leftOf(kSparklerRows[i]));
        auto right = HX4thJulyGun::gunWithPos<HX4thJulySparkler>(rightOf(kSparklerRows[i]));
        // Guns are kept in pairs or not at all.
        if (!left || !right) continue;
        sparklers_.push_back(left);
        sparklers_.push_back(right);
        // Pairs start 0, 0.3 and 0.6 s after the step. The block owns both guns, so they exist
        // when it runs even if the list has been cleared.
        NSObjectScheduling::runAction(this, QKSequence::actions({QKDelayTime::actionWithDuration(0.3f * i).get(),
                                                                 QKCallBlock::actionWithBlock([left, right] {
                                                                     left->install();
                                                                     right->install();
                                                                 }).get()})
                                                .get());
    }
}

// The left gun must go in first: shootSalutGuns takes index 0 as the one to fire at once and index
// 1 as the late one. Their sideways velocity bases are opposite.
void HX4thJulyFireWork::installSalutGuns() {
    auto left = HX4thJulyGun::gunWithPos<HX4thJulySalutGun>(leftOf(kSaluteRow));
    auto right = HX4thJulyGun::gunWithPos<HX4thJulySalutGun>(rightOf(kSaluteRow));
    if (!left || !right) return;
    left->setXVelocityBase(-20);
    right->setXVelocityBase(20);
    salutGuns_.push_back(left);
    salutGuns_.push_back(right);
    left->install();
    right->install();
}

void HX4thJulyFireWork::installFireWorkGuns() {
    for (int i = 0; i < 4; ++i) {
        auto left = HX4thJulyGun::gunWithPos<HX4thJulyFireWorkGun>(leftOf(kFireWorkRows[i]));
        auto right = HX4thJulyGun::gunWithPos<HX4thJulyFireWorkGun>(rightOf(kFireWorkRows[i]));
        // Skipping a whole pair keeps left guns at even and right guns at odd indices, which
        // shootFigure counts on.
        if (!left || !right) continue;
        fireWorkGuns_.push_back(left);
        fireWorkGuns_.push_back(right);
        left->install();
        right->install();
        WeakPtr<HX4thJulyFireWorkGun> l(left.get()), r(right.get());
        // Rockets are loaded 0.7, 0.9, 1.1 and 1.3 s after the rails start, whose rise takes 0.2
        // s. Guns dropped before then are skipped.
        NSObjectScheduling::runAction(this, QKSequence::actions({QKDelayTime::actionWithDuration(0.7f + 0.2f * i).get(),
                                                                 QKCallBlock::actionWithBlock([l, r] {
                                                                     if (auto g = l.lock()) g->load();
                                                                     if (auto g = r.lock()) g->load();
                                                                 }).get()})
                                                .get());
    }
}

void HX4thJulyFireWork::deinstallSparklers() {
    for (auto& g : sparklers_) g->deinstall();
    sparklers_.clear();
}
void HX4thJulyFireWork::deinstallSalutGuns() {
    for (auto& g : salutGuns_) g->deinstall();
    salutGuns_.clear();
}
// Once the list is empty, a later shootFigure queues no rockets.
void HX4thJulyFireWork::deinstallFireWorkGuns() {
    for (auto& g : fireWorkGuns_) g->deinstall();
    fireWorkGuns_.clear();
}

// Does nothing outside the time the guns are installed. The second shot trails the first by 0.15 s
// plus a random share of 0.1 s; a draw of 0.5 gives 0.2 s.
void HX4thJulyFireWork::shootSalutGuns() {
    if (salutGuns_.empty()) return;
    salutGuns_[0]->shoot();
    if (salutGuns_.size() < 2) return;
    WeakPtr<HX4thJulySalutGun> right(salutGuns_[1].get());
    NSObjectScheduling::runAction(this, QKSequence::actions({QKDelayTime::actionWithDuration(0.15f + 0.1f * Random::unit()).get(),
                                                             QKCallBlock::actionWithBlock([right] {
                                                                 if (auto g = right.lock()) g->shoot();
                                                             }).get()})
                                            .get());
}

void HX4thJulyFireWork::shootFigure(unsigned k) {
    WeakPtr<HX4thJulyFireWork> weak(this);
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    steps.push_back(QKCallBlock::actionWithBlock([weak] {
        if (auto self = weak.lock()) self->shootSalutGuns();
    }));
    steps.push_back(QKDelayTime::actionWithDuration(1.0f));
    steps.push_back(QKCallBlock::actionWithBlock([weak, k] {
        if (auto self = weak.lock()) self->showFigure(k);
    }));
    steps.push_back(QKDelayTime::actionWithDuration(3.0f));
    // The bound admits complete pairs only and copes with an empty list, where subtracting from
    // the unsigned size would wrap. The guns are picked now, not when they fire.
    for (size_t i = 0; 2 * i + 1 < fireWorkGuns_.size(); ++i)
        for (size_t side = 0; side < 2; ++side) {
            WeakPtr<HX4thJulyFireWorkGun> gun(fireWorkGuns_[2 * i + side].get());
            steps.push_back(QKDelayTime::actionWithDuration(0.1f));
            steps.push_back(QKCallBlock::actionWithBlock([gun] {
                if (auto g = gun.lock()) g->shootAndLoad();
            }));
        }
    NSObjectScheduling::runAction(this, QKSequence::actionsWithArray(steps).get());
}

void HX4thJulyFireWork::showFigure(unsigned k) {
    const Size w = windowPoints();
    const float sx = w.width / 480, sy = w.height / 320;
    std::vector<Ptr<QKParticleSystem>> systems;
    for (const sShowFigureDot& d : figure(k)) {
        // The modulo keeps any index inside the colour table.
        const qkColor4F color = HXFireWorkColors[d.colorIndex % HXFireWorkColors.size()];
        Ptr<QKParticleSystem> s;
        if (d.shape == 0) {
            // The radius follows the horizontal scale alone, so discs stay round when the two
            // scales differ.
            s = QKParticleSystemSizzling::createSizzlingSystemWithRadiusWithColorDensityFactor(d.size * sx, color, 3.0f);
            if (s) s->setPosition(Point(d.x * sx, d.y * sy));
        } else {
            s = QKParticleSystemSizzling::createSizzlingSystemInRectWithColor(
                Rect(d.x * sx, d.y * sy, d.size * sx, d.height * sy), color);
        }
        // A dot whose system could not be made is left out and the rest of the picture still
        // shows.
        if (s) systems.push_back(s);
    }
    currentFigure_ = static_cast<int>(k);
    ++figuresShown_;
    startSparklingEmitters(systems);
    WeakPtr<HX4thJulyFireWork> weak(this);
    // The block carries its own list of systems, so it ends exactly this picture's emitters,
    // whatever else sizzlingEmitters_ holds by then.
    NSObjectScheduling::runAction(this, QKSequence::actions({QKDelayTime::actionWithDuration(kPictureTime).get(),
                                                             QKCallBlock::actionWithBlock([weak, systems] {
                                                                 if (auto self = weak.lock()) self->stopSparklingEmitters(systems);
                                                             }).get()})
                                            .get());
}

void HX4thJulyFireWork::startSparklingEmitters(const std::vector<Ptr<QKParticleSystem>>& systems) {
    for (const auto& s : systems) {
        sizzlingEmitters_.push_back(s);
        QKParticleSystemSizzling::swellIn(s.get());
    }
    // One looped sound for the whole picture, not one per dot.
    playLoopedSound(HXFireWorkRandomSound(HXFireWorkSizzlingSounds));
}

void HX4thJulyFireWork::stopSparklingEmitters(const std::vector<Ptr<QKParticleSystem>>& systems) {
    for (const auto& s : systems) {
        QKParticleSystemSizzling::shrinkAway(s.get());
        // Taken off the list once shrinking has begun, so the destructor removes only emitters of
        // a picture still showing.
        sizzlingEmitters_.erase(std::remove(sizzlingEmitters_.begin(), sizzlingEmitters_.end(), s), sizzlingEmitters_.end());
    }
    // The sound was drawn at random and not remembered, so all the candidates are stopped.
    for (const std::string& sound : HXFireWorkSizzlingSounds) stopLoopedSound(sound);
    currentFigure_ = -1;
}

// The notification goes last, so its receivers find the flag down and the stage released.
void HX4thJulyFireWork::stopShow() {
    isShowRunnig_ = false;
    stageHold_.release();
    postSuicideNotification();
}

// A show removed before 56 s never gets to stopShow, hence the release here. Stopping the actions
// also cancels a pending end of picture; the destructor then takes the emitters away.
void HX4thJulyFireWork::objectWillRemoveFromCache() {
    stageHold_.release();
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
}
