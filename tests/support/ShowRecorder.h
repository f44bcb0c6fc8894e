// What the player sees of a show over time. Each frame the recorder samples every node under its
// root as drawn (shown or not, where its anchor lies on the screen, its box, turn, scale on the
// screen, opacity, colour, z and the picture it shows), one track a node, so that a test reads
// from the frames when a thing appears, starts and stops moving, growing, turning or fading,
// where it ends and what it shows.
//
//   ShowRecorder rec(scene);
//   for (int i = 0; i < 120; ++i) { tick(); rec.sample(); }
//   const ShowTrack* star = rec.track("Star.png");
//   EXPECT_NEAR(star->changeSpan(ShowTrack::scaleOf).duration(), 0.2f, rec.frameTime());
//
// Times are seconds from the recorder's start: the n-th sample (from 1) is taken at n frames.
#pragma once

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/QKLabelProtocol.h"
#include "engine/QKNode.h"
#include "engine/QKProtocols.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "tests/support/DrawnTestSupport.h"

struct DrawnSample {
    float time = 0;       // seconds from the recorder's start
    bool shown = false;   // the node and its ancestors visible, and the node not wholly transparent
    Point at;             // the anchor point on the screen (points)
    Rect box;             // the content box on the screen (see drawnRect)
    float rotation = 0;   // the turn on the screen, degrees clockwise as the engine counts them
    float scaleX = 1, scaleY = 1;  // the scale on the screen along the node's own axes
    int opacity = 255;    // the node's own opacity (255 for nodes without one)
    qkColor3B color{255, 255, 255};
    int z = 0;            // the z order among its siblings
    std::string picture;  // the sprite frame it shows, or its text for a label ("" for others)
};

struct ShowTrack {
    std::string name;      // what identifies it: the first picture or text it showed, else its class
    std::string kind;      // the node's class
    WeakPtr<QKNode> node;  // empty once the node is gone
    std::vector<DrawnSample> samples;

    // Common readings of a sample, for changeSpan and friends.
    static float scaleOf(const DrawnSample& s) { return s.scaleX; }
    static float scaleYOf(const DrawnSample& s) { return s.scaleY; }
    static float opacityOf(const DrawnSample& s) { return static_cast<float>(s.opacity); }
    static float rotationOf(const DrawnSample& s) { return s.rotation; }
    static float xOf(const DrawnSample& s) { return s.at.x; }
    static float yOf(const DrawnSample& s) { return s.at.y; }
    static float shownOf(const DrawnSample& s) { return s.shown ? 1.0f : 0.0f; }

    bool empty() const { return samples.empty(); }
    const DrawnSample& first() const { return samples.front(); }
    const DrawnSample& last() const { return samples.back(); }
    // The first sample taken at or after `t` (the last one when none is).
    const DrawnSample& at(float t) const {
        for (const DrawnSample& s : samples)
            if (s.time >= t - 1e-4f) return s;
        return samples.back();
    }
    // The time of the first / last sample the predicate holds for, or -1.
    float firstTime(const std::function<bool(const DrawnSample&)>& p) const {
        for (const DrawnSample& s : samples)
            if (p(s)) return s.time;
        return -1;
    }
    float lastTime(const std::function<bool(const DrawnSample&)>& p) const {
        for (auto it = samples.rbegin(); it != samples.rend(); ++it)
            if (p(*it)) return it->time;
        return -1;
    }
    float firstShown() const { return firstTime([](const DrawnSample& s) { return s.shown; }); }
    float lastShown() const { return lastTime([](const DrawnSample& s) { return s.shown; }); }

    // When a reading moves: from the sample before its first change (the time it starts from) to
    // the sample of its last change (the time it has arrived), within [from, to] seconds. A reading
    // that never changes gives start = end = -1.
    struct Span {
        float start = -1, end = -1;
        float duration() const { return end - start; }
        bool moved() const { return start >= 0; }
    };
    Span changeSpan(const std::function<float(const DrawnSample&)>& reading, float from = 0, float to = 1e9f,
                    float epsilon = 1e-3f) const {
        Span span;
        const DrawnSample* previous = nullptr;
        for (const DrawnSample& s : samples) {
            if (s.time < from - 1e-4f || s.time > to + 1e-4f) continue;
            if (previous && std::fabs(reading(s) - reading(*previous)) > epsilon) {
                if (span.start < 0) span.start = previous->time;
                span.end = s.time;
            }
            previous = &s;
        }
        return span;
    }
    // The extreme values of a reading over [from, to] seconds.
    std::pair<float, float> range(const std::function<float(const DrawnSample&)>& reading, float from = 0,
                                  float to = 1e9f) const {
        std::pair<float, float> r{1e30f, -1e30f};
        for (const DrawnSample& s : samples)
            if (s.time >= from - 1e-4f && s.time <= to + 1e-4f) {
                r.first = std::min(r.first, reading(s));
                r.second = std::max(r.second, reading(s));
            }
        return r;
    }
};

class ShowRecorder {
public:
    explicit ShowRecorder(QKNode* root, float frameTime = 1.0f / 60) : root_(root), frameTime_(frameTime) {}

    float frameTime() const { return frameTime_; }
    float now() const { return static_cast<float>(frames_) * frameTime_; }

    // Takes the frame's samples: call once after each frame's tick.
    void sample() {
        ++frames_;
        if (QKNode* root = root_.get()) walk(root);
    }
    // Runs `frame` (one frame's tick) n times, sampling after each.
    void run(const std::function<void()>& frame, int n) {
        for (int i = 0; i < n; ++i) {
            frame();
            sample();
        }
    }

    // Every track whose name holds `part`, in the order they first showed up.
    std::vector<const ShowTrack*> tracks(const std::string& part) const {
        std::vector<const ShowTrack*> out;
        for (const ShowTrack& t : tracks_)
            if (t.name.find(part) != std::string::npos) out.push_back(&t);
        return out;
    }
    // The index-th of them, or null.
    const ShowTrack* track(const std::string& part, size_t index = 0) const {
        const std::vector<const ShowTrack*> all = tracks(part);
        return index < all.size() ? all[index] : nullptr;
    }
    // The track of a node the test holds, or null.
    const ShowTrack* trackOf(const QKNode* node) const {
        for (const ShowTrack& t : tracks_)
            if (t.node.get() == node) return &t;
        return nullptr;
    }
    const std::deque<ShowTrack>& all() const { return tracks_; }

    // The name of the picture a sprite shows ("" when it shows none of the cache's frames).
    std::string pictureOf(QKSprite* s) {
        Ptr<QKSpriteFrame> f = s->displayedFrame();
        if (!f) return "";
        const Rect r = f->rect();
        char key[96];
        std::snprintf(key, sizeof key, "|%g,%g,%g,%g,%d", r.origin.x, r.origin.y, r.size.width, r.size.height, f->rotated());
        const std::string k = f->textureKey() + key;
        auto it = pictureNames_.find(k);
        if (it == pictureNames_.end()) it = pictureNames_.emplace(k, QKSpriteFrameCache::sharedSpriteFrameCache()->nameOfFrame(f.get())).first;
        return it->second;
    }

private:
    void walk(QKNode* n) {
        DrawnSample s;
        s.time = now();
        s.shown = shows(n);
        const AffineTransform t = n->nodeToWorldTransform();
        const Size size = n->contentSize();
        s.at = t.apply(Point(n->anchorPoint().x * size.width, n->anchorPoint().y * size.height));
        s.box = drawnRect(n);
        s.rotation = -std::atan2(t.b, t.a) * 180.0f / 3.14159265f;
        s.scaleX = std::hypot(t.a, t.b);
        s.scaleY = std::hypot(t.c, t.d);
        if (auto* rgba = dynamic_cast<QKRGBAProtocol*>(n)) {
            s.opacity = rgba->opacity();
            s.color = rgba->color();
            s.shown = s.shown && s.opacity > 0;  // a wholly transparent stroke or label shows nothing either
        }
        s.z = n->zOrder();
        if (auto* label = dynamic_cast<QKLabelProtocol*>(n))
            s.picture = label->string();
        else if (auto* sprite = dynamic_cast<QKSprite*>(n))
            s.picture = pictureOf(sprite);
        trackFor(n, s.picture).samples.push_back(std::move(s));
        for (const Ptr<QKNode>& c : n->children()) walk(c.get());
    }
    ShowTrack& trackFor(QKNode* n, const std::string& picture) {
        auto it = live_.find(n);
        if (it != live_.end() && tracks_[it->second].node.get() == n) return tracks_[it->second];
        ShowTrack t;
        t.kind = n->className();
        t.name = picture.empty() ? t.kind : picture;
        t.node = n;
        tracks_.push_back(std::move(t));
        live_[n] = tracks_.size() - 1;
        return tracks_.back();
    }

    WeakPtr<QKNode> root_;
    float frameTime_;
    long frames_ = 0;
    std::deque<ShowTrack> tracks_;  // a deque: the tracks handed out stay where they are as more are added
    std::map<const QKNode*, size_t> live_;  // a node's track while it lives (an address reused is a new track)
    std::map<std::string, std::string> pictureNames_;
};
