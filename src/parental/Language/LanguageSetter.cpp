/*
 * Holds a chosen language as an id and a name, and applies it only on confirmation. Awake seeds
 * both from the localization package, each end of a scroll replaces them through SetLanguageID,
 * and SetLanguage applies, stores and announces the result. The list is listened to only while the
 * component is enabled.
 */
#include "parental/Language/LanguageSetter.h"

#include "shell/Common/Constants.h"

#include "platform/core/Log.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/localization/Localization.h"
#include "platform/ui/Text.h"

namespace Coloring1::ParentalZone::Language {

using Common::Constants;
using Platform::Localization;

void LanguageSetter::Awake() {
    // A container supplied beforehand is kept. The other methods dereference it without a check,
    // so it has to exist from here on.
    if (!_languageDataContainer) {
        _languageDataContainer = Parental::Language::LanguageDataContainer::FromLocalization();
    }
    _currentLanguage = Localization::CurrentLanguage();
    _currentID = _languageDataContainer->GetCurrentLanguageID();
    ShowName();
}

void LanguageSetter::OnEnable() {
    if (auto* list = List()) {
        list->OnScrollEnded.AddListener(this, &LanguageSetter::SetLanguageID);
    }
}

void LanguageSetter::OnDisable() {
    if (auto* list = List()) {
        list->OnScrollEnded.RemoveListener(this, &LanguageSetter::SetLanguageID);
    }
}

void LanguageSetter::SetLanguageID(int id) {
    _currentID = id;
    _currentLanguage = _languageDataContainer->GetCurrentLanguageNameByID(id);
}

void LanguageSetter::SetLanguage() {
    // These copies are what gets stored, so the fallback can change them and leave the members
    // alone. If id 7 is not offered, 0 and noneLanguage are stored while _currentID stays 7, and
    // ShowName still shows entry 7.
    int usedID = _currentID;
    std::string storedName = _currentLanguage;
    if (!_currentLanguage.empty() && Localization::HasLanguage(_currentLanguage, true, true, true)) {
        Localization::SetCurrentLanguage(_currentLanguage);
    } else {
        std::string fallback = _languageDataContainer->GetCurrentLanguageNameByID(0);
        Platform::Log::Warning("Language \"" + _currentLanguage + "\" is not offered: using " + fallback, this);
        Localization::SetCurrentLanguage(fallback);
        storedName = Constants::noneLanguage;
        usedID = 0;
    }
    try {
        Platform::PlayerPrefs::SetString(Constants::lastLanguageName, storedName);
        Platform::PlayerPrefs::SetInt(Constants::lastLanguageID, usedID);
        Platform::PlayerPrefs::Save();
    } catch (const Platform::PlayerPrefsError& error) {
        // The language is applied and kept by the package itself; only these two notes are lost.
        Platform::Log::Error(std::string("Language choice not noted: ") + error.what(), this);
    }
    // Reached after a failed save too, so listeners hear of the applied language either way.
    ShowName();
    OnSavedLanguage.Invoke();
}

void LanguageSetter::ShowName() {
    if (auto* text = _languageText.Get()) {
        text->SetText(_languageDataContainer->GetCurrentLanguageForeignNameByID(_currentID));
    }
}

} // namespace Coloring1::ParentalZone::Language
