/*
 * Exercises the helper functions of `_Func` against a running engine: delayed and repeated calls,
 * index arithmetic, text search, object lookup and image loading. The timing tests hand a callback
 * to the fixture's `host`, step the engine by frames and then look at what the callback recorded.
 * Frames last a tenth of a second here, which is what the frame counts are built on. The lookup
 * tests build small object trees and also check the logged messages, since a failed search returns
 * an unset handle and leaves a line in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "CoreFixture.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/ui/raw_image.hpp"
#include "toolkit/core/_Func.hpp"

using namespace toolkit;
using engine::GameObject;
using engine::Handle;

namespace {

class FuncTest : public tktest::HostFixture {};

TEST_F(FuncTest, WaitNDoRunsOnceAtTheFirstFrameAtOrAfterTheDelay) {
    int runs = 0;
    float at = -1;
    _Func::_WaitNDo(*host, 0.5f, [&] {
        ++runs;
        at = engine.time().time;
    });
    float startedAt = engine.time().time;
    // Four frames reach 0.4 s, short of the 0.5 s delay. The fifth reaches it, and the ten after
    // that show the call is not repeated.
    engine.runFrames(4);
    EXPECT_EQ(runs, 0);
    engine.runFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(at - startedAt, 0.5f, 1e-4f);
    engine.runFrames(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(FuncTest, WaitNDoNeverRunsInsideTheCall) {
    int runs = 0;
    _Func::_WaitNDo(*host, 0, [&] { ++runs; });
    // A negative delay behaves like zero: the callback still waits for the next frame and does not
    // run before the call returns.
    _Func::_WaitNDo(*host, -1, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    engine.frame();
    EXPECT_EQ(runs, 2);
}

TEST_F(FuncTest, WaitNDoHoldsWhilePausedAndDiesWithItsHostObject) {
    int held = 0, dropped = 0;
    engine.time().timeScale = 0;
    _Func::_WaitNDo(*host, 0.2f, [&] { ++held; });
    // With the time scale at 0, scaled time stands still, so ten frames bring the 0.2 s wait no
    // closer. Once the scale is back at 1, two frames of 0.1 s complete it.
    engine.runFrames(10);
    EXPECT_EQ(held, 0);
    engine.time().timeScale = 1;
    engine.runFrames(2);
    EXPECT_EQ(held, 1);

    _Func::_WaitNDo(*host, 0.2f, [&] { ++dropped; });
    // Deactivating the host object drops the pending wait for good. Activating it again does not
    // revive it, even though the five frames that follow last longer than the delay.
    hostGo->setActive(false);
    hostGo->setActive(true);
    engine.runFrames(5);
    EXPECT_EQ(dropped, 0);
}

TEST_F(FuncTest, ForceToPollsUntilTrueAndNeverAfter) {
    int calls = 0;
    _Func::_ForceTo([&] { return ++calls > 0; }, 1, *host);
    // The first check happens inside the call itself, before any frame. It returned true, so the
    // five seconds that follow must not poll again.
    EXPECT_EQ(calls, 1);
    runSeconds(5);
    EXPECT_EQ(calls, 1);

    std::vector<float> times;
    float start = engine.time().time;
    _Func::_ForceTo(
        [&] {
            times.push_back(engine.time().time - start);
            // The third poll returns true. With a one-second interval the polls fall at 0, 1 and 2
            // s, and the rest of the six seconds must add none.
            return times.size() == 3;
        },
        1, *host);
    runSeconds(6);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0, 1e-4f);
    EXPECT_NEAR(times[1], 1, 1e-4f);
    EXPECT_NEAR(times[2], 2, 1e-4f);

    // A null condition is reported in the log and is not called.
    _Func::_ForceTo(nullptr, 1, *host);
    EXPECT_EQ(countLines("Actio do force é nulo"), 1);
}

TEST_F(FuncTest, TickSubtractsTheLastFrame) {
    float t = 0.05f;
    EXPECT_TRUE(_Func::_Tick(t));
    // The last frame took 0.1 s, so 0.05 becomes -0.05 and the timer reports that it ran out. From
    // 0.25 there is still 0.15 left, hence false.
    EXPECT_NEAR(t, -0.05f, 1e-6f);
    float u = 0.25f;
    EXPECT_FALSE(_Func::_Tick(u));
}

TEST_F(FuncTest, IndexWrapClampAndMirror) {
    struct Case {
        int (*fn)(int, int, int, int);
        int add, value, min, max, expected;
    };
    // `SelecRotation` jumps to the opposite end when it leaves the range and does not carry the
    // excess over: 1 + 5 = 6 is above 3 and gives 0, where a modulo would give 2.
    // `SelecRotationNot` stops at the nearer end, so 6 gives 3 and 1 - 5 = -4 gives 0. The last
    // row adds 1 to the largest int, so the sum must not be formed in plain int, where it would
    // overflow.
    const Case cases[] = {
        {_Func::SelecRotation, 1, 3, 0, 3, 0},     {_Func::SelecRotation, -1, 0, 0, 3, 3},
        {_Func::SelecRotation, 5, 1, 0, 3, 0},     {_Func::SelecRotation, 1, 1, 0, 3, 2},
        {_Func::SelecRotationNot, 5, 1, 0, 3, 3},  {_Func::SelecRotationNot, -5, 1, 0, 3, 0},
        {_Func::SelecRotationNot, 1, 1, 0, 3, 2},  {_Func::SelecRotation, 1, 2147483647, 0, 2147483647, 0},
    };
    for (auto& c : cases) EXPECT_EQ(c.fn(c.add, c.value, c.min, c.max), c.expected) << c.add << " " << c.value;
    EXPECT_EQ(_Func::SelectInverterOrdem(1, 0, 9), 8);
    // The mirrored index is not held in range: 9 - 12 gives -3. Callers must pass a value inside
    // the limits if they need a valid index.
    EXPECT_EQ(_Func::SelectInverterOrdem(12, 0, 9), -3);
}

TEST_F(FuncTest, WordSearchIgnoresCaseOfAccentedLetters) {
    EXPECT_TRUE(_Func::ProcurarPalavraNoTexto("deus", "No princípio criou Deus os céus"));
    EXPECT_TRUE(_Func::ProcurarPalavraNoTexto("CÉUS", "os céus e a terra"));
    EXPECT_TRUE(_Func::ProcurarPalavraNoTexto("coração", "CORAÇÃO"));
    EXPECT_TRUE(_Func::ProcurarPalavraNoTexto("", "anything"));
    EXPECT_TRUE(_Func::ProcurarPalavraNoTexto("", ""));
    // Only case is ignored. An unaccented "e" does not match "é".
    EXPECT_FALSE(_Func::ProcurarPalavraNoTexto("ceus", "os céus"));
}

TEST_F(FuncTest, ForAllChildrenWalksFromTheLast) {
    auto parent = GameObject::create("p");
    for (const char* n : {"A", "B", "C"}) GameObject::create(n, parent);
    std::string order;
    _Func::ParaTodosFilhos(*parent, [&](const Handle<GameObject>& c) { order += c->name(); });
    EXPECT_EQ(order, "CBA");

    auto empty = GameObject::create("e");
    int calls = 0;
    _Func::ParaTodosFilhos(*empty, [&](const Handle<GameObject>&) { ++calls; });
    EXPECT_EQ(calls, 0);

    // Detaching the child it gets leaves the walk intact; detaching more skips the gone places.
    order.clear();
    _Func::ParaTodosFilhos(*parent, [&](const Handle<GameObject>& c) {
        order += c->name();
        c->setParent({});
        // Parent holds A, B, C. The first visit gets C and detaches it, then detaches A as well,
        // leaving B alone at place 0. The walk goes on to place 1, finds nothing there and skips
        // it, then visits B at place 0, so A is not seen.
        if (c->name() == "C") parent->child(0)->setParent({});
    });
    EXPECT_EQ(order, "CB");
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(FuncTest, FindActiveObjectByNameOrPath) {
    auto a = GameObject::create("a");
    auto b = GameObject::create("b", a);
    auto hidden = GameObject::create("hidden");
    hidden->setActive(false);
    auto kept = GameObject::create("kept");
    engine.dontDestroyOnLoad(*kept);

    EXPECT_EQ(_Func::ProcurarSeExiste("b"), b);
    // A slash makes the name a path from parent to child, which is why "b/a" further down finds
    // nothing.
    EXPECT_EQ(_Func::ProcurarSeExiste("a/b"), b);
    // Objects moved out of the active scene by `dontDestroyOnLoad` are still found.
    EXPECT_EQ(_Func::ProcurarSeExiste("kept"), kept);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(_Func::ProcurarSeExiste("hidden").isSet());
    EXPECT_FALSE(_Func::ProcurarSeExiste("b/a").isSet());
    EXPECT_EQ(countLines("hidden Não foi encontrado"), 1);
    EXPECT_EQ(countLines("b/a Não foi encontrado"), 1);
}

TEST_F(FuncTest, FindInChildrenCountsInactiveOnes) {
    auto p = GameObject::create("p");
    auto c = GameObject::create("c", p);
    auto d = GameObject::create("d", c);
    c->setActive(false);
    EXPECT_EQ(_Func::ProcurarSeExisteNosFilhos("c/d", p->transform()), d->transform().self<engine::Transform>());
    // The name is matched against direct children. A grandchild needs its path, as in "c/d", and
    // the inactive "c" on that path does not block it.
    EXPECT_FALSE(_Func::ProcurarSeExisteNosFilhos("d", p->transform()).isSet());
    EXPECT_EQ(countLines("d Não foi encontrado nos filhos"), 1);
}

class Marker : public engine::Behaviour {};

TEST_F(FuncTest, AllComponentsInTheActiveScene) {
    auto r1 = GameObject::create("r1");
    auto on = r1->addComponent<Marker>();
    auto hidden = GameObject::create("hidden", r1);
    auto onInactive = hidden->addComponent<Marker>();
    hidden->setActive(false);
    auto off = GameObject::create("r2")->addComponent<Marker>();
    off->setEnabled(false);
    auto kept = GameObject::create("kept");
    kept->addComponent<Marker>();
    engine.dontDestroyOnLoad(*kept);  // not in the active scene

    auto enabledOnly = _Func::_GetAllCompInSceneOfType<Marker>();
    // The filter looks at the component's own enabled flag and not at whether its object is
    // active. So `onInactive` is returned by default, while `off` needs the `true` argument.
    EXPECT_EQ(enabledOnly, (std::vector<Handle<Marker>>{on, onInactive}));
    auto all = _Func::_GetAllCompInSceneOfType<Marker>(true);
    EXPECT_EQ(all, (std::vector<Handle<Marker>>{on, onInactive, off}));
}

// The bytes of a BMP file of the given size, made with SDL.
std::vector<std::uint8_t> bmpBytes(int w, int h) {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // SDL writes into memory of fixed size, so the buffer starts well above what the small test
    // images need and is cut down afterwards.
    std::vector<std::uint8_t> buf(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    // The last argument 0 keeps the stream open after saving. Its position is then the number of
    // bytes written, which has to be read before the close.
    SDL_SaveBMP_RW(s.get(), rw, 0);
    buf.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return buf;
}

TEST_F(FuncTest, ImageBytesBecomeTheRawImagesTexture) {
    auto raw = GameObject::createUI("raw")->addComponent<engine::RawImage>();
    auto bytes = bmpBytes(3, 5);
    _Func::AlterarImagem(bytes, *raw);
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_EQ(raw->texture()->width(), 3);  // the decoded size replaces the starting one
    EXPECT_EQ(raw->texture()->height(), 5);

    const std::uint8_t junk[] = {1, 2, 3, 4};
    // Bytes that cannot be decoded leave the blank starting texture in place, so the size passed
    // in shows: 4 x 6. This adds no error to the log, as the count at the end of the test shows.
    _Func::AlterarImagem(junk, *raw, 4, 6);
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_EQ(raw->texture()->width(), 4);
    EXPECT_EQ(raw->texture()->height(), 6);

    // A blank start too large to allocate is logged and the control keeps its texture.
    auto before = raw->texture();
    // This asks for 2^20 by 2^20, or 2^40 pixels. The failure must not escape as an exception or
    // replace the 4 x 6 texture set before.
    EXPECT_NO_THROW(_Func::AlterarImagem(junk, *raw, 1 << 20, 1 << 20));
    EXPECT_EQ(raw->texture(), before);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

}  // namespace
