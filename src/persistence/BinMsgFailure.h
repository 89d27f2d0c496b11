#pragma once
// Inside the codec, what the format cannot hold or a damaged message unwinds the reader's or the writer's
// recursion as a Failure; the entry points turn it into the Error of their result, so none leaves BinMsg.

#include <stdexcept>

namespace Persistence::BinMsgDetail {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Persistence::BinMsgDetail
