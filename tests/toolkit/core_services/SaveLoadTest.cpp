#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesFixture.hpp"
#include "game/config/_PlayerSaveData.hpp"
#include "toolkit/nrbf/NrbfAccess.hpp"
#include "toolkit/nrbf/NrbfDictionary.hpp"
#include "toolkit/nrbf/NrbfTypeNames.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace tkbtest {
namespace {

using toolkit::_SaveLoad;
using toolkit::NrbfAccess;
using toolkit::NrbfGraph;
using toolkit::NrbfMemberType;
using toolkit::NrbfPrimitive;
using toolkit::NrbfResult;
using toolkit::NrbfSchema;
using toolkit::NrbfTypeNames;
using toolkit::NrbfValue;

std::string lib() { return std::string(NrbfTypeNames::kGameLibrary); }

// A graph of class `cls` with a name, an optional note and (unless left out) a count.
NrbfGraph recordGraph(const std::string& cls, const std::string& name, const std::optional<std::string>& note,
                      std::optional<int32_t> count) {
    NrbfGraph g;
    std::vector<toolkit::NrbfClassLayout::Member> members{{NrbfTypeNames::backingField("_Name"), NrbfMemberType::string()},
                                                         {"_Note", NrbfMemberType::string()}};
    if (count) members.push_back({"_Count", NrbfMemberType::ofPrimitive(NrbfPrimitive::Int32)});
    const uint32_t layout = g.addClass({cls, lib(), members});
    std::vector<NrbfValue> values{g.string(name), note ? g.string(*note) : NrbfValue::null()};
    if (count) values.push_back(NrbfValue::int32(*count));
    g.setRoot(g.addObject(layout, values));
    return g;
}

struct TestRecord {
    std::string name;
    std::optional<std::string> note;
    int32_t count = 0;
    bool operator==(const TestRecord&) const = default;

    NrbfGraph toGraph() const { return recordGraph("TestRecord", name, note, count); }
    static NrbfResult<TestRecord> fromGraph(const NrbfGraph& g) {
        NrbfAccess a(g);
        TestRecord r;
        const auto root = a.root("TestRecord");
        r.name = a.string(root, NrbfTypeNames::backingField("_Name"));
        r.note = a.optionalString(root, "_Note");
        r.count = a.int32(root, "_Count");
        if (!a.ok()) return NrbfResult<TestRecord>::failure(a.error());
        return NrbfResult<TestRecord>::success(std::move(r));
    }
    static NrbfSchema nrbfSchema() {
        NrbfSchema s;
        s.rootClass("TestRecord", lib());
        return s;
    }
};

// Fails while it is being turned into a graph, as a crash in the middle of a save would.
struct ThrowingRecord {
    NrbfGraph toGraph() const { throw std::runtime_error("boom"); }
    static NrbfResult<ThrowingRecord> fromGraph(const NrbfGraph&) { return NrbfResult<ThrowingRecord>::failure("no"); }
    static NrbfSchema nrbfSchema() { return {}; }
};

// A graph without a root, which the writer refuses.
struct RootlessRecord {
    NrbfGraph toGraph() const { return {}; }
    static NrbfResult<RootlessRecord> fromGraph(const NrbfGraph&) { return NrbfResult<RootlessRecord>::failure("no"); }
    static NrbfSchema nrbfSchema() { return {}; }
};

std::string bytesOf(const NrbfGraph& g) {
    auto w = toolkit::NrbfWriter::write(g);
    EXPECT_TRUE(w.ok()) << w.error();
    return w.ok() ? std::string(w.value().begin(), w.value().end()) : std::string();
}

class SaveLoadTest : public ServicesFixture {
protected:
    fs::path recordFile(const std::string& name) const { return fs::path(dataPath() + "/" + name + ".dat"); }
    bool errorLogged() const { return log.count(engine::LogLevel::Error) > 0; }
    bool missingLogged() const { return log.contains("Arquivo não encontrado"); }
    // Temporaries left in the data folder.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path().filename());
        return out;
    }
};

TEST_F(SaveLoadTest, RoundTripAndAShorterSecondSaveLeavesOnlyTheSecondStream) {
    const TestRecord first{"Maria Madalena de Magdala", "a long note that makes the first stream longer", 7};
    const TestRecord second{"Ana", std::nullopt, -3};
    ASSERT_TRUE(_SaveLoad::_Save(first, "SaveChar"));
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar"), first);

    ASSERT_TRUE(_SaveLoad::_Save(second, "SaveChar"));
    EXPECT_EQ(readFile(recordFile("SaveChar")), bytesOf(second.toGraph()));
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar"), second);
    EXPECT_TRUE(temporaries().empty());
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(SaveLoadTest, APlatformWrittenPlayerFileIsReadAndWrittenBackByteForByte) {
    const std::string platform = readFile(WS_FIXTURES "/player-record/progress.dat");
    ASSERT_FALSE(platform.empty());
    writeFile(recordFile("SaveChar"), platform);
    auto record = _SaveLoad::_Load<game::_PlayerSaveData>("SaveChar");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->_Name, "João Batista");
    EXPECT_EQ(record->_Gender, "M");
    ASSERT_TRUE(record->_WordSearch);
    EXPECT_EQ(record->_WordSearch->size(), 4u);
    ASSERT_TRUE(_SaveLoad::_Save(*record, "SaveChar"));
    EXPECT_EQ(readFile(recordFile("SaveChar")), platform);
}

TEST_F(SaveLoadTest, DefaultNameIsData) {
    ASSERT_TRUE(_SaveLoad::_Save(TestRecord{"x", "y", 1}));
    EXPECT_TRUE(fs::exists(recordFile("Data")));
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>(), (TestRecord{"x", "y", 1}));
}

TEST_F(SaveLoadTest, MissingFileLogsTheFullPathAndGivesTheBaseValue) {
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar"), std::nullopt);
    EXPECT_EQ(countLines(engine::LogLevel::Info, "Arquivo não encontrado no diretório: " + dataPath() + "/SaveChar.dat"), 1);
    EXPECT_FALSE(errorLogged());

    const TestRecord base{"base", std::nullopt, 1};
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar", base), base);
    EXPECT_EQ(_SaveLoad::_TryLoad<TestRecord>("SaveChar").status, _SaveLoad::_LoadStatus::Missing);
    EXPECT_FALSE(fs::exists(recordFile("SaveChar")));
}

TEST_F(SaveLoadTest, UnreadableFilesGiveNoRecordAndStayAsTheyAre) {
    const std::string good = bytesOf(TestRecord{"Rute", "moabita", 4}.toGraph());
    using Status = _SaveLoad::_LoadStatus;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        Status status;  // Corrupt only for a file read whole that did not decode
    };
    const std::vector<Case> cases{
        {"empty file", [](const fs::path& p) { writeFile(p, ""); }, Status::Corrupt},
        {"truncated stream", [&](const fs::path& p) { writeFile(p, good.substr(0, good.size() / 2)); }, Status::Corrupt},
        {"last byte missing", [&](const fs::path& p) { writeFile(p, good.substr(0, good.size() - 1)); }, Status::Corrupt},
        {"bytes after the stream", [&](const fs::path& p) { writeFile(p, good + "x"); }, Status::Corrupt},
        {"not a stream at all", [](const fs::path& p) { writeFile(p, "{\"name\": \"Rute\"}"); }, Status::Corrupt},
        {"root of another class (a subclass)",
         [](const fs::path& p) { writeFile(p, bytesOf(recordGraph("SubRecord", "Rute", std::nullopt, 4))); },
         Status::Corrupt},
        {"record of an older shape (member missing)",
         [](const fs::path& p) { writeFile(p, bytesOf(recordGraph("TestRecord", "Rute", std::nullopt, std::nullopt))); },
         Status::Corrupt},
        {"a folder in the file's place", [](const fs::path& p) { fs::create_directories(p); }, Status::Unreadable},
        {"a pipe in the file's place", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         Status::Unreadable},
        {"too large to be a record",
         [](const fs::path& p) {
             writeFile(p, "");
             fs::resize_file(p, _SaveLoad::kMaxFileBytes + 1);  // sparse: no real bytes written
         },
         Status::Unreadable},
    };
    const TestRecord base{"base", std::nullopt, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = recordFile("SaveChar");
        fs::remove_all(file);
        c.make(file);
        const std::string before = fs::is_regular_file(file) && fs::file_size(file) < 4096 ? readFile(file) : "";
        log.clear();

        EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar", base), std::nullopt);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_SaveLoad: the record file " + file.string()));
        EXPECT_FALSE(missingLogged());
        EXPECT_EQ(_SaveLoad::_TryLoad<TestRecord>("SaveChar").status, c.status);
        EXPECT_TRUE(fs::exists(file));
        if (!before.empty()) {
            EXPECT_EQ(readFile(file), before);
        }
    }
}

TEST_F(SaveLoadTest, NamesThatLeaveTheDataFolderAreRefused) {
    const fs::path outside = temp.path() / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, dataDir() / "link");
    const std::vector<std::string> names{"",
                                         "/tmp/ws-escape",
                                         (outside / "abs").string(),
                                         "../outside/x",
                                         "sub/../../outside/x",
                                         "..",
                                         "..\\outside\\x",
                                         "a\\..\\..\\x",
                                         "link/x",
                                         std::string("nul\0byte", 8)};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_FALSE(_SaveLoad::_Save(TestRecord{"x", std::nullopt, 1}, name));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_SaveLoad: refused the record name"));
        log.clear();
        EXPECT_EQ(_SaveLoad::_Load<TestRecord>(name, TestRecord{"base", std::nullopt, 0}), std::nullopt);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_SaveLoad: refused the record name"));
        EXPECT_FALSE(missingLogged());
    }
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists("/tmp/ws-escape.dat"));
}

TEST_F(SaveLoadTest, NamesWithFoldersUseExistingFoldersOnly) {
    fs::create_directories(dataDir() / "ia");
    ASSERT_TRUE(_SaveLoad::_Save(TestRecord{"dna", std::nullopt, 2}, "ia/best"));
    EXPECT_TRUE(fs::exists(dataDir() / "ia" / "best.dat"));
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("ia/best"), (TestRecord{"dna", std::nullopt, 2}));
    // "a..b" is a plain name, not a step up.
    EXPECT_TRUE(_SaveLoad::_Save(TestRecord{"dots", std::nullopt, 3}, "a..b"));

    log.clear();
    EXPECT_FALSE(_SaveLoad::_Save(TestRecord{"x", std::nullopt, 1}, "nofolder/rec"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_SaveLoad: the record was not saved to " + dataPath() + "/nofolder/rec.dat"));
    EXPECT_FALSE(fs::exists(dataDir() / "nofolder"));
    log.clear();
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("nofolder/rec"), std::nullopt);
    EXPECT_EQ(countLines(engine::LogLevel::Info, "Arquivo não encontrado no diretório: " + dataPath() + "/nofolder/rec.dat"), 1);
}

TEST_F(SaveLoadTest, AFailedSaveLeavesTheOldRecordWhole) {
    const TestRecord old{"Noemi", "sogra", 9};
    ASSERT_TRUE(_SaveLoad::_Save(old, "SaveChar"));
    const std::string oldBytes = readFile(recordFile("SaveChar"));
    struct Case {
        const char* what;
        std::function<bool()> save;
        std::function<void()> before;
        std::function<void()> after;
        bool rootWritesAnyway = false;  // permission bits do not stop root
    };
    const std::vector<Case> cases{
        {"the record fails while it is turned into bytes",
         [] { return _SaveLoad::_Save(ThrowingRecord{}, "SaveChar"); }, [] {}, [] {}},
        {"the codec refuses the graph", [] { return _SaveLoad::_Save(RootlessRecord{}, "SaveChar"); }, [] {}, [] {}},
        {"the new file cannot replace the old one",
         [] { return _SaveLoad::_Save(TestRecord{"new", std::nullopt, 1}, "Blocked"); },
         [&] {
             fs::create_directories(recordFile("Blocked") / "inside");
         },
         [&] { fs::remove_all(recordFile("Blocked")); }},
        {"the folder is read-only",
         [] { return _SaveLoad::_Save(TestRecord{"new", std::nullopt, 1}, "SaveChar"); },
         [&] { ::chmod(dataDir().c_str(), 0555); }, [&] { ::chmod(dataDir().c_str(), 0755); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        log.clear();
        const bool saved = c.save();
        c.after();
        if (c.rootWritesAnyway && ::geteuid() == 0) continue;
        EXPECT_FALSE(saved);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_SaveLoad: the record was not saved to " + dataPath()));
        EXPECT_EQ(readFile(recordFile("SaveChar")), oldBytes);
        EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar"), old);
        EXPECT_TRUE(temporaries().empty());
    }
}

TEST_F(SaveLoadTest, ALeftoverFromAnInterruptedSaveDoesNotHarm) {
    ASSERT_TRUE(_SaveLoad::_Save(TestRecord{"old", std::nullopt, 1}, "SaveChar"));
    const std::string tmp = recordFile("SaveChar").string() + ".tmp";
    writeFile(tmp, "half a str");  // a crash between the write and the rename
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar"), (TestRecord{"old", std::nullopt, 1}));
    ASSERT_TRUE(_SaveLoad::_Save(TestRecord{"new", std::nullopt, 2}, "SaveChar"));
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar"), (TestRecord{"new", std::nullopt, 2}));
}

TEST_F(SaveLoadTest, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
    const fs::path victim = temp.path() / "victim.txt";
    writeFile(victim, "keep me");
    // At the temporary name older builds used (the record's own name leading out is refused).
    fs::create_symlink(victim, recordFile("SaveChar").string() + ".tmp");
    EXPECT_TRUE(_SaveLoad::_Save(TestRecord{"x", std::nullopt, 1}, "SaveChar"));
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar"), (TestRecord{"x", std::nullopt, 1}));
}

TEST(SaveLoadWithoutDataFolder, IsLoggedAndGivesNothing) {
    engine::Log::setStderr(false);
    engine::Engine e;
    engine::LogCapture log;
    EXPECT_FALSE(_SaveLoad::_Save(TestRecord{"x", std::nullopt, 1}, "SaveChar"));
    EXPECT_EQ(_SaveLoad::_Load<TestRecord>("SaveChar", TestRecord{"base", std::nullopt, 0}), std::nullopt);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    engine::Log::setStderr(true);
}

}  // namespace
}  // namespace tkbtest
