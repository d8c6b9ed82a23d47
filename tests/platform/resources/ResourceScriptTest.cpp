// The resource compiler: every kind goes through the compiler and comes back through the loader
// unchanged, and every script error names its file and line.

#include "platform/resources/ResourceScript.h"

#include "tests/platform/resources/ResourceFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace restest;
using namespace win;

namespace {

// Runs scripts through the resource compiler and reads the result back through the loader. Most
// tests write a script and its input files to a temporary folder, let CompileAndLoad fill a
// Compiled, and then query c.module with the load and find calls. The last two tests call
// res::CompileScript directly, because they examine the error list and the blob of a script that
// fails. A new folder for each test, and for each row of the error table, lets scripts reuse ids
// and file names. Text turns loaded bytes into a string, so that two byte ranges can be compared
// by value.
std::string Text(std::span<const BYTE> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Enumeration callback that gathers numbers. The param must be the address of a
// std::vector<unsigned> that outlives the enumeration, since it is cast back without a check.
// Returning TRUE asks for the next name; FALSE would end the enumeration early.
BOOL CollectName(HMODULE, ResourceId, ResourceId name, LONG_PTR param)
{
    reinterpret_cast<std::vector<unsigned>*>(param)->push_back(name.number());
    return TRUE;
}

} // namespace

TEST(ResourceScriptTest, StringsRoundTripAcrossBlockBoundaries)
{
    TempFolder folder;
    Compiled c;
    // Escapes pass through two readers here: "\\t" in C++ reaches the script as \t, and the
    // resource compiler turns that into a tab. The literal is split before the "e" because C++
    // takes as many hex digits as follow \x, so "\x9Fe" would be read as one oversized character.
    CompileAndLoad(
        folder,
        "strings\n"
        "    0 \"zero\"\n    1 \"one\"\n    15 \"fifteen\"\n    16 \"sixteen\"\n    17 \"seventeen\"\n"
        "    31 \"thirty-one\"\n    32 \"thirty-two\"\n    4095 \"last of block 256\"\n"
        "    65535 \"Gr\xC3\xBC\xC3\x9F"
        "e\"\n"
        "end\n"
        "strings   # a second table adds to the same blocks\n"
        "    2 \"tab\\there \\\"quoted\\\" back\\\\slash \\x41\"\n"
        "end\n",
        c);
    struct Case
    {
        UINT id;
        const char* text; // null: missing
    };
    // Strings are stored in blocks of 16, and the block number is id / 16 + 1: 15 is the last
    // string of block 1, 16 the first of block 2, and 4095 gives 255 + 1 = 256. The missing ids
    // sit beside defined ones in the same block, except 4096, whose block 257 does not exist. Id
    // 65536 must not be cut to 16 bits, or it would find string 0.
    const Case cases[] = {
        {0, "zero"},
        {1, "one"},
        {2, "tab\there \"quoted\" back\\slash A"},
        {3, nullptr},
        {14, nullptr},
        {15, "fifteen"},
        {16, "sixteen"},
        {17, "seventeen"},
        {18, nullptr},
        {30, nullptr},
        {31, "thirty-one"},
        {32, "thirty-two"},
        {33, nullptr},
        {4094, nullptr},
        {4095, "last of block 256"},
        {4096, nullptr},
        {65534, nullptr},
        {65535, "Gr\xC3\xBC\xC3\x9F"
                "e"},
        {65536, nullptr},
    };
    for (const Case& k : cases) {
        auto s = LoadStringView(c.module, k.id);
        // value_or turns a missing string into an ordinary failed comparison, where reading an
        // empty optional would be undefined.
        if (k.text)
            EXPECT_EQ(s.value_or("<missing>"), k.text) << k.id;
        else
            EXPECT_FALSE(s) << k.id;
    }
    std::vector<unsigned> blocks;
    // The comparison covers order as well as content, so blocks must come in ascending order. Id 2
    // from the second table lands in block 1 and adds no block of its own; 65535 gives 4095 + 1 =
    // 4096.
    EXPECT_TRUE(EnumResourceNames(c.module, RT_STRING, CollectName, LONG_PTR(&blocks)));
    EXPECT_EQ(blocks, (std::vector<unsigned>{1, 2, 3, 256, 4096}));
}

TEST(ResourceScriptTest, MenusRoundTripWithNestedPopupsAndFlags)
{
    TempFolder folder;
    Compiled c;
    CompileAndLoad(folder,
                   "menu 5\n"
                   "    popup \"&File\"\n"
                   "        item 100 \"&Open\\tCtrl+O\"\n"
                   "        separator\n"
                   "        popup \"&Recent\" grayed\n"
                   "            item 101 \"One\" checked\n"
                   "            popup \"Deeper\"\n"
                   "                item 102 \"Two\" disabled menubreak\n"
                   "            end\n"
                   "        end\n"
                   "    end\n"
                   "    item 103 \"&Help\" help menubarbreak\n"
                   "end\n"
                   "menu MainMenu\n"
                   "    popup \"Empty\"\n"
                   "    end\n"
                   "end\n",
                   c);
    using M = MenuItemTemplate;
    MenuTemplate expected;
    // The tree is built from the innermost popup outwards, because each parent takes a copy of its
    // child. A change to deeper after recent is built would not reach the expected tree. Popups
    // carry id 0, since the script gives them none.
    M deeper{MF_POPUP, 0, "Deeper", {M{MF_DISABLED | MF_MENUBREAK, 102, "Two", {}}}};
    M recent{MF_POPUP | MF_GRAYED, 0, "&Recent", {M{MF_CHECKED, 101, "One", {}}, deeper}};
    // A separator comes back as an item with MF_SEPARATOR, id 0 and empty text. It keeps its place
    // between its neighbours, as the item order is part of the comparison.
    M file{MF_POPUP, 0, "&File", {M{0, 100, "&Open\tCtrl+O", {}}, M{MF_SEPARATOR, 0, "", {}}, recent}};
    expected.items = {file, M{MF_HELP | MF_MENUBARBREAK, 103, "&Help", {}}};
    auto menu = LoadMenuTemplate(c.module, 5);
    // ASSERT ends the test here if the menu is missing, so the dereference below never meets an
    // empty optional.
    ASSERT_TRUE(menu);
    EXPECT_EQ(*menu, expected);

    // Names are found without regard to case, also through "#" numbers for numbered ones.
    auto named = LoadMenuTemplate(c.module, "mainmenu");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->items, (std::vector<M>{M{MF_POPUP, 0, "Empty", {}}}));
    // The plain number 5, the text "#5" and MAKEINTRESOURCE(5) must all lead to the same menu.
    EXPECT_TRUE(LoadMenuTemplate(c.module, "#5"));
    EXPECT_TRUE(LoadMenuTemplate(c.module, MAKEINTRESOURCE(5)));
    EXPECT_FALSE(LoadMenuTemplate(c.module, 6));
    // The error code belongs to the failed lookup just above, so no other call may come between
    // them. The module does hold menus, which is why the name and not the type is reported as
    // missing.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST(ResourceScriptTest, AcceleratorsRoundTrip)
{
    TempFolder folder;
    Compiled c;
    CompileAndLoad(
        folder,
        "accelerators 1\n"
        "    Ctrl+C 1\n    ctrl+shift+z 2\n    Alt+Backspace 3\n    F1 4\n    Shift+F12 5\n"
        "    Insert 6\n    Delete 7\n    7 8\n    Ctrl+Alt+Enter 9\n    Escape 10\n    PageDown 11\n"
        "end\n",
        c);
    // Every entry carries FVIRTKEY, letters and digits included, so the key is a virtual key code
    // and not a character. That is why "ctrl+shift+z" yields an upper-case 'Z'. Function keys
    // count up from 0x70, which puts F12 at 0x70 + 11 = 0x7B. Entries stay in script order.
    const ACCEL expected[] = {
        {FVIRTKEY | FCONTROL, 'C', 1},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', 2},
        {FVIRTKEY | FALT, 0x08, 3},
        {FVIRTKEY, 0x70, 4},
        {FVIRTKEY | FSHIFT, 0x7B, 5},
        {FVIRTKEY, 0x2D, 6},
        {FVIRTKEY, 0x2E, 7},
        {FVIRTKEY, '7', 8},
        {FVIRTKEY | FCONTROL | FALT, 0x0D, 9},
        {FVIRTKEY, 0x1B, 10},
        {FVIRTKEY, 0x22, 11},
    };
    auto table = LoadAcceleratorTable(c.module, 1);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, std::vector<ACCEL>(std::begin(expected), std::end(expected)));
}

TEST(ResourceScriptTest, DialogsRoundTripWithStylesAndControls)
{
    TempFolder folder;
    Compiled c;
    CompileAndLoad(
        folder,
        "dialog 100 0 0 217 55\n"
        "    caption \"About Raruviz\"\n"
        "    style DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
        "    exstyle WS_EX_TOOLWINDOW\n"
        "    font 8 \"MS Sans Serif\"\n"
        "    class \"AboutClass\"\n"
        "    menu 128\n"
        "    control 1 button \"OK\" 178 7 32 14 BS_DEFPUSHBUTTON | WS_TABSTOP\n"
        "    control -1 Static 128 11 17 20 20 SS_ICON\n"
        "    control 1001 Edit \"\" 40 10 119 8 ES_AUTOHSCROLL | NOT WS_VISIBLE | 0x100000\n"
        "    control 1002 SysTabControl32 \"tabs\" -5 -6 100 50 WS_GROUP exstyle WS_EX_CLIENTEDGE\n"
        "    control 1003 \"msctls_statusbar32\" \"\" 0 45 217 10\n"
        "end\n"
        "dialog Page 0 0 10 10\n"
        "    menu PAGEMENU\n"
        "end\n",
        c);
    DialogTemplate expected;
    // The first four numbers are the styles named in the script, written as values so that a wrong
    // constant behind a name would show up. DS_SETFONT appears nowhere in the script; the font
    // line brings it in.
    expected.style = 0x80 | 0x80000000 | 0x00C00000 | 0x00080000 | DS_SETFONT;
    expected.exStyle = 0x80;
    expected.cx = 217;
    expected.cy = 55;
    expected.menuId = 128;
    expected.className = "AboutClass";
    expected.caption = "About Raruviz";
    expected.pointSize = 8;
    expected.faceName = "MS Sans Serif";
    // WS_CHILD and WS_VISIBLE are added to every control without being written in the script.
    const DWORD child = 0x40000000 | 0x10000000;
    // The rows show what the compiler changes. The class "button" comes back as "Button", and id
    // -1 becomes 0xFFFF in 16 bits. The Static control has the number 128 where its text would
    // stand, so its text is empty and 128 goes to the last field. For the Edit control, NOT
    // WS_VISIBLE takes 0x10000000 out of the default style, and the bare number 0x100000 is simply
    // added to the named styles.
    expected.items = {
        {child | 0x1 | 0x10000, 0, 178, 7, 32, 14, 1, "Button", "OK", 0},
        {child | 0x3, 0, 11, 17, 20, 20, 0xFFFF, "Static", "", 128},
        {(0x40000000 | 0x80 | 0x100000), 0, 40, 10, 119, 8, 1001, "Edit", "", 0},
        {child | 0x20000, 0x200, -5, -6, 100, 50, 1002, "SysTabControl32", "tabs", 0},
        {child, 0, 0, 45, 217, 10, 1003, "msctls_statusbar32", "", 0},
    };
    auto dialog = LoadDialogTemplate(c.module, 100);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(*dialog, expected);

    // Without a style line a dialog is a bordered popup with a system menu, and no font means
    // no DS_SETFONT.
    auto page = LoadDialogTemplate(c.module, "PAGE");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->style, DWORD(0x80000000 | 0x00800000 | 0x00080000));
    // A menu given by name fills menuName and leaves menuId at 0; dialog 100 above uses the
    // numeric form instead.
    EXPECT_EQ(page->menuName, "PAGEMENU");
    EXPECT_EQ(page->menuId, 0);
    EXPECT_TRUE(page->items.empty());
}

TEST(ResourceScriptTest, BitmapsBecomePackedDibs)
{
    TempFolder folder;
    Bytes dib8 = Dib(3, 2, 8, 4); // four colours, rows padded to four bytes
    Bytes dib24 = Dib(5, -3, 24); // top-down
    // 33 pixels at one bit each need one bit more than a four-byte unit holds, so the row takes
    // eight bytes. A row size rounded down would lose the last pixel.
    Bytes dib1 = Dib(33, 1, 1);
    // The second argument matches the size of the colour table in bytes: 4 colours of 4 bytes make
    // 16, a 24-bit image has none, and 2 colours make 8.
    folder.write("art/eight.bmp", BmpFile(dib8, 16, 10)); // ten bytes between table and bits
    folder.write("art/true.bmp", BmpFile(dib24, 0));
    folder.write("art/mono.bmp", BmpFile(dib1, 8));
    Compiled c;
    CompileAndLoad(
        folder, "bitmap 143 \"art/eight.bmp\"\nbitmap LOGO \"art/true.bmp\"\nbitmap 2 \"art/mono.bmp\"\n", c);
    // The result equals the DIB without the ten extra bytes, so the compiler has to find the bits
    // through the file's own offset and close the gap. Copying everything after the file header
    // would fail here.
    EXPECT_EQ(Text(LoadBitmapBits(c.module, 143)), Text(Span(dib8)));
    EXPECT_EQ(Text(LoadBitmapBits(c.module, "logo")), Text(Span(dib24)));
    EXPECT_EQ(Text(LoadBitmapBits(c.module, 2)), Text(Span(dib1)));
    // A missing bitmap gives an empty span.
    EXPECT_TRUE(LoadBitmapBits(c.module, 144).empty());
}

TEST(ResourceScriptTest, IconsAndCursorsKeepTheirImages)
{
    TempFolder folder;
    Bytes small = Dib(16, 16, 4, 0, true);
    Bytes big = PngStub(32, 32);
    Bytes arrow = Dib(32, 32, 1, 0, true);
    // This file mixes a DIB with a PNG image, and both must come back byte for byte in file order.
    // The closing flag tells an icon file from a cursor file.
    folder.write("app.ico", IconFile({{small}, {big}}, false));
    folder.write("other.ico", IconFile({{Dib(48, 48, 32, 0, true)}}, false));
    // The two numbers after the image are its hotspot, x = 5 and y = 9, read back below as hotX
    // and hotY.
    folder.write("hand.cur", IconFile({{arrow, 5, 9}}, true));
    Compiled c;
    CompileAndLoad(folder, "icon 128 \"app.ico\"\nicon 129 \"other.ico\"\ncursor 258 \"hand.cur\"\n", c);

    auto icon = LoadIconGroup(c.module, 128);
    ASSERT_TRUE(icon);
    // The exact count is asserted first because the lines below index into the images.
    ASSERT_EQ(icon->images.size(), 2u);
    EXPECT_FALSE(icon->cursor);
    EXPECT_EQ(icon->images[0].width, 16);
    // The height is that of the picture alone. In the icon format a DIB header counts the mask
    // rows as well, which would make it 32.
    EXPECT_EQ(icon->images[0].height, 16);
    EXPECT_EQ(icon->images[0].bitCount, 4);
    EXPECT_EQ(Text(icon->images[0].bits), Text(Span(small)));
    EXPECT_EQ(icon->images[1].width, 32);
    EXPECT_EQ(icon->images[1].bitCount, 32);
    EXPECT_EQ(Text(icon->images[1].bits), Text(Span(big)));
    auto other = LoadIconGroup(c.module, 129);
    ASSERT_TRUE(other);
    // A second icon in the same module must get only its own image. If the groups shared image
    // numbers, one of them would show the other's picture.
    ASSERT_EQ(other->images.size(), 1u);
    EXPECT_EQ(other->images[0].width, 48);

    auto cursor = LoadCursorGroup(c.module, 258);
    ASSERT_TRUE(cursor);
    EXPECT_TRUE(cursor->cursor);
    ASSERT_EQ(cursor->images.size(), 1u);
    EXPECT_EQ(cursor->images[0].hotX, 5);
    EXPECT_EQ(cursor->images[0].hotY, 9);
    EXPECT_EQ(cursor->images[0].width, 32);
    EXPECT_EQ(Text(cursor->images[0].bits), Text(Span(arrow)));

    // Icons and cursors are different kinds.
    EXPECT_FALSE(LoadCursorGroup(c.module, 128));
    EXPECT_FALSE(LoadIconGroup(c.module, 258));
}

TEST(ResourceScriptTest, CustomTypesByNameAndByNumber)
{
    TempFolder folder;
    folder.write("table.gif", std::string_view("GIF89a-table"));
    folder.write("click.wav", std::string_view("RIFF-click"));
    // The length is given because the data contains a zero byte; without it the view would end
    // after two bytes.
    folder.write("seats.bin", std::string_view("\x01\x02\x00\x03", 4));
    folder.write("empty.bin", std::string_view());
    Compiled c;
    CompileAndLoad(folder,
                   "data GIFIMAGE IDG_GAMEGROUP \"table.gif\"\n"
                   "data WavSound click \"click.wav\"\n"
                   "data 300 7 \"seats.bin\"\n"
                   "data 10 Config \"seats.bin\"\n"
                   "data 65535 1 \"empty.bin\"\n",
                   c);
    // FindResource and FindResourceBytes take the name first and the type second, the reverse of
    // the order in a script's data line. Both parts are matched without regard to case.
    EXPECT_EQ(Text(FindResourceBytes(c.module, "IDG_GAMEGROUP", "GIFIMAGE")), "GIF89a-table");
    EXPECT_EQ(Text(FindResourceBytes(c.module, "idg_GameGroup", "gifimage")), "GIF89a-table");
    EXPECT_EQ(Text(FindResourceBytes(c.module, "CLICK", "WAVSOUND")), "RIFF-click");
    EXPECT_EQ(Text(FindResourceBytes(c.module, 7, 300)), std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(Text(FindResourceBytes(c.module, "#7", "#300")), std::string("\x01\x02\x00\x03", 4));
    // Type 10 in the script is RT_RCDATA, so this number is accepted for data although it lies
    // below the custom range that starts at 256.
    EXPECT_EQ(Text(FindResourceBytes(c.module, "CONFIG", RT_RCDATA)), std::string("\x01\x02\x00\x03", 4));
    // An empty resource still exists: the lookup returns a handle and the size is 0. Callers have
    // to tell empty from missing by the handle, not by the size.
    HRSRC empty = FindResource(c.module, 1, 65535);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SizeofResource(c.module, empty), 0u);

    EXPECT_EQ(FindResource(c.module, "IDG_OTHER", "GIFIMAGE"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(FindResource(c.module, "IDG_GAMEGROUP", "MIDIMUSIC"), nullptr);
    // No resource of type MIDIMUSIC exists at all, so the type is reported. Above, the type was
    // found and only the name was missing.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_EQ(FindResource(c.module, "7", 300), nullptr) << "the name \"7\" is not the number 7";
}

TEST(ResourceScriptTest, VersionBlockRoundTrips)
{
    TempFolder folder;
    Compiled c;
    // The four version parts may be separated by commas or by spaces, and 65535 is the largest
    // value a WORD can hold.
    CompileAndLoad(folder,
                   "version\n"
                   "    fileversion 2, 1, 0, 0\n"
                   "    productversion 3 4 5 65535\n"
                   "    value \"FileDescription\" \"Pomerly Resources Dll\"\n"
                   "    value \"OriginalFilename\" \"ZxRes.dll\"\n"
                   "end\n",
                   c);
    auto v = LoadVersionInfo(c.module);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->fileVersion, (std::array<WORD, 4>{2, 1, 0, 0}));
    EXPECT_EQ(v->productVersion, (std::array<WORD, 4>{3, 4, 5, 65535}));
    // value() returns a pointer, null when there is no such entry, and ignores case in the key.
    // The ASSERT therefore also covers the dereference of the same entry in its other spelling.
    ASSERT_NE(v->value("filedescription"), nullptr);
    EXPECT_EQ(*v->value("FileDescription"), "Pomerly Resources Dll");
    EXPECT_EQ(*v->value("OriginalFilename"), "ZxRes.dll");
    EXPECT_EQ(v->value("ProductName"), nullptr);
}

TEST(ResourceScriptTest, IncludesAndFilesResolveBesideTheirScript)
{
    TempFolder folder;
    // Each path is resolved against the folder of the script that names it: "../more/strings.zxr"
    // starts from parts/, and "raw.bin" is looked for in more/. Since raw.bin exists only there,
    // resolving it against the main script's folder would fail to compile.
    folder.write("parts/menus.zxr",
                 std::string_view("menu 1\n popup \"P\"\n end\nend\ninclude \"../more/strings.zxr\"\n"));
    folder.write("more/strings.zxr",
                 std::string_view("strings\n 7 \"seven\"\nend\ndata RAW 1 \"raw.bin\"\n"));
    folder.write("more/raw.bin", std::string_view("beside the included script"));
    Compiled c;
    CompileAndLoad(folder, "include \"parts/menus.zxr\"\n", c);
    EXPECT_TRUE(LoadMenuTemplate(c.module, 1));
    EXPECT_EQ(LoadStringView(c.module, 7).value_or(""), "seven");
    EXPECT_EQ(Text(FindResourceBytes(c.module, 1, "RAW")), "beside the included script");
    std::vector<std::string> inputs = c.result.inputs;
    // The list holds every file read, scripts and data alike, in the order of their first use and
    // beginning with the main script. Paths are joined but not simplified, so "parts/.." stays in
    // them.
    std::vector<std::string> expected = {folder.path("main.zxr"), folder.path("parts/menus.zxr"),
                                         folder.path("parts/../more/strings.zxr"),
                                         folder.path("parts/../more/raw.bin")};
    EXPECT_EQ(inputs, expected);
}

TEST(ResourceScriptTest, ErrorsNameTheFileAndLine)
{
    struct Case
    {
        const char* script;
        const char* error; // after the folder's path
    };
    const Case cases[] = {
        {"strings\n  5 \"a\"\n  5 \"b\"\nend\n",
         "/main.zxr:3: string 5 is defined twice (first at FOLDER/main.zxr:2)"},
        {"menu 1\nend\nmenu 1\nend\n", "/main.zxr:3: menu 1 is defined twice (first at FOLDER/main.zxr:1)"},
        {"include \"other.zxr\"\n\nmenu 9\nend\n",
         "/main.zxr:3: menu 9 is defined twice (first at FOLDER/other.zxr:2)"},
        {"data GIFIMAGE A \"other.zxr\"\ndata gifimage a \"other.zxr\"\n",
         "/main.zxr:2: resource of type GIFIMAGE A is defined twice (first at FOLDER/main.zxr:1)"},
        {"include \"broken.zxr\"\n", "/broken.zxr:2: unknown statement \"bogus\""},
        {"include \"missing.zxr\"\n",
         "/main.zxr:1: cannot read script \"FOLDER/missing.zxr\": No such file or directory"},
        {"\nbitmap 1 \"nope.bmp\"\n",
         "/main.zxr:2: cannot read file \"nope.bmp\": No such file or directory"},
        {"bitmap 1 \"other.zxr\"\n", "/main.zxr:1: \"other.zxr\": not a BMP file"},
        {"icon 1 \"other.zxr\"\n", "/main.zxr:1: \"other.zxr\": not an icon file"},
        {"dialog 1 0 0 9 9\n  style WS_NOPE\nend\n", "/main.zxr:2: unknown style WS_NOPE"},
        {"dialog 1 0 0 9 9\n  control 1 Button \"\" 0 0 1 1 ES_PASSWORD\nend\n",
         "/main.zxr:2: style ES_PASSWORD does not belong to a Button control"},
        {"dialog 1 0 0 9 9\n  control 1 Foo \"\" 0 0 1 1 BS_PUSHBUTTON\nend\n",
         "/main.zxr:2: style BS_PUSHBUTTON does not belong to a Foo control"},
        {"dialog 1 0 0 9 9\n\n  style BS_PUSHBUTTON\nend\n",
         "/main.zxr:3: style BS_PUSHBUTTON does not belong to a dialog"},
        {"dialog 1 0 0 9 9\n  exstyle WS_CHILD\nend\n",
         "/main.zxr:2: style WS_CHILD does not belong to extended styles"},
        {"dialog 1 0 0 9 9\n  style WS_CHILD WS_POPUP\nend\n",
         "/main.zxr:2: expected \"|\" between styles, found \"WS_POPUP\""},
        {"dialog 1 0 0 9 9\n  caption \"a\"\n  caption \"b\"\nend\n",
         "/main.zxr:3: \"caption\" is given twice"},
        {"dialog 1 0 0 9 99999\nend\n", "/main.zxr:1: height 99999 is out of range (-32768 to 32767)"},
        {"menu 1\n  popup \"x\"\n    item 1 \"y\"\n", "/main.zxr:2: popup has no \"end\""},
        {"menu 1\n  item 1 \"y\" bold\nend\n", "/main.zxr:2: unknown menu item flag \"bold\""},
        {"menu 70000\nend\n", "/main.zxr:1: resource number 70000 is out of range (1 to 65535)"},
        {"menu 1\n  item 0 \"zero\"\nend\n", "/main.zxr:2: command id 0 is out of range (1 to 65535)"},
        {"accelerators 1\n  Ctrl+Hyper+C 1\nend\n", "/main.zxr:2: unknown accelerator key \"Ctrl+Hyper+C\""},
        {"accelerators 1\n  F13 1\nend\n", "/main.zxr:2: unknown accelerator key \"F13\""},
        {"strings\n  1 \"open\nend\n", "/main.zxr:2: text has no closing quote"},
        {"strings\n  1 \"\\q\"\nend\n", "/main.zxr:2: unknown escape \\q"},
        {"strings\n  1 \"\\x00\"\nend\n", "/main.zxr:2: bad \\x escape (two hex digits, not 00)"},
        {"strings\n  1 \"\"\nend\n",
         "/main.zxr:2: string 1 is empty (an empty string reads as a missing one)"},
        {"strings\n  1 \"\\xFF\"\nend\n", "/main.zxr:2: string is not UTF-8"},
        {"strings\n  1 \"a\" \"b\"\nend\n", "/main.zxr:2: unexpected \"b\""},
        {"data 2 1 \"other.zxr\"\n",
         "/main.zxr:1: type 2 is a standard kind or out of range (custom types are 256 to 65535)"},
        {"data 1abc 1 \"other.zxr\"\n", "/main.zxr:1: expected a resource name or number"},
        {"version\nend\nversion\nend\n",
         "/main.zxr:3: version block 1 is defined twice (first at FOLDER/main.zxr:1)"},
        {"end\n", "/main.zxr:1: \"end\" without a block"},
        {"frobnicate 1\n", "/main.zxr:1: unknown statement \"frobnicate\""},
    };
    for (const Case& k : cases) {
        TempFolder folder;
        folder.write("other.zxr", std::string_view("\nmenu 9\nend\n"));
        folder.write("broken.zxr", std::string_view("# fine\nbogus 1\n"));
        auto result = res::CompileScript(folder.write("main.zxr", k.script));
        std::string expected = folder.path() + k.error;
        // Replaces each FOLDER, 6 characters long, until none is left. The loop ends only if the
        // folder's own path does not contain that word.
        for (size_t at; (at = expected.find("FOLDER")) != std::string::npos;)
            expected.replace(at, 6, folder.path());
        EXPECT_FALSE(result.ok()) << k.script;
        // A script with an error yields no blob at all, not one with the resources that did
        // compile.
        EXPECT_TRUE(result.blob.empty()) << k.script;
        // The expected error may stand anywhere in the list, so a case still passes when one
        // mistake leads to further errors. On failure the first error is printed as a hint.
        EXPECT_NE(std::find(result.errors.begin(), result.errors.end(), expected), result.errors.end())
            << k.script << "\nexpected: " << expected
            << "\nfirst:    " << (result.errors.empty() ? std::string("(none)") : result.errors.front());
    }
}

TEST(ResourceScriptTest, EveryErrorIsReportedNotOnlyTheFirst)
{
    TempFolder folder;
    auto result =
        res::CompileScript(folder.write("main.zxr", "menu 0\nend\nwhat\nstrings\n 1 \"a\"\n 1 \"b\"\nend\n"));
    EXPECT_EQ(result.errors.size(), 3u);
    EXPECT_TRUE(result.blob.empty());
}
