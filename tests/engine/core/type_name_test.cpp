#include "engine/core/type_name.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace typenametest {
template <class T>
struct Box {};
struct Item {};
}  // namespace typenametest

namespace {

struct Local {};

TEST(TypeName, LogTextsNameATypeWithoutItsNamespaces) {
    const std::pair<const char*, const char*> cases[] = {
        {"toolkit::Panel_Zoom", "Panel_Zoom"},
        {"engine::ui::Image", "Image"},
        {"_Canvas", "_Canvas"},
        {"toolkit::_List<game::WS_Cell>", "_List<WS_Cell>"},
        {"std::map<int, engine::Handle<engine::GameObject> >", "map<int, Handle<GameObject> >"},
        {"(anonymous namespace)::Local", "Local"},
        {"game::(anonymous namespace)::Hidden*", "Hidden*"},
    };
    for (auto [full, plain] : cases) EXPECT_EQ(engine::withoutQualifiers(full), plain) << full;

    EXPECT_EQ(engine::typeName<typenametest::Box<typenametest::Item>>(), "Box<Item>");
    EXPECT_EQ(engine::typeName<Local>(), "Local");
    EXPECT_EQ(engine::demangle(typeid(typenametest::Item)), "typenametest::Item");  // the full name stays at hand
}

}  // namespace
