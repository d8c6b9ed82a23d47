/*
 * Writes a dialog template as one unaligned run of little-endian fields and reads it back. The
 * dialog's own fields come first, then a 16-bit item count and one record per control.
 * EncodeDialog and DecodeDialog must name the fields in the same order, because nothing in the
 * data marks where a field begins. LoadDialogTemplate passes the decoder to DecodeResource for a
 * module's RT_DIALOG resource.
 */
#include "platform/resources/DialogResource.h"

#include "platform/resources/ResourceReader.h"
#include "platform/resources/ByteWriter.h"
#include "platform/resources/ModuleRegistry.h"

namespace win {

namespace res {

namespace {

// The fixed part of a control record and its two shortest texts.
constexpr size_t kMinItemSize = 4 + 4 + 8 + 2 + 2 + 2;

} // namespace

std::vector<BYTE> EncodeDialog(const DialogTemplate& d)
{
    ByteWriter out;
    out.u32(d.style);
    out.u32(d.exStyle);
    out.i16(d.x);
    out.i16(d.y);
    out.i16(d.cx);
    out.i16(d.cy);
    out.u16(d.pointSize);
    out.str(d.faceName);
    // A nonzero menuId goes out in place of menuName, so the name is lost in that case; the items'
    // text and textId work alike.
    out.ref(d.menuName, d.menuId);
    out.str(d.className);
    out.str(d.caption);
    out.u16(WORD(d.items.size()));
    for (const DialogItemTemplate& c : d.items) {
        out.u32(c.style);
        out.u32(c.exStyle);
        out.i16(c.x);
        out.i16(c.y);
        out.i16(c.cx);
        out.i16(c.cy);
        out.u16(c.id);
        out.str(c.className);
        out.ref(c.text, c.textId);
    }
    return out.take();
}

std::optional<DialogTemplate> DecodeDialog(std::span<const BYTE> bytes)
{
    ResourceReader in(bytes);
    DialogTemplate d;
    d.style = in.u32();
    d.exStyle = in.u32();
    d.x = in.i16();
    d.y = in.i16();
    d.cx = in.i16();
    d.cy = in.i16();
    d.pointSize = in.u16();
    d.faceName = in.str();
    in.ref(d.menuName, d.menuId);
    d.className = in.str();
    d.caption = in.str();
    size_t count = in.u16();
    // A record takes at least 22 bytes, so 50 remaining bytes allow two items at most. Checking
    // this before the resize keeps a damaged count from allocating far more than the data could
    // fill.
    if (!in.ok() || count > in.remaining() / kMinItemSize)
        return std::nullopt;
    d.items.resize(count);
    for (DialogItemTemplate& c : d.items) {
        c.style = in.u32();
        c.exStyle = in.u32();
        c.x = in.i16();
        c.y = in.i16();
        c.cx = in.i16();
        c.cy = in.i16();
        c.id = in.u16();
        c.className = in.str();
        in.ref(c.text, c.textId);
    }
    // The loop tests no read by itself, so this one check decides for all items; it also refuses
    // bytes left behind the last one.
    if (!in.atEnd())
        return std::nullopt;
    return d;
}

} // namespace res

std::optional<DialogTemplate> LoadDialogTemplate(HMODULE module, ResourceId name)
{
    return res::DecodeResource(module, name, RT_DIALOG, res::DecodeDialog);
}

} // namespace win
