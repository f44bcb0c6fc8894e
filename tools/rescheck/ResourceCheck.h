// The resource check: loads every resource of a resource folder and every
// resource that its property lists name, as each device variant would find it
// (its own suffix first, then each earlier one), and reports what is missing
// or broken.
#pragma once

#include <string>
#include <vector>

struct ResourceProblem {
    std::string name;     // the resource as named ("Saw.png")
    std::string namedBy;  // the file that names it ("" for a file of the folder itself)
    std::string detail;   // which devices miss it, or why it cannot be loaded
};

struct ResourceReport {
    std::vector<ResourceProblem> missing;
    std::vector<ResourceProblem> broken;
    int checked = 0;  // resources loaded or resolved
    bool ok() const { return missing.empty() && broken.empty(); }
    // "missing resource: NAME (named by FILE; DETAIL)" and "broken resource: NAME: DETAIL"
    std::vector<std::string> lines() const;
    bool isMissing(const std::string& name) const;
};

ResourceReport checkResourceFolder(const std::string& dir);
