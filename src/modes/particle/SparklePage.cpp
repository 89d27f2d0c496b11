/*
 * Builds a blank page for a category by filling in its JSON in memory and parsing it, so the page
 * passes the same checks as any parsed blank page.
 */
#include "modes/particle/SparklePage.h"

#include "platform/core/Log.h"
#include "platform/paint/PageConfig.h"

#include <nlohmann/json.hpp>

namespace Coloring1::Modes::Particle {

std::shared_ptr<Platform::Paint::PageConfig> SparklePage(const std::string& category) {
    const std::string id = "sparkle-" + category;
    // An empty category needs its own test, because the id built from it would still be the
    // non-empty "sparkle-".
    if (category.empty() || !Platform::Paint::PageConfig::IsValidUniqueId(id)) {
        Platform::Log::Error("No sparkle page for the category \"" + category + "\"");
        return nullptr;
    }
    // Nested braces become JSON arrays here: the canvas is [2048, 2048] and the skills are
    // ["Drawing"].
    nlohmann::json json = {{"kind", SPARKLE_PAGE_KIND}, {"uniqueId", id},        {"name", "Sparkles"},
                           {"category", category},      {"skills", {"Drawing"}}, {"canvas", {2048, 2048}}};
    auto page = std::make_shared<Platform::Paint::BlankPageConfig>();
    std::string error;
    if (!page->Parse(json, error)) {
        Platform::Log::Error("The sparkle page \"" + id + "\" is not valid: " + error);
        return nullptr;
    }
    return page;
}

bool IsSparklePage(const Platform::Paint::PageConfig& page) {
    return page.Kind() == SPARKLE_PAGE_KIND;
}

} // namespace Coloring1::Modes::Particle
