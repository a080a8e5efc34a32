/*
 * Tests how the plist document reads a file and writes it back. The tests cover header lines kept
 * in place, an alternative file read when the file itself is missing, and binary sources read
 * through a temporary XML copy that is converted back on save. They also cover inputs that are not
 * property lists or cannot be read, failed and unconfirmed saves, and files in other text
 * encodings. Each test writes a file with the plisttest helpers, opens it with open(), checks
 * error, errorMessage and the root dictionary, and usually saves and compares the bytes on disk.
 * The DiskSync, FileFaults and PlistConverter hooks are set inside a test and reset before it
 * ends, so later tests run with the real behaviour.
 */
#include "plist/plist.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/DiskSync.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FolderItem.h"
#include "platform/io/PlistConverter.h"
#include "tests/app/data/PlistNode.h"
#include "tests/plist/PlistTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PermissionsEnforced.h"
#include "tests/support/TestEnvironment.h"

namespace {

using plisttest::freshPath;
using plisttest::kHeader;
using plisttest::open;
using plisttest::readFile;
using plisttest::writeFile;

// Reads the document's header lines through plistTestAccess as plain strings, so they can be
// compared with a vector such as kHeader.
std::vector<std::string> headerTexts(const plist& doc) {
    std::vector<std::string> lines;
    for (const auto& h : plistTestAccess::headers(doc))
        lines.push_back(h.str());
    return lines;
}

// Like headerTexts, but for the headers a document gets when it has none of its own; tests use it
// to show that a failed load fell back to them.
std::vector<std::string> defaultHeaderTexts() {
    std::vector<std::string> lines;
    for (const auto& h : plist::defaultHeaders())
        lines.push_back(h.str());
    return lines;
}

// Puts a newline after every line, the last one included, so the result can be followed directly
// by more lines; an empty vector gives an empty string.
std::string lines(const std::vector<std::string>& all) {
    std::string text;
    for (const auto& l : all)
        text += l + "\n";
    return text;
}

// rfind with position 0 can only match at the start, so this checks whether the file begins with
// the binary magic and never searches the rest.
bool isBinaryFile(const pf::FolderItem& file) {
    return readFile(file).rfind("bplist", 0) == 0;
}

// A binary property list holding the given body.
pf::Ref<pf::FolderItem> binaryFile(const std::vector<std::string>& body,
                                   const std::string& name = "bin.plist") {
    // EXPECT rather than ASSERT is used because gtest's ASSERT macros return void and cannot be
    // used in a function that returns a value; on failure the file is still returned and the
    // calling test goes on.
    auto file = writeFile(plisttest::document(body), name);
    EXPECT_TRUE(pf::PlistConverter::convert(*file, pf::PlistConverter::Format::Binary));
    EXPECT_TRUE(isBinaryFile(*file));
    return file;
}

// A property list whose declaration names `encoding`, with one entry "name" holding `text`.
std::string declaredDocument(const std::string& encoding, const std::string& text) {
    // Only the declaration differs from a normal document, because the doctype and plist lines
    // come from kHeader; the text is pasted in as raw bytes without escaping, so callers can put
    // bytes of any encoding there.
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n" + kHeader[1] + "\n" +
           kHeader[2] + "\n<dict>\n\t<key>name</key>\n\t<string>" + text +
           "</string>\n</dict>\n</plist>\n";
}

// setProgram changes state shared by every later test, so the destructor sets it back to the empty
// string even when a test fails part way.
class ConverterProgram : public testing::Test {
protected:
    ~ConverterProgram() override { pf::PlistConverter::setProgram(""); }
};

// Saving content that was read unchanged must give back the same bytes, header lines included.
TEST(plistDocument, HeaderLinesAreKeptAndWrittenBack) {
    const std::string text =
        lines(kHeader) + "\t<key>a</key>\n\t<string>x</string>\n</dict>\n</plist>\n";
    auto file = writeFile(text);
    auto doc = open(file);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(headerTexts(*doc), kHeader);
    // Pins the number of header slots the document keeps for this header at 5, so a change in how
    // header lines are stored shows up here.
    EXPECT_EQ(plistTestAccess::headerSlots(*doc), 5);
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(readFile(*file), text);
    EXPECT_NE(readFile(*file).find("-//Apple//DTD PLIST 1.0//EN"), std::string::npos);
}

TEST(plistDocument, UnusualHeaderLinesStayInPlace) {
    // A comment, an empty line and an upper-case DICT line between the usual header lines must all
    // be kept in their order and not be taken as entries.
    const std::vector<std::string> header = {
        kHeader[0], "<!-- made by hand -->", kHeader[1], "", kHeader[2], "<DICT>"};
    const std::string text = lines(header) + "\t<key>a</key>\n\t<true/>\n</dict>\n</plist>\n";
    auto file = writeFile(text);
    auto doc = open(file);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(headerTexts(*doc), header);
    // The entry after the upper-case dict line is still found, so the body is read past that line.
    EXPECT_TRUE(doc->root()->GetBoolean("a"));
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(readFile(*file), text);
}

TEST(plistDocument, AMissingFileStartsEmptyAndSavesACompleteFile) {
    auto file = freshPath("prefs.xml");
    auto doc = open(file);
    // A missing file sets error, but the document stays usable: an empty root named root that
    // points back to the document, the default header, and a save path equal to the missing file.
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), file->AbsolutePath().str() + " does not exist");
    EXPECT_EQ(headerTexts(*doc), defaultHeaderTexts());
    auto root = doc->root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name.str(), "root");
    EXPECT_EQ(root->count(), 0);
    EXPECT_EQ(plistTestAccess::rootClass(*root), doc.get());
    EXPECT_EQ(doc->savePath->AbsolutePath().str(), file->AbsolutePath().str());

    root->SetString("CurrentLanguageID", "EN");
    root->SetInteger("MainWindowTop", 48);
    EXPECT_TRUE(doc->Save());
    // The saved file is the default header followed by the entries in the order they were set,
    // each one indented by a single tab.
    EXPECT_EQ(readFile(*file),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>CurrentLanguageID</key>\n"
              "\t<string>EN</string>\n"
              "\t<key>MainWindowTop</key>\n"
              "\t<integer>48</integer>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(plistDocument, TheAlternativeIsReadWhenTheFileIsMissing) {
    auto alt = writeFile(plisttest::document({"<key>a</key>", "<string>from alt</string>"}));
    const std::string altBefore = readFile(*alt);
    auto file = freshPath();
    // The alternative supplies the content only because the file is missing. Save writes the file
    // itself and leaves the alternative's bytes unchanged.
    auto doc = open(file, alt);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->root()->GetString("a").str(), "from alt");
    doc->root()->SetString("b", "new");
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(readFile(*alt), altBefore);
    auto saved = open(file);
    EXPECT_EQ(saved->root()->GetString("a").str(), "from alt");
    EXPECT_EQ(saved->root()->GetString("b").str(), "new");
}

TEST(plistDocument, TheFileIsPreferredToTheAlternative) {
    auto alt = writeFile(plisttest::document({"<key>a</key>", "<string>alt</string>"}));
    auto file = writeFile(plisttest::document({"<key>a</key>", "<string>file</string>"}));
    // When both exist, the file's entry wins over the alternative's.
    EXPECT_EQ(open(file, alt)->root()->GetString("a").str(), "file");
}

TEST(plistDocument, WithBothMissingTheErrorNamesTheAlternative) {
    auto alt = freshPath("alt.plist");
    auto file = freshPath("file.plist");
    auto doc = open(file, alt);
    EXPECT_TRUE(doc->error);
    // With both missing, the message names the alternative and not the file. The save still
    // creates the file and never the alternative.
    EXPECT_EQ(doc->errorMessage.str(), alt->AbsolutePath().str() + " does not exist");
    doc->root()->SetBoolean("x", true);
    ASSERT_TRUE(doc->Save());
    EXPECT_TRUE(file->Exists());
    EXPECT_FALSE(alt->Exists());
}

TEST(plistDocument, ABinarySourceIsReadThroughAnXmlCopyAndReplacedOnSave) {
    auto file =
        binaryFile({"<key>a</key>", "<string>x</string>", "<key>n</key>", "<integer>3</integer>"});
    // The binary source is converted into an XML copy in the same folder, named after the source
    // with " temp" appended. The copy is read and deleted at once, and org keeps the binary
    // source.
    auto doc = open(file);
    EXPECT_FALSE(doc->error) << doc->errorMessage.str();
    EXPECT_TRUE(doc->isBinary);
    EXPECT_EQ(doc->root()->GetString("a").str(), "x");
    EXPECT_EQ(doc->root()->GetInteger("n"), 3);
    ASSERT_TRUE(doc->org);
    EXPECT_EQ(doc->org->AbsolutePath().str(), file->AbsolutePath().str());
    // The XML copy was read and is gone: it holds the content in clear.
    auto copy = file->Parent()->Child("bin.plist temp");
    EXPECT_FALSE(copy->Exists());
    // savePath keeps the copy's name even though the copy is gone. After Save, the source is
    // binary again and holds the new entry, and no copy is left behind.
    EXPECT_EQ(doc->savePath->AbsolutePath().str(), copy->AbsolutePath().str());

    doc->root()->SetString("b", "added");
    ASSERT_TRUE(doc->Save());
    EXPECT_TRUE(isBinaryFile(*file));
    EXPECT_FALSE(copy->Exists());  // also without cleanup
    auto reread = open(file);
    EXPECT_EQ(reread->root()->GetString("b").str(), "added");
    reread->Cleanup();

    // Cleanup after the copy is already gone must not touch the source or clear isBinary.
    doc->Cleanup();
    EXPECT_FALSE(copy->Exists());
    EXPECT_TRUE(doc->isBinary);
    EXPECT_TRUE(file->Exists());
}

TEST(plistDocument, SaveWithCleanupRemovesTheCopy) {
    auto file = binaryFile({"<key>a</key>", "<string>x</string>"});
    auto doc = open(file);
    // Save(true) saves and cleans up in one call: the copy must be gone and the source binary
    // again.
    ASSERT_TRUE(doc->Save(true));
    EXPECT_FALSE(file->Parent()->Child("bin.plist temp")->Exists());
    EXPECT_TRUE(isBinaryFile(*file));
}

TEST(plistDocument, AnAlternativeBinarySourceIsReplacedOnSave) {
    auto alt = binaryFile({"<key>a</key>", "<string>alt</string>"});
    auto file = freshPath();
    // A binary alternative becomes the source that the save goes back to. The new entry ends up in
    // the alternative in binary form, and the missing file stays missing.
    auto doc = open(file, alt);
    EXPECT_TRUE(doc->isBinary);
    EXPECT_EQ(doc->root()->GetString("a").str(), "alt");
    doc->root()->SetString("a2", "more");
    ASSERT_TRUE(doc->Save(true));
    EXPECT_FALSE(file->Exists());
    EXPECT_TRUE(isBinaryFile(*alt));
    EXPECT_EQ(open(alt)->root()->GetString("a2").str(), "more");
}

TEST(plistDocument, AnUnrelatedFileOfTheCopysNameIsLeftAlone) {
    auto file = binaryFile({"<key>a</key>", "<string>x</string>"});
    auto unrelated = file->Parent()->Child("bin.plist temp");
    std::ofstream(unrelated->AbsolutePath().str(), std::ios::binary) << "keep";
    // A file that already has the copy's name is neither read nor overwritten: the copy takes the
    // name with " 2" appended, and only that copy is removed on save.
    auto doc = open(file);
    EXPECT_FALSE(doc->error) << doc->errorMessage.str();
    EXPECT_EQ(doc->root()->GetString("a").str(), "x");
    EXPECT_EQ(doc->savePath->Name().str(), "bin.plist temp 2");
    ASSERT_TRUE(doc->Save(true));
    EXPECT_EQ(readFile(*unrelated), "keep");
    EXPECT_FALSE(doc->savePath->Exists());
}

// The working copy holds the content in clear from the conversion on: a converter that records
// the mode of the file it is given sees owner-only copies, reading and saving alike, wherever the
// source's own mode.
TEST_F(ConverterProgram, WorkingCopiesAreOwnerOnly) {
    // The source is made readable by others, so an owner-only copy can only come from the
    // conversion and not from the source's own mode.
    auto file = binaryFile({"<key>a</key>", "<string>x</string>"});
    ::chmod(file->AbsolutePath().c_str(), 0644);
    const std::string folder = file->Parent()->AbsolutePath().str();
    const std::string record = folder + "/modes.txt";
    const std::string script = folder + "/recording-converter";
    {
        std::ofstream out(script);
        // The wrapper appends the octal mode of its second argument to the record file, then
        // passes every argument on to plistutil.
        out << "#!/bin/sh\nstat -c %a \"$2\" >> '" << record << "'\nexec plistutil \"$@\"\n";
    }
    ::chmod(script.c_str(), 0700);
    pf::PlistConverter::setProgram(script);
    auto doc = open(file);
    ASSERT_FALSE(doc->error) << doc->errorMessage.str();
    doc->root()->SetString("b", "y");
    ASSERT_TRUE(doc->Save());
    // There are two records, one for the conversion on open and one for the conversion on save,
    // and both are owner-only.
    EXPECT_EQ(readFile(*pf::FolderItem::fromPath(record)), "600\n600\n");
    EXPECT_EQ(open(file)->root()->GetString("b").str(), "y");
}

TEST_F(ConverterProgram, ABinarySourceThatWasNotConvertedIsNotAPlistFile) {
    auto file = binaryFile({"<key>a</key>", "<string>x</string>"});
    const std::string before = readFile(*file);
    // The converter path cannot run, so the binary file cannot be turned into XML. It is then
    // handled like any file that holds no property list: empty root and default header.
    pf::PlistConverter::setProgram("/nonexistent/plistutil");
    auto doc = open(file);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Not a plist file");
    EXPECT_EQ(doc->root()->count(), 0);
    EXPECT_EQ(doc->root()->name.str(), "root");
    EXPECT_EQ(headerTexts(*doc), defaultHeaderTexts());
    // Saving cannot convert back: the source stays as it was.
    doc->root()->SetString("b", "y");
    // Save(true) fails with its own message, and the binary source keeps its bytes.
    EXPECT_FALSE(doc->Save(true));
    EXPECT_EQ(doc->errorMessage.str(), "Could not convert file");
    EXPECT_EQ(readFile(*file), before);
}

TEST_F(ConverterProgram, SavingATextSourceNeverRunsTheConverter) {
    pf::PlistConverter::setProgram("/nonexistent/plistutil");
    auto file = writeFile(plisttest::document({"<key>a</key>", "<string>x</string>"}));
    // A text source never gets an org, so Save and Cleanup work even with a converter that cannot
    // run, and Cleanup leaves the text file in place.
    auto doc = open(file);
    EXPECT_FALSE(doc->isBinary);
    EXPECT_FALSE(doc->org);
    doc->root()->SetString("a", "y");
    EXPECT_TRUE(doc->Save());
    EXPECT_FALSE(doc->error);
    doc->Cleanup();
    EXPECT_TRUE(file->Exists());
    EXPECT_EQ(open(file)->root()->GetString("a").str(), "y");
}

// One input that is not a property list. name is only used to build the test name.
struct NotAPlistCase {
    const char* name;
    std::string bytes;
};

class NotAPlist : public testing::TestWithParam<NotAPlistCase> {};

TEST_P(NotAPlist, StartsFromTheDefaultHeaderAndSavesAReadableFile) {
    // Every such input ends in the same state as a missing file, but with its own message. Saving
    // over it must give a file that opens without error.
    auto file = writeFile(GetParam().bytes);
    auto doc = open(file);
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Not a plist file");
    EXPECT_EQ(headerTexts(*doc), defaultHeaderTexts());
    auto root = doc->root();
    EXPECT_EQ(root->name.str(), "root");
    EXPECT_EQ(root->count(), 0);
    root->SetString("k", "v");
    EXPECT_FALSE(doc->error);  // the root belongs to the document
    ASSERT_TRUE(doc->Save());
    auto again = open(file);
    EXPECT_FALSE(again->error);
    EXPECT_EQ(again->root()->GetString("k").str(), "v");
}

// The cases are empty bytes, plain text, a header with no dict line, non-text bytes, and a dict
// line with leading spaces, which is not accepted. The lambda gives each case a readable test
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotAPlist,
    testing::Values(NotAPlistCase{"Empty", ""}, NotAPlistCase{"Text", "hello\nworld\n"},
                    NotAPlistCase{"HeaderOnly", lines({kHeader[0], kHeader[1], kHeader[2]})},
                    NotAPlistCase{"Binaryish", std::string("\x00\x01\x02\xff\xfe", 5)},
                    NotAPlistCase{"IndentedDict", lines({kHeader[0], "  <dict>"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(plistDocument, AFolderThatRefusesTheFileRecordsAndWritesNothing) {
    auto folder = plisttest::unwritableFolder();
    auto file = folder->Child("prefs.xml");
    ASSERT_TRUE(file);
    // The folder cannot take new files, so Save fails with the open-for-saving message and no file
    // is created.
    auto doc = open(file);
    doc->root()->SetString("a", "b");
    EXPECT_FALSE(doc->Save());
    EXPECT_TRUE(doc->error);
    EXPECT_EQ(doc->errorMessage.str(), "Could not open file for saving");
    EXPECT_FALSE(file->Exists());
}

// A save whose folder the disk could not sync after the rename is done (the file in place, no
// error) and says that it was not confirmed; the next confirmed save says nothing of it.
TEST(plistDocument, ASaveTheDiskDidNotConfirmIsDoneAndSaysSo) {
    auto file = writeFile(plisttest::document({"<key>a</key>", "<string>old</string>"}));
    auto doc = open(file);
    doc->root()->SetString("a", "new");
    // The hook succeeds for file syncs and returns EIO for any other kind, so only the folder sync
    // after the rename fails.
    pf::DiskSync::setHook([](pf::DiskSync::Kind kind, const pf::String&) {
        return kind == pf::DiskSync::Kind::File ? 0 : EIO;
    });
    const bool saved = doc->Save();
    // The hook is cleared right after the first save, so the second save runs with real syncs and
    // must reset unconfirmedError to zero.
    pf::DiskSync::setHook({});
    EXPECT_TRUE(saved);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->saveError(), 0);
    // An unconfirmed sync is reported apart from saveError and error: the save counts as done.
    EXPECT_EQ(doc->unconfirmedError(), EIO);
    EXPECT_EQ(open(file)->root()->GetString("a").str(), "new");
    EXPECT_TRUE(doc->Save());
    EXPECT_EQ(doc->unconfirmedError(), 0);
}

// A save that a file size limit stops names the system's cause, whether the limit is passed by
// the stream's last flush or by a write past its buffer; the old file stays.
TEST(plistDocument, AFailedSaveKeepsTheSystemsCause) {
    // The limit is 1024 bytes. The shorter text fits the stream buffer and reaches the limit at
    // the final flush; the longer one reaches it during a write.
    for (const std::size_t length : {std::size_t{2000}, std::size_t{40000}}) {
        SCOPED_TRACE(length);
        const std::string old = plisttest::document({"<key>a</key>", "<string>old</string>"});
        auto file = writeFile(old);
        auto doc = open(file);
        doc->root()->SetString("a", std::string(length, 'n'));
        bool saved = true;
        {
            // The limit ends with this scope, so the assertions and the reread of the old file run
            // without it.
            svtest::FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.active());
            saved = doc->Save();
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(doc->errorMessage.str(), "Could not write file");
        // saveError holds the system's error number, EFBIG for a file size limit, next to the
        // generic message.
        EXPECT_EQ(doc->saveError(), EFBIG);
        EXPECT_EQ(readFile(*file), old);
    }
}

TEST(plistDocument, SaveAsInvisibleWritesTheDocument) {
    auto file = freshPath();
    auto doc = open(file);
    doc->root()->SetString("a", "b");
    // With nullptr, SaveAsInvisible still writes to the document's own path.
    EXPECT_TRUE(doc->SaveAsInvisible(nullptr));
    EXPECT_EQ(open(file)->root()->GetString("a").str(), "b");
}

TEST(plistDocument, ASecondLoadStartsAfresh) {
    auto file = writeFile(plisttest::document({"<key>a</key>", "<string>x</string>"}));
    auto doc = open(file);
    auto firstRoot = doc->root();
    // Loading again replaces the root and the header instead of merging into them. The old root
    // object survives on its own.
    doc->Load(file, nullptr);
    EXPECT_EQ(headerTexts(*doc), kHeader);
    EXPECT_NE(doc->root().get(), firstRoot.get());
    // The earlier root stays usable for whoever holds it.
    EXPECT_EQ(firstRoot->GetString("a").str(), "x");
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(readFile(*file),
              lines(kHeader) + "\t<key>a</key>\n\t<string>x</string>\n</dict>\n</plist>\n");
}

TEST(plistDocument, AFolderInsteadOfAFileIsNotRead) {
    auto folder = freshPath("folder");
    ASSERT_TRUE(folder->CreateAsFolder());
    auto doc = open(folder);
    EXPECT_TRUE(doc->error);
    // A folder in the file's place gives the could-not-be-read message, and Save refuses to
    // replace the folder with a file.
    EXPECT_EQ(doc->errorMessage.str(), folder->AbsolutePath().str() + " could not be read");
    EXPECT_EQ(headerTexts(*doc), defaultHeaderTexts());
    EXPECT_EQ(doc->root()->count(), 0);
    EXPECT_FALSE(doc->Save());
    EXPECT_TRUE(folder->Directory());
}

// A file that exists and cannot be read says so, with the system's reason: it is not taken for a
// file that holds no property list, and nothing read before the failure is kept.
TEST(plistDocument, AFileThatCannotBeReadSaysWhy) {
    auto file = writeFile(plisttest::document({"<key>a</key>", "<string>x</string>"}));
    const std::string path = file->AbsolutePath().str();
    {
        // Only reads of this one path fail, so the open fails on the read itself and not on any
        // other step.
        pf::FileFaults::setHook([path](pf::FileFaults::Operation op, const pf::String& p) {
            return op == pf::FileFaults::Operation::Read && p.str() == path ? EIO : 0;
        });
        auto doc = open(file);
        pf::FileFaults::setHook({});
        EXPECT_TRUE(doc->error);
        EXPECT_EQ(doc->readError(), EIO);
        EXPECT_EQ(doc->errorMessage.str(), path + " could not be read");
        EXPECT_EQ(doc->root()->count(), 0);
        // readAsWritten is false after a failed read, even though the file exists.
        EXPECT_FALSE(doc->readAsWritten());
    }
    {
        ::chmod(path.c_str(), 0);
        svtest::PermissionsEnforced enforced;
        // This direct open shows whether mode 0 really blocks reading for this process. When it
        // does not, for example for a privileged user, the EACCES check is skipped.
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd >= 0) {
            ::close(fd);
        } else {
            auto doc = open(file);
            EXPECT_TRUE(doc->error);
            EXPECT_EQ(doc->readError(), EACCES);
            EXPECT_EQ(doc->root()->count(), 0);
        }
    }
    ::chmod(path.c_str(), 0600);
    // Read again as usual.
    auto doc = open(file);
    // Once the mode is restored, the same file reads cleanly and readError goes back to zero.
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->readError(), 0);
    EXPECT_EQ(doc->root()->GetString("a").str(), "x");
}

// A file in another encoding is read in the encoding it names; saved, it is UTF-8 and says so.
TEST(plistDocument, AFileInAnotherEncodingIsReadAndSavedAsUtf8) {
    // The expected texts as UTF-8 bytes. Each case stores the same text in another encoding or
    // form.
    const std::string anne = "ann\xC3\xA9";
    const std::string anneEuro = "ann\xC3\xA9 \xE2\x82\xAC \xC5\x93";
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"latin-1", declaredDocument("ISO-8859-1", "ann\xE9"), anne},
        {"latin-1 after a blank line", "\n" + declaredDocument("ISO-8859-1", "ann\xE9"), anne},
        {"latin-1 named latin-1", declaredDocument("latin-1", "ann\xE9"), anne},
        {"latin-1 named iso-latin-1", declaredDocument("iso-latin-1", "ann\xE9"), anne},
        {"latin-9", declaredDocument("ISO-8859-15", "ann\xE9 \xA4 \xBD"), anneEuro},
        {"windows-1252", declaredDocument("windows-1252", "ann\xE9 \x80 \x9C"), anneEuro},
        {"utf-16le", svtest::utf16WithMark(declaredDocument("UTF-16", anneEuro), true), anneEuro},
        {"utf-16be", svtest::utf16WithMark(declaredDocument("UTF-16", anneEuro), false), anneEuro},
        {"utf-8 with a mark", "\xEF\xBB\xBF" + declaredDocument("UTF-8", anneEuro), anneEuro},
    };
    // Every case must read without error and without strays. Each must save as the same document
    // declared as UTF-8, and svtest::readPlist must parse it to the same text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = writeFile(c.bytes);
        auto doc = open(file);
        EXPECT_FALSE(doc->error);
        EXPECT_TRUE(doc->readAsWritten());
        EXPECT_EQ(doc->root()->GetString("name").str(), c.text);
        EXPECT_EQ(doc->strays().count, 0u);
        ASSERT_TRUE(doc->Save());
        const std::string saved = readFile(*file);
        EXPECT_EQ(saved, declaredDocument("UTF-8", c.text));
        QString error;
        const svtest::PlistNode xml = svtest::readPlist(QByteArray::fromStdString(saved), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(xml.textOf("name").toStdString(), c.text);
    }
}

// A file with bytes that are no characters of its encoding: in UTF-8 (declared or not) they read
// as windows-1252, in UTF-16 as U+FFFD; the document counts them, also after its end, and names
// the encoding. Saved, the text is UTF-8 as it was read.
TEST(plistDocument, BytesThatAreNotTheFilesEncodingAreCounted) {
    const std::string jose = "jos\xC3\xA9";
    std::string undeclared = declaredDocument("UTF-8", "jos\xE9");
    // Drops the declaration line up to and including its newline, so this file has no declaration
    // at all.
    undeclared.erase(0, undeclared.find('\n') + 1);
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
        std::size_t strays;
        const char* encoding;
        bool readAsWindows1252;
        std::string saved;
    } cases[] = {
        {"latin-1 under utf-8", declaredDocument("UTF-8", "jos\xE9"), jose, 1, "UTF-8", true,
         declaredDocument("UTF-8", jose)},
        {"latin-1 under none", undeclared, jose, 1, "UTF-8", true,
         undeclared.substr(0, undeclared.find("jos")) + jose + "</string>\n</dict>\n</plist>\n"},
        {"windows-1252 under utf-8, with utf-8",
         declaredDocument("utf-8", "\x93jos\xE9\x94 " + jose),
         "\xE2\x80\x9C" + jose + "\xE2\x80\x9D " + jose, 3, "utf-8", true,
         declaredDocument("utf-8", "\xE2\x80\x9C" + jose + "\xE2\x80\x9D " + jose)},
        {"utf-16 with a stray byte after the end",
         svtest::utf16WithMark(declaredDocument("UTF-16", jose), true) + "x", jose, 1, "UTF-16LE",
         false, declaredDocument("UTF-8", jose)},
        {"latin-1 declared", declaredDocument("ISO-8859-1", "jos\xE9"), jose, 0, "ISO-8859-1",
         false, declaredDocument("UTF-8", jose)},
        {"utf-8", declaredDocument("UTF-8", jose), jose, 0, "UTF-8", true,
         declaredDocument("UTF-8", jose)},
    };
    // For each case, the loop checks the stray count, the reported encoding name and whether
    // strays were read as windows-1252, and then the exact saved bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = writeFile(c.bytes);
        auto doc = open(file);
        EXPECT_FALSE(doc->error);
        EXPECT_TRUE(doc->readAsWritten());
        EXPECT_EQ(doc->root()->GetString("name").str(), c.text);
        EXPECT_EQ(doc->strays().count, c.strays);
        EXPECT_EQ(doc->strays().encoding.str(), c.encoding);
        EXPECT_EQ(doc->strays().readAsWindows1252, c.readAsWindows1252);
        ASSERT_TRUE(doc->Save());
        EXPECT_EQ(readFile(*file), c.saved);
    }
}

// A declaration that is not well-formed (a stray byte in it, its parts out of order) is written
// as the plain one; the other header lines and the entries as they were read.
TEST(plistDocument, ADeclarationThatIsNotWellFormedIsSavedWellFormed) {
    const struct {
        const char* name;
        std::string declaration;
        std::size_t strays;
    } cases[] = {
        {"a stray byte between its parts",
         "<?xml version=\"1.0\"\xA0"
         "encoding=\"UTF-8\"?>",
         1},
        {"a stray byte after its name", "<?xml\xA0version=\"1.0\"?>", 1},
        {"a no-break space in latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"\xA0?>", 0},
        {"its parts out of order", "<?xml encoding=\"UTF-8\" version=\"1.0\"?>", 0},
    };
    // rest is the document after its declaration line, starting at that line's newline, so each
    // case only swaps the declaration.
    std::string rest = declaredDocument("UTF-8", "anne");
    rest.erase(0, rest.find('\n'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = writeFile(c.declaration + rest);
        auto doc = open(file);
        EXPECT_FALSE(doc->error);
        EXPECT_EQ(doc->strays().count, c.strays);
        // Whatever the declaration looked like, the first header line becomes the plain UTF-8
        // declaration.
        EXPECT_EQ(headerTexts(*doc).at(0), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        ASSERT_TRUE(doc->Save());
        const std::string saved = readFile(*file);
        EXPECT_EQ(saved, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + rest);
        QString error;
        const svtest::PlistNode xml = svtest::readPlist(QByteArray::fromStdString(saved), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(xml.textOf("name").toStdString(), "anne");
    }
}

// A file in an encoding the reader does not read is not read: the document says which encoding
// it is, and the file stays as it is.
TEST(plistDocument, AFileInAnEncodingThatCannotBeReadNamesIt) {
    // The declaration names an encoding the reader cannot read.
    const std::string bytes = declaredDocument("Shift_JIS", "\x83\x65\x83\x58\x83\x67");
    auto file = writeFile(bytes);
    const std::string path = file->AbsolutePath().str();
    auto doc = open(file);
    EXPECT_TRUE(doc->error);
    // readError is EILSEQ, and unreadEncoding gives the name exactly as declared.
    EXPECT_EQ(doc->readError(), EILSEQ);
    EXPECT_EQ(doc->unreadEncoding().str(), "Shift_JIS");
    EXPECT_EQ(doc->errorMessage.str(),
              path + " is in the encoding Shift_JIS, which cannot be read");
    EXPECT_EQ(doc->root()->count(), 0);
    EXPECT_FALSE(doc->readAsWritten());
    // A failed read leaves the file's bytes untouched.
    EXPECT_EQ(readFile(*file), bytes);
    // A file read afterwards starts afresh.
    doc->Load(writeFile(plisttest::document({"<key>a</key>", "<string>x</string>"})), nullptr);
    EXPECT_FALSE(doc->error);
    EXPECT_EQ(doc->readError(), 0);
    // The next Load resets readError and unreadEncoding as well as error.
    EXPECT_EQ(doc->unreadEncoding().str(), "");
}

}  // namespace
