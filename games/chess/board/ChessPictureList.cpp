/*
 * Builds the resource names of the pictures once and hands out the same list on every call; a
 * name's position is what counts, so the order in which the loops append must match the group
 * starts in the header.
 */
#include "games/chess/board/ChessPictureList.h"

namespace {

std::vector<std::string> MakeNames()
{
    static const char* const kinds[] = {"K", "Q", "R", "KN", "B", "P"};
    // The captured pieces' slots: queen, two rooks, two knights (K), two bishops, eight pawns.
    static const char* const slots[] = {"Q",  "R1", "R2", "K1", "K2", "B1", "B2", "P1",
                                        "P2", "P3", "P4", "P5", "P6", "P7", "P8"};
    std::vector<std::string> names{"GIF_EMPTY", "GIF_EMPTY"};
    // Colour and size run fastest, as ChessSquarePicture counts: code 3 at size 2 gives picture 4
    // * 3 - 3 + 1 = 10, list entry 11, which is GIF_Q_W_2.
    for (const char* lifted : {"", "H_"})
        for (const char* kind : kinds)
            for (const char* colour : {"W", "B"})
                for (int size = 1; size <= 4; ++size)
                    names.push_back(std::string("GIF_") + kind + "_" + colour + "_" + lifted +
                                    std::to_string(size));
    for (const char strip : {'U', 'D'})
        for (const char* slot : slots) {
            // The strip letter goes between the slot's letter and its digit: R1 becomes
            // GIF_DEAD_RU1, and Q, without a digit, GIF_DEAD_QU.
            std::string name = std::string("GIF_DEAD_") + slot[0] + strip;
            names.push_back(name + (slot + 1));
        }
    names.push_back("GIF_DEAD_NUL");
    names.push_back("GIF_EMPTY");
    for (const char* button : {"DRAW", "RSGN"})
        for (const char* state : {"R", "H", "P", "D"})
            names.push_back(std::string("GIF_") + button + "_" + state);
    names.push_back("GIF_LAVATAR1");
    names.push_back("GIF_LAVATAR2");
    for (const char* toggle : {"SFX", "GFX"})
        for (const char* state : {"UR", "UH", "DR", "DH"})
            names.push_back(std::string("GIF_") + toggle + "_" + state);
    return names;
}

} // namespace

const std::vector<std::string>& ChessPictureNames()
{
    static const std::vector<std::string> names = MakeNames();
    return names;
}
