#pragma once
// Shared steps of the level runs: the paths and timings of the level scene, the player record the
// wins leave in the data folder, and how a dumped label looks in the picture.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../AppRun.hpp"
#include "BoardSolver.hpp"
#include "game/config/_PlayerSaveData.hpp"

namespace e2e::level {

inline const std::string kGame = "Game_1";
inline const std::string kMenu = "Menu";

// Level scene.
inline const std::string kPause = "Canvas/Header/Pause";
inline const std::string kTime = "Canvas/Header/Time";
inline const std::string kLevelNumber = "Canvas/Header/LevelNumber";
inline const std::string kSelection = "Canvas/Selection";
inline const std::string kPausePanel = "Canvas/PausePanel";
inline const std::string kResume = "Canvas/PausePanel/Card/Resume";
inline const std::string kWin = "Canvas/WinGame";
inline const std::string kWinCard = "Canvas/WinGame/Card";
inline const std::string kWinNext = "Canvas/WinGame/Card/Next";
inline const std::string kWinMenu = "Canvas/WinGame/Card/Menu";
inline const std::string kEndText = "Canvas/WinGame/Card/EndText";
inline const std::string kLines = "Canvas/Lines/LineController";
inline const std::string kAd = "AdOverlay/TestAd";
inline const std::string kAdClose = "AdOverlay/TestAd/Close";

// Menu and first scene.
inline const std::string kName = "Canvas/Form/Name";
inline const std::string kCreate = "Canvas/Create";
inline const std::string kSkip = "Canvas/Skip";
inline const std::string kHeaderName = "Canvas/Header/Name";
inline const std::string kTrophies = "Canvas/Header/Trophies/Count";
inline const std::string kClocks = "Canvas/Header/Clocks/Count";
std::string levelButton(int n);  // "Canvas/Levels/Viewport/Content/Level NN"

// Each scene opens with a 0.6 s curtain (36 frames) that catches taps; by these frames it is open.
constexpr long kCurtain = 36;
constexpr long kSceneReady = 45;
// The win panel zooms in over 0.5 s; by this many frames after the win it stands still.
constexpr long kPanelSettled = 50;

// The scene kit's colours as the picture shows them.
extern const Rgba kPrimary;     // found-word-free label text, won level button
extern const Rgba kAccent;      // current level button
extern const Rgba kLockedLevel; // locked level button

// Pixels of the object's rect (shrunk by `inset` of its size on each side) within `tolerance`
// of the colour.
int pixelsNear(const Result& r, const Rect& object, const Rgba& colour, int tolerance = 12, float inset = 0);
// The colour at a point of an object's rect, given as fractions from its bottom-left.
Rgba pixelAt(const Result& r, const Rect& object, float fx, float fy);

// The player record of the data folder, decoded with the game's own record classes; none, with
// why, when missing or unreadable.
std::optional<game::_PlayerSaveData> readRecord(const App& app, std::string* why = nullptr);
fs::path recordFile(const App& app);  // <data>/SaveChar.dat
// prefs.json of the data folder; an empty object when missing or unreadable.
nlohmann::json prefs(const App& app);

// Children of the line controller: one found-word line per found word, plus the drag line
// while a press lasts.
int lineCount(const Dump& dump);
// Word list labels by text, in order.
std::vector<DumpLine> wordLabels(const Dump& dump);
// An active, visible object.
bool shown(const Dump& dump, const std::string& path);

// The win may show the test interstitial over everything (5 wins in 9). Plays the run; when the
// ad is up at its end, plays it again with a tap on the ad's close button at `closeAt` (and at
// least kPanelSettled frames after it). `closed` tells whether the tap was needed: later runs
// with the same start must make it too.
Result playPastTheAd(App& app, Play p, long closeAt, bool* closed = nullptr);

}  // namespace e2e::level
