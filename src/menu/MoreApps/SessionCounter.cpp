/*
 * Raises the session count in SessionPrefs once, when the component starts.
 */
#include "menu/MoreApps/SessionCounter.h"

#include "parental/MoreAppsRecords.h"

namespace Coloring1::Menu::MainMenu::MoreApps {

void SessionCounter::Start() {
    SessionPrefs::IncrementSession();
}

} // namespace Coloring1::Menu::MainMenu::MoreApps
