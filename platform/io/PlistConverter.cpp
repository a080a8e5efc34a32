/*
 * Converts a property list in place by running an external converter that writes into a temporary
 * file beside the source. The code checks that output's first bytes, gives it the source's
 * permission bits and renames it over the source. The program path and the time limit are static
 * overrides read on each call. Every failure returns false before the rename, and the temporary
 * file is then deleted when `out` is destroyed.
 */
#include "platform/io/PlistConverter.h"

#include <stdio.h>
#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/io/FolderItem.h"

namespace pf {

namespace {

String& programOverride() {
    static String s;
    return s;
}
// The limit applies to starting and again to finishing, so one run can wait about twice this, plus
// one second after a kill.
int& timeoutMs() {
    static int ms = 10000;
    return ms;
}

// Whether the converter's output is a property list of the wanted form.
bool outputLooksRight(const QString& path, PlistConverter::Format format) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // A binary list must begin with exactly these 8 bytes. An XML one passes only if "<plist"
    // falls within its first 4096 bytes.
    if (format == PlistConverter::Format::Binary) return f.read(8) == "bplist00";
    const QByteArray head = f.read(4096);
    return head.contains("<plist");
}

}  // namespace

bool PlistConverter::convert(const FolderItem& file, Format format) {
    const QString program = programOverride().isEmpty()
                                ? QStandardPaths::findExecutable(QStringLiteral("plistutil"))
                                : QString::fromStdString(programOverride().str());
    if (program.isEmpty()) return false;

    const std::string src = file.AbsolutePath().str();
    struct stat st;
    // stat follows links, so a link to a regular file passes, and the rename below then puts a
    // regular file where the link stood.
    if (::stat(src.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

    // The output goes to a file of its own beside the source, so the final rename stays on one
    // file system and never touches another file.
    const auto parent = file.Parent();
    if (!parent) return false;
    // QTemporaryFile fills the XXXXXX with random characters and creates the file exclusively:
    // "a.plist" in "/d" gives "/d/.a.plist.conv-" plus six characters.
    QTemporaryFile out(QString::fromStdString(parent->AbsolutePath().str() + "/." +
                                              file.Name().str() + ".conv-XXXXXX"));
    if (!out.open()) return false;
    const QString outPath = out.fileName();
    // Closed so the converter can write it; the file stays on disk until `out` is destroyed.
    out.close();

    QProcess proc;
    // The child's streams all go to the null device, so it never waits for input and prints
    // nothing into the program's output.
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.setStandardOutputFile(QProcess::nullDevice());
    proc.setStandardErrorFile(QProcess::nullDevice());
    proc.start(program, {QStringLiteral("-i"), QString::fromStdString(src), QStringLiteral("-o"),
                         outPath, QStringLiteral("-f"),
                         format == Format::Xml ? QStringLiteral("xml") : QStringLiteral("bin")});
    if (!proc.waitForStarted(timeoutMs())) {
        // Killed and reaped for up to a second; the source is untouched.
        proc.kill();
        proc.waitForFinished(1000);
        return false;
    }
    if (!proc.waitForFinished(timeoutMs())) {
        proc.kill();
        proc.waitForFinished(1000);
        return false;
    }
    // plistutil answers 0 even when it failed: only the output tells.
    if (!outputLooksRight(outPath, format)) return false;

    ::chmod(outPath.toStdString().c_str(), st.st_mode & 07777);
    // Within one folder the rename replaces the source in a single step, so readers see either the
    // old list or the whole new one.
    if (::rename(outPath.toStdString().c_str(), src.c_str()) != 0) return false;
    // The temporary path no longer exists after the rename, so it must not be removed.
    out.setAutoRemove(false);
    return true;
}

void PlistConverter::setProgram(const String& program) {
    programOverride() = program;
}
void PlistConverter::setTimeoutMs(int ms) {
    // Zero or a negative value restores the 10000 ms default.
    timeoutMs() = ms > 0 ? ms : 10000;
}

}  // namespace pf
