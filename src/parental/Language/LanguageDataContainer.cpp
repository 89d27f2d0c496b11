/*
 * Takes a snapshot of the enabled languages and answers lookups by id. An entry's id is its index
 * in the list, which lets At index directly; reordering or removing entries would break that.
 */
#include "parental/Language/LanguageDataContainer.h"

#include "platform/core/Log.h"
#include "platform/device/localization/Localization.h"

namespace Coloring1::Parental::Language {

std::shared_ptr<const LanguageDataContainer> LanguageDataContainer::FromLocalization() {
    Platform::Localization::Initialize();
    auto data = std::make_shared<LanguageDataContainer>();
    for (const auto& info : Platform::Localization::Languages()) {
        if (!info.enabled) {
            continue;
        }
        // The size before the push is the new entry's index. With the second of three languages
        // disabled, the others get 0 and 1, not 0 and 2.
        int id = static_cast<int>(data->_languages.size());
        data->_languages.push_back({info.name, info.foreignName, id});
    }
    return data;
}

int LanguageDataContainer::GetCurrentLanguageID() const {
    std::string current = Platform::Localization::CurrentLanguage();
    // Stays 0 when the current language is not in the list, for instance because it is disabled.
    // An empty list gives 0 too, which At then refuses.
    int id = 0;
    for (const auto& entry : _languages) {
        if (entry._languageName == current) {
            id = entry._id;
        }
    }
    return id;
}

const LanguageContainer* LanguageDataContainer::At(int ID) const {
    // Negative ids must be refused before the cast below, which would turn -1 into a huge index.
    if (ID < 0 || ID >= static_cast<int>(_languages.size())) {
        Platform::Log::Warning("Language list: no entry " + std::to_string(ID) + " among " +
                               std::to_string(_languages.size()));
        return nullptr;
    }
    return &_languages[static_cast<std::size_t>(ID)];
}

std::string LanguageDataContainer::GetCurrentLanguageNameByID(int ID) const {
    const auto* entry = At(ID);
    return entry ? entry->_languageName : std::string();
}

std::string LanguageDataContainer::GetCurrentLanguageForeignNameByID(int ID) const {
    const auto* entry = At(ID);
    return entry ? entry->_languageForeignName : std::string();
}

} // namespace Coloring1::Parental::Language
