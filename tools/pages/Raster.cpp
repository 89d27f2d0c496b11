/*
 * Works on flat pixel buffers stored row by row from the top, where pixel (x, y) has index y *
 * width + x. The functions share no state, and buffers must match the given sizes because indexes
 * are not tested. LabelComponents numbers the open regions, and GrowLabels can spread such numbers
 * over the pixels still at 0. SquaredDistance runs Distance1D over columns and then rows, while
 * WritePng and Shrink handle interleaved channels.
 */
#include "Raster.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace PagesTool {

bool WritePng(const std::string& path, int width, int height, PngKind kind, const std::vector<std::uint8_t>& pixels,
              std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any later png call
    // also lands in this cleanup. `png` is tested first because png_jmpbuf needs a valid struct.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng failed on " + path;
        return false;
    }
    int channels = kind == PngKind::Grey ? 1 : kind == PngKind::GreyAlpha ? 2 : kind == PngKind::Rgb ? 3 : 4;
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    // The PngKind values are PNG's own colour type numbers, so the cast is enough; a new kind must
    // keep to them and extend `channels`.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 static_cast<int>(kind), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * width * channels);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

// Flood-fills from each open pixel that has no label yet, using its own stack so that a large
// region cannot exhaust the call stack. An open row of 1 0 1 gets labels 1 0 2 and returns 2.
int LabelComponents(int width, int height, const std::vector<std::uint8_t>& open, std::vector<std::int32_t>& labels) {
    labels.assign(static_cast<std::size_t>(width) * height, 0);
    std::vector<std::int32_t> stack;
    int count = 0;
    for (int start = 0; start < width * height; ++start) {
        if (!open[start] || labels[start]) {
            continue;
        }
        labels[start] = ++count;
        stack.push_back(start);
        while (!stack.empty()) {
            int p = stack.back();
            stack.pop_back();
            int x = p % width, y = p / width;
            // -1 marks a neighbour outside the picture. Without the x tests, p + 1 at a row's end
            // would run into the next row.
            int next[4] = {x > 0 ? p - 1 : -1, x + 1 < width ? p + 1 : -1, y > 0 ? p - width : -1,
                           y + 1 < height ? p + width : -1};
            for (int q : next) {
                if (q >= 0 && open[q] && !labels[q]) {
                    // Labelled when pushed, not when popped, so no pixel enters the stack twice.
                    labels[q] = count;
                    stack.push_back(q);
                }
            }
        }
    }
    return count;
}

namespace {

// One line of the lower envelope of parabolas (Felzenszwalb and Huttenlocher).
void Distance1D(const float* f, int n, float* d, std::vector<int>& v, std::vector<float>& z) {
    const float INF = std::numeric_limits<float>::infinity();
    auto cross = [&](int q, int p) {
        return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -INF;
    z[1] = INF;
    for (int q = 1; q < n; ++q) {
        float s = cross(q, v[k]);
        // A new parabola that wins before the previous one's range begins hides it completely.
        // z[0] is minus infinity, so a finite `s` stops the loop before k drops below 0.
        while (s <= z[k]) {
            --k;
            s = cross(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = INF;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) {
            ++k;
        }
        float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

} // namespace

std::vector<float> SquaredDistance(int width, int height, const std::vector<std::uint8_t>& open) {
    // A closed frame one pixel outside the picture makes its edge a wall.
    int w = width + 2, h = height + 2;
    // Large but finite: with infinity, `cross` would subtract infinity from infinity and get NaN.
    const float BIG = 1e20f;
    std::vector<float> grid(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grid[static_cast<std::size_t>(y + 1) * w + x + 1] = open[static_cast<std::size_t>(y) * width + x] ? BIG : 0;
        }
    }
    int longest = std::max(w, h);
    std::vector<float> f(longest), d(longest), z(longest + 1);
    std::vector<int> v(longest);
    // Columns come first; the row pass then takes their squared distances as `f` and adds the
    // squared horizontal part. Thanks to the frame, the middle of a fully open 3 × 3 picture gets
    // 4.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            f[y] = grid[static_cast<std::size_t>(y) * w + x];
        }
        Distance1D(f.data(), h, d.data(), v, z);
        for (int y = 0; y < h; ++y) {
            grid[static_cast<std::size_t>(y) * w + x] = d[y];
        }
    }
    std::vector<float> result(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < h; ++y) {
        Distance1D(&grid[static_cast<std::size_t>(y) * w], w, d.data(), v, z);
        if (y == 0 || y == h - 1) {
            continue;
        }
        for (int x = 1; x < w - 1; ++x) {
            result[static_cast<std::size_t>(y - 1) * width + x - 1] = d[x];
        }
    }
    return result;
}

// Spreads breadth-first from all labelled pixels at once, so nearness is counted in steps. On a
// tie the pixel queued earlier wins: 1 0 2 becomes 1 1 2. With no labels at all, nothing changes.
void GrowLabels(int width, int height, std::vector<std::int32_t>& labels) {
    std::vector<std::int32_t> queue;
    queue.reserve(labels.size());
    for (int p = 0; p < width * height; ++p) {
        if (labels[p]) {
            queue.push_back(p);
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        int p = queue[head];
        int x = p % width, y = p / width;
        int next[4] = {x > 0 ? p - 1 : -1, x + 1 < width ? p + 1 : -1, y > 0 ? p - width : -1,
                       y + 1 < height ? p + width : -1};
        for (int q : next) {
            if (q >= 0 && !labels[q]) {
                labels[q] = labels[p];
                queue.push_back(q);
            }
        }
    }
}

// Averages each channel separately over factor × factor blocks and rounds down: 10, 11, 11, 11
// gives 43 / 4 = 10. `factor` must be at least 1, and columns or rows beyond the last whole block
// are dropped.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& pixels, int width, int height, int channels,
                                 int factor) {
    int w = width / factor, h = height / factor;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < channels; ++c) {
                unsigned sum = 0;
                for (int j = 0; j < factor; ++j) {
                    const std::uint8_t* row =
                        &pixels[(static_cast<std::size_t>(y * factor + j) * width + x * factor) * channels + c];
                    for (int i = 0; i < factor; ++i) {
                        sum += row[static_cast<std::size_t>(i) * channels];
                    }
                }
                out[(static_cast<std::size_t>(y) * w + x) * channels + c] =
                    static_cast<std::uint8_t>(sum / static_cast<unsigned>(factor * factor));
            }
        }
    }
    return out;
}

} // namespace PagesTool
