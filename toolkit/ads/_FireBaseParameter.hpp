#pragma once
// Sends the level-start event. It does not wait for, nor depend on, the dependency check.
namespace toolkit {

class _FireBaseParameter {
public:
    _FireBaseParameter() = delete;

    static void _SetLevelHere(int level);
};

}  // namespace toolkit
