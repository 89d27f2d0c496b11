#pragma once
// The model the converter fuzz targets parse into: a string, a date and a few JSON kinds.

#include "persistence/JsonText.h"

#include <nlohmann/json.hpp>

namespace FuzzModels {

struct Ticket {
    std::string Token;
    std::chrono::system_clock::time_point ExpiresIn{};
    std::vector<int> Counts;
    bool Flag = false;
};

inline void to_json(Persistence::Json& json, const Ticket& t) {
    json = Persistence::Json{{"Token", t.Token},
                             {"ExpiresIn", Persistence::JsonText::FormatDateTime(t.ExpiresIn)},
                             {"Counts", t.Counts},
                             {"Flag", t.Flag}};
}

inline void from_json(const Persistence::Json& json, Ticket& t) {
    t.Token = json.value("Token", "");
    if (auto when = Persistence::JsonText::ParseDateTime(json.value("ExpiresIn", ""))) {
        t.ExpiresIn = *when;
    }
    t.Counts = json.value("Counts", std::vector<int>());
    t.Flag = json.value("Flag", false);
}

} // namespace FuzzModels
