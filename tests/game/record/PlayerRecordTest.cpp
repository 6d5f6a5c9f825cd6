// The player record: its operations, and its file as the platform's serializer writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/_PlayerSaveData.hpp"
#include "tests/game/record/RecordFixture.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace gametest {
namespace {

using game::_PlayerSaveData;

// Reading the graph and mapping it to a record can each fail; a read error is passed on in the
// same result type, so callers check once.
toolkit::NrbfResult<_PlayerSaveData> decode(const std::vector<uint8_t>& bytes) {
    auto graph = toolkit::NrbfReader::read(bytes, _PlayerSaveData::nrbfSchema());
    if (!graph) return toolkit::NrbfResult<_PlayerSaveData>::failure(graph.error());
    return _PlayerSaveData::fromGraph(graph.value());
}

// A failed write is reported without ending the test, and the empty vector returned then also
// fails a comparison with a fixture that has content.
std::vector<uint8_t> encode(const _PlayerSaveData& r) {
    auto bytes = toolkit::NrbfWriter::write(r.toGraph());
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? bytes.value() : std::vector<uint8_t>{};
}

class PlayerRecordFile : public RecordFixture {};

class PlatformStream : public RecordFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlatformStream, DecodesToItsTextAndEncodesBackToTheSameBytes) {
    const auto original = readBytes(fixture(std::string(GetParam()) + ".dat"));
    // A missing fixture reads as an empty vector, so this stops the test before decoding nothing.
    ASSERT_FALSE(original.empty());
    const auto record = decode(original);
    ASSERT_TRUE(record.ok()) << record.error();
    EXPECT_EQ(toText(record.value()), readText(fixture(std::string(GetParam()) + ".txt")));
    EXPECT_EQ(encode(record.value()), original);

    // The same through the record file, and saved again unchanged.
    fs::copy_file(fixture(std::string(GetParam()) + ".dat"), recordPath());
    // The fixture was copied straight to the record path, so this load reads bytes that the saving
    // code did not produce.
    const auto loaded = loadRecord();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, record.value());
    saveRecord(*loaded);
    EXPECT_EQ(readBytes(recordPath()), original);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PlatformStream, ::testing::Values("new-record", "null-gender", "progress"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "new-record" becomes "new_record".
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

TEST(PlayerRecord, NewRecordsAreWhatThePlatformWrites) {
    struct Row {
        const char* name;
        std::optional<std::string> gender;
        const char* stream;
    };
    for (const Row& row : {Row{"Ana", "F", "new-record.dat"}, Row{"Jogador", std::nullopt, "null-gender.dat"}}) {
        // Compares whole streams, so a difference in member order or in how a null gender is
        // stored shows up even where the decoded records would be equal.
        EXPECT_EQ(encode(_PlayerSaveData::_Create(row.name, row.gender)), readBytes(fixture(row.stream))) << row.stream;
    }
}

TEST(PlayerRecord, NewRecordHasOnlyLevelOneOpen) {
    const auto r = _PlayerSaveData::_Create("Ana", "F");
    EXPECT_EQ(r._GetTrophies(), 0);
    EXPECT_EQ(r._GetClocks(), 0);
    // The comparison holds only if the entry exists and equals a default value, so a missing level
    // 1 fails here too.
    EXPECT_EQ(r._GetLevel(1), game::_St_WordSearch{});
    EXPECT_FALSE(r._GetLevel(2).has_value());
    EXPECT_EQ(levelsText(r), "1:ff");
}

TEST(PlayerRecord, AwardsAddMissingEntriesAndOnlySetFlags) {
    struct Row {
        std::vector<std::string> steps;  // "T3": trophy for level 3, "C3": clock
        std::string levels;
        int trophies, clocks;
    };
    // The counts follow the flags, not the number of calls: a second "T1" adds nothing. In the
    // last row T5 appends level 5, T2 appends level 2 after it, and C5 finds the existing entry,
    // which gives two trophies and one clock.
    const std::vector<Row> rows{
        {{"T1"}, "1:tf", 1, 0},
        {{"C1"}, "1:ft", 0, 1},
        {{"T1", "C1", "T1"}, "1:tt", 1, 1},
        {{"C4"}, "1:ff,4:ft", 0, 1},  // a level without entry is added, in order of addition
        {{"T5", "T2", "C5"}, "1:ff,5:tt,2:tf", 2, 1},
    };
    for (const Row& row : rows) {
        auto r = _PlayerSaveData::_Create("Ana", "F");
        for (const auto& s : row.steps) {
            // The level is what follows the letter, so "T5" gives 5.
            const int level = std::stoi(s.substr(1));
            s[0] == 'T' ? r._AddTrophy(level) : r._AddClock(level);
        }
        const std::string where = ::testing::PrintToString(row.steps);
        EXPECT_EQ(levelsText(r), row.levels) << where;
        EXPECT_EQ(r._GetTrophies(), row.trophies) << where;
        EXPECT_EQ(r._GetClocks(), row.clocks) << where;
    }
}

TEST(PlayerRecord, RecordWithoutMapStartsOneWhenAwarded) {
    engine::LogCapture log;
    _PlayerSaveData r;  // as the parameterless constructor leaves it
    // Reading must cope with the absent map before any award has created it.
    EXPECT_EQ(r._GetTrophies(), 0);
    EXPECT_FALSE(r._GetLevel(1).has_value());
    r._AddTrophy(2);
    EXPECT_EQ(levelsText(r), "2:tf");
    // One warning is expected for the whole sequence, the two reads before the award included.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

TEST_F(PlayerRecordFile, ThousandLevelsSurviveTheFile) {
    auto r = _PlayerSaveData::_Create("João Batista", "M");
    // Each round awards a level and opens the next, so the last round adds level 1001 and the map
    // ends with 1001 entries. Clocks go to multiples of 3, and 1000 / 3 gives the 333 expected
    // below.
    for (int level = 1; level <= 1000; ++level) {
        r._AddTrophy(level);
        r._AddLevel(level + 1);
        if (level % 3 == 0) r._AddClock(level);
    }
    ASSERT_EQ(r._WordSearch->size(), 1001u);
    saveRecord(r);
    const auto back = loadRecord();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);  // content, order and the map's stamp
    EXPECT_EQ(back->_GetTrophies(), 1000);
    EXPECT_EQ(back->_GetClocks(), 333);
    EXPECT_EQ(back->_WordSearch->back().first, 1001);
    // Encoding the loaded record must give the file's exact bytes, so the file holds the stream
    // and nothing around it.
    EXPECT_EQ(encode(*back), readBytes(recordPath()));
}

TEST_F(PlayerRecordFile, BrokenStreamsGiveNoRecordAndStayOnDisk) {
    // Read as a string, though the content is binary, so that the rows can cut and edit it with
    // string operations.
    const std::string good = readText(fixture("progress.dat"));
    struct Row {
        const char* what;
        std::string bytes;
    };
    std::string otherKey = good;
    // The level value class renamed: a graph of another shape.
    const auto at = otherKey.find("_LevelComplete");
    ASSERT_NE(at, std::string::npos);
    // Overwrites the letter after the underscore in the first occurrence. The name keeps its
    // length, so the length stored with it still fits and the stream is refused for its content,
    // not for a shifted layout.
    otherKey[at + 1] = 'X';
    for (const Row& row : {Row{"empty", ""}, Row{"truncated", good.substr(0, good.size() / 2)},
                           Row{"garbage", std::string(64, '\x7f')}, Row{"renamed member", otherKey}}) {
        writeRecordBytes(row.bytes);
        log.clear();
        EXPECT_FALSE(loadRecord().has_value()) << row.what;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << row.what;
        // A failed load must leave the file byte for byte as it was, neither deleting nor
        // replacing it.
        EXPECT_EQ(readText(recordPath()), row.bytes) << row.what;
    }
}

}  // namespace
}  // namespace gametest
