/*
 * While enabled, listens for the press of the middle card and passes the category's name, with "
 * content" added, to the shared logger.
 */
#include "menu/MainMenu/LogSenderScroll.h"

#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "notify/LoggerFactory.h"

namespace Coloring1::Menu::MainMenu {

void LogSenderScroll::OnEnable() {
    Scroll::ScrollComponentClickHandler::OnCentralIconClick.AddListener(this, &LogSenderScroll::Send);
}

void LogSenderScroll::OnDisable() {
    // The event is static and shared by the cards, so the registration must be undone here.
    Scroll::ScrollComponentClickHandler::OnCentralIconClick.RemoveListener(this, &LogSenderScroll::Send);
}

void LogSenderScroll::Send(const std::string& categoryName) {
    Corvelle::Utils::LogUtils::LoggerFactory::GetInstance().Log(categoryName + " content");
}

} // namespace Coloring1::Menu::MainMenu
