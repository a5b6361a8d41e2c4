// Files whose line ends fall around the edges of a reader's blocks: the cases
// that show whether a reader that takes its file a block at a time gives the
// lines of the bytes, wherever a block ends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

struct BytesCase {
  std::string label;
  std::string bytes;
};

// Lines of 60 characters with CR LF, then one shorter, filling exactly
// `size` bytes: a prefix that puts what follows at a chosen place in the file.
std::string LinesFilling(size_t size);

// Each kind of line end (CR LF, a lone CR, CR CR LF, a lone LF, a CR as the
// file's last byte, no line end, NUL bytes) placed from 3 bytes before the
// end of the first block to its second block's last byte; then a line of
// three blocks, a long last line without its end, a file of one block ending
// in CR LF, and a file of NUL bytes only.
std::vector<BytesCase> LineEndsAroundBlocks(size_t block);

}  // namespace testing_support
