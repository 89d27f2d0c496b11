/*
 * Both helpers subscribe in their constructor and unsubscribe in their destructor with the id they
 * got, so a test declares one before the action it watches and reads the count or the lines
 * afterwards.
 */
#pragma once
// Helpers of the gate tests: a counter of gate closes and a log catcher.

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace ParentalTest {

// Counts ParentalGateCloseSignal for as long as it lives.
class CloseCounter {
public:
    CloseCounter() : _id(Signal().AddListener([this] { ++count; })) {}
    ~CloseCounter() { Signal().RemoveListener(_id); }
    // The registered callback holds this object's address, and a copy would share the id and
    // remove the listener when it died.
    CloseCounter(const CloseCounter&) = delete;
    CloseCounter& operator=(const CloseCounter&) = delete;
    int count = 0;

private:
    using Close = Coloring1::Menu::ParentalGate::SignalEvents::ParentalGateCloseSignal;
    static Close& Signal() { return ::Messaging::Signals::Get<Close>(); }
    Platform::ListenerId _id;
};

class LogCatcher {
public:
    LogCatcher() : _id(Platform::Log::AddSink([this](const Platform::LogEntry& e) { lines.push_back(e.message); })) {}
    ~LogCatcher() { Platform::Log::RemoveSink(_id); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;
    // Searches for a plain, case-sensitive substring; an empty part matches as soon as one line
    // has been logged.
    bool Has(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    int _id;
};

} // namespace ParentalTest
