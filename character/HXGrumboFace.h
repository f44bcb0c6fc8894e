// The character's face on the head sprite: the eyes and a mouth that shows the mood
// (0 very sad, 1 sad, 2 neutral, 3 happy, 4 very happy, 5 crying), moves while the doll
// talks (the talk animations of "GrumboSpeechAnimations.plist"), shows the crossed-out
// eyes of a knocked-out doll, cries with tears and a sob, and can swap the eyes for a
// pair of spinning crazy eyes. Mouth animations run with tag 1006, the eyes' fades with 1005.
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlag.h"
#include "engine/QKNode.h"

class NewGrumbo;
class QKSprite;
class QKSpriteFrame;
class QKParticleSystem;
class QKFiniteTimeAction;
class JQSource;
class Dictionary;

class HXGrumboFace : public QKNode {
public:
    static constexpr int kMouthActionTag = 1006;
    static constexpr int kEyesActionTag = 1005;
    static constexpr int kMouthTag = 213;
    static constexpr int kCrazyEyeTag = 213;
    static constexpr int kTearsZ = 750;
    static constexpr int kMoodVerySad = 0, kMoodSad = 1, kMoodNeutral = 2, kMoodHappy = 3, kMoodVeryHappy = 4,
                         kMoodCrying = 5;
    static constexpr const char* kAnimationsFile = "GrumboSpeechAnimations.plist";
    static constexpr float kCryingTime = 10.0f;

    // The face drawn on the head sprite, its features at the z order.
    static Ptr<HXGrumboFace> faceWithHeadSpriteZOrder(QKSprite* head, int z);
    HXGrumboFace();
    ~HXGrumboFace() override;
    // A bare face that only knows the talk animations (for a doll without physics).
    bool init();
    bool initWithHeadSpriteZOrder(QKSprite* head, int z);
    bool initWithGrumboHeadSpriteZOrder(NewGrumbo* grumbo, QKSprite* head, int z);
    // The head body; the face belongs to the character of that body.
    void setHeadBody(b2Body* body);
    b2Body* head() const { return head_; }
    void setHead(b2Body* body) { setHeadBody(body); }

    // ---- moods ----
    void setMood(int mood);
    void forcedSetMood(int mood);
    void increaceMood();
    void decreaseMood();
    // One step up after 16 calm seconds (called every 0.1 s).
    void checkMoodForCnange();
    int mood() const { return currentMood_; }
    int currentMood() const { return currentMood_; }
    void setCurrentMood(int mood) { currentMood_ = mood; }
    bool isMoodFixed() const { return isMoodFixed_; }
    void setIsMoodFixed(bool f) { isMoodFixed_ = f; }
    bool veryHappyMoodAllowed() const { return veryHappyMoodAllowed_; }
    void setVeryHappyMoodAllowed(bool a) { veryHappyMoodAllowed_ = a; }
    // The mouth frame name of a mood.
    static std::string mouthFrameNameForMood(int mood);

    // ---- the dead face ----
    void setDead(bool dead);
    bool isDead() const { return dead_; }
    std::string getDeadFrame() const;

    // ---- crazy eyes ----
    void setCrazyEyesWithAnimation(bool on, bool animated);
    bool isCrazyEyesTurnOn() const { return isCrazyEyesTurnOn_; }

    // ---- crying ----
    void startCrying();
    void stopCrying();
    bool isCrying() const { return isCrying_; }
    unsigned cryParticleCount() const;
    void updateTearPos(float dt);
    void stopCryingTimer(float dt);
    QKParticleSystem* tears() const { return crying1_.get(); }

    // ---- talking ----
    // The talk animation for the time; false (and a still mouth) for an unknown animation.
    bool startTalkingForTimeAnimationName(double seconds, const std::string& name);
    // The mouth action of a talk of that length, null for an unknown animation.
    Ptr<QKFiniteTimeAction> getActionName(double seconds, const std::string& name);
    void stopTalking(float dt = 0);
    void forcedStopTalking();
    void playReturnAnimation();
    void forcePlayReturnAnimation();
    void grumboDidFinishTalking();
    bool isGrumboTalking() const { return isGrumboTalking_; }
    const std::string& currentTalkType() const { return currentTalkType_; }
    static std::vector<std::string> getPhotoMouthFrames();

    // The face's own clock (the mood's timing runs with the game's time).
    void update(float dt) override;
    void setVisible(bool visible) override;
    void setEyesAndMouthVisible(bool visible);
    QKSprite* eyes() const { return eyes_.get(); }
    QKSprite* mouth() const { return mouth_.get(); }
    const std::string& currentEyesAlive() const { return currentEyesAlive_; }
    void setCurrentEyesAlive(const std::string& f) { currentEyesAlive_ = f; }
    const std::string& currentEyesDead() const { return currentEyesDead_; }
    void setCurrentEyesDead(const std::string& f) { currentEyesDead_ = f; }
    const std::string& currentEyesSleep() const { return currentEyesSleep_; }
    void setCurrentEyesSleep(const std::string& f) { currentEyesSleep_ = f; }
    const std::string& mouthNeutral() const { return mouthNeutral_; }
    // The frame the mouth shows (its name), for the dump and tests.
    const std::string& mouthFrameName() const { return mouthFrameName_; }

private:
    void runMouthAnimation(const std::vector<std::string>& frames, float delay, bool restore, bool forever,
                           const char* name);
    void showMouthFrame(const std::string& name);
    bool isBlockedFromMoodChange() const;
    double secondsSinceMoodChange() const;
    void touchMoodDate();

    WeakPtr<NewGrumbo> grumbo_;
    WeakPtr<QKSprite> grumboHead_;
    b2Body* head_ = nullptr;  // the character's, which outlives its face
    Ptr<QKSprite> eyes_;
    Ptr<QKSprite> mouth_;
    Ptr<QKSprite> leftCrazyEye_, rightCrazyEye_;
    bool isCrazyEyesTurnOn_ = false;
    bool isGrumboTalking_ = false;
    bool isMoodFixed_ = false;
    int cryimpMultyplier_ = 1;
    int currentMood_ = kMoodHappy;
    double lastMoodChangeDate_ = 0;
    double faceTime_ = 0;
    bool isCrying_ = false;
    bool veryHappyMoodAllowed_ = false;
    bool dead_ = false;
    int faceZOrder_ = 0;
    std::string currentMoodFrame_;
    std::string mouthFrameName_;
    std::string currentTalkType_;
    std::string currentEyesAlive_ = "Grumbo_Eyes.png";
    std::string currentEyesDead_ = "Grumbo_Eyes_X.png";
    std::string currentEyesSleep_ = "Grumbo_eyes_ZZZ_1.png";
    std::string mouthNeutral_ = "Grumbo_mimic_4_l.png";
    Ptr<QKParticleSystem> crying1_;
    Ptr<Dictionary> mouthAnimations_;
    Ptr<JQSource> cryingSound_;
    HXFlagsHandler flagsHandler_;
};
