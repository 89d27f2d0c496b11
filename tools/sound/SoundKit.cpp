/*
 * Supplies the parts for synthesising mono clips and storing them: noise, filters, envelopes,
 * mixing, level control, Vorbis output, and the file hashing used for the manifest. Most functions
 * work in place on a float buffer, and levels are measured again after scaling so that the caller
 * gets the final figures. The noise source and filters keep state between calls, so one object
 * should serve one continuous signal, sample by sample.
 */
#include "SoundKit.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

namespace Sound {

// Note 69 is 440 Hz and every 12 steps double it, so 81 gives 880; fractions give pitches between
// the keys.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// The state must start non-zero: zero maps to itself, and every sample would then be -1.
float Noise::Next() {
    // xorshift32
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Maps the 32-bit state to -1 through 1, with 2147483648 landing on 0.
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
}

// Call this before LowPass. At 48000 Hz a 1000 Hz cutoff gives a of about 0.123, the share of the
// remaining distance y covers per sample. y is kept, so the cutoff can move during a sound without
// a jump.
void OnePole::SetCutoff(double hz, int rate) {
    a = 1.0 - std::exp(-2.0 * PI * hz / rate);
}

float OnePole::LowPass(float x) {
    y += a * (x - y);
    return static_cast<float>(y);
}

float BandPass::Process(float x, double hz, double q, int rate) {
    // The cap holds f at 1 or less, because this filter becomes unstable at high tuning: at 48000
    // Hz anything above 8000 Hz is treated as 8000, where f is 2 * sin(PI / 6) = 1.
    double f = 2.0 * std::sin(PI * std::min(hz, rate / 6.0) / rate);
    // high uses the previous low and band, while low then uses the new band; reordering these
    // steps changes the filter. A larger q means less damping and a narrower band.
    double high = x - low - band / q;
    band += f * high;
    low += f * band;
    return static_cast<float>(band);
}

// Rises in a straight line to 1, then falls by a factor of e every decay seconds: attack 0.01 and
// decay 0.2 give about 0.37 at t = 0.21. A zero attack skips the ramp and its division.
double Pluck(double t, double attack, double decay) {
    if (t < 0) {
        return 0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

// attack plus release must fit within length. Otherwise the value jumps where the attack ends: 1,
// 1.5 and 1 for attack, length and release drop from 1 to 0.5 at t = 1.
double Swell(double t, double attack, double length, double release) {
    if (t < 0 || t > length) {
        return 0;
    }
    if (t < attack) {
        return t / attack;
    }
    if (t > length - release) {
        return (length - t) / release;
    }
    return 1;
}

void Mix(Buffer& target, const Buffer& source, int offset, float gain, bool wrap) {
    const auto n = static_cast<long>(target.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        long at = offset + static_cast<long>(i);
        if (wrap) {
            // The remainder keeps the sign of at, hence the second step: with n = 10, -3 becomes
            // -3, then 7. A tail past the end lands at the start, as a seamless loop needs.
            // Wrapping requires a non-empty target.
            at = ((at % n) + n) % n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        target[static_cast<std::size_t>(at)] += source[i] * gain;
    }
}

Levels Measure(const Buffer& buffer, int rate) {
    Levels levels;
    double peak = 0;
    for (float s : buffer) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    }
    // Blocks of 10 ms; those more than 40 dB under the loudest block are silence and do not count.
    const std::size_t block = static_cast<std::size_t>(rate / 100);
    std::vector<double> energies;
    for (std::size_t start = 0; start < buffer.size(); start += block) {
        double sum = 0;
        std::size_t end = std::min(buffer.size(), start + block);
        for (std::size_t i = start; i < end; ++i) {
            sum += static_cast<double>(buffer[i]) * buffer[i];
        }
        // A short last block is divided by its own length, so it is not mistaken for a quiet one.
        energies.push_back(sum / static_cast<double>(end - start));
    }
    double loudest = energies.empty() ? 0 : *std::max_element(energies.begin(), energies.end());
    double sum = 0;
    int counted = 0;
    for (double e : energies) {
        // These are energies, so 1e-4 is 40 dB. The strict comparison counts no block of an
        // all-zero buffer.
        if (e > loudest * 1e-4) {
            sum += e;
            ++counted;
        }
    }
    // Silence keeps the default levels, since the logarithm of 0 is not finite.
    if (peak > 0) {
        levels.peakDb = 20 * std::log10(peak);
    }
    if (counted > 0 && sum > 0) {
        levels.rmsDb = 10 * std::log10(sum / counted);
    }
    return levels;
}

Levels Normalise(Buffer& buffer, double targetRmsDb, double ceilingDb, int rate) {
    Levels before = Measure(buffer, rate);
    if (before.peakDb <= -120) {
        return before;
    }
    // The smaller gain wins, so the ceiling outranks the target: rms -30 and peak -6 with target
    // -24 and ceiling -3 allow 3 dB, not 6, and rms ends at -27.
    double gainDb = std::min(targetRmsDb - before.rmsDb, ceilingDb - before.peakDb);
    auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (float& s : buffer) {
        s *= gain;
    }
    return Measure(buffer, rate);
}

// The outermost sample of each fade becomes exactly 0. A zero duration skips its loop and so its
// division; fades that overlap in a short clip multiply.
void FadeEdges(Buffer& buffer, double inSeconds, double outSeconds, int rate) {
    const auto in = static_cast<std::size_t>(inSeconds * rate);
    const auto out = static_cast<std::size_t>(outSeconds * rate);
    for (std::size_t i = 0; i < in && i < buffer.size(); ++i) {
        buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out && i < buffer.size(); ++i) {
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

bool WriteOgg(const std::filesystem::path& path, const Buffer& buffer, int rate, float quality) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        std::fprintf(stderr, "vorbis cannot encode %d Hz at quality %.2f\n", rate, quality);
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "crayon-garden cg-sound");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x43470001); // a fixed serial keeps rebuilds byte-identical
    ogg_packet header;
    ogg_packet headerComment;
    ogg_packet headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the three headers out now, so that audio begins on a new page as Ogg Vorbis
    // requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
    }

    const std::size_t chunk = 4096;
    std::size_t written = 0;
    bool end = false;
    // The encoder holds samples back, so the loop runs until the last page is written, not until
    // the buffer is used up.
    while (!end) {
        std::size_t n = std::min(chunk, buffer.size() - written);
        if (n == 0) {
            // A count of 0 tells the encoder the input has ended; it then releases the rest and
            // marks the last packet, which sets end below.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                channels[0][i] = std::clamp(buffer[written + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            written += n;
        }
        // One chunk can yield no block or several, so everything ready is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
                    std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
                    if (ogg_page_eos(&page)) {
                        end = true;
                    }
                }
            }
        }
    }
    // info goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

std::string Fnv1a64(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned bytes keep values above 127 from being sign-extended, and the product wraps modulo
    // 2^64 by design.
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016" PRIx64, h);
    return out;
}

// Binary mode makes the hash cover the exact bytes. A file that cannot be opened gives an empty
// string, just like an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace Sound
