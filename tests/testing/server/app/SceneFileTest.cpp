// The scene file's reader: what good texts hold, and the line and reason for each bad one.

#include "testing/server/app/SceneFile.h"

#include <gtest/gtest.h>

#include <string>

namespace zxtest {
namespace {

// The items as "LINE keyword NAME key=number|text ...", or "line N: error".
std::string described(const SceneRead& read)
{
    if (!read.error.empty())
        return "line " + std::to_string(read.errorLine) + ": " + read.error;
    std::string text;
    for (const SceneItem& item : read.items) {
        text += (text.empty() ? "" : "; ") + std::to_string(item.line) + " " + item.keyword + " [" +
                item.name + "]";
        // Fields come out in the order of the item's container, not of the scene text: "rows=20
        // seats=16 label=Row" is expected as label, rows, seats, so a new case must list its keys
        // alphabetically. Number and text are both shown, which pins the conversion as well as the
        // spelling kept: 0x112 gives "274|0x112", while a text field such as label shows the
        // number 0.
        for (const auto& [key, value] : item.fields)
            text += " " + key + "=" + std::to_string(value.number) + "|" + value.text;
    }
    return text;
}

TEST(SceneFileTest, GoodTextsGiveTheirItemsAndBadOnesTheLineAndReason)
{
    struct Case
    {
        // A std::string and not a C string, because one case holds a zero byte in its middle. That
        // case passes its length, 17 (8 bytes, the zero, 8 more); without it the text would end at
        // "member A" and fail for another reason.
        std::string text;
        // Either "line N: reason" or the items joined by "; ". It is empty for a text that holds
        // no items and no error, such as one of comments and blanks alone.
        std::string expected;
    };
    // Several cases sit in pairs around a rule. 0xffff is the largest number taken and 0x10000 is
    // refused. A # within quotes belongs to the word, outside them it starts a comment. The quoted
    // "hall.htm?a=b" is a name in spite of its =, but a bare type=0x112 straight after member is a
    // field, so NAME is reported missing. "label=" gives an empty text, which counts as present,
    // while leaving label out is an error.
    const Case cases[] = {
        {"", ""},
        {"# only a comment\n\n   \t\n", ""},
        {"member Runner type=0x112\n", "1 member [Runner] type=274|0x112"},
        {"# staff\n\n\tmember  Al\ttype=274   # a comment\nmember Bo type=0",
         "3 member [Al] type=274|274; 4 member [Bo] type=0|0"},
        {"member \"Big Al #2\" type=\"0x111\"", "1 member [Big Al #2] type=273|0x111"},
        {"member a type=0xffff", "1 member [a] type=65535|0xffff"},
        {"auditorium http://127.0.0.2/auditorium.htm rows=20 seats=16 label=Row",
         "1 auditorium [http://127.0.0.2/auditorium.htm] label=0|Row rows=20|20 seats=16|16"},
        {"auditorium \"hall.htm?a=b\" label=\"Balcony #1\" seats=0x10 rows=0 # empty",
         "1 auditorium [hall.htm?a=b] label=0|Balcony #1 rows=0|0 seats=16|0x10"},
        {"auditorium a rows=65535 seats=65535 label=",
         "1 auditorium [a] label=0| rows=65535|65535 seats=65535|65535"},
        {"service 321 place=http://127.0.0.2/auditorium.htm question=\"QUESTN Show 2 Q,C,Hi\"",
         "1 service [321] place=0|http://127.0.0.2/auditorium.htm question=0|QUESTN Show 2 Q,C,Hi"},
        {"service 0x141", "1 service [0x141]"},
        {"service 7 place=lobby.htm", "1 service [7] place=0|lobby.htm"},
        {"service 321 question=", "1 service [321] question=0|"},
        {"service 327 place=zxbuddy://razerer\naccount \"Joe Smith\" password=\"a b\"",
         "1 service [327] place=0|zxbuddy://razerer; 2 account [Joe Smith] password=0|a b"},
        {"account ann", "line 1: account needs password="},
        // Unknown keywords and keys.
        {"\n# x\nroom lobby.htm type=1", "line 3: unknown keyword \"room\""},
        {"Member Al type=1", "line 1: unknown keyword \"Member\""},
        {"member Al kind=1", "line 1: unknown key \"kind\" for member"},
        {"member Al type=1 title=x", "line 1: unknown key \"title\" for member"},
        // Missing or bad words and fields.
        {"member", "line 1: member needs NAME"},
        {"member # nobody", "line 1: member needs NAME"},
        {"member type=0x112", "line 1: member needs NAME"},
        {"member \"\" type=1", "line 1: NAME is empty"},
        {"member Al", "line 1: member needs type="},
        {"member Al 0x112", "line 1: expected KEY=VALUE, not \"0x112\""},
        {"member Al =1", "line 1: expected KEY=VALUE, not \"=1\""},
        {"member Al type=1 type=2", "line 1: type given twice"},
        // Numbers.
        {"member Al type=", "line 1: type needs a number from 0 to 65535 (decimal or 0x hex), not \"\""},
        {"member Al type=0x", "line 1: type needs a number from 0 to 65535 (decimal or 0x hex), not \"0x\""},
        {"member Al type=0x10000",
         "line 1: type needs a number from 0 to 65535 (decimal or 0x hex), not \"0x10000\""},
        {"member Al type=-1", "line 1: type needs a number from 0 to 65535 (decimal or 0x hex), not \"-1\""},
        {"member Al type=12ab",
         "line 1: type needs a number from 0 to 65535 (decimal or 0x hex), not \"12ab\""},
        {"member Al type=\"1 2\"",
         "line 1: type needs a number from 0 to 65535 (decimal or 0x hex), not \"1 2\""},
        {"service", "line 1: service needs NUMBER"},
        {"service place=a.htm", "line 1: service needs NUMBER"},
        {"service 65536", "line 1: NUMBER needs a number from 0 to 65535 (decimal or 0x hex), not \"65536\""},
        {"place http://127.0.0.2/cool.htm type=0x882 title=\"Cool One\"",
         "1 place [http://127.0.0.2/cool.htm] title=0|Cool One type=2178|0x882"},
        {"place b.htm type=0x802 title=B seats=8", "1 place [b.htm] seats=8|8 title=0|B type=2050|0x802"},
        {"place b.htm type=0x201 title=B", "line 1: type= needs a place type (0x8..)"},
        {"place b.htm type=0x802", "line 1: place needs title="},
        {"auditorium a.htm rows=2 seats=4 label=Row title=\"Auditorium Closed\"",
         "1 auditorium [a.htm] label=0|Row rows=2|2 seats=4|4 title=0|Auditorium Closed"},
        {"service game", "line 1: NUMBER needs a number from 0 to 65535 (decimal or 0x hex), not \"game\""},
        {"service 7 question=Hi", "line 1: question= is for service 321 alone"},
        {"service 321 place=a.htm place=b.htm", "line 1: place given twice"},
        {"service 321 label=x", "line 1: unknown key \"label\" for service"},
        // Quotes and malformed text.
        {"auditorium a.htm rows=20 seats=16", "line 1: auditorium needs label="},
        {"auditorium rows=20 seats=16 label=Row", "line 1: auditorium needs URL"},
        {"auditorium a.htm rows=65536 seats=16 label=Row",
         "line 1: rows needs a number from 0 to 65535 (decimal or 0x hex), not \"65536\""},
        {"auditorium a.htm rows=2 seats=Row label=Row",
         "line 1: seats needs a number from 0 to 65535 (decimal or 0x hex), not \"Row\""},
        {"auditorium a.htm rows=2 seats=4 label=Row type=1", "line 1: unknown key \"type\" for auditorium"},
        {"member Al type=1\nmember \"Big Al type=1", "line 2: unterminated quote"},
        {"member Al type=1\"2\"", "line 1: a quote inside \"1\""},
        {"member Al type=1\r", "line 1: control character 0x0d"},
        {std::string("member A\0l type=1", 17), "line 1: control character 0x00"},
        {"member " + std::string(kSceneLineLimit, 'a') + " type=1", "line 1: longer than 1024 bytes"},
    };
    // EXPECT and not ASSERT, so one failing case does not hide those after it; the scene text is
    // printed to tell which one failed. The limits are spelled out in the expected messages, so
    // changing kSceneLineLimit means changing the 1024 there too.
    for (const Case& c : cases)
        EXPECT_EQ(described(readScene(c.text)), c.expected) << c.text;
}

// The filler is nothing but short comment lines, which would read as a scene without items if the
// text were smaller. The size is thus the only thing that can be refused here.
TEST(SceneFileTest, AFileOverTheLimitIsRefusedWhole)
{
    std::string text;
    // The loop runs on while the size equals the limit, so the text ends at least one byte over
    // it. With 67 bytes a line it stops after 15651 lines, at 1048617 bytes.
    while (text.size() <= kSceneFileLimit)
        text += "# filler line of a scene that is far too long to be read in one go\n";
    const SceneRead read = readScene(text);
    EXPECT_EQ(read.error, "larger than 1048576 bytes");
    EXPECT_EQ(read.errorLine, 0u);
}

} // namespace
} // namespace zxtest
