#pragma once
// Rich-text markup of labels, parsed into styled runs that text_layout places.
//
// Tags (names are case-insensitive): <b> </b>, <i> </i>, <size=N> </size> (N a positive number
// such as 40 or 12.5, in the label's font-size units), <color=#RRGGBB> and <color=#RRGGBBAA>
// </color>. Each kind keeps its own stack, so tags nest and a closing tag ends the innermost
// open tag of its kind. Anything else that looks like a tag (unknown names, bad values, a '<'
// without its '>', a closing tag with nothing of its kind open) is plain text.
//
// Escaping: inside <noparse> ... </noparse> every '<' is plain text; a missing </noparse> runs
// to the end. escapeRichText() rewrites each '<' of a player's text as "<noparse><</noparse>",
// so the result shows literally wherever it is pasted, also inside other tags.
//
// Line breaks: "\n", "\r\n", "\n\r" and a lone "\r" are each one break; runs hold them as '\n'.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<float> size;     // set by <size>; empty: the label's font size
    std::optional<Color32> color;  // set by <color>; empty: the label's colour
    bool operator==(const TextStyle&) const = default;
};

// UTF-8 text in one style. Adjacent runs always differ in style; no run is empty.
struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> parseRichText(std::string_view text);

// The text a label shows, markup removed and breaks normalised to '\n'.
std::string stripRichText(std::string_view text);

// Makes typed text display literally (see the escaping note above).
std::string escapeRichText(std::string_view text);

}  // namespace engine
