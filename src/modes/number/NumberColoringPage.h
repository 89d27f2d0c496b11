#pragma once
// NumberColoringPage: a coloring page whose regions carry number markers, and the paint and grey tones of
// each number's bucket. Kind "numberColoring".

#include "modes/number/NumbersPageParameters.h"

#include "platform/paint/PageConfig.h"

#include <optional>
#include <vector>

namespace Coloring1::Modes::Number {

constexpr const char* NUMBER_PAGE_KIND = "numberColoring";
constexpr int NUMBER_COUNT = 7; // numbers 1 to 7, one marker template and one bucket each

struct NumberBucket {
    int number = 0;
    Platform::Color color;
    std::vector<Platform::Color> grayColors;
};

class NumberColoringPage : public Platform::Paint::ColoringPageConfig {
public:
    // Makes PageConfig::Load build this type for "numberColoring".
    static void Register();

    bool Parse(const nlohmann::json& json, std::string& error) override;

    // In list order; the position in the list is the marker's index (and part of its store key).
    std::vector<NumbersPageParameters>& numbersPageParameters() { return _numbersPageParameters; }
    const std::vector<NumbersPageParameters>& numbersPageParameters() const { return _numbersPageParameters; }
    const std::vector<NumberBucket>& buckets() const { return _buckets; }
    // The bucket of `number`, when the page has one.
    std::optional<NumberBucket> BucketOf(int number) const;

    // The store key of marker `index`: the unique id followed by the index, decimal, no separator.
    std::string MarkerKey(std::size_t index) const { return UniqueId() + std::to_string(index); }

private:
    std::vector<NumbersPageParameters> _numbersPageParameters;
    std::vector<NumberBucket> _buckets;
};

} // namespace Coloring1::Modes::Number
