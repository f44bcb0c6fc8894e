// The state dump's "sticky" section: the strips of adhesive tape, the
// blobs of super glue, the soda bottles and the jelly.
#pragma once

void HXPublishStickySection();
