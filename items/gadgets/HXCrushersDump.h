// The state dump's "crushers" section: the tank, the sixteen-ton weight and the grand piano.
#pragma once

void HXPublishCrushersSection();
