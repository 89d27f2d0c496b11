// Replays the fuzz corpus through the decoder and the converters (quickly; no fuzzing here).

#include "fuzz/BinMsgChecks.h"
#include "fuzz/FuzzModel.h"
#include "persistence/JsonConverter.h"
#include "persistence/NewtonJsonConverter.h"
#include "platform/io/AtomicFile.h"

#include <gtest/gtest.h>

namespace Persistence {
namespace {

// Climbs from this source file's path as compiled in, two levels up and into corpus, so the source
// tree must be reachable at run time. A missing folder throws, and files come in no fixed order.
std::vector<std::filesystem::path> CorpusFiles(const char* kind) {
    auto folder = std::filesystem::path(__FILE__).parent_path().parent_path() / "corpus" / kind;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    return files;
}

TEST(CorpusTest, EveryMessageDecodesCleanly) {
    auto files = CorpusFiles("binmsg");
    // Without this, an empty folder would pass with nothing replayed.
    ASSERT_FALSE(files.empty());
    for (auto& file : files) {
        // A file that is missing or cannot be read becomes empty text and is checked as an empty
        // message. The span below points into bytes, which must outlive it.
        auto bytes = Platform::AtomicFile::Read(file).ValueOr(std::nullopt).value_or("");
        auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(Testing::CheckDecode(data), "") << file;
    }
}

TEST(CorpusTest, EveryJsonTextConvertsOrFailsCleanly) {
    JsonConverter<FuzzModels::Ticket> compact;
    NewtonJsonConverter<FuzzModels::Ticket> indented(true);
    for (auto& file : CorpusFiles("json")) {
        auto text = Platform::AtomicFile::Read(file).ValueOr(std::nullopt).value_or("");
        for (const IDataConverter<FuzzModels::Ticket>* converter :
             std::initializer_list<const IDataConverter<FuzzModels::Ticket>*>{&compact, &indented}) {
            auto ticket = converter->Convert(std::string_view(text));
            // An error or an absent ticket is an accepted outcome; only a ticket that was really
            // read must convert back to some text.
            if (!ticket.IsError() && ticket.Value()) {
                EXPECT_FALSE(converter->Convert(*ticket.Value()).empty());
            }
        }
    }
}

} // namespace
} // namespace Persistence
