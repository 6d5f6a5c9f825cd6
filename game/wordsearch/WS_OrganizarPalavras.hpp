#pragma once
// The word placer and the selection check of the board.
//
// Placement runs on a plain grid model (a letter and an owner per cell) so that it costs no
// scene objects; _SetWordsInmaze copies the board's cells into the model, places the words
// there and writes the placed letters back. The rules are the game's, odd ones included: a
// word of n letters needs n + 1 cells on both axes whatever its direction, the start is drawn
// below extent - (n + 1) on the axes it runs along, and a word not placed in 10,000 tries is
// logged ("Estouro de iAntbug") and counted as found.
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/random.hpp"
#include "game/wordsearch/WS_St_Directions.hpp"

namespace game {

class WS_Cell;
class WS_Ins_Maze;

class WS_OrganizarPalavras {
public:
    static constexpr int kTries = 10000;
    static constexpr std::int32_t kFree = -1;   // owner of a filler cell
    static constexpr std::int32_t kTaken = -2;  // owner of a cell taken before placement began

    // The plain board: cell (posX, posY) at index posY * X + posX.
    class Grid {
    public:
        // X positions along _PosX, Y along _PosY; every cell free, letters cleared. Keeps the
        // storage, so a reused grid allocates nothing.
        void _Reset(int X, int Y);
        int X() const { return x_; }
        int Y() const { return y_; }
        char32_t _Letter(int posX, int posY) const { return letters_[index(posX, posY)]; }
        std::int32_t _Owner(int posX, int posY) const { return owners_[index(posX, posY)]; }
        void _SetLetter(int posX, int posY, char32_t c) { letters_[index(posX, posY)] = c; }
        void _SetOwner(int posX, int posY, std::int32_t o) { owners_[index(posX, posY)] = o; }
        std::span<char32_t> _Letters() { return letters_; }
        std::span<std::int32_t> _Owners() { return owners_; }

    private:
        std::size_t index(int posX, int posY) const {
            return static_cast<std::size_t>(posY) * static_cast<std::size_t>(x_) + static_cast<std::size_t>(posX);
        }
        int x_ = 0, y_ = 0;
        std::vector<char32_t> letters_;
        std::vector<std::int32_t> owners_;
    };

    // Uniform integers in [0, bound) from the engine's generator, each drawn from 8 bits of a
    // 64-bit output for bounds up to 16 and from 16 bits up to 2^16 (a whole output above),
    // exact by Lemire's multiply with rejection: one output serves several draws.
    class Dice {
    public:
        explicit Dice(engine::Random& random) : gen_(&random.generator()) {}
        // 0 for a bound of 1 or less, without drawing.
        int _Below(int bound) {
            if (bound <= 1) return 0;
            if (bound <= 16) return below<8>(static_cast<std::uint32_t>(bound));
            if (bound <= 0x10000) return below<16>(static_cast<std::uint32_t>(bound));
            return wide(bound);
        }

    private:
        template <int Bits>
        int below(std::uint32_t s) {
            constexpr std::uint32_t mask = (1u << Bits) - 1;
            std::uint32_t m = take(Bits) * s;
            if ((m & mask) < s) [[unlikely]] {
                const std::uint32_t threshold = ((mask + 1) - s) % s;
                while ((m & mask) < threshold) m = take(Bits) * s;
            }
            return static_cast<int>(m >> Bits);
        }
        std::uint32_t take(int bits) {
            if (left_ < bits) {
                pool_ = (*gen_)();
                left_ = 64;
            }
            const auto v = static_cast<std::uint32_t>(pool_ & ((1u << bits) - 1));
            pool_ >>= bits;
            left_ -= bits;
            return v;
        }
        int wide(int bound);

        std::mt19937_64* gen_;
        std::uint64_t pool_ = 0;
        int left_ = 0;
    };

    struct Placement {
        std::int32_t _PosX = 0;  // first letter
        std::int32_t _PosY = 0;
        WS_St_Directions _Dir;
    };

    WS_OrganizarPalavras();

    // Places one word (one cell per character) on free cells of the grid, owned by `owner`;
    // none when all tries failed. The grid is changed only when the word is placed.
    std::optional<Placement> _PlaceWord(Grid& grid, std::u32string_view word, std::int32_t owner, Dice& dice) const;

    // Places every word of the list on the board's cells, in list order, with the engine's
    // random generator; an unplaceable word goes through mazeC._VerificarMatch.
    void _SetWordsInmaze(std::vector<std::string> Words2Find, WS_Ins_Maze& mazeC) const;

    // The word check of an accepted drag step: reads the cells from the press cell towards the
    // cell under the pointer, shows them in the board's title and accepts a remaining word
    // (found-word line and stars).
    void _CheckWordRealTime(const engine::Handle<WS_Cell>& cellOrigin, const engine::Handle<WS_Cell>& cellTarget) const;

    // The direction table in its fixed order.
    const std::vector<std::pair<std::string, WS_St_Directions>>& _Directions() const { return Dc_Directions; }

    // A word's cells: one per character (code point) of its UTF-8 text.
    static std::u32string _ToCells(std::string_view utf8Word);

private:
    static void FxBrilhoPalavra(WS_Ins_Maze& maze, const WS_Cell& cellOrigin, int StepX, int StepY, int Qtd);

    std::vector<std::pair<std::string, WS_St_Directions>> Dc_Directions;
};

}  // namespace game
