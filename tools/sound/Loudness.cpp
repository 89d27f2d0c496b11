/*
 * Measures how loud a clip sounds, and decodes Vorbis files so that written output can be measured
 * the same way. Samples pass through two filters in series and are squared, averaged over
 * overlapping blocks and gated twice; the mean of the surviving blocks becomes the result. The
 * filters remember earlier samples, so each measurement builds its own pair.
 */
#include "Loudness.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace Sound {
namespace {

// The factories below fill the five coefficients by position, already scaled for a leading a0 of
// 1. z1 and z2 carry the history, so samples must arrive in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Process(double x) {
        double y = b0 * x + z1;
        // z1 needs the z2 of the previous sample, so it is updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting, designed for `rate`: a +4 dB shelf above about 1.7 kHz (the head's
// effect) and a high-pass at 38 Hz.
Biquad Shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes the filter's corner land on f0 at any rate, which a plain PI * f0 / rate
    // would miss.
    const double k = std::tan(PI * f0 / rate);
    // The linear shelf gain, about 1.585: the filter passes 0 Hz at gain 1 and reaches vh at half
    // the sample rate.
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(PI * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The first three coefficients sum to 0, so a constant offset dies away.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double Lufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : SILENT_LUFS;
}

} // namespace

double IntegratedLoudness(const Buffer& buffer, int rate) {
    if (buffer.empty() || rate <= 0) {
        return SILENT_LUFS;
    }
    Biquad shelf = Shelf(rate), highPass = HighPass(rate);
    std::vector<double> squares(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        double y = highPass.Process(shelf.Process(buffer[i]));
        squares[i] = y * y;
    }
    // Prefix sums make every block's mean one subtraction.
    std::vector<double> sum(squares.size() + 1, 0.0);
    for (std::size_t i = 0; i < squares.size(); ++i) {
        sum[i + 1] = sum[i] + squares[i];
    }
    const auto block = static_cast<std::size_t>(std::lround(0.4 * rate));
    const auto step = static_cast<std::size_t>(std::lround(0.1 * rate));
    std::vector<double> blocks;
    if (squares.size() <= block) {
        blocks.push_back(sum.back() / static_cast<double>(squares.size()));
    } else {
        // A tail that does not fill a block is left out: at 48000 Hz, 50000 samples give 7 blocks
        // ending at 48000.
        for (std::size_t start = 0; start + block <= squares.size(); start += step) {
            blocks.push_back((sum[start + block] - sum[start]) / static_cast<double>(block));
        }
    }
    // Averages energies, not decibels, and gives 0 when no block passes.
    auto gatedMean = [&](double gateLufs) {
        double total = 0;
        int counted = 0;
        for (double z : blocks) {
            if (Lufs(z) > gateLufs) {
                total += z;
                ++counted;
            }
        }
        return counted ? total / counted : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0) {
        return SILENT_LUFS;
    }
    // A first mean of -20 LUFS puts the second gate at -30. The loudest block is never below the
    // mean, so something passes.
    return Lufs(gatedMean(Lufs(absolute) - 10.0));
}

std::optional<Buffer> ReadOgg(const std::filesystem::path& path, int& rate) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return std::nullopt;
    }
    vorbis_info* info = ov_info(&file, -1);
    rate = static_cast<int>(info->rate);
    const int channels = info->channels;
    Buffer out;
    int section = 0;
    for (;;) {
        // The decoder owns these per-channel arrays and reuses them, so the samples are copied out
        // before the next read.
        float** pcm = nullptr;
        long frames = ov_read_float(&file, &pcm, 4096, &section);
        // Damaged data rejects the whole clip, since a partial one would give a misleading
        // loudness.
        if (frames < 0) {
            ov_clear(&file);
            return std::nullopt;
        }
        if (frames == 0) {
            break;
        }
        for (long i = 0; i < frames; ++i) {
            float mixed = 0;
            for (int c = 0; c < channels; ++c) {
                mixed += pcm[c][i];
            }
            out.push_back(mixed / static_cast<float>(channels));
        }
    }
    ov_clear(&file);
    return out;
}

} // namespace Sound
