#pragma once

#include "platform/core/Quaternion.h"

namespace Coloring1::Common::Extensions {

class QuaternionExtension {
public:
    // Spherical interpolation of p towards q by t; with `shortCut` and a negative dot product the result
    // takes the other way round and is normalised.
    static Platform::Quaternion Slerp(Platform::Quaternion p, Platform::Quaternion q, float t, bool shortCut);
    static Platform::Quaternion ScalarMultiply(Platform::Quaternion q, float s);
    static Platform::Quaternion Add(Platform::Quaternion p, Platform::Quaternion q);
};

} // namespace Coloring1::Common::Extensions
