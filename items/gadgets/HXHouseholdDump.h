// The state dump's "household" section: each cactus's arms (health, broken) and needles
// made, each angel's phase, each TV set's break stage, static and crash pieces, each milk
// bottle's put-out effects, each keyboard's keys, each pie, each nitrogen chunk, each vase and
// the vase on the head, the peas and slop lumps on the field, the chosen pea soup's or slop's
// counts, the doll's fart flight and the food counters. Published once, by the first of them made.
#pragma once

void HXPublishHouseholdSection();
