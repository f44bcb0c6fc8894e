/*
 * Converts, compares and copies tagged property-list values, and gives arrays and dictionaries
 * their lookups. A lookup that finds nothing answers one shared Null value, which converts to
 * zero, false or an empty string, so reads can be chained without checks. The typed dictionary
 * readers go through objectForKey and then a conversion such as asInt. Containers are held by
 * reference, so a change through one handle shows in the others until deepCopy separates them.
 */
#include "platform/Value.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
const Value& nullValue() {
    static const Value v;
    return v;
}
const std::string& emptyString() {
    static const std::string s;
    return s;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal integer of a string (white space, an optional sign, digits),
// saturated at the ends of the range; 0 when there is none.
int64_t leadingInteger(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint64_t magnitude = 0;
    // The negative side reaches one further: 9223372036854775808 fits after a minus sign and
    // saturates without one.
    const uint64_t limit = negative ? static_cast<uint64_t>(INT64_MAX) + 1 : static_cast<uint64_t>(INT64_MAX);
    bool overflow = false;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        unsigned d = static_cast<unsigned>(s[i] - '0');
        // Tests before multiplying, so magnitude never wraps. For a positive number the bound with
        // d = 7 is 922337203685477580, which still lets 9223372036854775807 through; with d = 8 it
        // is one lower and the same prefix overflows.
        if (overflow || magnitude > (limit - d) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + d;
    }
    if (overflow) return negative ? INT64_MIN : INT64_MAX;
    if (negative) return magnitude == static_cast<uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
    return static_cast<int64_t>(magnitude);
}

double leadingNumber(std::string_view s) {
    double d = 0;
    scanLeadingNumber(s, d);
    return d;
}

// Truncation toward zero into the integer range, without undefined conversions.
int64_t truncatedInteger(double d) {
    if (std::isnan(d)) return 0;
    // As a double the literal rounds to 2^63, the first value that no longer fits, hence >= and
    // not >.
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(d);
}

int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// A colour component: the number truncated toward zero, kept in its low eight bits.
uint8_t colourByte(const Dictionary& d, std::string_view key) {
    // Goes through uint64_t so that the low byte of a negative number is well defined: 300 gives
    // 44, -1 gives 255, and a missing key gives 0.
    return static_cast<uint8_t>(static_cast<uint64_t>(truncatedInteger(d.objectForKey(key).asFloat())) & 0xFF);
}
}  // namespace

// ---- Value ------------------------------------------------------------------

Value::Value(Array* a) : Value(static_cast<::Object*>(a)) {}
Value::Value(Dictionary* d) : Value(static_cast<::Object*>(d)) {}
Value::Value(Data* d) : Value(static_cast<::Object*>(d)) {}

// The tag is settled here by dynamic_cast, and array(), dictionary() and data() rely on it for
// their static_cast. A null pointer leaves the value Null, so a value tagged as a container holds
// an object.
Value::Value(::Object* o) {
    if (!o) return;
    obj_ = o;
    if (dynamic_cast<Array*>(o))
        type_ = Type::Array;
    else if (dynamic_cast<Dictionary*>(o))
        type_ = Type::Dictionary;
    else if (dynamic_cast<Data*>(o))
        type_ = Type::Data;
    else
        type_ = Type::Object;
}

// A factory, because the constructor taking a double already means Real. Dates do not count as
// numbers: asDouble answers 0 for one, and the seconds come back through dateValue.
Value Value::date(double secondsSince2001) {
    Value v;
    v.type_ = Type::Date;
    v.d_ = secondsSince2001;
    return v;
}

int64_t Value::asInt() const {
    switch (type_) {
        case Type::Bool: return i_;
        case Type::Integer: return unsignedPastSigned_ ? INT64_MAX : i_;
        case Type::Real: return truncatedInteger(d_);
        case Type::String: return leadingInteger(s_);
        default: return 0;
    }
}

uint64_t Value::asUnsigned() const {
    // The number as an unsigned machine word: negative numbers wrap as the platform's do.
    if (isUnsignedPastSigned()) return static_cast<uint64_t>(i_);
    // -1 becomes 18446744073709551615. Strings and reals come through asInt and so saturate at
    // INT64_MAX.
    return static_cast<uint64_t>(asInt());
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool: return static_cast<double>(i_);
        case Type::Integer: return unsignedPastSigned_ ? static_cast<double>(static_cast<uint64_t>(i_)) : static_cast<double>(i_);
        case Type::Real: return d_;
        case Type::String: return leadingNumber(s_);
        default: return 0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer: return i_ != 0;
        case Type::Real: return d_ != 0;
        // The first character after white space and zeros decides: " 007" and "Yes" are true,
        // "000" and "no" are false.
        case Type::String: {
            size_t i = 0;
            while (i < s_.size() && isSpace(s_[i])) ++i;
            while (i < s_.size() && s_[i] == '0') ++i;
            if (i == s_.size()) return false;
            char c = s_[i];
            return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
        }
        default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::String: return s_;
        case Type::Bool: return std::to_string(i_);
        case Type::Integer: return unsignedPastSigned_ ? std::to_string(static_cast<uint64_t>(i_)) : std::to_string(i_);
        case Type::Real: {
            char buf[64];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double, whatever the locale: 1.0 gives "1". It adds no terminating zero, hence the
            // use of the end pointer.
            auto r = std::to_chars(buf, buf + sizeof buf, d_);
            return std::string(buf, r.ptr);
        }
        default: return {};
    }
}

const std::string& Value::str() const { return type_ == Type::String ? s_ : emptyString(); }

Array* Value::array() const { return type_ == Type::Array ? static_cast<Array*>(obj_.get()) : nullptr; }
Dictionary* Value::dictionary() const {
    return type_ == Type::Dictionary ? static_cast<Dictionary*>(obj_.get()) : nullptr;
}
Data* Value::data() const { return type_ == Type::Data ? static_cast<Data*>(obj_.get()) : nullptr; }

bool Value::operator==(const Value& o) const {
    // Numbers compare by value whatever their kind, as the platform's numbers do.
    if (isNumber() && o.isNumber()) {
        if (type_ == Type::Real || o.type_ == Type::Real) return asDouble() == o.asDouble();
        // The flag must match too: -1 and 18446744073709551615 share the same 64 bits in i_.
        return i_ == o.i_ && unsignedPastSigned_ == o.unsignedPastSigned_;
    }
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::String: return s_ == o.s_;
        case Type::Date: return d_ == o.d_;
        case Type::Data: return obj_ == o.obj_ || data()->bytes() == o.data()->bytes();
        case Type::Array: {
            // Spares a shared array the walk below, which compares element by element through this
            // same operator and so follows nesting.
            if (obj_ == o.obj_) return true;
            return array()->items() == o.array()->items();
        }
        case Type::Dictionary: {
            if (obj_ == o.obj_) return true;
            return dictionary()->map() == o.dictionary()->map();
        }
        default: return obj_ == o.obj_;
    }
}

// Recurses through containers and rebuilds each one, so edits to the copy leave the source alone.
// Data bytes are copied as well; a value tagged Object keeps pointing to the same object.
Value Value::deepCopy() const {
    switch (type_) {
        case Type::Array: {
            auto copy = Array::create();
            copy->items().reserve(array()->count());
            for (const Value& v : *array()) copy->add(v.deepCopy());
            return Value(copy);
        }
        case Type::Dictionary: {
            auto copy = Dictionary::create();
            for (const auto& [k, v] : *dictionary()) copy->map().emplace(k, v.deepCopy());
            return Value(copy);
        }
        case Type::Data: return Value(Data::create(data()->bytes()));
        default: return *this;
    }
}

// ---- Array ------------------------------------------------------------------

const Value& Array::at(size_t i) const { return i < items_.size() ? items_[i] : nullValue(); }

void Array::insert(size_t i, Value v) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(i, items_.size())), std::move(v));
}

void Array::removeAt(size_t i) {
    if (i < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Array::remove(const Value& v) {
    // std::remove shifts later elements over earlier ones while it compares, so a reference into
    // the array could change value halfway through.
    Value target = v;  // v may be one of the elements
    items_.erase(std::remove(items_.begin(), items_.end(), target), items_.end());
}

bool Array::contains(const Value& v) const { return indexOf(v) >= 0; }

// Matches with Value's operator==, so containers match by content, and searching for 1 also finds
// 1.0 or true.
long Array::indexOf(const Value& v) const {
    auto it = std::find(items_.begin(), items_.end(), v);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

Value Array::randomObject() const {
    if (items_.empty()) return {};
    return items_[Random::next32() % items_.size()];
}

Value Array::objectWithValueForKeyIsEqualTo(const std::string& key, const Value& v) const {
    for (const Value& item : items_) {
        Dictionary* d = item.dictionary();
        if (!d) continue;
        const Value& field = d->objectForKey(key);
        // A dictionary without the key yields Null; without the isNull test, searching for Null
        // would match the first such dictionary.
        if (!field.isNull() && field == v) return item;
    }
    return {};
}

void Array::invert() {
    size_t n = items_.size();
    for (size_t i = 0; i < n / 2; ++i) std::swap(items_[i], items_[n - 1 - i]);
}

// Looks for s inside the items, whereas hasSubstringForString looks for the items inside s. With
// the item "level_12", "level" matches here and "level_12_b" matches there.
bool Array::containsSubstring(const std::string& s) const {
    for (const Value& item : items_)
        if (item.isString() && stringContains(item.str(), s)) return true;
    return false;
}

bool Array::hasSubstringForString(const std::string& s) const {
    for (const Value& item : items_)
        if (item.isString() && stringContains(s, item.str())) return true;
    return false;
}

// ---- Dictionary -------------------------------------------------------------

const Value& Dictionary::objectForKey(std::string_view key) const {
    // The map's transparent comparator lets find take the string_view as it is. The reference
    // returned for a hit points into the map, so it must not be used after that entry is removed.
    auto it = map_.find(key);
    return it == map_.end() ? nullValue() : it->second;
}

void Dictionary::setObjectForKey(Value v, std::string key) {
    if (v.isNull()) {
        // A dictionary holds no empty values: storing nothing removes the key.
        map_.erase(key);
        return;
    }
    map_.insert_or_assign(std::move(key), std::move(v));
}

void Dictionary::removeObjectForKey(std::string_view key) {
    auto it = map_.find(key);
    if (it != map_.end()) map_.erase(it);
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(map_.size());
    for (const auto& kv : map_) keys.push_back(kv.first);
    return keys;
}

Value Dictionary::objectForKeyDefaultValue(std::string_view key, const Value& def) const {
    const Value& v = objectForKey(key);
    return v.isNull() ? def : v;
}

// The default covers absence, not a wrong type: text without a number gives 0. Values outside int
// stop at its ends, so 3000000000 reads as 2147483647.
int Dictionary::intValueForKeyDefaultValue(std::string_view key, int def) const {
    const Value& v = objectForKey(key);
    return v.isNull() ? def : clampToInt(v.asInt());
}

unsigned long Dictionary::unsignedIntegerValueForKeyDefaultValue(std::string_view key, unsigned long def) const {
    const Value& v = objectForKey(key);
    return v.isNull() ? def : static_cast<unsigned long>(v.asUnsigned());
}

float Dictionary::floatValueForKeyDefaultValue(std::string_view key, float def) const {
    const Value& v = objectForKey(key);
    return v.isNull() ? def : v.asFloat();
}

bool Dictionary::boolValueForKeyDefaultValue(std::string_view key, bool def) const {
    const Value& v = objectForKey(key);
    return v.isNull() ? def : v.asBool();
}

// Unlike the numeric readers, falls back to def for a value of the wrong kind as well, such as an
// array or a date.
std::string Dictionary::stringValueForKeyDefaultValue(std::string_view key, const std::string& def) const {
    const Value& v = objectForKey(key);
    return (v.isString() || v.isNumber()) ? v.asString() : def;
}

// def is used whole or not at all: a dictionary holding just "x" gives a y of 0, not def's y.
Point Dictionary::cgPointValueForKeyDefaultValue(std::string_view key, Point def) const {
    Dictionary* d = objectForKey(key).dictionary();
    return d ? d->cgPointValue() : def;
}

qkColor3B Dictionary::qkColor3BValueForKeyDefaultValue(std::string_view key, qkColor3B def) const {
    Dictionary* d = objectForKey(key).dictionary();
    return d ? d->qkColor3BValue() : def;
}

qkColor4B Dictionary::qkColor4BValueForKeyDefaultValue(std::string_view key, qkColor4B def) const {
    Dictionary* d = objectForKey(key).dictionary();
    if (!d) return def;
    return {colourByte(*d, "r"), colourByte(*d, "g"), colourByte(*d, "b"), colourByte(*d, "a")};
}

qkColor4F Dictionary::qkColor4FValueForKeyDefaultValue(std::string_view key, qkColor4F def) const {
    Dictionary* d = objectForKey(key).dictionary();
    if (!d) return def;
    return {d->objectForKey("r").asFloat(), d->objectForKey("g").asFloat(), d->objectForKey("b").asFloat(),
            d->objectForKey("a").asFloat()};
}

Dictionary* Dictionary::dictionaryForKey(std::string_view key) const { return objectForKey(key).dictionary(); }

Array* Dictionary::arrayForKey(std::string_view key) const { return objectForKey(key).array(); }

Point Dictionary::cgPointValueForKeyAssertIfNil(std::string_view key, bool) const {
    const Value& v = objectForKey(key);
    if (v.isNull()) return {};
    if (Dictionary* d = v.dictionary()) return d->cgPointValue();
    // Only dictionaries hold points; anything else is a broken data file.
    QKLogOnce("point value for key \"" + std::string(key) + "\" is not a dictionary; using (0, 0)");
    return {};
}

Point Dictionary::cgPointValue() const { return {objectForKey("x").asFloat(), objectForKey("y").asFloat()}; }

qkColor3B Dictionary::qkColor3BValue() const {
    return {colourByte(*this, "r"), colourByte(*this, "g"), colourByte(*this, "b")};
}

Ptr<Dictionary> Dictionary::dictionaryFromCGPoint(Point p) {
    auto d = Dictionary::create();
    d->setObjectForKey(Value(p.x), "x");
    d->setObjectForKey(Value(p.y), "y");
    return d;
}

namespace {
// Collects owning pointers first, so a called member may change the dictionary without
// invalidating the loop or freeing an object still to be visited.
std::vector<Ptr<Object>> objectValues(const Dictionary::Map& map) {
    std::vector<Ptr<Object>> out;
    for (const auto& kv : map)
        if (Object* o = kv.second.object()) out.emplace_back(o);
    return out;
}
}  // namespace

void Dictionary::makeObjectsPerformSelectorWithObject(SEL_CallFuncO sel, Object* arg) const {
    if (!sel) return;
    for (const Ptr<Object>& o : objectValues(map_)) (o.get()->*sel)(arg);
}

void Dictionary::makeObjectsPerformSelector(SEL_CallFunc sel) const {
    if (!sel) return;
    for (const Ptr<Object>& o : objectValues(map_)) (o.get()->*sel)();
}

// ---- strings ----------------------------------------------------------------

size_t scanLeadingNumber(std::string_view s, double& out) {
    out = 0;
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    // The number's text starts after the white space, but the count returned includes it: "
    // -3.5e2x" gives -350 and 7.
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // j looks ahead, and the exponent is taken when a digit follows: "5e+" still reads as 5,
        // with one character used.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    // strtod_l needs a terminated string, and handing it just the scanned part keeps it from
    // reading more than the scan allowed: "0x10" arrives as "0".
    std::string text(s.substr(start, i - start));
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    out = strtod_l(text.c_str(), nullptr, cLocale);
    return i;
}

bool readWholeDecimalNumber(std::string_view word, double& out) {
    // Leading white space is refused up front because the scan would skip and count it. The scan
    // may write out even when the answer is false: "5x" leaves 5 there.
    return !word.empty() && !isSpace(word[0]) && scanLeadingNumber(word, out) == word.size() && std::isfinite(out);
}

namespace {
// The length of the UTF-8 character starting at s[i] (1 for a stray byte).
size_t utf8Length(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 is 110 followed by five bits, so two bytes.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the string counts as single bytes. The result is at least
    // 1, so the callers' loops advance.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// The characters of a set string, each a whole UTF-8 character.
std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8Length(s, i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool inSet(const std::vector<std::string_view>& set, std::string_view ch) {
    return std::find(set.begin(), set.end(), ch) != set.end();
}
}  // namespace

bool stringContains(std::string_view s, std::string_view part) {
    // As the platform's strings: the empty string is contained in nothing.
    return !part.empty() && s.find(part) != std::string_view::npos;
}

std::string stringByRemovingFromBeginCharactersFromSet(std::string_view s, std::string_view set) {
    auto members = characters(set);
    size_t i = 0;
    while (i < s.size()) {
        size_t n = utf8Length(s, i);
        if (!inSet(members, s.substr(i, n))) break;
        i += n;
    }
    return std::string(s.substr(i));
}

std::string stringByRemovingFromEndCharactersFromSet(std::string_view s, std::string_view set) {
    auto members = characters(set);
    // Splits from the front, as lengths are read from lead bytes. Trimming byte by byte could cut
    // a character in two: "é" (C3 A9) ends in the same byte as "©" (C2 A9).
    auto chars = characters(s);
    size_t end = s.size();
    for (auto it = chars.rbegin(); it != chars.rend() && inSet(members, *it); ++it) end -= it->size();
    return std::string(s.substr(0, end));
}

size_t replaceOccurrencesOfStringWithString(std::string& s, std::string_view from, std::string_view to) {
    // An empty search text would match at the same position forever.
    if (from.empty()) return 0;
    size_t count = 0;
    std::string out;
    size_t pos = 0;
    // The search goes on in the original after each hit, so inserted text is not matched again:
    // replacing "a" with "aa" turns "aba" into "aabaa" and answers 2.
    for (size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size(), ++count) {
        out.append(s, pos, hit - pos);
        out.append(to);
    }
    if (count == 0) return 0;
    out.append(s, pos, std::string::npos);
    // s is overwritten last, so from and to may be views into it.
    s = std::move(out);
    return count;
}
