#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_name.hpp"
#include "toolkit/core/_Component.hpp"
#include "toolkit/core/_GO.hpp"
#include "toolkit/core/_TR.hpp"
#include "toolkit/core/_Vector2.hpp"

using namespace toolkit;
using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::Vec3;

namespace {

class Thing : public engine::Behaviour {};
// Unlike `Thing`, this has no engine base class, so it cannot be attached to an object.
class Plain {
public:
    int v = 3;
};

class SceneObjectExtensionsTest : public tktest::CoreFixture {};

TEST_F(SceneObjectExtensionsTest, NameHelpers) {
    struct Case {
        const char* name;
        const char* sc;
    };
    // The first bracketed group is removed and the ends are trimmed. "A (1) (2)" loses only "(1)",
    // and the spaces on both sides of it stay, hence the two spaces in "A  (2)". In "a)b(c" the
    // closing bracket comes first, so there is no group to remove.
    const Case cases[] = {{"Cell (3)", "Cell"}, {"Cell(Clone)", "Cell"}, {"a)b(c", "a)b(c"}, {" (x) ", ""},
                          {"  plain  ", "plain"}, {"A (1) (2)", "A  (2)"}};
    for (auto& c : cases) {
        auto go = GameObject::create(c.name);
        EXPECT_EQ(_GO::NameSC(*go), c.sc) << c.name;
        EXPECT_TRUE(_GO::CompareNameSC(*go, c.sc));
    }
    EXPECT_TRUE(_GO::NameSCCheck(*GameObject::create("Letter(Clone)"), "Letter"));
    // This check is stricter than `NameSC`: it drops any number of "(Clone)" endings, but neither
    // a " (1)" ending nor a leading space.
    EXPECT_TRUE(_GO::NameSCCheck(*GameObject::create("Letter(Clone)(Clone)"), "Letter"));
    EXPECT_FALSE(_GO::NameSCCheck(*GameObject::create("Letter (1)"), "Letter"));
    EXPECT_FALSE(_GO::NameSCCheck(*GameObject::create(" Letter(Clone)"), "Letter"));
    auto aba = GameObject::create("abababa");
    // In "abababa" the match at 0 is taken out, the search goes on at 3, and the match at 4
    // follows. Only the "b" at 3 remains.
    EXPECT_EQ(_GO::NameRemove(*aba, "aba"), "b");  // left to right, no overlaps
    EXPECT_EQ(_GO::NameRemove(*aba, ""), "abababa");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(SceneObjectExtensionsTest, GetOrAddAndTheirMessages) {
    auto go = GameObject::create("go");
    EXPECT_FALSE(_GO::_GetM<Thing>(*go, false, true).isSet());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(_GO::_GetM<Thing>(*go).isSet());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, std::string("Componente não encontrado:Thing"));
    EXPECT_EQ(log.lines()[0].context, "go");

    auto added = _GO::_GetM<Thing>(*go, true);
    EXPECT_TRUE(added);
    EXPECT_EQ(go->getComponent<Thing>(), added);
    EXPECT_EQ(_Component::_GetM<Thing>(go->transform()), added);

    log.clear();
    auto loose = _GO::_GetC<Plain>(*go, true);
    ASSERT_TRUE(loose.isSet());
    EXPECT_EQ(loose->v, 3);
    EXPECT_FALSE(_GO::_GetC<Plain>(*go).isSet());
    EXPECT_EQ(countLines("Erro em GetComponent"), 1);
    auto c = _GO::_GetC<Thing>(*go);
    EXPECT_EQ(c, added);
}

TEST_F(SceneObjectExtensionsTest, GetInChildrenSkipsInactiveObjectsAndLogsAnError) {
    auto root = GameObject::create("root");
    auto child = GameObject::create("child", root);
    child->addComponent<Thing>();
    child->setActive(false);
    EXPECT_FALSE(_GO::_GetM_Chd<Thing>(*root).isSet());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, std::string("Componente do tipo Thing não encontrado no filho de root."));
    EXPECT_FALSE(_Component::_GetM_Chd<Thing>(root->transform(), true).isSet());
    EXPECT_EQ(log.lines().size(), 1u);
    child->setActive(true);
    EXPECT_TRUE(_GO::_GetM_Chd<Thing>(*root));
}

TEST_F(SceneObjectExtensionsTest, ChildrenByIndexAndOutOfRange) {
    auto p = GameObject::create("p");
    auto a = GameObject::create("a", p);
    auto b = GameObject::create("b", p);
    auto b0 = GameObject::create("b0", b);
    b0->addComponent<Thing>();
    b->setActive(false);

    EXPECT_TRUE(_GO::_ChdAll(*a).empty());
    auto kids = _GO::_ChdAll(*p);
    // Only direct children are listed, so `b0` is left out, while the inactive `b` is included.
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[1]->gameObjectHandle(), b);
    EXPECT_EQ(_GO::_Chd(*p, 1), b);
    // Takes the child's index first and then the grandchild's: child 1 is `b`, and its child 0 is
    // `b0`.
    EXPECT_EQ(_GO::_Neto(*p, 1, 0), b0);
    EXPECT_TRUE(_GO::_ChdNull<Thing>(*b, 0).isSet());
    EXPECT_TRUE(log.lines().empty());

    // Child 0 exists but carries no `Thing`. That has its own message, distinct from the index
    // errors below.
    EXPECT_FALSE(_GO::_ChdNull<Thing>(*p, 0).isSet());
    EXPECT_EQ(countLines("Erro no Get do filho, está nulo"), 1);

    log.clear();
    EXPECT_FALSE(_GO::_Chd(*p, 2).isSet());
    EXPECT_FALSE(_GO::_Chd(*p, -1).isSet());
    // `a` is a valid child but has no children of its own, so the second index fails. Each of
    // these four calls logs one error.
    EXPECT_FALSE(_GO::_Neto(*p, 0, 0).isSet());
    EXPECT_FALSE(_GO::_ChdNull<Thing>(*p, 5).isSet());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 4);

    log.clear();
    EXPECT_EQ(_Component::_Chd(p->transform(), 1), b->transform().self<Transform>());
    EXPECT_FALSE(_Component::_Chd(a->transform()).isSet());
    EXPECT_EQ(countLines("Este componente não possui filho"), 1);
    EXPECT_EQ(log.lines()[0].context, "a");
    EXPECT_FALSE(_Component::_Chd(p->transform(), 9).isSet());
    // Two lookups failed since the log was cleared, yet only one of them is recorded at error
    // level.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(SceneObjectExtensionsTest, NullTestIsTheEnginesAndLogsOnlyWhenAsked) {
    auto go = GameObject::create("go");
    auto flag = GameObject::create("flag");
    // Asking for a log line has no effect while the object is alive.
    EXPECT_FALSE(_GO::_Null(go, true));
    engine::destroy(go);
    engine.frame();
    // The handle was never reset, but it counts as null once its object is destroyed.
    EXPECT_TRUE(_GO::_Null(go));
    EXPECT_TRUE(log.lines().empty());
    // The third argument does not affect the result. It names the object the message is attached
    // to.
    EXPECT_TRUE(_GO::_Null({}, true, flag));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Objeto está nulo");
    EXPECT_EQ(log.lines()[0].context, "flag");
}

TEST_F(SceneObjectExtensionsTest, DestroyNowOrLater) {
    auto now = GameObject::create("now");
    auto neg = GameObject::create("neg");
    auto later = GameObject::create("later");
    _GO::_DestroyMe(*now);
    _GO::_DestroyMe(*neg, -1);
    _GO::_DestroyMe(*later, 2.5f);
    // Even without a delay the object lives on until the frame ends, so code after the call can
    // still use it. A negative delay acts the same way.
    EXPECT_TRUE(now);
    engine.frame();
    EXPECT_FALSE(now);
    EXPECT_FALSE(neg);
    // With the frame above this makes 24 frames, or 2.4 s at a tenth of a second each, just short
    // of 2.5. Two more bring it to 2.6, leaving a frame of margin on both sides for rounding.
    engine.runFrames(23);
    EXPECT_TRUE(later);
    engine.runFrames(2);
    EXPECT_FALSE(later);
}

TEST_F(SceneObjectExtensionsTest, DeleteChildrenAtTheEndOfTheFrame) {
    // An unset handle is accepted silently, and so is the handle of a destroyed transform below.
    _TR::_ApagarFilhos({});
    auto gone = GameObject::create("gone");
    auto goneTr = gone->transform().self<Transform>();
    engine::destroy(gone);
    engine.frame();
    _TR::_ApagarFilhos(goneTr);
    EXPECT_TRUE(log.lines().empty());

    auto p = GameObject::create("p");
    std::vector<Handle<GameObject>> kids;
    for (const char* n : {"a", "b", "c"}) kids.push_back(GameObject::create(n, p));
    _Component::_ApagarFilhos(p->transform());
    // The children are still attached right after the call. Code that counts or reuses them in the
    // same frame must allow for that.
    EXPECT_EQ(p->childCount(), 3);
    engine.frame();
    EXPECT_EQ(p->childCount(), 0);
    for (auto& k : kids) EXPECT_FALSE(k);
    EXPECT_TRUE(p);
}

TEST_F(SceneObjectExtensionsTest, PositionsAreComposedWithoutMoving) {
    auto p = GameObject::create("p");
    p->transform().setPosition({1, 2, 3});
    auto& t = p->transform();
    // Returns the position with the given axes replaced and leaves the transform where it is. The
    // last check of the test confirms that. An axis passed as `std::nullopt` keeps its value, so y
    // = 7 and z = 0 turn (1, 2, 3) into (1, 7, 0).
    EXPECT_EQ(_TR::_SetPos(t), Vec3(1, 2, 3));
    EXPECT_EQ(_TR::_SetPos(t, 5), Vec3(5, 2, 3));
    EXPECT_EQ(_TR::_SetPos(t, std::nullopt, 7, 0), Vec3(1, 7, 0));
    EXPECT_EQ(_TR::_SumPos(t, 1), Vec3(2, 2, 3));
    EXPECT_EQ(_TR::_SumPos(t, Vec3(1, 1, 1)), Vec3(2, 3, 4));
    EXPECT_EQ(_Component::_PositionTR(t), Vec3(1, 2, 3));
    EXPECT_EQ(t.position(), Vec3(1, 2, 3));
}

TEST_F(SceneObjectExtensionsTest, DescendantsAndForEachSkipInactiveObjects) {
    auto p = GameObject::create("p");
    auto a = GameObject::create("a", p);
    auto a1 = GameObject::create("a1", a);
    auto hidden = GameObject::create("hidden", p);
    GameObject::create("under", hidden);
    auto c = GameObject::create("c", p);
    hidden->setActive(false);
    for (auto& go : {p, a1, hidden, c}) go->addComponent<Thing>();

    std::string names;
    for (auto& t : _TR::_ChdAll(p->transform())) names += t->gameObject().name() + " ";
    // Unlike `_GO::_ChdAll`, this starts with the transform itself and goes down depth first. An
    // inactive object takes its whole branch with it, so "under" is missing although its own flag
    // is on.
    EXPECT_EQ(names, "p a a1 c ");
    EXPECT_EQ(_TR::_ChdAll(a1->transform()).size(), 1u);

    names.clear();
    _Component::_ForEachChildDo<Thing>(p->transform(), [&](const Handle<Thing>& t) { names += t->gameObject().name() + " "; });
    // "a" has no `Thing` and is passed over, but the walk still goes through it to reach "a1".
    EXPECT_EQ(names, "p a1 c ");
}

TEST_F(SceneObjectExtensionsTest, AnglesIn2D) {
    auto go = GameObject::create("go");
    auto& t = go->transform();
    t.setPosition({1, 1, 0});
    // From (1, 1) to (1, 5) is straight up, 90 degrees. The offset of 10 is added, giving 100.
    _TR::_LookAt2D(t, Vec3(1, 5, 0), 10);
    EXPECT_NEAR(t.rotation(), 100, 1e-3f);
    // The target is the transform's own position, so there is no direction. The angle counts as 0
    // and only the offset of 15 remains.
    _TR::_LookAt2D(t, Vec3(1, 1, 0), 15);
    EXPECT_NEAR(t.rotation(), 15, 1e-3f);
    _TR::_LookAt2D(t, engine::Vec2(0, 1));
    // The target lies straight to the left, where 180 and -180 are the same direction, so the sign
    // is left out.
    EXPECT_NEAR(std::abs(t.rotation()), 180, 1e-3f);

    using Extensions::_Vector2;
    // The first argument is passed empty, and the angle runs from the second point to the third.
    // The results are signed: straight down is -90, not 270.
    EXPECT_NEAR(_Vector2::_RealAngle({}, {0, 0}, {-1, 0}), 180, 1e-3f);
    EXPECT_NEAR(_Vector2::_RealAngle({}, {0, 0}, {0, -1}), -90, 1e-3f);
    EXPECT_NEAR(_Vector2::_RealAngle({}, {1, 1}, {2, 2}), 45, 1e-3f);
}

TEST_F(SceneObjectExtensionsTest, SceneWideSearchIgnoresItsReceiver) {
    auto r = GameObject::create("r");
    auto on = GameObject::create("x", r)->addComponent<Thing>();
    auto hidden = GameObject::create("hidden");
    auto inactive = hidden->addComponent<Thing>();
    hidden->setActive(false);
    auto other = GameObject::create("o");
    // `other` has neither a `Thing` nor children, yet both components come back, including the one
    // on an inactive object.
    EXPECT_EQ(_GO::_GetAllCompInSceneOfType<Thing>(*other), (std::vector<Handle<Thing>>{on, inactive}));
}

}  // namespace
