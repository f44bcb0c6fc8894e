// Animation files: both key-frame and both sample encodings read alike, a written file
// reads back equal but for what writing normalises, the shared cache with its empty
// default and purge, and bad files that load what they can (with a log line) within
// bounded memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/QKAnimatedNode.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/engine/AnimationTestSupport.h"

using namespace animtest;
namespace fs = std::filesystem;

namespace {

// Packs the floats as raw 32-bit values in the machine's own byte order and wraps them as base64
// plist data. This is the form in which key frames ("floatArray") and curve samples ("values") are
// stored here.
std::string floats(std::initializer_list<float> v) {
    std::vector<uint8_t> bytes(v.size() * 4);
    std::memcpy(bytes.data(), std::data(v), bytes.size());
    return "<data>" + base64Encode(bytes.data(), bytes.size()) + "</data>";
}

// A file of one node "part" whose "posX" channel is the given XML; "posY" to "skY" hold
// their defaults.
std::string fileWithChannel(const std::string& channelXml, const std::string& extraRootKeys = "") {
    // The six other channels are spelled out because an absent scale channel reads as 0, not 1.
    // Each has one key at time 0 holding its default, with both handles on the key, so "scX"
    // becomes the floats 0, 1, 0, 1, 0, 1.
    std::string others;
    const char* keys[] = {"posY", "rot", "scX", "scY", "skX", "skY"};
    const float defaults[] = {0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        others += std::string("<key>") + keys[i] + "</key><dict><key>frames</key><array><dict><key>floatArray</key>" +
                  floats({0, defaults[i], 0, defaults[i], 0, defaults[i]}) + "</dict></array>" +
                  "<key>timeStep</key><real>0.1</real></dict>";
    // extraRootKeys lands inside the root node's dictionary, between its name and its children, so
    // it must be whole key and value pairs. channelXml must be one complete value, since it
    // directly follows the "posX" key.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>duration</key><real>1</real><key>root</key><dict><key>name</key><string>root</string>" +
           extraRootKeys +
           "<key>children</key><array><dict><key>name</key><string>part</string>"
           "<key>spriteName</key><string>sheet/Walker_Head.png</string><key>transform</key><dict>"
           "<key>timeStep</key><real>0.1</real><key>transformValues</key><dict><key>posX</key>" +
           channelXml + others + "</dict></dict></dict></array></dict></dict></plist>";
}

// Builds the file from text in memory, without a file name or the disk, so each test can hand in
// its own broken XML.
Ptr<QKAnimationFile> read(const std::string& xml) {
    Value v = plist::parse(xml, "test animation");
    return QKAnimationFile::fileWithPlistRepresentation(v.dictionary());
}

// Answers null when the tree has no "part", which the callers assert on before using it. The
// pointer is a bare one into the tree of f, so a caller keeps f in a local for as long as it reads
// the channel.
QKAnimatedTransformValue* posX(QKAnimationFile* f) {
    QKAnimationDataNode* part = f->rootNode()->descendantWithName("part");
    return part ? part->transform()->transformValueForKey("posX") : nullptr;
}

// Two keys, (0, 0) and (1, 10), with their handles on the keys themselves: a straight line, so the
// value at phase t is 10 * t. The expected values in the tests below rest on this.
const std::string kStringFrames =
    "<dict><key>frames</key><array>"
    "<dict><key>type</key><integer>0</integer><key>value</key><string>{0, 0}</string>"
    "<key>leftControlPoint</key><string>{0, 0}</string><key>rightControlPoint</key><string>{0, 0}</string></dict>"
    "<dict><key>type</key><integer>0</integer><key>value</key><string>{1, 10}</string>"
    "<key>leftControlPoint</key><string>{1, 10}</string><key>rightControlPoint</key><string>{1, 10}</string></dict>"
    "</array><key>timeStep</key><real>0.1</real></dict>";

}  // namespace

// One line from 0 to 10 is written in four ways and each must give the same values: key frames as
// strings or packed floats, and samples as a list of numbers or packed floats.
TEST(AnimationFile, BothEncodingsReadAlike) {
    // The same two keys as kStringFrames, each packed as three time and value pairs. "type" is
    // left out here, so its default is read as well.
    const std::string dataFrames = "<dict><key>frames</key><array><dict><key>floatArray</key>" +
                                   floats({0, 0, 0, 0, 0, 0}) + "</dict><dict><key>floatArray</key>" +
                                   floats({1, 10, 1, 10, 1, 10}) +
                                   "</dict></array><key>timeStep</key><real>0.1</real></dict>";
    // With no key frames the curve comes from the samples alone: start 0 and step 0.5 put the
    // values 0, 5 and 10 at phases 0, 0.5 and 1.
    const std::string arraySamples =
        "<dict><key>frames</key><array/><key>function</key><dict><key>values</key><array>"
        "<real>0</real><real>5</real><real>10</real></array><key>startX</key><real>0</real>"
        "<key>step</key><real>0.5</real></dict></dict>";
    const std::string dataSamples = "<dict><key>frames</key><array/><key>function</key><dict><key>values</key>" +
                                    floats({0, 5, 10}) +
                                    "<key>valuesCount</key><integer>3</integer><key>startX</key><real>0</real>"
                                    "<key>step</key><real>0.5</real></dict></dict>";
    // Phase 0.25 falls between two samples of the sampled forms and must interpolate to 2.5. The
    // tolerance is for the key-frame forms: the bisection may miss by a fifth of a step, which is
    // 0.02 in phase at step 0.1, and so 0.2 in value on a slope of 10.
    for (const std::string* xml : {&kStringFrames, &dataFrames, &arraySamples, &dataSamples}) {
        auto f = read(fileWithChannel(*xml));
        QKAnimatedTransformValue* c = posX(f.get());
        ASSERT_TRUE(c);
        for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_NEAR(c->valueAtTime(t), 10 * t, 0.2f) << *xml;
    }
    // The six floats of a key frame: key, left handle, right handle.
    Value frame = plist::parse("<plist><dict><key>type</key><integer>1</integer><key>floatArray</key>" +
                               floats({0.5f, 10, 0.4f, 8, 0.6f, 12}) + "</dict></plist>");
    // The frame is of type 1 because a key of type 0 has no handles of its own: they would sit on
    // the value (0.5, 10) and the two handle checks below could not tell the pairs apart.
    auto k = QKAnimatedTransformFrame::transformFrameWithPlistRepresentation(frame.dictionary());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->value(), Point(0.5f, 10));
    EXPECT_EQ(k->leftControlPoint(), Point(0.4f, 8));
    EXPECT_EQ(k->rightControlPoint(), Point(0.6f, 12));
}

TEST(AnimationFile, DefaultsOfAbsentKeys) {
    auto f = read(fileWithChannel(kStringFrames));
    QKAnimationDataNode* part = f->rootNode()->descendantWithName("part");
    EXPECT_EQ(part->transform()->anchorPoint(), Point(0, 0));
    // The default minimum lies above the default maximum, so no rotation is between the two. Code
    // that clamps to this pair has to treat that order as a case of its own.
    EXPECT_FLOAT_EQ(part->minKinematicRotation(), 1);
    EXPECT_FLOAT_EQ(part->maxKinematicRotation(), -1);
    EXPECT_EQ(part->zOrder(), 0);
    EXPECT_EQ(part->spriteName(), "sheet/Walker_Head.png");

    // A null dictionary is accepted and gives a complete file: duration 2.1, a childless root
    // named "root" and an empty callback list. This differs from a dictionary that merely lacks
    // "root", whose root node has an empty name.
    auto empty = QKAnimationFile::fileWithPlistRepresentation(nullptr);
    EXPECT_FLOAT_EQ(empty->duration(), 2.1f);
    EXPECT_EQ(empty->rootNode()->name(), "root");
    EXPECT_EQ(empty->rootNode()->childrenCount(), 0u);
    expectPose(empty->rootNode()->transform()->transformAtTime(0.5f), pose(0, 0));
    EXPECT_EQ(empty->callbacks()->count(), 0u);
}

TEST(AnimationFile, ReadsBackEqualAfterAWrite) {
    // The walker as the authoring tool wrote it: every key survives a read and a write.
    Value original = plist::readFile(std::string(GRUMBO_TEST_ANIM) + "/Walker_walk.qkanim");
    // Stops here if the fixture cannot be read. A null dictionary would otherwise load as the
    // empty default file, and the comparisons below would fail with a misleading difference.
    ASSERT_TRUE(original.dictionary());
    auto file = QKAnimationFile::fileWithPlistRepresentation(original.dictionary());
    // The dictionaries are wrapped in Value so that whole trees are compared by content. The copy
    // on the next line has to write the same tree too, so a field that copy() forgets shows up
    // there if the fixture uses it.
    EXPECT_EQ(Value(file->plistRepresentation()), original);
    EXPECT_EQ(Value(file->copy()->plistRepresentation()), original);

    // What a write changes: string key frames become "floatArray", array samples become
    // data with "valuesCount", a node without a picture gets an empty "spriteName", the
    // ramp keys appear in every channel, and callbacks come back sorted.
    const std::string arraySamples =
        "<dict><key>frames</key><array/><key>function</key><dict><key>values</key><array>"
        "<real>1</real><real>2</real></array><key>startX</key><real>0</real><key>step</key><real>1</real></dict>"
        "</dict>";
    auto f = read(fileWithChannel(kStringFrames));
    auto written = f->plistRepresentation();
    // The first child of the root is "part", the only node fileWithChannel puts there. These bare
    // pointers reach into the tree held by "written", which therefore stays in scope until the
    // last check on them.
    Dictionary* node = written->dictionaryForKey("root")->arrayForKey("children")->at(0).dictionary();
    Dictionary* c = node->dictionaryForKey("transform")->dictionaryForKey("transformValues")->dictionaryForKey("posX");
    Dictionary* k = c->arrayForKey("frames")->at(0).dictionary();
    EXPECT_TRUE(k->objectForKey("floatArray").isData());
    EXPECT_FALSE(k->has("value"));
    // The input channel had none of these five keys, so they can only come from the writer.
    // "function" is among them: the curve sampled from the key frames is written beside the
    // frames.
    for (const char* key : {"linearST", "linearDT", "linearSV", "linearDV", "function"}) EXPECT_TRUE(c->has(key)) << key;
    // The fallback "?" tells the two cases apart: an absent key would answer "?", while a written
    // empty name answers "".
    EXPECT_EQ(written->dictionaryForKey("root")->stringValueForKeyDefaultValue("spriteName", "?"), "");

    auto samples = read(fileWithChannel(arraySamples))->plistRepresentation();
    Dictionary* fn = samples->dictionaryForKey("root")->arrayForKey("children")->at(0).dictionary()
                         ->dictionaryForKey("transform")->dictionaryForKey("transformValues")
                         ->dictionaryForKey("posX")->dictionaryForKey("function");
    EXPECT_TRUE(fn->objectForKey("values").isData());
    // The count has to be written because packed samples are bare bytes. The fallback 0 differs
    // from the expected 2, so a missing key fails.
    EXPECT_EQ(fn->intValueForKeyDefaultValue("valuesCount", 0), 2);

    // The callbacks go in with the later one first, so finding "early" at index 0 shows that they
    // were really sorted and not just flagged as sorted.
    auto cbs = fileOf({}, {{0.75f, "late"}, {0.25f, "early"}});
    auto out = cbs->plistRepresentation();
    EXPECT_TRUE(out->boolValueForKeyDefaultValue("isCallbacksSorted", false));
    EXPECT_EQ(out->arrayForKey("Callbacks")->at(0).dictionary()->stringValueForKeyDefaultValue("Message", ""), "early");
}

TEST(AnimationFile, UniqueNamesWithinTheTree) {
    auto root = QKAnimationDataNode::dataNodeWithSpriteNameName("", "root");
    // No name is given, so it is taken from the last part of the picture's path. "art/hand" gives
    // "hand", and the second and third nodes get " (1)" and " (2)" as they join a tree where the
    // name is in use.
    for (int i = 0; i < 3; ++i) root->addChild(QKAnimationDataNode::dataNodeWithSpriteName("art/hand").get());
    EXPECT_EQ(root->childAtIndex(0)->name(), "hand");
    EXPECT_EQ(root->childAtIndex(1)->name(), "hand (1)");
    EXPECT_EQ(root->childAtIndex(2)->name(), "hand (2)");
    // A node's index is its place among its parent's children, so a root without a parent has none
    // and answers kQKAnimationNotFound.
    EXPECT_EQ(root->index(), kQKAnimationNotFound);
    EXPECT_EQ(root->childAtIndex(2)->index(), 2);
    // Accepting this would close a loop in the tree, and any walk down the children would never
    // end. The call is refused and the root stays without a parent.
    root->childAtIndex(1)->addChild(root.get());  // a node cannot go below itself
    EXPECT_FALSE(root->parent());

    auto s = QKAnimationDataNode::dataNodeWithSpriteNameName("", "static");
    s->setIsStatic(true);
    s->addChild(QKAnimationDataNode::dataNodeWithSpriteNameName("", "leaf").get());
    s->childAtIndex(0)->setIsStatic(true);
    // Both nodes are static, yet only the upper one is listed: it stands for the whole static
    // branch, and its static child is not reported again.
    ASSERT_EQ(s->staticLeaves().size(), 1u);
    EXPECT_EQ(s->staticLeaves()[0], s.get());
}

// ---- the cache ------------------------------------------------------------------------------

class AnimationFileCacheTest : public WalkerTest {};

TEST_F(AnimationFileCacheTest, SharesFilesAndPurgesTheUnused) {
    QKAnimationFileCache* cache = QKAnimationFileCache::sharedCache();
    // Holding the file in a Ptr keeps it in use, so the bare pointer compared on the next line
    // stays valid.
    Ptr<QKAnimationFile> first(QKAnimationFile::fileWithFileName("Walker_walk"));
    EXPECT_EQ(QKAnimationFile::fileWithFileName("Walker_walk"), first.get());
    EXPECT_GT(first->rootNode()->childrenCount(), 0u);

    LogCapture log;
    QKAnimationFile* missing = cache->fileWithName("NoSuchAnimation");
    EXPECT_FLOAT_EQ(missing->duration(), 2.1f);
    EXPECT_EQ(cache->fileWithName("NoSuchAnimation"), missing);  // cached, the disk not tried again
    EXPECT_TRUE(log.contains("NoSuchAnimation"));

    // A node playing the file holds its parts, not the file: a purge drops the file all
    // the same, and the next request builds a new one while the node plays on.
    auto node = QKAnimatedNode::nodeWithAnimationFileName("Walker_walk");
    // The test's own reference has to go before the purge, or the file would still count as in
    // use. The purge also takes the empty default cached for "NoSuchAnimation", hence the count of
    // 0, and "missing" must not be used from here on.
    first = nullptr;
    cache->purgeUnusedFiles();
    EXPECT_EQ(cache->count(), 0u);
    QKAnimationFile* again = cache->fileWithName("Walker_walk");
    EXPECT_GT(again->rootNode()->childrenCount(), 0u);
    // The node was made before the purge. Giving the animation weight, setting its phase and
    // updating, in that order, has to turn the thigh from the parts the node itself holds.
    node->setWeightByAnimationName(1, "Walker_walk");
    node->setTimeByAnimationNameUpdateLinearTransform(0.5f, "Walker_walk", false);
    node->updateValues();
    EXPECT_NE(node->childByName("thighFront")->rotation(), 0);
}

// ---- bad input --------------------------------------------------------------------------------

TEST(AnimationFileBadInput, LoadsWhatItCanWithALogLine) {
    // Each case swaps in one "posX" channel and leaves the rest of the file well formed, so a
    // wrong value or log line can be traced to that channel. An empty log text skips the log
    // check.
    struct Case {
        const char* what;
        std::string channel;   // the "posX" channel
        std::string rootKeys;  // more keys of the root node
        const char* log;       // part of the expected log line ("" for none)
        float at, want;        // posX at a phase
    };
    const std::string frame0 = "<dict><key>floatArray</key>" + floats({0, 0, 0, 0, 0, 0}) + "</dict>";
    const std::string frame1 = "<dict><key>floatArray</key>" + floats({1, 10, 1, 10, 1, 10}) + "</dict>";
    const std::string frameHalf = "<dict><key>floatArray</key>" + floats({0.5f, 20, 0.5f, 20, 0.5f, 20}) + "</dict>";
    const std::string nanFrame = "<dict><key>floatArray</key>" + floats({NAN, 5, 0, 0, 0, 0}) + "</dict>";
    // The time step is passed as text so that a case can write "nan" or "1e-12" exactly as a file
    // would contain it.
    auto withFrames = [](const std::string& frames, const std::string& step = "0.1") {
        return "<dict><key>frames</key><array>" + frames + "</array><key>timeStep</key><real>" + step + "</real></dict>";
    };
    // Most expected values are the middle of the line from (0, 0) to (1, 10), which is 5 once the
    // bad item is dropped or replaced. Sorted, the out-of-order keys are 0, 20 and 10 at phases 0,
    // 0.5 and 1, so phase 0.25 gives 10. A curve that is empty or has step 0 gives way to the key
    // frames beside it. With a count of 100000000 over 8 bytes, only the two floats present are
    // used.
    const Case cases[] = {
        {"one key", withFrames(frame1), "", "", 0.3f, 10},
        {"keys out of order", withFrames(frame1 + frameHalf + frame0), "", "out of time order", 0.25f, 10},
        {"non-finite key", withFrames(frame0 + nanFrame + frame1), "", "not finite", 0.5f, 5},
        {"time step 0", withFrames(frame0 + frame1, "0"), "", "time step", 0.5f, 5},
        {"time step nearly 0", withFrames(frame0 + frame1, "1e-12"), "", "finer", 0.5f, 5},
        {"time step not a number", withFrames(frame0 + frame1, "nan"), "", "timeStep", 0.5f, 5},
        {"short floatArray",
         withFrames(frame0 + "<dict><key>floatArray</key>" + floats({0.5f, 3}) + "</dict>" + frame1), "",
         "not 24", 0.5f, 5},
        {"valuesCount beyond its data",
         "<dict><key>function</key><dict><key>values</key>" + floats({0, 10}) +
             "<key>valuesCount</key><integer>100000000</integer><key>step</key><real>1</real></dict></dict>",
         "", "valuesCount", 0.5f, 5},
        {"curve of no samples",
         "<dict><key>frames</key><array>" + frame0 + frame1 +
             "</array><key>timeStep</key><real>0.1</real><key>function</key><dict><key>values</key><data></data>"
             "<key>valuesCount</key><integer>0</integer></dict></dict>",
         "", "no samples", 0.5f, 5},
        {"curve of step 0",
         "<dict><key>frames</key><array>" + frame0 + frame1 +
             "</array><key>timeStep</key><real>0.1</real><key>function</key><dict><key>values</key>" +
             floats({0, 1, 2}) + "<key>step</key><real>0</real></dict></dict>",
         "", "step", 0.5f, 5},
        {"unknown keys", "<dict><key>colour</key><string>red</string><key>frames</key><array>" + frame0 + frame1 +
                             "</array><key>timeStep</key><real>0.1</real></dict>",
         "<key>shoeSize</key><integer>9</integer>", "", 0.5f, 5},
        {"neither frames nor curve", "<dict><key>defaultValue</key><real>3</real></dict>", "", "", 0.5f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, opened before the read, so a line logged by an earlier
        // case cannot satisfy this one.
        LogCapture log;
        auto f = read(fileWithChannel(c.channel, c.rootKeys));
        QKAnimatedTransformValue* v = posX(f.get());
        ASSERT_TRUE(v);
        EXPECT_NEAR(v->valueAtTime(c.at), c.want, 0.25f);
        // The bound on memory: neither the step of 1e-12 nor the claimed count of 100000000 may
        // lead to more samples than the limit.
        EXPECT_LE(v->function()->valuesCount(), kQKFunctionMaxSampledValues);
        if (*c.log) {
            EXPECT_TRUE(log.contains(c.log)) << log.text();
        }
        // Whatever was read writes out and reads back as the same file.
        auto out = f->plistRepresentation();
        // The comparison is with the first write, not with the input, because loading has already
        // dropped or replaced the bad items. From then on another read and write must change
        // nothing.
        EXPECT_EQ(Value(QKAnimationFile::fileWithPlistRepresentation(out.get())->plistRepresentation()), Value(out));
    }
}

TEST(AnimationFileBadInput, MissingPartsGiveTheEmptyDefaults) {
    // One capture spans all three reads below, so its text gathers the lines of each of them.
    LogCapture log;
    // No "root": an unnamed root with nothing below it.
    auto noRoot = read("<plist><dict><key>duration</key><real>1</real></dict></plist>");
    EXPECT_EQ(noRoot->rootNode()->name(), "");
    EXPECT_EQ(noRoot->rootNode()->childrenCount(), 0u);
    // Children that are not a list.
    auto flat = read("<plist><dict><key>root</key><dict><key>name</key><string>root</string>"
                     "<key>children</key><string>x</string></dict></dict></plist>");
    EXPECT_EQ(flat->rootNode()->childrenCount(), 0u);
    EXPECT_TRUE(log.contains("\"children\" is not an array"));
    // A root that is not a dictionary, callbacks without a finite time or not callbacks.
    auto odd = read("<plist><dict><key>root</key><string>tree</string><key>Callbacks</key><array>"
                    "<dict><key>Time</key><real>nan</real><key>Message</key><string>never</string></dict>"
                    "<dict><key>Time</key><real>0.5</real><key>Message</key><string>half</string></dict>"
                    "<string>not a callback</string></array></dict></plist>");
    EXPECT_EQ(odd->rootNode()->childrenCount(), 0u);
    // Of the three entries only "half" remains: the one whose time is not a number and the one
    // that is a plain string are both left out. The log check for "never" shows that the dropped
    // callback is reported by its message.
    ASSERT_EQ(odd->callbacks()->count(), 1u);
    EXPECT_TRUE(log.contains("root"));
    EXPECT_TRUE(log.contains("never"));
    // A node made from a tree without pictures draws nothing and poses nothing.
    auto node = make<QKAnimatedNode>();
    // The tree has a root but no pictures, so no batch node is made. Updating with a weight of 1
    // must still run through, and looking up a child must answer null.
    node->initWithAnimationKey(noRoot.get(), "bare");
    node->setWeightByAnimationName(1, "bare");
    node->updateValues();
    EXPECT_FALSE(node->batchNode());
    EXPECT_FALSE(node->childByName("anything"));
}
