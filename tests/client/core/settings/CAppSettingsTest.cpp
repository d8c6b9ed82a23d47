#include "client/core/settings/CAppSettings.h"

#include "platform/base/Paths.h"
#include "tests/client/core/SettingsFixture.h"
#include "tools/roomassets/ChimeWave.h"
#include "tools/roomassets/EmoticonSetWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns a test data file with each "@HOME@/" replaced by the home folder of this run, so that a
// stored file can be compared with paths that differ from run to run. A file that can't be opened
// gives an empty string, which callers must check for. The search starts again from the front
// after each replacement, so home must not itself contain the placeholder.
std::string ReadGolden(const std::string& name, const std::string& home)
{
    // Binary mode keeps line endings as stored; the comparisons are byte for byte, and a text-mode
    // translation could make equal files differ.
    std::ifstream in(std::string(ZX_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    // The slash belongs to the placeholder and goes away with it, so home has to bring its own
    // trailing separator.
    const std::string placeholder = "@HOME@/";
    for (size_t at; (at = text.find(placeholder)) != std::string::npos;)
        text.replace(at, placeholder.size(), home);
    return text;
}

using CAppSettingsTest = SettingsFixture;

// Pins down the whole text of a file created from nothing: which keys appear, in what order and
// with which values. StartUpDone is the one field moved from its default, 0 to 1, before the save.
TEST_F(CAppSettingsTest, FirstSaveFromAMissingFileMatchesTheGoldenFile)
{
    settings.LoadAllSettings(1, 1);
    settings.StartUpDone = 1;
    settings.SaveAllSettings(0, 1);
    const std::string golden = ReadGolden("CAppSettingsFirstSave.ini", Home());
    // Stops here if the golden file is missing or empty, since an empty expectation would match an
    // empty ini file and prove nothing.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ReadIni(), golden);
}

// Every key the record writes, each away from its default: loaded and saved again, the file keeps
// every byte.
TEST_F(CAppSettingsTest, AFileWithEveryKeyIsSavedAgainByteForByte)
{
    // The home folder is filled in before the text is written as the ini file, so the same string
    // serves as both input and expected output.
    const std::string file = ReadGolden("CAppSettingsEveryKey.ini", Home());
    ASSERT_FALSE(file.empty());
    WriteIni(file);
    settings.LoadAllSettings(1, 1);
    settings.SaveAllSettings(0, 1);
    EXPECT_EQ(ReadIni(), file);
}

// Loads with no ini file and compares the fields with their defaults, numbers in one table and
// texts in another. A changed default has to be changed here too, and the golden first save may
// change with it.
TEST_F(CAppSettingsTest, MissingFileGivesEveryDefault)
{
    settings.LoadAllSettings(1, 1);
    const CAppSettings& s = settings;
    // Holds a copy of the field's value taken when the table is built, so the table must come
    // after the load. The 16-bit browser limits widen to 32 bits without loss.
    struct Int
    {
        const char* name;
        int32_t value;
        int32_t expected;
    };
    const Int ints[] = {
        {"FaceCacheSize", s.FaceCacheSize, 200},
        {"ImagesAutoLoad", s.ImagesAutoLoad, 1},
        {"AlwaysOnTop", s.AlwaysOnTop, 0},
        {"MainXPos", s.MainXPos, 0},
        {"MainYPos", s.MainYPos, 0},
        {"WinWidth", s.WinWidth, -1},
        {"WinHeight", s.WinHeight, -1},
        {"StartUpDone", s.StartUpDone, 0},
        {"BalloonTime", s.BalloonTime, 1},
        {"BigHeadGallery", s.BigHeadGallery, 0},
        {"ViewBigHeads", s.ViewBigHeads, 1},
        {"ShowEnterLeave", s.ShowEnterLeave, 0},
        {"MultiInstance", s.MultiInstance, 0},
        {"ShowImsWhenAway", s.ShowImsWhenAway, 0},
        {"AntiPair", s.AntiPair, 0},
        {"PlayIMSound", s.PlayIMSound, 1},
        {"IsDebug", s.IsDebug, 0},
        {"MaxIdleTimer", s.MaxIdleTimer, 1},
        {"ShowStartTalk", s.ShowStartTalk, 1},
        {"TimeStamp", s.TimeStamp, 0},
        {"LargeText", s.LargeText, 0},
        {"IgnoreAllIMs", s.IgnoreAllIMs, 0},
        {"BigFaces", s.BigFaces, 0},
        {"ImInternal", s.ImInternal, 0},
        {"LayoutMode", s.LayoutMode, 0},
        {"AutoLanding", s.AutoLanding, 1},
        {"MyselfXPos", s.MyselfXPos, 2000},
        {"MyselfYPos", s.MyselfYPos, 2000},
        {"DisplayEmoticons", s.DisplayEmoticons, 1},
        {"MaxEmoticonsPerLine", s.MaxEmoticonsPerLine, 5},
        {"UseFTPTunnel", s.UseFTPTunnel, 0},
        {"TourCapacity", s.TourCapacity, 2},
        {"tourNameIsDefault", s.tourNameIsDefault, 1},
        {"FileIPWarning", s.FileIPWarning, 1},
        {"CallIPWarning", s.CallIPWarning, 1},
        {"IgnoreAllCalls", s.IgnoreAllCalls, 0},
        {"PlayCallRing", s.PlayCallRing, 1},
        {"PlayCallHangup", s.PlayCallHangup, 1},
        {"AudioEnabled", s.AudioEnabled, 0},
        {"PersonsNum", s.PersonsNum, 0},
        {"showStartupTip", s.showStartupTip, 0},
        {"ShowExitDialog", s.ShowExitDialog, 1},
        {"MaxObservers", s.MaxObservers, 10},
        {"GestureSounds", s.GestureSounds, 1},
        {"PlacesLastTab", s.PlacesLastTab, 0},
        {"EnableSendingFiles", s.EnableSendingFiles, 1},
        {"Netscape", s.Netscape, 0},
        {"defaultX", s.defaultX, 0},
        {"defaultY", s.defaultY, 0},
        {"idleMinutes", s.idleMinutes, 1},
        {"rowSplitPercent", s.rowSplitPercent, 60},
        {"thirdModePercent", s.thirdModePercent, 20},
        {"roomWidthPercent", s.roomWidthPercent, 75},
        {"stageBackground", s.stageBackground, 0},
        {"showMyRow", s.showMyRow, 1},
        {"MSIE_MAJOR_MIN", s.MSIE_MAJOR_MIN, 3},
        {"MSIE_MAJOR_MAX", s.MSIE_MAJOR_MAX, 5},
        {"MSIE_MINOR_MIN", s.MSIE_MINOR_MIN, 70},
        {"MSIE_MINOR_MAX", s.MSIE_MINOR_MAX, 0},
        {"MSIE_BUILD_MIN", s.MSIE_BUILD_MIN, 1155},
        {"MSIE_BUILD_MAX", s.MSIE_BUILD_MAX, 10000},
        {"Netscape_MAJOR_MIN", s.Netscape_MAJOR_MIN, 3},
        {"Netscape_MAJOR_MAX", s.Netscape_MAJOR_MAX, 4},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all wrong
    // defaults, each by name.
    for (const auto& i : ints)
        EXPECT_EQ(i.value, i.expected) << i.name;

    // Default paths are the home folder followed directly by a relative part with backslashes, as
    // in home + "Cache\\". This works only because home ends in a separator.
    const std::string home = Home();
    struct Text
    {
        const char* name;
        std::string value;
        std::string expected;
    };
    const std::vector<Text> texts = {
        {"RadioApp", s.RadioApp, ""},
        {"AwayMsg", s.AwayMsg, "Not accepting IMs at this time."},
        {"Layout", s.Layout, ""},
        {"Pictures", s.Pictures, home + "Exts\\StockAvatars\\"},
        {"PersonPict", s.PersonPict, home + "Exts\\Gallery\\"},
        {"ImSound", s.ImSound, home + "kesto\\ImAlert.wav"},
        {"Tours", s.Tours, home + "Exts\\Tours\\"},
        {"EmoticonPath", s.EmoticonPath, home + "Exts\\Emoticons\\default.emo"},
        {"Browser", s.Browser, ""},
        {"ListFile", s.ListFile, home + "zxserver.hst"},
        {"HomeServer", s.HomeServer, "chat.example.net"},
        {"ServerTitle", s.ServerTitle, "chat.example.net"},
        {"MappingFile", s.MappingFile, ""},
        {"HomeURL", s.HomeURL, "chat.example.net"},
        {"AnimationURL", s.AnimationURL, "www.example.net"},
        {"Favorite", s.Favorite, home + "rarozed.txt"},
        {"TourName", s.TourName, ""},
        // Empty: no picture, not the bare home folder.
        {"TourPicture2", s.TourPicture2, ""},
        {"TourPicture11", s.TourPicture11, ""},
        {"CallRingSound", s.CallRingSound, home + "kesto\\Ring.wav"},
        {"CallHangupSound", s.CallHangupSound, home + "kesto\\Hangup.wav"},
        {"AudioDirectory", s.AudioDirectory, home + "Exts\\ZXCAudio\\"},
        {"AudioExeName", s.AudioExeName, "zxcaudio.exe"},
        {"BroadcastDirectory", s.BroadcastDirectory, "c:\\"},
        {"LastTipNew", s.LastTipNew, ""},
        {"GestureDirectory", s.GestureDirectory, home + "Exts\\Gestures\\"},
        {"CacheDirectory", s.CacheDirectory, home + "Cache\\"},
        {"Resources", s.Resources, "ZxRes.dll"},
        {"programFolder", s.programFolder, home},
        {"sectionSuffix", s.sectionSuffix, ""},
    };
    for (const auto& t : texts)
        EXPECT_EQ(t.value, t.expected) << t.name;
}

// The run home made by zxroomassets holds the instant-message sound and the call's ring and
// hang-up where the default settings name them: kesto's own folder in the home.
TEST_F(CAppSettingsTest, TheDefaultSoundsNameTheRunHomesFiles)
{
    // The sound files must exist before they are opened below. A failed write ends the test here
    // instead of showing up as three confusing mismatches.
    ASSERT_TRUE(roomassets::WriteRunHomeAssets(folder.path()));
    settings.LoadAllSettings(1, 1);
    // The setting is a reference into the record, not a copy, so the record must outlive the
    // table. The expected bytes come from the same generators that the asset tool offers, so no
    // wave file has to be stored with the tests.
    struct Case
    {
        const std::string& setting;
        const char* file;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {settings.ImSound, "/kesto/ImAlert.wav", roomassets::ChimeWaveFile()},
        {settings.CallRingSound, "/kesto/Ring.wav", roomassets::RingWaveFile()},
        {settings.CallHangupSound, "/kesto/Hangup.wav", roomassets::HangUpWaveFile()},
    };
    for (const Case& c : cases) {
        // Adds the file's name to any failure in this pass, since the checks below would otherwise
        // not tell which sound was wrong.
        SCOPED_TRACE(c.file);
        // The setting keeps its backslash; files are opened through the platform's path mapping.
        const std::string file = win::paths::Resolve(c.setting);
        EXPECT_EQ(file, folder.path() + c.file);
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. A file that didn't open yields an empty vector, which then fails
        // the comparison with the generated sound.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, c.bytes);
    }
}

// Each case gives an ini text, a way to read one field and the expected value as text. Turning
// numbers into text lets 32-bit, 16-bit and string fields share one table.
TEST_F(CAppSettingsTest, LoadRules)
{
    struct Case
    {
        std::string ini;
        std::function<std::string(const CAppSettings&)> field;
        std::string expected;
    };
    // Makes a reader for a 32-bit field: given &CAppSettings::MainXPos it returns a function that
    // turns that field of any record into decimal text. The member pointer is captured by value
    // because the reader outlives this call.
    auto n = [](int32_t CAppSettings::*f) {
        return [f](const CAppSettings& s) { return std::to_string(s.*f); };
    };
    // A separate helper is needed because a pointer to a uint16_t member does not convert to a
    // pointer to an int32_t member.
    auto n16 = [](uint16_t CAppSettings::*f) {
        return [f](const CAppSettings& s) { return std::to_string(s.*f); };
    };
    auto t = [](std::string CAppSettings::*f) { return [f](const CAppSettings& s) { return s.*f; }; };
    const std::string home = Home();
    // Rows sit on both sides of a limit where there is one. Out-of-range positions fall back to
    // the default (1024 gives 0), while MaxObservers is pulled to the nearest end of 1 to 50 and
    // FaceCacheSize is capped only from above, so -5 stays. A single letter before a colon marks a
    // drive, so "D:Pics" is kept but "my:pics" goes under home. A tip entry needs its closing
    // semicolon, and its number is compared by value, so "01" counts as 1. In 16 bits, 70000
    // becomes 70000 - 65536 = 4464.
    const std::vector<Case> cases = {
        // Window position against the 1024 x 768 screen; width and height are not checked.
        {"[Settings]\nMainXPos=5000\n", n(&CAppSettings::MainXPos), "0"},
        {"[Settings]\nMainXPos=-1\n", n(&CAppSettings::MainXPos), "0"},
        {"[Settings]\nMainXPos=1023\n", n(&CAppSettings::MainXPos), "1023"},
        {"[Settings]\nMainXPos=1024\n", n(&CAppSettings::MainXPos), "0"},
        {"[Settings]\nMainYPos=767\n", n(&CAppSettings::MainYPos), "767"},
        {"[Settings]\nMainYPos=768\n", n(&CAppSettings::MainYPos), "0"},
        {"[Settings]\nWinWidth=99999\n", n(&CAppSettings::WinWidth), "99999"},
        {"[Settings]\nMyselfXPos=10000\n", n(&CAppSettings::MyselfXPos), "2000"},
        {"[Settings]\nMyselfXPos=9999\n", n(&CAppSettings::MyselfXPos), "9999"},
        {"[Settings]\nMyselfYPos=-1\n", n(&CAppSettings::MyselfYPos), "2000"},
        {"[Settings]\nMyselfYPos=0\n", n(&CAppSettings::MyselfYPos), "0"},
        {"[Settings]\nFaceCacheSize=1000\n", n(&CAppSettings::FaceCacheSize), "250"},
        {"[Settings]\nFaceCacheSize=250\n", n(&CAppSettings::FaceCacheSize), "250"},
        {"[Settings]\nFaceCacheSize=-5\n", n(&CAppSettings::FaceCacheSize), "-5"},
        {"[Query]\nMaxObservers=0\n", n(&CAppSettings::MaxObservers), "1"},
        {"[Query]\nMaxObservers=-7\n", n(&CAppSettings::MaxObservers), "1"},
        {"[Query]\nMaxObservers=49\n", n(&CAppSettings::MaxObservers), "49"},
        {"[Query]\nMaxObservers=50\n", n(&CAppSettings::MaxObservers), "50"},
        {"[Query]\nMaxObservers=75\n", n(&CAppSettings::MaxObservers), "50"},
        {"[Query]\nMaxObservers=200\n", n(&CAppSettings::MaxObservers), "50"},
        // Keys and sections match without regard to case; integers read like atoi.
        {"[settings]\nfacecachesize=12\n", n(&CAppSettings::FaceCacheSize), "12"},
        {"[SETTINGS]\nBalloonTime=2abc\n", n(&CAppSettings::BalloonTime), "2"},
        {"[Settings]\nBalloonTime=\n", n(&CAppSettings::BalloonTime), "1"},
        {"[VoiceCall]\ncallhangupsound=/s/h.wav\n", t(&CAppSettings::CallHangupSound), "/s/h.wav"},
        // Empty texts give the default; long ones are cut at 254 bytes.
        {"[Settings]\nAwayMsg=\n", t(&CAppSettings::AwayMsg), "Not accepting IMs at this time."},
        {"[Settings]\nAwayMsg=" + std::string(300, 'a') + "\n", t(&CAppSettings::AwayMsg),
         std::string(254, 'a')},
        {"[Community]\nHomeServer=other.example.org\n", t(&CAppSettings::ServerTitle), "other.example.org"},
        {"[Community]\nHomeServer=a.org\nServerTitle=A\n", t(&CAppSettings::ServerTitle), "A"},
        // The path rule.
        {"[Files]\nPictures=Pics\\\n", t(&CAppSettings::Pictures), home + "Pics\\"},
        {"[Files]\nPictures=c:\\Pics\\\n", t(&CAppSettings::Pictures), "c:\\Pics\\"},
        {"[Files]\nPictures=D:Pics\n", t(&CAppSettings::Pictures), "D:Pics"},
        {"[Files]\nPictures=/srv/pics/\n", t(&CAppSettings::Pictures), "/srv/pics/"},
        {"[Files]\nPictures=\\\\server\\pics\n", t(&CAppSettings::Pictures), "\\\\server\\pics"},
        {"[Files]\nPictures=my:pics\n", t(&CAppSettings::Pictures), home + "my:pics"},
        {"[Files]\nPictures=\n", t(&CAppSettings::Pictures), home + "Exts\\StockAvatars\\"},
        {"[Files]\nBrowser=firefox\n", t(&CAppSettings::Browser), "firefox"}, // not under the rule
        {"[Tour]\n2Picture=t.gif\n", t(&CAppSettings::TourPicture2), home + "t.gif"},
        {"[Tour]\n11Picture=\n", t(&CAppSettings::TourPicture11), ""},
        {"[Cache]\nDirectory=/tmp/c\n", t(&CAppSettings::CacheDirectory), "/tmp/c"},
        // The start-up tip.
        {"[Tips]\nLastTipNew=3,N;1,Y;\n", n(&CAppSettings::showStartupTip), "1"},
        {"[Tips]\nLastTipNew=1,Y\n", n(&CAppSettings::showStartupTip), "0"},
        {"[Tips]\nLastTipNew=1,N;\n", n(&CAppSettings::showStartupTip), "0"},
        {"[Tips]\nLastTipNew=1,y;\n", n(&CAppSettings::showStartupTip), "0"},
        {"[Tips]\nLastTipNew=01,Y;\n", n(&CAppSettings::showStartupTip), "1"},
        {"[Tips]\nLastTipNew=1,N;1,Y;\n", n(&CAppSettings::showStartupTip), "0"}, // the first entry 1 decides
        {"[Tips]\nLastTipNew=1;\n", n(&CAppSettings::showStartupTip), "0"},       // no flag
        {"[Tips]\nLastTipNew=1,\n", n(&CAppSettings::showStartupTip), "0"},
        {"[Tips]\nLastTipNew=;;1,Y;\n", n(&CAppSettings::showStartupTip), "1"},
        // Sending files only where the resource library allows it.
        {"[SendFiles]\nEnableSendingFiles=0\n", n(&CAppSettings::EnableSendingFiles), "0"},
        {"[SendFiles]\nEnableSendingFiles=7\n", n(&CAppSettings::EnableSendingFiles), "7"},
        // The browser limits are kept in 16 bits.
        {"[Browser]\nMSIE_BUILD_MAX=70000\n", n16(&CAppSettings::MSIE_BUILD_MAX), "4464"},
        {"[Browser]\nNetscape_MAJOR_MIN=-1\n", n16(&CAppSettings::Netscape_MAJOR_MIN), "65535"},
        // Tour names: equal to the default (case counting) marks it as the default.
        {"[Tour]\nName=Fun Bus\n", n(&CAppSettings::tourNameIsDefault), "0"},
        {"[Tour]\nName=\n", n(&CAppSettings::tourNameIsDefault), "1"},
    };
    for (const auto& c : cases) {
        // Each case gets its own file and a new record, so a value loaded by one row can't make a
        // later row pass.
        WriteIni(c.ini);
        CAppSettings record;
        // Attaching comes before the load because the load consults the screen size and edition
        // strings; a record without them gives other results, as the last test shows.
        Attach(record);
        record.LoadAllSettings(1, 1);
        EXPECT_EQ(c.field(record), c.expected) << c.ini;
    }
}

// These fields are reset to constants on load, whatever the record held before. The file also
// names idleMinutes and showMyRow, to show that such keys are ignored: 9 in the file and 30 in
// memory still end as 1.
TEST_F(CAppSettingsTest, FixedFieldsAreSetByEveryLoad)
{
    WriteIni("[Settings]\nidleMinutes=9\nshowMyRow=0\n");
    // The values set here differ from the ones expected after the load, so a load that left a
    // field alone would be caught.
    settings.idleMinutes = 30;
    settings.rowSplitPercent = 1;
    settings.thirdModePercent = 2;
    settings.roomWidthPercent = 3;
    settings.stageBackground = 1;
    settings.showMyRow = 0;
    settings.defaultX = 55;
    settings.LoadAllSettings(1, 1);
    EXPECT_EQ(settings.idleMinutes, 1);
    EXPECT_EQ(settings.rowSplitPercent, 60);
    EXPECT_EQ(settings.thirdModePercent, 20);
    EXPECT_EQ(settings.roomWidthPercent, 75);
    EXPECT_EQ(settings.stageBackground, 0);
    EXPECT_EQ(settings.showMyRow, 1);
    EXPECT_EQ(settings.defaultX, 0);
}

// The edition's switch wins over the file: with sendFile at 0, a stored 1 loads as 0. Where
// sending is allowed the file's number is kept as it is, as the 0 and 7 rows in LoadRules show.
TEST_F(CAppSettingsTest, SendingFilesIsOffWhenTheLibrarySaysSo)
{
    edition.sendFile = 0;
    WriteIni("[SendFiles]\nEnableSendingFiles=1\n");
    settings.LoadAllSettings(1, 1);
    EXPECT_EQ(settings.EnableSendingFiles, 0);
}

// Sets the fields in the tables, saves them, and loads them into a second record that shares
// nothing with the first but the file. A key written under one name or section and read under
// another fails here. A newly saved field should get a row.
TEST_F(CAppSettingsTest, EveryWrittenKeyRoundTrips)
{
    // Loading first gives the fields outside the tables their normal values before the save.
    settings.LoadAllSettings(1, 1);
    const std::string home = Home();
    struct IntField
    {
        const char* name;
        int32_t CAppSettings::*field;
        int32_t value;
    };
    // Each value differs from the field's default, so a key that was not written would come back
    // as the default and fail. The values also stay inside the limits applied on load: 767 is the
    // last valid MainYPos, and 768 would return as 0.
    const IntField ints[] = {
        {"FaceCacheSize", &CAppSettings::FaceCacheSize, -5},
        {"ImagesAutoLoad", &CAppSettings::ImagesAutoLoad, 0},
        {"AlwaysOnTop", &CAppSettings::AlwaysOnTop, 1},
        {"MainXPos", &CAppSettings::MainXPos, 100},
        {"MainYPos", &CAppSettings::MainYPos, 767},
        {"StartUpDone", &CAppSettings::StartUpDone, 1},
        {"BalloonTime", &CAppSettings::BalloonTime, 2},
        {"WinWidth", &CAppSettings::WinWidth, 800},
        {"WinHeight", &CAppSettings::WinHeight, 600},
        {"BigHeadGallery", &CAppSettings::BigHeadGallery, 1},
        {"ViewBigHeads", &CAppSettings::ViewBigHeads, 0},
        {"ShowEnterLeave", &CAppSettings::ShowEnterLeave, 1},
        {"ShowImsWhenAway", &CAppSettings::ShowImsWhenAway, 1},
        {"AntiPair", &CAppSettings::AntiPair, 1},
        {"PlayIMSound", &CAppSettings::PlayIMSound, 0},
        {"IgnoreAllIMs", &CAppSettings::IgnoreAllIMs, 1},
        {"BigFaces", &CAppSettings::BigFaces, 1},
        {"ImInternal", &CAppSettings::ImInternal, 1},
        {"LayoutMode", &CAppSettings::LayoutMode, 3},
        {"AutoLanding", &CAppSettings::AutoLanding, 0},
        {"MyselfXPos", &CAppSettings::MyselfXPos, 9999},
        {"MyselfYPos", &CAppSettings::MyselfYPos, 0},
        {"ShowStartTalk", &CAppSettings::ShowStartTalk, 0},
        {"TimeStamp", &CAppSettings::TimeStamp, 1},
        {"LargeText", &CAppSettings::LargeText, 1},
        {"DisplayEmoticons", &CAppSettings::DisplayEmoticons, 0},
        {"MaxEmoticonsPerLine", &CAppSettings::MaxEmoticonsPerLine, 9},
        {"UseFTPTunnel", &CAppSettings::UseFTPTunnel, 1},
        {"TourCapacity", &CAppSettings::TourCapacity, 11},
        {"FileIPWarning", &CAppSettings::FileIPWarning, 0},
        {"CallIPWarning", &CAppSettings::CallIPWarning, 0},
        {"PlayCallRing", &CAppSettings::PlayCallRing, 0},
        {"IgnoreAllCalls", &CAppSettings::IgnoreAllCalls, 1},
        {"PlayCallHangup", &CAppSettings::PlayCallHangup, 0},
        {"AudioEnabled", &CAppSettings::AudioEnabled, 1},
        {"ShowExitDialog", &CAppSettings::ShowExitDialog, 0},
        {"MaxObservers", &CAppSettings::MaxObservers, 49},
        {"GestureSounds", &CAppSettings::GestureSounds, 0},
        {"EnableSendingFiles", &CAppSettings::EnableSendingFiles, 0},
    };
    // Works like IntField for texts; the pointer to member lets one loop set the field in one
    // record and another loop read it from the second.
    struct TextField
    {
        const char* name;
        std::string CAppSettings::*field;
        std::string value;
    };
    // Paths under home are mixed with absolute ones, so both the shortening on save and the
    // completion on load are exercised. AwayMsg carries an equals sign, a semicolon, brackets and
    // a non-ASCII dash, characters that a careless ini reader could take as syntax. The audio
    // folder and program name survive only because AudioEnabled is 1 in the table above.
    const TextField texts[] = {
        {"RadioApp", &CAppSettings::RadioApp, "radio player"},
        {"AwayMsg", &CAppSettings::AwayMsg, "Out \xE2\x80\x93 back = soon; [really]"},
        {"ImSound", &CAppSettings::ImSound, "/snd/im.wav"},
        {"Layout", &CAppSettings::Layout, "1,2,3,4"},
        {"EmoticonPath", &CAppSettings::EmoticonPath, home + "emo\\x.emo"},
        {"Pictures", &CAppSettings::Pictures, home + "Pics\\"},
        {"PersonPict", &CAppSettings::PersonPict, "d:\\Gallery\\"},
        {"Tours", &CAppSettings::Tours, home + "Tours2\\"},
        {"Browser", &CAppSettings::Browser, "/usr/bin/browser"},
        {"ListFile", &CAppSettings::ListFile, home + "servers.hst"},
        {"HomeServer", &CAppSettings::HomeServer, "other.example.org"},
        {"ServerTitle", &CAppSettings::ServerTitle, "Other"},
        {"HomeURL", &CAppSettings::HomeURL, "place.example.org"},
        {"Favorite", &CAppSettings::Favorite, "/data/fav.txt"},
        {"TourName", &CAppSettings::TourName, "Fun Bus"},
        {"TourPicture2", &CAppSettings::TourPicture2, home + "t2.gif"},
        {"TourPicture11", &CAppSettings::TourPicture11, "/x/t11.gif"},
        {"CallRingSound", &CAppSettings::CallRingSound, home + "ring.wav"},
        {"CallHangupSound", &CAppSettings::CallHangupSound, "/s/hang.wav"},
        {"AudioDirectory", &CAppSettings::AudioDirectory, home + "aud\\"},
        {"AudioExeName", &CAppSettings::AudioExeName, "aud.exe"},
        {"LastTipNew", &CAppSettings::LastTipNew, "1,Y;3,N;"},
        {"GestureDirectory", &CAppSettings::GestureDirectory, home + "Gest\\"},
        {"Resources", &CAppSettings::Resources, "Other.dll"},
    };
    for (const auto& f : ints)
        settings.*f.field = f.value;
    for (const auto& f : texts)
        settings.*f.field = f.value;
    // Without this the record still counts its tour name as the default, and "Fun Bus" would not
    // be written.
    settings.tourNameIsDefault = 0;
    settings.SaveAllSettings(1, 1);

    CAppSettings back;
    Attach(back);
    back.LoadAllSettings(1, 1);
    for (const auto& f : ints)
        EXPECT_EQ(back.*f.field, f.value) << f.name;
    for (const auto& f : texts)
        EXPECT_EQ(back.*f.field, f.value) << f.name;
    // The tip flag has no row because it is worked out on load: the entry "1,Y;" in LastTipNew
    // makes it 1.
    EXPECT_EQ(back.showStartupTip, 1);
    EXPECT_EQ(back.tourNameIsDefault, 0);

    // Saving what was loaded changes nothing.
    const std::string first = ReadIni();
    // Uses the same arguments as the first save, so that any difference in the file comes from the
    // load and not from another way of saving.
    back.SaveAllSettings(1, 1);
    EXPECT_EQ(ReadIni(), first);
}

// Some keys are read but not written back, so a change in memory must not reach the file and the
// user's own line must stay. The test starts from a file holding such keys, changes the fields,
// saves, and looks for the old lines.
TEST_F(CAppSettingsTest, KeysThatAreNotWrittenKeepTheFileValue)
{
    // Audio is stored as disabled on purpose: its Directory and ExeName are written only when it
    // is on, so here they belong with the keys left alone. DefServerTitle and DefHomeServer are
    // there to show that a save also keeps lines whose fields the test doesn't touch.
    const std::string kept =
        "[Settings]\nMultiInstance=1\nIsDebug=1\nMaxIdleTimer=0\n"
        "[Community]\nMappingFile=map.txt\nAnimationURL=anim.example.org\n"
        "DefServerTitle=Home\nDefHomeServer=home.example.org\n"
        "[Broadcast]\nDirectory=e:\\bc\\\n[Persons]\nNum=3\n[Cache]\nDirectory=C2\\\n"
        "[Places]\nLastTab=2\n[Browser]\nNetscape=1\nMSIE_MAJOR_MIN=4\nNetscape_MAJOR_MAX=6\n"
        "[Audio]\nEnabled=0\nDirectory=a\\\nExeName=a.exe\n";
    WriteIni(kept);
    settings.LoadAllSettings(1, 1);
    // Each new value differs from the one in the file; an equal value would hide an unwanted
    // write.
    settings.MultiInstance = 0;
    settings.IsDebug = 0;
    settings.MaxIdleTimer = 1;
    settings.MappingFile = "changed";
    settings.AnimationURL = "changed";
    settings.BroadcastDirectory = "changed";
    settings.PersonsNum = 9;
    settings.CacheDirectory = "changed";
    settings.PlacesLastTab = 4;
    settings.Netscape = 0;
    settings.MSIE_MAJOR_MIN = 9;
    settings.AudioDirectory = "/changed/";
    settings.AudioExeName = "changed.exe";
    settings.SaveAllSettings(1, 1);

    const std::string file = ReadIni();
    for (const char* line :
         {"MultiInstance=1\n", "IsDebug=1\n", "MaxIdleTimer=0\n", "MappingFile=map.txt\n",
          "AnimationURL=anim.example.org\n", "DefServerTitle=Home\n", "DefHomeServer=home.example.org\n",
          "Directory=e:\\bc\\\n", "Num=3\n", "Directory=C2\\\n", "LastTab=2\n", "Netscape=1\n",
          "MSIE_MAJOR_MIN=4\n", "Netscape_MAJOR_MAX=6\n", "Directory=a\\\n", "ExeName=a.exe\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    // One search covers the changed texts, since each of them contains this word.
    EXPECT_EQ(file.find("changed"), std::string::npos);
}

// On save, the home folder is cut from a path only where the path begins with it. Removing it
// wherever it occurs would turn "/backup" + home + "Gallery\\" into a different folder.
TEST_F(CAppSettingsTest, RelativeOnSaveStripsTheProgramFolderOnlyInFront)
{
    settings.LoadAllSettings(0, 0);
    settings.Pictures = Home() + "Pics\\";
    settings.PersonPict = "/backup" + Home() + "Gallery\\"; // holds the folder, but not in front
    settings.ImSound = Home() + "im.wav";                   // not relative on save: written as held
    settings.SaveAllSettings(0, 0);
    const std::string file = ReadIni();
    // The newline in front ties the match to the start of a line, so the whole key and the whole
    // value are checked.
    EXPECT_NE(file.find("\nPictures=Pics\\\n"), std::string::npos);
    EXPECT_NE(file.find("\nPersonPict=/backup" + Home() + "Gallery\\\n"), std::string::npos);
    EXPECT_NE(file.find("\nImSound=" + Home() + "im.wav\n"), std::string::npos);

    CAppSettings back;
    Attach(back);
    // PersonPict starts with a slash and so counts as absolute; the load must not put home in
    // front of it.
    back.LoadAllSettings(0, 0);
    EXPECT_EQ(back.PersonPict, "/backup" + Home() + "Gallery\\");
}

// Some keys are written only under a condition. Each case changes a freshly loaded record, saves
// it, and checks whether a piece of text is in the file.
TEST_F(CAppSettingsTest, ConditionalKeys)
{
    struct Case
    {
        const char* name;
        std::function<void(CAppSettings&)> change;
        const char* line;
        bool written;
    };
    // Rows that expect nothing search for the bare key, so any value at all would fail them. The
    // newline before "Name=" matters because "ExeName=" ends in the same letters. HomeURL is left
    // out only on an exact match, so a difference in case is enough to have it written.
    const std::vector<Case> cases = {
        {"HomeURL equal to edition string 10", [](CAppSettings& s) { s.HomeURL = "chat.example.net"; },
         "HomeURL=", false},
        {"HomeURL differing in case", [](CAppSettings& s) { s.HomeURL = "CHAT.example.net"; },
         "HomeURL=CHAT.example.net\n", true},
        {"default tour name", [](CAppSettings& s) { s.tourNameIsDefault = 1; }, "\nName=", false},
        {"own tour name",
         [](CAppSettings& s) {
             s.TourName = "Bus";
             s.tourNameIsDefault = 0;
         },
         "\nName=Bus\n", true},
        {"audio off", [](CAppSettings& s) { s.AudioEnabled = 0; }, "ExeName=", false},
        {"audio on", [](CAppSettings& s) { s.AudioEnabled = 1; }, "ExeName=zxcaudio.exe\n", true},
        {"audio on, its folder", [](CAppSettings& s) { s.AudioEnabled = 1; },
         "\nDirectory=Exts\\ZXCAudio\\\n", true},
    };
    for (const auto& c : cases) {
        // Unwritten keys keep the value already in the file, so a file left by the previous case
        // could show a line that this save didn't write. Removing a file that doesn't exist is not
        // an error.
        std::filesystem::remove(IniPath());
        CAppSettings record;
        Attach(record);
        record.LoadAllSettings(1, 1);
        c.change(record);
        record.SaveAllSettings(1, 1);
        EXPECT_EQ(ReadIni().find(c.line) != std::string::npos, c.written) << c.name;
    }
}

// A default tour name is not stored, so it can follow a change of nickname. Bob's load gives
// "Bob's  tour", the save writes no Name line, and the next load builds "Ann's  tour". Had the
// name been written, Ann would get Bob's tour as a name of her own.
TEST_F(CAppSettingsTest, TourNameFollowsTheNicknameWhileItIsTheDefault)
{
    settings.nickname = "Bob";
    settings.LoadAllSettings(0, 0);
    EXPECT_EQ(settings.TourName, "Bob's  tour");
    EXPECT_EQ(settings.tourNameIsDefault, 1);
    settings.SaveAllSettings(0, 0);
    EXPECT_EQ(ReadIni().find("\nName="), std::string::npos);

    settings.nickname = "Ann";
    settings.LoadAllSettings(0, 0);
    EXPECT_EQ(settings.TourName, "Ann's  tour");
    EXPECT_EQ(settings.tourNameIsDefault, 1);

    WriteIni("[Tour]\nName=ann's  tour\n"); // case counts
    settings.LoadAllSettings(0, 0);
    EXPECT_EQ(settings.tourNameIsDefault, 0);
}

// While the application isn't running, the name comes from the nickname, and an empty nickname
// gives an empty name rather than a bare "'s  tour". While it runs, the nickname is ignored and
// showsNames picks between the member's and the element's name. The two spaces before "tour" are
// part of the expected text.
TEST_F(CAppSettingsTest, DefaultTourName)
{
    struct Case
    {
        bool running, showsNames;
        const char* nickname;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, "Bob", "Bob's  tour"},
        {false, true, "", ""},
        {true, true, "Bob", "Member's  tour"},
        {true, false, "Bob", "Element's  tour"},
    };
    app.memberName = "Member";
    app.elementName = "Element";
    for (const auto& c : cases) {
        // The application and the record are shared by all rows, so each pass sets all three
        // inputs again.
        app.running = c.running;
        app.showsNames = c.showsNames;
        settings.nickname = c.nickname;
        EXPECT_EQ(settings.DefaultTourName(), c.expected) << c.nickname << c.running << c.showsNames;
    }
}

// In an ini file a line break ends the value, so the rest of a text with breaks would be read back
// as sections and keys. The save keeps only what comes before the first break:
// "x\nMultiInstance=1" is stored as "x".
TEST_F(CAppSettingsTest, AValueWithLineBreaksCannotInjectAKey)
{
    settings.LoadAllSettings(0, 0);
    settings.AwayMsg = "gone\r\n[Evil]\nFaceCacheSize=1";
    settings.RadioApp = "x\nMultiInstance=1";
    settings.SaveAllSettings(0, 0);
    const std::string file = ReadIni();
    EXPECT_EQ(file.find("[Evil]"), std::string::npos);
    // The key's absence is a valid check because a save doesn't write MultiInstance on its own; it
    // could only come from the text above.
    EXPECT_EQ(file.find("MultiInstance"), std::string::npos);

    CAppSettings back;
    Attach(back);
    back.LoadAllSettings(0, 0);
    EXPECT_EQ(back.AwayMsg, "gone");
    EXPECT_EQ(back.RadioApp, "x");
    // Both numbers are still at their defaults, which shows that neither embedded assignment, the
    // one after CR LF or the one after a lone LF, took effect.
    EXPECT_EQ(back.FaceCacheSize, 200);
    EXPECT_EQ(back.MultiInstance, 0);
}

TEST_F(CAppSettingsTest, ComputeInputPaneHeight)
{
    // A starting value unlike the computed one, so the first check can tell "left alone" from
    // "computed".
    settings.inputPaneHeight = 17;
    panes.transcriptTop = 5;
    panes.parentFrame = 30;
    panes.header = 24;
    panes.input = 40;
    settings.ComputeInputPaneHeight();
    EXPECT_EQ(settings.inputPaneHeight, 17); // no tab host yet
    panes.hasTabHost = true;
    settings.ComputeInputPaneHeight();
    // The transcript's top offset counts twice, then come a fixed 8 and the three heights: 10 + 8
    // + 30 + 24 + 40 = 112.
    EXPECT_EQ(settings.inputPaneHeight, 2 * 5 + 8 + 30 + 24 + 40);
}

// The arguments are left, top, width and height, not right and bottom. Four different numbers make
// a swapped pair visible.
TEST_F(CAppSettingsTest, SetMainWindowRect)
{
    settings.SetMainWindowRect(10, 20, 300, 400);
    EXPECT_EQ(settings.MainXPos, 10);
    EXPECT_EQ(settings.MainYPos, 20);
    EXPECT_EQ(settings.WinWidth, 300);
    EXPECT_EQ(settings.WinHeight, 400);
}

// A record given only a file name, with nothing attached, must still load. Checks that need
// outside facts are skipped, and defaults that come from the edition are empty.
TEST_F(CAppSettingsTest, WithoutNeighboursTheRecordStillLoads)
{
    WriteIni("[Settings]\nMainXPos=5000\n");
    CAppSettings record;
    record.SetIniFileName(IniPath());
    record.LoadAllSettings(1, 1);
    // With the 1024-wide screen attached, the same file gives 0 in LoadRules.
    EXPECT_EQ(record.MainXPos, 5000); // screen size unknown: kept
    // With no library to allow it, sending files is off, although the attached default is 1.
    EXPECT_EQ(record.EnableSendingFiles, 0);
    EXPECT_EQ(record.HomeServer, "");
    EXPECT_EQ(record.AwayMsg, "");
}

} // namespace
