#include "engine/input/script_input_source.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.hpp"

using namespace engine;

namespace {

struct Sample {
    long frame;
    std::optional<TouchPhase> phase;
    // The position of the first touch, or of the mouse when there is no touch.
    Vec2 position;
    bool down, held, up;
    bool operator==(const Sample&) const = default;
};

// Lets GoogleTest print whole lists of samples readably when two runs differ.
std::ostream& operator<<(std::ostream& os, const Sample& s) {
    return os << "{frame " << s.frame << ", "
              << (s.phase ? std::string(EnumTraits<TouchPhase>::name(*s.phase)) : std::string("-")) << " at "
              << s.position.x << "," << s.position.y << ", down " << s.down << ", held " << s.held << ", up " << s.up
              << "}";
}

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }

    ScriptInputSource& load(std::string_view text) {
        // The lambda holds the fixture and searches the map at the moment it is called, so changes
        // made to objects after loading are seen. An unknown path gives nullopt.
        return input.emplaceSource<ScriptInputSource>(text, [this](const std::string& path) -> std::optional<Vec2> {
            auto it = objects.find(path);
            if (it == objects.end()) return std::nullopt;
            return it->second;
        });
    }
    // The first touch and mouse button 0 over the next n frames.
    std::vector<Sample> run(int n) {
        std::vector<Sample> out;
        for (int i = 0; i < n; ++i) {
            engine.frame();
            // The sample starts with the mouse position, which a touch then replaces. This is why
            // frames after a release still show the last place.
            Sample s{engine.time().frameCount, std::nullopt, input.mousePosition(), input.getMouseButtonDown(0),
                     input.getMouseButton(0), input.getMouseButtonUp(0)};
            if (input.touchCount() > 0) {
                s.phase = input.touch(0).phase;
                s.position = input.touch(0).position;
            }
            out.push_back(s);
        }
        return out;
    }

    Engine engine;
    Input& input = engine.emplaceService<Input>();
    std::map<std::string, Vec2> objects{{"Canvas/Board/Cell 0", {10, 20}}, {"Canvas/Board/Cell 9", {90, 20}}};
};

constexpr auto Began = TouchPhase::Began;
constexpr auto Moved = TouchPhase::Moved;
constexpr auto Ended = TouchPhase::Ended;

TEST_F(ScriptTest, DragBeginsMovesEvenlyAndEndsOverTheRightFrames) {
    // A drag of 4 frames fills 6: the press at frame 3, four moves of a quarter of the way each,
    // (25, 12.5) at a time, in frames 4 to 7, and the release at frame 8. The last move already
    // reaches the target, so the release happens there without a jump.
    load(R"({"frame": 3, "drag": {"from": [0, 0], "to": [100, 50], "frames": 4}})");
    const std::vector<Sample> expected = {
        {1, std::nullopt, {0, 0}, false, false, false},
        {2, std::nullopt, {0, 0}, false, false, false},
        {3, Began, {0, 0}, true, true, false},
        {4, Moved, {25, 12.5f}, false, true, false},
        {5, Moved, {50, 25}, false, true, false},
        {6, Moved, {75, 37.5f}, false, true, false},
        {7, Moved, {100, 50}, false, true, false},
        {8, Ended, {100, 50}, false, false, true},
        {9, std::nullopt, {100, 50}, false, false, false},
    };
    EXPECT_EQ(run(9), expected);
}

TEST_F(ScriptTest, ObjectPathsAreResolvedWhenTheActionFires) {
    auto& script = load(R"(
{"frame": 2, "drag": {"from": "Canvas/Board/Cell 0", "to": "Canvas/Board/Cell 9", "frames": 1}}
)");
    objects["Canvas/Board/Cell 0"] = {11, 21};  // moved after loading, before frame 2
    auto samples = run(4);
    // Samples count from 0 and frames from 1, so samples[1] is frame 2. It shows (11, 21) rather
    // than the (10, 20) that stood in the map at loading.
    EXPECT_EQ(samples[1], (Sample{2, Began, {11, 21}, true, true, false}));
    EXPECT_EQ(samples[2], (Sample{3, Moved, {90, 20}, false, true, false}));
    EXPECT_EQ(samples[3], (Sample{4, Ended, {90, 20}, false, false, true}));
    // The release at frame 4 was the last event of the script, so nothing is left to play.
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptTest, PointerActionsTable) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<Sample> expected;  // frames 1..3
    };
    // A tap is released one frame after its press, and a hold of 2 frames is released at frame 1 +
    // 2 = 3. A release given as true happens at the pointer's last place, one given as a point
    // happens there. The last case shows that actions run by frame number, not by their order in
    // the text.
    const Case cases[] = {
        {"tap",
         R"({"frame": 1, "tap": [5, 6]})",
         {{1, Began, {5, 6}, true, true, false}, {2, Ended, {5, 6}, false, false, true}, {3, std::nullopt, {5, 6}, false, false, false}}},
        {"hold",
         R"({"frame": 1, "hold": {"at": [5, 6], "frames": 2}})",
         {{1, Began, {5, 6}, true, true, false},
          {2, TouchPhase::Stationary, {5, 6}, false, true, false},
          {3, Ended, {5, 6}, false, false, true}}},
        {"press, move, release where it is",
         "{\"frame\": 1, \"press\": [1, 1]}\n{\"frame\": 2, \"move\": [7, 8]}\n{\"frame\": 3, \"release\": true}",
         {{1, Began, {1, 1}, true, true, false}, {2, Moved, {7, 8}, false, true, false}, {3, Ended, {7, 8}, false, false, true}}},
        {"mouse tap: no touch",
         R"({"frame": 2, "tap": [5, 6], "device": "mouse"})",
         {{1, std::nullopt, {0, 0}, false, false, false},
          {2, std::nullopt, {5, 6}, true, true, false},
          {3, std::nullopt, {5, 6}, false, false, true}}},
        {"lines out of order",
         "{\"frame\": 3, \"release\": [9, 9]}\n{\"frame\": 1, \"press\": [1, 1]}",
         {{1, Began, {1, 1}, true, true, false},
          {2, TouchPhase::Stationary, {1, 1}, false, true, false},
          {3, Ended, {9, 9}, false, false, true}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case starts the frame count again at 1, which the expected samples rely
        // on, and keeps a pressed button from leaking into the next case.
        Engine e;
        auto& in = e.emplaceService<Input>();
        // No lookup function is passed; these scripts use plain coordinates.
        in.emplaceSource<ScriptInputSource>(c.script);
        std::vector<Sample> got;
        for (int i = 0; i < 3; ++i) {
            e.frame();
            Sample s{e.time().frameCount, std::nullopt, in.mousePosition(), in.getMouseButtonDown(0),
                     in.getMouseButton(0), in.getMouseButtonUp(0)};
            if (in.touchCount() > 0) s = {s.frame, in.touch(0).phase, in.touch(0).position, s.down, s.held, s.up};
            got.push_back(s);
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(ScriptTest, KeysAndTextFireAtTheirFrames) {
    // The plain key action is a press with its release one frame later, so Return goes down at
    // frame 2 and up at frame 3. The keyDown action holds until its keyUp, here over frames 3 and
    // 4. Key names match whatever their case, and two actions may share a frame.
    load(R"({"frame": 2, "key": "Return"}
{"frame": 2, "text": "Ana"}
{"frame": 3, "keyDown": "keypadenter"}
{"frame": 5, "keyUp": "KeypadEnter"})");
    struct Expect {
        bool returnDown, returnUp, enterHeld;
        std::string text;
    };
    const Expect expected[] = {
        {false, false, false, ""}, {true, false, false, "Ana"}, {false, true, true, ""},
        {false, false, true, ""},  {false, false, false, ""},
    };
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        engine.frame();
        EXPECT_EQ(input.getKeyDown(Key::Return), expected[f].returnDown);
        EXPECT_EQ(input.getKeyUp(Key::Return), expected[f].returnUp);
        EXPECT_EQ(input.getKey(Key::KeypadEnter), expected[f].enterHeld);
        EXPECT_EQ(input.inputString(), expected[f].text);
    }
}

TEST_F(ScriptTest, MalformedLinesAreLoggedByNumberAndSkipped) {
    const char* bad[] = {
        R"({"frame": 1, "tap": [1, 2)",
        R"(["frame", 1])",
        R"({"tap": [1, 2]})",
        R"({"frame": 0, "tap": [1, 2]})",
        R"({"frame": 1.5, "tap": [1, 2]})",
        R"({"frame": 1})",
        R"({"frame": 1, "jump": true})",
        R"({"frame": 1, "tap": [1, 2], "key": "Return"})",
        R"({"frame": 1, "tap": [1]})",
        R"({"frame": 1, "tap": ""})",
        R"({"frame": 1, "key": "Hyperspace"})",
        R"({"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}})",
        R"({"frame": 1, "drag": {"from": [0, 0]}})",
        R"({"frame": 1, "hold": {"at": [0, 0]}})",
        R"({"frame": 1, "tap": [1, 2], "device": "pen"})",
        R"({"frame": 1, "release": false})",
        R"({"frmae": 1, "tap": [1, 2]})",
        R"({"frame": 1, "editor": "yes"})",
        R"({"frame": 1, "resize": [0, 540]})",
        R"({"frame": 1, "resize": [960.5, 540]})",
        R"({"frame": 1, "resize": "960x540"})",
    };
    std::string text = "# taps and typos\n{\"frame\": 1, \"tap\": [3, 4]}\n";
    for (const char* line : bad) text += std::string(line) + "\n";
    text += "{\"frame\": 2, \"key\": \"Escape\"}\n";

    LogCapture log;
    auto& script = load(text);
    EXPECT_EQ(script.actionCount(), 2u);
    auto errors = log.lines();
    ASSERT_EQ(errors.size(), std::size(bad));
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i]);
        EXPECT_EQ(errors[i].level, LogLevel::Error);
        EXPECT_NE(errors[i].text.find("line " + std::to_string(i + 3) + ":"), std::string::npos) << errors[i].text;
    }
    engine.frame();
    EXPECT_EQ(input.touch(0).position, Vec2(3, 4));  // the good lines still run
    engine.frame();
    EXPECT_TRUE(input.getKeyDown(Key::Escape));
}

TEST_F(ScriptTest, EditorLinesSwitchTheEngineSettingFromTheirFrame) {
    load(R"({"frame": 2, "editor": true}
{"frame": 4, "editor": false})");
    const bool expected[] = {false, true, true, false};
    for (bool on : expected) {
        engine.frame();
        EXPECT_EQ(engine.runsInEditor(), on) << "frame " << engine.time().frameCount;
    }
}

TEST_F(ScriptTest, ResizeLinesResizeTheScreenAtTheirFrameAndMarkTheSceneChanged) {
    std::vector<std::pair<long, Vec2>> sizes;
    auto& script = load("{\"frame\": 2, \"resize\": [960, 540]}\n{\"frame\": 3, \"resize\": [540, 1260]}");
    script.setResizer([&](int w, int h) {
        sizes.push_back({engine.time().frameCount, Vec2(static_cast<float>(w), static_cast<float>(h))});
        return true;
    });
    engine.frame();
    EXPECT_TRUE(sizes.empty());
    const auto before = engine.changeCount();
    engine.frame();
    EXPECT_GT(engine.changeCount(), before) << "a resized screen is drawn again";
    engine.frame();
    const std::vector<std::pair<long, Vec2>> expected = {{2, {960, 540}}, {3, {540, 1260}}};
    EXPECT_EQ(sizes, expected);
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptTest, AResizeWithoutAResizableScreenIsLoggedAndSkipped) {
    auto& script = load("{\"frame\": 1, \"resize\": [960, 540]}\n{\"frame\": 1, \"key\": \"Escape\"}\n"
                        "{\"frame\": 2, \"resize\": [960, 540]}");
    LogCapture log;
    engine.frame();  // no resizer
    EXPECT_TRUE(log.contains(LogLevel::Error, "line 1: the screen cannot be resized here"));
    EXPECT_TRUE(input.getKeyDown(Key::Escape));
    script.setResizer([](int, int) { return false; });
    engine.frame();  // one that fails
    EXPECT_TRUE(log.contains(LogLevel::Error, "line 3: the screen cannot be resized here"));
}

TEST_F(ScriptTest, AnUnplaceablePathSkipsOnlyThatAction) {
    load("{\"frame\": 1, \"tap\": \"Canvas/Missing\"}\n{\"frame\": 1, \"key\": \"Escape\"}");
    // The capture starts after loading, so the error it finds was logged when the action fired.
    // The path is looked up then, not while parsing.
    LogCapture log;
    engine.frame();
    EXPECT_TRUE(log.contains(LogLevel::Error, "line 1: no object to place at path 'Canvas/Missing'"));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.getKeyDown(Key::Escape));
}

TEST_F(ScriptTest, SeparateFingersByIdAndAnUnreadableFile) {
    // Presses without an id and with id 1 are two fingers. The release names id 1, so the other
    // touch stays down and turns stationary, while its own ends where it was pressed, at (2, 2).
    load("{\"frame\": 1, \"press\": [1, 1]}\n{\"frame\": 1, \"press\": [2, 2], \"id\": 1}\n"
         "{\"frame\": 2, \"release\": true, \"id\": 1}");
    engine.frame();
    ASSERT_EQ(input.touchCount(), 2);
    engine.frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(1).phase, Ended);
    EXPECT_EQ(input.touch(1).position, Vec2(2, 2));

    LogCapture log;
    // A file that cannot be opened gives a null source and an error that names the path, not an
    // exception.
    EXPECT_EQ(ScriptInputSource::fromFile("/nonexistent/input.jsonl"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/nonexistent/input.jsonl"));
}

// A script counts frames, so a window loop must not idle while it has actions left.
TEST_F(ScriptTest, AScriptWithActionsLeftKeepsFramesComingUntilItsLastOne) {
    load(R"({"frame": 5, "tap": [1, 1]})");
    for (int i = 0; i < 4; ++i) {
        engine.frame();
        EXPECT_EQ(engine.nextFrameDue(), std::optional<float>(0.0f)) << "frame " << engine.time().frameCount;
    }
    run(3);  // the tap's press and release
    EXPECT_EQ(engine.nextFrameDue(), std::nullopt);
}

}  // namespace
