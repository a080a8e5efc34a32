#pragma once

#include <string>
#include <string_view>

// Takes the values of one key out of a property list's bytes as a file holds them, whatever
// state it is in: laid out by hand, cut short, damaged, in an encoding of its own (one that
// XmlEncoding tells). Each value found is emptied where it stands ("<string></string>"); every
// other byte stays as it is. The key is looked for in every encoding the bytes may hold it in:
// where it stands somewhere its value cannot be told for sure, nothing is changed.
class PlistValueBlanker {
public:
    enum class Outcome {
        // No value of the key held a character: the bytes are as they were.
        Untouched,
        // Every value of the key was emptied.
        Blanked,
        // The key's name stands where no value can be told for sure (in a comment, in text out
        // of the elements, before a container or a value with markup in it, in a key element
        // never closed, in a binary list or an encoding that is not read): the bytes are as they
        // were.
        Unsure,
    };
    struct Result {
        Outcome outcome = Outcome::Untouched;
        std::string bytes;
    };

    // `key` is ASCII. A key element names it as the reader takes it (letter case ignored, its
    // references and CDATA sections decoded, comments left out), blanks anywhere in it ignored.
    static Result blank(std::string_view bytes, std::string_view key);
};
