#pragma once
// Packaged text resources, read as one text or as its non-empty lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class _Resources {
public:
    // The whole text of the resource at Path ("/" or "\" between folders, no extension).
    // None when it is missing or refused (the resource service logs which), or when the engine
    // has no resource service (logged as an error).
    static std::optional<std::string> _LoadFullString(std::string_view Path);

    // The resource's lines, empty ones dropped (see _SplitLines); empty when there is no text.
    static std::vector<std::string> _Load(std::string_view Path);

    // Splits at "\r\n", "\n\r" and "\n", tried in that order at each place, so CR LF and LF CR
    // are one break and a lone CR stays inside its line. Empty pieces are dropped; nothing is
    // trimmed.
    static std::vector<std::string> _SplitLines(std::string_view text);
};

}  // namespace toolkit
