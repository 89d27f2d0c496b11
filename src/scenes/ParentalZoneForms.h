#pragma once
// The zone's language and subscription panels with their pop-ups.

namespace Platform {
class SceneObject;
}

namespace Scenes {

// `panel` is the zone's (inactive) language panel; the pop-up goes on `canvas`, over everything.
void BuildLanguagePanel(Platform::SceneObject& canvas, Platform::SceneObject& panel);
// The subscription panel, its form and the internet pop-up.
void BuildSubscribePanel(Platform::SceneObject& canvas, Platform::SceneObject& panel);
// Whether the subscription can be offered: the server's Email endpoint and a connection probe are set.
bool SubscriptionConfigured();

} // namespace Scenes
