#pragma once
// The longest path the preference pages take in their path edits.

constexpr int kPrefPathChars = 200;
