#pragma once
// Copies a picture into a render texture, stretched to its size (premultiplied, as cameras draw).

#include <memory>

namespace Platform {

class RenderTexture;
class Texture2D;

std::shared_ptr<RenderTexture> CopyToRenderTexture(const Texture2D& source, int width, int height);

} // namespace Platform
