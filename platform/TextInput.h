// Text input for the game's own text fields. The field that has the keyboard registers
// as the first responder; typed text arrives as UTF-8 (the window's text events, or the
// headless script's `text` verb) and backspace removes the last character. Text that is
// not valid UTF-8 is refused with one log line. The first responder is not owned: a
// field resigns before it goes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
};

namespace TextInput {
void setFirstResponder(TextInputReceiver* receiver);
// Clears the first responder when it is this receiver.
void resignFirstResponder(TextInputReceiver* receiver);
TextInputReceiver* firstResponder();
// Hands the text to the first responder; false (logged) without one or for bad UTF-8.
bool insertText(std::string_view utf8);
bool deleteBackward();

bool isValidUTF8(std::string_view text);
// The length in UTF-16 code units (a character beyond the basic plane counts two).
size_t utf16Length(std::string_view utf8);
// The text without its last character (code point).
std::string withoutLastCharacter(std::string_view utf8);
}  // namespace TextInput
