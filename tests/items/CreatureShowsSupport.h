// Timed keys of a creature's shows, read from the frames: a show is a list of keys "after d
// seconds (times the motion's time scale) the reading is v" (or lies in [v, high] where the show
// draws it at random); a sampler keeps named readings (a part's turn, place, scale, anchor,
// opacity) frame by frame, and showKeyMisses says which keys a reading missed.
//
//   CreatureShowsSampler rec;
//   rec.watch("jaw", [&] { return jaw->rotation(); });
//   for (...) { tick(); rec.sample(); }
//   for (const std::string& m : showKeyMisses(rec.series("jaw"), start, 1, {showAt(0.3f, -30)})) ADD_FAILURE() << m;
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct ShowKey {
    float d = 0, v = 0, high = 0;
    bool wait = false;
};
inline ShowKey showAt(float d, float v) { return {d, v, v}; }
inline ShowKey showWithin(float d, float low, float high) { return {d, low, high}; }
inline ShowKey showPause(float d) { return {d, 0, 0, true}; }
using ShowKeys = std::vector<ShowKey>;

inline ShowKeys showJoin(ShowKeys a, const ShowKeys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline ShowKeys showTimes(int n, const ShowKeys& keys) {
    ShowKeys all;
    for (int i = 0; i < n; ++i) all = showJoin(all, keys);
    return all;
}

// Named readings sampled once a frame.
class CreatureShowsSampler {
public:
    void watch(const std::string& name, std::function<float()> reading) { readings_.emplace_back(name, std::move(reading)); }
    void sample() {
        for (auto& [name, reading] : readings_) series_[name].push_back(reading());
        ++frames_;
    }
    int frames() const { return frames_; }
    const std::vector<float>& series(const std::string& name) const {
        static const std::vector<float> none;
        auto it = series_.find(name);
        return it == series_.end() ? none : it->second;
    }

private:
    std::vector<std::pair<std::string, std::function<float()>>> readings_;
    std::map<std::string, std::vector<float>> series_;
    int frames_ = 0;
};

// The keys a series misses, counted from the frame `start` (the frame the motion was started in,
// -1 for one started before the first frame: its actions' clocks start a frame later). A key is met when, within two frames of its time, the
// reading comes within `tolerance` plus what it moves in 1.2 frames of the key. `origin` counts
// the reading from its value at the start (for moves by an amount).
inline std::vector<std::string> showKeyMisses(const std::vector<float>& series, int start, float s, const ShowKeys& keys,
                                              float tolerance, bool origin = false, float frameTime = 1.0f / 60) {
    std::vector<std::string> out;
    if (start < -1 || start >= static_cast<int>(series.size()) || series.empty()) {
        out.push_back("the motion was not recorded");
        return out;
    }
    const float base = origin ? series[static_cast<size_t>(std::max(start, 0))] : 0;
    auto value = [&](int f) { return series[static_cast<size_t>(f)] - base; };
    float time = 0, previous = value(std::max(start, 0));
    for (size_t k = 0; k < keys.size(); ++k) {
        const ShowKey& key = keys[k];
        time += key.d * s;
        if (key.wait) continue;
        const int keyFrame = start + 1 + static_cast<int>(std::lround(time / frameTime));
        const float into = std::fabs(key.v - previous) / std::max(key.d * s, frameTime);
        const float out_ = k + 1 < keys.size() && !keys[k + 1].wait
                               ? std::fabs(keys[k + 1].v - key.v) / std::max(keys[k + 1].d * s, frameTime)
                               : 0;
        const float allowed = tolerance + 1.2f * frameTime * std::max(into, out_);
        if (keyFrame - 2 >= static_cast<int>(series.size())) {
            out.push_back("key " + std::to_string(k) + " at " + std::to_string(time) + " s: not recorded that long");
            break;
        }
        float nearest = 1e9f, seen = 0;
        for (int f = keyFrame - 2; f <= keyFrame + 2; ++f) {
            if (f < 0 || f >= static_cast<int>(series.size())) continue;
            const float v = value(f);
            const float off = v < key.v ? key.v - v : v > key.high ? v - key.high : 0.0f;
            if (off < nearest) nearest = off, seen = v;
        }
        if (nearest > allowed)
            out.push_back("key " + std::to_string(k) + " at " + std::to_string(time) + " s: " + std::to_string(seen) + " where " +
                          std::to_string(key.v) + (key.high != key.v ? " to " + std::to_string(key.high) : "") + " was due");
        previous = key.high != key.v ? (key.v + key.high) / 2 : key.v;
    }
    return out;
}
