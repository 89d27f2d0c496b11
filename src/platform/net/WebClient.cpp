/*
 * Runs HTTP requests on one curl multi handle, driven from the frame loop without blocking it, and
 * hands each answer to the coroutine that awaits it. Start builds a Transfer and Launch gives it a
 * configured easy handle, which goes into the multi handle at once or after a name lookup on a
 * worker thread. Poll, a scheduler poller, moves the data and passes ended transfers to Complete.
 * Each ending goes through Finish, which queues the awaiting coroutine for the same pass. Only the
 * lookup runs on another thread and shares nothing but its Resolution; the rest has no lock and
 * must stay on the polling thread.
 */
#include "platform/net/WebClient.h"

#include "platform/core/Log.h"
#include "platform/net/HttpStatus.h"
#include "platform/net/TaskScheduler.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>
#include <unordered_map>
#include <vector>

#include <arpa/inet.h>

namespace Platform {

namespace {

// A name looked up on a worker thread, for a library without its own resolver threads.
struct Resolution {
    // Guards the three fields below, written by the worker and read by AdvanceResolving. Both
    // sides hold the object by shared_ptr, so a worker that outlives its transfer still writes to
    // valid memory.
    std::mutex mutex;
    // Set together with the result: once true, exactly one of entry and error is filled.
    bool done = false;
    std::string entry; // "host:port:address,address" for CURLOPT_RESOLVE
    std::string error;
};

} // namespace

namespace Detail {

// Curl keeps raw pointers to this object, its error buffer and its request body, so it must stay
// at one address while the easy handle lives. FollowPostRedirect has only a reference and needs
// shared_from_this to launch it again.
struct Transfer : std::enable_shared_from_this<Transfer> {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_slist* resolve = nullptr;
    HttpRequest request;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Taken from the limits in Start, so a later SetLimits does not move the cap that OnData
    // applies.
    std::size_t maxBody = 0;
    // Lets Classify tell OnData's refusal from other write errors, as curl reports both with one
    // code.
    bool tooLarge = false;
    long redirects = 0; // followed by hand (POST)
    // Moved on by received headers and data, and by EndStalled when the upload count has changed.
    std::chrono::steady_clock::time_point lastProgress;
    curl_off_t uploaded = 0;
    bool done = false;
    HttpResponse response;
    std::coroutine_handle<> continuation;
    // Set while a worker looks up the name; AdvanceResolving drops it when it takes the result.
    std::shared_ptr<Resolution> resolution;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Release(); }

    // Only once the handle is out of the multi handle.
    void Release() {
        // The easy handle goes first because it still refers to both lists. The pointers are
        // cleared so that the destructor can call this again after Finish.
        if (easy) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        curl_slist_free_all(headers);
        headers = nullptr;
        curl_slist_free_all(resolve);
        resolve = nullptr;
    }
};

} // namespace Detail

namespace {

using Detail::Transfer;

struct Client {
    bool initialised = false;
    // Separate from initialised: the scheduler hooks are added once, whether or not curl starts.
    bool hooked = false;
    bool asyncResolver = false;
    bool forceWorkerResolve = false;
    CURLM* multi = nullptr;
    WebLimits limits;
    // Transfers inside the multi handle. The shared pointers here and in resolving keep them alive
    // while curl or a lookup is busy with them, and a transfer is in one of the two at most.
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> active;
    std::vector<std::shared_ptr<Transfer>> resolving;
};

Client& C() {
    static Client client;
    return client;
}

// The easy handle must be out of the multi handle by now, since Release frees it. An Http error
// keeps its body, so the caller can read the server's error page. The coroutine is only queued,
// not resumed here, which lets callers finish their loops first; the exchange makes sure it is
// queued once.
void Finish(Transfer& t, WebError error, std::string errorText) {
    t.response.error = error;
    t.response.errorText = std::move(errorText);
    if (error != WebError::None && error != WebError::Http) {
        t.response.body.clear(); // never hand on half an answer
    }
    t.done = true;
    t.Release();
    if (auto continuation = std::exchange(t.continuation, {})) {
        TaskScheduler::EnqueueReady(continuation);
    }
}

WebError Classify(CURLcode code, const Transfer& t, long redirects) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return WebError::Timeout;
    case CURLE_FILESIZE_EXCEEDED:
        return WebError::TooLarge;
    case CURLE_WRITE_ERROR:
        return t.tooLarge ? WebError::TooLarge : WebError::Data;
    case CURLE_TOO_MANY_REDIRECTS:
        return WebError::Redirect;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // With no redirect followed, the caller's own URL had the wrong scheme; otherwise a server
        // pointed to it.
        return redirects > 0 ? WebError::Redirect : WebError::Invalid;
    case CURLE_URL_MALFORMAT:
        return WebError::Invalid;
    case CURLE_RECV_ERROR:
        // A peer that resets before any answer is a failed connection; a reset mid-answer cut the data.
        return t.response.status == 0 ? WebError::Connection : WebError::Data;
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
        return WebError::Data;
    default:
        return WebError::Connection;
    }
}

void FollowPostRedirect(Transfer& t, long status, const std::string& location);

void Complete(Transfer& t, CURLcode code) {
    long status = 0;
    long redirects = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_COUNT, &redirects);
    // Must be set before Classify, which reads it to tell a refused connection from an answer cut
    // short.
    t.response.status = status;
    t.response.body = std::move(t.body);
    if (code != CURLE_OK) {
        WebError error = Classify(code, t, redirects);
        // The error buffer holds the more specific text but may be empty; curl's general text for
        // the code then stands in.
        std::string text = error == WebError::TooLarge
                               ? "The answer is larger than " + std::to_string(t.maxBody) + " bytes"
                               : (t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code));
        Finish(t, error, std::move(text));
        return;
    }
    if (status >= 400) {
        Finish(t, WebError::Http, "HTTP error " + std::to_string(status) + " " + HttpStatusText(status));
        return;
    }
    // A GET gets past this with its 3xx status and ends without an error, for example a 304.
    if (status >= 300 && status < 400 && t.request.method == HttpMethod::Post) {
        char* location = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
        // Copied into a string because the pointer belongs to the easy handle, which
        // FollowPostRedirect releases before it uses the address.
        FollowPostRedirect(t, status, location ? std::string(location) : std::string());
        return;
    }
    Finish(t, WebError::None, {});
}

// The header itself is ignored; its arrival only counts as progress. Returning any other size
// would make curl abort.
std::size_t OnHeader(char*, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->lastProgress = std::chrono::steady_clock::now();
    return size * count;
}

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->lastProgress = std::chrono::steady_clock::now();
    std::size_t bytes = size * count;
    // The cap itself is allowed: with maxBody 1000 and 900 bytes held, a chunk of 100 fits and one
    // of 101 is refused. This also covers answers that don't announce their length.
    if (t->body.size() + bytes > t->maxBody) {
        t->tooLarge = true;
        return 0; // fails the transfer with a write error
    }
    t->body.append(data, bytes);
    return bytes;
}

bool Initialise() {
    auto& c = C();
    // Startup is tried once; later calls only report whether there is a multi handle, so a failure
    // is not retried or logged for each request.
    if (c.initialised) {
        return c.multi != nullptr;
    }
    c.initialised = true;
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("Web client: the transfer library did not start");
        return false;
    }
    auto* info = curl_version_info(CURLVERSION_NOW);
    c.asyncResolver = info && (info->features & CURL_VERSION_ASYNCHDNS);
    if (!c.asyncResolver) {
        Log::Warning("Web client: the transfer library resolves names in place; resolving on worker threads");
    }
    c.multi = curl_multi_init();
    return c.multi != nullptr;
}

void Hook() {
    auto& c = C();
    // AddPoller doesn't look for duplicates, so a second call would poll twice in each pass.
    if (c.hooked) {
        return;
    }
    c.hooked = true;
    TaskScheduler::AddPoller([] { WebClient::Poll(); });
    // Runs before the scheduler destroys its frames, so no transfer keeps a handle to one. The
    // limits and the test switch return to their defaults as well.
    TaskScheduler::AddAbandonHook([] {
        WebClient::CancelAll();
        C().limits = WebLimits{};
        C().forceWorkerResolve = false;
    });
}

// The length of 3 is needed for the zero byte to be part of the set; without it the string would
// end before that byte. Start applies this to names and values alike.
bool HeaderIsSafe(const std::string& text) {
    // A line break would let a value (a token from a server) add headers of its own.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Expects a new easy handle and an empty header list, as Launch has after Release. Curl copies the
// URL, but not the body or the header list, so those must stay unchanged until Release.
void Configure(Transfer& t, const WebLimits& limits) {
    CURL* e = t.easy;
    const auto& r = t.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Keeps curl from using signals for its time-outs, which doesn't go with a program that has
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    // The request's own time-out wins over the general one. It covers the whole transfer including
    // the connection, and begins anew for each POST redirect because each one gets a new handle.
    auto whole = r.timeout ? *r.timeout : limits.transferTimeout;
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(whole.count()));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // A POST's redirects are judged one by one in FollowPostRedirect.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.method == HttpMethod::Post ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // When curl follows a redirect itself, it doesn't pass credentials on to other hosts.
    curl_easy_setopt(e, CURLOPT_UNRESTRICTED_AUTH, 0L);
#if LIBCURL_VERSION_NUM >= 0x075500
    // Another scheme, in the URL or in a redirect, fails as an unsupported protocol, which
    // Classify then sorts.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
#if LIBCURL_VERSION_NUM >= 0x075700
    // Cancelling at exit must not wait for a resolver thread that is stuck on a slow name server.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    for (const auto& [name, value] : r.headers) {
        // "Name;" is how the library sends a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The list copies the text, so line may end with each round.
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    if (r.method == HttpMethod::Post) {
        // No "Expect: 100-continue" round trip before larger bodies.
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        // The explicit size lets a body contain zero bytes, which would otherwise end it early.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

// Takes a transfer that is in neither list. On failure the handle never joined the multi handle,
// so Finish may release it directly.
void AddToMulti(const std::shared_ptr<Transfer>& t) {
    auto& c = C();
    if (curl_multi_add_handle(c.multi, t->easy) != CURLM_OK) {
        Finish(*t, WebError::Connection, "The transfer could not be started");
        return;
    }
    // The stall clock starts here, so time spent in a worker lookup doesn't count. The upload
    // count restarts too, since the handle is new after a redirect.
    t->lastProgress = std::chrono::steady_clock::now();
    t->uploaded = 0;
    c.active.emplace(t->easy, t);
}

// Host and port of a URL when the host is a name (not an address literal).
bool NameToResolve(const std::string& url, std::string& host, std::string& port) {
    // Returns false for a URL that doesn't parse as well; it then goes straight to curl, which
    // reports the error in the usual way.
    CURLU* u = curl_url();
    bool result = false;
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* h = nullptr;
        char* p = nullptr;
        // The default port is asked for because a RESOLVE entry needs one: https without a port
        // gives 443.
        if (curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &p, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            host = h;
            port = p;
            unsigned char buffer[16];
            // Curl returns an IPv6 literal in its brackets, so the first character is enough;
            // inet_pton recognises dotted IPv4.
            bool literal = host.front() == '[' || inet_pton(AF_INET, host.c_str(), buffer) == 1;
            result = !literal;
        }
        curl_free(h);
        curl_free(p);
    }
    curl_url_cleanup(u);
    return result;
}

// The thread gets copies and the shared Resolution but not the Transfer, so cancelling a request
// never has to wait for it or tell it.
void ResolveOnWorker(const std::shared_ptr<Transfer>& t, std::string host, std::string port) {
    auto resolution = std::make_shared<Resolution>();
    t->resolution = resolution;
    // Detached: exit never waits for a name server.
    std::thread([resolution, host = std::move(host), port = std::move(port)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Without a socket type, getaddrinfo would list each address once for every type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
        std::string addresses;
        for (auto* a = found; rc == 0 && a; a = a->ai_next) {
            char text[INET6_ADDRSTRLEN] = {};
            const void* raw = a->ai_family == AF_INET6
                                  ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr)
                                  : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr);
            if (inet_ntop(a->ai_family, raw, text, sizeof text)) {
                if (!addresses.empty()) {
                    addresses.push_back(',');
                }
                bool v6 = a->ai_family == AF_INET6;
                // IPv6 addresses need brackets because colons also separate the fields of the
                // entry.
                addresses.append(v6 ? "[" : "").append(text).append(v6 ? "]" : "");
            }
        }
        if (found) {
            freeaddrinfo(found);
        }
        // Locked only after the slow lookup, so AdvanceResolving is never held up by a name
        // server.
        std::lock_guard lock(resolution->mutex);
        resolution->done = true;
        if (addresses.empty()) {
            resolution->error = "Could not resolve host: " + host;
        } else {
            // Host api on port 443 with one IPv6 and one IPv4 address gives api:443:[v6],v4.
            resolution->entry = host + ":" + port + ":" + addresses;
        }
    }).detach();
    C().resolving.push_back(t);
}

void AdvanceResolving() {
    auto& c = C();
    if (c.resolving.empty()) {
        return;
    }
    // The list is taken whole and rebuilt from the lookups that are still running, so nothing is
    // erased during the loop.
    auto resolving = std::move(c.resolving);
    c.resolving.clear();
    for (auto& t : resolving) {
        std::unique_lock lock(t->resolution->mutex);
        if (!t->resolution->done) {
            lock.unlock();
            c.resolving.push_back(t);
            continue;
        }
        auto error = t->resolution->error;
        auto entry = t->resolution->entry;
        // The lock must be released before the reset below, which may destroy the Resolution and
        // its mutex.
        lock.unlock();
        t->resolution.reset();
        if (!error.empty()) {
            Finish(*t, WebError::Connection, error);
            continue;
        }
        // Curl uses the list without copying it, so the transfer owns it until Release. The URL
        // keeps its host name, so the Host header and certificate check still use the name.
        t->resolve = curl_slist_append(nullptr, entry.c_str());
        curl_easy_setopt(t->easy, CURLOPT_RESOLVE, t->resolve);
        AddToMulti(t);
    }
}

// A fresh handle for t->request: resolved on a worker when the library cannot, then into the multi handle.
void Launch(const std::shared_ptr<Transfer>& t) {
    auto& c = C();
    // Needs t->easy to be null. A failure finishes the transfer before the caller can await it;
    // IsDone is then already true.
    if (!Initialise() || !(t->easy = curl_easy_init())) {
        Finish(*t, WebError::Connection, "The web client is not available");
        return;
    }
    Configure(*t, c.limits);
    std::string host;
    std::string port;
    // The URL is only taken apart when a worker has to do the lookup.
    if ((!c.asyncResolver || c.forceWorkerResolve) && NameToResolve(t->request.url, host, port)) {
        ResolveOnWorker(t, std::move(host), std::move(port));
    } else {
        AddToMulti(t);
    }
}

// Scheme, host and port of an address ("" when it does not parse).
std::string Origin(const std::string& url) {
    std::string origin;
    CURLU* u = curl_url();
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            // The default port is written out, so https to host Api with port 443 and without a
            // port both end in api:443. Lower case makes differently written hosts compare equal.
            origin = std::string(scheme) + "://" + host + ":" + port;
            std::transform(origin.begin(), origin.end(), origin.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return origin;
}

// Only a redirect that keeps a POST what it is, on the server it was meant for, is followed.
void FollowPostRedirect(Transfer& t, long status, const std::string& location) {
    auto& c = C();
    // After 301, 302 or 303 the request would go on as a GET; 307 and 308 keep the method and
    // body.
    if (status != 307 && status != 308) {
        Finish(t, WebError::Redirect,
               "The POST was redirected with " + std::to_string(status) + " " + HttpStatusText(status) +
                   ", which would drop its body; not followed");
        return;
    }
    std::string origin = Origin(t.request.url);
    // The emptiness tests matter because two addresses that don't parse would both give "" and
    // look equal. A change from http to https on one host also counts as another origin.
    if (location.empty() || origin.empty() || Origin(location) != origin) {
        Finish(t, WebError::Redirect, "The POST was redirected to another host; not followed");
        return;
    }
    // Tested before counting: a limit of 3 follows three redirects and refuses the fourth, and 0
    // refuses the first.
    if (t.redirects >= c.limits.maxRedirects) {
        Finish(t, WebError::Redirect, "Maximum (" + std::to_string(c.limits.maxRedirects) + ") redirects followed");
        return;
    }
    ++t.redirects;
    // The old handle and lists go before Launch builds new ones. The continuation, redirect count,
    // headers and request body stay, so the awaiting coroutine remains suspended across the hops
    // and sees only the last answer.
    t.Release();
    t.request.url = location;
    t.body.clear();
    t.tooLarge = false;
    t.errorBuffer[0] = '\0';
    t.response = HttpResponse{};
    Launch(t.shared_from_this());
}

// Ends every transfer that moved no byte either way for the stall time-out.
void EndStalled() {
    auto& c = C();
    auto now = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<Transfer>> stalled;
    for (auto& [easy, t] : c.active) {
        curl_off_t uploaded = 0;
        curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        if (uploaded != t->uploaded) {
            t->uploaded = uploaded;
            t->lastProgress = now;
        } else if (now - t->lastProgress >= c.limits.stallTimeout) {
            // Collected first, because erasing from active would break the loop over it.
            stalled.push_back(t);
        }
    }
    for (auto& t : stalled) {
        // Erased and removed before Finish, which frees the handle and clears t->easy.
        c.active.erase(t->easy);
        curl_multi_remove_handle(c.multi, t->easy);
        auto seconds = std::chrono::duration<double>(c.limits.stallTimeout).count();
        char text[32];
        // The format drops trailing zeros: 1500 ms reads as 1.5 and 30 s as 30.
        std::snprintf(text, sizeof text, "%g", seconds);
        Finish(*t, WebError::Timeout, std::string("No data for ") + text + " s: the transfer stalled");
    }
}

} // namespace

bool WebTransfer::IsDone() const {
    // A WebTransfer without a transfer counts as done, and await_resume then answers Invalid.
    return !_transfer || _transfer->done;
}

void WebTransfer::Suspend(std::coroutine_handle<> awaiting) {
    // Holds one coroutine; a second would replace the first, which would then not be resumed.
    _transfer->continuation = awaiting;
}

HttpResponse WebTransfer::await_resume() {
    if (!_transfer) {
        return HttpResponse{0, {}, WebError::Invalid, "No transfer"};
    }
    // Moved out, so only the first await gets the complete answer.
    return std::move(_transfer->response);
}

// May return a transfer that has already failed, so the error arrives through the awaited response
// like any other. Otherwise no data moves until Poll next drives the multi handle.
WebTransfer WebClient::Start(HttpRequest request) {
    auto t = std::make_shared<Transfer>();
    t->request = std::move(request);
    auto& c = C();
    t->maxBody = c.limits.maxBodyBytes;
    for (const auto& [name, value] : t->request.headers) {
        if (!HeaderIsSafe(name) || !HeaderIsSafe(value)) {
            Finish(*t, WebError::Invalid, "A request header holds a line break");
            return WebTransfer(t);
        }
    }
    TaskScheduler::Install();
    Hook();
    Launch(t);
    return WebTransfer(t);
}

// The request is taken by value so that it lives in the coroutine's frame and not with the caller.
Task<HttpResponse> WebClient::Send(HttpRequest request) {
    co_return co_await Start(std::move(request));
}

const WebLimits& WebClient::Limits() {
    return C().limits;
}

void WebClient::SetLimits(const WebLimits& limits) {
    // Takes hold at different moments: time-outs for connection and transfer at the next Launch,
    // the body cap at the next Start, and the stall time-out at once, even for running transfers.
    C().limits = limits;
}

std::size_t WebClient::ActiveCount() {
    return C().active.size() + C().resolving.size();
}

void WebClient::Poll() {
    auto& c = C();
    // Comes before the early return: while every transfer is still being looked up, active is
    // empty and the lookups would never be taken in.
    AdvanceResolving();
    if (!c.multi || c.active.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(c.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(c.multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result; // the message dies with the removal below
        auto found = c.active.find(easy);
        if (found == c.active.end()) {
            continue;
        }
        // This copy keeps the transfer alive once it leaves the map. It must be out of both the
        // map and the multi handle before Complete, which either frees the easy handle or launches
        // a new one.
        auto t = found->second;
        c.active.erase(found);
        curl_multi_remove_handle(c.multi, easy);
        Complete(*t, code);
    }
    // Comes after the finished transfers have been taken out, so one that ended in this pass isn't
    // reported as stalled.
    EndStalled();
}

void WebClient::CancelAll() {
    auto& c = C();
    // Taken out first, so the client's lists are already empty while the transfers are being
    // finished.
    auto active = std::move(c.active);
    c.active.clear();
    auto resolving = std::move(c.resolving);
    c.resolving.clear();
    for (auto& [easy, t] : active) {
        curl_multi_remove_handle(c.multi, easy);
        t->continuation = {}; // its task is being abandoned: never resume it
        Finish(*t, WebError::Cancelled, "Cancelled");
    }
    // Their workers run on and fill a Resolution that nobody reads any more.
    for (auto& t : resolving) {
        t->continuation = {};
        Finish(*t, WebError::Cancelled, "Cancelled");
    }
    if (c.multi) {
        // Drops the idle connections too; made again on the next request.
        curl_multi_cleanup(c.multi);
        // Replaced here because Initialise makes the handle only on its first call. The old one
        // can go since its easy handles were removed above.
        c.multi = curl_multi_init();
    }
}

bool WebClient::HasAsyncResolver() {
    // The flag is false until curl has been asked, so it must be started first.
    Initialise();
    return C().asyncResolver;
}

void WebClient::SetWorkerResolveForTest(bool on) {
    // Affects transfers launched from now on, including the next hop of a POST redirect.
    C().forceWorkerResolve = on;
}

} // namespace Platform
