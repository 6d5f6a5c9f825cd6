/*
 * Tests a Skeleton as an ordered list of named, coloured slots, and the SkeletonRenderer that
 * turns it into draw commands. Both halves start from the same four-slot sample. A slot's index
 * decides its place in the draw order and also the height of its band, so a slot without an
 * attachment leaves a gap and does not shift the ones above it. The renderer tests call
 * collectDraw directly and compare vertex colours and positions after the object's transform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_renderer.hpp"

using namespace engine;

namespace {

// The tests index these slots as 0 to 3, so adding or moving one changes their expected values.
// The second has no attachment, which gives the renderer a slot to skip.
Skeleton character() {
    Skeleton s;
    s.addSlot("legs", Color(1, 0, 0, 1), "legs");
    s.addSlot("shadow", Color(0, 0, 0, 0.5f));  // shows nothing
    s.addSlot("body", Color(0, 1, 0, 1), "body");
    s.addSlot("head", Color(0, 0, 1, 0.2f), "head");
    return s;
}

std::vector<std::string> names(const Skeleton& s) {
    std::vector<std::string> out;
    for (const Slot& slot : s.slots()) out.push_back(slot.name());
    return out;
}

TEST(Skeleton, SlotsKeepTheirOrderAndAreFoundByName) {
    Skeleton s = character();
    EXPECT_EQ(names(s), (std::vector<std::string>{"legs", "shadow", "body", "head"}));
    ASSERT_TRUE(s.findSlot("body"));
    // Comparing addresses proves that the lookup returns the stored slot itself and not a copy, so
    // edits through the pointer reach the skeleton.
    EXPECT_EQ(s.findSlot("body"), &s.slots()[2]);
    EXPECT_FALSE(s.findSlot("Body"));
    EXPECT_FALSE(s.findSlot("tail"));
}

TEST(Skeleton, ColourWholeOrAlphaAlone) {
    Skeleton s = character();
    Slot& head = s.slots()[3];
    head.setAlpha(0.75f);
    EXPECT_EQ(head.color(), Color(0, 0, 1, 0.75f));
    head.setColor(Color(0.1f, 0.2f, 0.3f, 0));
    EXPECT_EQ(head.color(), Color(0.1f, 0.2f, 0.3f, 0));
    // The others are untouched.
    EXPECT_EQ(s.slots()[2].color(), Color(0, 1, 0, 1));
}

TEST(Skeleton, AttachmentIsReadWithItsName) {
    Skeleton s = character();
    ASSERT_TRUE(s.slots()[0].attachment());
    EXPECT_EQ(s.slots()[0].attachment()->name, "legs");
    EXPECT_FALSE(s.slots()[1].attachment());
    s.slots()[1].setAttachment(Attachment{"blob"});
    ASSERT_TRUE(s.slots()[1].attachment());
    EXPECT_EQ(s.slots()[1].attachment()->name, "blob");
    s.slots()[0].setAttachment(std::nullopt);
    EXPECT_FALSE(s.slots()[0].attachment());
}

class SkeletonRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        go = GameObject::create("hero");
        renderer = go->addComponent<SkeletonRenderer>(character());
        renderer->slotSize = {2, 1};
        // Unequal scales make swapped axes show up. With a slot size of 2 by 1, slot i spans x
        // from 8 to 12 and starts at y = 20 + 3i.
        go->transform().setLocalPosition({10, 20, 0});
        go->transform().setLocalScale({2, 3, 1});
    }
    void TearDown() override { Log::setStderr(true); }
    DrawList draw() {
        DrawList list;
        renderer->collectDraw(list);
        return list;
    }
    // Declared first, so it is built before the two handles and destroyed after them.
    Engine engine;
    Handle<GameObject> go;
    Handle<SkeletonRenderer> renderer;
};

Color32 rgba(int r, int g, int b, int a) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}

TEST_F(SkeletonRendererTest, OneQuadPerSlotWithAnAttachmentInSlotColourAndOrder) {
    auto list = draw();
    const auto& cmds = list.commands();
    ASSERT_EQ(cmds.size(), 3u);
    // The alpha of 0.2 becomes 0.2 * 255 = 51. The shadow slot has no entry here because it emits
    // no command.
    const Color32 expected[] = {rgba(255, 0, 0, 255), rgba(0, 255, 0, 255), rgba(0, 0, 255, 51)};
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(cmds[i].vertices.size(), 4u);
        for (const Vertex& v : cmds[i].vertices) EXPECT_EQ(v.color, expected[i]);
        EXPECT_FALSE(cmds[i].texture);
        EXPECT_EQ(cmds[i].indices.size(), 6u);
    }
    // Slot 2 ("body") keeps its band even though slot 1 draws nothing: local y 2..3, x -1..1,
    // through position (10, 20) and scale (2, 3).
    const auto& body = cmds[1].vertices;
    EXPECT_EQ(body[0].pos, Vec2(8, 26));
    EXPECT_EQ(body[2].pos, Vec2(12, 29));
}

TEST_F(SkeletonRendererTest, DrawFollowsColourChangesAndAttachments) {
    // The writes go through this view into the renderer's own skeleton, and the next draw must
    // show them without any further call.
    auto slots = renderer->skeleton().slots();
    for (Slot& s : slots) s.setAlpha(0);
    slots[1].setAttachment(Attachment{"shadow"});
    slots[0].setAttachment(std::nullopt);
    renderer->sortingOrder = 5;
    auto list = draw();
    const auto& cmds = list.commands();
    ASSERT_EQ(cmds.size(), 3u);
    // Zero alpha does not suppress a quad; only a missing attachment does. Slot 0 has now lost its
    // attachment and slot 1 gained one, so the three commands are slots 1, 2 and 3.
    const Color32 expected[] = {rgba(0, 0, 0, 0), rgba(0, 255, 0, 0), rgba(0, 0, 255, 0)};
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        EXPECT_EQ(cmds[i].vertices[0].color, expected[i]) << i;
        EXPECT_EQ(cmds[i].order, 5);
    }
    EXPECT_EQ(cmds[0].vertices[0].pos, Vec2(8, 23));  // slot 1's band, local y 1..2
}

}  // namespace
