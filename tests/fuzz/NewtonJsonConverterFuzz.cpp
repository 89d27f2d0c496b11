/*
 * Bad input has to come back as an error result here, since nothing catches a throw; a parsed
 * ticket is converted back.
 */
#include "fuzz/FuzzModel.h"
#include "persistence/NewtonJsonConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Persistence::NewtonJsonConverter<FuzzModels::Ticket> converter(true);
    auto ticket = converter.Convert(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!ticket.IsError() && ticket.Value()) {
        (void)converter.Convert(*ticket.Value());
    }
    return 0;
}
