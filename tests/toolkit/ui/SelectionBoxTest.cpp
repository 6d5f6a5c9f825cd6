/*
 * Checks three selection and editing widgets: a button group with single or multiple selection, an
 * older-style box of keyed entries with highlights, and a label that turns into an input field.
 * Tests call the pointer handlers and public methods directly, then compare the stored selection
 * with what is visible, because the two must never drift apart. Event counters and an order string
 * record what was raised and in which sequence. Every scene needs one frame after it is built,
 * since the widgets register their buttons, apply the first selection or hide the field in their
 * start step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiKitFixture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/text.hpp"
#include "toolkit/ui/CP_SelectBox.hpp"
#include "toolkit/ui/CP_SelectBox2_ButtonSelect.hpp"
#include "toolkit/ui/CP_SelectBox2_Controller.hpp"
#include "toolkit/ui/CP_SelectBox_Target.hpp"
#include "toolkit/ui/CP_TextEditable.hpp"

using engine::GameObject;
using engine::Handle;
using toolkit::CP_SelectBox2_ButtonSelect;
using toolkit::CP_SelectBox2_Controller;

namespace {

// The tint of an unselected button's image, a mid grey. It is compared exactly, so it is computed
// with the same division by 255 that the expected color needs.
const engine::Color kOff{116 / 255.0f, 116 / 255.0f, 116 / 255.0f, 1};

// A group over buttons "A", "B", "C" (each with an image and an effect object); the group
// counts its _OnClick and each button its _SonClickEvent.
class SelectBox2ControllerTest : public tkuitest::UiKitFixture {
protected:
    // presets marks the buttons that the scene already shows as selected, in the order A, B, C;
    // they are set before the frame that registers the buttons.
    void make(bool onlyOne, std::vector<bool> presets = {false, false, false}) {
        build([=, this] {
            auto root = GameObject::createUI("Gender");
            group = root->addComponent<CP_SelectBox2_Controller>();
            group->ID = "Gender";
            group->_OnlyOne = onlyOne;
            group->_OnClick.addPersistentListener([this] { ++groupClicks; });
            const char* ids[] = {"A", "B", "C"};
            for (int i = 0; i < 3; ++i) {
                auto go = GameObject::createUI(ids[i], root);
                images[i] = go->addComponent<engine::Image>();
                auto b = go->addComponent<CP_SelectBox2_ButtonSelect>();
                b->_Identifier = ids[i];
                b->_IsSelected = presets[static_cast<std::size_t>(i)];
                b->_MyFX = GameObject::createUI("FX", go);
                // i is captured by value, so each listener keeps its own index after the loop has
                // moved on.
                b->_SonClickEvent.addPersistentListener([this, i] { ++sonClicks[i]; });
                buttons[i] = b;
            }
        });
        engine.frame();
    }
    // Calls the button's handler without any pointer position, so no raycast or screen layout is
    // involved.
    void click(int i) { buttons[i]->onPointerClick(engine::PointerEventData{}); }
    // Compares the three signs of a selection on each button, the flag, the effect object and the
    // image color, with the expected state.
    void expectShown(const std::vector<bool>& on) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            bool sel = on[static_cast<std::size_t>(i)];
            EXPECT_EQ(buttons[i]->_IsSelected, sel);
            EXPECT_EQ(buttons[i]->_MyFX->activeSelf(), sel);
            EXPECT_EQ(images[i]->color(), sel ? engine::Color::white() : kOff);
        }
    }

    Handle<CP_SelectBox2_Controller> group;
    Handle<CP_SelectBox2_ButtonSelect> buttons[3];
    Handle<engine::Image> images[3];
    int groupClicks = 0;
    int sonClicks[3] = {0, 0, 0};
};

// In single mode a click moves the selection and a click on the selected button changes nothing.
// In multi mode a click toggles, but the last selected button can't be switched off: from A and B,
// clicking A leaves B, and clicking B then keeps B.
TEST_F(SelectBox2ControllerTest, ClickSequencesFollowTheSelectionRule) {
    struct Case {
        const char* name;
        bool onlyOne;
        std::vector<bool> presets;
        std::vector<int> clicks;
        std::vector<std::string> selected;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"single: nothing preset", true, {false, false, false}, {}, {}, {false, false, false}},
        {"single: click selects", true, {false, false, false}, {1}, {"B"}, {false, true, false}},
        {"single: another click moves it", true, {false, false, false}, {1, 2}, {"C"}, {false, false, true}},
        {"single: the selected one stays", true, {false, false, false}, {1, 2, 2}, {"C"}, {false, false, true}},
        {"single: last preset wins", true, {true, false, true}, {}, {"C"}, {false, false, true}},
        {"multi: adds in click order", false, {false, false, false}, {2, 0}, {"C", "A"}, {true, false, true}},
        {"multi: click deselects", false, {true, true, false}, {0}, {"B"}, {false, true, false}},
        {"multi: last one stays", false, {true, true, false}, {0, 1}, {"B"}, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture object, so the counters must start again before each scene
        // is built.
        groupClicks = 0;
        sonClicks[0] = sonClicks[1] = sonClicks[2] = 0;
        make(c.onlyOne, c.presets);
        EXPECT_EQ(groupClicks, 3);  // one per registered button at start, whatever the presets
        for (int i : c.clicks) click(i);
        // The list is in selection order, not button order: clicks on 2 and then 0 give C, A. The
        // single-identifier getter returns its first entry, here C.
        EXPECT_EQ(group->_GetSelectedIdentifiers(), c.selected);
        EXPECT_EQ(group->_GetOnlyOneSelectedIdentifier(),
                  c.selected.empty() ? std::nullopt : std::optional<std::string>(c.selected.front()));
        expectShown(c.shown);
        // Every click raises both events, also when the rule changed nothing.
        EXPECT_EQ(groupClicks, 3 + static_cast<int>(c.clicks.size()));
        for (int i = 0; i < 3; ++i) {
            int expected = 1;
            // The count starts at 1 for the event raised at registration, and the comparison adds
            // 1 for each click on this button. Clicks {1, 2, 2} give A 1, B 2 and C 3, and the
            // group 3 + 3 = 6.
            for (int k : c.clicks) expected += k == i;
            EXPECT_EQ(sonClicks[i], expected);
        }
    }
}

TEST_F(SelectBox2ControllerTest, SelectByIdSelectsSilentlyAndIgnoresUnknownIds) {
    make(true);
    click(0);
    // The count so far is kept to show that selecting by ID raises no event, unlike a click.
    int clicks = groupClicks;
    group->_SelectByID("nobody");
    group->_SelectByID("b");  // case-sensitive
    EXPECT_EQ(group->_GetOnlyOneSelectedIdentifier(), "A");
    group->_SelectByID("B");
    EXPECT_EQ(group->_GetSelectedIdentifiers(), std::vector<std::string>{"B"});
    expectShown({false, true, false});
    EXPECT_EQ(groupClicks, clicks);
    // The one event is from registration at the start; the silent selection of B added none.
    EXPECT_EQ(sonClicks[1], 1);
}

TEST_F(SelectBox2ControllerTest, DeselectAllShowsEveryButtonOffAndReportsNoIdentifier) {
    make(false, {true, true, false});
    // Held by reference on purpose: a copy would not show the later changes.
    auto& live = group->_GetSelectedIdentifiers();
    // Goes further than clicks can, since the rule that keeps the last selected button does not
    // apply here.
    group->DeselectAll();
    expectShown({false, false, false});
    EXPECT_EQ(group->_GetOnlyOneSelectedIdentifier(), std::nullopt);
    EXPECT_TRUE(live.empty());
    click(2);  // the list handed out earlier is the live one
    EXPECT_EQ(live, std::vector<std::string>{"C"});
}

TEST_F(SelectBox2ControllerTest, LateButtonsRegisterOnceAndUnregisteredOnesIgnoreClicks) {
    make(true);
    Handle<CP_SelectBox2_ButtonSelect> late;
    auto go = GameObject::createUI("D", group->gameObjectHandle());
    go->addComponent<engine::Image>();
    late = go->addComponent<CP_SelectBox2_ButtonSelect>();
    late->_Identifier = "D";
    // Without a registration the button has no group to ask, so it neither selects itself nor
    // raises the group's event.
    late->onPointerClick(engine::PointerEventData{});  // not registered yet
    EXPECT_FALSE(late->_IsSelected);
    EXPECT_EQ(groupClicks, 3);

    group->_RegisterButton(late);
    // The repeated call must not add a second entry or raise the event again: four buttons, and
    // the count goes from 3 to 4 only.
    group->_RegisterButton(late);
    EXPECT_EQ(group->buttons().size(), 4u);
    EXPECT_EQ(groupClicks, 4);
    late->onPointerClick(engine::PointerEventData{});
    EXPECT_EQ(group->_GetOnlyOneSelectedIdentifier(), "D");
}

TEST_F(SelectBox2ControllerTest, ButtonsOnInactiveObjectsAtTheStartAreNotRegistered) {
    build([this] {
        auto root = GameObject::createUI("Group");
        group = root->addComponent<CP_SelectBox2_Controller>();
        group->_OnClick.addPersistentListener([this] { ++groupClicks; });
        for (const char* id : {"On", "Off"}) {
            auto go = GameObject::createUI(id, root);
            go->addComponent<engine::Image>();
            go->addComponent<CP_SelectBox2_ButtonSelect>()->_Identifier = id;
            // Done while the scene is being built, before the start step looks for buttons, so the
            // inactive one is not found.
            go->setActive(std::string(id) == "On");
        }
    });
    engine.frame();
    ASSERT_EQ(group->buttons().size(), 1u);
    EXPECT_EQ(group->buttons()[0]->_Identifier, "On");
    EXPECT_EQ(groupClicks, 1);
}

// Entries keyed "a", "b", "c", each a clickable object with a highlight.
class CPSelectBoxTest : public tkuitest::UiKitFixture {
protected:
    // startEmpty asks for no selection at the start, and selected is the key to highlight; both
    // count only when initOnStart is true.
    void make(bool initOnStart, bool startEmpty, const std::string& selected) {
        build([=, this] {
            auto root = GameObject::createUI("Box");
            box = root->addComponent<toolkit::CP_SelectBox>();
            box->InitOnStart = initOnStart;
            box->ComecarSemSelecao = startEmpty;
            box->_SelectedItem = selected;
            box->OnClickIMG.addPersistentListener([this] { order += "group "; });
            const char* keys[] = {"a", "b", "c"};
            for (int i = 0; i < 3; ++i) {
                objs[i] = GameObject::createUI(keys[i], root);
                fx[i] = GameObject::createUI("FX", objs[i]);
                fx[i]->setActive(i == 0);  // the scene shows "a" highlighted
                // Each entry ties the clickable object to its highlight and to the key that
                // _SelectedItem and _SelectThis use.
                box->_ImgsSelecteds.push_back({objs[i], fx[i], keys[i]});
            }
        });
        engine.frame();
    }
    std::vector<bool> highlights() const { return {fx[0]->activeSelf(), fx[1]->activeSelf(), fx[2]->activeSelf()}; }

    Handle<toolkit::CP_SelectBox> box;
    Handle<GameObject> objs[3], fx[3];
    std::string order;
};

// An unknown key such as "zz" leaves the scene's highlight on "a" as it was, startEmpty wins over
// a valid key, and with init off even a valid "b" is not applied.
TEST_F(CPSelectBoxTest, StartAppliesTheInitialSelection) {
    struct Case {
        bool init, empty;
        const char* selected;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {true, false, "b", {false, true, false}},
        {true, false, "zz", {true, false, false}},
        {true, true, "b", {false, false, false}},
        {false, false, "b", {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        make(c.init, c.empty, c.selected);
        EXPECT_EQ(highlights(), c.shown);
    }
}

TEST_F(CPSelectBoxTest, ClickHighlightsTheEntryThenRaisesGroupAndRelayEvents) {
    make(false, false, "");
    // make adds no such component, so finding one shows that the box attached it to its entry's
    // object, even with InitOnStart off.
    auto target = objs[2]->getComponent<toolkit::CP_SelectBox_Target>();
    ASSERT_TRUE(target);
    target->_PosClickEvent.addListener([this] { order += "relay"; });
    target->onPointerClick(engine::PointerEventData{});
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(box->_SelectedItem, "c");
    // The box raises its own event before the entry's relay, so listeners on the relay can count
    // on the new selection being in place.
    EXPECT_EQ(order, "group relay");

    auto stranger = GameObject::createUI("stranger");
    // An object that belongs to no entry switches all highlights off, yet the stored key stays at
    // the last real selection, "c".
    box->_SelectThisImg(stranger);
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(box->_SelectedItem, "c");
    // An empty handle must be harmless; the selection by key that follows has to work as usual.
    box->_SelectThisImg({});
    box->_SelectThis("a");
    EXPECT_EQ(highlights(), (std::vector<bool>{true, false, false}));
}

using CPTextEditableTest = tkuitest::UiKitFixture;

// Opening shows the field, fills it with the label's text and gives it the focus; closing writes
// the edited text back to the label and hides the field again.
TEST_F(CPTextEditableTest, SwapsTheLabelForTheFieldAndBack) {
    Handle<toolkit::CP_TextEditable> editable;
    Handle<engine::Text> label;
    Handle<engine::InputField> field;
    build([&] {
        auto root = GameObject::createUI("Name");
        label = GameObject::createUI("Label", root)->addComponent<engine::Text>();
        label->setText("Maria");
        field = GameObject::createUI("Field", root)->addComponent<engine::InputField>();
        editable = root->addComponent<toolkit::CP_TextEditable>();
        editable->textMeshPro = label;
        editable->inputField = field;
    });
    engine.frame();
    // The field was built active, so the component's start step must have hidden it.
    EXPECT_FALSE(field->gameObject().activeSelf());
    editable->_OpenTextEdit();
    EXPECT_TRUE(field->gameObject().activeSelf());
    EXPECT_EQ(field->text(), "Maria");
    EXPECT_TRUE(field->isFocused());
    field->setText("Marta");
    editable->_CloseTextEdit();
    EXPECT_EQ(label->text(), "Marta");
    EXPECT_FALSE(field->gameObject().activeSelf());
}

}  // namespace
