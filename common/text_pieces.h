// A text put together from its pieces in one call: texts, whole numbers
// and texts quoted as the user wrote them. Messages and exported files
// are built so, rather than by chains of +, which make a string for each
// step (and, in the browser's build, code to free each one should a step
// fail).
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace orv {

class TextPiece {
  public:
    TextPiece(std::string_view text) : text_(text) {}
    TextPiece(const std::string& text) : text_(text) {}
    TextPiece(const char* text) : text_(text) {}
    // A whole number in decimal digits, as std::to_string writes it.
    template <std::integral Number>
    requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) TextPiece(Number number)
        : number_(static_cast<long long>(number)), kind_(Kind::number) {}

    void appendTo(std::string& text) const;

  private:
    friend TextPiece QuotedText(std::string_view text);
    enum class Kind : unsigned char { text, number, quoted };
    std::string_view text_;
    long long number_ = 0;
    Kind kind_ = Kind::text;
};

// A text the user wrote, for a message: in quotes, control characters as
// ?, cut short after 40 bytes ("...).
TextPiece QuotedText(std::string_view text);

// The pieces one after the other.
std::string Concat(std::initializer_list<TextPiece> pieces);
void Append(std::string& text, std::initializer_list<TextPiece> pieces);

}  // namespace orv
