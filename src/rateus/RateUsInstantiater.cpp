/*
 * Creates, holds and shows the rate prompt of a scene. Awake either opens it or builds a hidden
 * copy, and LoadRateUs later shows that copy or builds a new one. Two weak references carry the
 * state: one for the copy waiting to be used, one for the prompt last shown, which destroys itself
 * after closing.
 */
#include "rateus/RateUsInstantiater.h"

#include "notify/LoggerFactory.h"
#include "rateus/RateUsPrefab.h"
#include "rateus/RateUsPrefs.h"
#include "rateus/RateusController.h"
#include "rateus/ReviewFlow.h"
#include "shell/AppSignals.h"
#include "shell/Common/Constants.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/device/RateDialog.h"

namespace Coloring1::RateUs {

using Common::Constants;

void RateUsInstantiater::Awake() {
    if (_shouldShowOnStart && RateUsPrefs::CanShowOnStart()) {
        LoadRateUs();
    } else if (auto* ready = Build()) {
        ready->sceneObject().SetActive(false);
        _ready = ready;
    }
}

void RateUsInstantiater::OnEnable() {
    ::Messaging::Signals::Get<RateShowSignal>().AddListener(this, &RateUsInstantiater::LoadRateUs);
    ::Messaging::Signals::Get<RateUsNativeShowSignal>().AddListener(this, &RateUsInstantiater::RateUsShow);
}

void RateUsInstantiater::OnDisable() {
    ::Messaging::Signals::Get<RateShowSignal>().RemoveListener(this, &RateUsInstantiater::LoadRateUs);
    ::Messaging::Signals::Get<RateUsNativeShowSignal>().RemoveListener(this, &RateUsInstantiater::RateUsShow);
}

RateusController* RateUsInstantiater::Prompt() const {
    auto* prompt = _prompt.Get();
    // A prompt that is scaling out is still active, so it needs its own test: callers get nullptr
    // for it, while LoadRateUs still counts it as on screen.
    if (!_prompt.IsLive() || !prompt->sceneObject().ActiveInHierarchy() || prompt->IsClosing()) {
        return nullptr;
    }
    return prompt;
}

RateusController* RateUsInstantiater::Build() {
    auto prefab = Platform::Resources::LoadPrefab(PREFAB);
    if (!prefab) {
        return nullptr; // LoadPrefab has said which
    }
    auto* root = Platform::Instantiate(prefab, Platform::Vector3{}, Platform::Quaternion::Identity());
    auto* prompt = root ? root->GetComponent<RateusController>() : nullptr;
    // A copy without the controller could never be closed, so it is destroyed instead of being
    // left in the scene.
    if (!prompt) {
        Platform::Log::Error(std::string("The prefab \"") + PREFAB + "\" has no rate prompt on its root");
        if (root) {
            Platform::Destroy(root);
        }
        return nullptr;
    }
    PrepareToShow(*root);
    return prompt;
}

void RateUsInstantiater::LoadRateUs() {
    if (_prompt.IsLive() && _prompt->sceneObject().ActiveInHierarchy()) {
        return; // already on screen (or on its way out)
    }
    if (Platform::RateDialog::IsOpen()) {
        Platform::Log::Info("The rate prompt stays closed while the rate dialog is open");
        return;
    }
    // The copy built in Awake serves one request. Later requests, or a copy that is no longer
    // live, go through Build.
    auto* prompt = _ready.IsLive() ? _ready.Get() : Build();
    _ready = {};
    if (!prompt) {
        return;
    }
    // The prompt is active and stored before the signal goes out, so a listener that calls
    // Prompt() already finds it.
    prompt->sceneObject().SetActive(true);
    _prompt = prompt;
    ::Messaging::Signals::Get<RateShowedSignal>().Dispatch(true);
    Corvelle::Utils::LogUtils::LoggerFactory::GetInstance().Log(Constants::rateUs, Constants::open);
}

void RateUsInstantiater::RateUsShow() {
    (void)ReviewFlow::Request(REQUEST_WARNING);
}

} // namespace Coloring1::RateUs
