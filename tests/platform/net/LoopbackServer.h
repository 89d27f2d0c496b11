/*
 * Answers HTTP requests on worker threads of cpp-httplib while the test thread sets replies and
 * reads what arrived. A GET or POST goes through Handle, which under one mutex records the
 * request, copies the reply chosen for its path and sleeps if that reply stalls or delays; Answer
 * then turns the copy into a response without the lock. The same mutex guards routes, sequences
 * and the record, so a test may change replies while requests run. A second, plain socket server
 * only accepts connections and closes them.
 */
#pragma once
// A real HTTP server on 127.0.0.1 for tests and benchmarks, with faults that can be switched per path:
// any status, a delay, a stall (no answer until the server stops), a connection dropped before or in the
// middle of the answer, an oversized body (with or without a length), a redirect, a body that trickles in a
// byte at a time. A path can also answer a sequence of replies, one per request (the last one repeats).
// Every request is recorded (method, path, headers, body).

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestNet {

enum class Fault { None, Stall, CutBody, Chunked, Trickle };

struct Reply {
    int status = 200;
    std::string body = "{}";
    Fault fault = Fault::None;
    double delaySeconds = 0;
    std::string location; // a redirect when set (status 302 unless another 3xx is given)
    std::string contentType = "application/json";
    double byteGapSeconds = 0; // Trickle: the pause before each byte

    Reply() = default;
    Reply(int s, std::string b = "{}", Fault f = Fault::None) : status(s), body(std::move(b)), fault(f) {}
    static Reply Redirect(std::string to, int status = 302) {
        Reply r(status, "");
        r.location = std::move(to);
        return r;
    }
    static Reply Delayed(double seconds, int status = 200, std::string body = "{}") {
        Reply r(status, std::move(body));
        r.delaySeconds = seconds;
        return r;
    }
    static Reply Stall() { return Reply(200, "{}", Fault::Stall); }
    static Reply Trickle(std::string body, double byteGapSeconds) {
        Reply r(200, std::move(body), Fault::Trickle);
        r.byteGapSeconds = byteGapSeconds;
        return r;
    }
};

// Header names compare without case. The size test comes first because this form of std::equal
// reads as many characters of b as a has; the unsigned casts keep tolower off negative values.
inline bool SameHeaderName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

struct Received {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;

    int HeaderCount(const std::string& name) const {
        int n = 0;
        for (auto& [key, value] : headers) {
            n += SameHeaderName(key, name) ? 1 : 0;
        }
        return n;
    }
    // Gives the first match, or an empty string when there is none; HeaderCount tells a missing
    // header from an empty one.
    std::string Header(const std::string& name) const {
        for (auto& [key, value] : headers) {
            if (SameHeaderName(key, name)) {
                return value;
            }
        }
        return {};
    }
};

class LoopbackServer {
public:
    explicit LoopbackServer(int threads = 16) {
        // A stalled or delayed request holds one pool thread until it wakes, so threads bounds how
        // many can wait at once.
        _server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        // One request per connection: an idle kept-alive connection would hold up the server's stop.
        _server.set_keep_alive_max_count(1);
        _server.set_read_timeout(2, 0);
        _server.set_write_timeout(2, 0);
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        };
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        WidenAcceptQueue(_port);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits until the accept loop runs, for up to 2000 sleeps of 1 ms, so that a stop soon
        // after construction finds a running server.
        for (int i = 0; i < 2000 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        {
            // The flag changes under the mutex so that a handler between its test and its wait
            // can't miss the wake-up. Sleepers must wake before the join, because the listening
            // thread ends only after its pool's handlers have returned.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _server.stop();
        _thread.join();
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    void Route(const std::string& path, Reply reply) {
        std::lock_guard lock(_mutex);
        _routes[path] = std::move(reply);
        // An older sequence would win over the new route in Handle, so it goes.
        _sequences.erase(path);
    }
    // One reply per request, in order; the last one answers every later request.
    void RouteSequence(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard lock(_mutex);
        // Needs at least one reply, since back() is read.
        _routes[path] = replies.back();
        _sequences[path] = std::move(replies);
    }
    void SetDefault(Reply reply) {
        std::lock_guard lock(_mutex);
        _default = std::move(reply);
    }
    std::vector<Received> Requests() const {
        std::lock_guard lock(_mutex);
        return _received;
    }
    int Count(const std::string& path) const {
        std::lock_guard lock(_mutex);
        int n = 0;
        for (auto& r : _received) {
            n += r.path == path ? 1 : 0;
        }
        return n;
    }
    // Requests that are being answered right now (a stalled one stays here).
    int InFlight() const { return _inFlight.load(); }

private:
    // The library listens with a queue of 5: a burst of connections would wait for SYN retries (1 s, 3 s).
    // Listening again on the bound socket widens the queue.
    static void WidenAcceptQueue(int port) {
        // The library doesn't hand out its descriptor, so this looks through the process's
        // descriptors from 3, past the standard streams. getsockname fails on files and skips
        // them; SO_ACCEPTCONN passes over connected sockets, which can share the server's port.
        for (int fd = 3; fd < 4096; ++fd) {
            sockaddr_in address{};
            socklen_t length = sizeof address;
            int listening = 0;
            socklen_t optionLength = sizeof listening;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
                ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &optionLength) == 0 && listening) {
                ::listen(fd, 256);
                return;
            }
        }
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        ++_inFlight;
        Reply reply;
        {
            std::unique_lock lock(_mutex);
            Received r{request.method, request.path, request.body, {}};
            for (auto& [key, value] : request.headers) {
                r.headers.emplace(key, value);
            }
            // Recorded before any wait, so a stalled request already shows in Requests and Count.
            _received.push_back(std::move(r));
            auto found = _routes.find(request.path);
            reply = found == _routes.end() ? _default : found->second;
            auto sequence = _sequences.find(request.path);
            if (sequence != _sequences.end() && !sequence->second.empty()) {
                // Replies A, B, C answer four requests as A, B, C, C: the front is removed only
                // while another follows it.
                reply = sequence->second.front();
                if (sequence->second.size() > 1) {
                    sequence->second.erase(sequence->second.begin());
                }
            }
            if (reply.fault == Fault::Stall) {
                // Waiting releases the mutex, so other requests and the test go on. The reply is
                // already a copy, and a later Route can't change it. When the server stops, the
                // wait ends and the normal answer follows.
                _wake.wait(lock, [this] { return _stopping; });
            } else if (reply.delaySeconds > 0) {
                _wake.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return _stopping; });
            }
        }
        Answer(reply, response);
        // Counts the handler only: the library runs the content providers set in Answer after it
        // returns, so a trickling body is no longer in flight.
        --_inFlight;
    }

    static void Answer(const Reply& reply, httplib::Response& response) {
        if (!reply.location.empty()) {
            // A location wins over the fault and the body. Status 307 stays 307, while the default
            // 200 becomes 302.
            response.set_redirect(reply.location, reply.status >= 300 && reply.status < 400 ? reply.status : 302);
            return;
        }
        response.status = reply.status;
        // The providers run after Answer has returned and its reply is gone, so they share
        // ownership of the body.
        auto body = std::make_shared<std::string>(reply.body);
        switch (reply.fault) {
        case Fault::CutBody:
            // Announces the whole body, sends half of it, then closes the connection.
            response.set_content_provider(body->size(), reply.contentType,
                                          [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              // Of 4000 bytes announced, 2000 go out; returning
                                              // false makes the library give up the connection.
                                              sink.write(body->data(), body->size() / 2);
                                              return false;
                                          });
            break;
        case Fault::Chunked:
            response.set_chunked_content_provider(
                reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                    // Pieces of at most 64 KiB: a body of 1 MiB + 1 takes sixteen full ones, then
                    // one of a single byte, where offset + n reaches the size and done() ends the
                    // stream.
                    std::size_t n = std::min<std::size_t>(64 * 1024, body->size() - offset);
                    sink.write(body->data() + offset, n);
                    if (offset + n >= body->size()) {
                        sink.done();
                    }
                    return true;
                });
            break;
        case Fault::Trickle:
            response.set_chunked_content_provider(
                reply.contentType, [body, gap = reply.byteGapSeconds](std::size_t offset, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(gap));
                    sink.write(body->data() + offset, 1);
                    if (offset + 1 >= body->size()) {
                        sink.done();
                    }
                    return true;
                });
            break;
        default:
            // A 204 with an empty body gets no content or content type; an empty body with another
            // status still sets both.
            if (!reply.body.empty() || reply.status != 204) {
                response.set_content(reply.body, reply.contentType.c_str());
            }
            break;
        }
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::map<std::string, Reply> _routes;
    std::map<std::string, std::vector<Reply>> _sequences;
    Reply _default;
    std::vector<Received> _received;
    std::atomic<int> _inFlight{0};
};

// Accepts connections on 127.0.0.1 and closes each one at once, before any answer.
class DroppingServer {
public:
    DroppingServer() {
        _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 16);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] {
            while (!_stop) {
                // About 20 ms at most pass before _stop is looked at again. select changes its
                // set, and on Linux the time left, so both are built anew each turn.
                timeval wait{0, 20'000};
                fd_set set;
                FD_ZERO(&set);
                FD_SET(_socket, &set);
                if (::select(_socket + 1, &set, nullptr, nullptr, &wait) > 0) {
                    int client = ::accept(_socket, nullptr, nullptr);
                    if (client >= 0) {
                        // Counted before the close, so a client that has seen its connection end
                        // finds itself in Accepted.
                        ++_accepted;
                        ::close(client);
                    }
                }
            }
        });
    }
    ~DroppingServer() {
        // The thread must end before the socket closes, or it could select on a descriptor that is
        // gone.
        _stop = true;
        _thread.join();
        ::close(_socket);
    }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int Accepted() const { return _accepted.load(); }

private:
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _accepted{0};
    std::thread _thread;
};

} // namespace TestNet
