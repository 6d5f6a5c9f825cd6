#pragma once
// Components that carry a string identifier for the canvas registry implement this.
#include <string>

namespace toolkit {

class I_UIidentifier {
public:
    virtual ~I_UIidentifier() = default;
    virtual std::string Identifier() const = 0;
};

}  // namespace toolkit
