#include "common/utf8.h"

#include <array>
#include <cstdint>

namespace orv {
namespace {

struct CodeRange {
    char32_t low;
    char32_t high;
};

// Combining marks and the zero-width format characters.
constexpr std::array<CodeRange, 14> kZeroWidth{{
    {0x0300, 0x036F},
    {0x0483, 0x0489},
    {0x0591, 0x05BD},
    {0x0610, 0x061A},
    {0x064B, 0x065F},
    {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A},
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x200B, 0x200F},
    {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF},
}};

// East Asian wide and full-width characters.
constexpr std::array<CodeRange, 16> kWide{{
    {0x1100, 0x115F},
    {0x2E80, 0x303E},
    {0x3041, 0x33FF},
    {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},
    {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
    {0x1F680, 0x1F6FF},
}};

template <std::size_t N>
bool InRanges(const std::array<CodeRange, N>& ranges, char32_t codePoint) {
    for (const CodeRange& range : ranges) {
        if (codePoint >= range.low && codePoint <= range.high) {
            return true;
        }
    }
    return false;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint) {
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
    bool wellFormed = length != 0 && pos + length <= text.size();
    for (std::size_t i = 1; wellFormed && i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        wellFormed = IsContinuation(byte);
        value = (value << 6) | (byte & 0x3F);
    }
    wellFormed = wellFormed && value >= smallest && value <= 0x10FFFF &&
                 !(value >= 0xD800 && value <= 0xDFFF);
    if (!wellFormed) {
        codePoint = 0xFFFD;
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
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
        return -1;
    }
    if (codePoint < 0x300) {
        return 1;
    }
    if (InRanges(kZeroWidth, codePoint)) {
        return 0;
    }
    return InRanges(kWide, codePoint) ? 2 : 1;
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
