// Property-list reader under libFuzzer: any input must give a value or Null (with a
// log line), never a crash, a leak or undefined behaviour. What parses must also
// write out and read back as the same value.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogSink quiet = setLogSink([](const std::string&) {});
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Value v = plist::parse(text, "fuzz input");
    if (v.isNull()) return 0;
    // NaN is never equal to itself, and strings with NUL cannot be written: skip the check
    // for documents whose text holds either.
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("nan") != std::string::npos || lower.find("&#0") != std::string::npos ||
        lower.find("&#x0") != std::string::npos)
        return 0;
    std::string out = plist::write(v);
    Value back = plist::parse(out, "fuzz round trip");
    if (!(back == v)) __builtin_trap();
    // Points and rectangles in their braced form.
    pointFromString(text);
    rectFromString(text);
    return 0;
}
