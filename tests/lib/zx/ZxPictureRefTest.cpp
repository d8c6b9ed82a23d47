/*
 * Checks the reference-counted picture handle and its wire form. Handles share one body through
 * copying and assignment, and the last one to go frees the body together with its buffer. The body
 * owns the data given to setData until takeData hands it back to the caller.
 */
#include "lib/zx/ZxPictureRef.h"

#include "lib/tmbl/TmblBuffer.h"
#include "lib/tmbl/TmblNdrStream.h"
#include "server/wire/HexText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zxserver::hexBytes;
using zxserver::hexText;

int g_buffersAlive = 0;

// Counts live buffers, so a test can see when a body frees its data. The virtual destructor of the
// base makes the count right even when the buffer is deleted through a TmblBuffer pointer.
class CountedBuffer : public TmblBuffer
{
public:
    CountedBuffer() { ++g_buffersAlive; }
    ~CountedBuffer() override { --g_buffersAlive; }
};

TEST(ZxPictureRefTest, TheBodyLivesUntilItsLastHandleGoes)
{
    g_buffersAlive = 0;
    // Handles on the heap let the test choose the moment each one is destroyed.
    auto* first = new ZxPictureRef;
    first->body()->setData(new CountedBuffer);
    auto* second = new ZxPictureRef(*first);
    EXPECT_EQ(first->body(), second->body());
    EXPECT_EQ(first->body()->references, 2u);
    delete first;
    EXPECT_EQ(g_buffersAlive, 1);
    EXPECT_EQ(second->body()->present, 1u);
    delete second;
    EXPECT_EQ(g_buffersAlive, 0);
}

TEST(ZxPictureRefTest, AssignmentMovesTheReferenceAndSelfAssignmentChangesNothing)
{
    ZxPictureRef a, b;
    ZxPictureData* bodyA = a.body();
    ZxPictureRef& alias = a;
    // This assigns the handle to itself. Dropping the old reference first would free the body, as
    // the count is 1.
    a = alias;
    EXPECT_EQ(a.body()->references, 1u);
    b = a;
    EXPECT_EQ(b.body(), bodyA);
    EXPECT_EQ(bodyA->references, 2u);
    b = a; // same body: nothing changes
    EXPECT_EQ(bodyA->references, 2u);
}

TEST(ZxPictureRefTest, TakingTheDataHandsItOver)
{
    ZxPictureRef a;
    auto* data = new TmblBuffer(2, "ab", /*copy=*/true);
    a.body()->setData(data);
    // Ownership passes to the caller, who must delete the buffer; the body then reports no data
    // present.
    TmblBuffer* taken = a.body()->takeData(nullptr);
    EXPECT_EQ(taken, data);
    EXPECT_EQ(a.body()->present, 0u);
    delete taken;
}

TEST(ZxPictureRefTest, WireFormWithAndWithoutData)
{
    ZxPictureRef a;
    a.body()->kind = 3;
    a.body()->setData(new TmblBuffer(2, "ab", /*copy=*/true));
    TmblNdrStream with, without;
    // The form is the kind, the presence byte and, if asked for, a four-byte length with the data.
    // Without data the presence byte still says 1, so the reader must know which form it gets.
    a.write(with, true);
    a.write(without, false);
    EXPECT_EQ(hexText(std::string(reinterpret_cast<const char*>(with.data()), with.size())),
              "03 01 00 00 00 02 61 62");
    EXPECT_EQ(hexText(std::string(reinterpret_cast<const char*>(without.data()), without.size())), "03 01");

    // The presence byte is 3 here, and 3 & 1 gives 1.
    std::string bytes = hexBytes("07 03 00 00 00 01 'z'"); // present read as bit 0
    TmblNdrStream in(static_cast<uint32_t>(bytes.size()), bytes.data());
    ZxPictureRef r;
    ASSERT_TRUE(r.read(in, true));
    EXPECT_EQ(r.body()->kind, 7);
    EXPECT_EQ(r.body()->present, 1u);
    ASSERT_NE(r.body()->data, nullptr);
    EXPECT_EQ(r.body()->data->length(), 1u);

    // The length claims five bytes but one follows, so the read fails.
    std::string cut = hexBytes("07 01 00 00 00 05 'z'");
    TmblNdrStream in2(static_cast<uint32_t>(cut.size()), cut.data());
    EXPECT_FALSE(ZxPictureRef().read(in2, true));
}

} // namespace
