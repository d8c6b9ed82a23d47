// What a member's window draws over its picture, as pixels: the activity indicator's small and
// large pairs in the corner and the muted mark; and the pictures the windows share.

#include "client/room/occupants/AvatarLook.h"
#include "client/room/occupants/AvatarOverlays.h"
#include "client/room/occupants/AvatarPictures.h"

#include "tests/client/room/RoomTestSupport.h"

namespace {

// A canvas in the screen's colours with a member's face drawn over it.
class FaceCanvas
{
public:
    FaceCanvas(AvatarPictures& pictures, int width, int height) : m_rect{0, 0, width, height}
    {
        win::HDC screen = win::GetDC(nullptr);
        m_dc = win::CreateCompatibleDC(screen);
        // The bitmap is made compatible with the screen's context, not with m_dc: a new memory
        // context holds a 1 x 1 monochrome bitmap, and one made to match it would lose the
        // colours.
        m_bitmap = win::CreateCompatibleBitmap(screen, width, height);
        win::ReleaseDC(nullptr, screen);
        m_old = win::SelectObject(m_dc, m_bitmap);
        CDib* face = pictures.Get(kFaceNormal);
        // A fatal ASSERT cannot be used in a constructor, so a missing face is recorded as a
        // failure and the check below keeps it from being drawn.
        EXPECT_NE(face, nullptr);
        if (face)
            face->Draw(m_dc, m_rect, CDib::kStretch);
    }
    ~FaceCanvas()
    {
        // The bitmap must leave the context before it is deleted, so the old one is selected back
        // first and the context goes last.
        win::SelectObject(m_dc, m_old);
        win::DeleteObject(m_bitmap);
        win::DeleteDC(m_dc);
    }
    // A copy would delete the same bitmap and context a second time.
    FaceCanvas(const FaceCanvas&) = delete;
    FaceCanvas& operator=(const FaceCanvas&) = delete;

    win::HDC dc() const { return m_dc; }
    const win::RECT& rect() const { return m_rect; }
    // Pixels come row by row from the top, so (x, y) is at index y * width + x; in a canvas 36
    // wide, (3, 3) is entry 3 * 36 + 3 = 111. The tests index by this rule.
    std::vector<win::COLORREF> Pixels() const
    {
        std::vector<win::COLORREF> pixels;
        for (int y = 0; y < m_rect.bottom; ++y)
            for (int x = 0; x < m_rect.right; ++x)
                pixels.push_back(win::GetPixel(m_dc, x, y));
        return pixels;
    }

private:
    win::RECT m_rect;
    win::HDC m_dc = nullptr;
    win::HBITMAP m_bitmap = nullptr;
    win::HGDIOBJ m_old = nullptr;
};

class AvatarOverlaysTest : public roomtest::RoomWindowTest
{
protected:
    // All canvases of one test draw from this one object, so a change made to a picture through
    // Get is seen by later drawing in that test.
    AvatarPictures pictures;
};

constexpr win::COLORREF kInk = win::RGB(0, 0, 0), kFill = win::RGB(255, 248, 176),
                        kDots = win::RGB(0, 0, 160);

// Points of the balloon drawn at the corner (1, 1), from the indicator's artwork; the rest of
// the window keeps the face.
TEST_F(AvatarOverlaysTest, IndicatorPairsDrawTheBalloonInTheCornerAndLeaveTheFace)
{
    struct Point
    {
        int x, y;
        win::COLORREF colour;
    };
    const struct
    {
        int width;
        int side;
        std::vector<Point> mark;
    } cases[] = {
        {36, 12, {{1 + 2, 1 + 2, kInk}, {1 + 3, 1 + 3, kFill}, {1 + 4, 1 + 4, kDots}, {1 + 3, 1 + 7, kInk}}},
        {50, 16, {{1 + 2, 1 + 2, kInk}, {1 + 3, 1 + 3, kFill}, {1 + 4, 1 + 5, kDots}, {1 + 3, 1 + 11, kInk}}},
    };
    for (const auto& c : cases) {
        FaceCanvas canvas(pictures, c.width, 66);
        // Taken before the indicator is drawn, as the reference for both checks below.
        const std::vector<win::COLORREF> face = canvas.Pixels();
        const std::optional<IndicatorPair> pair = ChooseIndicator(true, false, c.width);
        // Fatal, because the pair is dereferenced from here on.
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->side, c.side);
        DrawIndicator(canvas.dc(), *pair, pictures);
        const std::vector<win::COLORREF> shown = canvas.Pixels();

        for (const Point& p : c.mark) {
            EXPECT_EQ(shown[size_t(p.y * c.width + p.x)], p.colour) << c.width << ": " << p.x << "," << p.y;
            // Had the face this colour already, the check above would pass with no balloon drawn.
            EXPECT_NE(face[size_t(p.y * c.width + p.x)], p.colour) << "the face differs there";
        }
        // The face stays outside the pair's square and where the balloon is not (its corners).
        for (int y = 0; y < 66; ++y)
            for (int x = 0; x < c.width; ++x) {
                // A side of 12 starting at 1 covers 1 to 12, so the far corner is at c.side
                // itself, not at 1 + c.side.
                const bool inSquare = x >= 1 && y >= 1 && x < 1 + c.side && y < 1 + c.side;
                const bool corner = (x == 1 || x == c.side) && (y == 1 || y == c.side);
                if (!inSquare || corner) {
                    EXPECT_EQ(shown[size_t(y * c.width + x)], face[size_t(y * c.width + x)])
                        << c.width << ": " << x << "," << y;
                }
            }
    }
}

TEST_F(AvatarOverlaysTest, MutedMarkHidesThePictureWhole)
{
    FaceCanvas muted(pictures, 36, 48);
    DrawMutedMark(muted.dc(), muted.rect(), pictures);

    // The mark drawn alone, stretched the same way, over a different picture.
    FaceCanvas alone(pictures, 36, 48);
    const win::RECT all = alone.rect();
    // Black replaces the face here, so any pixel the mark let through would differ between the two
    // canvases wherever the face is not black.
    win::FillRect(alone.dc(), &all, static_cast<win::HBRUSH>(win::GetStockObject(win::BLACK_BRUSH)));
    CDib* mark = pictures.Get(kMutedMark);
    ASSERT_NE(mark, nullptr);
    mark->Draw(alone.dc(), all, CDib::kStretch);
    EXPECT_EQ(muted.Pixels(), alone.Pixels());

    // A turned face does not turn the mark.
    pictures.Get(kMutedMark)->SetMirror(true, true);
    FaceCanvas again(pictures, 36, 48);
    // The shared mark now carries mirror flags, while the reference was drawn before they were
    // set; equal pixels mean DrawMutedMark does not let them show.
    DrawMutedMark(again.dc(), again.rect(), pictures);
    EXPECT_EQ(again.Pixels(), alone.Pixels());
}

TEST_F(AvatarOverlaysTest, PicturesAreLoadedOnceAndTheOwnFaceIsApart)
{
    CDib* face = pictures.Get(kFaceHappy);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetWidth(), 48);
    EXPECT_EQ(pictures.Get(kFaceHappy), face);
    CDib* own = pictures.OwnFace(kFaceHappy);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, face) << "turning the own face must not turn other members' faces";
    EXPECT_EQ(pictures.OwnFace(kFaceHappy), own);
    ASSERT_NE(pictures.OwnFace(kFaceSad), nullptr);
    EXPECT_EQ(pictures.OwnFace(kFaceSad)->GetWidth(), 48);

    EXPECT_EQ(pictures.Get(60000), nullptr) << "a picture the library lacks draws nothing";
    // Asked again, because a failed request must give the same answer when repeated.
    EXPECT_EQ(pictures.Get(60000), nullptr);

    ASSERT_NE(pictures.Get(kTourPicture), nullptr);
    ASSERT_NE(pictures.Get(kDefaultMemberPicture), nullptr);
    // Only the face pointer is held across these two calls; the tour picture is fetched anew
    // afterwards.
    pictures.FreeGroupPictures();
    pictures.FreeMemberPictures();
    EXPECT_EQ(pictures.Get(kFaceHappy), face) << "faces stay until the program ends";
    ASSERT_NE(pictures.Get(kTourPicture), nullptr) << "loaded again after being let go";
    EXPECT_EQ(pictures.Get(kTourPicture)->GetWidth(), 144);
}

} // namespace
