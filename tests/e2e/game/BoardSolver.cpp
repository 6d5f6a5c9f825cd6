#include "BoardSolver.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace e2e {
namespace {

// Distinct values, merging those closer than `tolerance`, ascending.
std::vector<float> clusters(std::vector<float> v, float tolerance) {
    std::sort(v.begin(), v.end());
    std::vector<float> out;
    // Each value is compared with the first member of the current cluster, which relies on the
    // sort above. With a tolerance of 5, the values 10, 14, 16 give 10 and 16.
    for (float x : v)
        if (out.empty() || x - out.back() > tolerance) out.push_back(x);
    return out;
}

// Scans all centres, so it works for the descending row centres as well as the ascending columns.
// A tie goes to the lower index; the list must not be empty, since 0 is returned regardless.
int nearestIndex(const std::vector<float>& centres, float v) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(centres.size()); ++i)
        if (std::fabs(centres[static_cast<std::size_t>(i)] - v) < std::fabs(centres[static_cast<std::size_t>(best)] - v))
            best = i;
    return best;
}

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

std::vector<GridPos> WordRun::cells() const {
    std::vector<GridPos> out;
    // Three cells from (2, 1) with step (-1, 1) are (2, 1), (1, 2) and (0, 3).
    for (int i = 0; i < length; ++i) out.push_back({from.row + i * dRow, from.col + i * dCol});
    return out;
}

std::optional<Board> Board::fromDump(const Dump& dump, std::string* why) {
    auto fail = [&](std::string text) -> std::optional<Board> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    std::vector<BoardCell> raw;
    // Starts above any real cell size; the smallest side seen becomes the yardstick for grouping
    // centres below.
    float minSide = 1e9f;
    const auto& lines = dump.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (line.path != kCellPath || !line.active() || !line.rect) continue;
        BoardCell c;
        c.rect = *line.rect;
        // The letter is the cell's child label, listed right below it; every clone has the same
        // path, so the order of the dump tells them apart.
        for (std::size_t j = i + 1; j < lines.size() && lines[j].path.rfind(kCellPath + "/", 0) == 0; ++j)
            if (lines[j].path == kCellPath + "/Letter") {
                // If no label is found, the letter stays empty and the one-letter check further
                // down rejects the board.
                c.letter = lines[j].plainText();
                break;
            }
        raw.push_back(c);
        minSide = std::min({minSide, c.rect.w, c.rect.h});
    }
    if (raw.empty()) return fail("no active board cell in the dump");
    std::vector<float> xs, ys;
    for (auto& c : raw) {
        xs.push_back(c.rect.centerX());
        ys.push_back(c.rect.centerY());
    }
    // Half the smallest side separates neighbours that do not overlap, whose centres are at least
    // a full side apart, while absorbing rounding within one column or row.
    auto colCentres = clusters(xs, minSide / 2);
    auto rowCentres = clusters(ys, minSide / 2);
    std::reverse(rowCentres.begin(), rowCentres.end());  // world y runs up, rows run down
    Board b;
    b.rows_ = static_cast<int>(rowCentres.size());
    b.cols_ = static_cast<int>(colCentres.size());
    // A matching count does not yet prove a full grid, since one slot could be doubled and another
    // empty. Together with the taken check below it does: as many cells as slots and no slot used
    // twice.
    if (static_cast<std::size_t>(b.rows_ * b.cols_) != raw.size())
        return fail(std::to_string(raw.size()) + " cells do not fill a " + std::to_string(b.rows_) + " x " +
                    std::to_string(b.cols_) + " grid");
    b.cells_.resize(raw.size());
    std::vector<bool> taken(raw.size(), false);
    for (auto& c : raw) {
        c.pos = {nearestIndex(rowCentres, c.rect.centerY()), nearestIndex(colCentres, c.rect.centerX())};
        auto i = static_cast<std::size_t>(c.pos.row * b.cols_ + c.pos.col);
        if (taken[i]) return fail("two cells at row " + std::to_string(c.pos.row) + ", column " + std::to_string(c.pos.col));
        // Counts letters, not bytes, so an accented letter of two bytes passes.
        if (utf8Letters(c.letter).size() != 1)
            return fail("cell at row " + std::to_string(c.pos.row) + ", column " + std::to_string(c.pos.col) +
                        " shows \"" + c.letter + "\", not one letter");
        taken[i] = true;
        b.cells_[i] = c;
    }
    return b;
}

std::string Board::text() const {
    std::string out;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) out += at({r, c}).letter + " ";
        out += "\n";
    }
    return out;
}

std::string Board::spell(GridPos from, GridPos to) const {
    const int dr = to.row - from.row, dc = to.col - from.col;
    // A path is straight when one difference is zero or both have the same size: (2, -2) is a
    // diagonal, while (2, 1) gives an empty string.
    if (!inside(from) || !inside(to) || (dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc))) return {};
    // The number of cells including both ends, so equal positions spell a single letter.
    const int n = std::max(std::abs(dr), std::abs(dc)) + 1;
    std::string out;
    for (int i = 0; i < n; ++i) out += at({from.row + i * sign(dr), from.col + i * sign(dc)}).letter;
    return out;
}

std::vector<WordRun> Board::find(std::string_view word) const {
    const auto letters = utf8Letters(upperCase(word));
    std::vector<WordRun> out;
    if (letters.empty()) return out;
    // The game's placing directions (down, right, down-right) first, then the other five.
    static constexpr int dirs[8][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}};
    const int n = static_cast<int>(letters.size());
    // The order of these loops decides the order of the results: direction first, then row, then
    // column. A palindrome of two or more letters is found from both ends.
    for (auto& d : dirs)
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                // Checking the end is enough: the start is on the board and the path is straight,
                // so all cells between them are inside too. Four letters from (0, 1) going
                // down-right end at (3, 4).
                GridPos end{r + (n - 1) * d[0], c + (n - 1) * d[1]};
                if (!inside(end)) continue;
                bool match = true;
                for (int i = 0; i < n && match; ++i)
                    match = at({r + i * d[0], c + i * d[1]}).letter == letters[static_cast<std::size_t>(i)];
                // A one-letter word reads the same in every direction: once is enough.
                if (match && (n > 1 || out.empty())) out.push_back({std::string(word), {r, c}, end, d[0], d[1], n});
            }
    return out;
}

std::vector<std::string> utf8Letters(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xC3 shifted right by 5 is 6, so two bytes. A byte that
        // cannot start a letter counts as one, which keeps the loop moving.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut short by the end of the string yields only the bytes that are there.
        n = std::min(n, s.size() - i);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string upperCase(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b >= 'a' && b <= 'z') {
            out += static_cast<char>(b - 32);
        } else if (b == 0xC3 && i + 1 < s.size()) {
            // U+00E0..U+00FE are the bytes C3 A0..C3 BE; their capitals are 0x20 lower.
            auto c = static_cast<unsigned char>(s[i + 1]);
            out += s[i];
            // The pair C3 A9 (é) becomes C3 89 (É). C3 BF (ÿ) stays as it is, because its capital
            // lies outside this range.
            out += static_cast<char>(c >= 0xA0 && c <= 0xBE && c != 0xB7 ? c - 0x20 : c);
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> wordList(const Dump& dump) {
    std::vector<std::string> out;
    for (auto& line : dump.findAll(kWordPath)) out.push_back(line.plainText());
    return out;
}

ScreenPoint toScreen(const Rect& screen, float wx, float wy, int width, int height) {
    // World y runs up and pixels run down, so y is measured from the top edge. On a screen at (-5,
    // -8) sized 10 by 16, the point (0, 4) becomes (270, 240) in a 540 by 960 picture.
    return {(wx - screen.x) / screen.w * static_cast<float>(width), (screen.y + screen.h - wy) / screen.h * static_cast<float>(height)};
}

std::string pointLine(long frame, const char* action, ScreenPoint p) {
    // Gives one object per line, such as {"frame":45,"press":[270.0,240.0]}.
    return nlohmann::json{{"frame", frame}, {action, {p.x, p.y}}}.dump();
}

std::vector<std::string> dragOver(const Board& board, const Rect& screen, const std::vector<GridPos>& cells, long frame,
                                  long step, long* released, int width, int height) {
    std::vector<std::string> out;
    if (cells.empty()) return out;
    auto centre = [&](GridPos p) {
        const Rect& r = board.at(p).rect;
        return toScreen(screen, r.centerX(), r.centerY(), width, height);
    };
    out.push_back(pointLine(frame, "press", centre(cells.front())));
    long f = frame;
    for (std::size_t i = 1; i < cells.size(); ++i) out.push_back(pointLine(f += step, "move", centre(cells[i])));
    out.push_back(pointLine(f += step, "release", centre(cells.back())));
    if (released) *released = f;
    return out;
}

SolvePlan planSolve(const Board& board, const std::vector<std::string>& words, const Rect& screen, long start,
                    long step, long gap, int width, int height) {
    SolvePlan plan;
    std::vector<std::string> remaining;
    for (auto& w : words)
        if (w.find_first_not_of(" \t\r\n") != std::string::npos) remaining.push_back(upperCase(w));
    // Unplaceable words count as found when the level starts.
    for (auto it = remaining.begin(); it != remaining.end();) {
        if (board.find(*it).empty()) {
            plan.unplaced.push_back(*it);
            it = remaining.erase(it);
        } else {
            ++it;
        }
    }
    long frame = start;
    while (!remaining.empty()) {
        const std::string word = remaining.front();
        SolveStep s;
        s.run = board.find(word).front();
        s.press = frame;
        s.last = frame + step * (s.run.length - 1);
        // Every newly reached cell is a word check on the letters from the press cell to it.
        const auto cells = s.run.cells();
        for (auto& reached : cells) {
            auto spelled = board.spell(cells.front(), reached);
            auto hit = std::find(remaining.begin(), remaining.end(), spelled);
            if (hit == remaining.end()) continue;
            if (*hit != word) s.alsoFound.push_back(*hit);
            remaining.erase(hit);
        }
        auto lines = dragOver(board, screen, cells, frame, step, &plan.end, width, height);
        plan.input.insert(plan.input.end(), lines.begin(), lines.end());
        plan.steps.push_back(s);
        frame = plan.end + gap;
    }
    return plan;
}

}  // namespace e2e
