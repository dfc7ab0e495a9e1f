#pragma once
// Field extraction from separated texts, replace helpers and the byte-string converters.
// Fields are numbered from 1 and not trimmed; a number below 1 gives the first field and a
// text with fewer fields gives the empty text.
#include <cstdint>
#include <string>
#include <string_view>

// Field n of text separated by "#"; work receives the field too.
std::string SplitField(const std::string& text, int n, std::string& work);
// Field n of text separated by single blanks; work receives the field too.
std::string NthField(const std::string& text, int n, std::string& work);
// Field n of text separated by "=".
std::string GetStatusField(const std::string& text, int n);

// text with the first occurrence of find replaced by repl.
std::string ReplaceFirst(const std::string& text, const std::string& find, const std::string& repl);
// text with find replaced by repl until none is left, so replacements that form new
// occurrences are replaced too ("##" by "#" collapses any run of "#"). The call always ends:
// an empty find leaves the text unchanged, a repl that contains find replaces each
// occurrence of the original text once, and a replacement that would go on forever stops.
std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& repl);

// The text with its ASCII letters lower-cased / upper-cased.
std::string LowerCase(std::string s);
std::string UpperCase(std::string s);

// text without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// The first maxLength characters of text with anything unprintable shown as "?", safe to put
// into a log line.
std::string PrintableText(std::string_view text, size_t maxLength);

// A 4-character byte string as a little-endian 32-bit integer; any other length throws
// ProgramError 1000 "Invalid string argument" from "CVL".
int32_t CVL(const std::string& s);
// The bytes of a 32-bit integer / 64-bit float, little-endian, as a byte string.
std::string MKL(int32_t i);
std::string MKD(double d);
