#pragma once
// AnalyticsClient: the usage-event client. Events are queued in memory and in a small file (written
// whole, atomically), at most MAX_EVENTS or MAX_BYTES; when full the oldest go and the log says how many (at
// the first drop and then at every DROPS_PER_LOG_LINE-th).
// They are sent in batches of up to BATCH_SIZE over HTTPS to the upload address (a setting), retried with
// back-off from 1 s doubling to 10 min on network errors and 5xx answers, and dropped with a log line on
// other 4xx answers. Without an API key or without an upload address nothing is sent (there is no built-in
// address), and the log says so once.
// The child-privacy control is on from the start: an event carries nothing that identifies the device or
// its place: only the app's own random device id, no address, no advertising or hardware identifiers.
//
// Main thread only. Uploads run as tasks on the frame loop and never block a frame.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

class AnalyticsClient {
public:
    static constexpr std::size_t MAX_EVENTS = 1000;
    static constexpr std::size_t MAX_BYTES = 1024 * 1024;
    static constexpr std::size_t BATCH_SIZE = 100;
    static constexpr std::size_t DROPS_PER_LOG_LINE = 100;
    static constexpr double FIRST_RETRY_SECONDS = 1;
    static constexpr double LAST_RETRY_SECONDS = 600;
    static constexpr const char* QUEUE_FILE = "analytics-queue.json";

    static AnalyticsClient& Instance();
    ~AnalyticsClient(); // waits for the queue file to be written

    void SetLogOutputEnabled(bool enabled) { _logOutput = enabled; }
    void SetTrackSessionEvents(bool enabled) { _trackSessions = enabled; }
    void EnableCoppaControl() { _coppa = true; }
    bool CoppaControl() const { return _coppa; }
    // A 32-character key; anything else leaves the client quiet.
    void Initialize(const std::string& apiKey);
    bool IsInitialized() const { return !_apiKey.empty(); }
    // Empty (the default): events stay on this device.
    void SetUploadUrl(std::string url) { _uploadUrl = std::move(url); }
    void SetDeviceId(std::string id) { _deviceId = std::move(id); }

    void LogEvent(const std::string& name);
    // Sends what is queued now (one batch at a time), unless a back-off is running.
    void UploadEvents();

    std::size_t QueuedCount() const { return _queue.size(); }
    std::size_t DroppedCount() const { return _dropped; }
    double RetryDelaySeconds() const { return _retryDelay; }
    // The JSON body of the next batch (tests look at what would be sent).
    std::string NextBatchBody() const;

    static void ResetForTest();

private:
    struct QueuedEvent {
        std::string name;
        long long time = 0; // ms since the epoch
        long long sessionId = 0;
        long long insertId = 0;
        std::size_t bytes = 0;
    };

    AnalyticsClient();
    void Trim();
    // Written off the frame, a burst of events coalesced into one write.
    void SaveQueue();
    std::string QueueText() const;
    void LoadQueue();
    void SendNextBatch();
    void Tick();

    // The queue in places made once (one more than it keeps, for Trim to see it overfull), so that logging
    // an event allocates nothing.
    class EventRing {
    public:
        EventRing() : _items(MAX_EVENTS + 1) {}
        std::size_t size() const { return _count; }
        bool empty() const { return _count == 0; }
        const QueuedEvent& operator[](std::size_t i) const { return _items[(_head + i) % _items.size()]; }
        const QueuedEvent& front() const { return (*this)[0]; }
        // Full, the oldest goes uncounted; Trim keeps it from coming to that.
        void push_back(QueuedEvent event) {
            if (_count == _items.size()) {
                pop_front();
            }
            _items[(_head + _count) % _items.size()] = std::move(event);
            ++_count;
        }
        void pop_front() {
            _head = (_head + 1) % _items.size();
            --_count;
        }

    private:
        std::vector<QueuedEvent> _items;
        std::size_t _head = 0;
        std::size_t _count = 0;
    };
    EventRing _queue; // changed on the main thread only; read by the writer under the lock
    mutable std::mutex _queueMutex;
    std::unique_ptr<class FileWriter> _writer;
    std::filesystem::path _queuePath; // in the data folder as it was when the client was made
    std::size_t _bytes = 0;
    std::size_t _dropped = 0;
    std::string _apiKey;
    std::string _uploadUrl;
    std::string _deviceId;
    bool _logOutput = false;
    bool _trackSessions = false;
    bool _coppa = true; // a child's app: on before anything can be logged
    bool _sending = false;
    bool _loaded = false;
    bool _toldNoKey = false;
    bool _toldNoUrl = false;
    double _retryDelay = 0;
    double _retryAt = 0;
    long long _sessionId = 0;
    long long _nextInsertId = 1;
    int _hook = 0;
    // A queue write is waiting; it takes the queue as it is when it runs, so later events need no other.
    std::atomic<bool> _savePending{false};
};

} // namespace Platform
