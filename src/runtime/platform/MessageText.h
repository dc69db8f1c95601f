#pragma once

#include <string>

namespace rt {

// A message in one line: a parser's (librsvg's, the JSON reader's) may end in a line break and
// hold more.
inline std::string oneLine(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        if (ch != '\n' && ch != '\r') out += ch;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// `text` with each control character (a NUL, a newline, ...) shown as \xHH, so that an error
// line quoting it stays one line and shows what is there.
inline std::string printable(const std::string& text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char ch : text) {
        if (ch < 0x20 || ch == 0x7f) {
            out += "\\x";
            out += HEX[ch >> 4];
            out += HEX[ch & 0xf];
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

}  // namespace rt
