#include "damage/HXStingHelper.h"

HXStingHelper* HXStingHelper::sharedHelper() {
    static Ptr<HXStingHelper> helper = make<HXStingHelper>();
    return helper.get();
}
