/*
 * Passes typed text and backspaces to a single receiver held in one file-level pointer, null until
 * one is set. Text is checked in full before it is handed over, so a receiver gets no part of a
 * refused string. The length and trimming helpers keep no state and do not run that check
 * themselves.
 */
#include "platform/TextInput.h"

#include <cstdint>

#include "platform/Log.h"

namespace {
TextInputReceiver* gFirstResponder = nullptr;

// The length of the sequence that starts with the byte, 0 for a byte no sequence starts with.
size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    // C0 and C1 could only start overlong two-byte forms; with them refused here, isValidUTF8
    // needs no second-byte test for this length.
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}
}  // namespace

namespace TextInput {

void setFirstResponder(TextInputReceiver* receiver) { gFirstResponder = receiver; }

// A field that resigns after another has taken over must not clear the newer registration.
void resignFirstResponder(TextInputReceiver* receiver) {
    if (gFirstResponder == receiver) gFirstResponder = nullptr;
}

TextInputReceiver* firstResponder() { return gFirstResponder; }

bool insertText(std::string_view utf8) {
    if (!gFirstResponder) {
        QKLog("text input: no text field has the keyboard; %zu bytes dropped", utf8.size());
        return false;
    }
    if (!isValidUTF8(utf8)) {
        QKLog("text input: the typed text is not valid UTF-8; dropped");
        return false;
    }
    gFirstResponder->insertText(std::string(utf8));
    return true;
}

bool deleteBackward() {
    if (!gFirstResponder) return false;
    gFirstResponder->deleteBackward();
    return true;
}

bool isValidUTF8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = sequenceLength(c);
        // The bound comes before the loop, which reads up to text[i + n - 1]: a text ending in E2
        // 82 is refused here.
        if (n == 0 || i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        if (n >= 3) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xE0 && c1 < 0xA0) return false;  // overlong
            if (c == 0xED && c1 >= 0xA0) return false;  // surrogates
            if (c == 0xF0 && c1 < 0x90) return false;  // overlong
            if (c == 0xF4 && c1 >= 0x90) return false;  // past U+10FFFF
        }
        i += n;
    }
    return true;
}

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = sequenceLength(static_cast<unsigned char>(utf8[i]));
        if (n == 0) {  // a stray byte counts as one replacement character
            ++units;
            ++i;
            continue;
        }
        // Beyond U+FFFF UTF-16 needs a surrogate pair: F0 9F 98 80 adds 2, E2 82 AC adds 1.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string withoutLastCharacter(std::string_view utf8) {
    if (utf8.empty()) return "";
    // Steps back over continuation bytes to the lead byte: for 61 C3 A9, n goes from 2 to 1 and 61
    // remains.
    size_t n = utf8.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    return std::string(utf8.substr(0, n));
}

}  // namespace TextInput
