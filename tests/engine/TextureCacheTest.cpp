// The texture cache: one texture per name, the reverse lookup sprite frames rely on,
// dropping what nothing holds, and background loads that report on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/QKDictionaryReverse.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "tests/engine/TextureTestSupport.h"

using namespace texturetest;

namespace {

class TextureCacheTest : public TextureTestBase {
protected:
    QKTextureCache* cache() { return QKTextureCache::sharedTextureCache(); }
};

TEST_F(TextureCacheTest, OneTexturePerName) {
    res.writePicture("Sheet@ret.png", sheetPicture());
    QKTexture2D* a = cache()->addImage("Sheet.png");
    ASSERT_TRUE(a);
    // The second request returns the very same object, so sprites using one picture share one
    // texture.
    EXPECT_EQ(cache()->addImage("Sheet.png"), a);
    QKTexture2D* ret = cache()->addImage("Sheet@ret.png");  // another name, another entry
    ASSERT_TRUE(ret);
    EXPECT_NE(ret, a);
    EXPECT_EQ(cache()->count(), 2u);
    EXPECT_EQ(cache()->keyForTexture(a), "Sheet.png");

    QKImage image;
    image.pixels = sheetPicture().image;
    // An empty key means the texture is created but not stored: the count stays at 2, and the
    // caller's Ptr is what keeps it alive.
    Ptr<QKTexture2D> loose = cache()->addCGImageForKey(&image, "");
    ASSERT_TRUE(loose);
    EXPECT_EQ(cache()->keyForTexture(loose.get()), "");
    EXPECT_EQ(cache()->count(), 2u);
}

TEST_F(TextureCacheTest, UnusedTexturesGoAndFailuresAreRetried) {
    Ptr<QKTexture2D> held = cache()->addImage("Sheet.png");  // a sprite would hold it like this
    res.writePicture("Other.png", Picture(4, 4, kRed));
    ASSERT_TRUE(cache()->addImage("Other.png"));
    // Drops the textures that nothing but the cache holds. "Sheet.png" stays because of the Ptr
    // above; nobody kept "Other.png".
    cache()->removeUnusedTextures();
    EXPECT_TRUE(cache()->containsTextureForKey("Sheet.png"));
    EXPECT_FALSE(cache()->containsTextureForKey("Other.png"));

    LogCapture log;
    // A failed load leaves no entry, so the same name can succeed later, once the picture exists.
    EXPECT_EQ(cache()->addImage("Later.png"), nullptr);
    EXPECT_TRUE(log.contains("missing resource: Later.png"));
    EXPECT_FALSE(cache()->containsTextureForKey("Later.png"));
    res.writePicture("Later.png", Picture(2, 2, kRed));
    EXPECT_NE(cache()->addImage("Later.png"), nullptr);

    cache()->removeTexture(held.get());
    EXPECT_FALSE(cache()->containsTextureForKey("Sheet.png"));
    // Removal gives up the cache's reference only. The one left is the test's, and the texture
    // remains usable.
    EXPECT_EQ(held->retainCount(), 1);
}

TEST(DictionaryReverse, KeysFollowTheObject) {
    auto d = make<QKDictionaryReverse>();
    auto a = make<Object>(), b = make<Object>();
    d->setObjectForKey(a.get(), "first");
    // One object under two keys makes two entries, and the reverse lookup names the key stored
    // last.
    d->setObjectForKey(a.get(), "second");
    EXPECT_EQ(d->keyForObject(a.get()), "second");
    d->removeObject(b.get());  // not held: nothing changes
    EXPECT_EQ(d->count(), 2u);
    // Still held under the first key after the second goes.
    d->removeObjectForKey("second");
    EXPECT_EQ(d->keyForObject(a.get()), "first");
    d->setObjectForKey(b.get(), "first");  // replaces a
    bool found = true;
    EXPECT_EQ(d->keyForObject(a.get(), &found), "");
    // The flag tells an object that is not held from one stored under an empty key, as both give
    // an empty string.
    EXPECT_FALSE(found);
    // Replacing the last entry released it, so just the test's reference remains.
    EXPECT_EQ(a->retainCount(), 1);
}

TEST(DictionaryReverse, StoringAnObjectAgainUnderItsKeyKeepsItWhenOnlyTheDictionaryHoldsIt) {
    // Static because a local struct cannot use its function's automatic variables. It is set to 0
    // again below, so the test can run more than once in a process.
    static int destroyed = 0;
    struct Noted : Object {
        ~Noted() override { ++destroyed; }
    };
    destroyed = 0;
    auto d = make<QKDictionaryReverse>();
    Object* raw = nullptr;
    {
        auto o = make<Noted>();
        raw = o.get();
        d->setObjectForKey(raw, "Sheet.png");
    }
    // The dictionary now holds the last reference. Releasing the old entry before retaining the
    // new one would destroy the object in the middle of being stored.
    d->setObjectForKey(raw, "Sheet.png");
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(d->objectForKey("Sheet.png"), raw);
    EXPECT_EQ(d->keyForObject(raw), "Sheet.png");
    // Storing it again must not add a reference either: one too many would keep the object alive
    // after removeAllObjects.
    EXPECT_EQ(raw->retainCount(), 1);
    d->removeAllObjects();
    EXPECT_EQ(destroyed, 1);
}

// A callback target that counts its calls and what the cache held at the time.
class Listener : public Object {
public:
    void loaded(Object* user) {
        ++calls;
        onMainThread = MainQueue::isMainThread();
        userSeen = user;
        // Taken inside the callback, to show that the pictures are already in the cache when the
        // report comes.
        cachedThen = QKTextureCache::sharedTextureCache()->count();
    }
    int calls = 0;
    bool onMainThread = false;
    Object* userSeen = nullptr;
    size_t cachedThen = 0;
};

TEST_F(TextureCacheTest, BackgroundLoadsReportOnTheMainThread) {
    // Declares the test's thread to be the main one; the callbacks run here when the queue is
    // drained.
    MainQueue::setMainThread();
    auto listener = make<Listener>();
    auto user = make<Object>();
    ASSERT_TRUE(cache()->addImage("Sheet.png"));
    cache()->addImageAsyncTargetSelectorWithObject("Sheet.png", listener.get(), callfuncO_selector(Listener::loaded),
                                                   user.get());
    EXPECT_EQ(listener->calls, 1) << "everything cached: the callback comes before the call returns";
    EXPECT_EQ(listener->userSeen, user.get());

    res.writePicture("Second.png", Picture(8, 8, kGreen));
    LogCapture log;
    // One name is cached, one has to be loaded and one does not exist. The missing one is logged
    // before the call returns and does not hold up the report.
    cache()->addImagesAsyncTargetSelector({"Sheet.png", "Second.png", "Absent.png"}, listener.get(),
                                          callfuncO_selector(Listener::loaded));
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(log.contains("missing resource: Absent.png"));
    // The callback waits in the main queue until it is drained. The loop gives the load up to 500
    // × 5 ms, or 2.5 seconds, and stops as soon as the report has come.
    for (int i = 0; i < 500 && listener->calls < 2; ++i) {
        MainQueue::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One call from the first request and one for the whole second list, not one per picture.
    ASSERT_EQ(listener->calls, 2);
    EXPECT_TRUE(listener->onMainThread);
    EXPECT_EQ(listener->cachedThen, 2u);
    QKTexture2D* second = cache()->textureForKey("Second.png");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->contentSize(), Size(8, 8));
    EXPECT_FALSE(cache()->containsTextureForKey("Absent.png"));
}

}  // namespace
