#pragma once
// The five texts of the member's face choice: the normal, happy, angry and sad pictures and the
// personal library folder.

#include <string>

struct FaceSet
{
    std::string normal, happy, angry, sad, personalFolder;
};

// The mood picture beside a stock picture: the stem of "<stem>a.<ext>" with the letter in place
// of the 'a'. Empty when the file name has fewer than five characters, its fifth character from
// the end is not 'a', or the derived picture cannot be loaded.
std::string MoodPicture(const std::string& normal, char letter);

// A stock picture and its three moods (b happy, c angry, d sad).
FaceSet StockFaceSet(const std::string& normal, const std::string& personalFolder);
