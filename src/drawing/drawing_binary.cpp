// The binary drawing file (.KFD): finding drawing n and reading its header,
// records and string area. Drawing n is found by walking the file forward
// from its start, header by header.
//
// Every size in a header is checked, in 64 bits, against what the file holds:
// a header that is short, negative or promises more bytes than follow it means
// there is no such drawing (count 0), so a damaged file can neither make the
// reader run past its blocks nor leave an earlier file's header behind.
#include "drawing/drawing_binary.h"

#include <cstring>

#include "drawing/drawing_messages.h"
#include "os/os.h"

DrawingFileHeader g_drawingHeader;

namespace {

void ClearHeader() { std::memset(&g_drawingHeader, 0, sizeof g_drawingHeader); }

// A drawing of fewer bytes than this is read through on the way to a later
// one, so the stream's buffer keeps serving the next headers; a larger one is
// sought past, as reading it would cost more system calls than the seek and
// the one refill after it. The streams the reader opens get a buffer of the
// same size.
constexpr int64_t kReadThroughLimit = 64 * 1024;

// Reads the header at the stream's place, `position` bytes into the file,
// into the shared buffer; the bytes of the whole drawing when it is sound and
// lies within the file, else -1.
int64_t ReadHeaderHere(FILE* f, int64_t position, int64_t fileLength) {
  if (position + kDrawingHeaderSize > fileLength) return -1;
  if (std::fread(&g_drawingHeader, 1, kDrawingHeaderSize, f) != kDrawingHeaderSize) return -1;
  const int64_t count = g_drawingHeader.recordCount;
  const int64_t size = g_drawingHeader.stringSize;
  if (count < 0 || size < 0) return -1;
  const int64_t total = kDrawingHeaderSize + count * kDrawingRecordSize + size;
  if (position + total > fileLength) return -1;
  return total;
}

// Moves the stream from `position` to `position + bytes`.
bool PassOver(FILE* f, int64_t position, int64_t bytes) {
  if (bytes >= kReadThroughLimit) return os::SeekFile(f, position + bytes);
  char scratch[4096];
  while (bytes > 0) {
    const size_t n =
        bytes < static_cast<int64_t>(sizeof scratch) ? static_cast<size_t>(bytes) : sizeof scratch;
    if (std::fread(scratch, 1, n, f) != n) return false;
    bytes -= static_cast<int64_t>(n);
  }
  return true;
}

// From the file's start, walks the stream forward to drawing n's header
// (any n below 1 means 1), reading each earlier header once and finding
// every earlier drawing sound; the header's position, or -1 when there is
// none. Any number addresses its drawing: the composer appends one drawing
// per reference, with no limit.
int64_t FindDrawing(FILE* f, int n, int64_t fileLength) {
  if (fileLength < 0 || !os::SeekFile(f, 0)) return -1;
  if (n < 1) n = 1;
  int64_t position = 0;
  for (int i = 1; i < n; ++i) {
    const int64_t total = ReadHeaderHere(f, position, fileLength);
    if (total < 0 || !PassOver(f, position + kDrawingHeaderSize, total - kDrawingHeaderSize)) {
      return -1;
    }
    position += total;
  }
  return position;
}

// Opens the file and reads drawing n's header into the shared buffer, leaving
// the stream just after it; the header's position comes back. Null (with a
// message when the file cannot be opened) when there is no such drawing.
FILE* OpenDrawing(const char* path, int n, int64_t* headerPosition) {
  ClearHeader();
  FILE* f = os::OpenFile(path, "rb");
  if (!f) {
    ShowDrawingMessage(kMsgCannotOpen, kTitleOpenError);
    return nullptr;
  }
  std::setvbuf(f, nullptr, _IOFBF, static_cast<size_t>(kReadThroughLimit));
  const int64_t length = os::SeekFileEnd(f);
  const int64_t position = FindDrawing(f, n, length);
  if (position < 0 || ReadHeaderHere(f, position, length) < 0) {
    ClearHeader();
    std::fclose(f);
    return nullptr;
  }
  *headerPosition = position;
  return f;
}

}  // namespace

bool SeekDrawing(FILE* file, int n) {
  if (FindDrawing(file, n, os::SeekFileEnd(file)) < 0) {
    ClearHeader();
    return false;
  }
  return true;
}

void CountDrawingBinary(const char* path, int32_t* count, int32_t* stringSize, int n) {
  *count = 0;
  *stringSize = 0;
  int64_t position = 0;
  FILE* f = OpenDrawing(path, n, &position);
  if (!f) return;
  *count = g_drawingHeader.recordCount;
  *stringSize = g_drawingHeader.stringSize;
  std::fclose(f);
}

void ReadDrawingBinary(const char* path, int32_t* count, unsigned char* records,
                       int64_t recordCapacity, char* strings, int64_t stringCapacity,
                       float* largestX, float* largestY, int n) {
  *count = 0;
  *largestX = 0.0f;
  *largestY = 0.0f;
  int64_t position = 0;
  FILE* f = OpenDrawing(path, n, &position);
  if (!f) return;
  if (!records) recordCapacity = 0;
  if (!strings) stringCapacity = 0;
  const DrawingFileHeader& h = g_drawingHeader;
  // Only as many records and bytes as the blocks given can take.
  const int64_t wanted = h.recordCount < recordCapacity ? h.recordCount : recordCapacity;
  const size_t got =
      wanted > 0 ? std::fread(records, kDrawingRecordSize, static_cast<size_t>(wanted), f) : 0;
  const int64_t bytes = h.stringSize < stringCapacity ? h.stringSize : stringCapacity;
  // Records beyond the block given are passed over to reach the strings.
  const int64_t recordsAt = position + kDrawingHeaderSize;
  const int64_t readUpTo = recordsAt + static_cast<int64_t>(got) * kDrawingRecordSize;
  const int64_t stringsAt = recordsAt + static_cast<int64_t>(h.recordCount) * kDrawingRecordSize;
  if (bytes > 0 && PassOver(f, readUpTo, stringsAt - readUpTo)) {
    std::fread(strings, 1, static_cast<size_t>(bytes), f);
  }
  *count = static_cast<int32_t>(got);
  *largestX = h.largestX;
  *largestY = h.largestY;
  std::fclose(f);
}
