/*
 * Turns the device family codes of an information dictionary into one slash-separated text, and
 * caches the first answer for the process.
 */
#include "platform/Bundle.h"

#include <mutex>

std::string deviceFamilyStringForInfo(const Dictionary* info) {
    Array* families = info ? info->arrayForKey("UIDeviceFamily") : nullptr;
    if (!families) return {};
    std::string out;
    for (const Value& v : *families) {
        std::string code = v.asString();
        if (!out.empty()) out += '/';
        out += code == "1" ? "iPhone" : code == "2" ? "iPad" : code;
    }
    return out;
}

std::string deviceFamilyString(const Dictionary* info) {
    static std::once_flag once;
    static std::string cached;
    // Whatever the first caller passes is final: a null dictionary there fixes the answer at "".
    std::call_once(once, [&] { cached = deviceFamilyStringForInfo(info); });
    return cached;
}
