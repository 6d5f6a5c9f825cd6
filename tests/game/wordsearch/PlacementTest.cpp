// The placement rules on the plain grid model: the n + 1 bounds on both axes, the fit test,
// words never sharing a cell, and the draws.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"
#include "game/wordsearch/WS_OrganizarPalavras.hpp"

namespace {

using game::WS_OrganizarPalavras;
using Grid = WS_OrganizarPalavras::Grid;
using Start = std::pair<int, int>;  // (_PosX, _PosY)

std::u32string word(int n) { return std::u32string(static_cast<std::size_t>(n), U'A'); }

const char* nameOf(const game::WS_St_Directions& d) {
    return d._HoriDir == 1 && d._VertDir == 0 ? "Horizontal" : d._HoriDir == 0 ? "Vertical" : "Diagonal";
}

TEST(PlacementTest, DirectionTableInItsFixedOrder) {
    WS_OrganizarPalavras org;
    const auto& d = org._Directions();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].first, "Horizontal");
    EXPECT_EQ(d[0].second, (game::WS_St_Directions{1, 0}));
    EXPECT_EQ(d[1].first, "Vertical");
    EXPECT_EQ(d[1].second, (game::WS_St_Directions{0, 1}));
    EXPECT_EQ(d[2].first, "Diagonal");
    EXPECT_EQ(d[2].second, (game::WS_St_Directions{1, 1}));
}

// Every start a lone word of n letters takes, by direction, over many seeds: exactly the starts
// the game's bounds allow (a start outside them means a wrong bound; a missing one, too tight).
TEST(PlacementTest, LoneWordStartsExactlyWhereTheBoundsAllow) {
    struct Case {
        const char* name;
        int X, Y, n;
        std::map<std::string, std::set<Start>> starts;
    };
    const Case cases[] = {
        {"10x10, 9 letters", 10, 10, 9,
         {{"Horizontal", {{0, 0}}}, {"Vertical", {{0, 0}}}, {"Diagonal", {{0, 0}}}}},
        {"5x5, 3 letters", 5, 5, 3,
         {{"Horizontal", {{0, 0}, {0, 1}}}, {"Vertical", {{0, 0}, {1, 0}}}, {"Diagonal", {{0, 0}}}}},
        // Both axes are tested for every direction: a word along _PosX on 8 rows and 5 columns
        // still needs _PosY + 3 < 5.
        {"8 rows x 5 columns, 3 letters", 8, 5, 3,
         {{"Horizontal", {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}},
          {"Vertical", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
          {"Diagonal", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}}},
    };
    WS_OrganizarPalavras org;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::set<Start>> seen;
        for (int seed = 0; seed < 600; ++seed) {
            engine::Random random(static_cast<std::uint64_t>(seed));
            WS_OrganizarPalavras::Dice dice(random);
            Grid g;
            g._Reset(c.X, c.Y);
            auto p = org._PlaceWord(g, word(c.n), 0, dice);
            ASSERT_TRUE(p.has_value());
            seen[nameOf(p->_Dir)].insert({p->_PosX, p->_PosY});
            // The cells written are the word's run from that start.
            for (int i = 0; i < c.n; ++i)
                EXPECT_EQ(g._Owner(p->_PosX + i * p->_Dir._HoriDir, p->_PosY + i * p->_Dir._VertDir), 0);
        }
        EXPECT_EQ(seen, c.starts);
    }
}

TEST(PlacementTest, WordAsLongAsTheBoardIsNeverPlacedAndSpendsAllTries) {
    WS_OrganizarPalavras org;
    for (auto [X, Y, n] : {std::tuple{10, 10, 10}, std::tuple{10, 10, 11}, std::tuple{14, 10, 10}}) {
        engine::Random random(7);
        WS_OrganizarPalavras::Dice dice(random);
        Grid g;
        g._Reset(X, Y);
        EXPECT_FALSE(org._PlaceWord(g, word(n), 0, dice).has_value());
        for (auto o : g._Owners()) ASSERT_EQ(o, WS_OrganizarPalavras::kFree);
    }
}

// The last row and column hold no word letter, and words never share a cell, whatever the
// level; the second 9-letter word on 10 x 10 has nowhere to go.
TEST(PlacementTest, WordsStayOffTheLastRowAndColumnAndNeverShareACell) {
    WS_OrganizarPalavras org;
    const std::vector<int> lengths = {8, 7, 6, 6, 5, 4, 4, 3, 3};
    for (int seed = 0; seed < 300; ++seed) {
        engine::Random random(static_cast<std::uint64_t>(seed));
        WS_OrganizarPalavras::Dice dice(random);
        Grid g;
        g._Reset(14, 10);
        std::vector<int> cellsOf(lengths.size(), 0);
        for (std::size_t k = 0; k < lengths.size(); ++k)
            if (org._PlaceWord(g, word(lengths[k]), static_cast<int>(k), dice)) cellsOf[k] = lengths[k];
        std::vector<int> counted(lengths.size(), 0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 14; ++x) {
                const auto o = g._Owner(x, y);
                if (o == WS_OrganizarPalavras::kFree) continue;
                ASSERT_LT(x, 13) << "seed " << seed;
                ASSERT_LT(y, 9) << "seed " << seed;
                ++counted[static_cast<std::size_t>(o)];
            }
        EXPECT_EQ(counted, cellsOf) << "seed " << seed;  // no cell was written twice
    }
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random random(static_cast<std::uint64_t>(seed));
        WS_OrganizarPalavras::Dice dice(random);
        Grid g;
        g._Reset(10, 10);
        EXPECT_TRUE(org._PlaceWord(g, word(9), 0, dice).has_value());
        EXPECT_FALSE(org._PlaceWord(g, word(9), 1, dice).has_value());
    }
}

TEST(PlacementTest, FiveByFiveTakesTwoThreeLetterWordsAtMostAndOneAfterADiagonal) {
    WS_OrganizarPalavras org;
    std::set<int> placedCounts;
    for (int seed = 0; seed < 120; ++seed) {
        engine::Random random(static_cast<std::uint64_t>(seed));
        WS_OrganizarPalavras::Dice dice(random);
        Grid g;
        g._Reset(5, 5);
        auto first = org._PlaceWord(g, word(3), 0, dice);
        ASSERT_TRUE(first);
        int placed = 1;
        for (int k = 1; k < 4; ++k) placed += org._PlaceWord(g, word(3), k, dice).has_value();
        if (first->_Dir._HoriDir == 1 && first->_Dir._VertDir == 1) {
            EXPECT_EQ(placed, 1);
        }
        EXPECT_LE(placed, 2);
        placedCounts.insert(placed);
    }
    EXPECT_EQ(placedCounts, (std::set<int>{1, 2}));
}

TEST(PlacementTest, TakenCellsBlockEvenTheSameLetter) {
    WS_OrganizarPalavras org;
    engine::Random random(3);
    WS_OrganizarPalavras::Dice dice(random);
    Grid g;
    g._Reset(5, 5);
    // Only (0,0) can start a 3-letter word along _PosY or diagonally, and (0,0)/(0,1) along _PosX.
    g._SetOwner(0, 0, WS_OrganizarPalavras::kTaken);
    g._SetOwner(1, 0, WS_OrganizarPalavras::kTaken);
    g._SetLetter(0, 1, U'A');
    g._SetOwner(0, 1, WS_OrganizarPalavras::kTaken);
    EXPECT_FALSE(org._PlaceWord(g, U"AAA", 0, dice).has_value());
}

TEST(PlacementTest, DiceDrawsUniformlyBelowTheBoundAndZeroForNone) {
    engine::Random random(11);
    WS_OrganizarPalavras::Dice dice(random);
    for (int bound : {-3, 0, 1}) EXPECT_EQ(dice._Below(bound), 0);
    for (int bound : {3, 30, 70000}) {
        SCOPED_TRACE(bound);
        const int draws = bound == 70000 ? 140000 : 3000 * bound;
        std::vector<int> hits(static_cast<std::size_t>(bound), 0);
        for (int i = 0; i < draws; ++i) {
            const int v = dice._Below(bound);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, bound);
            ++hits[static_cast<std::size_t>(v)];
        }
        if (bound > 100) continue;
        for (int h : hits) EXPECT_NEAR(h, 3000, 300);  // about 5 standard deviations
    }
}

}  // namespace
