// The two records of a gun's item definition: the gun (its clip, timing, sounds, muzzle
// flash, cases and grenades) and, under "bulletData", the projectile it fires. Both are
// parsed once when their owner is built and read only afterwards; they copy by value
// (strings and shared read-only lists). An empty string stands for a name not given.
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/Geometry.h"
#include "platform/Value.h"

// Strength of the blood a hit would draw, from "BloodData" -> "BloodPower".
int HXBloodPowerFromString(const std::string& s);
// The wound type of "BloodData" -> "DamageType".
int HXWoundTypeFromString(const std::string& s);

struct PistolPhysBulletData {
    // The impact particles' colours of one "destroySystemColors" entry.
    struct DestroyColor {
        qkColor4F start{1, 1, 1, 0.9f};
        qkColor4F end{1, 1, 1, 0.1f};
    };

    float mass = 0;
    float impulse = 0;
    float restitution = 0;
    float scale = 0;
    float damage = 0;
    float money = 0;
    float blitzPoints = 0;
    float flareScale = 0;
    bool isRect = false;
    bool destroyOnContact = false;
    bool buise = false;
    bool blot = false;
    bool fireGrumbo = false;
    bool passThroughGrumbo = false;
    bool stayOnLocation = false;
    bool physicDestroySystem = false;
    bool randomDestroySystemColor = false;
    bool enableScreenEffect = false;
    int bloodPower_ = 0;
    int damageType_ = 0;
    std::string shapeName;
    std::string destroySystem;
    std::vector<Ptr<Dictionary>> tailSystem;  // "Tails": one dictionary or a list of them
    std::vector<DestroyColor> destroySystemColors;
    std::string dropSound;
    std::string destroySound;
    std::vector<std::string> spriteFrame;  // one name, or the colour variants
    std::string name;                      // the item id of the gun that fired it

    // Every member zero, empty or false: a definition without "bulletData".
    PistolPhysBulletData() = default;
    // The keys of the bullet dictionary with their defaults.
    PistolPhysBulletData(const Dictionary* d, const std::string& gunName);

    static constexpr float kRestitutionLow = 0.0125f;
    static constexpr float kRestitutionHigh = 0.0375f;
};

struct PistolObjectData {
    std::string name;
    std::string bulletClassName;
    std::string shootSound;
    std::string painSound;
    std::string reloadSoundName;
    std::string shotParticles;
    std::string laserSpriteName;
    std::string firstLoadSoundName;
    std::vector<std::string> particleSystemNames;
    std::string hilzesFileName;
    std::string loopedSoundName;
    std::string grenadeKey;
    float time = 0;
    float reloadDelay = 0;
    float posCoeff = 0;
    float loopStartDelay = 0;
    bool reloadSound = false;
    bool shakeScreen = false;
    bool hasHilzes = false;
    bool hasGrenades = false;
    bool hasShotSystem = false;
    bool stopSoundOnDealloc = false;
    bool hasFirstReloadSound = false;
    bool shouldRemoveOnOverload = false;
    bool systemDependsOnDirection = false;
    unsigned bullets = 0;
    unsigned maxPistols = 0;
    unsigned bulletsPerShoot = 0;
    unsigned trajectoryDotsCount = 0;
    unsigned hilzesOnReload = 0;
    unsigned grenadeInterval = 0;
    b2Vec2 hilzesAnchor{0, 0};
    PistolPhysBulletData bulletData;

    PistolObjectData() = default;
    // Parses the definition in the order of its fields (two defaults take an earlier
    // field's value). A null definition gives the defaults of an empty one.
    explicit PistolObjectData(const Dictionary* d);
};
