/*
 * Turns a MIDI file image, bare or wrapped in RIFF, into one list of channel events timed in
 * seconds. ReadMidi unwraps the image, checks the header and passes each track to ReadTrack, which
 * adds to an event list and a tempo map shared by the tracks, both in ticks. Seconds are worked
 * out only after the last track, since a tempo change in one track also times the events of the
 * others. Malformed input gives no sequence, not a partial one.
 */
#include "platform/media/MidiReader.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace win::media {
namespace {

uint32_t Big32(const BYTE* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// RIFF sizes are little-endian, while the MIDI chunks inside are big-endian.
uint32_t Little32(const BYTE* p)
{
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// A track's bytes with a read position that never passes its end.
class TrackBytes
{
public:
    explicit TrackBytes(std::span<const BYTE> bytes) : m_bytes(bytes) {}
    bool AtEnd() const { return m_at >= m_bytes.size(); }
    std::optional<BYTE> Byte()
    {
        if (AtEnd())
            return std::nullopt;
        return m_bytes[m_at++];
    }
    // A variable-length number: at most four bytes.
    std::optional<uint32_t> Number()
    {
        // Seven bits per byte, high bit set while more follow: 0x81 0x48 gives 1 * 128 + 72 = 200.
        // Four bytes make at most 28 bits, so the shift can't overflow; a fourth byte that still
        // asks for more is refused.
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<BYTE> b = Byte();
            if (!b)
                return std::nullopt;
            value = value << 7 | (*b & 0x7F);
            if (!(*b & 0x80))
                return value;
        }
        return std::nullopt;
    }
    std::optional<std::span<const BYTE>> Take(uint32_t count)
    {
        // Compared with what is left, not by adding to m_at; m_at never passes the size, so the
        // subtraction can't wrap.
        if (count > m_bytes.size() - m_at)
            return std::nullopt;
        const std::span<const BYTE> part = m_bytes.subspan(m_at, count);
        m_at += count;
        return part;
    }

private:
    std::span<const BYTE> m_bytes;
    size_t m_at = 0;
};

struct TickEvent
{
    // Counted from the start of the piece, not from the event before.
    uint64_t tick;
    size_t order;
    BYTE status, data1, data2;
};

constexpr uint32_t kDefaultTempo = 500000; // microseconds per quarter note

// Reads one track's channel events and tempo changes; false on a malformed track.
bool ReadTrack(std::span<const BYTE> bytes, std::vector<TickEvent>& events, std::map<uint64_t, uint32_t>& tempos,
               uint64_t& endTick)
{
    TrackBytes track(bytes);
    uint64_t tick = 0;
    // 0 until the first channel status. Meta and sysex events leave it as it was.
    BYTE running = 0;
    while (!track.AtEnd()) {
        const std::optional<uint32_t> delta = track.Number();
        const std::optional<BYTE> first = track.Byte();
        if (!delta || !first)
            return false;
        tick += *delta;
        BYTE status = *first;
        bool haveData1 = false;
        BYTE data1 = 0;
        if (status < 0x80) {
            // Running status: the byte is the first data byte.
            if (!running)
                return false;
            data1 = status;
            haveData1 = true;
            status = running;
        }
        if (status == 0xFF) {
            const std::optional<BYTE> type = track.Byte();
            const std::optional<uint32_t> length = type ? track.Number() : std::nullopt;
            const auto data = length ? track.Take(*length) : std::nullopt;
            if (!data)
                return false;
            // Microseconds per quarter note in three bytes: 07 A1 20 is 500000. A zero is raised
            // to 1, and a later change at the same tick replaces the earlier one.
            if (*type == 0x51 && data->size() == 3)
                tempos[tick] = std::max<uint32_t>(1, uint32_t((*data)[0]) << 16 | uint32_t((*data)[1]) << 8 | (*data)[2]);
            // The marker's own delta is already in tick, so silence before it counts towards the
            // length.
            if (*type == 0x2F)
                break;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            const std::optional<uint32_t> length = track.Number();
            if (!length || !track.Take(*length))
                return false;
            continue;
        }
        if (status >= 0xF0)
            return false; // no system common or real-time messages in a file
        running = status;
        if (!haveData1) {
            const std::optional<BYTE> b = track.Byte();
            if (!b)
                return false;
            data1 = *b;
        }
        BYTE data2 = 0;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other kinds
        // two.
        const BYTE kind = status & 0xF0;
        if (kind != 0xC0 && kind != 0xD0) {
            const std::optional<BYTE> b = track.Byte();
            if (!b)
                return false;
            data2 = *b;
        }
        // The list is shared, so the limit holds for the whole file and not per track.
        if (events.size() >= kMaxMidiEvents)
            return false;
        events.push_back({tick, events.size(), status, BYTE(data1 & 0x7F), BYTE(data2 & 0x7F)});
    }
    endTick = std::max(endTick, tick);
    return true;
}

} // namespace

std::span<const BYTE> UnwrapRmid(std::span<const BYTE> image)
{
    if (image.size() >= 4 && std::memcmp(image.data(), "MThd", 4) == 0)
        return image;
    if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 || std::memcmp(image.data() + 8, "RMID", 4) != 0)
        return {};
    // The RIFF size leaves out its own 8-byte head; a size larger than the image is cut to the
    // image.
    const size_t end = std::min<size_t>(image.size(), size_t(Little32(image.data() + 4)) + 8);
    size_t at = 12;
    while (at + 8 <= end) {
        const uint32_t size = Little32(image.data() + at + 4);
        if (size > end - at - 8)
            return {};
        if (std::memcmp(image.data() + at, "data", 4) == 0)
            return image.subspan(at + 8, size);
        // Chunks are padded to even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

std::optional<MidiSequence> ReadMidi(std::span<const BYTE> image)
{
    const std::span<const BYTE> smf = UnwrapRmid(image);
    // 14 is the 8-byte chunk head plus the six header bytes read below; the empty span of a failed
    // unwrap stops here too.
    if (smf.size() < 14 || Big32(smf.data() + 4) < 6)
        return std::nullopt;
    const uint32_t headerSize = Big32(smf.data() + 4);
    if (headerSize > smf.size() - 8)
        return std::nullopt;
    const unsigned format = unsigned(smf[8]) << 8 | smf[9];
    const unsigned tracks = unsigned(smf[10]) << 8 | smf[11];
    const unsigned division = unsigned(smf[12]) << 8 | smf[13];
    // A division with the high bit set counts SMPTE frames instead of ticks per quarter note, and
    // zero would be divided by below.
    if (format > 1 || tracks == 0 || tracks > kMaxMidiTracks || division == 0 || (division & 0x8000))
        return std::nullopt;

    std::vector<TickEvent> events;
    // The entry at tick 0 keeps the map from being empty; a tempo change at tick 0 overwrites it.
    std::map<uint64_t, uint32_t> tempos{{0, kDefaultTempo}};
    uint64_t endTick = 0;
    size_t at = 8 + headerSize;
    for (unsigned t = 0; t < tracks; ++t) {
        if (smf.size() - at < 8)
            return std::nullopt;
        const uint32_t size = Big32(smf.data() + at + 4);
        if (size > smf.size() - at - 8)
            return std::nullopt;
        if (std::memcmp(smf.data() + at, "MTrk", 4) == 0 &&
            !ReadTrack(smf.subspan(at + 8, size), events, tempos, endTick))
            return std::nullopt;
        at += 8 + size;
    }
    // Tracks were read one after another, so their events need merging by tick. The sort must be
    // stable: events on the same tick keep their file order, such as a program change before its
    // note.
    std::stable_sort(events.begin(), events.end(),
                     [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });

    // Ticks to seconds through the tempo map: each change's tick, the seconds there, its tempo.
    struct Segment
    {
        uint64_t tick;
        double seconds;
        uint32_t tempo;
    };
    std::vector<Segment> segments;
    for (const auto& [tick, tempo] : tempos) {
        // With division 480 and tempo 500000, a change at tick 960 lies at 960 * 500000 / 1e6 /
        // 480 = 1 second.
        const double at = segments.empty() ? 0
                                           : segments.back().seconds + double(tick - segments.back().tick) *
                                                                           segments.back().tempo / 1e6 / division;
        segments.push_back({tick, at, tempo});
    }
    const auto seconds = [&](uint64_t tick) {
        const auto after = std::upper_bound(segments.begin(), segments.end(), tick,
                                            [](uint64_t t, const Segment& s) { return t < s.tick; });
        // The first segment starts at tick 0, so upper_bound never answers begin() and there is
        // always one before it. If the tempo becomes 250000 at tick 960 (1 second), tick 1440
        // falls at 1 + 480 * 250000 / 1e6 / 480 = 1.25 seconds.
        const Segment& s = *(after - 1);
        return s.seconds + double(tick - s.tick) * s.tempo / 1e6 / division;
    };
    MidiSequence sequence;
    sequence.lengthSeconds = seconds(endTick);
    // Large deltas let a tiny file claim an enormous length, so the event limit alone would not
    // bound it.
    if (sequence.lengthSeconds > kMaxMidiSeconds)
        return std::nullopt;
    sequence.events.reserve(events.size());
    for (const TickEvent& e : events)
        sequence.events.push_back({seconds(e.tick), e.status, e.data1, e.data2});
    return sequence;
}

} // namespace win::media
