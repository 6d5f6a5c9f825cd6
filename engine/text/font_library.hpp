#pragma once
// The label fonts: four faces of one family opened with SDL_ttf, cached per (face, pixel size).
// Use one library per engine (or per test); glyph_atlas draws its glyphs from it. It needs no
// window or video subsystem.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace : std::uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };
inline constexpr int kFontFaceCount = 4;

constexpr FontFace fontFaceFor(bool bold, bool italic) {
    return static_cast<FontFace>((bold ? 1 : 0) | (italic ? 2 : 0));
}

// Font file per face, indexed by FontFace.
struct FontFiles {
    std::array<std::string, kFontFaceCount> paths;
    // DejaVu Sans, Bold, Oblique and Bold Oblique from the system font folder.
    static FontFiles dejaVuSans();
};

// Holds one TTF_Init for its lifetime; SDL_ttf counts nested inits, so sessions may overlap.
class TtfSession {
public:
    TtfSession();
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

class FontLibrary {
public:
    explicit FontLibrary(FontFiles files = FontFiles::dejaVuSans());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face that stands in for a request: the face itself when its file opens, else the
    // regular face, else any face that opens; empty when none does. A file that does not open is
    // logged as an error once, when first needed.
    std::optional<FontFace> resolve(FontFace face);

    // The font of resolve(face) at a pixel size of at least 1; null when no face opens. The
    // library owns it; it lives as long as the library.
    TTF_Font* font(FontFace face, int pixelSize);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

    enum class FileState : std::uint8_t { Unread, Read, Failed };
    struct FaceFile {
        std::string path;
        std::vector<unsigned char> bytes;  // fonts open from memory, so each file is read once
        FileState state = FileState::Unread;
    };

    bool loadFile(FontFace face);

    // Declaration order is destruction order in reverse: fonts close before their bytes go,
    // and TTF_Quit comes last.
    TtfSession ttf_;
    std::array<FaceFile, kFontFaceCount> files_;
    std::unordered_map<std::uint32_t, FontPtr> fonts_;
};

}  // namespace engine
