#pragma once
// Creation of a DNA with random whole-number weights and mutation of a son from a father, with
// the engine's shared random generator.
#include "toolkit/neuro/_IA_DNA.hpp"

namespace toolkit {

class _IA_AdminRandomize {
public:
    // A DNA over the given layers (adopted), each weight a whole number from its node's
    // _MinWeight (included) to _MaxWeight (excluded).
    std::shared_ptr<_IA_DNA> _CreateDNA(int NumberOfInputs, int NumberOfOutputs, float startFitness,
                                        _IA_DNA::Layers neuroniosHidden);

    // Son weight = father weight + r x (father node's _MaxWeight x mutatePct), r fresh in [-1, 1]
    // per weight, limited to the son node's bounds; nothing else of the son changes. A son
    // lacking any layer, node or weight of the father is left as it is (logged); returns whether
    // the son was mutated.
    bool _MutateDNA(_IA_DNA& DNA2Mutate, const _IA_DNA& DNAFather, float mutatePct);
};

}  // namespace toolkit
