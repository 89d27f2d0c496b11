#pragma once
// LanguageSetter: the language pop-up's choice. The snapping list only proposes an entry; SetLanguage (the
// confirm button) applies it to the whole app, remembers it under "Last Language Name" and "Last Language
// ID", shows its own name and raises OnSavedLanguage. An entry the localization package does not offer
// applies entry 0 instead, while the label keeps the chosen entry's name.

#include "parental/Language/ILanguageList.h"
#include "parental/Language/LanguageDataContainer.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

namespace Platform::UI {
class Text;
}

namespace Coloring1::ParentalZone::Language {

class LanguageSetter : public Platform::Component {
public:
    // Scene-set.
    template <typename List> void SetScroll(List* list) {
        _scroll = list;
        _scrollEvents = list;
    }
    Platform::Ref<Platform::UI::Text> _languageText;
    std::shared_ptr<const Parental::Language::LanguageDataContainer> _languageDataContainer;
    Platform::Event<> OnSavedLanguage;

    int currentID() const { return _currentID; }
    const std::string& currentLanguage() const { return _currentLanguage; }

    void SetLanguageID(int id);
    void SetLanguage();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Parental::Language::ILanguageList* List() const { return _scroll ? _scrollEvents : nullptr; }
    void ShowName();

    Platform::Ref<Platform::Component> _scroll;
    Parental::Language::ILanguageList* _scrollEvents = nullptr; // lives as long as _scroll
    int _currentID = 0;
    std::string _currentLanguage;
};

} // namespace Coloring1::ParentalZone::Language
