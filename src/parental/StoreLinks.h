#pragma once
// The store pages of this app and of the maker's other app for the platform the app runs on: the
// Android settings on Android, the iOS ones everywhere else. Empty while unset.

#include <string>

namespace Coloring1::Parental::StoreLinks {

const std::string& ThisApp();
const std::string& OtherApp();

} // namespace Coloring1::Parental::StoreLinks
