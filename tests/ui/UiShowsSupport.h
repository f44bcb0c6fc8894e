// Reading the menus' shows from the recorder's frames: where a reading stands at the knots of a
// timed path (times counted from the frame the show starts), and what it did over a stretch.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "tests/support/ShowRecorder.h"

using ShowReading = std::function<float(const DrawnSample&)>;

// A point of a timed path: at `time` seconds after the show starts the reading is `value`.
struct ShowKnot {
    float time;
    float value;
};

// The reading of the sample nearest to `time`, and how far it moves in one frame around it
// (the slack a sample taken up to a frame off the knot may show).
inline float uiShowValueNear(const ShowTrack& track, const ShowReading& reading, float time, float* slack) {
    size_t best = 0;
    for (size_t i = 1; i < track.samples.size(); ++i)
        if (std::fabs(track.samples[i].time - time) < std::fabs(track.samples[best].time - time)) best = i;
    const float v = reading(track.samples[best]);
    float step = 0;
    if (best > 0) step = std::max(step, std::fabs(v - reading(track.samples[best - 1])));
    if (best + 1 < track.samples.size()) step = std::max(step, std::fabs(reading(track.samples[best + 1]) - v));
    if (slack) *slack = step;
    return v;
}

// Expects the reading to pass every knot (within `tolerance` and a frame's motion), times from `start`.
inline void expectShowKnots(const ShowTrack* track, const ShowReading& reading, float start,
                            std::initializer_list<ShowKnot> knots, float tolerance, const std::string& what) {
    ASSERT_TRUE(track) << what << ": never drawn";
    ASSERT_FALSE(track->empty()) << what;
    for (const ShowKnot& k : knots) {
        float slack = 0;
        const float v = uiShowValueNear(*track, reading, start + k.time, &slack);
        EXPECT_NEAR(v, k.value, tolerance + slack) << what << " at " << k.time << " s";
    }
}

// Expects a reading to change from `start` for `duration` seconds (a frame and a half either
// way) within [from, to], and to end at `end`.
inline void expectShowChange(const ShowTrack* track, const ShowReading& reading, float start, float duration, float end,
                             float tolerance, const std::string& what, float from = 0, float to = 1e9f,
                             float frame = 1.0f / 60) {
    ASSERT_TRUE(track) << what << ": never drawn";
    const ShowTrack::Span span = track->changeSpan(reading, from, to);
    ASSERT_TRUE(span.moved()) << what << ": never changes";
    EXPECT_NEAR(span.start, start, 1.5f * frame) << what << ": start";
    EXPECT_NEAR(span.duration(), duration, 1.5f * frame) << what << ": duration";
    EXPECT_NEAR(reading(track->at(span.end)), end, tolerance) << what << ": end";
}

// Where a layer stands: the screen point of its own origin (its position on a stage at the
// origin; a layer's anchor point is not where it stands).
inline float uiShowOriginX(const DrawnSample& s) { return s.box.origin.x; }
inline float uiShowOriginY(const DrawnSample& s) { return s.box.origin.y; }
