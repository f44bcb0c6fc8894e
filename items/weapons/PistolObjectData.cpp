/*
 * Turns a gun's definition dictionary into plain typed fields, supplying a default where a key is
 * missing. The gun constructor reads its own keys, then hands the nested "bulletData" dictionary
 * and the gun's name to the projectile constructor. Both go through small readers that accept a
 * null dictionary. Words for blood power and wound type become small integers, with 0 for an
 * unknown one.
 */
#include "items/weapons/PistolObjectData.h"

#include <algorithm>

#include "items/framework/HXSimpleObject.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
// A value of another type counts as missing, but an empty string that is present is returned as it
// is, so a definition can blank out a default such as "StartGuns.wav".
std::string pistolStringOf(const Dictionary* d, std::string_view key, const std::string& def = "") {
    if (!d) return def;
    const Value& v = d->objectForKey(key);
    return v.isString() ? v.str() : def;
}

// A plain read: a missing or unreadable key is 0.
float plainFloat(const Dictionary* d, std::string_view key) { return d ? d->floatValueForKeyDefaultValue(key, 0) : 0; }
bool plainBool(const Dictionary* d, std::string_view key) { return d && d->boolValueForKeyDefaultValue(key, false); }

// A negative number gives 0 and not the default: "bulletsPerShoot" is 1 when absent but 0 when
// written as -2. Without the check the cast would wrap -2 to a huge count.
unsigned countOf(const Dictionary* d, std::string_view key, unsigned def) {
    if (!d || !d->has(key)) return def;
    const int n = d->intValueForKeyDefaultValue(key, static_cast<int>(def));
    if (n < 0) {
        QKLogLine("PistolObjectData: \"" + std::string(key) + "\" is negative; 0 is taken");
        return 0;
    }
    return static_cast<unsigned>(n);
}

std::vector<std::string> pistolNamesOf(const Dictionary* d, std::string_view key) {
    return d ? HXSimpleObject::namesForKey(d, key) : std::vector<std::string>();
}

qkColor4F clamped(qkColor4F c) {
    auto unit = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    return qkColor4F{unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}
}  // namespace

int HXBloodPowerFromString(const std::string& s) {
    if (s == "BloodPowerLow" || s == "1") return 1;
    if (s == "BloodPowerMedium" || s == "2") return 2;
    if (s == "BloodPowerHigh" || s == "3") return 3;
    if (s == "BloodPowerDeath" || s == "4") return 4;
    return 0;
}

int HXWoundTypeFromString(const std::string& s) {
    static const char* const kTypes[] = {"BulletLightWound", "BulletHeavyWound", "BurnWound",
                                         "CutLightWound",    "CutHeavyWound",    "ExplodeWound"};
    // The code is the place in the table plus one, which keeps 0 free for an unknown word:
    // "BurnWound" at index 2 gives 3. The bound must follow the table's length, and reordering the
    // names changes the codes.
    for (int i = 0; i < 6; ++i)
        if (s == kTypes[i]) return i + 1;
    return 0;
}

PistolPhysBulletData::PistolPhysBulletData(const Dictionary* d, const std::string& gunName) {
    mass = plainFloat(d, "mass");
    impulse = plainFloat(d, "impulse");
    // Without the key the bounce is drawn at random once per parse, so two guns built from one
    // definition can differ while each record keeps its one value.
    restitution = d && d->has("restitution") ? d->floatValueForKeyDefaultValue("restitution", 0)
                                             : Random::between(kRestitutionLow, kRestitutionHigh);
    scale = d ? d->floatValueForKeyDefaultValue("scale", 0.4f) : 0.4f;
    damage = plainFloat(d, "damage");
    money = plainFloat(d, "money");
    blitzPoints = plainFloat(d, "blitzPoints");
    flareScale = d ? d->floatValueForKeyDefaultValue("flareScale", 0) : 0;
    isRect = plainBool(d, "isRect");
    destroyOnContact = plainBool(d, "destroyOnContact");
    buise = plainBool(d, "bruise");
    blot = plainBool(d, "blot");
    fireGrumbo = plainBool(d, "fireGrumbo");
    passThroughGrumbo = plainBool(d, "passThroughGrumbo");
    stayOnLocation = plainBool(d, "StayOnLocation");
    physicDestroySystem = plainBool(d, "physicDestroySystem");
    randomDestroySystemColor = plainBool(d, "randomDestroySystemColor");
    enableScreenEffect = d ? d->boolValueForKeyDefaultValue("enableScreenEffect", true) : true;
    if (const Dictionary* blood = d ? d->dictionaryForKey("BloodData") : nullptr) {
        bloodPower_ = HXBloodPowerFromString(pistolStringOf(blood, "BloodPower"));
        damageType_ = HXWoundTypeFromString(pistolStringOf(blood, "DamageType"));
    }
    shapeName = pistolStringOf(d, "ShapeName");
    destroySystem = pistolStringOf(d, "destroySystem");
    if (d) {
        const Value& tails = d->objectForKey("Tails");
        if (const Dictionary* one = tails.dictionary()) {
            // The cast is there because the list's pointer type is not const; the entries are
            // still the definition's own dictionaries, so nothing may write through them.
            tailSystem.emplace_back(const_cast<Dictionary*>(one));
        } else if (const Array* many = d->arrayForKey("Tails")) {
            for (const Value& e : *many)
                if (const Dictionary* t = e.dictionary()) tailSystem.emplace_back(const_cast<Dictionary*>(t));
        }
        if (const Array* colors = d->arrayForKey("destroySystemColors"))
            for (const Value& e : *colors)
                if (const Dictionary* c = e.dictionary()) {
                    // A fresh entry holds the default colours, which serve as the fallback:
                    // without "EndColor" it ends in white at alpha 0.1. The clamp then brings each
                    // channel into 0 to 1.
                    DestroyColor dc;
                    dc.start = clamped(c->qkColor4FValueForKeyDefaultValue("StartColor", dc.start));
                    dc.end = clamped(c->qkColor4FValueForKeyDefaultValue("EndColor", dc.end));
                    destroySystemColors.push_back(dc);
                }
    }
    dropSound = pistolStringOf(d, "dropSound");
    destroySound = pistolStringOf(d, "destroySound");
    spriteFrame = pistolNamesOf(d, "bulletSpriteFrame");
    // The stock picture is used only when the key is absent; a key that is present but gives no
    // names leaves the list empty.
    if (spriteFrame.empty() && !(d && d->has("bulletSpriteFrame"))) spriteFrame.push_back("Bullet.png");
    name = gunName;
}

PistolObjectData::PistolObjectData(const Dictionary* d) {
    name = pistolStringOf(d, "itemID");
    bulletClassName = pistolStringOf(d, "bulletClassName", "HXPhysBullet");
    shootSound = pistolStringOf(d, "sound");
    painSound = pistolStringOf(d, "painSound");
    reloadSoundName = pistolStringOf(d, "reloadSoundName", "StartGuns.wav");
    shotParticles = pistolStringOf(d, "shotParticles");
    laserSpriteName = pistolStringOf(d, "laserSpriteName");
    // Falls back to the reload sound, so reloadSoundName must be read first. With neither key
    // given, both are "StartGuns.wav".
    firstLoadSoundName = pistolStringOf(d, "firstLoadSound", reloadSoundName);
    particleSystemNames = pistolNamesOf(d, "particleSystemNames");
    hilzesFileName = pistolStringOf(d, "hilzesFileName", "CartridgeCase.png");
    loopedSoundName = pistolStringOf(d, "loopedSoundName");
    grenadeKey = pistolStringOf(d, "grenadeKey");
    time = plainFloat(d, "time");
    reloadDelay = d ? d->floatValueForKeyDefaultValue("reloadDelay", 1.0f) : 1.0f;
    posCoeff = d ? d->floatValueForKeyDefaultValue("posCoeff", 2.2f) : 2.2f;
    // Must come after reloadDelay: a definition with a reloadDelay of 2.5 and no loopStartDelay
    // gets 2.5 for both.
    loopStartDelay = d ? d->floatValueForKeyDefaultValue("loopStartDelay", reloadDelay) : reloadDelay;
    reloadSound = plainBool(d, "reloadSound");
    shakeScreen = plainBool(d, "shakeScreen");
    hasHilzes = plainBool(d, "hasHilzes");
    hasGrenades = plainBool(d, "hasGrenades");
    hasShotSystem = plainBool(d, "hasShotSystem");
    stopSoundOnDealloc = plainBool(d, "stopSoundOnDealloc");
    hasFirstReloadSound = d ? d->boolValueForKeyDefaultValue("hasFirstReloadSound", true) : true;
    shouldRemoveOnOverload = plainBool(d, "ShouldRemoveOnOverload");
    systemDependsOnDirection = plainBool(d, "systemDependsOnDirection");
    bullets = countOf(d, "bullets", 0);
    maxPistols = countOf(d, "maxObjects", 0);
    bulletsPerShoot = countOf(d, "bulletsPerShoot", 1);
    trajectoryDotsCount = countOf(d, "trajectoryDotsCount", 0);
    hilzesOnReload = countOf(d, "hilzesOnReload", 0);
    grenadeInterval = countOf(d, "grenadeInterval", 10);
    if (const Dictionary* a = d ? d->dictionaryForKey("hilzesAnchor") : nullptr)
        hilzesAnchor = b2Vec2(a->floatValueForKeyDefaultValue("x", 0), a->floatValueForKeyDefaultValue("y", 0));
    // The name must already be read, as the bullet record copies it. Without this dictionary the
    // record keeps its zeros, so its scale is 0 and not the 0.4 that an empty "bulletData" gets.
    if (const Dictionary* b = d ? d->dictionaryForKey("bulletData") : nullptr) bulletData = PistolPhysBulletData(b, name);
}
