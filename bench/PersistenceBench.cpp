// The message codec against msgpack-cxx on the same data: an application record (a table of five keys, as
// the skill record) and a list of 1,000 short strings. Encode and decode each, side by side.

#include "persistence/BinMsg.h"

#include <benchmark/benchmark.h>

#if CG_HAVE_MSGPACK
#include <msgpack.hpp>
#endif

#include <map>
#include <string>
#include <vector>

namespace {

using namespace Persistence;

const std::vector<std::pair<std::string, int>> RECORD = {
    {"Alphabet skill", 3}, {"Drawing skill", 12}, {"Writing skill", 0}, {"Numbers skill", 7}, {"Patterning skill", 1}};

std::vector<std::string> Words() {
    std::vector<std::string> words;
    for (int i = 0; i < 1000; ++i) {
        words.push_back("word-" + std::to_string(i * 7919 % 100000));
    }
    return words;
}

Table RecordTable() {
    Table table;
    for (auto& [key, value] : RECORD) {
        table.Set(Value(key), value);
    }
    return table;
}

List WordList() {
    List list;
    for (auto& word : Words()) {
        list.emplace_back(word);
    }
    return list;
}

// The same 1,000 items drawn from 50 words: after the first 50, every item is a reference to one already
// written, which should cost no more than writing a new word.
List RepeatedWordList() {
    auto words = Words();
    List list;
    for (int i = 0; i < 1000; ++i) {
        list.emplace_back(words[static_cast<std::size_t>(i % 50)]);
    }
    return list;
}

// The Prefs store passes the size of the file it loaded plus 32 as the estimate.
int Estimate(const Value& value) {
    return static_cast<int>(BinMsg::Encode(value).Value().size()) + 32;
}

void BM_BinMsg_EncodeRecord(benchmark::State& state) {
    Value record = RecordTable();
    int estimate = Estimate(record);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BinMsg::Encode(record, estimate));
    }
}
BENCHMARK(BM_BinMsg_EncodeRecord);

void BM_BinMsg_DecodeRecord(benchmark::State& state) {
    auto bytes = BinMsg::Encode(RecordTable()).Value();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BinMsg::Decode(bytes));
    }
}
BENCHMARK(BM_BinMsg_DecodeRecord);

void BM_BinMsg_EncodeStrings(benchmark::State& state) {
    Value words = WordList();
    int estimate = Estimate(words);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BinMsg::Encode(words, estimate));
    }
}
BENCHMARK(BM_BinMsg_EncodeStrings);

void BM_BinMsg_EncodeRepeatedStrings(benchmark::State& state) {
    Value words = RepeatedWordList();
    int estimate = Estimate(words);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BinMsg::Encode(words, estimate));
    }
}
BENCHMARK(BM_BinMsg_EncodeRepeatedStrings);

void BM_BinMsg_DecodeStrings(benchmark::State& state) {
    auto bytes = BinMsg::Encode(WordList()).Value();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BinMsg::Decode(bytes));
    }
}
BENCHMARK(BM_BinMsg_DecodeStrings);

#if CG_HAVE_MSGPACK

void BM_Msgpack_EncodeRecord(benchmark::State& state) {
    std::map<std::string, int> record(RECORD.begin(), RECORD.end());
    for (auto _ : state) {
        msgpack::sbuffer buffer;
        msgpack::pack(buffer, record);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_Msgpack_EncodeRecord);

void BM_Msgpack_DecodeRecord(benchmark::State& state) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, std::map<std::string, int>(RECORD.begin(), RECORD.end()));
    for (auto _ : state) {
        auto handle = msgpack::unpack(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(handle.get().as<std::map<std::string, int>>());
    }
}
BENCHMARK(BM_Msgpack_DecodeRecord);

void BM_Msgpack_EncodeStrings(benchmark::State& state) {
    auto words = Words();
    for (auto _ : state) {
        msgpack::sbuffer buffer;
        msgpack::pack(buffer, words);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_Msgpack_EncodeStrings);

void BM_Msgpack_DecodeStrings(benchmark::State& state) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, Words());
    for (auto _ : state) {
        auto handle = msgpack::unpack(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(handle.get().as<std::vector<std::string>>());
    }
}
BENCHMARK(BM_Msgpack_DecodeStrings);

#endif

} // namespace

BENCHMARK_MAIN();
