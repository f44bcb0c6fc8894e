/*
 * Turns the command line into an Options record and holds the help text that describes it.
 * parseOptions walks the arguments once, left to right, and two local helpers fetch and check the
 * value that follows an option's name. The first problem sets the result's error and ends the
 * walk, so fields set by earlier arguments keep their values while later arguments are not looked
 * at. GrumboApp takes the finished Options and acts on them, relying on checks made here, such as
 * the device name being a known one.
 */
#include "app/Options.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/Device.h"

// The adjacent literals join into one static string, so the caller frees nothing. The option names
// here and the comparisons in parseOptions are separate lists: a new option has to be added to
// both.
const char* usageText() {
    return "usage: grumbo [options]\n"
           "  --device NAME        phone | phone-retina | phone-4inch | tablet (default phone-4inch)\n"
           "  --data-dir DIR       where the saved state lives (default $XDG_DATA_HOME/grumbo)\n"
           "  --resources DIR      the resource folder (default: the build's)\n"
           "  --seed N             seed of all game randomness (default 1)\n"
           "  --headless           draw off-screen, fixed steps of 1/60 s, no window\n"
           "  --frames N           stop after N frames\n"
           "  --script FILE        replay timed input: '<seconds> <verb> <args>' a line\n"
           "  --screenshot PNG     write the last frame as PNG at the end\n"
           "  --dump-state JSON    write the state dump at the end\n"
           "  --skip-logo          start at the loading scene, past the maker's logo\n"
           "  --max-frame-ms N     headless: fail the run (exit 1) on a frame of play (from the script's\n"
           "                       first input on) that takes more CPU time; tells the slowest at the end\n"
           "  --draw-frames all|captured  headless: fill the pixels of every frame (default), or only of\n"
           "                       the frames a screenshot reads (the others are drawn to one pixel)\n"
           "  --fill-progression-slots  developer option: make the progression layer's services at\n"
           "                       start-up (missions, grades, blitz), which the game itself never does\n"
           "  --help               this text\n"
           "script verbs (docs/headless.md has each with its arguments, and the dump's sections):\n"
           "  touch-down|touch-move|touch-up ID X Y     a finger, in surface units from the bottom left\n"
           "  tilt X Y Z | shake | key NAME             device motion; keys as in the window\n"
           "  background | foreground | memory-warning  the application's life cycle\n"
           "  screenshot PNG | dump-state JSON          write the frame or the dump at that time\n"
           "  alert-answer INDEX                        answer the system alert (cancel is 0)\n"
           "  select-item ID                            as choosing the item in the notepad\n"
           "  raise-flag|drop-flag KEY                  hold a flag of the doll\n"
           "  character COMMAND | look COMMAND          the script's hand on the doll and its looks\n"
           "  text UTF8                                 type into the text field with the keyboard\n"
           "  network wifi|cellular|none                the network status from then on\n"
           "  date YYYY-MM-DD HH:MM                     the wall clock's local date and time from then on\n"
           "  open powerup-shop|bank-menu               with --fill-progression-slots: open that screen\n"
           "  quit                                      end the run\n"
           "a line that cannot act (an unknown item, key or word, a number out of range, no alert or\n"
           "text field to take it) stops the run with its line number and exit code 2\n";
}

// An option given twice keeps the later value, and one not given leaves its field as Options
// initialises it. Names must match exactly, so "--seed=5" is an unknown option; the value has to
// be the next argument.
OptionsResult parseOptions(int argc, char** argv) {
    OptionsResult r;
    Options& o = r.options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the loop's own ++i then lands on the next option. The next
        // argument is taken as it stands, even if it starts with dashes. On null the error is
        // already set, and the caller has to break, since a lambda cannot leave the loop.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                r.error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        // A whole decimal number in [lo, hi]; one that does not fit is refused, never wrapped.
        auto number = [&](const char* what, uint64_t lo, uint64_t hi) -> std::optional<uint64_t> {
            const char* v = value(what);
            if (!v) return std::nullopt;
            const char* end = v + std::strlen(v);
            uint64_t n = 0;
            // For an unsigned type from_chars takes no sign or leading space, so "-1" and "+1"
            // fail here instead of wrapping to a huge count.
            auto res = std::from_chars(v, end, n, 10);
            // Too big for 64 bits, or parsed whole but above hi: both get the message that names
            // the limit.
            if (res.ec == std::errc::result_out_of_range || (res.ec == std::errc() && res.ptr == end && n > hi)) {
                r.error = a + " needs " + what + " up to " + std::to_string(hi) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            // Refuses text with no digits, trailing characters ("12x" stops with ptr at the x) and
            // values below lo.
            if (res.ec != std::errc() || res.ptr != end || n < lo) {
                r.error = a + " needs " + what + ", not \"" + v + "\"";
                return std::nullopt;
            }
            return n;
        };
        // Help does not end the walk, so a bad argument after it still sets the error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--skip-logo") {
            o.skipLogo = true;
        } else if (a == "--fill-progression-slots") {
            o.fillProgressionSlots = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--device") {
            const char* v = value("a device name");
            if (!v) break;
            // GrumboApp::setUpPlatform dereferences the profile found for this name without a
            // test, so an unknown name must stop here.
            if (!DeviceProfile::named(v)) {
                r.error = std::string("unknown device \"") + v + "\" (phone, phone-retina, phone-4inch, tablet)";
                break;
            }
            o.device = v;
        } else if (a == "--data-dir") {
            const char* v = value("a folder");
            if (!v) break;
            o.dataDir = v;
        } else if (a == "--resources") {
            const char* v = value("a folder");
            if (!v) break;
            o.resourceDir = v;
        } else if (a == "--seed") {
            auto n = number("a number", 0, UINT64_MAX);
            // With the full 64-bit range allowed, only from_chars' own overflow can refuse a seed
            // as too big: 18446744073709551616 is one too many.
            if (!n) break;
            o.seed = *n;
        } else if (a == "--frames") {
            // The LONG_MAX bound lets the cast below keep the value. A negative count, which the
            // main loops read as no frame limit, cannot be typed.
            auto n = number("a frame count", 0, static_cast<uint64_t>(LONG_MAX));
            if (!n) break;
            o.frames = static_cast<long>(*n);
        } else if (a == "--max-frame-ms") {
            // Starts at 1 because runHeadless checks frame times only for a limit above 0.
            auto n = number("a number of milliseconds", 1, static_cast<uint64_t>(LONG_MAX));
            if (!n) break;
            o.maxFrameMs = static_cast<long>(*n);
        } else if (a == "--draw-frames") {
            const char* v = value("all or captured");
            if (!v) break;
            if (std::strcmp(v, "all") != 0 && std::strcmp(v, "captured") != 0) {
                r.error = std::string("--draw-frames needs all or captured, not \"") + v + "\"";
                break;
            }
            o.fillCapturedFramesOnly = std::strcmp(v, "captured") == 0;
        } else if (a == "--script") {
            const char* v = value("a script file");
            if (!v) break;
            o.script = v;
        } else if (a == "--screenshot") {
            const char* v = value("a PNG path");
            if (!v) break;
            o.screenshot = v;
        } else if (a == "--dump-state") {
            const char* v = value("a JSON path");
            if (!v) break;
            o.dumpState = v;
        } else {
            r.error = "unknown option " + a;
            break;
        }
    }
    return r;
}
