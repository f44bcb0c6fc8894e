// A nesting doll that dances to its tune and hops at the character. Each doll is an
// explosive object; its definition holds the next smaller doll's under "NextMatreshka", and
// "matreshkaNumber" counts them from 1 (the largest) to 10. A doll that explodes releases the
// next one with an upward kick; the last sends two shock waves over the stage. The tune
// starts with doll 1 and stops when the last doll goes or any doll goes without exploding.
#pragma once

#include <string>

#include "engine/QKNode.h"
#include "items/framework/HXExplosiveObject.h"

class HXMatreshka : public HXExplosiveObject {
public:
    static constexpr int kBodyKind = 105;
    static constexpr int kContainerZ = 600;
    static constexpr unsigned kLastNumber = 10;
    static constexpr float kFirstDelay = 0.7f;
    static constexpr const char* kMusicFile = "Grumbo Matreshka - Theme Russian_V2.mp3";

    HXMatreshka();
    ~HXMatreshka() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXMatreshka"; }

    void startMatreshkaAction();
    bool checkMatreshkaJumpAvailable();
    void idleShake();
    void idleShakeEnd();
    void jump();
    void applyJumpImpulse();
    void jumpEnd();
    void update(float dt) override;
    void explode() override;
    void explosionAction() override;

    // The notes file of a doll number ("FX_Matryoshka_<n / 2>.plist", 0 outside 1 to 10).
    static std::string notesFileForNumber(unsigned number);
    // The tune as the dolls left it: started and not stopped since; and how often.
    static bool musicOn();
    static unsigned musicStarts();
    static unsigned musicStops();

    // ---- state for the dump and tests -----------------------------------------------
    QKSprite* matreshkaSprite() const { return matreshkaSprite_.get(); }
    QKNode* container() const { return container_.get(); }
    const Dictionary* nextMatreshkaDictionary() const { return nextMatreshkaDictionary_; }
    unsigned matreshkaNumber() const { return matreshkaNumber_; }
    QKParticleSystem* melodyKeyParticleSystem() const { return melodyKeyParticleSystem_.get(); }
    const std::string& notesFile() const { return notesFile_; }
    float actionDelay() const { return actionDelay_; }
    bool jumping() const { return jumping_; }
    bool idleShaking() const { return idleShaking_; }
    bool removedAfterExplosion() const { return removedAfterExplosion_; }
    unsigned shakes() const { return shakes_; }
    unsigned jumps() const { return jumps_; }
    b2Vec2 lastJumpImpulse() const { return lastJumpImpulse_; }
    HXMatreshka* nextDoll() const { return nextDoll_.get(); }
    unsigned wavesSent() const { return wavesSent_; }

private:
    void stopNotes();
    static void stopMusic();

    Ptr<QKNode> container_;
    Ptr<QKSprite> matreshkaSprite_;
    const Dictionary* nextMatreshkaDictionary_ = nullptr;  // the outer definition keeps it
    unsigned matreshkaNumber_ = 0;
    Ptr<QKParticleSystem> melodyKeyParticleSystem_;
    std::string notesFile_;
    float actionDelay_ = 0;
    bool jumping_ = false, idleShaking_ = false, removedAfterExplosion_ = false;
    unsigned shakes_ = 0, jumps_ = 0, wavesSent_ = 0;
    b2Vec2 lastJumpImpulse_{0, 0};
    WeakPtr<HXMatreshka> nextDoll_;  // the registry owns it
};
