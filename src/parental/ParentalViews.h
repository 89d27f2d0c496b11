#pragma once
// Building blocks of the grown-ups' screens (gates, zone, offer): overlay canvases, panels, labels and
// buttons from assets/art, placed in canvas units.

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Platform

namespace Coloring1::Parental::Views {

inline const Platform::Color INK = Platform::Color::FromBytes(52, 56, 110);
inline const Platform::Color BLUE = Platform::Color::FromBytes(64, 140, 240);

// A screen-space canvas over everything with a lower `sortingOrder`; `portrait` scales it from a
// 1080 x 1920 reference instead of 1920 x 1080.
Platform::UI::Canvas* AddCanvas(Platform::SceneObject& object, int sortingOrder, bool portrait = false);

Platform::UI::RectTransform& Place(Platform::SceneObject& object, Platform::Vector2 size, Platform::Vector2 position,
                                   Platform::Vector2 anchor = {0.5f, 0.5f});

// A full-screen dimming image that catches every touch (alpha `alpha`).
Platform::UI::Image* AddBackdrop(Platform::SceneObject& parent, float alpha);
// The rounded panel (popup_panel), drawn sliced so its corners keep their shape at any size.
Platform::UI::Image* AddPanel(Platform::SceneObject& parent, const std::string& name, Platform::Vector2 size,
                              Platform::Vector2 position);
Platform::UI::Image* AddImage(Platform::SceneObject& parent, const std::string& name, const std::string& art,
                              Platform::Vector2 size, Platform::Vector2 position);
// A label; with a non-empty `key` it follows the current language.
Platform::UI::Text* AddLabel(Platform::SceneObject& parent, const std::string& name, const std::string& key,
                             Platform::Vector2 size, Platform::Vector2 position, int fontSize,
                             Platform::Color color = INK);
Platform::UI::Button* AddButton(Platform::SceneObject& parent, const std::string& name, const std::string& art,
                                Platform::Vector2 size, Platform::Vector2 position);
// A wide button with a localized caption.
Platform::UI::Button* AddWideButton(Platform::SceneObject& parent, const std::string& name, const std::string& key,
                                    Platform::Vector2 size, Platform::Vector2 position, int fontSize = 36);

} // namespace Coloring1::Parental::Views
