// The language pop-up's choice, over language lists made here: nothing changes until it is confirmed,
// then the package, both notes and the label follow; an entry the package does not know falls back to
// entry 0.

#include "parental/Language/LanguageSetter.h"
#include "parental/Language/ILanguageList.h"
#include "parental/Language/LanguageDataContainer.h"
#include "shell/Common/Constants.h"

#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/localization/Localization.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using Coloring1::Common::Constants;
using Coloring1::Parental::Language::ILanguageList;
using Coloring1::Parental::Language::LanguageDataContainer;
using Coloring1::ParentalZone::Language::LanguageSetter;

namespace {

// Does no scrolling of its own: the tests invoke OnScrollEnded with an index, as if the list had
// come to rest there.
class FakeList : public Component, public ILanguageList {};

struct Entry {
    std::string name, foreign;
};

// Numbers the entries by position: the size is read before the entry is added, so the first gets 0
// and the third gets 2.
std::shared_ptr<const LanguageDataContainer> Languages(const std::vector<Entry>& entries) {
    auto data = std::make_shared<LanguageDataContainer>();
    for (const auto& e : entries) {
        data->_languages.push_back({e.name, e.foreign, static_cast<int>(data->_languages.size())});
    }
    return data;
}

// The tests refer to these by index. Klingon, at 2, is the one the localization package does not
// know.
const std::vector<Entry> THREE = {{"English", "English"}, {"German", "Deutsch"}, {"Klingon", "tlhIngan Hol"}};

// A pop-up wired up from scratch around one LanguageSetter. The listener keeps a pointer to this
// fixture, so it must not be copied or moved.
struct SetterFixture {
    explicit SetterFixture(const std::vector<Entry>& entries = THREE, const char* current = "English") {
        // The current language and the two notes outlive a test, so each fixture sets them anew
        // instead of relying on what ran before.
        Localization::SetCurrentLanguage(current);
        PlayerPrefs::DeleteKey(Constants::lastLanguageName);
        PlayerPrefs::DeleteKey(Constants::lastLanguageID);
        auto* popup = SceneObject::Create("Language Popup");
        // Kept inactive while it is wired, so the setter does not start before it has its list,
        // label and languages. Activating it is the last step.
        popup->SetActive(false);
        list = popup->AddComponent<FakeList>();
        label = SceneObject::Create("Label", popup)->AddComponent<UI::Text>();
        setter = popup->AddComponent<LanguageSetter>();
        setter->SetScroll(list);
        setter->_languageText = label;
        setter->_languageDataContainer = Languages(entries);
        setter->OnSavedLanguage.AddListener([this] { ++saved; });
        popup->SetActive(true);
    }
    FakeList* list = nullptr;
    UI::Text* label = nullptr;
    LanguageSetter* setter = nullptr;
    int saved = 0;
};

} // namespace

TEST(LanguageSetter, ScrollingWithoutConfirmingChangesNothing) {
    SetterFixture fixture;
    EXPECT_EQ(fixture.label->text(), "English");
    // The setter follows the list to entry 1, but this is only a candidate until SetLanguage is
    // called.
    fixture.list->OnScrollEnded.Invoke(1);
    EXPECT_EQ(fixture.setter->currentID(), 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(fixture.label->text(), "English");
    EXPECT_FALSE(PlayerPrefs::HasKey(Constants::lastLanguageName));
    EXPECT_EQ(fixture.saved, 0);
}

TEST(LanguageSetter, ConfirmingAKnownLanguageAppliesAndNotesIt) {
    SetterFixture fixture;
    // Counting starts after the fixture has set English, so only the confirmation is included.
    int changes = 0;
    auto connection = Localization::OnLanguageChanged().Connect([&] { ++changes; });
    fixture.list->OnScrollEnded.Invoke(1);
    fixture.setter->SetLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(changes, 1) << "every localized text refreshes on this";
    EXPECT_EQ(PlayerPrefs::GetString(Constants::lastLanguageName), "German");
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::lastLanguageID, -1), 1);
    // The notes hold the entry's name, the label its foreign name.
    EXPECT_EQ(fixture.label->text(), "Deutsch");
    EXPECT_EQ(fixture.saved, 1);
}

TEST(LanguageSetter, AnEntryThePackageDoesNotKnowAppliesEntryZeroButKeepsItsName) {
    // Starts in German so that ending up in English shows the fallback at work, not a language
    // left unchanged.
    SetterFixture fixture(THREE, "German");
    fixture.list->OnScrollEnded.Invoke(2);
    fixture.setter->SetLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // The fallback notes the name in capitals, unlike the "German" of an ordinary confirmation,
    // and the noted id is 0. The setter itself stays on entry 2, and the label shows that entry.
    EXPECT_EQ(PlayerPrefs::GetString(Constants::lastLanguageName), "ENGLISH");
    EXPECT_EQ(PlayerPrefs::GetInt(Constants::lastLanguageID, -1), 0);
    EXPECT_EQ(fixture.setter->currentID(), 2);
    EXPECT_EQ(fixture.label->text(), "tlhIngan Hol");
    EXPECT_EQ(fixture.saved, 1);
}

TEST(LanguageSetter, TheStartingEntryIsTheCurrentLanguageTheLastOfSeveralOrZero) {
    struct Case {
        std::vector<Entry> entries;
        const char* current;
        int id;
        const char* label;
    };
    // German is found at 1. French is not in its list, so entry 0 is taken. With German at both 1
    // and 2, the later one wins.
    const Case cases[] = {
        {THREE, "German", 1, "Deutsch"},
        {{{"English", "English"}, {"German", "Deutsch"}}, "French", 0, "English"},
        {{{"English", "English"}, {"German", "Deutsch (1)"}, {"German", "Deutsch (2)"}}, "German", 2, "Deutsch (2)"},
    };
    for (const auto& c : cases) {
        SetterFixture fixture(c.entries, c.current);
        EXPECT_EQ(fixture.setter->currentID(), c.id) << c.current;
        EXPECT_EQ(fixture.label->text(), c.label) << c.current;
    }
}

TEST(LanguageSetter, ThePackagesListGivesTheEnabledLanguagesNumberedInOrder) {
    auto data = LanguageDataContainer::FromLocalization();
    // Holds pointers into the package's list, so Languages() has to return a lasting list and not
    // a temporary.
    std::vector<const LanguageInfo*> enabled;
    for (const auto& info : Localization::Languages()) {
        if (info.enabled) {
            enabled.push_back(&info);
        }
    }
    // Equal sizes are required before the loop indexes both lists, and an empty list would let the
    // loop pass without checking anything.
    ASSERT_EQ(data->_languages.size(), enabled.size());
    ASSERT_FALSE(enabled.empty());
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        // Ids count the enabled languages only: with the second of three disabled, the others get
        // 0 and 1, without a gap.
        EXPECT_EQ(data->_languages[i]._id, static_cast<int>(i));
        EXPECT_EQ(data->_languages[i]._languageName, enabled[i]->name);
        EXPECT_EQ(data->_languages[i]._languageForeignName, enabled[i]->foreignName);
    }
    // The size is the first index past the end, and it gives an empty name instead of an error.
    EXPECT_EQ(data->GetCurrentLanguageNameByID(static_cast<int>(enabled.size())), "") << "outside the list";
}
