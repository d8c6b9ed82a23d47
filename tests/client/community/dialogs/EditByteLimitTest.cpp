// The edit boxes whose text goes on the wire stop at 512 bytes, typed or pasted, and never keep
// half of a UTF-8 character: the guide's warning and the Open Location address. What stays is
// what OK hands on, with the caret after it.

#include "client/community/dialogs/COpenLocationDlg.h"
#include "client/community/dialogs/CWarningDlg.h"
#include "platform/controls/Controls.h"
#include "tests/client/community/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using community_test::ItemText;
using community_test::RunScripted;

class EditByteLimitTest : public community_test::SmallDialogTest
{
};

TEST_F(EditByteLimitTest, WireTextsStopAt512BytesWithoutSplittingACharacter)
{
    const std::string a509(509, 'a'), a510(510, 'a'), a511(511, 'a'), a512(512, 'a');
    const std::string twoBytes = "\xC3\xA9", threeBytes = "\xE2\x82\xAC";
    struct Typed
    {
        const char* what;
        std::string text;
        std::string kept;
    };
    const Typed typed[] = {
        {"512 bytes stay", a512, a512},
        {"a 513th byte goes", a512 + "b", a512},
        {"a long paste stops at 512", std::string(2000, 'x'), std::string(512, 'x')},
        {"a two-byte character across byte 512", a511 + twoBytes, a511},
        {"a three-byte character across byte 512", a510 + threeBytes, a510},
        {"a three-byte character ending at byte 512", a509 + threeBytes, a509 + threeBytes},
    };
    struct Box
    {
        const char* what;
        int edit;
        // Runs the dialog with the script; answers what OK handed on.
        std::function<std::string(const std::function<void(const win::DialogShown&)>&)> run;
    };
    const Box boxes[] = {
        {"the warning", CWarningDlg::kTextEdit,
         [](const auto& act) {
             CWarningDlg dialog("", false, 7, nullptr);
             EXPECT_EQ(RunScripted(dialog, act), win::IDOK);
             return dialog.GetDialogText();
         }},
        {"the location", COpenLocationDlg::kLocationEdit,
         [](const auto& act) {
             COpenLocationDlg dialog(nullptr);
             EXPECT_EQ(RunScripted(dialog, act), win::IDOK);
             return dialog.Location();
         }},
    };
    for (const Box& box : boxes) {
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::string(box.what) + ": " + t.what);
            const std::string handedOn = box.run([&](const win::DialogShown& shown) {
                shown.setText(box.edit, t.text);
                EXPECT_EQ(ItemText(shown.dialog, box.edit), t.kept);
                win::DWORD start = 0, end = 0;
                win::SendMessage(win::GetDlgItem(shown.dialog, box.edit), win::EM_GETSEL,
                                 reinterpret_cast<win::WPARAM>(&start), reinterpret_cast<win::LPARAM>(&end));
                if (t.kept != t.text) {
                    EXPECT_EQ(start, t.kept.size());
                    EXPECT_EQ(end, t.kept.size());
                }
                shown.click(win::IDOK);
            });
            EXPECT_EQ(handedOn, t.kept);
        }
    }
}

} // namespace
