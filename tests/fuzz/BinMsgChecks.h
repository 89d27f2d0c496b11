#pragma once
// What must hold for any input of the decoder: no crash, and a message that decodes re-encodes to bytes
// that decode to the same bytes again. Shared by the fuzz target and the corpus replay test.

#include "persistence/BinMsg.h"

#include <string>

namespace Persistence::Testing {

// Empty when the input behaves; otherwise what went wrong.
inline std::string CheckDecode(std::span<const std::uint8_t> data) {
    (void)BinMsg::Decode(data); // records resolve through the registry: usually an error, never a crash
    auto decoded = BinMsg::Decode(data, {.genericRecords = true});
    if (decoded.IsError()) {
        return "";
    }
    auto once = BinMsg::Encode(decoded.Value());
    if (once.IsError()) {
        return "a decoded value does not encode: " + once.GetError().Message();
    }
    auto again = BinMsg::Decode(once.Value(), {.genericRecords = true});
    if (again.IsError()) {
        return "re-encoded bytes do not decode: " + again.GetError().Message();
    }
    auto twice = BinMsg::Encode(again.Value());
    if (twice.IsError() || twice.Value() != once.Value()) {
        return "re-encoding is not stable";
    }
    return "";
}

} // namespace Persistence::Testing
