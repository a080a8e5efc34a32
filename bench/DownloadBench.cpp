// The results download and its apply (the bytes from a loopback server to the loaded trees)
// beside the floor of just receiving the same bytes over loopback: a plain socket read, and the
// HTTP transport alone. Two files: the whole tournament (246 KB) and the same padded with a long
// string to the 4 MiB cap. Each case's peak memory above what the process held before it is
// measured in a fresh process of its own (VmHWM after a reset of the high-water mark) and shown
// as the counter peak_MiB; the page faults of one run (faults, each costly in a virtual machine)
// are counted too.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/App.h"
#include "bench/ProcStatus.h"
#include "platform/io/KnownFolder.h"
#include "platform/io/PlatformModule.h"
#include "platform/net/HTTPSocket.h"
#include "platform/net/QtHttpTransport.h"

struct AppProbe {
    static void dataStart(class App& app) {
        app.setStartValues();
        app.prepareDataFolder();
        app.loadData();
    }
};

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCap = 4 * 1024 * 1024;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole tournament as the mirrors serve it.
const std::string& fullResults() {
    static const std::string text = readWhole(SV_FULL_RESULTS);
    return text;
}

// The whole tournament with a long string entry in its root, 4 MiB in all.
const std::string& capResults() {
    static const std::string text = [] {
        std::string t = fullResults();
        const std::string open = "\t<key>Padding</key>\n\t<string>";
        const std::string close = "</string>\n";
        const std::size_t at = t.find("<dict>\n") + 7;
        t.insert(at, open + std::string(kCap - t.size() - open.size() - close.size(), 'p') + close);
        return t;
    }();
    return text;
}

const std::string& bodyOf(int64_t size) {
    return size == 0 ? fullResults() : capResults();
}

// A loopback HTTP server on a thread of its own, with plain sockets: each connection gets one
// answer with the current body, sent from the body itself (no copy), then closed.
class LoopbackServer {
public:
    LoopbackServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
            ::listen(listen_, 16) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("no loopback server");
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        thread_.join();
        ::close(listen_);
    }
    uint16_t port() const { return port_; }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/vantora/Results_01.plist";
    }
    void setBody(const std::string* body) { body_ = body; }

private:
    void serve() {
        while (!stop_) {
            const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            char head[4096];
            std::size_t got = 0;
            while (got < sizeof head) {
                const ssize_t n = ::recv(c, head + got, sizeof head - got, 0);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
                if (std::string_view(head, got).find("\r\n\r\n") != std::string_view::npos) break;
            }
            const std::string& body = *body_.load();
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n"
                "Content-Length: " +
                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
            sendAll(c, answer.data(), answer.size());
            sendAll(c, body.data(), body.size());
            ::shutdown(c, SHUT_WR);
            while (::recv(c, head, sizeof head, 0) > 0) {
            }
            ::close(c);
        }
    }
    static void sendAll(int c, const char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t k = ::send(c, p, n, MSG_NOSIGNAL);
            if (k <= 0) return;
            p += k;
            n -= static_cast<std::size_t>(k);
        }
    }

    int listen_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<const std::string*> body_{nullptr};
    std::thread thread_;
};

// The floor: a GET on a plain socket, the answer read 64 KiB at a time and dropped.
int64_t plainRead(const LoopbackServer& server) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(server.port());
    int64_t total = 0;
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const std::string request =
            "GET /vantora/Results_01.plist HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Connection: close\r\n\r\n";
        ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
        static char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            total += n;
        }
    }
    ::close(s);
    return total;
}

// The floor through our HTTP client: the body counted and dropped.
class CountingClient : public pf::HttpTransportClient {
public:
    void transportConnected() override {}
    void transportData(std::string_view bytes, int64_t) override {
        received += static_cast<int64_t>(bytes.size());
    }
    bool transportProxyAuthentication(const std::string&, uint16_t, const std::string&,
                                      const pf::HttpHeaderList&, std::string&,
                                      std::string&) override {
        return false;
    }
    void transportFinished(int status, const pf::HttpHeaderList&) override {
        ok = status == 200;
        loop.quit();
    }
    void transportFailed(pf::HttpError) override { loop.quit(); }

    QEventLoop loop;
    int64_t received = 0;
    bool ok = false;
};

int64_t transportRead(const LoopbackServer& server) {
    pf::QtHttpTransport transport;
    CountingClient client;
    pf::HttpRequest request;
    request.url = server.url();
    transport.start(request, client);
    client.loop.exec();
    return client.ok ? client.received : -1;
}

// The program's download: the socket writes the download file, then the app checks it and puts
// it in place of the results.
class Downloader {
public:
    Downloader() {
        char pattern[] = "/tmp/sv-download-bench-XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "";
        pf::KnownFolder::setApplicationDataPath(folder_);
        app_ = std::make_unique<class App>();
        AppProbe::dataStart(*app_);
        socket_.DownloadComplete.bind([this](const pf::String&, int32_t status,
                                             const pf::HTTPSocket::Headers&,
                                             const pf::Ref<pf::FolderItem>&) {
            ok_ = status == 200 && app_->loadDownloadedResultsData();
            loop_.quit();
        });
        socket_.Error.bind([this](int32_t) {
            ok_ = false;
            loop_.quit();
        });
    }
    ~Downloader() {
        app_.reset();
        pf::KnownFolder::setApplicationDataPath("");
        fs::remove_all(folder_);
    }
    bool run(const LoopbackServer& server) {
        ok_ = false;
        socket_.Get(pf::String(server.url()), app_->getDownloadedResultsFile());
        loop_.exec();
        return ok_ && app_->matchesResults->count() == 31;
    }

private:
    std::string folder_;
    std::unique_ptr<class App> app_;
    pf::HTTPSocket socket_;
    QEventLoop loop_;
    bool ok_ = false;
};

enum class Case { Apply, PlainRead, Transport };
const char* const kCaseNames[] = {"apply", "plain", "transport"};

struct Fixture {
    LoopbackServer server;
    std::unique_ptr<Downloader> downloader;
    explicit Fixture(Case c) {
        if (c == Case::Apply) downloader = std::make_unique<Downloader>();
    }
    bool once(Case c, const std::string& body) {
        server.setBody(&body);
        switch (c) {
            case Case::Apply:
                return downloader->run(server);
            case Case::PlainRead:
                return plainRead(server) > static_cast<int64_t>(body.size());
            case Case::Transport:
                return transportRead(server) == static_cast<int64_t>(body.size());
        }
        return false;
    }
};

// In a fresh process: the case once to warm up on the small file, then once more measured; prints
// the peak above the memory held before the measured run, in KiB.
int measurePeak(Case c, int64_t size) {
    Fixture f(c);
    const std::string& body = bodyOf(size);
    if (!f.once(c, fullResults())) return 1;
    const long before = procStatusKiB("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    if (!f.once(c, body)) return 1;
    std::printf("%ld\n", procStatusKiB("VmHWM:") - before);
    return 0;
}

double peakMiB(Case c, int64_t size) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1("--peak"), QString::fromLatin1(kCaseNames[int(c)]),
                 QString::number(size)});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) return -1;
    return child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

void runCase(benchmark::State& state, Case c) {
    const std::string& body = bodyOf(state.range(0));
    Fixture f(c);
    rusage start{};
    getrusage(RUSAGE_SELF, &start);
    for (auto _ : state) {
        if (!f.once(c, body)) {
            state.SkipWithError("download failed");
            return;
        }
    }
    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    state.counters["faults"] = benchmark::Counter(
        static_cast<double>(end.ru_minflt - start.ru_minflt), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
    state.counters["file_KiB"] = static_cast<double>(body.size()) / 1024.0;
    state.counters["peak_MiB"] = peakMiB(c, state.range(0));
}

void BM_Download_Apply(benchmark::State& state) {
    runCase(state, Case::Apply);
}
void BM_Floor_PlainSocketRead(benchmark::State& state) {
    runCase(state, Case::PlainRead);
}
void BM_Floor_TransportRead(benchmark::State& state) {
    runCase(state, Case::Transport);
}

// Argument 0: the whole tournament (246 KB); 1: padded to the 4 MiB cap.
BENCHMARK(BM_Download_Apply)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_PlainSocketRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_TransportRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    pf::PlatformModule::setFolder(SV_MODULES_DIR);
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
        for (int c = 0; c < 3; ++c)
            if (std::strcmp(argv[2], kCaseNames[c]) == 0)
                return measurePeak(static_cast<Case>(c), std::atoll(argv[3]));
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
