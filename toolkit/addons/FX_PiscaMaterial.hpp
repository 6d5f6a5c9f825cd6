#pragma once
// Flashes the sprite on its object by swapping materials on a fixed rhythm (scaled time):
// mPisca for TempoNoPisca seconds, then mNormal for TempoForaPisca seconds, starting with a flash.
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace toolkit {

class FX_PiscaMaterial : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> mNormal;
    std::shared_ptr<engine::Material> mPisca;
    float TempoForaPisca = 0;
    float TempoNoPisca = 0;
    engine::Handle<engine::SpriteRenderer> MaterialHe;  // state: the renderer on this object

    // One flash.
    void PiscaMaterial();

    void start() override;
};

}  // namespace toolkit
