// cg-art-render SVG_DIR OUT_DIR MANIFEST [--source-prefix P] [--extra-source FILE]... [--sheet SHEET.png]
//
// Renders every SVG_DIR/*.svg at its own pixel size to OUT_DIR/<name>.png, writes MANIFEST (JSON: each
// output with its source, the source's FNV-1a 64 hash and the size, plus the hashes of the extra sources
// such as the generator scripts) and, with --sheet, one contact sheet of every picture on a checkerboard.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, so a source gives the same hash on every
// platform.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The manifest hash: cheap, stable, and the same few lines in the asset test.
std::string Fnv1a64(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    // The loop variable has to be unsigned: a plain char of 0x80 or more could be negative, and
    // widening it would flip the upper bits of h. The multiplication wraps modulo 2^64, which
    // unsigned arithmetic guarantees.
    for (unsigned char c : bytes) {
        h = (h ^ c) * 1099511628211ull;
    }
    // Sixteen hex digits and the closing NUL. Leading zeros are kept, so the text is the same
    // length for every hash.
    char out[17];
    std::snprintf(out, sizeof out, "%016" PRIx64, h);
    return out;
}

// The surface is a bare pointer without a destructor, so copies of a Picture share one surface.
// main destroys it once, through the copy in its vector.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    cairo_surface_t* surface = nullptr;
};

// Loads one SVG and draws it on a fresh transparent surface, which the caller owns after a true
// result. Failures are printed here, so the caller only has to count them.
bool Render(const fs::path& svg, Picture& picture) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
    if (!handle) {
        std::fprintf(stderr, "%s: %s\n", svg.c_str(), error ? error->message : "cannot load");
        return false;
    }
    gdouble w = 0;
    gdouble h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        std::fprintf(stderr, "%s: no pixel size\n", svg.c_str());
        g_object_unref(handle);
        return false;
    }
    // The surface needs whole pixels, while the viewport below keeps the exact size: a drawing
    // 63.6 wide gets a 64 pixel surface and is drawn 63.6 wide.
    picture.width = static_cast<int>(std::lround(w));
    picture.height = static_cast<int>(std::lround(h));
    picture.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(picture.surface);
    RsvgRectangle viewport{0, 0, w, h};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", svg.c_str(), error ? error->message : "cannot render");
    }
    cairo_destroy(cr);
    g_object_unref(handle);
    return ok;
}

void WriteSheet(const std::vector<Picture>& pictures, const fs::path& out) {
    const int cell = 200;
    const int columns = 10;
    // Rounds up, so a part-filled last row still gets its space: 23 pictures give (23 + 9) / 10 =
    // 3 rows.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * cell);
    cairo_t* cr = cairo_create(sheet);
    // A checkerboard shows what is transparent.
    for (int y = 0; y < rows * cell; y += 20) {
        for (int x = 0; x < columns * cell; x += 20) {
            double v = ((x / 20 + y / 20) % 2) ? 0.86 : 0.74;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 20, 20);
            cairo_fill(cr);
        }
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        // The longer side is fitted into 184 pixels, which leaves a margin of 8 on both sides. A
        // side of 368 gives scale 0.5; the cap of 1.0 keeps small pictures at their own size,
        // centred in the cell.
        double scale = std::min(1.0, (cell - 16.0) / std::max(p.width, p.height));
        double x = static_cast<double>(i % columns) * cell + (cell - p.width * scale) / 2;
        double y = static_cast<double>(i / columns) * cell + (cell - p.height * scale) / 2;
        // Without the save and restore pair, the translation and scale of one picture would add to
        // those of the next.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, p.surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s SVG_DIR OUT_DIR MANIFEST [--source-prefix P] [--extra-source F]... [--sheet S]\n",
                     argv[0]);
        return 2;
    }
    fs::path svgDir = argv[1];
    fs::path outDir = argv[2];
    fs::path manifest = argv[3];
    std::string prefix;
    std::vector<fs::path> extras;
    fs::path sheet;
    // Options are read as pairs of name and value. An unknown name is skipped together with its
    // value, and a last name without a value is ignored.
    for (int i = 4; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--source-prefix") {
            prefix = argv[i + 1];
        } else if (option == "--extra-source") {
            extras.emplace_back(argv[i + 1]);
        } else if (option == "--sheet") {
            sheet = argv[i + 1];
        }
    }

    std::vector<fs::path> svgs;
    for (const auto& entry : fs::directory_iterator(svgDir)) {
        if (entry.path().extension() == ".svg") {
            svgs.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order; sorting keeps the manifest and the contact
    // sheet the same from run to run.
    std::sort(svgs.begin(), svgs.end());
    // The folder must exist before the loop below, since directory_iterator throws on a missing
    // one.
    fs::create_directories(outDir);
    // Pictures whose source is gone would linger in the committed folder.
    for (const auto& entry : fs::directory_iterator(outDir)) {
        if (entry.path().extension() == ".png" && !fs::exists(svgDir / entry.path().stem().concat(".svg"))) {
            fs::remove(entry.path());
        }
    }

    std::vector<Picture> pictures;
    std::ostringstream files;
    int failures = 0;
    for (const auto& svg : svgs) {
        Picture picture;
        picture.name = svg.stem().string();
        if (!Render(svg, picture)) {
            ++failures;
            continue;
        }
        fs::path png = outDir / (picture.name + ".png");
        if (cairo_surface_write_to_png(picture.surface, png.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", png.c_str());
            ++failures;
        }
        // An empty vector means that this is the first entry and needs no comma before it, so the
        // push_back has to stay after this statement.
        files << (pictures.empty() ? "" : ",\n") << "    {\"output\": " << JsonString(picture.name + ".png")
              << ", \"source\": " << JsonString(prefix + svg.filename().string()) << ", \"sourceHash\": \""
              << Fnv1a64(ReadAll(svg)) << "\", \"width\": " << picture.width << ", \"height\": " << picture.height
              << "}";
        pictures.push_back(picture);
    }

    std::ofstream out(manifest, std::ios::binary | std::ios::trunc);
    out << "{\n  \"hash\": \"fnv1a64\",\n  \"generators\": [";
    for (std::size_t i = 0; i < extras.size(); ++i) {
        out << (i ? ", " : "") << "{\"source\": " << JsonString(extras[i].string()) << ", \"sourceHash\": \""
            << Fnv1a64(ReadAll(extras[i])) << "\"}";
    }
    out << "],\n  \"files\": [\n" << files.str() << "\n  ]\n}\n";

    if (!sheet.empty()) {
        WriteSheet(pictures, sheet);
    }
    // The surfaces must live until here because WriteSheet paints from them.
    for (auto& p : pictures) {
        cairo_surface_destroy(p.surface);
    }
    std::printf("%zu pictures rendered, %d failed\n", pictures.size(), failures);
    // The exit code is 1 if any picture failed and 2 for a wrong call, so a build step can stop on
    // either.
    return failures ? 1 : 0;
}
