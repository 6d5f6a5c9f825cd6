#pragma once
// Languages of the dropdown module; nothing uses it.
namespace toolkit {

enum class _eLanguage : int { NaoEscolhido = 0, Portuguese = 1, English = 2, Spanish = 3 };

}  // namespace toolkit
