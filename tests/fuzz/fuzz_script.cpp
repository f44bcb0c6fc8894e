// Script reader under libFuzzer: any text gives events or an error naming a line, never a
// crash or undefined behaviour; the events it gives are within the reader's bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptParseResult r = parseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!r.ok() && (!r.events.empty() || r.error.compare(0, 5, "line ") != 0)) __builtin_trap();
    double last = 0;
    for (const ScriptEvent& e : r.events) {
        if (e.time < last || e.time > 86400 || e.touchId < 0) __builtin_trap();
        last = e.time;
    }
    return 0;
}
