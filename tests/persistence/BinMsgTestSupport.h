#pragma once
// Small helpers for the message tests: hex text to bytes and back, the body of a message after its header.

#include "persistence/BinMsg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace Persistence::Testing {

// The message for a value the test knows to be writable; a failure fails the test and gives no bytes.
inline std::vector<std::uint8_t> Encoded(const Value& value, int estimate = 256) {
    auto bytes = BinMsg::Encode(value, estimate);
    if (bytes.IsError()) {
        ADD_FAILURE() << "encode failed: " << bytes.GetError().Message();
        return {};
    }
    return std::move(bytes).ReleaseValue();
}

inline std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(byte, nullptr, 16)));
    }
    return bytes;
}

inline std::string ToHex(const std::vector<std::uint8_t>& bytes, std::size_t from = 0) {
    static const char* DIGITS = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 15];
    }
    return text;
}

// A message of `body` after a zero header.
inline std::vector<std::uint8_t> Message(const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> bytes(BinMsg::HEADER_SIZE, 0);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

inline std::string BodyHex(const Value& value) {
    return ToHex(Encoded(value), BinMsg::HEADER_SIZE);
}

} // namespace Persistence::Testing
