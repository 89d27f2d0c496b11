#pragma once
// What must hold for any input of the decoder: no crash, and a message that decodes re-encodes to bytes
// that decode to the same bytes again. Shared by the fuzz target and the corpus replay test.

#include "persistence/BinMsg.h"

#include <string>

namespace Persistence::Testing {

// Empty when the input behaves; otherwise what went wrong.
inline std::string CheckDecode(std::span<const std::uint8_t> data) {
    BinMsg::Decode(data); // records resolve through the registry: usually an error, never a crash
    auto decoded = BinMsg::Decode(data, {.genericRecords = true});
    if (!decoded.Ok()) {
        return decoded.value.IsNull() ? "" : "an error with a partial value";
    }
    std::vector<std::uint8_t> once;
    try {
        once = BinMsg::Encode(decoded.value);
    } catch (const BinMsgError& error) {
        return std::string("a decoded value does not encode: ") + error.what();
    }
    auto again = BinMsg::Decode(once, {.genericRecords = true});
    if (!again.Ok()) {
        return "re-encoded bytes do not decode: " + again.error;
    }
    if (BinMsg::Encode(again.value) != once) {
        return "re-encoding is not stable";
    }
    return "";
}

} // namespace Persistence::Testing
