// Board generation without scene objects: filler letters and word placement on the plain grid
// model, with the engine's random generator. Target: median under 2 microseconds per board on
// 10 x 10 with 8 words of 4 to 8 letters.
//
// One iteration is one new board. "Time" is the mean over boards; the counters give the median
// and 90th percentile of the boards' own times (each taken with the steady clock, its cost
// included) and the share of boards on which every word found a place. The mean carries the
// rare board on which a word finds no place and spends all 10,000 tries; the median is the
// typical board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "game/wordsearch/WS_OrganizarPalavras.hpp"

namespace {

using game::WS_OrganizarPalavras;

// The board's default filler letters.
std::vector<char32_t> fillerLetters() {
    std::vector<char32_t> letters;
    for (char32_t c = U'A'; c <= U'Z'; ++c) letters.push_back(c);
    for (char32_t c : {U'Ç', U'Á', U'É', U'Ã'}) letters.push_back(c);
    return letters;
}

// 8 words of 4 to 8 letters, longest first as the level files list them.
const std::vector<std::u32string> kWords10x10 = {U"SALVADOR", U"PALAVRA", U"SENHOR", U"GRAÇAS",
                                                 U"LOUVE",    U"VERBO",   U"AMOR",   U"CRUZ"};
// The first Portuguese level, upper-cased, on the scene's 14 x 10 board.
const std::vector<std::u32string> kWordsLevel1 = {U"QUANTO", U"MANHÃ", U"MUITO", U"TARDE",
                                                  U"FEITO",  U"SEXTO", U"DEUS"};

void runBoards(benchmark::State& state, int X, int Y, const std::vector<std::u32string>& words) {
    const WS_OrganizarPalavras organizer;
    WS_OrganizarPalavras::Grid grid;  // reused: no allocation per board
    const std::vector<char32_t> letters = fillerLetters();
    engine::Random random(2024);
    WS_OrganizarPalavras::Dice dice(random);
    std::vector<double> boardNs;
    boardNs.reserve(static_cast<std::size_t>(state.max_iterations));
    long long full = 0;

    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        grid._Reset(X, Y);
        // Filler first, one uniform draw per cell, as the cell controller fills the board.
        for (char32_t& c : grid._Letters()) c = letters[static_cast<std::size_t>(dice._Below(static_cast<int>(letters.size())))];
        std::size_t placed = 0;
        for (std::size_t k = 0; k < words.size(); ++k)
            placed += organizer._PlaceWord(grid, words[k], static_cast<std::int32_t>(k), dice).has_value();
        benchmark::DoNotOptimize(grid._Letters().data());
        const auto t1 = std::chrono::steady_clock::now();
        boardNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        full += placed == words.size();
    }

    if (boardNs.empty()) return;
    auto at = [&](double q) {
        auto nth = boardNs.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(boardNs.size() - 1));
        std::nth_element(boardNs.begin(), nth, boardNs.end());
        return *nth;
    };
    state.counters["median_ns"] = at(0.5);
    state.counters["p90_ns"] = at(0.9);
    state.counters["all_placed_%"] = 100.0 * static_cast<double>(full) / static_cast<double>(boardNs.size());
}

void BM_Board10x10_8Words(benchmark::State& state) { runBoards(state, 10, 10, kWords10x10); }
BENCHMARK(BM_Board10x10_8Words)->Unit(benchmark::kNanosecond)->MinTime(1.0);

void BM_Board14x10_Level1(benchmark::State& state) { runBoards(state, 14, 10, kWordsLevel1); }
BENCHMARK(BM_Board14x10_Level1)->Unit(benchmark::kNanosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
