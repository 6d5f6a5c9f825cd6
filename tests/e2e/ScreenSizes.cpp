#include "ScreenSizes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace e2e::sizes {

std::string WindowSize::arg() const { return std::to_string(width) + "x" + std::to_string(height); }

std::string WindowSize::name() const {
    std::string s = shape;
    std::replace(s.begin(), s.end(), ':', 'x');
    std::replace(s.begin(), s.end(), '.', '_');
    return arg() + "_" + s;
}

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.arg() << " (" << size.shape << ")"; }

const std::vector<WindowSize>& windowSizes() {
    static const std::vector<WindowSize> sizes = {
        {540, 1260, "9:21"}, {450, 1050, "9:21"}, {540, 1170, "9:19.5"}, {540, 960, "9:16"},  {640, 960, "2:3"},
        {768, 1024, "3:4"},  {1280, 800, "16:10"}, {1280, 720, "16:9"},    {800, 700, "8:7"},
    };
    return sizes;
}

bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

bool overlap(const Rect& a, const Rect& b, float slack) {
    const float x = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float y = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return x > slack && y > slack;
}

std::string str(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
    return s.str();
}

void expectPanelsApartOnScreen(const Dump& dump, const std::string& parent, const std::vector<std::string>& names) {
    auto screen = dump.screen();
    ASSERT_TRUE(screen) << dump.text();
    std::vector<DumpLine> panels;
    for (const auto& name : names) {
        auto line = dump.find(parent + "/" + name);
        ASSERT_TRUE(line && line->rect && line->active()) << name << " missing or inactive\n" << dump.text();
        EXPECT_TRUE(inside(*line->rect, *screen))
            << name << " " << str(*line->rect) << " leaves the screen " << str(*screen);
        panels.push_back(*line);
    }
    for (std::size_t i = 0; i < panels.size(); ++i)
        for (std::size_t j = i + 1; j < panels.size(); ++j)
            EXPECT_FALSE(overlap(*panels[i].rect, *panels[j].rect))
                << panels[i].name << " " << str(*panels[i].rect) << " overlaps " << panels[j].name << " "
                << str(*panels[j].rect);
}

}  // namespace e2e::sizes
