/*
 * Exercises small helpers for null tests, conditional calls, lists, arrays, maps, enums and
 * two-way choices. The helpers work on plain containers and report a failed pick with an empty
 * optional, so the assertions look at three things: the returned value, the container afterwards
 * and the fixture's log. The log is what separates helpers that fail quietly from those that write
 * an Info or Error line. Small local types stand in for elements that can be cloned in different
 * ways.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CoreFixture.hpp"
#include "toolkit/core/_Array.hpp"
#include "toolkit/core/_Bool.hpp"
#include "toolkit/core/_Enum.hpp"
#include "toolkit/core/_ICollection.hpp"
#include "toolkit/core/_IDictionary.hpp"
#include "toolkit/core/_List.hpp"
#include "toolkit/core/_Object.hpp"

using namespace toolkit;
using engine::GameObject;
using engine::Handle;

namespace {

enum class States { Paused = 0, Playing = 1, InMenu = 2 };

}  // namespace

// A specialization has to be declared in a namespace that encloses the template, so the unnamed
// namespace closes before it and reopens after it. It must also come before the first use of the
// enum helpers with States.
template <>
struct engine::EnumMembers<States> {
    // The order of the pairs gives each member its place. Here the places equal the enum values,
    // so place 2 is InMenu.
    static constexpr std::array members{std::pair{States::Paused, "Paused"}, std::pair{States::Playing, "Playing"},
                                        std::pair{States::InMenu, "InMenu"}};
};

namespace {

class CollectionExtensionsTest : public tktest::CoreFixture {};

TEST_F(CollectionExtensionsTest, PlainNullTestCountsDestroyedObjectsAsSet) {
    auto go = GameObject::create("go");
    engine::destroy(go);
    engine.frame();
    Handle<GameObject> other = GameObject::create("other");
    // go is destroyed but was assigned, so it counts as set and is returned in place of other.
    // Only a handle that never pointed anywhere is replaced.
    EXPECT_EQ(_Object::_IfNullSet(go, other), go);
    EXPECT_EQ(_Object::_IfNullSet(Handle<GameObject>(), other), other);
    EXPECT_FALSE(_Object::_IsNull(go));
    EXPECT_TRUE(_Object::_IsNull(std::shared_ptr<int>()));
    EXPECT_TRUE(_Object::_IsNull(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(_Object::_IsNull(std::function<void()>()));
    // Zero and an empty string are values, not nulls.
    EXPECT_FALSE(_Object::_IsNull(0));
    EXPECT_FALSE(_Object::_IsNull(std::string()));
}

TEST_F(CollectionExtensionsTest, ActOnNullOrNot) {
    int calls = 0;
    std::vector<std::string> args;
    auto count = [&] { ++calls; };
    // A plain number is never null; an empty optional always is.
    EXPECT_EQ(_Object::_IfNotNullDo(5, std::function<void()>(count)), 5);
    EXPECT_EQ(calls, 1);
    _Object::_IfNullDo(5, std::function<void()>(count));
    EXPECT_EQ(calls, 1);
    std::optional<int> none;
    _Object::_IfNotNullDo(none, std::function<void()>(count));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(_Object::_IfNullDo(none, std::function<void()>(count)), none);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(_Object::_IfNotNullDo(7, std::function<void()>()), 7);  // no callback: nothing

    std::optional<std::string> text = "x";
    _Object::_IfNotNullDo(text, std::function<void(const std::optional<std::string>&)>(
                                    [&](const std::optional<std::string>& v) { args.push_back(*v); }));
    // The callback for a null value still receives that value, here the empty optional, so it must
    // test it before reading it.
    _Object::_IfNullDo(none, std::function<void(const std::optional<int>&)>(
                                 [&](const std::optional<int>& v) { args.push_back(v ? "set" : "null"); }));
    EXPECT_EQ(args, (std::vector<std::string>{"x", "null"}));
}

TEST_F(CollectionExtensionsTest, ListAddsAndRemoves) {
    std::vector<std::string> ids;
    _List::_AddIfDoesntContains(ids, std::string("a"));
    _List::_AddIfDoesntContains(ids, std::string("a"));
    _List::_AddIfDoesntContains(ids, std::string("A"));
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "A"}));

    std::vector<std::string> twice{"x", "y", "x"};
    // Removes the first match only: {x, y, x} becomes {y, x}. An absent value leaves the list as
    // it is.
    _List::_RemoveIfContains(twice, std::string("x"));
    EXPECT_EQ(twice, (std::vector<std::string>{"y", "x"}));
    _List::_RemoveIfContains(twice, std::string("z"));
    EXPECT_EQ(twice.size(), 2u);

    std::vector<Handle<GameObject>> objs;
    _List::_AddIfDontNull(objs, Handle<GameObject>());
    _List::_AddIfDontNull(objs, GameObject::create("g"));
    EXPECT_EQ(objs.size(), 1u);
}

struct Cloneable {
    int v;
    // A pointer, so that the original and its copies add to one counter.
    int* clones;
    Cloneable Clone() const {
        ++*clones;
        return {v, clones};
    }
};
// Clone returns a shared pointer here, and the added 100 shows that the element came from Clone
// and not from a plain copy.
struct Node {
    int v;
    std::shared_ptr<Node> Clone() const { return std::make_shared<Node>(Node{v + 100}); }
};
// Clone returns a plain value although the list holds shared pointers, so the copy has to wrap the
// result again. Doubling marks the clone: 4 becomes 8.
struct ByValue {
    int v;
    ByValue Clone() const { return {v * 2}; }
};

TEST_F(CollectionExtensionsTest, DeepCopyClonesEveryElement) {
    int clones = 0;
    std::vector<Cloneable> values{{1, &clones}, {2, &clones}};
    auto copy = _List::_DeepCopy(values);
    // One Clone call for each element; a further copy through Clone would raise the count above 2.
    EXPECT_EQ(clones, 2);
    EXPECT_EQ(copy[1].v, 2);

    auto n = std::make_shared<Node>(Node{1});
    std::vector<std::shared_ptr<Node>> nodes{n, nullptr};
    auto nc = _List::_DeepCopy(nodes);
    ASSERT_EQ(nc.size(), 2u);
    EXPECT_NE(nc[0], n);
    EXPECT_EQ(nc[0]->v, 101);
    EXPECT_EQ(nc[1], nullptr);  // a null element stays null

    std::vector<std::shared_ptr<ByValue>> bv{std::make_shared<ByValue>(ByValue{4})};
    EXPECT_EQ(_List::_DeepCopy(bv)[0]->v, 8);
}

// Containers with one element make the random result certain, so every round can be checked
// exactly.
TEST_F(CollectionExtensionsTest, RandomPicks) {
    std::vector<int> one{42};
    std::array<char, 1> letter{'Q'};
    std::map<std::string, int> single{{"only", 1}};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(_List::_GetRandom(one), 42);
        EXPECT_EQ(_Array::_Random(letter), 'Q');
        EXPECT_EQ(_IDictionary::_RandomKey(single), "only");
    }
    std::vector<int> many{0, 1, 2, 3};
    std::set<int> seen;
    // The dereference relies on many not being empty, since an empty pick gives no value. With
    // even odds, 200 draws miss one of the four values with a chance of about 4 * 0.75^200, far
    // too small to matter.
    for (int i = 0; i < 200; ++i) seen.insert(*_Array::_Random(many));
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CollectionExtensionsTest, EmptyPicksLogAndGiveNothing) {
    // The list pick is silent when empty, unlike the array and dictionary picks below. Those log
    // one and two lines, which makes the 3 Info lines at the end.
    EXPECT_EQ(_List::_GetRandom(std::vector<int>{}), std::nullopt);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(_Array::_Random(std::vector<std::string>{}), std::nullopt);
    EXPECT_EQ(countLines("Array está vazio"), 1);
    std::unordered_map<int, int> empty;
    EXPECT_EQ(_IDictionary::_RandomKey(empty), std::nullopt);
    // The cast gives the template a map type to deduce, which a bare nullptr can't.
    EXPECT_EQ(_IDictionary::_RandomKey(static_cast<const std::map<int, int>*>(nullptr)), std::nullopt);
    EXPECT_EQ(countLines("O dicionário está vazio ou nulo."), 2);
    EXPECT_EQ(log.count(engine::LogLevel::Info), 3);
}

TEST_F(CollectionExtensionsTest, GuardedMapAdds) {
    std::map<std::string, int> m{{"a", 1}};
    // An existing key keeps its value, so "a" stays 1 and the 9 is dropped.
    _IDictionary::_AddIfNotExists(m, std::string("a"), 9);
    _IDictionary::_AddIfNotExists(m, std::string("b"), 2);
    EXPECT_EQ(m, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

    std::map<std::string, Handle<GameObject>> sounds;
    EXPECT_FALSE(_IDictionary::_AddNotNull(sounds, std::string("x"), Handle<GameObject>()));
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(log.lines().empty());
    auto g = GameObject::create("g");
    EXPECT_TRUE(_IDictionary::_AddNotNull(sounds, std::string("x"), g));
    // Both refusals return false, but a null value is refused silently while a taken key logs an
    // Error and keeps the first object.
    EXPECT_FALSE(_IDictionary::_AddNotNull(sounds, std::string("x"), GameObject::create("h")));
    EXPECT_EQ(sounds.at("x"), g);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(CollectionExtensionsTest, MissingOrEmptySequence) {
    using Extensions::_ICollection;
    // The helper takes a container or a pointer to one; a null pointer counts as empty.
    EXPECT_TRUE(_ICollection::_Null0(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(_ICollection::_Null0(std::vector<int>{}));
    std::vector<int> one{1};
    EXPECT_FALSE(_ICollection::_Null0(one));
    EXPECT_FALSE(_ICollection::_Null0(&one));
}

TEST_F(CollectionExtensionsTest, EnumMemberByPlace) {
    EXPECT_EQ(_Enum::_eGet(States::Paused, 2), States::InMenu);
    EXPECT_EQ(_Enum::_eGet<States>(0), States::Paused);
    // With three members the last place is 2, so 3 is just past the end: it gives no value and
    // logs one Error.
    EXPECT_EQ(_Enum::_eGet<States>(3), std::nullopt);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(CollectionExtensionsTest, PickOneOfTwo) {
    std::string calls;
    auto a = [&] { calls += "a"; };
    auto b = [&] { calls += "b"; };
    _Bool::_IfTrue(false, a, b);
    _Bool::_IfTrue(false, a);
    _Bool::_IfTrue(true, a, b);
    _Bool::_IfTrue(true);
    // The calls in order: false runs b, false without a second action runs nothing, true runs a,
    // and true without actions runs nothing. That leaves "ba".
    EXPECT_EQ(calls, "ba");

    engine::Event<> yes, no;
    int y = 0, n = 0;
    yes.addListener([&] { ++y; });
    no.addListener([&] { ++n; });
    _Bool::_IfTrue(false, &yes, &no);
    // Without a second event a false condition raises nothing, so each counter ends at 1.
    _Bool::_IfTrue(false, &yes);
    _Bool::_IfTrue(true, &yes, &no);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(n, 1);
}

}  // namespace
