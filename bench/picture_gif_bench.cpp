// GIF decoding and encoding throughput, ours against giflib in the same run, in megapixels per
// second: avatar-sized pictures (48 x 64, 4 and 8 bits, noise and flat artwork) and one large
// picture (1000 x 1000). Decoding counts the whole call (check, header, table, pixels into a
// packed bitmap for ours; DGifSlurp for giflib); encoding writes a whole file to memory.

#include "picture/CGifCodec.h"
#include "picture/PackedDib.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>
#include <random>
#include <vector>

using win::BYTE;
using Bytes = std::vector<BYTE>;

namespace {

// The three byte vectors hold the same picture. Indices come first, and the other two are derived
// from them, so both decoders read one file and both encoders start from equal pixels.
struct Picture
{
    int width, height, bits;
    Bytes indices; // top-down
    Bytes gif;     // as giflib writes it
    Bytes dib;     // packed bitmap
};

// Noise, or flat artwork: horizontal runs of a few colours, as faces and sprites have.
Bytes Indices(int width, int height, int bits, bool noise)
{
    // The seed depends only on size and depth (48 x 64 at 4 bits gives 336 + 832 + 4 = 1172), so
    // each run measures the same pixels and results can be compared between runs.
    std::mt19937 rng(uint32_t(width * 7 + height * 13 + bits));
    Bytes out(size_t(width) * height);
    const unsigned mask = (1u << bits) - 1;
    BYTE run = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (noise)
            out[i] = BYTE(rng() & mask);
        else {
            // About one pixel in nine draws a new colour from 0 to 5, and the others repeat the
            // last one. Runs carry on across row ends, because the loop ignores rows.
            if (rng() % 9 == 0)
                run = BYTE(rng() % 6 & mask);
            out[i] = run;
        }
    }
    return out;
}

// giflib's output callback. The vector arrives through UserData, and returning n reports the whole
// block as written; a smaller count would mean a write error to giflib.
int WriteToVector(GifFileType* gif, const GifByteType* data, int n)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

Bytes GiflibEncode(const Picture& p)
{
    Bytes out;
    int error = 0;
    // giflib keeps the address of the vector as UserData, so the vector must outlive the handle.
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    std::vector<GifColorType> colors(size_t(1) << p.bits);
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = {BYTE(i), BYTE(i * 3), BYTE(255 - i)};
    ColorMapObject* map = GifMakeMapObject(int(colors.size()), colors.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, p.width, p.height, p.bits, 0, map);
    EGifPutImageDesc(gif, 0, 0, p.width, p.height, false, nullptr);
    Bytes line(size_t(p.width));
    for (int y = 0; y < p.height; ++y) {
        // EGifPutLine takes a writable pointer while the picture is const, so each row is handed
        // over in a scratch copy.
        std::memcpy(line.data(), &p.indices[size_t(y) * p.width], line.size());
        EGifPutLine(gif, line.data(), p.width);
    }
    // Closing writes the end of the file and frees the handle, so the vector is complete only
    // after this call. The colour map made above is still the caller's to free.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// Lays out a 40-byte header, a table of four bytes per colour and then the rows. Pixels start at
// byte 40 + 64 = 104 for 4 bits and at 40 + 1024 = 1064 for 8 bits.
Bytes MakeDib(const Picture& p)
{
    BITMAPINFOHEADER h{};
    const size_t stride = size_t(win::DibStride(uint32_t(p.width), uint32_t(p.bits)));
    h.biSize = 40;
    h.biWidth = p.width;
    h.biHeight = p.height;
    h.biPlanes = 1;
    h.biBitCount = win::WORD(p.bits);
    h.biSizeImage = win::DWORD(stride * p.height);
    h.biClrUsed = h.biClrImportant = 1u << p.bits;
    Bytes out(40 + 4 * h.biClrUsed + h.biSizeImage, 0);
    std::memcpy(out.data(), &h, 40);
    BYTE* pixels = out.data() + 40 + 4 * h.biClrUsed;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const BYTE v = p.indices[size_t(y) * p.width + x];
            // A positive height means bottom-up rows, so the top row of the indices lands last:
            // with 64 rows, y = 0 goes to row 63.
            BYTE* line = pixels + size_t(p.height - 1 - y) * stride;
            if (p.bits == 8)
                line[x] = v;
            else
                line[x / 2] |= BYTE((x & 1) ? v : v << 4);
        }
    return out;
}

// The pictures are built once, on the first call. Benchmarks call this before their timed loop so
// that the setup is not measured, and the reference stays valid because the vector never changes
// afterwards.
const Picture& Get(int which)
{
    static std::vector<Picture> pictures = [] {
        std::vector<Picture> all;
        auto add = [&](int w, int h, int bits, bool noise) {
            Picture p{w, h, bits, Indices(w, h, bits, noise), {}, {}};
            p.gif = GiflibEncode(p);
            p.dib = MakeDib(p);
            all.push_back(std::move(p));
        };
        add(48, 64, 4, false);     // 0: avatar, 16 colours, flat
        add(48, 64, 8, true);      // 1: avatar, 256 colours, noise
        add(48, 64, 8, false);     // 2: avatar, 256 colours, flat
        add(1000, 1000, 8, false); // 3: large, flat
        add(1000, 1000, 8, true);  // 4: large, noise
        return all;
    }();
    return pictures[size_t(which)];
}

const char* Name(int which)
{
    // The order must match the add calls in Get, since both are indexed by the benchmark argument.
    static const char* names[] = {"avatar4_flat", "avatar8_noise", "avatar8_flat", "large8_flat",
                                  "large8_noise"};
    return names[which];
}

void Report(benchmark::State& state, const Picture& p)
{
    state.SetLabel(Name(int(state.range(0))));
    // kIsRate divides the total by the elapsed time, so this must run after the loop, when the
    // iteration count is final. 1000 rounds of a 48 x 64 picture count as 3.072 megapixels.
    state.counters["MPixels/s"] = benchmark::Counter(
        double(p.width) * p.height * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

struct ReadState
{
    const Bytes* data;
    size_t pos;
};

// giflib's input callback. It hands out at most what is left after pos, so at the end of the data
// it returns 0 rather than reading past the vector.
int ReadFromVector(GifFileType* gif, GifByteType* buffer, int n)
{
    auto* s = static_cast<ReadState*>(gif->UserData);
    const size_t take = std::min(size_t(n), s->data->size() - s->pos);
    std::memcpy(buffer, s->data->data() + s->pos, take);
    s->pos += take;
    return int(take);
}

void BM_DecodeOurs(benchmark::State& state)
{
    const Picture& p = Get(int(state.range(0)));
    for (auto _ : state) {
        // The codec is constructed inside the loop, so its setup is part of the measured time.
        CGifCodec codec;
        Bytes dib = codec.Decode(p.gif);
        benchmark::DoNotOptimize(dib.data());
    }
    Report(state, p);
}

void BM_DecodeGiflib(benchmark::State& state)
{
    const Picture& p = Get(int(state.range(0)));
    for (auto _ : state) {
        // Each round needs a fresh state, because reading moves pos to the end of the file.
        ReadState rs{&p.gif, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&rs, ReadFromVector, &error);
        DGifSlurp(gif);
        benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
        DGifCloseFile(gif, &error);
    }
    Report(state, p);
}

void BM_EncodeOurs(benchmark::State& state)
{
    const Picture& p = Get(int(state.range(0)));
    for (auto _ : state) {
        CGifCodec codec;
        Bytes gif = codec.Encode(p.dib);
        benchmark::DoNotOptimize(gif.data());
    }
    Report(state, p);
}

void BM_EncodeGiflib(benchmark::State& state)
{
    const Picture& p = Get(int(state.range(0)));
    // The timed part includes building the palette and copying the rows, as these happen inside
    // GiflibEncode.
    for (auto _ : state) {
        Bytes gif = GiflibEncode(p);
        benchmark::DoNotOptimize(gif.data());
    }
    Report(state, p);
}

} // namespace

// DenseRange includes both ends, so 0 to 4 covers the five pictures of Get; a new picture needs a
// wider range here and a name in Name.
BENCHMARK(BM_DecodeOurs)->DenseRange(0, 4);
BENCHMARK(BM_DecodeGiflib)->DenseRange(0, 4);
BENCHMARK(BM_EncodeOurs)->DenseRange(0, 4);
BENCHMARK(BM_EncodeGiflib)->DenseRange(0, 4);

BENCHMARK_MAIN();
