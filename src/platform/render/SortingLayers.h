#pragma once
// Sorting layers: named bands drawn in their order ("Default" is the only one until more are added).
// A renderer names its layer by id; the ids stay valid when the order changes.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct SortingLayer {
    int id = 0;
    std::string name;
};

class SortingLayers {
public:
    static constexpr int DEFAULT_ID = 0;

    // Sets the drawing order, back to front. "Default" is kept (at the front when not named).
    static void Set(const std::vector<std::string>& backToFront);
    static std::vector<SortingLayer> All();
    // -1 for an unknown name.
    static int IdOf(std::string_view name);
    static std::string NameOf(int id);
    // Position in the drawing order; an unknown id sorts as "Default".
    static int OrderOf(int id);

private:
    static int IdOfIn(const std::vector<SortingLayer>& layers, std::string_view name);
};

} // namespace Platform
