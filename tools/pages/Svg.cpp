/*
 * Works on SVG trees parsed by pugixml, from looking up properties to drawing pixels. The lookups
 * start at a node and climb its parents, so styles, attributes and transforms set on a group reach
 * the shapes inside it. VisibleShapes finds the nodes to ask about and OverrideStyle edits one in
 * place. Render serialises the tree as it stands at that moment, so edits have to come before it.
 */
#include "Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>

namespace PagesTool {

namespace {

const std::set<std::string> SHAPES = {"path", "rect", "circle", "ellipse", "polygon", "polyline", "line"};
// Whole subtrees under these are skipped: SVG paints such content only through a reference, if at
// all.
const std::set<std::string> HIDDEN = {"defs", "clipPath", "mask", "pattern", "marker", "symbol", "metadata"};

std::string Trim(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return "";
    }
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// pugixml leaves the namespace prefix in the name; svg:rect becomes rect here.
std::string LocalName(const pugi::xml_node& node) {
    std::string name = node.name();
    auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The result applies n first, then m. A move by 10 times a scale by 2 gives {2, 0, 0, 2, 10, 0},
// which takes x = 1 to 12.
Matrix Multiply(const Matrix& m, const Matrix& n) {
    return {m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],        m[0] * n[2] + m[2] * n[3],
            m[1] * n[2] + m[3] * n[3], m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]};
}

// Adds a node before its descendants, which gives document order. The starting node is not tested,
// and only element names hide a subtree: display and visibility play no part.
void CollectShapes(const pugi::xml_node& node, std::vector<pugi::xml_node>& out) {
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element || HIDDEN.count(LocalName(child))) {
            continue;
        }
        if (IsShape(child)) {
            out.push_back(child);
        }
        CollectShapes(child, out);
    }
}

} // namespace

bool IsShape(const pugi::xml_node& node) {
    return SHAPES.count(LocalName(node)) > 0;
}

std::vector<pugi::xml_node> VisibleShapes(const pugi::xml_node& root) {
    std::vector<pugi::xml_node> shapes;
    CollectShapes(root, shapes);
    return shapes;
}

// Splits an item at its first colon, so later colons stay in the value. Items without a colon are
// dropped, and a repeated property keeps its last value.
std::map<std::string, std::string> ParseStyle(const std::string& style) {
    std::map<std::string, std::string> properties;
    std::stringstream in(style);
    std::string item;
    while (std::getline(in, item, ';')) {
        auto colon = item.find(':');
        if (colon != std::string::npos) {
            properties[Trim(item.substr(0, colon))] = Trim(item.substr(colon + 1));
        }
    }
    return properties;
}

// On one node the style attribute is asked before the plain attribute. The value "inherit" counts
// as not set. The climb ends at the document node, which is not an element.
std::string InheritedProperty(pugi::xml_node node, const std::string& name, const std::string& fallback) {
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        auto style = ParseStyle(node.attribute("style").as_string());
        auto found = style.find(name);
        if (found != style.end() && found->second != "inherit") {
            return found->second;
        }
        auto attribute = node.attribute(name.c_str());
        if (attribute && std::string(attribute.as_string()) != "inherit") {
            return Trim(attribute.as_string());
        }
    }
    return fallback;
}

std::string InheritedAttribute(pugi::xml_node node, const std::string& name) {
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        if (auto attribute = node.attribute(name.c_str())) {
            return attribute.as_string();
        }
    }
    return "";
}

// Merges into the style already there: "stroke:red;fill:blue" with fill set to none becomes
// "fill:none;stroke:red;", in key order because the map sorts.
void OverrideStyle(pugi::xml_node node, const std::map<std::string, std::string>& properties) {
    auto style = ParseStyle(node.attribute("style").as_string());
    for (const auto& [key, value] : properties) {
        style[key] = value;
    }
    std::string text;
    for (const auto& [key, value] : style) {
        text += key + ":" + value + ";";
    }
    // set_value does nothing on a missing attribute, so it has to be created first.
    if (!node.attribute("style")) {
        node.append_attribute("style");
    }
    node.attribute("style").set_value(text.c_str());
}

// Folds the listed functions into one matrix. Empty text gives the identity and true. An unknown
// name, a wrong number of arguments or a missing bracket gives false, and out then holds only the
// product so far.
bool ParseTransform(const std::string& text, Matrix& out) {
    out = {1, 0, 0, 1, 0, 0};
    std::size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(" \t\r\n,", pos);
        if (pos == std::string::npos) {
            return true;
        }
        auto open = text.find('(', pos);
        auto close = text.find(')', pos);
        if (open == std::string::npos || close == std::string::npos || close < open) {
            return false;
        }
        std::string name = Trim(text.substr(pos, open - pos));
        std::string args = text.substr(open + 1, close - open - 1);
        for (char& c : args) {
            if (c == ',') {
                c = ' ';
            }
        }
        std::stringstream in(args);
        std::vector<double> v;
        for (double x; in >> x;) {
            v.push_back(x);
        }
        Matrix m = {1, 0, 0, 1, 0, 0};
        const double rad = 3.14159265358979323846 / 180;
        if (name == "matrix" && v.size() == 6) {
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (v.size() == 1 || v.size() == 2)) {
            m = {1, 0, 0, 1, v[0], v.size() == 2 ? v[1] : 0};
        } else if (name == "scale" && (v.size() == 1 || v.size() == 2)) {
            m = {v[0], 0, 0, v.size() == 2 ? v[1] : v[0], 0, 0};
        } else if (name == "rotate" && (v.size() == 1 || v.size() == 3)) {
            double c = std::cos(v[0] * rad), s = std::sin(v[0] * rad);
            m = {c, s, -s, c, 0, 0};
            if (v.size() == 3) {
                // Turns about a point by moving it to the origin and back. With rotate(90, 10, 0),
                // the point (20, 0) becomes (10, 0), then (0, 10), then (10, 10).
                m = Multiply(Multiply(Matrix{1, 0, 0, 1, v[1], v[2]}, m), Matrix{1, 0, 0, 1, -v[1], -v[2]});
            }
        } else if (name == "skewX" && v.size() == 1) {
            m = {1, 0, std::tan(v[0] * rad), 1, 0, 0};
        } else if (name == "skewY" && v.size() == 1) {
            m = {1, std::tan(v[0] * rad), 0, 1, 0, 0};
        } else {
            return false;
        }
        // Multiplying on the right makes the function listed last act on a point first, as SVG
        // requires.
        out = Multiply(out, m);
        pos = close + 1;
    }
}

bool AccumulatedTransform(pugi::xml_node node, Matrix& out) {
    out = {1, 0, 0, 1, 0, 0};
    for (; node && node.type() == pugi::node_element; node = node.parent()) {
        Matrix own;
        if (!ParseTransform(node.attribute("transform").as_string(), own)) {
            return false;
        }
        // The parent's matrix goes on the left, because it acts after those of the nodes below it.
        out = Multiply(own, out);
    }
    return true;
}

std::string Describe(const pugi::xml_node& node, const std::string& source) {
    std::string what = "<";
    what += LocalName(node);
    what += '>';
    if (auto id = node.attribute("id")) {
        return what + " #" + id.as_string();
    }
    // The offset counts into the parsed text, so source must be the same text the document was
    // loaded from.
    auto offset = node.offset_debug();
    int line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(source.size()); ++i) {
        line += source[static_cast<std::size_t>(i)] == '\n';
    }
    return what + " at line " + std::to_string(line);
}

// When reading fails, out is untouched. When only drawing fails, out still receives the pixels
// drawn so far and the result is false.
bool Render(const pugi::xml_document& doc, int size, bool white, Canvas& out, std::string& error) {
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw);
    std::string data = text.str();
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()), data.size(), &gerror);
    if (!handle) {
        error = std::string("librsvg cannot read the page: ") + (gerror ? gerror->message : "unknown error");
        if (gerror) {
            g_error_free(gerror);
        }
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    if (white) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok) {
        error = std::string("librsvg cannot render the page: ") + (gerror ? gerror->message : "unknown error");
        if (gerror) {
            g_error_free(gerror);
        }
    }
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    out.width = size;
    out.height = size;
    out.argb.assign(static_cast<std::size_t>(size) * size, 0);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        // Copied row by row because cairo may pad its rows, while argb has no gaps.
        std::memcpy(&out.argb[static_cast<std::size_t>(y) * size], pixels + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(size) * 4);
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

} // namespace PagesTool
