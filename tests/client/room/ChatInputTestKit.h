/*
 * Stands in for the page, its controls and the application services at once, so a test can run the
 * chat input logic without any of them. Questions are answered from public fields that the test
 * sets beforehand; requests to do something are written to one shared log, whichever interface
 * they come through. That keeps the order across interfaces visible, and a test compares it as one
 * string with take(). When a gesture palette is set, it takes the place of the gesture name fields
 * in the lookups.
 */
#pragma once
// A recording stand-in for what the chat input page's logic reaches around the page.

#include "client/room/gestures/CGesturePalette.h"
#include "client/room/input/IChatInputSite.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "tests/client/core/services/RecordingChatLines.h"
#include "tests/client/core/services/RecordingMessageBoxes.h"
#include "tests/client/core/services/RecordingModalState.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace chatinput {

// Records what the logic asks of the page and the application, one token per call.
class RecordingSite : public IChatInputSite,
                      public IChatInputControls,
                      public RecordingMessageBoxes,
                      public RecordingChatLines,
                      public RecordingModalState
{
public:
    // Not owned, and null until a test sets it.
    ZxClnPlc* place = nullptr;
    bool showStartTalk = true;
    bool maySpeak = false;
    uint32_t hostId = 0;
    bool ownWindowVisible = true;
    bool inAuditoriumRow = false;
    // Ids of the groups that count as one-on-one.
    std::set<uint32_t> oneOnOnes;
    // Gesture names with a file, and those whose file loads.
    std::set<std::string> gestureFiles{"wave", "broken"};
    // "broken" is missing here on purpose of the defaults: it is found by FindGesture but
    // LoadGesture refuses it, which gives the failed load path.
    std::set<std::string> loadingGestures{"wave"};
    std::vector<std::string> log;

    // Joins the entries and empties the log, so each call shows only what happened since the last
    // one: "idle" and "text cleared" give "idle | text cleared", and a second call gives an empty
    // string.
    std::string take()
    {
        std::string out;
        for (const auto& l : log)
            out += (out.empty() ? "" : " | ") + l;
        log.clear();
        return out;
    }

    ZxClnPlc* Place() override { return place; }
    std::string selectedGesture;
    std::string gestureFolder = "gestures/";
    // Words the word filter masks.
    std::set<std::string> filtered;

    bool ShowStartTalk() override { return showStartTalk; }
    int BalloonTime() override { return 2; }
    void ResetIdleCount() override { log.push_back("idle"); }
    bool MaySpeak() override { return maySpeak; }
    uint32_t SpeakerHostId() override { return hostId; }
    bool IsOwnWindowVisible() override { return ownWindowVisible; }
    bool IsInAuditoriumRow() override { return inAuditoriumRow; }
    void SetOwnTypingMark(bool typing) override { log.push_back(typing ? "mark on" : "mark off"); }
    bool IsOneOnOne(ZxGroup& group) override { return oneOnOnes.count(group.id()) > 0; }
    std::optional<std::string> FindGesture(const std::string& name) override
    {
        std::string file;
        // With a palette the answer is the palette's alone; gestureFiles is not asked even when
        // the palette does not know the name.
        if (gesturePalette)
            return gesturePalette->FindGesture(name, file) ? std::optional<std::string>(file) : std::nullopt;
        if (!gestureFiles.count(name))
            return std::nullopt;
        return name; // the file's name without its extension, as the palette gives it
    }
    // The attempt is logged whether or not it succeeds, with the file and the mask; the result
    // depends on the name alone. A load of "broken" therefore leaves its entry and returns false.
    bool LoadGesture(const std::string& file, const std::string& name, int mask) override
    {
        log.push_back("load " + file + " " + std::to_string(mask));
        return loadingGestures.count(name) > 0;
    }
    void ClearGestureSelection() override { log.push_back("palette cleared"); }
    void DisarmGesture() override { log.push_back("disarmed"); }
    void ClearText() override { log.push_back("text cleared"); }
    // Masks each occurrence with as many '#' as the word has characters, so the length stays: with
    // "bad" filtered, "a bad day" becomes "a ### day". The search resumes where it replaced, so a
    // filtered word must be non-empty and hold something other than '#', or the loop would not
    // end. Words go in sorted order: with "bad" and "badge" both filtered, "badge" becomes
    // "###ge".
    std::string FilterWords(const std::string& text) override
    {
        std::string out = text;
        for (const auto& word : filtered)
            for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at))
                out.replace(at, word.size(), std::string(word.size(), '#'));
        return out;
    }
    std::string GestureFolder() override { return gestureFolder; }
    // From the palette when there is one, as the application answers.
    std::string SelectedGestureName() override
    {
        std::string name = selectedGesture;
        // A palette without a selection empties the name, even when selectedGesture is set.
        if (gesturePalette && !gesturePalette->GetSelectedName(name))
            name.clear();
        return name;
    }
    // The program's chat lines the page writes, in the log.
    void Took(const Line& line) override
    {
        // A balloon's entry reads like "balloon chat 2 'hi' 'wave'" and leaves out its speaker; a
        // chat line names its sender, which must not be null. What is neither of these is logged
        // as a status text, without its sticky flag.
        if (line.what == Line::What::Balloon)
            log.push_back(std::string("balloon ") +
                          (line.anchor == BalloonAnchor::ChatWindow ? "chat" : "view") + " " +
                          std::to_string(line.lifetime) + " '" + line.text + "' '" + line.gesture + "'");
        else if (line.what == Line::What::ChatLine)
            log.push_back("line " + std::to_string(line.elementId) + " " + line.sender->name() + " '" +
                          line.text + "'");
        else
            log.push_back("status '" + line.text + "'");
    }
    // Only the length of the data block is logged, not its bytes, as in "notify 7 ann 'hi' 0 5".
    void NotifySay(uint32_t id, const std::string& name, const std::string& text, const TmblBuffer& data,
                   int kind) override
    {
        log.push_back("notify " + std::to_string(id) + " " + name + " '" + text + "' " +
                      std::to_string(data.length()) + " " + std::to_string(kind));
    }
    // The program's boxes the page shows, in the log.
    void Took(const Box& box) override
    {
        // Posted is tested first, so a posted info box is logged as posted, without its argument.
        // An info box that is not posted needs at least one argument, since at(0) throws on an
        // empty list.
        if (box.posted)
            log.push_back("posted box " + std::to_string(box.ids.formatId));
        else if (box.kind == Kind::Info)
            log.push_back("info box " + std::to_string(box.ids.formatId) + " " + box.args.at(0));
        else
            log.push_back("box " + std::to_string(box.ids.formatId));
    }

    // The palettes (none unless a test makes them) and the emoticon settings.
    CGesturePalette* gesturePalette = nullptr;
    // Like the gesture palette, a plain pointer that the test owns and must keep alive while the
    // logic may ask for it.
    CEmoticonPalette* emoticonPalette = nullptr;
    std::string emoticonPath;
    bool displayEmoticons = true;
    int maxEmoticonsPerLine = 10;
    CGesturePalette* GesturePalette() override { return gesturePalette; }
    CEmoticonPalette* EmoticonPalette() override { return emoticonPalette; }
    std::string EmoticonPath() override { return emoticonPath; }
    bool DisplayEmoticons() override { return displayEmoticons; }
    int MaxEmoticonsPerLine() override { return maxEmoticonsPerLine; }
    void OnGuideTour() override { log.push_back("guide a tour"); }
    void LeavePair() override { log.push_back("leave pair"); }
    void StartGame() override { log.push_back("start a game"); }
    // Logs the table by its group id, so a test can tell which table's window was asked for.
    void ShowGameWindow(ZxGroup& table, int flag) override
    {
        log.push_back("game window " + std::to_string(table.id()) + " " + std::to_string(flag));
    }
};

} // namespace chatinput
