// plistcopy IN OUT: checks that IN is a clean XML property list and copies
// it byte for byte; a broken list stops the build with the reason the game's
// reader gives for it.
#include <cstdio>
#include <string>

#include "tools/reslib/Files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: plistcopy IN OUT\n");
        return 2;
    }
    std::string text;
    if (!readTextFile(argv[1], text)) {
        std::fprintf(stderr, "plistcopy: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string reason;
    if (!checkPropertyList(text, argv[1], reason)) {
        std::fprintf(stderr, "plistcopy: %s\n", reason.c_str());
        return 1;
    }
    if (!writeFileAtomic(argv[2], text)) {
        std::fprintf(stderr, "plistcopy: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
