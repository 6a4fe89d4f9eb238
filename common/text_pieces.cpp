#include "common/text_pieces.h"

#include <charconv>

namespace orv {

namespace {

constexpr std::size_t kQuotedLimit = 40;

void AppendQuoted(std::string& text, std::string_view quoted) {
    text += '"';
    for (const char ch : quoted.substr(0, kQuotedLimit)) {
        text += static_cast<unsigned char>(ch) < ' ' ? '?' : ch;
    }
    text += quoted.size() > kQuotedLimit ? "...\"" : "\"";
}

}  // namespace

TextPiece QuotedText(std::string_view text) {
    TextPiece piece(text);
    piece.kind_ = TextPiece::Kind::quoted;
    return piece;
}

void TextPiece::appendTo(std::string& text) const {
    switch (kind_) {
        case Kind::text:
            text.append(text_.data(), text_.size());
            return;
        case Kind::number: {
            char digits[24];
            const std::to_chars_result written =
                std::to_chars(digits, digits + sizeof digits, number_);
            text.append(digits, written.ptr);
            return;
        }
        case Kind::quoted:
            AppendQuoted(text, text_);
            return;
    }
}

std::string Concat(std::initializer_list<TextPiece> pieces) {
    std::string text;
    Append(text, pieces);
    return text;
}

void Append(std::string& text, std::initializer_list<TextPiece> pieces) {
    for (const TextPiece& piece : pieces) {
        piece.appendTo(text);
    }
}

}  // namespace orv
