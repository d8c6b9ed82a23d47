#pragma once
// What the list benchmarks share: random member names and a headless parent window.

#include "platform/framework/CWnd.h"

#include <random>
#include <string>
#include <vector>

namespace listbench {

// n names of eight letters, the first a capital, the same on every run.
inline std::vector<std::string> RandomNames(size_t n)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<std::string> names(n);
    for (auto& name : names)
        for (int i = 0; i < 8; ++i)
            name.push_back(char(i == 0 ? letter(random) - 32 : letter(random)));
    return names;
}

// A parent window for the lists, headless.
inline win::CWnd& BenchParent()
{
    static win::CWnd* parent = [] {
        auto* wnd = new win::CWnd;
        wnd->CreateEx(0, nullptr, "bench", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        return wnd;
    }();
    return *parent;
}

} // namespace listbench
