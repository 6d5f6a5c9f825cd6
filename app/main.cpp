#include "engine/core/engine.hpp"

int main() {
    engine::Engine e;
    e.runFrames(1);
    return 0;
}
