#pragma once
// The core toolkit's headless engine (0.1 s frames, log capture) with the input service, and a
// character built the way the skeleton effects expect it.
#include <string>

#include "../core/CoreFixture.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/skeleton/skeleton_renderer.hpp"
#include "toolkit/core/_PlayerData.hpp"

namespace tktest {

class AddonsFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        input = &engine.emplaceService<engine::Input>();
    }

    // A character: hub and skeleton on "Character", slots {Body: "corpo", Head: "cabeca", Empty:
    // no attachment}, all white; `effect` is the child object the skeleton effects go on.
    struct Character {
        engine::Handle<engine::GameObject> root, effect;
        engine::Handle<engine::SkeletonRenderer> renderer;
        engine::Skeleton& skeleton() const { return renderer->skeleton(); }
    };
    Character character() {
        Character c;
        engine.beginBatch();  // the hub wakes with its settings in place
        c.root = engine::GameObject::create("Character");
        c.effect = engine::GameObject::create("Effect", c.root);
        engine::Skeleton s;
        s.addSlot("Body", engine::Color::white(), "corpo");
        s.addSlot("Head", engine::Color::white(), "cabeca");
        s.addSlot("Empty", engine::Color::white());
        c.renderer = c.root->addComponent<engine::SkeletonRenderer>(std::move(s));
        c.root->addComponent<toolkit::_PlayerData>()->_GO_Scripts = c.effect;
        engine.endBatch();
        return c;
    }

    engine::Input* input = nullptr;
};

}  // namespace tktest
