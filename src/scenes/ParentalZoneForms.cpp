/*
 * Builds the contents of the language and subscription panels and hangs their pop-ups on the
 * canvas, then joins the parts through callbacks. AddPopup creates each pop-up hidden, and a
 * button or component shows it later. The language setter, the pop-up opener and the mail sender
 * sit on the panels, while the name checker and the scaler sit on the pop-ups they serve.
 * Callbacks capture Ref handles and test them at each call, so one that runs after its target is
 * gone does nothing. The internet pop-up has to be created after the form, since later siblings
 * lie on top.
 */
#include "scenes/ParentalZoneForms.h"

#include "audio/PopupScaler.h"
#include "menu/ScrollIDContainer.h"
#include "menu/VerticalScrollLerp.h"
#include "parental/Language/LanguageDataContainer.h"
#include "parental/Language/LanguagePopupOpener.h"
#include "parental/Language/LanguageSetter.h"
#include "parental/Mail/MailNameChecker.h"
#include "parental/Mail/MailSender.h"
#include "parental/ParentalViews.h"
#include "server/UrlGetterFactory.h"

#include "platform/core/SceneObject.h"
#include "platform/input/BackKeyHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Scenes {

using namespace Platform;
using namespace Coloring1::Parental::Views;
using Coloring1::Menu::ScrollIDContainer;
using Coloring1::Menu::VerticalScrollLerp;
using Coloring1::Parental::Language::LanguageDataContainer;
using Coloring1::ParentalZone::Language::LanguageSetter;
using Coloring1::ParentalZone::Mail::MailNameChecker;
using Coloring1::ParentalZone::Mail::MailSender;
using Coloring1::ParentalZone::Mail::PopupLink;
using Coloring1::Utils::Popups::PopupScaler;
using Corvelle::ParentalZone::UI::LanguagePopupOpener;

namespace {

constexpr float ITEM_HEIGHT = 100;
// Five rows of 100 give a view 500 high. With an odd number of rows, one row can lie exactly on
// the centred marker band, with two above it and two below.
constexpr Vector2 LIST_SIZE{620, 5 * ITEM_HEIGHT};
const Color SOFT_BLUE = Color::FromBytes(214, 230, 252);
const Color GREY = Color::FromBytes(150, 156, 176);

// A pop-up over the whole zone: a dimming backdrop that takes every touch, and a panel. Built hidden;
// the back key closes it while it shows.
SceneObject& AddPopup(SceneObject& canvas, const std::string& name, Vector2 size, SceneObject*& panel) {
    // The return value is the whole pop-up, which callers show and hide; `panel` receives the
    // inner panel, where the contents go. Hiding only the inner panel would leave the backdrop on
    // screen, still taking touches.
    auto& popup = *SceneObject::Create(name, &canvas);
    popup.SetActive(false);
    Platform::UI::RectTransform::Of(popup).StretchOverParent();
    AddBackdrop(popup, 0.55f);
    panel = &AddPanel(popup, "Panel", size, {0, 0})->sceneObject();
    Ref<SceneObject> ref(&popup);
    // This hides the pop-up at once. A pop-up that closes with an animation has to replace onBack
    // after this call, as the internet pop-up does.
    popup.AddComponent<BackKeyHandler>()->onBack = [ref] {
        if (auto* p = ref.Get()) {
            p->SetActive(false);
        }
    };
    return popup;
}

UI::Button* AddCloseButton(SceneObject& panel, Vector2 panelSize) {
    // Upper right corner: on a 900 by 900 panel the centre is at 380, 390, so the button ends at
    // 435 and 445, just inside the edges at 450.
    return AddButton(panel, "Close", "button_close", {110, 110}, {panelSize.x / 2 - 70, panelSize.y / 2 - 60});
}

void HideOnClick(UI::Button& button, SceneObject& target) {
    Ref<SceneObject> ref(&target);
    button.onClick.AddListener([ref] {
        if (auto* t = ref.Get()) {
            t->SetActive(false);
        }
    });
}

// The snapping list of languages, each written in its own script, with the marker band in the middle.
VerticalScrollLerp& AddLanguageList(SceneObject& panel, const std::shared_ptr<const LanguageDataContainer>& data) {
    auto& view = *SceneObject::Create("Language List", &panel);
    Place(view, LIST_SIZE, {0, 20});
    // Catches drags between the names; the mask keeps names that scroll out from being seen or tapped.
    view.AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0));
    view.AddComponent<UI::Mask>();

    auto* band = AddImage(view, "Pointer", "input_field", {LIST_SIZE.x, ITEM_HEIGHT}, {0, 0});
    band->SetColor(SOFT_BLUE);
    // The band is only a mark, so touches pass through it to the list.
    band->SetRaycastTarget(false);

    // Created after the band, so that the names are drawn over it.
    auto& content = *SceneObject::Create("Content", &view);
    auto count = static_cast<float>(data->_languages.size());
    Place(content, {LIST_SIZE.x, count * ITEM_HEIGHT}, {0, 0});
    auto* list = view.AddComponent<VerticalScrollLerp>();
    list->SetContent(&UI::RectTransform::Of(content));
    list->SetHorizontal(false);
    list->SetVertical(true);
    // The first and last names must be able to reach the band in the middle. With ten languages
    // the content is 1000 high and the first name sits at 450, so the content has to move by 450;
    // clamped to a view of 500 it could move by only 250.
    list->movementType = UI::ScrollRect::MovementType::Unrestricted;
    list->_pointer = &band->rectTransform();
    list->_languageDataContainer = data;
    for (const auto& language : data->_languages) {
        // The id is used as the row number, counted from the top. With ten languages id 0 lands at
        // 500 - 50 = 450 and id 9 at -450. Ids therefore have to run from 0 to count - 1 without
        // gaps or repeats, or names overlap, leave holes or fall outside the content.
        float y = count * ITEM_HEIGHT / 2 - ITEM_HEIGHT / 2 - static_cast<float>(language._id) * ITEM_HEIGHT;
        auto* label = AddLabel(content, "Language " + language._languageName, "", {LIST_SIZE.x - 40, ITEM_HEIGHT - 4},
                               {0, y}, 48);
        // The name comes from the data and is no translation key, so the label is created with an
        // empty key and filled here.
        label->SetText(language._languageForeignName);
        label->SetRaycastTarget(true); // a tap on a name snaps the list to it
        auto* item = label->sceneObject().AddComponent<ScrollIDContainer>();
        // The row carries its language's id, so the choice does not depend on the text shown.
        item->_id = language._id;
        list->_itemIDs.emplace_back(item);
    }
    return *list;
}

// One line of the form. The typed text and the grey placeholder fill the same rectangle, 30 units
// in from each side of the box. The InputField comes last because it is given the box and both
// texts.
UI::InputField* AddInput(SceneObject& parent, const std::string& name, const std::string& placeholderKey, float y) {
    constexpr Vector2 SIZE{720, 96};
    auto* box = AddImage(parent, name, "input_field", SIZE, {0, y});
    auto* text = AddLabel(box->sceneObject(), "Text", "", {SIZE.x - 60, SIZE.y - 20}, {0, 0}, 38);
    text->SetAlignment(UI::TextAnchor::MiddleLeft);
    // Best fit would shrink the letters as a long address is typed; without it they keep their
    // size.
    text->SetResizeTextForBestFit(false);
    auto* placeholder =
        AddLabel(box->sceneObject(), "Placeholder", placeholderKey, {SIZE.x - 60, SIZE.y - 20}, {0, 0}, 36, GREY);
    placeholder->SetAlignment(UI::TextAnchor::MiddleLeft);
    auto* field = box->sceneObject().AddComponent<UI::InputField>();
    field->SetTargetGraphic(box);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    return field;
}

} // namespace

void BuildLanguagePanel(SceneObject& canvas, SceneObject& panel) {
    // The list and the setter share this one container, so an id picked in the list names the same
    // language in the setter.
    auto data = LanguageDataContainer::FromLocalization();
    AddImage(panel, "Icon", "icon_language", {150, 150}, {0, 170})->SetPreserveAspect(true);
    auto* current = AddLabel(panel, "Current Language", "", {800, 100}, {0, 20}, 60);
    current->SetFontStyle(UI::Text::FontStyle::Bold);
    auto* change = AddWideButton(panel, "Change Language", "parental.language.choose", {560, 116}, {0, -200}, 36);

    constexpr Vector2 POPUP{900, 900};
    SceneObject* popupPanel = nullptr;
    auto& popup = AddPopup(canvas, "Language Popup", POPUP, popupPanel);
    AddLabel(*popupPanel, "Title", "parental.language.choose", {POPUP.x - 280, 90}, {0, POPUP.y / 2 - 80}, 48);
    auto* close = AddCloseButton(*popupPanel, POPUP);
    auto& list = AddLanguageList(*popupPanel, data);
    auto* apply = AddWideButton(*popupPanel, "Apply", "parental.language.apply", {440, 116}, {0, -POPUP.y / 2 + 110});

    auto* setter = panel.AddComponent<LanguageSetter>();
    // The setter works from the list's choice, so the pop-up and its list are built before it.
    setter->SetScroll(&list);
    setter->_languageText = current;
    setter->_languageDataContainer = data;
    Ref<LanguageSetter> setterRef(setter);
    apply->onClick.AddListener([setterRef] {
        if (auto* s = setterRef.Get()) {
            s->SetLanguage();
        }
    });
    Ref<SceneObject> popupRef(&popup);
    // The pop-up closes on the setter's saved event and not on the tap itself, so a tap on Apply
    // that saves nothing does not close it from here.
    setter->OnSavedLanguage.AddListener([popupRef] {
        if (auto* p = popupRef.Get()) {
            p->SetActive(false);
        }
    });

    auto* opener = panel.AddComponent<LanguagePopupOpener>();
    opener->_popup = &popup;
    opener->_button = change;
    // The opener gets the close button too, which is why HideOnClick is not used for this pop-up.
    opener->_closeButton = close;
}

bool SubscriptionConfigured() {
    const auto& urls = Corvelle::Server::UrlGetterFactory::GetInstance();
    // Both settings are required. With an Email endpoint but an empty probe address this is false,
    // and the zone then adds neither the subscription panel nor its tab.
    return urls.IsConfigured(Corvelle::Server::UrlType::Email) && !urls.ConnectionProbeUrl().empty();
}

void BuildSubscribePanel(SceneObject& canvas, SceneObject& panel) {
    AddImage(panel, "Icon", "icon_subscribe", {150, 150}, {-330, 120})->SetPreserveAspect(true);
    AddLabel(panel, "Title", "mail.title", {560, 80}, {110, 160}, 44, BLUE);
    AddLabel(panel, "Text", "mail.text", {560, 120}, {110, 50}, 32);
    auto* open = AddWideButton(panel, "Open Form", "mail.submit", {480, 116}, {0, -200}, 38);
    // Shares the place of the open button at 0, -200, so the two must never be active together.
    auto* done = AddLabel(panel, "Done", "mail.done", {800, 120}, {0, -200}, 40, BLUE);

    // The form.
    constexpr Vector2 FORM{1000, 900};
    SceneObject* formPanel = nullptr;
    auto& form = AddPopup(canvas, "Mail Popup", FORM, formPanel);
    AddLabel(*formPanel, "Title", "mail.title", {FORM.x - 280, 90}, {0, FORM.y / 2 - 80}, 48);
    auto* close = AddCloseButton(*formPanel, FORM);
    HideOnClick(*close, form);
    // The lines are stacked by hand: the name box ends at 210 - 48 = 162, the hint runs from 160
    // to 116 and the email box starts at 78. Moving or enlarging one line means checking its
    // neighbours.
    auto* name = AddInput(*formPanel, "Name", "mail.name", 210);
    auto* hint = AddLabel(*formPanel, "Name Hint", "mail.nameHint", {720, 44}, {0, 138}, 30, GREY);
    hint->SetAlignment(UI::TextAnchor::MiddleLeft);
    auto* mail = AddInput(*formPanel, "Email", "mail.email", 30);
    auto* repeat = AddInput(*formPanel, "Email Repeat", "mail.emailRepeat", -110);
    auto* submit = AddWideButton(*formPanel, "Submit", "mail.submit", {480, 116}, {0, -FORM.y / 2 + 150}, 40);

    // The internet pop-up, over the form.
    constexpr Vector2 OFFLINE{860, 520};
    SceneObject* offlinePanel = nullptr;
    auto& offline = AddPopup(canvas, "Internet Popup", OFFLINE, offlinePanel);
    AddLabel(*offlinePanel, "Title", "mail.noInternet.title", {OFFLINE.x - 160, 90}, {0, OFFLINE.y / 2 - 80}, 44);
    AddLabel(*offlinePanel, "Text", "mail.noInternet.text", {OFFLINE.x - 120, 120}, {0, 30}, 34);
    auto* ok = AddButton(*offlinePanel, "Ok", "button_ok", {130, 130}, {0, -130});
    // It scales in over the form and out again, and shows only from the start of its opening to the end
    // of its closing.
    offlinePanel->transform().SetLocalScale({0, 0, 0});
    auto* scaler = offline.AddComponent<PopupScaler>();
    scaler->_popupTransform = &offlinePanel->transform();
    Ref<SceneObject> offlineRef(&offline);
    scaler->OnOpening.AddListener([offlineRef] {
        if (auto* o = offlineRef.Get()) {
            o->SetActive(true);
        }
    });
    scaler->OnClosed.AddListener([offlineRef] {
        if (auto* o = offlineRef.Get()) {
            o->SetActive(false);
        }
    });
    Ref<PopupScaler> scalerRef(scaler);
    auto closeOffline = [scalerRef] {
        if (auto* s = scalerRef.Get()) {
            s->Close();
        }
    };
    ok->onClick.AddListener(closeOffline);
    // Replaces the handler from AddPopup, which would switch the pop-up off without the scaler,
    // skipping the closing animation and its OnClosed event.
    offline.GetComponent<BackKeyHandler>()->onBack = closeOffline;

    auto* checker = form.AddComponent<MailNameChecker>();
    checker->_mailInput = mail;
    checker->_nameInput = name;
    checker->_validateInput = repeat;
    checker->_submitButton = submit;
    // The link is made from the scaler and not from the pop-up object, so that opening goes
    // through the scaler and its events.
    checker->_internetPopup = PopupLink::Of(scaler);

    // The sender sits on the panel because the form is inactive until it is opened.
    auto* sender = panel.AddComponent<MailSender>();
    sender->_mailChecker = checker;
    sender->_popup = &form;

    // Subscribed once: the panel thanks instead of offering the form again.
    bool subscribed = MailSender::IsSubscribed();
    open->sceneObject().SetActive(!subscribed);
    done->sceneObject().SetActive(subscribed);
    Ref<SceneObject> openRef(&open->sceneObject());
    Ref<SceneObject> doneRef(&done->sceneObject());
    sender->OnSubscribed.AddListener([openRef, doneRef] {
        if (auto* o = openRef.Get()) {
            o->SetActive(false);
        }
        if (auto* d = doneRef.Get()) {
            d->SetActive(true);
        }
    });
    Ref<SceneObject> formRef(&form);
    open->onClick.AddListener([formRef] {
        if (auto* f = formRef.Get()) {
            f->SetActive(true);
        }
    });
}

} // namespace Scenes
