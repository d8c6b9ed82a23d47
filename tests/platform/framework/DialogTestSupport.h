/*
 * Joins three things that must agree: the dialog script, the id constants and the starting values
 * in Fields. DialogFixture makes the compiled script the resource source; a FieldsDialog created
 * from it fills its lists, loads its members, and on later UpdateData calls runs the test's
 * exchange function on f. A module holding dialog 100 has to be current before the dialog is
 * created.
 */
#pragma once
// A resource module with the framework's strings and a dialog of every kind of field, and a
// dialog object whose exchange each test chooses; message boxes are answered and recorded.

#include "platform/controls/ListControls.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/DataExchange.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace win::fwtest {

constexpr int kFieldsDialog = 100;
// Repeated as plain numbers in kDialogScript, so change both together. kOne to kThree must stay
// consecutive, since the radio button calls work on that range of ids.
constexpr int kName = 1001, kCount = 1002, kPort = 1003, kBig = 1004, kLevel = 1005, kRatio = 1006,
              kLoud = 1010, kOne = 1020, kTwo = 1021, kThree = 1022, kColours = 1030, kCity = 1040,
              kShape = 1041, kApply = 300, kHelp = 301;

// The raw string is interrupted so that the path in ZX_FRAMEWORK_SCRIPT is joined in between the
// quotes. WS_GROUP on 1020 opens the radio group and on 1030 ends it. Neither the list box nor the
// combo boxes have a sort style, so items keep the order they are added in.
inline const char* const kDialogScript = R"(
include ")" ZX_FRAMEWORK_SCRIPT R"("
dialog 100 10 10 220 160
    caption "Fields"
    style DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE
    control 1001 Edit "" 5 5 80 12 WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER
    control 1002 Edit "" 5 20 80 12 WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER
    control 1003 Edit "" 5 35 80 12 WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER
    control 1004 Edit "" 5 50 80 12 WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER
    control 1005 Edit "" 5 65 80 12 WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER
    control 1006 Edit "" 5 80 80 12 WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER
    control 1010 Button "Loud" 5 95 80 10 BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP
    control 1020 Button "One" 100 5 60 10 BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP
    control 1021 Button "Two" 100 17 60 10 BS_AUTORADIOBUTTON
    control 1022 Button "Three" 100 29 60 10 BS_AUTORADIOBUTTON
    control 1030 ListBox "" 100 45 60 40 LBS_NOTIFY | WS_BORDER | WS_TABSTOP | WS_GROUP
    control 1040 ComboBox "" 100 90 60 50 CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP
    control 1041 ComboBox "" 100 105 60 50 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    control 300 Button "Apply" 5 140 40 14 BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP
    control 301 Button "Help" 50 140 40 14 BS_PUSHBUTTON | WS_TABSTOP
    control 1 Button "OK" 120 140 40 14 BS_DEFPUSHBUTTON | WS_TABSTOP
    control 2 Button "Cancel" 170 140 40 14 BS_PUSHBUTTON | WS_TABSTOP
end
)";

// Every kind of field, with its starting value.
struct Fields
{
    std::string name = "Ann";
    int count = -12;
    UINT port = 8080;
    long big = 1234567;
    BYTE level = 200;
    double ratio = 2.5;
    int loud = int(BST_CHECKED);
    int choice = 1;
    int colour = 2;
    std::string colourName = "blue";
    std::string city = "Oslo"; // not among the items: stays as the edit's text
    int shape = 1;
    std::string shapeName = "square";
};

class FieldsDialog : public CDialog
{
public:
    explicit FieldsDialog(CWnd* parent = nullptr) : CDialog(UINT(kFieldsDialog), parent) {}

    Fields f;
    std::function<void(CDataExchange*, Fields&)> exchange;

    BOOL OnInitDialog() override
    {
        // Items go in before the base call, which loads the members: selecting colour 2 needs
        // "blue" to be there already.
        for (const char* colour : {"red", "green", "blue"})
            SendDlgItemMessage(kColours, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
        for (const char* city : {"Lima", "Rome"})
            SendDlgItemMessage(kCity, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(city));
        for (const char* shape : {"circle", "square", "star"})
            SendDlgItemMessage(kShape, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shape));
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Calling an empty std::function would throw; a dialog without an exchange just moves no
        // data.
        if (exchange)
            exchange(pDX, f);
    }
};

// The module of kDialogScript as the resource source, and the message boxes shown meanwhile
// (each answered with OK).
class DialogFixture : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        m_resources = std::make_unique<ResourceScope>(CompileModule(kDialogScript));
        // Captures this, so TearDown clears it before the fixture goes away.
        SetMessageBoxScript([this](const MessageBoxShown& shown) {
            boxes.push_back(shown);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxScript(nullptr);
        m_resources.reset();
        FrameworkTest::TearDown();
    }

    std::string Text(HWND dialog, int id)
    {
        // Zeroed, so a failed call yields an empty string; text beyond 255 characters is cut.
        char buf[256] = {};
        GetDlgItemText(dialog, id, buf, int(sizeof buf));
        return buf;
    }

    // Grows over a whole test; clear it between cases that count boxes.
    std::vector<MessageBoxShown> boxes;

private:
    std::unique_ptr<ResourceScope> m_resources;
};

} // namespace win::fwtest
