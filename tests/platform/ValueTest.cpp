/*
 * Pins down the rules other code relies on for the loosely typed Value and the collections that
 * hold it: conversion, equality and copying, then the dictionary readers, array utilities and
 * string helpers. Where one rule has many inputs, a table of rows runs through one loop. The
 * dictionary reader tests mostly start from sample(), which builds a new dictionary on each call,
 * so no test sees another's edits. The random source is the one piece of state shared through a
 * global, and the test that uses it seeds it first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace {

// One row of the conversion table: a value and what its three readers must give. The rows are
// filled by position, so the order of the fields matters.
struct Conversion {
    Value v;
    int64_t asInt;
    double asDouble;
    bool asBool;
};

TEST(ValueConversion, NumbersAndStringsFollowTheReaderRules) {
    // For strings, asBool is not "asInt is not zero": "true" reads as 0 yet is true, and "  -7"
    // reads as -7 yet is false. The integer and the real reading also part ways: in "1e3" the
    // integer stops at the 'e' and gives 1, while the real takes the exponent and gives 1000.
    // Numbers beyond 64 bits stop at INT64_MAX or INT64_MIN.
    const Conversion cases[] = {
        {Value(3.9), 3, 3.9, true},
        {Value(-3.9), -3, -3.9, true},  // truncated toward zero, not floored
        {Value(0.0), 0, 0, false},
        {Value(true), 1, 1, true},
        {Value(0), 0, 0, false},
        {Value(-7), -7, -7, true},
        {Value("12abc"), 12, 12, true},
        {Value("  -7"), -7, -7, false},  // begins with a sign: not a "yes"
        {Value("abc"), 0, 0, false},
        {Value("3.9"), 3, 3.9, true},
        {Value("1e3"), 1, 1000, true},
        {Value("0x10"), 0, 0, false},  // decimal only
        {Value("inf"), 0, 0, false},
        {Value(" 00Yes"), 0, 0, true},
        {Value("  0"), 0, 0, false},
        {Value("000"), 0, 0, false},
        {Value("0.5"), 0, 0.5, false},  // after the zeros comes '.', not a yes
        {Value("no"), 0, 0, false},
        {Value("true"), 0, 0, true},
        {Value("T"), 0, 0, true},
        {Value("007"), 7, 7, true},
        {Value(""), 0, 0, false},
        {Value("99999999999999999999"), INT64_MAX, 1e20, true},
        {Value("-99999999999999999999"), INT64_MIN, -1e20, false},
        {Value(1e30), INT64_MAX, 1e30, true},
        {Value(), 0, 0, false},
        {Value::date(100), 0, 0, false},
    };
    for (const auto& c : cases) {
        // Names the failing row. Strings are quoted so that leading blanks show and the text "0"
        // can be told from the number 0.
        SCOPED_TRACE(c.v.isString() ? "string \"" + c.v.str() + "\"" : "value " + c.v.asString());
        EXPECT_EQ(c.v.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.asDouble);
        EXPECT_EQ(c.v.asBool(), c.asBool);
    }
}

// Casting a NaN to an integer is undefined in C++, so asInt has to catch it before any cast. As a
// bool it is true, because NaN compares unequal to 0.
TEST(ValueConversion, NotANumberIsZeroNotUndefined) {
    Value nan(std::nan(""));
    EXPECT_EQ(nan.asInt(), 0);
    EXPECT_TRUE(nan.asBool());
}

TEST(ValueConversion, StringsOfNumbers) {
    EXPECT_EQ(Value(0.1).asString(), "0.1");  // shortest form that reads back the same
    EXPECT_EQ(Value(2.0).asString(), "2");
    EXPECT_EQ(Value(-12).asString(), "-12");
    EXPECT_EQ(Value(true).asString(), "1");
    EXPECT_EQ(Value(Array::create()).asString(), "");
}

// Integers, reals and bools compare by numeric value, but a string never equals a number, even
// where asInt would agree, and null is not 0.
TEST(ValueEquality, NumbersByValueCollectionsDeep) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(), Value(0));
    // The two arrays differ only in 1 against 1.0, so they are equal only if the numeric rule also
    // holds for elements inside a collection.
    auto a = Array::create({1, "x", Value(Dictionary::create({{"k", Value(2)}}))});
    auto b = Array::create({1.0, "x", Value(Dictionary::create({{"k", Value(2)}}))});
    EXPECT_EQ(Value(a), Value(b));
    b->add(3);
    EXPECT_NE(Value(a), Value(b));
    auto o1 = make<Object>(), o2 = make<Object>();
    EXPECT_EQ(Value(o1), Value(o1));
    EXPECT_NE(Value(o1), Value(o2));  // plain objects by identity
}

// Checks both directions: a change to the original's inner array must not reach the copy, and a
// byte added through the copy must not reach the original. A copy that shared its children would
// show 3 items in the list and 4 bytes in the original data.
TEST(ValueEquality, DeepCopyIsIndependent) {
    auto inner = Array::create({1, 2});
    auto d = Dictionary::create({{"list", Value(inner)}, {"raw", Value(Data::create({1, 2, 3}))}});
    Value copy = Value(d).deepCopy();
    EXPECT_EQ(copy, Value(d));
    inner->add(3);
    EXPECT_EQ(copy.dictionary()->arrayForKey("list")->count(), 2u);
    copy.dictionary()->objectForKey("raw").data()->bytes().push_back(4);
    EXPECT_EQ(d->objectForKey("raw").data()->length(), 3u);
}

TEST(ValueTyping, ObjectsAreRecognised) {
    // The cast hides the static type, so the kind has to be found from the object itself at run
    // time.
    EXPECT_TRUE(Value(static_cast<Object*>(Array::create().get())).isArray());
    EXPECT_TRUE(Value(Dictionary::create()).isDictionary());
    EXPECT_TRUE(Value(Data::create()).isData());
    EXPECT_EQ(Value(make<Object>()).type(), Value::Type::Object);
    // A null object pointer becomes the null value, not an Object value that holds nothing.
    EXPECT_TRUE(Value(static_cast<Object*>(nullptr)).isNull());
    EXPECT_EQ(Value(Array::create()).dictionary(), nullptr);
}

// ---- dictionary readers -------------------------------------------------------

Ptr<Dictionary> sample() {
    // The odd entries serve particular cases: "half" lacks its y, "text" looks like a point but is
    // a string, "strpos" holds its coordinates as strings, and "wrap" has components outside 0 to
    // 255.
    return Dictionary::create({
        {"n", Value(3.9)},
        {"s", Value("42 apples")},
        {"neg", Value(-1)},
        {"off", Value(false)},
        {"big", Value(1e30)},
        {"pos", Value(Dictionary::create({{"x", Value(3)}, {"y", Value(4)}}))},
        {"half", Value(Dictionary::create({{"x", Value(3)}}))},
        {"text", Value("3,4")},
        {"c", Value(Dictionary::create({{"r", Value(255)}, {"g", Value(127.9)}, {"b", Value(0)}}))},
        {"wrap", Value(Dictionary::create({{"r", Value(256)}, {"g", Value(-1)}, {"b", Value(300.7)}, {"a", Value("128")}}))},
        {"f", Value(Dictionary::create({{"r", Value(1)}, {"g", Value(0.5)}, {"b", Value(0)}, {"a", Value(1)}}))},
        {"strpos", Value(Dictionary::create({{"x", Value("2.5")}, {"y", Value("-1")}}))},
    });
}

// The default stands in for a missing key, not for a value that merely converts to zero or false.
// The string reader also falls back when the value is of another kind, as with the dictionary
// under "pos".
TEST(DictionaryReaders, ScalarsWithDefaults) {
    auto d = sample();
    EXPECT_EQ(d->intValueForKeyDefaultValue("n", 9), 3);
    EXPECT_EQ(d->intValueForKeyDefaultValue("s", 9), 42);
    EXPECT_EQ(d->intValueForKeyDefaultValue("missing", 9), 9);
    EXPECT_EQ(d->intValueForKeyDefaultValue("big", 9), INT_MAX);  // saturated, not undefined
    EXPECT_FLOAT_EQ(d->floatValueForKeyDefaultValue("n", 0), 3.9f);
    EXPECT_FLOAT_EQ(d->floatValueForKeyDefaultValue("s", 0), 42);
    EXPECT_FLOAT_EQ(d->floatValueForKeyDefaultValue("missing", 1.5f), 1.5f);
    EXPECT_EQ(d->unsignedIntegerValueForKeyDefaultValue("n", 0), 3ul);
    EXPECT_EQ(d->unsignedIntegerValueForKeyDefaultValue("neg", 0), ULONG_MAX);  // the machine word
    EXPECT_EQ(d->unsignedIntegerValueForKeyDefaultValue("missing", 5), 5ul);
    EXPECT_TRUE(d->boolValueForKeyDefaultValue("missing", true));
    // The default is true, so only the stored false can give this result.
    EXPECT_FALSE(d->boolValueForKeyDefaultValue("off", true));
    EXPECT_EQ(d->stringValueForKeyDefaultValue("s", "-"), "42 apples");
    EXPECT_EQ(d->stringValueForKeyDefaultValue("pos", "-"), "-");
    EXPECT_EQ(d->objectForKeyDefaultValue("missing", Value("d")), Value("d"));
    EXPECT_EQ(d->objectForKeyDefaultValue("s", Value("d")), Value("42 apples"));
}

TEST(DictionaryReaders, AssertIfNilReadersAreThePlainLookup) {
    auto d = sample();
    LogCapture log;
    EXPECT_TRUE(d->objectForKeyAssertIfNil("missing", true).isNull());
    EXPECT_EQ(d->intValueForKeyAssertIfNil("missing", true), 0);
    EXPECT_EQ(d->intValueForKeyAssertIfNil("n", true), 3);
    EXPECT_FALSE(d->boolValueForKeyAssertIfNil("missing", true));
    EXPECT_EQ(d->cgPointValueForKeyAssertIfNil("missing", true), Point());
    EXPECT_EQ(d->cgPointValueForKeyAssertIfNil("pos", true), Point(3, 4));
    // Has to come before the read of "text" below, which does write to the log.
    EXPECT_EQ(log.text(), "");  // a missing key is never an error
    // Not a dictionary: (0, 0) and a line in the log, not a crash.
    EXPECT_EQ(d->cgPointValueForKeyAssertIfNil("text", true), Point());
    EXPECT_TRUE(log.contains("text"));
}

TEST(DictionaryReaders, Points) {
    auto d = sample();
    const Point def(-9, -9);
    EXPECT_EQ(d->cgPointValueForKeyDefaultValue("pos", def), Point(3, 4));
    EXPECT_EQ(d->cgPointValueForKeyDefaultValue("text", def), def);
    // A dictionary without y still counts as a point: y becomes 0 and is not taken from the
    // default's -9.
    EXPECT_EQ(d->cgPointValueForKeyDefaultValue("half", def), Point(3, 0));
    EXPECT_EQ(d->cgPointValueForKeyDefaultValue("missing", def), def);
    EXPECT_EQ(d->cgPointValueForKeyDefaultValue("strpos", def), Point(2.5f, -1));
    // 1.25 and -2 are exact in binary, so the round trip can be compared for equality.
    auto back = Dictionary::dictionaryFromCGPoint(Point(1.25f, -2));
    EXPECT_EQ(back->objectForKey("x").type(), Value::Type::Real);
    EXPECT_EQ(back->cgPointValue(), Point(1.25f, -2));
}

// Byte colours drop the fraction and then wrap modulo 256. For "wrap", 256 gives 0, -1 gives 255,
// 300.7 becomes 300 and then 44, and the string "128" gives 128. Float colours do neither. A value
// that is not a dictionary yields the whole default.
TEST(DictionaryReaders, Colours) {
    auto d = sample();
    const qkColor3B def3{1, 2, 3};
    EXPECT_EQ(d->qkColor3BValueForKeyDefaultValue("c", def3), (qkColor3B{255, 127, 0}));
    EXPECT_EQ(d->qkColor3BValueForKeyDefaultValue("text", def3), def3);
    EXPECT_EQ(d->qkColor3BValueForKeyDefaultValue("missing", def3), def3);
    // Truncated and kept in the low eight bits.
    EXPECT_EQ(d->qkColor4BValueForKeyDefaultValue("wrap", {}), (qkColor4B{0, 255, 44, 128}));
    EXPECT_EQ(d->qkColor4BValueForKeyDefaultValue("c", {}), (qkColor4B{255, 127, 0, 0}));  // no "a": 0
    EXPECT_EQ(d->qkColor4FValueForKeyDefaultValue("f", {}), (qkColor4F{1, 0.5f, 0, 1}));
    EXPECT_EQ(d->qkColor4FValueForKeyDefaultValue("wrap", {}), (qkColor4F{256, -1, 300.7f, 128}));  // as they stand
    EXPECT_EQ(d->qkColor4FValueForKeyDefaultValue("n", {9, 9, 9, 9}), (qkColor4F{9, 9, 9, 9}));
    EXPECT_EQ(d->dictionaryForKey("c")->qkColor3BValue(), (qkColor3B{255, 127, 0}));
}

// Storing null erases the entry, so a key is never left behind with a null under it; both has and
// count are checked for that.
TEST(DictionaryReaders, StoringNullRemovesTheKey) {
    auto d = Dictionary::create({{"a", Value(1)}});
    d->setObjectForKey(Value(), "a");
    EXPECT_FALSE(d->has("a"));
    EXPECT_EQ(d->count(), 0u);
}

struct Counter : Object {
    int calls = 0;
    // Not owned, only compared; the test keeps the object alive.
    Object* last = nullptr;
    void bump() { ++calls; }
    void take(Object* o) {
        ++calls;
        last = o;
    }
};

TEST(DictionarySelectors, EveryObjectValueIsCalledOnce) {
    auto a = make<Counter>(), b = make<Counter>();
    // The number and the string have no object to call and must be passed over. Both objects are
    // Counters, since the selectors name members of that type.
    auto d = Dictionary::create({{"a", Value(a)}, {"b", Value(b)}, {"n", Value(3)}, {"s", Value("text")}});
    d->makeObjectsPerformSelector(callfunc_selector(Counter::bump));
    auto arg = make<Object>();
    d->makeObjectsPerformSelectorWithObject(callfuncO_selector(Counter::take), arg.get());
    // One call from bump and one from take.
    EXPECT_EQ(a->calls, 2);
    EXPECT_EQ(b->calls, 2);
    EXPECT_EQ(b->last, arg.get());
}

// ---- arrays -------------------------------------------------------------------

TEST(ArrayUtilities, InvertReversesInPlace) {
    // Covers the empty array, a single item, and odd and even lengths; with five items the middle
    // one stays in place.
    const std::vector<std::vector<Value>> cases = {{}, {"a"}, {"a", "b"}, {"a", "b", "c", "d", "e"}, {1, 2, 3, 4}};
    for (const auto& items : cases) {
        auto a = Array::create(items);
        a->invert();
        std::vector<Value> expected(items.rbegin(), items.rend());
        EXPECT_EQ(a->items(), expected);
    }
}

// Replays the same seed to fix the exact draw: one next32() per call, reduced modulo the count. A
// draw of 23 over 7 items picks index 2, "c". An extra draw anywhere would shift the rest of the
// sequence. The empty array gives null, as there is no count to divide by.
TEST(ArrayUtilities, RandomObjectDrawsWithTheSharedRandomSource) {
    EXPECT_TRUE(Array::create()->randomObject().isNull());
    auto a = Array::create({"a", "b", "c", "d", "e", "f", "g"});
    Random::seed(7);
    std::vector<Value> first;
    for (int i = 0; i < 20; ++i) first.push_back(a->randomObject());
    Random::seed(7);
    for (int i = 0; i < 20; ++i) {
        uint32_t r = Random::next32();
        EXPECT_EQ(first[static_cast<size_t>(i)], a->at(r % a->count()));
    }
}

TEST(ArrayUtilities, ObjectWithValueForKey) {
    auto a = Array::create({
        Value("not a dictionary"),
        Value(Dictionary::create({{"id", Value(1)}, {"name", Value("first")}})),
        Value(Dictionary::create({{"id", Value(2)}, {"name", Value("second")}})),
        Value(Dictionary::create({{"id", Value(2.0)}, {"name", Value("third")}})),
    });
    // Both 2 and 2.0 match, so this also shows that the first match wins and that the string at
    // the front is skipped.
    EXPECT_EQ(a->objectWithValueForKeyIsEqualTo("id", Value(2)).dictionary()->objectForKey("name"), Value("second"));
    EXPECT_TRUE(a->objectWithValueForKeyIsEqualTo("id", Value(5)).isNull());
    EXPECT_TRUE(a->objectWithValueForKeyIsEqualTo("other", Value()).isNull());  // a missing key matches nothing
}

// The two searches run in opposite directions: containsSubstring looks for the argument inside the
// elements, hasSubstringForString looks for an element inside the argument. So "app" fails the
// second, although "apple" contains it. An empty element matches nothing.
TEST(ArrayUtilities, Substrings) {
    auto a = Array::create({"apple", 3, "banana"});
    EXPECT_TRUE(a->containsSubstring("nan"));
    EXPECT_FALSE(a->containsSubstring("cherry"));
    EXPECT_TRUE(a->hasSubstringForString("green apple pie"));
    EXPECT_FALSE(a->hasSubstringForString("app"));
    EXPECT_FALSE(Array::create()->containsSubstring("a"));
    EXPECT_FALSE(Array::create()->hasSubstringForString("a"));
    EXPECT_FALSE(Array::create({""})->hasSubstringForString("anything"));
}

TEST(ArrayUtilities, EditingOutOfRangeIsHarmless) {
    auto a = Array::create({1, 2, 2, 3});
    EXPECT_TRUE(a->at(10).isNull());
    a->removeAt(10);
    // An index past the end appends, so the 4 lands at index 4.
    a->insert(99, 4);
    EXPECT_EQ(a->at(4), Value(4));
    // Both 2s must go, leaving 1, 3, 4, even though the value to remove comes from the array being
    // edited.
    a->remove(a->at(1));  // an element of the array itself
    EXPECT_EQ(a->items(), (std::vector<Value>{1, 3, 4}));
    EXPECT_EQ(a->indexOf(3), 1);
    EXPECT_EQ(a->indexOf(9), -1);
}

// ---- strings ------------------------------------------------------------------

TEST(StringHelpers, Trimming) {
    // begin is the expected text after trimming the front only, end after trimming the back only.
    struct Case {
        const char* s;
        const char* set;
        const char* begin;
        const char* end;
    };
    // Sets are matched by whole UTF-8 characters: é and è share their first byte, so a bytewise
    // trim would strip it and leave a broken character. The literals in that row are split before
    // the 'a' because a hex escape would otherwise swallow it as one more digit.
    const Case cases[] = {
        {"  ab ", " \t\n", "ab ", "  ab"},
        {"   ", " ", "", ""},
        {"", " ", "", ""},
        {"xxaxx", "x", "axx", "xxa"},
        {"éaé", "é", "aé", "éa"},
        {"\xC3\xA9" "a", "\xC3\xA8", "\xC3\xA9" "a", "\xC3\xA9" "a"},  // è does not cut é in half
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(stringByRemovingFromBeginCharactersFromSet(c.s, c.set), c.begin);
        EXPECT_EQ(stringByRemovingFromEndCharactersFromSet(c.s, c.set), c.end);
    }
}

TEST(StringHelpers, ContainsAndReplace) {
    EXPECT_TRUE(stringContains("hello", "ell"));
    EXPECT_FALSE(stringContains("hello", "xyz"));
    // An empty needle is never contained, unlike with std::string::find.
    EXPECT_FALSE(stringContains("hello", ""));

    struct Case {
        const char* s;
        const char* from;
        const char* to;
        const char* result;
        size_t count;
    };
    // Replacement runs left to right without overlaps: in "aaa" the first two letters become "b"
    // and the lone "a" stays, one replacement. Inserted text is not searched again, otherwise "ab"
    // to "abab" would never end. An empty search text replaces nothing.
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c", 2},
        {"aaa", "aa", "b", "ba", 1},
        {"abc", "", "x", "abc", 0},
        {"abc", "x", "y", "abc", 0},
        {"ab", "ab", "abab", "abab", 1},
    };
    for (const auto& c : cases) {
        // The function edits its argument in place and returns the count, so each row needs a
        // string of its own.
        std::string s = c.s;
        EXPECT_EQ(replaceOccurrencesOfStringWithString(s, c.from, c.to), c.count) << c.s;
        EXPECT_EQ(s, c.result);
    }
}

}  // namespace
