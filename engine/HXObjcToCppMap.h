// A map from an object (in every use a touch) to a value allocated with new. The
// keys are retained and compared by identity; the values belong to the map.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Object.h"

template <class K, class V>
class HXObjcToCppMap {
public:
    // Visits the pairs of the map (enumerate).
    class IEnumerator {
    public:
        virtual ~IEnumerator() = default;
        virtual void visit(K* key, V* value) = 0;
    };

    HXObjcToCppMap() = default;
    HXObjcToCppMap(const HXObjcToCppMap&) = delete;
    HXObjcToCppMap& operator=(const HXObjcToCppMap&) = delete;
    ~HXObjcToCppMap() { clear(); }

    // Stores the pair and retains the key. A key that has a value already gets the
    // new one; the old value is deleted.
    void set(K* key, V* value) {
        if (!key) {
            delete value;
            return;
        }
        auto it = m_dictionary.find(key);
        if (it != m_dictionary.end()) {
            if (it->second != value) {
                V* old = it->second;
                it->second = value;
                delete old;
            }
            return;
        }
        key->retain();
        m_dictionary.emplace(key, value);
    }

    V* get(K* key) const {
        auto it = m_dictionary.find(key);
        return it == m_dictionary.end() ? nullptr : it->second;
    }

    // Deletes the value, then removes the pair (releasing the key).
    void remove(K* key) {
        auto it = m_dictionary.find(key);
        if (it == m_dictionary.end()) return;
        V* value = it->second;
        m_dictionary.erase(it);
        delete value;
        key->release();
    }

    size_t count() const { return m_dictionary.size(); }

    void clear() {
        while (!m_dictionary.empty()) remove(m_dictionary.begin()->first);
    }

    // Visits the pairs present when it starts; a pair removed by the visitor meanwhile
    // is skipped.
    void enumerate(IEnumerator& e) {
        std::vector<K*> keys;
        keys.reserve(m_dictionary.size());
        for (auto& kv : m_dictionary) keys.push_back(kv.first);
        for (K* k : keys) {
            V* v = get(k);
            if (v) e.visit(k, v);
        }
    }

private:
    std::unordered_map<K*, V*> m_dictionary;
};
