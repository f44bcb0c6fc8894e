// Set operations on an ordered list of held objects, keeping the list's order:
// minusSet removes every element of the set, unionSet appends, in the set's order,
// each element the list does not yet have.
#pragma once

#include <algorithm>
#include <vector>

template <class P>
void JQMinusSet(std::vector<P>& list, const std::vector<P>& set) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const P& e) { return std::find(set.begin(), set.end(), e) != set.end(); }),
               list.end());
}

template <class P>
void JQUnionSet(std::vector<P>& list, const std::vector<P>& set) {
    for (const P& e : set)
        if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
}
