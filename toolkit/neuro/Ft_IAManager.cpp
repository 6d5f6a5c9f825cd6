#include "toolkit/neuro/Ft_IAManager.hpp"

#include <charconv>
#include <climits>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "toolkit/core/_SaveLoad.hpp"

namespace toolkit {
namespace {

constexpr const char* kFileError = "Arquivo em uso";

// The shortest decimal text that reads back to the same float.
std::string fitnessText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

const std::shared_ptr<_IA_DNA>& Ft_IAManager::father() const {
    static const std::shared_ptr<_IA_DNA> none;
    return BestDNAByFt.empty() ? none : BestDNAByFt[0];
}

int Ft_IAManager::beginGeneration(std::shared_ptr<_IA_DNA> model, std::string path) {
    int fathers = NumberOfFathers;
    if (fathers <= 0) {
        engine::Log::error("Ft_IAManager: NumberOfFathers is " + std::to_string(fathers) + "; one father is kept");
        fathers = 1;
    }
    BestDNAByFt.assign(static_cast<size_t>(fathers), nullptr);
    Path = std::move(path);
    BestDNAByFt[0] = std::move(model);

    auto stored = _SaveLoad::_TryLoad<_IA_DNA>(Path);
    // A file that is there but cannot be read may hold the best DNA so far: it is never replaced.
    fileUnreadable_ = stored.status == _SaveLoad::_LoadStatus::Unreadable;
    if (stored.status == _SaveLoad::_LoadStatus::Loaded) {
        BestDNAByFt[0] = std::make_shared<_IA_DNA>(std::move(*stored.record));
    } else if (stored.status != _SaveLoad::_LoadStatus::Missing) {  // unreadable or not a DNA
        engine::Log::error(kFileError);
    }

    int sons = NumberOfSons;
    if (sons <= 0) {
        engine::Log::error("Ft_IAManager: NumberOfSons is " + std::to_string(sons) + "; no son is born");
        sons = 0;
    }
    ResetInfinity = sons;
    return sons;
}

engine::Handle<engine::GameObject> Ft_IAManager::bornSon() {
    if (!Pb_IA) {
        engine::Log::error("Ft_IAManager: there is no agent template (Pb_IA); the son is not born");
        return {};
    }
    engine::Vec3 at{};
    if (Point2Born) at = Point2Born->position();
    else engine::Log::error("Ft_IAManager: there is no birth point (Point2Born); the son is born at the origin");
    const engine::Handle<engine::GameObject> parent = TR_Parent ? TR_Parent->gameObjectHandle() : engine::Handle<engine::GameObject>{};
    return engine::instantiate(*Pb_IA, at, 0.0f, parent);  // unrotated in the world, whatever the parent's turn
}

void Ft_IAManager::mutateSon(I_IADecisions* agent) {
    const auto& best = father();
    if (!best) return;  // no model and no file: the sons keep the DNA they were born with
    if (!agent) {
        engine::Log::error("Ft_IAManager: the son has no agent component; it is not mutated");
        return;
    }
    const auto dna = agent->_DNA();
    if (!dna) {
        engine::Log::error("Ft_IAManager: the son's agent has no DNA; it is not mutated");
        return;
    }
    _IA._MutateDNA(*dna, *best, MutationTaxOfSons);
}

void Ft_IAManager::endInit() {
    if (!PrintBestDNA) return;
    if (const auto& best = father()) engine::Log::info(fitnessText(best->_Fitness));
    else engine::Log::warning("Ft_IAManager: there is no father yet");
}

void Ft_IAManager::_CompareDNA(const std::shared_ptr<_IA_DNA>& DnaHere, bool BiggerBest) {
    if (ResetInfinity > INT_MIN) --ResetInfinity;
    if (!DnaHere) {
        engine::Log::error("Ft_IAManager: a son reported no DNA");
    } else if (const auto& best = father(); !best) {
        // A first generation without a model is legitimate: its sons are all unmutated.
        engine::Log::warning("Ft_IAManager: there is no father yet; this son becomes the father");
        SaveDNA(DnaHere);
    } else if (BiggerBest ? DnaHere->_Fitness > best->_Fitness : DnaHere->_Fitness < best->_Fitness) {
        SaveDNA(DnaHere);
    }
    if (!InfinityRun && ResetInfinity <= 0) reload();
}

void Ft_IAManager::SaveDNA(const std::shared_ptr<_IA_DNA>& dnaHere) {
    if (BestDNAByFt.empty()) BestDNAByFt.resize(1);
    if (fileUnreadable_) {
        engine::Log::error(std::string(kFileError) + " (Ft_IAManager: the DNA file \"" + Path +
                           "\" could not be read; it is kept as it is and the new father is not saved)");
        BestDNAByFt[0] = dnaHere->clone();
        engine::Log::info("Nasce um novo pai mais inteligente! " + fitnessText(BestDNAByFt[0]->_Fitness));
        return;
    }
    if (!_SaveLoad::_Save(*dnaHere, Path)) engine::Log::error(kFileError);
    auto stored = _SaveLoad::_TryLoad<_IA_DNA>(Path);
    if (stored.status == _SaveLoad::_LoadStatus::Loaded) {
        BestDNAByFt[0] = std::make_shared<_IA_DNA>(std::move(*stored.record));
    } else {
        engine::Log::error(kFileError);
        // Nothing read back: the last good father stays; with none, a copy of this son.
        if (!BestDNAByFt[0]) BestDNAByFt[0] = dnaHere->clone();
    }
    if (const auto& best = father())
        engine::Log::info("Nasce um novo pai mais inteligente! " + fitnessText(best->_Fitness));
}

void Ft_IAManager::_CheckImpossibleWin(float valueWorstFitness, bool BiggerBest) {
    if (!ResetWhenBestIANeverSupered) return;
    const auto& best = father();
    if (!best) {
        engine::Log::error("Ft_IAManager: there is no father to compare with");
        return;
    }
    if (BiggerBest ? valueWorstFitness < best->_Fitness : valueWorstFitness > best->_Fitness) reload();
}

void Ft_IAManager::_ResetInfinity() {
    if (!InfinityRun && ResetInfinity <= 0) reload();
}

void Ft_IAManager::reload() { engine::app().reloadScene(); }

}  // namespace toolkit
