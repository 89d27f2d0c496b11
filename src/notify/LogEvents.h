#pragma once
// LogEvents: starts the analytics client once per run, early (the splash scene carries it). In this order:
// the client's own log output, session events, the child-privacy control, the key, "User properties", and
// an upload of what is queued. Events logged before the start wait in the client's queue.
//
// The key comes from the setting AMPLITUDE_API_KEY and is used only when it is 32 lowercase hexadecimal
// digits; otherwise one line says so (never the value) and nothing leaves the device. The upload address
// comes from analyticsUploadUrl; since every batch carries the key, it must be https (plain http only to
// this machine, for local servers).

#include "platform/core/Component.h"

#include <string>

namespace Corvelle::Utils::LogUtils {

class LogEvents : public Platform::Component {
public:
    static constexpr const char* API_KEY_SETTING = "AMPLITUDE_API_KEY";
    static constexpr const char* UPLOAD_URL_SETTING = "analyticsUploadUrl";
    static constexpr const char* USER_PROPERTIES = "User properties";

    static bool IsApiKey(const std::string& key);
    // https anywhere, http only to the loopback host.
    static bool IsUploadUrl(const std::string& url);
    // Lets the next LogEvents start the client again (tests).
    static void ResetForTest() { s_started = false; }

protected:
    void Awake() override;

private:
    static inline bool s_started = false;
};

} // namespace Corvelle::Utils::LogUtils
