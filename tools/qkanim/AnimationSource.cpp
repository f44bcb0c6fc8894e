/*
 * Turns a parsed JSON description of an animation into a QKAnimationFile. build() checks the top
 * level and calls node() for each entry of "nodes"; node() recurses through "children" and passes
 * each channel's checked keys to channel(), which makes the curve. A broken rule is thrown as a
 * Failure from whatever depth it is found at, and build() turns it into a null result with a text.
 * One time step and one set of used names are shared by the whole tree.
 */
#include "tools/qkanim/AnimationSource.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using nlohmann::json;

namespace animsource {
namespace {

struct Key {
    float t = 0, v = 0;
};

// Thrown by fail() and caught in build(), so it does not leave this file.
struct Failure {
    std::string what;
};

[[noreturn]] void fail(const std::string& what) { throw Failure{what}; }

// An absent key arrives here as a null json, which is not a number, so a required value that was
// left out fails with the same text as a wrong one. The place in where starts the message.
float number(const json& j, const std::string& where) {
    if (!j.is_number()) fail(where + ": a number is expected");
    const double d = j.get<double>();
    if (!std::isfinite(d)) fail(where + ": the number is not finite");
    return static_cast<float>(d);
}

Point pair(const json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) fail(where + ": [x, y] is expected");
    return Point(number(j[0], where), number(j[1], where));
}

// The keys come out with strictly rising phases, which channel() relies on for its slopes and
// spans. The list need not begin at 0 or end at 1.
std::vector<Key> keysOf(const json& keys, const std::string& where) {
    if (!keys.is_array() || keys.empty()) fail(where + ": a list of [phase, value] keys is expected");
    std::vector<Key> out;
    for (const auto& k : keys) {
        const Point p = pair(k, where);
        if (p.x < 0 || p.x > 1) fail(where + ": key phases lie from 0 to 1");
        // Equal phases are refused too: 0, 0.5, 0.5 fails, so a jump cannot be written as two keys
        // at one phase.
        if (!out.empty() && p.x <= out.back().t) fail(where + ": key phases must rise");
        out.push_back({p.x, p.y});
    }
    return out;
}

// Straight segments put both handles on the key point (type 0); smooth ones give each
// key mirrored handles along the slope through its neighbours (a cycle's ends, equal in
// value at phases 0 and 1, share theirs), a third of the shorter neighbouring span long.
Ptr<QKMutableAnimatedTransformValue> channel(const std::vector<Key>& keys, bool smooth, bool rootMotion,
                                             float defaultValue, float timeStep) {
    auto value = make<QKMutableAnimatedTransformValue>();
    auto plist = Dictionary::create();
    auto frames = Array::create();
    const size_t n = keys.size();
    // The end values must match exactly. Two keys are not enough for a cycle, and need not be:
    // with equal values their slope is 0 anyway.
    const bool cycle = n > 2 && keys.front().t == 0 && keys.back().t == 1 && keys.front().v == keys.back().v;
    for (size_t i = 0; i < n; ++i) {
        auto f = make<QKMutableAnimatedTransformFrame>();
        f->initWithValueAtTime(keys[i].v, keys[i].t);
        if (!smooth || n < 2) {
            f->setType(0);
        } else {
            // A key without a neighbour on one side stands in for it, which makes the slope at an
            // open end one-sided.
            Key prev = i > 0 ? keys[i - 1] : keys[i], next = i + 1 < n ? keys[i + 1] : keys[i];
            // The neighbour across the seam is moved by one whole cycle. With keys (0, 0), (0.25,
            // 10), (0.75, -10), (1, 0) the first key sees (-0.25, -10) before it and the last sees
            // (1.25, 10) after it, so both get slope 20 / 0.5 = 40 and the loop runs on without a
            // kink.
            if (cycle && i == 0) prev = {keys[n - 2].t - 1, keys[n - 2].v};
            if (cycle && i == n - 1) next = {keys[1].t + 1, keys[1].v};
            const float slope = next.t > prev.t ? (next.v - prev.v) / (next.t - prev.t) : 0;
            // Starts at 1, the whole phase range, and shrinks to the nearer neighbour. For keys at
            // 0, 0.2 and 1 the middle one gets 0.2 and a handle of about 0.067. As a handle takes
            // at most a third of a gap, those of adjacent keys cannot cross in time.
            float span = 1;
            if (prev.t < keys[i].t) span = std::min(span, keys[i].t - prev.t);
            if (next.t > keys[i].t) span = std::min(span, next.t - keys[i].t);
            const float h = span / 3;
            f->setType(2);
            // The handle of a key at phase 0 lies at a negative phase.
            f->setLeftControlPoint(Point(keys[i].t - h, keys[i].v - slope * h));
        }
        frames->add(Value(f->plistRepresentation()));
    }
    plist->setObjectForKey(Value(frames), "frames");
    plist->setObjectForKey(Value(defaultValue), "defaultValue");
    plist->setObjectForKey(Value(timeStep), "timeStep");
    plist->setObjectForKey(Value(rootMotion), "excludeLinear");
    value->initWithPlistRepresentation(plist.get());  // samples the curve
    return value;
}

// Indexed by the result of qkAnimationChannelIndex(), so the order here must follow that
// function's.
const float kDefaults[kQKAnimationChannelCount] = {0, 0, 0, 1, 1, 0, 0};

// Builds one node and, depth first, its subtree. The name is recorded before the children are
// read, so neither a child nor a node elsewhere in the tree can reuse it.
Ptr<QKAnimationDataNode> node(const json& j, float timeStep, std::set<std::string>& names) {
    if (!j.is_object()) fail("a node is an object");
    const std::string name = j.value("name", "");
    if (name.empty()) fail("every node needs a \"name\"");
    // "root" is kept for the node that build() puts on top of the tree.
    if (name == "root" || !names.insert(name).second) fail("node name \"" + name + "\" is used twice (or is \"root\")");
    const std::string where = "node \"" + name + "\"";
    static const std::set<std::string> known = {"name", "sprite", "z", "anchor", "static", "position", "channels",
                                                "children"};
    // The reads below fall back to defaults, so without this check a misspelt key would be ignored
    // silently.
    for (const auto& [key, v] : j.items())
        if (!known.count(key)) fail(where + ": unknown key \"" + key + "\"");

    auto transform = QKAnimatedTransform::transformWithTimeStep(timeStep);
    transform->setAnchorPoint(j.contains("anchor") ? pair(j["anchor"], where + " anchor") : Point(0.5f, 0.5f));
    json channels = j.value("channels", json::object());
    if (!channels.is_object()) fail(where + ": \"channels\" is an object");
    // Shorthand for constant posX and posY channels; a channel written out wins. With position
    // [10, 20] and keys for posX, only posY takes its 20 from here.
    if (j.contains("position")) {
        const Point p = pair(j["position"], where + " position");
        if (!channels.contains("posX")) channels["posX"] = p.x;
        if (!channels.contains("posY")) channels["posY"] = p.y;
    }
    for (const auto& [key, given] : channels.items()) {
        const int index = qkAnimationChannelIndex(key);
        if (index < 0) fail(where + ": unknown channel \"" + key + "\"");
        const std::string cw = where + " channel " + key;
        std::vector<Key> keys;
        bool smooth = false, rootMotion = false;
        if (given.is_number()) {
            // A constant becomes a single key at phase 0.
            keys = {{0, number(given, cw)}};
        } else if (given.is_array()) {
            keys = keysOf(given, cw);
        } else if (given.is_object()) {
            // Without "keys" this passes a null json, which keysOf() refuses.
            keys = keysOf(given.value("keys", json()), cw);
            const std::string curve = given.value("curve", "linear");
            if (curve != "linear" && curve != "smooth") fail(cw + ": \"curve\" is \"linear\" or \"smooth\"");
            smooth = curve == "smooth";
            rootMotion = given.value("rootMotion", false);
        } else {
            fail(cw + ": a number, a list of keys or {\"keys\", \"curve\", \"rootMotion\"} is expected");
        }
        transform->setTransformValueForKeyEnsureTimeStep(
            channel(keys, smooth, rootMotion, kDefaults[index], timeStep).get(), key, false);
    }
    std::vector<Ptr<QKAnimationDataNode>> children;
    for (const auto& c : j.value("children", json::array())) children.push_back(node(c, timeStep, names));
    auto n = QKAnimationDataNode::dataNodeWithSpriteNameNameChildrenTransform(j.value("sprite", ""), name, children,
                                                                              transform.get());
    n->setZOrder(j.value("z", 0));
    n->setIsStatic(j.value("static", false));
    return n;
}

}  // namespace

Ptr<QKAnimationFile> build(const json& source, std::string& error) {
    try {
        if (!source.is_object()) fail("the document is an object");
        static const std::set<std::string> known = {"duration", "nodes", "callbacks", "comment"};
        for (const auto& [key, v] : source.items())
            if (!known.count(key)) fail("unknown key \"" + key + "\"");
        const float duration = number(source.value("duration", json()), "\"duration\" (seconds)");
        if (duration <= 0) fail("\"duration\" must be above 0");
        // The step is in phase, not seconds: a duration of 2 gives 1/120, so 120 steps cover
        // phases 0 to 1.
        const float timeStep = 1.0f / (60.0f * duration);
        std::set<std::string> names;
        std::vector<Ptr<QKAnimationDataNode>> nodes;
        for (const auto& n : source.value("nodes", json::array())) nodes.push_back(node(n, timeStep, names));
        if (nodes.empty()) fail("\"nodes\" lists the parts of the figure");
        auto root = QKAnimationDataNode::dataNodeWithSpriteNameNameChildrenTimeStep("", "root", nodes, timeStep);
        auto plist = Dictionary::create();
        plist->setObjectForKey(Value(root->plistRepresentation()), "root");
        plist->setObjectForKey(Value(duration), "duration");
        auto file = QKAnimationFile::fileWithPlistRepresentation(plist.get());
        for (const auto& c : source.value("callbacks", json::array())) {
            if (!c.is_object() || !c.contains("message")) fail("a callback is {\"time\": phase, \"message\": name}");
            const float t = number(c.value("time", json()), "callback time");
            if (t < 0 || t > 1) fail("callback times lie from 0 to 1");
            file->addCallback(QKAnimationDataCallback::callbackWithTimeMessage(t, c["message"].get<std::string>()).get());
        }
        return file;
    } catch (const Failure& f) {
        error = f.what;
    } catch (const json::exception& e) {
        // Values of the wrong type, such as a number for "name", end here with the JSON library's
        // own text, which does not say which node was meant.
        error = e.what();
    }
    return nullptr;
}

}  // namespace animsource
