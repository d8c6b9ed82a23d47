/*
 * Checks the visible regions the window manager stores against regions computed anew, over random
 * but repeatable window histories. Each seed builds one tree of containers and leaves under a
 * top-level window, plus a second, unrelated top-level window. Every step performs one random
 * operation through the public window calls, asks for a few regions in random order, then compares
 * VisibleRegion with FreshVisibleRegion for every window and all eight flag combinations. The
 * comparison uses internal window records, so it runs under the window manager's lock, which is
 * released before the next step begins.
 */
#include "WmTestSupport.h"

#include "platform/user/wm/WmInternal.h"

#include <cstdlib>
#include <random>

namespace win::test {
namespace {

class VisibleRegionTest : public WmTest
{
};

// Six seeds by default; ZX_VISIBLE_REGION_SEEDS asks for more in a longer run by hand.
uint32_t SeedCount()
{
    const char* n = std::getenv("ZX_VISIBLE_REGION_SEEDS");
    // atoi gives 0 for text that is not a number, so such a value falls back to six just as an
    // unset variable does.
    return n && std::atoi(n) > 0 ? uint32_t(std::atoi(n)) : 6u;
}

// Windows keep their visible regions between paints. After random sequences of moves,
// resizes, z-order changes, shows and hides, window regions, style and frame changes, new
// parents, scrolled children and windows that come and go, what every window keeps must be
// what a fresh look at the window tree gives, for every set of flags.
TEST_F(VisibleRegionTest, KeptRegionsFollowEveryChange)
{
    Behaviour plain("w");
    for (uint32_t seed = 1; seed <= SeedCount(); ++seed) {
        // The seed fixes the whole sequence, so the seed and step in a failure message are enough
        // to replay it with the same build. Adding or removing a draw shifts everything after it.
        std::mt19937 rng(seed);
        // Gives 0 to n - 1; n must be above zero.
        auto pick = [&rng](int n) { return int(rng() % uint32_t(n)); };
        auto coin = [&] { return pick(2) == 0; };
        auto clipStyles = [&] {
            return DWORD(coin() ? WS_CLIPSIBLINGS : 0) | DWORD(coin() ? WS_CLIPCHILDREN : 0) |
                   DWORD(coin() ? WS_BORDER : 0);
        };
        HWND top = Make(&plain, WS_POPUP | WS_VISIBLE | clipStyles(), 10, 10, 300, 220);
        HWND other = Make(&plain, WS_POPUP | WS_VISIBLE, 40, 40, 200, 200); // top-levels never cut each other
        // The top-level window stays at index 0 and the two child containers follow; anyChild
        // relies on this order.
        std::vector<HWND> containers{top};
        for (int i = 0; i < 2; ++i)
            containers.push_back(Make(&plain, WS_CHILD | WS_VISIBLE | clipStyles(), pick(150), pick(100),
                                      60 + pick(120), 50 + pick(100), top));
        auto makeLeaf = [&] {
            // Positions run from -20 to 139, so some leaves stick out of their parent and are cut
            // by it.
            return Make(&plain, WS_CHILD | WS_VISIBLE | clipStyles(), pick(160) - 20, pick(120) - 20, 10 + pick(60),
                        10 + pick(60), containers[size_t(pick(int(containers.size())))]);
        };
        std::vector<HWND> leaves;
        for (int i = 0; i < 10; ++i)
            leaves.push_back(makeLeaf());
        auto everyWindow = [&] {
            // Built afresh on each call because leaf handles get replaced. The index in a failure
            // message reads as 0 for top, 1 and 2 for containers, 3 to 12 for leaves and 13 for
            // other.
            std::vector<HWND> windows = containers;
            windows.insert(windows.end(), leaves.begin(), leaves.end());
            windows.push_back(other);
            return windows;
        };
        auto anyChild = [&] {
            // With ten leaves this draws 0 to 11: 0 and 1 become containers 1 and 2, and 2 to 11
            // become leaves 0 to 9. The top-level window is never returned.
            int i = pick(int(leaves.size()) + 2);
            return i < 2 ? containers[size_t(i + 1)] : leaves[size_t(i - 2)];
        };

        for (int step = 0; step < 160; ++step) {
            HWND h = anyChild();
            std::string what;
            switch (pick(12)) {
            case 0:
                what = "move";
                SetWindowPos(h, nullptr, pick(200) - 30, pick(150) - 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            case 1:
                what = "resize";
                // Width and height can be 0, which covers empty windows.
                SetWindowPos(h, nullptr, 0, 0, pick(120), pick(90), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            case 2: {
                what = "z-order";
                HWND after = coin() ? HWND_TOP : coin() ? HWND_BOTTOM : GetWindow(h, GW_HWNDFIRST);
                SetWindowPos(h, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            }
            case 3:
                what = "show or hide";
                // A hidden window is always shown but a visible one is hidden only half the time,
                // so the tree does not drift towards being all hidden.
                ShowWindow(h, IsWindowVisible(h) && coin() ? SW_HIDE : SW_SHOWNA);
                break;
            case 4: {
                what = "window region";
                // Null, one time in three, removes the region. A region that is set belongs to the
                // system afterwards, so it is not deleted here.
                HRGN rgn = pick(3) == 0 ? nullptr
                           : coin()     ? CreateEllipticRgn(0, 0, 10 + pick(60), 10 + pick(60))
                                        : CreateRectRgn(pick(20), pick(20), 20 + pick(40), 20 + pick(40));
                SetWindowRgn(h, rgn, coin());
                break;
            }
            case 5:
                what = "style";
                // Flips the bit by a bare style write, with no ShowWindow or SetWindowPos to
                // announce the change.
                SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) ^ LONG(coin() ? WS_CLIPSIBLINGS : WS_VISIBLE));
                break;
            case 6:
                what = "frame";
                SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) ^ LONG(WS_BORDER));
                // The border alters the client area only once the frame is recalculated, which
                // SWP_FRAMECHANGED asks for.
                SetWindowPos(h, nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            case 7:
                what = "new parent";
                // Only leaves move and only containers receive them, so a window can never end up
                // inside itself.
                SetParent(leaves[size_t(pick(int(leaves.size())))], containers[size_t(pick(int(containers.size())))]);
                break;
            case 8:
                what = "scroll children";
                ScrollWindowEx(containers[size_t(pick(int(containers.size())))], pick(21) - 10, pick(21) - 10, nullptr,
                               nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE);
                break;
            case 9: {
                what = "destroy and create";
                size_t i = size_t(pick(int(leaves.size())));
                DestroyWindow(leaves[i]);
                // The new leaf takes the old one's slot, so the list never holds a dead handle.
                leaves[i] = makeLeaf();
                break;
            }
            case 10:
                what = "top-level moved or sized";
                SetWindowPos(top, nullptr, pick(50), pick(50), 200 + pick(150), 150 + pick(100),
                             SWP_NOZORDER | SWP_NOACTIVATE | (coin() ? SWP_NOSIZE : 0));
                break;
            default:
                what = "paint";
                InvalidateRect(h, nullptr, TRUE);
                Pump();
                break;
            }
            // Fill some kept regions, as paints and contexts do, before the next change.
            {
                // The results are dropped; the calls matter for what they leave stored. The inner
                // braces release this lock before the next one is taken.
                wm::Lock lock = wm::LockState();
                for (int k = 0; k < 6; ++k)
                    if (wm::WmWindow* w = wm::Find(anyChild()))
                        wm::VisibleRegion(*w, coin(), coin(), coin());
            }
            // Held through all the comparisons, so the tree cannot change between the two
            // computations and the record pointers stay usable.
            wm::Lock lock = wm::LockState();
            std::vector<HWND> windows = everyWindow();
            for (size_t i = 0; i < windows.size(); ++i) {
                wm::WmWindow* w = wm::Find(windows[i]);
                ASSERT_TRUE(w) << "seed " << seed << " step " << step;
                // Both computations read the window manager's copy of the style.
                ASSERT_EQ(w->style, DWORD(GetWindowLong(windows[i], GWL_STYLE)))
                    << "seed " << seed << ", step " << step << " (" << what << "), window " << i;
                for (int flags = 0; flags < 8; ++flags) {
                    // Flags 5, for example, means client area only, siblings cut out, children not
                    // cut out.
                    bool clientOnly = flags & 1, clipChildren = flags & 2, clipSiblings = flags & 4;
                    gdi::Region kept = wm::VisibleRegion(*w, clientOnly, clipChildren, clipSiblings);
                    gdi::Region fresh = wm::FreshVisibleRegion(*w, clientOnly, clipChildren, clipSiblings);
                    ASSERT_TRUE(kept == fresh) << "seed " << seed << ", step " << step << " (" << what
                                               << "), window " << i << ", flags " << flags;
                }
            }
        }
        // Takes every container and leaf with it, so the next seed starts without them. A failed
        // assertion skips this, and the fixture's TearDown cleans up instead.
        DestroyWindow(top);
        DestroyWindow(other);
    }
}

} // namespace
} // namespace win::test
