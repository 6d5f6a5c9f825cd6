// The packaged level files: their shape, their words against their passages, and that the
// scene's 14 x 10 board places every level's words in nearly every generation.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/services/json_record.hpp"
#include "engine/services/resources.hpp"
#include "game/wordsearch/WS_CL_LevelData.hpp"
#include "game/wordsearch/WS_OrganizarPalavras.hpp"
#include "toolkit/core/TextCase.hpp"
#include "toolkit/core/_JSon.hpp"

namespace {

using game::WS_CL_LevelData;
using game::WS_OrganizarPalavras;

constexpr int kRows = 14;    // the scene's _X
constexpr int kColumns = 10;  // the scene's _Y
// One board moves the rate by 0.1 %, so the limit of 0.99 below accepts 990 full boards and
// refuses 989.
constexpr int kGenerations = 1000;

// The parameter is a language code. Each code becomes a test of its own, so a broken file in one
// language does not hide the others.
class LevelFilesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The switch is static and outlasts the fixture, so TearDown has to turn it on again for
        // the tests that follow.
        engine::Log::setStderr(false);
        engine.emplaceService<engine::Resources>();  // the source tree's assets
    }
    void TearDown() override { engine::Log::setStderr(true); }

    engine::Engine engine;
    engine::LogCapture log;
};

// The share of seeded generations in which every word found a place.
double fullPlacementRate(const std::vector<std::string>& words, int generations) {
    WS_OrganizarPalavras organizer;
    WS_OrganizarPalavras::Grid grid;
    std::vector<std::u32string> cells;
    // Upper-cased first, since the board holds words that way, then split into 32-bit characters
    // so that an accented letter can fill one cell.
    for (const auto& w : words) cells.push_back(WS_OrganizarPalavras::_ToCells(toolkit::TextCase::upper(w)));
    int full = 0;
    for (int g = 0; g < generations; ++g) {
        // The generation number is the seed, so a rate is the same on every run and a failure can
        // be repeated.
        engine::Random random(static_cast<std::uint64_t>(g));
        WS_OrganizarPalavras::Dice dice(random);
        grid._Reset(kRows, kColumns);
        bool all = true;
        // Stops at the first word without a place, because later words cannot make the board full
        // again.
        for (std::size_t k = 0; k < cells.size() && all; ++k)
            all = organizer._PlaceWord(grid, cells[k], static_cast<std::int32_t>(k), dice).has_value();
        full += all;
    }
    // The cast comes before the division; whole-number division would turn 999 of 1000 into 0.
    return static_cast<double>(full) / generations;
}

TEST_P(LevelFilesTest, EveryLevelHasTheShapeItsWordsAndAPlaceableBoard) {
    const std::string name = WS_CL_LevelData::_LevelFileName(GetParam());
    auto text = engine.service<engine::Resources>().loadText(name);
    ASSERT_TRUE(text) << name;
    auto records = engine::parseJsonRecords(*text, name);
    ASSERT_TRUE(records) << records.error();
    auto levels = toolkit::_JSon::_DeserializeArrayJson<WS_CL_LevelData>(name);
    ASSERT_TRUE(levels);
    ASSERT_FALSE(levels->empty());
    // The raw and the typed list are read side by side by index below, so they must be equally
    // long.
    ASSERT_EQ(levels->size(), records->size());

    for (std::size_t i = 0; i < levels->size(); ++i) {
        const auto& raw = (*records)[i].json();
        const WS_CL_LevelData& level = (*levels)[i];
        SCOPED_TRACE(name + " level " + std::to_string(i + 1));
        // Exactly the three keys, of their kinds.
        ASSERT_EQ(raw.size(), 3u);
        ASSERT_TRUE(raw.contains("Referencia") && raw["Referencia"].is_string());
        ASSERT_TRUE(raw.contains("Frase") && raw["Frase"].is_string());
        ASSERT_TRUE(raw.contains("Palavras") && raw["Palavras"].is_array());
        // An assert, not an expect: the three fields are dereferenced from here on.
        ASSERT_TRUE(level.Referencia && level.Frase && level.Palavras);
        EXPECT_FALSE(level.Referencia->empty());

        std::vector<std::string> words;
        for (const auto& w : *level.Palavras) {
            ASSERT_TRUE(w.has_value()) << "a word that is not a text";
            words.push_back(*w);
        }
        EXPECT_GE(words.size(), 5u);
        EXPECT_LE(words.size(), 8u);
        std::set<std::string> seen, seenUpper;
        for (const auto& w : words) {
            EXPECT_FALSE(w.empty());
            // The win text colours a word only where it stands letter for letter, case included.
            EXPECT_NE(level.Frase->find(w), std::string::npos) << "\"" << w << "\" is not in the passage";
            EXPECT_TRUE(seen.insert(w).second) << "\"" << w << "\" is listed twice";
            // Words that differ only in case pass the check above but are the same on the board:
            // "Paz" and "paz" both become PAZ.
            EXPECT_TRUE(seenUpper.insert(toolkit::TextCase::upper(w)).second) << "\"" << w << "\" twice on the board";
        }
        const double rate = fullPlacementRate(words, kGenerations);
        EXPECT_GE(rate, 0.99) << "every word placed in only " << rate * 100 << " % of " << kGenerations << " boards";
    }
    // Checked after the loop, so it covers the loading and the placing for all levels of the file.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelFilesTest, ::testing::Values("PT", "EN", "ES"));

}  // namespace
