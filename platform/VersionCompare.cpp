#include "platform/VersionCompare.h"

#include <cctype>

namespace {
bool isVersionDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

int compareVersionsNumerically(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isVersionDigit(a[i]) && isVersionDigit(b[j])) {
            // Compare the two runs of digits as numbers of any length: skip leading
            // zeros, then the longer run is the greater, then digit by digit.
            size_t ei = i, ej = j;
            while (ei < a.size() && isVersionDigit(a[ei])) ++ei;
            while (ej < b.size() && isVersionDigit(b[ej])) ++ej;
            size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            size_t li = ei - si, lj = ej - sj;
            if (li != lj) return li < lj ? -1 : 1;
            for (size_t k = 0; k < li; ++k)
                if (a[si + k] != b[sj + k]) return a[si + k] < b[sj + k] ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}
