#pragma once
// NullBackend: draws nothing and counts what it was given. For tests and benchmarks that
// measure everything up to the rasteriser, and for runs where no pixels matter.
#include "engine/render/render_backend.hpp"

namespace engine {

class NullBackend final : public RenderBackend {
public:
    NullBackend(int width = 540, int height = 960) : width_(width), height_(height) {}

    std::string name() const override { return "null"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    void beginFrame(Color32) override {
        ++stats_.frames;
        stats_.commands = stats_.triangles = stats_.quadCopies = stats_.drawCalls = stats_.uploads = stats_.coverageMixes = 0;
    }
    void draw(const ScreenCommand& cmd) override {
        ++stats_.commands;
        ++totalCommands_;
        stats_.triangles += static_cast<int>((cmd.indices.empty() ? cmd.vertices.size() : cmd.indices.size()) / 3);
        // As many calls as a window would make.
        PixelRect parts[4];
        if (!cmd.clip && !cmd.exclude) ++stats_.drawCalls;
        else stats_.drawCalls += clipParts(cmd, width_, height_, parts);
    }
    bool acquireFrame(RenderImage&) override { return false; }
    void commitFrame(const RenderImage&) override {}
    void endFrame() override {}

    long totalCommands() const { return totalCommands_; }

private:
    int width_, height_;
    long totalCommands_ = 0;
};

}  // namespace engine
