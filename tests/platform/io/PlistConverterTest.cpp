/*
 * Checks that PlistConverter::convert rewrites a property-list file in place between its XML and
 * binary forms through an outside program, whose path and time limit the tests set. A round trip
 * keeps each value kind checked and the file's mode, and leaves no extra file in the folder. A bad
 * input, a missing or hanging program, or a missing file makes convert return false, with the
 * file's bytes unchanged and nothing new in the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/FolderItem.h"
#include "platform/io/PlistConverter.h"
#include "tests/support/TestEnvironment.h"

using namespace pf;
namespace fs = std::filesystem;

using svtest::readFile;
using svtest::writeFile;

namespace {

// Lists entries in the order the directory gives, which is unspecified, so a caller comparing more
// than one name sorts them first.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    return out;
}

// A dictionary holding non-ASCII text, an escaped ampersand, an integer, a real, a date, a boolean
// and an array, so the round trip crosses each kind of value.
const char* kXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<dict>\n"
    "\t<key>Name</key>\n"
    "\t<string>Ελλάδα &amp; Straße</string>\n"
    "\t<key>Goals</key>\n"
    "\t<integer>42</integer>\n"
    "\t<key>Ratio</key>\n"
    "\t<real>2.5</real>\n"
    "\t<key>Kickoff</key>\n"
    "\t<date>2012-06-08T16:00:00Z</date>\n"
    "\t<key>Flag</key>\n"
    "\t<true/>\n"
    "\t<key>List</key>\n"
    "\t<array>\n"
    "\t\t<string>a</string>\n"
    "\t</array>\n"
    "</dict>\n"
    "</plist>\n";

class PlistConverterTest : public ::testing::Test {
protected:
    // Puts back the program and time limit that tests change, so a converter set by one test
    // reaches no other.
    void TearDown() override {
        PlistConverter::setProgram("");
        PlistConverter::setTimeoutMs(10000);
    }
};

}  // namespace

TEST_F(PlistConverterTest, RoundTripXmlBinaryXml) {
    const std::string dir = svtest::makeTempDir("conv");
    const std::string path = dir + "/results temp";  // a space needs no quoting: no shell
    writeFile(path, kXml);
    ::chmod(path.c_str(), 0600);
    const FolderItem file(path);

    ASSERT_TRUE(PlistConverter::convert(file, PlistConverter::Format::Binary));
    // A binary property list begins with the eight bytes bplist00.
    EXPECT_EQ(readFile(path).substr(0, 8), "bplist00");
    ASSERT_TRUE(PlistConverter::convert(file, PlistConverter::Format::Xml));
    const std::string xml = readFile(path);
    for (const char* part :
         {"<plist", "<string>Ελλάδα &amp; Straße</string>", "<integer>42</integer>",
          "<date>2012-06-08T16:00:00Z</date>", "<true/>", "<key>List</key>"}) {
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"results temp"});  // no temp left over
    struct stat st;
    ::stat(path.c_str(), &st);
    // The 0600 mode set before converting survives both conversions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PlistConverterTest, FailuresLeaveTheFileUntouched) {
    const std::string dir = svtest::makeTempDir("convfail");
    const std::string path = dir + "/broken.xml";
    // An unescaped ampersand and text after the root make this no property list.
    const std::string garbage = "<plist><dict><key>a & b</key></dict>\n not a property list";
    writeFile(path, garbage);
    const FolderItem file(path);

    EXPECT_FALSE(PlistConverter::convert(file, PlistConverter::Format::Binary));
    EXPECT_EQ(readFile(path), garbage);
    writeFile(path, "tiny");
    EXPECT_FALSE(PlistConverter::convert(file, PlistConverter::Format::Xml));
    EXPECT_EQ(readFile(path), "tiny");

    writeFile(path, kXml);
    PlistConverter::setProgram(dir + "/no-such-plistutil");
    EXPECT_FALSE(PlistConverter::convert(file, PlistConverter::Format::Binary));
    EXPECT_EQ(readFile(path), kXml);

    // A converter that hangs is stopped after the time limit.
    const std::string hang = dir + "/hang.sh";
    // With exec, no shell stays between the converter and the sleep: the process started is the
    // one that sleeps 30 s.
    writeFile(hang, "#!/bin/sh\nexec sleep 30\n");
    ::chmod(hang.c_str(), 0700);
    PlistConverter::setProgram(hang);
    PlistConverter::setTimeoutMs(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(PlistConverter::convert(file, PlistConverter::Format::Binary));
    // Five seconds is far below the script's 30 s sleep, so passing means the 300 ms limit cut it
    // short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(readFile(path), kXml);

    EXPECT_FALSE(
        PlistConverter::convert(FolderItem(dir + "/missing"), PlistConverter::Format::Xml));
    auto names = namesIn(dir);
    std::sort(names.begin(), names.end());
    // Sorted, the names show that no failure left a temporary file and that the missing file was
    // not created.
    EXPECT_EQ(names, (std::vector<std::string>{"broken.xml", "hang.sh"}));
}
