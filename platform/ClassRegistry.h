// Classes by name: the data names classes ("ClassName", "ControllerClass"), and
// the game makes them by that name and asks whether one is a kind of another.
//
//   class HXFoo : public HXBar { ... };
//   GRUMBO_REGISTER_CLASS(HXFoo, HXBar)       // in HXFoo.cpp
//
// Libraries that register classes are linked whole (see cmake/Grumbo.cmake).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"

class ClassRegistry {
public:
    using Factory = std::function<Ptr<Object>()>;
    static ClassRegistry& shared();

    // Registers a class with its direct base class name ("" for a root) and a factory
    // that makes a default-constructed instance (may be empty for abstract classes).
    bool registerClass(const std::string& name, const std::string& base, Factory factory);
    bool hasClass(const std::string& name) const;
    // A new instance, or null (and a log line) for an unknown or abstract class.
    Ptr<Object> create(const std::string& name) const;
    // True when the class is the other one or derives from it (through registered bases).
    bool isKindOf(const std::string& name, const std::string& of) const;
    std::string baseOf(const std::string& name) const;
    std::vector<std::string> classNames() const;

private:
    struct Entry {
        std::string base;
        Factory factory;
    };
    std::vector<std::pair<std::string, Entry>> entries_;
    const Entry* find(const std::string& name) const;
};

// Makes a registered class by name and casts it; null when unknown or of another kind.
template <class T>
Ptr<T> createObjectOfClass(const std::string& name) {
    return ptr_cast<T>(ClassRegistry::shared().create(name));
}

#define GRUMBO_REGISTER_CLASS(Cls, Base)                                                     \
    static const bool grumbo_registered_##Cls = ClassRegistry::shared().registerClass(       \
        #Cls, #Base, []() -> Ptr<Object> { return make<Cls>(); })
#define GRUMBO_REGISTER_ABSTRACT_CLASS(Cls, Base) \
    static const bool grumbo_registered_##Cls = ClassRegistry::shared().registerClass(#Cls, #Base, nullptr)
#define GRUMBO_REGISTER_ROOT_CLASS(Cls)                                                      \
    static const bool grumbo_registered_##Cls = ClassRegistry::shared().registerClass(       \
        #Cls, "", []() -> Ptr<Object> { return make<Cls>(); })
