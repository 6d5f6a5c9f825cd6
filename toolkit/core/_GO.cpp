/*
 * Works on one scene object at a time, reaching its children by number, testing it for null and
 * cleaning its name. The name helpers read the object's name and pass it to two plain text
 * functions, one dropping the first bracketed part and one dropping a given text. They return new
 * strings and do not rename the object.
 */
#include "toolkit/core/_GO.hpp"

#include "engine/core/engine.hpp"

namespace toolkit {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::vector<engine::Handle<engine::Transform>> _GO::_ChdAll(const engine::GameObject& GO) {
    std::vector<engine::Handle<engine::Transform>> out;
    for (auto& c : GO.children()) out.push_back(c->transform().self<engine::Transform>());
    return out;
}

engine::Handle<engine::GameObject> _GO::_Chd(const engine::GameObject& GO, int Filho) {
    auto c = GO.child(Filho);
    if (!c.isSet())
        engine::Log::error("Índice de filho fora do intervalo: " + std::to_string(Filho), GO.name());
    return c;
}

// A missing first child comes back as the null handle, already logged by _Chd, so it is not
// dereferenced.
engine::Handle<engine::GameObject> _GO::_Neto(const engine::GameObject& GO, int Filho, int Neto) {
    auto c = _Chd(GO, Filho);
    return c.isSet() ? _Chd(*c, Neto) : c;
}

bool _GO::_Null(const engine::Handle<engine::GameObject>& GO, bool AvisarLog,
                const engine::Handle<engine::GameObject>& GO_ParaSinalizar) {
    if (GO) return false;
    if (AvisarLog) engine::Log::info("Objeto está nulo", GO_ParaSinalizar.isSet() ? GO_ParaSinalizar->name() : "");
    return true;
}

// Only the first pair goes: "Cell (3) (Clone)" keeps "(Clone)". When the first ")" stands before
// the first "(", as in "a) (b)", the text is only trimmed.
std::string _GO::withoutFirstBrackets(const std::string& text) {
    std::string s = text;
    auto open = s.find('(');
    auto close = s.find(')');
    if (open != std::string::npos && close != std::string::npos && open < close) s.erase(open, close - open + 1);
    return trim(s);
}

std::string _GO::removeAll(const std::string& text, const std::string& part) {
    // An empty part would match at every place without moving on, so the loop below would not end.
    if (part.empty()) return text;
    std::string out;
    std::size_t at = 0;
    // One pass from left to right; joined pieces are not searched again, so removing "ab" from
    // "aabb" leaves "ab".
    for (std::size_t hit; (hit = text.find(part, at)) != std::string::npos; at = hit + part.size())
        out.append(text, at, hit - at);
    out.append(text, at, std::string::npos);
    return out;
}

std::string _GO::NameSC(const engine::GameObject& GO) { return withoutFirstBrackets(GO.name()); }

bool _GO::CompareNameSC(const engine::GameObject& GO, const std::string& Name2Compare) {
    return NameSC(GO) == Name2Compare;
}

// "Cell(Clone)" matches "Cell", but "Cell (Clone)" does not, because its space is kept.
bool _GO::NameSCCheck(const engine::GameObject& GO, const std::string& NameToCompare) {
    return NameToCompare == removeAll(GO.name(), "(Clone)");
}

std::string _GO::NameRemove(const engine::GameObject& GO, const std::string& NameToCompare) {
    if (NameToCompare.empty()) {
        engine::Log::error("NameRemove: o texto a remover está vazio", GO.name());
        return GO.name();
    }
    return removeAll(GO.name(), NameToCompare);
}

void _GO::_DestroyMe(engine::GameObject& GO, float time) { engine::destroy(GO.handle(), time > 0 ? time : 0); }

}  // namespace toolkit
