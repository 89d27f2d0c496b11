/*
 * Reads and writes a counter and two flags through two records cached for the run. Getters and
 * setters go through Record, which loads a record on first use and then hands out the same object,
 * so a value just set is what the next read sees.
 */
#include "parental/MoreAppsRecords.h"

#include "persistence/Prefs.h"
#include "shell/Common/Constants.h"

#include "platform/core/Engine.h"

#include <optional>
#include <string>

namespace Coloring1::Menu::MainMenu::MoreApps {

namespace {

using Common::Constants;

// A reset of the engine stands for a new run: records are read again and the run's flag clears.
Persistence::Prefs::Data& Record(const char* id) {
    struct Slot {
        std::optional<Persistence::Prefs::Data> session, moreApps;
    };
    static Slot slot;
    static bool hooked = false;
    // The hook is added once; without this flag each access would register another.
    if (!hooked) {
        hooked = true;
        Platform::Engine::AddResetHook([] {
            slot.session.reset();
            slot.moreApps.reset();
            SessionPrefs::MainMenuOpen = false;
        });
    }
    // Converting to std::string compares the id by content, not by pointer. Any id other than the
    // session one lands in the moreApps slot, so a third record would need a slot of its own.
    auto& record = std::string(id) == SessionPrefs::RECORD_ID ? slot.session : slot.moreApps;
    if (!record) {
        record.emplace(Persistence::Prefs::Load(id, "", false));
    }
    // The reference holds only until a reset empties the slot, so callers fetch it anew for each
    // operation.
    return *record;
}

} // namespace

int SessionPrefs::GetSession() {
    return Record(RECORD_ID).Get<int>(Constants::session, 0);
}

void SessionPrefs::SetSession(int session) {
    auto& record = Record(RECORD_ID);
    record.Set(Constants::session, session);
    record.Save();
}

bool MoreAppsPrefs::MoreAppShowed() {
    return Record(RECORD_ID).Get<bool>(Constants::moreApp, false);
}

void MoreAppsPrefs::SetMoreAppShowed(bool showed) {
    auto& record = Record(RECORD_ID);
    record.Set(Constants::moreApp, showed);
    record.Save();
}

bool MoreAppsPrefs::MailShowed() {
    return Record(RECORD_ID).Get<bool>(Constants::mailShow, false);
}

void MoreAppsPrefs::SetMailShowed(bool showed) {
    auto& record = Record(RECORD_ID);
    record.Set(Constants::mailShow, showed);
    record.Save();
}

} // namespace Coloring1::Menu::MainMenu::MoreApps
