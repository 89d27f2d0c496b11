#pragma once
// TokenFile: the token file Server/Token.txt in the persistent data folder, readable by this user only.
// The folder is made 0700 and the file 0600 before any byte of the token is written; a write goes to a
// temporary file that is renamed over the old one, so the file holds the old or the new token, never a mix.
// A file that does not parse loads as none (logged without its content), and the next save replaces it.

#include "server/Token/TokenModels.h"

#include <filesystem>
#include <optional>

namespace Corvelle::Server::Token {

class ITokenPersistence {
public:
    virtual ~ITokenPersistence() = default;
    virtual std::optional<TokenData> Load() = 0;
    virtual void Save(const TokenData& data) = 0;
    virtual void Remove() = 0;
};

class TokenFile final : public ITokenPersistence {
public:
    static constexpr const char* NAME = "Token";
    static constexpr const char* FOLDER = "Server";

    explicit TokenFile(std::filesystem::path path) : _path(std::move(path)) {}
    // <persistent data>/Server/Token.txt
    static std::filesystem::path DefaultPath();

    std::optional<TokenData> Load() override;
    void Save(const TokenData& data) override;
    void Remove() override;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Corvelle::Server::Token
