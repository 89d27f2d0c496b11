#pragma once
// What a scripted session in a test starts from and leaves behind: silent audio, English, fresh analytics
// and loggers, the network kept on loopback, and the URL handlers given back afterwards.

#include "app/RunSandbox.h"
#include "notify/LogEvents.h"
#include "notify/LoggerFactory.h"
#include "server/UrlGetterFactory.h"

#include "platform/audio/AudioMixer.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/localization/Localization.h"

namespace QuietSession {

inline void Start() {
    Platform::AnalyticsClient::ResetForTest();
    Corvelle::Utils::LogUtils::LogEvents::ResetForTest();
    Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
    Platform::Localization::SetCurrentLanguage("en");
    Platform::AudioMixer::Init(Platform::AudioMode::Silent);
    App::KeepNetworkLocal();
}

inline void End() {
    Corvelle::Server::UrlGetterFactory::SetInstance(nullptr);
    Platform::UrlOpener::SetHandlerForTest(nullptr);
    Platform::AnalyticsClient::ResetForTest();
    Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
}

} // namespace QuietSession
