/*
 * Parses arbitrary bytes into a Ticket and converts a parsed one back; ConvertError is an accepted
 * outcome, any other exception ends the run.
 */
#include "fuzz/FuzzModel.h"
#include "persistence/JsonConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Persistence::JsonConverter<FuzzModels::Ticket> converter;
    try {
        if (auto ticket = converter.Convert(std::string_view(reinterpret_cast<const char*>(data), size))) {
            (void)converter.Convert(*ticket);
        }
    } catch (const Persistence::ConvertError&) {
    }
    return 0;
}
