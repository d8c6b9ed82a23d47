// The buddy-list file reader over bytes of any content, in both forms (the first byte chooses an
// import), then the tree written back and read again.
#include "buddylist/core/CBuddyManager.h"
#include "buddylist/core/IBuddyPanel.h"
#include "buddylist/core/ListLineCursor.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class SilentPanel : public IBuddyPanel
{
public:
    void AddNodeItem(CBuddyNode&) override {}
};

class StringWriter : public IListWriter
{
public:
    bool WriteLine(std::string_view text) override
    {
        bytes.append(text);
        return true;
    }
    std::string bytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    SilentPanel panel;
    CBuddyManager manager(panel);
    ListLineCursor reader(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const ListFileResult loaded = manager.LoadFromReader(reader, (data[0] & 1) != 0);
    if (loaded.code != 0 && loaded.code != -2)
        __builtin_trap();
    if (manager.GetMode() < 0 || manager.GetMode() > 2)
        __builtin_trap();
    StringWriter writer;
    if (manager.SaveToWriter(writer).code != 0)
        __builtin_trap();
    // What was written reads back whole (a tree that was read has at least one node), unless a
    // name grew past the line bound: "Gname" is written "G name O".
    for (size_t start = 0, end; start < writer.bytes.size(); start = end + 1) {
        end = writer.bytes.find('\n', start);
        if (end - start > ListLineCursor::kMaxLine)
            return 0;
    }
    CBuddyManager again(panel);
    ListLineCursor written(writer.bytes);
    const ListFileResult reread = again.LoadFromReader(written, false);
    if (manager.GetRoot().GetChildCount() > 0 && reread.code != 0)
        __builtin_trap();
    return 0;
}
