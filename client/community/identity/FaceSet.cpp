/*
 * Derives a stock face's mood pictures from its file name and tries to load each, so a mood
 * without a usable picture stays an empty text.
 */
#include "client/community/identity/FaceSet.h"

#include "picture/CDib.h"

std::string MoodPicture(const std::string& normal, char letter)
{
    const size_t nameStart = normal.find_last_of("/\\") == std::string::npos ? 0 : normal.find_last_of("/\\") + 1;
    // Cutting five characters off a shorter name would eat into the folder.
    if (normal.size() - nameStart < 5 || normal[normal.size() - 5] != 'a')
        return {};
    // "faces/joea.bmp" with 'b' becomes "faces/joeb.bmp"; the offsets count on a three-letter
    // extension.
    std::string mood = normal.substr(0, normal.size() - 5) + letter + normal.substr(normal.size() - 4);
    CDib picture;
    return picture.LoadFile(mood) ? mood : std::string();
}

FaceSet StockFaceSet(const std::string& normal, const std::string& personalFolder)
{
    return {normal, MoodPicture(normal, 'b'), MoodPicture(normal, 'c'), MoodPicture(normal, 'd'), personalFolder};
}
