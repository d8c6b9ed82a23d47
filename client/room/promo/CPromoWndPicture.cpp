// A preview promotion's picture, read from a file the member chose.

#include "client/room/promo/CPromoWnd.h"

#include "client/room/occupants/IOccupantSite.h"
#include "picture/CDib.h"
#include "platform/base/Paths.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "resources/ZxStringIds.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <span>
#include <system_error>
#include <vector>

namespace {

constexpr win::UINT kPromoCannotOpen = 570, kPromoCannotRead = 572, kPromoCannotDecode = 573;
constexpr const char* kPromoOutOfMemory = "Severe error. Out of memory.";

} // namespace

void CPromoWnd::ShowFileBox(const std::string& message)
{
    win::CWnd* chat = occupants.GetChatWindow();
    // The chat window owns the box when there is one; otherwise the box has no owner.
    win::MessageBox(chat ? chat->m_hWnd : nullptr, message.c_str(), win::AfxLoadString(kStrBlank).c_str(),
                    win::MB_OK);
}

// Each failure shows one box and returns before the picture member is touched, so a false result
// leaves it null and the constructor marks the promotion invalid.
bool CPromoWnd::LoadPictureFile(const std::string& path)
{
    const std::string file = win::paths::Resolve(path);
    std::error_code error;
    // The error code overload reports trouble by returning false instead of throwing, so an
    // unreachable path gets the same box as a missing file or a directory.
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        ShowFileBox(win::AfxLoadString(kStrFileNotFound));
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ShowFileBox(win::AfxLoadString(kPromoCannotOpen));
        return false;
    }
    // The size is known before anything is read, so a large file is never read whole.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed tellg gives -1. It must be caught before the unsigned conversion below, which would
    // turn it into a huge number and show the wrong box.
    if (size < 0 || !in) {
        ShowFileBox(win::AfxLoadString(kPromoCannotRead));
        return false;
    }
    // A file of exactly 131072 bytes still passes; one byte more is refused.
    if (uintmax_t(size) > kMaxPictureFile) {
        ShowFileBox(win::AfxLoadString(kStrGifTooBig));
        return false;
    }
    try {
        std::vector<win::BYTE> bytes(static_cast<size_t>(size));
        // A file that shrank after it was measured ends up here as a short read.
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size) || in.gcount() != size) {
            ShowFileBox(win::AfxLoadString(kPromoCannotRead));
            return false;
        }
        auto decoded = std::make_unique<CDib>();
        if (!decoded->LoadFromMemory(std::span<const win::BYTE>(bytes))) {
            ShowFileBox(win::AfxLoadString(kPromoCannotDecode));
            return false;
        }
        // The member takes over the picture only after decoding has succeeded.
        picture = std::move(decoded);
    } catch (const std::bad_alloc&) {
        // Reached when the buffer or the picture object cannot be allocated.
        ShowFileBox(kPromoOutOfMemory);
        return false;
    }
    return true;
}
