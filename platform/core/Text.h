#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/String.h"

// The platform layer's text functions. Positions and lengths count characters and are 1-based; a
// position of 0 means "not found". Searches and replace-all ignore letter case, except where the
// name says Exact.
namespace pf {

int32_t Len(const String& s);
String Left(const String& s, int32_t count);
String Right(const String& s, int32_t count);
// From character `start` (1-based) to the end, or `count` characters. start < 1 counts as 1; a
// count below 1 (also in Left and Right) gives "".
String Mid(const String& s, int32_t start);
String Mid(const String& s, int32_t start, int32_t count);

// 1-based position of the first occurrence of `find` at or after `start`, 0 when absent. An empty
// `find` gives `start` (or 1). Case-insensitive.
int32_t InStr(const String& s, const String& find);
int32_t InStr(int32_t start, const String& s, const String& find);
// Case-sensitive search.
int32_t InStrExact(const String& s, const String& find);

// Every occurrence replaced, left to right, without overlap. ReplaceAll ignores case; the Exact
// form matches letter case exactly. Replace changes the first occurrence only (ignoring case).
String ReplaceAll(const String& s, const String& from, const String& to);
String ReplaceAllExact(const String& s, const String& from, const String& to);
String Replace(const String& s, const String& from, const String& to);

// Fields split at `sep` (case-insensitive), numbered from 1: the number of occurrences plus one, so
// an empty text holds one empty field. NthField out of range (or n < 1) gives "". An empty `sep`
// makes the whole text one field.
int32_t CountFields(const String& s, const String& sep);
String NthField(const String& s, const String& sep, int32_t n);
// All fields; an empty text gives one empty field; an empty separator gives the characters.
std::vector<String> Split(const String& s, const String& sep);
String Join(const std::vector<String>& parts, const String& sep);

String Uppercase(const String& s);
String Lowercase(const String& s);
// Trimming removes white space: blanks, tabs, line ends and Unicode spaces.
String Trim(const String& s);
String LTrim(const String& s);
String RTrim(const String& s);

// The text of one character from its code point; Asc gives the code of the first character (0
// for an empty text).
String Chr(uint32_t codePoint);
uint32_t Asc(const String& s);

// True when the text starts or ends with `part`, ignoring case.
bool BeginsWith(const String& s, const String& part);
bool EndsWith(const String& s, const String& part);

}  // namespace pf
