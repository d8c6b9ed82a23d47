#pragma once
// The port step two comparisons of page addresses share: an explicit ":80" or ":8080" names the
// same page as no port at all.

#include <string>
#include <string_view>

// The address without a ":80" or ":8080" that ends its host part (followed by "/", "?", "#" or
// the end). A longer port ("8000") and a ":80" in the path stay; an address without "://" has
// no host part and is returned as it is.
std::string WithoutDefaultPort(std::string_view address);
