#pragma once
// Runs the evolution of networks one generation per life of a scene. _Init reads the best DNA so
// far (the father) from the DNA file, or takes the model, and creates NumberOfSons copies of the
// agent template, each with its DNA mutated from the father. Each son reports through
// _CompareDNA; a better one is written to the file and read back as the new father; after the
// last report the scene is reloaded and the next generation starts from the file.
//
// A game derives its manager from this class and calls the protected operations. Every file
// error is logged as "Arquivo em uso" (the cause beside it) and the generation goes on with the
// father it had. With no father at all (no model, no file), the first son to report becomes it.
// A DNA file that is there but cannot be read is never written over: better sons become the
// father for this generation only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/template.hpp"
#include "engine/core/transform.hpp"
#include "toolkit/neuro/I_IADecisions.hpp"
#include "toolkit/neuro/_IA_AdminRandomize.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"

namespace toolkit {

class Ft_IAManager : public engine::Behaviour {
public:
    // Scene values.
    engine::TemplateRef Pb_IA;                    // the agent; its root carries the agent component
    engine::Handle<engine::Transform> Point2Born;  // sons are created at its position
    engine::Handle<engine::Transform> TR_Parent;   // parent of the sons
    engine::Handle<engine::GameObject> ScriptIA;   // the object holding an agent's components (not read)
    int NumberOfFathers = 1;                       // only the first father is used
    bool PersistentFather = false;                 // not read
    int NumberOfSons = 1;                          // keep it small: every son is a live object
    bool IndividualSonByFather = false;            // not read
    float MutationTaxOfSons = 0;                   // 0 to 1
    bool RebelSons = false;                        // not read
    float PctRebelSons = 0;                        // 0 to 1, not read
    float RebelMutationTax = 0;                    // 0 to 1, not read
    bool PrintBestDNA = false;
    bool InfinityRun = false;
    bool ResetWhenBestIANeverSupered = false;

    // State.
    std::vector<std::shared_ptr<_IA_DNA>> BestDNAByFt;  // entry 0 is the father
    int ResetInfinity = 0;                              // sons still to report
    _IA_AdminRandomize _IA;
    std::string Path;

    const std::shared_ptr<_IA_DNA>& father() const;

protected:
    // Starts a generation; T is the agent component type.
    template <class T>
    void _Init(std::shared_ptr<_IA_DNA> dNAModel, std::string path2Save) {
        static_assert(std::is_base_of_v<I_IADecisions, T>, "the agent component must implement I_IADecisions");
        const int sons = beginGeneration(std::move(dNAModel), std::move(path2Save));
        for (int n = 0; n < sons; ++n) {
            auto son = bornSon();
            if (!son) continue;
            auto agent = son->template getComponent<T>();
            mutateSon(agent ? static_cast<I_IADecisions*>(agent.get()) : nullptr);
        }
        endInit();
    }

    // One son reports its DNA, fitness set. Higher is better when BiggerBest, lower otherwise.
    void _CompareDNA(const std::shared_ptr<_IA_DNA>& DnaHere, bool BiggerBest = false);
    // Reloads the scene when valueWorstFitness can no longer beat the father (only when
    // ResetWhenBestIANeverSupered).
    void _CheckImpossibleWin(float valueWorstFitness, bool BiggerBest = false);
    // Reloads the scene once every son has reported, unless InfinityRun.
    void _ResetInfinity();

private:
    void SaveDNA(const std::shared_ptr<_IA_DNA>& dnaHere);

    // Steps of _Init that do not depend on the agent type; beginGeneration gives the son count.
    int beginGeneration(std::shared_ptr<_IA_DNA> model, std::string path);
    engine::Handle<engine::GameObject> bornSon();
    void mutateSon(I_IADecisions* agent);
    void endInit();
    void reload();

    bool fileUnreadable_ = false;  // the DNA file is there but could not be read: never replaced
};

}  // namespace toolkit
