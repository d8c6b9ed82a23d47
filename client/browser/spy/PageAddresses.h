#pragma once
// How the page frame compares and keeps page addresses.

#include <string>

// Both not empty and equal, case included, once one trailing '/' of each is removed (with the
// blanks that removal leaves at the end).
bool UrlsEqual(const std::string& first, const std::string& second);

// The address without one trailing '/' or '\'.
std::string WithoutTrailingSeparator(const std::string& address);
