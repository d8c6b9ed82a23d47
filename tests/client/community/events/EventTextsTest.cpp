// The auditorium's texts as tables: the vote, the event question and the ITEM readers (every
// field checked against what remains), the texts sent (pinned literally) and the welcome text.

#include "client/community/events/AuditoriumTexts.h"
#include "client/community/events/EventQuestion.h"
#include "client/community/events/EventQuestionText.h"
#include "client/community/events/InteractionItemText.h"
#include "client/community/events/VoteText.h"
#include "client/community/events/WelcomeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Seven characters the readers skip unread.
const std::string kLead = "QUESTN ";

// Builds the option part of a vote line: Options(2, "n") is "o1 n,o2 n,". The last option has its
// comma too, because the reader takes a note only up to a comma and refuses one without it.
std::string Options(int count, const char* note)
{
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += "o" + std::to_string(k) + " " + note + ",";
    return text;
}

// The labels that should be read back from Options with the same count.
Texts Labels(int count)
{
    Texts labels;
    for (int k = 1; k <= count; ++k)
        labels.push_back("o" + std::to_string(k));
    return labels;
}

// A line is the seven skipped characters, the reference up to a blank, the title up to a comma,
// the count, maxSelect, then a label up to a blank and a note up to a comma for each option; the
// rest is the question. The refused cases break one of these steps at a time.
TEST(VoteTextTest, ReadsEachFieldAndRefusesWhatIsCutShortOrOutOfRange)
{
    const std::string label60(60, 'L'), label51(51, 'L');
    // Fifty letters put the first byte of the two-byte character at byte 51, just inside the
    // limit, and its second byte outside. The cut therefore has to fall back to 50 bytes.
    const std::string split = std::string(50, 'e') + "\xC3\xA9" + "tc"; // "é" across byte 51
    struct Case
    {
        const char* what;
        std::string line;
        bool read;
        int maxSelect;
        Texts labels;
        Texts notes;
        std::string question;
    };
    // A number takes its digits and one separator, whatever character that is: "9 " is two
    // characters, "10," and "10;" are three. The count runs from 1 to 10 and maxSelect may not
    // exceed it. A blank ends a label, which is why a label writes its own blanks as underscores.
    const Case cases[] = {
        {"one option", kLead + "r1 Lunch,1 1 Yes fine,Agreed?", true, 1, {"Yes"}, {"fine"}, "Agreed?"},
        {"nine options", kLead + "r9 T,9 2 " + Options(9, "n") + "Which?", true, 2, Labels(9), Texts(9, "n"),
         "Which?"},
        {"ten take three characters, maxSelect 10 too", kLead + "r10 T,10,10;" + Options(10, "n") + "Q", true, 10,
         Labels(10), Texts(10, "n"), "Q"},
        {"an underscore shows as a blank", kLead + "r2 T,2 1 Pizza_Margherita cheesy,Soup hot,Eat?", true, 1,
         {"Pizza Margherita", "Soup"}, {"cheesy", "hot"}, "Eat?"},
        {"a 60-byte label and note are cut to 51", kLead + "r T,1 1 " + label60 + " " + label60 + ",Q", true, 1,
         {label51}, {label51}, "Q"},
        {"a cut never splits a character", kLead + "r T,1 1 " + split + " n,Q", true, 1, {std::string(50, 'e')},
         {"n"}, "Q"},
        {"no question left", kLead + "r T,1 1 a b,", true, 1, {"a"}, {"b"}, ""},
        {"shorter than seven", "VOTE", false, 0, {}, {}, ""},
        {"nothing after the seven", kLead, false, 0, {}, {}, ""},
        {"no blank after the reference", kLead + "r1", false, 0, {}, {}, ""},
        {"an empty reference", kLead + " r1 T,1 1 a b,Q", false, 0, {}, {}, ""},
        {"no comma after the title", kLead + "r1 T 1 1 a b c", false, 0, {}, {}, ""},
        {"count 0", kLead + "r1 T,0 1 a b,Q", false, 0, {}, {}, ""},
        {"count 11", kLead + "r1 T,11 1 " + Options(11, "n") + "Q", false, 0, {}, {}, ""},
        {"maxSelect above the count", kLead + "r1 T,2 3 a b,c d,Q", false, 0, {}, {}, ""},
        {"the count cut short", kLead + "r1 T,2", false, 0, {}, {}, ""},
        {"a ten without its separator", kLead + "r1 T,10", false, 0, {}, {}, ""},
        {"a label without its blank", kLead + "r1 T,2 1 a b,c", false, 0, {}, {}, ""},
        {"a note without its comma", kLead + "r1 T,2 1 a b,c d", false, 0, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<VoteText> vote = ReadVoteText(c.line);
        // Stops the test when the outcome is not the expected one, so the fields below are only
        // read from a vote that exists.
        ASSERT_EQ(vote.has_value(), c.read);
        if (!vote)
            continue;
        EXPECT_EQ(vote->maxSelect, c.maxSelect);
        EXPECT_EQ(vote->labels, c.labels);
        EXPECT_EQ(vote->notes, c.notes);
        EXPECT_EQ(vote->question, c.question);
    }
    // The table has no columns for the reference and the title, so one more line checks both.
    const std::optional<VoteText> vote = ReadVoteText(kLead + "r17 Lunch,1 1 a b,Q");
    ASSERT_TRUE(vote);
    EXPECT_EQ(vote->ref, "r17");
    EXPECT_EQ(vote->title, "Lunch");
}

// After the seven characters come an event name with its blank, which may be missing, a one-digit
// count with its separator, a label up to a comma for each option, and the welcome from its first
// non-blank character.
TEST(EventQuestionTextTest, ReadsTheOptionsAndTheWelcome)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool read;
        bool unknown;
        Texts labels;
        std::string welcome;
        bool pictureExpected;
    };
    // With "Show 2 Question,Welcome" the second label finds no comma: it stays empty, takes
    // nothing, and "Welcome" is still the welcome text. The unknown event is read successfully but
    // drops its options. A trailing "+" is a mark and not text, so "Hello+" shows "Hello" and "+"
    // alone shows nothing.
    const Case cases[] = {
        {"three options and a welcome", kLead + "Show 3 Question,Comment,Idea,  Welcome to the show", true, false,
         {"Question", "Comment", "Idea"}, "Welcome to the show", false},
        {"count 0: a welcome, no options", kLead + "Show 0 Welcome!", true, false, {}, "Welcome!", false},
        {"no event name", kLead + "2,Question,Comment,", true, false, {"Question", "Comment"}, "", false},
        {"a trailing + announces the picture", kLead + "Show 1 Question,Hello+", true, false, {"Question"}, "Hello",
         true},
        {"a + alone", kLead + "Show 1 Question,+", true, false, {"Question"}, "", true},
        {"no comma left: the label stays empty", kLead + "Show 2 Question,Welcome", true, false, {"Question", ""},
         "Welcome", false},
        {"the unknown event", kLead + "UNKNOWNEVENT 2 a,b,", true, true, {}, "", false},
        {"count 7 reads nothing", kLead + "Show 7 a,b,c,d,e,f,g,", false, false, {}, "", false},
        {"a count that is no digit", kLead + "Show x a,", false, false, {}, "", false},
        {"the count cut short", kLead + "Show 3", false, false, {}, "", false},
        {"shorter than seven", "QUEST", false, false, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<EventQuestionText> question = ReadEventQuestionText(c.text);
        ASSERT_EQ(question.has_value(), c.read);
        if (!question)
            continue;
        EXPECT_EQ(question->unknownEvent, c.unknown);
        EXPECT_EQ(question->labels, c.labels);
        EXPECT_EQ(question->welcome, c.welcome);
        EXPECT_EQ(question->pictureExpected, c.pictureExpected);
    }
}

// Asks before Open, while open and after Clear; outside the open state the answer is an empty
// label and not an error.
TEST(EventQuestionTest, NamesAnOptionOnlyWhileItIsOpenAndWithinTheCount)
{
    EventQuestion question;
    EXPECT_EQ(question.LabelOf(1), "");
    question.Open("text", {"Question", "Comment"});
    struct Case
    {
        int option;
        const char* label;
    };
    // Options count from one, so 1 and 2 are the two labels, and 0, -1 and anything above 2 name
    // nothing.
    constexpr Case cases[] = {{0, ""}, {1, "Question"}, {2, "Comment"}, {3, ""}, {6, ""}, {-1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(question.LabelOf(c.option), c.label) << c.option;
    EXPECT_TRUE(question.HasEntries());
    question.Clear();
    EXPECT_EQ(question.LabelOf(1), "");
    EXPECT_FALSE(question.HasEntries());
    EXPECT_EQ(question.Text(), "");
}

// Later commas belong to the text, so a contributor's "Why, really?" arrives whole.
TEST(InteractionItemTextTest, SplitsAtTheFirstThreeCommas)
{
    const std::optional<InteractionItemText> item = ReadInteractionItemText("ITEM Question,r9,bob,Why, really?");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kindLabel, "Question");
    EXPECT_EQ(item->ref, "r9");
    EXPECT_EQ(item->senderName, "bob");
    EXPECT_EQ(item->text, "Why, really?");
    // Two commas are not enough even when all the words are there: without the third there is no
    // text part, and nothing is read.
    for (const char* dropped : {"ITEM Question,r9,bob", "ITEM Question,r9", "ITEM ", "ITE", ""})
        EXPECT_FALSE(ReadInteractionItemText(dropped)) << dropped;
    // Empty parts are accepted as long as the three commas stand, so this is an item with an empty
    // text and not a refusal.
    const std::optional<InteractionItemText> empty = ReadInteractionItemText("ITEM ,,,");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, "");
}

TEST(AuditoriumTextsTest, TheTextsSentAreWrittenAsTheServiceReadsThem)
{
    // The 2 is the number of choices, followed by the choices in the order given, not sorted. Each
    // choice has a blank after it, the last one too.
    EXPECT_EQ(auditorium::VoteRequestText("r17", {3, 1}), "VOTE r17 2 3 1 ");
    EXPECT_EQ(auditorium::AddText("http://x/aud", 2, true, "Why<,>not"), "ADD http://x/aud 2 -a Why,not");
    // One pass is not enough here: replacing the inner "<,>" of "a<<,>>b" leaves "a<,>b", which
    // holds the separator again. The replacing goes on until none is left, giving "a,b".
    EXPECT_EQ(auditorium::AddText("http://x/aud", 1, false, "a<<,>>b<,>c"), "ADD http://x/aud 1 a,b,c");
    EXPECT_EQ(auditorium::AnswerServiceText("r9", "Because."), "ANSWER r9,Because.");
    // A contributor's question may hold commas, so "<,>" and not a comma separates it from the
    // answer.
    EXPECT_EQ(auditorium::AnswerContributorText("Question", "bob", "Why, really?", "Because."),
              "ANSWER Question,bob,Why, really?<,>Because.");
}

// The limit counts bytes, not characters, and gives way to whole characters, so the shown text can
// be shorter than 500 bytes.
TEST(WelcomeTextTest, KeepsFiveHundredBytesWithoutControlsOrSplitCharacters)
{
    const std::string a499(499, 'a'), a500(500, 'a');
    struct Case
    {
        const char* what;
        std::string text;
        std::string shown;
    };
    // Control characters are removed without a blank in their place, so "Hi", a tab and "there"
    // become "Hithere". In the last case the two-byte character would fill bytes 500 and 501; half
    // of it would fit, so both bytes go and 499 remain.
    const Case cases[] = {
        {"controls go, UTF-8 stays", "Hi\tthere\r\n\x7F caf\xC3\xA9", "Hithere caf\xC3\xA9"},
        {"five hundred bytes stay", a500 + "b", a500},
        {"a character across byte 500 goes whole", a499 + "\xC3\xA9", a499},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownWelcomeText(c.text), c.shown) << c.what;
}

} // namespace
