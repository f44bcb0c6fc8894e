// The state dump's "sticky" section: the strips of adhesive tape and the blobs of super glue.
#pragma once

void HXPublishStickySection();
