// The tyrannosaur's whole show as the player watches it, read from the frames: the real item with
// its real parts walks in, screams twice, lunges, eats, screams and walks out; another item chosen
// on the way makes it run off. Each motion of each part is checked against its table of timed
// keys: when every key angle (or place, or scale) is reached, and what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/HXWorldGlobals.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXTRex.h"
#include "items/creatures/HXTRexController.h"
#include "platform/PropertyList.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/TRexTestSupport.h"

namespace {

// (bob: how far the head is drawn above the neck's tip, in metres)
enum class TRexShowsReading { rotation, x, y, scale, bob };
// Indexed by the numeric value of TRexShowsReading, so both lists must keep the same order.
// misses() joins a part's name, a dot and one of these words to find a recorded series. The words
// must therefore match the suffixes under which SetUp registers its watches, for example
// "Head.bob" or "Body.scale".
const char* const kTRexShowsReadingNames[] = {"rotation", "x", "y", "scale", "bob"};

// The walking bob of the head over a step: down, up, down a little, back on the tip.
const ShowKeys kTRexShowsBob = {showAt(0.63f * 1.9f, -0.15f), showAt(0.21f * 1.9f, 0.30f), showAt(0.1f * 1.9f, -0.10f), showAt(0.06f * 1.9f, 0)};

// A part's keys in one motion: which part ("TRex" for the dinosaur's node, whose x is read from
// the motion's start, times its direction), the reading and the time scale of the motion.
struct TRexShowsTrack {
    // Must be a name that SetUp watches: "TRex" or an entry of kTRexShowsParts.
    const char* part;
    TRexShowsReading reading;
    // The keys are written in the motion's own units and this factor turns them into seconds. In
    // the lunge it is 0.75, so a trunk turn of 1 + 0.3 + 0.2 = 1.5 units takes 1.125 s.
    float s;
    ShowKeys keys;
    ShowKeys otherKeys = {};  // the other half-cycle a limb may take instead
};

using ShowKeys = ShowKeys;

// The walk's half-cycles of the limbs, back and forward.
const ShowKeys kTRexShowsThighBack = {showAt(1, 15), showAt(0.3f, 0), showAt(0.2f, -13), showAt(0.2f, -8), showAt(0.2f, -10)};
// The forward thigh has its first key at 0.5 where the backward one has it at 1, yet both add up
// to the same step: 0.5 + 0.8 + 0.2 + 0.2 + 0.2 = 1.9 units. A half-cycle of another length would
// put every later key out of time with the rest of the leg.
const ShowKeys kTRexShowsThighForward = {showAt(0.5f, -15), showAt(0.8f, 40), showAt(0.2f, 34), showAt(0.2f, 28), showAt(0.2f, 30)};
const ShowKeys kTRexShowsShankBack = {showAt(1, 35), showAt(0.3f, 27), showAt(0.2f, 10), showAt(0.2f, 20), showAt(0.2f, 15)};
const ShowKeys kTRexShowsShankForward = {showAt(1, -5), showAt(0.3f, 15), showAt(0.2f, 14), showAt(0.2f, 30), showAt(0.2f, 25)};
const ShowKeys kTRexShowsFootBack = {showAt(1, -40), showAt(0.3f, -30), showAt(0.2f, 0), showAt(0.2f, -21), showAt(0.2f, -12)};
const ShowKeys kTRexShowsFootForward = {showAt(1, 30), showAt(0.3f, 10), showAt(0.2f, -27), showAt(0.2f, -32), showAt(0.2f, -30)};
const ShowKeys kTRexShowsToesBack = {showAt(1, -10), showAt(0.3f, 0), showAt(0.2f, 0), showAt(0.2f, 8), showAt(0.2f, 4)};
const ShowKeys kTRexShowsToesForward = {showAt(1, -140), showAt(0.3f, -100), showAt(0.2f, -16), showAt(0.2f, -21), showAt(0.2f, -20)};
// The arms spread the step differently from the legs, with the long stretch second: 0.2 + 1.1 +
// 0.2 + 0.2 + 0.2, again 1.9 units.
const ShowKeys kTRexShowsShoulderBack = {showAt(0.2f, 2), showAt(1.1f, -1), showAt(0.2f, -3.5f), showAt(0.2f, 1), showAt(0.2f, -2.5f)};
const ShowKeys kTRexShowsShoulderForward = {showAt(0.2f, 0), showAt(1.1f, 1), showAt(0.2f, -1.5f), showAt(0.2f, 3), showAt(0.2f, 0.5f)};
const ShowKeys kTRexShowsForearmBack = {showAt(0.2f, -31), showAt(1.1f, -31), showAt(0.2f, -26), showAt(0.2f, -35), showAt(0.2f, -28)};
const ShowKeys kTRexShowsForearmForward = {showAt(0.2f, -33), showAt(1.1f, -29), showAt(0.2f, -24), showAt(0.2f, -33), showAt(0.2f, -26)};
// The hands need a pair of tables each, because the left one is held at positive angles and the
// right one at negative ones. The thighs, shanks, feet, toes, shoulders and forearms share one
// pair between left and right.
const ShowKeys kTRexShowsLeftHandBack = {showAt(0.2f, 12), showAt(1.1f, 15), showAt(0.2f, 20), showAt(0.2f, 14), showAt(0.2f, 18)};
const ShowKeys kTRexShowsLeftHandForward = {showAt(0.2f, 13), showAt(1.1f, 14), showAt(0.2f, 19), showAt(0.2f, 10), showAt(0.2f, 17)};
const ShowKeys kTRexShowsRightHandBack = {showAt(0.2f, -16), showAt(1.1f, -15), showAt(0.2f, -10), showAt(0.2f, -19), showAt(0.2f, -12)};
const ShowKeys kTRexShowsRightHandForward = {showAt(0.2f, -17), showAt(1.1f, -14), showAt(0.2f, -9), showAt(0.2f, -18), showAt(0.2f, -11)};
// Heights in metres, the same five keys as the trunk's y in the walk table, so the thighs must
// rise and sink together with the trunk. Change one and the other has to follow.
const ShowKeys kTRexShowsThighBob = {showAt(1, 7.4f), showAt(0.3f, 7.1f), showAt(0.2f, 6.0f), showAt(0.2f, 6.6f), showAt(0.2f, 6.4f)};

// Every limb walking a step in a motion: the half-cycle each one takes follows from where it
// stands, so either may come.
std::vector<TRexShowsTrack> trexShowsLimbs(float s, bool arms) {
    // The rotation tracks carry both half-cycles, and expectShow accepts whichever fits better,
    // track by track. The two height tracks have no second list, because the thighs bob alike in
    // either half-cycle.
    std::vector<TRexShowsTrack> all = {
        {"ThingLeft", TRexShowsReading::rotation, s, kTRexShowsThighBack, kTRexShowsThighForward},
        {"ThingRight", TRexShowsReading::rotation, s, kTRexShowsThighBack, kTRexShowsThighForward},
        {"ThingLeft", TRexShowsReading::y, s, kTRexShowsThighBob},
        {"ThingRight", TRexShowsReading::y, s, kTRexShowsThighBob},
        {"ShankLeft", TRexShowsReading::rotation, s, kTRexShowsShankBack, kTRexShowsShankForward},
        {"ShankRight", TRexShowsReading::rotation, s, kTRexShowsShankBack, kTRexShowsShankForward},
        {"FootLeft", TRexShowsReading::rotation, s, kTRexShowsFootBack, kTRexShowsFootForward},
        {"FootRight", TRexShowsReading::rotation, s, kTRexShowsFootBack, kTRexShowsFootForward},
        {"FingersLeft", TRexShowsReading::rotation, s, kTRexShowsToesBack, kTRexShowsToesForward},
        {"FingersRight", TRexShowsReading::rotation, s, kTRexShowsToesBack, kTRexShowsToesForward}};
    // The arm tracks are fixed at time scale 1 and ignore s. The callers that ask for arms are the
    // two screams, which also pass 1; the lunge passes 0.75 and leaves the arms out.
    if (arms)
        for (const TRexShowsTrack& a : std::initializer_list<TRexShowsTrack>{
                 {"ShoulderLeft", TRexShowsReading::rotation, 1, kTRexShowsShoulderBack, kTRexShowsShoulderForward},
                 {"ShoulderRight", TRexShowsReading::rotation, 1, kTRexShowsShoulderBack, kTRexShowsShoulderForward},
                 {"ForearmLeft", TRexShowsReading::rotation, 1, kTRexShowsForearmBack, kTRexShowsForearmForward},
                 {"ForearmRight", TRexShowsReading::rotation, 1, kTRexShowsForearmBack, kTRexShowsForearmForward},
                 {"HandLeft", TRexShowsReading::rotation, 1, kTRexShowsLeftHandBack, kTRexShowsLeftHandForward},
                 {"HandRight", TRexShowsReading::rotation, 1, kTRexShowsRightHandBack, kTRexShowsRightHandForward}})
            all.push_back(a);
    return all;
}
// The first list is taken by value, so appending leaves the caller's own list alone. The tables
// built with it are namespace constants initialised from top to bottom, so each key list has to
// stand above the tables that use it.
std::vector<TRexShowsTrack> trexShowsWith(std::vector<TRexShowsTrack> a, const std::vector<TRexShowsTrack>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first walk step: the left leg starts backwards, the right one forwards; the left upper arm,
// both forearms and the right hand forwards, the others backwards.
const std::vector<TRexShowsTrack> kTRexShowsWalk = {
    {"TRex", TRexShowsReading::x, 1, {showAt(1, 3), showAt(0.3f, 6), showAt(0.2f, 7.5f), showAt(0.4f, 7.5f)}},
    {"Body", TRexShowsReading::rotation, 1, {showAt(1, -2), showAt(0.3f, -8), showAt(0.2f, -16), showAt(0.2f, -10), showAt(0.2f, -12)}},
    {"Body", TRexShowsReading::y, 1, {showAt(1, 7.4f), showAt(0.3f, 7.1f), showAt(0.2f, 6.0f), showAt(0.2f, 6.6f), showAt(0.2f, 6.4f)}},
    {"Body", TRexShowsReading::x, 1, {showAt(1, 7.057f), showAt(0.9f, 7.057f)}},
    {"Body", TRexShowsReading::scale, 1, {showAt(1.3f, 1.05f), showAt(0.6f, 1.0f)}},
    {"Neck", TRexShowsReading::rotation, 1, {showAt(1, 0), showAt(0.4f, 4), showAt(0.5f, -4)}},
    {"Head", TRexShowsReading::bob, 1, kTRexShowsBob},
    {"Tail", TRexShowsReading::rotation, 1, {showAt(0.15f, 1), showAt(0.15f, -0.5f), showAt(0.8f, 3), showAt(0.4f, -3), showAt(0.2f, 2), showAt(0.2f, -1.5f)}},
    {"Jaw", TRexShowsReading::rotation, 1, {showPause(1.1f), showWithin(0.2f, -6, -2), showWithin(0.2f, 1.5f, 4.5f), showWithin(0.2f, -3, -1), showWithin(0.2f, 0.5f, 1.5f)}},
    {"ThingLeft", TRexShowsReading::rotation, 1, kTRexShowsThighBack},
    {"ThingLeft", TRexShowsReading::y, 1, kTRexShowsThighBob},
    {"ThingRight", TRexShowsReading::rotation, 1, kTRexShowsThighForward},
    {"ThingRight", TRexShowsReading::y, 1, kTRexShowsThighBob},
    {"ShankLeft", TRexShowsReading::rotation, 1, kTRexShowsShankBack},
    {"ShankRight", TRexShowsReading::rotation, 1, kTRexShowsShankForward},
    {"FootLeft", TRexShowsReading::rotation, 1, kTRexShowsFootBack},
    {"FootRight", TRexShowsReading::rotation, 1, kTRexShowsFootForward},
    {"FingersLeft", TRexShowsReading::rotation, 1, kTRexShowsToesBack},
    {"FingersRight", TRexShowsReading::rotation, 1, kTRexShowsToesForward},
    {"ShoulderLeft", TRexShowsReading::rotation, 1, kTRexShowsShoulderForward},
    {"ShoulderRight", TRexShowsReading::rotation, 1, kTRexShowsShoulderBack},
    {"ForearmLeft", TRexShowsReading::rotation, 1, kTRexShowsForearmForward},
    {"ForearmRight", TRexShowsReading::rotation, 1, kTRexShowsForearmForward},
    {"HandLeft", TRexShowsReading::rotation, 1, kTRexShowsLeftHandBack},
    {"HandRight", TRexShowsReading::rotation, 1, kTRexShowsRightHandForward},
};

// The jaw's long scream runs after its growl: the bites of the first scream (four, then ten).
const ShowKeys kTRexShowsScreamTail = {
    showAt(0.1f, -29), showAt(0.1f, -31), showAt(0.1f, -28), showAt(0.1f, -30), showAt(0.1f, -27),
    showAt(0.1f, -29), showAt(0.1f, -26), showAt(0.1f, -28), showAt(0.1f, -25), showAt(0.1f, -27)};

// The jaw is the longest track here and sets the length of the state: 1.2 pause + 0.3 + 4 x 0.1 +
// 10 x 0.1 + 0.3 = 3.2 s, the handover from state 3 to 4 that the show test expects. The forward
// movement ends after 1.5 s, so the dinosaur screams standing still.
const std::vector<TRexShowsTrack> kTRexShowsFirstScream = trexShowsWith(trexShowsLimbs(1, true), {
    {"TRex", TRexShowsReading::x, 1, {showAt(1, 3), showAt(0.3f, 6), showAt(0.2f, 7.5f)}},
    {"Body", TRexShowsReading::rotation, 1, {showAt(1.2f, 2), showAt(0.3f, -16), showAt(0.3f, -16), showAt(0.2f, -13), showAt(0.2f, -14), showAt(0.1f, -13),
                              showAt(0.2f, -15), showAt(0.2f, -13), showAt(0.2f, -14), showAt(0.2f, -12)}},
    {"Body", TRexShowsReading::y, 1, {showAt(1, 7.4f), showAt(0.3f, 7.1f), showAt(0.2f, 6.0f), showAt(0.2f, 6.6f), showAt(0.2f, 6.4f)}},
    {"Body", TRexShowsReading::scale, 1, {showAt(1.5f, 1.05f)}},
    {"Neck", TRexShowsReading::rotation, 1, {showAt(1.3f, 5), showAt(0.3f, -3), showAt(0.3f, 0)}},
    {"Head", TRexShowsReading::rotation, 1, {showAt(1.2f, -5), showAt(0.3f, 20), showAt(1.3f, 0)}},
    {"Head", TRexShowsReading::bob, 1, showJoin(kTRexShowsBob, {showAt(0.6f, 0), showAt(0.6f, 0)})},
    {"Jaw", TRexShowsReading::rotation, 1, showJoin({showPause(1.2f), showAt(0.3f, -30), showAt(0.1f, -28), showAt(0.1f, -32), showAt(0.1f, -28), showAt(0.1f, -32)},
                                          showJoin(kTRexShowsScreamTail, {showAt(0.3f, 0)}))},
    {"Tail", TRexShowsReading::rotation, 1, {showAt(0.15f, 1), showAt(0.15f, -0.5f), showAt(0.8f, 3), showAt(0.4f, -3), showAt(0.2f, 2), showAt(0.2f, -1.5f)}},
});

// The jaw has two more bites and a slightly longer pause than in the first scream: 1.3 + 0.3 + 6 x
// 0.1 + 10 x 0.1 + 0.3 = 3.5 s, the handover from state 4 to 6. The tail holds still for the 1.9 s
// of the step and wags for the remaining 1.6 s, so it ends with the jaw.
const std::vector<TRexShowsTrack> kTRexShowsSecondScream = trexShowsWith(trexShowsLimbs(1, true), {
    {"TRex", TRexShowsReading::x, 1, {showAt(1, 3), showAt(0.3f, 6), showAt(0.2f, 7.5f)}},
    {"Body", TRexShowsReading::rotation, 1, {showAt(1.2f, -4), showAt(0.4f, -35), showAt(0.3f, -32), showAt(0.2f, -34), showAt(0.2f, -31), showAt(0.1f, -33),
                              showAt(0.2f, -30), showAt(0.2f, -32), showAt(0.2f, -29), showAt(0.2f, -31), showAt(0.3f, -10)}},
    {"Body", TRexShowsReading::scale, 1, {showAt(1.5f, 1.05f), showAt(1.5f, 1.0f)}},
    {"Neck", TRexShowsReading::rotation, 1, {showAt(1.25f, 5), showAt(0.3f, -3), showAt(0.3f, 0)}},
    {"Head", TRexShowsReading::rotation, 1, {showAt(1.2f, -5), showAt(0.3f, 20), showAt(2.0f, 0)}},
    {"Head", TRexShowsReading::bob, 1, showJoin(kTRexShowsBob, {showAt(0.8f, 0), showAt(0.8f, 0)})},
    {"Jaw", TRexShowsReading::rotation, 1, showJoin({showPause(1.3f), showAt(0.3f, -30), showAt(0.1f, -28), showAt(0.1f, -32), showAt(0.1f, -28), showAt(0.1f, -32),
                                           showAt(0.1f, -28), showAt(0.1f, -32)},
                                          showJoin(kTRexShowsScreamTail, {showAt(0.3f, 0)}))},
    {"Tail", TRexShowsReading::rotation, 1, {showPause(1.9f), showAt(0.25f, 1.5f), showAt(0.2f, -1.5f), showAt(0.2f, 2.5f), showAt(0.2f, -2), showAt(0.2f, 1.5f),
                              showAt(0.2f, -2.5f), showAt(0.2f, 1.5f), showAt(0.15f, 0)}},
});

// The lunge: the dinosaur and its legs step at three quarters, the tail at its walk's pace.
const std::vector<TRexShowsTrack> kTRexShowsLunge = trexShowsWith(trexShowsLimbs(0.75f, false), {
    {"TRex", TRexShowsReading::x, 0.75f, {showAt(1, 3), showAt(0.3f, 6), showAt(0.2f, 7.5f)}},
    {"Body", TRexShowsReading::rotation, 0.75f, {showAt(1, 10), showAt(0.3f, -8), showAt(0.2f, -16)}},
    {"Body", TRexShowsReading::y, 0.75f, {showAt(1, 7.4f), showAt(0.3f, 7.1f), showAt(0.2f, 6.4f)}},
    {"Body", TRexShowsReading::scale, 0.75f, {showAt(1, 1.05f), showAt(0.5f, 1.0f)}},
    {"Neck", TRexShowsReading::rotation, 0.75f, {showAt(1, 5), showAt(0.5f, -20)}},
    {"Head", TRexShowsReading::rotation, 0.75f, {showAt(1.5f, -5)}},
    {"Head", TRexShowsReading::bob, 0.75f, {showAt(0.5f, 0), showAt(0.5f, 0)}},
    {"Jaw", TRexShowsReading::rotation, 0.75f, {showAt(1.4f, -30)}},
    {"Tail", TRexShowsReading::rotation, 1, {showAt(0.15f, 1), showAt(0.15f, -0.5f), showAt(0.8f, 3)}},
});

// The meal: the trunk's, neck's and head's swings and the bites are drawn at random within their
// ranges; the arms' cycles are fixed.
const ShowKeys kTRexShowsSwings = showTimes(6, {showWithin(0.3f, -15, 5)});
// One wag to each side, 0.6 units together. The meal uses it whole, three times over, and then
// once more by index, so it must keep exactly these two entries.
const ShowKeys kTRexShowsWag = {showWithin(0.3f, 2, 4), showWithin(0.3f, -4, -2)};
// The ranges alternate between small and large angles, so each pair of entries is one bite. Six
// keys of 0.3 make 1.8 units, the same span as the six swings of the trunk and neck, which keeps
// the chewing in step with them.
const ShowKeys kTRexShowsBites = {showWithin(0.3f, -10, -4), showWithin(0.3f, -35, -15), showWithin(0.3f, -7, -3),
                                                   showWithin(0.3f, -25, -15), showWithin(0.3f, -2, 6), showWithin(0.3f, -12, -8)};

// After its bites the jaw reaches -35 at 0.05 + 1.8 + 0.45 = 2.3 units and snaps to -5 at 2.4, or
// 1.44 s, the moment the show test expects the copies of the arms and trunk to appear. The arm
// cycles last 4 x 1.5 = 6 units, or 3.6 s. That is longer than the meal's 3.18 s, so their last
// keys fall inside the scream that follows.
const std::vector<TRexShowsTrack> kTRexShowsMeal = {
    {"Body", TRexShowsReading::rotation, 0.6f, showJoin(kTRexShowsSwings, {showAt(0.5f, -24)})},
    {"Neck", TRexShowsReading::rotation, 0.6f, showJoin(showJoin({showPause(0.05f)}, showTimes(6, {showWithin(0.3f, -32.5f, -2.5f)})), {showAt(0.45f, -20)})},
    {"Head", TRexShowsReading::rotation, 0.6f, showJoin(showJoin({showPause(0.05f)}, showTimes(3, {showWithin(0.3f, 25, 35), showWithin(0.3f, 5, 15)})), {showAt(0.45f, -15)})},
    {"Jaw", TRexShowsReading::rotation, 0.6f, showJoin(showJoin({showPause(0.05f)}, kTRexShowsBites), {showAt(0.45f, -35), showAt(0.1f, -5)})},
    {"Tail", TRexShowsReading::rotation, 0.6f, showJoin(showJoin({showPause(0.15f)}, showTimes(3, kTRexShowsWag)), {showAt(0.85f, -5), showPause(0.15f), kTRexShowsWag[0], kTRexShowsWag[1]})},
    {"ShoulderLeft", TRexShowsReading::rotation, 0.6f, showTimes(4, {showAt(0.3f, -3), showAt(0.3f, 4), showAt(0.3f, -1), showAt(0.3f, 2), showAt(0.3f, 1)})},
    {"ShoulderRight", TRexShowsReading::rotation, 0.6f, showTimes(4, {showAt(0.3f, -3), showAt(0.3f, 4), showAt(0.3f, -1), showAt(0.3f, 2), showAt(0.3f, 1)})},
    {"ForearmLeft", TRexShowsReading::rotation, 0.6f, showTimes(4, {showAt(0.3f, -25), showAt(0.3f, -32), showAt(0.3f, -27), showAt(0.3f, -30), showAt(0.3f, -29)})},
    {"ForearmRight", TRexShowsReading::rotation, 0.6f, showTimes(4, {showAt(0.3f, -25), showAt(0.3f, -32), showAt(0.3f, -27), showAt(0.3f, -30), showAt(0.3f, -29)})},
    {"HandLeft", TRexShowsReading::rotation, 0.6f, showTimes(4, {showAt(0.3f, 22), showAt(0.3f, 8), showAt(0.3f, 18), showAt(0.3f, 12), showAt(0.3f, 14)})},
    {"HandRight", TRexShowsReading::rotation, 0.6f, showTimes(4, {showAt(0.3f, -22), showAt(0.3f, -8), showAt(0.3f, -18), showAt(0.3f, -12), showAt(0.3f, -14)})},
};

// Neck, head and jaw all end together at 2.5 s. For the jaw that is 0.2 + 0.3 + 17 x 0.1 + 0.3,
// and the state is expected to hand over to the walk out at that same time.
const std::vector<TRexShowsTrack> kTRexShowsScreamAfterMeal = {
    // (its last turn, to -10, is drawn over by the walk out, which starts on the jaw's last key)
    {"Body", TRexShowsReading::rotation, 1, {showAt(0.5f, 2), showAt(0.2f, 0), showAt(0.2f, 2), showAt(0.2f, 0), showAt(0.2f, 2), showAt(0.2f, 0), showAt(0.2f, 2),
                              showAt(0.2f, 0), showAt(0.2f, 2), showAt(0.2f, 0)}},
    {"Neck", TRexShowsReading::rotation, 1, {showAt(0.55f, 3), showAt(0.2f, 1), showAt(0.2f, 3), showAt(0.2f, 1), showAt(0.2f, 3), showAt(0.2f, 1), showAt(0.2f, 3),
                              showAt(0.2f, 1), showAt(0.55f, 0)}},
    {"Head", TRexShowsReading::rotation, 1, {showAt(0.5f, 50), showAt(0.2f, 44), showAt(0.2f, 49), showAt(0.2f, 44), showAt(0.2f, 50), showAt(0.2f, 45), showAt(0.2f, 49),
                              showAt(0.2f, 43), showAt(0.6f, 0)}},
    {"Jaw", TRexShowsReading::rotation, 1, {showPause(0.2f), showAt(0.3f, -30), showAt(0.1f, -28), showAt(0.1f, -32), showAt(0.1f, -28), showAt(0.1f, -32), showAt(0.1f, -29),
                             showAt(0.1f, -31), showAt(0.1f, -28), showAt(0.1f, -30), showAt(0.1f, -27), showAt(0.1f, -29), showAt(0.1f, -26), showAt(0.1f, -28),
                             showAt(0.1f, -25), showAt(0.1f, -27), showAt(0.1f, -22), showAt(0.1f, -24), showAt(0.1f, -18), showAt(0.3f, 0)}},
};

// The run: every step at a fifth, the legs choosing their half-cycles by their thighs.
const std::vector<TRexShowsTrack> kTRexShowsRun = {
    {"TRex", TRexShowsReading::x, 0.2f, {showAt(0.95f, 8), showAt(0.95f, 23)}},
    {"Body", TRexShowsReading::rotation, 0.2f, {showAt(0.95f, -10), showAt(0.95f, -14)}},
    {"Body", TRexShowsReading::y, 0.2f, {showAt(0.95f, 7.8f), showAt(0.475f, 9.0f), showAt(0.475f, 6.0f)}},
    {"Body", TRexShowsReading::scale, 0.2f, {showAt(0.95f, 1.05f), showAt(0.95f, 1.0f)}},
    {"Neck", TRexShowsReading::rotation, 0.2f, {showAt(1, -6), showAt(0.4f, -2), showAt(0.5f, -10)}},
    {"Head", TRexShowsReading::rotation, 0.2f, {showAt(1.9f, 10)}},
    {"Tail", TRexShowsReading::rotation, 0.2f, {showAt(0.15f, 1), showAt(0.15f, -0.5f), showAt(0.8f, 3), showAt(0.4f, -3), showAt(0.2f, 2), showAt(0.2f, -1.5f)}},
    {"ThingLeft", TRexShowsReading::rotation, 0.2f, {showAt(0.475f, 15), showAt(0.475f, 0), showAt(0.475f, -15), showAt(0.475f, -20)}},
    {"ThingLeft", TRexShowsReading::y, 0.2f, {showAt(0.95f, 7.8f), showAt(0.475f, 9.0f), showAt(0.475f, 6.4f)}},
    {"ThingRight", TRexShowsReading::rotation, 0.2f, {showAt(0.95f, 10), showAt(0.475f, 40), showAt(0.475f, 30)}},
    {"ShankLeft", TRexShowsReading::rotation, 0.2f, {showAt(0.475f, 35), showAt(0.475f, 27), showAt(0.475f, 0), showAt(0.475f, -3)}},
    {"ShankRight", TRexShowsReading::rotation, 0.2f, {showAt(0.95f, -6), showAt(0.475f, 15), showAt(0.475f, 25)}},
    {"FootLeft", TRexShowsReading::rotation, 0.2f, {showAt(0.475f, -40), showAt(0.475f, -30), showAt(0.475f, 20), showAt(0.475f, 25)}},
    {"FootRight", TRexShowsReading::rotation, 0.2f, {showAt(0.95f, 30), showAt(0.475f, 10), showAt(0.475f, -30)}},
    {"FingersLeft", TRexShowsReading::rotation, 0.2f, {showAt(0.475f, -10), showAt(0.475f, 0), showAt(0.475f, -70), showAt(0.475f, -100)}},
    {"FingersRight", TRexShowsReading::rotation, 0.2f, {showAt(0.95f, -140), showAt(0.475f, -90), showAt(0.475f, -20)}},
    {"ShoulderLeft", TRexShowsReading::rotation, 0.2f, {showAt(0.2f, 0), showAt(1.1f, 1), showAt(0.2f, -1.5f), showAt(0.2f, 3), showAt(0.2f, 0.5f)}},
    {"ForearmRight", TRexShowsReading::rotation, 0.2f, {showAt(0.2f, -33), showAt(1.1f, -29), showAt(0.2f, -24), showAt(0.2f, -33), showAt(0.2f, -26)}},
    {"HandLeft", TRexShowsReading::rotation, 0.2f, {showAt(0.2f, 12), showAt(1.1f, 15), showAt(0.2f, 20), showAt(0.2f, 14), showAt(0.2f, 18)}},
    {"HandRight", TRexShowsReading::rotation, 0.2f, {showAt(0.2f, -17), showAt(1.1f, -14), showAt(0.2f, -9), showAt(0.2f, -18), showAt(0.2f, -11)}},
};

// SetUp passes every name to part() and records four readings for each, so a track may use any of
// them. The getters dereference the part without a check, so a name has to be one the dinosaur
// really has.
const char* const kTRexShowsParts[] = {"Body",        "Tail",         "Neck",         "Head",         "Jaw",
                                       "Pupil",       "ThingLeft",    "ShankLeft",    "FootLeft",     "FingersLeft",
                                       "ThingRight",  "ShankRight",   "FootRight",    "FingersRight", "ShoulderLeft",
                                       "ForearmLeft", "HandLeft",     "ShoulderRight", "ForearmRight", "HandRight"};

// Plays the real dinosaur on the stage and records it frame by frame; the tests first let the show
// run and only then compare the recordings with the tables. An index into states and the same
// index into any recorded series mean the same frame, because sampled() adds to both together.
struct TRexShowsTest : TRexStageTest {
    // Keeps the dinosaur alive while rec samples it, since the recorder's getters hold plain
    // pointers to it and its parts.
    Ptr<HXTRex> trex;
    std::vector<int> states;  // the state after each frame
    CreatureShowsSampler rec;  // each part's turn, place and scale after each frame

    // All watches are registered before the first sampled frame, so every series starts at frame 0
    // and lines up with states. The doll gets 60 frames to settle before the dinosaur is made, and
    // those frames are not recorded.
    void SetUp() override {
        TRexStageTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // line the code below would go on with a stage that was not built.
        if (HasFatalFailure()) return;
        grumbo->resetPosition();
        for (int i = 0; i < 60; ++i) frame();
        trex = make<HXTRex>();
        ASSERT_TRUE(trex->initWithDictionaryPosition(definition.get(), b2Vec2(0, 0)));
        registry()->addNewObjectWithLimit(trex.get(), 1);
        // Registers the four plain readings of a node, with places converted from points to metres
        // to match the tables. The getters capture the node pointer by value because they run long
        // after this helper has gone out of scope.
        auto watch = [&](const std::string& name, QKNode* n) {
            rec.watch(name + ".rotation", [n] { return n->rotation(); });
            rec.watch(name + ".x", [n] { return n->position().x / HXPTMRatio; });
            rec.watch(name + ".y", [n] { return n->position().y / HXPTMRatio; });
            rec.watch(name + ".scale", [n] { return n->scale(); });
        };
        watch("TRex", trex->trex());
        // The torn-off copies' sizes (-1 while there is none) and the dust's place.
        const std::pair<const char*, HXNodeDrawer* (HXTRex::*)() const> copies[] = {
            {"copy.head", &HXTRex::fakeHead}, {"copy.rarm", &HXTRex::fakeRarm}, {"copy.larm", &HXTRex::fakeLarm}, {"copy.body", &HXTRex::fakeBody}};
        // (and how far each is, in points, from where its flight into the mouth ends: the head's
        // point (5.77, 3.17) m, or (5.97, 3.64) m for the head's copy, which starts 0.2 m lower left)
        QKSprite* head = trex->part("Head");
        for (const auto& [name, copy] : copies) {
            HXTRex* t = trex.get();
            // A plain copy of the member pointer, because lambdas cannot capture structured
            // bindings before C++20.
            auto get = copy;
            // Minus one stands for "no copy" and cannot be mistaken for a size: a copy that has
            // shrunk to 0 still counts as present. made() in the show test looks for the first
            // value that is not negative.
            rec.watch(name, [t, get] { return (t->*get)() ? (t->*get)()->scale() : -1.0f; });
            const Point end = std::strcmp(name, "copy.head") == 0 ? Point(5.97f, 3.64f) : Point(5.77f, 3.17f);
            // The goal is a point fixed to the head, so it is converted to world space anew each
            // frame as the head moves. Both ends are in world points, which makes the distance
            // independent of the copy's parent. A copy that is missing or has no parent gives -1,
            // and readers have to skip it.
            rec.watch(std::string(name) + ".off", [t, get, head, end] {
                HXNodeDrawer* c = (t->*get)();
                if (!c || !c->parent()) return -1.0f;
                const Point at = c->parent()->convertToWorldSpace(c->position());
                const Point goal = head->convertToWorldSpace(Point(end.x * HXPTMRatio, end.y * HXPTMRatio));
                return std::hypot(at.x - goal.x, at.y - goal.y);
            });
        }
        // Only the first dust system is followed. Its place stays in points, unlike the parts'
        // places, because it is compared with the points under the toes, which are recorded in
        // points too.
        if (!trex->dustParticleSystems().empty()) {
            QKParticleSystem* dust = trex->dustParticleSystems()[0].get();
            rec.watch("dust.x", [dust] { return dust->position().x; });
            rec.watch("dust.y", [dust] { return dust->position().y; });
        }
        // The point is given in the toes' own space, so it turns and moves with them. It is
        // recorded every frame because the dust must be compared with where the foot was in the
        // very frame the dust moved.
        for (const char* toes : {"FingersLeft", "FingersRight"}) {
            QKSprite* s = trex->part(toes);
            rec.watch(std::string(toes) + ".under.x", [s] { return s->convertToWorldSpace(Point(3 * HXPTMRatio, 0.2f * HXPTMRatio)).x; });
            rec.watch(std::string(toes) + ".under.y", [s] { return s->convertToWorldSpace(Point(3 * HXPTMRatio, 0.2f * HXPTMRatio)).y; });
        }
        QKSprite* neck = trex->part("Neck");
        // Only the vertical gap between the neck's tip and the head counts, taken in world space,
        // so the neck's own swing does not show up as bobbing. With the tip at 8.0 m and the head
        // at 8.3 m the reading is 0.3, the top key of the walking bob.
        rec.watch("Head.bob", [head, neck] {
            const Point tip = neck->convertToWorldSpace(Point(0.6334f * HXPTMRatio, 6.4334f * HXPTMRatio));
            const Point at = head->parent()->convertToWorldSpace(head->position());
            return (at.y - tip.y) / HXPTMRatio;
        });
        for (const char* p : kTRexShowsParts) watch(p, trex->part(p));
    }
    // The test lets go of its dinosaur first, while the stage it lives on still exists; the base
    // class takes the stage down afterwards.
    void TearDown() override {
        trex = nullptr;
        TRexStageTest::TearDown();
    }
    // Frames, each sampled, until the T-Rex leaves the state (false after the seconds).
    void sampled() {
        // The order matters: the frame runs first, then the state and the readings are taken, so
        // both describe the end of the same frame.
        frame();
        states.push_back(trex->curState());
        rec.sample();
    }
    // Stops on the first sampled frame in the wanted state, so states.back() is then the frame of
    // entry. If the last sample is already in that state, it returns without running a frame. A
    // state that is entered and left within one frame is not noticed.
    bool sampleUntil(int state, float seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (!states.empty() && states.back() == state) return true;
            sampled();
        }
        // The loop looks before it samples, so the very last frame still has to be checked here.
        return !states.empty() && states.back() == state;
    }
    // The frame the T-Rex entered the state in (-1 when it never did).
    int entered(int state, int from = 0) const {
        // Looks for a change into the state, which needs a frame before it, so the search starts
        // at 1 at the earliest. For the states 0, 0, 2, 2, 3 the entry into 2 is index 2. Only the
        // first entry is found.
        for (size_t i = std::max(from, 1); i < states.size(); ++i)
            if (states[i] == state && states[i - 1] != state) return static_cast<int>(i);
        return -1;
    }

    // The keys a track misses. The dinosaur's own x is counted from where the motion starts, in
    // its direction of travel.
    std::vector<std::string> misses(int start, const TRexShowsTrack& t, const ShowKeys& keys) {
        const std::string name = std::string(t.part) + "." + kTRexShowsReadingNames[static_cast<int>(t.reading)];
        // A copy on purpose: the sign change below must not reach the recorded series, which are
        // read again for other motions.
        std::vector<float> series = rec.series(name);
        const bool own = std::strcmp(t.part, "TRex") == 0;
        // Makes forward travel grow whichever way it walks. With direction -1 a walk from 30 m to
        // 22.5 m becomes -30 to -22.5, which is 7.5 m on from its start, as the table says.
        if (own)
            for (float& v : series) v *= static_cast<float>(trex->trexMovingDirection());
        // Angles may be off by 0.3, while metres and scales may be off by 0.01. The last argument
        // is true only for the dinosaur's own node, whose table holds distances from the start of
        // the motion and not places on the stage.
        std::vector<std::string> out = showKeyMisses(series, start, t.s, keys, t.reading == TRexShowsReading::rotation ? 0.3f : 0.01f, own);
        for (std::string& m : out) m = name + " " + m;
        return out;
    }
    // Every track of a motion meets its keys (a limb those of one of its half-cycles).
    void expectShow(const char* motion, int start, const std::vector<TRexShowsTrack>& tracks) {
        // An entry that was not found arrives here as -1. The assertion ends only this check, so
        // the test still goes on to the other motions.
        ASSERT_GE(start, 0) << motion << " never began";
        for (const TRexShowsTrack& t : tracks) {
            std::vector<std::string> missed = misses(start, t, t.keys);
            // The second half-cycle is tried only when the first one misses and the track has one.
            if (!missed.empty() && !t.otherKeys.empty()) {
                std::vector<std::string> other = misses(start, t, t.otherKeys);
                // The better fit wins, and a tie keeps the first list. A limb that went the other
                // way thus has no misses left, and one that fits neither is reported against the
                // half-cycle it came closest to.
                if (other.size() < missed.size()) missed = other;
            }
            for (const std::string& m : missed) ADD_FAILURE() << motion << ": " << m;
        }
    }
};

// The whole show up to the walk out is recorded first and then checked piece by piece, with
// entered() giving each motion its starting frame. All checks after the recording therefore work
// on the same run.
TEST_F(TRexShowsTest, ItWalksInScreamsTwiceLungesEatsScreamsAndWalksOutEachPartOnItsKeys) {
    // The second unseen footfall starts the walk 3.8 s after the T-Rex was made (each of the two
    // delays ends on the frame after it).
    ASSERT_TRUE(sampleUntil(2, 5));
    // One state is stored per frame, so their number is the time since the dinosaur was made: 3.8
    // s is 228 frames, give or take 3.5.
    EXPECT_NEAR(static_cast<float>(states.size()) / 60, 3.8f, 3.5f / 60);
    ASSERT_TRUE(sampleUntil(5, 40));
    expectShow("the first walk step", entered(2), kTRexShowsWalk);
    expectShow("the first scream", entered(3), kTRexShowsFirstScream);
    expectShow("the second scream", entered(4), kTRexShowsSecondScream);
    expectShow("the lunge", entered(6), kTRexShowsLunge);
    expectShow("the meal", entered(7), kTRexShowsMeal);
    expectShow("the scream after the meal", entered(8), kTRexShowsScreamAfterMeal);
    // Each state hands over when its jaw's (or trunk's) sequence ends.
    struct Handover {
        int from, to;
        float seconds;
    };
    // The lunge's length comes from its trunk, 1.5 units at 0.75 or 1.125 s, as its jaw is done
    // after 1.4 units. The meal's 5.3 units at 0.6 make 3.18 s. State 6 follows 4 and state 5
    // follows 8, so the numbers do not run in order.
    for (const Handover h : {Handover{3, 4, 3.2f}, Handover{4, 6, 3.5f}, Handover{6, 7, 1.5f * 0.75f}, Handover{7, 8, 5.3f * 0.6f},
                             Handover{8, 5, 0.2f + 0.3f + 1.4f + 0.3f + 0.3f}})
        EXPECT_NEAR(static_cast<float>(entered(h.to) - entered(h.from)) / 60, h.seconds, 2.5f / 60) << h.from << " to " << h.to;
    // The head comes off as a copy that shrinks away over the lunge's 2.4 units (1.8 s); the arms
    // and the trunk 2.4 units into the meal (1.44 s), one after the other, the trunk last.
    auto made = [&](const char* copy) {
        // Gives the frame before the one that first shows the copy, from which its keys are timed.
        // A copy that never appeared gives -2, which is far from the expected time and so fails
        // the checks below.
        const std::vector<float>& v = rec.series(copy);
        for (size_t f = 0; f < v.size(); ++f)
            if (v[f] >= 0) return static_cast<int>(f) - 1;
        return -2;
    };
    EXPECT_NEAR((made("copy.head") - entered(7)) / 60.0f, 0, 2.5f / 60) << "the head at the lunge's end";
    EXPECT_NEAR((made("copy.rarm") - entered(7)) / 60.0f, 2.4f * 0.6f, 2.5f / 60) << "the arms and trunk 1.44 s into the meal";
    struct Shrink {
        const char* copy;
        ShowKeys keys;
    };
    // The time scales are already multiplied into these keys. The right arm is gone after 0.36 s;
    // the left arm waits 0.36 s and is gone after 0.72 s; the trunk waits 0.72 s and shrinks for
    // 1.08 s, so it ends at 1.8 s.
    const Shrink shrinks[] = {{"copy.head", {showAt(2.4f * 0.75f, 0)}},
                              {"copy.rarm", {showAt(0.6f * 0.6f, 0)}},
                              {"copy.larm", {showPause(0.6f * 0.6f), showAt(0.6f * 0.6f, 0)}},
                              {"copy.body", {showPause(1.2f * 0.6f), showAt(1.8f * 0.6f, 0)}}};
    for (const Shrink& c : shrinks) {
        // The time scale is 1 because the keys are already in seconds.
        for (const std::string& m : showKeyMisses(rec.series(c.copy), made(c.copy), 1, c.keys, 0.01f)) ADD_FAILURE() << c.copy << " " << m;
        // It flies into the mouth over its delay and shrink together, arriving as it vanishes.
        float flight = 0;
        // Pauses count as well, since a copy flies while it waits to shrink: the left arm's flight
        // is 0.36 + 0.36 = 0.72 s.
        for (const ShowKey& k : c.keys) flight += k.d;
        const std::vector<float>& off = rec.series(std::string(c.copy) + ".off");
        // Adds back the frame that made() took off, then the length of the flight; the head's 1.8
        // s are 108 frames.
        const int end = made(c.copy) + 1 + static_cast<int>(std::lround(flight * 60));
        float nearest = 1e9f;
        // Looks at the last three frames of the flight, since the copy may already be gone in the
        // final one and read -1. If it is missing in all three, nearest keeps its huge starting
        // value and the check fails.
        for (int f = end - 2; f <= end; ++f)
            if (f >= 0 && f < static_cast<int>(off.size()) && off[f] >= 0) nearest = std::min(nearest, off[f]);
        EXPECT_LE(nearest, 2.5f) << c.copy << " does not end its flight in the mouth";
    }
    // At each footfall the dust goes under the forward foot's toes, 3 m ahead and 0.2 m up.
    const std::vector<float>& dustX = rec.series("dust.x");
    const std::vector<float>& dustY = rec.series("dust.y");
    int puffs = 0;
    for (size_t f = 1; f < dustX.size(); ++f) {
        // A change of place is taken as a new puff, as the same dust system is moved from footfall
        // to footfall. Frames in which it stays put say nothing about the feet and are skipped.
        if (dustX[f] == dustX[f - 1] && dustY[f] == dustY[f - 1]) continue;
        ++puffs;
        float nearest = 1e9f;
        // Either foot may be the forward one, so the nearer of the two is taken, in the same frame
        // as the dust.
        for (const char* toes : {"FingersLeft", "FingersRight"})
            nearest = std::min(nearest, std::hypot(dustX[f] - rec.series(std::string(toes) + ".under.x")[f],
                                                   dustY[f] - rec.series(std::string(toes) + ".under.y")[f]));
        EXPECT_LE(nearest, 3) << "the dust of frame " << f << " is not under a foot";
    }
    // Without this the loop above would also pass if the dust had never moved at all.
    EXPECT_GT(puffs, 2);
    for (const auto& d : trex->dustParticleSystems()) EXPECT_NEAR(d->duration(), 0.05f, 1e-6f) << "a puff";
    // It walks out: a whole walk step again.
    const size_t walkOut = states.size() - 1;
    // Two seconds cover the whole step of 1.9 s, so its last keys are recorded too.
    for (int i = 0; i < 2 * 60; ++i) sampled();
    // Picks tracks of the walk table by position: the dinosaur's x, the trunk's turn and the
    // neck's turn. Adding or moving rows near the top of that table changes what is checked here.
    expectShow("the walk out", static_cast<int>(walkOut), {kTRexShowsWalk[0], kTRexShowsWalk[1], kTRexShowsWalk[5]});
}

// Here the dinosaur is interrupted right after it was made, long before the 3.8 s at which its
// walk would begin.
TEST_F(TRexShowsTest, AnotherItemDuringTheApproachMakesItRunAcrossOnItsRunKeys) {
    // One recorded frame before the switch gives the run a starting point. Without it states would
    // be empty, start would be -1 and expectShow would report that the run never began.
    sampled();
    auto controller = make<HXTRexController>();
    // The controller is told of the change first and the registry after it. No frame runs between
    // these calls and the state check, so the dinosaur has to be running as soon as they return.
    controller->controllerWillChangedTo(nullptr);
    registry()->itemControllerDidSwitch();
    ASSERT_EQ(trex->curState(), 9);
    const int start = static_cast<int>(states.size()) - 1;
    // Half a second is enough, because a run step lasts 1.9 x 0.2 = 0.38 s, or about 23 frames.
    for (int i = 0; i < 30; ++i) sampled();
    expectShow("the run", start, kTRexShowsRun);
}

}  // namespace
