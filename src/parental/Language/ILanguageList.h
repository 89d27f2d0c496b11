#pragma once
// ILanguageList: the snapping list of the language pop-up as this folder sees it: the id of the entry each
// snap comes to rest on. The list itself is a scroll view of menu/, which sits above this folder.

#include "platform/core/Event.h"

namespace Coloring1::Parental::Language {

class ILanguageList {
public:
    Platform::Event<int> OnScrollEnded;

protected:
    ~ILanguageList() = default;
};

} // namespace Coloring1::Parental::Language
