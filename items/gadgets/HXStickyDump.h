// The state dump's "sticky" section: the strips of adhesive tape, the
// blobs of super glue and the soda bottles.
#pragma once

void HXPublishStickySection();
