/*
 * Turns one SVG drawing into the images and JSON config of a page, or into a list of errors that
 * say what to correct. BuildPage runs a Builder, which loads the drawing, checks its root
 * attributes and then follows one path by the category's kind: coloring with or without numbers,
 * water or glow. Coloring renders restyled copies of the drawing, splits the open pixels into
 * regions and stores each region as a grey tone. The steps share _result: they add errors, notes,
 * tiles and the config to it, and image files are written only while it holds no error.
 */
#include "Page.h"

#include "PathData.h"
#include "Raster.h"
#include "SourceHash.h"
#include "Svg.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_map>

namespace PagesTool {

namespace {

// A fill region must hold a disc this wide: a child's fingertip (at 2048 × 2048).
constexpr double MIN_REGION_ACROSS = 60;
// A number marker needs a wider disc to stay readable.
constexpr double MIN_MARKER_ACROSS = 96;
// Enclosed pockets this small (where outlines meet) join their neighbour instead of failing.
constexpr int SPECK_AREA = 900;
// Both ends are allowed. Pages with numbers are not held to this range; they are limited by the
// tones available per number.
constexpr std::size_t MIN_FREE_REGIONS = 15, MAX_FREE_REGIONS = 45;
// Outline pixels at least this opaque wall regions off; softer edge pixels belong to regions.
constexpr int WALL_ALPHA = 64;
// Thinner outlines vanish at phone size and let a fill leak through the anti-aliasing.
constexpr double MIN_STROKE = 16;
// In SVG units; used when the root element has no data-cg-dot-spacing.
constexpr double DOT_SPACING = 90;
// Seven numbers with 32 tones each make 224 tones, the same as the limit on regions in Coloring.
constexpr int TONES_PER_NUMBER = 32;

const std::set<std::string> SKILLS = {"Alphabet", "Drawing", "Writing", "Numbers", "Patterning"};
// The keys are the values data-cg-color may take, upper and lower case as written. DrawFigure
// looks them up with at(), which throws on an unknown name, so Glow checks the name first.
const std::map<std::string, std::uint32_t> COLOR_TYPES = {
    {"Red", 0xE8453C},   {"Green", 0x4DB848},  {"Yellow", 0xF5C400}, {"Blue", 0x3D8FE0},
    {"Black", 0x333333}, {"Gray", 0x8C8C8C},   {"White", 0xBFBFBF},  {"Orange", 0xF7892B},
    {"Brown", 0xA0663A}, {"Purple", 0x9B5FD0}, {"Pink", 0xF27DB0},   {"Default", 0x5A5A5A}};
// The paint of each bucket of color by number, 1 to 7.
const std::uint32_t NUMBER_PAINT[8] = {0, 0xE8453C, 0xF7923A, 0xFFD23F, 0x5DBB4C, 0x4AA3DF, 0xA86B3C, 0xF28DB6};

// Gives the k-th region of a number its grey: number 1 has 16 to 47, number 2 has 48 to 79, and
// number 7 ends at 239. k must stay within 0 to 31, or the tone falls into the range of another
// number.
int Tone(int number, int k) {
    return TONES_PER_NUMBER * number - 16 + k;
}

std::string Hex6(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffff);
    return text;
}

double Round1(double v) {
    return std::round(v * 10) / 10;
}

// Ink shapes (class "cg-ink", on them or a group around them) are solid outline: eyes, dots.
bool IsInk(pugi::xml_node node) {
    // Walks from the shape up through its groups and ends at the document node, which is not an
    // element. Classes are compared as whole words, so "cg-inkwell" does not count as ink.
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        std::stringstream classes(node.attribute("class").as_string());
        for (std::string name; classes >> name;) {
            if (name == "cg-ink") {
                return true;
            }
        }
    }
    return false;
}

std::uint8_t Luminance(std::uint32_t argb) {
    // The weights add up to 256, so white comes out as exactly 255 and an empty part of the page
    // gets outline alpha 0. The alpha byte of the pixel is ignored.
    unsigned r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    return static_cast<std::uint8_t>((r * 54 + g * 183 + b * 19) >> 8);
}

std::vector<std::uint8_t> GreyToRgb(const std::vector<std::uint8_t>& grey) {
    std::vector<std::uint8_t> rgb(grey.size() * 3);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = grey[i];
    }
    return rgb;
}

// Drops the top byte without blending, so the canvas must already be opaque, or painted over
// white.
std::vector<std::uint8_t> ArgbToRgb(const Canvas& canvas) {
    std::vector<std::uint8_t> rgb(canvas.argb.size() * 3);
    for (std::size_t i = 0; i < canvas.argb.size(); ++i) {
        rgb[3 * i] = (canvas.argb[i] >> 16) & 0xff;
        rgb[3 * i + 1] = (canvas.argb[i] >> 8) & 0xff;
        rgb[3 * i + 2] = canvas.argb[i] & 0xff;
    }
    return rgb;
}

// root is only a handle into doc and is valid as long as doc keeps its content. text is what doc
// was parsed from; Describe gets it along with a node for its error messages.
struct Source {
    std::string text;
    pugi::xml_document doc;
    pugi::xml_node root;
};

// Holds the state of one page. The checks pile up in _result across the methods, so each page
// needs its own Builder and a single Run.
class Builder {
public:
    Builder(const std::filesystem::path& svg, const std::filesystem::path& root, const Category& category,
            const std::filesystem::path& outDir)
        : _svg(svg), _category(category), _outDir(outDir) {
        _result.source = std::filesystem::relative(svg, root).generic_string();
        _result.category = category.folder;
    }

    // Any kind other than the three named here is treated as free coloring. If Load fails, the
    // result comes back with its errors but without config or tiles.
    PageResult Run() {
        if (!Load()) {
            return _result;
        }
        if (_category.kind == "glow") {
            Glow();
        } else if (_category.kind == "water") {
            Water();
        } else {
            Coloring(_category.kind == "numberColoring");
        }
        return _result;
    }

private:
    // Only records the message. The caller decides whether to go on, which lets one run report
    // several problems at once.
    void Error(const std::string& message) { _result.errors.push_back(message); }
    // With an empty output folder the page is checked and its config built, but nothing is
    // written.
    bool Writing() const { return !_outDir.empty() && _result.errors.empty(); }
    std::string OutName(const std::string& suffix) const { return _category.folder + "/" + _result.uniqueId + suffix; }

    // The name is relative to the output folder, and the same string goes into the config. It is
    // listed in outputs only after the file has been written; a failure becomes a page error and
    // the false result stops the caller's && chain.
    bool WriteOut(const std::string& name, int size, PngKind kind, const std::vector<std::uint8_t>& pixels) {
        std::string error;
        auto path = _outDir / name;
        std::filesystem::create_directories(path.parent_path());
        if (!WritePng(path.string(), size, size, kind, pixels, error)) {
            Error(error);
            return false;
        }
        _result.outputs.push_back(name);
        return true;
    }

    // A file that cannot be read or parsed ends the check at once, since nothing further could be
    // looked at. Problems with the root attributes are collected instead, so they are all reported
    // together.
    bool Load() {
        auto text = ReadWholeFile(_svg);
        if (!text) {
            Error("cannot read the file");
            return false;
        }
        _src.text = *text;
        auto parsed = _src.doc.load_string(_src.text.c_str());
        if (!parsed) {
            Error(std::string("not well-formed XML: ") + parsed.description());
            return false;
        }
        _src.root = _src.doc.child("svg");
        if (!_src.root) {
            Error("the root element is not <svg>");
            return false;
        }
        std::string viewBox = _src.root.attribute("viewBox").as_string();
        std::stringstream box(viewBox);
        // A viewBox that is missing or too short leaves the last entry at a value that cannot
        // equal CANVAS, so it is rejected. The numbers must be separated by blanks: a comma stops
        // the reading after the first one.
        double v[4] = {-1, -1, -1, -1};
        box >> v[0] >> v[1] >> v[2] >> v[3];
        if (v[0] != 0 || v[1] != 0 || v[2] != CANVAS || v[3] != CANVAS) {
            Error("viewBox must be \"0 0 2048 2048\" (it is \"" + viewBox + "\")");
        }
        _result.uniqueId = _src.root.attribute("data-cg-id").as_string();
        // The id becomes part of the file names, hence the narrow alphabet. "red-fox-2" passes;
        // "Red-fox", "red--fox" and an empty id do not.
        static const std::regex ID("[a-z0-9]+(-[a-z0-9]+)*");
        if (!std::regex_match(_result.uniqueId, ID)) {
            Error("data-cg-id \"" + _result.uniqueId + "\" must be lower-case words joined by '-'");
        }
        _result.name = _src.root.attribute("data-cg-name").as_string();
        if (_result.name.empty()) {
            Error("data-cg-name is missing");
        }
        std::stringstream skills(_src.root.attribute("data-cg-skills").as_string());
        for (std::string skill; skills >> skill;) {
            if (!SKILLS.count(skill)) {
                Error("unknown skill \"" + skill + "\" in data-cg-skills");
            }
            // An unknown skill is kept too, so that the check for an empty list does not add a
            // second, misleading error.
            _skills.push_back(skill);
        }
        if (_skills.empty()) {
            Error("data-cg-skills names no skill");
        }
        return _result.errors.empty();
    }

    // The fields that all kinds of page have in common; Coloring, Water and Glow add their own to
    // the returned object.
    nlohmann::json BaseConfig(const std::string& kind) const {
        return {{"kind", kind},
                {"uniqueId", _result.uniqueId},
                {"name", _result.name},
                {"category", _category.name},
                {"categoryType", _category.type},
                {"skills", _skills}};
    }

    // ---- coloring and color by number -------------------------------------------------------

    void CheckElements() {
        // The XPath search reaches every depth of the drawing, so an element nested deep in groups
        // is reported too.
        for (const char* banned : {"use", "text", "image", "foreignObject"}) {
            for (auto node : _src.root.select_nodes((std::string("//") + banned).c_str())) {
                Error(Describe(node.node(), _src.text) + ": not allowed on a coloring page (" +
                      (std::string(banned) == "use" ? "unlink the clone" : "draw it as shapes") + ")");
            }
        }
        for (auto shape : VisibleShapes(_src.root)) {
            // A shape without a stroke draws no outline, so the minimum width does not apply to
            // it.
            if (InheritedProperty(shape, "stroke", "none") == "none") {
                continue;
            }
            Matrix m;
            if (!AccumulatedTransform(shape, m)) {
                Error(Describe(shape, _src.text) + ": unreadable transform");
                continue;
            }
            std::string width = InheritedProperty(shape, "stroke-width", "1");
            char* end = nullptr;
            // strtod leaves end at the first character it did not use: "16px" gives 16 and the
            // unit "px", while "1.5em" leaves "em" and is refused.
            double w = std::strtod(width.c_str(), &end);
            std::string unit = end ? std::string(end) : "";
            if (!unit.empty() && unit != "px") {
                Error(Describe(shape, _src.text) + ": stroke-width \"" + width + "\" must be plain units");
                continue;
            }
            // The square root of the determinant is the mean scale of the transform. Width 9 under
            // a scale of 2 counts as 18 and passes; a stretch of 4 by 1 counts as 2. Rotation and
            // mirroring change nothing.
            double scaled = w * std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
            // The small tolerance keeps a width of exactly 16 from failing through rounding in the
            // transform.
            if (scaled < MIN_STROKE - 1e-6) {
                char text[160];
                std::snprintf(text, sizeof text, ": outline %.1f px wide, at least %.0f px needed", scaled, MIN_STROKE);
                Error(Describe(shape, _src.text) + text);
            }
        }
    }

    // Every element made opaque and unfiltered, every shape restyled by `style(shape index, shape)`.
    template <typename Style> void Restyled(pugi::xml_document& copy, Style style) {
        // Works on a deep copy, so the source document stays as loaded and can be restyled again
        // for the next render.
        copy.reset(_src.doc);
        auto root = copy.child("svg");
        // Groups are included because an opacity or filter on a group would change the flat colors
        // of its shapes, and Coloring reads those colors back as exact values.
        for (auto node : root.select_nodes("//*")) {
            if (node.node() != root) {
                OverrideStyle(node.node(), {{"opacity", "1"}, {"filter", "none"}});
            }
        }
        auto shapes = VisibleShapes(root);
        // The index must name the same shape as in VisibleShapes(_src.root), because Coloring
        // turns the ids it reads back into shapes of the source.
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            style(i, shapes[i]);
        }
    }

    bool RenderCopy(const pugi::xml_document& doc, int size, bool white, Canvas& out) {
        std::string error;
        if (!Render(doc, size, white, out, error)) {
            Error(error);
            return false;
        }
        return true;
    }

    // A failed page still shows on the contact sheet: its outline, with red rings where checks failed.
    void MarkSpots(const std::vector<std::uint8_t>& alpha, const std::vector<std::size_t>& spots) {
        std::vector<std::uint8_t> grey(alpha.size());
        for (std::size_t p = 0; p < alpha.size(); ++p) {
            grey[p] = static_cast<std::uint8_t>(255 - alpha[p]);
        }
        // Shrinks by a whole factor from canvas to tile size. The same factor brings the spots
        // into tile pixels below.
        _result.outlineTile = GreyToRgb(Shrink(grey, CANVAS, CANVAS, 1, CANVAS / TILE));
        _result.previewTile = _result.outlineTile;
        for (auto spot : spots) {
            // A spot is the pixel index y * CANVAS + x, so the remainder gives the column and the
            // quotient the row.
            int cx = static_cast<int>(spot % CANVAS) / (CANVAS / TILE),
                cy = static_cast<int>(spot / CANVAS) / (CANVAS / TILE);
            for (int y = std::max(0, cy - 9); y < std::min(TILE, cy + 10); ++y) {
                for (int x = std::max(0, cx - 9); x < std::min(TILE, cx + 10); ++x) {
                    int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    // Squared distances from 36 to 81 make a ring between 6 and 9 pixels from the
                    // centre. The loop bounds cut it off at the border of the tile.
                    if (d2 >= 36 && d2 <= 81) {
                        auto* px = &_result.previewTile[(static_cast<std::size_t>(y) * TILE + x) * 3];
                        px[0] = 230;
                        px[1] = px[2] = 0;
                    }
                }
            }
        }
    }

    // Renders the page as outline, shape ids and plain fills, then labels the areas between
    // outlines. Each area is checked and becomes a region with its own tone. Only a page without
    // errors goes on to the pixel maps and the config; otherwise MarkSpots leaves a picture of
    // what failed.
    void Coloring(bool numbered) {
        CheckElements();
        if (!_result.errors.empty()) {
            return;
        }
        auto shapes = VisibleShapes(_src.root);
        // Filled shapes turn white instead of losing their fill, because they must go on hiding
        // the outlines of shapes below them. Ink is filled black and so becomes part of the wall.
        auto outlineStyle = [](std::size_t, pugi::xml_node shape) {
            bool fill = InheritedProperty(shape, "fill", "black") != "none";
            bool stroke = InheritedProperty(shape, "stroke", "none") != "none";
            OverrideStyle(shape, {{"fill", IsInk(shape) ? "#000000"
                                           : fill       ? "#ffffff"
                                                        : "none"},
                                  {"stroke", stroke ? "#000000" : "none"},
                                  {"fill-opacity", "1"},
                                  {"stroke-opacity", "1"}});
        };
        pugi::xml_document outlineDoc, idDoc, fillDoc;
        Restyled(outlineDoc, outlineStyle);
        // Paints every filled shape in its index plus one, which leaves 0 for the page behind.
        // Strokes are dropped so that only fills carry ids, and crispEdges avoids blended edge
        // pixels, whose mixed color would read as the id of some other shape.
        Restyled(idDoc, [](std::size_t i, pugi::xml_node shape) {
            bool fill = InheritedProperty(shape, "fill", "black") != "none" && !IsInk(shape);
            OverrideStyle(shape, {{"fill", fill ? Hex6(static_cast<std::uint32_t>(i + 1)) : "none"},
                                  {"stroke", "none"},
                                  {"fill-opacity", "1"},
                                  {"shape-rendering", "crispEdges"}});
        });
        // Keeps the fills as drawn and removes only the strokes. A free page takes its preview
        // colors from this render.
        fillDoc.reset(_src.doc);
        for (auto shape : VisibleShapes(fillDoc.child("svg"))) {
            OverrideStyle(shape, {{"stroke", "none"}});
        }
        Canvas outline, ids, fills, icon;
        if (!RenderCopy(outlineDoc, CANVAS, true, outline) || !RenderCopy(idDoc, CANVAS, false, ids) ||
            !RenderCopy(fillDoc, CANVAS, true, fills) || !RenderCopy(outlineDoc, ICON, true, icon)) {
            return;
        }
        const std::size_t n = static_cast<std::size_t>(CANVAS) * CANVAS;
        std::vector<std::uint8_t> alpha(n), open(n);
        for (std::size_t p = 0; p < n; ++p) {
            // Black on white becomes opacity: a black pixel gives 255, a white one 0. In the next
            // line alpha 64 is still open and 65 is wall.
            alpha[p] = static_cast<std::uint8_t>(255 - Luminance(outline.argb[p]));
            open[p] = alpha[p] <= WALL_ALPHA;
        }
        std::vector<std::int32_t> labels;
        // Open pixels get labels from 1 to count, and walls keep 0.
        int count = LabelComponents(CANVAS, CANVAS, open, labels);
        auto dist2 = SquaredDistance(CANVAS, CANVAS, open);

        // pole is the pixel farthest from any wall and best its squared distance. shapes counts
        // how many pixels of the component show each shape id. best starts below zero so that the
        // first pixel is always taken.
        struct Component {
            int area = 0;
            float best = -1;
            std::size_t pole = 0;
            std::unordered_map<std::uint32_t, int> shapes;
        };
        // Labels start at 1, so entry 0 is left unused.
        std::vector<Component> comps(static_cast<std::size_t>(count) + 1);
        for (std::size_t p = 0; p < n; ++p) {
            if (!labels[p]) {
                continue;
            }
            auto& c = comps[static_cast<std::size_t>(labels[p])];
            ++c.area;
            if (dist2[p] > c.best) {
                c.best = dist2[p];
                c.pole = p;
            }
            std::uint32_t px = ids.argb[p];
            // A pixel that no shape covers fully counts as 0, the page itself.
            c.shapes[(px >> 24) == 0xff ? (px & 0xffffff) : 0]++;
        }
        auto where = [](std::size_t p) {
            return "(" + std::to_string(p % CANVAS) + ", " + std::to_string(p / CANVAS) + ")";
        };
        auto shapeName = [&](std::uint32_t id) {
            return id == 0 ? std::string("the page behind all shapes") : Describe(shapes[id - 1], _src.text);
        };

        // label is the component and shape the id that fills most of it, with 0 for the page.
        // number stays 0 on a free page; tone is the grey written into the region map.
        struct Region {
            int label;
            std::uint32_t shape;
            std::size_t pole;
            double across;
            int number = 0;
            int tone = 0;
        };
        std::vector<Region> regions;
        // Maps a component label to its region index plus one. 0 means no region, which is how
        // pockets are later handed to a neighbour.
        std::vector<std::int32_t> regionOf(comps.size(), 0);
        std::vector<std::size_t> spots; // where checks failed, marked on the contact sheet
        int specks = 0;
        for (int label = 1; label <= count; ++label) {
            auto& c = comps[static_cast<std::size_t>(label)];
            // Twice the distance to the nearest wall is the width of the largest disc that fits: a
            // best of 900 is a distance of 30 and so 60 pixels across, which just passes.
            double across = 2 * std::sqrt(static_cast<double>(c.best));
            std::uint32_t main = 0;
            int mainCount = -1;
            for (auto [id, k] : c.shapes) {
                // An unordered_map has no fixed order, so a tie goes to the smaller id to keep the
                // result the same on every run.
                if (k > mainCount || (k == mainCount && id < main)) {
                    main = id;
                    mainCount = k;
                }
            }
            if (across < MIN_REGION_ACROSS) {
                // Only a pocket that is both narrow and small is let through. A long thin sliver
                // has a larger area and is reported, since a child could not hit it.
                if (c.area <= SPECK_AREA) {
                    ++specks;
                    continue;
                }
                char text[200];
                std::snprintf(text, sizeof text, "region near %s is only %.0f px across (a fingertip needs %.0f), in ",
                              where(c.pole).c_str(), across, MIN_REGION_ACROSS);
                Error(text + shapeName(main));
                spots.push_back(c.pole);
                continue;
            }
            for (auto [id, k] : c.shapes) {
                // Some pixels of another shape are tolerated: 400, or about 3 percent in large
                // regions. A component of 33000 pixels may hold 1000 of them; beyond that, two
                // shapes are joined with no outline between them.
                if (id != main && k > std::max(400, c.area / 33)) {
                    Error("region near " + where(c.pole) + " runs from " + shapeName(main) + " into " + shapeName(id) +
                          ": an outline is open or missing");
                    spots.push_back(c.pole);
                }
            }
            regions.push_back({label, main, c.pole, across});
            regionOf[static_cast<std::size_t>(label)] = static_cast<std::int32_t>(regions.size());
        }
        // Tones run from 16 to 239, which is 224 values. With more regions, two would have to
        // share a tone and could not be told apart in the map.
        if (regions.size() > 224) {
            Error("too many regions (" + std::to_string(regions.size()) + ", at most 224)");
        }

        std::map<int, std::vector<int>> tonesOf; // number → tones, for the buckets
        if (numbered) {
            std::map<int, int> used;
            for (auto& r : regions) {
                // The number may stand on the shape or on a group around it. The page behind all
                // shapes has no element to carry one, so an enclosed piece of bare background is
                // reported here.
                std::string text = r.shape ? InheritedAttribute(shapes[r.shape - 1], "data-number") : "";
                int number = text.empty() ? 0 : std::atoi(text.c_str());
                if (number < 1 || number > 7) {
                    Error("region near " + where(r.pole) + " (" + shapeName(r.shape) + ") " +
                          (text.empty() ? "has no data-number" : "has data-number \"" + text + "\", not 1 to 7"));
                    continue;
                }
                if (r.across < MIN_MARKER_ACROSS) {
                    char msg[200];
                    std::snprintf(msg, sizeof msg, "region near %s is %.0f px across, too small for a number (%.0f)",
                                  where(r.pole).c_str(), r.across, MIN_MARKER_ACROSS);
                    Error(msg);
                    spots.push_back(r.pole);
                }
                // Counts the regions of this number so far. The first gets k = 0, and k picks the
                // tone within the number's own range.
                int k = used[number]++;
                if (k >= TONES_PER_NUMBER) {
                    Error("more than 32 regions carry number " + std::to_string(number));
                    continue;
                }
                r.number = number;
                r.tone = Tone(number, k);
                tonesOf[number].push_back(r.tone);
            }
            if (used.size() < 3 || used.size() > 7) {
                Error("a color-by-number page needs 3 to 7 different numbers (it has " + std::to_string(used.size()) +
                      ")");
            }
        } else {
            for (std::size_t i = 0; i < regions.size(); ++i) {
                // Spreads the tones evenly over the range: with 20 regions, the second gets 16 +
                // 224 / 20 = 27 and the last 16 + 212 = 228.
                regions[i].tone = 16 + static_cast<int>(i * 224 / std::max<std::size_t>(1, regions.size()));
            }
        }
        // A free page with a handful of regions is soon done; with many it turns fiddly.
        if (!numbered && (regions.size() < MIN_FREE_REGIONS || regions.size() > MAX_FREE_REGIONS)) {
            Error(std::to_string(regions.size()) + " regions; a page to color freely has " +
                  std::to_string(MIN_FREE_REGIONS) + " to " + std::to_string(MAX_FREE_REGIONS));
        }
        _result.notes.push_back(std::to_string(regions.size()) + " regions" +
                                (specks ? ", " + std::to_string(specks) + " tiny pockets joined to neighbours" : ""));
        // This return also protects the code below, which needs at least one region: a free page
        // without errors has 15 or more, a numbered one at least three.
        if (!_result.errors.empty()) {
            MarkSpots(alpha, spots);
            return;
        }

        // Pixels under the outline and in pockets belong to the nearest region, so a fill leaves no halo.
        std::vector<std::int32_t> owner(n);
        // Walls and pockets start at 0, and GrowLabels fills them from the regions around.
        // Afterwards each owner is a region index plus one, so the loop below can subtract 1
        // without a check.
        for (std::size_t p = 0; p < n; ++p) {
            owner[p] = labels[p] ? regionOf[static_cast<std::size_t>(labels[p])] : 0;
        }
        GrowLabels(CANVAS, CANVAS, owner);

        std::vector<std::uint32_t> paint(regions.size());
        for (std::size_t i = 0; i < regions.size(); ++i) {
            // A numbered page shows its bucket paints. A free page takes the fill at the region's
            // pole, the point farthest from the outline.
            paint[i] = numbered ? NUMBER_PAINT[regions[i].number] : fills.argb[regions[i].pole] & 0xffffff;
        }
        // The outline has two bytes per pixel, grey and alpha, the preview three and the others
        // one.
        std::vector<std::uint8_t> outlinePixels(2 * n), regionPixels(n), preview(3 * n), outlineGrey(n);
        for (std::size_t p = 0; p < n; ++p) {
            const auto& r = regions[static_cast<std::size_t>(owner[p] - 1)];
            outlinePixels[2 * p] = 0;
            outlinePixels[2 * p + 1] = alpha[p];
            regionPixels[p] = static_cast<std::uint8_t>(r.tone);
            std::uint32_t c = paint[static_cast<std::size_t>(owner[p] - 1)];
            for (int k = 0; k < 3; ++k) {
                unsigned channel = (c >> (16 - 8 * k)) & 0xff;
                // Lays the black outline over the paint: a channel of 200 stays 200 at alpha 0,
                // becomes 160 at alpha 51 and 0 at alpha 255.
                preview[3 * p + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(channel * (255u - alpha[p]) / 255u);
            }
            outlineGrey[p] = static_cast<std::uint8_t>(255 - alpha[p]);
        }
        _result.previewTile = Shrink(preview, CANVAS, CANVAS, 3, CANVAS / TILE);
        _result.outlineTile = GreyToRgb(Shrink(outlineGrey, CANVAS, CANVAS, 1, CANVAS / TILE));

        nlohmann::json config = BaseConfig(numbered ? "numberColoring" : "coloring");
        config["outline"] = OutName(".outline.png");
        config["regions"] = OutName(".regions.png");
        config["icon"] = OutName(".icon.png");
        config["regionCount"] = regions.size();
        if (numbered) {
            nlohmann::json markers = nlohmann::json::array();
            for (const auto& r : regions) {
                double grey = r.tone / 255.0;
                // Markers are measured from the centre of the canvas with y pointing up, while
                // pixels count down from the top left. The half moves to the middle of the pixel,
                // so pixel (0, 0) lands at (-1023.5, 1023.5).
                double x = static_cast<double>(r.pole % CANVAS) + 0.5 - CANVAS / 2.0;
                double y = CANVAS / 2.0 - (static_cast<double>(r.pole / CANVAS) + 0.5);
                markers.push_back({{"number", r.number},
                                   {"position", {x, y}},
                                   {"grayByte", r.tone},
                                   {"grayColor", {grey, grey, grey, 1.0}}});
            }
            config["numbersPageParameters"] = markers;
            nlohmann::json buckets = nlohmann::json::array();
            // The map is sorted, so buckets come out in rising order of number. Their grey bytes
            // are the same tones that the region map holds.
            for (const auto& [number, tones] : tonesOf) {
                nlohmann::json greys = nlohmann::json::array();
                for (int t : tones) {
                    greys.push_back({t / 255.0, t / 255.0, t / 255.0, 1.0});
                }
                buckets.push_back({{"number", number},
                                   {"color", Hex6(NUMBER_PAINT[number])},
                                   {"grayBytes", tones},
                                   {"grayColors", greys}});
            }
            config["buckets"] = buckets;
        }
        // Set before the test for writing, so a run that only checks still returns the full
        // config.
        _result.config = config;
        if (!Writing()) {
            return;
        }
        std::vector<std::uint8_t> iconGrey(static_cast<std::size_t>(ICON) * ICON);
        for (std::size_t p = 0; p < iconGrey.size(); ++p) {
            iconGrey[p] = Luminance(icon.argb[p]);
        }
        // The chain ends at the first file that cannot be written; the failure is already recorded
        // by WriteOut.
        WriteOut(OutName(".outline.png"), CANVAS, PngKind::GreyAlpha, outlinePixels) &&
            WriteOut(OutName(".regions.png"), CANVAS, PngKind::Grey, regionPixels) &&
            WriteOut(OutName(".icon.png"), ICON, PngKind::Grey, iconGrey);
    }

    // ---- water coloring ---------------------------------------------------------------------

    void Water() {
        Canvas picture, small;
        if (!RenderCopy(_src.doc, CANVAS, true, picture) || !RenderCopy(_src.doc, ICON, true, small)) {
            return;
        }
        std::size_t white = 0;
        for (auto px : picture.argb) {
            // The comparison adds 1 for each nearly white pixel, luminance 246 or more.
            white += Luminance(px) > 245;
        }
        // True above 40 percent. Whole numbers avoid a division: of 4194304 pixels, 1677722 white
        // ones are the first count to fail.
        if (white * 10 > picture.argb.size() * 4) {
            Error("the picture is mostly white: there would be little to reveal");
            return;
        }
        auto rgb = ArgbToRgb(picture);
        _result.previewTile = Shrink(rgb, CANVAS, CANVAS, 3, CANVAS / TILE);
        // There is no outline to show for this kind, so both tiles carry the same picture.
        _result.outlineTile = _result.previewTile;
        nlohmann::json config = BaseConfig("water");
        config["canvas"] = {CANVAS, CANVAS};
        config["texture"] = OutName(".picture.png");
        config["icon"] = OutName(".icon.png");
        _result.config = config;
        if (Writing()) {
            // The sub-menu shows the picture itself, small, so the child can choose what to reveal.
            WriteOut(OutName(".picture.png"), CANVAS, PngKind::Rgb, rgb) &&
                WriteOut(OutName(".icon.png"), ICON, PngKind::Rgb, ArgbToRgb(small));
        }
    }

    // ---- glow tracing -------------------------------------------------------------------------

    struct Figure {
        std::string name, color, word, sound;
        std::vector<Polyline> strokes; // SVG units, y down
        // Runs parallel to strokes: dots[i] are the dots along strokes[i], and Glow adds to both
        // together.
        std::vector<std::vector<Point>> dots;
    };

    // scale turns SVG units into pixels, so tile and icon come from the same code. With order set,
    // the picture also shows the direction: dots darken along the figure, each stroke starts with
    // a larger dot, and a number stands beside it.
    void DrawFigure(cairo_t* cr, const Figure& f, double scale, bool order) {
        std::uint32_t c = COLOR_TYPES.at(f.color);
        double r = ((c >> 16) & 0xff) / 255.0, g = ((c >> 8) & 0xff) / 255.0, b = (c & 0xff) / 255.0;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 60 * scale);
        // Mixes the color with white for a pale band under the dots: a channel of 0 becomes 0.55,
        // and a full one stays at 1.
        cairo_set_source_rgb(cr, 0.55 + 0.45 * r, 0.55 + 0.45 * g, 0.55 + 0.45 * b);
        for (const auto& line : f.strokes) {
            for (std::size_t i = 0; i < line.size(); ++i) {
                (i ? cairo_line_to : cairo_move_to)(cr, line[i].x * scale, line[i].y * scale);
            }
            cairo_stroke(cr);
        }
        int index = 0, total = 0;
        for (const auto& dots : f.dots) {
            total += static_cast<int>(dots.size());
        }
        for (std::size_t l = 0; l < f.dots.size(); ++l) {
            for (std::size_t i = 0; i < f.dots[l].size(); ++i, ++index) {
                // Runs from 0 at the first dot to 1 at the last, across all strokes, and at 1 the
                // color is down to 40 percent. The max avoids dividing by zero when there is a
                // single dot.
                double t = order ? static_cast<double>(index) / std::max(1, total - 1) : 0;
                cairo_set_source_rgb(cr, r * (1 - 0.6 * t), g * (1 - 0.6 * t), b * (1 - 0.6 * t));
                cairo_arc(cr, f.dots[l][i].x * scale, f.dots[l][i].y * scale, (i == 0 && order ? 26 : 16) * scale, 0,
                          2 * PathDetail::PI);
                cairo_fill(cr);
            }
            if (order) {
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_set_font_size(cr, 90 * scale);
                // Needs at least one dot in the stroke; the number sits up and to the right of the
                // first.
                cairo_move_to(cr, (f.dots[l][0].x + 30) * scale, (f.dots[l][0].y - 30) * scale);
                cairo_show_text(cr, std::to_string(l + 1).c_str());
            }
        }
    }

    std::vector<std::uint8_t> Picture(const Figure& f, int size, bool order) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
        cairo_t* cr = cairo_create(surface);
        DrawFigure(cr, f, static_cast<double>(size) / CANVAS, order);
        cairo_destroy(cr);
        // Cairo requires a flush before its pixels are read directly.
        cairo_surface_flush(surface);
        Canvas canvas{size, size, {}};
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < size; ++y) {
            // Rows are copied one at a time because cairo may pad them, so the stride can be
            // larger than four bytes per pixel. The copy must be done before the surface is
            // destroyed, since the data belongs to it.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            canvas.argb.insert(canvas.argb.end(), row, row + size);
        }
        cairo_surface_destroy(surface);
        return ArgbToRgb(canvas);
    }

    void Glow() {
        // Points are taken straight from the path data, so a transform would move what an editor
        // shows but not the dots.
        for (auto node : _src.root.select_nodes("//*[@transform]")) {
            Error(Describe(node.node(), _src.text) + ": glow figures take no transforms (apply them to the paths)");
        }
        double spacing = _src.root.attribute("data-cg-dot-spacing").as_double(DOT_SPACING);
        std::vector<Figure> figures;
        for (auto found : _src.root.select_nodes("//*[@data-cg-figure]")) {
            auto g = found.node();
            Figure f{g.attribute("data-cg-figure").as_string(),
                     g.attribute("data-cg-color").as_string(),
                     g.attribute("data-cg-word").as_string(),
                     g.attribute("data-cg-sound").as_string(),
                     {},
                     {}};
            std::string where = "figure \"" + f.name + "\"";
            if (!COLOR_TYPES.count(f.color)) {
                Error(where + ": data-cg-color \"" + f.color + "\" is not a color name");
            }
            if (f.word.empty()) {
                Error(where + ": data-cg-word (the spoken word) is missing");
            }
            if (f.sound.empty()) {
                Error(where + ": data-cg-sound (the name of the spoken clip) is missing");
            }
            // Looks only below the figure element, so the data-cg-figure attribute belongs on a
            // group around the paths and not on a path itself. Each subpath becomes a stroke of
            // its own, in document order.
            for (auto path : g.select_nodes(".//path")) {
                auto parsed = ParsePathData(path.node().attribute("d").as_string());
                if (!parsed.error.empty()) {
                    Error(Describe(path.node(), _src.text) + ": " + parsed.error);
                    continue;
                }
                for (auto& line : parsed.subpaths) {
                    // The dots must be worked out first, because the next line moves the points
                    // out of the subpath.
                    f.dots.push_back(EvenDots(line, spacing));
                    f.strokes.push_back(std::move(line));
                }
            }
            if (f.strokes.empty()) {
                Error(where + " has no strokes");
            }
            for (const auto& dots : f.dots) {
                for (auto d : dots) {
                    // Keeps a margin of 48 units, with both limits allowed. The break leaves only
                    // the inner loop, so a stroke is reported once however many of its dots are
                    // outside.
                    if (d.x < 48 || d.y < 48 || d.x > CANVAS - 48 || d.y > CANVAS - 48) {
                        Error(where + ": a dot lies at the edge of the canvas or outside it");
                        break;
                    }
                }
            }
            figures.push_back(std::move(f));
        }
        if (figures.empty()) {
            Error("no figure (an element with data-cg-figure) on the page");
        }
        // Past this point there is at least one figure and every color name is known, which
        // figures[0] and DrawFigure depend on.
        if (!_result.errors.empty()) {
            return;
        }
        nlohmann::json list = nlohmann::json::array();
        int dotCount = 0;
        for (const auto& f : figures) {
            nlohmann::json lines = nlohmann::json::array();
            for (const auto& dots : f.dots) {
                nlohmann::json line = nlohmann::json::array();
                for (auto d : dots) {
                    // Moves the origin to the centre and turns y upwards, as for the number
                    // markers, then rounds to a tenth: (1100.26, 900) becomes (76.3, 124).
                    line.push_back({Round1(d.x - CANVAS / 2.0), Round1(CANVAS / 2.0 - d.y)});
                }
                dotCount += static_cast<int>(dots.size());
                lines.push_back(line);
            }
            list.push_back(
                {{"name", f.name}, {"color", f.color}, {"word", f.word}, {"wordSound", f.sound}, {"lines", lines}});
        }
        _result.notes.push_back(std::to_string(figures.size()) + " figures, " + std::to_string(dotCount) + " dots");
        nlohmann::json config = BaseConfig("glow");
        config["canvas"] = {CANVAS, CANVAS};
        config["icon"] = OutName(".icon.png");
        config["dotSpacing"] = spacing;
        config["figures"] = list;
        _result.config = config;
        // The tiles and the icon show the first figure only. The preview tile adds the stroke
        // order for whoever looks over the contact sheet, while the icon stays plain.
        _result.outlineTile = Picture(figures[0], TILE, false);
        _result.previewTile = Picture(figures[0], TILE, true);
        if (Writing()) {
            WriteOut(OutName(".icon.png"), ICON, PngKind::Rgb, Picture(figures[0], ICON, false));
        }
    }

    std::filesystem::path _svg;
    Category _category;
    std::filesystem::path _outDir;
    PageResult _result;
    Source _src;
    // Filled by Load and copied into the config by BaseConfig.
    std::vector<std::string> _skills;
};

} // namespace

// Built on the first call and kept for the life of the program, so references into the list stay
// valid. The type number goes into the config as categoryType and is not the position in the list:
// it jumps from 5 to 7 and from 7 to 9, so a new row must not renumber the others.
const std::vector<Category>& Categories() {
    static const std::vector<Category> list = {
        {"christmas", "Christmas", 0, "coloring"},
        {"halloween", "Halloween", 1, "coloring"},
        {"transport", "Transport", 2, "coloring"},
        {"robots", "Robots", 3, "coloring"},
        {"animals", "Animals", 4, "coloring"},
        {"dinosaurs", "Dinosaurs", 5, "coloring"},
        {"paint-by-number", "PaintByNumber", 7, "numberColoring"},
        {"water-coloring", "WaterColoring", 9, "water"},
        {"dolls", "Dolls", 10, "coloring"},
        {"alphabet", "Alphabet", 11, "glow"},
        {"numbers", "Numbers", 12, "glow"},
    };
    return list;
}

// Every call has a Builder of its own, so nothing carries over from one page to the next. Problems
// with the drawing come back in the result's errors; an empty outDir checks the page without
// writing files.
PageResult BuildPage(const std::filesystem::path& svg, const std::filesystem::path& root, const Category& category,
                     const std::filesystem::path& outDir) {
    return Builder(svg, root, category, outDir).Run();
}

} // namespace PagesTool
