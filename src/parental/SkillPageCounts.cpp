/*
 * Builds a table of how many pages list each skill by walking JSON data: the index names
 * categories, a category names page files, and a page names its skills. The first PagesTraining
 * call does the whole walk and later calls read the kept counts. Data that cannot be read is
 * passed over, so a broken page lowers the counts instead of stopping them.
 */
#include "parental/SkillPageCounts.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>

namespace Coloring1::Parental::Skills {

namespace {

using Counts = std::array<int, 6>; // by StatisticSkillType

std::optional<nlohmann::json> Parse(const std::string& name) {
    auto asset = Platform::Resources::LoadData(name);
    if (!asset) {
        return std::nullopt; // LoadData said which
    }
    auto json = nlohmann::json::parse(asset->Text(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Platform::Log::Warning("Skill bars: " + name + " is not a JSON object; its skills are not counted");
        return std::nullopt;
    }
    return json;
}

Counts Count() {
    Counts counts{};
    auto index = Parse("pages/index");
    // On a non-const object operator[] adds a null for a missing key, so an index without
    // categories is caught here as not an array.
    if (!index || !(*index)["categories"].is_array()) {
        return counts;
    }
    for (const auto& category : (*index)["categories"]) {
        if (!category.is_object() || !category.contains("pages") || !category["pages"].is_array()) {
            continue;
        }
        for (const auto& path : category["pages"]) {
            if (!path.is_string()) {
                continue;
            }
            std::string name = path.get<std::string>();
            // Drops the five characters of the extension: "cat.json" is loaded as "pages/cat",
            // like "pages/index" above.
            if (name.size() > 5 && name.ends_with(".json")) {
                name.resize(name.size() - 5);
            }
            auto page = Parse("pages/" + name);
            if (!page || !page->contains("skills") || !(*page)["skills"].is_array()) {
                continue;
            }
            for (const auto& skill : (*page)["skills"]) {
                if (!skill.is_string()) {
                    continue;
                }
                if (auto type = SkillTypeFromName(skill.get<std::string>());
                    type && *type != StatisticSkillType::None) {
                    ++counts[static_cast<std::size_t>(*type)];
                }
            }
        }
    }
    return counts;
}

} // namespace

int PagesTraining(StatisticSkillType type) {
    static const Counts counts = Count();
    // A negative value would turn into a huge index, so the one comparison below covers both ends.
    auto index = static_cast<std::size_t>(type);
    return index < counts.size() ? counts[index] : 0;
}

} // namespace Coloring1::Parental::Skills
