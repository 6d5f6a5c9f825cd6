#pragma once
// Window shapes the scenes must lay out for, from tall phones to landscape desktops, and the
// rectangle tests the layout checks share.
#include <ostream>
#include <string>
#include <vector>

#include "AppRun.hpp"

namespace e2e::sizes {

struct WindowSize {
    int width = 0, height = 0;
    const char* shape = "";  // "9:21", "16:9"...
    std::string arg() const;   // "540x1260", for --size
    std::string name() const;  // "540x1260_9x21", for test and shot names
};

void PrintTo(const WindowSize& size, std::ostream* out);  // gtest's name for a parameter

// 9:21 (two), 9:19.5, 9:16, 2:3, 3:4, 16:10, 16:9 and a squarish desktop window.
const std::vector<WindowSize>& windowSizes();

// Inside `outer`, give or take `slack` world units (the dump rounds to hundredths).
bool inside(const Rect& inner, const Rect& outer, float slack = 0.02f);
// Sharing more than `slack` on both axes.
bool overlap(const Rect& a, const Rect& b, float slack = 0.02f);
std::string str(const Rect& r);

// The panels named `names` under `parent` ("Canvas"): each must be in the dump, active and
// with a rect, lie on the screen and stay apart from the others. Failures name the window size.
void expectPanelsApartOnScreen(const Dump& dump, const std::string& parent, const std::vector<std::string>& names);

}  // namespace e2e::sizes
