// A dictionary from string keys to objects that also answers the key of an object
// (by identity). An object has at most one key in the reverse direction: the one it
// was stored under last while that entry lasts.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"

class QKDictionaryReverse : public Object {
public:
    QKDictionaryReverse() = default;
    explicit QKDictionaryReverse(size_t capacity) { reverse_.reserve(capacity); }

    void setObjectForKey(Object* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    // Removes the object's entry; an object that is not held changes nothing.
    void removeObject(const Object* object);
    void removeAllObjects();
    Object* objectForKey(const std::string& key) const;
    // The key or "" (with found false) when the object is not held.
    std::string keyForObject(const Object* object, bool* found = nullptr) const;
    size_t count() const { return straight_.size(); }
    std::vector<std::string> allKeys() const;

private:
    std::map<std::string, Ptr<Object>> straight_;
    std::unordered_map<const Object*, std::string> reverse_;
};
