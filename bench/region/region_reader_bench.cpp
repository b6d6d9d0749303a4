// The region line readers against the same readers fed by fgetc, which takes
// the stream lock for every byte, on a generated file of about 200,000 lines.
// Rounds alternate between the sides; each line gives both medians and the
// ratio.
#include <stdio.h>
#include <vok/region.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "region/region_readers.h"

namespace {

using vok::region::kFieldSize;
using vok::region::kSlotCount;

// The readers' byte source of old: one locked fgetc per byte.
class FgetcBytes {
 public:
  explicit FgetcBytes(FILE* file) : file_(file) {}
  int Next() { return fgetc(file_); }
  // Takes bytes up to and including the newline but stores at most room of them, with no
  // terminator. With room 3, "abcde\n" leaves "abc" in out, sets *kept to 3 and returns true. At
  // end of file it returns false, even if bytes were stored.
  bool CopyToNewline(char* out, int room, int* kept) {
    int stored = 0;
    for (;;) {
      const int byte = fgetc(file_);
      if (byte == EOF || byte == '\n') {
        *kept = stored;
        return byte == '\n';
      }
      if (stored < room) out[stored++] = static_cast<char>(byte);
    }
  }

 private:
  // Borrowed: main opens the stream and closes it after the last comparison.
  FILE* file_;
};

// A field that fills size - 1 bytes ends there with its delimiter unread, so the next call carries
// on in the same field. With size 4, "abcdef|" comes out as "abc", "def" and an empty field.
int FgetcFields(FILE* file, int size, char* buffer, int delimiter) {
  int stored = 0;
  for (;;) {
    const int byte = fgetc(file);
    if (byte == EOF) {
      buffer[stored] = '\0';
      return EOF;
    }
    if (byte == delimiter) break;
    buffer[stored++] = static_cast<char>(byte);
    if (stored == size - 1) break;
  }
  buffer[stored] = '\0';
  return 0;
}

FILE* GeneratedFile() {
  FILE* file = tmpfile();
  for (int c = 0; c < 100; ++c) {
    // c / 26 and c % 26 give each c its own pair of letters: 0 is AA, 27 is BB, 99 is DV.
    fprintf(file, "%c%c|\xE5\x9B\xBD\xE5\xAE\xB6%d\n", 'A' + c / 26, 'A' + c % 26, c);
    for (int p = 0; p < 40; ++p) {
      fprintf(file, "%c%c_P%d|\xE7\x9C\x81%d-%d\n", 'A' + c / 26, 'A' + c % 26, p, c, p);
      for (int t = 0; t < 49; ++t) {
        fprintf(file, "%c%c_P%d_%d|\xE5\xB8\x82%d-%d\n", 'A' + c / 26, 'A' + c % 26, p, 100 + t, p,
                t);
      }
    }
  }
  return file;
}

struct Buffers {
  char components[kSlotCount * kFieldSize];
  char key[kFieldSize];
  char name[kFieldSize];
  int level;
};

// Collects every pass's count and decides the exit status, so the compiler cannot drop the reads
// as unused.
long sink = 0;

template <typename Read>
double TimeOnce(FILE* file, Read read) {
  // Each pass leaves the stream at its end. The first rewind also flushes what GeneratedFile
  // wrote, which must happen before the stream is read.
  rewind(file);
  const auto start = std::chrono::steady_clock::now();
  sink += read(file);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Taken by value, so the sort leaves the caller's order alone. Compare's 13 rounds give the
// element at index 6, the true middle.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Ours, typename Peer>
void Compare(FILE* file, const char* what, const char* peer_name, Ours ours, Peer peer) {
  std::vector<double> our_times;
  std::vector<double> peer_times;
  for (int round = 0; round < 13; ++round) {
    our_times.push_back(TimeOnce(file, ours));
    peer_times.push_back(TimeOnce(file, peer));
  }
  const double o = Median(our_times);
  const double p = Median(peer_times);
  // Peer time over our time: 10 ms against 40 ms prints 4.00x, so above 1 the first side is
  // faster.
  printf("%-26s %8.3f ms   %-22s %8.3f ms   ratio %5.2fx\n", what, o, peer_name, p, p / o);
}

}  // namespace

int main() {
  // The library lives in a VM's process, which has many threads: once a second
  // thread has run, the C library takes its stream locks for real, as it does there.
  std::thread([] {}).join();
  FILE* file = GeneratedFile();
  // The count is fixed text, 100 * (1 + 40 * (1 + 49)), and must follow the loops in
  // GeneratedFile. ftell gives the size because the position is still at the end of the writing.
  printf("region file: 200,100 lines, %ld bytes\n", ftell(file));
  Buffers b;

  Compare(
      file, "myrgets (one lock a line)", "fgetc (lock a byte)",
      [&](FILE* f) {
        long lines = 0;
        while (myrgets(f, b.components, &b.level, b.key, b.name) != EOF) ++lines;
        return lines;
      },
      [&](FILE* f) {
        FgetcBytes bytes(f);
        long lines = 0;
        while (vok::region::ReadRegionLine(bytes, b.components, &b.level, b.key, b.name) != EOF) {
          ++lines;
        }
        return lines;
      });
  Compare(
      file, "myfgets (one lock a field)", "fgetc (lock a byte)",
      [&](FILE* f) {
        long fields = 0;
        while (myfgets(f, kFieldSize, b.key, fields % 2 ? '\n' : '|') != EOF) ++fields;
        return fields;
      },
      [&](FILE* f) {
        // Even fields end at '|', odd ones at the newline. This parity holds only while no field
        // is cut at kFieldSize.
        long fields = 0;
        while (FgetcFields(f, kFieldSize, b.key, fields % 2 ? '\n' : '|') != EOF) ++fields;
        return fields;
      });
  Compare(
      file, "listing pass (blocks)", "myrgets per line",
      [&](FILE* f) {
        // Built afresh for each pass, from the descriptor rather than the stream. The parser is
        // the one FgetcBytes feeds above.
        vok::region::BlockBytes bytes(fileno(f));
        long lines = 0;
        while (vok::region::ReadRegionLine(bytes, b.components, &b.level, b.key, b.name) != EOF) {
          ++lines;
        }
        return lines;
      },
      [&](FILE* f) {
        long lines = 0;
        while (myrgets(f, b.components, &b.level, b.key, b.name) != EOF) ++lines;
        return lines;
      });
  fclose(file);
  return sink == 42;
}
