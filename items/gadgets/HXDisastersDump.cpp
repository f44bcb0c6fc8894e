#include "items/gadgets/HXDisastersDump.h"

#include "platform/SystemSound.h"

StateDumpEntry HXDisastersDump::entry(const std::string& name, StateDump::Writer writer) {
    // Once a disaster has been chosen the run's vibrations stay in the section.
    static StateDumpEntry vibrations(kSection, "vibrations",
                                     [] { return nlohmann::json(SystemSound::vibrationCount()); });
    return StateDumpEntry(kSection, name, std::move(writer));
}
