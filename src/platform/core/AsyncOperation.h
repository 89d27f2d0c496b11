#pragma once
// AsyncOperation: a platform operation that finishes over several frames (scene loads and unloads).
// A routine can `co_await` it.

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

#include <memory>

namespace Platform {

class AsyncOperationBase {
public:
    virtual ~AsyncOperationBase() = default;
    virtual bool IsDone() const = 0;
};

class AsyncOperation final : public AsyncOperationBase {
public:
    // 0 to 1; a scene load holds at 0.9 while its activation is held back.
    float Progress() const { return _progress; }
    bool IsDone() const override { return _done; }
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    // Raised once when the operation is done (after the scene is activated, for a load).
    Event<AsyncOperation&> Completed;

    void SetProgress(float progress) { _progress = progress; }
    void Finish() {
        _progress = 1;
        _done = true;
        Completed.Invoke(*this);
    }

private:
    float _progress = 0;
    bool _done = false;
    bool _allowSceneActivation = true;
};

inline Detail::WaitAwaitable operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return WaitFor(std::move(operation));
}

} // namespace Platform
