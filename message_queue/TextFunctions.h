#pragma once

// Small in-place text functions of the message-queue library, on zero-terminated texts.

// Removes blanks, tabs, carriage returns and line feeds from both ends; the rest moves to the start.
void TrimString(char* text);
// Lower-cases "A" to "Z"; returns the length, 0 for a null text.
int StringToLowerCase(char* text);
// Removes every blank, tab, carriage return, line feed and ideographic space (U+3000), folds the
// full-width forms U+FF01 to U+FF5E to ASCII and lower-cases "A" to "Z". Returns the length the
// text had before, 0 for a null or empty text.
int StringTrimAndToLowerCase(char* text);
// Reads one integer as "%i" does (decimal, 0x hexadecimal, leading-0 octal, optional sign; values
// beyond an int are clamped); a text that does not start with one gives 0. Returns 0, or 1 for a
// null text (out untouched).
int toint(const char* text, int* out);
