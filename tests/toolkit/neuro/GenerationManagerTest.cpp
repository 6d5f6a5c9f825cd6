#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"
#include "tests/toolkit/neuro/DnaText.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/data_folder.hpp"
#include "toolkit/core/_SaveLoad.hpp"
#include "toolkit/neuro/Ft_IAManager.hpp"
#include "toolkit/neuro/_IA_AuxStart.hpp"

namespace neurotest {
namespace {

namespace fs = std::filesystem;
using toolkit::_eFuncaoAtivacao;
using toolkit::_IA_DNA;
using toolkit::_IA_HiddenLayer;

std::shared_ptr<_IA_DNA> network(float fitness) {
    toolkit::_IA_AdminRandomize ia;
    return ia._CreateDNA(2, 1, fitness, {_IA_HiddenLayer::_Create(3, _eFuncaoAtivacao::_ReLU),
                                        _IA_HiddenLayer::_Create(1, _eFuncaoAtivacao::_OutPut)});
}

// An agent that is born with a random DNA of the test's shape.
class TestAgent : public engine::Behaviour, public toolkit::I_IADecisions {
public:
    void awake() override {
        dna_ = network(0);
        bornRotation = transform().rotation();
    }
    float bornRotation = 0;  // world degrees when it woke
    std::shared_ptr<_IA_DNA> _DNA() const override { return dna_; }
    void _DNA(std::shared_ptr<_IA_DNA> value) override { dna_ = std::move(value); }
    toolkit::_IA_AdminRandomize* _IA() const override { return nullptr; }
    void _IA(toolkit::_IA_AdminRandomize*) override {}
    toolkit::_TimerLoop* MyTick() const override { return nullptr; }
    void MyTick(toolkit::_TimerLoop*) override {}
    void DoAct() override {}

private:
    std::shared_ptr<_IA_DNA> dna_;
};

// The generation operations, opened for the tests.
class TestManager : public toolkit::Ft_IAManager {
public:
    void init(std::shared_ptr<_IA_DNA> model, const std::string& path = "dna") { _Init<TestAgent>(std::move(model), path); }
    using Ft_IAManager::_CheckImpossibleWin;
    using Ft_IAManager::_CompareDNA;
    using Ft_IAManager::_ResetInfinity;
};

class GenerationManager : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        fs::create_directories(temp.path() / "data");
        engine.emplaceService<engine::DataFolder>(temp.path() / "data");
        engine.registerScene("Gen", [this](engine::Scene&) { ++builds; });
        engine.loadSceneNow("Gen");
        builds = 0;
        manager = newManager();
    }
    void TearDown() override { engine::Log::setStderr(true); }

    engine::Handle<TestManager> newManager() {
        auto go = engine::GameObject::create("Manager");
        auto m = go->addComponent<TestManager>();
        m->Pb_IA = engine::makeTemplate("Agent", [](engine::GameObject& root) { root.addComponent<TestAgent>(); });
        m->Point2Born = engine::GameObject::create("Born")->transform().self<engine::Transform>();
        m->Point2Born->setPosition({3, 4, 0});
        m->TR_Parent = engine::GameObject::create("Sons")->transform().self<engine::Transform>();
        return m;
    }

    // Whether the scene was reloaded by the end of the frame.
    bool reloaded() {
        const int before = builds;
        engine.frame();
        return builds > before;
    }

    fs::path file(const std::string& name = "dna") const { return temp.path() / "data" / (name + ".dat"); }

    testsupport::TempDir temp;
    engine::Engine engine;
    engine::LogCapture log;
    engine::Handle<TestManager> manager;
    int builds = 0;
};

TEST_F(GenerationManager, TheFirstBetterSonIsSavedAnnouncedAndFathersTheNextGeneration) {
    auto model = network(-99999);
    manager->MutationTaxOfSons = 0;
    manager->NumberOfSons = 2;
    manager->init(model);
    EXPECT_EQ(manager->father(), model);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Arquivo não encontrado no diretório: "));

    // The sons are born at the birth point under the parent, with the father's weights.
    const auto& sons = manager->TR_Parent->gameObject();
    ASSERT_EQ(sons.childCount(), 2);
    auto agent = sons.child(0)->getComponent<TestAgent>();
    EXPECT_EQ(sons.child(0)->transform().position().x, 3.0f);
    auto fw = toolkit::_IA_AuxStart::_GetAllGenesValues(*model);
    auto sw = toolkit::_IA_AuxStart::_GetAllGenesValues(*agent->_DNA());
    for (size_t k = 0; k < fw.size(); ++k) EXPECT_EQ(sw[k]->_Value, fw[k]->_Value);

    auto son = agent->_DNA();
    son->_Fitness = 12.5f;
    manager->_CompareDNA(son, true);
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Nasce um novo pai mais inteligente! 12.5"));
    ASSERT_TRUE(manager->father());
    EXPECT_NE(manager->father(), son);  // the copy read back, not the son's own object
    EXPECT_EQ(manager->father()->_Fitness, 12.5f);

    auto next = newManager();
    next->init(network(-99999));
    ASSERT_TRUE(next->father());
    EXPECT_EQ(next->father()->_Fitness, 12.5f);
    EXPECT_EQ(toolkit::_IA_AuxStart::_GetAllGenesValues(*next->father())[0]->_Value, sw[0]->_Value);
}

// Sons are born with no rotation of their own in the world, from their wake on, under a turned
// parent, at the birth point.
TEST_F(GenerationManager, SonsAreBornUnrotatedUnderATurnedParent) {
    manager->TR_Parent->setRotation(30);
    manager->NumberOfSons = 1;
    manager->init(network(1));
    const auto son = manager->TR_Parent->gameObject().child(0);
    ASSERT_TRUE(son);
    EXPECT_NEAR(son->transform().rotation(), 0.0f, 1e-4f);
    EXPECT_NEAR(son->getComponent<TestAgent>()->bornRotation, 0.0f, 1e-4f);
    EXPECT_NEAR(son->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(son->transform().position().y, 4.0f, 1e-4f);
}

// MutationTaxOfSons is the rate each son is mutated with: every weight moves from the father's
// by at most 1000 x the rate, each son by its own draws, and the moves fill that range.
TEST_F(GenerationManager, EachSonIsMutatedFromTheFatherAtTheGivenRate) {
    engine.random().seed(11);
    auto father = network(1);
    manager->MutationTaxOfSons = 0.25f;
    manager->NumberOfSons = 3;
    manager->init(father);
    const auto fw = toolkit::_IA_AuxStart::_GetAllGenesValues(*father);
    const auto& sons = manager->TR_Parent->gameObject();
    ASSERT_EQ(sons.childCount(), 3);
    std::vector<std::vector<float>> moves;
    for (int i = 0; i < 3; ++i) {
        const auto sw = toolkit::_IA_AuxStart::_GetAllGenesValues(*sons.child(i)->getComponent<TestAgent>()->_DNA());
        ASSERT_EQ(sw.size(), fw.size());
        std::vector<float> m;
        float largest = 0;
        for (size_t k = 0; k < fw.size(); ++k) {
            const float move = sw[k]->_Value - fw[k]->_Value;
            const float bounded = std::clamp(fw[k]->_Value + 250, -1000.0f, 1000.0f) - fw[k]->_Value;
            EXPECT_LE(move, bounded + 1e-3f) << "son " << i << " weight " << k;
            EXPECT_GE(move, std::clamp(fw[k]->_Value - 250, -1000.0f, 1000.0f) - fw[k]->_Value - 1e-3f);
            largest = std::max(largest, std::fabs(move));
            m.push_back(move);
        }
        EXPECT_GT(largest, 125.0f) << "son " << i << " barely moved from the father";
        moves.push_back(std::move(m));
    }
    EXPECT_NE(moves[0], moves[1]);
    EXPECT_NE(moves[1], moves[2]);
}

TEST_F(GenerationManager, OnlyAStrictlyBetterFitnessReplacesTheFather) {
    struct Case {
        bool biggerBest;
        float son;
        bool saved;
    } cases[] = {{false, 10, false}, {false, 9.5f, true}, {false, 10.5f, false},
                 {true, 10, false},  {true, 10.5f, true}, {true, 9.5f, false}};
    for (const auto& c : cases) {
        fs::remove(file());
        auto m = newManager();
        m->NumberOfSons = 5;
        m->init(network(10));
        auto son = network(c.son);
        m->_CompareDNA(son, c.biggerBest);
        EXPECT_EQ(fs::exists(file()), c.saved) << c.biggerBest << " " << c.son;
        EXPECT_EQ(m->father()->_Fitness, c.saved ? c.son : 10.0f);
    }
}

TEST_F(GenerationManager, TheLastSonToReportReloadsTheScene) {
    manager->NumberOfSons = 3;
    manager->init(network(0));
    auto son = network(0);
    manager->_CompareDNA(son);
    EXPECT_FALSE(reloaded());
    manager->_ResetInfinity();  // before every son has reported: nothing
    manager->_CompareDNA(son);
    EXPECT_FALSE(reloaded());
    manager->_CompareDNA(son);
    EXPECT_TRUE(reloaded());
}

TEST_F(GenerationManager, InfinityRunNeverReloadsAsTheCountGoesBelowZero) {
    manager->NumberOfSons = 1;
    manager->InfinityRun = true;
    manager->init(network(0));
    auto son = network(0);
    for (int n = 0; n < 3; ++n) manager->_CompareDNA(son);
    manager->_ResetInfinity();
    EXPECT_EQ(manager->ResetInfinity, -2);
    EXPECT_FALSE(reloaded());
}

TEST_F(GenerationManager, NoSonsMeansTheFirstResetReloads) {
    manager->NumberOfSons = 0;
    manager->init(network(0));
    EXPECT_EQ(manager->TR_Parent->gameObject().childCount(), 0);
    EXPECT_EQ(manager->ResetInfinity, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "NumberOfSons is 0"));
    manager->_ResetInfinity();
    EXPECT_TRUE(reloaded());
}

TEST_F(GenerationManager, AnImpossibleWinEndsTheGenerationOnlyWhenAskedTo) {
    struct Case {
        bool enabled;
        float worst;
        bool biggerBest;
        bool reload;
    } cases[] = {{true, 5, true, true},     {false, 5, true, false}, {true, 8, true, false},
                 {true, 11, false, true},   {true, 8, false, false}, {true, 11, true, false}};
    for (const auto& c : cases) {
        auto m = newManager();
        m->NumberOfSons = 4;
        m->ResetWhenBestIANeverSupered = c.enabled;
        m->init(network(8));
        m->_CheckImpossibleWin(c.worst, c.biggerBest);
        EXPECT_EQ(reloaded(), c.reload) << c.enabled << " " << c.worst << " " << c.biggerBest;
    }
}

TEST_F(GenerationManager, AForeignOrUnreachableFileIsAFileInUseAndTheModelFathers) {
    const std::string record = testsupport::readFile(WS_FIXTURES "/player-record/progress.dat");
    testsupport::writeFile(file(), record);
    struct Case {
        const char* name;
    } cases[] = {{"dna"}, {"../dna"}};
    for (const auto& c : cases) {
        log.clear();
        auto m = newManager();
        auto model = network(3);
        m->init(model, c.name);
        EXPECT_EQ(m->father(), model) << c.name;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Arquivo em uso")) << c.name;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "_SaveLoad: ")) << c.name;  // the real cause beside it
    }
    // The name that leaves the data folder is refused for writing as well.
    auto m = newManager();
    m->init(network(3), "../dna");
    auto son = network(1);
    m->_CompareDNA(son);
    EXPECT_FALSE(fs::exists(temp.path() / "dna.dat"));
    EXPECT_EQ(m->father()->_Fitness, 3.0f);
    EXPECT_EQ(testsupport::readFile(file()), record);
}

TEST_F(GenerationManager, ADnaFileThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases{
        {"too large to read", [&] {
             testsupport::writeFile(file(), "");
             fs::resize_file(file(), toolkit::_SaveLoad::kMaxFileBytes + 1);  // sparse
         }},
        {"a folder in its place", [&] { fs::create_directories(file() / "inner"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file());
        c.make();
        const auto before = fs::status(file()).type();
        log.clear();
        auto m = newManager();
        m->NumberOfSons = 2;
        m->init(nullptr);
        auto son = network(5);
        m->_CompareDNA(son, true);  // no father: the son becomes it, in memory only
        ASSERT_TRUE(m->father());
        EXPECT_EQ(m->father()->_Fitness, 5.0f);
        EXPECT_EQ(fs::status(file()).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(file()), toolkit::_SaveLoad::kMaxFileBytes + 1);
        }
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "is not saved"));
        for (auto& e : fs::directory_iterator(file().parent_path()))
            EXPECT_EQ(e.path(), file()) << "left beside it";
    }
}

TEST_F(GenerationManager, AFailedSaveKeepsTheLastGoodFatherOrElseTheSonsCopy) {
    // A folder that does not exist: nothing is written, nothing is read back.
    auto model = network(10);
    manager->NumberOfSons = 3;
    manager->init(model, "missing/dna");
    auto son = network(4);
    manager->_CompareDNA(son);
    EXPECT_EQ(manager->father(), model);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Arquivo em uso"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Nasce um novo pai mais inteligente! 10"));

    // No model and no file: the first son becomes the father.
    auto orphan = newManager();
    orphan->NumberOfSons = 2;
    orphan->PrintBestDNA = true;
    log.clear();
    orphan->init(nullptr, "missing/dna");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "there is no father yet"));
    orphan->_CompareDNA(son);
    ASSERT_TRUE(orphan->father());
    EXPECT_NE(orphan->father(), son);
    EXPECT_EQ(orphan->father()->_Fitness, 4.0f);
    auto worse = network(6);
    orphan->_CompareDNA(worse);
    EXPECT_EQ(orphan->father()->_Fitness, 4.0f);
}

TEST_F(GenerationManager, BadSettingsAndAgentsGiveADefinedGenerationAndAnError) {
    manager->NumberOfFathers = 0;
    manager->NumberOfSons = 2;
    manager->Pb_IA = engine::makeTemplate("NoAgent", [](engine::GameObject&) {});
    auto model = network(1);
    manager->init(model);
    EXPECT_EQ(manager->BestDNAByFt.size(), 1u);
    EXPECT_EQ(manager->father(), model);
    EXPECT_EQ(manager->TR_Parent->gameObject().childCount(), 2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "NumberOfFathers is 0"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no agent component"));

    // A son of another shape than the father is born unmutated.
    log.clear();
    auto other = newManager();
    toolkit::_IA_AdminRandomize ia;
    other->init(ia._CreateDNA(9, 1, 0, {_IA_HiddenLayer::_Create(9, _eFuncaoAtivacao::_ReLU)}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "does not have the father's shape"));
}

}  // namespace
}  // namespace neurotest
