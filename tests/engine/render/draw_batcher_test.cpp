#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/draw_batcher.hpp"
#include "engine/render/offscreen_backend.hpp"
#include "engine/render/surface_texture.hpp"

using namespace engine;

namespace {

// Keeps each run it is handed: texture, clip, and the screen x of every triangle's first vertex.
class RecordingBackend final : public RenderBackend {
public:
    struct Run {
        const Texture* texture;
        std::optional<PixelRect> clip;
        std::vector<float> triangleX;
        const ScreenCoverage* coverage = nullptr;
    };
    std::vector<Run> runs;

    std::string name() const override { return "recording"; }
    int width() const override { return 540; }
    int height() const override { return 960; }
    void beginFrame(Color32) override {}
    void draw(const ScreenCommand& cmd) override {
        Run r{cmd.texture ? cmd.texture->get() : nullptr, cmd.clip, {}, cmd.coverage};
        for (std::size_t i = 0; i < cmd.indices.size(); i += 3)
            r.triangleX.push_back(cmd.vertices[static_cast<std::size_t>(cmd.indices[i])].pos.x);
        runs.push_back(std::move(r));
    }
    bool acquireFrame(RenderImage&) override { return false; }
    void commitFrame(const RenderImage&) override {}
    void endFrame() override {}
};

// A screen rectangle as two triangles.
struct Box {
    float x, y, w, h;
    int texture;  // index into the case's textures; -1: flat colour
    std::optional<PixelRect> clip{};
};

void addBox(DrawBatcher& b, const Box& box, const std::vector<TextureRef>& textures, Color32 c = {255, 255, 255, 255}) {
    static const int kQuad[] = {0, 1, 2, 2, 3, 0};
    Vertex* v = b.open(4);
    v[0] = {{box.x, box.y + box.h}, c, {0, 1}};
    v[1] = {{box.x, box.y}, c, {0, 0}};
    v[2] = {{box.x + box.w, box.y}, c, {1, 0}};
    v[3] = {{box.x + box.w, box.y + box.h}, c, {1, 1}};
    const TextureRef* t = box.texture >= 0 ? &textures[static_cast<std::size_t>(box.texture)] : nullptr;
    b.close(kQuad, t, box.clip, std::nullopt, nullptr, {box.x, box.y, box.x + box.w, box.y + box.h});
}

struct JoinCase {
    std::string name;
    std::vector<Box> boxes;
    // Per run: texture index (-1 flat) and the x of its boxes, in drawing order.
    std::vector<std::pair<int, std::vector<float>>> runs;
};

TEST(DrawBatcherTest, JoinsWhatNoPixelCanTellApartAndKeepsOverlapsInOrder) {
    const std::vector<TextureRef> tex = {SurfaceTexture::create(4, 4), SurfaceTexture::create(4, 4)};
    const PixelRect clipA{0, 0, 100, 100};
    const std::vector<JoinCase> cases = {
        {"cells and their letters: every cell, then every letter",
         {{0, 0, 40, 40, 0}, {10, 10, 20, 20, 1}, {50, 0, 40, 40, 0}, {60, 10, 20, 20, 1}, {100, 0, 40, 40, 0}, {110, 10, 20, 20, 1}},
         {{0, {0, 50, 100}}, {1, {10, 60, 110}}}},
        {"a stack of alternating textures cannot move",
         {{0, 0, 40, 40, 0}, {5, 0, 40, 40, 1}, {10, 0, 40, 40, 0}},
         {{0, {0}}, {1, {5}}, {0, {10}}}},
        {"a later box apart from the one between joins the first run",
         {{0, 0, 40, 40, 0}, {5, 0, 40, 40, 1}, {200, 0, 40, 40, 0}},
         {{0, {0, 200}}, {1, {5}}}},
        {"overlapping boxes of one texture stay in submission order within their run",
         {{20, 0, 40, 40, 0}, {0, 0, 40, 40, 0}, {300, 0, 10, 10, 1}, {10, 0, 40, 40, 0}},
         {{0, {20, 0, 10}}, {1, {300}}}},
        {"a pixel apart is not apart: edges that touch keep their order",
         {{0, 0, 40, 40, 0}, {40, 0, 40, 40, 1}, {80, 0, 40, 40, 0}},
         {{0, {0}}, {1, {40}}, {0, {80}}}},
        {"another clip is another run; flat colour is a texture of its own",
         {{0, 0, 10, 10, 0}, {20, 0, 10, 10, 0, clipA}, {40, 0, 10, 10, -1}, {60, 0, 10, 10, 0}},
         {{0, {0, 60}}, {0, {20}}, {-1, {40}}}},
    };
    for (const JoinCase& c : cases) {
        DrawBatcher b;
        RecordingBackend rec;
        b.begin(540, 960);
        for (const Box& box : c.boxes) addBox(b, box, tex);
        b.draw(rec);
        ASSERT_EQ(rec.runs.size(), c.runs.size()) << c.name;
        EXPECT_EQ(b.runs(), static_cast<int>(c.runs.size())) << c.name;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const auto& [t, xs] = c.runs[i];
            EXPECT_EQ(rec.runs[i].texture, t >= 0 ? tex[static_cast<std::size_t>(t)].get() : nullptr) << c.name << ", run " << i;
            std::vector<float> got;
            for (std::size_t k = 0; k < rec.runs[i].triangleX.size(); k += 2) got.push_back(rec.runs[i].triangleX[k]);
            EXPECT_EQ(got, xs) << c.name << ", run " << i;
        }
    }
}

TEST(DrawBatcherTest, CommandsOfNoWholeTriangleAreDroppedAndUnindexedOnesTakeTheirVertices) {
    DrawBatcher b;
    RecordingBackend rec;
    b.begin(540, 960);
    const int two[] = {0, 1};
    Vertex* v = b.open(3);
    v[0] = {{0, 0}, {}, {}};
    v[1] = {{10, 0}, {}, {}};
    v[2] = {{0, 10}, {}, {}};
    b.close(two, nullptr, std::nullopt, std::nullopt, nullptr, {0, 0, 10, 10});
    v = b.open(2);
    b.close({}, nullptr, std::nullopt, std::nullopt, nullptr, {0, 0, 10, 10});
    v = b.open(7);  // two triangles and a vertex left over
    for (int i = 0; i < 7; ++i) v[i] = {{100.0f + static_cast<float>(i), 0}, {}, {}};
    b.close({}, nullptr, std::nullopt, std::nullopt, nullptr, {100, 0, 107, 10});
    b.draw(rec);
    ASSERT_EQ(rec.runs.size(), 1u);
    EXPECT_EQ(rec.runs[0].triangleX, (std::vector<float>{100, 103}));
    EXPECT_EQ(b.commands(), 1);
}

// A run mixed by a mask's coverage is mixed once: joining two commands into it would mix
// the second over the first's already mixed pixels differently from drawing them in turn.
TEST(DrawBatcherTest, CommandsWithACoverageAreRunsOfTheirOwn) {
    static const int kQuad[] = {0, 1, 2, 2, 3, 0};
    const ScreenCoverage coverage;
    struct Case {
        const char* name;
        const ScreenCoverage *first, *second;
        std::size_t runs;
    };
    for (const Case& c : {Case{"no coverage", nullptr, nullptr, 1}, Case{"one coverage for both", &coverage, &coverage, 2},
                          Case{"coverage on the second", nullptr, &coverage, 2}}) {
        SCOPED_TRACE(c.name);
        DrawBatcher b;
        RecordingBackend rec;
        b.begin(540, 960);
        for (const ScreenCoverage* cov : {c.first, c.second}) {
            Vertex* v = b.open(4);
            v[0] = {{0, 10}, {}, {}};
            v[1] = {{0, 0}, {}, {}};
            v[2] = {{10, 0}, {}, {}};
            v[3] = {{10, 10}, {}, {}};
            b.close(kQuad, nullptr, std::nullopt, std::nullopt, nullptr, {0, 0, 10, 10}, cov);
        }
        b.draw(rec);
        ASSERT_EQ(rec.runs.size(), c.runs);
        EXPECT_EQ(rec.runs.back().coverage, c.second);
    }
}

// Random translucent boxes, triangles and clips over three textures and flat colour, drawn
// joined through the batcher and one command at a time: the pixels must be the same.
TEST(DrawBatcherTest, JoinedRunsDrawTheSamePixelsAsCommandsOneByOne) {
    std::mt19937 rng(12345);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<TextureRef> textures;
    for (int t = 0; t < 3; ++t) {
        auto st = SurfaceTexture::create(16, 16);
        SDL_Surface* s = st->surface();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t a = static_cast<std::uint32_t>(40 + 13 * ((x + y + t) % 16));
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] =
                    (a << 24) | (static_cast<std::uint32_t>(x * 16) << 16) | (static_cast<std::uint32_t>(y * 16) << 8) |
                    static_cast<std::uint32_t>(t * 100);
            }
        textures.push_back(std::move(st));
    }
    struct Cmd {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        const TextureRef* texture;
        std::optional<PixelRect> clip;
    };
    std::vector<Cmd> cmds;
    for (int i = 0; i < 300; ++i) {
        Cmd c;
        const int t = pick(4);
        c.texture = t < 3 ? &textures[static_cast<std::size_t>(t)] : nullptr;
        const Color32 col{static_cast<std::uint8_t>(pick(256)), static_cast<std::uint8_t>(pick(256)),
                          static_cast<std::uint8_t>(pick(256)), static_cast<std::uint8_t>(60 + pick(196))};
        const float x = std::round(uniform(-20, 200)), y = std::round(uniform(-20, 140));
        const float w = std::round(uniform(2, 60)), h = std::round(uniform(2, 60));
        if (pick(3) == 0) {  // a triangle, through SDL's rasteriser
            c.vertices = {{{x, y}, col, {0, 0}}, {{x + w, y + h * 0.3f}, col, {1, 0.2f}}, {{x + w * 0.4f, y + h}, col, {0.3f, 1}}};
        } else {  // a whole-texel rectangle, copied straight
            c.vertices = {{{x, y + h}, col, {0, 1}}, {{x, y}, col, {0, 0}}, {{x + w, y}, col, {1, 0}}, {{x + w, y + h}, col, {1, 1}}};
            c.indices = {0, 1, 2, 2, 3, 0};
        }
        if (pick(5) == 0) c.clip = PixelRect{pick(100), pick(80), 20 + pick(80), 20 + pick(60)};
        cmds.push_back(std::move(c));
    }
    auto bounds = [](const Cmd& c) {
        DrawBatcher::Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Vertex& v : c.vertices)
            b = {std::min(b.x0, v.pos.x), std::min(b.y0, v.pos.y), std::max(b.x1, v.pos.x), std::max(b.y1, v.pos.y)};
        return b;
    };

    OffscreenBackend joined(200, 150), single(200, 150);
    DrawBatcher batcher;
    joined.beginFrame({20, 30, 40, 255});
    batcher.begin(200, 150);
    for (const Cmd& c : cmds) {
        Vertex* v = batcher.open(c.vertices.size());
        std::copy(c.vertices.begin(), c.vertices.end(), v);
        batcher.close(c.indices, c.texture, c.clip, std::nullopt, nullptr, bounds(c));
    }
    batcher.draw(joined);
    joined.endFrame();
    single.beginFrame({20, 30, 40, 255});
    for (const Cmd& c : cmds) {
        ScreenCommand sc;
        sc.vertices = c.vertices;
        sc.indices = c.indices;
        sc.texture = c.texture;
        sc.clip = c.clip;
        single.draw(sc);
    }
    single.endFrame();

    EXPECT_LT(batcher.runs(), 200) << "nothing was joined";
    EXPECT_EQ(joined.stats().drawCalls, batcher.runs());
    int differ = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (!(joined.pixel(x, y) == single.pixel(x, y))) ++differ;
    EXPECT_EQ(differ, 0) << "of " << 200 * 150 << " pixels";
}

}  // namespace
