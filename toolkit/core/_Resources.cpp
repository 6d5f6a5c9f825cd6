/*
 * Fetches packaged text through the engine's resource service and cuts it into lines. _Load takes
 * the whole text from _LoadFullString and passes it to _SplitLines, which needs no engine and
 * works on any text. Nothing is cached here, so each call asks the service again.
 */
#include "toolkit/core/_Resources.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/resources.hpp"

namespace toolkit {

std::optional<std::string> _Resources::_LoadFullString(std::string_view Path) {
    const engine::Resources* resources =
        engine::Engine::exists() ? engine::Engine::current().findService<engine::Resources>() : nullptr;
    if (!resources) {
        engine::Log::error("_Resources: there is no resource service to load \"" + std::string(Path) + "\"");
        return std::nullopt;
    }
    return resources->loadText(Path);
}

std::vector<std::string> _Resources::_Load(std::string_view Path) {
    auto text = _LoadFullString(Path);
    if (!text) return {};
    return _SplitLines(*text);
}

std::vector<std::string> _Resources::_SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    size_t i = 0;
    // Keeps the piece from begin up to end. begin is captured by reference, so it is the start set
    // by the latest break.
    auto cut = [&](size_t end) {
        if (end > begin) lines.emplace_back(text.substr(begin, end - begin));
    };
    while (i < text.size()) {
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        const bool lfcr = text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\r';
        if (crlf || lfcr) {
            cut(i);
            i += 2;
            begin = i;
        } else if (text[i] == '\n') {
            cut(i);
            begin = ++i;
        } else {
            ++i;
        }
    }
    // The last line may have no break after it: "a\r\n\nb" gives "a" at the CR LF, nothing at the
    // second LF, and "b" here.
    cut(text.size());
    return lines;
}

}  // namespace toolkit
