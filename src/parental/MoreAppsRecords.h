#pragma once
// The records of the other-app offer and of the mail subscription, shared by the main menu and the zone:
// "SessionPrefs" counts the app's starts ("Session"); "MoreAppsPrefs" remembers that a grown-up went to
// the other app's store page ("MoreAppState") and that the server accepted a mail subscription ("Mail
// Popup Show"). Both load on first use and save at every change.

namespace Coloring1::Menu::MainMenu::MoreApps {

class SessionPrefs {
public:
    static constexpr const char* RECORD_ID = "SessionPrefs";

    static int GetSession();
    static void SetSession(int session);
    static void IncrementSession() { SetSession(GetSession() + 1); }

    // Set once the offer has been shown in this run; never stored.
    static inline bool MainMenuOpen = false;
};

class MoreAppsPrefs {
public:
    static constexpr const char* RECORD_ID = "MoreAppsPrefs";

    static bool MoreAppShowed();
    static void SetMoreAppShowed(bool showed);
    static bool MailShowed();
    static void SetMailShowed(bool showed);
};

} // namespace Coloring1::Menu::MainMenu::MoreApps
