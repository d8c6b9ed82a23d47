#pragma once
// What a game chooses of the framework: the form of its group messages and which service answers
// it reads.

#include <cstdint>
#include <string>

enum class GroupForm
{
    Plain,    // game id, type, payload
    Checked,  // plain with the checksum trailer; 1009 carries a resume value; 1100 service texts
    FiveDice, // plain, and 1009 tells the requester's name and whether it sent its version word
};

struct GameOptions
{
    uint32_t gameId = 0;
    GroupForm form = GroupForm::Plain;
    // Service answers of a send type above this are ignored; 0 reads every answer.
    int32_t lastAnswerType = 0;
    // Answers of type 8 carry a text for the whole table (read only when lastAnswerType is 8).
    bool answerTexts = false;
};

// What a 1009 hands the leader's game, by the group's form.
struct StateRequestInfo
{
    int32_t senderId = 0;
    // Checked form: the payload's first word, 0 without one.
    uint32_t resumeValue = 0;
    // Five-dice form: the sender's name, and 1 when the request carried its version word.
    std::string senderName;
    int versionFlag = 0;
};
