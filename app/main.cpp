/*
 * Parses the command line, then either reports an error (exit code 2), prints the usage (0) or
 * returns the app's own result.
 */
#include <cstdio>

#include "app/GrumboApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    OptionsResult parsed = parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "grumbo: %s\n%s", parsed.error.c_str(), usageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    GrumboApp app(parsed.options);
    return app.run();
}
