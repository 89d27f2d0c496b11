#include "app/RunSandbox.h"

#include "server/UrlConfig.h"
#include "server/UrlGetterFactory.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/device/UrlOpener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace App {
namespace {

// A loopback port that nobody listens on: one the system hands out and that is closed again at once.
int ClosedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return 9; // the discard port, closed on any machine without inetd
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 9;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// Written into every folder a run makes, so that emptying it next time never touches a folder of the user's
// that happens to have the same name.
constexpr const char* MARK = ".crayon-garden-run";

bool Prepare(const std::filesystem::path& folder) {
    std::error_code error;
    bool exists = std::filesystem::exists(folder, error);
    if (exists && !std::filesystem::exists(folder / MARK, error) && !std::filesystem::is_empty(folder, error)) {
        Platform::Log::Error("The folder " + folder.string() + " was not made by a run; it is left alone");
        return false;
    }
    std::filesystem::remove_all(folder, error);
    if (!error) {
        std::filesystem::create_directories(folder, error);
    }
    if (!error) {
        std::ofstream(folder / MARK) << "made by crayon-garden --session or --monkey; emptied by the next run\n";
    }
    if (error) {
        Platform::Log::Error("Cannot prepare the run's folder " + folder.string() + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace

bool UseFreshFolders(const std::filesystem::path& out) {
    const std::filesystem::path data = out / "data";
    const std::filesystem::path pictures = out / "pictures";
    const std::filesystem::path cache = out / "cache";
    for (const auto& folder : {data, pictures, cache}) {
        if (!Prepare(folder)) {
            return false;
        }
    }
    Platform::Paths::SetPersistentDataOverride(data);
    Platform::Paths::SetPicturesOverride(pictures);
    Platform::Paths::SetCacheOverride(cache);
    return true;
}

void KeepNetworkLocal() {
    std::string base = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    std::string config = R"({"_serverBaseUrl": ")" + base + R"(", "_urls": {"Email": "/email"}, )" +
                         R"("_connectionProbeUrl": ")" + base + R"(/generate_204"})";
    Corvelle::Server::UrlGetterFactory::SetInstance(Corvelle::Server::UrlConfig::Parse(config));
    Platform::UrlOpener::SetHandlerForTest([](const std::string&) {
        Platform::Log::Info("This run opens no link");
        return false;
    });
    Platform::Log::Info("The server of this run is " + base + ", where nobody listens");
}

} // namespace App
