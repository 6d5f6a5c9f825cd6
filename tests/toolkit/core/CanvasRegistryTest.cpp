#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "engine/core/type_name.hpp"
#include "toolkit/core/_Canvas.hpp"
#include "toolkit/core/_Scripts.hpp"

using namespace toolkit;
using engine::GameObject;
using engine::Handle;

namespace {

class Plain : public engine::Behaviour {};

class Tagged : public engine::Behaviour, public I_UIidentifier {
public:
    // Public and writable, so a test can change the identifier after the canvas has recorded it.
    std::string ID;
    std::string Identifier() const override { return ID; }
};

// Base and Derived tell a lookup by exact type from one that also accepts subclasses.
class Base : public engine::Behaviour {};
class Derived : public Base {};
class Never : public engine::Behaviour {};

// The ID is set after addComponent returns, so recording has to happen later than this call to see
// it.
Handle<Tagged> addTagged(const Handle<GameObject>& go, const std::string& id) {
    auto t = go->addComponent<Tagged>();
    t->ID = id;
    return t;
}

std::string belowMessage(const std::string& type) {
    return "Nenhum script do tipo " + type + " encontrado nos objetos filhos do objeto que contém o script _Canvas.";
}
// Logged when the record holds the type but not the identifier; the search of the children still
// follows.
std::string listMessage(const std::string& type, const std::string& id) {
    return "Nenhum script do tipo " + type + " com o identificador " + id + " encontrado na lista de scripts.";
}
std::string belowIdMessage(const std::string& type, const std::string& id) {
    return "Nenhum script do tipo " + type + " com o identificador " + id +
           " encontrado nos objetos filhos do objeto que contém o script _Canvas.";
}

// A canvas with an inactive child holding a Plain, two Tagged ("x" then "y") and a Derived.
class CanvasTest : public tktest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine.registerScene("S", [this](engine::Scene&) {
            root = GameObject::create("Canvas");
            auto hidden = GameObject::create("hidden", root);
            hidden->setActive(false);
            plain = hidden->addComponent<Plain>();
            auto panel = GameObject::create("panel", root);
            x = addTagged(panel, "x");
            y = addTagged(GameObject::create("deep", panel), "y");
            derived = GameObject::create("derived", root)->addComponent<Derived>();
            // Added last, when the tree and the IDs are complete. Components added after recording
            // are reached only by the fallback search.
            canvas = root->addComponent<_Canvas>();
        });
        engine.loadSceneNow("S");
        log.clear();
    }
    Handle<GameObject> root;
    Handle<Plain> plain;
    Handle<Tagged> x, y;
    Handle<Derived> derived;
    Handle<_Canvas> canvas;
};

TEST_F(CanvasTest, RecordsInactiveComponentsAndReturnsTheFirstInHierarchyOrder) {
    EXPECT_EQ(_Canvas::_(), canvas);
    EXPECT_EQ(canvas->_Get<Plain>(), plain);
    // x sits on the panel and y on the panel's child, so the parent's component comes first.
    EXPECT_EQ(canvas->_Get<Tagged>(), x);
    EXPECT_EQ(canvas->_Get<Tagged>("y"), y);
    EXPECT_EQ(canvas->_Get<Tagged>("x"), x);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CanvasTest, UnmatchedIdentifierFallsBackToComponentsAddedLater) {
    auto later = addTagged(GameObject::create("later", root), "z");
    EXPECT_EQ(canvas->_Get<Tagged>("z"), later);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, listMessage("Tagged", "z"));
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);

    log.clear();
    EXPECT_FALSE(canvas->_Get<Tagged>("w").isSet());
    lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, listMessage(engine::typeName<Tagged>(), "w"));
    EXPECT_EQ(lines[1].text, belowIdMessage(engine::typeName<Tagged>(), "w"));
}

TEST_F(CanvasTest, IdentifiersAreTakenWhenRecorded) {
    x->ID = "renamed";
    EXPECT_EQ(canvas->_Get<Tagged>("x"), x);        // the recorded identifier
    EXPECT_EQ(canvas->_Get<Tagged>("renamed"), x);  // the fallback reads the current one
    EXPECT_TRUE(log.contains(listMessage(engine::typeName<Tagged>(), "renamed")));
}

TEST_F(CanvasTest, NeverRecordedTypeLogsOnlyTheSearchMessage) {
    EXPECT_FALSE(canvas->_Get<Never>("q").isSet());
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, belowIdMessage("Never", "q"));

    log.clear();
    EXPECT_FALSE(canvas->_Get<Never>().isSet());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, belowMessage("Never"));
}

TEST_F(CanvasTest, SubclassIsFoundOnlyByTheFallbackSearch) {
    // The record is keyed by exact type, so Derived isn't listed under Base. The search accepts
    // it, and without an identifier the missing record isn't logged.
    EXPECT_EQ(canvas->_Get<Base>(), derived);
    EXPECT_TRUE(log.lines().empty());
    // Plain has no identifier: nothing below matches a text, and a missing one matches the record.
    EXPECT_FALSE(canvas->_Get<Plain>("x").isSet());
    EXPECT_EQ(canvas->_Get<Plain>(std::nullopt), plain);
}

TEST_F(CanvasTest, DestroyedRecordIsStillReturned) {
    engine::destroy(x->gameObjectHandle());
    engine.frame();
    auto h = canvas->_Get<Tagged>();
    EXPECT_EQ(h, x);
    // isSet() says that the handle was assigned, while its bool conversion says that the object is
    // alive. Callers of _Get must test the handle itself before using the component.
    EXPECT_TRUE(h.isSet());
    EXPECT_FALSE(h);
}

TEST_F(CanvasTest, SecondRegistrationRecordsAgainAndLookupsKeepTheFirst) {
    // The scene load has already registered this canvas, so the forced awake is a second pass over
    // the same tree. It must not change which component a lookup gives.
    canvas->_FalseAwaked();
    canvas->_ForceAwake();
    EXPECT_EQ(canvas->_Get<Tagged>(), x);
    EXPECT_EQ(canvas->_Get<Tagged>("y"), y);
}

class ScriptsTest : public tktest::CoreFixture {};

TEST_F(ScriptsTest, ScriptsCacheKeepsTheFirstOfATypeAndSkipsInactiveObjects) {
    auto root = GameObject::create("root");
    auto first = root->addComponent<Plain>();
    auto second = GameObject::create("c", root)->addComponent<Plain>();
    auto hidden = GameObject::create("hidden", root);
    hidden->setActive(false);
    hidden->addComponent<Never>();
    auto scripts = root->addComponent<_Scripts>();
    EXPECT_EQ(countLines("Existe mais de um script do tipo: Plain"), 1);
    EXPECT_EQ(scripts->_GetScript<Plain>(), first);
    EXPECT_NE(scripts->_GetScript<Plain>(), second);
    EXPECT_FALSE(scripts->_GetScript<Never>().isSet());
    EXPECT_TRUE(log.contains("Script não encontrado: Never"));
}

}  // namespace
