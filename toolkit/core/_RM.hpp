#pragma once
// Puts an image decoded from encoded bytes (PNG, JPEG, BMP...) on a raw interface image.
#include <cstdint>
#include <span>

namespace engine {
class RawImage;
}

namespace toolkit::Extensions {

class _RM {
public:
    // The decoded image's own size replaces Width x Height. Bytes that do not decode log
    // "Não foi possível carregar a imagem" and RM keeps its texture.
    static void SetImagem(engine::RawImage& RM, std::span<const std::uint8_t> ByteImagem, int Width = 2, int Height = 2);
};

}  // namespace toolkit::Extensions
