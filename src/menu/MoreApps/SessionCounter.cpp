#include "menu/MoreApps/SessionCounter.h"

#include "menu/MoreApps/MoreAppsRecords.h"

namespace Coloring1::Menu::MainMenu::MoreApps {

void SessionCounter::Start() {
    SessionPrefs::IncrementSession();
}

} // namespace Coloring1::Menu::MainMenu::MoreApps
