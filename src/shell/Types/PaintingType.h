#pragma once
// The painting type of a coloring scene's canvas input: drawing band, grabbed area, grey test.
#include "platform/paint/PaintingType.h"

using PaintingType = Platform::Paint::PaintingType;
