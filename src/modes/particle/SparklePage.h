#pragma once
// Particle painting paints on a blank page of its own per free category ("sparkle-animals", ...), so each
// category keeps its own sparkle picture.

#include <memory>
#include <string>

namespace Platform::Paint {
class PageConfig;
}

namespace Coloring1::Modes::Particle {

constexpr const char* SPARKLE_PAGE_KIND = "particle";

// The blank page of a category folder ("animals"); nullptr (and an error line) for a name that cannot be
// part of a unique id.
std::shared_ptr<Platform::Paint::PageConfig> SparklePage(const std::string& category);
bool IsSparklePage(const Platform::Paint::PageConfig& page);

} // namespace Coloring1::Modes::Particle
