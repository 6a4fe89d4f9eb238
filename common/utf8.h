// UTF-8 text as the screen shows it: decoding, checking and the number of
// screen columns a text takes. The width table is the program's own, so a
// text measures the same on every platform and in every locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// Reads the code point that starts at text[pos] and moves pos past it.
// False for a malformed or overlong sequence, a surrogate or a value past
// U+10FFFF; pos then moves one byte on and codePoint is U+FFFD.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// The screen columns one code point takes: 2 for East Asian wide and
// full-width characters, 0 for combining marks and other zero-width
// characters, -1 for control characters and the line and paragraph
// separators, 1 for the rest. The table (utf8_width_table.h) counts as the C
// library of a Linux terminal does.
int CodePointColumns(char32_t codePoint);

// The screen columns a well-formed text takes; -1 when it holds a control
// character. A malformed byte counts as one column (it shows as U+FFFD).
int TextColumns(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace orv
