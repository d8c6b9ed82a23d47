#pragma once
// Splits resource script text into lines of tokens. A statement is one line; "#" starts a
// comment outside quotes. Tokens: quoted texts (escapes \\ \" \n \t \r \xHH), "|", ",", and
// words (any other run of non-blank characters), some of which read as numbers (decimal, with an
// optional "-", or 0x hexadecimal).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win::res {

struct ScriptToken
{
    enum class Kind
    {
        Word,
        Number, // also a Word: text holds the spelling
        Text,
        Bar,
        Comma,
    };
    Kind kind = Kind::Word;
    std::string text; // the word's spelling, or the quoted text without quotes and escapes
    int64_t number = 0;
};

struct ScriptLine
{
    int line = 0; // 1-based
    std::vector<ScriptToken> tokens;
};

struct ScriptLexError
{
    int line = 0;
    std::string message;
};

// Lines without tokens are left out.
std::vector<ScriptLine> LexScript(std::string_view text, std::vector<ScriptLexError>& errors);

} // namespace win::res
