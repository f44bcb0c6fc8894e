/*
 * Rolls 0 to 99, turns the roll into a kind by three falling thresholds, and hands out the
 * initialised mushroom with its kind's price.
 */
#include "minigames/HXMushroomFactory.h"

#include "minigames/HXDeathMushroom.h"
#include "minigames/HXGeneralMushroom.h"
#include "minigames/HXJumperMushroom.h"
#include "minigames/HXStrongMushroom.h"
#include "platform/Clock.h"

int HXMushroomFactory::kindFor(float r) const {
    const float d = difficult_;
    // At difficulty 0 the usual thresholds give 80, 7, 7 and 6 percent. At 3 they fall to 50, 63
    // and 79, which gives 50, 13, 16 and 21 percent.
    if (r < shifts_[0] - 10 * d) return 0;
    if (r < shifts_[1] - 8 * d) return 1;
    if (r < shifts_[2] - 5 * d) return 2;
    return 3;
}

Ptr<HXMushroom> HXMushroomFactory::createMushroom() {
    Ptr<HXMushroom> m;
    int price = 0;
    switch (kindFor(static_cast<float>(Random::next32() % 100))) {
        case 0: m = make<HXGeneralMushroom>(); price = HXGeneralMushroom::kPrice; break;
        case 1: m = make<HXJumperMushroom>(); price = HXJumperMushroom::kPrice; break;
        case 2: m = make<HXStrongMushroom>(); price = HXStrongMushroom::kPrice; break;
        default: m = make<HXDeathMushroom>(); price = HXDeathMushroom::kPrice; break;
    }
    if (!m->init()) return nullptr;
    m->setPrice(price);
    return m;
}
