// The framework's own resources (Framework.zxr), compiled as every program compiles them.

#include "platform/framework/DataExchange.h"
#include "platform/framework/StandardIds.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

namespace win::fwtest {
namespace {

// The tests pass the module to the load functions by handle; it is not made the current resource
// source, as ResourceScope would do.
class FrameworkResourcesTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        module = CompileModule(std::string("include \"") + ZX_FRAMEWORK_SCRIPT + "\"\n");
        // A fatal failure here skips the test body, yet TearDown still runs; hence its null check.
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override
    {
        if (module)
            FreeLibrary(module);
        FrameworkTest::TearDown();
    }
    HMODULE module = nullptr;
};

TEST_F(FrameworkResourcesTest, MessageStringsOfDataExchange)
{
    // %1 and %2 stay in the stored text and are filled in when a DDV check fails: 1 and 200 give
    // "Please enter an integer between 1 and 200." The BYTE text has its limits written out, so it
    // needs no values. The last entry looks its string up by bare number.
    const struct
    {
        UINT id;
        const char* text;
    } cases[] = {
        {AFX_IDP_PARSE_INT, "Please enter an integer."},
        {AFX_IDP_PARSE_REAL, "Please enter a number."},
        {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
        {AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2."},
        {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."},
        {AFX_IDP_PARSE_RADIO_BUTTON, "Please select a button."},
        {AFX_IDP_PARSE_BYTE, "Please enter an integer between 0 and 255."},
        {61704, "Please enter an integer."},
    };
    for (const auto& c : cases) {
        auto text = LoadStringView(module, c.id);
        // Has to stop on an absent string, since the next line dereferences the optional.
        ASSERT_TRUE(text.has_value()) << c.id;
        EXPECT_EQ(*text, c.text) << c.id;
    }
}

TEST_F(FrameworkResourcesTest, NewDialogListsDocumentKindsWithOkAndCancel)
{
    std::optional<DialogTemplate> d =
        LoadDialogTemplate(module, ResourceId(MAKEINTRESOURCE(AFX_IDD_NEWTYPEDLG)));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->caption, "New");
    std::vector<std::pair<int, std::string>> items;
    // Reduces each item to its id and class, so positions, sizes and styles can change without
    // failing the test.
    for (const DialogItemTemplate& item : d->items)
        items.emplace_back(item.id, item.className);
    using Items = std::vector<std::pair<int, std::string>>;
    // Order counts, being that of the template. 0xFFFF is the 16-bit form of -1, the usual id of
    // static text, and is 65535 as an int. 1 and 2 are IDOK and IDCANCEL.
    EXPECT_EQ(items,
              (Items{{0xFFFF, "Static"}, {int(AFX_IDC_LISTBOX), "ListBox"}, {1, "Button"}, {2, "Button"}}));
}

TEST_F(FrameworkResourcesTest, CursorsAndBitmapsLoad)
{
    // Pointers have their hot spot at the tip, the others in the middle of what they show.
    const struct
    {
        UINT id;
        DWORD hotX, hotY;
    } cursors[] = {{AFX_IDC_CONTEXTHELP, 1, 1}, {AFX_IDC_MAGNIFY, 12, 12},   {AFX_IDC_SMALLARROWS, 16, 16},
                   {AFX_IDC_HSPLITBAR, 16, 16}, {AFX_IDC_VSPLITBAR, 16, 16}, {AFX_IDC_NODROPCRSR, 16, 16},
                   {AFX_IDC_TRACKNWSE, 16, 16}, {AFX_IDC_TRACKNESW, 16, 16}, {AFX_IDC_TRACKNS, 16, 16},
                   {AFX_IDC_TRACKWE, 16, 16},   {AFX_IDC_TRACK4WAY, 16, 16}, {AFX_IDC_MOVE4WAY, 16, 16},
                   {AFX_IDC_PANWEST, 16, 16},   {AFX_IDC_PANNORTH, 16, 16},  {AFX_IDC_PANEAST, 16, 16}};
    for (const auto& c : cursors) {
        HCURSOR cursor = LoadCursor(module, MAKEINTRESOURCE(WORD(c.id)));
        ASSERT_NE(cursor, nullptr) << c.id;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(cursor), &info)) << c.id;
        EXPECT_EQ(info.xHotspot, c.hotX) << c.id;
        EXPECT_EQ(info.yHotspot, c.hotY) << c.id;
        // GetIconInfo hands out copies of the bitmaps that the caller owns, so each round deletes
        // them. hbmColor is null for a black and white cursor.
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
    const struct
    {
        UINT id;
        int width, height;
    } bitmaps[] = {{AFX_IDB_MINIFRAME_MENU, 10, 10}, {AFX_IDB_CHECKLISTBOX, 39, 13}};
    for (const auto& b : bitmaps) {
        // LoadBitmap creates an object that belongs to the caller, so it is deleted at the end of
        // the round.
        HBITMAP bmp = LoadBitmap(module, MAKEINTRESOURCE(WORD(b.id)));
        ASSERT_NE(bmp, nullptr) << b.id;
        BITMAP info{};
        ASSERT_TRUE(GetObject(bmp, sizeof info, &info));
        EXPECT_EQ(info.bmWidth, b.width) << b.id;
        EXPECT_EQ(info.bmHeight, b.height) << b.id;
        DeleteObject(bmp);
    }
}

} // namespace
} // namespace win::fwtest
