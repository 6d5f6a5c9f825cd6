#pragma once
// Resources: the app's packaged assets, looked up by name below one assets folder.
//
// A name is a relative path without extension, with "/" or "\" between folders
// ("Stages\Stage_PT", "AutomaticNicks/AdjetivosPT"). A text resource is the first of
// name + ".json", ".txt", ".csv" that exists; texts are UTF-8 and lose a leading BOM.
// Names that are absolute, hold a ".." part, or resolve outside the assets folder (through a
// symbolic link, say) are rejected with a logged error; a missing resource is logged as a
// warning naming it. Only regular files are read, each up to a size cap (a FIFO or a device
// never blocks the game, a huge file is refused unread); a file that cannot be read is logged
// as an error. All give none; callers decide what that means.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {

class Resources : public Service {
public:
    static inline const std::vector<std::string> kTextExtensions{".json", ".txt", ".csv"};
    // The largest text resource read: hundreds of times the game's largest (a level file).
    static constexpr std::uintmax_t kMaxTextBytes = std::uintmax_t{8} << 20;

    // `root`: the assets folder; the source tree's one unless told otherwise.
    explicit Resources(std::filesystem::path root = WS_SOURCE_ASSETS);

    // The app's assets folder: an "assets" folder beside the executable when there is one,
    // else the source tree's.
    static std::filesystem::path locateAssets(const std::filesystem::path& executableDir);

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The text of a resource, or none (logged).
    std::optional<std::string> loadText(std::string_view name) const;
    // The file of a resource: name + the first extension of `extensions` that exists (an empty
    // extension means the name as given). None when rejected or missing (logged).
    std::optional<std::filesystem::path> resolvePath(std::string_view name,
                                                     const std::vector<std::string>& extensions) const;

    // The name as a relative path with "/" separators; none (with the reason) when it is
    // absolute, empty, holds a ".." part or a NUL byte.
    static std::optional<std::filesystem::path> checkName(std::string_view name, std::string& why);

private:
    std::filesystem::path root_;
};

}  // namespace engine
