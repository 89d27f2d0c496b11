/*
 * Keeps usage events in a bounded queue, mirrors that queue to a file and posts it in batches to
 * the upload address. Logging an event appends it, trims the oldest and asks for a delayed write,
 * which the writer turns into text under the queue lock. An upload sends one batch at a time; its
 * answer either removes the batch and starts the next, or sets a retry time that the frame hook
 * watches. The queue changes on the main thread alone, which is why reads there take no lock. The
 * client lives in one slot, and callbacks look there to see whether it still exists.
 */
#include "platform/device/AnalyticsClient.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileWriter.h"
#include "platform/net/WebClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Platform {
namespace {

std::unique_ptr<AnalyticsClient>& Slot() {
    static std::unique_ptr<AnalyticsClient> client;
    return client;
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::UtcNow().time_since_epoch()).count();
}

bool IsKey(const std::string& key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::filesystem::path QueuePath() {
    return Paths::PersistentDataPath() / AnalyticsClient::QUEUE_FILE;
}

} // namespace

AnalyticsClient::AnalyticsClient() : _writer(std::make_unique<FileWriter>("analytics")), _queuePath(QueuePath()) {}

// A waiting write calls back into this client, so it has to finish before the queue and its mutex
// are destroyed.
AnalyticsClient::~AnalyticsClient() {
    _writer->Flush();
}

AnalyticsClient& AnalyticsClient::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new AnalyticsClient());
        // Loaded before anyone can log, so new events go behind the saved ones and get higher
        // insert ids. No write has been asked for yet, so loading needs no lock.
        slot->LoadQueue();
        slot->_hook = Engine::AddFrameHook(FramePhase::Tasks, [] {
            if (Slot()) {
                Slot()->Tick();
            }
        });
    }
    return *slot;
}

void AnalyticsClient::ResetForTest() {
    if (Slot()) {
        Engine::RemoveFrameHook(Slot()->_hook);
    }
    Slot().reset();
}

// Takes only a key of 32 hexadecimal digits; anything else leaves the stored key as it was. The
// session id is the start time in milliseconds, so events logged before this call carry session 0.
void AnalyticsClient::Initialize(const std::string& apiKey) {
    if (!IsKey(apiKey)) {
        if (!_toldNoKey) {
            _toldNoKey = true;
            Log::Info("Analytics has no API key: events stay on this device");
        }
        return;
    }
    _apiKey = apiKey;
    _sessionId = NowMs();
    if (_trackSessions) {
        LogEvent("session_start");
    }
}

void AnalyticsClient::LogEvent(const std::string& name) {
    // The size is an estimate, the name plus 64 for the other fields: "session_start" counts as 13
    // + 64 = 77 bytes. Trim() and the upload subtract this same stored figure, which keeps _bytes
    // in step with the queue.
    QueuedEvent event{name, NowMs(), _sessionId, _nextInsertId++, name.size() + 64};
    {
        std::lock_guard lock(_queueMutex);
        _queue.push_back(event);
    }
    _bytes += event.bytes;
    if (_logOutput) {
        Log::Info("Analytics event: " + name);
    }
    Trim();
    SaveQueue();
}

// Drops from the front until both limits hold: with 1001 small events one goes. It takes the queue
// lock itself, and the mutex is not recursive, so callers must have released it.
void AnalyticsClient::Trim() {
    std::size_t dropped = 0;
    std::lock_guard lock(_queueMutex);
    while (!_queue.empty() && (_queue.size() > MAX_EVENTS || _bytes > MAX_BYTES)) {
        _bytes -= _queue.front().bytes;
        _queue.pop_front();
        ++dropped;
    }
    // When events drop one at a time, the log line comes at totals of 1, 100, 200 and so on: from
    // 99 to 100 the quotient goes from 0 to 1, from 100 to 101 it stays 1.
    if (dropped > 0) {
        // A queue that cannot be sent stays full, and every event then drops one: the log says so at the
        // first and then at every hundredth, not at each tap.
        const bool tell = _dropped == 0 || _dropped / DROPS_PER_LOG_LINE != (_dropped + dropped) / DROPS_PER_LOG_LINE;
        _dropped += dropped;
        if (tell) {
            Log::Warning("Analytics queue full: " + std::to_string(dropped) + " oldest event(s) dropped (" +
                         std::to_string(_dropped) + " in all)");
        }
    }
}

// Runs on the writer's side while the main thread may be logging, hence the lock. LoadQueue()
// reads these same field names back, so the two must change together.
std::string AnalyticsClient::QueueText() const {
    std::lock_guard lock(_queueMutex);
    nlohmann::json events = nlohmann::json::array();
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        const QueuedEvent& e = _queue[i];
        events.push_back({{"name", e.name}, {"time", e.time}, {"session", e.sessionId}, {"insert", e.insertId}});
    }
    return events.dump();
}

void AnalyticsClient::SaveQueue() {
    // An event is logged on the frame (a tap on a tool): while a write waits, it costs nothing more here.
    if (_savePending.exchange(true)) {
        return;
    }
    _writer->WriteLater(
        _queuePath,
        [this]() -> std::optional<std::string> {
            _savePending = false; // before the queue is read: an event from now on asks for a write again
            return QueueText();
        },
        std::chrono::milliseconds(500));
}

void AnalyticsClient::LoadQueue() {
    if (_loaded) {
        return;
    }
    _loaded = true;
    auto read = AtomicFile::Read(_queuePath);
    if (read.IsError()) {
        Log::Error("Analytics queue not loaded: " + read.GetError().Message());
        return;
    }
    // No file yet, as on a first start: the queue simply begins empty.
    if (!read.Value()) {
        return;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an array and
    // so takes the damaged-file path below.
    auto events = nlohmann::json::parse(*read.Value(), nullptr, false);
    if (!events.is_array()) {
        Log::Warning("Analytics queue file was damaged and is started again");
        if (auto aside = AtomicFile::KeepAside(_queuePath); aside.IsError()) {
            Log::Warning("Analytics queue: " + aside.GetError().Message());
        }
        return;
    }
    for (const auto& e : events) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            continue;
        }
        std::string name = e["name"].get<std::string>();
        QueuedEvent event{name, e.value("time", 0LL), e.value("session", 0LL), e.value("insert", 0LL),
                          name.size() + 64};
        // Ids go on above the highest one loaded: after a saved event 7 the next is 8. The upload
        // removes events by id, so a new event must not reuse an old number.
        _nextInsertId = std::max(_nextInsertId, event.insertId + 1);
        _bytes += event.bytes;
        _queue.push_back(std::move(event));
    }
    Trim();
}

std::string AnalyticsClient::NextBatchBody() const {
    std::string deviceId = _deviceId.empty() ? PlayerPrefs::GetString("Device Id") : _deviceId;
    nlohmann::json events = nlohmann::json::array();
    // SendNextBatch() works out the same count for its last id; the two must agree, or events
    // would be removed unsent or sent twice.
    std::size_t count = std::min(_queue.size(), BATCH_SIZE);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& e = _queue[i];
        nlohmann::json event = {{"event_type", e.name},
                                {"device_id", deviceId},
                                {"time", e.time},
                                {"session_id", e.sessionId},
                                {"insert_id", std::to_string(e.insertId)},
                                {"platform", "Linux"}};
        if (_coppa) {
            event["ip"] = ""; // no address for the child's device
        }
        events.push_back(std::move(event));
    }
    return nlohmann::json{{"api_key", _apiKey}, {"events", events}}.dump();
}

// Does nothing while a batch is on its way or a back-off runs, so it may be called at any time. A
// _retryAt of 0 means no back-off.
void AnalyticsClient::UploadEvents() {
    if (!IsInitialized() || _sending || _queue.empty() || Time::unscaledTime() < _retryAt) {
        return;
    }
    if (_uploadUrl.empty()) {
        if (!_toldNoUrl) {
            _toldNoUrl = true;
            Log::Info("Analytics has no upload address (analyticsUploadUrl): events stay on this device");
        }
        return;
    }
    SendNextBatch();
}

// The queue must not be empty, since the last event is read at count - 1; both callers check that.
// A queue of 250 goes out as batches of 100, 100 and 50.
void AnalyticsClient::SendNextBatch() {
    _sending = true;
    std::size_t count = std::min(_queue.size(), BATCH_SIZE);
    long long lastInsert = _queue[count - 1].insertId;
    auto request = HttpRequest::Post(_uploadUrl, NextBatchBody(), "application/json");
    // The values are passed as parameters, not captured: the coroutine keeps its parameters, while
    // captures would go with the lambda object at the end of this statement.
    [](AnalyticsClient* self, HttpRequest request, long long lastInsert) -> Task<void> {
        HttpResponse response = co_await WebClient::Send(std::move(request));
        if (Slot().get() != self) {
            co_return; // the client was replaced (tests); nothing of it is touched
        }
        self->_sending = false;
        bool transient = response.IsNetworkError() || response.status >= 500 || response.error == WebError::Timeout;
        if (transient) {
            // Repeated failures wait 1, 2, 4 and so on up to 512 seconds, then stay at 600. The
            // events remain queued, and any final answer resets the delay.
            self->_retryDelay =
                self->_retryDelay <= 0 ? FIRST_RETRY_SECONDS : std::min(self->_retryDelay * 2, LAST_RETRY_SECONDS);
            self->_retryAt = Time::unscaledTime() + self->_retryDelay;
            Log::Warning("Analytics upload failed, next try in " + std::to_string(static_cast<int>(self->_retryDelay)) +
                         " s: " + (response.errorText.empty() ? std::to_string(response.status) : response.errorText));
            co_return;
        }
        self->_retryDelay = 0;
        self->_retryAt = 0;
        // Sent (2xx) or refused for good (other 4xx): either way these events leave the queue.
        if (response.status >= 400) {
            Log::Warning("Analytics upload refused with " + std::to_string(response.status) + ": events dropped");
        }
        {
            std::lock_guard lock(self->_queueMutex);
            // Removal goes by id, not by count: during the upload Trim() may have dropped some of
            // the batch from the front, and newly logged events have higher ids and must stay.
            while (!self->_queue.empty() && self->_queue.front().insertId <= lastInsert) {
                self->_bytes -= self->_queue.front().bytes;
                self->_queue.pop_front();
            }
        }
        self->SaveQueue();
        if (!self->_queue.empty()) {
            self->SendNextBatch();
        }
    }(this, std::move(request), lastInsert);
}

void AnalyticsClient::Tick() {
    if (_retryAt > 0 && Time::unscaledTime() >= _retryAt && !_sending) {
        // Cleared so that one back-off gives one try. _retryDelay is kept, so another failure
        // still doubles it.
        _retryAt = 0;
        UploadEvents();
    }
}

} // namespace Platform
