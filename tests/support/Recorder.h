/*
 * Lets a test check which lifecycle callbacks arrived and in what order. Each callback adds a line
 * such as "R.Awake" to a journal, and recorders with different tags can share one to show their
 * relative order.
 */
#pragma once
// A component that writes every lifecycle callback it receives into a shared journal.

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace TestSupport {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
};

class Recorder : public Platform::Component {
public:
    // Not owned, and must outlive the component, since OnDestroy writes too. Callbacks that run
    // before it is set go unrecorded.
    Journal* journal = nullptr;
    std::string tag = "R";

    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* what) {
        if (journal) {
            journal->Add(tag + "." + what);
        }
    }
};

} // namespace TestSupport
