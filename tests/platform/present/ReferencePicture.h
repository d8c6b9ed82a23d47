#pragma once
// Pictures a test takes and compares with a reference picture kept next to it. Set
// ZX_UPDATE_REFERENCE=1 to write the references again on purpose.

#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace win::test {

// Writes the picture taken (shot) over the reference when ZX_UPDATE_REFERENCE is set, or when
// there is none yet and writeMissing says so; true when it did (the test then has nothing to
// compare).
inline bool UpdateReference(const std::string& shot, const std::string& reference, bool writeMissing)
{
    namespace fs = std::filesystem;
    if (!std::getenv("ZX_UPDATE_REFERENCE") && !(writeMissing && !fs::exists(reference)))
        return false;
    fs::create_directories(fs::path(reference).parent_path());
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    return true;
}

// The two pictures have the same size and colours (alpha aside); why tells where they differ.
inline bool SameSurface(const gdi::Surface& a, const gdi::Surface& b, std::string& why)
{
    if (a.width() != b.width() || a.height() != b.height()) {
        why = "sizes differ";
        return false;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
                why = "first difference at " + std::to_string(x) + "," + std::to_string(y);
                return false;
            }
    return true;
}

// The same for the pictures in two PNG files.
inline testing::AssertionResult SamePicture(const std::string& reference, const std::string& shot)
{
    auto expected = gdi::LoadPng(reference);
    if (!expected)
        return testing::AssertionFailure() << "cannot read " << reference;
    auto actual = gdi::LoadPng(shot);
    if (!actual)
        return testing::AssertionFailure() << "cannot read " << shot;
    std::string why;
    if (!SameSurface(*expected, *actual, why))
        return testing::AssertionFailure() << why << "; the picture taken is " << shot;
    return testing::AssertionSuccess();
}

} // namespace win::test
