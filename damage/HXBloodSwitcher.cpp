#include "damage/HXBloodSwitcher.h"

HXBloodSwitcher* HXBloodSwitcher::sharedBloodSwitcher() {
    static Ptr<HXBloodSwitcher> shared = make<HXBloodSwitcher>();
    return shared.get();
}
