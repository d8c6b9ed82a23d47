/*
 * Tests animated sprites by looking at the pixels they leave on a board window. A sprite joins the
 * game's animation list when started, takes its picture strip from a shared cache, and is stepped
 * by the list's timer. The tests move a virtual clock one period at a time, pump messages so that
 * the timer runs, and read back which frame shows. When a sprite ends, the game logs a "done" line
 * with its tag and data. The board and its list must be set up before a sprite starts.
 */
#include "BoardTestKit.h"

#include "games/framework/CBoardPiece.h"
#include "games/framework/CSprite.h"

namespace {

using namespace boardtest;

class CSpriteTest : public BoardTest
{
protected:
    // The list is started on the board's window and is given the game, whose log receives the ends
    // of sprites.
    CBoardWnd* Board()
    {
        CBoardWnd* board = MakeBoard(200, 40, 200, 40);
        game.Sprites().List().Start(board->GetSafeHwnd(), &game);
        return board;
    }
    // Gives a standing 16 x 16 sprite with tag 5 and the data "ab", so its end is logged as "done
    // 5 ab". Tests change single fields from there.
    static SpriteStart At(int x, int y)
    {
        SpriteStart s;
        s.stripId = kStrip;
        s.rect = {x, y, x + 16, y + 16};
        s.stationary = 1;
        s.tag = 5;
        // Static because the start record keeps only a pointer to it, which must stay valid after
        // this function returns.
        static const uint8_t data[] = {'a', 'b'};
        s.data = data;
        s.length = 2;
        return s;
    }
    // The frame a 16 x 16 sprite shows with its top-left at (x, y), -1 for none.
    int FrameAt(int x, int y)
    {
        // Samples the middle of the sprite, so an overlapping neighbour that stops short of the
        // middle does not disturb the result.
        const COLORREF c = Pixel(game.Board()->GetSafeHwnd(), x + 8, y + 8);
        for (int i = 0; i < 4; ++i)
            if (c == kFrameColors[i])
                return i;
        return -1;
    }
    void Tick()
    {
        // Advancing the clock makes the timer due, but the step happens only when the messages are
        // pumped.
        clock::Advance(CAnimationList::kPeriodMs);
        Pump();
    }
    std::vector<std::string> Ends() const
    {
        std::vector<std::string> out;
        for (const auto& l : game.log)
            if (l.rfind("done", 0) == 0)
                out.push_back(l);
        return out;
    }
};

TEST_F(CSpriteTest, FramesRatesRepeatsAndEndsOnTheTimer)
{
    struct Case
    {
        const char* name;
        void (*shape)(SpriteStart&);
        std::vector<int> frames; // at the start, then after each tick
        bool ended;
    };
    // With repeats 2 and loop frame 1, the first round shows 0 to 3 and the second starts again at
    // 1, giving 0 1 2 3 1 2 3. Rate 6 draws nothing at the start, then changes frame on ticks 1,
    // 3, 5, 7 and 9. Rate 10 never becomes active and so reports no end, whereas a frame height of
    // 0 draws nothing but still ends.
    const Case cases[] = {
        {"four frames of a 64-high strip", [](SpriteStart&) {}, {0, 1, 2, 3, -1, -1}, true},
        {"repeats 2 from loop frame 1", [](SpriteStart& s) { s.repeats = 2, s.loopFrame = 1; },
         {0, 1, 2, 3, 1, 2, 3, -1}, true},
        {"repeats -1 until stopped", [](SpriteStart& s) { s.repeats = -1; }, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, false},
        {"steps above 0 show the first frame", [](SpriteStart& s) { s.steps = 3; }, {0, 0, 0, -1}, true},
        {"rate 6 every second tick", [](SpriteStart& s) { s.rate = 6; }, {-1, 0, 0, 1, 1, 2, 2, 3, 3, -1}, true},
        {"rate 10 does not start", [](SpriteStart& s) { s.rate = 10; }, {-1, -1, -1}, false},
        {"a zero frame height draws nothing", [](SpriteStart& s) { s.rect.bottom = s.rect.top; }, {-1, -1, -1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board();
        CSprite sprite(game.Board());
        SpriteStart start = At(100, 10);
        c.shape(start);
        std::vector<int> seen;
        sprite.Start(start);
        seen.push_back(FrameAt(100, 10));
        // The first entry was read right after the start, so a case with n frames takes n - 1
        // ticks.
        while (seen.size() < c.frames.size()) {
            Tick();
            seen.push_back(FrameAt(100, 10));
        }
        EXPECT_EQ(seen, c.frames);
        EXPECT_EQ(Ends(), c.ended ? std::vector<std::string>{"done 5 ab"} : std::vector<std::string>{});
        EXPECT_EQ(sprite.IsActive(), c.name == std::string("repeats -1 until stopped"));
        // The sprite is destroyed only at the end of the loop body, after its board, so it is
        // stopped while the board still exists. Clearing the log then keeps its end out of the
        // next case.
        sprite.Stop(true, true);
        game.log.clear();
        delete game.Board();
        DestroyWindow(m_host);
    }
}

TEST_F(CSpriteTest, AMovingSpriteStepsInAStraightLineAndPlaysOnce)
{
    Board();
    CSprite sprite(game.Board());
    SpriteStart start = At(0, 10);
    start.stationary = 0;
    start.endX = 90;
    start.endY = 10;
    // Four steps include both ends, so 90 pixels are covered in three moves of 30: x is 0, 30, 60
    // and 90. The tick after the last place ends the sprite.
    start.steps = 4;
    sprite.Start(start);
    for (int x : {0, 30, 60, 90}) {
        EXPECT_EQ(FrameAt(x, 10), 0) << x;
        if (x > 0) {
            EXPECT_EQ(FrameAt(x - 30, 10), -1) << "the place left is repainted";
        }
        Tick();
    }
    EXPECT_EQ(FrameAt(90, 10), -1);
    EXPECT_EQ(Ends(), std::vector<std::string>{"done 5 ab"});

    // One step stays at the start; repeats other than 1 end at once.
    game.log.clear();
    start.steps = 1;
    sprite.Start(start);
    EXPECT_EQ(FrameAt(0, 10), 0);
    start.repeats = 2;
    CSprite repeating(game.Board());
    repeating.Start(start);
    EXPECT_FALSE(repeating.IsActive());
    // This end belongs to the repeating sprite alone; the one-step sprite is still showing and
    // ends with the tick below.
    EXPECT_EQ(Ends(), std::vector<std::string>{"done 5 ab"});
    Tick();
    EXPECT_EQ(Ends(), (std::vector<std::string>{"done 5 ab", "done 5 ab"}));
}

TEST_F(CSpriteTest, SpritesShareTheirStripAndStayInBounds)
{
    Board();
    CStripCache& cache = game.Sprites().Cache();
    {
        CSprite a(game.Board()), b(game.Board());
        SpriteStart s = At(0, 0);
        s.repeats = -1;
        a.Start(s);
        b.Start(s);
        // Two sprites with one strip share a single cache entry that counts its users. Each stop
        // gives one use back, and the entry goes with the last.
        EXPECT_EQ(cache.Find(kStrip)->uses, 2);
        a.Stop(false, true);
        EXPECT_EQ(cache.Find(kStrip)->uses, 1);
        b.Stop(false, true);
        EXPECT_EQ(cache.Find(kStrip), nullptr);
    }
    // Twenty strips fill the cache; the 21st plays uncached and frees its own.
    std::vector<std::unique_ptr<CSprite>> sprites;
    for (int id = kStrip; id < kStrip + 21; ++id) {
        sprites.push_back(std::make_unique<CSprite>(game.Board()));
        // Places are 8 pixels apart, so the 21st sprite starts at x 160. Its middle, 168, lies
        // just outside the 20th, which covers 152 to 167, so the later FrameAt sees the uncached
        // one.
        SpriteStart s = At((id - kStrip) * 8, 0);
        s.stripId = id;
        s.repeats = -1;
        sprites.back()->Start(s);
        EXPECT_TRUE(sprites.back()->IsActive()) << id;
    }
    EXPECT_EQ(cache.Find(kStrip + 19)->uses, 1);
    EXPECT_EQ(cache.Find(kStrip + 20), nullptr);
    Tick();
    EXPECT_EQ(FrameAt(160, 0), 1) << "the uncached sprite steps";
    // Thirty slots: the 31st sprite ends at once with its end told.
    for (int i = 21; i < 31; ++i) {
        sprites.push_back(std::make_unique<CSprite>(game.Board()));
        // These ten use the first strip, which is already cached, so it is the list's limit and
        // not the cache's that turns the last one away.
        SpriteStart s = At(0, 20);
        s.repeats = -1;
        sprites.back()->Start(s);
    }
    EXPECT_EQ(game.Sprites().List().Count(), 30);
    EXPECT_FALSE(sprites.back()->IsActive());
    // The other thirty repeat without end, so this line can only come from the refused sprite.
    EXPECT_EQ(Ends(), std::vector<std::string>{"done 5 ab"});
    // Destroying the sprites, with no Stop call, must free their slots and give back their strips.
    sprites.clear();
    EXPECT_EQ(game.Sprites().List().Count(), 0);
    for (int id = kStrip; id < kStrip + 21; ++id)
        EXPECT_EQ(cache.Find(id), nullptr);
}

TEST_F(CSpriteTest, ASpriteStartedDuringAPassWaitsForTheNext)
{
    Board();
    CSprite first(game.Board()), second(game.Board());
    // Runs inside the list's pass, while the ended sprite is being reported, so the list grows as
    // it is being walked.
    game.onDone = [&](int) { second.Start(At(150, 10)); };
    SpriteStart s = At(100, 10);
    s.steps = 1;
    first.Start(s);
    Tick(); // the first ends in this pass and starts the second
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(FrameAt(150, 10), 0) << "drawn once at its start, not stepped again";
    Tick();
    EXPECT_EQ(FrameAt(150, 10), 1);
}

TEST_F(CSpriteTest, AMaskedSpriteLeavesWhatLayUnderItAndIsCutAtTheBoardsEdge)
{
    // A 100-wide board centred in a 200-wide window (offset 50), with a picture under the sprite.
    CBoardWnd* board = MakeBoard(100, 40, 200, 40);
    game.Sprites().List().Start(board->GetSafeHwnd(), &game);
    CBoardPiece face;
    face.LoadResourceOfType("STATE2", "DIB");
    auto* picture = new CBoardButton(10, 10, 18, 18, board);
    picture->AddImage(&face);
    picture->SetState(0);
    board->AddPicture(picture);
    // The picture has to be painted before the pixels below are taken as the background.
    Pump();
    const HWND w = board->GetSafeHwnd();
    // Stored row by row, so the pixel at (x, y) is at index y * 200 + x.
    std::vector<COLORREF> before;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            before.push_back(Pixel(w, x, y));

    CSprite sprite(board);
    SpriteStart s = At(10, 10);
    s.masked = 1;
    s.repeats = -1;
    sprite.Start(s);
    // Window x is 50 more than board x. Board point (11, 11) lies within both the picture and the
    // sprite and keeps the picture's colour; (20, 20) is beyond the picture and shows the sprite's
    // frame.
    EXPECT_EQ(Pixel(w, 50 + 11, 11), kStateColors[2]) << "black is transparent over the picture";
    EXPECT_EQ(Pixel(w, 50 + 20, 20), kFrameColors[0]);
    Tick();
    EXPECT_EQ(Pixel(w, 50 + 11, 11), kStateColors[2]);
    EXPECT_EQ(Pixel(w, 50 + 20, 20), kFrameColors[1]);
    sprite.Stop(false, true);
    Pump();
    std::vector<COLORREF> after;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            after.push_back(Pixel(w, x, y));
    // Compares the whole window, so a trace left anywhere by the two frames would show.
    EXPECT_EQ(after, before);

    // At board x -8 the sprite would cover window x 42 to 57. Only the half from 50 on may be
    // drawn: 50 has the frame's colour, and 45 is unchanged.
    SpriteStart edge = At(-8, 0);
    sprite.Start(edge);
    EXPECT_EQ(Pixel(w, 50, 8), kFrameColors[0]);
    EXPECT_EQ(Pixel(w, 45, 8), before[8 * 200 + 45]) << "nothing drawn left of the board";
    sprite.Stop(false, false);
}

} // namespace
