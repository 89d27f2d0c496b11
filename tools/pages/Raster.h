#pragma once
// Pixel work of the page tool: PNG writing, region labels, distances, downscaling.

#include <cstdint>
#include <string>
#include <vector>

namespace PagesTool {

enum class PngKind { Grey = 0, Rgb = 2, GreyAlpha = 4, Rgba = 6 };

// `pixels` holds 1, 2, 3 or 4 bytes per pixel by kind, rows from the top.
bool WritePng(const std::string& path, int width, int height, PngKind kind, const std::vector<std::uint8_t>& pixels,
              std::string& error);

// 4-connected components of the pixels where `open` is true; labels from 1 in scan order, 0 elsewhere.
int LabelComponents(int width, int height, const std::vector<std::uint8_t>& open, std::vector<std::int32_t>& labels);

// Squared Euclidean distance of every pixel to the nearest closed pixel (open = false) or to the
// outside of the picture.
std::vector<float> SquaredDistance(int width, int height, const std::vector<std::uint8_t>& open);

// Gives every pixel with label 0 the label of the nearest labelled pixel, walking 4-neighbours.
void GrowLabels(int width, int height, std::vector<std::int32_t>& labels);

// Box-filter downscale by an integer factor; `channels` bytes per pixel.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& pixels, int width, int height, int channels,
                                 int factor);

} // namespace PagesTool
