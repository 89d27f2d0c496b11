#pragma once
// The sandbox of a scripted or random run: its own data, pictures and cache under one folder (never the
// user's), and no byte that leaves the machine.

#include <filesystem>

namespace App {

// `<out>/data`, `<out>/pictures` and `<out>/cache`, emptied first, become the app's folders. They stay after
// the run so a person can look at what was saved. False when they cannot be made (logged).
bool UseFreshFolders(const std::filesystem::path& out);

// The server is a closed port on this machine that knows only the mail subscription and the connection
// probe, so a form shows, its probe fails and nothing is sent; a link to open is logged and not opened.
void KeepNetworkLocal();

} // namespace App
