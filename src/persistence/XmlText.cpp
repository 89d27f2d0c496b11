/*
 * Turns a Json tree into an XML document and back by two matching recursive walks. Write lets the
 * caller fill a Json value, then WriteValue adds one element per value and tags every kind except
 * strings with a type attribute. Read parses the text, ReadValue rebuilds the tree from those
 * attributes, and the caller takes the result. A change to the element form must be made in both
 * walks, or stored documents no longer read back.
 */
#include "persistence/JsonText.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <sstream>

// The XML form of an object: one element per member, named after it (a member whose name is not an XML
// name becomes <member name="...">). Strings are text; other kinds carry a `type` attribute: number,
// boolean, null, array (items as <item> elements) or object.

namespace Persistence {
namespace {

// Accepts a narrow ASCII subset of XML names. "max-hp" passes; "2nd", "a b" and "a:b" do not, and
// neither does a name starting with "xml". A refused key is still stored, through the member form.
bool IsXmlName(std::string_view name) {
    if (name.empty() || (name.size() >= 3 && (name.substr(0, 3) == "xml" || name.substr(0, 3) == "XML"))) {
        return false;
    }
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0])) {
        return false;
    }
    for (char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

void WriteValue(pugi::xml_node node, const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        node.text().set(value.get_ref<const std::string&>().c_str());
        return;
    case Json::value_t::null:
        node.append_attribute("type") = "null";
        return;
    case Json::value_t::boolean:
        node.append_attribute("type") = "boolean";
        node.text().set(value.get<bool>() ? "true" : "false");
        return;
    case Json::value_t::array:
        node.append_attribute("type") = "array";
        for (const Json& item : value) {
            WriteValue(node.append_child("item"), item);
        }
        return;
    case Json::value_t::object:
        node.append_attribute("type") = "object";
        for (auto& [key, member] : value.items()) {
            pugi::xml_node child;
            if (IsXmlName(key)) {
                // A key that is itself "member" lands here and gets no name attribute, which is
                // how ReadValue tells it from the fallback form.
                child = node.append_child(key.c_str());
            } else {
                child = node.append_child("member");
                child.append_attribute("name") = key.c_str();
            }
            WriteValue(child, member);
        }
        return;
    // Signed, unsigned and floating-point numbers all arrive here; dump gives their JSON text,
    // which ReadValue parses again.
    default:
        node.append_attribute("type") = "number";
        node.text().set(value.dump().c_str());
        return;
    }
}

// The root has depth 0, so values down to depth 64 are read and depth 65 throws. The limit bounds
// the recursion on deeply nested input.
Json ReadValue(pugi::xml_node node, int depth) {
    if (depth > 64) {
        throw ConvertError("XML nested too deep");
    }
    std::string_view type = node.attribute("type").value();
    // A missing attribute reads as an empty string, and that is the mark of a string value.
    if (type.empty()) {
        return node.text().get();
    }
    if (type == "null") {
        return nullptr;
    }
    if (type == "boolean") {
        std::string_view text = node.text().get();
        if (text != "true" && text != "false") {
            throw ConvertError("XML element " + std::string(node.name()) + " is not a boolean");
        }
        return text == "true";
    }
    if (type == "number") {
        // With exceptions off, bad text gives a discarded value, which is not a number. The same
        // check thus refuses both unparsable text and valid JSON of another kind, such as true.
        auto number = Json::parse(node.text().get(), nullptr, false);
        if (!number.is_number()) {
            throw ConvertError("XML element " + std::string(node.name()) + " is not a number");
        }
        return number;
    }
    if (type == "array") {
        Json array = Json::array();
        for (pugi::xml_node item : node.children("item")) {
            array.push_back(ReadValue(item, depth + 1));
        }
        return array;
    }
    if (type == "object") {
        Json object = Json::object();
        for (pugi::xml_node child : node.children()) {
            // Text between the elements is not a member.
            if (child.type() != pugi::node_element) {
                continue;
            }
            std::string key = std::string_view(child.name()) == "member" && child.attribute("name")
                                  ? child.attribute("name").value()
                                  : child.name();
            // When a key appears twice, the last element wins.
            object[key] = ReadValue(child, depth + 1);
        }
        return object;
    }
    throw ConvertError("XML element " + std::string(node.name()) + " has an unknown type " + std::string(type));
}

} // namespace

std::string XmlText::Write(std::string_view rootName, const JsonText::Fill& fill) {
    Json value;
    fill(value);
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    // A root name that cannot be an element name falls back to "Data". Read accepts any root name,
    // so the fallback does not affect loading.
    std::string root(rootName.empty() || !IsXmlName(rootName) ? "Data" : rootName);
    WriteValue(document.append_child(root.c_str()), value);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(out).str();
}

Platform::ErrorOr<void> XmlText::Read(std::string_view text, const JsonText::Take& take) {
    pugi::xml_document document;
    auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        return Platform::Error(std::string("XML does not parse: ") + result.description());
    }
    auto root = document.document_element();
    if (!root) {
        return Platform::Error("XML has no root element");
    }
    // Json errors, such as a missing member or a wrong kind met by the model's from_json, and
    // ConvertError become returned errors. Other exceptions from take pass through to the caller.
    try {
        take(ReadValue(root, 0)); // ReadValue and the model's from_json throw ConvertError
        return {};
    } catch (const Json::exception& error) {
        return Platform::Error(error.what());
    } catch (const ConvertError& error) {
        return Platform::Error(error.what());
    }
}

} // namespace Persistence
