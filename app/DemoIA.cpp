#include "app/DemoIA.hpp"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneKit.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rect_transform.hpp"
#include "engine/core/time.hpp"
#include "engine/services/preferences.hpp"
#include "toolkit/core/_TimerLoop.hpp"
#include "toolkit/neuro/Ft_IAManager.hpp"
#include "toolkit/neuro/NotImplementedError.hpp"

namespace app {

using namespace engine;
using namespace app::kit;
using toolkit::_eFuncaoAtivacao;
using toolkit::_IA_DNA;
using toolkit::_IA_HiddenLayer;

namespace {

// The arena, in canvas units around its centre.
constexpr Vec2 kArena{1000, 1400};
constexpr float kDot = 40;  // a dot's diameter
constexpr Vec2 kBorn{-300, -520};
constexpr Vec2 kTarget{280, 430};
constexpr float kReach = 45;         // the target's radius
constexpr float kLife = 3.0f;        // seconds a son lives
constexpr float kSpeed = 420.0f;     // canvas units per second
constexpr float kTurn = 3.5f;        // radians per second
constexpr float kDecision = 1.0f / 30;
constexpr int kSons = 12;
constexpr const char* kGenerationKey = "DemoIAGeneration";

// The demo's network: 5 inputs, then 8 _Tanh, 8 _ReLU and 3 _OutPut nodes.
std::shared_ptr<_IA_DNA> newNetwork(toolkit::_IA_AdminRandomize& ia) {
    return ia._CreateDNA(5, 3, -99999, {_IA_HiddenLayer::_Create(8, _eFuncaoAtivacao::_Tanh),
                                        _IA_HiddenLayer::_Create(8, _eFuncaoAtivacao::_ReLU),
                                        _IA_HiddenLayer::_Create(3, _eFuncaoAtivacao::_OutPut)});
}

// One decimal while that stays short; beyond, the shortest text that reads back the same float
// ("3.4028235e+38", "inf", "nan").
std::string decimal(float v) {
    char buf[64];
    const auto [end, ec] = std::fabs(v) < 1e6f ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1)
                                               : std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// A dot that asks its network every decision step: turn left, turn right, go forward.
class DemoIAAgent : public Behaviour, public toolkit::I_IADecisions {
public:
    void awake() override {
        dna_ = newNetwork(ia_);
        position_ = kBorn;
        place();
    }
    void start() override {
        tick_ = std::make_unique<toolkit::_TimerLoop>(*this, kDecision, [this] { DoAct(); });
        tick_->_Start();
    }
    void update() override {
        if (done_) return;
        const float dt = engine::time().deltaTime;
        heading_ += (left_ ? kTurn : 0.0f) * dt - (right_ ? kTurn : 0.0f) * dt;
        if (forward_) position_ = position_ + Vec2{std::cos(heading_), std::sin(heading_)} * (kSpeed * dt);
        // The arena's walls stop a dot: it slides along them, whole inside the arena (kept a little
        // further from the walls so that it clears the rounded corners too).
        const Vec2 room = (kArena - Vec2{kDot, kDot}) * 0.5f - Vec2{8, 8};
        position_ = {std::clamp(position_.x, -room.x, room.x), std::clamp(position_.y, -room.y, room.y)};
        closest_ = std::min(closest_, distance());
        age_ += dt;
        place();
        if (closest_ <= kReach) reached_ = true;
        if (reached_ || age_ >= kLife) finish();
    }

    void DoAct() override {
        if (done_ || !dna_) return;
        const Vec2 to = kTarget - position_;
        const float d = std::max(distance(), 1.0f);
        // The target's direction in the dot's own frame, and how far it is.
        const float c = std::cos(heading_), s = std::sin(heading_);
        const std::vector<float> inputs{(to.x * c + to.y * s) / d * 10, (-to.x * s + to.y * c) / d * 10, d / 100, 1,
                                        forward_ ? 1.0f : 0.0f};
        try {
            const std::vector<bool> out = dna_->_OutPuts(inputs);
            left_ = out.size() > 0 && out[0];
            right_ = out.size() > 1 && out[1];
            forward_ = out.size() > 2 && out[2];
        } catch (const toolkit::NotImplementedError& e) {
            engine::Log::error(std::string("DemoIA: the son's network cannot be evaluated: ") + e.what());
            finish();
        }
    }

    bool finished() const { return done_; }

    std::shared_ptr<_IA_DNA> _DNA() const override { return dna_; }
    void _DNA(std::shared_ptr<_IA_DNA> value) override { dna_ = std::move(value); }
    toolkit::_IA_AdminRandomize* _IA() const override { return &ia_; }
    void _IA(toolkit::_IA_AdminRandomize*) override {}
    toolkit::_TimerLoop* MyTick() const override { return tick_.get(); }
    void MyTick(toolkit::_TimerLoop*) override {}

private:
    float distance() const { return (kTarget - position_).length(); }
    void place() { rectTransform()->setAnchoredPosition(position_); }
    void finish() {
        done_ = true;
        if (tick_) tick_->_Stop();
        // Fitness grows as the dot got closer, and with the time left when it reached the target.
        if (dna_) dna_->_Fitness = 1000.0f - closest_ + (reached_ ? (kLife - age_) * 100.0f : 0.0f);
    }

    mutable toolkit::_IA_AdminRandomize ia_;
    std::shared_ptr<_IA_DNA> dna_;
    std::unique_ptr<toolkit::_TimerLoop> tick_;
    Vec2 position_{};
    float heading_ = 0;  // facing right
    float age_ = 0;
    float closest_ = 1e9f;
    bool left_ = false, right_ = false, forward_ = false, reached_ = false, done_ = false;
};

// The game's manager: one generation per life of the scene; reports each son when it is done.
class DemoIAManager : public toolkit::Ft_IAManager {
public:
    Handle<Text> Label;

    void start() override {
        Preferences* prefs = Engine::current().findService<Preferences>();
        generation_ = (prefs ? prefs->getInt(kGenerationKey, 0) : 0) + 1;
        if (prefs) prefs->setInt(kGenerationKey, generation_);
        // No model: the first generation is made of unmutated random sons, the most varied start.
        _Init<DemoIAAgent>(nullptr, kDemoIADna);
        for (auto& son : TR_Parent->gameObject().getComponentsInChildren<DemoIAAgent>()) sons_.push_back(son);
        engine::Log::info("DemoIA: geração " + std::to_string(generation_) + ", pai " + fatherText());
        show();
    }

    void update() override {
        for (auto& son : sons_) {
            if (!son || !son->finished()) continue;
            auto dna = son->_DNA();
            son = {};  // reported once
            _CompareDNA(dna, true);
            show();
        }
    }

private:
    std::string fatherText() const {
        const auto& f = father();
        return f && f->_Fitness > -99999.0f ? decimal(f->_Fitness) : "nenhum";
    }
    void show() {
        if (Label) Label->setText("Geração " + std::to_string(generation_) + "\nAptidão do pai: " + fatherText());
    }

    std::vector<Handle<DemoIAAgent>> sons_;
    int generation_ = 0;
};

}  // namespace

void buildDemoIAScene(Scene&) {
    camera();
    auto root = canvas();
    auto bg = image(root, "Background", palette::background);
    fill(bg->gameObjectHandle());

    auto title = label(root, "Generation", "", 64, palette::ink);
    place(title->gameObjectHandle(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-120, 200});

    auto hint = label(root, "Hint", "Cada ponto segue a sua rede; o mais rápido até o alvo vira o pai da próxima geração.",
                      40, palette::muted);
    // As wide as the arena's column, so a wide window wraps it as a portrait one does.
    place(hint->gameObjectHandle(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {920, 150});

    auto arena = image(root, "Arena", palette::panel, roundedSprite());
    at(arena->gameObjectHandle(), {0.5f, 0.45f}, kArena);
    auto target = image(arena->gameObjectHandle(), "Target", palette::accent, circleSprite());
    at(target->gameObjectHandle(), {0.5f, 0.5f}, {90, 90}, kTarget);
    auto born = node(arena->gameObjectHandle(), "Born");
    at(born, {0.5f, 0.5f}, {0, 0}, kBorn);
    auto sons = node(arena->gameObjectHandle(), "Sons");
    fill(sons);

    auto manager = GameObject::create("IAManager")->addComponent<DemoIAManager>();
    manager->Label = title;
    manager->Pb_IA = makeTemplate(
        "Agente",
        [](GameObject& go) {
            at(go.handle(), {0.5f, 0.5f}, {kDot, kDot});
            const Color dot{palette::primary.r, palette::primary.g, palette::primary.b, 0.75f};
            fill(image(go.handle(), "Dot", dot, circleSprite())->gameObjectHandle());
            go.addComponent<DemoIAAgent>();
        },
        true);
    manager->Point2Born = born->transform().self<Transform>();
    manager->TR_Parent = sons->transform().self<Transform>();
    manager->NumberOfSons = kSons;
    manager->MutationTaxOfSons = 0.35f;
}

}  // namespace app
