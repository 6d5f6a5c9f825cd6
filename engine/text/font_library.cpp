#include "engine/text/font_library.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/log.hpp"
#include "engine/services/safe_file.hpp"

namespace engine {
namespace {

// Far above any face of the fonts the game uses (under 1 MB each).
constexpr std::uintmax_t kMaxFontBytes = std::uintmax_t{64} << 20;

}  // namespace

FontFiles FontFiles::dejaVuSans() {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    return {{dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
             dir + "DejaVuSans-BoldOblique.ttf"}};
}

TtfSession::TtfSession() {
    ok_ = TTF_Init() == 0;
    if (!ok_) Log::error(std::string("Text: TTF_Init failed: ") + TTF_GetError());
}

TtfSession::~TtfSession() {
    // Only a successful TTF_Init is paired with a quit.
    if (ok_) TTF_Quit();
}

void FontLibrary::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

FontLibrary::FontLibrary(FontFiles files) {
    for (int i = 0; i < kFontFaceCount; ++i) files_[i].path = std::move(files.paths[i]);
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::loadFile(FontFace face) {
    FaceFile& file = files_[static_cast<int>(face)];
    if (file.state == FileState::Unread) {
        std::string why;
        const bool read = safe_file::read(file.path, kMaxFontBytes, file.bytes, why) == safe_file::ReadStatus::Read;
        // Opening once checks that the bytes really are a font.
        SDL_RWops* rw = !read || file.bytes.empty() || !ttf_.ok()
                            ? nullptr
                            : SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        FontPtr probe(rw ? TTF_OpenFontRW(rw, 1, 12) : nullptr);
        file.state = probe ? FileState::Read : FileState::Failed;
        if (!probe) {
            file.bytes.clear();
            if (ttf_.ok()) Log::error("Text: cannot open font file " + file.path + (read ? "" : ": " + why));
        }
    }
    return file.state == FileState::Read;
}

std::optional<FontFace> FontLibrary::resolve(FontFace face) {
    if (loadFile(face)) return face;
    // Tries the faces in enum order, so Regular comes first unless it was the one requested.
    for (int i = 0; i < kFontFaceCount; ++i) {
        const auto other = static_cast<FontFace>(i);
        if (other != face && loadFile(other)) return other;
    }
    return std::nullopt;
}

TTF_Font* FontLibrary::font(FontFace face, int pixelSize) {
    const auto resolved = resolve(face);
    if (!resolved) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    // The face takes the top 8 bits and the size the low 24: Bold at 20 gives 16777216 + 20 =
    // 16777236.
    const std::uint32_t key = (static_cast<std::uint32_t>(*resolved) << 24) | static_cast<std::uint32_t>(pixelSize);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        const FaceFile& file = files_[static_cast<int>(*resolved)];
        SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        FontPtr font(rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr);
        if (!font) Log::error("Text: cannot open " + file.path + " at size " + std::to_string(pixelSize) + ": " + TTF_GetError());
        // A null font is stored too, so a failed size is neither retried nor logged again.
        it = fonts_.emplace(key, std::move(font)).first;
    }
    return it->second.get();
}

}  // namespace engine
