#pragma once
// LocalizedString: a scene-set reference to a text of the string tables (the key), read in the current
// language whenever it is asked for. LocalizedText keeps one label up to date with it.

#include "platform/core/Event.h"

#include <functional>
#include <string>

namespace Platform {

class LocalizedString {
public:
    LocalizedString() = default;
    explicit LocalizedString(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    bool IsEmpty() const { return _key.empty(); }
    // The text in the current language (with the package's fallback); empty for an empty key.
    std::string Value() const;

private:
    std::string _key;
};

// Applies the text at once and again after every language change, until it is destroyed.
class LocalizedText {
public:
    using Apply = std::function<void(const std::string& text)>;

    LocalizedText(LocalizedString text, Apply apply);
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    void SetString(LocalizedString text);
    const LocalizedString& String() const { return _text; }
    void Refresh();

private:
    LocalizedString _text;
    Apply _apply;
    ScopedConnection _connection;
};

} // namespace Platform
