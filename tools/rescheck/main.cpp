// rescheck DIR: checks a resource folder (see ResourceCheck.h), prints one line
// per missing or broken resource and exits 1 when there is any.
#include <cstdio>

#include "tools/rescheck/ResourceCheck.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rescheck RESOURCE-FOLDER\n");
        return 2;
    }
    ResourceReport report = checkResourceFolder(argv[1]);
    for (const auto& line : report.lines()) std::printf("%s\n", line.c_str());
    std::printf("rescheck: %d resources checked, %zu missing, %zu broken\n", report.checked, report.missing.size(),
                report.broken.size());
    return report.ok() ? 0 : 1;
}
