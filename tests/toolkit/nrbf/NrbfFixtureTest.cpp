// The three player record streams the platform wrote: decoded content, and byte-identical output.
#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/nrbf/PlayerRecordStreams.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace toolkit::nrbftest {
namespace {

// The name is the shared stem of a .dat stream and the .txt file with its content.
struct Fixture {
    const char* name;
    NrbfDictionaryStamp stamp;  // what the platform's map stored
};

class PlayerRecordFixture : public ::testing::TestWithParam<Fixture> {
protected:
    std::string path(const char* ext) const {
        return std::string(WS_FIXTURES "/player-record/") + GetParam().name + ext;
    }
};

TEST_P(PlayerRecordFixture, DecodesToItsText) {
    const auto bytes = readBytes(path(".dat"));
    ASSERT_FALSE(bytes.empty());
    const auto record = decode(bytes);
    ASSERT_TRUE(record.ok()) << record.error();
    EXPECT_EQ(toText(record.value()), readText(path(".txt")));
    EXPECT_EQ(record.value()._WordSearchStamp(), GetParam().stamp);
}

// Parsed text has no stamp, so encode works one out from the level count. The bytes match only if
// the map was filled by plain additions: {4, 7} needs four levels.
TEST_P(PlayerRecordFixture, EncodingItsTextGivesTheSameBytes) {
    const auto bytes = encode(parseText(readText(path(".txt"))));
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_EQ(bytes.value(), readBytes(path(".dat")));
}

// Goes from reader to writer without the record structs, so nothing they rebuild can hide a
// difference.
TEST_P(PlayerRecordFixture, GraphReadAndWrittenAgainGivesTheSameBytes) {
    const auto original = readBytes(path(".dat"));
    const auto graph = NrbfReader::read(original, playerRecordSchema());
    ASSERT_TRUE(graph.ok()) << graph.error();
    const auto again = NrbfWriter::write(graph.value());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value(), original);
}

INSTANTIATE_TEST_SUITE_P(Streams, PlayerRecordFixture,
                         ::testing::Values(Fixture{"new-record", {1, 3}}, Fixture{"null-gender", {1, 3}},
                                           Fixture{"progress", {4, 7}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest test names take no hyphens, so new-record becomes
                             // new_record; path still uses the name as given.
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace toolkit::nrbftest
