// Build information written to the log when the program is loaded:
//   HX_STATIC_LOG("offer wall: enabled");
// at namespace scope in a source file writes the line once, before main (it goes out with the
// program's first line of its own, see QKLogAtLoad).
#pragma once

struct HXStaticLog {
    explicit HXStaticLog(const char* line);
};

#define HX_STATIC_LOG_CAT2(a, b) a##b
#define HX_STATIC_LOG_CAT(a, b) HX_STATIC_LOG_CAT2(a, b)
#define HX_STATIC_LOG(line) static const HXStaticLog HX_STATIC_LOG_CAT(hxStaticLog, __LINE__)(line)
