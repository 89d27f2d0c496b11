#pragma once
// The contents a swipe list runs through its boxes.

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Coloring1::Menu::MainMenu::Component {

class BaseMenuComponentsContainer : public Platform::Component {
public:
    virtual std::string GetListContent(int index) = 0;
    virtual int GetListLength() = 0;
};

// Whole numbers, shown as decimal text.
class MenuComponentsContainer : public BaseMenuComponentsContainer {
public:
    std::vector<int> _contents{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    std::string GetListContent(int index) override;
    int GetListLength() override { return static_cast<int>(_contents.size()); }
};

} // namespace Coloring1::Menu::MainMenu::Component
