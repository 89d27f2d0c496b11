// cg_pages: builds assets/pages/ from the page sources in tools/pages/src/ (see docs/pages.md).
// Every page is checked; any failed check stops the build with the page's file and the reason,
// and assets/pages/ is then left as it was.

#include "Page.h"
#include "SourceHash.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using namespace PagesTool;

namespace {

// Compared with the sum of the page outputs and their configs; index.json and manifest.json are
// not counted.
constexpr std::uintmax_t MAX_TOTAL_BYTES = 40u * 1024 * 1024;

struct Options {
    fs::path src, tool, out, contact, root;
};

// The table maps a flag to the field it fills, so a repeated flag keeps its last value. An unknown
// flag fails. Only --contact may be left out.
bool ParseArgs(int argc, char** argv, Options& options) {
    std::map<std::string, fs::path*> flags = {{"--src", &options.src},
                                              {"--tool", &options.tool},
                                              {"--out", &options.out},
                                              {"--contact", &options.contact},
                                              {"--root", &options.root}};
    for (int i = 1; i + 1 < argc; i += 2) {
        auto found = flags.find(argv[i]);
        if (found == flags.end()) {
            return false;
        }
        *found->second = argv[i + 1];
    }
    return !options.src.empty() && !options.tool.empty() && !options.out.empty() && !options.root.empty();
}

// The category pointer is used by the worker threads, so what Categories() returns must stay in
// place until they have finished.
struct Job {
    fs::path svg;
    const Category* category;
};

void WriteJson(const fs::path& path, const nlohmann::json& json) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << json.dump(1) << "\n";
}

// Draws a grid of four columns, where a cell holds a page's outline tile on the left and its
// preview tile on the right, with name and id below.
void WriteContactSheet(const fs::path& path, const Category& category, const std::vector<const PageResult*>& pages) {
    const int columns = 4, gap = 24, label = 40;
    const int cellW = 2 * TILE + gap, cellH = TILE + label + gap;
    // Rounds up: 5 pages give (5 + 3) / 4 = 2 rows. No pages still give one row, so the sheet
    // keeps a valid height.
    int rows = std::max<int>(1, static_cast<int>((pages.size() + columns - 1) / columns));
    int width = columns * cellW + gap, height = rows * cellH + gap + 60;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.85, 0.87, 0.9);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 32);
    cairo_move_to(cr, gap, 44);
    cairo_show_text(cr, (category.name + " (" + std::to_string(pages.size()) + " pages)").c_str());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        int x = gap + static_cast<int>(i % columns) * cellW, y = 60 + gap + static_cast<int>(i / columns) * cellH;
        for (int t = 0; t < 2; ++t) {
            const auto& tile = t == 0 ? pages[i]->outlineTile : pages[i]->previewTile;
            // A tile that was not filled with TILE × TILE RGB bytes leaves its place blank;
            // reading it would run past its end.
            if (tile.size() != static_cast<std::size_t>(TILE) * TILE * 3) {
                continue;
            }
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, TILE, TILE);
            cairo_surface_flush(image);
            unsigned char* data = cairo_image_surface_get_data(image);
            int stride = cairo_image_surface_get_stride(image);
            for (int py = 0; py < TILE; ++py) {
                auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(py) * stride);
                for (int px = 0; px < TILE; ++px) {
                    const std::uint8_t* c = &tile[(static_cast<std::size_t>(py) * TILE + px) * 3];
                    // RGB24 keeps a pixel in a 32-bit word with blue lowest: 255, 128, 0 becomes
                    // 0x00FF8000.
                    row[px] = (static_cast<std::uint32_t>(c[0]) << 16) | (c[1] << 8) | c[2];
                }
            }
            // The pixels were written behind cairo's back, so it must be told before it uses the
            // surface as a source.
            cairo_surface_mark_dirty(image);
            cairo_set_source_surface(cr, image, x + t * TILE, y);
            cairo_paint(cr);
            cairo_surface_destroy(image);
        }
        // The tile has replaced black as the source, so the colour is set again for the label.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_font_size(cr, 20);
        cairo_move_to(cr, x, y + TILE + 26);
        cairo_show_text(cr, (pages[i]->name + "  [" + pages[i]->uniqueId + "]").c_str());
    }
    cairo_destroy(cr);
    fs::create_directories(path.parent_path());
    cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
}

// Ids of the previous build, by source: a page keeps its id for ever (saved pictures and progress use it).
std::map<std::string, std::string> PreviousIds(const fs::path& manifest) {
    std::map<std::string, std::string> ids;
    std::ifstream in(manifest);
    if (!in) {
        return ids;
    }
    // Parsing without exceptions: a broken manifest gives an empty map, as a missing one does, and
    // main then has no old ids to compare.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("pages")) {
        return ids;
    }
    for (const auto& page : json["pages"]) {
        ids[page.value("source", "")] = page.value("uniqueId", "");
    }
    return ids;
}

} // namespace

// Collects the jobs, builds the pages in parallel into a staging folder, checks them together, and
// replaces the output only if no error was recorded. Problems are gathered rather than stopping at
// the first. Returns 0 on success, 1 for failed checks and 2 for wrong arguments.
int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::cerr << "usage: cg_pages --src DIR --tool DIR --out DIR --root DIR [--contact DIR]\n";
        return 2;
    }
    std::vector<std::string> errors;
    std::vector<Job> jobs;
    std::set<std::string> known;
    for (const auto& category : Categories()) {
        known.insert(category.folder);
        fs::path dir = options.src / category.folder;
        if (!fs::is_directory(dir)) {
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".svg") {
                files.push_back(entry.path());
            }
        }
        // Directory order is unspecified. Sorting keeps the manifest order stable, and also
        // decides which of two pages with the same id is reported.
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            jobs.push_back({file, &category});
        }
    }
    for (const auto& entry : fs::directory_iterator(options.src)) {
        if (entry.is_directory() && !known.count(entry.path().filename().string())) {
            errors.push_back(entry.path().string() + ": not a page category folder");
        }
    }

    // Placed beside the output folder so that the final rename stays within one file system.
    // Leftovers of an interrupted run are cleared first.
    fs::path staging = options.out.parent_path() / ".pages-staging";
    fs::remove_all(staging);
    // Sized before the threads start: a worker writes only to the element of its own job, so no
    // lock is needed and nothing moves.
    std::vector<PageResult> results(jobs.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0, which becomes one thread; 16 cores are capped at 8.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // The atomic increment gives an index to one worker only. A worker stops once its
            // index is past the last job.
            for (std::size_t i; (i = next++) < jobs.size();) {
                results[i] = BuildPage(jobs[i].svg, options.root, *jobs[i].category, staging);
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }

    // Must be read while the old output still exists, since the end of main deletes it.
    auto previous = PreviousIds(options.out / "manifest.json");
    std::map<std::string, std::string> sourceOfId;
    for (const auto& r : results) {
        for (const auto& e : r.errors) {
            errors.push_back(r.source + ": " + e);
        }
        // emplace leaves an existing entry alone, so on a clash the iterator names the page that
        // had the id first. Empty ids are not reported as duplicates.
        if (auto [it, fresh] = sourceOfId.emplace(r.uniqueId, r.source); !fresh && !r.uniqueId.empty()) {
            errors.push_back(r.source + ": data-cg-id \"" + r.uniqueId + "\" is already used by " + it->second);
        }
        auto before = previous.find(r.source);
        // A source missing from the old manifest counts as new and may bring any id.
        if (before != previous.end() && before->second != r.uniqueId) {
            errors.push_back(r.source + ": data-cg-id changed from \"" + before->second + "\" to \"" + r.uniqueId +
                             "\"; a page keeps its id (the child's saved pictures and progress use it)");
        }
    }

    nlohmann::json manifest = {{"format", 1}, {"hash", "fnv1a-64"}, {"pages", nlohmann::json::array()}};
    nlohmann::json index = {{"format", 1}, {"canvas", {CANVAS, CANVAS}}, {"categories", nlohmann::json::array()}};
    if (auto tool = HashToolSources(options.tool)) {
        manifest["tool"] = *tool;
    } else {
        errors.push_back("cannot read the tool sources in " + options.tool.string());
    }
    // Holds pointers into results, which must not be resized from here on.
    std::map<std::string, std::vector<const PageResult*>> byCategory;
    for (auto& r : results) {
        byCategory[r.category].push_back(&r);
    }
    std::uintmax_t total = 0;
    for (const auto& category : Categories()) {
        nlohmann::json pages = nlohmann::json::array();
        for (const auto* r : byCategory[category.folder]) {
            std::string config = category.folder + "/" + r->uniqueId + ".json";
            auto outputs = r->outputs;
            outputs.push_back(config);
            std::sort(outputs.begin(), outputs.end());
            // With errors present the staged files may be incomplete, and file_size throws on a
            // missing one. The config is written first because it is among the outputs being
            // measured.
            if (errors.empty()) {
                WriteJson(staging / config, r->config);
                for (const auto& o : outputs) {
                    total += fs::file_size(staging / o);
                }
            }
            pages.push_back(config);
            manifest["pages"].push_back({{"uniqueId", r->uniqueId},
                                         {"source", r->source},
                                         {"sourceHash", HashFile(options.root / r->source).value_or("")},
                                         {"outputs", outputs}});
            std::cout << r->source << ": " << r->uniqueId;
            for (const auto& note : r->notes) {
                std::cout << ", " << note;
            }
            std::cout << "\n";
        }
        if (!pages.empty()) {
            index["categories"].push_back({{"category", category.name},
                                           {"categoryType", category.type},
                                           {"folder", category.folder},
                                           {"pages", pages}});
        }
        // Drawn even when checks have failed, and outside the staging folder, so it survives a
        // stopped build.
        if (!options.contact.empty()) {
            WriteContactSheet(options.contact / (category.folder + ".png"), category, byCategory[category.folder]);
        }
    }
    if (total > MAX_TOTAL_BYTES) {
        errors.push_back("the page assets take " + std::to_string(total / 1024 / 1024) + " MB, more than 40 MB");
    }
    if (!errors.empty()) {
        for (const auto& e : errors) {
            std::cerr << "error: " << e << "\n";
        }
        std::cerr << errors.size() << " problem(s); " << options.out.string() << " was left unchanged\n";
        fs::remove_all(staging);
        return 1;
    }
    WriteJson(staging / "index.json", index);
    WriteJson(staging / "manifest.json", manifest);
    // A directory cannot be renamed onto one that has contents, so the old output goes first. This
    // has to stay after the error check above.
    fs::remove_all(options.out);
    fs::rename(staging, options.out);
    std::cout << results.size() << " pages, " << total / 1024 << " KB in " << options.out.string() << "\n";
    return 0;
}
