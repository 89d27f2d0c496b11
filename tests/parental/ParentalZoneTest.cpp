// The parental zone screen: its switches, its way out, its links and its offer.

#include "ParentalGateTestSupport.h"

#include "app/BuildList.h"
#include "parental/MenuSwitching.h"
#include "parental/ParentalZone.h"
#include "parental/SoundSessionState.h"
#include "parental/Switcher.h"
#include "shell/Common/Constants.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using Coloring1::Common::Constants;
using Coloring1::Parental::ParentalZone;
using Coloring1::Parental::MenuSwitching::MoreAppsOpener;
using Coloring1::ParentalZone::SoundSessionState;
using Coloring1::ParentalZone::UI::Switcher;

namespace {

// Every address setting the zone reads, set for one test.
struct Addresses {
    // Each setting gets a different value, so a button wired to the wrong setting shows up as a
    // wrong address.
    Addresses() {
        Constants::readOnlyBlogs = "https://example.org/blog";
        Constants::FAQ = "https://example.org/faq";
        Constants::privacyAndPolicy = "https://example.org/privacy";
        Constants::termsAndCondition = "https://example.org/terms";
        Constants::contactUsMail = "help@example.org";
        Constants::youtubeLink = "https://video.example.org/c";
        Constants::facebookLink = "https://social.example.org/f";
        Constants::instagramLink = "https://photos.example.org/i";
        Constants::appLinkiOS = "https://store.example.org/this";
        Constants::appLinkiOSCorvelle = "https://store.example.org/other";
    }
    ~Addresses() {
        for (auto* value :
             {&Constants::readOnlyBlogs, &Constants::FAQ, &Constants::privacyAndPolicy, &Constants::termsAndCondition,
              &Constants::contactUsMail, &Constants::youtubeLink, &Constants::facebookLink, &Constants::instagramLink,
              &Constants::appLinkiOS, &Constants::appLinkiOSCorvelle}) {
            value->clear();
        }
    }
};

// Catches the addresses the zone asks to open, in order, instead of letting them leave the test.
// The handler holds this object's address, so it is taken out in the destructor; tests declare
// this before the zone so that it outlives the scene's fixture.
struct Opened {
    Opened() {
        UrlOpener::SetHandlerForTest([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    ~Opened() { UrlOpener::SetHandlerForTest(nullptr); }
    std::vector<std::string> urls;
};

// Opens the zone in English and hands the test a robot to tap with. The robot is a member, so it
// is built before the constructor body loads the scene. Settings that shape the screen, such as
// addresses or switches, must be in place before this object is declared.
struct ZoneFixture {
    explicit ZoneFixture(int width = 640, int height = 360) : robot(width, height) {
        Localization::SetCurrentLanguage("en");
        Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
        App::RegisterScenes();
        SceneManager::LoadScene("ParentalZone version 2");
        robot.StepFrames(2);
    }
    // The two sound flags are static and outlive the scene, so a test that turned one off would
    // change the next test's starting point.
    ~ZoneFixture() {
        SoundSessionState::IsBackgroundSoundsOn = true;
        SoundSessionState::IsUISoundsOn = true;
    }
    std::string Scene() const { return SceneManager::GetActiveScene()->Name(); }
    // Tries the path under each root object and takes the first hit; the result is null if no root
    // has the row or the row has no Switcher.
    Switcher* SwitchNamed(const std::string& name) {
        for (auto* root : SceneManager::GetActiveScene()->RootObjects()) {
            if (auto* object = root->Find("Sounds Panel/" + name)) {
                return object->GetComponent<Switcher>();
            }
        }
        return nullptr;
    }
    // Searches the text of the next analytics batch. The quotes around the name keep an event from
    // matching as part of a longer one. A hit shows that the event is in the batch, not how often
    // or when it was logged.
    bool Logged(const std::string& event) const {
        return AnalyticsClient::Instance().NextBatchBody().find("\"" + event + "\"") != std::string::npos;
    }
    Testing::Robot robot;
};

} // namespace

TEST(ParentalZone, MusicSwitchedOffKeepsTheMenuSilentAndQuickTapsChangeItOnce) {
    ZoneFixture zone;
    EXPECT_TRUE(zone.Logged("Parental Zone open"));
    auto* music = zone.SwitchNamed("Music Switch");
    auto* sounds = zone.SwitchNamed("Sounds Switch");
    ASSERT_TRUE(music && sounds);
    ASSERT_TRUE(zone.robot.TapUi("Music Switch/Track/Knob"));
    ASSERT_TRUE(zone.robot.TapUi("Music Switch/Track/Knob")); // within the 0.2 s animation
    // If both taps had counted, the switch would be back on; off shows that the second one was
    // ignored.
    EXPECT_FALSE(music->IsOn());
    EXPECT_FALSE(SoundSessionState::IsBackgroundSoundsOn);
    EXPECT_TRUE(SoundSessionState::IsUISoundsOn) << "the other switch is left alone";
    zone.robot.StepSeconds(0.3);
    ASSERT_TRUE(zone.robot.TapUi("Music Switch/Track/Knob"));
    EXPECT_TRUE(SoundSessionState::IsBackgroundSoundsOn) << "after the animation a tap switches again";
    zone.robot.StepSeconds(0.3);
    // The taps that count go off, on, off, with a pause after each so that the next is accepted.
    // The zone is left with the music off, which the menu check below depends on.
    ASSERT_TRUE(zone.robot.TapUi("Music Switch/Track/Knob"));
    zone.robot.StepSeconds(0.3);

    auto* silent = AudioMixer::Silent();
    ASSERT_NE(silent, nullptr);
    // Remembers how many sounds were played so far, so the loop below judges only those that start
    // from the close tap onwards. A looping clip is taken as music; single sounds such as clicks
    // are allowed.
    std::size_t before = silent->Played().size();
    ASSERT_TRUE(zone.robot.TapUi("Close Button"));
    zone.robot.StepSeconds(3);
    ASSERT_EQ(zone.Scene(), "MainMenu");
    for (std::size_t i = before; i < silent->Played().size(); ++i) {
        EXPECT_FALSE(silent->Played()[i].loop) << "no music: " << silent->Played()[i].clip;
    }
}

TEST(ParentalZone, ASwitchBuiltOffShowsOff) {
    // Set before the fixture loads the scene, so the test sees how the switch is built, not how a
    // tap changes it. The fixture's destructor turns the flag on again.
    SoundSessionState::IsUISoundsOn = false;
    ZoneFixture zone;
    auto* sounds = zone.SwitchNamed("Sounds Switch");
    ASSERT_NE(sounds, nullptr);
    EXPECT_FALSE(sounds->IsOn());
    zone.robot.StepSeconds(0.3);
    EXPECT_NEAR(sounds->_image->color().r, sounds->_colorGray.r, 1e-3);
    EXPECT_LT(UI::RectTransform::Of(sounds->_button->sceneObject()).anchoredPosition().x, 0)
        << "the knob stands on the off side";
}

TEST(ParentalZone, TheWayOutTakesItsSecondEvenWhenTheFadeIsCutShort) {
    // Both rounds follow one timeline: 0.5 s plus 0.4 s puts the first scene check at 0.9 s, just
    // before the second is over, and 2 s more puts the last check at 2.9 s, when the menu must be
    // there.
    for (bool interrupt : {false, true}) {
        Engine::Reset();
        ZoneFixture zone;
        auto* owner = FindObjectOfType<ParentalZone>();
        ASSERT_NE(owner, nullptr);
        if (interrupt) {
            zone.robot.PressBack(); // the back key starts the same routine
        } else {
            ASSERT_TRUE(zone.robot.TapUi("Close Button"));
        }
        zone.robot.StepSeconds(0.5);
        if (interrupt) {
            // Ends the white image's tween halfway. The zone must still be showing at 0.9 s, so
            // the wait can't hang on the fade alone.
            Tweens::Kill(*owner->_whiteImage.Get());
            ASSERT_TRUE(zone.robot.TapUi("Close Button")) << "a second tap does not start the wait again";
        }
        zone.robot.StepSeconds(0.4);
        EXPECT_EQ(zone.Scene(), "ParentalZone version 2");
        zone.robot.StepSeconds(2);
        EXPECT_EQ(zone.Scene(), "MainMenu");
        // The back key in the zone leads to the menu and must not ask the app to quit.
        EXPECT_FALSE(Engine::QuitRequested());
    }
}

TEST(ParentalZone, EachLinkLogsItsEventThenOpensItsAddress) {
    Addresses addresses;
    Opened opened;
    ZoneFixture zone;
    ASSERT_TRUE(zone.robot.TapUi("Links Tab"));
    EXPECT_TRUE(zone.Logged("Parental-Zone.Links"));
    struct Case {
        const char* button;
        const char* event;
        std::string address;
    };
    // The address column copies the settings, so the table has to be built after Addresses has
    // filled them. The mail row is the one whose opened address differs from its setting: it gains
    // the mailto: prefix.
    const Case cases[] = {
        {"Link Read-Our-Blog", "Parental-Zone.Read-Our-Blog", Constants::readOnlyBlogs},
        {"Link FAQ", "Parental-Zone.FAQ", Constants::FAQ},
        {"Link PP", "Parental-Zone.PP", Constants::privacyAndPolicy},
        {"Link TOC", "Parental-Zone.TOC", Constants::termsAndCondition},
        {"Link mail", "Parental-Zone.mail", "mailto:help@example.org"},
        {"Link YouTube", "Parental-Zone.YouTube", Constants::youtubeLink},
        {"Link Facebook", "Parental-Zone.Facebook", Constants::facebookLink},
        {"Link Instagram", "Parental-Zone.Instagram", Constants::instagramLink},
    };
    for (const auto& c : cases) {
        // Emptied before each tap, so the comparison with a one-element list proves that exactly
        // one address was opened, and the right one.
        opened.urls.clear();
        ASSERT_TRUE(zone.robot.TapUi(std::string("Links Panel/") + c.button)) << c.button;
        EXPECT_TRUE(zone.Logged(c.event)) << c.event;
        EXPECT_EQ(opened.urls, std::vector<std::string>{c.address}) << c.button;
    }
    opened.urls.clear();
    ASSERT_TRUE(zone.robot.TapUi("Rate Button"));
    EXPECT_TRUE(zone.Logged("Parental-Zone.Rate-Us"));
    EXPECT_EQ(opened.urls, std::vector<std::string>{Constants::appLinkiOS}) << "off Android the iOS page opens";
    opened.urls.clear();
    ASSERT_TRUE(zone.robot.TapUi("More Apps Tab"));
    ASSERT_TRUE(zone.robot.TapUi("More Apps Panel/Offer Short/Install"));
    EXPECT_TRUE(zone.Logged("Parental-Zone.Install-now"));
    EXPECT_EQ(opened.urls, std::vector<std::string>{Constants::appLinkiOSCorvelle});
}

TEST(ParentalZone, UnsetAddressesShowNoButtons) {
    Addresses addresses;
    // Cleared after Addresses has filled everything and before the zone is loaded, so the zone is
    // built with just these three missing.
    Constants::FAQ.clear();
    Constants::appLinkiOS.clear();
    Constants::appLinkiOSCorvelle.clear();
    ZoneFixture zone;
    ASSERT_TRUE(zone.robot.TapUi("Links Tab"));
    Vector2 point;
    // The link that still has its address serves as the control: it shows that the panel is open,
    // so the FAQ button is missing because of its empty setting.
    EXPECT_TRUE(Testing::Robot::ScreenPointOfUi("Links Panel/Link PP", point));
    EXPECT_FALSE(Testing::Robot::ScreenPointOfUi("Links Panel/Link FAQ", point));
    EXPECT_FALSE(Testing::Robot::ScreenPointOfUi("Rate Button", point));
    EXPECT_FALSE(Testing::Robot::ScreenPointOfUi("More Apps Tab", point));
}

TEST(ParentalZone, TheOfferTakesTheLayoutOfTheScreen) {
    struct Case {
        float width, height;
        bool tall;
        float scale;
    };
    // The 4:3 screen gets the tall layout, the other two the wide one. At 2340 x 1080 the scale is
    // 1920 / 2340 = 0.8205, so the offer shrinks once the screen is wider than 16:9, while 16:9
    // itself keeps 1.0.
    for (const Case& c :
         {Case{2048, 1536, true, 1.0f}, Case{1920, 1080, false, 1.0f}, Case{2340, 1080, false, 0.8205f}}) {
        auto layout = MoreAppsOpener::LayoutFor(c.width, c.height);
        EXPECT_EQ(layout.tall, c.tall) << c.width;
        EXPECT_NEAR(layout.scale, c.scale, 1e-4) << c.width;
    }
}

TEST(ParentalZone, TheOpenPanelsTabIsMarkedAndOnlyIt) {
    Addresses addresses;
    ZoneFixture zone;
    auto find = [](const std::string& name) {
        for (auto* root : SceneManager::GetActiveScene()->RootObjects()) {
            if (auto* object = root->Find(name)) {
                return object;
            }
        }
        ADD_FAILURE() << name;
        // The cast gives both returns of the lambda the same type; a bare nullptr would not
        // compile with the deduced return type.
        return static_cast<SceneObject*>(nullptr);
    };
    const std::vector<std::string> tabs = {"Sounds Tab", "Skills Tab", "Links Tab", "More Apps Tab"};
    // Collects every tab whose image is pure white, in the order of the list above. Comparing the
    // result with a single name checks both that this tab is marked and that the other three are
    // not.
    auto marked = [&] {
        std::vector<std::string> names;
        for (const auto& name : tabs) {
            auto* image = find(name)->GetComponent<UI::Image>();
            if (image->color() == Color::White()) {
                names.push_back(name);
            }
        }
        return names;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"Sounds Tab"}) << "the first panel shows when the zone opens";
    // Skills is tapped twice in a row to check that tapping the open panel's own tab keeps it open
    // and marked.
    for (const char* name : {"Links Tab", "Skills Tab", "Skills Tab", "Sounds Tab"}) {
        ASSERT_TRUE(zone.robot.TapUi(name));
        EXPECT_EQ(marked(), std::vector<std::string>{name});
        // Derives the panel's name from the tab's: in "Links Tab" the part " Tab" starts at 5, and
        // replacing its four characters gives "Links Panel".
        std::string panel = std::string(name).replace(std::string(name).find(" Tab"), 4, " Panel");
        EXPECT_TRUE(find(panel)->ActiveInHierarchy()) << panel;
    }
}
