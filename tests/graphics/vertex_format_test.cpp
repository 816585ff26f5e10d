// Script vertex formats and vertex buffers without the VM: element layout,
// semantic indexes, deletion, checked and fast writes and block growth.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/vertex/vertex_buffer.h"
#include "graphics/vertex/vertex_format.h"

namespace {

// Builds one whole format and returns its id. Only one format can be under construction at a time,
// so Begin and End must stay paired. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value; a failed add is reported, and an id is still returned.
int32_t MakeFormat(std::initializer_list<std::pair<int32_t, int32_t>> elements) {
    EXPECT_TRUE(VertexFormat_Begin());
    for (auto [type, usage] : elements) EXPECT_EQ(VertexFormat_AddNamed(type, usage), VertexAddResult::kAdded);
    return VertexFormat_End();
}

TEST(VertexFormat, ElementsLayOutInOrderWithSizesAndSemanticIndexes) {
    const int32_t id =
        MakeFormat({{kVertexFloat3, kUsagePosition}, {kVertexColour, kUsageColour}, {kVertexFloat2, kUsageTexCoord}});
    ASSERT_NE(id & kCustomFormatBit, 0);
    const CVertexFormat* f = VertexFormat_Find(id);
    ASSERT_NE(f, nullptr);
    // 12 bytes for the float3, 4 for the colour and 8 for the float2, which also gives the offsets
    // 0, 12 and 16.
    EXPECT_EQ(f->byteSize, 24);
    ASSERT_EQ(f->ElementCount(), 3);
    EXPECT_EQ(f->elements[0].offset, 0);
    EXPECT_EQ(f->elements[1].offset, 12);
    EXPECT_EQ(f->elements[2].offset, 16);
    // Each element owns one bit in order: 1, 2 and 4 add up to 7.
    EXPECT_EQ(f->elementMask, 7u);
    EXPECT_TRUE(GR_VertexFormat_CanEmulate(f));
    EXPECT_EQ(VertexFormat_Find(24), nullptr) << "built-in layouts are no records";

    // Two texture coordinates, then a custom blend weight stored as the third.
    ASSERT_TRUE(VertexFormat_Begin());
    // The refused call leaves the format already started intact, and the adds below go on filling
    // it.
    EXPECT_FALSE(VertexFormat_Begin()) << "one format at a time";
    VertexFormat_AddNamed(kVertexFloat2, kUsageTexCoord);
    VertexFormat_AddNamed(kVertexFloat2, kUsageTexCoord);
    EXPECT_TRUE(VertexFormat_AddCustom(kVertexFloat4, kUsageBlendWeight));
    const CVertexFormat* g = VertexFormat_Find(VertexFormat_End());
    ASSERT_NE(g, nullptr);
    // Semantic indexes count within one usage: the second texture coordinate gets 1, and the blend
    // weight stored as a texture coordinate follows with 2.
    EXPECT_EQ(g->elements[1].semanticIndex, 1);
    EXPECT_EQ(g->elements[2].usage, kUsageTexCoord);
    EXPECT_EQ(g->elements[2].semanticIndex, 2);
    EXPECT_EQ(g->byteSize, 32);
    EXPECT_FALSE(GR_VertexFormat_CanEmulate(g)) << "no position or colour";
    EXPECT_EQ(VertexFormat_End(), -1) << "nothing under construction";
    // End closed the format, so both kinds of add are refused until the next Begin.
    EXPECT_EQ(VertexFormat_AddNamed(kVertexFloat2, kUsagePosition), VertexAddResult::kNotStarted);
    EXPECT_FALSE(VertexFormat_AddCustom(kVertexFloat1, 12));
}

TEST(VertexFormat, DeletedFormatIsGoneEvenFromTheCacheAndItsIdNeverReturns) {
    const int32_t id = MakeFormat({{kVertexFloat2, kUsagePosition}});
    // The lookup comes before the delete on purpose: without it, a cache that still held the
    // deleted record would go unnoticed.
    ASSERT_NE(VertexFormat_Find(id), nullptr);  // now the cached record
    VertexFormat_Delete(static_cast<uint32_t>(id));
    EXPECT_EQ(VertexFormat_Find(id), nullptr);
    // The same layout built again gets a different id, so a holder of the old id cannot end up
    // with a newer format.
    for (int i = 0; i < 3; ++i) EXPECT_NE(MakeFormat({{kVertexFloat2, kUsagePosition}}), id);
    VertexFormat_Delete(0x7FFFFFFF);  // unknown: nothing happens
}

TEST(VertexFormat, ThirtyThirdNamedElementIsRefused) {
    ASSERT_TRUE(VertexFormat_Begin());
    // The same usage may repeat; the limit counts elements, not distinct usages.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(VertexFormat_AddNamed(kVertexFloat2, kUsagePosition), VertexAddResult::kAdded);
    EXPECT_EQ(VertexFormat_AddNamed(kVertexFloat2, kUsagePosition), VertexAddResult::kTooMany);
    EXPECT_TRUE(VertexFormat_AddCustom(kVertexFloat1, kUsageNormal)) << "custom elements go past 32 with bit 0";
    const CVertexFormat* f = VertexFormat_Find(VertexFormat_End());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ElementCount(), 33);
    // The first 32 elements have taken the mask bits, so the extra custom one carries none.
    EXPECT_EQ(f->elements.back().bit, 0u);
}

// Provides an empty buffer set up for a 12-byte vertex: a float2 at offset 0 and a colour at
// offset 8. The buffer is looked up by id, and TearDown deletes it by that id, so vb must not be
// used afterwards.
struct BufferFixture : ::testing::Test {
    void SetUp() override {
        format = MakeFormat({{kVertexFloat2, kUsagePosition}, {kVertexColour, kUsageColour}});
        id = VertexBuffer_Create(256);
        vb = VertexBuffer_Get(id);
        ASSERT_NE(vb, nullptr);
        // Checked writes find their elements through this format id, while fast writes rely on the
        // element count set next.
        vb->buildingFormat = format;
        vb->elementsPerVertex = 2;
    }
    void TearDown() override { VertexBuffer_Delete(id); }
    int32_t format = -1, id = -1;
    CVertexBuffer* vb = nullptr;
};

TEST_F(BufferFixture, CheckedWritesTakeAnyOrderButEachElementOnce) {
    const float xy[2] = {1, 2};
    const uint32_t colour = 0xFF0000FFu;
    EXPECT_EQ(VertexBuffer_WriteChecked(vb, kVertexFloat2, kUsagePosition, xy), VertexWriteResult::kWritten);
    EXPECT_EQ(VertexBuffer_WriteChecked(vb, kVertexFloat2, kUsagePosition, xy), VertexWriteResult::kAlreadyWritten);
    // Type and usage must both match one element: the position exists, but as a float2.
    EXPECT_EQ(VertexBuffer_WriteChecked(vb, kVertexFloat3, kUsagePosition, xy), VertexWriteResult::kNoSuchElement);
    EXPECT_EQ(VertexBuffer_WriteChecked(vb, kVertexFloat2, kUsageNormal, xy), VertexWriteResult::kNoSuchElement);
    // One of the two elements is written, so the vertex does not count yet.
    EXPECT_EQ(vb->vertexCount, 0);
    EXPECT_EQ(VertexBuffer_WriteChecked(vb, kVertexColour, kUsageColour, &colour), VertexWriteResult::kWritten);
    EXPECT_EQ(vb->vertexCount, 1);
    EXPECT_EQ(vb->writeOffset, 12u);
    // The colour written second still lands at its element's offset.
    uint32_t stored = 0;
    std::memcpy(&stored, &vb->data[8], 4);
    EXPECT_EQ(stored, colour);
    // A typed writer with any usage (usage 0) takes the first unwritten float2.
    EXPECT_EQ(VertexBuffer_WriteChecked(vb, kVertexFloat2, 0, xy), VertexWriteResult::kWritten);
    // Only the position's bit is set, which shows that completing the first vertex cleared the
    // mask for the second.
    EXPECT_EQ(vb->writtenMask, 1u);

    // The buffer keeps the id, not a lasting claim on the format, so the write fails even in the
    // middle of a vertex.
    VertexFormat_Delete(static_cast<uint32_t>(format));
    EXPECT_EQ(VertexBuffer_WriteChecked(vb, kVertexColour, kUsageColour, &colour), VertexWriteResult::kFormatInvalid);
}

TEST_F(BufferFixture, FastWritesLandInWriteOrderAndCountEveryTwoElements) {
    const float xy[2] = {3, 4};
    // Fast writes go to the current offset without consulting the format. Four writes of 8 bytes
    // reach offset 32, where two vertices of this format would take 24, and 4 / 2 elements count
    // as 2 vertices.
    for (int i = 0; i < 4; ++i) VertexBuffer_WriteFast(vb, xy, 8);
    EXPECT_EQ(vb->vertexCount, 2);
    EXPECT_EQ(vb->writeOffset, 32u);
    float second[2];
    std::memcpy(second, &vb->data[8], 8);  // the "colour" slot holds position data
    EXPECT_EQ(second[0], 3.0f);
}

TEST(VertexBuffer, GrowsByHalfPlusAStrideAndReusesFreeSlots) {
    const int32_t id = VertexBuffer_Create(256);
    CVertexBuffer* vb = VertexBuffer_Get(id);
    ASSERT_NE(vb, nullptr);
    vb->data[0] = 7;
    vb->writeOffset = 240;
    // 240 + 36 = 276 does not fit in 256, so the block grows to 256 + 128 + 36 = 420. The same
    // request then fits.
    VertexBuffer_Reserve(vb, 36);
    EXPECT_EQ(vb->Capacity(), 420u);
    EXPECT_EQ(vb->data[0], 7);
    VertexBuffer_Reserve(vb, 36);
    EXPECT_EQ(vb->Capacity(), 420u) << "room enough: no growth";

    EXPECT_TRUE(VertexBuffer_Delete(id));
    EXPECT_FALSE(VertexBuffer_Delete(id));
    EXPECT_EQ(VertexBuffer_Get(id), nullptr);
    EXPECT_EQ(VertexBuffer_Get(-1), nullptr);
    // Unlike format ids, buffer ids do come back, so an id kept after its delete can name a
    // different buffer.
    const int32_t again = VertexBuffer_Create(16);
    EXPECT_EQ(again, id) << "the first free slot is taken";
    VertexBuffer_Delete(again);
}

}  // namespace
