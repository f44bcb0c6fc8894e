// Property-list values: what the game's data files, the user defaults and the
// notification payloads are made of. A Value is a small tagged handle: scalars and
// strings by value; arrays, dictionaries, data and any other object shared by
// reference (intrusive counts), so a parsed file can be shared read-only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Selector.h"

class Array;
class Dictionary;
class Data;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Date, Data, Array, Dictionary, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : type_(Type::Bool), i_(b ? 1 : 0) {}
    Value(int v) : type_(Type::Integer), i_(v) {}
    Value(unsigned v) : type_(Type::Integer), i_(v) {}
    Value(long v) : type_(Type::Integer), i_(v) {}
    Value(long long v) : type_(Type::Integer), i_(v) {}
    Value(unsigned long v) : Value(static_cast<unsigned long long>(v)) {}
    // Numbers past INT64_MAX keep their value: they read back unsigned, never negative.
    Value(unsigned long long v)
        : type_(Type::Integer), i_(static_cast<int64_t>(v)), unsignedPastSigned_(v > static_cast<uint64_t>(INT64_MAX)) {}
    Value(float v) : type_(Type::Real), d_(v) {}
    Value(double v) : type_(Type::Real), d_(v) {}
    Value(const char* s) : type_(Type::String), s_(s ? s : "") {}
    Value(std::string s) : type_(Type::String), s_(std::move(s)) {}
    Value(std::string_view s) : type_(Type::String), s_(s) {}
    Value(Array* a);
    Value(Dictionary* d);
    Value(Data* d);
    Value(Object* o);  // Array, Dictionary and Data are recognised and typed as such
    template <class T, class = std::enable_if_t<std::is_base_of_v<::Object, T>>>
    Value(const Ptr<T>& p) : Value(static_cast<::Object*>(p.get())) {}

    // A date, in seconds since 2001-01-01 00:00:00 UTC (the property-list epoch).
    static Value date(double secondsSince2001);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Bool || type_ == Type::Integer || type_ == Type::Real; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isData() const { return type_ == Type::Data; }
    bool isDate() const { return type_ == Type::Date; }
    explicit operator bool() const { return type_ != Type::Null; }

    // Conversions follow the dictionary readers' rules: numbers convert, strings
    // give their leading number, anything else gives zero / false / "".
    int64_t asInt() const;              // an unsigned number past INT64_MAX answers INT64_MAX
    uint64_t asUnsigned() const;
    // An integer past INT64_MAX (it reads back whole only through asUnsigned).
    bool isUnsignedPastSigned() const { return type_ == Type::Integer && unsignedPastSigned_; }
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    bool asBool() const;
    std::string asString() const;       // the string; numbers formatted; "" otherwise
    const std::string& str() const;     // the stored string or an empty one
    double dateValue() const { return d_; }

    Array* array() const;               // null unless an array
    Dictionary* dictionary() const;     // null unless a dictionary
    Data* data() const;                 // null unless data
    Object* object() const { return obj_.get(); }  // any held object (arrays, dictionaries, data included)
    template <class T>
    T* objectAs() const {
        return dynamic_cast<T*>(obj_.get());
    }

    // Deep equality for property-list values; identity for other objects.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    // A deep copy of arrays and dictionaries (other objects stay shared).
    Value deepCopy() const;

private:
    Type type_ = Type::Null;
    int64_t i_ = 0;
    double d_ = 0;
    bool unsignedPastSigned_ = false;
    std::string s_;
    Ptr<::Object> obj_;
};

class Array : public Object {
public:
    Array() = default;
    explicit Array(std::vector<Value> items) : items_(std::move(items)) {}
    static Ptr<Array> create(std::vector<Value> items = {}) { return make<Array>(std::move(items)); }

    size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Value& at(size_t i) const;  // Null value when out of range
    const Value& operator[](size_t i) const { return at(i); }
    void add(Value v) { items_.push_back(std::move(v)); }
    void insert(size_t i, Value v);
    void removeAt(size_t i);
    void remove(const Value& v);  // every element equal to v
    void clear() { items_.clear(); }
    bool contains(const Value& v) const;
    long indexOf(const Value& v) const;  // −1 when absent

    std::vector<Value>& items() { return items_; }
    const std::vector<Value>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Collection utilities.
    Value randomObject() const;  // Null for an empty array
    Value objectWithValueForKeyIsEqualTo(const std::string& key, const Value& v) const;
    void invert();
    bool containsSubstring(const std::string& s) const;
    bool hasSubstringForString(const std::string& s) const;

private:
    std::vector<Value> items_;
};

class Dictionary : public Object {
public:
    using Map = std::map<std::string, Value, std::less<>>;
    Dictionary() = default;
    explicit Dictionary(Map m) : map_(std::move(m)) {}
    static Ptr<Dictionary> create(Map m = {}) { return make<Dictionary>(std::move(m)); }

    size_t count() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    const Value& objectForKey(std::string_view key) const;  // Null value when absent
    const Value& operator[](std::string_view key) const { return objectForKey(key); }
    bool has(std::string_view key) const { return map_.find(key) != map_.end(); }
    void setObjectForKey(Value v, std::string key);
    void removeObjectForKey(std::string_view key);
    void clear() { map_.clear(); }
    std::vector<std::string> allKeys() const;

    Map& map() { return map_; }
    const Map& map() const { return map_; }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

    // Typed readers: a missing key gives the default, never an error.
    Value objectForKeyDefaultValue(std::string_view key, const Value& def) const;
    int intValueForKeyDefaultValue(std::string_view key, int def) const;
    unsigned long unsignedIntegerValueForKeyDefaultValue(std::string_view key, unsigned long def) const;
    float floatValueForKeyDefaultValue(std::string_view key, float def) const;
    bool boolValueForKeyDefaultValue(std::string_view key, bool def) const;
    std::string stringValueForKeyDefaultValue(std::string_view key, const std::string& def) const;
    Point cgPointValueForKeyDefaultValue(std::string_view key, Point def) const;
    qkColor3B qkColor3BValueForKeyDefaultValue(std::string_view key, qkColor3B def) const;
    qkColor4B qkColor4BValueForKeyDefaultValue(std::string_view key, qkColor4B def) const;
    qkColor4F qkColor4FValueForKeyDefaultValue(std::string_view key, qkColor4F def) const;
    Dictionary* dictionaryForKey(std::string_view key) const;  // null unless a dictionary
    Array* arrayForKey(std::string_view key) const;            // null unless an array
    // The "assertIfNil" readers assert nothing: they are the plain lookup.
    const Value& objectForKeyAssertIfNil(std::string_view key, bool) const { return objectForKey(key); }
    int intValueForKeyAssertIfNil(std::string_view key, bool) const { return intValueForKeyDefaultValue(key, 0); }
    unsigned long unsignedIntegerValueForKeyAssertIfNil(std::string_view key, bool) const {
        return unsignedIntegerValueForKeyDefaultValue(key, 0);
    }
    float floatValueForKeyAssertIfNil(std::string_view key, bool) const { return floatValueForKeyDefaultValue(key, 0); }
    bool boolValueForKeyAssertIfNil(std::string_view key, bool) const { return boolValueForKeyDefaultValue(key, false); }
    Point cgPointValueForKeyAssertIfNil(std::string_view key, bool) const;

    // The receiver read as a point {"x", "y"} or a colour {"r", "g", "b"}.
    Point cgPointValue() const;
    qkColor3B qkColor3BValue() const;
    static Ptr<Dictionary> dictionaryFromCGPoint(Point p);

    // Calls the member function on every value that is an object (keys ignored, in the
    // dictionary's order; other values are skipped). The values are those present when
    // the call begins, held while it runs. Every object must be of the member's class.
    void makeObjectsPerformSelectorWithObject(SEL_CallFuncO sel, Object* arg) const;
    void makeObjectsPerformSelector(SEL_CallFunc sel) const;

private:
    Map map_;
};

class Data : public Object {
public:
    Data() = default;
    explicit Data(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    static Ptr<Data> create(std::vector<uint8_t> bytes = {}) { return make<Data>(std::move(bytes)); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    size_t length() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

// String helpers of the game's data code. As the platform's strings, the empty string
// is contained in nothing; character sets are strings of UTF-8 characters.
bool stringContains(std::string_view s, std::string_view part);
std::string stringByRemovingFromBeginCharactersFromSet(std::string_view s, std::string_view set);
std::string stringByRemovingFromEndCharactersFromSet(std::string_view s, std::string_view set);
// Replaces every occurrence; answers how many were replaced.
size_t replaceOccurrencesOfStringWithString(std::string& s, std::string_view from, std::string_view to);

// The leading decimal number of s (white space, sign, digits, fraction, exponent; no
// hexadecimal, infinities or NaNs), read in the C locale. Answers the characters used,
// 0 (and out = 0) when s does not begin with a number.
size_t scanLeadingNumber(std::string_view s, double& out);
// The whole word as such a number, when it is one and finite: "0x10", "1e999", "nan" and
// "5x" are not.
bool readWholeDecimalNumber(std::string_view word, double& out);
