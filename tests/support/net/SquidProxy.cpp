#include "tests/support/net/SquidProxy.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "tests/support/net/HttpWire.h"

namespace svtest {

namespace fs = std::filesystem;

namespace {

// Up to 4 starts, each waiting up to 15 s in 50 ms polls, which is at most 300 polls per start.
constexpr int kStartAttempts = 4;
constexpr int kStartTimeoutMs = 15000;
constexpr int kPollMs = 50;
const char* const kHelperFolder = "/usr/lib/squid";
const char* const kSharedMemoryFolder = "/dev/shm";

// Searches PATH first, then sbin folders that may be outside PATH. Throws when the program is
// found in neither.
std::string findProgram(const char* name) {
    QString p = QStandardPaths::findExecutable(name);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/local/sbin"});
    if (p.isEmpty())
        throw std::runtime_error(std::string("squid test proxy: program '") + name +
                                 "' not found (install the packages of scripts/deps.sh)");
    return p.toStdString();
}

std::string findHelper(const char* name) {
    const std::string path = std::string(kHelperFolder) + "/" + name;
    if (!QFileInfo(QString::fromStdString(path)).isExecutable())
        throw std::runtime_error("squid test proxy: helper " + path + " not found");
    return path;
}

// Gives an empty string for a file that cannot be read. The polling loop treats that as squid not
// ready yet.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file's contents and throws if the write fails.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("squid test proxy: cannot write " + path);
}

// The probe releases the port when it returns, so another process can take it before squid binds.
// The start loop retries for that reason.
uint16_t freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("squid test proxy: no free port");
    return probe.serverPort();
}

// Root squid drops to the user "proxy": its folder and files must be that user's.
void giveToSquidUser(const std::string& dir) {
    if (geteuid() != 0) return;
    const passwd* pw = getpwnam("proxy");
    if (!pw) return;
    std::error_code ec;
    if (chown(dir.c_str(), pw->pw_uid, pw->pw_gid) != 0)
        throw std::runtime_error("squid test proxy: cannot hand " + dir + " to user proxy");
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (chown(e.path().c_str(), pw->pw_uid, pw->pw_gid) != 0)
            throw std::runtime_error("squid test proxy: cannot hand files to user proxy");
}

}  // namespace

struct SquidProxy::Impl {
    std::string dir;
    // Also the prefix of squid's shared-memory segments, unique per instance.
    std::string service;
    uint16_t port = 0;
    QProcess process;

    // Killed rather than shut down (that takes squid seconds); its segments are removed here.
    void stop() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(kSharedMemoryFolder, ec))
            if (e.path().filename().string().rfind(service + "-", 0) == 0) fs::remove(e.path(), ec);
    }
    ~Impl() {
        // squid is stopped before its folder is removed.
        stop();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

SquidProxy::SquidProxy(Scheme scheme, std::string realm, std::string user, std::string password)
    : d_(std::make_unique<Impl>()) {
    const std::string squid = findProgram("squid");
    const std::string helper =
        findHelper(scheme == Scheme::Basic ? "basic_ncsa_auth" : "digest_file_auth");
    std::string pattern = (fs::temp_directory_path() / "sv-squid-XXXXXX").string();
    // mkdtemp replaces XXXXXX in the string in place.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("squid test proxy: no temp folder");
    d_->dir = pattern;
    // Passed to squid with -n, so instances running at the same time use separate shared-memory
    // names.
    d_->service =
        "svtest" + QByteArray::number(QRandomGenerator::global()->generate64(), 16).toStdString();
    // Mode 755, so squid can still enter the folder after dropping to user proxy.
    fs::permissions(d_->dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);

    std::string authLines;
    if (scheme == Scheme::Basic) {
        const std::string file = d_->dir + "/passwd";
        QProcess htpasswd;
        // -b takes the password from the command line, -c creates the file, and -m stores an MD5
        // hash.
        htpasswd.start(QString::fromStdString(findProgram("htpasswd")),
                       {"-b", "-c", "-m", QString::fromStdString(file),
                        QString::fromStdString(user), QString::fromStdString(password)});
        if (!htpasswd.waitForFinished(10000) || htpasswd.exitCode() != 0)
            throw std::runtime_error("squid test proxy: htpasswd failed");
        authLines = "auth_param basic program " + helper + " " + file + "\n" +
                    "auth_param basic realm " + realm + "\n" +
                    "auth_param basic children 2 startup=1 idle=1\n";
    } else {
        const std::string file = d_->dir + "/digest_passwd";
        // The third field is MD5(user:realm:password), not the password itself.
        writeText(file, user + ":" + realm + ":" +
                            wire::md5Hex(user + ":" + realm + ":" + password) + "\n");
        authLines = "auth_param digest program " + helper + " -c " + file + "\n" +
                    "auth_param digest realm " + realm + "\n" +
                    "auth_param digest children 2 startup=1 idle=1\n";
    }

    const std::string conf = d_->dir + "/squid.conf";
    const std::string cacheLog = d_->dir + "/cache.log";
    std::string lastLog;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        d_->port = freePort();
        const std::string listen = "127.0.0.1:" + std::to_string(d_->port);
        // Nothing is cached, and only requests that pass proxy authentication are allowed.
        writeText(conf, "http_port " + listen + "\n" +                         //
                            "visible_hostname sv-test-squid\n" +               //
                            "pid_filename " + d_->dir + "/squid.pid\n" +       //
                            "cache_log " + cacheLog + "\n" +                   //
                            "access_log stdio:" + d_->dir + "/access.log\n" +  //
                            "coredump_dir " + d_->dir + "\n" +                 //
                            "cache deny all\n"                                 //
                            "cache_mem 8 MB\n"                                 //
                            "netdb_filename none\n"                            //
                            "pinger_enable off\n"                              //
                            "shutdown_lifetime 0 seconds\n" +                  //
                            authLines +                                        //
                            "acl auth proxy_auth REQUIRED\n"                   //
                            "http_access allow auth\n"                         //
                            "http_access deny all\n");
        std::error_code ec;
        // Removing the old log keeps an earlier attempt's "Accepting" line from matching.
        fs::remove(cacheLog, ec);
        giveToSquidUser(d_->dir);

        // Merged channels make squid's own output part of the failure message.
        d_->process.setProcessChannelMode(QProcess::MergedChannels);
        // -N keeps squid in the foreground, so QProcess tracks it and kill() reaches it.
        d_->process.start(
            QString::fromStdString(squid),
            {"-N", "-n", QString::fromStdString(d_->service), "-f", QString::fromStdString(conf)});
        if (!d_->process.waitForStarted(5000))
            throw std::runtime_error("squid test proxy: squid did not start");
        for (int waited = 0; waited < kStartTimeoutMs; waited += kPollMs) {
            if (d_->process.waitForFinished(kPollMs)) break;
            const std::string log = readText(cacheLog);
            if (log.find("Accepting HTTP Socket connections") != std::string::npos &&
                log.find(listen) != std::string::npos)
                return;
        }
        // After the last attempt, or any failure other than a taken port, the constructor throws
        // with the collected log.
        lastLog = readText(cacheLog) + d_->process.readAll().toStdString();
        d_->stop();
        if (lastLog.find("in use") == std::string::npos) break;  // only a taken port is retried
    }
    throw std::runtime_error("squid test proxy: squid did not come up:\n" + lastLog);
}

SquidProxy::~SquidProxy() = default;

uint16_t SquidProxy::port() const {
    return d_->port;
}

// Reads the whole log fresh on each call. It is empty before squid writes anything.
std::string SquidProxy::accessLog() const {
    return readText(d_->dir + "/access.log");
}

}  // namespace svtest
