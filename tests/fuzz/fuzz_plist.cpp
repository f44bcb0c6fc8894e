// Property-list reader under libFuzzer: any input must give a value or Null (with a
// log line), never a crash, a leak or undefined behaviour. Whatever the salvaging reader
// (the one saves are read with) keeps must write out whole and read back strictly as the
// same document: a save that loads can always be saved again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
bool gWriterRefused = false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogSink quiet = setLogSink([](const std::string& line) {
        if (line.find("written without") != std::string::npos) gWriterRefused = true;
    });
    std::string_view text(reinterpret_cast<const char*>(data), size);
    plist::parse(text, "fuzz input");
    Value v = plist::parse(text, "fuzz input", true);
    if (v.isNull()) return 0;
    gWriterRefused = false;
    const std::string out = plist::write(v);
    if (gWriterRefused) __builtin_trap();  // the reader accepted what the writer cannot hold
    plist::ReadReport back;
    Value again = plist::parse(out, "fuzz round trip", false, &back);
    if (!back.whole() || plist::write(again) != out) __builtin_trap();
    // Points and rectangles in their braced form.
    pointFromString(text);
    rectFromString(text);
    return 0;
}
