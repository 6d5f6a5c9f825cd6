#pragma once
// Raised for a case the code does not handle, such as an activation value outside the four.
#include <stdexcept>

namespace toolkit {

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace toolkit
