#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/core/ExtQuarnell.hpp"
#include "toolkit/core/FuncQuarnell.hpp"
#include "toolkit/core/_DD.hpp"
#include "toolkit/core/_Graphic.hpp"
#include "toolkit/core/_RM.hpp"
#include "toolkit/core/_String.hpp"

namespace tkbtest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using toolkit::Extensions::_DD;
using toolkit::Extensions::_Graphic;
using toolkit::Extensions::_RM;
using toolkit::Extensions::_String;

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine.setFrameTime(0.1f);
    }
    void TearDown() override { engine::Log::setStderr(true); }
    int count(const std::string& text) const {
        int n = 0;
        for (auto& l : log.lines()) n += l.text == text;
        return n;
    }
    engine::Engine engine;
    engine::LogCapture log;
};

TEST(StringWrappers, TagsAroundTheTextUnchanged) {
    EXPECT_EQ(_String::_Bold("abc"), "<b>abc</b>");
    EXPECT_EQ(_String::_Italic("abc"), "<i>abc</i>");
    EXPECT_EQ(_String::_Size("abc", 150), "<size=150>abc</size>");
    EXPECT_EQ(_String::_Color("abc", "E70000"), "<color=#E70000>abc</color>");
    EXPECT_EQ(_String::_Size(_String::_Bold("abc"), 90), "<size=90><b>abc</b></size>");
    EXPECT_EQ(_String::_Size("x", -5), "<size=-5>x</size>");
    EXPECT_EQ(_String::_Italic(std::string("Jo 3:16 <b>")), "<i>Jo 3:16 <b></i>");
}

TEST(StringWrappers, AMissingTextIsEmpty) {
    const char* missing = nullptr;
    EXPECT_EQ(_String::_Bold(missing), "<b></b>");
    EXPECT_EQ(_String::_Italic(missing), "<i></i>");
    EXPECT_EQ(_String::_Size(missing, 10), "<size=10></size>");
    EXPECT_EQ(_String::_Color(missing, "000000"), "<color=#000000></color>");
    EXPECT_EQ(_String::_Italic(std::string_view()), "<i></i>");
}

TEST_F(ControlsTest, HtmlColourTexts) {
    auto image = GameObject::createUI("Clock")->addComponent<engine::Image>();
    const Color start{0.2f, 0.4f, 0.6f, 0.5f};
    struct Case {
        const char* text;
        bool parses;
        Color color;
    };
    const std::vector<Case> cases{
        {"#000000", true, Color::black()},
        {"#E70000", true, engine::toColor({231, 0, 0, 255})},
        {"#ff000080", true, engine::toColor({255, 0, 0, 128})},
        {"#F00", true, Color{1, 0, 0, 1}},
        {"#F008", true, engine::toColor({255, 0, 0, 136})},
        {"#GG0000", false, {}},
        {"000000", false, {}},
        {"#00000", false, {}},
        {"#0000000", false, {}},
        {"#", false, {}},
        {"", false, {}},
        {" #000000", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        image->setColor(start);
        log.clear();
        _Graphic::_SetColor(*image, c.text);
        EXPECT_EQ(image->color(), c.parses ? c.color : start);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(ControlsTest, SetAndSumChosenComponents) {
    auto text = GameObject::createUI("Label")->addComponent<engine::Text>();
    text->setColor({0.8f, 0.1f, 0.2f, 1});
    _Graphic::_SetColor(*text, std::nullopt, std::nullopt, std::nullopt, 0.5f);
    EXPECT_EQ(text->color(), (Color{0.8f, 0.1f, 0.2f, 0.5f}));
    _Graphic::_SumColor(*text, 0.5f);
    EXPECT_FLOAT_EQ(text->color().r, 1.3f);
    EXPECT_FLOAT_EQ(text->color().g, 0.1f);
    EXPECT_FLOAT_EQ(text->color().a, 0.5f);
    _Graphic::_SetColor(*text, 0.f, 1.f);
    EXPECT_EQ(text->color(), (Color{0, 1, 0.2f, 0.5f}));
    _Graphic::_SumColor(*text, std::nullopt, -0.25f, std::nullopt, -1.f);
    EXPECT_EQ(text->color(), (Color{0, 0.75f, 0.2f, -0.5f}));
}

class DropdownTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        auto go = GameObject::createUI("Languages");
        dd = go->addComponent<engine::Dropdown>();
        caption = GameObject::createUI("Label", go)->addComponent<engine::Text>();
        dd->setCaptionText(caption);
        log.clear();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto& o : dd->options()) out.push_back(o.text);
        return out;
    }
    Handle<engine::Dropdown> dd;
    Handle<engine::Text> caption;
};

TEST_F(DropdownTest, RefreshGuards) {
    _DD::_Refresh(dd.get(), -1);
    EXPECT_EQ(count("O valor para refresh do DD está inválido"), 1);
    EXPECT_EQ(count("DropDown nulo ou sem valor"), 0);
    EXPECT_EQ(log.lines()[0].context, "Languages");

    log.clear();
    _DD::_Refresh(dd.get(), 0);
    _DD::_Refresh(nullptr, 2);
    EXPECT_EQ(count("DropDown nulo ou sem valor"), 2);

    dd->addOptions({"English", "Portuguese", "Spanish"});
    log.clear();
    _DD::_Refresh(dd.get(), 2);
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text(), "Spanish");
    EXPECT_EQ(_DD::_GetTexto(*dd), "Spanish");
    _DD::_Refresh(dd.get(), 9);  // kept within the options
    EXPECT_EQ(dd->value(), 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DropdownTest, FindAndSelectByText) {
    dd->addOptions({"PT", "EN", "PT", "es"});
    EXPECT_EQ(_DD::_GetNumero(*dd, "PT"), 0);
    EXPECT_EQ(_DD::_GetNumero(*dd, "ES"), -1);
    EXPECT_EQ(_DD::_GetNumero(*dd, "es"), 3);
    _DD::_SetDD(*dd, "EN");
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(caption->text(), "EN");
    _DD::_SetDD(*dd, "FR");  // -1: the dropdown's own rule keeps it at the first option
    EXPECT_EQ(dd->value(), 0);
}

TEST_F(DropdownTest, AppendingOptions) {
    _DD::_AddStr(*dd, "English");
    EXPECT_EQ(texts(), std::vector<std::string>{"English"});
    _DD::_AddMultipleStr(*dd, {"French", "German"}, false);
    EXPECT_EQ(texts(), (std::vector<std::string>{"English", "French", "German"}));
    _DD::_AddMultipleStr(*dd, {"Italian"});
    EXPECT_EQ(texts(), std::vector<std::string>{"Italian"});
    EXPECT_EQ(caption->text(), "Italian");
    _DD::_AddMultipleStr(*dd, {});
    EXPECT_TRUE(dd->options().empty());
    EXPECT_EQ(caption->text(), "");

    log.clear();
    EXPECT_EQ(_DD::_GetTexto(*dd), "");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

// A 3 x 2 24-bit BMP, the simplest encoding the decoder reads.
std::vector<std::uint8_t> bmp3x2() {
    std::vector<std::uint8_t> b;
    auto u16 = [&](std::uint16_t v) {
        b.push_back(v & 0xFF);
        b.push_back(v >> 8);
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
    };
    const std::uint32_t rowBytes = 12, pixelBytes = rowBytes * 2;
    b.push_back('B');
    b.push_back('M');
    u32(54 + pixelBytes);
    u32(0);
    u32(54);
    u32(40);
    u32(3);
    u32(2);
    u16(1);
    u16(24);
    u32(0);
    u32(pixelBytes);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (std::uint32_t i = 0; i < pixelBytes; ++i) b.push_back(i % rowBytes < 9 ? 0x80 : 0);
    return b;
}

TEST_F(ControlsTest, RawImageFromBytes) {
    auto raw = GameObject::createUI("Photo")->addComponent<engine::RawImage>();
    _RM::SetImagem(*raw, bmp3x2());
    ASSERT_TRUE(raw->texture());
    EXPECT_EQ(raw->texture()->width(), 3);
    EXPECT_EQ(raw->texture()->height(), 2);
    const engine::TextureRef before = raw->texture();

    const std::vector<std::vector<std::uint8_t>> bad{{}, {'n', 'o', 't'}, {'B', 'M', 0, 0}};
    for (const auto& bytes : bad) {
        log.clear();
        _RM::SetImagem(*raw, bytes, 4, 4);
        EXPECT_EQ(raw->texture(), before);
        EXPECT_EQ(count("Não foi possível carregar a imagem"), 1);
        EXPECT_EQ(log.lines()[0].context, "Photo");
    }
}

TEST(JumpSwing, RunsUpToTheMaximumAndBackDown) {
    bool rising = true;
    float jump = 2;
    const std::vector<std::pair<float, bool>> expected{{3, false}, {2, false}, {1, true}, {2, true}, {3, false}};
    for (const auto& [value, up] : expected) {
        toolkit::Quarnell::FuncQuarnell::_AumentarReduzir(3, 1, 1, rising, jump);
        EXPECT_EQ(jump, value);
        EXPECT_EQ(rising, up);
    }
    // A step that overshoots lands on the bound.
    rising = true;
    jump = 2.5f;
    toolkit::Quarnell::FuncQuarnell::_AumentarReduzir(3, 1, 10, rising, jump);
    EXPECT_EQ(jump, 3);
    EXPECT_FALSE(rising);
}

TEST_F(ControlsTest, LandingPointOppositeTheDrag) {
    auto& input = engine.emplaceService<engine::Input>();
    auto camGo = GameObject::create("Main Camera");
    auto cam = camGo->addComponent<engine::Camera>();
    cam->setTaggedMain(true);
    input.queue(engine::MouseMoveEvent{{300, 400}});
    engine.frame();
    const Vec2 pointer = cam->screenToWorldPoint({300, 400, 0}).xy();
    const Vec2 player{1, 1};

    EXPECT_EQ(toolkit::ExtQuarnell::_CalcularPosicao({}, pointer, 2, player), player);
    const Vec2 landing = toolkit::ExtQuarnell::_CalcularPosicao({}, pointer - Vec2{3, 0}, 2, player);
    EXPECT_NEAR(landing.x, -1, 1e-4);
    EXPECT_NEAR(landing.y, 1, 1e-4);
}

TEST_F(ControlsTest, LandingPointWithoutCameraIsThePlayer) {
    engine.emplaceService<engine::Input>();
    EXPECT_EQ(toolkit::ExtQuarnell::_CalcularPosicao({}, {5, 5}, 2, {1, 1}), (Vec2{1, 1}));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace tkbtest
