// RBBuffer: one owned new[] block with exact-fit growth. Positions and counts
// are trusted; the only checks are the ones that keep the buffer itself sound
// (allocation failure, int overflow of a size, reads past the written bytes).
// The buffer carries AES input and output, plaintext among them, so every
// block it frees (as it grows, on Reset and on destruction) is wiped first.
#include <vok/vok_toolkit.h>

#include <climits>
#include <cstddef>
#include <cstring>
#include <new>

#include "buffer/secure_wipe.h"

namespace {

// A block of capacity + 1 bytes whose last byte is 0, or null.
unsigned char* AllocateBlock(int capacity) {
  unsigned char* block = new (std::nothrow) unsigned char[static_cast<size_t>(capacity) + 1];
  if (block) block[capacity] = 0;
  return block;
}

// Wipes and frees a block: one of the buffer's own (capacity + 1 bytes), or
// one taken over by Attach, whose size the buffer does not know but which
// holds at least the written bytes.
void FreeBlock(unsigned char* block, int capacity, int write_pos) {
  if (!block) return;
  int known = capacity > 0 ? capacity + 1 : write_pos;
  if (known > 0) vok::SecureWipe(block, static_cast<size_t>(known));
  delete[] block;
}

}  // namespace

RBBuffer::RBBuffer() : array_(nullptr), write_pos_(0), read_pos_(0), capacity_(0) {}

RBBuffer::RBBuffer(const RBBuffer& other) : RBBuffer() {
  if (!other.array_) return;
  // A buffer filled by Attach reports capacity 0 but holds write_pos_ bytes.
  int size = other.capacity_ > other.write_pos_ ? other.capacity_ : other.write_pos_;
  if (EnsureWriteSize(size) != 0) return;
  if (other.write_pos_ > 0) memcpy(array_, other.array_, static_cast<size_t>(other.write_pos_));
  write_pos_ = other.write_pos_;
  read_pos_ = other.read_pos_;
}

RBBuffer::~RBBuffer() { Reset(); }

RBBuffer& RBBuffer::operator=(RBBuffer& other) {
  if (&other == this) return *this;
  Reset();
  RBBuffer copy(other);
  Attach(&copy);
  return *this;
}

int RBBuffer::EnsureWriteSize(int n) {
  if (n <= 0) n = 1;
  // 64-bit sums: a position near INT_MAX must not wrap into a small size.
  if (static_cast<long long>(write_pos_) + n <= capacity_) return 0;
  if (!array_) {
    write_pos_ = 0;
    if (n > INT_MAX - 1) return -1;
    array_ = AllocateBlock(n);
    if (!array_) return -1;
    capacity_ = n;
    return 0;
  }
  long long needed = static_cast<long long>(write_pos_) + n;
  if (needed > INT_MAX - 1) return -1;
  unsigned char* grown = AllocateBlock(static_cast<int>(needed));
  if (!grown) return -1;
  if (write_pos_ > 0) memcpy(grown, array_, static_cast<size_t>(write_pos_));
  FreeBlock(array_, capacity_, write_pos_);
  array_ = grown;
  capacity_ = static_cast<int>(needed);
  return 0;
}

unsigned char* RBBuffer::GetWritePtr(int n) {
  if (EnsureWriteSize(n) != 0) return nullptr;
  return array_ + write_pos_;
}

void RBBuffer::AddWritePos(int n) { write_pos_ += n; }

void RBBuffer::SetWritePos(int pos) { write_pos_ = pos; }

int RBBuffer::Write(const void* src, int n) {
  // Bytes of the buffer's own written content may be appended again: growth
  // frees the old array, so such a source is found again at its offset.
  const auto* bytes = static_cast<const unsigned char*>(src);
  const bool own = array_ && bytes >= array_ && bytes < array_ + write_pos_;
  const ptrdiff_t own_offset = own ? bytes - array_ : 0;
  unsigned char* target = GetWritePtr(n);
  if (!target) return 0;
  if (own) bytes = array_ + own_offset;
  if (n > 0) memmove(target, bytes, static_cast<size_t>(n));
  write_pos_ += n;
  return n;
}

int RBBuffer::GetWritePos() { return write_pos_; }

int RBBuffer::GetLen() { return write_pos_; }

int RBBuffer::GetWriteCapacity() { return capacity_; }

unsigned char* RBBuffer::GetReadPtr() { return array_ + read_pos_; }

void RBBuffer::AddReadPos(int n) { read_pos_ += n; }

void RBBuffer::SetReadPos(int pos) { read_pos_ = pos; }

int RBBuffer::GetReadPos() { return read_pos_; }

int RBBuffer::Read(void* dst, int n) {
  // Only the unread written bytes can be read; a larger request is cut short.
  long long unread = static_cast<long long>(write_pos_) - read_pos_;
  if (!array_ || n <= 0 || unread <= 0) return 0;
  int count = n < unread ? n : static_cast<int>(unread);
  memcpy(dst, array_ + read_pos_, static_cast<size_t>(count));
  read_pos_ += count;
  return count;
}

unsigned char* RBBuffer::GetArray() { return array_; }

void RBBuffer::Reset() {
  FreeBlock(array_, capacity_, write_pos_);
  array_ = nullptr;
  write_pos_ = 0;
  read_pos_ = 0;
  capacity_ = 0;
}

void RBBuffer::Detach(unsigned char** out, int& len) {
  if (!out) return;
  *out = array_;
  len = write_pos_;
  array_ = nullptr;
  Reset();
}

void RBBuffer::Attach(unsigned char* bytes, int len) {
  // Re-attaching the buffer's own block must not free the block it keeps.
  if (bytes != array_) FreeBlock(array_, capacity_, write_pos_);
  array_ = bytes;
  write_pos_ = len;
  read_pos_ = 0;
  capacity_ = 0;
}

void RBBuffer::Attach(RBBuffer* other) {
  if (other == this) return;
  Reset();
  if (!other) return;
  array_ = other->array_;
  write_pos_ = other->write_pos_;
  read_pos_ = other->read_pos_;
  capacity_ = other->capacity_;
  other->array_ = nullptr;
  other->Reset();
}
