// crayon-prefs: prints a record file as JSON, or writes JSON as a record file. See docs/crayon-prefs.md.

#include "JsonMapping.h"

#include "persistence/BinMsg.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// Status 1 covers bad arguments, an unreadable file and a failed write to stdout; status 2 means
// the input was read but could not be converted.
constexpr int EXIT_USAGE = 1;
constexpr int EXIT_INVALID = 2;

int Usage() {
    std::cerr << "usage: crayon-prefs dump FILE\n"
                 "       crayon-prefs encode [FILE|-]   (JSON in, message on stdout)\n";
    return EXIT_USAGE;
}

// The name - stands for standard input, for both verbs. Returns false when a file cannot be
// opened, and then leaves out untouched.
bool ReadAll(const std::string& name, std::string& out) {
    if (name == "-") {
        out.assign(std::istreambuf_iterator<char>(std::cin), {});
        return true;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    out = std::move(content).str();
    return true;
}

int Dump(const std::string& file) {
    std::string bytes;
    if (!ReadAll(file, bytes)) {
        std::cerr << "crayon-prefs: cannot read " << file << "\n";
        return EXIT_USAGE;
    }
    // The decoder is handed at least a header plus one byte; an empty file stops here.
    if (bytes.size() < Persistence::BinMsg::HEADER_SIZE + 1) {
        std::cerr << "crayon-prefs: " << file << " is not a message (" << bytes.size() << " bytes)\n";
        return EXIT_INVALID;
    }
    auto decoded = Persistence::BinMsg::Decode(bytes, {.genericRecords = true});
    if (decoded.IsError()) {
        std::cerr << "crayon-prefs: " << file << " is not a valid message: " << decoded.GetError().Message() << "\n";
        return EXIT_INVALID;
    }
    // The replace handler prints U+FFFD for bytes that are not valid UTF-8; the default handler
    // would throw, and Dump has no catch.
    std::cout << CrayonPrefs::ToJson(decoded.Value()).dump(2, ' ', false, Persistence::Json::error_handler_t::replace)
              << "\n";
    return 0;
}

int Encode(const std::string& file) {
    std::string text;
    if (!ReadAll(file, text)) {
        std::cerr << "crayon-prefs: cannot read " << file << "\n";
        return EXIT_USAGE;
    }
    // Bad JSON and JSON that names no value arrive as exceptions, while a failed encoding is
    // reported in its result; both end as status 2.
    try {
        auto value = CrayonPrefs::FromJson(Persistence::Json::parse(text));
        auto encoded = Persistence::BinMsg::Encode(value, static_cast<int>(text.size()));
        if (encoded.IsError()) {
            std::cerr << "crayon-prefs: cannot encode " << file << ": " << encoded.GetError().Message() << "\n";
            return EXIT_INVALID;
        }
        const auto& bytes = encoded.Value();
        // Output starts only after the whole message is encoded, so a failed conversion leaves
        // stdout empty.
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return std::cout.good() ? 0 : EXIT_USAGE;
    } catch (const std::exception& error) {
        std::cerr << "crayon-prefs: cannot encode " << file << ": " << error.what() << "\n";
        return EXIT_INVALID;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    std::string verb = argv[1];
    if (verb == "dump" && argc == 3) {
        return Dump(argv[2]);
    }
    // argc is 2 or 3 here, so a bare encode reads standard input, while dump needs its file named.
    if (verb == "encode" && argc <= 3) {
        return Encode(argc == 3 ? argv[2] : "-");
    }
    return Usage();
}
