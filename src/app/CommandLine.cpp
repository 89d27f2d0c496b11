/*
 * Turns the argument strings into Options in one pass from left to right, stopping at the first
 * error. Options that take a value fetch it through a small helper that also moves the loop
 * forward, and then check it. Rules between options are tested after the loop, so the order on the
 * command line does not matter. A value may already be stored when its check fails, so the options
 * count only while the error text is empty.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace App {
namespace {

// Both numbers must fill their side of the "x" completely: "1920x1080" passes, while "1920x",
// "1920x1080p" and "1x2x3" fail. The limits themselves are allowed, and width and height are
// written only on success.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    auto first = std::from_chars(text.data(), text.data() + x, w);
    auto second = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (first.ec != std::errc() || second.ec != std::errc() || first.ptr != text.data() + x ||
        second.ptr != text.data() + text.size() || w < 320 || h < 240 || w > 16384 || h > 16384) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

// Parsing starts at args[0], so the program's own name must not be in the list; it would be
// reported as an unknown option.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    auto& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i past the value, so the loop does not read it as an option. Whatever follows is
        // taken, even another option: "--out --seed" names a folder "--seed". At the end of the
        // list it sets the error and returns null, which callers must test for.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a mistake later in the line is still reported.
            o.help = true;
        } else if (arg == "--size") {
            auto* v = value("--size");
            if (v && !ParseSize(*v, o.width, o.height)) {
                result.error = "--size expects WIDTHxHEIGHT between 320x240 and 16384x16384, for example 1920x1080";
            }
        } else if (arg == "--seconds") {
            auto* v = value("--seconds");
            if (v) {
                // std::stod throws when the text does not begin with a number or the number is out
                // of range; -1 sends both cases to the range check below. A whole day, 86400
                // seconds, is still accepted.
                try {
                    o.seconds = std::stod(*v);
                } catch (...) {
                    o.seconds = -1;
                }
                if (o.seconds <= 0 || o.seconds > 24 * 3600) {
                    result.error = "--seconds expects a positive number";
                }
            }
        } else if (arg == "--frames") {
            auto* v = value("--frames");
            if (v) {
                auto end = v->data() + v->size();
                auto parsed = std::from_chars(v->data(), end, o.frames);
                // The end pointer catches trailing characters such as "100x", and the error code
                // catches text without a number and values too large for an int.
                if (parsed.ec != std::errc() || parsed.ptr != end || o.frames <= 0 || o.frames > 10'000'000) {
                    result.error = "--frames expects a positive whole number";
                }
            }
        } else if (arg == "--screenshot") {
            if (auto* v = value("--screenshot")) {
                o.screenshot = *v;
                if (v->empty()) {
                    result.error = "--screenshot expects a file name";
                }
            }
        } else if (arg == "--data-dir") {
            if (auto* v = value("--data-dir")) {
                o.dataDir = *v;
            }
        } else if (arg == "--assets-dir") {
            if (auto* v = value("--assets-dir")) {
                o.assetsDir = *v;
            }
        } else if (arg == "--page") {
            if (auto* v = value("--page")) {
                o.page = *v;
                // A page path names a file under assets/pages/: no way out of it.
                if (v->empty() || v->find("..") != std::string::npos || v->front() == '/') {
                    result.error = "--page expects a page of assets/pages/, for example animals/animals-bunny";
                }
            }
        } else if (arg == "--session") {
            o.session = true;
        } else if (arg == "--monkey") {
            o.monkey = true;
        } else if (arg == "--out") {
            if (auto* v = value("--out")) {
                o.out = *v;
                if (v->empty()) {
                    result.error = "--out expects a folder";
                }
            }
        } else if (arg == "--seed") {
            if (auto* v = value("--seed")) {
                // The type is unsigned, so from_chars refuses a minus sign. Zero is a valid seed,
                // told apart from no seed by the optional.
                std::uint64_t seed = 0;
                auto end = v->data() + v->size();
                auto parsed = std::from_chars(v->data(), end, seed);
                if (parsed.ec != std::errc() || parsed.ptr != end || v->empty()) {
                    result.error = "--seed expects a whole number";
                }
                o.seed = seed;
            }
        } else if (arg == "--replay") {
            if (auto* v = value("--replay")) {
                o.replay = *v;
                // A replay is a monkey run, so together with --session it meets the conflict check
                // after the loop.
                o.monkey = true;
                if (v->empty()) {
                    result.error = "--replay expects an input log";
                }
            }
        } else if (arg == "--read-only-after") {
            if (auto* v = value("--read-only-after")) {
                o.readOnlyAfter = *v;
                if (v->empty()) {
                    result.error = "--read-only-after expects a step of the session, for example free-done";
                }
            }
        } else if (arg == "--settings") {
            if (auto* v = value("--settings")) {
                o.settings = *v;
            }
        } else {
            result.error = "unknown option: " + arg;
        }
        // Stopping here keeps the first message from being overwritten by a later one.
        if (!result.error.empty()) {
            break;
        }
    }
    if (result.error.empty() && o.session && o.monkey) {
        result.error = "--session and --monkey are two different runs; choose one";
    }
    // Tested last, so "--read-only-after free-done --session" is as good as the other order.
    if (result.error.empty() && o.readOnlyAfter && !o.session) {
        result.error = "--read-only-after belongs to --session";
    }
    return result;
}

// The defaults named in this text are written by hand; 1920x1080 has to be kept in step with
// Options.
std::string Usage() {
    return "Usage: crayon-garden [options]\n"
           "  --headless          run without a window (the default when there is no display)\n"
           "  --size WxH          window or surface size (default 1920x1080)\n"
           "  --fullscreen        fullscreen window\n"
           "  --seconds S         length of a headless run\n"
           "  --frames N          end the run after N frames\n"
           "  --screenshot FILE   write the last frame as PNG when the run ends\n"
           "  --data-dir DIR      where records, preferences, pictures and the log live\n"
           "  --assets-dir DIR    the shipped assets\n"
           "  --settings FILE     server addresses, store links and keys\n"
           "  --page PATH         open this page after the splash (animals/animals-bunny, sparkle-animals)\n"
           "  --session           play a child's and a parent's session through every screen\n"
           "  --monkey            random fingers, keys and resizes for --seconds of game time (default 600)\n"
           "  --out DIR           where --session or --monkey writes pictures, logs and the summary\n"
           "  --seed N            one seed for every random source (a run can be repeated)\n"
           "  --replay FILE       play a monkey's input log again\n"
           "  --read-only-after STEP\n"
           "                      the session's data folder refuses every write after this step\n";
}

} // namespace App
