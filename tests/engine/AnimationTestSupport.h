// Shared by the skeletal-animation tests: animation data built in code (channels from
// keys, files of constant poses), and a fixture with a GL surface and the walking
// figure's sheet (tests/engine/data/anim, built into GRUMBO_TEST_ANIM) loaded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/QKAnimationFileCache.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "tests/engine/GLTestContext.h"

namespace animtest {

struct Key {
    float t, v;
};

// The property list of a channel with key frames whose handles lie on their key points
// (straight segments), sampled at the time step.
inline Ptr<Dictionary> channelPlist(const std::vector<Key>& keys, float timeStep = 0.01f, bool excludeLinear = false) {
    auto frames = Array::create();
    for (const Key& k : keys) {
        auto f = make<QKMutableAnimatedTransformFrame>();
        f->initWithValueAtTime(k.v, k.t);
        f->setType(0);
        frames->add(Value(f->plistRepresentation()));
    }
    auto d = Dictionary::create();
    d->setObjectForKey(Value(frames), "frames");
    d->setObjectForKey(Value(timeStep), "timeStep");
    d->setObjectForKey(Value(excludeLinear), "excludeLinear");
    return d;
}

inline Ptr<QKAnimatedTransformValue> channel(const std::vector<Key>& keys, float timeStep = 0.01f,
                                             bool excludeLinear = false) {
    auto p = channelPlist(keys, timeStep, excludeLinear);
    return QKAnimatedTransformValue::transformValueWithPlistRepresentation(p.get());
}

// A node dictionary whose seven channels hold the pose, plus any channels given.
inline Ptr<Dictionary> nodePlist(const std::string& name, const std::string& sprite, const qkNodeTransform& pose,
                                 std::vector<std::pair<std::string, Ptr<Dictionary>>> channels = {}) {
    auto values = Dictionary::create();
    for (size_t i = 0; i < kQKAnimationChannelKeys.size(); ++i)
        values->setObjectForKey(Value(channelPlist({{0, pose.*kQKAnimationChannelFields[i]}})),
                                kQKAnimationChannelKeys[i]);
    for (auto& [key, c] : channels) values->setObjectForKey(Value(c), key);
    auto transform = Dictionary::create();
    transform->setObjectForKey(Value(values), "transformValues");
    transform->setObjectForKey(Value(0.01f), "timeStep");
    transform->setObjectForKey(Value(Dictionary::dictionaryFromCGPoint(Point(0.5f, 0.5f))), "anchorPoint");
    auto n = Dictionary::create();
    n->setObjectForKey(Value(name), "name");
    n->setObjectForKey(Value(sprite), "spriteName");
    n->setObjectForKey(Value(transform), "transform");
    return n;
}

// A file whose root holds the nodes (in order), with the callbacks (time, message).
inline Ptr<QKAnimationFile> fileOf(const std::vector<Ptr<Dictionary>>& nodes,
                                   const std::vector<std::pair<float, std::string>>& callbacks = {}) {
    auto kids = Array::create();
    for (const auto& n : nodes) kids->add(Value(n));
    auto root = Dictionary::create();
    root->setObjectForKey(Value("root"), "name");
    root->setObjectForKey(Value(kids), "children");
    auto cbs = Array::create();
    for (const auto& [t, m] : callbacks) cbs->add(Value(QKAnimationDataCallback::callbackWithTimeMessage(t, m)->plistRepresentation()));
    auto file = Dictionary::create();
    file->setObjectForKey(Value(root), "root");
    file->setObjectForKey(Value(1.0f), "duration");
    file->setObjectForKey(Value(cbs), "Callbacks");
    return QKAnimationFile::fileWithPlistRepresentation(file.get());
}

inline qkNodeTransform pose(float x, float y, float rot = 0, float sx = 1, float sy = 1, float kx = 0, float ky = 0) {
    return {x, y, rot, sx, sy, kx, ky};
}

inline void expectPose(const qkNodeTransform& a, const qkNodeTransform& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.rotation, b.rotation, tol);
    EXPECT_NEAR(a.scaleX, b.scaleX, tol);
    EXPECT_NEAR(a.scaleY, b.scaleY, tol);
    EXPECT_NEAR(a.skewX, b.skewX, tol);
    EXPECT_NEAR(a.skewY, b.skewY, tol);
}

// A GL surface, the walking figure's folder as the bundle and its frames in the cache.
class WalkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        QKTexture2D::resetCachedGLValues();
        previous_ = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(GRUMBO_TEST_ANIM);
        QKFileUtils::sharedFileUtils()->setSuffixArray({"", "@ret", "@4Inch", "@HD"});
        QKFileUtils::sharedFileUtils()->setCurrentSuffix("");
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKAnimationFileCache::sharedCache()->removeAllFiles();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Walker.plist", "Walker.png");
    }
    void TearDown() override {
        QKAnimationFileCache::sharedCache()->removeAllFiles();
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        QKTextureCache::purgeSharedTextureCache();
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKBundle::setResourceDirectory(previous_);
    }
    GLTestContext gl{300, 330};

private:
    std::string previous_;
};

}  // namespace animtest
