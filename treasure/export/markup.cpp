#include "treasure/export/markup.h"

#include "common/sha256.h"

namespace orv {

namespace {

constexpr std::string_view kMarkdownMarkup = "\\`*_[]<>|#~=$%^";
constexpr std::string_view kMarkdownFirst = "+-:";
// Characters an Obsidian link or a file name on some system cannot hold.
constexpr std::string_view kNotInLinks = "#^[]|\\/:*?\"<>";
constexpr std::size_t kDigestShown = 6;

bool IsAsciiAlnum(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

std::string ShortDigest(std::string_view name) {
    return Sha256Hex(name).substr(0, kDigestShown);
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    for (const char ch : text) {
        switch (ch) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += ch;
        }
    }
    return escaped;
}

std::string MarkdownEscaped(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (kMarkdownMarkup.find(text[i]) != std::string_view::npos ||
            (i == 0 && kMarkdownFirst.find(text[i]) != std::string_view::npos)) {
            escaped += '\\';
        }
        escaped += text[i];
    }
    return escaped;
}

std::vector<TextPiece> TextPieces(std::string_view text) {
    std::vector<TextPiece> pieces;
    const auto plain = [&pieces](std::string_view part) {
        if (part.empty()) {
            return;
        }
        if (!pieces.empty() && !pieces.back().table) {
            pieces.back().text += part;
        } else {
            pieces.push_back({std::string(part), false});
        }
    };
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
        if (close == std::string_view::npos) {
            plain(text);
            break;
        }
        plain(text.substr(0, open));
        pieces.push_back({std::string(text.substr(open + 1, close - open - 1)), true});
        text.remove_prefix(close + 1);
    }
    return pieces;
}

std::string OnlyTable(std::string_view text) {
    const std::vector<TextPiece> pieces = TextPieces(text);
    return pieces.size() == 1 && pieces.front().table ? pieces.front().text : std::string();
}

std::string PlainText(std::string_view text) {
    std::string plain;
    for (const TextPiece& piece : TextPieces(text)) {
        plain += piece.text;
    }
    return plain;
}

std::string Words(std::string_view text) {
    std::string words;
    bool blank = false;
    for (const char ch : text) {
        if (ch == ' ' || ch == '\t') {
            blank = !words.empty();
            continue;
        }
        if (blank) {
            words += ' ';
            blank = false;
        }
        words += ch;
    }
    return words;
}

std::string StableId(std::string_view kind, std::string_view name) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const auto digest =
        Sha256(std::string(kFlagScope) + " " + std::string(kind) + " " + std::string(name));
    std::string id;
    for (std::size_t i = 0; i < 16; ++i) {
        id += kAlphabet[digest[i] % kAlphabet.size()];
    }
    return id;
}

std::string NoteName(std::string_view name) {
    std::string note;
    bool changed = false;
    for (const char ch : name) {
        const bool bad = kNotInLinks.find(ch) != std::string_view::npos;
        note += bad ? '-' : ch;
        changed = changed || bad;
    }
    return changed ? note + "-" + ShortDigest(name) : note;
}

std::string BlockId(std::string_view name) {
    std::string id;
    bool changed = name.empty();
    for (const char ch : name) {
        const bool kept = IsAsciiAlnum(ch) || ch == '-';
        id += kept ? ch : '-';
        changed = changed || !kept;
    }
    return changed ? id + (id.empty() ? "" : "-") + ShortDigest(name) : id;
}

}  // namespace orv
