#pragma once
// Reading page sources: styles, inherited properties, transforms, and rendering through librsvg.

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace PagesTool {

// 2 × 3 affine matrix (a b c d e f as in SVG).
using Matrix = std::array<double, 6>;

bool IsShape(const pugi::xml_node& node);
// Shapes outside <defs>, <clipPath> and the like, in document (painting) order.
std::vector<pugi::xml_node> VisibleShapes(const pugi::xml_node& root);

std::map<std::string, std::string> ParseStyle(const std::string& style);
// A property from the node's style or attribute, else from its ancestors (inherited), else `fallback`.
std::string InheritedProperty(pugi::xml_node node, const std::string& name, const std::string& fallback);
// An attribute of the node or of its nearest ancestor that has it.
std::string InheritedAttribute(pugi::xml_node node, const std::string& name);
// Sets properties in the node's style attribute, where they win over presentation attributes.
void OverrideStyle(pugi::xml_node node, const std::map<std::string, std::string>& properties);

bool ParseTransform(const std::string& text, Matrix& out);
// The product of the transforms from the root down to the node, its own included.
bool AccumulatedTransform(pugi::xml_node node, Matrix& out);

// "path #id" or "path at line N", for messages.
std::string Describe(const pugi::xml_node& node, const std::string& source);

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // premultiplied, cairo's layout
};

// Renders the document to size × size; transparent where nothing is drawn unless `white`.
bool Render(const pugi::xml_document& doc, int size, bool white, Canvas& out, std::string& error);

} // namespace PagesTool
