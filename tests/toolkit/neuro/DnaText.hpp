#pragma once
// The DNA fixtures' text form (tests/fixtures/dna/README.md), parsed into a plain description
// that can be compared with a DNA and turned into one.
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"
#include "toolkit/neuro/_IA_DNA.hpp"

namespace neurotest {

struct NodeText {
    int entrances = 0, min = 0, max = 0;
    toolkit::_eFuncaoAtivacao activation{};
    std::vector<float> weights;
};

struct LayerText {
    int nodes = 0;
    toolkit::_eFuncaoAtivacao activation{};
    std::vector<NodeText> nodeList;
};

struct DnaText {
    float fitness = 0;
    int inputs = 0, outputs = 0;
    std::vector<LayerText> layers;
    bool backrefs = false;
};

inline std::string fixturePath(const std::string& name) { return std::string(WS_FIXTURES "/dna/") + name; }

inline toolkit::_eFuncaoAtivacao activationNamed(const std::string& name) {
    const char* names[] = {"_ReLU", "_Tanh", "_Sigmoid", "_OutPut"};
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) return static_cast<toolkit::_eFuncaoAtivacao>(i);
    throw std::runtime_error("unknown activation " + name);
}

// The value of "key=value" among a line's words.
inline std::string field(const std::string& line, const std::string& key) {
    std::istringstream words(line);
    for (std::string w; words >> w;)
        if (w.rfind(key + "=", 0) == 0) return w.substr(key.size() + 1);
    throw std::runtime_error("no " + key + " in " + line);
}

inline DnaText parseDnaText(const std::string& text) {
    DnaText d;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("fitness=", 0) == 0) d.fitness = std::strtof(field(line, "fitness").c_str(), nullptr);
        else if (line.rfind("inputs=", 0) == 0) d.inputs = std::stoi(field(line, "inputs"));
        else if (line.rfind("outputs=", 0) == 0) d.outputs = std::stoi(field(line, "outputs"));
        else if (line.rfind("layer ", 0) == 0)
            d.layers.push_back({std::stoi(field(line, "nodes")), activationNamed(field(line, "activation")), {}});
        else if (line.rfind("node ", 0) == 0) {
            NodeText n{std::stoi(field(line, "entrances")), std::stoi(field(line, "min")), std::stoi(field(line, "max")),
                       activationNamed(field(line, "activation")), {}};
            std::istringstream ws(field(line, "weights"));
            for (std::string w; std::getline(ws, w, ',');) n.weights.push_back(std::strtof(w.c_str(), nullptr));
            d.layers.back().nodeList.push_back(std::move(n));
        } else if (line == "backrefs=ok") d.backrefs = true;
    }
    return d;
}

// A DNA built from the description, through the module's own creation.
inline std::shared_ptr<toolkit::_IA_DNA> buildDna(const DnaText& d) {
    toolkit::_IA_DNA::Layers layers;
    for (const auto& l : d.layers) layers.push_back(toolkit::_IA_HiddenLayer::_Create(l.nodes, l.activation));
    auto dna = toolkit::_IA_DNA::_Create(d.inputs, d.outputs, d.fitness, layers);
    for (size_t i = 0; i < d.layers.size(); ++i)
        for (size_t j = 0; j < d.layers[i].nodeList.size(); ++j)
            for (size_t k = 0; k < d.layers[i].nodeList[j].weights.size(); ++k)
                dna->_HiddenLayers[i]->_Nodes[j]->_Values[k]->_Value = d.layers[i].nodeList[j].weights[k];
    return dna;
}

inline std::vector<uint8_t> fixtureBytes(const std::string& name) {
    const std::string s = testsupport::readFile(fixturePath(name));
    return {s.begin(), s.end()};
}

}  // namespace neurotest
