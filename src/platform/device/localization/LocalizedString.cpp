/*
 * Resolves keys through Localization::Get at the moment of use, and pushes the result into a label
 * callback on construction, on SetString and on language changes.
 */
#include "platform/device/localization/LocalizedString.h"

#include "platform/device/localization/Localization.h"

namespace Platform {

std::string LocalizedString::Value() const {
    return _key.empty() ? std::string() : Localization::Get(_key);
}

LocalizedText::LocalizedText(LocalizedString text, Apply apply) : _text(std::move(text)), _apply(std::move(apply)) {
    Localization::Initialize();
    // The callback captures this, which is why the class cannot be copied.
    _connection = Localization::OnLanguageChanged().Connect([this] { Refresh(); });
    Refresh();
}

void LocalizedText::SetString(LocalizedString text) {
    _text = std::move(text);
    Refresh();
}

void LocalizedText::Refresh() {
    if (_apply) {
        _apply(_text.Value());
    }
}

} // namespace Platform
