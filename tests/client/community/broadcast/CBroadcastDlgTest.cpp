// The broadcast dialog as a member drives it: the record each choice of placement and options
// makes, the texts tidied and bounded, the boxes that keep the dialog open, the previews on the
// chat window, the values a later opening starts from and the picture chooser.

#include "client/community/broadcast/BroadcastRecord.h"
#include "client/community/broadcast/CBroadcastDlg.h"
#include "client/core/place/BroadcastFields.h"
#include "tests/client/community/DialogTestSupport.h"
#include "tests/client/community/broadcast/BroadcastDlgKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using broadcasttest::Checked;
using broadcasttest::RecordingBroadcastSite;
using broadcasttest::SetPlacement;
using broadcasttest::WritePicture;
using community_test::ItemText;
using community_test::kLeftOpen;
using community_test::RunScripted;
using identitytest::ScriptedGallery;
using D = CBroadcastDlg;

// The framework's boxes are answered OK and their texts kept in `boxes`.
class CBroadcastDlgTest : public community_test::SmallDialogTest
{
protected:
    // Runs the dialog over the values kept so far; answers DoModal's result.
    win::INT_PTR Run(const std::function<void(const win::DialogShown&)>& act)
    {
        // Every run builds a new dialog over the same `kept`, which is how one opening's values
        // reach the next within a test. The site is passed twice because it is both the dialog's
        // site and the recorder of its message boxes.
        CBroadcastDlg dialog(site, site, gallery, kept, nullptr);
        return RunScripted(dialog, act);
    }

    // A broadcast of the picture file with its texts, shown on the content and the monitor.
    void Compose(const win::DialogShown& shown)
    {
        // Sets the file and the three texts but no check and no time: those stay as `kept` gave
        // them. On a first run that means What's Hot and monitor, so a test that needs the content
        // placement must check it itself.
        shown.setText(D::kFile, picture);
        shown.setText(D::kGraphicUrl, "http://shop.example/");
        shown.setText(D::kText, "Big sale");
        shown.setText(D::kMessageUrl, "http://sale.example/");
    }

    // The site, the gallery and the kept values live as long as one test. Several runs inside a
    // test therefore add to the same lists, and a test that counts must clear them between runs.
    RecordingBroadcastSite site;
    ScriptedGallery gallery;
    BroadcastDlgValues kept;
    // The 300 bytes are a 43-byte GIF and padding; the tests look for this length in the record to
    // see that the file went along whole.
    const std::string picture = WritePicture("zx-broadcast-dlg.gif", 300);
    // Comes on top of the resources the base fixture loads; this scope adds the dialog's own and
    // the gallery's.
    win::fwtest::ResourceScope dialogResources{win::fwtest::CompileModule(
        "include \"" ZX_SOURCE_DIR "/resources/BroadcastDialog.zxr\"\ninclude \"" ZX_SOURCE_DIR
        "/resources/Gallery.zxr\"\ninclude \"" ZX_SOURCE_DIR "/platform/framework/Framework.zxr\"\n")};
};

TEST_F(CBroadcastDlgTest, FirstOpeningShowsTheFirstValues)
{
    Run([&](const win::DialogShown& shown) {
        EXPECT_EQ(shown.caption, "Pomerly Chat Broadcast Extension");
        for (int id : {D::kFile, D::kGraphicUrl, D::kText, D::kMessageUrl})
            EXPECT_EQ(ItemText(shown.dialog, id), "") << id;
        EXPECT_EQ(ItemText(shown.dialog, D::kBlinkTime), "2");
        EXPECT_EQ(ItemText(shown.dialog, D::kDisplayTime), "25");
        // What's Hot and monitor start checked, so a Send that leaves the placement alone makes 1
        // + 4 = 5.
        const std::pair<int, int> checks[] = {{D::kSendUponConnection, 0},
                                              {D::kBlink, 1},
                                              {D::kPermanent, 0},
                                              {D::kNonRectangular, 0},
                                              {D::kContent, 0},
                                              {D::kMonitor, 1},
                                              {D::kWhatsHot, 1}};
        for (const auto& [id, state] : checks)
            EXPECT_EQ(Checked(shown, id), state) << id;
        for (const char* frame : {"Entry", "Exit", "Type"}) {
            // The frames are looked up by their caption, since the test has no ids for them.
            const auto found =
                std::find_if(shown.items.begin(), shown.items.end(),
                             [&](const win::DialogItemShown& item) { return item.text == frame; });
            EXPECT_NE(found, shown.items.end()) << frame;
        }
        shown.click(win::IDCANCEL);
    });
}

// Content wins over What's Hot, so 3 and 7 never go out; the blink time goes only with the
// content bit, the display time with every placement.
// The frames "Entry", "Exit" and "Type" hold their controls, every control stands inside the
// dialog, and the dialog opens centred (here on the screen: it has no owner).
TEST_F(CBroadcastDlgTest, TheFramesHoldTheirControls)
{
    Run([&](const win::DialogShown& shown) {
        // Window rectangles are in screen coordinates, so a control and its frame can be compared
        // directly although both are children of the dialog.
        auto rectOf = [](win::HWND w) {
            win::RECT r{};
            win::GetWindowRect(w, &r);
            return r;
        };
        auto frame = [&](const std::string& text) {
            // Walks the dialog's direct children in sibling order and takes the first one whose
            // caption matches exactly.
            for (win::HWND w = win::GetWindow(shown.dialog, win::GW_CHILD); w; w = win::GetWindow(w, win::GW_HWNDNEXT)) {
                char caption[64] = {};
                win::GetWindowText(w, caption, int(sizeof caption));
                if (caption == text)
                    return rectOf(w);
            }
            // A missing frame is reported here, and the empty rectangle then makes the height
            // check below fail as well instead of stopping the run.
            ADD_FAILURE() << "no frame " << text;
            return win::RECT{};
        };
        // Touching edges count as inside, so a control may end exactly on the border.
        auto inside = [](const win::RECT& inner, const win::RECT& outer) {
            return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
                   inner.bottom <= outer.bottom;
        };
        const struct
        {
            const char* frame;
            std::vector<int> controls;
        } groups[] = {
            {"Entry", {D::kBlink, D::kBlinkTime}},
            {"Exit", {D::kPermanent, D::kDisplayTime}},
            {"Type", {D::kWhatsHot, D::kContent, D::kMonitor}},
        };
        for (const auto& g : groups) {
            const win::RECT box = frame(g.frame);
            // A frame collapsed to little more than its caption line fails here, apart from the
            // question of what it holds.
            EXPECT_GT(box.bottom - box.top, 30) << g.frame;
            for (int id : g.controls)
                EXPECT_TRUE(inside(rectOf(win::GetDlgItem(shown.dialog, id)), box)) << g.frame << " " << id;
        }
        win::RECT client{};
        win::GetClientRect(shown.dialog, &client);
        // The client rectangle starts at 0,0 of the dialog, while the controls are measured on the
        // screen. The call treats the rectangle as two points, hence the count of 2, and moves
        // both corners to screen coordinates.
        win::MapWindowPoints(shown.dialog, nullptr, reinterpret_cast<win::POINT*>(&client), 2);
        for (win::HWND w = win::GetWindow(shown.dialog, win::GW_CHILD); w; w = win::GetWindow(w, win::GW_HWNDNEXT))
            EXPECT_TRUE(inside(rectOf(w), client)) << win::GetDlgCtrlID(w);
        const win::RECT whole = rectOf(shown.dialog);
        // One pixel is allowed for the halves that integer division drops. On a screen 800 wide a
        // dialog 301 wide can stand from 249 to 550, and 799 / 2 gives 399 against 400.
        EXPECT_NEAR((whole.left + whole.right) / 2, win::GetSystemMetrics(win::SM_CXSCREEN) / 2, 1);
        EXPECT_NEAR((whole.top + whole.bottom) / 2, win::GetSystemMetrics(win::SM_CYSCREEN) / 2, 1);
        shown.end(win::IDCANCEL);
    });
}

// The placement is a sum of bits: 1 for What's Hot, 2 for content, 4 for monitor. With content
// checked the 1 is dropped, so all three checks give 2 + 4 = 6, not 7.
TEST_F(CBroadcastDlgTest, ThePlacementChecksMakeThePlacementAndItsTimes)
{
    struct Case
    {
        int whatsHot, content, monitor;
        uint16_t placement;
        uint16_t blinkTime;
    };
    // These are the seven combinations with at least one check; the eighth, with none, follows the
    // loop. The blink time typed is 7 in each round, and the record shows 0 where content is not
    // checked.
    const Case cases[] = {
        {0, 0, 1, 4, 0}, {0, 1, 0, 2, 7}, {0, 1, 1, 6, 7}, {1, 0, 0, 1, 0},
        {1, 0, 1, 5, 0}, {1, 1, 0, 2, 7}, {1, 1, 1, 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.whatsHot) + std::to_string(c.content) + std::to_string(c.monitor));
        // The site keeps its list through the loop, so without this the count of one would fail
        // from the second round on.
        site.sent.clear();
        EXPECT_EQ(Run([&](const win::DialogShown& shown) {
                      Compose(shown);
                      // All three checks are set in each round, because the dialog opens with
                      // those of the round before.
                      SetPlacement(shown, c.whatsHot, c.content, c.monitor);
                      shown.setText(D::kBlinkTime, "7");
                      shown.setText(D::kDisplayTime, "300");
                      shown.click(win::IDOK);
                  }),
                  win::IDOK);
        ASSERT_EQ(site.sent.size(), 1u);
        const ZxBroadcastData& record = site.sent[0].record;
        EXPECT_EQ(record.placement, c.placement);
        EXPECT_EQ(broadcast::DisplaySeconds(record), c.blinkTime);
        // The display time goes out as typed with all seven placements, unlike the blink time.
        EXPECT_EQ(record.permanentTime(), 300);
    }

    // No placement: the box, nothing sent, the dialog stays.
    site.sent.clear();
    // The refused Send leaves the dialog up, so the script's end closes it and the result is
    // kLeftOpen.
    EXPECT_EQ(Run([&](const win::DialogShown& shown) {
                  Compose(shown);
                  SetPlacement(shown, 0, 0, 0);
                  shown.click(win::IDOK);
              }),
              kLeftOpen);
    EXPECT_TRUE(site.sent.empty());
    // The boxes were not cleared since the test began, so this equality also proves that the seven
    // sends above raised none.
    EXPECT_EQ(site.boxes, std::vector<unsigned>{577});
}

TEST_F(CBroadcastDlgTest, TheOptionsGoIntoTheRecordOnlyAsSet)
{
    struct Case
    {
        int nonRectangular, blink, permanent, sendUponConnection;
        uint16_t shape, flash, displayMode;
    };
    // The second case opens with everything the first one checked, so it shows that unchecking
    // takes an option back out of the record. The display mode is 2 for permanent and 1 otherwise,
    // never 0 here.
    for (const Case c : {Case{1, 1, 1, 1, 1, 1, 2}, Case{0, 0, 0, 0, 0, 0, 1}}) {
        SCOPED_TRACE(c.nonRectangular);
        site.sent.clear();
        Run([&](const win::DialogShown& shown) {
            Compose(shown);
            shown.check(D::kNonRectangular, win::UINT(c.nonRectangular));
            shown.check(D::kBlink, win::UINT(c.blink));
            shown.check(D::kPermanent, win::UINT(c.permanent));
            shown.check(D::kSendUponConnection, win::UINT(c.sendUponConnection));
            shown.click(win::IDOK);
        });
        ASSERT_EQ(site.sent.size(), 1u);
        const ZxBroadcastData& record = site.sent[0].record;
        EXPECT_EQ(broadcast::Shape(record), c.shape);
        EXPECT_EQ(broadcast::Flash(record), c.flash);
        EXPECT_EQ(record.displayMode, c.displayMode);
        // This choice travels beside the record as an argument of its own.
        EXPECT_EQ(site.sent[0].sendUponConnection, c.sendUponConnection != 0);
        // These fields stay zero or empty in both cases; no option of the dialog may leak into
        // them.
        EXPECT_EQ(record.values1[0], 0);
        EXPECT_EQ(record.values2[0], 0);
        EXPECT_EQ(record.values2[1], 0);
        EXPECT_EQ(record.data2.length(), 0u);
        EXPECT_EQ(record.extraBlock.length(), 0u);
    }
}

TEST_F(CBroadcastDlgTest, SpacesAreStrippedToOneBetweenWordsAndNoneInFront)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    // A run of spaces in front vanishes, and a run between words or at the end shrinks to one. The
    // trailing space survives, so "Big sale   " keeps one, while a text of nothing but spaces
    // counts as a run in front and becomes empty.
    const Case cases[] = {
        {"  Big   sale", "Big sale"},
        {"Big sale ", "Big sale "},
        {"Big sale   ", "Big sale "},
        {"   ", ""},
        {"", ""},
        {"a b", "a b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(broadcast::StripSpaces(c.typed), c.kept) << "\"" << c.typed << "\"";

    // The three texts of a Send, and the values the next opening shows.
    Run([&](const win::DialogShown& shown) {
        Compose(shown);
        // The two addresses go through the same tidying as the text and are not checked for being
        // addresses, so the same words can be used for all three.
        for (int id : {D::kText, D::kMessageUrl, D::kGraphicUrl})
            shown.setText(id, "  Big   sale");
        shown.click(win::IDOK);
    });
    ASSERT_EQ(site.sent.size(), 1u);
    const ZxBroadcastData& record = site.sent[0].record;
    EXPECT_EQ(record.text, "Big sale");
    EXPECT_EQ(record.messageUrl, "Big sale");
    EXPECT_EQ(record.pictureUrl, "Big sale");
    Run([&](const win::DialogShown& shown) {
        // The kept value is the tidied text, not what was typed.
        EXPECT_EQ(ItemText(shown.dialog, D::kText), "Big sale");
        shown.click(win::IDCANCEL);
    });
}

TEST_F(CBroadcastDlgTest, ReopeningShowsTheValuesOfTheLastPreviewOrSend)
{
    struct Values
    {
        std::string text;
        int blink, permanent, nonRectangular, sendUponConnection, whatsHot, content, monitor;
        const char *blinkTime, *displayTime;
    };
    auto set = [&](const win::DialogShown& shown, const Values& v) {
        // Must come first: it writes its own text, which the next line replaces with the wanted
        // one.
        Compose(shown);
        shown.setText(D::kText, v.text);
        shown.check(D::kBlink, win::UINT(v.blink));
        shown.check(D::kPermanent, win::UINT(v.permanent));
        shown.check(D::kNonRectangular, win::UINT(v.nonRectangular));
        shown.check(D::kSendUponConnection, win::UINT(v.sendUponConnection));
        SetPlacement(shown, v.whatsHot, v.content, v.monitor);
        shown.setText(D::kBlinkTime, v.blinkTime);
        shown.setText(D::kDisplayTime, v.displayTime);
    };
    auto expectShown = [&](const win::DialogShown& shown, const Values& v) {
        EXPECT_EQ(ItemText(shown.dialog, D::kFile), picture);
        EXPECT_EQ(ItemText(shown.dialog, D::kGraphicUrl), "http://shop.example/");
        EXPECT_EQ(ItemText(shown.dialog, D::kMessageUrl), "http://sale.example/");
        EXPECT_EQ(ItemText(shown.dialog, D::kText), v.text);
        EXPECT_EQ(Checked(shown, D::kBlink), v.blink);
        EXPECT_EQ(Checked(shown, D::kPermanent), v.permanent);
        EXPECT_EQ(Checked(shown, D::kNonRectangular), v.nonRectangular);
        EXPECT_EQ(Checked(shown, D::kSendUponConnection), v.sendUponConnection);
        EXPECT_EQ(Checked(shown, D::kWhatsHot), v.whatsHot);
        EXPECT_EQ(Checked(shown, D::kContent), v.content);
        EXPECT_EQ(Checked(shown, D::kMonitor), v.monitor);
        EXPECT_EQ(ItemText(shown.dialog, D::kBlinkTime), v.blinkTime);
        EXPECT_EQ(ItemText(shown.dialog, D::kDisplayTime), v.displayTime);
    };
    // The two sets differ in every check, in both times and in the text, so a value that is not
    // carried over shows up as a mismatch. Neither has content and What's Hot together, which the
    // placement rule would have to resolve.
    const Values previewed{"previewed", 0, 1, 1, 1, 0, 1, 0, "9", "90"};
    const Values sent{"sent", 1, 0, 0, 0, 1, 0, 1, "3", "40"};

    // Preview ends the dialog with the same result as Send, and it keeps the values too.
    EXPECT_EQ(Run([&](const win::DialogShown& shown) {
                  set(shown, previewed);
                  shown.click(D::kPreview);
              }),
              win::IDOK);
    Run([&](const win::DialogShown& shown) {
        expectShown(shown, previewed);
        set(shown, sent);
        shown.click(win::IDOK);
    });
    Run([&](const win::DialogShown& shown) {
        // The blink time reads "3" again although this placement has no content bit and its record
        // carries 0: the dialog keeps what stood in its controls, not what went out.
        expectShown(shown, sent);
        // What Cancel leaves behind is not kept.
        set(shown, previewed);
        shown.click(win::IDCANCEL);
    });
    Run([&](const win::DialogShown& shown) {
        expectShown(shown, sent);
        shown.click(win::IDCANCEL);
    });
}

// Every refusal is a box, and the dialog stays with its values.
TEST_F(CBroadcastDlgTest, AFileThatCannotGoOutKeepsTheDialogOpenWithItsBox)
{
    // The name ends like a picture's but the contents are plain text. It gets the same box as a
    // file that is not there, so the contents decide and not the name.
    const std::string notPicture = (std::filesystem::temp_directory_path() / "zx-broadcast-not.gif").string();
    std::ofstream(notPicture) << "not a picture";
    struct Case
    {
        const char* what;
        std::string file;
        unsigned box; // 0: it goes out
    };
    // The limit is 128 x 1024 = 131072 bytes and is itself allowed; one byte more is refused.
    const Case cases[] = {
        {"no file", "", 578},
        {"a file that is not there", "/nonexistent/zx-broadcast.gif", 584},
        {"not a picture", notPicture, 584},
        {"one byte over the limit", WritePicture("zx-broadcast-131073.gif", 131073), 571},
        {"at the limit", WritePicture("zx-broadcast-131072.gif", 131072), 0},
    };
    // Send and Preview must refuse the same files with the same boxes, so every case runs through
    // both.
    for (int button : {win::IDOK, int(D::kPreview)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(button == win::IDOK ? "Send, " : "Preview, ") + c.what);
            site.boxes.clear();
            site.sent.clear();
            site.previews.clear();
            const win::INT_PTR result = Run([&](const win::DialogShown& shown) {
                Compose(shown);
                shown.setText(D::kFile, c.file);
                // With content checked, Preview goes to the promotion and lands in `previews`; the
                // What's Hot check from the first opening gives way to it.
                shown.check(D::kContent, 1);
                shown.click(button);
                // Read only after a refusal, because an accepted click has ended the dialog and
                // its controls can no longer be asked.
                if (c.box) {
                    EXPECT_EQ(ItemText(shown.dialog, D::kFile), c.file);
                }
            });
            if (c.box) {
                EXPECT_EQ(result, kLeftOpen);
                EXPECT_EQ(site.boxes, std::vector<unsigned>{c.box});
                EXPECT_TRUE(site.sent.empty());
                EXPECT_TRUE(site.previews.empty());
            } else {
                EXPECT_EQ(result, win::IDOK);
                EXPECT_TRUE(site.boxes.empty());
                const bool sent = button == win::IDOK;
                // Stops the test before the next line would take the first element of an empty
                // list.
                ASSERT_EQ(sent ? site.sent.size() : site.previews.size(), 1u);
                EXPECT_EQ((sent ? site.sent[0].record : site.previews[0]).data.length(), 131072u);
            }
        }
    }
}

// A text beyond 512 bytes would make every receiver drop its connection.
TEST_F(CBroadcastDlgTest, TheTextsStopAt512BytesWithoutSplittingACharacter)
{
    const std::string a511(511, 'a'), a512(512, 'a');
    struct Case
    {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // In the second case the character's two bytes would be the 512th and 513th. A plain cut at
    // 512 would leave half of it, so the whole character goes and 511 bytes remain.
    const Case cases[] = {
        {"a 513th byte goes", a512 + "b", a512},
        {"a two-byte character across byte 512", a511 + "\xC3\xA9", a511},
    };
    for (int id : {D::kText, D::kMessageUrl, D::kGraphicUrl}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(id) + ": " + c.what);
            site.sent.clear();
            Run([&](const win::DialogShown& shown) {
                Compose(shown);
                shown.setText(id, c.typed);
                // Read before the click: the bound already holds in the edit control, not first in
                // the record.
                EXPECT_EQ(ItemText(shown.dialog, id), c.kept);
                shown.click(win::IDOK);
            });
            ASSERT_EQ(site.sent.size(), 1u);
            const ZxBroadcastData& r = site.sent[0].record;
            EXPECT_EQ(id == D::kText ? r.text : id == D::kMessageUrl ? r.messageUrl : r.pictureUrl, c.kept);
        }
    }
}

TEST_F(CBroadcastDlgTest, AContentPreviewClosesTheDialogAndPlaysThePromotion)
{
    EXPECT_EQ(Run([&](const win::DialogShown& shown) {
                  Compose(shown);
                  shown.setText(D::kText, "  Big   sale");
                  // All three checks again make placement 6, and the content bit in it is what
                  // leads Preview to the promotion rather than to the broadcast page.
                  SetPlacement(shown, 1, 1, 1);
                  shown.check(D::kNonRectangular, 1);
                  shown.click(D::kPreview);
              }),
              win::IDOK);
    ASSERT_EQ(site.previews.size(), 1u);
    const ZxBroadcastData& record = site.previews[0];
    EXPECT_EQ(record.placement, 6);
    EXPECT_EQ(broadcast::Shape(record), 1);
    // Neither time was typed in this test, so the record carries the first values, 2 for the blink
    // and 25 for the display.
    EXPECT_EQ(broadcast::DisplaySeconds(record), 2);
    EXPECT_EQ(record.permanentTime(), 25);
    EXPECT_EQ(record.data.length(), 300u);
    EXPECT_EQ(site.previewPaths, std::vector<std::string>{picture});
    EXPECT_TRUE(site.sent.empty());
    // The content preview leaves the broadcast page alone: the preview mode is off and the page
    // still holds its first contents.
    EXPECT_FALSE(site.linkMode);
    EXPECT_EQ(site.page, "idle");
}

// The What's Hot preview puts the broadcast page in preview mode; a later Cancel or Send brings
// the page's earlier contents back.
TEST_F(CBroadcastDlgTest, AWhatsHotPreviewLastsUntilTheNextCancelOrSend)
{
    // The second round relies on the first having switched the preview mode off, as the site saves
    // the page only on the step from off to on.
    for (int close : {win::IDCANCEL, win::IDOK}) {
        SCOPED_TRACE(close == win::IDOK ? "Send" : "Cancel");
        site.page = "yesterday's broadcast";
        EXPECT_EQ(Run([&](const win::DialogShown& shown) {
                      Compose(shown);
                      shown.setText(D::kText, "  Big   sale");
                      // Without content the preview goes to the broadcast page instead of the
                      // promotion.
                      SetPlacement(shown, 1, 0, 1);
                      shown.click(D::kPreview);
                  }),
                  win::IDOK);
        EXPECT_TRUE(site.linkMode);
        // The parts are the graphic address, the picture's 300 bytes, the link, the tidied text,
        // identifier 0 and the display time, still at its first value of 25.
        EXPECT_EQ(site.page, "http://shop.example/|300|http://sale.example/|Big sale|0|25");
        EXPECT_TRUE(site.previews.empty());

        // The mode outlives the dialog that switched it on, so it takes a second opening to end
        // it. For Send the kept file and texts are complete enough to go out unchanged.
        Run([&](const win::DialogShown& shown) {
            EXPECT_EQ(ItemText(shown.dialog, D::kText), "Big sale");
            shown.click(close);
        });
        EXPECT_FALSE(site.linkMode);
        EXPECT_EQ(site.page, "yesterday's broadcast");
    }
}

TEST_F(CBroadcastDlgTest, SendWhileNotConnectedKeepsTheDialogWithItsValues)
{
    // Any answer but 0 would do for a site that refuses; here 2 stands for a Send that did not get
    // through, and the dialog must answer it with box 581.
    site.sendResult = 2;
    EXPECT_EQ(Run([&](const win::DialogShown& shown) {
                  Compose(shown);
                  shown.click(win::IDOK);
                  EXPECT_EQ(ItemText(shown.dialog, D::kText), "Big sale");
                  EXPECT_EQ(ItemText(shown.dialog, D::kFile), picture);
              }),
              kLeftOpen);
    // The record did reach the site, so the refusal comes from its answer and not from a check
    // made beforehand.
    EXPECT_EQ(site.sent.size(), 1u);
    EXPECT_EQ(site.boxes, std::vector<unsigned>{581});
}

TEST_F(CBroadcastDlgTest, BrowseRunsTheGalleryInTheBroadcastFolder)
{
    // Cancelled: nothing changes.
    Run([&](const win::DialogShown& shown) {
        shown.click(D::kBrowse);
        EXPECT_EQ(ItemText(shown.dialog, D::kFile), "");
        shown.click(win::IDCANCEL);
    });
    EXPECT_EQ(site.folder, "/pictures/broadcast/");

    // From here on the scripted gallery answers with a picture, and with the folder it was found
    // in.
    gallery.chosenPath = "/pictures/sales/big.gif";
    gallery.chosenFolder = "/pictures/sales/";
    Run([&](const win::DialogShown& shown) {
        shown.click(D::kBrowse);
        EXPECT_EQ(ItemText(shown.dialog, D::kFile), "/pictures/sales/big.gif");
        shown.click(win::IDCANCEL);
    });
    ASSERT_EQ(gallery.requests.size(), 2u);
    // This is the request of the cancelled run, so it still names the folder the site started
    // with.
    const AvatarGalleryRequest& r = gallery.requests[0];
    EXPECT_EQ(r.title, "Graphic Gallery");
    EXPECT_EQ(r.folder, "/pictures/broadcast/");
    EXPECT_TRUE(r.browse);
    EXPECT_EQ(r.cellWidth, 200);
    EXPECT_EQ(r.cellHeight, 100);
    EXPECT_FALSE(r.exactSize);
    EXPECT_EQ(r.parent, nullptr);
    // The second dialog was closed with Cancel and the folder changed all the same: it is stored
    // when the picture is chosen, not at Send or Preview.
    EXPECT_EQ(site.folder, "/pictures/sales/");
}

TEST_F(CBroadcastDlgTest, TheTimesAreWholeNumbersInTheirRanges)
{
    struct Case
    {
        int edit;
        const char* typed;
        const char* message; // null: accepted
    };
    // A number outside the range and a text that is no number get different messages, and -1
    // counts as a number. The ends of the ranges are tried as accepted values: 100 for the blink,
    // 0 and 500 for the display.
    const Case cases[] = {
        {D::kBlinkTime, "101", "Please enter an integer between 0 and 100."},
        {D::kBlinkTime, "-1", "Please enter an integer between 0 and 100."},
        {D::kBlinkTime, "x", "Please enter an integer."},
        {D::kBlinkTime, "100", nullptr},
        {D::kDisplayTime, "501", "Please enter an integer between 0 and 500."},
        {D::kDisplayTime, "0", nullptr},
        {D::kDisplayTime, "500", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.edit) + " " + c.typed);
        // These are the framework's own boxes, kept by the base fixture as texts; the dialog's
        // numbered boxes go to the site's list instead.
        boxes.clear();
        site.sent.clear();
        const win::INT_PTR result = Run([&](const win::DialogShown& shown) {
            Compose(shown);
            shown.check(D::kContent, 1);
            // Just one time is typed in each round. The other comes from the kept values, which
            // are in range, so a refusal can be laid to the value under test.
            shown.setText(c.edit, c.typed);
            shown.click(win::IDOK);
        });
        if (c.message) {
            EXPECT_EQ(result, kLeftOpen);
            EXPECT_EQ(boxes, std::vector<std::string>{c.message});
            EXPECT_TRUE(site.sent.empty());
        } else {
            EXPECT_EQ(result, win::IDOK);
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(site.sent.size(), 1u);
        }
    }
}

} // namespace
