/*
 * Converts between UTF-8 and code points and measures text in screen columns. DecodeUtf8 is the
 * one reader: IsValidUtf8 and TextColumns walk a text with it, relying on it to move pos forward
 * even on malformed bytes. CodePointColumns looks widths up in the range tables, and AppendUtf8 is
 * the way back to bytes.
 */
#include "common/utf8.h"

#include <algorithm>
#include <cstdint>

#include "common/utf8_width_table.h"

namespace orv {
namespace {

using width_table::CodeRange;

template <std::size_t N>
bool InRanges(const CodeRange (&ranges)[N], char32_t codePoint) {
    // The ranges must be sorted and must not overlap. The search finds the first range that starts
    // past the code point, so only the one before it can hold it: with 10..20 and 30..40, 25 is
    // tested against 20 and fails.
    const CodeRange* after = std::upper_bound(
        ranges, ranges + N, codePoint,
        [](char32_t point, const CodeRange& range) { return point < range.low; });
    return after != ranges && codePoint <= (after - 1)->high;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint) {
    // pos must be inside the text; callers test that first.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    }
    // A stray continuation byte or a lead of 0xF8 and up leaves length 0. The size test comes
    // before the loop reads further bytes.
    bool wellFormed = length != 0 && pos + length <= text.size();
    for (std::size_t i = 1; wellFormed && i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        wellFormed = IsContinuation(byte);
        // Each byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        value = (value << 6) | (byte & 0x3F);
    }
    // The smallest value for the length rules out overlong forms: E0 80 AF would give 0x2F, below
    // 0x800.
    wellFormed = wellFormed && value >= smallest && value <= 0x10FFFF &&
                 !(value >= 0xD800 && value <= 0xDFFF);
    if (!wellFormed) {
        codePoint = 0xFFFD;
        // Skipping a single byte lets the next be read afresh: E2 41 gives U+FFFD, then "A".
        ++pos;
        return false;
    }
    codePoint = value;
    pos += length;
    return true;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        if (!DecodeUtf8(text, pos, codePoint)) {
            return false;
        }
    }
    return true;
}

int CodePointColumns(char32_t codePoint) {
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0x2028 ||
        codePoint == 0x2029) {
        return -1;  // the controls, and the line and paragraph separators
    }
    if (codePoint < 0x300) {
        return 1;
    }
    // Tested before the wide table, so zero width wins if both hold the code point.
    if (InRanges(width_table::kZeroWidth, codePoint)) {
        return 0;
    }
    return InRanges(width_table::kWide, codePoint) ? 2 : 1;
}

int TextColumns(std::string_view text) {
    int columns = 0;
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        DecodeUtf8(text, pos, codePoint);
        const int width = CodePointColumns(codePoint);
        if (width < 0) {
            return -1;
        }
        columns += width;
    }
    return columns;
}

// Expects a valid code point and does no checks. U+20AC takes the three-byte branch and becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace orv
