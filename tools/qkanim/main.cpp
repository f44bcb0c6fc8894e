// qkanim SOURCE.json OUT.qkanim: writes a skeletal animation from its readable source
// form (see data/README.md, "Skeletal animations"): the node tree, each channel's key
// frames with straight or smooth handles, the curves sampled at one sample per
// sixtieth of a second, and the timed callbacks. A source with a mistake stops the
// build with the reason; the written file is read back through the game's reader.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/PropertyList.h"
#include "tools/qkanim/AnimationSource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qkanim SOURCE.json OUT.qkanim\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "qkanim: cannot read %s\n", argv[1]);
        return 1;
    }
    nlohmann::json source = nlohmann::json::parse(in, nullptr, false, true);
    if (source.is_discarded()) {
        std::fprintf(stderr, "qkanim: %s is not JSON\n", argv[1]);
        return 1;
    }
    std::string error;
    Ptr<QKAnimationFile> file = animsource::build(source, error);
    if (!file) {
        std::fprintf(stderr, "qkanim: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const Value plist(file->plistRepresentation());
    if (!plist::writeFile(plist, argv[2]) || plist::readFile(argv[2]) != plist) {
        std::fprintf(stderr, "qkanim: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
