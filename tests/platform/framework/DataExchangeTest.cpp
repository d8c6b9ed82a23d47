/*
 * Exercises the DDX and DDV functions against live controls of a FieldsDialog. A test gives the
 * dialog an exchange function, which then runs in either direction: Create and UpdateData(FALSE)
 * copy members to controls, UpdateData(TRUE) copies controls to members. A failed check shows a
 * message box, which the fixture answers and records in boxes. The exchange function has to be in
 * place before the call that is meant to use it.
 */
#include "platform/framework/DataExchange.h"

#include "tests/platform/framework/DialogTestSupport.h"

namespace win::fwtest {
namespace {

class DataExchangeTest : public DialogFixture
{
};

// One function serves both directions; pDX carries which one is running. kColours and kShape are
// each bound twice, by index and then by text, so on loading the later text call decides the
// selection. The starting values of Fields agree on it: colour 2 is "blue", shape 1 is "square".
void ExchangeAll(CDataExchange* pDX, Fields& f)
{
    DDX_Text(pDX, kName, f.name);
    // Takes no control id, so it has to follow the DDX call of the field it checks. On loading it
    // also limits the edit to 8 characters.
    DDV_MaxChars(pDX, f.name, 8);
    DDX_Text(pDX, kCount, f.count);
    DDX_Text(pDX, kPort, f.port);
    DDX_Text(pDX, kBig, f.big);
    DDX_Text(pDX, kLevel, f.level);
    DDX_Text(pDX, kRatio, f.ratio);
    DDX_Check(pDX, kLoud, f.loud);
    DDX_Radio(pDX, kOne, f.choice);
    DDX_LBIndex(pDX, kColours, f.colour);
    DDX_LBString(pDX, kColours, f.colourName);
    DDX_CBString(pDX, kCity, f.city);
    DDX_CBIndex(pDX, kShape, f.shape);
    DDX_CBString(pDX, kShape, f.shapeName);
}

TEST_F(DataExchangeTest, EveryKindOfFieldRoundTrips)
{
    RunOnThread([&] {
        FieldsDialog dlg;
        // Set before Create, because OnInitDialog already loads through it.
        dlg.exchange = ExchangeAll;
        ASSERT_TRUE(dlg.Create(UINT(kFieldsDialog)));
        HWND d = dlg.m_hWnd;

        // Loading (OnInitDialog) shows the members.
        const struct
        {
            int id;
            const char* text;
        } shown[] = {{kName, "Ann"},    {kCount, "-12"}, {kPort, "8080"},
                     {kBig, "1234567"}, {kLevel, "200"}, {kRatio, "2.5"}};
        for (const auto& s : shown)
            EXPECT_EQ(Text(d, s.id), s.text) << s.id;
        EXPECT_EQ(IsDlgButtonChecked(d, kLoud), UINT(BST_CHECKED));
        // choice counts from 0 within the group: 1 means kOne + 1, which is kTwo.
        EXPECT_EQ(dlg.GetCheckedRadioButton(kOne, kThree), kTwo);
        EXPECT_EQ(SendDlgItemMessage(d, kColours, LB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(SendDlgItemMessage(d, kName, EM_GETLIMITTEXT, 0, 0), 8);
        EXPECT_EQ(Text(d, kCity), "Oslo");
        EXPECT_EQ(SendDlgItemMessage(d, kCity, CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(SendDlgItemMessage(d, kShape, CB_GETCURSEL, 0, 0), 1);

        // Saving reads what the user changed.
        const struct
        {
            int id;
            const char* text;
        } typed[] = {{kName, " Bob "}, {kCount, " 42 "}, {kPort, "65535"},
                     {kBig, "-7"},     {kLevel, "17"},   {kRatio, "-0.125"}};
        for (const auto& t : typed)
            SetDlgItemText(d, t.id, t.text);
        CheckDlgButton(d, kLoud, BST_UNCHECKED);
        CheckRadioButton(d, kOne, kThree, kThree);
        SendDlgItemMessage(d, kColours, LB_SETCURSEL, 0, 0);
        SendDlgItemMessage(d, kCity, CB_SETCURSEL, 1, 0);
        SendDlgItemMessage(d, kShape, CB_SETCURSEL, 2, 0);
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        // Text keeps its blanks, while numbers are parsed with the blanks around them ignored: "
        // 42 " gives 42.
        EXPECT_EQ(dlg.f.name, " Bob ");
        EXPECT_EQ(dlg.f.count, 42);
        EXPECT_EQ(dlg.f.port, 65535u);
        EXPECT_EQ(dlg.f.big, -7);
        EXPECT_EQ(dlg.f.level, 17);
        // -0.125 is -1/8, exact in binary, so the doubles can be compared for equality.
        EXPECT_EQ(dlg.f.ratio, -0.125);
        EXPECT_EQ(dlg.f.loud, int(BST_UNCHECKED));
        EXPECT_EQ(dlg.f.choice, 2);
        EXPECT_EQ(dlg.f.colour, 0);
        EXPECT_EQ(dlg.f.colourName, "red");
        EXPECT_EQ(dlg.f.city, "Rome");
        EXPECT_EQ(dlg.f.shape, 2);
        EXPECT_EQ(dlg.f.shapeName, "star");
        EXPECT_TRUE(boxes.empty());

        // No radio button and no list item: -1 both ways; a list text selects its item.
        dlg.f.choice = -1;
        // The start of an item is enough: "gr" finds "green", item 1.
        dlg.f.colourName = "gr";
        dlg.exchange = [](CDataExchange* pDX, Fields& f) {
            DDX_Radio(pDX, kOne, f.choice);
            DDX_LBString(pDX, kColours, f.colourName);
        };
        dlg.UpdateData(FALSE);
        EXPECT_EQ(dlg.GetCheckedRadioButton(kOne, kThree), 0);
        EXPECT_EQ(SendDlgItemMessage(d, kColours, LB_GETCURSEL, 0, 0), 1);
        // Differs from -1, so the read below must really write -1 when no button is checked.
        dlg.f.choice = 0;
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.f.choice, -1);
        dlg.DestroyWindow();
    });
}

// Every case types into kCount, whatever member its exchange reads, so one edit serves all the
// field types. Text is refused in two ways: DDX_Text cannot convert it, as with "12a" or with 256
// for a BYTE, or a DDV call rejects a value that did convert, as with 201 against 1 to 200.
TEST_F(DataExchangeTest, BadOrOutOfRangeFieldIsReportedAndKeepsTheFocus)
{
    using Exchange = std::function<void(CDataExchange*, Fields&)>;
    const struct Case
    {
        const char* typed;
        Exchange exchange;
        const char* message;
    } cases[] = {
        {"12a", [](CDataExchange* dx, Fields& f) { DDX_Text(dx, kCount, f.count); },
         "Please enter an integer."},
        {"", [](CDataExchange* dx, Fields& f) { DDX_Text(dx, kCount, f.count); }, "Please enter an integer."},
        {"201",
         [](CDataExchange* dx, Fields& f) {
             DDX_Text(dx, kCount, f.count);
             DDV_MinMaxInt(dx, f.count, 1, 200);
         },
         "Please enter an integer between 1 and 200."},
        {"-1", [](CDataExchange* dx, Fields& f) { DDX_Text(dx, kCount, f.port); },
         "Please enter an integer."},
        {"0",
         [](CDataExchange* dx, Fields& f) {
             DDX_Text(dx, kCount, f.port);
             DDV_MinMaxUInt(dx, f.port, 1, 65535);
         },
         "Please enter an integer between 1 and 65535."},
        {"99999999999999999999", [](CDataExchange* dx, Fields& f) { DDX_Text(dx, kCount, f.big); },
         "Please enter an integer."},
        {"-5",
         [](CDataExchange* dx, Fields& f) {
             DDX_Text(dx, kCount, f.big);
             DDV_MinMaxLong(dx, f.big, 0, 10);
         },
         "Please enter an integer between 0 and 10."},
        {"256", [](CDataExchange* dx, Fields& f) { DDX_Text(dx, kCount, f.level); },
         "Please enter an integer between 0 and 255."},
        {"1.5.2", [](CDataExchange* dx, Fields& f) { DDX_Text(dx, kCount, f.ratio); },
         "Please enter a number."},
        {"1.5",
         [](CDataExchange* dx, Fields& f) {
             DDX_Text(dx, kCount, f.ratio);
             DDV_MinMaxDouble(dx, f.ratio, 0, 1);
         },
         "Please enter a number between 0 and 1."},
        {"abcdef",
         [](CDataExchange* dx, Fields& f) {
             DDX_Text(dx, kCount, f.name);
             DDV_MaxChars(dx, f.name, 5);
         },
         "Please enter no more than 5 characters."},
    };
    RunOnThread([&] {
        for (const Case& c : cases) {
            boxes.clear();
            FieldsDialog dlg;
            // No exchange is set yet, so loading moves no data.
            ASSERT_TRUE(dlg.Create(UINT(kFieldsDialog)));
            HWND d = dlg.m_hWnd;
            HWND edit = GetDlgItem(d, kCount);
            SetDlgItemText(d, kCount, c.typed);
            // Focus starts elsewhere, so finding it on kCount later proves that the failure moved
            // it.
            SetFocus(GetDlgItem(d, kName));
            dlg.f.count = 77;
            // 5 is no check box state, so a read of kLoud would be noticed.
            dlg.f.loud = 5;
            // The field after the failing one is not read.
            dlg.exchange = [&](CDataExchange* dx, Fields& f) {
                c.exchange(dx, f);
                DDX_Check(dx, kLoud, f.loud);
            };
            EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.typed;
            ASSERT_EQ(boxes.size(), 1u) << c.typed;
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION) << c.typed;
            EXPECT_EQ(GetFocus(), edit) << c.typed;
            // EM_GETSEL packs the start into the low word and the end into the high word. The
            // whole text must be selected, ready to be typed over: 0 to 3 for "12a", 0 to 0 for
            // the empty text.
            LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
            EXPECT_EQ(LOWORD(sel), 0) << c.typed;
            EXPECT_EQ(HIWORD(sel), strlen(c.typed)) << c.typed;
            EXPECT_EQ(dlg.f.loud, 5) << c.typed;
            // Holds for conversion failures, which leave the member unwritten. A range check comes
            // after DDX_Text has stored the value: with "201", count is already 201 when
            // DDV_MinMaxInt refuses it.
            if (std::string(c.message) == "Please enter an integer.") {
                EXPECT_EQ(dlg.f.count, 77) << c.typed;
            }
            dlg.DestroyWindow();
        }
    });
}

TEST_F(DataExchangeTest, ControlIsBoundToItsObjectOnce)
{
    RunOnThread([&] {
        FieldsDialog dlg;
        CWnd edit;
        dlg.exchange = [&](CDataExchange* dx, Fields&) { DDX_Control(dx, kName, edit); };
        ASSERT_TRUE(dlg.Create(UINT(kFieldsDialog)));
        EXPECT_EQ(edit.m_hWnd, GetDlgItem(dlg.m_hWnd, kName));
        EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);
        // This second exchange meets a control already attached to edit and must leave the binding
        // as it is.
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(edit.m_hWnd, GetDlgItem(dlg.m_hWnd, kName));
        dlg.DestroyWindow();
        // The child window goes with the dialog, and the attached object has to drop its handle
        // while it is itself still alive.
        EXPECT_EQ(edit.m_hWnd, nullptr);
    });
}

} // namespace
} // namespace win::fwtest
