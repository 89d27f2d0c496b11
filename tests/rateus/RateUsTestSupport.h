#pragma once
// The rate prompt and dialog in the real menus of the headless engine, with a review service double.

#include "app/BuildList.h"
#include "rateus/RateUsPrefs.h"
#include "rateus/RateusController.h"
#include "shell/AppSignals.h"
#include "shell/Common/Constants.h"
#include "shell/Messaging/Signals.h"

#include "persistence/Prefs.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/ReviewService.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace RateUsTesting {

using namespace Platform;
using Coloring1::RateUs::RateShowedSignal;
using Coloring1::RateUs::RateusController;
using Coloring1::RateUs::RateUsPrefs;

struct Menus {
    // A fresh install: its own data folder, so nothing stored or queued by an earlier case is there.
    explicit Menus(int width = 960, int height = 540) : robot(width, height) {
        static int installs = 0;
        Paths::SetPersistentDataOverride(std::filesystem::temp_directory_path() /
                                         ("cg-test-" + std::to_string(::getpid())) /
                                         ("install-" + std::to_string(++installs)));
        AnalyticsClient::ResetForTest();
        Start();
    }
    ~Menus() {
        ::Messaging::Signals::Get<RateShowedSignal>().RemoveListener(_showed);
        ReviewService::SetForTest(nullptr);
    }

    // The app as at a launch (again after Restart).
    void Start() {
        AudioMixer::Init(AudioMode::Silent);
        Localization::SetCurrentLanguage("en");
        App::RegisterScenes();
        ReviewService::SetForTest(review);
        _showed =
            ::Messaging::Signals::Get<RateShowedSignal>().AddListener([this](bool open) { showed.push_back(open); });
    }
    // The app ends and starts again: what is stored stays, what was in memory goes.
    void Restart() {
        ::Messaging::Signals::Get<RateShowedSignal>().RemoveListener(_showed);
        Persistence::Prefs::Flush();
        Engine::Reset();
        Start();
    }

    void Open(const std::string& scene) {
        SceneManager::LoadScene(scene);
        robot.StepFrames(3);
    }
    // Long enough for the prompt to scale in or out.
    void Settle() { robot.StepSeconds(0.5); }

    static RateusController* Prompt() { return FindObjectOfType<RateusController>(); }
    static int PromptCount() {
        int count = 0;
        for (auto* scene : SceneManager::LoadedScenesAndPersistent()) {
            for (auto* root : scene->RootObjects()) {
                count +=
                    root->Name().starts_with("Rate Us Canvas") && root->ActiveInHierarchy() && !root->IsDestroyed();
            }
        }
        return count;
    }

    // The usage events logged since the start, in order.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        auto body = nlohmann::json::parse(AnalyticsClient::Instance().NextBatchBody());
        for (const auto& e : body["events"]) {
            names.push_back(e["event_type"]);
        }
        return names;
    }
    static int EventCount(const std::string& name) {
        auto names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    Testing::Robot robot;
    std::shared_ptr<ReviewServiceDouble> review = std::make_shared<ReviewServiceDouble>();
    std::vector<bool> showed; // RateShowedSignal payloads

private:
    ListenerId _showed = 0;
};

} // namespace RateUsTesting
