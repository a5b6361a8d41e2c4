// The description parser and the byte layouts of the .PDA files.
#include "pdabuild/pdabuild.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/material/material_record.h"

namespace pdabuild {

namespace {

// The kind of file that lines after the latest file line fill; None until the first file line.
enum class Kind { None, Index, Property, Currency, ClassTable };

struct Current {
  Kind kind = Kind::None;
  // Points into Build's files vector. Build reserves capacity and refuses a file line once that
  // capacity is full, so push_back never moves the elements and this pointer stays valid.
  PdaFile* file = nullptr;
  int64_t entries = 0;  // index files
  int64_t record = 0;   // property files: the record being filled (0: none yet)
};

// Splits a line into items: blank-separated words, double-quoted texts (with
// escapes) as one item each.
bool SplitItems(const std::string& line, std::vector<std::string>* items, std::vector<bool>* quoted,
                std::string* error) {
  size_t i = 0;
  while (i < line.size()) {
    // CR counts as a blank, so a description with CRLF line ends splits the same way as one with
    // LF.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\' && i + 1 < line.size()) {
          const char e = line[i + 1];
          if (e == '"' || e == '\\') {
            text += e;
            i += 2;
            continue;
          }
          // i + 3 < size ensures both hex digits exist, and from_chars must consume exactly those
          // two: "\x0A" gives byte 10, while "\xG1" fails.
          if (e == 'x' && i + 3 < line.size()) {
            unsigned value = 0;
            const char* b = line.data() + i + 2;
            auto r = std::from_chars(b, b + 2, value, 16);
            if (r.ec != std::errc() || r.ptr != b + 2) {
              *error = "bad \\x escape";
              return false;
            }
            text += static_cast<char>(value);
            i += 4;
            continue;
          }
          *error = "bad escape";
          return false;
        }
        text += c;
        ++i;
      }
      if (!closed) {
        *error = "text without its closing quote";
        return false;
      }
      // A quoted item may be empty, and a word may follow the closing quote with no blank in
      // between.
      items->push_back(text);
      quoted->push_back(true);
      continue;
    }
    // An unquoted word runs to the next blank, so a quote inside it is an ordinary character.
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    items->push_back(line.substr(start, i - start));
    quoted->push_back(false);
  }
  return true;
}

bool ParseInt(const std::string& s, int64_t* out) {
  // from_chars takes no leading '+' or blanks, and the whole string must be consumed, so "12x" and
  // "" both fail.
  auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseReal(const std::string& s, float* out) {
  const char* b = s.data();
  // from_chars rejects a leading '+', so it is skipped here: "+1.5" parses as 1.5.
  if (!s.empty() && s[0] == '+') ++b;
  auto r = std::from_chars(b, s.data() + s.size(), *out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Words w, w+1, ... of a record of `words` reals at byte `base` of the file.
bool PutWords(std::string* bytes, size_t base, int64_t words, int64_t first,
              const std::vector<std::string>& values, size_t from, bool skipText,
              std::string* error) {
  // values[from], values[from+1], ... go to words first, first+1, ...; "word 5 1.0 2.5" puts 1.0
  // at word 5 and 2.5 at word 6. Each word must lie in 1..words, and with skipText it must also
  // lie outside the gap between kLastGasketWord and kFirstTableWord.
  for (size_t v = from; v < values.size(); ++v) {
    const int64_t w = first + static_cast<int64_t>(v - from);
    if (w < 1 || w > words || (skipText && w > kLastGasketWord && w < kFirstTableWord)) {
      *error = "word " + std::to_string(w) + " is outside the record's words";
      return false;
    }
    float value = 0.0f;
    if (!ParseReal(values[v], &value)) {
      *error = "not a number: " + values[v];
      return false;
    }
    // Words already written stay written when a later value fails, but Build stops at that error.
    // The bytes must already cover the record, which EnsureRecord or the fixed sizes set in Line
    // provide.
    PutFloat(bytes, base + static_cast<size_t>(WordByte(static_cast<int>(w))), value);
  }
  return true;
}

void EnsureRecord(PdaFile* file, int64_t record) {
  // Grows the file to hold `record` whole records and never shrinks it, so records may come in any
  // order: "record 3" first adds records 1 to 3, and a later "record 1" adds nothing.
  const size_t need = static_cast<size_t>(record) * kRecordBytes;
  while (file->bytes.size() < need) {
    std::string blank(kRecordBytes, '\0');
    // A new record is zero bytes except for its text area, which is filled with blanks.
    std::memset(&blank[kRecordTextByte], ' ', kRecordTextChars);
    file->bytes += blank;
  }
}

bool PutText(PdaFile* file, int64_t record, int64_t position, int64_t width,
             const std::string& text, std::string* error) {
  if (position < 1 || position > kRecordTextChars) {
    *error = "text position outside 1.." + std::to_string(kRecordTextChars);
    return false;
  }
  const size_t base = static_cast<size_t>(record - 1) * kRecordBytes + kRecordTextByte;
  // room is the number of characters from position to the end of the text area, and the width is
  // cut down to it.
  const int64_t room = kRecordTextChars - position + 1;
  const int64_t n = width < room ? width : room;
  for (int64_t t = 0; t < n; ++t) {
    // Places past the text's end get blanks, so a shorter text clears whatever an earlier line
    // left there.
    const char c = t < static_cast<int64_t>(text.size()) ? text[static_cast<size_t>(t)] : ' ';
    file->bytes[base + static_cast<size_t>(position - 1 + t)] = c;
  }
  // A text that is too long is still written up to n characters before the error is reported.
  if (static_cast<int64_t>(text.size()) > n) {
    *error = "text longer than its place";
    return false;
  }
  return true;
}

bool Line(const std::vector<std::string>& it, const std::vector<bool>& quoted,
          std::vector<PdaFile>* files, Current* cur, std::string* error) {
  const std::string& key = it[0];
  if (key == "file") {
    if (it.size() < 3) {
      *error = "file needs a name and a kind";
      return false;
    }
    // The file is added before its kind is checked; on a bad kind, Build fails anyway.
    files->push_back(PdaFile{it[1], std::string()});
    cur->file = &files->back();
    // Each file starts with no current record, so a property file needs its own record line.
    cur->record = 0;
    const std::string& kind = it[2];
    if (kind == "index") {
      cur->kind = Kind::Index;
      cur->entries = 2000;
      if (it.size() > 3 &&
          (!ParseInt(it[3], &cur->entries) || cur->entries < 1 || cur->entries > 100000)) {
        *error = "bad entry count";
        return false;
      }
      // An index file is ENTRIES two-byte zeros, for example 4000 bytes for the default 2000
      // entries.
      cur->file->bytes.assign(static_cast<size_t>(2 * cur->entries), '\0');
    } else if (kind == "property") {
      // A property file starts empty and grows with its record lines.
      cur->kind = Kind::Property;
    } else if (kind == "currency") {
      cur->kind = Kind::Currency;
      cur->file->bytes.assign(kCurrencyRecordBytes, '\0');
    } else if (kind == "classtable") {
      cur->kind = Kind::ClassTable;
      cur->file->bytes.assign(kClassTableRecordBytes, '\0');
    } else {
      *error = "unknown file kind: " + kind;
      return false;
    }
    return true;
  }
  if (cur->kind == Kind::None) {
    *error = "a line before the first file";
    return false;
  }
  if (cur->kind == Kind::Index) {
    if (key == "entry" && it.size() == 3) {
      int64_t i = 0, number = 0;
      if (!ParseInt(it[1], &i) || !ParseInt(it[2], &number) || i < 1 || i > cur->entries ||
          number < -32768 || number > 32767) {
        *error = "bad entry";
        return false;
      }
      PutInt16(&cur->file->bytes, static_cast<size_t>(2 * (i - 1)), static_cast<int16_t>(number));
      return true;
    }
    if (key == "entries") {
      // entries always starts at entry 1 and overwrites only as many entries as it lists.
      if (static_cast<int64_t>(it.size() - 1) > cur->entries) {
        *error = "more entries than the index holds";
        return false;
      }
      for (size_t v = 1; v < it.size(); ++v) {
        int64_t number = 0;
        if (!ParseInt(it[v], &number) || number < -32768 || number > 32767) {
          *error = "bad entry: " + it[v];
          return false;
        }
        PutInt16(&cur->file->bytes, 2 * (v - 1), static_cast<int16_t>(number));
      }
      return true;
    }
    *error = "unknown line in an index file: " + key;
    return false;
  }
  if (cur->kind == Kind::Property) {
    if (key == "record" && it.size() == 2) {
      if (!ParseInt(it[1], &cur->record) || cur->record < 1 || cur->record > 100000) {
        *error = "bad record number";
        return false;
      }
      EnsureRecord(cur->file, cur->record);
      return true;
    }
    if (cur->record == 0) {
      *error = "a record line is needed first";
      return false;
    }
    const size_t base = static_cast<size_t>(cur->record - 1) * kRecordBytes;
    if ((key == "word" || key == "table") && it.size() >= 3) {
      int64_t w = 0;
      if (!ParseInt(it[1], &w)) {
        *error = "bad word number";
        return false;
      }
      // The table words follow the text, so every word lies at its own
      // WordByte whatever its block.
      return PutWords(&cur->file->bytes, base, kRecordWords, w, it, 2, true, error);
    }
    if ((key == "text" || key == "chars") && it.size() == 3 && quoted[2]) {
      int64_t n = 0;
      if (!ParseInt(it[1], &n)) {
        *error = "bad text position";
        return false;
      }
      if (key == "text") {
        // Text item J starts at character 4(J-1)+1: item 3 starts at 9 and is 80 long, and item 21
        // starts at 81 and is 40 long.
        const int64_t width = (n == 21 || n == 51) ? 40 : 80;
        return PutText(cur->file, cur->record, 4 * (n - 1) + 1, width, it[2], error);
      }
      // chars uses the text's own length as the width, so it fails only when the text runs past
      // the end of the text area.
      return PutText(cur->file, cur->record, n, static_cast<int64_t>(it[2].size()), it[2], error);
    }
    *error = "unknown line in a property file: " + key;
    return false;
  }
  // Only currency and class table files reach here: 200 words in 800 bytes, or 2500 words in 10000
  // bytes.
  const int64_t words = cur->kind == Kind::Currency ? 200 : 2500;
  if (key == "word" && it.size() >= 3) {
    int64_t w = 0;
    if (!ParseInt(it[1], &w)) {
      *error = "bad word number";
      return false;
    }
    return PutWords(&cur->file->bytes, 0, words, w, it, 2, false, error);
  }
  if (key == "row" && cur->kind == Kind::ClassTable && it.size() >= 4) {
    int64_t c = 0, w = 0;
    if (!ParseInt(it[1], &c) || !ParseInt(it[2], &w) || c < 1 || c > 100 || w < 1 || w > 25) {
      *error = "bad row or word";
      return false;
    }
    // Row C, word W is word (C-1)*25+W, so row 3 word 2 is word 52. Values may run on into the
    // next row, because PutWords checks only against the 2500 words.
    return PutWords(&cur->file->bytes, 0, words, (c - 1) * 25 + w, it, 3, false, error);
  }
  *error = "unknown line: " + key;
  return false;
}

}  // namespace

void PutFloat(std::string* bytes, size_t offset, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Bytes go least significant first whatever the host's byte order. offset+4 must not pass the
  // string's end, because operator[] does not check it.
  for (int b = 0; b < 4; ++b) (*bytes)[offset + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
}

void PutInt16(std::string* bytes, size_t offset, int16_t value) {
  // Casting to unsigned keeps the two's-complement bits: -2 becomes 0xFFFE and is written as bytes
  // FE FF.
  const uint16_t bits = static_cast<uint16_t>(value);
  (*bytes)[offset] = static_cast<char>(bits & 0xFF);
  (*bytes)[offset + 1] = static_cast<char>(bits >> 8);
}

bool Build(const std::string& description, std::vector<PdaFile>* files, std::string* error) {
  files->clear();
  // This reserve and the capacity check below keep Current::file valid, which limits a description
  // to capacity() files (at least 64).
  files->reserve(64);
  Current cur;
  std::istringstream in(description);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::vector<std::string> items;
    std::vector<bool> quoted;
    std::string message;
    if (!SplitItems(line, &items, &quoted, &message)) {
      *error = "line " + std::to_string(lineNumber) + ": " + message;
      return false;
    }
    // An unquoted first item that begins with '#' marks a comment line; such a word is never
    // empty, so items[0][0] exists. A quoted first item is never a comment.
    if (items.empty() || (!quoted[0] && items[0][0] == '#')) continue;
    if (items[0] == "file" && files->size() == files->capacity()) {
      *error = "line " + std::to_string(lineNumber) + ": too many files";
      return false;
    }
    if (!Line(items, quoted, files, &cur, &message)) {
      *error = "line " + std::to_string(lineNumber) + ": " + message;
      return false;
    }
  }
  return true;
}

bool WriteFiles(const std::vector<PdaFile>& files, const std::string& folder, std::string* error) {
  for (const PdaFile& f : files) {
    // The folder is joined to the name as given, with no separator added.
    const std::string path = folder + f.name;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
      *error = "cannot write " + path;
      return false;
    }
    // Both the byte count and fclose are checked, since buffered writes can fail at close. Files
    // written before a failure stay on disk.
    const size_t written = std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
    const bool ok = std::fclose(out) == 0 && written == f.bytes.size();
    if (!ok) {
      *error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace pdabuild
