/*
 * Maps sorting layer names to stable ids and ids to positions in the drawing order. One static
 * table holds the layers back to front, so a layer's index is its position. Set rebuilds that
 * list, and the lookups scan it.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace Platform {
namespace {

struct Table {
    std::vector<SortingLayer> layers{{SortingLayers::DEFAULT_ID, "Default"}};
    int nextId = 1;
};

Table& T() {
    static Table table;
    return table;
}

} // namespace

void SortingLayers::Set(const std::vector<std::string>& backToFront) {
    auto& table = T();
    std::vector<SortingLayer> ordered;
    for (const auto& name : backToFront) {
        if (std::any_of(ordered.begin(), ordered.end(), [&](const SortingLayer& l) { return l.name == name; })) {
            continue;
        }
        // The old table is still in place here, so a known name keeps its id. From "Default"
        // alone, Set({"Back", "Default"}) gives Back id 1 at position 0 and Default id 0 at
        // position 1.
        int id = IdOf(name);
        ordered.push_back({id >= 0 ? id : table.nextId++, name});
    }
    if (IdOfIn(ordered, "Default") < 0) {
        ordered.insert(ordered.begin(), {DEFAULT_ID, "Default"});
    }
    table.layers = std::move(ordered);
}

std::vector<SortingLayer> SortingLayers::All() {
    return T().layers;
}

int SortingLayers::IdOf(std::string_view name) {
    return IdOfIn(T().layers, name);
}

int SortingLayers::IdOfIn(const std::vector<SortingLayer>& layers, std::string_view name) {
    for (const auto& layer : layers) {
        if (layer.name == name) {
            return layer.id;
        }
    }
    return -1;
}

std::string SortingLayers::NameOf(int id) {
    for (const auto& layer : T().layers) {
        if (layer.id == id) {
            return layer.name;
        }
    }
    return {};
}

int SortingLayers::OrderOf(int id) {
    const auto& layers = T().layers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].id == id) {
            return static_cast<int>(i);
        }
    }
    // Set keeps "Default" in the table, so the second lookup finds it; the id test stops the
    // recursion.
    return id == DEFAULT_ID ? 0 : OrderOf(DEFAULT_ID);
}

} // namespace Platform
