/*
 * Assembles the parental zone: a column of tabs on the left, one content panel at a time on the
 * right, and pop-ups and a white fade on top. Panels, tabs and shared components are gathered in a
 * Zone that lives only while the scene is built. The order of building matters: panels come first
 * because each tab is wired against all of them, pop-ups follow the tabs and the white image is
 * last, since later children of the canvas lie on top. Links, subscription, the other app and
 * rating appear only when their addresses are configured.
 */
#include "scenes/ParentalZoneScene.h"

#include "scenes/ParentalZoneForms.h"
#include "scenes/SceneKit.h"

#include "parental/MenuSwitching.h"
#include "parental/ParentalViews.h"
#include "parental/ParentalZone.h"
#include "parental/ParentalZoneAmplitude.h"
#include "parental/SkillPageCounts.h"
#include "parental/SkillProgressShower.h"
#include "parental/StoreLinks.h"
#include "parental/Switcher.h"
#include "parental/WebLinksOpener.h"
#include "parental/ZoneTabs.h"
#include "shell/Common/Constants.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Scenes {

using namespace Platform;
using namespace Coloring1::Parental;
using namespace Coloring1::Parental::Views;
namespace Switching = Coloring1::Parental::MenuSwitching;
using Coloring1::Common::Constants;
using Coloring1::Parental::Skills::SkillProgressShower;
using Coloring1::Parental::Skills::StatisticSkillType;
using Coloring1::ParentalZone::UI::Switcher;

namespace {

constexpr Vector2 CONTENT_SIZE{1040, 800};
// The panel spans 190 - 520 = -330 to 710 and the tabs -530 - 180 = -710 to -350. That leaves 20
// units between them and keeps both inside the -720 to 720 of a 4:3 screen.
constexpr float CONTENT_X = 190; // the content panel's centre, right of the middle
// The tab column's centre, left of the middle: tabs and panel fit a 4:3 screen (1440 units wide).
constexpr float TAB_X = -530;
constexpr Vector2 TAB_SIZE{360, 96}; // 96: the smallest target a small finger hits reliably
constexpr float TAB_TOP = 300;       // the first tab's centre
// Leaves a gap of 12 between tabs. The seventh has its centre at 300 - 6 * 108 = -348 and ends at
// -396. Six tabs and the rate button fill these seven places, so one more entry needs a new
// layout.
constexpr float TAB_STEP = 108;      // seven tabs fit between the title and the bottom edge
constexpr int TAB_FONT = 30;
constexpr float ROAD_LENGTH = 520; // the skill bars' road, which the bus drives along
constexpr Vector2 BUS_SIZE{88, 66};

// Working state of the builder. The pointers own nothing; the objects belong to the scene. The
// order of `panels` counts, since the first one starts visible and BuildParentalZone fetches two
// of them by index. The number of `tabs` decides where the next one goes.
struct Zone {
    SceneObject* canvas = nullptr;
    ParentalZone* zone = nullptr;
    ParentalZoneAmplitude* amplitude = nullptr;
    std::vector<SceneObject*> panels;
    std::vector<UI::Button*> tabs;
};

SceneObject& AddContentPanel(Zone& zone, const std::string& name) {
    auto* panel = AddPanel(*zone.canvas, name, CONTENT_SIZE, {CONTENT_X, -40});
    panel->SetRaycastTarget(false);
    // Only the first panel added is visible, because the list is still empty then. The test has to
    // come before the push_back below, or no panel would show at the start.
    panel->sceneObject().SetActive(zone.panels.empty());
    zone.panels.push_back(&panel->sceneObject());
    return panel->sceneObject();
}

void AddHeading(SceneObject& panel, const std::string& key) {
    AddLabel(panel, "Heading", key, {CONTENT_SIZE.x - 160, 80}, {0, CONTENT_SIZE.y / 2 - 80}, 44);
}

// A tab that shows `panel` and hides whichever panel is showing. Each tab carries one WindowOpener per
// other panel, so the one showing is hidden whatever the order of taps.
UI::Button* AddTab(Zone& zone, const std::string& name, const std::string& key, SceneObject& panel,
                   const std::string& logName) {
    // The next free place in the column: with two tabs already there, the third goes to 300 - 2 *
    // 108 = 84.
    float y = TAB_TOP - static_cast<float>(zone.tabs.size()) * TAB_STEP;
    auto* tab = AddWideButton(*zone.canvas, name, key, TAB_SIZE, {TAB_X, y}, TAB_FONT);
    // Only panels already in the list get an opener, so a panel added after this call would stay
    // visible when this tab is tapped. With six panels a tab carries five openers.
    for (auto* other : zone.panels) {
        if (other == &panel) {
            continue;
        }
        auto* opener = tab->sceneObject().AddComponent<Switching::WindowOpener>();
        opener->_button = tab;
        opener->_openWindow = &panel;
        opener->_currentWindow = other;
    }
    // An empty logName means that the tab reports no event of its own, as with the other app's
    // tab.
    if (!logName.empty()) {
        Ref<ParentalZoneAmplitude> amplitude(zone.amplitude);
        std::string event = std::string(Constants::parentalZone) + Constants::point + logName;
        // The event name is captured by value, since the local string is gone by the time of a
        // tap.
        tab->onClick.AddListener([amplitude, event] {
            if (auto* a = amplitude.Get()) {
                a->ButtonClickEvent(event);
            }
        });
    }
    zone.tabs.push_back(tab);
    return tab;
}

void AddSwitchRow(SceneObject& panel, const std::string& name, const std::string& key, const std::string& icon,
                  Switcher::SoundType type, float y) {
    auto& row = *SceneObject::Create(name, &panel);
    Place(row, {CONTENT_SIZE.x - 120, 150}, {0, y});
    AddImage(row, "Icon", icon, {120, 120}, {-420, 0})->SetPreserveAspect(true);
    auto* label = AddLabel(row, "Label", key, {460, 90}, {-100, 0}, 44);
    label->SetAlignment(UI::TextAnchor::MiddleLeft);

    auto* track = AddImage(row, "Track", "switch_track", {240, 112}, {330, 0});
    track->SetColor(BLUE);
    // On is the right-hand side; the knob is the switch's button.
    auto* knob = AddButton(track->sceneObject(), "Knob", "switch_knob", {112, 112}, {64, 0});
    auto* switcher = row.AddComponent<Switcher>();
    switcher->_button = knob;
    switcher->_image = track;
    switcher->_type = type;
}

void AddSoundsPanel(Zone& zone) {
    auto& panel = AddContentPanel(zone, "Sounds Panel");
    AddHeading(panel, "parental.sound");
    // The type ties each switch to its kind of sound; apart from that the two rows differ only in
    // texts, icon and height.
    AddSwitchRow(panel, "Music Switch", "parental.music", "button_music_on", Switcher::SoundType::Background, 120);
    AddSwitchRow(panel, "Sounds Switch", "parental.sounds", "button_sound_on", Switcher::SoundType::GameSound, -120);
}

void AddSkillsPanel(Zone& zone) {
    auto& panel = AddContentPanel(zone, "Skills Panel");
    AddHeading(panel, "parental.skills");
    struct Skill {
        StatisticSkillType type;
        const char* name;
    };
    // Each name is used to form the object's name, the icon's name and the text key: "drawing"
    // gives icon_skill_drawing and skill.drawing. A new entry needs both of these, and a sixth row
    // would not fit the panel.
    constexpr std::array<Skill, 5> SKILLS = {{{StatisticSkillType::Alphabet, "alphabet"},
                                              {StatisticSkillType::Drawing, "drawing"},
                                              {StatisticSkillType::Writing, "writing"},
                                              {StatisticSkillType::Numbers, "numbers"},
                                              {StatisticSkillType::Patterning, "patterning"}}};
    for (std::size_t i = 0; i < SKILLS.size(); ++i) {
        const auto& skill = SKILLS[i];
        auto& row = *SceneObject::Create(std::string("Skill ") + skill.name, &panel);
        // Row centres run 195, 70, -55, -180, -305. Rows are 120 high, so 5 units separate them,
        // and the last ends at -365, above the panel's edge at -400.
        Place(row, {CONTENT_SIZE.x - 80, 120}, {0, 195 - static_cast<float>(i) * 125});
        AddImage(row, "Icon", std::string("icon_skill_") + skill.name, {96, 96}, {-430, 0})->SetPreserveAspect(true);
        auto* label = AddLabel(row, "Label", std::string("skill.") + skill.name, {190, 60}, {-277, 0}, 36);
        label->SetAlignment(UI::TextAnchor::MiddleLeft);

        // The road: a bar that fills, the bus driving along it. The bus rides above the road on a lane as
        // long as the road less one bus, so it never leaves the road at either end nor covers the name.
        auto* road = AddImage(row, "Road", "progress_bar", {ROAD_LENGTH, 56}, {95, -10});
        road->SetRaycastTarget(false);
        auto* fill = AddImage(road->sceneObject(), "Fill", "progress_fill", {ROAD_LENGTH, 56}, {0, 0});
        // The fill has the road's full size and is revealed by its fill amount, so the picture is
        // cut off and not squeezed. The fill method only works with the Filled type.
        fill->SetType(UI::Image::Type::Filled);
        fill->SetFillMethod(UI::Image::FillMethod::Horizontal);
        fill->SetColor(BLUE);
        fill->SetRaycastTarget(false);
        auto& lane = *SceneObject::Create("Bus Lane", &road->sceneObject());
        Place(lane, {ROAD_LENGTH - BUS_SIZE.x, BUS_SIZE.y}, {0, 40});
        // The bus starts with its centre at -(520 - 88) / 2 = -216, so its rear is at -260, level
        // with the road's left end. After the full way of 432 its centre is at 216 and its front
        // at 260, the right end.
        auto* bus = AddImage(lane, "Bus", "skill_bus", BUS_SIZE, {-(ROAD_LENGTH - BUS_SIZE.x) / 2, 0});
        bus->SetRaycastTarget(false);
        auto* percent = AddLabel(row, "Percent", "", {110, 60}, {420, -10}, 34, BLUE);
        percent->SetFontStyle(UI::Text::FontStyle::Bold);

        auto* shower = row.AddComponent<SkillProgressShower>();
        shower->_progressSolid = fill;
        shower->_bus = &bus->rectTransform();
        shower->_skillType = skill.type;
        shower->_progressText = percent;
        // Has to equal the length of the lane, or the bus would stop short of the road's end or
        // run past it.
        shower->_way = ROAD_LENGTH - BUS_SIZE.x;
        // Full when every page that trains the skill is finished; a skill no page trains yet stays empty.
        shower->_gameCount = std::max(1, Coloring1::Parental::Skills::PagesTraining(skill.type));
    }
}

// The link buttons whose address is set, two columns; false when none is.
bool AddLinksPanel(Zone& zone) {
    struct LinkLook {
        const char* key;
        const char* icon;
    };
    // In the order of WebLinksOpener::Links.
    const LinkLook LOOKS[] = {{"parental.blog", "icon_blog"},
                              {"parental.faq", "icon_faq"},
                              {"parental.privacy", "icon_privacy"},
                              {"parental.terms", "icon_terms"},
                              {"parental.contact", "icon_mail"},
                              {"", "icon_video"},
                              {"", "icon_social"},
                              {"", "icon_social"}};
    const char* SOCIAL_NAMES[] = {"YouTube", "Facebook", "Instagram"};
    std::size_t count = 0;
    const auto* links = WebLinksOpener::Links(count);
    // Holds the original indexes of the links with an address, so that looks and captions still
    // match when links between them are left out.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < count; ++i) {
        if (!links[i].address->empty()) {
            shown.push_back(i);
        }
    }
    if (shown.empty()) {
        // Leaves before a panel is added. The caller relies on this: it takes zone.panels.back()
        // as the links panel only when the result is true.
        return false;
    }
    auto& panel = AddContentPanel(zone, "Links Panel");
    AddHeading(panel, "parental.info");
    auto* opener = panel.AddComponent<WebLinksOpener>();
    Ref<ParentalZone> owner(zone.zone);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        std::size_t i = shown[n];
        // Fills row by row, left then right. If links 0, 2 and 5 are set, link 5 has n = 2 and
        // starts the second row at -245, 165 - 135 = 30.
        float x = n % 2 == 0 ? -245.0f : 245.0f;
        float y = 165 - static_cast<float>(n / 2) * 135;
        auto* button =
            AddWideButton(panel, std::string("Link ") + links[i].logName, LOOKS[i].key, {460, 116}, {x, y}, 32);
        auto* caption = button->GetComponentInChildren<UI::Text>(true);
        // Makes room for the icon, which covers -216 to -144 of the button. At 40 with a width of
        // 300 the caption begins at -110.
        caption->rectTransform().SetSizeDelta({300, 92});
        caption->rectTransform().SetAnchoredPosition({40, 6});
        if (i >= 5) {
            // The first five links have translated captions, while these are proper names. Index 5
            // takes the first name and index 7 the third.
            caption->SetText(SOCIAL_NAMES[i - 5]);
        }
        AddImage(button->sceneObject(), "Icon", LOOKS[i].icon, {72, 72}, {-180, 6})->SetRaycastTarget(false);
        // Copied for the listener, which outlives this loop. Open needs no object, so the Ref only
        // tells whether the panel's opener still exists.
        const WebLinksOpener::Link link = links[i];
        Ref<WebLinksOpener> ref(opener);
        button->onClick.AddListener([ref, link] {
            if (ref) {
                WebLinksOpener::Open(link);
            }
        });
    }
    return true;
}

// Builds one of two arrangements of the same offer: tall stacks icon, texts and button, the other
// puts the icon to the left of them. Both are left hidden and handed to the opener, which is also
// called when Install is tapped.
SceneObject& AddOfferLayout(SceneObject& parent, const std::string& name, bool tall,
                            Switching::MoreAppsOpener& opener) {
    Vector2 size = tall ? Vector2{620, 700} : Vector2{960, 560};
    auto& layout = *SceneObject::Create(name, &parent);
    Place(layout, size, {0, -30});
    AddImage(layout, "Icon", "icon_more_apps", {200, 200}, tall ? Vector2{0, 210} : Vector2{-330, 40})
        ->SetPreserveAspect(true);
    Vector2 textAt = tall ? Vector2{0, 20} : Vector2{150, 90};
    float textWidth = tall ? 560 : 640;
    AddLabel(layout, "Title", "moreApps.title", {textWidth, 80}, textAt, 44, BLUE);
    // The text hangs 100 below the title in both arrangements, so moving textAt moves the two
    // together.
    AddLabel(layout, "Text", "moreApps.text", {textWidth, 110}, textAt + Vector2{0, -100}, 32);
    auto* install = AddWideButton(layout, "Install", "moreApps.install", {420, 116},
                                  tall ? Vector2{0, -280} : Vector2{150, -180}, 36);
    Ref<Switching::MoreAppsOpener> ref(&opener);
    install->onClick.AddListener([ref] {
        if (auto* o = ref.Get()) {
            o->InstallClick();
        }
    });
    layout.SetActive(false);
    return layout;
}

// The other app's offer, while its store page is set.
bool AddMoreAppsPanel(Zone& zone) {
    if (StoreLinks::OtherApp().empty()) {
        return false;
    }
    auto& panel = AddContentPanel(zone, "More Apps Panel");
    AddHeading(panel, "parental.moreApps");
    auto* opener = panel.AddComponent<Switching::MoreAppsOpener>();
    // The opener is created before the layouts, because their install buttons need it.
    opener->_moreAppShort = &AddOfferLayout(panel, "Offer Short", false, *opener);
    opener->_moreAppTall = &AddOfferLayout(panel, "Offer Tall", true, *opener);
    return true;
}

} // namespace

void BuildParentalZone(Scene&) {
    AddMainCamera(Color::FromBytes(226, 240, 252));
    // Without the picture the scene is still built, with the camera's colour as its background.
    if (auto* picture = AddPicture("Background", "background_parental", {0, 0, 0}, 0)) {
        picture->sceneObject().AddComponent<CoverScreen>();
    }

    Zone zone;
    zone.canvas = SceneObject::Create("Zone Canvas");
    AddCanvas(*zone.canvas, 0);

    auto* flow = SceneObject::Create("Parental Zone");
    // The zone's logic sits on an object of its own, so it does not depend on any panel or tab
    // being active.
    zone.zone = flow->AddComponent<ParentalZone>();
    zone.zone->_audioSource = flow->AddComponent<AudioSource>();
    zone.zone->_sound = Resources::Load<AudioClip>("effects/tap");
    zone.zone->_sceneName = Constants::mainMenu;
    zone.amplitude = flow->AddComponent<ParentalZoneAmplitude>();

    AddLabel(*zone.canvas, "Title", "parental.title", {1000, 100}, {0, 455}, 56)
        ->SetFontStyle(UI::Text::FontStyle::Bold);
    auto* close = AddButton(*zone.canvas, "Close Button", "button_home", {150, 150}, {110, -100});
    // AddButton has placed the button already; this second call adds the anchor {0, 1}, the upper
    // left corner, so that 110, -100 counts from that corner on any screen shape.
    Place(close->sceneObject(), {150, 150}, {110, -100}, {0, 1});
    Ref<ParentalZone> owner(zone.zone);
    close->onClick.AddListener([owner] {
        if (auto* z = owner.Get()) {
            z->OnCloseScene();
        }
    });

    AddSoundsPanel(zone);
    AddSkillsPanel(zone);
    // back() is the panel just added, so it has to be read before the next one is. The pointer
    // stays good when the vector grows, since the vector holds only pointers to the objects.
    SceneObject* links = AddLinksPanel(zone) ? zone.panels.back() : nullptr;
    SceneObject* offer = AddMoreAppsPanel(zone) ? zone.panels.back() : nullptr;
    auto& language = AddContentPanel(zone, "Language Panel");
    AddHeading(language, "parental.language");
    // Stays null when the subscription is not configured; the tab and the form further down both
    // depend on this.
    SceneObject* subscribe = nullptr;
    if (SubscriptionConfigured()) {
        subscribe = &AddContentPanel(zone, "Subscribe Panel");
        AddHeading(*subscribe, "parental.subscribe");
    }

    // Tabs are added once every panel exists, so that each hides all the others.
    AddTab(zone, "Sounds Tab", "parental.sound", *zone.panels[0], "Sounds");
    AddTab(zone, "Language Tab", "parental.language", language, "Language");
    AddTab(zone, "Skills Tab", "parental.skills", *zone.panels[1], "Skills");
    if (links) {
        AddTab(zone, "Links Tab", "parental.info", *links, "Links");
    }
    if (subscribe) {
        AddTab(zone, "Subscribe Tab", "parental.subscribe", *subscribe, "Subscribe");
    }
    if (offer) {
        AddTab(zone, "More Apps Tab", "parental.moreApps", *offer, "");
    }
    UI::Button* rate = nullptr;
    if (!StoreLinks::ThisApp().empty()) {
        // Takes the place after the last tab: with three tabs that is 300 - 324 = -24, with six
        // -348. The button is not added to zone.tabs, so ZoneTabs never treats it as a choice.
        float y = TAB_TOP - static_cast<float>(zone.tabs.size()) * TAB_STEP;
        rate = AddWideButton(*zone.canvas, "Rate Button", "parental.rate", TAB_SIZE, {TAB_X, y}, TAB_FONT);
        auto* store = rate->sceneObject().AddComponent<Switching::PlayStoreOpener>();
        Ref<Switching::PlayStoreOpener> ref(store);
        rate->onClick.AddListener([ref] {
            if (auto* s = ref.Get()) {
                s->OpenPlayStore();
            }
        });
    }
    // Pop-ups after the tabs, so that they lie over them.
    BuildLanguagePanel(*zone.canvas, language);
    if (subscribe) {
        BuildSubscribePanel(*zone.canvas, *subscribe);
    }
    auto* marks = zone.canvas->AddComponent<ZoneTabs>();
    // The list has to be complete before Bind is called, so this comes after the last AddTab.
    marks->_tabs.assign(zone.tabs.begin(), zone.tabs.end());
    marks->Bind();
    if (rate) {
        // An action, not a panel: it rests like the tabs not chosen, so that only the chosen one stands out.
        rate->GetComponent<UI::Image>()->SetColor(marks->_restingColor);
    }

    // The way out: white over everything, catching touches while it fades in.
    auto* white = SceneObject::Create("White", zone.canvas);
    UI::RectTransform::Of(*white).StretchOverParent();
    auto* whiteImage = white->AddComponent<UI::Image>();
    whiteImage->SetColor(Color(1, 1, 1, 0));
    // Inactive until it is needed: even at alpha 0 an active image of this size would take every
    // touch meant for the zone.
    white->SetActive(false);
    zone.zone->_whiteImage = whiteImage;
}

} // namespace Scenes
