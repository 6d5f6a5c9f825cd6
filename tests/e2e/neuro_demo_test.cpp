// The "DemoIA" scene: generations of dots learn to reach a target, and the best DNA so far
// survives in the data folder from one run of the app to the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>
#include <regex>
#include <string>

#include "AppRun.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace {

using ::testing::IsEmpty;

// The last "Nasce um novo pai" fitness of a run's log, and the generation numbers it started.
struct Generations {
    std::string lastFather;
    std::vector<int> started;
};

Generations readLog(const std::string& log) {
    Generations g;
    const std::regex born(R"(Nasce um novo pai mais inteligente! ([-0-9.e]+))");
    const std::regex started(R"(DemoIA: geração (\d+), pai)");
    for (std::sregex_iterator it(log.begin(), log.end(), born), end; it != end; ++it) g.lastFather = (*it)[1];
    for (std::sregex_iterator it(log.begin(), log.end(), started), end; it != end; ++it)
        g.started.push_back(std::stoi((*it)[1]));
    return g;
}

// The label's "Aptidão do pai" value, as shown.
std::string shownFather(const e2e::Result& r) {
    auto label = r.dump.find("Canvas/Generation");
    if (!label) return {};
    const std::string text = label->plainText();
    const auto at = text.find(": ");
    return at == std::string::npos ? std::string() : text.substr(at + 2);
}

TEST(E2eDemoIA, TheSecondRunStartsFromTheFatherTheFirstSaved) {
    e2e::App app;
    // At most three seconds of life per generation: 400 frames see two generations end.
    auto first = app.play({.scene = "DemoIA", .frames = 400, .shot = "01-first-run", .timeoutSeconds = 240});
    ASSERT_TRUE(first.ok()) << first.report();
    EXPECT_THAT(first.errorLines(), IsEmpty()) << first.report();
    const Generations one = readLog(first.out + first.err);
    ASSERT_FALSE(one.lastFather.empty()) << first.report();
    // Generations follow each other from the first; a son that reaches the target ends early.
    ASSERT_GE(one.started.size(), 3u) << first.report();
    for (size_t n = 0; n < one.started.size(); ++n) EXPECT_EQ(one.started[n], static_cast<int>(n) + 1);
    EXPECT_TRUE(e2e::fs::exists(app.dataDir() / "DemoIA.dat"));
    EXPECT_EQ(first.dump.findAll("Sons/Agente(Clone)").size(), 12u) << first.dump.text();

    auto second = app.play({.scene = "DemoIA", .frames = 20, .shot = "02-second-run", .timeoutSeconds = 240});
    ASSERT_TRUE(second.ok()) << second.report();
    EXPECT_THAT(second.errorLines(), IsEmpty()) << second.report();
    const std::string log = second.out + second.err;
    EXPECT_EQ(log.find("Arquivo não encontrado"), std::string::npos) << second.report();
    EXPECT_EQ(readLog(log).started, std::vector<int>{one.started.back() + 1}) << second.report();
    // The father read back is the last one the first run announced (shown to one decimal).
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f", std::stod(one.lastFather));
    EXPECT_EQ(shownFather(second), expected) << second.dump.text();
    EXPECT_TRUE(second.picture().valid());
}

// A father of any fitness is shown whole and short: the largest float is not 39 digits cut to 31.
TEST(E2eDemoIA, AnyFathersFitnessIsShownBrieflyAndExactly) {
    e2e::App app;
    auto father = toolkit::_IA_DNA::_Create(5, 3, FLT_MAX,
                                            {toolkit::_IA_HiddenLayer::_Create(8, toolkit::_eFuncaoAtivacao::_Tanh),
                                             toolkit::_IA_HiddenLayer::_Create(8, toolkit::_eFuncaoAtivacao::_ReLU),
                                             toolkit::_IA_HiddenLayer::_Create(3, toolkit::_eFuncaoAtivacao::_OutPut)});
    auto bytes = toolkit::NrbfWriter::write(father->toGraph());
    ASSERT_TRUE(bytes);
    e2e::fs::create_directories(app.dataDir());
    std::ofstream(app.dataDir() / "DemoIA.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.value().data()), static_cast<std::streamsize>(bytes.value().size()));

    auto r = app.play({.scene = "DemoIA", .frames = 10, .shot = "huge-father"});
    ASSERT_TRUE(r.ok()) << r.report();
    EXPECT_EQ(shownFather(r), "3.4028235e+38") << r.dump.text();
    EXPECT_NE((r.out + r.err).find("DemoIA: geração 1, pai 3.4028235e+38\n"), std::string::npos) << r.report();
}

// The dots of a random first generation run into the arena's walls and slide along them: none
// leaves the arena (over the caption below it) at any time of its life.
TEST(E2eDemoIA, TheDotsStayInsideTheArena) {
    e2e::App app;
    for (long frames : {45L, 90L, 135L, 175L}) {
        auto r = app.play({.scene = "DemoIA", .frames = frames, .shot = "arena-" + std::to_string(frames)});
        ASSERT_TRUE(r.ok()) << r.report();
        auto arena = r.dump.find("Canvas/Arena");
        ASSERT_TRUE(arena && arena->rect) << r.dump.text();
        const auto dots = r.dump.findAll("Sons/Agente(Clone)");
        ASSERT_EQ(dots.size(), 12u);
        for (const auto& dot : dots) {
            ASSERT_TRUE(dot.rect);
            EXPECT_GE(dot.rect->x, arena->rect->x) << frames << ": " << dot.line;
            EXPECT_GE(dot.rect->y, arena->rect->y) << frames << ": " << dot.line;
            EXPECT_LE(dot.rect->x + dot.rect->w, arena->rect->x + arena->rect->w) << frames << ": " << dot.line;
            EXPECT_LE(dot.rect->y + dot.rect->h, arena->rect->y + arena->rect->h) << frames << ": " << dot.line;
        }
        // Each run is a first generation again: the data folder's father is removed.
        e2e::fs::remove(app.dataDir() / "DemoIA.dat");
    }
}

}  // namespace
