#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

std::string Contents(RBBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.GetArray()), buffer.GetLen());
}

// A new[] block holding `text`, for Attach.
unsigned char* NewBlock(const std::string& text) {
  unsigned char* block = new unsigned char[text.size()];
  memcpy(block, text.data(), text.size());
  return block;
}

void ExpectEmpty(RBBuffer& buffer) {
  EXPECT_EQ(buffer.GetArray(), nullptr);
  EXPECT_EQ(buffer.GetLen(), 0);
  EXPECT_EQ(buffer.GetWritePos(), 0);
  EXPECT_EQ(buffer.GetReadPos(), 0);
  EXPECT_EQ(buffer.GetWriteCapacity(), 0);
}

TEST(RBBufferGrowth, NewBufferIsEmpty) {
  RBBuffer buffer;
  ExpectEmpty(buffer);
}

TEST(RBBufferGrowth, RequestForNothingStillReservesOneByte) {
  for (int n : {0, -5}) {
    RBBuffer buffer;
    ASSERT_EQ(buffer.EnsureWriteSize(n), 0) << n;
    EXPECT_EQ(buffer.GetWriteCapacity(), 1) << n;
    EXPECT_EQ(buffer.GetArray()[1], 0) << n;
  }
}

TEST(RBBufferGrowth, GrowsExactlyAndKeepsAZeroAfterTheCapacity) {
  RBBuffer buffer;
  EXPECT_EQ(buffer.Write("abc", 3), 3);
  EXPECT_EQ(buffer.GetWriteCapacity(), 3);
  EXPECT_EQ(buffer.Write("de", 2), 2);
  EXPECT_EQ(buffer.GetWriteCapacity(), 5);
  EXPECT_EQ(buffer.GetLen(), 5);
  EXPECT_EQ(Contents(buffer), "abcde");
  EXPECT_EQ(buffer.GetArray()[5], 0);
}

TEST(RBBufferGrowth, WritePtrOfNothingOnAFullBufferGrowsByOne) {
  RBBuffer buffer;
  buffer.Write("abcd", 4);
  unsigned char* at = buffer.GetWritePtr(0);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(buffer.GetWriteCapacity(), 5);
  EXPECT_EQ(at, buffer.GetArray() + 4);
  EXPECT_EQ(buffer.GetWritePos(), 4);
}

TEST(RBBufferGrowth, WriteOfNothingCopiesNothingButMakesRoom) {
  RBBuffer buffer;
  EXPECT_EQ(buffer.Write(nullptr, 0), 0);
  EXPECT_EQ(buffer.GetLen(), 0);
  EXPECT_EQ(buffer.GetWriteCapacity(), 1);
}

TEST(RBBufferGrowth, FirstAllocationStartsAtOffsetZero) {
  RBBuffer buffer;
  buffer.SetWritePos(7);
  EXPECT_EQ(buffer.Write("xy", 2), 2);
  EXPECT_EQ(buffer.GetWritePos(), 2);
  EXPECT_EQ(Contents(buffer), "xy");
}

// Sizes are computed without wrapping: a position near INT_MAX refuses the
// request and leaves the buffer as it was.
TEST(RBBufferGrowth, RefusesASizeThatWouldOverflowInt) {
  RBBuffer buffer;
  buffer.Write("abcd", 4);
  unsigned char* array = buffer.GetArray();
  buffer.SetWritePos(INT_MAX - 4);
  EXPECT_EQ(buffer.EnsureWriteSize(4), -1);
  EXPECT_EQ(buffer.EnsureWriteSize(INT_MAX), -1);
  EXPECT_EQ(buffer.GetWritePtr(4), nullptr);
  EXPECT_EQ(buffer.Write("efgh", 4), 0);
  EXPECT_EQ(buffer.GetArray(), array);
  EXPECT_EQ(buffer.GetWritePos(), INT_MAX - 4);
  EXPECT_EQ(buffer.GetWriteCapacity(), 4);
  buffer.SetWritePos(4);

  RBBuffer empty;
  EXPECT_EQ(empty.EnsureWriteSize(INT_MAX), -1);
  ExpectEmpty(empty);
}

// Appending the buffer's own bytes: the growth that the write needs frees the
// array they lie in, so they must be found again in the new one.
TEST(RBBufferGrowth, WriteOfItsOwnBytesSurvivesGrowth) {
  RBBuffer buffer;
  buffer.Write("abcdef", 6);
  EXPECT_EQ(buffer.Write(buffer.GetArray() + 2, 3), 3);
  EXPECT_EQ(buffer.GetWriteCapacity(), 9);
  EXPECT_EQ(Contents(buffer), "abcdefcde");
  EXPECT_EQ(buffer.Write(buffer.GetReadPtr(), buffer.GetLen()), 9);
  EXPECT_EQ(Contents(buffer), "abcdefcdeabcdefcde");
}

TEST(RBBufferRead, ReadingLeavesTheContent) {
  RBBuffer buffer;
  buffer.Write("abcd", 4);
  char out[3];
  EXPECT_EQ(buffer.Read(out, 3), 3);
  EXPECT_EQ(std::string(out, 3), "abc");
  EXPECT_EQ(buffer.GetLen(), 4);
  EXPECT_EQ(buffer.GetReadPos(), 3);
  EXPECT_EQ(buffer.GetReadPtr(), buffer.GetArray() + 3);
  EXPECT_EQ(*buffer.GetReadPtr(), 'd');
}

// Read never goes past the write position: it copies what is unread and says how much.
TEST(RBBufferRead, CopiesAtMostTheUnreadBytes) {
  struct Case {
    int readPos;
    int ask;
    int got;
  } cases[] = {{0, 10, 5}, {2, 10, 3}, {2, 3, 3}, {5, 1, 0}, {0, 0, 0}, {0, -1, 0}};
  for (const Case& c : cases) {
    RBBuffer buffer;
    buffer.Write("abcde", 5);
    buffer.SetReadPos(c.readPos);
    char out[16];
    memset(out, '#', sizeof out);
    EXPECT_EQ(buffer.Read(out, c.ask), c.got) << c.readPos << " " << c.ask;
    EXPECT_EQ(buffer.GetReadPos(), c.readPos + c.got);
    EXPECT_EQ(std::string(out, c.got), std::string("abcde").substr(c.readPos, c.got));
    EXPECT_EQ(out[c.got], '#') << "copied beyond the count";
  }
  RBBuffer empty;
  char out[4];
  EXPECT_EQ(empty.Read(out, 4), 0);
}

TEST(RBBufferOwnership, DetachHandsTheBlockOver) {
  RBBuffer buffer;
  buffer.Write("abc", 3);
  unsigned char* array = buffer.GetArray();
  int len = -1;
  buffer.Detach(nullptr, len);
  EXPECT_EQ(len, -1);
  EXPECT_EQ(buffer.GetArray(), array);

  unsigned char* taken = nullptr;
  buffer.Detach(&taken, len);
  EXPECT_EQ(taken, array);
  EXPECT_EQ(len, 3);
  ExpectEmpty(buffer);
  delete[] taken;
  EXPECT_EQ(buffer.Write("z", 1), 1);
  EXPECT_EQ(buffer.GetWriteCapacity(), 1);
}

TEST(RBBufferOwnership, AttachedBlockMovesOnFirstWrite) {
  RBBuffer buffer;
  buffer.Write("old", 3);
  buffer.Attach(NewBlock("0123456789"), 10);
  EXPECT_EQ(buffer.GetLen(), 10);
  EXPECT_EQ(buffer.GetReadPos(), 0);
  EXPECT_EQ(buffer.GetWriteCapacity(), 0);
  EXPECT_EQ(buffer.Write("!", 1), 1);
  EXPECT_EQ(buffer.GetWriteCapacity(), 11);
  EXPECT_EQ(Contents(buffer), "0123456789!");
}

// Attaching the block the buffer already owns keeps it (no release, so no
// double free later) and takes the new length, as any Attach does.
TEST(RBBufferOwnership, AttachOfItsOwnBlockKeepsIt) {
  RBBuffer buffer;
  buffer.Write("abcdef", 6);
  buffer.SetReadPos(2);
  unsigned char* own = buffer.GetArray();
  buffer.Attach(own, 4);
  EXPECT_EQ(buffer.GetArray(), own);
  EXPECT_EQ(buffer.GetLen(), 4);
  EXPECT_EQ(buffer.GetReadPos(), 0);
  EXPECT_EQ(buffer.GetWriteCapacity(), 0);
  EXPECT_EQ(buffer.Write("!", 1), 1);
  EXPECT_EQ(Contents(buffer), "abcd!");
}

TEST(RBBufferOwnership, AttachOfAnotherBufferTakesEverything) {
  RBBuffer source;
  source.Write("abcde", 5);
  source.SetReadPos(1);
  unsigned char* array = source.GetArray();
  RBBuffer buffer;
  buffer.Write("old", 3);
  buffer.Attach(&source);
  EXPECT_EQ(buffer.GetArray(), array);
  EXPECT_EQ(buffer.GetLen(), 5);
  EXPECT_EQ(buffer.GetReadPos(), 1);
  EXPECT_EQ(buffer.GetWriteCapacity(), 5);
  ExpectEmpty(source);

  buffer.Attach(&buffer);
  EXPECT_EQ(buffer.GetArray(), array);
  EXPECT_EQ(buffer.GetLen(), 5);
  buffer.Attach(static_cast<RBBuffer*>(nullptr));
  ExpectEmpty(buffer);
}

TEST(RBBufferCopy, CopiesBytesAndPositions) {
  RBBuffer source;
  source.Write("abcde", 5);
  source.SetReadPos(2);
  RBBuffer copy(source);
  EXPECT_NE(copy.GetArray(), source.GetArray());
  EXPECT_EQ(Contents(copy), "abcde");
  EXPECT_EQ(copy.GetReadPos(), 2);
  EXPECT_EQ(copy.GetWriteCapacity(), 5);

  RBBuffer assigned;
  assigned.Write("old bytes", 9);
  assigned = source;
  EXPECT_EQ(Contents(assigned), "abcde");
  EXPECT_EQ(assigned.GetReadPos(), 2);
  EXPECT_EQ(Contents(source), "abcde");
}

TEST(RBBufferCopy, CopyOfAnAttachedBlockHasItsLengthAsCapacity) {
  RBBuffer source;
  source.Attach(NewBlock("0123456789"), 10);
  RBBuffer copy(source);
  EXPECT_EQ(Contents(copy), "0123456789");
  EXPECT_EQ(copy.GetWriteCapacity(), 10);
}

TEST(RBBufferCopy, CopyOfEmptyIsEmptyAndSelfAssignmentChangesNothing) {
  RBBuffer empty;
  RBBuffer copy(empty);
  ExpectEmpty(copy);
  RBBuffer assigned;
  assigned.Write("x", 1);
  assigned = empty;
  ExpectEmpty(assigned);

  RBBuffer self;
  self.Write("abc", 3);
  unsigned char* array = self.GetArray();
  RBBuffer& alias = self;
  self = alias;
  EXPECT_EQ(self.GetArray(), array);
  EXPECT_EQ(Contents(self), "abc");
}

}  // namespace
