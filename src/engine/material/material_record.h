// The layout of a material record as a property file holds it: 1220 bytes of
// four-byte little-endian reals, word w at byte 4 x (w - 1), with the record's
// text in the place of words 61 to 120. A cache slot keeps the record's word
// numbering, so a word has the same number on disk and in the slot.
//
// Retrieval, the .PDA builder and the fuzz target place bytes by these names,
// so the three cannot drift apart.
#pragma once

#include <cstdint>

constexpr int kRecordBytes = 1220;
constexpr int kRecordWords = 305;  // words 1..305; 61..120 are the text's place

// Words 1..30: the header block; 31..60: the gasket block. Together the
// record's first 240 bytes.
constexpr int kHeaderWords = 30;
constexpr int kFirstGasketWord = 31;
constexpr int kLastGasketWord = 60;
constexpr int kHeaderAndGasketBytes = 4 * kLastGasketWord;

// The text: 240 characters from byte 240.
constexpr int kRecordTextByte = kHeaderAndGasketBytes;
constexpr int kRecordTextChars = 240;

// The temperature tables: words 121..305, the 740 bytes from byte 480.
constexpr int kFirstTableWord = 121;
constexpr int kLastTableWord = kRecordWords;
constexpr int kTableWords = kLastTableWord - kFirstTableWord + 1;
constexpr int kTableByte = kRecordTextByte + kRecordTextChars;
constexpr int kTableBytes = 4 * kTableWords;

// The byte offset of word w (from 0), and its 1-based byte position as the
// copy routines count it (word 121 is at byte position 481).
constexpr int WordByte(int w) { return 4 * (w - 1); }
constexpr int64_t WordBytePosition(int w) { return WordByte(w) + 1; }

static_assert(kTableByte == WordByte(kFirstTableWord), "the tables follow the text");
static_assert(kTableByte + kTableBytes == kRecordBytes, "the tables end the record");
static_assert(kTableWords == 185, "185 table words");
