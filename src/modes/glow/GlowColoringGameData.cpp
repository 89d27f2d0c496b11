/*
 * Reads a glow page from JSON and turns its figures into prefabs. Parse lets the base page read
 * its part first, then collects the figures in a local list, and once the whole list is sound it
 * stores them and registers a prefab for each. The color and word sound travel with the prefab in
 * `_dotsAsset`. Register gives PageConfig the factory for this kind of page.
 */
#include "modes/glow/GlowColoringGameData.h"

#include "modes/glow/GlowFigurePrefab.h"

#include "audio/VoiceLibrary.h"

#include "platform/core/EnumName.h"

#include <cmath>

namespace Coloring1::PaintingZone::Glowing {

namespace {

// Dots beyond this are off any canvas a page can have; a figure there is a broken page.
constexpr float MAX_COORDINATE = 4096;

// The key must be present and hold text, but empty text passes.
bool ReadString(const nlohmann::json& figure, const char* key, std::string& out, std::string& error) {
    auto it = figure.find(key);
    if (it == figure.end() || !it->is_string()) {
        error = std::string("a figure's \"") + key + "\" is missing or not text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadLines(const nlohmann::json& figure, std::vector<std::vector<Platform::Vector3>>& lines, std::string& error) {
    auto it = figure.find("lines");
    if (it == figure.end() || !it->is_array()) {
        error = "a figure's \"lines\" is missing or not a list";
        return false;
    }
    // Empty lists pass at both levels. DotsAnimator skips a line without points, and a figure with
    // no points at all is counted as traced by DotsRemover.
    for (const auto& line : *it) {
        if (!line.is_array()) {
            error = "a figure's line is not a list of points";
            return false;
        }
        auto& points = lines.emplace_back();
        for (const auto& point : line) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                error = "a figure's point is not [x, y]";
                return false;
            }
            float x = point[0].get<float>();
            float y = point[1].get<float>();
            // A coordinate of exactly 4096 is accepted, 4097 is not. Finiteness is tested
            // separately because a comparison with NaN is false and would let it through.
            if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > MAX_COORDINATE ||
                std::abs(y) > MAX_COORDINATE) {
                error = "a figure's point lies far outside the canvas";
                return false;
            }
            points.push_back({x, y, 0});
        }
    }
    return true;
}

} // namespace

std::shared_ptr<Platform::AudioClip> GlowPrefab::WordName() const {
    // A figure without a sound name has no clip, so callers must expect null.
    if (_wordSound.empty()) {
        return nullptr;
    }
    return Common::Audio::VoiceLibrary::Get(_wordSound);
}

std::optional<ColorType> ColorTypeOfName(const std::string& name) {
    // The loop walks the numeric values from None to Default, so a color type has to lie between
    // these two to be found by name.
    for (int value = static_cast<int>(ColorType::None); value <= static_cast<int>(ColorType::Default); ++value) {
        auto type = static_cast<ColorType>(value);
        // None is refused like an unknown name, while Default is accepted and later leaves the
        // brush as it is.
        if (type != ColorType::None && Platform::EnumName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

void GlowColoringGameData::Register() {
    PageConfig::RegisterKind(GLOW_PAGE_KIND, [] { return std::make_shared<GlowColoringGameData>(); });
}

bool GlowColoringGameData::Parse(const nlohmann::json& json, std::string& error) {
    if (!BlankPageConfig::Parse(json, error)) {
        return false;
    }
    auto it = json.find("figures");
    if (it == json.end() || !it->is_array()) {
        error = "\"figures\" is missing or not a list";
        return false;
    }
    std::vector<GlowFigure> figures;
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            error = "a figure is not an object";
            return false;
        }
        GlowFigure figure;
        std::string color;
        // The checks stop at the first failure, so `error` describes that one and is not
        // overwritten by a later field.
        if (!ReadString(entry, "name", figure.name, error) || !ReadString(entry, "color", color, error) ||
            !ReadString(entry, "word", figure.word, error) ||
            !ReadString(entry, "wordSound", figure.wordSound, error) || !ReadLines(entry, figure.lines, error)) {
            // The list holds the figures read so far, so its size plus one is the failing figure's
            // number: with two stored, the message says figure 3.
            error = "figure " + std::to_string(figures.size() + 1) + ": " + error;
            return false;
        }
        auto type = ColorTypeOfName(color);
        if (!type) {
            error = "figure " + std::to_string(figures.size() + 1) + ": unknown color \"" + color + "\"";
            return false;
        }
        figure.color = *type;
        figures.push_back(std::move(figure));
    }

    // Nothing is stored until here, so a broken figure leaves the earlier figures and prefabs
    // untouched.
    _figures = std::move(figures);
    // Emptied first, or parsing a second time would add to the old prefabs.
    _dotsAsset._asset._dotsPrefabs.clear();
    for (std::size_t i = 0; i < _figures.size(); ++i) {
        // The page's id and a number from 1 keep the names of different figures apart: the second
        // figure of page "abc" becomes "Glow Figure abc 2".
        std::string name = "Glow Figure " + UniqueId() + " " + std::to_string(i + 1);
        Platform::Prefab prefab = RegisterFigurePrefab(name, _figures[i]);
        _dotsAsset._asset._dotsPrefabs.emplace_back(std::move(prefab), _figures[i].color, _figures[i].wordSound);
    }
    return true;
}

} // namespace Coloring1::PaintingZone::Glowing
