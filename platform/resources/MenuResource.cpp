/*
 * Turns a menu template into resource bytes and back, walking nested popups depth first. Encoding
 * and decoding mirror each other field by field: a 16-bit item count, then each item's flags, id
 * and text, with a popup's own item list directly after it.
 */
#include "platform/resources/MenuResource.h"

#include "platform/resources/ResourceReader.h"
#include "platform/resources/ByteWriter.h"
#include "platform/resources/ModuleRegistry.h"

namespace win {

namespace res {

namespace {

void WriteItems(ByteWriter& out, const std::vector<MenuItemTemplate>& items)
{
    out.u16(WORD(items.size()));
    for (const MenuItemTemplate& item : items) {
        out.u16(WORD(item.flags));
        out.u16(WORD(item.id));
        out.str(item.text);
        if (item.flags & MF_POPUP)
            WriteItems(out, item.items);
    }
}

bool ReadItems(ResourceReader& in, std::vector<MenuItemTemplate>& items, int depth)
{
    // DecodeMenu starts at depth 1, so sixteen nested levels pass and the seventeenth is refused,
    // which bounds the recursion on nested input.
    if (depth > kMaxMenuDepth)
        return false;
    size_t count = in.u16();
    // Each item takes at least six bytes; a count beyond that is a lie.
    if (!in.ok() || count > in.remaining() / 6)
        return false;
    items.resize(count);
    for (MenuItemTemplate& item : items) {
        item.flags = in.u16();
        item.id = in.u16();
        item.text = in.str();
        if (!in.ok())
            return false;
        if ((item.flags & MF_POPUP) && !ReadItems(in, item.items, depth + 1))
            return false;
    }
    return in.ok();
}

} // namespace

std::vector<BYTE> EncodeMenu(const MenuTemplate& menu)
{
    ByteWriter out;
    WriteItems(out, menu.items);
    return out.take();
}

std::optional<MenuTemplate> DecodeMenu(std::span<const BYTE> bytes)
{
    ResourceReader in(bytes);
    MenuTemplate menu;
    // Bytes left over after the last item make the whole menu invalid, just as a short read does.
    if (!ReadItems(in, menu.items, 1) || !in.atEnd())
        return std::nullopt;
    return menu;
}

} // namespace res

std::optional<MenuTemplate> LoadMenuTemplate(HMODULE module, ResourceId name)
{
    return res::DecodeResource(module, name, RT_MENU, res::DecodeMenu);
}

} // namespace win
