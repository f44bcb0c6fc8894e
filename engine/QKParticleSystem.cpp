/*
 * Builds particle systems from dictionaries and steps their particles each frame. A dictionary is
 * checked, sizes the particle array and then fills in the settings, in that order, because the
 * emission rate is worked out from the array's size. Living particles fill the front of the array
 * without gaps: addParticle appends and removeParticleAtIndex moves the last record into the hole.
 * update emits what is owed, ages and moves each particle, then hands its drawing position to
 * updateQuadWithParticleNewPositionNewRotation. Values given by the file with variances are drawn
 * once at birth in initParticle; from then on a particle runs on its own record.
 */
#include "engine/QKParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "engine/QKDirector.h"
#include "engine/QKFastTrig.h"
#include "engine/QKFileUtils.h"
#include "engine/QKGL.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

GRUMBO_REGISTER_CLASS(QKParticleSystem, QKNode);

namespace {
// The particle file whose dictionary is being read on this thread, for the log lines of its
// picture; empty for a dictionary that comes from no file.
class ReadingFile {
public:
    // Keeps only the string's address, so the string must outlive this object. The former value is
    // restored at the end, which lets one read nest inside another.
    explicit ReadingFile(const std::string& file) : previous_(current()) { current() = &file; }
    ~ReadingFile() { current() = previous_; }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
    static const std::string& name() {
        static const std::string none;
        return current() ? *current() : none;
    }

private:
    static const std::string*& current() {
        thread_local const std::string* file = nullptr;
        return file;
    }
    const std::string* previous_;
};

// The shortest life a particle gets, so that its per-second changes stay finite.
constexpr float kMinimumLife = 0.001f;
// Embedded images larger than this once inflated are refused as corrupt.
constexpr size_t kMaxEmbeddedImageBytes = 64u << 20;
// Particle pictures are small; one larger than this a side (or than the GL's largest texture)
// is refused from its header, before a decoder spends time and memory on it.
constexpr int kMaxEmbeddedImageSide = 2048;

// r: uniform in [−1, 1); u: uniform in [0, 1).
// While a system with a random source of its own makes a particle, its source; else the game's.
std::mt19937* gOwnRandom = nullptr;
// The distribution is built anew for each draw, so nothing but the generator itself carries state
// from one particle to the next.
float rnd() {
    return gOwnRandom ? std::uniform_real_distribution<float>(-1, 1)(*gOwnRandom) : Random::minusOneToOne();
}
float unitRnd() { return gOwnRandom ? std::uniform_real_distribution<float>(0, 1)(*gOwnRandom) : Random::unit(); }
uint32_t rnd32() { return gOwnRandom ? static_cast<uint32_t>((*gOwnRandom)()) : Random::next32(); }

float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// A file length (authored for scale-2 screens) on this device. A marker value of −1 stays
// the marker: scaled, it would be a real size on scale-1 screens.
float scaledLength(const Dictionary* d, std::string_view key, float f, bool keepsMarker = false) {
    // With f = 0.5 a length of 64 becomes 32. A kept marker stays -1, since -0.5 would no longer
    // match the comparisons in initParticle.
    const float v = d->floatValueForKeyDefaultValue(key, 0);
    return (keepsMarker && v == -1) ? -1 : v * f;
}

qkColor4F colorFromKeys(const Dictionary* d, const char* prefix) {
    const std::string p(prefix);
    return {d->floatValueForKeyDefaultValue(p + "Red", 0), d->floatValueForKeyDefaultValue(p + "Green", 0),
            d->floatValueForKeyDefaultValue(p + "Blue", 0), d->floatValueForKeyDefaultValue(p + "Alpha", 0)};
}

// The keys this reader takes as numbers (a boolean counts as one).
const char* const kNumberKeys[] = {
    "maxParticles", "maxParticles4S", "angle", "angleVariance", "duration", "startColorRed", "startColorGreen",
    "startColorBlue", "startColorAlpha", "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
    "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
    "dontPremultiplyColors", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    "finishParticleSizeVariance", "sourcePositionx", "sourcePositiony", "sourcePositionVariancex",
    "sourcePositionVariancey", "sourcePositionRadius", "shakeVectorX", "shakeVectorY", "shakeVectorModuloVar",
    "shakeFrequencyHz", "shakeFrequencyHzVar", "rotationStart", "rotationStartVariance", "rotationEnd",
    "rotationEndVariance", "rotationAmplitude", "rotationAmplitudeVar", "rotationFrequencyHz", "rotationFrequencyHzVar",
    "isXFlipRandom", "isYFlipRandom", "xScale", "yScale", "emitterType", "positionType", "rotationFromDirection",
    "oneTimeEmission", "gravityx", "gravityy", "speed", "speedVariance", "speedDamping", "radialAcceleration",
    "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "maxRadius", "maxRadiusVariance",
    "minRadius", "rotatePerSecond", "rotatePerSecondVariance", "particleLifespan", "particleLifespanVariance",
    "forcedFadeInTime", "forcedFadeIn"};

// The file's dictionary as this reader takes it: a value that is no number where a number belongs
// (a list, a dictionary, text with no number in front), a texture's file name that is no text and a
// negative particle count are left out, so that their keys read as their defaults; the file gets
// one log line naming them. The file's
// own dictionary when nothing is wrong (it is shared: never changed here).
Ptr<Dictionary> checkedParticleDictionary(const Dictionary* d, const std::string& file) {
    std::string wrong;
    Ptr<Dictionary> checked;
    auto drop = [&](const char* key, const std::string& why) {
        // The copy is made at the first bad key only; a sound dictionary costs no copy.
        if (!checked) checked = Dictionary::create(d->map());
        checked->removeObjectForKey(key);
        wrong += (wrong.empty() ? "" : ", ") + std::string(key) + " " + why;
    };
    for (const char* key : kNumberKeys) {
        const Value& v = d->objectForKey(key);
        double number = 0;
        // Text that merely starts with a number passes, so "12px" is accepted. An absent key is no
        // error either.
        if (v.isNull() || v.isNumber() || (v.isString() && scanLeadingNumber(v.str(), number) > 0)) continue;
        drop(key, v.isString() ? "is text" : v.isArray() ? "is a list" : "is no number");
    }
    if (const Value& v = d->objectForKey("textureFileName"); !v.isNull() && !v.isString())
        drop("textureFileName", "is no file name");
    for (const char* key : {"maxParticles", "maxParticles4S"}) {
        // Reads the copy once there is one, so a count already dropped as no number is not
        // reported a second time. A negative count must go here because initWithDictionary casts
        // it to unsigned, where -5 would turn into over four billion.
        const Value& v = (checked ? checked.get() : d)->objectForKey(key);
        if (!v.isNull() && v.asInt() < 0) drop(key, "is " + std::to_string(v.asInt()));
    }
    // The const is cast away just to fit the return type; callers may only read the result.
    if (!checked) return Ptr<Dictionary>(const_cast<Dictionary*>(d));
    QKLog("particle file %s: %s: read as %s", file.empty() ? "(a dictionary read from no file)" : file.c_str(),
          wrong.c_str(), wrong.find(',') == std::string::npos ? "its default" : "their defaults");
    return checked;
}

// The image file inside "textureImageData": base64 text (or data) of a gzip'd or zlib'd
// file, or of the plain file. False (logged) when any step fails.
bool decodeEmbeddedImage(const Value& v, const std::string& nameForLog, QKImage& out) {
    std::vector<uint8_t> packed;
    if (const Data* data = v.data()) {
        packed = data->bytes();
    } else if (!v.isString() || !base64Decode(v.str(), packed)) {
        QKLog("particle texture %s: the embedded texture data is not base64", nameForLog.c_str());
        return false;
    }
    std::vector<uint8_t> file;
    // Tells packed data by its first bytes: 1f 8b opens a gzip file, and 78 is the usual first
    // byte of a zlib stream. Anything else is taken as the plain image file. The size test comes
    // first because two bytes are read.
    const bool compressed = packed.size() >= 2 && ((packed[0] == 0x1f && packed[1] == 0x8b) || packed[0] == 0x78);
    if (compressed) {
        z_stream z{};
        if (inflateInit2(&z, 15 + 32) != Z_OK) {  // gzip or zlib header, detected
            QKLog("particle texture %s: cannot start inflating", nameForLog.c_str());
            return false;
        }
        z.next_in = packed.data();
        z.avail_in = static_cast<uInt>(packed.size());
        int rc = Z_OK;
        uint8_t chunk[16384];
        // Unpacks 16 KiB at a time and checks the total after each piece, so a small input that
        // inflates enormously is stopped at most one piece past the limit.
        while (rc == Z_OK) {
            z.next_out = chunk;
            z.avail_out = sizeof chunk;
            rc = inflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) break;
            file.insert(file.end(), chunk, chunk + (sizeof chunk - z.avail_out));
            if (file.size() > kMaxEmbeddedImageBytes) {
                rc = Z_MEM_ERROR;
                break;
            }
            // Room left in the chunk with no input left means inflate has nothing more to deliver.
            // A full chunk is different: output may still be pending, so the loop goes round
            // again.
            if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
                rc = Z_DATA_ERROR;  // the stream ends before its end mark
                break;
            }
        }
        // Reached from every way out of the loop, so zlib's state is freed on failure too.
        inflateEnd(&z);
        if (rc != Z_STREAM_END) {
            QKLog("particle texture %s: the embedded texture data is corrupt (%s)", nameForLog.c_str(),
                  z.msg ? z.msg : "truncated");
            return false;
        }
    } else {
        file = std::move(packed);
    }
    RGBAImage pixels;
    // A GL limit of 1024 gives 1024, one of 4096 gives 2048, and a limit of 0 still yields a valid
    // bound of 1.
    const int maxSide = std::clamp(qkGLCapabilities().maxTextureSize, 1, kMaxEmbeddedImageSide);
    if (file.empty() || !decodeImage(file.data(), file.size(), pixels, nameForLog, maxSide)) {
        QKLog("particle texture %s: the embedded texture data is not an image", nameForLog.c_str());
        return false;
    }
    out.pixels = std::move(pixels);
    out.components = 3;
    out.hasAlpha = true;
    out.bitsPerComponent = 8;
    return true;
}
}  // namespace

// The match is exact, including case; any other name, or none, blends normally.
int qkBlendTypeFromName(const std::string& name) {
    if (name == "Additive") return QKBlendAdditive;
    if (name == "Multiply") return QKBlendMultiply;
    if (name == "Replace") return QKBlendReplace;
    return QKBlendNormal;
}

// ---- creation ---------------------------------------------------------------------------------

Ptr<QKParticleSystem> QKParticleSystem::particleWithFile(const std::string& file) {
    // A file that cannot be read still gives a system here, one with room for no particles,
    // because initWithDictionary takes null as an empty dictionary.
    auto s = make<QKParticleSystem>();
    return s->initWithFile(file) ? s : Ptr<QKParticleSystem>();
}

Ptr<QKParticleSystem> QKParticleSystem::particleWithDictionary(const Dictionary* dict) {
    auto s = make<QKParticleSystem>();
    return s->initWithDictionary(dict) ? s : Ptr<QKParticleSystem>();
}

// Unlike particleWithFile, lets the dictionary choose the class, and returns the system stopped
// and at the origin. The caller places it and starts it with resetSystem.
Ptr<QKParticleSystem> QKParticleSystem::systemWithFile(const std::string& file) {
    Ptr<Dictionary> dict = QKFileCache::dictionaryWithFileShared(file);  // logs a missing file
    if (!dict) dict = Dictionary::create();
    std::string cls = dict->stringValueForKeyDefaultValue("ClassName", "");
    if (cls.empty())
        cls = dict->boolValueForKeyDefaultValue("isPhysical", false) ? "HXPhysicParticleSystem" : "QKParticleSystemQuad";
    Ptr<Object> o = ClassRegistry::shared().create(cls);
    auto system = ptr_cast<QKParticleSystem>(o);
    if (!system) {
        if (o) QKLog("particle file %s: class %s is not a particle system", file.c_str(), cls.c_str());
        return nullptr;
    }
    // Names the file for log lines, as this path calls initWithDictionary directly and not through
    // initWithFile.
    const ReadingFile reading(file);
    if (!system->initWithDictionary(dict.get())) return nullptr;
    system->setAutoRemoveOnFinish(false);
    // Needed because init leaves the system active. The position read from the file is discarded
    // just below, so it has to come after init as well.
    system->stopSystem();
    system->setPosition(Point());
    system->setCenterOfGravity(Point());
    return system;
}

QKParticleSystem::QKParticleSystem() = default;
QKParticleSystem::~QKParticleSystem() = default;

bool QKParticleSystem::init() {
    QKLog("Particle.init: Particle.init shall not be called. Use initWithTotalParticles instead.");
    return false;
}

bool QKParticleSystem::initWithFile(const std::string& file) {
    const ReadingFile reading(file);
    return initWithDictionary(QKFileCache::dictionaryWithFileShared(file).get());  // logs a missing file
}

bool QKParticleSystem::initWithDictionary(const Dictionary* file) {
    // A missing file reads as no keys.
    const Ptr<Dictionary> dict = file ? checkedParticleDictionary(file, ReadingFile::name()) : Dictionary::create();
    const int count = dict->intValueForKeyDefaultValue("maxParticles", 0);
    // Devices above performance class 2 take "maxParticles4S" when the file has it; without the
    // key they use the common count.
    int capacity = count;
    if (QKDevice::currentDevice()->performanceClass() > 2 && dict->has("maxParticles4S"))
        capacity = dict->intValueForKeyDefaultValue("maxParticles4S", count);
    if (!initWithTotalParticles(static_cast<unsigned>(capacity))) return false;
    setValuesFromDictionary(dict.get());
    return true;
}

bool QKParticleSystem::initWithTotalParticles(unsigned n) {
    if (n > kMaxParticles) {
        QKLog("particle system: %u particles asked for, %u is the most one system holds", n, kMaxParticles);
        n = kMaxParticles;
    }
    // At least one record is allocated even for n = 0, and all start zeroed. The new array
    // replaces the old one only after the allocation succeeded, so a failure leaves the system as
    // it was.
    std::unique_ptr<sQKParticle[]> array(new (std::nothrow) sQKParticle[n ? n : 1]());
    if (!array) {
        QKLog("particle system: no memory for %u particles", n);
        return false;
    }
    particles_ = std::move(array);
    totalParticles_ = n;
    particleCount_ = 0;
    active_ = true;
    deviceFactor_ = 1;
    positionType_ = kQKPositionTypeFree;
    emitterMode_ = kQKParticleModeGravity;
    autoRemoveOnFinish_ = false;
    return true;
}

void QKParticleSystem::setValuesFromDictionary(const Dictionary* d) {
    if (!d) return;
    // Files are authored for scale 2, where the factor is 1; scale 1 gives 0.5 and scale 4 gives
    // 2. It must be set before any length is read.
    deviceFactor_ = qkContentScaleFactor() * 0.5f;
    const float f = deviceFactor_;
    angle_ = d->floatValueForKeyDefaultValue("angle", 0);
    angleVar_ = d->floatValueForKeyDefaultValue("angleVariance", 0);
    duration_ = d->floatValueForKeyDefaultValue("duration", 0);
    blendType_ = qkBlendTypeFromName(d->stringValueForKeyDefaultValue("blendFunction", ""));
    startColor_ = colorFromKeys(d, "startColor");
    startColorVar_ = colorFromKeys(d, "startColorVariance");
    endColor_ = colorFromKeys(d, "finishColor");
    endColorVar_ = colorFromKeys(d, "finishColorVariance");
    dontPremuliplyColors_ = d->boolValueForKeyDefaultValue("dontPremultiplyColors", false);
    startSize_ = scaledLength(d, "startParticleSize", f);
    startSizeVar_ = scaledLength(d, "startParticleSizeVariance", f);
    endSize_ = scaledLength(d, "finishParticleSize", f, true);
    endSizeVar_ = scaledLength(d, "finishParticleSizeVariance", f);
    setPosition(Point(scaledLength(d, "sourcePositionx", f), scaledLength(d, "sourcePositiony", f)));
    posVar_ = Point(scaledLength(d, "sourcePositionVariancex", f), scaledLength(d, "sourcePositionVariancey", f));
    posRadius_ = scaledLength(d, "sourcePositionRadius", f);
    shakeVector_ = Point(scaledLength(d, "shakeVectorX", f), scaledLength(d, "shakeVectorY", f));
    shakeVectorModuloVar_ = d->floatValueForKeyDefaultValue("shakeVectorModuloVar", 0);
    shakeFrequencyHz_ = d->floatValueForKeyDefaultValue("shakeFrequencyHz", 0);
    shakeFrequencyHzVar_ = d->floatValueForKeyDefaultValue("shakeFrequencyHzVar", 0);
    startSpin_ = d->floatValueForKeyDefaultValue("rotationStart", 0);
    startSpinVar_ = d->floatValueForKeyDefaultValue("rotationStartVariance", 0);
    endSpin_ = d->floatValueForKeyDefaultValue("rotationEnd", 0);
    endSpinVar_ = d->floatValueForKeyDefaultValue("rotationEndVariance", 0);
    spinAmplitude_ = d->floatValueForKeyDefaultValue("rotationAmplitude", 0);
    spinAmplitudeVar_ = d->floatValueForKeyDefaultValue("rotationAmplitudeVar", 0);
    spinFrequencyHz_ = d->floatValueForKeyDefaultValue("rotationFrequencyHz", 0);
    spinFrequencyHzVar_ = d->floatValueForKeyDefaultValue("rotationFrequencyHzVar", 0);
    isXFlipRandom_ = d->boolValueForKeyDefaultValue("isXFlipRandom", false);
    isYFlipRandom_ = d->boolValueForKeyDefaultValue("isYFlipRandom", false);
    xScale_ = d->floatValueForKeyDefaultValue("xScale", 0);
    yScale_ = d->floatValueForKeyDefaultValue("yScale", 0);
    const int type = d->intValueForKeyDefaultValue("emitterType", 0);
    emitterMode_ = type;
    positionType_ = d->intValueForKeyDefaultValue("positionType", 0);
    rotationFromDirection_ = d->boolValueForKeyDefaultValue("rotationFromDirection", false);
    oneTimeEmission_ = d->boolValueForKeyDefaultValue("oneTimeEmission", false);
    // Only the keys of the chosen mode are read; the members of the other mode keep what they had.
    if (type == kQKParticleModeGravity) {
        gravity_ = Point(scaledLength(d, "gravityx", f), scaledLength(d, "gravityy", f));
        speed_ = scaledLength(d, "speed", f);
        speedVar_ = scaledLength(d, "speedVariance", f);
        speedDamping_ = d->floatValueForKeyDefaultValue("speedDamping", 0);
        radialAccel_ = scaledLength(d, "radialAcceleration", f);
        radialAccelVar_ = scaledLength(d, "radialAccelVariance", f);
        tangentialAccel_ = scaledLength(d, "tangentialAcceleration", f);
        tangentialAccelVar_ = scaledLength(d, "tangentialAccelVariance", f);
    } else if (type == kQKParticleModeRadius) {
        startRadius_ = scaledLength(d, "maxRadius", f);
        startRadiusVar_ = scaledLength(d, "maxRadiusVariance", f);
        endRadius_ = scaledLength(d, "minRadius", f, true);
        endRadiusVar_ = 0;
        rotatePerSecond_ = d->floatValueForKeyDefaultValue("rotatePerSecond", 0);
        rotatePerSecondVar_ = d->floatValueForKeyDefaultValue("rotatePerSecondVariance", 0);
    }
    // The rate below refills the system over one lifespan: 200 particles living 2 seconds give 100
    // a second, so births balance deaths when the system is full.
    life_ = d->floatValueForKeyDefaultValue("particleLifespan", 0);
    lifeVar_ = d->floatValueForKeyDefaultValue("particleLifespanVariance", 0);
    // A life of 0 makes the rate infinite: every update fills the system.
    if (life_ != 0) emissionRate_ = static_cast<float>(totalParticles_) / life_;
    else emissionRate_ = totalParticles_ ? INFINITY : 0;
    // The floor keeps the fade-in division in update away from a zero given by the file.
    forcedFadeInTime_ = std::max(d->floatValueForKeyDefaultValue("forcedFadeInTime", 0), 0.01f);
    forcedFadeIn_ = d->boolValueForKeyDefaultValue("forcedFadeIn", false);
    forcedFadeOut_ = true;
    if (Ptr<QKTexture2D> t = textureFromDictionary(d)) setTexture(t.get());
}

// Looks for the picture in the order cache, file, embedded data. Null means no picture was found
// or it could not be read, and the caller then leaves the texture alone.
Ptr<QKTexture2D> QKParticleSystem::textureFromDictionary(const Dictionary* d) {
    const std::string& file = ReadingFile::name();
    const std::string name = d->stringValueForKeyDefaultValue("textureFileName", "");
    const Value& embedded = d->objectForKey("textureImageData");
    const bool hasEmbedded = (embedded.isString() && !embedded.str().empty()) || embedded.isData();
    QKTextureCache* cache = QKTextureCache::sharedTextureCache();
    if (!name.empty()) {
        if (QKTexture2D* t = cache->textureForKey(name)) return Ptr<QKTexture2D>(t);
        // The file wins; the embedded picture stands in for a file the game does not ship.
        if (!hasEmbedded || !QKFileUtils::sharedFileUtils()->fullPathFromRelativePath(name).empty())
            return Ptr<QKTexture2D>(cache->addImage(name));
    }
    if (!hasEmbedded) return nullptr;
    // Named by its file and the particle file that holds it, as far as they are known.
    const std::string holder = file.empty() ? "a particle dictionary read from no file" : file;
    const std::string label = (name.empty() ? "with no \"textureFileName\"" : name) + " embedded in " + holder;
    QKImage image;
    if (!decodeEmbeddedImage(embedded, label, image)) return nullptr;
    // Stored under the texture's name, so the next system naming it finds it in the cache and
    // skips the decoding.
    Ptr<QKTexture2D> t = cache->addCGImageForKey(&image, name);
    if (!t) QKLog("particle texture %s: the embedded image gives no texture", label.c_str());
    return t;
}

// ---- running ---------------------------------------------------------------------------------

void QKParticleSystem::onEnter() {
    // Paired with onExit: off the stage the system is not stepped, and its particles wait
    // unchanged.
    scheduleUpdateWithPriority(1);
    QKNode::onEnter();
}

void QKParticleSystem::onExit() {
    unscheduleUpdate();
    QKNode::onExit();
}

void QKParticleSystem::stopSystem() {
    // Ends emission only. Particles already born live out their time, and the fraction owed is
    // dropped so that a restart begins from nothing.
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void QKParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    // The particles are not dropped here but left a millisecond of life, so they go through the
    // normal removal in update. As active_ is already true by then, emptying the array does not
    // take the system off its parent.
    for (unsigned i = 0; i < particleCount_; ++i) particles_[i].timeToLive = kMinimumLife;
}

void QKParticleSystem::removeInactiveSystem() {
    // Three cases: a finished system leaves its parent at once, an endless one is stopped, and one
    // with a finite duration runs on. The last two are taken off by removeParticleAtIndex when the
    // final particle dies.
    autoRemoveOnFinish_ = true;
    if (!active_ && particleCount_ == 0) removeFromParentKeepingAlive();
    else if (duration_ == kQKParticleDurationInfinity) stopSystem();
}

void QKParticleSystem::removeFromParentKeepingAlive() {
    if (!parent_) return;
    retain();
    autorelease();  // the caller (an update, a loop over particles) may still be running on it
    removeFromParentWithCleanup();
}

void QKParticleSystem::emitParticles(unsigned n) {
    for (unsigned i = 0; i < n; ++i)
        if (!addParticle()) break;
}

bool QKParticleSystem::addParticle() {
    if (isFull()) return false;
    // The record is filled before the count grows, so indices below particleCount_ always refer to
    // initialised particles.
    initParticle(&particles_[particleCount_]);
    ++particleCount_;
    return true;
}

void QKParticleSystem::removeParticleAtIndex(unsigned index) {
    if (index >= particleCount_) return;
    // Constant time, but the order is not kept: removing index 1 of 5 copies record 4 into place
    // 1. Whoever removes while looping must look at the same index again, and a pointer to a
    // record may now show another particle.
    if (index != particleCount_ - 1) particles_[index] = particles_[particleCount_ - 1];
    --particleCount_;
    if (particleCount_ == 0 && autoRemoveOnFinish_ && !active_) removeFromParentKeepingAlive();
}

// Sets the same remaining life on all particles, including those that had less. Colour is derived
// from timeToLive, so it jumps to the value belonging to that much life.
void QKParticleSystem::removeAllParticlesAfterDelay(float d) {
    const float life = std::max(d, kMinimumLife);
    for (unsigned i = 0; i < particleCount_; ++i) particles_[i].timeToLive = life;
}

// Without a texture the colours count as premultiplied, which makes both birth and fading scale
// the colour channels along with alpha.
bool QKParticleSystem::colorsPlemultiplied() const { return texture_ ? texture_->hasPremultipliedAlpha() : true; }

// ---- birth -------------------------------------------------------------------------------------

void QKParticleSystem::setOwnRandomSeed(uint32_t seed) { ownRandom_ = std::make_unique<std::mt19937>(seed); }

// With a seeded source the values depend on the order of the draws: adding, dropping or moving one
// changes what the following ones give for the same seed.
void QKParticleSystem::initParticle(sQKParticle* p) {
    struct OwnRandomScope {
        std::mt19937* previous;
        // A system without its own source leaves the current one in force, and the destructor puts
        // back whatever was there before.
        explicit OwnRandomScope(std::mt19937* own) : previous(gOwnRandom) { if (own) gOwnRandom = own; }
        ~OwnRandomScope() { gOwnRandom = previous; }
    } scope(ownRandom_.get());
    p->collidable = true;
    // A life of 0.2 with a variance of 0.5 can come out at -0.2 and is raised to 0.001; the rates
    // below divide by it.
    const float life = std::max(life_ + lifeVar_ * rnd(), kMinimumLife);
    p->timeToLive = p->lifeTime = life;
    p->keptAlive = p->ignoresGravity = false;

    p->position = centerOfGravity_ + Point(posVar_.x * rnd(), posVar_.y * rnd());
    p->shakeOffset = shakeVector_ * (1 + shakeVectorModuloVar_ * rnd());
    p->shakeFrequency = shakeFrequencyHz_ + shakeFrequencyHzVar_ * rnd();
    if (posRadius_ > 0) {
        const float a = rnd() * static_cast<float>(M_PI);
        // The distance, not the area, is uniform: half the particles land within half the radius,
        // so they crowd toward the centre.
        const float dist = posRadius_ * unitRnd();
        p->position += Point(dist * std::cos(a), dist * std::sin(a));
    }
    p->previousPosition = p->position;

    auto channel = [](float v, float var) { return clampf(v + var * rnd(), 0, 1); };
    qkColor4F start, end;
    start.r = channel(startColor_.r, startColorVar_.r);
    start.g = channel(startColor_.g, startColorVar_.g);
    start.b = channel(startColor_.b, startColorVar_.b);
    start.a = channel(startColor_.a, startColorVar_.a);
    end.r = channel(endColor_.r, endColorVar_.r);
    end.g = channel(endColor_.g, endColorVar_.g);
    end.b = channel(endColor_.b, endColorVar_.b);
    end.a = channel(endColor_.a, endColorVar_.a);
    // Must precede the deltas, which have to run between the premultiplied colours. Red 1 at alpha
    // 0.5 is stored as 0.5.
    if (colorsPlemultiplied() && !dontPremuliplyColors_) {
        start.r *= start.a;
        start.g *= start.a;
        start.b *= start.a;
        end.r *= end.a;
        end.g *= end.a;
        end.b *= end.a;
    }
    p->color = start;
    p->finalColor = end;
    const float ttl = p->timeToLive;
    // Change per second. From 1 to 0 over 2 seconds gives -0.5, and update's final - delta * ttl
    // yields 0 + 0.5 * 2 = 1 at birth.
    p->deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                     (end.a - start.a) / ttl};

    p->size = std::max(startSize_ + startSizeVar_ * rnd(), 0.0f);
    // The marker means that the size stays as drawn at birth; this is why scaledLength must not
    // scale it.
    if (endSize_ == kQKParticleStartSizeEqualToEndSize) {
        p->deltaSize = 0;
    } else {
        const float endSize = std::max(endSize_ + endSizeVar_ * rnd(), 0.0f);
        p->deltaSize = (endSize - p->size) / ttl;
    }

    p->rotation = startSpin_ + startSpinVar_ * rnd();
    if (endSpin_ == kQKParticleStartSpinEqualToEndSpin) {
        // With the end equal to the start and no change per second, update's backward formula
        // returns the same angle throughout.
        p->endRotation = p->rotation;
        p->deltaRotation = 0;
    } else {
        p->endRotation = endSpin_ + endSpinVar_ * rnd();
        p->deltaRotation = (p->endRotation - p->rotation) / ttl;
    }
    p->spinAmplitude = spinAmplitude_ + spinAmplitudeVar_ * rnd();
    p->spinFrequency = spinFrequencyHz_ + spinFrequencyHzVar_ * rnd();

    // Each enabled flip has an even chance. The random number is drawn only when the flip is
    // enabled, so switching one on shifts the later draws of a seeded system.
    p->flipX = isXFlipRandom_ && (rnd32() & 1) == 0;
    p->flipY = isYFlipRandom_ && (rnd32() & 1) == 0;
    // A setting of 0.2 spreads the factor from 0.8 to 1.2; the default of 0 leaves it at 1.
    p->xScale = 1 + xScale_ * rnd();
    p->yScale = 1 + yScale_ * rnd();

    // Free particles live in world space, so moving the node later leaves them behind. Other
    // position types stay in the node's space and travel with it.
    if (positionType_ == kQKPositionTypeFree) p->position = convertToWorldSpace(p->position);

    const float a = (angle_ + angleVar_ * rnd()) * kAngleDegToRad;
    if (emitterMode_ == kQKParticleModeGravity) {
        const float v = speed_ + speedVar_ * rnd();
        Point dir(qkFastCos(a) * v, qkFastSin(a) * v);
        // Converted as a vector, so the node's turning and scaling apply but not its position.
        if (positionType_ == kQKPositionTypeFree) dir = convertVectorToWorldSpace(dir);
        p->mode.A.direction = dir;
        p->mode.A.radialAccel = radialAccel_ + radialAccelVar_ * rnd();
        p->mode.A.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rnd();
    } else {
        // Taken after the conversion above, so the centre is in the same space as the position. A
        // radius shrinking from 100 to 20 over 2 seconds gives a deltaRadius of -40.
        p->mode.B.center = p->position;
        p->mode.B.radius = startRadius_ + startRadiusVar_ * rnd();
        p->mode.B.deltaRadius = endRadius_ == kQKParticleStartRadiusEqualToEndRadius
                                    ? 0
                                    : (endRadius_ + endRadiusVar_ * rnd() - p->mode.B.radius) / ttl;
        p->mode.B.angle = a;
        // Holds radians per second despite its name; update adds it straight to the angle, which
        // is in radians too.
        p->mode.B.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * rnd()) * kAngleDegToRad;
    }
}

// ---- one step ------------------------------------------------------------------------------------

void QKParticleSystem::update(float dt) {
    Ptr<QKParticleSystem> keep(this);  // a particle's removal may take the node off its parent
    preStep(dt);

    if (active_ && emissionRate_ != 0) {
        // Fractions carry over between steps. At 100 a second and 1/60 s each step adds 1.667: the
        // first emits 2 and leaves -0.333, the second emits 2 and leaves -0.667, the third emits 1
        // and leaves 0, five in 0.05 s.
        emitCounter_ += emissionRate_ * dt;
        while (particleCount_ < totalParticles_) {
            // NaN (an infinite rate times a zero step) counts as owed, like infinity.
            if (!oneTimeEmission_ && emitCounter_ <= 0) break;
            addParticle();
            emitCounter_ -= 1;
        }
        // When the system was full the counter may still hold whole particles. Keeping just the
        // fraction, 0.4 of 7.4, prevents a burst once places become free; an infinite or NaN
        // counter starts again from 0.
        emitCounter_ = std::isfinite(emitCounter_) ? std::fmod(emitCounter_, 1.0f) : 0;
        elapsed_ += dt;
        if (duration_ != kQKParticleDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    const bool free = positionType_ == kQKPositionTypeFree;
    // Origin and gravity are expressed in the space the particles live in, world space for free
    // ones, and worked out once because all particles of the step share them.
    Point origin, gravity = gravity_;
    float worldRotation = 0;
    AffineTransform back;
    if (free) {
        origin = convertToWorldSpace(Point());
        gravity = convertVectorToWorldSpace(gravity_);
        worldRotation = nodeToWorldRotation();
        back = worldToNodeTransform();
    }
    const bool radiusMode = emitterMode_ != kQKParticleModeGravity;

    particleIdx_ = 0;
    while (particleIdx_ < particleCount_) {
        sQKParticle* p = &particles_[particleIdx_];
        // Time also runs for a particle kept alive, which merely skips its movement and removal.
        // If its life has run out, it goes at the first step that finds the flag cleared.
        p->timeToLive -= dt;
        float rotation;
        if (p->keptAlive) {
            rotation = p->rotation;  // frozen by the renderer for this frame
        } else {
            if (p->timeToLive <= 0) {
                removeParticleAtIndex(particleIdx_);
                continue;  // the record now at this index (or the same one, kept)
            }
            p->previousPosition = p->position;
            if (!radiusMode) {
                // Clamped so that a long step stops the particle instead of turning it round: a
                // damping of 2 gives 0.968 for 0.016 s, and for 1 s gives 0 rather than -1.
                const float damping = clampf(1 - speedDamping_ * dt, 0, 1);
                p->mode.A.direction *= damping;
                Point radial;
                // A particle exactly at the origin has no direction to normalise. Radial and
                // tangential then both stay zero and only gravity acts.
                if (p->position != origin) radial = (p->position - origin).normalized();
                const Point tangential(-radial.y, radial.x);
                Point accel = radial * p->mode.A.radialAccel + tangential * p->mode.A.tangentialAccel;
                if (!p->ignoresGravity) accel += gravity;
                // The velocity is updated before the position, so this step's acceleration already
                // counts in this step's movement.
                p->mode.A.direction += accel * dt;
                p->position += p->mode.A.direction * dt;
            } else {
                p->mode.B.angle += p->mode.B.degreesPerSecond * dt;
                p->mode.B.radius += p->mode.B.deltaRadius * dt;
                // The offset is subtracted: at angle 0 and radius 50 the particle lies 50 to the
                // left of its centre.
                p->position = p->mode.B.center -
                              Point(qkFastCos(p->mode.B.angle), qkFastSin(p->mode.B.angle)) * p->mode.B.radius;
            }

            const float ttl = p->timeToLive;
            // Computed afresh from the remaining life, not accumulated. The fades below multiply
            // p->color in place, and their factors would otherwise compound from frame to frame.
            p->color = {p->finalColor.r - p->deltaColor.r * ttl, p->finalColor.g - p->deltaColor.g * ttl,
                        p->finalColor.b - p->deltaColor.b * ttl, p->finalColor.a - p->deltaColor.a * ttl};
            if (forcedFadeIn_ || forcedFadeOut_) {
                // A life of 2 seconds fades out over 0.12 s, one of 0.3 over 0.06, where 0.03 s
                // left gives a factor of 0.5. The minimum life keeps the divisor above zero.
                const float fadeOutTime = std::min(0.12f, 0.2f * p->lifeTime);
                float factor = 1;
                if (forcedFadeOut_) factor *= clampf(ttl / fadeOutTime, 0, 1);
                if (forcedFadeIn_) {
                    // The fade-in gets at most what the fade-out leaves: with a life of 0.3 a wish
                    // for 1 second is cut to 0.24, so the two never overlap.
                    const float fadeInTime = std::min(forcedFadeInTime_, p->lifeTime - fadeOutTime);
                    if (fadeInTime > 0) factor *= clampf((p->lifeTime - ttl) / fadeInTime, 0, 1);
                }
                if (colorsPlemultiplied()) {
                    p->color.r *= factor;
                    p->color.g *= factor;
                    p->color.b *= factor;
                }
                p->color.a *= factor;
            }

            p->size = std::max(0.0f, p->size + p->deltaSize * dt);

            if (rotationFromDirection_) {
                const Point d = radiusMode ? p->mode.B.center : p->mode.A.direction;
                rotation = -(std::atan2(d.y, d.x) * kAngleRadToDeg);
            } else {
                // Counts back from the end angle: turning from 0 to 90 over 2 seconds gives 45 a
                // second, hence 67.5 with 0.5 s left.
                rotation = p->endRotation - p->deltaRotation * ttl;
            }
            if (p->spinAmplitude != 0 || p->spinFrequency != 0)
                rotation += p->spinAmplitude * qkFastSin(p->spinFrequency * kAngleTwoPi * ttl);
            particleStepped(p, rotation);
            // Stored before the node's own rotation is subtracted, so a frozen frame can start
            // from this value and subtract it once.
            p->rotation = rotation;
        }

        // The shake goes into the drawn position only. Added to p->position, it would build up and
        // bend the path.
        Point drawPosition = p->position;
        if (p->shakeOffset != Point() && p->shakeFrequency > 0)
            drawPosition += p->shakeOffset * qkFastSin(p->shakeFrequency * kAngleTwoPi * p->timeToLive);
        if (free) {
            // Quads are given in the node's space, so a free particle's world position is brought
            // back, and the node's rotation is taken off to keep the particle from turning with
            // it.
            drawPosition = back.apply(drawPosition);
            rotation -= worldRotation;
        }
        const unsigned countBefore = particleCount_;
        updateQuadWithParticleNewPositionNewRotation(p, drawPosition, rotation);
        if (particleCount_ < countBefore) continue;  // the hook removed it: the record now here is next
        ++particleIdx_;
    }
    postStep();
}

std::string QKParticleSystem::description() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, " = %p | Tag = %d | Particles = %u of %u | Active = %d>",
                  static_cast<const void*>(this), tag_, particleCount_, totalParticles_, active_ ? 1 : 0);
    // The class name is joined outside the buffer, so a long one cannot push the counts past its
    // end.
    return "<" + className() + buf;
}
