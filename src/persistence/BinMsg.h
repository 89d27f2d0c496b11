#pragma once
// BinMsg: the compact, self-describing binary encoding of a Value tree (the Prefs record files).
//
//   bytes 0-1  size hints of the string and record tables (counter, capped at 65535, >> 8)
//   bytes 2-5  zero
//   byte  6..  the root value: a one-byte tag, then its payload (little-endian)
//
// Short strings (1 to 255 UTF-16 code units) and records met again in one message are written once and
// referenced by number after. Decode uses a fresh reader and Encode a writer with working memory of its thread,
// so calls may run on any thread.
//
// The reader trusts nothing in its input: a count larger than the bytes left, a reference to an entry not
// yet read, a type code or record type it cannot resolve, nesting deeper than MAX_DEPTH or a message that
// ends inside a value gives an error, never a partial value. Unassigned tags read as null.
//
// The parts: BinMsgWriter.cpp writes, BinMsgStringTable numbers its repeated strings, BinMsgReader.cpp
// reads; BinMsgWords.h holds the word-at-a-time string helpers they share.

#include "persistence/BinMsgValue.h"
#include "persistence/RecordTypes.h"
#include "platform/core/ErrorOr.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Persistence {

struct DecodeOptions {
    // Read every record as a generic record (its fields as found) instead of resolving its type: for tools.
    bool genericRecords = false;
};

class BinMsg {
public:
    static constexpr int HEADER_SIZE = 6;
    static constexpr int MAX_DEPTH = 64;
    static constexpr std::int64_t MAX_COUNT = (1 << 26) - 1;
    static constexpr int MAX_STRINGS = 65536;
    static constexpr int MAX_SHORT_STRING = 255;

    // The whole message for `o`; `estimateSize` is the caller's guess of its size in bytes. An error for what
    // the format cannot hold (a record cycle, a count above MAX_COUNT, nesting deeper than MAX_DEPTH, an array
    // of rank above 4 or whose items do not match its lengths).
    static Platform::ErrorOr<std::vector<std::uint8_t>> Encode(const Value& o, int estimateSize = 256);
    // The root value (null for an empty or too short message), or why the message cannot be read.
    static Platform::ErrorOr<Value> Decode(std::span<const std::uint8_t> data, DecodeOptions options = {});
    static Platform::ErrorOr<Value> Decode(std::string_view data, DecodeOptions options = {}) {
        return Decode(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), options);
    }

    BinMsg() = delete; // entry points only
};

} // namespace Persistence
