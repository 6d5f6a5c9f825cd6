/*
 * Turns label markup into styled runs in a single left-to-right pass. Plain characters gather in a
 * pending buffer, and a tag that takes effect first flushes that buffer as a run, then changes the
 * bold, italic, size, color or noparse state. Each flush derives the style from the current state,
 * so it has to come before the change. Stripping reuses the same parse, while escaping works on
 * raw characters.
 */
#include "engine/text/rich_text_parser.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Longer '<...>' spans are never tags; this bounds the look-ahead on texts full of '<'.
constexpr std::size_t kMaxTagLength = 32;
constexpr std::string_view kNoParseClose = "</noparse>";

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only a is lowered, so b must already be lower case, as the tag names passed here are.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != b[i]) return false;
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Accepting just 7 or 9 characters keeps v[i + 1] inside the text and c at 3 or below. "#FF8000"
// gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0, and leaves alpha at 255; two more digits such
// as 40 set alpha to 64.
std::optional<Color32> parseColor(std::string_view v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, c = 0; i < v.size(); i += 2, ++c) {
        const int hi = hexValue(v[i]);
        const int lo = hexValue(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

// Digits with an optional fraction ("40", "12.5", ".5"); no sign, exponent or unit.
std::optional<float> parseSize(std::string_view v) {
    bool digits = false;
    bool dot = false;
    for (char c : v) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            return std::nullopt;
        }
    }
    // The digits test comes first, so back() is not called on an empty value. "12." is refused
    // here although from_chars would read it.
    if (!digits || v.back() == '.') return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<TextRun> run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '<') {
                if (noParse_) {
                    // substr shortens at the end of the text, so a cut-off closing tag fails the
                    // size comparison and stays text.
                    if (equalsIgnoreCase(text_.substr(i, kNoParseClose.size()), kNoParseClose)) {
                        noParse_ = false;
                        i += kNoParseClose.size();
                        continue;
                    }
                } else if (const std::size_t used = tryTag(i)) {
                    i += used;
                    continue;
                }
                // Only the '<' is taken as text and scanning resumes right after it: "<<b>" gives
                // a literal '<' and then a bold tag.
                pending_.push_back(c);
                ++i;
            } else if (c == '\r' || c == '\n') {
                const char pair = c == '\r' ? '\n' : '\r';
                // Only two different break characters pair up: "\r\n" is one break, "\n\n" stays
                // two.
                i += (i + 1 < text_.size() && text_[i + 1] == pair) ? 2 : 1;
                pending_.push_back('\n');
            } else {
                pending_.push_back(c);
                ++i;
            }
        }
        flush();
        return std::move(runs_);
    }

private:
    TextStyle style() const {
        TextStyle s;
        s.bold = bold_ > 0;
        s.italic = italic_ > 0;
        if (!sizes_.empty()) s.size = sizes_.back();
        if (!colors_.empty()) s.color = colors_.back();
        return s;
    }

    void flush() {
        if (pending_.empty()) return;
        TextStyle s = style();
        // A tag pair around nothing leaves the style as it was, so "a<b></b>c" yields one run
        // "ac".
        if (!runs_.empty() && runs_.back().style == s) {
            runs_.back().text += pending_;
        } else {
            runs_.push_back({std::move(pending_), s});
        }
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        pending_.clear();
    }

    // Applies the tag starting at text_[at] == '<' and returns its length, or 0 when it is no tag.
    std::size_t tryTag(std::size_t at) {
        std::size_t end = at + 1;
        while (true) {
            // Tested before the read. '>' may sit at most 32 characters after '<', so a tag body
            // holds up to 31.
            if (end >= text_.size() || end - at > kMaxTagLength) return 0;
            const char c = text_[end];
            if (c == '>') break;
            if (c == '<' || c == '\n' || c == '\r') return 0;
            ++end;
        }
        const std::string_view body = text_.substr(at + 1, end - at - 1);
        if (!apply(body)) return 0;
        return end - at + 1;
    }

    bool apply(std::string_view body) {
        if (!body.empty() && body[0] == '/') {
            const std::string_view name = body.substr(1);
            // Falling through to false makes tryTag return 0, so an unmatched closing tag shows as
            // text and the counts stay at zero or above.
            if (equalsIgnoreCase(name, "b") && bold_ > 0) return change([&] { --bold_; });
            if (equalsIgnoreCase(name, "i") && italic_ > 0) return change([&] { --italic_; });
            if (equalsIgnoreCase(name, "size") && !sizes_.empty()) return change([&] { sizes_.pop_back(); });
            if (equalsIgnoreCase(name, "color") && !colors_.empty()) return change([&] { colors_.pop_back(); });
            return false;
        }
        // Without '=' eq is npos and name covers the whole body. "b=1" has the name "b" but
        // matches neither valued tag, so it stays text.
        const std::size_t eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        if (eq == std::string_view::npos) {
            if (equalsIgnoreCase(name, "b")) return change([&] { ++bold_; });
            if (equalsIgnoreCase(name, "i")) return change([&] { ++italic_; });
            if (equalsIgnoreCase(name, "noparse")) return change([&] { noParse_ = true; });
            return false;
        }
        const std::string_view value = body.substr(eq + 1);
        if (equalsIgnoreCase(name, "size")) {
            const auto size = parseSize(value);
            return size && change([&] { sizes_.push_back(*size); });
        }
        if (equalsIgnoreCase(name, "color")) {
            const auto color = parseColor(value);
            return color && change([&] { colors_.push_back(*color); });
        }
        return false;
    }

    // Text so far keeps the style it was written in.
    template <class F>
    bool change(F&& f) {
        flush();
        f();
        return true;
    }

    std::string_view text_;
    std::vector<TextRun> runs_;
    std::string pending_;
    int bold_ = 0;
    int italic_ = 0;
    std::vector<float> sizes_;
    std::vector<Color32> colors_;
    bool noParse_ = false;
};

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text) { return Parser(text).run(); }

std::string stripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : parseRichText(text)) out += run.text;
    return out;
}

std::string escapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            // Each '<' grows to 20 characters, so the reserve is just a lower bound. A typed
            // "</noparse>" has its own '<' wrapped too, so it comes out as text.
            out += "<noparse><</noparse>";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace engine
