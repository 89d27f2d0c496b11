#pragma once
// The languages the parental zone offers: the enabled entries of the localization package's list, in
// display order, numbered by their place in this list. Entry 0 is the fallback.

#include <memory>
#include <string>
#include <vector>

namespace Coloring1::Parental::Language {

struct LanguageContainer {
    std::string _languageName;        // as the localization package knows it
    std::string _languageForeignName; // in the language itself, for the list
    int _id = 0;                      // the entry's index in the list

    const std::string& LanguageName() const { return _languageName; }
    const std::string& LanguageForeignName() const { return _languageForeignName; }
    int LanguageID() const { return _id; }
};

class LanguageDataContainer {
public:
    std::vector<LanguageContainer> _languages;

    // The package's enabled languages.
    static std::shared_ptr<const LanguageDataContainer> FromLocalization();

    // The entry of the package's current language (the last one when several match), else 0.
    int GetCurrentLanguageID() const;
    std::string GetCurrentLanguageName() const { return GetCurrentLanguageNameByID(GetCurrentLanguageID()); }
    std::string GetCurrentLanguageForeignName() const {
        return GetCurrentLanguageForeignNameByID(GetCurrentLanguageID());
    }
    // Empty, with a warning, for an index outside the list.
    std::string GetCurrentLanguageNameByID(int ID) const;
    std::string GetCurrentLanguageForeignNameByID(int ID) const;

private:
    const LanguageContainer* At(int ID) const;
};

} // namespace Coloring1::Parental::Language
