// Cost of the web client to the frame loop: polling 50 transfers in flight, and the longest frame while
// 50 transfers against the loopback server run to their end.

#include "platform/net/LoopbackServer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/TaskScheduler.h"
#include "platform/net/WebClient.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace Platform;
using TestNet::LoopbackServer;
using TestNet::Reply;

namespace {

constexpr int IN_FLIGHT = 50;

// 50 requests that the server holds: each frame polls all of them and none ends.
void BM_FrameWith50TransfersInFlight(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    LoopbackServer server(IN_FLIGHT + 8);
    server.Route("/hold", Reply::Stall());
    std::vector<Task<HttpResponse>> tasks;
    for (int i = 0; i < IN_FLIGHT; ++i) {
        tasks.push_back(WebClient::Send(HttpRequest::Get(server.Url("/hold"))));
    }
    // Let every connection reach the server before measuring.
    for (int i = 0; i < 5000 && server.InFlight() < IN_FLIGHT; ++i) {
        Engine::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (server.InFlight() < IN_FLIGHT) {
        state.SkipWithError("the transfers did not all reach the server");
    }
    for (auto _ : state) {
        Engine::RunFrame();
    }
    state.counters["in_flight"] = static_cast<double>(WebClient::ActiveCount());
    tasks.clear();
    Engine::Reset();
}
BENCHMARK(BM_FrameWith50TransfersInFlight)->Unit(benchmark::kMicrosecond);

// Each iteration: 50 POSTs answered after 0 to 49 ms, frames run until all have ended. Reports the
// longest and the mean frame seen over all iterations.
void BM_LongestFrameWhile50TransfersRun(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    Log::SetStderrEnabled(false);
    LoopbackServer server(IN_FLIGHT + 8);
    for (int i = 0; i < IN_FLIGHT; ++i) {
        server.Route("/d" + std::to_string(i), Reply::Delayed(i / 1000.0, 200, std::string(2000, 'a')));
    }
    double longest = 0;
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        std::vector<Task<HttpResponse>> tasks;
        for (int i = 0; i < IN_FLIGHT; ++i) {
            tasks.push_back(
                WebClient::Send(HttpRequest::Post(server.Url("/d" + std::to_string(i)), "{}", "application/json")));
        }
        auto deadline = clock::now() + std::chrono::seconds(10);
        while (clock::now() < deadline &&
               !std::all_of(tasks.begin(), tasks.end(), [](auto& t) { return t.IsDone(); })) {
            auto start = clock::now();
            Engine::RunFrame();
            double seconds = std::chrono::duration<double>(clock::now() - start).count();
            longest = std::max(longest, seconds);
            total += seconds;
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        for (auto& t : tasks) {
            if (!t.IsDone() || t.Result().IsError()) {
                state.SkipWithError("a transfer failed or did not end");
                break;
            }
        }
    }
    state.counters["longest_frame_ms"] = longest * 1000;
    state.counters["mean_frame_us"] = frames ? total / frames * 1e6 : 0;
    state.counters["frames"] = static_cast<double>(frames);
    Engine::Reset();
}
BENCHMARK(BM_LongestFrameWhile50TransfersRun)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
