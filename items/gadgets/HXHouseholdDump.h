// The state dump's "household" section: each cactus's arms (health, broken) and needles
// made, each angel's phase, each TV set's break stage, static and crash pieces, each milk
// bottle's put-out effects. Published once, by the first of them made.
#pragma once

void HXPublishHouseholdSection();
