/*
 * Builds byte strings for testing block-at-a-time line readers, placing each kind of line end at a
 * chosen offset from the block edges. LinesFilling pads to an exact size, and LineEndsAroundBlocks
 * appends one line-end variant after each padding.
 */
#include "support/block_boundary_cases.h"

namespace testing_support {

// For size 130, two 62-byte lines make 124 bytes, then 4 'g' and CR LF make 130. For size 63, one
// line makes 62, no room is left for a CR LF, so one 'h' without a line end joins the bytes that
// follow.
std::string LinesFilling(size_t size) {
  std::string s;
  while (s.size() + 62 <= size) s += std::string(60, 'f') + "\r\n";
  if (s.size() + 2 <= size) s += std::string(size - s.size() - 2, 'g') + "\r\n";
  return s + std::string(size - s.size(), 'h');
}

std::vector<BytesCase> LineEndsAroundBlocks(size_t block) {
  const std::string nul("n\0l", 3);
  std::vector<BytesCase> cases;
  // The first offset is block - 3, so block must be at least 3 or the unsigned subtraction wraps.
  for (size_t at : {block - 3, block - 2, block - 1, block, block + 1, 2 * block - 1}) {
    const std::string where = " at " + std::to_string(at);
    const std::string before = LinesFilling(at);
    cases.push_back({"CR LF" + where, before + "\r\nnext\r\n"});
    cases.push_back({"lone CR" + where, before + "\rnext\r\n"});
    cases.push_back({"CR CR LF" + where, before + "\r\r\nnext\r\n"});
    cases.push_back({"lone LF" + where, before + "\nnext\n"});
    cases.push_back({"CR last byte" + where, before + "\r"});
    cases.push_back({"no line end" + where, before + "tail"});
    cases.push_back({"NUL bytes" + where, before + nul + "\r\n" + nul});
  }
  cases.push_back({"line of three blocks", std::string(3 * block + 7, 'L') + "\r\nend\r\n"});
  cases.push_back({"long line without its end", "a\r\n" + std::string(2 * block, 'L')});
  // The padding of block - 2 bytes plus CR LF makes a file of exactly one block, with the CR LF as
  // its last two bytes.
  cases.push_back({"file of one block, CR LF last", LinesFilling(block - 2) + "\r\n"});
  cases.push_back({"NUL bytes only", std::string(block + 10, '\0')});
  return cases;
}

}  // namespace testing_support
